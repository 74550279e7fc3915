/*
 * Turns a line of code page 950 text into glyph offsets, then paints them pixel by pixel. Render
 * must succeed before Draw has anything to show; it fills the glyph data, the line and the width
 * together, and on failure leaves the last good line in place. One rendered line can be drawn
 * several times, which is how the shadow and the letters share a single rendering.
 */
#include "tools/demo_world/pictures/canvas_text.h"

#include <optional>
#include <utility>

#include "tools/demo_world/pictures/demo_pictures.h"

namespace demo {

bool CanvasText::Render(const std::string& text, int size, std::string& error) {
    std::vector<std::uint16_t> codes;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0x81) {
            codes.push_back(
                static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(text[i + 1])));
            ++i;
        }
    }
    std::optional<fixtures::GlyphSet> glyphs = fixtures::RenderGlyphs(size, codes, &error);
    if (!glyphs) {
        return false;
    }
    glyphs_ = std::move(*glyphs);
    size_ = size;
    width_ = 0;
    line_.clear();
    std::size_t code = 0;
    // This walk must split the bytes just as the first one did, since code counts the full-width
    // glyphs in the order they were requested.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x81 && i + 1 < text.size()) {
            line_.push_back({code++ * static_cast<std::size_t>(glyphs_.FullWidthBytes()), true});
            width_ += size;
            ++i;
        } else {
            // Half-width glyphs are found by the byte's own value, so they need no entry in codes.
            line_.push_back({byte * static_cast<std::size_t>(glyphs_.HalfWidthBytes()), false});
            width_ += size / 2;
        }
    }
    return true;
}

void CanvasText::Draw(Canvas& c, int left, int top, std::uint8_t ink) const {
    int x0 = left;
    for (const Glyph& glyph : line_) {
        const int width = glyph.fullWidth ? size_ : size_ / 2;
        const std::uint8_t* bytes =
            (glyph.fullWidth ? glyphs_.fullWidth : glyphs_.halfWidth).data() + glyph.offset;
        const int rowBytes = width / 2;
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t pair = bytes[y * rowBytes + x / 2];
                // Each byte holds two pixels, the low half being the left one: 0xF0 draws only the
                // right pixel.
                const int level = x % 2 == 0 ? pair & 0x0F : pair >> 4;
                if (level >= 8) {
                    c.Put(x0 + x, top + y, ink);
                }
            }
        }
        x0 += width;
    }
}

bool DrawCanvasText(Canvas& c, const std::string& text, int size, int centreX, int top,
                    std::uint8_t ink, int shadow, std::string& error) {
    CanvasText line;
    if (!line.Render(text, size, error)) {
        return false;
    }
    const int left = centreX - line.Width() / 2;
    line.Draw(c, left + shadow, top + shadow, CubeIndex(0, 0, 0));
    line.Draw(c, left, top, ink);
    return true;
}

}  // namespace demo
