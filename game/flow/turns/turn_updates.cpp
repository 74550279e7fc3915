/*
 * Carries the world through a turn: RunPerTurnUpdates walks the tables of persons, buildings,
 * forces and cities one step at a time, and RunTurnEndUpdates clears the acted marks and
 * recomputes standings. The steps hand nothing to each other directly; they read and write the
 * shared records, so a later step sees what an earlier one changed. Chances and draws come from
 * one random stream, which makes the order of steps and loops part of the result.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/process/map_screen.h"
#include "game/flow/turns/world_update_support.h"
#include "game/flow/turns/world_updates.h"
#include "game/world/forces/coalition.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/forces/force_handover.h"
#include "game/world/forces/order_dialogs.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kUnpaidSalariesMessage = 6153;

constexpr uint32_t kServiceOfferNarration = 6064;
constexpr uint32_t kServiceOfferSpeech = 6115;
constexpr uint32_t kServiceAcceptedRulerSpeech = 6127;
constexpr uint32_t kServiceAcceptedSpeech = 6075;
constexpr uint32_t kServiceAcceptedNews = 6101;
constexpr int kServiceAcceptedNewsPosition = 5;
constexpr uint32_t kServiceRefusedRulerSpeech = 6138;
constexpr uint32_t kServiceRefusedSpeech = 6087;
// Lies below the 50 that OfferServiceOf asks for, so a refused person makes no new offer to that
// realm until his loyalty toward it has risen.
constexpr int kRefusedLoyalty = 45;

constexpr uint32_t kEscapeSpeech = 6106;
constexpr uint32_t kEscapeNews = 6152;
constexpr int kEscapesPerTurn = 3;

constexpr int kCoalitionEndNews = 3;

// The persons' mark of a reward this turn.
constexpr uint32_t kPersonRewardedFlag = 0x4000;
// City flags 0x4..0x40: the turn's conscription, patrol, commerce,
// cultivation and food trade.
constexpr uint32_t kCityTurnFlags = 0x7C;
// Building period flags: repaired and trained this turn.
constexpr int kBuildingTurnFlags = 0x3;
// Flag word A bit 3: the key person's city changed hands this turn.
constexpr uint16_t kKeyCityCheckFlag = 0x8;

void HealAndMarkPersons() {
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (!IsValidData(person)) {
            continue;
        }
        person->HealOneLevel();
        person->SetFlagMask(kPersonRewardedFlag, false);
        if (person->GetStatus() != kStatusCaptive) {
            continue;
        }
        CPersonData* ruler = person->GetHomeRuler();
        // Without a valid home ruler the distance counts as 50, which puts the percentage far
        // above 100. With one, distance 0 gives 10 and distance 2 gives 4 * 15 + 10 = 70.
        const int distance = IsValidData(ruler) ? person->AffinityDistance(ruler) : 50;
        if (UpdateChance(sqr(distance) * 15 + 10)) {
            person->SubLoyalty(1);
        }
    }
}

// Moves part of each garrison's reserve into its active soldiers. A reserve of 5000, a draw of 40
// and a building value of 2 give 500 + 40 + 200 = 740 men, doubled to 1480 when the garrison is
// not engaged.
void DrillGarrisons() {
    for (int number = 0; number < kChiikiBuildingNumberCount; ++number) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(number);
        if (!IsValidData(building)) {
            continue;
        }
        CUnitData& garrison = building->Garrison();
        const int reserve = garrison.GetReserveSoldiers();
        if (reserve <= 0) {
            continue;
        }
        CFixedBuildingData* type = building->GetFixedBuildingType();
        int drilled = min(1000, reserve / 10) + UpdateDraw(100) +
                      100 * (type != nullptr ? type->GetValueD() : 0);
        if (garrison.IsEngaged() == 0) {
            drilled *= 2;
        }
        // The draw and the building's share do not depend on the reserve, so a reserve of 80 could
        // yield more men than it holds without this cap.
        drilled = min(drilled, reserve);
        CForceData* top = garrison.GetTopForce();
        if (IsValidData(top)) {
            garrison.MergeMorale(top->GetStandingScore(), drilled);
        }
        garrison.SubReserveSoldiers(drilled);
        building->AddGarrisonSoldiers(drilled);
    }
}

void CountDownAlliances() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        // The term lives on the realm: each realm counts down once.
        if (!IsValidData(force) || !force->IsTopForce() || force->GetAllianceTerm() <= 0) {
            continue;
        }
        // A term of 1 drops to 0 here and ends the alliance; realms already at 0 were skipped
        // above, so the break does not repeat every turn.
        if (force->SubAllianceTerm(1) == 0) {
            force->BreakAlliance(force->GetAlly(), true);
        }
    }
}

void ClearCityTurnFlags() {
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (IsValidData(city)) {
            city->SetCityFlags(kCityTurnFlags, false);
        }
    }
}

void CountDownCoalition() {
    CScenarioInfo& info = GetScenarioInfo();
    // The lowering is part of the condition and has to stay last: it runs only for a positive
    // counter and once at least one day has elapsed.
    if (info.coalitionCounter > 0 && GetDaysElapsed() >= 1 && info.LowerCoalitionCounter(1) == 0) {
        ShowCoalitionNews(kCoalitionEndNews);
    }
}

void ClearBuildingTurnFlags() {
    for (int number = 0; number < kChiikiBuildingNumberCount; ++number) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(number);
        if (IsValidData(building)) {
            building->SetPeriodFlags(building->GetPeriodFlags() & ~kBuildingTurnFlags);
        }
    }
}

// A city trades this turn when it always does, else by a 20 % chance.
void DrawCityTrade() {
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (!IsValidData(city)) {
            continue;
        }
        // Clearing first keeps last turn's trade from carrying over. A permanent trader passes
        // without a draw and so takes nothing from the random stream.
        city->SetCityFlags(CCityData::kFlagTradePresent, false);
        if ((city->GetCityFlags() & CCityData::kFlagTradePermanent) != 0 || UpdateChance(20)) {
            city->SetCityFlags(CCityData::kFlagTradePresent, true);
        }
    }
}

void DrawMarketRate() {
    const int month = GetGameState().GetMonth();
    // The month has to be 1 to 12, since month - 1 picks the row. In month 7 a draw of 2 reads the
    // third value of row 6, which is 11.
    GetGameState().marketRate = kMarketRateTable[month - 1][UpdateDraw(5)];
}

void MoveWanderingFreePersons() {
    if (IsTutorialScenario() || !IsPastFirstMonth()) {
        return;
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person) && person->GetStatus() == kStatusFree && UpdateChance(50)) {
            person->BecomeFree(nullptr, true);
        }
    }
}

// The force pays its officers; true when a player's officer went unpaid.
bool PayOfficersOf(CForceData* force) {
    CKeldDataList list;
    force->CollectOwnServingPersons(list);
    std::vector<CPersonData*> persons;
    for (CGameData* record : list) {
        persons.push_back(static_cast<CPersonData*>(record));
    }
    // Highest salary first, so scarce funds go to the best paid; equal salaries keep the list's
    // order. An officer who cannot be paid does not end the round: with funds of 100 and salaries
    // of 80, 50 and 15, the first leaves 20, the second goes unpaid and the third is still paid.
    std::stable_sort(persons.begin(), persons.end(), [](CPersonData* a, CPersonData* b) {
        return a->GetSalaryValue() > b->GetSalaryValue();
    });
    CPersonData* ruler = force->GetRuler();
    const bool player = force->IsPlayerForce() != 0;
    bool noted = false;
    for (CPersonData* person : persons) {
        if (person == ruler) {
            continue;
        }
        const int salary = person->GetSalaryValue();
        if (force->GetFunds() >= salary) {
            force->SubFunds(salary);
            const int distance = person->AffinityDistance(ruler);
            // Standing 1000 and distance 10 give (100 - 10 + 50) / 20 = 7 percent.
            if (UpdateChance((force->GetStanding() / 10 - distance + 50) / 20)) {
                person->AddLoyalty(1);
            }
        } else if (UpdateChance(80 - 5 * person->GetHonour())) {
            // Honour 4 gives a 60 percent chance of this loss, and from honour 16 on the
            // percentage is 0 or less. The note for PayOfficers is set only along with such a
            // loss, and only for a player's force.
            person->SubLoyalty(1);
            noted = noted || player;
        }
    }
    return noted;
}

// The free person asks the building's realm to take him on.
void OfferServiceOf(CPersonData* person, CUnitData* garrison) {
    CChiikiBuildingData* building = garrison->GetHome();
    if (!IsValidData(building)) {
        return;
    }
    CForceData* force = building->GetTopForce();
    if (!IsValidData(force) || !building->IsGarrisonedClass() || building->IsUnderConstruction()) {
        return;
    }
    const int loyalty = person->GetLoyaltyTo(force);
    if (loyalty <= 49 || force->IsInfoHidden() != 0) {
        return;
    }
    CPersonData* ruler = force->GetRuler();
    const int distance = person->AffinityDistance(ruler);
    // With standing 500, loyalty 60 and distance 10 the percentage is 20 + 60 - 40 = 40. This
    // decides whether he asks at all; the realm's answer is settled separately below.
    if (!UpdateChance(force->GetStanding() / 25 + loyalty - (2 * distance + 20))) {
        return;
    }
    IWorldMessages& messages = WorldMessages();
    const bool player = force->IsPlayerForce() != 0;
    bool accepted = false;
    if (player) {
        ShowObjectOnMap(building);
        messages.ShowStillNarrationFaceB(person->GetFace(),
                                         {kServiceOfferNarration, {person, ruler}},
                                         kMessagePosition, kDefaultStyle);
        messages.ShowPersonMessage({kServiceOfferSpeech, {person, ruler, force}}, person,
                                   kMessagePosition, 0, 1);
        accepted = OrderDialogs().RunShikanShoguuDlg(person, force) == kDialogConfirmed;
    } else {
        // A computer realm accepts with 75 percent at distance 5, and the percentage falls to 0 at
        // distance 10.
        accepted = UpdateChance(100 - sqr(distance));
    }
    if (accepted) {
        if (player) {
            messages.ShowPersonMessage({kServiceAcceptedRulerSpeech, {ruler, person}}, ruler,
                                       kMessagePosition, 0, 1);
            messages.ShowPersonMessage({kServiceAcceptedSpeech, {person, ruler, force}}, person,
                                       kMessagePosition, 0, 1);
            messages.ShowNarration({kServiceAcceptedNews, {person, force}},
                                   kServiceAcceptedNewsPosition, kDefaultStyle);
        }
        person->JoinUnit(garrison, true, force);
        // Written after the joining, so this is the value that stands: distance 10 gives 40 / 2 +
        // 75 = 95. The leader is chosen afterwards, with the newcomer already in the garrison.
        person->SetLoyaltyTo(limsub(50, distance) / 2 + 75, force);
        garrison->ChooseLeader(true);
        NotifyOtherMapUnits(person->GetTypedId(), nullptr, false);
        return;
    }
    if (player) {
        messages.ShowPersonMessage({kServiceRefusedRulerSpeech, {ruler, person}}, ruler,
                                   kMessagePosition, 0, 1);
        messages.ShowPersonMessage({kServiceRefusedSpeech, {person, ruler, force}}, person,
                                   kMessagePosition, 0, 1);
    }
    person->SetLoyaltyTo(kRefusedLoyalty, force);
    CKeldDataList nearby;
    building->CollectNearbyBuildings(nearby);
    auto* place = static_cast<CChiikiBuildingData*>(nearby.GetRandom());
    // When the list yields no building, the one he asked is passed instead.
    person->BecomeFree(place != nullptr ? place : building, true);
}

// The captive held in the garrison escapes; false when the draw fails.
bool TryEscape(CPersonData* captive, CUnitData* holder) {
    // A curve value of 60 gives 60 / 20 + 2 = 5 percent; the added 2 leaves even a weak captive a
    // small chance.
    if (!UpdateChance(AbilityCurve80(captive->GetAbility(1)) / 20 + 2)) {
        return false;
    }
    CChiikiBuildingData* building = holder->GetHome();
    if (IsValidData(building) &&
        (captive->IsPlayerForce() != 0 || building->IsPlayerForce() != 0)) {
        ShowObjectOnMap(building);
    }
    // Read before the release, since it decides both whether the escape is shown and where he
    // goes: back to a valid home force, otherwise free.
    CForceData* home = captive->GetHomeForce();
    const bool homePlayer = IsValidData(home) && home->IsPlayerForce() != 0;
    if (homePlayer || holder->IsPlayerForce() != 0) {
        WorldMessages().ShowPersonMessage({kEscapeSpeech, {captive}}, captive, kMessagePosition, 0,
                                          1);
        WorldMessages().ShowNarration({kEscapeNews, {captive, building}}, kMessagePosition,
                                      kDefaultStyle);
    }
    if (IsValidData(home)) {
        captive->ReleaseCaptive(home);
    } else {
        captive->BecomeFree(nullptr, true);
    }
    NotifyOtherMapUnits(captive->GetTypedId(), nullptr, false);
    return true;
}

}  // namespace

// The order matters in several places. Defections come first, so salaries are reckoned on the
// forces as they stand after units went over. Wandering persons are handled before OfferService,
// which looks at the garrison they are in at that moment. Escapes come last, so a captive who ends
// up free can make no offer before the next turn.
void RunPerTurnUpdates() {
    CheckSurroundedDefections();
    PayOfficers();
    HealAndMarkPersons();
    DrillGarrisons();
    CountDownAlliances();
    ClearCityTurnFlags();
    CountDownCoalition();
    ClearBuildingTurnFlags();
    DrawCityTrade();
    DrawMarketRate();
    MoveWanderingFreePersons();
    OfferService();
    EscapeCaptives();
}

// The key-person check reads flag 12 and so has to come before that flag is cleared. Standings are
// recomputed last, after whatever KeyPersonsCityTaken changed.
void RunTurnEndUpdates() {
    // Garrisons act too: the marks go from every map unit.
    for (int number = 0; number < kMapObjectNumberCount; ++number) {
        CUnitData* unit = GetUnitByMapIndex(number);
        if (IsValidData(unit)) {
            unit->SetFlags(CUnitData::kFlagActed, false);
        }
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person)) {
            person->SetFlagMask(CPersonData::kFlagActed, false);
        }
    }
    CGameState& state = GetGameState();
    if ((state.flagWordA & kKeyCityCheckFlag) != 0) {
        CCityData* city = GetKeyPersonsStationedCity();
        CForceData* top = IsValidData(city) ? city->GetTopForce() : nullptr;
        if (IsValidData(top) && !top->IsFlag12()) {
            KeyPersonsCityTaken(top, city);
        }
    }
    // Cleared whether or not a valid city and force were found, so one event is looked at once.
    // The cast brings the int that & yields back to 16 bits.
    state.flagWordA = static_cast<uint16_t>(state.flagWordA & ~kKeyCityCheckFlag);
    ClearForceFlag12OfAllForces();
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->IsTopForce()) {
            force->RecalcStanding(true);
        }
    }
}

void SeizeForceStoresOnMap(CUnitData* unit, CForceData* force, bool report, CGameData* square) {
    SeizeForceStores(unit, force, report, square);
}

void PayOfficers() {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (!IsValidData(force)) {
            continue;
        }
        const int funds = force->GetFunds();
        // The funds differ only if someone was paid. A player's force that could pay nobody
        // therefore gets no narration, even when its officers lost loyalty.
        if (PayOfficersOf(force) && force->GetFunds() != funds) {
            MapScreen().ScrollMapToObject(force->GetRulerHome(), false);
            WorldMessages().ShowNarration({kUnpaidSalariesMessage, {force}}, kMessagePosition,
                                          kDefaultStyle);
        }
    }
}

void OfferService() {
    if (IsTutorialScenario() || !IsPastFirstMonth()) {
        return;
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (!IsValidData(person) || person->GetStatus() != kStatusFree) {
            continue;
        }
        CUnitData* unit = person->GetLocation();
        if (unit != nullptr && unit->IsGarrison()) {
            OfferServiceOf(person, unit);
        }
    }
}

void EscapeCaptives() {
    // The captives are gathered before the first escape, as TryEscape changes their records.
    // Sorting by ability 1, highest first, gives the ablest the first draws; equal values keep
    // table order.
    std::vector<CPersonData*> captives;
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (IsValidData(person) && person->GetStatus() == kStatusCaptive) {
            captives.push_back(person);
        }
    }
    std::stable_sort(captives.begin(), captives.end(), [](CPersonData* a, CPersonData* b) {
        return a->GetAbility(1) > b->GetAbility(1);
    });
    int escaped = 0;
    for (CPersonData* captive : captives) {
        // The limit counts successes, not tries: failed draws and captives outside garrisons leave
        // it alone, and after the third escape no further draw is made.
        if (escaped >= kEscapesPerTurn) {
            return;
        }
        CUnitData* holder = captive->GetLocation();
        if (holder != nullptr && holder->IsGarrison() && TryEscape(captive, holder)) {
            ++escaped;
        }
    }
}
