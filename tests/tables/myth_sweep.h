#pragma once
// The Greek-myth table's trap sweep, shared by its sample in the table tests and the whole-grid
// bench (bench_myth_traps): balls raised by the ramp funnel and lowered by the ramp exit, sent
// through both funnels' lines, and dropped again on the tilted table; a mark that pays once per
// pass and pays a ball twice is a finding.

#include "playfield_harness.h"
#include "tables/myth/config.h"
#include "tables/myth/names.h"
#include "tables/myth/table_data.h"

namespace myth_sweep {

inline playfield::SweepSetup setup() {
    playfield::SweepSetup setup;
    setup.raise_colours = {tables::myth::RAMP_FUNNEL};
    setup.lower_colours = {tables::myth::RAMP_EXIT};
    // A tilt leaves the slingshots and the holes dead: every ball must still drain.
    setup.tilted_velocities = {{0, 0}, {0, -256}};
    // Both funnels' lines, crossed up their lanes and down them raised.
    setup.ramp_entrances = {{"ship funnel", 16, 133, 34, 121, -1, -1},
                            {"Pegasus funnel", 227, 122, 212, 130, 0, -1}};
    return setup;
}

// No ball may stay anywhere on this table, but a tilted ball that rolls back down the shooter
// lane (the one-way gate is a trigger, dead in a tilt) waits at the plunger, which still
// launches it.
inline bool kept_by_design(const playfield::Trapped& trapped) {
    return trapped.drop.tilted && trapped.end_level == 0 &&
           playfield::at_new_ball_spot(tables::myth::table_config(), trapped.end_x, trapped.end_y);
}

}  // namespace myth_sweep
