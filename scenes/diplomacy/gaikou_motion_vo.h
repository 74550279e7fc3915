#pragma once
// The figures of the diplomacy scene: the ruler, his strategist, the envoy
// and two guards, each a strip of ten patterns that stands still, bows once
// or speaks (up to the last pattern and back), and a figure group that
// keeps a figure together with its reflection on the hall's floor.

#include <memory>

#include "ui/pictures/motion_vo.h"

class CVisualObjectList;

enum GaikouRole { kGaikouRuler = 0, kGaikouStrategist, kGaikouEnvoy, kGaikouGuard1, kGaikouGuard2 };
inline constexpr int kGaikouRoleCount = 5;

enum GaikouAction { kGaikouStand = 0, kGaikouSpeak, kGaikouBow };
inline constexpr int kGaikouActionCount = 3;

// The picture slot of a role's action, for the figure (variant 0) or its
// reflection (1); -1 when the role has no such action.
int GaikouFigureSlot(int role, int action, int variant);

class CGaikouMotionVO : public CMotionVO {
public:
    static constexpr int kPatterns = 10;
    static constexpr int kStepMs = 100;
    static constexpr int kBowStepMs = 143;

    CGaikouMotionVO() : CMotionVO(0, -1) {}

    // Shows the role's standing picture (a copy of the cached sprite) at
    // (x, y) on layer z; a reflection draws with palette alpha. 0 when the
    // picture has no sprite.
    int SetUp(int role, int variant, int x, int y, int z, bool lone);
    // Bowing or speaking starts from the first pattern, standing shows it;
    // an action outside 0-2 or without a picture for the role is ignored.
    void SetAction(int action);
    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetRole() const { return role_; }
    int GetAction() const { return action_; }
    int GetVariant() const { return variant_; }

private:
    // The sprite takes the action's picture at the first pattern.
    void ShowAction(int action);

    int role_ = kGaikouRuler;
    int action_ = kGaikouStand;
    int variant_ = 0;
    // Speaking: 1 on the way up, -1 on the way back.
    int direction_ = 1;
    bool lone_ = false;
};
static_assert(kFitsMotionVOBlock<CGaikouMotionVO>);

// A figure and, unless it stands alone, its reflection one layer below.
class CGaikouFigureGroup {
public:
    // Adds the figure (and its reflection at the figure's place) to the
    // list; null when the figure cannot be made. A reflection that cannot
    // be made leaves the figure alone.
    static std::unique_ptr<CGaikouFigureGroup> CreateGroup(CVisualObjectList& list, int role, int x,
                                                           int y, int z, bool lone);

    void SetGroupReflectionPosition(int x, int y);
    void SetGroupAction(int action);
    // The figure stands.
    bool IsGroupIdle() const;

    CGaikouMotionVO* GetFigure() const { return figure_; }
    CGaikouMotionVO* GetReflection() const { return reflection_; }

private:
    CGaikouFigureGroup() = default;

    // Owned by the dialog's object list.
    CGaikouMotionVO* figure_ = nullptr;
    CGaikouMotionVO* reflection_ = nullptr;
};
