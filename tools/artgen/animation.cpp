/*
 * Turns an animation into the named blocks of the generated table source: the pictures as given,
 * each script as one part of 16-bit words, and the fade levels as a single part. The animation's
 * name must be non-empty lower-case letters, digits and underscores, and each block is left out
 * when its data is empty.
 */
#include "tools/artgen/animation.h"

#include <algorithm>
#include <stdexcept>

namespace artgen {

Bytes script_words(const std::vector<std::int16_t>& entries) {
    Bytes out;
    for (const std::int16_t entry : entries) {
        // The cast keeps two's-complement bits, so -2 becomes FFFEh and -1 becomes FFFFh.
        put_word(out, static_cast<std::uint16_t>(entry));
    }
    return out;
}

std::string pictures_block_name(const std::string& name) {
    return name;
}

std::string scripts_block_name(const std::string& name) {
    return name + ".scripts";
}

std::string fade_levels_block_name(const std::string& name) {
    return name + ".fade_levels";
}

std::vector<OwnBlock> animation_blocks(const std::string& name, const AnimationArt& art) {
    // Block names are written between quotes into generated C++ source, so only these characters
    // are accepted; an empty name fails too.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) {
        throw std::runtime_error("animation block name \"" + name +
                                 "\" is not lower-case letters, digits and underscores");
    }
    std::vector<OwnBlock> blocks;
    // An animation with no pictures writes no "<name>" block, and the same goes for scripts and
    // fade levels below.
    if (!art.pictures.empty()) {
        blocks.push_back({pictures_block_name(name), art.pictures});
    }
    if (!art.scripts.empty()) {
        OwnBlock scripts{scripts_block_name(name), {}};
        for (const auto& script : art.scripts) {
            scripts.parts.push_back(script_words(script));
        }
        blocks.push_back(std::move(scripts));
    }
    if (!art.fade_levels.empty()) {
        // The fade levels become one part holding the whole byte list.
        blocks.push_back({fade_levels_block_name(name), {art.fade_levels}});
    }
    return blocks;
}

}  // namespace artgen
