// What passes between realms when a place falls.
#include "game/world/forces/force_handover.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/forces/alliance_endings.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// A unit's part of its realm's troops, in 500ths of its stores; a realm
// without troops loses half.
constexpr int kStoresShareScale = 500;
// A unit that makes up its realm's whole strength scores 250 of 500, so beating it costs the realm
// half its stores.
constexpr int kShareOfAllTroops = 250;
constexpr int kShareWithoutTroops = 250;
constexpr uint32_t kStoresSeizedNarration = 7102;
constexpr uint32_t kStoresSeizedByPlayerList = 9725;
constexpr uint32_t kStoresSeizedFromPlayerList = 9818;

// A building passes to a realm without a fight; alliances over it end as
// over a taken building.
constexpr uint32_t kBuildingHandedOverNarration = 6104;
constexpr int kBuildingTakenClosing = 7299;

// Both ends count as military: order types 38 and 52 are inside the range, 37 and 53 outside.
constexpr int kFirstMilitaryOrder = 38;
constexpr int kLastMilitaryOrder = 52;

// Game flag 0: the key person has been deposed.
constexpr int kKeyPersonDeposedFlag = 0;
// Force event flag 0 (flag bit 16): this realm deposed him.
constexpr int kDeposedKeyPersonForceFlag = 0;
// Row 0 of the dialog keeps the key person and row 1 deposes him, so this must follow the order of
// the rows built in KeyPersonsCityTaken.
constexpr int kRowDepose = 1;
constexpr uint32_t kKeyPersonCaption = 9055;
constexpr uint32_t kKeepSpeech = 9056;
constexpr uint32_t kKeepNarration = 9057;
constexpr uint32_t kKeepHonourableNarration = 9058;
constexpr uint32_t kKeepClosingNarration = 9053;
constexpr uint32_t kDeposeSpeech = 9059;
constexpr int kDeposeSpeechValue = 400;
constexpr uint32_t kDeposeNarration = 9060;
constexpr uint32_t kDeposeHonourableNarration = 9061;
// Persons of this honour or more take the key person's fate to heart.
constexpr int kHonourableFrom = 11;
// The same step is used in both directions: taken off when he is deposed, added when he is kept.
constexpr int kKeyPersonLoyaltyShift = 5;

// An invalid force counts as nobody's, so a captor or loser that does not exist can be passed
// without a check at the caller.
bool IsPlayers(const CForceData* force) {
    return IsValidData(force) && force->IsPlayerForce() != 0;
}

// A unit with any other order weighs 0, but it is still counted among the units at the place, so
// its realm stays a candidate.
int OrderAmountForCapture(const CUnitData* unit) {
    const int type = unit->GetOrderType();
    return type >= kFirstMilitaryOrder && type <= kLastMilitaryOrder ? unit->GetOrderAmount() : 0;
}

// A field unit of the realm stands in the city.
bool HasUnitIn(const CForceData* realm, const CCityData* city) {
    // The match is on the unit's top force, so the realm passed in has to be a top force, as the
    // holder in HandOverCityBuildings is.
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && unit->GetTopForce() == realm && unit->GetCurrentCity() == city) {
            return true;
        }
    }
    return false;
}

}  // namespace

void SeizeForceStores(CUnitData* unit, CForceData* captor, bool report, CGameData* square) {
    if (unit == nullptr) {
        return;
    }
    CForceData* loser = unit->GetTopForce();
    if (!IsValidData(loser)) {
        return;
    }
    const int total = loser->GetTotalSoldiers();
    int share = kShareWithoutTroops;
    // Without this test a realm with no soldiers would divide by zero; it keeps the fixed half
    // instead.
    if (total != 0) {
        // With 3000 of the realm's 15000 soldiers the share is 3000 * 250 / 15000 = 50, a tenth of
        // the stores. A garrison of 6000 in a city of 60000 people would reach 1100 and is cut to
        // 500, which is everything.
        int troops = unit->GetSoldiers() + unit->GetReserveSoldiers();
        if (unit->IsGarrison() && unit->GetHomeCity() != nullptr) {
            troops += unit->GetHomeCity()->GetPopulation();
        }
        // A unit larger than its realm's troops (a garrison counts its
        // city's people) would take more than the realm holds: the loss
        // stops at the stores. Capping the share first also keeps full
        // stores times the share inside 32 bits.
        share = std::min(muldiv(troops, kShareOfAllTroops, total), kStoresShareScale);
    }
    const int fundsTaken = muldiv(loser->GetFunds(), share, kStoresShareScale);
    const int foodTaken = muldiv(loser->GetFood(), share, kStoresShareScale);
    // The loser pays even when there is no valid captor; the stores are then simply gone.
    loser->SubFunds(fundsTaken);
    loser->SubFood(foodTaken);
    int fundsGained = 0;
    int foodGained = 0;
    if (IsValidData(captor)) {
        // AddFunds and AddFood give back the new store, so the difference to the old one is what
        // really arrived. If the captor's store cannot hold all that was taken, the gain is
        // smaller than the loss.
        const int fundsBefore = captor->GetFunds();
        const int foodBefore = captor->GetFood();
        fundsGained = captor->AddFunds(fundsTaken) - fundsBefore;
        foodGained = captor->AddFood(foodTaken) - foodBefore;
    }
    // The report names what the captor gained, not what the loser lost. Without a valid captor
    // both amounts are 0 and no news appears.
    ReportSeizedStores(fundsGained, foodGained, loser, captor, report, square);
}

void ReportSeizedStores(int funds, int food, CForceData* loser, CForceData* captor, bool report,
                        CGameData* square) {
    if (!report || funds + food <= 0) {
        return;
    }
    // The captor's side comes first: when both realms are players', the list text and the force
    // the entry is filed under are the captor's.
    const bool captorIsPlayer = IsPlayers(captor);
    if (!captorIsPlayer && !IsPlayers(loser)) {
        return;
    }
    const WorldMessage window(kStoresSeizedNarration, {loser, captor}, {funds, food});
    const WorldMessage list(
        captorIsPlayer ? kStoresSeizedByPlayerList : kStoresSeizedFromPlayerList, {loser, captor},
        {funds, food});
    WorldMessages().ShowNarrationOrQueue(window, list, kNewsEntry, square,
                                         captorIsPlayer ? captor : loser, kMessagePosition,
                                         kDefaultStyle);
}

CForceData* ChooseCapturingForce(CKeldDataList& list, CGameData* building, CForceData* force) {
    // The list is emptied before any check, so every early return leaves it empty and no units
    // from an earlier call remain.
    list.RemoveAll();
    const CChiikiBuildingData* place = dynamic_cast<const CChiikiBuildingData*>(building);
    if (!IsValidData(place)) {
        return nullptr;
    }
    const TypedId id = place->GetTypedId();
    std::vector<CUnitData*> counted;
    std::vector<CForceData*> forces;
    std::vector<CForceData*> tops;
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        // A unit must both aim at this building and stand within one square; one that merely
        // passes by or is still on its way has no say.
        if (!IsValidData(unit) || unit->GetOrderSecondId() != id ||
            unit->IsWithinSquaresOf(place, 1) == 0) {
            continue;
        }
        // Two levels are kept apart: the strength is added up for the top force, while the place
        // goes to a force that has a unit there itself.
        CForceData* own = unit->GetForce();
        if (!IsValidData(own)) {
            continue;
        }
        CForceData* top = own->GetTopForce();
        if (!IsValidData(top)) {
            continue;
        }
        counted.push_back(unit);
        if (std::find(forces.begin(), forces.end(), own) == forces.end()) {
            forces.push_back(own);
        }
        // The totals live in the top forces' link words while the choice
        // runs.
        if (std::find(tops.begin(), tops.end(), top) == tops.end()) {
            // The total starts at 0 when a top force is first met, so a leftover link word does no
            // harm. The words are not restored afterwards, so nothing else may rely on them across
            // this call.
            tops.push_back(top);
            top->SetLinkWord(0);
        }
        top->SetLinkWord(top->GetLinkWord() + OrderAmountForCapture(unit));
    }
    if (tops.empty()) {
        return nullptr;
    }
    // The first top force found leads. A later one replaces it with a larger total, or with an
    // equal total if it shares the given force's ruler: at 300 against 300 the given ruler's realm
    // wins wherever it stands in the order.
    CForceData* best = tops.front();
    for (CForceData* top : tops) {
        if (top->GetLinkWord() > best->GetLinkWord() ||
            (top->GetLinkWord() == best->GetLinkWord() && top->HasSameRuler(force))) {
            best = top;
        }
    }
    CForceData* result = nullptr;
    // The winning top force may have no unit of its own here, only those of its subordinate
    // forces; then the first force present under the same ruler takes the place.
    if (std::find(forces.begin(), forces.end(), best) != forces.end()) {
        result = best;
    } else {
        const auto sameRuler = std::find_if(
            forces.begin(), forces.end(), [best](CForceData* f) { return f->HasSameRuler(best); });
        result = sameRuler != forces.end() ? *sameRuler : nullptr;
    }
    // Only the chosen force's own units are listed; units of other forces of the same realm are
    // left out although their amounts helped to win.
    for (CUnitData* unit : counted) {
        if (unit->GetForce() == result) {
            list.AddTail(unit);
        }
    }
    return result;
}

int KeyPersonsCityTaken(CForceData* force, CCityData* city) {
    // A null city is turned away before the comparison, so it cannot match a key person who is
    // stationed in no city. Once he has been deposed, the game flag closes the choice for good in
    // this function.
    if (GetGameState().TestGameFlag(kKeyPersonDeposedFlag) ||
        GetScenarioInfo().scenarioKind == CScenarioInfo::kKindTutorial || city == nullptr ||
        city != GetKeyPersonsStationedCity() || !IsValidData(force)) {
        return 0;
    }
    CPersonData* keyPerson = GetKeyPerson();
    const bool player = force->IsPlayerForce() != 0;
    // This is the computer's decision; for a player the dialog below overwrites it.
    bool depose = force->IsKanshaku(0) || force->IsInfoHidden() != 0 || force->HasKokugou9();
    if (player) {
        const std::vector<std::string> rows = {FixedTextOf(FixedTextId::kKeepKeyPerson),
                                               FixedTextOf(FixedTextId::kDeposeKeyPerson)};
        // Any answer other than the depose row counts as keeping him.
        depose = WorldMessages().RunSelectDlg(rows, {kKeyPersonCaption, {force, keyPerson}}, 0) ==
                 kRowDepose;
    }
    CKeldDataList serving;
    force->CollectServingPersons(serving);
    // One honourable person among those serving is enough for the extra narration.
    const bool honourable = std::any_of(serving.begin(), serving.end(), [](CGameData* record) {
        return static_cast<CPersonData*>(record)->GetHonour() >= kHonourableFrom;
    });
    IWorldMessages& messages = WorldMessages();
    const std::vector<const CGameData*> records = {force, keyPerson};
    if (depose) {
        // The key person speaks only to a player, while the narrations are shown whichever realm
        // took the city.
        if (player) {
            messages.ShowPersonMessage({kDeposeSpeech, records, {kDeposeSpeechValue}}, keyPerson,
                                       kMessagePosition, 0, 1);
        }
        messages.ShowNarration({kDeposeNarration, records}, kMessagePosition, kDefaultStyle);
        if (honourable) {
            messages.ShowNarration({kDeposeHonourableNarration, records}, kMessagePosition,
                                   kDefaultStyle);
        }
        // The force's bit tells which realm did it and the game flag that it was done. Keeping him
        // sets neither, so the next realm to take his city faces the choice again.
        force->SetFlagBit16To30(kDeposedKeyPersonForceFlag, true);
        SetGameFlag(kKeyPersonDeposedFlag, true);
    } else {
        if (player) {
            messages.ShowPersonMessage({kKeepSpeech, records}, keyPerson, kMessagePosition, 0, 1);
        }
        messages.ShowNarration({kKeepNarration, records}, kMessagePosition, kDefaultStyle);
        messages.ShowNarration({kKeepClosingNarration, records}, kMessagePosition, kDefaultStyle);
        if (honourable) {
            messages.ShowNarration({kKeepHonourableNarration, records}, kMessagePosition,
                                   kDefaultStyle);
        }
    }
    const CPersonData* ruler = force->GetRuler();
    for (CGameData* record : serving) {
        CPersonData* person = static_cast<CPersonData*>(record);
        // The ruler made the choice himself, so his own loyalty does not move.
        if (person == ruler || person->GetHonour() < kHonourableFrom) {
            continue;
        }
        if (depose) {
            person->SubLoyalty(kKeyPersonLoyaltyShift);
        } else {
            person->AddLoyalty(kKeyPersonLoyaltyShift);
        }
    }
    return 1;
}

void ClearForceFlag12OfAllForces() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force)) {
            force->SetFlag12(false);
        }
    }
}

void HandOverBuilding(CUnitData* garrison, CForceData* captor) {
    if (!IsValidData(garrison) || !garrison->IsGarrison()) {
        return;
    }
    CChiikiBuildingData* home = garrison->GetHome();
    if (!IsValidData(home)) {
        return;
    }
    // Both forces are read before the garrison changes hands; afterwards the garrison would name
    // the captor's side.
    CForceData* top = garrison->GetTopForce();
    CForceData* former = garrison->GetForce();
    const bool formerValid = IsValidData(top);
    if ((formerValid && top->IsPlayerForce() != 0) ||
        (IsValidData(captor) && captor->IsPlayerForce() != 0)) {
        WorldMessages().ShowNarration(WorldMessage(kBuildingHandedOverNarration, {home, captor}),
                                      kMessagePosition, kDefaultStyle);
    }
    if (formerValid) {
        // This must come before ChangeGarrisonForce, since SeizeForceStores finds the loser
        // through the garrison's top force.
        SeizeForceStores(garrison, captor, true, home->GetSquare());
        garrison->ResolveCaptivesOnDefeat(nullptr);
    }
    home->ChangeGarrisonForce(captor, true);
    if (formerValid) {
        if (IsValidData(former)) {
            // The extinction check follows the change of hands, so that it sees the former force
            // without this building.
            former->CheckExtinction(false, captor, home);
        }
        // Leaders, commanders and homes are settled only after the former force's fate is known.
        // An ownerless building skips all this, as no realm has lost anything.
        ReplaceLeadersOfAllForces();
        ReselectCommandersOfAllUnits(true);
        RehomeUnitsWithLostBase();
    }
    NotifyOtherMapUnits(home->GetTypedId(), nullptr, false);
    EndAlliancesInvolving(home->GetTypedId(), kBuildingTakenClosing);
}

void HandOverCityBuildings(CCityData* city) {
    if (!IsValidData(city)) {
        return;
    }
    CForceData* top = city->GetTopForce();
    if (!IsValidData(top)) {
        return;
    }
    for (int n = kFirstBuildingNumber; n < kChiikiBuildingNumberCount; ++n) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(n);
        // Vacant, unfinished and obstacle buildings are passed over, and so is one with even a
        // single person present.
        if (!IsValidData(building) || building->GetCity() != city || building->IsVacant() ||
            building->IsUnderConstruction() || building->IsObstacle() ||
            building->CountPresentPersons() > 0) {
            continue;
        }
        CForceData* holder = building->GetTopForce();
        // An ownerless building is taken at once. A foreign holder keeps his as long as one of his
        // units is in the city, and the city's own realm has nothing to take over.
        if (!IsValidData(holder) || (holder != top && !HasUnitIn(holder, city))) {
            HandOverBuilding(&building->Garrison(), top);
        }
    }
}
