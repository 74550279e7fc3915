/*
 * Animates two kinds of on-screen number from digit strips: a large counter that rolls its digits
 * into place, and small hit numbers that bounce and then fade. The counter builds itself from
 * right to left, as a digit that reaches its value stops and creates its left neighbour from the
 * remaining value. One file-wide flag ends the roll for the whole counter, so only one counter can
 * sensibly run at a time. StartCasualtyCounter clears that flag before creating the units digit;
 * hit numbers don't use it.
 */
#include "scenes/zoom_in_numbers.h"

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <cstdlib>

#include "framework/visual_object_list.h"
#include "game/world/media_manager_service.h"
#include "scenes/zoom_in_effects.h"
#include "scenes/zoom_in_sprites.h"
#include "ui/clip_sprite.h"

namespace {

constexpr int kDigitWidth = 48;
constexpr int kDigitHeight = 96;
// Must stay kDigitHeight / kFramesPerDigit (96 / 4 = 24), so that frame digit * 4 lands exactly on
// a whole digit in the strip.
constexpr int kRollStep = 24;
constexpr int kFramesPerDigit = 4;
constexpr int kCounterInterval = 10;
constexpr int kRollChannel = 2;
constexpr int kStopChannel = 3;
constexpr int kRollSound = 120;
constexpr int kDigitSound = 118;
constexpr int kSuccessSound = 119;

constexpr int kSmallWidth = 20;
constexpr int kSmallHeight = 28;
constexpr int kSmallSpacing = 15;
constexpr int kSmallInterval = 48;
constexpr int kHitNumberLayer = 407;

// Set when the leftmost digit stops, when the player holds the button, or from outside; digits
// read it on creation and on each Advance.
bool g_counterStopped = false;

void PlayOnChannel(int channel, int sound, int loop) {
    IMediaManager& media = Media();
    media.PlaySoundOnChannel(channel, sound, loop);
    media.SetChannelPan(channel, 0);
    media.SetChannelVolume(channel, 100);
}

// A clip sprite over |slot| with a window of width x height at the top.
CClipSprite* MakeClipSprite(int slot, int width, int height) {
    auto* sprite = new CClipSprite;
    if (!sprite->SetImage(slot) || !sprite->SetViewSize(width, height)) {
        delete sprite;
        return nullptr;
    }
    sprite->AddRef();
    return sprite;
}

}  // namespace

CZoomInNumberMotionVO* AddCounterDigit(CVisualObjectList* list, int x, int y, int layer, int value,
                                       bool success) {
    auto* digit = new CZoomInNumberMotionVO;
    if (digit == nullptr) {
        return nullptr;
    }
    CClipSprite* sprite = MakeClipSprite(kZoomInCounterDigitsSlot, kDigitWidth, kDigitHeight);
    // On failure the reference taken in MakeClipSprite has to be released here, since no digit has
    // received the sprite yet.
    if (sprite == nullptr || list == nullptr) {
        if (sprite != nullptr) {
            sprite->Release();
        }
        delete digit;
        return nullptr;
    }
    digit->value_ = std::abs(value);
    digit->success_ = success ? 1 : 0;
    digit->stopped_ = 0;
    if (g_counterStopped) {
        digit->rollFrame_ = digit->value_ % 10 * kFramesPerDigit;
    } else {
        PlayOnChannel(kRollChannel, kRollSound, 1);
        // Starts about half a turn from the target so the roll is visible: for value 7 the base
        // frame is 12 % 10 * 4 = 8, while the target is 28.
        digit->rollFrame_ = (digit->value_ + 5) % 10 * kFramesPerDigit + rnd(kFramesPerDigit);
    }
    digit->InitSprite(sprite, 1, 1, x, y);
    digit->layer_ = layer;
    digit->SetInterval(kCounterInterval);
    digit->SetRunning(1);
    digit->ShowFrame();
    list->Add(digit);
    return digit;
}

bool CZoomInNumberMotionVO::ShowFrame() {
    auto* sprite = dynamic_cast<CClipSprite*>(GetSprite());
    if (sprite == nullptr || !sprite->SetClipOffset(0, rollFrame_ * kRollStep)) {
        return false;
    }
    Invalidate();
    return true;
}

// Each digit holds the whole remaining value and shows only its last figure: 120 shows 0, passes
// on 12, which shows 2 and passes on 1. If the flag is already set, the recursion finishes all
// remaining digits within this one call.
void CZoomInNumberMotionVO::Stop() {
    stopped_ = 1;
    const int left = value_ / 10;
    const bool leftmost = left == 0;
    if (!leftmost) {
        CZoomInNumberMotionVO* next =
            AddCounterDigit(GetOwnerList(), x_ - kDigitWidth, y_, layer_, left, success_ != 0);
        if (next != nullptr && g_counterStopped) {
            next->Stop();
        }
    } else {
        Media().StopSoundOnChannel(kRollChannel, 0);
        g_counterStopped = true;
    }
    PlayOnChannel(kStopChannel, leftmost && success_ != 0 ? kSuccessSound : kDigitSound, 0);
}

int CZoomInNumberMotionVO::Advance(int*, int*, int*, int*, int) {
    if (IsZoomInHeld()) {
        // A held button snaps the digits into place.
        g_counterStopped = true;
    }
    const int place = value_ % 10 * kFramesPerDigit;
    if (g_counterStopped || stopped_ != 0) {
        rollFrame_ = place;
    } else {
        rollFrame_ = rollFrame_ >= kFrameLimit - 1 ? 0 : rollFrame_ + 1;
    }
    ShowFrame();
    // stopped_ keeps Stop from running twice, which would add a duplicate neighbour.
    if (stopped_ == 0 && (rollFrame_ == place || g_counterStopped)) {
        Stop();
    }
    return 1;
}

void StartCasualtyCounter(CVisualObjectList* list, int x, int y, int layer, int value,
                          bool success) {
    g_counterStopped = false;
    if (AddCounterDigit(list, x, y, layer, value, success) == nullptr) {
        // With no digit to finish the count, a caller polling IsCasualtyCounterStopped would
        // otherwise wait forever.
        g_counterStopped = true;
    }
}

bool IsCasualtyCounterStopped() {
    return g_counterStopped;
}

void StopCasualtyCounter() {
    // Only raises the flag; rolling digits snap into place on their next Advance.
    g_counterStopped = true;
}

int CZoomInNumberSmallMotionVO::Advance(int*, int*, int* y, int*, int) {
    const int c = stepCount_;
    if (c >= 16 || IsZoomInHeld()) {
        return 0;
    }
    // Steps 0 to 7 shake with shrinking offsets of +8, -7, +6 down to -1; steps 8 to 15 lower the
    // alpha from 128 to 16.
    if (c < 8) {
        *y += c % 2 == 0 ? 8 - c : c - 8;
    } else {
        SetDrawFlags(ZoomInAlpha(std::max(128 - 16 * (c - 8), 0)));
    }
    stepCount_ = c + 1;
    return 1;
}

void ShowHitNumber(CVisualObjectList* list, int x, int y, int value) {
    int remaining = std::abs(value);
    int digits = 1;
    for (int v = remaining / 10; v != 0; v /= 10) {
        ++digits;
    }
    // Position of the units digit; the loop then moves left. Three digits give 45 / 2 - 20 = 2, so
    // they sit at x + 2, x - 13 and x - 28.
    int at = x + digits * kSmallSpacing / 2 - 20;
    // Tests at the end so that a value of 0 still shows one digit.
    do {
        auto* digit = new CZoomInNumberSmallMotionVO;
        if (digit == nullptr) {
            return;
        }
        CClipSprite* sprite = MakeClipSprite(kZoomInHitDigitsSlot, kSmallWidth, kSmallHeight);
        if (sprite == nullptr || list == nullptr ||
            !sprite->SetClipOffset(0, remaining % 10 * kSmallHeight)) {
            if (sprite != nullptr) {
                sprite->Release();
            }
            delete digit;
            return;
        }
        digit->value_ = remaining % 10;
        digit->baseY_ = y - 14;
        digit->InitSprite(sprite, 1, 1, at, y - 14);
        digit->layer_ = kHitNumberLayer;
        digit->SetInterval(kSmallInterval);
        digit->SetRunning(1);
        list->Add(digit);
        remaining /= 10;
        at -= kSmallSpacing;
    } while (remaining != 0);
}
