#include "launcher/launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "launcher/effect_records.h"
#include "launcher/launch_block.h"

namespace launcher {

namespace {

// The shared memory the child maps over its conventional memory; closed and unmapped on every
// way out.
class SharedBlock {
  public:
    SharedBlock() {
        // Not close-on-exec: the table program inherits the descriptor and maps it.
        fd_ = memfd_create("launcher-memory-block", 0);
        if (fd_ < 0 || ftruncate(fd_, MEMORY_BLOCK_BYTES) != 0) {
            return;
        }
        void* mapped =
            mmap(nullptr, MEMORY_BLOCK_BYTES, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
        if (mapped != MAP_FAILED) {
            bytes_ = static_cast<std::uint8_t*>(mapped);
        }
    }
    ~SharedBlock() {
        if (bytes_ != nullptr) {
            munmap(bytes_, MEMORY_BLOCK_BYTES);
        }
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    int fd() const { return fd_; }
    std::uint8_t* bytes() const { return bytes_; }

  private:
    int fd_ = -1;
    std::uint8_t* bytes_ = nullptr;
};

// The table program being waited for, and the ending signal the launcher received meanwhile.
volatile sig_atomic_t running_child = 0;
volatile sig_atomic_t ending_signal = 0;

// An interrupt (Ctrl+C) is passed on to the table program, which ends its game as closing its
// window does; the launcher stays to report the scores. The terminal sends it to both
// processes, and a second one changes nothing for the table program.
void forward_interrupt(int signal_number) {
    if (running_child > 0) {
        kill(static_cast<pid_t>(running_child), signal_number);
    }
}

// A quit key, a cancelled job or a closed terminal ends the launcher with SIGQUIT, SIGTERM or
// SIGHUP: the table program is asked to end the same way, and the launcher waits for it before
// it goes, without a report.
void forward_ending_signal(int signal_number) {
    ending_signal = signal_number;
    if (running_child > 0) {
        kill(static_cast<pid_t>(running_child), signal_number);
    }
}

// While a table program runs, the signals a terminal sends are passed on to it (see above). The
// previous actions come back at the end.
class SignalsWhileRunning {
  public:
    SignalsWhileRunning() {
        struct sigaction interrupt {};
        interrupt.sa_handler = forward_interrupt;
        sigemptyset(&interrupt.sa_mask);
        struct sigaction forward {};
        forward.sa_handler = forward_ending_signal;
        sigemptyset(&forward.sa_mask);
        for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
            sigaction(SIGNALS[i], SIGNALS[i] == SIGINT ? &interrupt : &forward, &saved_[i]);
        }
    }
    ~SignalsWhileRunning() {
        for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
            sigaction(SIGNALS[i], &saved_[i], nullptr);
        }
    }
    SignalsWhileRunning(const SignalsWhileRunning&) = delete;
    SignalsWhileRunning& operator=(const SignalsWhileRunning&) = delete;

    static constexpr std::array<int, 4> SIGNALS{SIGINT, SIGQUIT, SIGTERM, SIGHUP};

  private:
    std::array<struct sigaction, 4> saved_{};
};

// Starts `path` with `argv` in a child that ends when the launcher does, however the launcher
// ends (the kernel sends it SIGTERM), with the default actions of the signals. Returns the
// child's pid, or -1 with errno set.
pid_t start_child(const char* path, char* const* argv, const sigset_t& blocked_before) {
    const pid_t parent = getpid();
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls from here to the exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(127);  // the launcher is already gone
        }
        for (const int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
            ::signal(signal_number, SIG_DFL);
        }
        sigprocmask(SIG_SETMASK, &blocked_before, nullptr);
        execv(path, argv);
        const int error = errno;
        (void)!write(ends[1], &error, sizeof error);
        _exit(127);
    }
    close(ends[1]);
    if (child < 0) {
        const int error = errno;
        close(ends[0]);
        errno = error;
        return -1;
    }
    // The exec closes the pipe; an error number comes through it only when the exec failed.
    int error = 0;
    ssize_t got = 0;
    while ((got = read(ends[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(ends[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        errno = error;
        return -1;
    }
    return child;
}

std::string hex4(std::uint16_t value) {
    char text[5];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

std::string far_option(platform::FarPtr address) {
    return hex4(address.segment) + ":" + hex4(address.offset);
}

}  // namespace

std::string table_program_path(const std::string& table) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(".") : self.parent_path();
    return (folder / ("table_" + table)).string();
}

int run_table_program(const LaunchOptions& options, const std::string& program, std::ostream& out,
                      std::ostream& err) {
    const std::string name = std::filesystem::path(program).filename().string();
    if (access(program.c_str(), X_OK) != 0) {
        err << "branto: table program not found: " << program << "\n";
        return 1;
    }

    SharedBlock block;
    if (block.bytes() == nullptr) {
        err << "branto: cannot create the memory block: " << std::strerror(errno) << "\n";
        return 1;
    }
    std::memset(block.bytes(), 0, MEMORY_BLOCK_BYTES);
    const auto records = make_effect_records();
    for (std::size_t n = 0; n < records.size(); ++n) {
        std::memcpy(block.bytes() + n * records[n].size(), records[n].data(), records[n].size());
    }

    std::vector<std::string> args = {program, "--shared-block",
                                     std::to_string(block.fd()) + ":" +
                                         far_option(MEMORY_BLOCK_ADDRESS) + ":" +
                                         std::to_string(MEMORY_BLOCK_BYTES)};
    if (options.driver) {
        args.push_back("--driver");
        args.push_back(far_option(DRIVER_ENTRY_ADDRESS));
    }
    args.insert(args.end(), options.platform_args.begin(), options.platform_args.end());
    args.push_back("--");
    args.push_back(build_launch_block(options, DRIVER_ENTRY_ADDRESS, MEMORY_BLOCK_ADDRESS));

    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    out.flush();
    err.flush();
    ending_signal = 0;
    SignalsWhileRunning signals;
    // The forwarding handler learns the child's pid before it can run.
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal_number : SignalsWhileRunning::SIGNALS) {
        sigaddset(&ending, signal_number);
    }
    sigset_t blocked_before;
    sigprocmask(SIG_BLOCK, &ending, &blocked_before);
    const pid_t child = start_child(program.c_str(), argv.data(), blocked_before);
    const int start_error = errno;
    running_child = child > 0 ? child : 0;
    sigprocmask(SIG_SETMASK, &blocked_before, nullptr);
    if (child < 0) {
        err << "branto: cannot start " << program << ": " << std::strerror(start_error) << "\n";
        return 1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            running_child = 0;
            err << "branto: lost track of " << name << ": " << std::strerror(errno) << "\n";
            return 1;
        }
    }
    running_child = 0;
    if (ending_signal != 0) {
        // Ended from outside, as asked: no report.
        return 128 + ending_signal;
    }

    // A table program that fails has said why on its own line; its exit code is passed on.
    int code = 0;
    if (WIFSIGNALED(status)) {
        err << "branto: " << name << " was ended by signal " << WTERMSIG(status) << "\n";
        code = 1;
    } else if (WIFEXITED(status)) {
        code = WEXITSTATUS(status);
    }

    const auto scores = read_result_block({block.bytes(), RESULT_BLOCK_BYTES});
    if (!scores) {
        // Said only of a program that ended normally (the screenshot exit writes no scores); a
        // run stopped by its frame limit has said at which frame.
        const bool frame_limit =
            std::find(options.platform_args.begin(), options.platform_args.end(), "--frames") !=
            options.platform_args.end();
        if (code == 0 && !frame_limit) {
            out << "no scores were returned\n";
        }
        return code;
    }
    const int players = options.demo ? 1 : options.players;
    for (int player = 0; player < players; ++player) {
        out << "player " << player + 1 << ": " << (*scores)[player] << "\n";
    }
    return code;
}

}  // namespace launcher
