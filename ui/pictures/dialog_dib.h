#pragma once
// CDialogDIB: the frame of the game's order dialogs: a textured background
// with cut corners, a title bar of variable length across the top, a
// button bar of variable length along the bottom right, side strips and
// four corner ornaments, in a large and a small set. Its size is the
// dialog's, W x H; its bitmap of (W + 64) x (H + 128) is drawn 32 pixels
// left of and 64 pixels above the frame's place.

#include <memory>

#include "framework/sprite.h"

// A frame narrower than 416 or lower than 312 takes the small set.
bool IsSmallDialogFrame(int width, int height);
struct DialogButtonOffset {
    int x;
    int y;
};
// Where the accept button's top-right corner lies from the frame's
// bottom-right corner.
DialogButtonOffset GetDialogButtonOffset(bool small);
// A rectangle of the given one's size centred on it: the same rectangle.
void CopyRectCentred(DibRect* out, const DibRect& rect);

class CDialogDIB : public CSprite {
public:
    // W x H, the title bar's middle length A, the button bar's middle
    // length B and the background (0: picture 270, 1: 271).
    void Create(int width, int height, int titleLength, int buttonLength, int background);
    void Draw(int x, int y, const DibRect& clip) override;

    int GetTitleLength() const { return titleLength_; }
    int GetButtonLength() const { return buttonLength_; }
    bool IsSmall() const { return small_; }

private:
    std::int32_t titleLength_ = 0;
    std::int32_t buttonLength_ = 0;
    bool small_ = false;
};
