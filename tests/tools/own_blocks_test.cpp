// A table's own data blocks: the animation encoders, the generated source that carries them
// into TableData, and the lookup the table's routines use.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/table_data.h"
#include "tools/artgen/animation.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/images.h"

namespace {

// Script entries are signed 16-bit words, and these two negative markers are stored as the words
// FEh FFh and FFh FFh, as the expected script bytes below show.
constexpr std::int16_t FLASH = -2;
constexpr std::int16_t END = -1;

// One small animation covers each case at once: three picture slots with an empty middle one, two
// scripts (one holding a flash), and four fade levels.
artgen::AnimationArt small_animation() {
    artgen::Canvas picture(4, 2, 0x33);
    artgen::AnimationArt art;
    art.pictures = {
        artgen::chunky_image(picture, 69, 10), {}, artgen::planar_image(picture, 0, 0, 1, 2)};
    art.scripts = {{1, FLASH, 3, END}, {3, END}};
    art.fade_levels = {10, 11, 63, 43};
    return art;
}

TEST(OwnBlocks, AnAnimationBecomesItsPicturesScriptsAndFadeLevels) {
    // The pictures block takes the bare name, followed by a ".scripts" block and a ".fade_levels"
    // block, in that order.
    const auto blocks = artgen::animation_blocks("crystal_ball", small_animation());
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].name, "crystal_ball");
    ASSERT_EQ(blocks[0].parts.size(), 3u);
    EXPECT_TRUE(blocks[0].parts[1].empty()) << "picture 2 is unused";
    // The chunky picture's header: x 69, y 10, 4 pixels wide, 2 high, then its pixels.
    EXPECT_EQ(blocks[0].parts[0], (artgen::Bytes{69, 0, 10, 0, 4, 0, 2, 0, 0x33, 0x33, 0x33, 0x33,
                                                 0x33, 0x33, 0x33, 0x33}));
    EXPECT_EQ(blocks[1].name, "crystal_ball.scripts");
    ASSERT_EQ(blocks[1].parts.size(), 2u);
    // Each script word is written low byte first: 1 gives 01 00, FLASH (-2) gives FE FF, 3 gives
    // 03 00 and END (-1) gives FF FF.
    EXPECT_EQ(blocks[1].parts[0], (artgen::Bytes{1, 0, 0xFE, 0xFF, 3, 0, 0xFF, 0xFF}));
    EXPECT_EQ(blocks[2].name, "crystal_ball.fade_levels");
    // Fade levels are stored one byte each, in the order given.
    EXPECT_EQ(blocks[2].parts[0], (artgen::Bytes{10, 11, 63, 43}));

    // Without scripts or fade levels only the pictures are written.
    artgen::AnimationArt pictures_only;
    pictures_only.pictures = small_animation().pictures;
    EXPECT_EQ(artgen::animation_blocks("award", pictures_only).size(), 1u);
    // A double quote in a name is refused, because block names are written into string literals of
    // the generated source, as the next test shows.
    EXPECT_THROW(artgen::animation_blocks("bad\"name", pictures_only), std::runtime_error);
}

TEST(OwnBlocks, TheGeneratedSourceCarriesThemOnlyWhenPresent) {
    artgen::GeneratedTable table;
    table.picture = {1, 2, 3};
    const std::string without = artgen::table_data_source(table, "x.h", "x");
    // With no blocks, the generated source does not mention own_blocks at all.
    EXPECT_EQ(without.find("own_blocks"), std::string::npos);

    table.own_blocks = artgen::animation_blocks("spellbook", small_animation());
    const std::string with = artgen::table_data_source(table, "x.h", "x");
    // The blocks go into an array named own_blocks, and the TableData initialiser takes it as a
    // span.
    EXPECT_NE(with.find(".own_blocks = std::span<const engine::TableBlock>{own_blocks}"),
              std::string::npos);
    EXPECT_NE(with.find("engine::TableBlock{\"spellbook.scripts\", "), std::string::npos);
}

TEST(OwnBlocks, TheProgramFindsABlockByName) {
    const std::uint8_t picture[] = {1, 2, 3};
    // The empty second part still counts, so the block found below has two parts.
    const engine::Bytes parts[] = {engine::Bytes{picture}, {}};
    const engine::TableBlock blocks[] = {{"award", parts}};
    engine::TableData data;
    data.own_blocks = blocks;
    // The lookup returns the named block's parts. An unknown name, or a TableData with no blocks
    // at all, gives an empty list instead of failing.
    EXPECT_EQ(engine::find_own_block(data, "award").size(), 2u);
    EXPECT_EQ(engine::find_own_block(data, "award")[0][2], 3);
    EXPECT_TRUE(engine::find_own_block(data, "spellbook").empty());
    EXPECT_TRUE(engine::find_own_block(engine::TableData{}, "award").empty());
}

}  // namespace
