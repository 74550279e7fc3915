/*
 * Plays attacks, works and falling rocks on the map. An animation record looks up the map data of
 * its actor and target, hands them to the matching Play function and reports kAnimeDone in the
 * same call, having done nothing when either is null. A unit's attack picks figure actions from
 * two tables by figure kind, then launches missiles with clash sounds. Nothing here waits: the
 * pace of a volley comes from the delay handed over with each missile and sound.
 */
#include "map/anime/anime_attack_records.h"

#include <array>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/geometry.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_vo_controller.h"
#include "map/objects/unit_tables.h"
#include "platform/service.h"
#include "scenes/effects/arrow_motion_vo.h"
#include "scenes/effects/rakuseki_motion_vo.h"

namespace {

// One row of the strike or the hit table: up to three actions.
struct ActionRow {
    // Only the first count entries are choices; the rest are zeros filled in by the initialiser
    // and must not be picked.
    int count;
    std::array<int, 3> actions;
};

// The row number is the figure kind, so the order of the rows matters, here and in kHitTable.
constexpr std::array<ActionRow, kUnitKindCount> kStrikeTable = {{
    {1, {3}},       {1, {3}},    {1, {3}}, {1, {3}}, {1, {3}},  // 0-4
    {2, {3, 4}},    {2, {3, 4}},                                // 5, 6
    {3, {3, 4, 5}},                                             // 7
    {1, {5}},       {1, {5}},                                   // 8, 9
    {1, {6}},                                                   // 10
    {1, {5}},                                                   // 11
    {1, {4}},                                                   // 12
    {1, {7}},                                                   // 13
    {1, {5}},                                                   // 14
    {1, {4}},                                                   // 15
    {1, {5}},                                                   // 16
    {1, {4}},                                                   // 17
    {1, {5}},                                                   // 18
    {2, {5, 4}},                                                // 19
}};

// A count of 0 means the kind has no hit action: its parts are skipped, and a unit of kind 5, for
// one, then launches nothing in the hit style.
constexpr std::array<ActionRow, kUnitKindCount> kHitTable = {{
    {1, {5}}, {1, {5}}, {1, {5}}, {1, {5}}, {1, {5}},  // 0-4
    {0, {}},                                           // 5
    {1, {5}}, {1, {5}}, {1, {5}}, {1, {5}},            // 6-9
    {0, {}},                                           // 10
    {1, {5}},                                          // 11
    {0, {}},                                           // 12
    {1, {7}},                                          // 13
    {1, {5}},                                          // 14
    {0, {}},                                           // 15
    {1, {5}},                                          // 16
    {0, {}},                                           // 17
    {1, {5}}, {1, {5}},                                // 18, 19
}};

// The stone thrower's kind: one stone, thrown after its wait.
constexpr int kStoneThrowerKind = 13;
constexpr int kStoneThrowSound = 70;
constexpr int kStoneWaitChoices = 5;
constexpr int kStoneWaitStepMs = 100;
// Added to the figure's wait before the stone leaves: waits of 0 to 4 steps give 500 to 900 ms.
constexpr int kStoneLeadMs = 500;
// The kind whose strike against a building sounds otherwise.
constexpr int kSiegeKind = 12;
constexpr int kSiegeOnBuildingSound = 72;
// From this kind on, and for kind 14, every missile leaves from the first
// part's leader.
constexpr int kShipKind = 16;
constexpr int kSingleShooterKind = 14;
// The clash sounds: 64 and the two that follow, 200 ms apart.
constexpr int kClashSound = 64;
// Serves twice: as the number of sounds to pick from and as the one-in-three chance in
// ClashSounds.
constexpr int kClashSoundChoices = 3;
constexpr int kMissileSpacingMs = 200;
constexpr int kBuildingShootingPoints = 8;
// The figures' modes: 2 strikes with a sound, 1 takes hits.
constexpr int kStrikeMode = 2;
constexpr int kHitMode = 1;
constexpr int kActionMinWait = 0;
constexpr int kActionMaxWait = 3;
// Only the kinds below this one turn toward their target.
constexpr int kTurningKindLimit = 16;

// Works.
constexpr int kWorkingAction = 1;
constexpr int kWorksFailedSound = 23;
constexpr int kSoundFadeSteps = 6;

int Pick(const std::array<ActionRow, kUnitKindCount>& table, int figureKind) {
    if (figureKind < 0 || figureKind >= kUnitKindCount) {
        return -1;
    }
    const ActionRow& row = table[static_cast<std::size_t>(figureKind)];
    // An empty row must not reach rnd or the array; the -1 makes the figure loop skip the part.
    if (row.count == 0) {
        return -1;
    }
    return row.actions[static_cast<std::size_t>(rnd(row.count))];
}

// A figure counts as present when the controller can give its position; the point itself is thrown
// away.
bool HasFigure(MapVOController& controller, const CKeldMapData& record, int part) {
    platform::Point unused{};
    return controller.GetFigurePosition(&unused, &record, part, 0) != 0;
}

// The clash sounds of a volley: one with the first missile, then a one-in-
// three chance from the third on, and a second one with the last when only
// one has sounded.
class ClashSounds {
public:
    ClashSounds(MapVOController& controller, const CKeldMapData& actor, const CKeldMapData& target,
                int last)
        : controller_(controller), actor_(actor), target_(target), last_(last) {}

    // i is the number of the part or shooting point, not a count of missiles, and callers leave
    // out numbers that launch nothing. Number 1 stays silent unless it is the last. The last is
    // certain to sound only if exactly one sound went before; otherwise it has the usual chance.
    void At(int i, int delayMs) {
        if (i == 0 || (i > 1 && rnd(kClashSoundChoices) == 0) || (i == last_ && queued_ == 1)) {
            controller_.QueueSound(kClashSound + rnd(kClashSoundChoices), actor_.GetScreenPoint(),
                                   actor_.GetKey(), target_.GetKey(), delayMs);
            ++queued_;
        }
    }

private:
    MapVOController& controller_;
    const CKeldMapData& actor_;
    const CKeldMapData& target_;
    int last_;
    int queued_ = 0;
};

void PlayUnitAttack(MapVOController& controller, CKeldMapUnitData& actor, CKeldMapData& target,
                    int style) {
    // Part 0 sets the kind for the whole unit; the figure loop below skips parts of another kind.
    const int kind = actor.GetFigureKind(0);
    if (kind < 0 || kind >= kUnitKindCount) {
        return;
    }
    if (kind == kStoneThrowerKind) {
        // One random wait is both the lowest and the highest wait of the figure and also goes into
        // the stone's delay, which keeps the two in step: a wait of 3 gives 300 + 500 = 800 ms.
        // The style plays no part for this kind.
        const int wait = rnd(kStoneWaitChoices);
        if (!HasFigure(controller, actor, 0)) {
            return;
        }
        controller.StartFigureAction(&actor, 0, &target, kHitMode, PickHitAction(kind),
                                     kStoneThrowSound, wait, wait);
        static_cast<void>(
            LaunchStoneAt(controller, actor, target, wait * kStoneWaitStepMs + kStoneLeadMs));
        return;
    }
    // Turns true once a part with an action also has a figure; otherwise no missile or clash sound
    // follows.
    bool started = false;
    for (int part = 0; part < IMapObjectDisplay::kPartCount; ++part) {
        if (actor.GetFigureKind(part) != kind) {
            continue;
        }
        int action = -1;
        int mode = 0;
        int sound = -1;
        if (style == kAttackStrike) {
            action = PickStrikeAction(kind);
            if (action < 0) {
                continue;
            }
            sound = kind == kSiegeKind && !target.IsUnit() ? kSiegeOnBuildingSound
                                                           : GetUnitSound(kind, kUnitSoundStrike);
            mode = kStrikeMode;
        } else if (style == kAttackHit) {
            action = PickHitAction(kind);
            if (action < 0) {
                continue;
            }
            mode = kHitMode;
        } else {
            continue;
        }
        actor.SetPartAction(action, part);
        if (HasFigure(controller, actor, part)) {
            started = true;
        }
        controller.StartFigureAction(&actor, part, &target, mode, action, sound, kActionMinWait,
                                     kActionMaxWait);
    }
    if (!started) {
        return;
    }
    const bool fromLeader = kind == kSingleShooterKind || kind >= kShipKind;
    ClashSounds sounds(controller, actor, target, IMapObjectDisplay::kPartCount - 1);
    int delay = 0;
    for (int i = 0; i < IMapObjectDisplay::kPartCount; ++i) {
        platform::Point from{};
        // A part without a position is skipped and the delay stays put, so the volley has no gap:
        // with part 1 missing, part 0 shoots at 0 and part 2 at 200 ms. With fromLeader set, each
        // turn asks for part 0 instead.
        if (controller.GetFigurePosition(&from, &actor, fromLeader ? 0 : i, 0) == 0) {
            continue;
        }
        static_cast<void>(LaunchArrowAt(controller, from, target, delay));
        sounds.At(i, delay);
        delay += kMissileSpacingMs;
    }
}

void PlayBuildingAttack(MapVOController& controller, const CKeldMapData& actor,
                        const CKeldMapData& target) {
    ClashSounds sounds(controller, actor, target, kBuildingShootingPoints - 1);
    int delay = 0;
    for (int j = 0; j < kBuildingShootingPoints; ++j) {
        // A point that launches nothing uses up no delay; when all eight shoot, the last arrow
        // leaves at 1400 ms.
        if (LaunchBuildingArrow(controller, actor, target, j, delay) == 0) {
            continue;
        }
        sounds.At(j, delay);
        delay += kMissileSpacingMs;
    }
}

}  // namespace

int PickStrikeAction(int figureKind) {
    return Pick(kStrikeTable, figureKind);
}

int PickHitAction(int figureKind) {
    return Pick(kHitTable, figureKind);
}

// The style matters only for units; a building shoots its volley whatever the style.
void PlayAttack(MapVOController& controller, CKeldMapData& actor, CKeldMapData& target, int style) {
    if (actor.IsUnit()) {
        auto& unit = static_cast<CKeldMapUnitData&>(actor);
        if (unit.GetFigureKind(0) < kTurningKindLimit) {
            controller.TurnFiguresTo(&unit, unit.FaceToward(target.GetPosition()));
        }
        PlayUnitAttack(controller, unit, target, style);
        return;
    }
    PlayBuildingAttack(controller, actor, target);
}

// The controller may be null: the figures are then not moved, but the unit's part actions are
// still stored and the sounds still asked for.
void PlayWorks(MapVOController* controller, CKeldMapData& actor, const CKeldMapData& target,
               int success) {
    IMediaManager& media = platform::Service<IMediaManager>::Get();
    const platform::Point at = target.GetScreenPoint();
    if (success == 0) {
        // The working sound is started under the actor's key, so stopping by that key ends it. The
        // failure sound is given -1 instead of the key.
        media.StopSoundsOfOwner(actor.GetKey(), kSoundFadeSteps);
        static_cast<void>(media.PlaySoundAt(kWorksFailedSound, at.x, at.y, -1, 0));
        return;
    }
    if (actor.IsUnit()) {
        auto& unit = static_cast<CKeldMapUnitData&>(actor);
        const int facing = unit.FaceToward(target.GetPosition());
        if (controller != nullptr) {
            controller->TurnFiguresTo(&unit, facing);
        }
        for (int part = 0; part < IMapObjectDisplay::kPartCount; ++part) {
            unit.SetPartAction(kWorkingAction, part);
            if (controller != nullptr) {
                controller->SetFigureAction(&unit, kWorkingAction, part);
            }
        }
        // Sounds of earlier work are stopped before the new one starts below, or both could be
        // heard together.
        media.StopSoundsOfOwner(actor.GetKey(), kSoundFadeSteps);
    }
    // Past this point target is cast to a building, so a unit has to leave here.
    if (target.IsUnit()) {
        return;
    }
    const int loop = static_cast<const CKeldMapBuildingData&>(target).BuildingWorksSound();
    static_cast<void>(media.PlaySoundAt(loop, at.x, at.y, actor.GetKey(), 1));
}

void PlayRockAttack(MapVOController& controller, const CKeldMapData& actor,
                    const CKeldMapData& target, std::span<const std::int32_t> squares) {
    if (!controller.IsObjectShown(&actor, true)) {
        return;
    }
    const int width = GetMapWidth();
    std::vector<platform::Point> route;
    // A width of 0 would divide by zero, so the route then stays empty; SpawnFallingRocksAlong is
    // called all the same.
    if (width > 0) {
        for (const std::int32_t square : squares) {
            if (square >= 0) {
                // Squares are numbered row by row: with a width of 100, square 205 becomes column
                // 5, row 2. Negative numbers are left out.
                route.push_back({square % width, square / width});
            }
        }
    }
    static_cast<void>(SpawnFallingRocksAlong(controller, actor, target, route));
}

// --- The records ----------------------------------------------------------------

int CAnimeKougekiData::Execute(MapDisplayTable* table, MapVOController* controller) {
    CKeldMapData* actor = GetActorMapData(table);
    CKeldMapData* target = GetTargetMapData(table);
    if (controller != nullptr && actor != nullptr && target != nullptr) {
        PlayAttack(*controller, *actor, *target, style_);
    }
    return kAnimeDone;
}

int CAnimeHakaiData::Execute(MapDisplayTable* table, MapVOController* controller) {
    CKeldMapData* actor = GetActorMapData(table);
    CKeldMapData* target = GetTargetMapData(table);
    if (controller != nullptr && actor != nullptr && target != nullptr) {
        PlayAttack(*controller, *actor, *target, style_);
    }
    return kAnimeDone;
}

int CAnimeKousakuData::Execute(MapDisplayTable* table, MapVOController* controller) {
    CKeldMapData* actor = GetActorMapData(table);
    const CKeldMapData* target = GetTargetMapData(table);
    // The controller is not tested here, unlike in the other records, since PlayWorks copes with
    // null.
    if (actor != nullptr && target != nullptr) {
        PlayWorks(controller, *actor, *target, success_);
    }
    return kAnimeDone;
}

int CAnimeRakusekiKougekiData::Execute(MapDisplayTable* table, MapVOController* controller) {
    const CKeldMapData* actor = GetActorMapData(table);
    const CKeldMapData* target = GetTargetMapData(table);
    if (controller == nullptr || actor == nullptr || target == nullptr) {
        return kAnimeDone;
    }
    std::span<const std::int32_t> squares;
    // A negative count cast to size_t would become huge, so the span is set only for a positive
    // count and a list that is not null; otherwise an empty one is passed on.
    if (squares_ != nullptr && squareCount_ > 0) {
        squares = {squares_, static_cast<std::size_t>(squareCount_)};
    }
    PlayRockAttack(*controller, *actor, *target, squares);
    return kAnimeDone;
}
