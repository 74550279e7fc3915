#pragma once
// The demo data's fonts: every code page 950 character with a lead byte
// from 0xA1 to 0xF9 that the CJK outline font draws, rendered at 24, 16 and
// 12 pixels into "F_Font.qv", and 32 text palettes of the project's own
// colours (0 black, 7 white, 15 grey), each clear to full over its 16
// levels, in "P_Font.qv". The same bytes every run.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/glyphs/font_writer.h"

namespace demo {

// The codes in code order.
std::vector<std::uint16_t> DemoFontCodes();
fixtures::FontPalettes DemoFontPalettes();

// Writes both files into the folder (made when missing). False, with the
// reason in `error`, when the font cannot be rendered or a file written.
[[nodiscard]] bool WriteDemoFonts(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
