#pragma once
// Copying bank pictures into a bitmap that is being built: each copy is
// clipped to the picture's cell and to the bitmap, so a picture of
// unexpected size cuts short rather than reading or writing outside.

#include <cstdint>

#include "framework/mem_dib.h"

// Copies width x height of the cell of |pictureId| from (sx, sy) of the
// cell to (dx, dy) of |dib|, opaque or with index 0 (black) clear.
void CopyBankPictureClipped(std::int32_t pictureId, CMemDIB& dib, int dx, int dy, int sx, int sy,
                            int width, int height, bool keyed);
// The size of the picture's cell; 0 x 0 when it is not loaded.
int BankPictureWidth(std::int32_t pictureId);
int BankPictureHeight(std::int32_t pictureId);
