#pragma once
// CBackgroundDIB: a drawable that draws its bitmap as a sprite does, with
// a colour key of its own (0 at first); and the screen snapshot that
// full-screen dialogs keep as their still background.

#include <cstdint>

#include "framework/dib.h"

class CBackgroundDIB : public CDIB {
public:
    void Draw(int x, int y, const DibRect& clip) override;

    std::int32_t GetKey() const { return key_; }
    void SetKey(std::int32_t key) { key_ = key; }

private:
    std::int32_t key_ = 0;
};

// Repaints the whole screen into the back buffer and makes |bitmap| a copy
// of it (16 bits a pixel). Nothing for a null bitmap.
void CopyBackBufferToDIB(CMemDIB* bitmap);
