/*
 * Changes the world at the opening of a quarter. RunQuarterlyUpdates takes the steps in a fixed
 * order, and each works directly on the shared world tables, so later steps see what earlier ones
 * changed. Training spans several runs: an accepted offer sends out a party whose officer carries
 * kFlagInTraining, and a later run recognises the party by that flag and its days to arrival.
 * Deaths come before the drifts, the population and the income, because they can end the game and
 * make the rest pointless. Apart from finishing a training and the deaths, the steps do nothing
 * until IsPastFirstMonth() holds.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/turns/world_update_support.h"
#include "game/flow/turns/world_updates.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kTrainingOfferQuestion = 6154;
constexpr uint32_t kTrainingGiveUpQuestion = 6156;
constexpr uint32_t kTrainingSpeech = 6157;
constexpr uint32_t kTrainingReturnSpeech = 6163;
constexpr int kTraineeListCaption = 7937;
constexpr int kTrainingSpeechPosition = 17;
constexpr int kTrainingReturnPosition = 5;

constexpr int kOldAgeDays = 360;
// Persons of a scenario of kind 1 never die of old age.
constexpr int kFictionalScenario = 1;
constexpr uint32_t kNotDeadNorOutside = (1u << kStatusDead) | (1u << kStatusOutside);
// Game flag word A bits 0 and 1: the game has ended.
constexpr uint16_t kGameEndedFlags = 0x3;

// Must be a month that opens a quarter (1, 4, 7 or 10), because the calendar runs these updates
// only then; with 8 there would be no harvest at all.
constexpr int kHarvestMonth = 7;
constexpr int kHiddenForceFunds = 30000;
constexpr int kHiddenForceFood = 100000;
constexpr int kLeastCityPopulation = 30000;

// The valid units on a mission (order types 21..37), in table order.
void SelectMissionUnits(CUnitList& units) {
    units.SelectFromTable(&CUnitList::IsOnMission, false);
}

// Goes through the top force, so a city of a subordinate force yields the ruler above it. Null
// when the record or its top force is not valid.
CPersonData* RulerOf(const CGameData* record) {
    CGameData* top = IsValidData(record) ? record->GetTopForce() : nullptr;
    return IsValidData(top) ? static_cast<CForceData*>(top)->GetRuler() : nullptr;
}

// The officers of the city's garrison who may learn the tactic.
void CollectTrainees(CKeldDataList& list, const CCityData* city, const CHeihouData* tactic) {
    const int category = tactic->GetCategory();
    // Half the requirement, rounded down: a tactic that needs 75 is open to an officer with 37.
    // Those who know the tactic already or are away in training are left out below.
    const int needed = tactic->GetRequiredExperience() / 2;
    for (CPersonData* officer : city->Garrison().Officers()) {
        if (!IsValidData(officer) || officer->GetCategoryExp(category) < needed ||
            officer->KnowsTacticOf(tactic) ||
            (officer->GetFlags() & CPersonData::kFlagInTraining) != 0) {
            continue;
        }
        list.AddTail(officer);
    }
}

// The trainee sets out with the party.
void SendTrainingParty(CUnitData* party, CCityData* city, CPersonData* trainee,
                       const CKeldDataList& selection) {
    // Keeps the order of the selection, with the trainee at its head: HasTraineeUnderWay and
    // FinishTraining look for the training flag on a unit's first officer only.
    std::vector<CPersonData*> officers;
    for (CGameData* record : selection) {
        if (auto* person = DowncastIfValid<CPersonData>(record)) {
            officers.push_back(person);
        }
    }
    party->SetUpPartyUnit(city->GetForce(), city, officers, city->GetSquare(), 0);
    party->SetOrderType(CUnitData::kCommandRecall, true);
    // This count is what ends the training: FinishTraining acts on the party when it stands at 1.
    party->SetDaysToArrival(kTrainingDays);
    trainee->SetFlagMask(CPersonData::kFlagInTraining | CPersonData::kFlagActed, true);
    CRecallOrder recall(city);
    recall.SetType(CUnitData::kCommandRecall);
    party->SetCurrentOrder(recall);
}

// Makes one offer for one place. It ends without a word when the city is not a player force's, has
// no officers, still has a trainee away, or has nobody fit to learn the tactic.
void OfferTrainingAt(const TrainingPlace& place) {
    CCityData* city = GetCityData(place.city);
    if (!IsValidData(city) || city->Garrison().Officers().empty() || HasTraineeUnderWay(city) ||
        city->IsPlayerForce() == 0) {
        return;
    }
    CHeihouData* tactic = GetHeihouData(place.tactic);
    if (tactic == nullptr) {
        return;
    }
    CKeldDataList trainees;
    CollectTrainees(trainees, city, tactic);
    if (trainees.IsEmpty()) {
        return;
    }
    CPersonData* ruler = RulerOf(city);
    ShowObjectOnMap(city);
    IWorldMessages& messages = WorldMessages();
    if (!messages.AskYesNo({kTrainingOfferQuestion, {city, ruler, tactic}}, kMessagePosition)) {
        return;
    }
    // Three ways through a round: a dialog that could not run ends the offer, a confirmed choice
    // ends it with or without a party, and a cancelled dialog asks whether to give up. Answering
    // no to that, or confirming an empty selection, opens the list again.
    for (;;) {
        CKeldDataList selection;
        const int result = DataDialogs().RunPersonListDlg(trainees, kSelectOneRow,
                                                          kTraineeListCaption, selection, {});
        if (result == kDialogNotRun) {
            // Nobody can choose: the offer lapses rather than asking forever.
            return;
        }
        if (result == kDialogConfirmed) {
            if (selection.IsEmpty()) {
                continue;
            }
            auto* trainee = DowncastIfValid<CPersonData>(selection.GetHead());
            if (trainee == nullptr) {
                return;
            }
            // Without a free unit record no party can be formed: the
            // trainee stays, and the offer ends.
            CUnitData* party = FindFreeUnitData();
            if (party == nullptr) {
                return;
            }
            // Spoken only once a unit record is at hand, so that no trainee takes his leave and
            // then stays.
            messages.ShowPersonMessage({kTrainingSpeech, {trainee, ruler, city, tactic}}, trainee,
                                       kTrainingSpeechPosition, 0, 1);
            SendTrainingParty(party, city, trainee, selection);
            // Comes after the party is set up, since the chosen trainee may have been the
            // garrison's leader.
            city->Garrison().ChooseLeader(true);
            return;
        }
        if (messages.AskYesNo({kTrainingGiveUpQuestion, {city}}, kMessagePosition)) {
            return;
        }
    }
}

// The reverse lookup, from a city to its row in kTrainingPlaces; null for a city that trains
// nobody. The pointer refers into the table, so the caller does not own it.
const TrainingPlace* TrainingPlaceOf(const CCityData* city) {
    for (const TrainingPlace& place : kTrainingPlaces) {
        CCityData* candidate = GetCityData(place.city);
        if (IsValidData(candidate) && candidate == city) {
            return &place;
        }
    }
    return nullptr;
}

// The tactic is learned only if the unit belongs to a player force and its home city is a training
// place. In any other case the trainee comes home with nothing new.
void FinishTrainingOf(CUnitData* unit, CPersonData* trainee) {
    CChiikiBuildingData* home = unit->GetHome();
    if (unit->IsPlayerForce() != 0) {
        CCityData* city = unit->GetHomeCity();
        if (const TrainingPlace* place = TrainingPlaceOf(city)) {
            CHeihouData* tactic = GetHeihouData(place->tactic);
            ShowObjectOnMap(city);
            WorldMessages().ShowPersonMessage(
                {kTrainingReturnSpeech, {trainee, RulerOf(home), home, tactic}}, trainee,
                kTrainingReturnPosition, 0, 1);
            trainee->SetTacticKnownByRecord(tactic, true);
        }
    }
    // Cleared whether or not he learned anything; a flag left set would bar him from later offers
    // in CollectTrainees.
    trainee->SetFlagMask(CPersonData::kFlagInTraining, false);
    // Last, because the steps above still read the unit's force and home.
    if (IsValidData(home)) {
        home->TakeInUnit(unit, true);
    }
}

// Multiplies before dividing to keep precision: a part of 300 in a total of 1500 takes 300 * 5000
// / 1500 = 1000 of a whole of 5000. Fractions are cut towards zero, so the shares may add up to
// slightly less than the whole.
int64_t ShareOf(int64_t part, int64_t whole, int total) {
    return total == 0 ? 0 : part * whole / total;
}

// Each city held by a valid force, with that force, in table order.
template <typename Visit>
void ForEachCityOfAForce(Visit visit) {
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        CForceData* force = IsValidData(city) ? city->GetForce() : nullptr;
        if (IsValidData(force)) {
            visit(city, force);
        }
    }
}

}  // namespace

void RunQuarterlyUpdates() {
    // Offers come before returns: a city whose party is due back in this run still counts as
    // having a trainee under way, and gets its next offer in a later quarter at the earliest.
    OfferTraining();
    FinishTraining();
    DieOfOldAge();
    // Death by old age can end the game; the calendar tests the same bits after this call and
    // leaves the cycle.
    if ((GetGameState().flagWordA & kGameEndedFlags) != 0) {
        return;
    }
    DriftLoyalties();
    DriftRelations();
    GrowPopulation();
    CollectTaxes();
    CollectHarvest();
}

// Limits a city to one trainee at a time. Parties are matched by home city, so a trainee from
// another city does not block the offer.
bool HasTraineeUnderWay(const CCityData* city) {
    if (!IsValidData(city)) {
        return false;
    }
    CUnitList missions;
    SelectMissionUnits(missions);
    for (CGameData* record : missions) {
        auto* unit = static_cast<CUnitData*>(record);
        CPersonData* first = unit->GetFirstOfficer();
        if (IsValidData(first) && (first->GetFlags() & CPersonData::kFlagInTraining) != 0 &&
            unit->GetHomeCity() == city) {
            return true;
        }
    }
    return false;
}

void OfferTraining() {
    if (!IsPastFirstMonth()) {
        return;
    }
    for (const TrainingPlace& place : kTrainingPlaces) {
        OfferTrainingAt(place);
    }
}

void FinishTraining() {
    CUnitList missions;
    // Gathered before the loop, which hands units over to their homes while it runs.
    SelectMissionUnits(missions);
    for (CGameData* record : missions) {
        auto* unit = static_cast<CUnitData*>(record);
        // Together with the test for exactly 1 below, this picks only parties one day short of
        // arrival; counts of 0, or of 2 and more, are left alone.
        if (unit->GetDaysToArrival() <= 0) {
            continue;
        }
        CPersonData* trainee = unit->GetFirstOfficer();
        if (IsValidData(trainee) && (trainee->GetFlags() & CPersonData::kFlagInTraining) != 0 &&
            unit->GetDaysToArrival() == 1) {
            FinishTrainingOf(unit, trainee);
        }
    }
}

// A percentage that rises by 3 for each year of age and falls by 18 for each grade, so one grade
// is worth six years. At 60 with grade 2 it is 180 - 36 - 105 = 39; at grade 0 it stays 0 up to
// the age of 35. From 100 on the grade no longer helps.
int DeathChance(const CPersonData* person) {
    const int age = person->GetAge();
    if (age >= 100) {
        return 100;
    }
    return min(100, max(0, 3 * age - 18 * person->GetGrade() - 105));
}

void DieOfOldAge() {
    const int kind = GetScenarioInfo().scenarioKind;
    if (kind == kFictionalScenario || kind == CScenarioInfo::kKindTutorial ||
        GetDaysElapsed() < kOldAgeDays) {
        return;
    }
    // Candidates are collected first because Die can change the status of others while the deaths
    // are being rolled. The rulers of player forces go into a list of their own and are appended,
    // so their turn comes after everybody else's.
    std::vector<CPersonData*> persons;
    std::vector<CPersonData*> playerRulers;
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (!IsValidData(person) || !person->TestStatusMask(kNotDeadNorOutside, 3)) {
            continue;
        }
        const bool playerRuler = person->GetStatus() == kStatusRuler &&
                                 IsValidData(person->GetTopForce()) &&
                                 person->GetTopForce()->IsPlayerForce() != 0;
        (playerRuler ? playerRulers : persons).push_back(person);
    }
    persons.insert(persons.end(), playerRulers.begin(), playerRulers.end());
    for (CPersonData* person : persons) {
        // An earlier death may have ended this one's realm and with it his
        // place in the game.
        if (!IsValidData(person) || !person->TestStatusMask(kNotDeadNorOutside, 3) ||
            person->IsInfoHidden() != 0) {
            continue;
        }
        if (UpdateChance(DeathChance(person))) {
            person->Die(true, true, true);
        }
    }
}

// Pulls each loyalty one point a quarter towards 50 and leaves 50 itself alone: 53 becomes 52, 47
// becomes 48. A force that rules the person is skipped, so loyalty to it does not fade here.
void DriftLoyalties() {
    if (!IsPastFirstMonth()) {
        return;
    }
    for (int i = 0; i < kPersonCount; ++i) {
        CPersonData* person = GetPersonData(i);
        if (!IsValidData(person)) {
            continue;
        }
        for (int f = 0; f < kForceCount; ++f) {
            CForceData* force = GetForceData(f);
            if (!IsValidData(force) || force->IsRulerOf(person)) {
                continue;
            }
            const int loyalty = person->GetLoyaltyTo(force);
            if (loyalty > 50) {
                person->SubLoyaltyTo(1, force);
            } else if (loyalty < 50) {
                person->AddLoyaltyTo(1, force);
            }
        }
    }
}

void DriftRelations() {
    if (!IsPastFirstMonth()) {
        return;
    }
    for (int f = 0; f < kForceCount; ++f) {
        CForceData* force = GetForceData(f);
        if (!IsValidData(force)) {
            continue;
        }
        // For a force that is its own top force this starts just behind its own index, so a pair
        // of top forces is handled once, from the one with the lower index, and does not drift
        // twice.
        for (int i = force->GetTopForceIndex() + 1; i < kForceCount; ++i) {
            CForceData* other = GetForceData(i);
            if (!IsValidData(other) || force->HasSameRuler(other)) {
                continue;
            }
            const bool hidden = force->IsInfoHidden() != 0 || other->IsInfoHidden() != 0;
            const int step = hidden ? 4 : 1;
            const int relation = force->GetRelationWith(other);
            // Relations settle into a band instead of on one value: 39 to 50 stays put, or 36 to
            // 50 when either side is hidden. The band is wider than the step of 4, so a relation
            // cannot swing from side to side: 51 drops to 47 and 35 rises to 39, and both then
            // rest.
            if (relation > 50) {
                force->SubRelationWith(other, step);
            } else if (relation < (hidden ? 36 : 39)) {
                force->AddRelationWith(other, step);
            }
        }
    }
}

// Works in two passes: the first sums people, conscripts and public order over the world, the
// second shares out the results by each city's public order. With 2000000 people and 500000
// conscripts, growth is 1599999 / 100000 = 15, times 20000, divided by 10, which makes 30000 new
// conscripts for the whole world.
void GrowPopulation() {
    if (!IsPastFirstMonth()) {
        return;
    }
    int64_t people = 0;
    int64_t conscripts = 0;
    int order = 0;
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (IsValidData(city)) {
            people += city->GetCivilPopulation();
            conscripts += city->GetConscriptable();
            order += city->GetPublicOrder();
        }
    }
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit)) {
            // Soldiers already in units count as conscripts too, so large armies slow the growth.
            conscripts += unit->GetSoldiers();
            conscripts += unit->GetReserveSoldiers();
        }
    }
    // Public order (up to 1000 a city) times these terms overflows 32 bits
    // in a populous world, so the shares are taken in 64 bits; each share is
    // at most the whole term, which fits a city's values.
    const int64_t growth = (people - conscripts + 99999) / 100000 * (people / 100) / 10;
    // A twentieth of all people is pooled and dealt out again by public order, while each city
    // gives up a twentieth of its own. People thus move towards well-ordered cities.
    const int64_t quota = people / 20;
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (!IsValidData(city)) {
            continue;
        }
        const int population = city->GetCivilPopulation();
        const int cityOrder = city->GetPublicOrder();
        const int64_t share = ShareOf(cityOrder, growth, order);
        // Growth, and with it the share, turns negative when soldiers and conscripts outnumber the
        // people by 100000 or more after rounding; the amount is then taken away.
        if (share >= 0) {
            city->AddConscriptable(static_cast<int>(share));
        } else {
            city->SubConscriptable(static_cast<int>(-share));
        }
        // With a share of 5000, a city of 80000 gives up 4000 and gains 1000. The first term keeps
        // cities from falling below 30000: one of 30500 loses 500 at most, and one of 25000 gains
        // at least 5000. If the public order sums to 0 the shares are 0, and cities only shrink
        // towards that floor.
        const int64_t change = std::max<int64_t>(
            kLeastCityPopulation - population, ShareOf(cityOrder, quota, order) - population / 20);
        if (change >= 0) {
            city->AddCivilPopulation(static_cast<int>(change));
        } else {
            city->SubCivilPopulation(static_cast<int>(-change));
        }
    }
}

void CollectTaxes() {
    if (!IsPastFirstMonth()) {
        return;
    }
    // Runs once per city, so a force collects from each city it holds. For a hidden force the
    // funds are set, not added, and repeating that for several cities changes nothing.
    ForEachCityOfAForce([](CCityData* city, CForceData* force) {
        if (force->IsInfoHidden() != 0) {
            force->SetFunds(kHiddenForceFunds);
        } else {
            force->AddFunds(city->GetIncome(90), kMaxForceStores);
        }
    });
}

void CollectHarvest() {
    // The updates run once a quarter, so this test leaves one harvest a year.
    if (!IsPastFirstMonth() || GetGameState().GetMonth() != kHarvestMonth) {
        return;
    }
    ForEachCityOfAForce([](CCityData* city, CForceData* force) {
        // A hidden force's food is set to the larger of 100000 and its soldiers of both counts:
        // 60000 and 55000 give 115000, while 50000 and 30000 give 100000.
        if (force->IsInfoHidden() != 0) {
            force->SetFood(
                max(kHiddenForceFood, force->GetTotalSecondSoldiers() + force->GetTotalSoldiers()));
        } else {
            force->AddFood(city->GetHarvest(360), kMaxForceStores);
        }
    });
}
