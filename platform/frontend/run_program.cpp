/*
 * Runs one program from main's arguments. It parses the options, builds the Pc with its command
 * tail and name, and asks start_check how the program starts. It then sets up the session, the
 * console, an optional shared block and the music driver, picks a headless or windowed frontend
 * and calls the program. The exit code is the program's own, 0 after --help or a power-off, 2 for
 * a usage error and 1 for any other failure, each error printed on stderr as one 'name: message'
 * line.
 */
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frontend/options.h"
#include "platform/frontend/session.h"
#include "platform/frontend/window.h"
#include "platform/program.h"
#ifdef PLATFORM_HAS_MUSIC_DRIVER
#include "platform/driver/music_driver.h"
#endif

namespace platform {
namespace {

std::string base_name(const char* path) {
    const std::string text = path != nullptr ? path : "program";
    // Only '/' counts as a separator: '/usr/bin/game' gives 'game'.
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

void print_error(const std::string& program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
}

// The command line that would run the same program without a window, with a frame limit when it
// has no end of its own.
std::string headless_command(int argc, char** argv, const frontend::Options& options) {
    std::string command = argv[0];
    command += " --headless";
    // 6000 frames are 100 seconds at the 60 frames a second named in the headless usage error.
    if (options.input_path.empty() && !options.frame_limit) {
        command += " --frames 6000";
    }
    for (int i = 1; i < argc; ++i) {
        command += ' ';
        command += argv[i];
    }
    return command;
}

}  // namespace

int run_program(int argc, char** argv, const Program& program, const StartCheck& start_check) {
    using namespace platform::frontend;
    const std::string name = base_name(argc > 0 ? argv[0] : nullptr);
    try {
        const Options options = parse_options(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::printf("usage: %s [platform options] [--] WORD...\n%s", name.c_str(),
                        usage_text());
            return 0;
        }
        auto pc = std::make_unique<Pc>();
        pc->set_command_tail(options.command_tail);
        pc->set_program_name(name);
        // Without a start check, the program is assumed to wait for keys.
        const StartKind start = start_check ? start_check(*pc) : StartKind::NeedsKeys;
        const bool refused = start == StartKind::PrintsRefusal;
        // Checked before any frontend is opened, so such a run ends with exit code 2.
        if (options.headless && start == StartKind::NeedsKeys && options.input_path.empty() &&
            !options.frame_limit) {
            // Nothing would ever press a key or switch the machine off.
            throw UsageError(
                "a headless run needs an end: add --frames N (60 frames a second) or a key script "
                "with --input FILE");
        }
        Session session(options);

        // DOS texts end without a line end; like the prompt that followed them, the next output
        // (the launcher's scores, a shell prompt) starts on a line of its own.
        struct ConsoleLine {
            char last = '\n';
            // console_line lives inside the try block, so on an exception its destructor ends the
            // open line before the catch prints to stderr.
            ~ConsoleLine() {
                if (last != '\n') {
                    std::fputc('\n', stdout);
                    std::fflush(stdout);
                }
            }
        } console_line;
        pc->set_console([&console_line](std::string_view text) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
            if (!text.empty()) {
                console_line.last = text.back();
            }
        });
        if (options.shared_block) {
            const SharedBlockOption& block = *options.shared_block;
            if (!pc->map_shared_block(block.fd, block.address, block.size)) {
                print_error(name, "cannot map the shared memory block");
                return 1;
            }
            ::close(block.fd);
            pc->register_memory_block(block.address, block.size);
        }
#ifdef PLATFORM_HAS_MUSIC_DRIVER
        std::unique_ptr<driver::MusicDriver> music_driver;
        if (options.driver_entry) {
            music_driver = driver::attach_music_driver(*pc, *options.driver_entry);
        }
#else
        if (options.driver_entry) {
            print_error(name, "this build has no music driver");
            return 1;
        }
#endif

        std::unique_ptr<Frontend> frontend;
        std::optional<Session::InterruptHandlers> interrupt_handlers;
        // A program that only prints a refusal runs headless even without --headless, so it never
        // needs a display.
        if (options.headless || refused) {
            frontend = std::make_unique<HeadlessFrontend>(session);
            // Interrupt handlers are set up only for the headless frontend and last until the
            // function returns.
            interrupt_handlers.emplace();
        } else {
            frontend = open_window(options, session, *pc);
            if (!frontend) {
                print_error(name, "no display available; to run without a window use: " +
                                      headless_command(argc, argv, options));
                return 1;
            }
        }
        session.attach(*pc);
        pc->set_frontend(frontend.get());
        int code = 0;
        try {
            code = program(*pc);
        } catch (const ProgramExit& exit) {
            code = exit.code;
        } catch (const PowerOff&) {
            code = 0;
        }
        // The frontend and audio output are detached before session.finish; the frontend object
        // itself is destroyed only when the function returns.
        pc->set_frontend(nullptr);
        pc->set_audio_out(nullptr);
        if (const auto frame = session.stopped_at()) {
            // Ends a DOS line that is still open so the notice starts on a line of its own, and
            // marks it ended so the destructor adds no second line end.
            if (console_line.last != '\n') {
                std::fputc('\n', stdout);
                console_line.last = '\n';
            }
            std::printf("stopped at frame %llu, %sbefore the game ended\n",
                        static_cast<unsigned long long>(*frame),
                        session.stopped_after_script()
                            ? "ten minutes after the key script's last key, "
                            : "");
            std::fflush(stdout);
        }
        session.finish(*pc);
        return code;
    } catch (const UsageError& error) {
        print_error(name, error.what());
        return 2;
    } catch (const RunError& error) {
        print_error(name, error.what());
        return 1;
    } catch (const std::exception& error) {
        print_error(name, error.what());
        return 1;
    }
}

}  // namespace platform
