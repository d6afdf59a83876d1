// Feeds arbitrary program segment prefixes to the launch-block parser and checks what any
// accepted block must give: a player count of 1..4, settings within their ranges, and only the
// program's own texts.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/runtime/launch_block.h"

namespace {

using engine::runtime::DeveloperEntry;
using engine::runtime::LaunchDecision;
using engine::runtime::LaunchPath;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void check(const LaunchDecision& d) {
    const std::string_view printed = d.printed;
    if (d.path == LaunchPath::Refused) {
        require(printed == engine::runtime::REFUSAL_TEXT);
        return;
    }
    require(d.player_count >= 1 && d.player_count <= 4);
    require(d.path != LaunchPath::Demo || (d.player_count == 1 && d.demo_mode == 1));
    require(d.path == LaunchPath::Demo || d.demo_mode == 0);
    require(d.gravity_change >= -1 && d.gravity_change <= 1);
    require(!d.balls_per_game || *d.balls_per_game == 3 || *d.balls_per_game == 5 ||
            *d.balls_per_game == 9);
    for (const std::uint8_t flag :
         {d.sound_fx_on, d.music_on, d.no_timer, d.palette_flippers, d.driver_present}) {
        require(flag <= 1);
    }
    require(printed.empty() || printed == engine::runtime::NO_MUSIC_TEXT);
    require(printed.empty() == (d.driver_present == 1 || d.path == LaunchPath::Developer));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is the command tail from 80h on; the PSP's first half stays zero.
    std::array<std::uint8_t, engine::runtime::PSP_BYTES> psp{};
    std::copy_n(data, std::min<std::size_t>(size, 0x80), psp.begin() + 0x80);
    check(engine::runtime::parse_launch_block(psp, DeveloperEntry::Own));
    check(engine::runtime::parse_launch_block(psp, DeveloperEntry::AsPathA));
    return 0;
}
