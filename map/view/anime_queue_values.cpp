// The values the animation queue's builders compute without the queue: the
// zoom-in record's parameter block (what the battle scene needs to know of
// the two sides, taken from the world when the tactic is queued), the
// effect kinds of the tactics and the packed scroll point.

#include <cstdint>
#include <string>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "map/view/anime_queue.h"
#include "scenes/zoom_in/zoom_in_figure_kinds.h"
#include "scenes/zoom_in/zoom_in_scene_params.h"
#include "scenes/zoom_in/zoom_in_scene_rules.h"

namespace {

// A count the scene cannot show is shown as one officer.
constexpr int kShownOfficerMax = 5;

// Null for a null unit and for one that is no garrison, so BuildingClassOf and FillOfficerFaces
// need only this one test to tell a building's side from a moving unit's.
const CChiikiBuildingData* GarrisonHome(const CUnitData* unit) {
    if (unit == nullptr || !unit->IsGarrison()) {
        return nullptr;
    }
    return unit->GetHome();
}

int BuildingClassOf(const CUnitData* unit) {
    const CChiikiBuildingData* home = GarrisonHome(unit);
    return home != nullptr ? home->GetBuildingClass() : -1;
}

int FormationIndexOf(const CJinkeiData* formation) {
    return IsValidData(formation) ? formation->GetIndex() : -1;
}

// The side's formation on water or on land; the attacker's current
// formation stands in for one that is not valid.
int SideFormationIndex(const CUnitData* side, const CUnitData* attacker) {
    // The side's own formation wins whenever it is valid. A null side, or one whose formation for
    // its terrain is not valid, falls through to the attacker's current formation, and without an
    // attacker to -1.
    if (side != nullptr) {
        const CJinkeiData* formation =
            side->IsOnWater() ? side->GetWaterFormation() : side->GetLandFormation();
        if (IsValidData(formation)) {
            return formation->GetIndex();
        }
    }
    return attacker != nullptr ? FormationIndexOf(attacker->GetCurrentFormation()) : -1;
}

// A null unit and a top force that is not a valid record both give an empty string, so the result
// can go to MakeZoomInNameText unchecked.
std::string TopForceNameOf(const CUnitData* unit) {
    const CForceData* top = unit != nullptr ? unit->GetTopForce() : nullptr;
    return IsValidData(top) ? top->NameText() : std::string();
}

// A garrison is shown by its home's leader alone, with face -1 when that leader is not valid. A
// moving unit shows its officers in list order, and an officer who is not valid keeps his slot
// with -1.
void FillOfficerFaces(ZoomInSceneParams& params, const CUnitData& attacker) {
    if (const CChiikiBuildingData* home = GarrisonHome(&attacker); home != nullptr) {
        params.officerCount = 1;
        const CPersonData* leader = home->GetLeader();
        params.nameLetters[0] = IsValidData(leader) ? leader->GetFace() : -1;
        return;
    }
    const auto& officers = attacker.Officers();
    int count = static_cast<int>(officers.size());
    // Five officers stay five, but six become one, so only officers[0] is shown. An empty list
    // leaves the count at 0 and the faces at their initial values.
    if (count > kShownOfficerMax) {
        count = 1;
    }
    params.officerCount = count;
    for (int i = 0; i < count; ++i) {
        const CPersonData* officer = officers[static_cast<size_t>(i)];
        params.nameLetters[static_cast<size_t>(i)] = IsValidData(officer) ? officer->GetFace() : -1;
    }
}

}  // namespace

// Searches the table in order: tactic 26 gives 4, while 24 has no entry and gives -1.
int HeihouEffectKindOf(int tactic) {
    struct Pair {
        int tactic;
        int effectKind;
    };
    // Tactics without an entry show no effect on the map.
    static constexpr Pair kEffects[] = {{23, 9}, {25, 12}, {26, 4}, {27, 11}, {28, 14}, {29, 6},
                                        {30, 5}, {35, 2},  {36, 0}, {37, 1},  {38, 3}};
    for (const Pair& pair : kEffects) {
        if (pair.tactic == tactic) {
            return pair.effectKind;
        }
    }
    return -1;
}

// The point (3, 2) packs to 2 * 65536 + 3 = 131075. Working in uint32_t keeps the shift of a
// negative y well defined, and the mask stops a negative x from overwriting y's half.
int PackScrollValue(const CIntPoint& point) {
    // Only x's low word is kept; y is shifted in whole.
    const uint32_t packed =
        (static_cast<uint32_t>(point.y) << 16) | (static_cast<uint32_t>(point.x) & 0xFFFFu);
    return static_cast<int>(packed);
}

// The scene kind and both building classes are set first because ChooseZoomInFigureKind takes them
// for either side. A null unit skips its whole block, which leaves that side's other fields as the
// parameter block started them.
void FillZoomInParams(ZoomInSceneParams& params, const ZoomInRequest& request) {
    const CUnitData* attacker = request.attacker;
    const CUnitData* defender = request.defender;
    params.sceneKind = ZoomInSceneKindOf(request.battleKind);
    params.attackerBuildingClass = BuildingClassOf(attacker);
    params.defenderBuildingClass = BuildingClassOf(defender);

    if (attacker != nullptr) {
        params.attackerSquare = attacker->GetSquare();
        const CForceData* top = attacker->GetTopForce();
        const bool validTop = IsValidData(top);
        // The top force's Kokugou and Kanshaku indices are read only after the validity check;
        // otherwise -1 and false are passed. The defender's call below passes those two values
        // whatever its own force is.
        params.attackerFigureKind = ChooseZoomInFigureKind(
            params.sceneKind, SideFormationIndex(attacker, attacker),
            validTop ? top->GetKokugouIndex() : -1, validTop && top->GetKanshakuIndex() == 0,
            params.attackerBuildingClass, true, attacker->IsOnWater());
        if (validTop) {
            params.forceFlag = top->GetColour();
        }
        FillOfficerFaces(params, *attacker);
        params.attackerForceName = MakeZoomInNameText(TopForceNameOf(attacker), {});
        params.attackerUnitName = MakeZoomInNameText(attacker->NameText(), {});
    }
    if (defender != nullptr) {
        params.defenderSquare = defender->GetSquare();
        params.defenderFigureKind = ChooseZoomInFigureKind(
            params.sceneKind, SideFormationIndex(defender, attacker), -1, false,
            params.defenderBuildingClass, false, defender->IsOnWater());
        params.defenderForceName = MakeZoomInNameText(TopForceNameOf(defender), {});
        // A defending garrison is named after the building it is in, with its type, while a unit
        // outside one, or without a current building, uses its own name.
        const CChiikiBuildingData* building =
            defender->IsGarrison() ? defender->GetCurrentBuilding() : nullptr;
        params.defenderUnitName = MakeZoomInNameText(
            building != nullptr ? building->NameWithTypeText() : defender->NameText(), {});
    }

    params.strength = request.valueA;
    params.casualties = request.valueB;
    // Each request flag adds its own bit or nothing. These last fields are filled even when both
    // units are null.
    params.flags = (request.flagA ? ZoomInSceneParams::kAdjacent : 0) |
                   (request.flagB ? ZoomInSceneParams::kSuccess : 0) |
                   (request.flagC ? ZoomInSceneParams::kEffect : 0) |
                   (request.extra ? ZoomInSceneParams::kWounded : 0);
}
