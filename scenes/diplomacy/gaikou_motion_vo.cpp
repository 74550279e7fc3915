/*
 * Plays the figures of the diplomacy hall as ten-pattern strips, swapping a figure's picture
 * whenever its action changes. Role, action and variant pick a picture slot, and the cached sprite
 * of that slot is copied into the object's own sprite, so the cache must be filled before a figure
 * is set up. Advance then counts the patterns and returns the figure to standing by itself. A
 * group passes one action to both figure and reflection, and its idle state tells when the action
 * is over.
 */
#include "scenes/diplomacy/gaikou_motion_vo.h"

#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/visual_object_list.h"
#include "scenes/diplomacy/gaikou_sprites.h"
#include "ui/pictures/phased_sprite_copy.h"

namespace {

// By role, then action: the figure's slot and its reflection's.
struct SlotPair {
    int figure;
    int reflection;
};
constexpr SlotPair kNone{-1, -1};
// Rows and columns follow the enum values of role and action. The ruler's bow and the envoy's
// speech use the same slot as standing, only with the patterns running.
constexpr SlotPair kFigureSlots[kGaikouRoleCount][kGaikouActionCount] = {
    {{kGaikouRulerStandSlot, kGaikouRulerStandShadowSlot},
     {kGaikouRulerSpeakSlot, kGaikouRulerSpeakShadowSlot},
     {kGaikouRulerStandSlot, kGaikouRulerStandShadowSlot}},
    {{kGaikouStrategistSlot, kGaikouStrategistShadowSlot},
     kNone,
     {kGaikouStrategistSlot, kGaikouStrategistShadowSlot}},
    {{kGaikouEnvoyStandSlot, kGaikouEnvoyStandShadowSlot},
     {kGaikouEnvoyStandSlot, kGaikouEnvoyStandShadowSlot},
     {kGaikouEnvoyBowSlot, kGaikouEnvoyBowShadowSlot}},
    {{kGaikouGuard1Slot, kGaikouGuard1ShadowSlot},
     {kGaikouGuard1Slot, kGaikouGuard1ShadowSlot},
     kNone},
    {{kGaikouGuard2Slot, kGaikouGuard2ShadowSlot},
     {kGaikouGuard2Slot, kGaikouGuard2ShadowSlot},
     kNone},
};

}  // namespace

int GaikouFigureSlot(int role, int action, int variant) {
    if (role < 0 || role >= kGaikouRoleCount || action < 0 || action >= kGaikouActionCount) {
        return -1;
    }
    const SlotPair& pair = kFigureSlots[role][action];
    return variant == 0 ? pair.figure : pair.reflection;
}

int CGaikouMotionVO::SetUp(int role, int variant, int x, int y, int z, bool lone) {
    role_ = role;
    variant_ = variant;
    lone_ = lone;
    CPhasedSprite* sprite = CopySceneSprite(GaikouFigureSlot(role, kGaikouStand, variant));
    if (sprite == nullptr) {
        return 0;
    }
    if (variant != 0) {
        // The flag goes on this object's own copy, so the cached sprite keeps its own flags.
        sprite->SetDrawFlags(kDrawPaletteAlpha);
    }
    InitSprite(sprite, kPatterns, 1, x, y);
    layer_ = z;
    action_ = kGaikouStand;
    SetFrame(0);
    SetInterval(kStepMs);
    // Starts the step clock now, so that an action set before the list's
    // first tick counts its steps from when it was set.
    Tick();
    return 1;
}

void CGaikouMotionVO::SetAction(int action) {
    if (action < 0 || action >= kGaikouActionCount ||
        GetSceneSprite(GaikouFigureSlot(role_, action, variant_)) == nullptr) {
        return;
    }
    ShowAction(action);
    // A bow takes ten steps, so it lasts 1430 ms, or 1000 ms for a lone figure.
    SetInterval(action == kGaikouBow && !lone_ ? kBowStepMs : kStepMs);
    ResetClock();
}

void CGaikouMotionVO::ShowAction(int action) {
    auto* sprite = dynamic_cast<CPhasedSprite*>(GetSprite());
    const CPhasedSprite* cached = GetSceneSprite(GaikouFigureSlot(role_, action, variant_));
    if (sprite == nullptr || cached == nullptr) {
        return;
    }
    // Invalidated before and after the swap, since the old and the new picture may cover different
    // areas.
    Invalidate();
    CopyPhasedSprite(*sprite, *cached);
    action_ = action;
    direction_ = 1;
    SetFrame(0);
    Invalidate();
}

int CGaikouMotionVO::Advance(int* pattern, int*, int*, int*, int steps) {
    // Steps left over once the figure stands are dropped: a bow at pattern 8 given three steps
    // goes to 9, then stands, and the third does nothing.
    for (int i = 0; i < steps && action_ != kGaikouStand; ++i) {
        if (action_ == kGaikouBow) {
            if (*pattern >= kPatterns - 1) {
                ShowAction(kGaikouStand);
                *pattern = 0;
            } else {
                ++*pattern;
            }
            continue;
        }
        // Speaking: up to the last pattern, back down, and then standing.
        *pattern += direction_;
        // From pattern 0, nine steps reach 9 and nine more lead back to 0, so speaking takes 18
        // steps, or 1800 ms.
        if (*pattern >= kPatterns - 1) {
            *pattern = kPatterns - 1;
            direction_ = -1;
        } else if (*pattern <= 0 && direction_ < 0) {
            ShowAction(kGaikouStand);
            *pattern = 0;
        }
    }
    if (action_ == kGaikouStand) {
        *pattern = 0;
    }
    return 1;
}

std::unique_ptr<CGaikouFigureGroup> CGaikouFigureGroup::CreateGroup(CVisualObjectList& list,
                                                                    int role, int x, int y, int z,
                                                                    bool lone) {
    auto* figure = new CGaikouMotionVO;
    if (figure == nullptr) {
        return nullptr;
    }
    if (figure->SetUp(role, 0, x, y, z, lone) == 0) {
        // The figure is not in the list yet, so it must be deleted here; once added, it belongs to
        // the list.
        delete figure;
        return nullptr;
    }
    std::unique_ptr<CGaikouFigureGroup> group(new CGaikouFigureGroup);
    group->figure_ = figure;
    list.Add(figure);
    if (lone) {
        return group;
    }
    auto* reflection = new CGaikouMotionVO;
    if (reflection == nullptr) {
        return group;
    }
    if (reflection->SetUp(role, 1, x, y, z - 1, lone) == 0) {
        delete reflection;
        return group;
    }
    group->reflection_ = reflection;
    list.Add(reflection);
    return group;
}

void CGaikouFigureGroup::SetGroupReflectionPosition(int x, int y) {
    if (reflection_ != nullptr) {
        reflection_->SetPosition(x, y);
    }
}

void CGaikouFigureGroup::SetGroupAction(int action) {
    figure_->SetAction(action);
    if (reflection_ != nullptr) {
        reflection_->SetAction(action);
    }
}

bool CGaikouFigureGroup::IsGroupIdle() const {
    // Only the figure is asked, as the group may have no reflection.
    return figure_->GetAction() == kGaikouStand;
}
