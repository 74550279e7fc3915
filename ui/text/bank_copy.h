#pragma once
// Copying bank pictures into a bitmap that is being built: each copy is
// clipped to the picture's cell and to the bitmap, so a picture of
// unexpected size cuts short rather than reading or writing outside.

#include <cstdint>

#include "framework/mem_dib.h"

enum class BankCopy {
    kOpaque,  // every pixel
    kCutOut,  // 16-bit bitmap pixels under a non-zero index of the picture become 0
};

// Copies width x height of the cell of |pictureId| from (sx, sy) of the
// cell to (dx, dy) of |dib|.
void CopyBankPictureClipped(std::int32_t pictureId, CMemDIB& dib, int dx, int dy, int sx, int sy,
                            int width, int height, BankCopy mode);
// Draws the picture's cell at (x, y) of the back buffer inside |clip|, as a
// sprite does (index 0 clear) with the draw flags given.
void DrawBankPicture(std::int32_t pictureId, int x, int y, const DibRect& clip,
                     std::uint32_t drawFlags);
// The size of the picture's cell; 0 x 0 when it is not loaded.
int BankPictureWidth(std::int32_t pictureId);
int BankPictureHeight(std::int32_t pictureId);
