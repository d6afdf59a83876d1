// The PC-speaker effects: per effect number, timer channel 2 divisors, each ended by FFFFh.

#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/game/game.h"
#include "engine/game/speaker_effects.h"

namespace engine::game {

namespace {

// Capacity of the flat table; the 16 effects with their end markers use 498 entries.
constexpr std::size_t DIVISORS_MAX = 600;

// Builds the flat divisor table at compile time: runs, repeats and lists, one effect after the
// other, with the start index of each effect.
struct DivisorTable {
    // All effects, stored back to back, each followed by SPEAKER_END.
    std::array<std::uint16_t, DIVISORS_MAX> divisors{};
    // The start index of each effect, plus one trailing entry holding the total size, which length
    // needs for the last effect.
    std::array<std::size_t, SPEAKER_EFFECT_COUNT + 1> starts{};
    std::size_t size = 0;
    std::size_t effects = 0;

    // Evaluated at compile time, so writing past DIVISORS_MAX would stop the build.
    constexpr void add(std::uint16_t d) { divisors[size++] = d; }
    constexpr void list(std::initializer_list<std::uint16_t> values) {
        for (std::uint16_t d : values) {
            add(d);
        }
    }
    // The arithmetic run from `from` to `to` in steps of `step`, both ends included.
    constexpr void run(int from, int to, int step) {
        // The step's sign chooses the comparison: run(1000, 1600, 100) adds 7 values and run(4000,
        // 1000, -1000) adds 4.
        for (int d = from; step > 0 ? d <= to : d >= to; d += step) {
            add(static_cast<std::uint16_t>(d));
        }
    }
    constexpr void repeat(std::uint16_t d, int times) {
        for (int i = 0; i < times; ++i) {
            add(d);
        }
    }
    // Records the current size as the effect's start; it must come before that effect's first
    // divisor.
    constexpr void begin_effect() { starts[effects++] = size; }
    constexpr void end_effect() { add(SPEAKER_END); }
    // Copies an earlier effect's divisors (without its end).
    constexpr void same_as(std::size_t effect) {
        // Copying stops at the earlier effect's end marker, so that effect must already be ended.
        for (std::size_t i = starts[effect]; divisors[i] != SPEAKER_END; ++i) {
            add(divisors[i]);
        }
    }
    // The end marker is not counted: effect 1 spans 6 entries, from 120 to 200 plus the end,
    // giving length 5.
    constexpr std::size_t length(std::size_t effect) const {
        return starts[effect + 1] - starts[effect] - 1;
    }
};

// 7 + 5 + 4 + 3 + 2 = 21 divisors, used by effect 5 and after a three-value lead-in in effect 3
// (24).
constexpr void effect_5_runs(DivisorTable& t) {
    t.run(1000, 1600, 100);
    t.run(1000, 1400, 100);
    t.run(1000, 1300, 100);
    t.run(1000, 1200, 100);
    t.list({1000, 1100});
}

// 4 + 4 + 4 = 12 divisors, used by effects 6 and 10.
constexpr void effect_6_runs(DivisorTable& t) {
    t.list({4000, 3000, 2000, 3000});
    t.run(4000, 1000, -1000);
    t.run(900, 600, -100);
}

constexpr DivisorTable build_speaker_effects() {
    DivisorTable t;
    t.begin_effect();  // 0
    t.list({5000, 5500, 5000, 4700, 4500, 4400, 4350, 4325, 4310, 4305});
    t.end_effect();
    t.begin_effect();  // 1
    t.run(120, 200, 20);
    t.end_effect();
    t.begin_effect();  // 2
    t.list({60,   60,   1000, 1200, 1000, 5000, 50,   40,   70,   80,   3000, 2000, 2500, 4000,
            60,   70,   50,   70,   4000, 3500, 2000, 2500, 70,   80,   60,   50,   4000, 3700,
            1500, 2000, 90,   50,   60,   50,   4500, 3200, 2700, 3800, 97,   55,   67,   87,
            4000, 2000, 3000, 2200, 60,   70,   80,   60,   4000, 3500, 2000, 2500, 70,   80,
            60,   50,   4000, 3700, 1500, 2000, 90,   50,   60,   50});
    t.end_effect();
    t.begin_effect();  // 3
    t.list({100, 255, 255});
    effect_5_runs(t);
    t.end_effect();
    t.begin_effect();  // 4
    t.list({8000, 9000, 8000, 9000});
    t.end_effect();
    t.begin_effect();  // 5
    effect_5_runs(t);
    t.end_effect();
    t.begin_effect();  // 6
    effect_6_runs(t);
    t.end_effect();
    t.begin_effect();  // 7
    // 7 + 37 + 20 = 64 divisors; 430 ends one run and starts the next, so it appears twice.
    t.repeat(60, 7);
    t.run(70, 430, 10);
    t.run(430, 620, 10);
    t.end_effect();
    t.begin_effect();  // 8
    // 14 + 14 + 15 + 12 + 1 + 14 + 14 = 84 divisors.
    t.repeat(200, 14);
    t.repeat(100, 14);
    t.repeat(700, 15);
    for (int i = 0; i < 6; ++i) {
        t.list({70, 700});
    }
    t.add(70);
    t.list({900, 50, 900, 50, 900, 55, 900, 50, 900, 50, 900, 50, 900, 50});
    t.list({500, 60, 500, 60, 500, 65, 500, 60, 500, 60, 500, 60, 500, 60});
    t.end_effect();
    t.begin_effect();  // 9
    for (int i = 0; i < 4; ++i) {
        // Four descents of 11 values each: 44 divisors.
        t.run(5000, 4000, -100);
    }
    t.end_effect();
    t.begin_effect();  // 10
    t.same_as(6);
    t.end_effect();
    t.begin_effect();  // 11
    t.list({500, 400, 300, 200, 175, 100, 220, 70,  120, 250, 50, 130, 110, 105, 245, 400, 70,
            155, 87,  49,  320, 65,  135, 105, 260, 67,  70,  98, 200, 150, 50,  250, 20});
    t.end_effect();
    t.begin_effect();  // 12
    t.list({1000, 100, 975, 200, 950, 300, 925, 400, 900, 500, 875, 600, 850, 700,
            825,  800, 800, 700, 775, 600, 750, 500, 725, 400, 700, 300, 675, 200});
    t.end_effect();
    t.begin_effect();  // 13
    t.same_as(5);
    t.end_effect();
    t.begin_effect();  // 14
    // 6 + 6 + 5 + 10 + 1 = 28 divisors; 1200 appears twice in a row.
    t.repeat(100, 6);
    t.run(200, 700, 100);
    t.run(750, 950, 50);
    t.run(975, 1200, 25);
    t.add(1200);
    t.end_effect();
    t.begin_effect();  // 15
    // 18 values from 700 down to 275, then 8 more: 26 divisors.
    t.run(700, 275, -25);
    t.list({300, 275, 300, 275, 300, 275, 250, 300});
    t.end_effect();
    // Fills the trailing start entry so length works for effect 15.
    t.starts[t.effects] = t.size;
    return t;
}

constexpr DivisorTable SPEAKER_EFFECTS = build_speaker_effects();

// Checks the build against the declared effect count and the per-effect lengths below; any
// mismatch stops compilation.
static_assert(SPEAKER_EFFECTS.effects == SPEAKER_EFFECT_COUNT);
constexpr std::array<std::size_t, SPEAKER_EFFECT_COUNT> EFFECT_LENGTHS{
    10, 5, 66, 24, 4, 21, 12, 64, 84, 44, 12, 33, 28, 21, 28, 26};
constexpr bool lengths_match() {
    for (std::size_t e = 0; e < SPEAKER_EFFECT_COUNT; ++e) {
        if (SPEAKER_EFFECTS.length(e) != EFFECT_LENGTHS[e]) {
            return false;
        }
    }
    return true;
}
static_assert(lengths_match());

}  // namespace

// The span includes the end marker, so it is one longer than the effect's length.
std::span<const std::uint16_t> speaker_effect_divisors(std::size_t effect) {
    if (effect >= SPEAKER_EFFECT_COUNT) {
        return {};
    }
    return std::span(SPEAKER_EFFECTS.divisors)
        .subspan(SPEAKER_EFFECTS.starts[effect], SPEAKER_EFFECTS.length(effect) + 1);
}

// No range check here; step_speaker rejects effect numbers of 16 and above before calling.
std::uint16_t speaker_effect_start(std::size_t effect) {
    return static_cast<std::uint16_t>(SPEAKER_EFFECTS.starts[effect]);
}

// A cursor past the table reads as the end marker, so the player stops instead of reading outside
// the array.
std::uint16_t speaker_divisor_at(std::uint16_t cursor) {
    return cursor < SPEAKER_EFFECTS.size ? SPEAKER_EFFECTS.divisors[cursor] : SPEAKER_END;
}

}  // namespace engine::game
