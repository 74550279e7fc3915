/*
 * Builds the picture of a signed number from the strip and moves it straight up or down over the
 * map. Init has BuildNumberPicture cut the cells, wraps the result in a sprite and sets the place,
 * the delay and the number of steps. Advance then uses up stepsLeft_, moving by step_ each time,
 * and its 0 reports the end. Both fields come from Init, so it has to succeed before the first
 * Advance.
 */
#include "scenes/effects/map_up_down_number_vo.h"

#include <algorithm>
#include <memory>

#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"

namespace {

constexpr int kPlusCell = 10;
constexpr int kMinusCell = 11;

struct DibRelease {
    void operator()(CMemDIB* dib) const { dib->Release(); }
};

}  // namespace

CMemDIB* BuildNumberPicture(int colourSet, std::string_view text) {
    PixelBuffer* strip = GetImageBuffer(kNumberStripPicture);
    if (text.empty() || strip == nullptr || strip->Depth() != 8) {
        return nullptr;
    }
    const int length = static_cast<int>(text.size());
    std::unique_ptr<CMemDIB, DibRelease> dib(new CMemDIB);
    dib->AddRef();
    if (!dib->Create(8, kNumberCellWidth * length, kNumberCellHeight, nullptr, true)) {
        return nullptr;
    }
    dib->Fill(0);
    strip->CopyPaletteTo(*dib);
    // Colour set 2 takes row 4 for "+7" (pixels from y = 80) and row 5 for "-35" (from y = 100).
    const int row = 2 * colourSet + (text.front() == '+' ? 0 : 1);
    for (int i = 0; i < length; ++i) {
        int cell = -1;
        if (i == 0) {
            cell = text.front() == '+' ? kPlusCell : kMinusCell;
        } else if (text[i] >= '0' && text[i] <= '9') {
            cell = text[i] - '0';
        }
        if (cell < 0) {
            continue;
        }
        for (int y = 0; y < kNumberCellHeight; ++y) {
            // A strip without this cell leaves it clear.
            const std::uint8_t* from =
                strip->PixelAddress(cell * kNumberCellWidth, row * kNumberCellHeight + y);
            // The first and the last pixel of the cell row must both exist, since the copy below
            // takes all 12 bytes at once.
            if (from == nullptr ||
                strip->PixelAddress(cell * kNumberCellWidth + kNumberCellWidth - 1,
                                    row * kNumberCellHeight + y) == nullptr) {
                continue;
            }
            std::uint8_t* to = dib->GetPixelAddress(i * kNumberCellWidth, y);
            std::copy(from, from + kNumberCellWidth, to);
        }
    }
    return dib.release();
}

bool CMapUpDownNumberVO::Init(int colourSet, std::string_view text, platform::Point point,
                              int layer, int direction, int delayMs) {
    // Screen y grows downwards, so a rise needs a negative step.
    step_ = direction > 0 ? -kStepPixels : direction < 0 ? kStepPixels : 0;
    CMemDIB* picture = BuildNumberPicture(colourSet, text);
    if (picture == nullptr) {
        return false;
    }
    auto* sprite = new CSprite;
    sprite->AddRef();
    sprite->SetMemDIB(picture);
    SetRunning(1);
    // The path starts half its length before the point: rising, step_ is -4, so the centre starts
    // 16 pixels below the point and ends 16 above it.
    InitSprite(sprite, 1, 1, point.x - sprite->GetWidth() / 2,
               point.y - kSteps / 2 * step_ - sprite->GetHeight() / 2);
    layer_ = layer;
    SetStartDelay(delayMs);
    SetInterval(kInterval);
    stepsLeft_ = kSteps;
    return true;
}

int CMapUpDownNumberVO::Advance(int*, int*, int* y, int*, int steps) {
    if (IsWaiting()) {
        return 1;
    }
    // A late tick may bring more steps than are left; with 2 left, 3 steps move only 2, so the
    // path keeps its length.
    const int moves = std::min(steps, stepsLeft_);
    *y += step_ * moves;
    stepsLeft_ -= moves;
    return stepsLeft_ > 0 ? 1 : 0;
}
