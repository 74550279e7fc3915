/*
 * Builds and paints the ornamental frame of a dialog. Create composes a tiled background with cut
 * corners in a 16-bit bitmap larger than the dialog; Draw lays that bitmap down and puts the title
 * bar, button bar, side strips and ornaments over it. Both take their pictures and offsets from
 * the size class that Create stores in small_, and Draw does nothing while there is no bitmap.
 */
#include "ui/dialog_dib.h"

#include "framework/draw_flags.h"
#include "framework/picture_bank.h"
#include "ui/bank_copy.h"

namespace {

// The pictures of one size class.
struct DialogFrameSet {
    int maskTopLeft;
    int maskTopRight;
    int maskBottomLeft;
    int titleLeft;
    int titleMiddle;
    int titleJoint;
    int titleFiller;
    int buttonRight;
    int buttonMiddle;
    int buttonLeft;
    int lowerFiller;
    int ornamentTopLeft;
    int ornamentTopRight;
    int ornamentBottomLeft;
    int ornamentBottomRight;
    // Offsets from the frame's place and size.
    int titleStop;         // X + W - this
    int buttonRightX;      // X + W - this
    int lowerStop;         // X + this
    int leftStripTop;      // Y + this
    int leftStripBottom;   // Y + H - this
    int rightStripTop;     // Y + this
    int rightStripBottom;  // Y + H - this
    DialogButtonOffset button;
};

constexpr DialogFrameSet kLarge{209, 210, 211, 231, 232, 233, 234, 225, 224, 223, 226,      201,
                                202, 203, 204, 112, 42,  116, 104, 96,  88,  96,  {-42, 20}};
constexpr DialogFrameSet kSmall{213, 214, 215, 235, 236, 237, 238, 229, 228, 227, 230,      205,
                                206, 207, 208, 88,  26,  28,  8,   20,  12,  16,  {-26, 21}};
constexpr int kLeftStrip = 183;
constexpr int kRightStrip = 184;
constexpr int kBackgrounds[2] = {270, 271};
constexpr int kMarginX = 32;
constexpr int kMarginY = 64;

const DialogFrameSet& SetOf(bool small) {
    return small ? kSmall : kLarge;
}

// Rounds up, so the repeated pictures cover at least the length: 100 in steps of 48 gives 147 / 48
// = 3. The step must not be 0, which the callers check first.
int StepsToCover(int length, int step) {
    return length > 0 ? (length + step - 1) / step : 0;
}

void Draw64(int picture, int x, int y, const DibRect& clip) {
    DrawBankPicture(picture, x, y, clip, kDrawPaletteAlpha);
}

}  // namespace

// One short side is enough: 416 by 312 is large, 416 by 311 is small.
bool IsSmallDialogFrame(int width, int height) {
    return width < 416 || height < 312;
}

DialogButtonOffset GetDialogButtonOffset(bool small) {
    return SetOf(small).button;
}

void CopyRectCentred(DibRect* out, const DibRect& rect) {
    *out = rect;
}

void CDialogDIB::Create(int width, int height, int titleLength, int buttonLength, int background) {
    titleLength_ = titleLength;
    buttonLength_ = buttonLength;
    small_ = IsSmallDialogFrame(width, height);
    auto* dib = new CMemDIB;
    dib->AddRef();
    // The bitmap has the margins on both sides: a dialog of 400 by 300 gets one of 464 by 428. On
    // failure the reference is given back and the bitmap cleared, which Draw takes as nothing to
    // paint.
    if (!dib->Create(16, width + 2 * kMarginX, height + 2 * kMarginY, nullptr, true)) {
        dib->Release();
        SetMemDIB(nullptr);
        return;
    }
    // Zero is also the key Draw passes for the background, so without a background picture these
    // pixels stay see-through.
    dib->Fill(0);
    const DibRect whole{0, 0, dib->GetWidth(), dib->GetHeight()};
    if (PixelBuffer* tile = GetImageBuffer(kBackgrounds[background == 1 ? 1 : 0])) {
        tile->drawFlags = 0;
        dib->TileBuffer(*tile, whole, whole);
    }
    const DialogFrameSet& set = SetOf(small_);
    const auto cut = [&](int mask, int x, int y) {
        CopyBankPictureClipped(mask, *dib, x, y, 0, 0, BankPictureWidth(mask),
                               BankPictureHeight(mask), BankCopy::kCutOut);
    };
    // These are bitmap coordinates, 32 right of and 64 below those Draw uses. So width - 80 here
    // is x + width - 112 there, where the top right ornament goes, and height - 32 is y + height -
    // 96, the height of the bottom ornaments.
    cut(set.maskTopLeft, 0, 0);
    cut(set.maskTopRight, width - 80, 0);
    cut(set.maskBottomLeft, 0, height - 32);
    SetMemDIB(dib);
    // The dialog's own size, without the margins: Draw measures the frame from it and asks the
    // bitmap for the larger size.
    width_ = static_cast<std::int16_t>(width);
    height_ = static_cast<std::int16_t>(height);
}

void CDialogDIB::Draw(int x, int y, const DibRect& clip) {
    CMemDIB* dib = GetMemDIB();
    if (dib == nullptr) {
        return;
    }
    const int width = GetWidth();
    const int height = GetHeight();
    const DialogFrameSet& set = SetOf(small_);
    // The background with key 0: the cut corners show what lies behind.
    DrawContent(x - kMarginX, y - kMarginY, dib->GetWidth(), dib->GetHeight(), 0, 0, clip, true, 0);

    // A picture that is missing (no width or height) is not repeated.
    const int titleY = y - 72;
    // The title bar grows from left to right, with at as the left edge of the next picture. The
    // fillers start left of the stop, but the last one may run past it.
    int at = x - 24;
    Draw64(set.titleLeft, at, titleY, clip);
    at += BankPictureWidth(set.titleLeft);
    const int middle = BankPictureWidth(set.titleMiddle);
    if (middle > 0) {
        for (int i = StepsToCover(titleLength_, middle); i > 0; --i) {
            Draw64(set.titleMiddle, at, titleY, clip);
            at += middle;
        }
    }
    Draw64(set.titleJoint, at, titleY, clip);
    at += BankPictureWidth(set.titleJoint);
    const int filler = BankPictureWidth(set.titleFiller);
    for (; filler > 0 && at < x + width - set.titleStop; at += filler) {
        Draw64(set.titleFiller, at, titleY, clip);
    }

    const int barY = y + height + 16;
    // The button bar grows from right to left, so each width is taken off before its picture is
    // drawn. The right end needs none, as its offset already leads to its left edge.
    at = x + width - set.buttonRightX;
    Draw64(set.buttonRight, at, barY, clip);
    const int buttonMiddle = BankPictureWidth(set.buttonMiddle);
    if (buttonMiddle > 0) {
        for (int i = StepsToCover(buttonLength_, buttonMiddle); i > 0; --i) {
            at -= buttonMiddle;
            Draw64(set.buttonMiddle, at, barY, clip);
        }
    }
    at -= BankPictureWidth(set.buttonLeft);
    Draw64(set.buttonLeft, at, barY, clip);
    const int lower = BankPictureWidth(set.lowerFiller);
    // Goes on leftwards from 8 pixels before the bar's left end, until a piece would start at or
    // before the stop.
    for (int left = at - 8 - lower; lower > 0 && left > x + set.lowerStop; left -= lower) {
        Draw64(set.lowerFiller, left, y + height + 56, clip);
    }

    const int leftStep = BankPictureHeight(kLeftStrip);
    for (int top = y + set.leftStripTop; leftStep > 0 && top < y + height - set.leftStripBottom;
         top += leftStep) {
        Draw64(kLeftStrip, x - 36, top, clip);
    }
    const int rightStep = BankPictureHeight(kRightStrip);
    for (int top = y + set.rightStripTop; rightStep > 0 && top < y + height - set.rightStripBottom;
         top += rightStep) {
        Draw64(kRightStrip, x + width + 25, top, clip);
    }

    // The ornaments come last so that they lie over any ends of strips and fillers that reach
    // under them.
    Draw64(set.ornamentTopLeft, x - 62, y - 79, clip);
    Draw64(set.ornamentTopRight, x + width - 112, y - 80, clip);
    Draw64(set.ornamentBottomLeft, x - 64, y + height - 96, clip);
    Draw64(set.ornamentBottomRight, x + width - 24, y + height - 96, clip);
}
