#pragma once
// Comparing a shown frame with a committed picture, for the screen tests of every area. Set
// PINBALL_UPDATE_GOLDEN=1 to write the pictures anew; a mismatch leaves the actual picture in the
// test temporary directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/frontend/png.h"
#include "platform/pc.h"

namespace golden {

// Compares `frame` with `dir`/`name`.png, or writes it there when PINBALL_UPDATE_GOLDEN is 1.
inline void expect_frame(const platform::Frame& frame, const std::string& dir,
                         const std::string& name) {
    const std::string golden = dir + "/" + name + ".png";
    if (const char* update = std::getenv("PINBALL_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(platform::frontend::write_png(golden, frame));
        return;
    }
    platform::frontend::RgbImage expected;
    ASSERT_TRUE(platform::frontend::read_png(golden, expected)) << golden;
    if (expected.rgb != platform::frontend::frame_rgb(frame)) {
        const std::string written = testing::TempDir() + name + ".actual.png";
        platform::frontend::write_png(written, frame);
        ADD_FAILURE() << name << " differs from " << golden << "; actual in " << written;
    }
}

}  // namespace golden
