/*
 * Paints button sheets whose captions are part of the picture. A static table ties each slot to a
 * caption or a line-drawn mark, and one row can serve two slots. DrawCalcKey finds the row,
 * renders the caption once, then paints the four cells from left to right on one canvas of the
 * given picture's size. A slot outside the table returns true with the picture untouched, so a
 * caller can pass every slot through it; a failed caption also leaves the picture as it was.
 */
#include "tools/demo_world/pictures/calc_key_pictures.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "tools/demo_world/pictures/canvas_text.h"
#include "tools/demo_world/pictures/demo_pictures.h"
#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {

namespace {

// A key shows its caption or, drawn in lines, one of the marks.
enum class Mark { kCaption, kLeft, kRight, kCross, kQuestion };

// Rows with a mark leave the caption and glyph size unused, as DrawCalcKey renders text only for
// kCaption, the default.
struct CalcKey {
    // The key's picture in the first look and in the second (-1: the
    // first look's serves both).
    int slot;
    int secondLookSlot;
    // Code page 950 bytes; none for a mark.
    const char* caption;
    int glyphSize;
    Mark mark = Mark::kCaption;
};

constexpr CalcKey kCalcKeys[] = {
    {8, 3806, "00", 32},
    {9, 3805, "0", 32},
    {10, 3796, "1", 32},
    {11, 3797, "2", 32},
    {12, 3798, "3", 32},
    {13, 3799, "4", 32},
    {14, 3800, "5", 32},
    {15, 3801, "6", 32},
    {16, 3802, "7", 32},
    {17, 3803, "8", 32},
    {18, 3804, "9", 32},
    {21, -1, "", 0, Mark::kLeft},
    {22, -1, "", 0, Mark::kRight},
    {24, 3809, "\xa4\xa4\xa4\xee", 24},  // 中止
    {25, -1, "", 0, Mark::kCross},
    {26, -1, "", 0, Mark::kQuestion},
    {27, 3810, "\xa8\x4d\xa9\x77", 24},  // 決定
    {28, 3811, "\xb3\xcc\xa4\x6a", 24},  // 最大
    {29, 3812, "\xb3\xcc\xa4\x70", 24},  // 最小
    {251, -1, "", 0, Mark::kCross},
    {305, -1, "", 0, Mark::kCross},
    {306, -1, "", 0, Mark::kQuestion},
    {252, 3623, "", 0, Mark::kQuestion},
    {3624, -1, "", 0, Mark::kCross},
    {353, 3832, "", 0, Mark::kCross},
    {354, 3833, "", 0, Mark::kQuestion},
};

constexpr int kLooks = 4;
constexpr int kPressedLook = 2;
constexpr int kDisabledLook = 3;
constexpr std::uint8_t kRimLight = 250;
constexpr std::uint8_t kRimDark = 222;
constexpr std::uint8_t kInk = CubeIndex(5, 5, 4);
constexpr std::uint8_t kDisabledInk = 236;

// Searches both slot columns, so 8 and 3806 find the same row. The slot must not be negative: -1
// would match the first row that has no second look.
const CalcKey* FindKey(int slot) {
    const auto* key = std::find_if(
        std::begin(kCalcKeys), std::end(kCalcKeys),
        [slot](const CalcKey& k) { return k.slot == slot || k.secondLookSlot == slot; });
    return key != std::end(kCalcKeys) ? key : nullptr;
}

// A question mark of 5 x 8 dots, each dot 2 x 2 pixels.
constexpr const char* kQuestionDots[] = {
    ".###.", "#...#", "....#", "...#.", "..#..", "..#..", ".....", "..#..",
};
constexpr int kDot = 2;

// The mark centred in a cell of |width| x |height|: a triangle pointing
// left or right a third of the height high, a cross of two strokes two
// pixels thick, or a question mark.
void DrawMark(Canvas& c, int width, int height, Mark mark, std::uint8_t ink) {
    const int cx = width / 2;
    const int cy = height / 2;
    if (mark == Mark::kLeft || mark == Mark::kRight) {
        // At height 24 half is 8: the columns grow from one pixel at the tip to 17 at the base,
        // nine columns in all, and the offset of half / 2 centres them on cx.
        const int half = std::max(height / 3, 2);
        for (int d = 0; d <= half; ++d) {
            const int x = mark == Mark::kLeft ? cx - half / 2 + d : cx + half / 2 - d;
            c.FillRect(x, cy - d, 1, 2 * d + 1, ink);
        }
        return;
    }
    if (mark == Mark::kCross) {
        const int reach = std::max(height / 4, 2);
        for (int d = -reach; d <= reach; ++d) {
            // Steps of one pixel make the 2 x 2 dots overlap into an unbroken stroke.
            c.FillRect(cx + d - 1, cy + d - 1, 2, 2, ink);
            c.FillRect(cx + d - 1, cy - d - 1, 2, 2, ink);
        }
        return;
    }
    // The first row's length stands for all rows, so each string must be as long as it.
    const int columns = static_cast<int>(std::char_traits<char>::length(kQuestionDots[0]));
    const int rows = static_cast<int>(std::size(kQuestionDots));
    const int left = cx - columns * kDot / 2;
    const int top = cy - rows * kDot / 2;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (kQuestionDots[row][column] == '#') {
                c.FillRect(left + column * kDot, top + row * kDot, kDot, kDot, ink);
            }
        }
    }
}

}  // namespace

bool IsCalcKeyPicture(int slot) {
    return FindKey(slot) != nullptr;
}

bool DrawCalcKey(int slot, fixtures::ArchivePicture& picture, std::string& error) {
    const CalcKey* key = FindKey(slot);
    if (key == nullptr) {
        return true;
    }
    CanvasText caption;
    if (key->mark == Mark::kCaption && !caption.Render(key->caption, key->glyphSize, error)) {
        return false;
    }
    const int width = static_cast<int>(picture.width);
    const int height = static_cast<int>(picture.height);
    const int cell = width / kLooks;
    Canvas c(width, height);
    for (int look = 0; look < kLooks; ++look) {
        c.SetCell(look * cell, 0, cell, height);
        // The tone comes from the slot asked for, not from the row's first slot, so a key's two
        // looks may differ in colour. Consecutive numbers give different tones, which sets the
        // four cells apart.
        c.Bevel(0, 0, cell, height, CalmColour(slot + look), kRimLight, kRimDark);
        const int shift = look == kPressedLook ? 1 : 0;
        const std::uint8_t ink = look == kDisabledLook ? kDisabledInk : kInk;
        if (key->mark != Mark::kCaption) {
            // DrawMark centres on half the size it is given, so two more pixels each way move the
            // centre by one, the pressed look's shift.
            DrawMark(c, cell + 2 * shift, height + 2 * shift, key->mark, ink);
            continue;
        }
        const int left = (cell - caption.Width()) / 2 + shift;
        const int top = (height - caption.Height()) / 2 + shift;
        // The shadow goes first so that the letters cover it where they overlap.
        caption.Draw(c, left + 1, top + 1, CubeIndex(0, 0, 0));
        caption.Draw(c, left, top, ink);
    }
    picture = c.Take();
    return true;
}

}  // namespace demo
