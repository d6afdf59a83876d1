// The award animations on the table's own pictures, played headless on the table's generated
// data: chosen frames are compared with committed pictures, and each animation leaves video
// memory as it found it. The pictures follow the table's art, so a change of the playfield or
// of the animation pictures needs them written anew: set PINBALL_UPDATE_GOLDEN=1 (and look at
// them). A mismatch leaves the actual picture in the test temporary directory.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "engine/video/video.h"
#include "platform/pc.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/table_data.h"
#include "tests/golden.h"
#include "tools/artgen/shared_art.h"

namespace {

using namespace tables::sorcery;

// Keeps the pictures shown at the frames asked for.
class CaptureFrontend : public platform::Frontend {
  public:
    std::map<std::uint64_t, std::string> wanted;  // frame number -> picture name
    std::map<std::string, platform::Frame> captured;

    void before_advance(platform::Pc&, platform::VirtualTime) override {}
    void on_retrace(platform::Pc& pc, const platform::Frame& frame) override {
        if (const auto it = wanted.find(pc.frame_number()); it != wanted.end()) {
            captured[it->second] = frame;
        }
    }
    platform::VirtualTime next_deadline(const platform::Pc&) const override { return 0; }
    bool wants_picture(const platform::Pc&) const override { return true; }
};

class SorceryAnimationScreens : public ::testing::Test {
  protected:
    // Both pages hold the playfield, the view is at the top of the table (lines 0..219 show
    // every animation's place), the palette is the table's.
    SorceryAnimationScreens() {
        pc.set_frontend(&frontend);
        engine::video::init_video(table);
        engine::video::flip_pages(table, 0);
        for (int page = 0; page < 2; ++page) {
            engine::video::select_work_page(table, page);
            engine::video::copy_picture_to_page(table, table.data.picture);
        }
        engine::video::fill_panel(table, artgen::PANEL_RULE, artgen::PANEL_BACKGROUND);
        view_line(0);
        for (int i = 0; i < 256; ++i) {
            const auto component = [&](int k) {
                return static_cast<std::uint8_t>(table.data.palette[std::size_t(i * 3 + k)] / 4);
            };
            engine::video::set_dac_entry(table, static_cast<std::uint8_t>(i), component(0),
                                         component(1), component(2));
        }
    }

    void view_line(std::uint16_t line) {
        engine::video::flip_pages(table, static_cast<std::uint16_t>(line * 80));
        engine::runtime::wait_next_retrace(table);
    }

    // Plays an animation, keeping the pictures shown `frames` after its start.
    void play(const std::function<void()>& animation,
              const std::map<std::uint64_t, std::string>& frames) {
        frontend.wanted.clear();
        frontend.captured.clear();
        for (const auto& [after, name] : frames) {
            frontend.wanted[pc.frame_number() + after] = name;
        }
        animation();
        ASSERT_EQ(frontend.captured.size(), frontend.wanted.size()) << "a frame was not shown";
    }

    std::vector<std::uint8_t> video_memory() const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(4 * 0x10000);
        for (int plane = 0; plane < 4; ++plane) {
            for (int address = 0; address < 0x10000; ++address) {
                bytes.push_back(pc.plane_byte(plane, static_cast<std::uint16_t>(address)));
            }
        }
        return bytes;
    }

    void expect_picture(const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(frontend.captured.contains(name));
        golden::expect_frame(frontend.captured[name], TEST_DATA_DIR, name);
    }

    platform::Pc pc;
    CaptureFrontend frontend;
    engine::TableConfig config = table_config();
    engine::TableProgram table{pc, config, table_data()};
};

// Frames after the start: the crystal ball's first picture and caption take 8, then the
// flash 100 (white from its 54th step), then one picture every 4 frames.
TEST_F(SorceryAnimationScreens, TheCrystalBallGlowsUnderItsCaptionAndFlashesTheLowerPlayfield) {
    const auto before = video_memory();
    play([&] { play_crystal_ball_animation(table, 2); }, {{70, "sorcery_crystal_ball_flash"}});
    expect_picture("sorcery_crystal_ball_flash");
    EXPECT_EQ(video_memory(), before);

    play([&] { play_crystal_ball_animation(table, 5); }, {{203, "sorcery_crystal_ball_swirl"}});
    expect_picture("sorcery_crystal_ball_swirl");
    EXPECT_EQ(video_memory(), before);
}

// One picture every 3 frames: the pages turn from the start, the caption comes 56 pictures in.
TEST_F(SorceryAnimationScreens, TheSpellBookTurnsItsPagesAndUnrollsTheVisitsCaption) {
    const auto before = video_memory();
    play([&] { play_spellbook_animation(table, 2); },
         {{17, "sorcery_spellbook_pages"}, {172, "sorcery_spellbook_caption"}});
    expect_picture("sorcery_spellbook_pages");
    expect_picture("sorcery_spellbook_caption");
    EXPECT_EQ(video_memory(), before);
}

TEST_F(SorceryAnimationScreens, TheSwordBonusAndTheBonePileShowTheirAwards) {
    const auto before = video_memory();
    play([&] { play_award_animation(table, 2, false); }, {{10, "sorcery_sword_bonus"}});
    expect_picture("sorcery_sword_bonus");
    EXPECT_EQ(video_memory(), before);

    play([&] { play_award_animation(table, 7, true); }, {{60, "sorcery_bone_pile"}});
    expect_picture("sorcery_bone_pile");
    EXPECT_EQ(video_memory(), before);
}

// The pictures go to their places on the table, not in the view: scrolled down to line 180,
// the bone pile's pictures (lines 48..161) leave the screen as it was.
TEST_F(SorceryAnimationScreens, AnAnimationAboveTheViewDrawsUnseen) {
    view_line(180);
    platform::Frame before;
    pc.scan_out(before);
    play([&] { play_award_animation(table, 7, true); }, {{60, "during"}});
    ASSERT_TRUE(frontend.captured.contains("during"));
    EXPECT_EQ(platform::frontend::frame_rgb(frontend.captured["during"]),
              platform::frontend::frame_rgb(before));
}

}  // namespace
