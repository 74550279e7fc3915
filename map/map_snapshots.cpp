/*
 * Carries the state of buildings and units from the game world to the map's own display records.
 * The Take functions read a world object into a plain snapshot and answer 1, or 0 when there is
 * nothing to show. The Copy functions then write a snapshot over a record, and the Load functions
 * do both steps at once. The ChangeFlags functions compare a record with a newer snapshot and
 * answer a bit set of what differs, so they must run before that snapshot is copied into the
 * record. Texts are held in fixed fields that are cut to size and terminated on each copy.
 */
#include "map/map_snapshots.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "map/keld_map_data.h"
#include "map/map_geometry.h"
#include "map/map_shared.h"
#include "platform/codepage950.h"

namespace {

// The parameters the map shows beside its own fields.
constexpr int kBuildingValueCode = 34;
constexpr int kBuildingTextCode = 24;
constexpr int kUnitValueCode = 29;
constexpr int kUnitTextCode = 33;
constexpr int kUnitOwnTextCode = 26;
// The parameters behind a city's four values.
constexpr int kCityValueCodes[4] = {36, 50, 51, 53};

// A rectangle this many fifths wide holds the smallest crowd of figures.
constexpr int kCountClassBase = 4;
// Formations on water that carry a figure kind of their own; any other
// vessel shows as the plain boat.
constexpr int kFirstGroupA = 20;
constexpr int kLastGroupA = 26;
constexpr int kBoatKind = 16;
// Formations whose other parts march as plain foot.
constexpr int kFirstGroupB = 8;
constexpr int kLastGroupB = 11;
// Without a land formation a unit stands in the default one.
constexpr int kDefaultFormation = 27;
// The plain foot kind, and the guard kind it becomes under a realm of the
// highest official rank or of the imperial state title.
constexpr int kFootKind = 0;
constexpr int kGuardKind = 3;
constexpr int kHighestRank = 0;

// Indexed by formation number, 0 to 27, so the group limits above must move with it: formation 9
// gives kind 12, formation 22 gives 18, and the default formation 27 gives the plain foot kind 0.
constexpr int kFormationKinds[] = {0, 0, 0, 0, 0, 0, 0,  0,  14, 12, 13, 10, 0,  0,
                                   0, 4, 7, 6, 1, 2, 16, 17, 18, 19, 16, 16, 17, 0};

// The bounded, terminated copy of a text into a field: never a cut
// character at its end.
template <std::size_t N>
void CopyText(std::array<char, N>& field, std::string_view text) {
    // At most N - 1 bytes are kept and the field is cleared first, so a terminator remains and no
    // bytes of a longer earlier text are left behind.
    const std::string_view kept = platform::CutAtByteLimit(text, N - 1);
    field.fill('\0');
    std::memcpy(field.data(), kept.data(), kept.size());
}

template <std::size_t N>
std::string_view TextOf(const std::array<char, N>& field) {
    // The length is bounded by the field, so the read stops at its end even without a terminator.
    return std::string_view(field.data(), strnlen(field.data(), N));
}

// Clamps instead of wrapping: 40000 is kept as 32767, not as a negative number.
int16_t ToInt16(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

int ForceColourOf(const CForceData* force) {
    return IsValidData(force) ? force->GetColour() : kNoForceColour;
}

// The caller decides |shown|, since the rule differs: a building's garrison passes true, a unit
// works it out from its deployment and mission.
int DisplayFlagsOf(const CUnitData& unit, bool shown) {
    int flags = shown ? kDisplayShown : 0;
    if (unit.IsEngaged() != 0) {
        flags |= kDisplayEngaged;
    }
    if (unit.IsPlayerForce() != 0) {
        flags |= kDisplayPlayerForce;
    }
    return flags;
}

template <std::size_t F, std::size_t G>
void CopyLeaderNames(std::array<char, F>& family, std::array<char, G>& given,
                     const CPersonData* leader) {
    // Without a valid leader both names are blanked, so a reused field does not keep the names of
    // an earlier leader.
    if (IsValidData(leader)) {
        CopyText(family, leader->FamilyName());
        CopyText(given, leader->GivenName());
    } else {
        family.fill('\0');
        given.fill('\0');
    }
}

template <std::size_t N>
void CopyParamText(std::array<char, N>& field, const CGameData& record, int code) {
    std::string text;
    record.GetParamText(text, code);
    CopyText(field, text);
}

// The -1 for no formation lies outside both formation groups, so on water it falls to the plain
// boat, and on land the caller replaces it with the default.
int SnapshotFormationIndexOf(const CJinkeiData* formation) {
    return formation != nullptr ? formation->GetIndex() : -1;
}

}  // namespace

// A number outside the table answers -1, the same value that marks a part without a figure.
int FormationFigureKind(int formation) {
    if (formation < 0 || formation >= static_cast<int>(std::size(kFormationKinds))) {
        return -1;
    }
    return kFormationKinds[formation];
}

// Fills the figure kind of each part and answers the count class, the width of the unit's
// rectangle less 4: a width of 6 gives class 2. The class is worked out even when the formation is
// missing.
int ComputeFigureKinds(const CUnitData& unit, std::array<int, kSnapshotPartCount>& kinds) {
    if (unit.IsOnWater()) {
        const int water = SnapshotFormationIndexOf(unit.GetWaterFormation());
        // A vessel is a single figure: part 0 carries the kind and the other parts stay at -1.
        // Formation 22 gives kind 18, while one outside 20 to 26, or none, gives the boat kind 16.
        kinds.fill(-1);
        kinds[0] =
            water >= kFirstGroupA && water <= kLastGroupA ? FormationFigureKind(water) : kBoatKind;
    } else {
        int land = SnapshotFormationIndexOf(unit.GetLandFormation());
        if (land < 0) {
            land = kDefaultFormation;
        }
        const int kind = FormationFigureKind(land);
        const bool plainFollowers = land >= kFirstGroupB && land <= kLastGroupB;
        // Part 0 is written after the fill because it keeps the formation's own kind even when the
        // followers are foot: formation 9 gives 12 for part 0 and 0 for the rest.
        kinds.fill(plainFollowers ? kFootKind : kind);
        kinds[0] = kind;
    }
    // This comes last so that it also reaches the followers set to foot above: formation 9 under
    // such a realm becomes 12 followed by 3s. Vessels are unaffected, as their kinds are 16 to 19
    // or -1.
    const CForceData* top = unit.GetTopForce();
    if (IsValidData(top) && (top->GetKanshakuIndex() == kHighestRank || top->HasKokugou9())) {
        std::replace(kinds.begin(), kinds.end(), kFootKind, kGuardKind);
    }
    return unit.GetRect().Width() - kCountClassBase;
}

// A null building leaves the snapshot untouched, and an invalid one or one without a fixed type
// sets only the number. On 0 the other fields must therefore not be used. Soldiers, morale, force
// and state come from the garrison, not from the building itself.
int TakeBuildingSnapshot(MapBuildingSnapshot& snapshot, const CChiikiBuildingData* building) {
    if (building == nullptr) {
        return 0;
    }
    snapshot.number = building->GetNumber();
    if (!IsValidData(building) || building->GetFixedBuildingType() == nullptr) {
        return 0;
    }
    const CUnitData& garrison = building->Garrison();
    snapshot.position = SquareToScreenCenter(building->CenterSquare());
    snapshot.soldiers = garrison.GetSoldiers();
    snapshot.morale = garrison.GetMorale();
    snapshot.durability = ToInt16(building->GetDurability());
    snapshot.maxDurability = ToInt16(building->GetMaxDurability());
    const CForceData* top = garrison.GetTopForce();
    snapshot.forceColour = ForceColourOf(top);
    // The face field has two meanings: the ruler's face, or the emblem value for a force where
    // HasKokugou holds. It is -1 when there is no valid force or ruler. The validity test must
    // stay first, for the next branch calls into the force.
    if (!IsValidData(top)) {
        snapshot.leaderFace = -1;
    } else if (top->HasKokugou()) {
        snapshot.leaderFace = top->GetEmblemValue();
    } else {
        const CPersonData* ruler = top->GetRuler();
        snapshot.leaderFace = IsValidData(ruler) ? ruler->GetFace() : -1;
    }
    const bool city = building->GetBuildingClass() == kCityClass;
    // Buildings other than cities get zeros, so a snapshot used again for another building does
    // not keep a city's values. The array must not be longer than kCityValueCodes, which is read
    // with the same index.
    for (std::size_t i = 0; i < snapshot.cityValues.size(); ++i) {
        snapshot.cityValues[i] = city ? building->GetParam(kCityValueCodes[i]) : 0;
    }
    snapshot.underConstruction = building->IsUnderConstruction() ? 1 : 0;
    snapshot.displayFlags = DisplayFlagsOf(garrison, true);
    snapshot.buildingKind = building->GetTypeIndex();
    CopyText(snapshot.shortName, building->Name());
    CopyLeaderNames(snapshot.leaderFamilyName, snapshot.leaderGivenName, building->GetLeader());
    snapshot.state = garrison.GetState();
    snapshot.value = building->GetParam(kBuildingValueCode);
    CopyParamText(snapshot.text, *building, kBuildingTextCode);
    snapshot.rect = building->GetRect();
    snapshot.officerCount = static_cast<int>(garrison.Officers().size());
    return 1;
}

// A null unit leaves the snapshot untouched, while an invalid unit or a garrison sets only the
// index and answers 0. Garrisons are shown through the snapshot of their building instead.
int TakeUnitSnapshot(MapUnitSnapshot& snapshot, const CUnitData* unit) {
    if (unit == nullptr) {
        return 0;
    }
    snapshot.index = unit->GetIndex();
    if (!IsValidData(unit) || unit->IsGarrison()) {
        return 0;
    }
    const CIntRect& rect = unit->GetRect();
    // SubGridToScreen converts each point in place, so the corners are copies and the unit's own
    // rectangle is not changed. On the diamond grid the left-bottom and right-top corners lie at
    // the two sides, and the left-top and right-bottom ones at the top and bottom, so the two
    // midpoints give the centre of the drawn area.
    CIntPoint leftBottom(rect.left, rect.bottom);
    CIntPoint rightTop(rect.right, rect.top);
    CIntPoint leftTop(rect.left, rect.top);
    CIntPoint rightBottom(rect.right, rect.bottom);
    SubGridToScreen(leftBottom);
    SubGridToScreen(rightTop);
    SubGridToScreen(leftTop);
    SubGridToScreen(rightBottom);
    snapshot.position = CIntPoint((leftBottom.x + rightTop.x) / 2, (leftTop.y + rightBottom.y) / 2);
    snapshot.countClass = ComputeFigureKinds(*unit, snapshot.figureKinds);
    snapshot.soldiers = unit->GetSoldiers();
    snapshot.morale = unit->GetMorale();
    const CForceData* top = unit->GetTopForce();
    snapshot.forceColour = ForceColourOf(top);
    const CPersonData* leader = unit->GetLeader();
    // A missing leader and an invalid one differ here: null gives -1, a leader that fails
    // IsValidData gives 0.
    if (leader == nullptr) {
        snapshot.leaderFace = -1;
    } else {
        snapshot.leaderFace = IsValidData(leader) ? leader->GetFace() : 0;
    }
    snapshot.facing = ToInt16(unit->GetFacing());
    snapshot.formation = ToInt16(SnapshotFormationIndexOf(unit->GetCurrentFormation()));

    const uint32_t flags = unit->GetFlags();
    const CChiikiBuildingData* site = unit->GetOccupiedSite();
    int markers = 0;
    if (unit->IsInOwnTerritory()) {
        markers |= kMarkerOwnTerritory;
    }
    if ((flags & CUnitData::kFlagConstruction) != 0) {
        markers |= kMarkerConstructionUnit;
    }
    if ((flags & CUnitData::kFlagTransport) != 0) {
        markers |= kMarkerTransportUnit;
    }
    if ((flags & CUnitData::kFlagOccupiesSite) != 0) {
        markers |= kMarkerConstructing;
        // The obstacle marker is set only together with kMarkerConstructing, so it does not appear
        // alone.
        if (site != nullptr && site->IsObstacle()) {
            markers |= kMarkerObstacleWork;
        }
    }
    snapshot.markerBits = markers;
    // A unit is drawn from the moment it leaves its building, before the
    // day's end marks it deployed; a party that has set out on an officer
    // mission is not drawn as a unit.
    const bool shown = unit->IsDeployed() || (flags & CUnitData::kFlagMission) == 0;
    snapshot.displayFlags = DisplayFlagsOf(*unit, shown);
    // All parts share one action: 1 while the unit has an occupied site and is in the normal
    // display state, else 0.
    const bool working = site != nullptr && unit->GetDisplayState() == kDisplayStateNormal;
    snapshot.partActions.fill(working ? 1 : 0);

    CopyLeaderNames(snapshot.leaderFamilyName, snapshot.leaderGivenName, leader);
    snapshot.state = unit->GetState();
    snapshot.value = unit->GetParam(kUnitValueCode);
    CopyParamText(snapshot.text, *unit, kUnitTextCode);
    CopyParamText(snapshot.unitText, *unit, kUnitOwnTextCode);
    return 1;
}

// Overwrites the record without checking the snapshot, so the caller must first see that taking it
// answered 1.
void CopyBuildingSnapshot(CKeldMapBuildingData& record, const MapBuildingSnapshot& snapshot) {
    record.index_ = snapshot.number;
    record.position_ = snapshot.position;
    record.soldiers_ = snapshot.soldiers;
    record.morale_ = snapshot.morale;
    record.durability_ = snapshot.durability;
    record.maxDurability_ = snapshot.maxDurability;
    record.forceColour_ = snapshot.forceColour;
    record.leaderFace_ = snapshot.leaderFace;
    for (std::size_t i = 0; i < record.cityValues_.size(); ++i) {
        // The record leaves out the snapshot's first city value: its entry 0 is the snapshot's
        // entry 1. The snapshot's array must therefore be at least one longer than the record's.
        record.cityValues_[i] = snapshot.cityValues[i + 1];
    }
    record.underConstruction_ = snapshot.underConstruction;
    record.displayFlags_ = snapshot.displayFlags;
    record.buildingKind_ = snapshot.buildingKind;
    CopyText(record.shortName_, TextOf(snapshot.shortName));
    CopyText(record.familyName_, TextOf(snapshot.leaderFamilyName));
    CopyText(record.givenName_, TextOf(snapshot.leaderGivenName));
    record.state_ = snapshot.state;
    record.value_ = snapshot.value;
    CopyText(record.text_, TextOf(snapshot.text));
    record.rect_ = snapshot.rect;
    record.officerCount_ = snapshot.officerCount;
}

void CopyUnitSnapshot(CKeldMapUnitData& record, const MapUnitSnapshot& snapshot) {
    record.index_ = snapshot.index;
    record.position_ = snapshot.position;
    // Both positions are set to the same point, so a copy drops whatever distance there was
    // between them.
    record.settled_ = snapshot.position;
    record.countClass_ = snapshot.countClass;
    record.soldiers_ = snapshot.soldiers;
    record.morale_ = snapshot.morale;
    record.forceColour_ = snapshot.forceColour;
    record.leaderFace_ = snapshot.leaderFace;
    record.facing_ = snapshot.facing;
    record.formation_ = snapshot.formation;
    record.markerBits_ = snapshot.markerBits;
    record.displayFlags_ = snapshot.displayFlags;
    record.partActions_ = snapshot.partActions;
    record.figureKinds_ = snapshot.figureKinds;
    CopyText(record.familyName_, TextOf(snapshot.leaderFamilyName));
    CopyText(record.givenName_, TextOf(snapshot.leaderGivenName));
    record.state_ = snapshot.state;
    record.value_ = snapshot.value;
    CopyText(record.text_, TextOf(snapshot.text));
    CopyText(record.unitText_, TextOf(snapshot.unitText));
}

// When no snapshot can be taken the record keeps its old contents, unlike LoadFromUnit, which
// writes the record in either case.
void LoadFromBuilding(CKeldMapBuildingData& record, const CChiikiBuildingData* building) {
    MapBuildingSnapshot snapshot;
    if (TakeBuildingSnapshot(snapshot, building) != 0) {
        CopyBuildingSnapshot(record, snapshot);
    }
}

void LoadFromUnit(CKeldMapUnitData& record, const CUnitData* unit) {
    // A unit that gives no snapshot (gone, or a garrison) leaves the record
    // with its reset values under the unit's index: the zeros of an empty
    // snapshot would read as foot figures in state "unused".
    MapUnitSnapshot snapshot;
    // These are set before the snapshot is taken because a successful one overwrites all three,
    // while a failed one leaves them as the reset values.
    snapshot.partActions.fill(-1);
    snapshot.figureKinds.fill(-1);
    snapshot.state = kDisplayStateReset;
    // The answer is ignored on purpose, since the copy below has to happen on failure too.
    TakeUnitSnapshot(snapshot, unit);
    CopyUnitSnapshot(record, snapshot);
}

// Answers 0 when nothing compared here differs. City values, value, text and officer count are not
// compared directly, so a caller that needs them fresh cannot rely on the flags.
int BuildingChangeFlags(const CKeldMapBuildingData& record, const MapBuildingSnapshot& snapshot) {
    // The snapshot is first copied into a scratch record, so that the picture comes from the same
    // method on both sides and the names have been cut to the same field sizes.
    CKeldMapBuildingData incoming;
    CopyBuildingSnapshot(incoming, snapshot);
    int flags = 0;
    if (record.GetIndex() != snapshot.number ||
        record.BuildingPicture() != incoming.BuildingPicture() ||
        record.GetBuildingKind() != snapshot.buildingKind || !(record.GetRect() == snapshot.rect)) {
        flags |= kBuildingChangeRebuild;
    }
    if (!(record.GetStoredPosition() == snapshot.position)) {
        flags |= kBuildingChangePosition;
    }
    if (record.GetSoldiers() != snapshot.soldiers) {
        flags |= kBuildingChangeSoldiers;
    }
    if (record.GetMorale() != snapshot.morale) {
        flags |= kBuildingChangeMorale;
    }
    if (record.GetDurability() != snapshot.durability ||
        record.GetMaxDurability() != snapshot.maxDurability) {
        flags |= kBuildingChangeDurability;
    }
    if (record.GetForceColour() != snapshot.forceColour ||
        record.GetLeaderFace() != snapshot.leaderFace) {
        flags |= kBuildingChangeFlag;
    }
    // The exclusive or leaves only the bits that differ, and the mask keeps the engaged one, so
    // both entering and leaving an engagement raise the flag. Changes of the shown and player
    // force bits raise none.
    if (((record.GetDisplayFlags() ^ snapshot.displayFlags) & kDisplayEngaged) != 0) {
        flags |= kBuildingChangeEngaged;
    }
    if (record.IsUnderConstruction() != snapshot.underConstruction) {
        flags |= kBuildingChangeConstruction;
    }
    if (std::string_view(record.GetShortName()) != incoming.GetShortName() ||
        std::string_view(record.GetLeaderFamilyName()) != incoming.GetLeaderFamilyName() ||
        std::string_view(record.GetLeaderGivenName()) != incoming.GetLeaderGivenName()) {
        flags |= kBuildingChangeNames;
    }
    if (record.GetState() != snapshot.state) {
        flags |= kBuildingChangeState;
    }
    return flags;
}

// Works like BuildingChangeFlags, but value, text and unit text are not compared. A change of the
// shown or player force bit raises no flag either.
int UnitChangeFlags(const CKeldMapUnitData& record, const MapUnitSnapshot& snapshot) {
    int flags = 0;
    // Growth and shrinking are told apart: from class 2, a snapshot of class 4 asks for a rebuild,
    // while class 1 only sets kUnitChangeShrank below. A different index asks for a rebuild
    // whatever the class.
    if (record.GetIndex() != snapshot.index || snapshot.countClass > record.GetCountClass()) {
        flags |= kUnitChangeRebuild;
    }
    if (!(record.GetStoredPosition() == snapshot.position)) {
        flags |= kUnitChangePosition;
    }
    if (snapshot.countClass < record.GetCountClass()) {
        flags |= kUnitChangeShrank;
    }
    if (record.GetSoldiers() != snapshot.soldiers) {
        flags |= kUnitChangeSoldiers;
    }
    if (record.GetMorale() != snapshot.morale) {
        flags |= kUnitChangeMorale;
    }
    if (record.GetForceColour() != snapshot.forceColour ||
        record.GetLeaderFace() != snapshot.leaderFace) {
        flags |= kUnitChangeFlag;
    }
    if (record.GetFacing() != snapshot.facing) {
        flags |= kUnitChangeFacing;
    }
    if (record.GetFormation() != snapshot.formation) {
        flags |= kUnitChangeFormation;
    }
    if (((record.GetDisplayFlags() ^ snapshot.displayFlags) & kDisplayEngaged) != 0) {
        flags |= kUnitChangeEngaged;
    }
    // Holds the marker bits that differ. Only the territory and constructing bits are reported; a
    // change in the construction unit, transport or obstacle markers alone goes unflagged.
    const int markers = record.GetMarkerBits() ^ snapshot.markerBits;
    if ((markers & kMarkerOwnTerritory) != 0) {
        flags |= kUnitChangeTerritory;
    }
    // One differing part is enough to set a flag, and the flags do not tell which part it was.
    for (int part = 0; part < kSnapshotPartCount; ++part) {
        const auto i = static_cast<std::size_t>(part);
        if (record.GetPartAction(part) != snapshot.partActions[i]) {
            flags |= kUnitChangeActions;
        }
        if (record.GetFigureKind(part) != snapshot.figureKinds[i]) {
            flags |= kUnitChangeKinds;
        }
    }
    // The names are cut to the record's field sizes before comparing. Otherwise a name too long
    // for the record would differ from its own shortened copy and report a change each time.
    std::array<char, kDisplayFamilyNameSize> family{};
    std::array<char, kDisplayGivenNameSize> given{};
    CopyText(family, TextOf(snapshot.leaderFamilyName));
    CopyText(given, TextOf(snapshot.leaderGivenName));
    if (std::string_view(record.GetLeaderFamilyName()) != family.data() ||
        std::string_view(record.GetLeaderGivenName()) != given.data()) {
        flags |= kUnitChangeNames;
    }
    if (record.GetState() != snapshot.state) {
        flags |= kUnitChangeState;
    }
    // Set both when the work begins and when it ends, for it tests the difference and not the new
    // value.
    if ((markers & kMarkerConstructing) != 0) {
        flags |= kUnitChangeConstructing;
    }
    return flags;
}
