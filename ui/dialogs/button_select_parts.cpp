/*
 * Paints a title plate and a dialog background whose middle pieces repeat to fit the size. The
 * background's Create rounds the size to whole steps and stores it in an otherwise blank bitmap;
 * its Draw works the step counts back out of that size, so the two must use the same formulas.
 */
#include "ui/dialogs/button_select_parts.h"

#include "framework/dib_rect.h"
#include "framework/draw_flags.h"
#include "ui/text/bank_copy.h"

namespace {

constexpr int kStep = 16;
constexpr int kPlateStep = 24;
constexpr int kPlateRightEnd = 28;
// The largest body picture shown.
constexpr int kBodyMaxWidth = 312;
constexpr int kBodyMaxHeight = 316;

// Together with the 204 in Create this rounds up to a whole step: width 400 gives 211 / 16 = 13
// steps and a size of 412, from which Draw again gets 223 / 16 = 13.
int StepsAcross(int width) {
    return (width - 189) / kStep;
}

int StepsDown(int height) {
    return (height - 193) / kStep;
}

}  // namespace

void CButtonSelectText::Create(std::string_view title) {
    InitText(title, 7, kLeftMargin, kTopMargin, 0);
    width_ = static_cast<std::int16_t>(width_ - 4);
    height_ = kHeight;
}

void CButtonSelectText::Draw(int x, int y, const DibRect& clip) {
    DrawBankPicture(kPlateParts[0], x, y, clip, kDrawPaletteAlpha);
    int offset = kLeftMargin;
    // The right end goes where the loop stops: a width of 200 puts middles at 32 to 152 and the
    // end at 176.
    for (; offset < GetWidth() - kPlateRightEnd; offset += kPlateStep) {
        DrawBankPicture(kPlateParts[1], x + offset, y, clip, kDrawPaletteAlpha);
    }
    DrawBankPicture(kPlateParts[2], x + offset, y, clip, kDrawPaletteAlpha);
    CKeldText::Draw(x, y, clip);
}

void CButtonSelectDIB::Create(int width, int height) {
    const int across = StepsAcross(width);
    const int down = StepsDown(height);
    auto* marker = new CMemDIB;
    marker->AddRef();
    // The bitmap only carries the size; the pictures are drawn directly.
    if (!marker->Create(8, across * kStep + 204, (down + 13) * kStep, nullptr, true)) {
        marker->Release();
        return;
    }
    marker->Fill(0);
    SetMemDIB(marker);
}

void CButtonSelectDIB::Draw(int x, int y, const DibRect& clip) {
    if (GetMemDIB() == nullptr) {
        return;
    }
    const int nx = StepsAcross(GetWidth());
    const int ny = StepsDown(GetHeight());
    const int bodyWidth = kStep * nx + 200;
    const int bodyHeight = kStep * ny + 200;
    // The limits allow up to 7 steps each way, as 200 + 16 * 7 = 312. A larger dialog gets the
    // frame without the body picture.
    if (bodyWidth > 0 && bodyHeight > 0 && bodyWidth <= kBodyMaxWidth &&
        bodyHeight <= kBodyMaxHeight) {
        // The clip cuts the body picture down to the size of the frame.
        const DibRect body = IntersectRect(clip, {x, y, x + bodyWidth, y + bodyHeight});
        if (!IsEmptyRect(body)) {
            DrawBankPicture(kBody, x, y, body, 0);
        }
    }
    const auto draw = [&](std::int32_t picture, int dx, int dy) {
        DrawBankPicture(picture, x + dx, y + dy, clip, kDrawPaletteAlpha);
    };
    draw(461, -1, -1);
    for (int k = 0; k < nx; ++k) {
        draw(462, 99 + kStep * k, -1);
    }
    draw(463, 99 + kStep * nx, -1);
    // Both sides have the same number of pieces, so one loop draws them in pairs.
    for (int k = 0; k < ny; ++k) {
        draw(464, -1, 103 + kStep * k);
        draw(465, 191 + kStep * nx, 103 + kStep * k);
    }
    draw(466, -1, 103 + kStep * ny);
    for (int k = 0; k < nx; ++k) {
        draw(467, 99 + kStep * k, 195 + kStep * ny);
    }
    draw(468, 99 + kStep * nx, 103 + kStep * ny);
}
