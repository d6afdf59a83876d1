// The physics step, the contact response and the ball-ball collision. All arithmetic is the
// 16-bit integer arithmetic the tables were tuned on: sums and products wrap to 16 bits where
// they are stored, divisions truncate toward zero.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "engine/simulation/probe_ring.h"
#include "engine/simulation/simulation.h"
#include "engine/table_program.h"

namespace engine::simulation {

namespace {

// A probing pass moves the ball by at least one pixel; two facing walls can push it back and
// forth for ever. After this many passes the ball is left where it is until the next step.
constexpr int MAX_PROBING_PASSES = 16;
constexpr std::int16_t FRAC_BACKLOG_LIMIT = 2000;
constexpr std::int16_t FLIPPER_SIDE_X_LIMIT = 140;  // pos_x at most this: the left flipper
constexpr std::int16_t HARD_HIT_VEL_Y = -500;
// The hard-hit sound needs exactly this many solid points in one probe, no more and no fewer.
constexpr std::uint16_t HARD_HIT_CONTACTS = 9;
// A downward vel_y at least this large is zeroed before the flipper's side push is added; slower
// downward speeds are kept.
constexpr std::int16_t SIDE_PUSH_VEL_Y_LIMIT = 30;
// The same rule for the flipper kick, with its own limit.
constexpr std::int16_t FLIPPER_KICK_VEL_Y_LIMIT = 40;

// The ring points at each linear offset from the box corner, highest index first (points 12 and
// 13, and 36 and 37, share an offset); 0 marks no point.
constexpr std::size_t ring_span() {
    // Gives the largest ring offset plus one, so RING_POINTS_AT can be indexed by every offset the
    // ring uses.
    std::size_t span = 0;
    for (const ProbePoint& point : PROBE_RING) {
        span = std::max(span, static_cast<std::size_t>(point.offset()) + 1);
    }
    return span;
}
using RingPointsAt = std::array<std::array<std::uint8_t, 2>, ring_span()>;
constexpr RingPointsAt make_ring_points_at() {
    RingPointsAt table{};
    for (int k = PROBE_POINTS; k >= 1; --k) {
        auto& cell =
            table[static_cast<std::size_t>(PROBE_RING[static_cast<std::size_t>(k)].offset())];
        // Higher k fills slot 0 first. A third point at the same offset would overwrite slot 1.
        cell[cell[0] == 0 ? 0 : 1] = static_cast<std::uint8_t>(k);
    }
    return table;
}
constexpr RingPointsAt RING_POINTS_AT = make_ring_points_at();

// Keeps the low 16 bits as signed: 40000 becomes −25536 and 32768 becomes −32768.
constexpr std::int16_t wrap16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// A 32-bit quotient as a 16-bit result. The original divide faulted when it did not fit; here it
// saturates to the signed 16-bit range.
constexpr std::int16_t saturate16(std::int32_t value) {
    // Example: 40000 gives 32767 and −40000 gives −32768, where wrap16 would flip the sign.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

bool slot_is_active(const BallSlots& slots, int slot) {
    return slots.active[static_cast<std::size_t>(slot)] == 1;
}

// Turns the pending movement into whole pixels, at most `cap` a step, and keeps the rest as a
// backlog limited to 2000 before the step's pixels are taken off. Returns the pixels moved.
std::int16_t take_whole_pixels(std::int16_t& frac, std::int16_t cap) {
    // Example: frac 3000 with cap 4 gives 23 whole pixels, capped to 4. frac is first cut to 2000,
    // leaving 2000 − 512 = 1488 for later steps.
    if (frac >= 0) {
        std::int16_t n = static_cast<std::int16_t>(frac / 128);
        if (n > cap) {
            n = cap;
            if (frac > FRAC_BACKLOG_LIMIT) {
                frac = FRAC_BACKLOG_LIMIT;
            }
        }
        frac = wrap16(frac - 128 * n);
        return n;
    }
    // The negative side works on the magnitude, so both directions truncate toward zero. Example:
    // frac −300 moves −2 pixels and keeps −44.
    std::int16_t n = static_cast<std::int16_t>(-std::int32_t{frac} / 128);
    if (n > cap) {
        n = cap;
        if (frac < -FRAC_BACKLOG_LIMIT) {
            frac = -FRAC_BACKLOG_LIMIT;
        }
    }
    frac = wrap16(frac + 128 * n);
    return static_cast<std::int16_t>(-n);
}

void move_ball(TableProgram& table, std::size_t s) {
    const SimulationConfig& config = table.config.simulation;
    BallSlots& slots = table.simulation.ball_slots;

    // Velocity accumulates in frac at 128 units per pixel; only whole pixels reach pos.
    slots.frac_x[s] = wrap16(slots.frac_x[s] + slots.vel_x[s]);
    slots.pos_x[s] = wrap16(slots.pos_x[s] + take_whole_pixels(slots.frac_x[s], config.move_cap_x));
    // Only the left edge is clamped here; x has no upper bound in this step.
    if (slots.pos_x[s] < config.min_pos_x) {
        slots.pos_x[s] = config.min_pos_x;
    }

    slots.frac_y[s] = wrap16(slots.frac_y[s] + slots.vel_y[s]);
    slots.pos_y[s] = static_cast<std::uint16_t>(
        slots.pos_y[s] + take_whole_pixels(slots.frac_y[s], config.move_cap_y));

    // The one place where pos_y is taken as signed: a ball pushed above the picture comes back.
    if (static_cast<std::int16_t>(slots.pos_y[s]) < 1) {
        slots.pos_y[s] = 3;
        slots.vel_y[s] = 0;
    }
}

// Contacts beyond CONTACT_LIST_CAPACITY are dropped, and count stops at capacity.
void record_contact(ContactList& contacts, int k) {
    if (contacts.count < CONTACT_LIST_CAPACITY) {
        contacts.entries[contacts.count] = static_cast<std::uint8_t>(k);
        ++contacts.count;
    }
}

// Probes the 48 ring points from k = 48 down to 1 and records the solid ones; calls the bumper
// hook and sets flipper_contact on the way. Returns the number recorded.
std::uint16_t probe_ball(TableProgram& table, int slot) {
    SimulationState& sim = table.simulation;
    const SimulationConfig& config = table.config.simulation;
    const auto s = static_cast<std::size_t>(slot);
    const std::int16_t pos_x = sim.ball_slots.pos_x[s];
    const std::uint16_t pos_y = sim.ball_slots.pos_y[s];
    // The ball's position is the corner of its box in the picture, and each ring point is a fixed
    // byte offset from that corner.
    const std::int32_t base = std::int32_t{pos_y} * PICTURE_WIDTH + pos_x;
    // Level 0 uses the first table; any other level uses the raised table.
    const auto& classes = sim.probe_classes.classes[sim.ball_slots.level[s] == 0 ? 0 : 1];

    sim.contact_list.count = 0;
    for (int k = PROBE_POINTS; k >= 1; --k) {
        const ProbePoint& point = PROBE_RING[static_cast<std::size_t>(k)];
        const std::uint8_t colour = read_collision_picture(sim, base + point.offset());
        switch (classes[colour]) {
            case ProbeClass::Free:
                continue;
            case ProbeClass::Bumper:
                // A bumper point is still recorded as a contact while the cooldown blocks the
                // hook.
                if (bumper_cooldown(sim, config) == 0 && table.config.hooks.handle_bumper_hit) {
                    table.config.hooks.handle_bumper_hit(
                        table, colour, wrap16(pos_x + point.dx),
                        static_cast<std::uint16_t>(pos_y + point.dy), slot);
                }
                break;
            case ProbeClass::Flipper: {
                // The side is decided by the ball's x alone, not by which outline was hit.
                // flipper_contact becomes 1 for left and 2 for right, and only while that flipper
                // rises.
                const bool left = pos_x <= FLIPPER_SIDE_X_LIMIT;
                const FlipperState& flipper = left ? sim.left_flipper : sim.right_flipper;
                if (flipper.rising == 1) {
                    sim.flipper_contact = left ? 1 : 2;
                }
                break;
            }
            case ProbeClass::Solid:
                break;
        }
        // Every non-free point is recorded, so entries come out in descending k.
        record_contact(sim.contact_list, k);
    }
    return sim.contact_list.count;
}

void post_hard_hit_sound(TableProgram& table, int slot, std::uint16_t contacts) {
    const std::uint16_t effect = table.config.simulation.hard_hit_sound;
    auto& sound = table.game.sound;
    if (effect != NO_SOUND_EFFECT &&
        table.simulation.ball_slots.vel_y[static_cast<std::size_t>(slot)] < HARD_HIT_VEL_Y &&
        sound.sound_request == game::NO_SOUND && contacts == HARD_HIT_CONTACTS) {
        sound.sound_request = effect;
    }
}

// Moves one ball by its velocity, then runs up to 16 probing passes. Each pass resolves the
// contacts found, and the loop stops when none remain or the ball is at or below
// LOWEST_PROBED_LINE.
void step_ball(TableProgram& table, int slot) {
    SimulationState& sim = table.simulation;
    const auto s = static_cast<std::size_t>(slot);
    sim.flipper_contact = 0;
    sim.kick_strength = 0;
    move_ball(table, s);

    for (int pass = 0; pass < MAX_PROBING_PASSES; ++pass) {
        if (sim.ball_slots.pos_y[s] >= LOWEST_PROBED_LINE) {
            return;
        }
        const std::uint16_t contacts = probe_ball(table, slot);
        if (contacts == 0) {
            return;
        }
        post_hard_hit_sound(table, slot, contacts);
        resolve_contact(table, slot);
        // After the first resolved contact, velocity_latch stays 1, so later passes in this step
        // only move the ball out of walls. The flipper push in resolve_contact comes before the
        // latch test and still acts.
        sim.velocity_latch = 1;
        // Cleared so they act only on the pass whose probe produced them.
        sim.kick_strength = 0;
        sim.flipper_contact = 0;
    }
}

void test_ball_pair(TableProgram& table, int a, int b) {
    const BallSlots& slots = table.simulation.ball_slots;
    if (!slot_is_active(slots, a) || !slot_is_active(slots, b)) {
        return;
    }
    const auto sa = static_cast<std::size_t>(a);
    const auto sb = static_cast<std::size_t>(b);
    const std::int16_t dx = wrap16(slots.pos_x[sb] - slots.pos_x[sa]);
    const std::int16_t dy = wrap16(slots.pos_y[sb] - slots.pos_y[sa]);
    // A box test: balls on the same level count as near when their corners are within 15 pixels
    // across and 14 down. collide_balls then decides by ring overlap.
    if (dx >= -15 && dx <= 15 && dy >= -14 && dy <= 14 && slots.level[sa] == slots.level[sb]) {
        collide_balls(table, a, b);
    }
}

// The side push of a ball on a rising flipper: a fixed row by the side of the ball the flipper
// touches, applied on every probing pass.
void push_off_flipper(TableProgram& table, std::size_t s, int c) {
    const SimulationConfig& config = table.config.simulation;
    const PhysicsParams& params = table.simulation.physics_params;
    BallSlots& slots = table.simulation.ball_slots;
    const int j = c - 1;
    // Contact directions 1..5 and 42..48 use ring point 42 and all others use point 32, so only
    // two push directions occur.
    const ProbePoint& row = PROBE_RING[(j <= 4 || j >= 41) ? 42 : 32];
    std::int16_t push_x = params.flipper_push_x;
    std::int16_t push_y = params.flipper_push_y;
    // At or above max_pos_y, the upper factors replace the parameter push.
    if (config.upper_flipper_factors.enabled &&
        slots.pos_y[s] <= config.upper_flipper_factors.max_pos_y) {
        push_x = config.upper_flipper_factors.push_x;
        push_y = config.upper_flipper_factors.push_y;
    }
    slots.vel_x[s] = wrap16(slots.vel_x[s] + wrap16(-row.a * push_x));
    if (slots.vel_y[s] >= SIDE_PUSH_VEL_Y_LIMIT) {
        slots.vel_y[s] = 0;
    }
    slots.vel_y[s] = wrap16(slots.vel_y[s] + wrap16(row.b * push_y));
}

// Index into the kick tables; positions past rest use the rest entry.
std::size_t clamp_position(std::uint16_t position) {
    return std::min<std::size_t>(position, FLIPPER_AT_REST);
}

void kick_off_flipper(TableProgram& table, std::size_t s) {
    SimulationState& sim = table.simulation;
    const SimulationConfig& config = table.config.simulation;
    BallSlots& slots = sim.ball_slots;

    // Above upper_kick_below_y, the right flipper's position drives the kick whichever side was
    // touched. Downward speed is dropped, the ball steps one pixel down and left, and the table
    // values are subtracted from both velocities.
    if (slots.pos_y[s] < config.upper_kick_below_y) {
        const std::size_t p = clamp_position(sim.right_flipper.position);
        if (slots.vel_y[s] > 0) {
            slots.vel_y[s] = 0;
        }
        slots.pos_y[s] = static_cast<std::uint16_t>(slots.pos_y[s] + 1);
        slots.pos_x[s] = wrap16(slots.pos_x[s] - 1);
        slots.vel_x[s] = wrap16(slots.vel_x[s] - UPPER_FLIPPER_KICK_X[p]);
        slots.vel_y[s] = wrap16(slots.vel_y[s] - UPPER_FLIPPER_KICK_Y[p]);
        return;
    }

    if (slots.vel_y[s] >= FLIPPER_KICK_VEL_Y_LIMIT) {
        slots.vel_y[s] = 0;
    }
    const bool left = sim.flipper_contact == 1;
    const std::size_t p =
        clamp_position(left ? sim.left_flipper.position : sim.right_flipper.position);
    std::int16_t kick_x = sim.physics_params.flipper_kick_x;
    std::int16_t kick_y = sim.physics_params.flipper_kick_y;
    if (!left && config.upper_flipper_factors.enabled &&
        slots.pos_y[s] <= config.upper_flipper_factors.max_pos_y) {
        kick_x = config.upper_flipper_factors.right_kick_x;
        kick_y = config.upper_flipper_factors.right_kick_y;
    }
    const std::int16_t dvx = wrap16(FLIPPER_KICK_X[p] * kick_x);
    // The x kick is mirrored: added for the left flipper and subtracted for the right. y is always
    // reduced, sending the ball up.
    slots.vel_x[s] = wrap16(left ? slots.vel_x[s] + dvx : slots.vel_x[s] - dvx);
    slots.vel_y[s] = wrap16(slots.vel_y[s] - wrap16(FLIPPER_KICK_Y[p] * kick_y));
}

// One axis of the damped reflection. A divisor of 0 (possible from the parameter entry) gives
// no reflection on that axis instead of a division by zero.
std::int16_t damp(std::int16_t d0, std::int16_t divisor) {
    if (divisor == 0) {
        return 0;
    }
    // Example: d0 100 with divisor 40 gives 100 × 20 / 40 = 50; a larger divisor damps more.
    return saturate16(std::int32_t{d0} * 20 / divisor);
}

void reflect(TableProgram& table, std::size_t s, std::int16_t nx, std::int16_t ny) {
    SimulationState& sim = table.simulation;
    BallSlots& slots = sim.ball_slots;

    // Example with nx 3, ny 4 and velocity (0, 100): m = 192 / 4 = 48, q = 6400, m2 = 256 / 3 =
    // 85, sum 133, dx0 = −(6400 / 133) = −48. Then t = 144, u = 16, d = 144 / 16 + 64 = 73, dy0 =
    // −(6400 / 73) = −87.
    const std::int16_t m = static_cast<std::int16_t>(wrap16(64 * nx) / ny);
    const std::int32_t q = std::int32_t{m} * slots.vel_x[s] + 64 * std::int32_t{slots.vel_y[s]};
    const std::int16_t m2 = static_cast<std::int16_t>(wrap16(64 * ny) / nx);
    std::int16_t sum = wrap16(m + m2);
    if (sum == 0) {
        sum = 1;
    }
    const std::int16_t dx0 = saturate16(-(q / sum));

    // 16 rather than 64 on nx*nx: steep contacts get a stronger vertical response.
    const std::int32_t t = 16 * std::int32_t{wrap16(nx * nx)};
    const std::int16_t u = wrap16(ny * ny);
    // When ny*ny is 1 the divisor is 32760, so dy0 stays close to zero.
    const std::int32_t d = u == 1 ? 32760 : t / u + 64;
    const std::int16_t dy0 = saturate16(-(q / d));

    std::int16_t kx = sim.physics_params.bounce_divisor_x;
    std::int16_t ky = sim.physics_params.bounce_divisor_y;
    // Balls on level 1 add the ramp extras to both divisors, damping more.
    if (slots.level[s] == 1) {
        kx = wrap16(kx + sim.physics_params.ramp_extra_x);
        ky = wrap16(ky + sim.physics_params.ramp_extra_y);
    }
    // Kept in the state so collide_balls can read each ball's change after resolve_contact.
    sim.reflection_dvx = damp(dx0, kx);
    sim.reflection_dvy = damp(dy0, ky);
    slots.vel_x[s] = wrap16(slots.vel_x[s] + sim.reflection_dvx);
    slots.vel_y[s] = wrap16(slots.vel_y[s] + sim.reflection_dvy);
}

// After a reflection, a nudge timer of 2 or more lifts the ball by 8 times the timer value, but
// only for contact directions 4..42. Example: timer 3 subtracts 24 from vel_y. The side kick
// follows the held key, left keys first, and flipper keys count as nudge keys here.
void apply_nudge(TableProgram& table, std::size_t s, int c) {
    const runtime::RuntimeState& runtime = table.runtime;
    BallSlots& slots = table.simulation.ball_slots;
    const std::uint8_t nudge_timer = runtime.tilt.nudge_timer;
    if (nudge_timer < 2 || c < 4 || c > 42) {
        return;
    }
    slots.vel_y[s] = wrap16(slots.vel_y[s] - 8 * nudge_timer);
    const runtime::KeyState& keys = runtime.keys;
    const std::int16_t side_kick = table.config.simulation.nudge_side_kick;
    if (keys.nudge_from_left_key || keys.left_flipper_key) {
        slots.vel_x[s] = wrap16(slots.vel_x[s] + side_kick);
    } else if (keys.nudge_from_right_key || keys.right_flipper_key) {
        slots.vel_x[s] = wrap16(slots.vel_x[s] - side_kick);
    }
}

}  // namespace

// The order of tests decides overlaps on level 0: the exact bumper colour wins, colours outside
// solid_min..solid_max are free, colours from solid_min up to bumper_max are bumpers,
// COLOUR_FLIPPER is a flipper and the rest are solid.
ProbeClass classify_probe(const SimulationConfig& config, std::uint8_t colour, std::uint8_t level) {
    if (level == 0) {
        if (colour == config.bumper_colour) {
            return ProbeClass::Bumper;
        }
        if (colour < config.solid_min || colour > config.solid_max) {
            return ProbeClass::Free;
        }
        if (colour <= config.bumper_max) {
            return ProbeClass::Bumper;
        }
        return colour == COLOUR_FLIPPER ? ProbeClass::Flipper : ProbeClass::Solid;
    }
    // On the raised level, the flipper colour counts only with flipper_solid_raised; otherwise it
    // falls through to the raised solid range test.
    if (colour == config.raised_bumper_colour) {
        return ProbeClass::Bumper;
    }
    if (config.flipper_solid_raised && colour == COLOUR_FLIPPER) {
        return ProbeClass::Flipper;
    }
    if (colour >= config.raised_solid_min && colour <= config.raised_solid_max) {
        return ProbeClass::Solid;
    }
    return ProbeClass::Free;
}

// Fills both 256-entry tables. step_balls builds them only while built is false, so a later config
// change needs built reset.
void build_probe_classes(ProbeClassTables& tables, const SimulationConfig& config) {
    for (int level = 0; level < 2; ++level) {
        for (int colour = 0; colour < 256; ++colour) {
            tables.classes[static_cast<std::size_t>(level)][static_cast<std::size_t>(colour)] =
                classify_probe(config, static_cast<std::uint8_t>(colour),
                               static_cast<std::uint8_t>(level));
        }
    }
    tables.built = true;
}

// Requires a count of at least one; resolve_contact returns before calling it on an empty list.
std::uint8_t contact_direction(const ContactList& contacts) {
    const auto first = contacts.entries.begin();
    const auto last = first + contacts.count;
    const auto [min_it, max_it] = std::minmax_element(first, last);
    const int mn = *min_it;
    const int mx = *max_it;
    int c = 0;
    if (mn == 1 && mx == PROBE_POINTS) {
        // Contacts around the point between 48 and 1: the middle of the first and last recorded.
        const int f = contacts.entries[0];
        const int l = contacts.entries[contacts.count - 1u];
        // With probe_ball's descending entries, the first is 48 and the last is 1 here, so c = 1 +
        // (95 >> 1) = 48.
        c = l + ((f + PROBE_POINTS - l) >> 1);
    } else {
        const int d = mx - mn;
        // Example: contacts 10..20 give 15. Contacts 5..40 span more than half the ring, so c = 5
        // + 17 + 24 = 46, the middle of the shorter arc through 48.
        c = d > 24 ? mn + (d >> 1) + 24 : mn + (d >> 1);
    }
    while (c > PROBE_POINTS) {
        c -= PROBE_POINTS;
    }
    return static_cast<std::uint8_t>(c);
}

void make_collision_picture(TableProgram& table) {
    // A fresh picture has the gates as they are drawn: the shooter-lane gate open.
    table.simulation.shooter_gate_written = GATE_UNWRITTEN;
    table.simulation.outlane_gate_written = GATE_UNWRITTEN;
    auto& picture = table.simulation.collision_picture;
    picture.fill(0);
    // The table picture is copied up to the collision picture's size; any remaining bytes stay 0.
    const std::size_t bytes = std::min<std::size_t>(table.data.picture.size(), picture.size());
    std::copy_n(table.data.picture.begin(), bytes, picture.begin());
    for (std::uint8_t& colour : picture) {
        // D3h..E6h are the flipper palette colours used in flippers.cpp. They are turned to floor
        // so flipper art is not solid, and flipper outlines come only from redraw_flipper.
        if (colour >= 0xD3 && colour <= 0xE6) {
            colour = COLOUR_FLOOR;
        }
    }
}

void step_balls(TableProgram& table) {
    SimulationState& sim = table.simulation;
    if (!sim.probe_classes.built) {
        build_probe_classes(sim.probe_classes, table.config.simulation);
    }
    sim.velocity_latch = 0;
    // simulated_slots is clamped to 0..BALL_SLOTS before it bounds the loop.
    const int slots = std::clamp(table.config.simulation.simulated_slots, 0, BALL_SLOTS);
    for (int slot = 0; slot < slots; ++slot) {
        if (slot_is_active(sim.ball_slots, slot)) {
            step_ball(table, slot);
        }
    }
    step_flippers(table);
    // Only the three pairs among slots 0, 1 and 2 are tested, after every ball and both flippers
    // have moved.
    test_ball_pair(table, 0, 1);
    test_ball_pair(table, 0, 2);
    test_ball_pair(table, 1, 2);
}

void resolve_contact(TableProgram& table, int slot) {
    SimulationState& sim = table.simulation;
    const SimulationConfig& config = table.config.simulation;
    BallSlots& slots = sim.ball_slots;
    const auto s = static_cast<std::size_t>(slot);
    if (sim.contact_list.count == 0) {
        return;
    }

    const int c = contact_direction(sim.contact_list);
    sim.contact_dir = static_cast<std::uint8_t>(c);
    // The opposite direction is c + 23, wrapped: c 1 gives 24 and c 30 gives 5. collide_balls uses
    // it as the other ball's contact.
    sim.opposite_dir =
        static_cast<std::uint8_t>(c + 23 > PROBE_POINTS ? c + 23 - PROBE_POINTS : c + 23);
    const ProbePoint& point = PROBE_RING[static_cast<std::size_t>(c)];

    // On a flipper at or below flipper_path_min_y, the ball is lifted one pixel instead of being
    // pushed out along the ring point. Directions with j in 32..40 fall through to the latch test
    // and may get the kick.
    if (sim.flipper_contact != 0 && slots.pos_y[s] >= config.flipper_path_min_y) {
        slots.pos_y[s] = static_cast<std::uint16_t>(slots.pos_y[s] - 1);
        const int j = c - 1;
        if (j < 32 || j > 40) {
            push_off_flipper(table, s, c);
            return;
        }
    } else {
        // Otherwise the ball is moved out by the contact point's px and py.
        slots.pos_x[s] = wrap16(slots.pos_x[s] - point.px);
        slots.pos_y[s] = static_cast<std::uint16_t>(slots.pos_y[s] + point.py);
    }

    // On later probing passes, the position change above is all that happens.
    if (sim.velocity_latch == 1) {
        return;
    }
    if (sim.flipper_contact != 0) {
        kick_off_flipper(table, s);
        return;
    }

    const std::int16_t nx = static_cast<std::int16_t>(-point.a);
    const std::int16_t ny = point.b;
    // A nonzero kick_strength replaces the reflection with k times the normal. Example: k 3 and
    // normal (−2, 5) add (−6, 15).
    if (sim.kick_strength != 0) {
        const std::int16_t k = sim.kick_strength;
        slots.vel_x[s] = wrap16(slots.vel_x[s] + wrap16(k * nx));
        slots.vel_y[s] = wrap16(slots.vel_y[s] + wrap16(k * ny));
        return;
    }
    reflect(table, s, nx, ny);
    apply_nudge(table, s, c);
}

void collide_balls(TableProgram& table, int slot_a, int slot_b) {
    SimulationState& sim = table.simulation;
    BallSlots& slots = sim.ball_slots;
    sim.velocity_latch = 0;
    sim.flipper_contact = 0;
    sim.contact_list.count = 0;

    // A is the upper ball; on the same line, the pair's second slot.
    const auto pa = static_cast<std::size_t>(slot_a);
    const auto pb = static_cast<std::size_t>(slot_b);
    const std::size_t a = slots.pos_y[pa] < slots.pos_y[pb] ? pa : pb;
    const std::size_t b = a == pa ? pb : pa;

    // rel is A's corner minus B's corner as a picture offset, wrapped to 16 bits.
    const std::int16_t rel =
        wrap16((slots.pos_y[a] - slots.pos_y[b]) * PICTURE_WIDTH + slots.pos_x[a] - slots.pos_x[b]);
    // For each of B's points j ascending, A's points k descending whose offset is
    // ring[j] - rel, in 16 bits.
    for (int j = 1; j <= PROBE_POINTS; ++j) {
        const std::uint16_t target =
            static_cast<std::uint16_t>(PROBE_RING[static_cast<std::size_t>(j)].offset() - rel);
        // A's point k meets B's point j when ring[k] + rel equals ring[j]. A negative difference
        // wraps to a large 16-bit value and fails this size test.
        if (target < RING_POINTS_AT.size()) {
            for (const std::uint8_t k : RING_POINTS_AT[target]) {
                if (k != 0) {
                    record_contact(sim.contact_list, k);
                }
            }
        }
    }

    PhysicsParams& params = sim.physics_params;
    const std::int16_t saved_x = params.bounce_divisor_x;
    const std::int16_t saved_y = params.bounce_divisor_y;
    // Ball-ball bounces use BALL_BALL_DIVISOR on both axes. The table's divisors are restored at
    // the end, whether or not a contact was found.
    params.bounce_divisor_x = BALL_BALL_DIVISOR;
    params.bounce_divisor_y = BALL_BALL_DIVISOR;

    if (sim.contact_list.count != 0) {
        const std::int16_t vax = slots.vel_x[a];
        const std::int16_t vay = slots.vel_y[a];
        const std::int16_t vbx = slots.vel_x[b];
        const std::int16_t vby = slots.vel_y[b];

        // Resolving A also pushes A out by the contact point. Since velocity_latch and
        // flipper_contact were cleared, it reaches reflect unless kick_strength is set.
        resolve_contact(table, static_cast<int>(a));
        const std::int16_t dax = sim.reflection_dvx;
        const std::int16_t day = sim.reflection_dvy;

        // B gets a single contact, the direction opposite A's.
        sim.contact_list.count = 1;
        sim.contact_list.entries[0] = sim.opposite_dir;
        resolve_contact(table, static_cast<int>(b));
        // The difference of the two reflection changes is shared equal and opposite: A gets +e and
        // B −e on their saved velocities, replacing whatever resolve_contact wrote. Example: dax
        // 30 and B's dvx −10 give ex 40, so A gains 40 and B loses 40.
        const std::int16_t ex = wrap16(dax - sim.reflection_dvx);
        const std::int16_t ey = wrap16(day - sim.reflection_dvy);

        slots.vel_x[a] = wrap16(vax + ex);
        slots.vel_y[a] = wrap16(vay + ey);
        slots.vel_x[b] = wrap16(vbx - ex);
        slots.vel_y[b] = wrap16(vby - ey);
    }

    params.bounce_divisor_y = saved_y;
    params.bounce_divisor_x = saved_x;
}

}  // namespace engine::simulation
