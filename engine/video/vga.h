#pragma once
// The VGA register writes the video routines share, made through the stand-in PC's ports.

#include <cstdint>

#include "platform/pc.h"

namespace engine::video::vga {

inline constexpr std::uint16_t SEQUENCER = 0x3C4;
inline constexpr std::uint16_t MISC_OUTPUT = 0x3C2;
inline constexpr std::uint16_t GRAPHICS = 0x3CE;
inline constexpr std::uint16_t DAC_WRITE_INDEX = 0x3C8;
inline constexpr std::uint16_t DAC_DATA = 0x3C9;
inline constexpr std::uint16_t CRTC_INDEX = 0x3D4;
inline constexpr std::uint16_t CRTC_DATA = 0x3D5;
inline constexpr std::uint16_t INPUT_STATUS_1 = 0x3DA;
inline constexpr std::uint8_t STATUS_DISPLAY_INACTIVE = 0x01;
inline constexpr std::uint8_t STATUS_VERTICAL_RETRACE = 0x08;

inline constexpr std::uint8_t SEQ_MAP_MASK = 0x02;
inline constexpr std::uint8_t GC_READ_MAP = 0x04;
inline constexpr std::uint8_t ALL_PLANES = 0x0F;

inline void set_map_mask(platform::Pc& pc, std::uint8_t mask) {
    pc.out16(SEQUENCER, static_cast<std::uint16_t>(mask << 8 | SEQ_MAP_MASK));
}

inline void set_read_map(platform::Pc& pc, std::uint8_t plane) {
    pc.out16(GRAPHICS, static_cast<std::uint16_t>(plane << 8 | GC_READ_MAP));
}

inline void write_crtc(platform::Pc& pc, std::uint8_t index, std::uint8_t value) {
    pc.out16(CRTC_INDEX, static_cast<std::uint16_t>(value << 8 | index));
}

inline std::uint8_t read_crtc(platform::Pc& pc, std::uint8_t index) {
    pc.out8(CRTC_INDEX, index);
    return pc.in8(CRTC_DATA);
}

// Within one drawing routine: writes the map mask (or read map) only when it changes, so a run
// of pixels in one plane costs one register write. Nothing else touches these registers while
// a routine draws.
class PlaneSelect {
  public:
    explicit PlaneSelect(platform::Pc& pc) : pc_(pc) {}
    void map_mask(std::uint8_t mask) {
        if (mask != map_mask_) {
            set_map_mask(pc_, mask);
            map_mask_ = mask;
        }
    }
    void read_map(std::uint8_t plane) {
        if (plane != read_map_) {
            set_read_map(pc_, plane);
            read_map_ = plane;
        }
    }

  private:
    platform::Pc& pc_;
    int map_mask_ = -1;
    int read_map_ = -1;
};

}  // namespace engine::video::vga
