#include "map/objects/map_info_bar_dib.h"

#include <algorithm>
#include <cstdint>

#include "framework/draw_flags.h"

namespace {

// The middle stage: the second fill's alpha by pulse phase.
constexpr int kMiddleAlpha[8] = {0, 0, 55, 200, 255, 255, 200, 55};
// The low stage: the alphas of the first and the third fill by pulse phase.
constexpr int kLowAlpha[8][2] = {{255, 0}, {255, 0}, {200, 55}, {55, 200},
                                 {0, 255}, {0, 255}, {55, 200}, {200, 55}};

// The pulse phase 0..7 of a counter, also for a counter that wrapped below 0.
int PulsePhase(std::int32_t pulse) {
    return static_cast<int>(static_cast<std::uint32_t>(pulse) & 7u);
}

// Wrapping addition: a counter that runs for a very long time goes round
// instead of overflowing.
std::int32_t WrapAdd(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

int CMapInfoBarDIB::FillLength(int value, int maximum) {
    if (maximum < 1) {
        return 0;
    }
    const std::int64_t length =
        (static_cast<std::int64_t>(value) * kFillLength + maximum - kFillLength) / maximum;
    return static_cast<int>(std::clamp<std::int64_t>(length, 0, kFillLength));
}

int CMapInfoBarDIB::Stage(int value, int maximum) {
    const std::int64_t max = maximum;
    if (value < max * 20 / 100) {
        return kStageLow;
    }
    if (value < max * 40 / 100) {
        return kStageMiddle;
    }
    return kStageHigh;
}

void CMapInfoBarDIB::Set(int value, int maximum, int kind, int displayKey) {
    stage_ = kStageHigh;
    const bool known = kind == kMorale || kind == kDurability;
    SetImage(known ? kBackgroundPictures[kind] : -1);
    for (int i = 0; i < kFillCount; ++i) {
        CClipSprite& fill = fills_[i];
        // A fill whose picture is missing or too narrow keeps an empty
        // window and draws nothing.
        if (!known || !fill.SetImage(kFillPictures[kind][i]) ||
            !fill.SetViewSize(kFillLength, fill.CDIB::GetHeight())) {
            fill.SetImage(-1);
            (void)fill.SetViewSize(0, 0);
        }
    }
    SetFill(value, maximum, false);
    pulse_ = WrapAdd(0, static_cast<std::int64_t>(displayKey) * 11);
}

void CMapInfoBarDIB::SetFill(int value, int maximum, bool resetPulse) {
    fillLength_ = FillLength(value, maximum);
    for (CClipSprite& fill : fills_) {
        (void)fill.SetClipOffset(fillLength_, 0);
    }
    if (resetPulse) {
        pulse_ = 0;
    }
    stage_ = Stage(value, maximum);
}

void CMapInfoBarDIB::AddPulse(int step) {
    pulse_ = WrapAdd(pulse_, step);
}

void CMapInfoBarDIB::DrawFill(int i, int alpha, int x, int y, const DibRect& clip) {
    if (alpha <= 0) {
        return;
    }
    CClipSprite& fill = fills_[i];
    fill.SetDrawFlags(alpha >= 255 ? 0u : static_cast<std::uint32_t>(alpha) << 8 | kDrawAlpha);
    fill.Draw(x + kFillInset, y + kFillInset, clip);
}

void CMapInfoBarDIB::Draw(int x, int y, const DibRect& clip) {
    if (IsHidden()) {
        return;
    }
    CSprite::Draw(x, y, clip);
    const int phase = PulsePhase(pulse_);
    switch (stage_) {
        case kStageMiddle:
            DrawFill(0, 255, x, y, clip);
            DrawFill(1, kMiddleAlpha[phase], x, y, clip);
            break;
        case kStageLow:
            DrawFill(0, kLowAlpha[phase][0], x, y, clip);
            DrawFill(2, kLowAlpha[phase][1], x, y, clip);
            break;
        default:
            DrawFill(0, 255, x, y, clip);
            break;
    }
}
