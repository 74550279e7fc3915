#pragma once
// CTextBase: a sprite that shows a code page 950 text. The text is laid out
// once into a list of glyph runs (one per visible character) and the runs
// are drawn straight into the back buffer with 16-level glyphs, an optional
// one-pixel shadow or eight-way outline, underline, colour changes by escape
// sequences ("\x1b[5m") and small pictures embedded as 0xFA 0xB0..0xFC. The
// game's text class supplies the fonts.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/sprite.h"
#include "framework/text_engine.h"

// What a font operation gives for one font.
struct FontInfo {
    int glyphSize = 0;
    // Full-width glyphs in code-table order, S rows of S / 2 bytes each.
    const std::uint8_t* fullWidth = nullptr;
    // Half-width glyphs by byte value, S rows of S / 4 bytes each.
    const std::uint8_t* halfWidth = nullptr;
    // The font's glyph sheet.
    std::uint8_t* sheet = nullptr;
};

class CTextBase : public CSprite {
public:
    CTextBase() = default;
    ~CTextBase() override;

    // Draws the runs into the engine's target.
    void Draw(int x, int y, const DibRect& clip) override;

    virtual FontInfo GetFontInfo(int font) const = 0;
    virtual int GetGlyphSize(int font) const = 0;
    // Lays |text| out into |runs| (ending them with a terminator) and sets
    // the sprite's size; the last line's y.
    virtual int Layout(std::string_view text, std::span<TextRun> runs, int glyphSize);
    // Makes |dib| the picture shown for picture number |picture|: here a
    // blank 8-bit S x S DIB.
    virtual void RenderPicture(CMemDIB& dib, int picture, int font) const;

    // Colour (negative: the default 7), margins and font; the runs are
    // released and the text, when one is given, is laid out.
    void InitText(std::optional<std::string_view> text, int color, int leftMargin, int topMargin,
                  int font);
    void SetText(std::string_view text);

    // Attribute setters; each updates the runs already laid out.
    void SetTextColor(int color);
    void SetUnderline(bool on);
    void SetShadowColor(int color);
    void SetOutlineColor(int color);
    std::uint16_t SetAttributes(std::uint16_t attributes);

    void SetMargins(int left, int top);
    void SetLineSpacing(int spacing);

    void DrawTextTo(int x, int y, const DibRect& clip, CMemDIB& target);

    // The laid-out runs up to the terminator; empty without a text.
    std::span<const TextRun> GetRuns() const;
    // The shared run list in use, or -1 (none, or a list of its own).
    int GetRunList() const { return runList_; }
    int GetFont() const { return font_; }
    int GetDefaultColor() const { return defaultColor_; }
    std::uint16_t GetAttributes() const { return attributes_; }

private:
    // Gives back the glyphs and the run list.
    void ReleaseRuns();
    // Replaces the memory DIB with a zero-filled 8-bit one of the given
    // size, each side cut to 1,024; the sprite keeps its own size.
    void MakeSurface(int width, int height);
    TextRun* Runs();
    // Reads an escape sequence at text[*pos] (ESC); moves *pos past what it
    // read and updates colour and attributes.
    void ReadEscape(std::string_view text, std::size_t* pos, int* color,
                    std::uint16_t* attributes) const;
    // Gives the runs that follow the object's word (no escape, no picture)
    // the whole word, and the others what |escaped| does to them.
    template <class EscapedRun>
    void UpdateRuns(EscapedRun escaped);

    std::int32_t runList_ = -1;
    // A text that finds no free shared list keeps its runs here.
    std::vector<TextRun> ownRuns_;
    std::int32_t defaultColor_ = kDefaultTextColor;
    std::int32_t leftMargin_ = 0;
    std::int32_t topMargin_ = 0;
    std::int32_t lineSpacing_ = 0;
    std::int16_t font_ = 0;
    std::uint16_t attributes_ = 0;
};
