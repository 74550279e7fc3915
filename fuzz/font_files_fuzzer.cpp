// The font loader: the input is a palette file and the start of a glyph
// file, the first two bytes giving the palette file's length; the glyph
// file is made whole with zero bytes (a shorter one is refused at once).
// Fonts that load lay out and draw a text of the file's own first codes, a
// code it may lack and a private character in each font.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "framework/text_engine.h"
#include "fuzz/fuzz_files.h"
#include "game/world/files/scenario_file.h"
#include "ui/text/font_files.h"
#include "ui/text/keld_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMemDIB screen;
    static const bool ready = [] {
        SetInstalledDataFolder(fuzz::Scratch().path());
        screen.Create(16, 128, 64, nullptr, true);
        SetBackBuffer(&screen);
        return true;
    }();
    (void)ready;
    if (size < 2) {
        return 0;
    }
    const std::size_t paletteSize = std::min<std::size_t>(size - 2, data[0] | data[1] << 8);
    fuzz::WriteScratchFile("P_Font.qv", data + 2, paletteSize);
    const std::filesystem::path glyphs =
        fuzz::WriteScratchFile("F_Font.qv", data + 2 + paletteSize, size - 2 - paletteSize);
    std::error_code error;
    if (std::filesystem::file_size(glyphs, error) < kFontFileSize) {
        std::filesystem::resize_file(glyphs, kFontFileSize, error);
    }
    if (!LoadFonts()) {
        return 0;
    }
    std::string text = "Ab\xA4\xA4\xFA\xCD\xFA\xFC\n";
    const TextEngine& engine = GetTextEngine();
    for (int i = 0; i < std::min(engine.codeCount, 4); ++i) {
        text += static_cast<char>(engine.codeTable[i] >> 8);
        text += static_cast<char>(engine.codeTable[i]);
    }
    for (int font = 0; font < 3; ++font) {
        CKeldText label;
        label.LayoutText(text, 128, 64, font * 9, font, 2);
        label.Draw(0, 0, {0, 0, 128, 64});
    }
    return 0;
}
