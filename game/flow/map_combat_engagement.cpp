// An attacker meets the defender: the two leaders' lines over their units,
// the log lines, the engaged and under-attack marks, and the relation that
// the fight wears down.

#include <algorithm>

#include "game/flow/flow_shared.h"
#include "game/flow/map_combat.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

// The leaders' lines over their units.
constexpr uint32_t kPlaceLine = 10177;
constexpr uint32_t kObstacleLine = 11055;
constexpr uint32_t kSiegeFormationLine = 10065;
// Formations 8, 10 and 11 have a line each, in this order.
constexpr uint32_t kCavalryFormationLines[] = {10074, 10083, 10092};
constexpr uint32_t kEmptyPlaceLine = 10101;
constexpr uint32_t kFleetLineA = 10110;
constexpr uint32_t kFleetLineB = 10119;
constexpr uint32_t kRashLeaderLine = 10128;
constexpr uint32_t kFirstOfManyLine = 10135;
constexpr uint32_t kStrongerLine = 10144;
constexpr uint32_t kWeakerLine = 10155;
constexpr uint32_t kEvenLine = 10166;
constexpr uint32_t kFleetDefenceLine = 10186;
constexpr uint32_t kHoldAgainstManyLine = 10204;
constexpr uint32_t kDefenderStrongerLine = 10222;
constexpr uint32_t kDefenderWeakerLine = 10213;
constexpr uint32_t kDefenderEvenLine = 10233;

// The log lines.
constexpr uint32_t kEngagedText = 9635;
constexpr uint32_t kUnitsClashText = 9636;
constexpr uint32_t kPlaceAttackedText = 9637;
constexpr uint32_t kPlaceAssailedText = 9639;

// A siege formation only changes the speech when the other side is a place; in the field its
// leader falls through to the ordinary lines.
constexpr int kSiegeFormation = 9;
// Sizes: twice the other side, with at least this many soldiers.
constexpr int kLargeArmy = 3000;

// Relations above this wear down in a fight, by at least 1 and by all above
// the second value.
constexpr int kRelationWornAbove = 19;
constexpr int kRelationKeptBelow = 39;

// The -1 for a missing formation matches none of the formation numbers tested below, so such a
// side gets only lines that do not depend on formation.
int FormationIndexOf(const CMapObjectData* object) {
    const CJinkeiData* formation = object->GetCurrentFormation();
    return formation != nullptr ? formation->GetIndex() : -1;
}

// 0, 1, 2 for formations 8, 10, 11; -1 for any other.
int CavalryLineIndex(int g) {
    // The result is used directly as an index into kCavalryFormationLines, so a new case here
    // needs an entry at the same position there.
    switch (g) {
        case 8:
            return 0;
        case 10:
            return 1;
        case 11:
            return 2;
        default:
            return -1;
    }
}

// A place without a unit record counts as empty, just like one whose unit has no officers.
bool HasNoOfficers(const CMapObjectData* object) {
    const CUnitData* unit = object->GetUnit();
    return unit == nullptr || unit->Officers().empty();
}

// One side as it stands when the engagement is announced. The pointers are borrowed, and the
// defender's leader may be invalid while the attacker's line is being built.
struct SideView {
    CMapObjectData* object;
    CPersonData* leader;
    int formation;
    int soldiers;
};

// The first matching test wins, so the order ranks the lines: what the sides are comes first, then
// formation, then the leader's character, then numbers. The caller has already checked a.leader,
// which is dereferenced here; d.leader is only passed on.
WorldMessage AttackerLine(const SideView& a, const SideView& d, bool othersWaiting) {
    const int cavalry = CavalryLineIndex(a.formation);
    if (IsPlace(a.object)) {
        return {kPlaceLine, {a.leader, d.leader}};
    }
    if (d.object->IsObstacleBuilding()) {
        return {kObstacleLine, {a.leader, d.object}};
    }
    // Tested before the empty place, so a siege formation keeps its own line even when nobody
    // holds the place.
    if (a.formation == kSiegeFormation && IsPlace(d.object)) {
        return {kSiegeFormationLine, {a.leader, d.object}};
    }
    // The cavalry >= 0 test also guards the array, as -1 stands for any other formation.
    if (cavalry >= 0 && (IsPlace(d.object) || IsWaterFormation(d.formation))) {
        return {kCavalryFormationLines[cavalry], {a.leader}};
    }
    // Names the place itself, since a place without officers has no leader to address.
    if (IsPlace(d.object) && HasNoOfficers(d.object)) {
        return {kEmptyPlaceLine, {a.leader, d.object}};
    }
    if (a.formation == 20 || a.formation == 22 || a.formation == 23) {
        return {kFleetLineA, {a.leader, d.leader}};
    }
    if (a.formation == 21 || a.formation == 26) {
        return {kFleetLineB, {a.leader, d.leader}};
    }
    const int personality = a.leader->GetPersonality();
    if (a.leader->GetUnitRow() == 0 && (personality == 0 || personality == 1)) {
        return {kRashLeaderLine, {a.leader, d.leader}};
    }
    // Outranks the comparison of numbers: with others waiting, even an army of twice the size gets
    // this line.
    if (othersWaiting) {
        return {kFirstOfManyLine, {a.leader, d.leader}};
    }
    // With 6000 against 3000 this matches, since 6000 >= 2 * 3000 and 6000 >= 3000. With 2000
    // against 500 the even line follows, because the speaker's own army is under the minimum.
    if (a.soldiers >= 2 * d.soldiers && a.soldiers >= kLargeArmy) {
        return {kStrongerLine, {a.leader, d.leader}};
    }
    // The minimum again applies to the speaker's side, and the comparison is strict: 3000 against
    // 6001 is weaker, 3000 against 6000 is even, and 2000 against 9000 is even too.
    if (2 * a.soldiers < d.soldiers && a.soldiers >= kLargeArmy) {
        return {kWeakerLine, {a.leader, d.leader}};
    }
    return {kEvenLine, {a.leader, d.leader}};
}

// The reply, with the roles swapped: d speaks and a is addressed. It is a first-match ladder like
// AttackerLine, but has no tests for obstacles, empty places or the leader's personality.
WorldMessage DefenderLine(const SideView& a, const SideView& d, bool othersWaiting) {
    const int cavalry = CavalryLineIndex(d.formation);
    if (IsPlace(d.object)) {
        return {kPlaceLine, {d.leader, a.leader}};
    }
    if (cavalry >= 0 && (IsPlace(a.object) || IsWaterFormation(a.formation))) {
        return {kCavalryFormationLines[cavalry], {d.leader}};
    }
    if (d.formation == kSiegeFormation && IsPlace(a.object)) {
        return {kSiegeFormationLine, {d.leader, a.object}};
    }
    // Both sides must be in water formations here, whereas the attacker's fleet lines look only at
    // the speaker's own formation.
    if ((d.formation == 20 || d.formation == 22 || d.formation == 23) &&
        IsWaterFormation(a.formation)) {
        return {kFleetDefenceLine, {d.leader, a.leader}};
    }
    if (othersWaiting) {
        return {kHoldAgainstManyLine, {d.leader, a.leader}};
    }
    if (d.soldiers >= 2 * a.soldiers && d.soldiers >= kLargeArmy) {
        return {kDefenderStrongerLine, {d.leader, a.leader}};
    }
    if (2 * d.soldiers < a.soldiers && d.soldiers >= kLargeArmy) {
        return {kDefenderWeakerLine, {d.leader, a.leader}};
    }
    return {kDefenderEvenLine, {d.leader, a.leader}};
}

// The attacker's unit names its target with both ids: it has reached the
// object it set out for.
void MarkTargetReached(CUnitData* unit) {
    // The unit is null when the attacker has no combat unit, and a flag already set needs no
    // second look.
    if (unit == nullptr || (unit->GetFlags() & CUnitData::kFlagAttackAnnounced) != 0) {
        return;
    }
    const CMapObjectData* target = GetMapObjectById(unit->GetOrderTargetId());
    // The ids are compared through the objects they resolve to, and the validity check keeps two
    // ids that resolve to nothing from counting as a match.
    if (IsValidData(target) && target == GetMapObjectById(unit->GetOrderSecondId())) {
        unit->SetFlags(CUnitData::kFlagAttackAnnounced, true);
    }
}

}  // namespace

// The log entries depend on the engaged marks as they were before this meeting, so the marks are
// set only after the entries that test them. Speech, log and marks need the sides to be adjacent;
// the relation and the target mark are handled at any distance.
void CMapCombatProcess::AnnounceEngagement(CMapObjectData* attacker, CMapObjectData* defender,
                                           bool othersWaiting) {
    if (!IsValidData(attacker) || !IsValidData(defender)) {
        return;
    }
    auto* fA = dynamic_cast<CForceData*>(attacker->GetForce());
    auto* fD = dynamic_cast<CForceData*>(defender->GetForce());
    const SideView a{attacker, attacker->GetLeader(), FormationIndexOf(attacker),
                     attacker->GetSoldiers()};
    const SideView d{defender, defender->GetLeader(), FormationIndexOf(defender),
                     defender->GetSoldiers()};
    IWorldMessages& messages = WorldMessages();
    if (attacker->IsWithinSquaresOf(defender, 1) != 0) {
        // The leaders speak only if the attacker is not yet actively engaged, the defender belongs
        // to a valid force and the attacker has a leader to speak.
        if (attacker->IsEngagedActive() == 0 && IsValidData(fD) && IsValidData(a.leader)) {
            messages.QueueMapPairMessage(AttackerLine(a, d, othersWaiting), a.leader,
                                         CombatUnitOf(attacker), ColourOf(fA), 0);
            // The reply sits inside the attacker's branch, so a defender never speaks unless the
            // attacker has spoken first.
            if (IsValidData(d.leader)) {
                messages.QueueMapPairMessage(DefenderLine(a, d, othersWaiting), d.leader,
                                             CombatUnitOf(defender), ColourOf(fD), 0);
            }
        }
        // Must run before SetEngaged below: a unit already marked as engaged adds no further
        // entry. An attacking place adds none either.
        if (attacker->IsUnitKind() && attacker->IsEngaged() == 0) {
            if (IsPlayerRealm(fA)) {
                messages.QueueMapMessageInListMode({kEngagedText, {a.leader}}, kNewsEntry,
                                                   attacker->GetSquare(), fA);
            } else if (!IsPlayerRealm(fD)) {
                // Reached only when neither side is the player's realm, hence the plain notice
                // without a force. A defender that is neither a garrisoned building nor a unit
                // leaves no entry.
                if (defender->IsGarrisonedBuilding()) {
                    messages.QueueMapMessageInListMode({kPlaceAssailedText, {a.leader, defender}},
                                                       kNoticeEntry, attacker->GetSquare(),
                                                       nullptr);
                } else if (defender->IsUnitKind()) {
                    messages.QueueMapMessageInListMode({kUnitsClashText, {a.leader, d.leader}},
                                                       kNoticeEntry, attacker->GetSquare(),
                                                       nullptr);
                }
            }
        }
        attacker->SetEngaged(1);
        // Covers the player's realm as defender, which the attacker's branch above leaves out. The
        // entry is placed at the defender's square and names the defender's side.
        if (defender->IsEngaged() == 0 && IsPlayerRealm(fD)) {
            if (defender->IsUnitKind()) {
                messages.QueueMapMessageInListMode({kEngagedText, {d.leader}}, kNewsEntry,
                                                   defender->GetSquare(), fD);
            } else if (defender->IsGarrisonedBuilding()) {
                messages.QueueMapMessageInListMode({kPlaceAttackedText, {defender}}, kNewsEntry,
                                                   defender->GetSquare(), fD);
            }
        }
        defender->SetUnderAttack(1);
    }
    // Both forces must be valid, as a side without one has no relation to wear down.
    if (IsValidData(fA) && IsValidData(fD)) {
        const int relation = fA->GetRelationWith(fD);
        if (relation > kRelationWornAbove) {
            // A relation of 60 loses 21 and lands on 39; from 39 down it loses 1 per call, so 25
            // becomes 24. At 19 the test above no longer passes and the fight costs nothing more.
            fA->ChangeRelation(fD, -std::max(1, relation - kRelationKeptBelow), false);
        }
    }
    // CombatUnitOf gives null for an attacker that is neither a unit nor a building, which
    // MarkTargetReached accepts.
    MarkTargetReached(CombatUnitOf(attacker));
}
