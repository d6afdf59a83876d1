// The engine side of the music driver: far calls through the entry point of the launch block,
// made only while driver_present is 1 and the address resolves to the registered driver.

#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "platform/driver_abi.h"

namespace engine::runtime {
namespace {

namespace abi = platform::driver_abi;

bool call_driver(TableProgram& table, platform::Registers& registers) {
    if (table.runtime.launch.driver_present != 1) {
        return false;
    }
    return table.pc.far_call(table.runtime.launch.driver_entry, registers);
}

}  // namespace

void driver_music(TableProgram& table, std::uint16_t operation) {
    platform::Registers registers{.ax = abi::SERVICE_MUSIC, .bx = operation};
    call_driver(table, registers);
}

std::uint8_t driver_effect_start(TableProgram& table, platform::FarPtr record) {
    platform::Registers registers{.ax = abi::SERVICE_EFFECTS,
                                  .bx = abi::EFFECT_START,
                                  .di = record.offset,
                                  .es = record.segment};
    if (!call_driver(table, registers)) {
        return abi::HANDLE_REFUSED;
    }
    return static_cast<std::uint8_t>(registers.ax & 0xFF);
}

void driver_effect_stop(TableProgram& table, std::uint8_t handle) {
    platform::Registers registers{.ax = abi::SERVICE_EFFECTS, .bx = abi::EFFECT_STOP, .cx = handle};
    call_driver(table, registers);
}

void driver_effect_pan(TableProgram& table, std::uint8_t handle, std::uint8_t pan) {
    platform::Registers registers{
        .ax = abi::SERVICE_EFFECTS, .bx = abi::EFFECT_PAN, .cx = handle, .dx = pan};
    call_driver(table, registers);
}

void driver_poll(TableProgram& table) {
    platform::Registers registers{.ax = abi::SERVICE_POLL};
    call_driver(table, registers);
}

}  // namespace engine::runtime
