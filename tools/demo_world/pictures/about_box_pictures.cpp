/*
 * Draws two fixed pictures of the version box over the ones the caller passes in. A caller may
 * send each slot of an archive through DrawAboutBoxPicture, as a slot that is neither of the two
 * returns true with its picture unchanged. The old picture gives the size of the canvas and is
 * replaced only after the drawing has succeeded, so a failed text leaves it as it was.
 */
#include "tools/demo_world/pictures/about_box_pictures.h"

#include <cstdint>

#include "tools/demo_world/pictures/canvas_text.h"
#include "tools/demo_world/pictures/demo_pictures.h"
#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {

namespace {

constexpr int kEmblem = 446;
constexpr int kLinkMark = 442;
constexpr std::uint8_t kEmblemNavy = CubeIndex(0, 0, 1);
constexpr std::uint8_t kEmblemGold = CubeIndex(5, 4, 1);
constexpr std::uint8_t kEmblemDarkGold = CubeIndex(3, 2, 0);
// The link's plate stands 20 rows below the mark's top.
constexpr int kLinkMarkRows = 18;

}  // namespace

bool IsAboutBoxPicture(int slot) {
    return slot == kEmblem || slot == kLinkMark;
}

bool DrawAboutBoxPicture(int slot, fixtures::ArchivePicture& picture, std::string& error) {
    const int width = static_cast<int>(picture.width);
    const int height = static_cast<int>(picture.height);
    if (slot == kEmblem) {
        Canvas c(width, height);
        c.Bevel(0, 0, width, height, kEmblemNavy, kEmblemGold, kEmblemDarkGold);
        c.FillRect(4, 4, width - 8, 1, kEmblemDarkGold);
        c.FillRect(4, height - 5, width - 8, 1, kEmblemDarkGold);
        if (!DrawCanvasText(c, "KELD", height / 2, width / 2, height / 4, kEmblemGold, 2, error)) {
            return false;
        }
        picture = c.Take();
        return true;
    }
    if (slot == kLinkMark) {
        Canvas c(width, height);
        const int middle = kLinkMarkRows / 2;
        c.FillRect(2, middle - 2, width / 2, 4, kEmblemGold);
        // At width 24 the middle row is 9: the head starts at column 12 over rows 1-17 and loses a
        // row above and below per column until it is one pixel at column 20.
        for (int d = 0; d <= middle - 1; ++d) {
            c.FillRect(width / 2 + d, middle - (middle - 1 - d), 1, 2 * (middle - 1 - d) + 1,
                       kEmblemGold);
        }
        picture = c.Take();
        return true;
    }
    return true;
}

}  // namespace demo
