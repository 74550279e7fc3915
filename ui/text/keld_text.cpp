/*
 * Places a text inside a fixed box and leaves the glyph drawing to the framework's text base. The
 * layout methods work out a start position from the font size, the counted text width and the line
 * count, then Place starts the base text there and restores the box size. SetText and SetTextPlain
 * repeat a layout with the stored size, colour and font. The link class at the end draws through
 * such a text.
 */
#include "ui/text/keld_text.h"

#include <algorithm>
#include <utility>

#include "framework/dib_rect.h"
#include "framework/picture_bank.h"
#include "framework/text_measure.h"
#include "ui/text/font_files.h"

int CKeldText::FontSize(int font) {
    return kFontLayouts[FontIndex(font)].size;
}

int CKeldText::FontMargin(int font) {
    // A font outside the table has no margin, while FontSize still finds a size for it through
    // FontIndex.
    return font >= 0 && font < kFontCount ? 4 : 0;
}

void CKeldText::Draw(int x, int y, const DibRect& clip) {
    // The outline and the shadow reach one pixel past the text's box: a
    // clip that meets only them still draws them, so that a redraw of part
    // of the text paints what a whole one does.
    constexpr int kEffectReach = 1;
    const DibRect box{x - kEffectReach, y - kEffectReach, x + GetWidth() + kEffectReach,
                      y + GetHeight() + kEffectReach};
    if (RectsMeet(box, clip)) {
        CTextBase::Draw(x, y, clip);
    }
}

FontInfo CKeldText::GetFontInfo(int font) const {
    return {FontSize(font), FontFullWidthGlyphs(font), FontHalfWidthGlyphs(font), FontSheet(font)};
}

void CKeldText::RenderPicture(CMemDIB& dib, int picture, int font) const {
    const std::int32_t id = PrivateCharacterPicture(font, picture);
    // A picture that is not private, cannot be copied or is not 8-bit falls back to the base's
    // rendering; the colour table loop below needs a palette.
    if (id < 0 || GetImageDIB(id, dib, 0, 0, 0, 0) == nullptr || dib.GetDepth() != 8) {
        CTextBase::RenderPicture(dib, picture, font);
        return;
    }
    // The copy's colour table is blue, green, red; the text blits read
    // red, green, blue, as the bank keeps them.
    for (RgbQuad& entry : dib.GetHeader()->colors) {
        std::swap(entry.red, entry.blue);
    }
}

void CKeldText::Place(std::string_view text, int width, int height, int color, int font, int x,
                      int y) {
    InitText(text, color, x, y, font);
    // The layout sized the sprite to the text; the box wins.
    width_ = static_cast<std::int16_t>(std::clamp(width, 0, CMemDIB::kMaxSide));
    height_ = static_cast<std::int16_t>(std::clamp(height, 0, CMemDIB::kMaxSide));
}

void CKeldText::LayoutText(std::string_view text, int width, int height, int color, int font,
                           int alignment) {
    const int size = FontSize(font);
    const int margin = FontMargin(font);
    // Half the font size per counted column: 10 columns at size 16 are 80 pixels.
    const int textWidth = size / 2 * GetTextWidthChars(text, true);
    int x = 0;
    switch (alignment) {
        case kLeft:
        case kTop:
            // A box no wider than the margin starts the text at 0 instead of outside it.
            x = margin < width ? margin : 0;
            break;
        case kRight:
            // With 80 pixels of text, margin 4 and width 200, x is 116; a text that does not fit
            // starts at 0, so its beginning stays visible.
            x = textWidth + margin < width ? width - (textWidth + margin) : 0;
            break;
        case kCentre:
            // No lower limit here: a text wider than the box gets a negative x and runs over both
            // sides.
            x = (width - textWidth) / 2;
            break;
        default:
            break;
    }
    // Top alignment gives up its margin when one line plus the margin is too tall. The others
    // centre the whole block: three lines of 16 in a height of 100 start at (100 - 48) / 2 = 26.
    const int y = alignment == kTop ? (height < size + margin ? 0 : margin)
                                    : (height - size * CountTextLines(text)) / 2;
    Place(text, width, height, color, font, x, y);
}

// The same calculation without margins: 80 pixels right-aligned in 200 start at 120, not 116. kTop
// has no case of its own, so it starts at x 0 and is centred vertically like the rest.
void CKeldText::LayoutTextPlain(std::string_view text, int width, int height, int color, int font,
                                int alignment) {
    const int size = FontSize(font);
    const int textWidth = size / 2 * GetTextWidthChars(text, true);
    int x = 0;
    if (alignment == kRight) {
        x = textWidth < width ? width - textWidth : 0;
    } else if (alignment == kCentre) {
        x = (width - textWidth) / 2;
    }
    const int y = (height - size * CountTextLines(text)) / 2;
    Place(text, width, height, color, font, x, y);
}

void CKeldText::SetText(std::string_view text, int alignment) {
    LayoutText(text, GetWidth(), GetHeight(), GetDefaultColor(), GetFont(), alignment);
}

void CKeldText::SetTextPlain(std::string_view text, int alignment) {
    LayoutTextPlain(text, GetWidth(), GetHeight(), GetDefaultColor(), GetFont(), alignment);
}

void CKeldText::SetStyle(int style) {
    // Any other value is ignored and the earlier style stays.
    if (style == 2 || style == 3 || style == -1) {
        style_ = style;
    }
}

void CKeldStaticLink::Create(std::string_view text, int width, int height, int font) {
    text_.LayoutText(text, width, height, 7, font, CKeldText::kCentre);
    text_.SetOutlineColor(9);
    text_.SetUnderline(true);
    // The link receives the same text and box as the drawn text, so a change to one call belongs
    // in the other too.
    SetLink(text, width, height);
}

void CKeldStaticLink::Draw(int x, int y, const DibRect& clip) {
    text_.Draw(x, y, clip);
}
