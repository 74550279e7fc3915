#pragma once
// CZoomInUnitMotionVO: a soldier, officer or ship figure of the zoom-in
// battle scene. It stands, reels, falls, advances, attacks, shoots or rides
// with the sprite of its kind for that action, walks to a target point at
// its speed, leaves dust, waves and after-images behind, and shoots arrows
// at up to 24 target figures. A figure never ends by itself: it stays in
// the scene's object list (hidden when it faded out) until the scene ends.

#include <cstdint>

#include "ui/pictures/motion_vo.h"

class CZoomInWaveMotionVO;

class CZoomInUnitMotionVO : public CMotionVO {
public:
    static constexpr int kTargetCount = 24;
    enum Action { kStand, kHit, kFall, kAdvance, kAttack, kShoot, kRide };

    CZoomInUnitMotionVO() : CMotionVO(0, -1) {}

    // Standing, with the kind's stand sprite (loaded when missing) on a
    // random pattern, interval 125 ms; false for a kind outside 0..22 or
    // without a sprite.
    bool InitFigure(int figureKind, int sceneKind, int rank, int x, int y, int layer);
    // Ignored outside 0..6. The kind's sprite for the action, restarted at a
    // random pattern (none for a kind without one); a ship's wake shows for
    // standing, reeling, falling and shooting and hides otherwise.
    void SetAction(int action);
    // Starts the action and walks toward position + (dx, dy) or (x, y) at
    // |speed| pixels a step (0 holds the figure where it is); the speed.
    int MoveBy(int action, int dx, int dy, int speed);
    int MoveTo(int action, int x, int y, int speed);
    // A figure marked moving with speed 0 waits for a step callback.
    void Hold();
    // Targets are figures of the motion-object pool; false (and no change)
    // for i outside 0..23 or a target from elsewhere.
    bool SetTarget(CZoomInUnitMotionVO* target, int i);
    CZoomInUnitMotionVO* GetTarget(int i) const;

    int Advance(int* pattern, int* x, int* y, int* z, int steps) override;

    int GetAction() const { return action_; }
    int GetFigureKind() const { return figureKind_; }
    int GetSceneKind() const { return sceneKind_; }
    int GetRank() const { return rank_; }
    bool IsMoving() const { return moving_ != 0; }
    int GetSpeed() const { return speed_; }
    int GetTargetX() const { return targetX_; }
    int GetTargetY() const { return targetY_; }
    CZoomInWaveMotionVO* GetCompanion() const { return companion_; }
    void SetCompanion(CZoomInWaveMotionVO* companion) { companion_ = companion; }

    // Plain flags the scene's step callbacks set.
    std::int32_t oneShot_ = 0;
    std::int32_t attackOnArrival_ = 0;
    std::int32_t standAfter_ = 0;
    std::int32_t trail_ = 0;

private:
    // One step toward the target, at most |speed_| pixels along the line.
    void MoveToward();
    // Riders fade in and out by 32 a step.
    void FadeIn();
    void FadeOut();
    void ShowCompanion(bool shown);
    void SpawnMovingDust();
    void SpawnAttackEffects();
    void Shoot(int pattern);

    std::int32_t action_ = 0;
    std::int32_t figureKind_ = -1;
    std::int32_t sceneKind_ = -1;
    std::int32_t targetX_ = 0;
    std::int32_t targetY_ = 0;
    std::int32_t speed_ = 0;
    std::int32_t moving_ = 0;
    std::int32_t rank_ = 0;
    CZoomInWaveMotionVO* companion_ = nullptr;
    // Each target as its distance in pool blocks from this figure (kNoTarget
    // for none): 24 pointers would not fit one block of the pool.
    std::int16_t targets_[kTargetCount];
};
static_assert(kFitsMotionVOBlock<CZoomInUnitMotionVO>);

// Where a figure kind's wake sits, from the figure's position.
void GetCompanionOffset(int figureKind, int* dx, int* dy);
