/*
 * Creates the short-lived effects of the battle scene, from bursts and smoke to waves and
 * after-images. The Spawn functions work out a position, set up a motion object and pass it to
 * Place, which adds it to the list or deletes it. From then on the object's Advance moves or fades
 * it and answers 0 at its end. A fade has no counter of its own: the level is read back from the
 * sprite's draw flags and written again at each step.
 */
#include "scenes/zoom_in/zoom_in_effects.h"

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <array>
#include <utility>

#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/visual_object_list.h"
#include "game/world/files/media_manager_service.h"
#include "platform/window/system_window.h"
#include "scenes/zoom_in/zoom_in_sprites.h"
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"
#include "ui/pictures/phased_sprite_copy.h"

namespace {

constexpr int kImpactLayer = 305;
constexpr int kFirstImpactChannel = 4;
constexpr int kImpactChannels = 5;

int g_impactChannel = 0;

// The level of an alpha or additive word; opaque (0) counts as 255 and
// hidden as 0.
int LevelOf(std::uint32_t flags) {
    if ((flags & kDrawHidden) != 0) {
        return 0;
    }
    if ((flags & (kDrawAlpha | kDrawAdditive)) == 0) {
        return 255;
    }
    // Everything above the low eight bits is taken as the level, the reverse of the shift in
    // ZoomInAlpha and ZoomInAdditive, so another flag up there would be read as part of it.
    return static_cast<int>(flags >> 8);
}

std::uint32_t FlagsOf(const CVisualObject& object) {
    return object.GetSprite() != nullptr ? object.GetSprite()->GetDrawFlags() : 0;
}

// Adds the object to the list, or deletes it when it could not be set up.
template <class T>
T* Place(CVisualObjectList* list, T* object, bool ready) {
    if (object == nullptr) {
        return nullptr;
    }
    // The object is gone after a failure, so callers may go on only with the returned pointer.
    if (!ready || list == nullptr) {
        delete object;
        return nullptr;
    }
    list->Add(object);
    return object;
}

// Offsets of an impact by the figure kinds 13..16 in scene kinds 14 and 15,
// and the one offset of every other case.
struct ImpactOffsets {
    std::array<std::pair<int, int>, 4> ships;
    std::pair<int, int> other;
};

constexpr ImpactOffsets kFlashOffsets{{{{-13, -64}, {-17, -57}, {18, -42}, {86, -37}}}, {5, -66}};
constexpr ImpactOffsets kSmokeOffsets{{{{53, 20}, {50, 28}, {89, 37}, {152, 46}}}, {40, -11}};
constexpr ImpactOffsets kSparkOffsets{{{{-14, -26}, {-17, -18}, {28, -5}, {36, 3}}}, {5, -29}};

// The impact point of |figure| with a random scatter of +-|spread|.
std::pair<int, int> ImpactPoint(const CZoomInUnitMotionVO& figure, const ImpactOffsets& offsets,
                                int spread) {
    std::pair<int, int> offset = offsets.other;
    const int scene = figure.GetSceneKind();
    const int kind = figure.GetFigureKind();
    if ((scene == 14 || scene == 15) && kind >= 13 && kind <= 16) {
        offset = offsets.ships[static_cast<std::size_t>(kind - 13)];
    }
    // For a spread of 24 this is rnd(49) - 24, from -24 to 24. A flash on kind 15 in scene 14
    // takes the offset 18, -42, so its x falls between 6 left and 42 right of the figure's x.
    const int dx = rnd(2 * spread + 1) - spread;
    const int dy = rnd(2 * spread + 1) - spread;
    return {figure.x_ + offset.first + dx, figure.y_ + offset.second + dy};
}

}  // namespace

bool IsZoomInHeld() {
    return platform::sys::IsMouseButtonDown();
}

std::uint32_t ZoomInAlpha(int level) {
    // A negative level is raised to 0, as the cast would otherwise turn it into a huge value that
    // fills the upper bits. There is no upper limit.
    return (static_cast<std::uint32_t>(std::max(level, 0)) << 8) | kDrawAlpha;
}

std::uint32_t ZoomInAdditive(int level) {
    return (static_cast<std::uint32_t>(std::max(level, 0)) << 8) | kDrawAdditive;
}

bool CZoomInEffectMotionVO::InitBurst(int x, int y, int layer, bool centred) {
    kind_ = 0;
    if (!InitZoomInSprite(this, kZoomInBurstSlot, 8, x, y, layer)) {
        return false;
    }
    // The size is known only once InitZoomInSprite has set the sprite, so centring is a second
    // positioning.
    if (centred) {
        SetPosition(x - GetSprite()->GetWidth() / 2, y - GetSprite()->GetHeight() / 2);
    }
    SetInterval(100);
    SetDrawFlags(ZoomInAdditive(128));
    return true;
}

bool CZoomInEffectMotionVO::InitFlash(int x, int y, int layer) {
    kind_ = 1;
    if (!InitZoomInSprite(this, kZoomInFlashSlot, 8, x, y, layer)) {
        return false;
    }
    SetInterval(100);
    SetDrawFlags(ZoomInAlpha(166));
    return true;
}

bool CZoomInEffectMotionVO::InitSmoke(int x, int y, int layer) {
    kind_ = 2;
    if (!InitZoomInSprite(this, kZoomInSmokeSlot, 8, x, y, layer)) {
        return false;
    }
    SetInterval(25);
    SetDrawFlags(ZoomInAdditive(153));
    return true;
}

bool CZoomInEffectMotionVO::InitSpark(int x, int y, int layer) {
    kind_ = 3;
    if (!InitZoomInSprite(this, kZoomInSparkSlot, 8, x, y, layer)) {
        return false;
    }
    SetInterval(125);
    return true;
}

int CZoomInEffectMotionVO::Advance(int* pattern, int* x, int* y, int* z, int steps) {
    switch (kind_) {
        case 0:
        case 1: {
            if (CMotionVO::Advance(pattern, x, y, z, steps) == 0) {
                return 0;
            }
            // Each call takes off 8, whatever |steps| is. A burst from 128 lasts at most 15 calls
            // and ends on the 16th, where the level reaches 0; a flash from 166 lasts at most 20.
            const int level = LevelOf(FlagsOf(*this)) - 8;
            if (level <= 0) {
                return 0;
            }
            SetDrawFlags(kind_ == 0 ? ZoomInAdditive(level) : ZoomInAlpha(level));
            *y -= 2;
            return 1;
        }
        case 2:
        case 3:
            // Checked before the base class moves on, so smoke and sparks end at their last
            // pattern: with 8 patterns, the call that finds pattern 7 answers 0.
            if (*pattern >= GetPatternCount() - 1) {
                return 0;
            }
            return CMotionVO::Advance(pattern, x, y, z, steps);
        default:
            return CMotionVO::Advance(pattern, x, y, z, steps);
    }
}

bool CZoomInWaveMotionVO::Init(int kind, int slot, int patterns, int x, int y, int layer,
                               int interval, std::uint32_t drawFlags) {
    kind_ = kind;
    if (!InitZoomInSprite(this, slot, patterns, x, y, layer)) {
        return false;
    }
    SetInterval(interval);
    SetDrawFlags(drawFlags);
    return true;
}

int CZoomInWaveMotionVO::Advance(int* pattern, int* x, int* y, int* z, int steps) {
    if (CMotionVO::Advance(pattern, x, y, z, steps) == 0) {
        return 0;
    }
    // From 166, kind 5 passes through 130, 94, 58 and 22 and ends on the fifth call at the latest;
    // kinds 3 and 4 lose 10 a call and end by the 17th. Other kinds, such as the splash's 6, keep
    // their level and end only with the base class.
    if (kind_ == 5 || kind_ == 3 || kind_ == 4) {
        const int level = LevelOf(FlagsOf(*this)) - (kind_ == 5 ? 36 : 10);
        if (level <= 0) {
            return 0;
        }
        SetDrawFlags(ZoomInAdditive(level));
        if (kind_ == 5) {
            *x += direction_ != 0 ? -12 : -4;
            *y += direction_ != 0 ? -2 : 16;
        }
    }
    return 1;
}

// The base class is not called, so pattern and place stay as they were when the image was taken;
// only the level falls.
int CZoomInZanzouMotionVO::Advance(int*, int*, int*, int*, int) {
    const int level = LevelOf(FlagsOf(*this)) - fadeStep_;
    if (level <= floor_) {
        return 0;
    }
    SetDrawFlags(additive_ != 0 ? ZoomInAdditive(level) : ZoomInAlpha(level));
    return 1;
}

void SpawnWave(CVisualObjectList* list, int x, int y, int layer, int direction) {
    auto* wave = new CZoomInWaveMotionVO;
    const bool ready =
        wave != nullptr && wave->Init(5, kZoomInDustSlot, 4, x, y, layer, 250, ZoomInAdditive(166));
    // Set before Place, which may delete the wave.
    if (wave != nullptr) {
        wave->direction_ = direction;
    }
    Place(list, wave, ready);
}

void SpawnWake(CVisualObjectList* list, int kind, int x, int y, int layer) {
    auto* wake = new CZoomInWaveMotionVO;
    Place(list, wake,
          wake != nullptr &&
              wake->Init(kind, kZoomInSmallDustSlot, 4, x, y, layer, 62, ZoomInAdditive(166)));
}

void SpawnSplash(CVisualObjectList* list, int x, int y, int layer) {
    auto* splash = new CZoomInWaveMotionVO(1);
    Place(list, splash,
          splash != nullptr &&
              splash->Init(6, kZoomInSplashSlot, 8, x, y, layer, 125, ZoomInAdditive(153)));
}

void SpawnSinkingSplash(CVisualObjectList* list, int figureKind, int x, int y, int layer) {
    static constexpr std::array<std::pair<int, int>, 4> kOffsets{
        {{-35, -33}, {-46, -30}, {-102, -94}, {-130, -135}}};
    // The offsets belong to kinds 19 to 22 in order, and this check keeps the index in range: kind
    // 21 uses entry 2, which is -102, -94.
    if (figureKind < 19 || figureKind > 22) {
        return;
    }
    const auto [dx, dy] = kOffsets[static_cast<std::size_t>(figureKind - 19)];
    SpawnSplash(list, x + dx, y + dy, layer + 1);
}

void SpawnAfterImage(CVisualObjectList* list, const CZoomInUnitMotionVO& figure) {
    const auto* source = dynamic_cast<const CPhasedSprite*>(figure.GetSprite());
    if (source == nullptr) {
        return;
    }
    auto* image = new CZoomInZanzouMotionVO;
    if (image == nullptr) {
        return;
    }
    // The image needs its own copy because the level lives in the sprite's draw flags; on a shared
    // sprite the fade would act on the figure too.
    auto* copy = new CPhasedSprite;
    CopyPhasedSprite(*copy, *source);
    copy->AddRef();
    image->InitSprite(copy, source->GetColumnCount(), source->GetRowCount(), figure.x_, figure.y_);
    image->SetFrame(figure.GetFrame());
    image->layer_ = figure.layer_ - 1;
    image->SetInterval(figure.GetInterval());
    image->SetRunning(1);
    int level = 128;
    image->fadeStep_ = 8;
    // From 128 by 8 the image reaches 64 after eight steps and ends on the ninth, at about half
    // its first strength. Kinds 7 to 9 start at 96 and fade right down: kind 9 shows 72, 48 and 24
    // and ends on the fourth.
    image->floor_ = 63;
    const int kind = figure.GetFigureKind();
    if (kind == 7 || kind == 8 || kind == 9) {
        level = 96;
        image->fadeStep_ = kind == 9 ? 24 : 12;
        image->floor_ = 0;
    }
    image->SetDrawFlags(ZoomInAlpha(level));
    Place(list, image, true);
}

void SpawnImpactFlash(CVisualObjectList* list, const CZoomInUnitMotionVO& figure) {
    if (figure.GetRank() != 0) {
        return;
    }
    const auto [x, y] = ImpactPoint(figure, kFlashOffsets, 24);
    auto* flash = new CZoomInEffectMotionVO;
    Place(list, flash, flash != nullptr && flash->InitFlash(x, y, kImpactLayer));
}

void SpawnImpactSmoke(CVisualObjectList* list, const CZoomInUnitMotionVO& figure) {
    if (figure.GetRank() != 0) {
        return;
    }
    const auto [x, y] = ImpactPoint(figure, kSmokeOffsets, 32);
    auto* smoke = new CZoomInEffectMotionVO;
    if (Place(list, smoke, smoke != nullptr && smoke->InitSmoke(x, y, kImpactLayer)) == nullptr) {
        return;
    }
    platform::Service<IMediaManager>::Get().PlaySoundOnChannel(
        kFirstImpactChannel + g_impactChannel, 115 + rnd(3), 0);
    // Channels 4 to 8 are used in turn: after offset 4, channel 8, the offset wraps to 0 and
    // channel 4 is used again. It moves on only when the smoke was placed and a sound requested.
    g_impactChannel = (g_impactChannel + 1) % kImpactChannels;
}

void SpawnImpactSpark(CVisualObjectList* list, const CZoomInUnitMotionVO& figure) {
    if (figure.GetRank() != 0) {
        return;
    }
    // Sparks scatter by only 8, against 24 for flashes and 32 for smoke, so they stay close to the
    // point the offsets give.
    const auto [x, y] = ImpactPoint(figure, kSparkOffsets, 8);
    auto* spark = new CZoomInEffectMotionVO;
    Place(list, spark, spark != nullptr && spark->InitSpark(x, y, kImpactLayer));
}
