/*
 * Sizes a framed panel to its content and paints it from bank pictures. Create stores a blank
 * bitmap whose dimensions are the panel's, and Draw works the tile counts back out of them, so
 * both must use the same corner sizes and rounding.
 */
#include "ui/pictures/narration_dib.h"

#include "framework/draw_flags.h"
#include "ui/text/bank_copy.h"

namespace {

// Rounds up: 96 pixels give 4 tiles and 100 give 5. Zero or less gives none.
int Tiles(int length) {
    return length > 0 ? (length + CNarrationDIB::kTile - 1) / CNarrationDIB::kTile : 0;
}

}  // namespace

void CNarrationDIB::Create(int width, int height) {
    // The marker bitmap: the panel's size, never drawn.
    auto* marker = new CMemDIB;
    marker->AddRef();
    // A content of 100 x 50 makes 5 x 3 tiles, hence a panel of 312 x 184.
    if (!marker->Create(8, Tiles(width) * kTile + 2 * kCornerWidth,
                        Tiles(height) * kTile + 2 * kCornerHeight, nullptr, true)) {
        // Gives back the reference taken above; the sprite keeps the bitmap it had.
        marker->Release();
        return;
    }
    marker->Fill(0);
    SetMemDIB(marker);
}

void CNarrationDIB::Draw(int x, int y, const DibRect& clip) {
    if (GetMemDIB() == nullptr) {
        return;
    }
    const int width = GetWidth();
    const int height = GetHeight();
    const int across = Tiles(width - 2 * kCornerWidth);
    const int down = Tiles(height - 2 * kCornerHeight);
    const auto row = [&](int left, int middle, int right, int top) {
        DrawBankPicture(left, x, top, clip, kDrawPaletteAlpha);
        // Tiles advance by the picture's own width but are counted in kTile units, so the row
        // meets the right corner exactly when that picture is 24 pixels wide.
        const int step = BankPictureWidth(middle);
        for (int i = 0; i < across; ++i) {
            DrawBankPicture(middle, x + kCornerWidth + i * step, top, clip, kDrawPaletteAlpha);
        }
        DrawBankPicture(right, x + width - kCornerWidth, top, clip, kDrawPaletteAlpha);
    };
    row(172, 173, 174, y);
    // The middle rows column by column: the left edge, the centre, the right
    // edge.
    for (int j = 0; j < down; ++j) {
        DrawBankPicture(175, x, y + kCornerHeight + j * BankPictureHeight(175), clip,
                        kDrawPaletteAlpha);
    }
    for (int j = 0; j < down; ++j) {
        for (int i = 0; i < across; ++i) {
            DrawBankPicture(176, x + kCornerWidth + i * BankPictureWidth(176),
                            y + kCornerHeight + j * BankPictureHeight(176), clip,
                            kDrawPaletteAlpha);
        }
    }
    for (int j = 0; j < down; ++j) {
        DrawBankPicture(177, x + width - kCornerWidth,
                        y + kCornerHeight + j * BankPictureHeight(177), clip, kDrawPaletteAlpha);
    }
    row(178, 179, 180, y + height - kCornerHeight);
}
