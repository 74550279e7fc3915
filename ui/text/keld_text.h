#pragma once
// CKeldText: the game's text control, a text sprite in one of the game's
// three fonts (24, 16 and 12 pixels; any other number draws font 0) that
// lays its text out inside a box with an alignment. CKeldStaticLink: a link
// text shown by an embedded CKeldText.

#include <cstdint>
#include <string_view>

#include "framework/text_base.h"
#include "framework/text_button.h"

class CKeldText : public CTextBase {
public:
    // Alignments of LayoutText: 0 left, 1 right, 2 centred, 3 left and top.
    enum Alignment { kLeft = 0, kRight = 1, kCentre = 2, kTop = 3 };

    // 24, 16 or 12; 24 for a number outside 0 to 2.
    static int FontSize(int font);
    // The inset of left, right and top alignment: 4, or 0 outside 0 to 2.
    static int FontMargin(int font);

    // Draws only when the box placed at (x, y) meets the clip.
    void Draw(int x, int y, const DibRect& clip) override;
    FontInfo GetFontInfo(int font) const override;
    int GetGlyphSize(int font) const override { return FontSize(font); }
    // A private character's bank picture with its palette; an empty cell
    // when the font has none under that index.
    void RenderPicture(CMemDIB& dib, int picture, int font) const override;

    // Sets the box to width x height and lays the text out in it; colour
    // -1 is the default 7. Vertically centred but for alignment 3.
    void LayoutText(std::string_view text, int width, int height, int color, int font,
                    int alignment);
    // LayoutText with the current box, colour and font.
    void SetText(std::string_view text, int alignment);
    // As LayoutText without the margins, alignments 0 to 2.
    void LayoutTextPlain(std::string_view text, int width, int height, int color, int font,
                         int alignment);
    void SetTextPlain(std::string_view text, int alignment);

    // 2 or 3 for title texts, -1 for none; other values are ignored.
    void SetStyle(int style);
    int GetStyle() const { return style_; }

private:
    void Place(std::string_view text, int width, int height, int color, int font, int x, int y);

    std::int32_t style_ = -1;
};

class CKeldStaticLink : public CStaticLink {
public:
    // Lays the link out centred in colour 7 with outline 9 and an
    // underline, and keeps its size and text.
    void Create(std::string_view text, int width, int height, int font);
    void Draw(int x, int y, const DibRect& clip) override;
    const CKeldText& GetText() const { return text_; }

private:
    CKeldText text_;
};
