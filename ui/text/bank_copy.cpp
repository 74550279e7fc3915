/*
 * Copies or draws pictures of the picture bank by their id. The copy and the two size functions
 * share one test for a usable picture, while drawing goes through a temporary sprite and does
 * nothing if the image cannot be set.
 */
#include "ui/text/bank_copy.h"

#include <algorithm>

#include "framework/picture_bank.h"
#include "framework/sprite.h"

namespace {

// An empty or reversed cell counts as not loaded, so callers can rely on a positive width and
// height.
bool LoadedCell(std::int32_t pictureId, PixelBuffer** picture, DibRect* cell) {
    *picture = GetImage(pictureId, cell);
    return *picture != nullptr && (*picture)->bits != nullptr && cell->right > cell->left &&
           cell->bottom > cell->top;
}

}  // namespace

void CopyBankPictureClipped(std::int32_t pictureId, CMemDIB& dib, int dx, int dy, int sx, int sy,
                            int width, int height, BankCopy mode) {
    PixelBuffer* picture = nullptr;
    DibRect cell;
    if (!LoadedCell(pictureId, &picture, &cell)) {
        return;
    }
    // Clip the source to the cell, then the destination to the bitmap.
    long long left = std::max<long long>({0, -sx, -dx});
    long long top = std::max<long long>({0, -sy, -dy});
    // These bounds are offsets within the requested rectangle, so one range serves source and
    // destination. With width 100, sx = -5, dx = -10, a cell 64 wide and a bitmap of 200, left is
    // 10 and right 69: 59 columns go from cell column 5 to bitmap column 0.
    const long long right =
        std::min<long long>({width, static_cast<long long>(cell.right - cell.left) - sx,
                             static_cast<long long>(dib.GetWidth()) - dx});
    const long long bottom =
        std::min<long long>({height, static_cast<long long>(cell.bottom - cell.top) - sy,
                             static_cast<long long>(dib.GetHeight()) - dy});
    if (right <= left || bottom <= top) {
        return;
    }
    const int x = static_cast<int>(dx + left);
    const int y = static_cast<int>(dy + top);
    const int w = static_cast<int>(right - left);
    const int h = static_cast<int>(bottom - top);
    const int fromX = static_cast<int>(cell.left + sx + left);
    const int fromY = static_cast<int>(cell.top + sy + top);
    // Clears flags that an earlier use may have left on the bank's buffer, before either copy
    // runs.
    picture->drawFlags = 0;
    switch (mode) {
        case BankCopy::kOpaque:
            picture->BlitOpaque(dib, x, y, w, h, fromX, fromY);
            break;
        case BankCopy::kCutOut:
            picture->CutOut(dib, x, y, w, h, fromX, fromY);
            break;
    }
}

int BankPictureWidth(std::int32_t pictureId) {
    PixelBuffer* picture = nullptr;
    DibRect cell;
    return LoadedCell(pictureId, &picture, &cell) ? cell.right - cell.left : 0;
}

int BankPictureHeight(std::int32_t pictureId) {
    PixelBuffer* picture = nullptr;
    DibRect cell;
    return LoadedCell(pictureId, &picture, &cell) ? cell.bottom - cell.top : 0;
}

void DrawBankPicture(std::int32_t pictureId, int x, int y, const DibRect& clip,
                     std::uint32_t drawFlags) {
    CSprite sprite;
    if (sprite.SetImage(pictureId)) {
        sprite.SetDrawFlags(drawFlags);
        sprite.Draw(x, y, clip);
    }
}
