/*
 * Draws a whole bitmap with its own key, and copies the freshly repainted back buffer into a
 * bitmap.
 */
#include "ui/pictures/background_dib.h"

#include "framework/back_buffer.h"
#include "framework/screen.h"

void CBackgroundDIB::Draw(int x, int y, const DibRect& clip) {
    DrawContent(x, y, GetWidth(), GetHeight(), 0, 0, clip, true, key_);
}

void CopyBackBufferToDIB(CMemDIB* bitmap) {
    if (bitmap == nullptr) {
        return;
    }
    // Cleared first, so without a back buffer no old picture remains.
    bitmap->Clear();
    MergeScreenDirtyRect(GetScreenRect());
    RedrawBackBuffer();
    if (const CMemDIB* screen = GetBackBuffer()) {
        bitmap->CopyFrom(*screen);
    }
}
