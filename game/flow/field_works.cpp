/*
 * Carries out a unit's order to put up a structure on a chosen square. The square comes from the
 * unit's current order. The unit approaches until it is close enough to the structure's shape, and
 * each finish of the process then turns its leader's leadership and its soldiers into durability.
 * The first contribution claims a vacant site, later ones add to it, and the one that reaches the
 * maximum completes it. The site's construction flag and durability hold the state between
 * contributions, so nothing about progress is kept in the process.
 */
#include "game/flow/field_works.h"

#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/flow_shared.h"
#include "game/flow/map_screen.h"
#include "game/flow/structure_merit.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_data_around.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/square_list.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "game/world/unit_square_mapping.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

// A unit builds from within one square (in fifths) of the site's shape.
constexpr int kSiteReach = 5;

constexpr uint32_t kWorkStartedLog = 9713;
constexpr uint32_t kWorkStartedPair = 10253;
constexpr uint32_t kWorkCompleteLog = 9640;
constexpr uint32_t kWorkCompletePair = 10262;

}  // namespace

// Leadership counts in steps of 20 with a floor of one step: anything below 40 gives the factor 6,
// 85 gives 4 + 5 = 9 and 100 gives 10. The result can be 0 for a tiny unit, so callers raise it to
// at least 1.
int FieldWorkProgress(int leadership, int soldiers) {
    return (std::max(1, leadership / 20) + 5) * (sqr(soldiers) / 30);
}

// An invalid unit leaves workSquare_ at its default, and IsAvailable then decides by the square's
// validity.
CKousakuProcess::CKousakuProcess(CProcess* parent, int32_t kind, CUnitData* unit, int32_t mode)
    : CUnitOrderProcess(parent, kind, unit, mode) {
    if (IsValidData(unit)) {
        CSquareOrder order;
        unit->GetCurrentOrder(order, true);
        workSquare_ = order.GetTargetSquare();
    }
}

// The structure kinds follow the base in order, so the difference serves both as the building type
// and as the index of the shape.
int CKousakuProcess::GetWorkType() const {
    return GetCommandKind() - kConstructionKindBase;
}

int CKousakuProcess::IsAvailable() {
    return CUnitOrderProcess::IsAvailable() != 0 && IsValidData(workSquare_) ? 1 : 0;
}

void CKousakuProcess::Execute() {
    CUnitData* unit = GetActor();
    // The old site is released before the new order replaces the one the unit holds.
    unit->LeaveOccupiedSite();
    unit->SetCurrentOrder(CSquareOrder(GetCommandKind(), workSquare_));
}

int CKousakuProcess::CanExecute() {
    const CUnitData* unit = GetActor();
    const CSquareData* at = unit->GetSquare();
    if (unit->GetDisplayState() != kUnitNormal || at == nullptr) {
        return 0;
    }
    CSquareList shape;
    shape.AddShapeAround(GetWorkType(), workSquare_, false);
    // One square of the shape within reach is enough, so a large structure can be built from any
    // side without standing near its centre.
    for (const CGameData* square : shape) {
        if (at->FineDistanceTo(static_cast<const CSquareData*>(square)) <= kSiteReach) {
            return 1;
        }
    }
    return 0;
}

void CKousakuProcess::ExecuteDaily() {
    const CChiikiBuildingData* site = workSquare_->GetBuilding();
    // Once work is under way the unit stays where it is; it only moves while the site is still to
    // be started.
    if (site != nullptr && site->IsUnderConstruction()) {
        return;
    }
    CSquareOrder order;
    ApproachStep(order);
}

void CKousakuProcess::OnFinish() {
    CChiikiBuildingData* site = workSquare_->GetBuilding();
    if (site == nullptr) {
        return;
    }
    const CUnitData* unit = GetActor();
    const CPersonData* leader = unit->GetLeader();
    const int leadership = leader != nullptr ? leader->GetAbility(kLeadershipAbility) : 0;
    const int progress = FieldWorkProgress(leadership, unit->GetSoldiers());
    // A site that is neither vacant nor under construction is already finished, and the
    // contribution is dropped without effect.
    if (site->IsVacant()) {
        StartWork(site, progress);
    } else if (site->IsUnderConstruction()) {
        ContinueWork(site, progress);
    }
}

void CKousakuProcess::StartWork(CChiikiBuildingData* site, int progress) {
    CUnitData* unit = GetActor();
    CPersonData* leader = unit->GetLeader();
    CForceData* force = unit->GetForce();
    site->StartConstruction(unit);
    // The maximum durability is read below only after the type is set; keep that order.
    site->SetBuildingType(GetWorkType());
    // Never complete on its first day.
    site->SetDurability(std::max(1, std::min(progress, site->GetMaxDurability() - 1)));
    site->SetGarrisonForce(force);
    site->SetUnderConstruction(true);
    unit->SetFlags(CUnitData::kFlagOccupiesSite, true);

    MapScreen().QueueAnimeBuilding(site);
    MapScreen().QueueAnimeKousaku(unit, site, true);
    const CCityData* city = site->GetCity();
    const CForceData* cityTop = city != nullptr ? city->GetTopForce() : nullptr;
    // The player hears of the start as the builder or as the top force of the site's city;
    // completion is logged for the builder alone.
    if (IsPlayerControlledForce(force) || IsPlayerControlledForce(cityTop)) {
        WorldMessages().QueueMapMessageInListMode({kWorkStartedLog, {force, site}}, kNewsEntry,
                                                  workSquare_, force);
    }
    WorldMessages().QueueMapPairMessage({kWorkStartedPair, {leader, site}}, leader, unit,
                                        ColourOf(force), 0);
    GiveStructureMerit(unit, site, kFieldWorkExpCategory);

    CUnitList fellows;
    fellows.SelectFromTableAbout(CUnitList::WorksOnSameSite, unit, false);
    // The units are gathered into a list first, so ending their orders cannot disturb the
    // selection.
    for (CGameData* fellow : fellows) {
        EndUnitOrder(static_cast<CUnitData*>(fellow));
    }
    if (IsValidData(force)) {
        InvalidateForceAdjacency(force->GetTopForce());
    }
}

void CKousakuProcess::ContinueWork(CChiikiBuildingData* site, int progress) {
    CUnitData* unit = GetActor();
    CForceData* force = unit->GetForce();
    site->SetGarrisonForce(force);
    const int most = site->GetMaxDurability();
    // Adds no more than what is missing: at 280 of 300, a progress of 50 adds 20 and completes the
    // work. The floor of 1 guarantees that even the weakest unit finishes in the end.
    site->AddDurability(std::max(1, std::min(progress, most - site->GetDurability())));
    if (site->GetDurability() < most) {
        unit->AddOfficersCategoryExp(kFieldWorkExpCategory, 1);
        return;
    }
    CompleteWork(site);
}

void CKousakuProcess::CompleteWork(CChiikiBuildingData* site) {
    CUnitData* unit = GetActor();
    CPersonData* leader = unit->GetLeader();
    CForceData* force = unit->GetForce();
    site->SetUnderConstruction(false);
    unit->SetFlags(CUnitData::kFlagOccupiesSite, false);
    MapScreen().QueueAnimeKousaku(unit, site, false);
    MapScreen().QueueAnimeBuildingUpdate(site);
    if (IsPlayerControlledForce(force)) {
        WorldMessages().QueueMapMessageInListMode({kWorkCompleteLog, {site}}, kNewsEntry,
                                                  workSquare_, force);
    }
    WorldMessages().QueueMapPairMessage({kWorkCompletePair, {leader, site}}, leader, unit,
                                        ColourOf(force), 0);
    GiveStructureMerit(unit, site, kFieldWorkExpCategory);
    // An obstacle cannot hold a garrison, so its builder stays on the map without an order; any
    // other structure takes the builder in, which is why the unit is first hidden from the map.
    if (site->IsObstacle()) {
        EndUnitOrder(unit);
    } else {
        RequestHideUnit(unit, nullptr);
        site->TakeInUnit(unit, true);
    }
    RepositionAllUnits();
    // A structure that drops rocks marks its squares.
    if (site->CanDropRocks()) {
        RebuildAllBuildingSquareLists();
    }
    FreeUnitSquareNodeCache();
}
