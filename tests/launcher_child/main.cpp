// A stand-in table program for the launcher's tests: it reads the launch block from its command
// tail, plays effect 5 through the music driver when one was named, and writes a result block
// whose scores encode what it read, so the launcher's side of the round trip can be checked.
//
// Score of player p (1-based, up to the player count; demo: one player):
//   p x 100000 + balls x 10000 + slope x 1000 + option bits x 10 + driver
// where driver is 1 when the driver's entry point was valid and started the effect, else 0.
// Other players score 0. Without a marked launch block it prints a line and writes nothing.

#include <cstdint>
#include <optional>

#include "platform/driver_abi.h"
#include "platform/pc.h"
#include "platform/program.h"

namespace {

using platform::FarPtr;

std::optional<FarPtr> read_far(const std::uint8_t* chars) {
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t high = static_cast<std::uint8_t>(chars[2 * i] - 0x30);
        const std::uint8_t low = static_cast<std::uint8_t>(chars[2 * i + 1] - 0x30);
        if (high > 15 || low > 15) {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return FarPtr{static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8),
                  static_cast<std::uint16_t>(bytes[2] | bytes[3] << 8)};
}

bool play_effect_5(platform::Pc& pc, FarPtr driver, FarPtr block) {
    namespace abi = platform::driver_abi;
    if (!pc.has_far_entry(driver)) {
        return false;
    }
    platform::Registers start{.ax = abi::SERVICE_EFFECTS,
                              .bx = abi::EFFECT_START,
                              .di = static_cast<std::uint16_t>(block.offset + 5 * 64),
                              .es = block.segment};
    pc.far_call(driver, start);
    const std::uint8_t handle = static_cast<std::uint8_t>(start.ax & 0xFF);
    if (handle >= 0x80) {
        return false;
    }
    platform::Registers pan{
        .ax = abi::SERVICE_EFFECTS, .bx = abi::EFFECT_PAN, .cx = handle, .dx = 0x00};
    pc.far_call(driver, pan);
    platform::Registers finish{.ax = abi::SERVICE_MUSIC, .bx = abi::MUSIC_FINISH};
    pc.far_call(driver, finish);
    return true;
}

int run_child(platform::Pc& pc) {
    const std::uint8_t* psp = pc.at({0, pc.psp_segment()});
    const char players_or_demo = static_cast<char>(psp[0x82]);
    const bool demo = players_or_demo == 'D';
    if (psp[0x9E] != '~' || (!demo && (players_or_demo < '1' || players_or_demo > '4'))) {
        pc.dos_print("no launch block$");
        return 0;
    }
    const int players = demo ? 1 : players_or_demo - '0';
    const std::optional<FarPtr> driver = read_far(psp + 0x83);
    const std::optional<FarPtr> block = read_far(psp + 0x8B);
    if (!block || !pc.is_memory_block(*block, 18)) {
        pc.dos_print("no memory block$");
        return 0;
    }
    const bool driver_played = driver && play_effect_5(pc, *driver, *block);

    std::uint8_t* result = pc.at(*block);
    result[0] = 'S';
    result[1] = 'C';
    for (int player = 1; player <= 4; ++player) {
        std::uint32_t score = 0;
        if (player <= players) {
            score = static_cast<std::uint32_t>(
                player * 100000 + (psp[0x9F] - '0') * 10000 + (psp[0xA0] - '0') * 1000 +
                static_cast<std::uint8_t>(psp[0xA1] - 0x30) * 10 + (driver_played ? 1 : 0));
        }
        for (int i = 0; i < 4; ++i) {
            result[2 + 4 * (player - 1) + i] = static_cast<std::uint8_t>(score >> (8 * i));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return platform::run_program(argc, argv, run_child);
}
