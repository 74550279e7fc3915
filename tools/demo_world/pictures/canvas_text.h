#pragma once
// Text drawn into the demo's 8-bit pictures with the glyphs the demo font
// is rendered from: the title screen's words and the captions that keys
// carry in their own pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fixtures/glyphs/glyph_writer.h"
#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {

// One line of |text| (code page 950 bytes, full-width characters and
// printable ASCII) in glyphs of |size| pixels. The glyphs' 16 levels are
// cut at the middle, as the pictures have no blending.
class CanvasText {
public:
    // False, with the reason in |error|, when the font cannot be read.
    [[nodiscard]] bool Render(const std::string& text, int size, std::string& error);

    int Width() const { return width_; }
    int Height() const { return size_; }
    // The letters in |ink| with their top-left at (left, top).
    void Draw(Canvas& c, int left, int top, std::uint8_t ink) const;

private:
    struct Glyph {
        std::size_t offset;
        bool fullWidth;
    };
    fixtures::GlyphSet glyphs_;
    std::vector<Glyph> line_;
    int size_ = 0;
    int width_ = 0;
};

// Draws |text| in glyphs of |size| pixels, centred on |centreX| with its top
// at |top|: a black shadow |shadow| pixels down and right, then the letters
// in |ink|. False, with the reason in |error|, when the font cannot be read.
[[nodiscard]] bool DrawCanvasText(Canvas& c, const std::string& text, int size, int centreX,
                                  int top, std::uint8_t ink, int shadow, std::string& error);

}  // namespace demo
