/*
 * Builds the two font files of the demo data in one pass. The codes that the CJK font can draw are
 * picked first, and that one list goes both into each RenderGlyphs call and into MakeFontFile, so
 * codes and glyphs stay in step across the three sizes. No file is opened until the glyphs are
 * rendered and packed, so a failure before then leaves at most the folder behind.
 */
#include "tools/demo_world/fonts/demo_fonts.h"

#include <fstream>
#include <optional>

namespace demo {

namespace {

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The text colours: the first sixteen the usual ones, then softer tones.
// The ones the screens draw on the demo's dark surfaces (1, 2, 4, 6, 7, 13
// to 18, 22, 25, 26, 29) are light enough to read there; 4 and 25, two of the
// ability names round the radar charts, are a light red and a light olive.
constexpr Colour kTextColours[32] = {
    {0, 0, 0},       {144, 192, 255}, {64, 200, 64},   {0, 160, 160},   {255, 144, 144},
    {160, 0, 160},   {232, 160, 64},  {255, 255, 255}, {96, 96, 96},    {64, 96, 255},
    {64, 224, 64},   {64, 224, 224},  {255, 64, 64},   {255, 112, 255}, {255, 240, 64},
    {168, 168, 168}, {232, 200, 96},  {168, 200, 255}, {176, 232, 176}, {255, 160, 48},
    {255, 176, 200}, {120, 200, 240}, {176, 176, 80},  {176, 64, 32},   {32, 48, 112},
    {184, 208, 96},  {184, 168, 216}, {232, 216, 176}, {208, 208, 208}, {232, 232, 232},
    {255, 255, 176}, {32, 128, 128}};

// Palette alphas run from 0 (clear) to 128 (opaque).
constexpr int kOpaque = 128;

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing first pushes the buffered bytes out, so the one test below catches a failed open,
    // write or flush.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint16_t> DemoFontCodes() {
    std::vector<std::uint16_t> candidates;
    for (int lead = 0xA1; lead <= 0xF9; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            // Trail bytes come in two ranges, 0x40-0x7E and 0xA1-0xFE, which makes 157 for each of
            // the 89 lead bytes: 13973 candidates. The lead byte is the outer loop, so they come
            // out in ascending order.
            if (trail <= 0x7E || trail >= 0xA1) {
                candidates.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
            }
        }
    }
    return fixtures::DrawableCodes(candidates);
}

fixtures::FontPalettes DemoFontPalettes() {
    fixtures::FontPalettes palettes{};
    for (int p = 0; p < 32; ++p) {
        for (int level = 0; level < 16; ++level) {
            std::uint8_t* entry = palettes.data() + (p * 16 + level) * 4;
            entry[0] = kTextColours[p].red;
            entry[1] = kTextColours[p].green;
            entry[2] = kTextColours[p].blue;
            // Integer division rounds down but still meets both ends: level 0 gives 0, level 8
            // gives 68 and level 15 gives 128.
            entry[3] = static_cast<std::uint8_t>(level * kOpaque / 15);
        }
    }
    return palettes;
}

bool WriteDemoFonts(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    const std::vector<std::uint16_t> codes = DemoFontCodes();
    if (codes.empty()) {
        error = "the font " + fixtures::CjkFontPath().string() + " draws no characters";
        return false;
    }
    // MakeFontFile is handed pointers to these sets, so they must stay in place until it returns.
    fixtures::GlyphSet sets[3];
    for (int f = 0; f < 3; ++f) {
        std::optional<fixtures::GlyphSet> set =
            fixtures::RenderGlyphs(fixtures::kFontFileSizes[f], codes, &error);
        if (!set) {
            return false;
        }
        sets[f] = std::move(*set);
    }
    const std::vector<std::uint8_t> glyphs =
        fixtures::MakeFontFile({codes, std::nullopt, {&sets[0], &sets[1], &sets[2]}});
    if (glyphs.empty()) {
        error = std::to_string(codes.size()) + " codes do not fit the glyph file";
        return false;
    }
    // The palette file is tried only when the glyph file was written; if it then fails, the new
    // glyph file stays.
    return WriteFile(folder / "F_Font.qv", glyphs, error) &&
           WriteFile(folder / "P_Font.qv", fixtures::MakeFontPaletteFile(DemoFontPalettes()),
                     error);
}

}  // namespace demo
