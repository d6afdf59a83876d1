#pragma once
// Starting a table program: the memory block it borrows, the child process, the scores.

#include <ostream>
#include <string>

#include "launcher/launch_options.h"
#include "platform/pc.h"

namespace launcher {

// Where the table program finds the launcher's memory block and the music driver in its
// conventional memory. The block is page aligned (9000:0000 is linear 90000h) so that the table
// program can map the shared memory there.
inline constexpr platform::FarPtr MEMORY_BLOCK_ADDRESS{0x0000, 0x9000};
inline constexpr std::size_t MEMORY_BLOCK_BYTES = 4096;
inline constexpr platform::FarPtr DRIVER_ENTRY_ADDRESS{0x0100, 0xF000};

// The table program of a table, in the folder of the running launcher.
std::string table_program_path(const std::string& table);

// Lends a fresh memory block with the effect records, starts `program` with the launch block and
// waits for it; then prints the scores to `out`, or that none were returned when the program
// ended normally without them (and without a frame limit, whose stop the program reports), and
// the launcher's own problems to `err`. SIGINT is passed on to the program, which ends its game
// with its scores. Returns the launcher's exit code: the program's own (a failing table program
// has printed its reason itself), 1 when it could not be started or was ended by a signal, and
// 128 + the signal when the launcher was asked to end by SIGQUIT, SIGTERM or SIGHUP (which it
// passes on to the program).
int run_table_program(const LaunchOptions& options, const std::string& program, std::ostream& out,
                      std::ostream& err);

}  // namespace launcher
