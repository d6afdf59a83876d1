#include "tools/artgen/emit.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace artgen {
namespace {

class SourceWriter {
  public:
    // Emits an array and returns the expression naming it as a span (empty lists give "{}").
    std::string bytes(const std::string& name, const Bytes& data) {
        if (data.empty()) {
            return "{}";
        }
        body_ << "const std::uint8_t " << name << "[" << data.size() << "] = {";
        for (std::size_t i = 0; i < data.size(); ++i) {
            body_ << (i % 24 == 0 ? "\n    " : " ") << static_cast<int>(data[i]) << ",";
        }
        body_ << "\n};\n";
        return "engine::Bytes{" + name + "}";
    }

    std::string offsets(const std::string& name, const Offsets& data) {
        if (data.empty()) {
            return "{}";
        }
        body_ << "const std::uint16_t " << name << "[" << data.size() << "] = {";
        for (std::size_t i = 0; i < data.size(); ++i) {
            body_ << (i % 16 == 0 ? "\n    " : " ") << data[i] << ",";
        }
        body_ << "\n};\n";
        return "engine::Offsets{" + name + "}";
    }

    std::string byte_lists(const std::string& name, const std::vector<Bytes>& lists) {
        if (lists.empty()) {
            return "{}";
        }
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            parts.push_back(bytes(name + "_" + std::to_string(i), lists[i]));
        }
        return table("engine::Bytes", name, parts);
    }

    std::string offset_lists(const std::string& name, const std::vector<Offsets>& lists) {
        if (lists.empty()) {
            return "{}";
        }
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            parts.push_back(offsets(name + "_" + std::to_string(i), lists[i]));
        }
        return table("engine::Offsets", name, parts);
    }

    // The blocks' parts, then the table of named blocks.
    std::string own_blocks(const std::vector<OwnBlock>& blocks) {
        std::vector<std::string> entries;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const std::string parts = byte_lists("own_block_" + std::to_string(i), blocks[i].parts);
            entries.push_back("engine::TableBlock{\"" + blocks[i].name + "\", " + parts + "}");
        }
        return table("engine::TableBlock", "own_blocks", entries);
    }

    std::string body() const { return body_.str(); }

  private:
    std::string table(const std::string& type, const std::string& name,
                      const std::vector<std::string>& parts) {
        body_ << "const " << type << " " << name << "[" << parts.size() << "] = {\n";
        for (const std::string& part : parts) {
            body_ << "    " << part << ",\n";
        }
        body_ << "};\n";
        return "std::span<const " + type + ">{" + name + "}";
    }

    std::ostringstream body_;
};

}  // namespace

std::string table_data_source(const GeneratedTable& t, const std::string& header,
                              const std::string& name_space) {
    SourceWriter w;
    std::ostringstream fields;
    fields << "    .picture = " << w.bytes("picture", t.picture) << ",\n";
    fields << "    .palette = " << w.bytes("palette", t.palette) << ",\n";
    fields << "    .ball_sprite = " << w.bytes("ball_sprite", t.ball_sprite) << ",\n";
    fields << "    .held_ball_image = " << w.bytes("held_ball_image", t.held_ball_image) << ",\n";
    fields << "    .plunger_image = " << w.bytes("plunger_image", t.plunger_image) << ",\n";
    fields << "    .pause_banner = " << w.bytes("pause_banner", t.pause_banner) << ",\n";
    fields << "    .flipper_frames = " << w.byte_lists("flipper_frame", t.flipper_frames) << ",\n";
    fields << "    .lamp_images = " << w.byte_lists("lamp_image", t.lamp_images) << ",\n";
    fields << "    .led_digits = " << w.byte_lists("led_digit", t.led_digits) << ",\n";
    fields << "    .font8 = " << w.bytes("font8", t.font8) << ",\n";
    fields << "    .font5 = " << w.bytes("font5", t.font5) << ",\n";
    fields << "    .left_flipper_outlines = "
           << w.offset_lists("left_outline", t.left_flipper_outlines) << ",\n";
    fields << "    .right_flipper_outlines = "
           << w.offset_lists("right_outline", t.right_flipper_outlines) << ",\n";
    fields << "    .extra_flipper_outlines = "
           << w.offset_lists("extra_outline", t.extra_flipper_outlines) << ",\n";
    fields << "    .shooter_gate_pixels = " << w.offsets("shooter_gate", t.shooter_gate_pixels)
           << ",\n";
    fields << "    .outlane_diagonal_pixels = "
           << w.offsets("outlane_diagonal", t.outlane_diagonal_pixels) << ",\n";
    fields << "    .outlane_post_pixels = " << w.offsets("outlane_post", t.outlane_post_pixels)
           << ",\n";
    // Tables without blocks of their own leave the field out.
    if (!t.own_blocks.empty()) {
        fields << "    .own_blocks = " << w.own_blocks(t.own_blocks) << ",\n";
    }

    std::ostringstream out;
    out << "// Generated at build time by the table data generator from the table's sources.\n"
        << "// Do not edit: change the sources and rebuild.\n"
        << "#include \"" << header << "\"\n\n"
        << "#include <cstdint>\n#include <span>\n\n"
        << "namespace " << name_space << " {\nnamespace {\n\n"
        << w.body() << "\nconst engine::TableData generated_data{\n"
        << fields.str() << "};\n\n}  // namespace\n\n"
        << "const engine::TableData& table_data() {\n    return generated_data;\n}\n\n"
        << "}  // namespace " << name_space << "\n";
    return out.str();
}

void write_if_changed(const std::string& path, const std::string& content) {
    std::ifstream old(path, std::ios::binary);
    if (old) {
        const std::string existing{std::istreambuf_iterator<char>(old), {}};
        if (existing == content) {
            return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace artgen
