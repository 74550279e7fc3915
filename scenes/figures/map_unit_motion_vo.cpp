/*
 * Animates one figure of a unit on the map, from its place in the formation to its final fade.
 * SetUp reads the look from the display record; later changes of kind, pose or direction go
 * through ChangeSprite, which refuses them once the figure has fallen. FollowUnit and Advance
 * share the trail: the first queues the unit's new places, the second drains what is left, then
 * sways, turns or idles the figure and steps its pattern. Fall detaches the record, after which
 * Advance plays out the pattern, fades the figure and returns 0.
 */
#include "scenes/figures/map_unit_motion_vo.h"

#include <algorithm>
#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "framework/draw_flags.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/geometry.h"
#include "platform/service.h"
#include "scenes/figures/map_for_effects.h"
#include "scenes/figures/seeded_random.h"
#include "ui/pictures/keld_view.h"
#include "ui/pictures/unit_sprite.h"

namespace {

// Marks a pose that a kind does not have; FigurePicture also returns it for a kind or pose out of
// range.
constexpr std::int32_t kNone = -1;

// The first picture of each pose (rows) of each figure kind (columns).
constexpr std::int32_t kFigurePictures[kFigurePoseCount][kFigureKindCount] = {
    {5000, 5040, 5080, 5120, 5160, 5200, 5232, 5272, 5312, 5336,
     5368, 5384, 5408, 5432, 5456, 5480, 5504, 5528, 5552, 5576},
    {5016,  5056,  5096,  5136,  5176,  5016,  5016,  5016,  5016,  5016,
     kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
    {5024, 5064, 5104, 5144, 5184, 5216, 5248, 5296, 5328, 5352,
     5376, 5400, 5416, 5448, 5472, 5488, 5520, 5536, 5568, 5592},
    {5008,  5048,  5088,  5128,  5168,  5208,  5240,  5280,  kNone, kNone,
     kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
    {kNone, kNone, kNone, kNone, kNone, 5224, 5256,  5304, kNone, kNone,
     kNone, kNone, 5424,  kNone, kNone, 5496, kNone, 5544, kNone, 5600},
    {5032,  5072, 5112,  5152,  5192, kNone, 5264, 5288,  5320, 5344,
     kNone, 5392, kNone, kNone, 5464, kNone, 5512, kNone, 5560, 5584},
    {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
     5360,  kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
    {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
     kNone, kNone, kNone, 5440,  kNone, kNone, kNone, kNone, kNone, kNone},
};

// How far the figures sway in each motion row, and without one.
constexpr std::array<int, 5> kSwayAmplitude = {40, 50, 60, 100, 25};
constexpr int kStillSwayAmplitude = 35;

// The facing jitter of motion rows 0-3: steps to wait, then the turn of
// each part. Row 4 holds the figures' facing.
struct JitterRow {
    // Counted after each turn: 0 turns the figure on every step, 1 on every second step. The turn
    // is added to the current direction, so a part with 1 keeps going round.
    int countdown;
    int turn[IMapObjectDisplay::kPartCount];
};
constexpr std::array<JitterRow, 4> kJitterRows = {{
    {1, {1, 1, 1, 1, 1}},
    {1, {0, -1, 1, -1, 1}},
    {0, {-1, 1, -1, 1, -1}},
    {1, {1, -1, 1, -1, 1}},
}};

// Display action codes 4-8 give motion rows 0-4.
constexpr int kFirstMotionCode = 4;
constexpr int kMotionRowCount = 5;

// One idle sound in this many for a figure other than the leader.
constexpr int kIdleSoundChance = 20;
constexpr int kIdleExtraWait = 8;

// The pose a one-shot pose returns to, and the looping ones.
constexpr int kStandingPose = 0;
constexpr int kMarchingPose = 1;
constexpr int kLastPose = 7;

int WrapDirection(int direction) {
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder; direction -1 becomes the last one.
    return ((direction % kFigureDirectionCount) + kFigureDirectionCount) % kFigureDirectionCount;
}

// Steps between two directions, the shorter way round.
int DirectionDistance(int from, int to) {
    // A difference of count - 1 is one step the other way round, hence the smaller of d and count
    // - d.
    const int d = WrapDirection(to - from);
    return std::min(d, kFigureDirectionCount - d);
}

}  // namespace

std::int32_t FigurePicture(int kind, int pose) {
    if (kind < 0 || kind >= kFigureKindCount || pose < 0 || pose >= kFigurePoseCount) {
        return kNone;
    }
    return kFigurePictures[pose][kind];
}

// The directions of a pose lie one after another: kind 0, pose 0, direction 3 is picture 5000 + 3
// = 5003. A failed load is freed by the unique_ptr; a success is returned with a reference already
// added, which ChangeSprite later gives up with Release.
CUnitSprite* CreateFigureSprite(int kind, int pose, int direction) {
    const std::int32_t first = FigurePicture(kind, pose);
    if (first == kNone || direction < 0 || direction >= kFigureDirectionCount) {
        return nullptr;
    }
    auto sprite = std::make_unique<CUnitSprite>();
    if (!InitPhasedSprite(sprite.get(), first + direction, 1, kFigurePatterns, 0, 0)) {
        return nullptr;
    }
    sprite->AddRef();
    return sprite.release();
}

CMapUnitMotionVO::CMapUnitMotionVO(IMapVOController& map, const IMapObjectDisplay* record, int part,
                                   int index)
    : map_(&map), part_(part), index_(index) {
    // Kind, pose and place are not read until SetUp, which must succeed before the figure has a
    // sprite.
    Attach(record);
    tag_ = IMapObjectDisplay::kUnitDisplay;
}

int CMapUnitMotionVO::SetUp() {
    const IMapObjectDisplay* record = GetRecord();
    if (record == nullptr) {
        return 0;
    }
    kind_ = record->GetFigureKind(part_);
    pose_ = record->GetPose(part_);
    direction_ = record->GetFacing();
    const int layout = record->GetFormationLayout();
    if (!map_->GetFigurePlace(&place_, layout, kind_, part_, index_, record->GetFigureKind(0))) {
        // Without a place in the formation the figure stands on the unit's own point.
        place_ = {};
    }
    // DrawPoint subtracts the anchor and PlacePoint adds place_, so both have to be set before the
    // sprite is positioned.
    anchor_ = map_->GetFigureAnchor(kind_);
    base_ = PlacePoint();
    userFlags_ = 0;
    CUnitSprite* sprite = CreateFigureSprite(kind_, pose_, direction_);
    if (sprite == nullptr) {
        return 0;
    }
    const platform::Point draw = DrawPoint(base_);
    InitSprite(sprite, kFigurePatterns, 1, draw.x, draw.y);
    SetLayer(base_.y + kLayerBase);
    // Needs the sprite in place, since it does nothing while the pattern count is 0.
    SetIdlePattern();
    trail_.Clear();
    UpdateCovered();
    idleRepeats_ = 0;
    fade_ = 0;
    ResetTurn();
    jitterCountdown_ = 0;
    return 1;
}

platform::Point CMapUnitMotionVO::PlacePoint() const {
    // The record is used without a null test, so each caller makes sure of it first; FollowUnit
    // does so through IsStillInUnit.
    const platform::Point unit = GetRecord()->GetUnitPoint();
    return {unit.x + place_.x, unit.y + place_.y};
}

// The new sprite is made before anything is changed, so on failure the figure keeps its old look,
// pose and direction. Refusing changes after the fall keeps a late SetPose or SetDirection from
// bringing the figure back up.
bool CMapUnitMotionVO::ChangeSprite(int kind, int pose, int direction) {
    if (fade_ > 0 || pose_ == kFallenPose) {
        return false;
    }
    CUnitSprite* sprite = CreateFigureSprite(kind, pose, direction);
    if (sprite == nullptr) {
        return false;
    }
    // A new sprite knows nothing of the covered overlay or the tint, so both are copied before the
    // old one is let go.
    if (auto* old = dynamic_cast<CUnitSprite*>(GetSprite())) {
        sprite->SetOverlayBits(old->GetOverlayBits(), true);
        sprite->SetTintBits(old->GetTintBits(), true);
    }
    // A new direction of the same pose goes on with the pattern it shows; a
    // new pose starts from its first.
    if (pose == pose_) {
        sprite->SetFrame(GetFrame());
    }
    if (CDIB* old = DetachSprite()) {
        old->Release();
    }
    SetSprite(sprite);
    kind_ = kind;
    pose_ = pose;
    direction_ = direction;
    // The flag follows the pose shown, so it is set or cleared on every change.
    if (pose == kLastPose) {
        userFlags_ |= kPose7Shown;
    } else {
        userFlags_ &= ~kPose7Shown;
    }
    return true;
}

void CMapUnitMotionVO::SetIdlePattern() {
    if (GetPatternCount() == 0) {
        return;
    }
    // Other poses start from their first pattern with a fresh clock, so a one-shot action plays in
    // full.
    if (pose_ != kStandingPose) {
        SetFrame(0);
        ResetClock();
        return;
    }
    // A standing crowd does not move in step.
    SetFrame(rnd(GetPatternCount()));
    // The leader keeps the plain interval; the others get a random extra drawn from their sway
    // factor, so they drift apart over time.
    SetInterval(IsLeader() ? kInterval : kInterval + rnd(GetSwayFactor()));
}

int CMapUnitMotionVO::SetPose(int pose) {
    // ChangeSprite stores the new pose, which SetIdlePattern then reads, so the order matters.
    if (pose == pose_ || !ChangeSprite(kind_, pose, direction_)) {
        return 0;
    }
    SetIdlePattern();
    return 1;
}

int CMapUnitMotionVO::SetDirection(int direction) {
    // Wrapping lets callers pass direction_ + 1 or - 1 without a check. The pattern runs on, as
    // the pose stays the same.
    direction = WrapDirection(direction);
    if (direction == direction_ || !ChangeSprite(kind_, pose_, direction)) {
        return 0;
    }
    return 1;
}

int CMapUnitMotionVO::ApplyPartLook(int kind, int pose, int direction) {
    if (kind == kind_ && pose == pose_ && direction == direction_) {
        return 0;
    }
    // Changes all three with one new sprite instead of one for each.
    return ChangeSprite(kind, pose, direction) ? 1 : 0;
}

platform::Point CMapUnitMotionVO::DrawPoint(platform::Point point) {
    // Higher ground lifts the picture. Point (300, 200) on land 12 high with anchor (16, 40) draws
    // at (284, 148).
    return {point.x - anchor_.x, point.y - map_->LandHeightAt(point) - anchor_.y};
}

void CMapUnitMotionVO::MoveTo(platform::Point point) {
    // base_ is kept without the sway, so Sway can call this with base_ again and again without the
    // offset adding up.
    base_ = point;
    const platform::Point swayed{point.x + sway_.x, point.y + sway_.y};
    const platform::Point draw = DrawPoint(swayed);
    if (draw.x != x_ || draw.y != y_) {
        SetPosition(draw.x, draw.y);
    }
    // The layer comes from the ground point without land height or anchor, so a figure on a hill
    // keeps its depth order.
    SetLayer(swayed.y + kLayerBase);
    UpdateCovered();
}

// A lower percentage means more sway. At 70, part 0 gets 2 * 30 = 60 and the other parts 30,
// except their first figure, which stays at 0. Without a record the result is 0.
int CMapUnitMotionVO::GetSwayFactor() const {
    const IMapObjectDisplay* record = GetRecord();
    const int still = record != nullptr ? record->GetPercentage() : 100;
    if (part_ == 0) {
        return std::clamp(2 * (100 - still), 0, 100);
    }
    return index_ != 0 ? std::clamp(100 - still, 0, 100) : 0;
}

int CMapUnitMotionVO::GetMotionRow() const {
    const IMapObjectDisplay* record = GetRecord();
    if (record == nullptr) {
        return -1;
    }
    const int row = record->GetActionCode() - kFirstMotionCode;
    return row >= 0 && row < kMotionRowCount ? row : -1;
}

int CMapUnitMotionVO::GetMaxTurns() const {
    const IMapObjectDisplay* record = GetRecord();
    // The number of single turns RandomTurn makes before it gives up on its target.
    return record != nullptr && (record->GetDisplayFlags() & IMapObjectDisplay::kEngaged) != 0 ? 1
                                                                                               : 3;
}

int CMapUnitMotionVO::GetPlaceDirection() const {
    // The direction from the unit's point out to the figure's place.
    return DirectionOfVector(CIntPoint(place_.x, place_.y));
}

int CMapUnitMotionVO::GetUnitDirection() const {
    const IMapObjectDisplay* record = GetRecord();
    return record != nullptr ? record->GetFacing() : 0;
}

void CMapUnitMotionVO::Sway() {
    // The phase wraps at 256. Parts 0 and 1 advance by 6, parts 2 and 3 by 7 and part 4 by 8, so
    // the parts drift out of step.
    swayPhase_ = static_cast<std::uint8_t>(swayPhase_ + part_ / 2 + 6);
    const int s = PulseSine(swayPhase_);
    const int row = GetMotionRow();
    const int amplitude =
        row >= 0 ? kSwayAmplitude[static_cast<std::size_t>(row)] : kStillSwayAmplitude;
    // b is a percentage of the figure's distance from the unit's point. With s = 256, factor 60
    // and amplitude 35 it is 256 * 60 * 35 / 25600 = 21, so a place of (40, -20) sways by (8, -4).
    const int b = (s + 256) / 2 * GetSwayFactor() * amplitude / 25600;
    sway_ = {b * place_.x / 100, b * place_.y / 100};
    MoveTo(base_);
}

// True means a motion row is running, even if nothing turned on this step; Advance then leaves out
// the random turn. The leader and row 4 return true without turning.
bool CMapUnitMotionVO::FacingJitter() {
    const int row = GetMotionRow();
    if (row < 0) {
        jitterCountdown_ = 0;
        return false;
    }
    if (IsLeader()) {
        return true;
    }
    if (jitterCountdown_ > 0) {
        --jitterCountdown_;
    } else if (row < static_cast<int>(kJitterRows.size())) {
        const JitterRow& jitter = kJitterRows[static_cast<std::size_t>(row)];
        SetDirection(direction_ + jitter.turn[part_]);
        jitterCountdown_ = jitter.countdown;
    }
    return true;
}

void CMapUnitMotionVO::ResetTurn() {
    // A count of 0 makes the next RandomTurn choose a new target.
    turnCount_ = 0;
    turnTarget_ = 0;
    turnCountdown_ = 0;
}

void CMapUnitMotionVO::RandomTurn() {
    // The leader keeps its facing; the others look about.
    if (part_ == 0) {
        return;
    }
    if (turnCountdown_ > 0) {
        --turnCountdown_;
        return;
    }
    // A turn is under way. The count starts at 1 and grows with each step, so a limit of 3 allows
    // three steps before the figure waits and heads back to the unit's facing.
    if (turnCount_ > 0 && direction_ != turnTarget_) {
        if (turnCount_ > GetMaxTurns()) {
            turnCountdown_ = 10 + RandomWithSeed(part_, 15);
            turnTarget_ = GetUnitDirection();
            turnCount_ = 1;
        }
    } else {
        // With no turn under way the figure waits, then turns outward, or back to the unit's
        // facing if it already looks outward.
        turnCountdown_ = 10 + RandomWithSeed(part_, 5);
        const int place = GetPlaceDirection();
        turnTarget_ = direction_ == place ? GetUnitDirection() : place;
        turnCount_ = 1;
    }
    // A target chosen just above has set a wait, so the first step comes in a later call. Each
    // step then waits three calls before the next, and a tie between the two ways goes to
    // direction_ - 1.
    if (turnCountdown_ == 0 && direction_ != turnTarget_) {
        const bool clockwise = DirectionDistance(direction_ + 1, turnTarget_) <
                               DirectionDistance(direction_ - 1, turnTarget_);
        SetDirection(clockwise ? direction_ + 1 : direction_ - 1);
        ++turnCount_;
        turnCountdown_ = 3;
    }
}

void CMapUnitMotionVO::StartIdleAction(int repeats, int pose, int sound, int min, int max) {
    idleRepeats_ = repeats;
    idlePose_ = pose;
    idleSound_ = sound;
    idleMin_ = min;
    idleMax_ = max;
    idleCountdown_ = min + rnd(max - min);
    // The first action plays at once and counts as one of the repeats; its PlayIdleStep draws a
    // new wait over the one set above. With 0 repeats nothing plays.
    if (repeats > 0) {
        PlayIdleStep();
    }
}

void CMapUnitMotionVO::DropMode() {
    // Stops further repeats but leaves the pose on show, which Advance finishes by itself.
    idleRepeats_ = 0;
    target_ = nullptr;
    userFlags_ &= ~kIdleRunning;
}

int CMapUnitMotionVO::IdleStep() {
    if (idleCountdown_ > 0) {
        --idleCountdown_;
        return 0;
    }
    PlayIdleStep();
    return 1;
}

void CMapUnitMotionVO::PlayIdleStep() {
    idleCountdown_ = idleMin_ + rnd(idleMax_ - idleMin_) + kIdleExtraWait;
    // Counted down before the flag is set, so kIdleRunning is already clear while the last repeat
    // plays.
    --idleRepeats_;
    SetPose(idlePose_);
    if (idleSound_ != -1 && (IsLeader() || rnd(kIdleSoundChance) == 0)) {
        platform::Service<IMediaManager>::Get().PlaySoundAt(idleSound_, base_.x, base_.y, -1, 0);
    }
    if (idleRepeats_ > 0) {
        userFlags_ |= kIdleRunning;
    } else {
        userFlags_ &= ~kIdleRunning;
    }
}

void CMapUnitMotionVO::Fall(int kind) {
    // Must not be 0, since Advance and FollowUnit take a nonzero state as fallen. Kind 2 falls
    // facing outward from the unit.
    state_ = kind;
    const int direction = kind == 2 ? GetPlaceDirection() : direction_;
    ChangeSprite(kind_, kFallenPose, direction);
    // The figure lives on without its unit, so later steps must not need the record. Clearing the
    // tag as well ends its link to the unit's display objects.
    Attach(nullptr);
    tag_ = 0;
    userFlags_ = kFallenFlags;
}

void CMapUnitMotionVO::PrefillTrail(int count) {
    trail_.Clear();
    if (GetRecord() == nullptr) {
        return;
    }
    const platform::Point place = PlacePoint();
    for (int i = 0; i < count; ++i) {
        // Each copy of the present place delays the figure by one step when the unit sets off, so
        // a larger count makes it start later.
        trail_.Push(place);
    }
}

bool CMapUnitMotionVO::IsStillInUnit() const {
    const IMapObjectDisplay* record = GetRecord();
    if (record == nullptr) {
        return false;
    }
    // Values out of range become 0, so GetFigureCount is asked for layouts 0-6 and known kinds
    // alone.
    const auto inRange = [](int value, int count) {
        return value >= 0 && value < count ? value : 0;
    };
    const int layout = inRange(record->GetFormationLayout(), 7);
    const int kind = inRange(record->GetFigureKind(part_), kFigureKindCount);
    const int firstKind = inRange(record->GetFigureKind(0), kFigureKindCount);
    return index_ < map_->GetFigureCount(layout, part_, kind, firstKind);
}

int CMapUnitMotionVO::FollowUnit() {
    if (state_ != 0) {
        return 1;
    }
    // A figure whose index is past the part's present count gets 0 here, as does one without a
    // record.
    if (!IsStillInUnit()) {
        return 0;
    }
    const platform::Point target = PlacePoint();
    if (target.x == base_.x && target.y == base_.y) {
        return 1;
    }
    if (IsLeader()) {
        MoveTo(target);
        return 1;
    }
    platform::Point next;
    // Popping before pushing keeps the trail at the same length. With three places queued, a
    // target pushed now is reached three calls later.
    if (trail_.Pop(&next) != 0) {
        MoveTo(next);
    }
    // Tells Advance to walk off the remaining places after the unit has stopped.
    userFlags_ |= kTrailInUse;
    trail_.Push(target);
    return 1;
}

int CMapUnitMotionVO::FollowAnchor(int /*rebuild*/) {
    return FollowUnit();
}

void CMapUnitMotionVO::UpdateCovered() {
    const platform::Point square = map_->ScreenToSquare({base_.x + sway_.x, base_.y + sway_.y});
    CIntPoint squares[2] = {CIntPoint(square.x + 1, square.y + 1), CIntPoint()};
    squares[1] = squares[0];
    StepInDirection(squares[1], 3, 1);
    bool covered = false;
    for (int i = 0; i < 2; ++i) {
        const IMapObjectDisplay* building = map_->GetBuildingAt({squares[i].x, squares[i].y});
        if (building == nullptr || !building->IsShown()) {
            continue;
        }
        const int kind = building->GetBuildingKind();
        // Only the larger buildings reach over the second square.
        if (i == 1 && kind != 0 && (kind < 2 || kind > 5)) {
            continue;
        }
        const CIntRect rect = building->GetGridRect();
        if (!rect.ContainsPoint(squares[i])) {
            continue;
        }
        if (kind != 0) {
            covered = true;
            break;
        }
        // A city hides the figure only well inside its walls.
        if (rect.Inflated(-1).ContainsPoint(squares[0])) {
            covered = true;
            break;
        }
    }
    // Written on every call, so the overlay also goes away when the figure steps out from cover.
    SetUnitSpriteOverlay(this, 1, covered);
}

int CMapUnitMotionVO::Advance(int* pattern, int* x, int* y, int* z, int /*steps*/) {
    ConsumeCycles(1);
    const auto report = [&] {
        *pattern = GetFrame();
        *x = x_;
        *y = y_;
        *z = layer_;
        return 1;
    };
    // Fading skips movement and patterns. The level falls to 0 at kFadeSteps, and the call after
    // that returns 0 to end the figure.
    if (fade_ > 0) {
        ++fade_;
        if (fade_ > kFadeSteps) {
            return 0;
        }
        const int level = 255 - fade_ * 255 / kFadeSteps;
        SetDrawFlags(static_cast<std::uint32_t>(level) << 8 | kDrawAlpha);
        Invalidate();
        return report();
    }
    // A fallen figure has no record, so following, swaying and idling are left out.
    if (state_ == 0) {
        bool moved = false;
        if (map_->IsMarchHeld()) {
            moved = true;
        } else if ((userFlags_ & kMarching) != 0 || (userFlags_ & kTrailInUse) == 0) {
            Sway();
        } else {
            platform::Point next;
            if (trail_.Pop(&next) != 0) {
                MoveTo(next);
            }
            // Once the trail is empty the flag goes, and the next step sways again.
            if (trail_.IsEmpty()) {
                userFlags_ &= ~kTrailInUse;
            }
            moved = true;
        }
        if (FacingJitter()) {
            moved = true;
        }
        if (idleRepeats_ > 0) {
            // Returns without stepping the pattern, so a pose just begun shows its first one.
            if (IdleStep() == 1) {
                return report();
            }
            ResetTurn();
        } else if (!moved && pose_ == kStandingPose) {
            RandomTurn();
        } else {
            ResetTurn();
        }
    }
    const int count = GetPatternCount();
    const int current = GetFrame();
    if (current + 1 < count) {
        SetFrame(current + 1);
        return report();
    }
    if (state_ != 0) {
        // The last pattern has been shown. A fade above 0 takes the branch at the top from the
        // next call on, so the sound below plays once.
        ++fade_;
        SetInterval(kInterval);
        if (IsLeader()) {
            const platform::Point foot = GetFootPoint();
            platform::Service<IMediaManager>::Get().PlaySoundAt(kFallSound, foot.x, foot.y, -1, 0);
        }
        return report();
    }
    // One-shot poses end in the standing pose; standing and marching start over.
    if (pose_ != kStandingPose && pose_ != kMarchingPose) {
        SetPose(kStandingPose);
        return report();
    }
    SetFrame(0);
    return report();
}
