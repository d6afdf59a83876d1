#pragma once
// The Greek-myth table's handlers as the playfield report and the shot map name them: the marks
// of both sides, and the ramp a ball made, told apart.

#include <string>

#include "engine/table_program.h"
#include "tables/myth/names.h"
#include "tables/myth/state.h"

namespace myth_handler_names {

// The marks of both sides carry one colour; the handlers tell the sides apart by the ball's
// column, and so does the report.
inline std::string name(const engine::TableProgram& table, const std::string& key) {
    const int x = table.simulation.current_ball.pos_x;
    if (key.rfind("F6 ", 0) == 0 || key.rfind("F7 ", 0) == 0 || key.rfind("FD ", 0) == 0) {
        return key + (x < tables::myth::RIGHT_OUTLANE_MIN_X ? " left" : " right");
    }
    if (key.rfind("F0 ", 0) == 0) {
        return key + (x <= tables::myth::PEGASUS_FUNNEL_MIN_X ? " ship" : " pegasus");
    }
    // A ramp is made on the ramp its ball entered last.
    if (key.rfind("F3 ", 0) == 0) {
        auto& program = const_cast<engine::TableProgram&>(table);
        return key + (tables::myth::variables(program).ramp_entered == tables::myth::PEGASUS_RAMP
                          ? " pegasus"
                          : " ship");
    }
    return key;
}

}  // namespace myth_handler_names
