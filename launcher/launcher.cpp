#include "launcher/launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "launcher/effect_records.h"
#include "launcher/launch_block.h"

extern char** environ;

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

// Ignores SIGINT and SIGQUIT for its lifetime and then restores the previous actions.
class SignalsIgnored {
  public:
    SignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &saved_interrupt_);
        sigaction(SIGQUIT, &ignore, &saved_quit_);
    }
    ~SignalsIgnored() {
        sigaction(SIGINT, &saved_interrupt_, nullptr);
        sigaction(SIGQUIT, &saved_quit_, nullptr);
    }
    SignalsIgnored(const SignalsIgnored&) = delete;
    SignalsIgnored& operator=(const SignalsIgnored&) = delete;

  private:
    struct sigaction saved_interrupt_ {};
    struct sigaction saved_quit_ {};
};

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
    // As system(3) does: while the table program runs, the terminal's interrupt and quit keys are
    // meant for it, and the launcher stays to report what came back. The child gets the default
    // actions back.
    SignalsIgnored ignored;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawn_error =
        posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawn_error != 0) {
        err << "branto: cannot start " << program << ": " << std::strerror(spawn_error) << "\n";
        return 1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            err << "branto: lost track of " << name << ": " << std::strerror(errno) << "\n";
            return 1;
        }
    }

    bool failed = false;
    if (WIFSIGNALED(status)) {
        err << "branto: " << name << " was ended by signal " << WTERMSIG(status) << "\n";
        failed = true;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        err << "branto: " << name << " failed with exit code " << WEXITSTATUS(status) << "\n";
        failed = true;
    }

    const auto scores = read_result_block({block.bytes(), RESULT_BLOCK_BYTES});
    if (!scores) {
        out << "no scores were returned\n";
        return failed ? 1 : 0;
    }
    const int players = options.demo ? 1 : options.players;
    for (int player = 0; player < players; ++player) {
        out << "player " << player + 1 << ": " << (*scores)[player] << "\n";
    }
    return failed ? 1 : 0;
}

}  // namespace launcher
