// The development commands (patrol, commerce, cultivation, repair,
// training), conscription and the food trade.

#include <algorithm>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/city_commands.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/map_screen.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_searches.h"

namespace {

// The garrison's display state while the place is at ease.
constexpr int kAtEaseDisplayState = 1;

// Shared by the bonus speech and the advisor's answer to it, which follow each other at the same
// place.
constexpr int kBonusPosition = 8;
constexpr int kRepairDonePosition = 23;
// Shown after the usual result of a repair, and only when the durability reaches its maximum.
constexpr uint32_t kRepairDoneMessage = 5550;
constexpr uint32_t kRepairDoneSpeech = 5551;

constexpr uint32_t kConscriptionSpeech = 5557;
constexpr uint32_t kConscriptionResult = 7079;
constexpr int kConscriptionResultPosition = 15;

constexpr uint32_t kTradeSpeech = 5570;
constexpr int kTradeSpeechPosition = 14;
// Buying and selling fill their result with the same four numbers in the same order, so the two
// messages can be exchanged by id alone.
constexpr uint32_t kBuyResult = 5707;
constexpr uint32_t kSellResult = 5706;
constexpr int kTradeResultPosition = 5;

// Experience categories repair and training give each officer.
constexpr int kRepairCategories[] = {6, 5};
// Training gives experience in all five of these categories to every officer who took part, where
// repair gives it in two.
constexpr int kTrainingCategories[] = {0, 1, 2, 3, 4};

// What differs between the development commands.
struct Development {
    // Picks the branch in each of the switches below. Their default branch is training, so a new
    // command needs its own case in every one of them.
    int code;
    // The sort key by which ChooseSpeaker finds the officer who speaks for the group.
    ListKeyFunc speakerKey;
    // Spoken when there was no bonus speaker and no talk between partners.
    uint32_t normalSpeech;
    uint32_t bonusSpeech;
    // Key of the person who answers the bonus speech. If that record is not valid, the answer is
    // left out.
    int advisorKey;
    uint32_t advisorAnswer;
    uint32_t result;
    int resultPosition;
    // Works on the home building (repair, training) instead of the city.
    bool onHome;
};

// The initialisers of these tables go by position, so the fields of Development can't be reordered
// or extended in the middle without changing all five.
constexpr Development kPatrol = {
    kPatrolCode, &CPersonList::KeyIntelligenceRulerFirst, 5522, 5756, 674, 5762, 5528, 18, false};
constexpr Development kCommerce = {
    kCommerceCode, &CPersonList::KeyPoliticsRulerFirst, 5529, 5735, 669, 5741, 5535, 20, false};
constexpr Development kCultivation = {
    kCultivationCode, &CPersonList::KeyPoliticsRulerFirst, 5536, 5728, 673, 5734, 5542, 13, false};
constexpr Development kRepair = {
    kRepairCode, &CPersonList::KeyLeadershipRulerFirst, 5543, 5742, 671, 5748, 5549, 5, true};
constexpr Development kTraining = {
    kTrainingCode, &CPersonList::KeyWarRulerFirst, 5563, 5749, 670, 5755, 5569, 5, true};

// The value a development command raises, and its maximum.
int CurrentValue(int code, const CChiikiBuildingData& place) {
    switch (code) {
        case kPatrolCode:
            return place.GetPublicOrder();
        case kCommerceCode:
            return place.GetCommerce();
        case kCultivationCode:
            return place.GetFarming();
        case kRepairCode:
            return place.GetDurability();
        default:
            return place.Garrison().GetMorale();
    }
}

// Must take the same value as CurrentValue for each code, since RunDevelopment subtracts one from
// the other to find the room left.
int MaxValue(int code, const CChiikiBuildingData& place) {
    switch (code) {
        case kPatrolCode:
            return CCityData::kMaxCityValue;
        case kCommerceCode:
            return place.GetMaxCommerce();
        case kCultivationCode:
            return place.GetMaxFarming();
        case kRepairCode:
            return place.GetMaxDurability();
        default:
            return kMaxMorale;
    }
}

// Depends on the officers alone. The room left at the place and the bonus are dealt with in
// RunDevelopment.
int Gain(int code, const CKeldDataList& officers) {
    switch (code) {
        case kPatrolCode:
            return GetPatrolGain(officers);
        case kCommerceCode:
            return GetCommerceGain(officers);
        case kCultivationCode:
            return GetCultivationGain(officers);
        case kRepairCode:
            return GetRepairGain(officers);
        default:
            return GetTrainingGain(officers);
    }
}

// The figure the result reports beside the new value: the conscripts'
// growth, the income of a quarter, the harvest of a year.
int ResultFigure(int code, const CChiikiBuildingData& place) {
    switch (code) {
        case kPatrolCode:
            return place.GetConscriptGrowth(-1);
        case kCommerceCode:
            return place.GetIncome(90);
        case kCultivationCode:
            return place.GetHarvest(360);
        default:
            return 0;
    }
}

// Applies the gain; returns the new value.
int ApplyGain(int code, CChiikiBuildingData& place, int gain) {
    // Public order, commerce and farming exist only on a city, so those branches need the cast and
    // give 0 for another kind of place. Durability and morale work on any place.
    auto* city = dynamic_cast<CCityData*>(&place);
    switch (code) {
        case kPatrolCode:
            return city != nullptr ? city->AddPublicOrder(gain) : 0;
        case kCommerceCode:
            return city != nullptr ? city->AddCommerce(gain) : 0;
        case kCultivationCode:
            return city != nullptr ? city->AddFarming(gain) : 0;
        case kRepairCode:
            return place.AddDurability(gain);
        default:
            return place.Garrison().AddMorale(gain);
    }
}

// Marks the command as done at this place, which the IsAvailable of the same command then refuses.
// The first three codes require the place to be a city. RunDevelopment keeps to this by passing
// the stationed city for them.
void SetPlaceMarker(int code, CChiikiBuildingData& place) {
    auto* city = dynamic_cast<CCityData*>(&place);
    switch (code) {
        case kPatrolCode:
            city->SetCityFlags(CCityData::kFlagPatrolled, true);
            return;
        case kCommerceCode:
            city->SetCityFlags(CCityData::kFlagCommerceDone, true);
            return;
        case kCultivationCode:
            city->SetCityFlags(CCityData::kFlagCultivated, true);
            return;
        case kRepairCode:
            // SetPeriodFlags takes the whole set, so the old flags are read and joined with the
            // new one. Otherwise a repair would wipe out the mark of a training, and the reverse.
            place.SetPeriodFlags(place.GetPeriodFlags() | kPeriodRepaired);
            return;
        default:
            place.SetPeriodFlags(place.GetPeriodFlags() | kPeriodTrained);
            return;
    }
}

// The array is taken by reference and its length deduced, so the lists of two and of five
// categories both fit without a separate count. Records that are not valid persons are passed
// over.
template <size_t N>
void GiveExperience(const CKeldDataList& officers, const int (&categories)[N]) {
    for (CGameData* record : officers) {
        if (auto* person = DowncastIfValid<CPersonData>(record)) {
            for (int k : categories) {
                person->AddCategoryExpScaled(k, 1);
            }
        }
    }
}

// The officers sorted for the speaker: a ruler first, else the highest value
// of the ability that drives the command.
CPersonData* ChooseSpeaker(const CKeldDataList& officers, ListKeyFunc key) {
    // Sorting a copy leaves the order of the caller's list alone. The result can be null, so it
    // has to be tested before it is given a speech.
    CPersonList sorted;
    sorted.Copy(officers);
    sorted.SortByKey(key, kSortDescending);
    return DowncastIfValid<CPersonData>(sorted.GetHead());
}

// The common course of the five commands: measure, look for a bonus, apply the gain, report to the
// player, then charge and mark. The reports are for a player's force only, while the gain, the
// cost, the marks and the experience apply to every force.
void RunDevelopment(CCommandProcess& process, const Development& spec) {
    CPersonList officers;
    officers.Copy(ExecutingOfficers());
    CForceData* force = process.GetCommandForce();
    CChiikiBuildingData* place =
        spec.onHome ? process.GetCommandHome() : process.GetCommandStationedCity();
    // Leaving here changes nothing: no officer is marked as having acted and no funds are taken.
    if (!IsValidData(place) || !IsValidData(force)) {
        return;
    }
    CPersonData* speaker = ChooseSpeaker(officers, spec.speakerKey);
    CPersonData* leader = process.GetCommandForceLeader();
    const int value = CurrentValue(spec.code, *place);
    const int most = MaxValue(spec.code, *place);
    int gain = Gain(spec.code, officers);
    // The value the plain gain would lead to. It decides whether a bonus is looked for and later
    // whether a repair counts as complete.
    int reached = value + gain;

    // A bonus is only looked for while the maximum is not reached: a pair
    // of partners talking doubles the gain, else the affinity chance may.
    bool talked = false;
    CPersonData* bonusSpeaker = nullptr;
    if (reached < most) {
        if (TryPartnerDialogue(spec.code, officers) == 1) {
            talked = true;
            // Doubles the gain, but adds no more than the room left. From 480 of 500 with a gain
            // of 15, 495 is reached and only 5 is added, giving 20; with a gain of 8 the full 8 is
            // added, giving 16.
            gain += std::min(most - reached, gain);
        } else {
            CPersonData* chosen = nullptr;
            const int chance = GetAffinityBonusChance(officers, &chosen);
            if (kakuritsu(chance, RANDOM_GLOBAL, 1) != 0) {
                gain += std::min(most - reached, gain);
                // Set only when the draw succeeds. It serves below both as the speaker and as the
                // sign that the affinity bonus came about, so a person chosen without a successful
                // draw stays unused.
                bonusSpeaker = chosen;
            }
        }
        // A repair never adds more durability than the force has funds, the
        // bonus included.
        if (spec.code == kRepairCode) {
            gain = std::min(gain, force->GetFunds());
        }
        // Worked out again because the bonus raises the gain and the funds may cut it. From 480
        // with a gain of 20 but funds of 12, a repair reaches 492 and is not reported as complete.
        reached = value + gain;
    }

    // Has to be read before the gain is applied, as the result reports how far the figure moved.
    const int figureBefore = ResultFigure(spec.code, *place);
    const int newValue = ApplyGain(spec.code, *place, gain);

    if (IsPlayerControlledForce(force)) {
        IWorldMessages& messages = WorldMessages();
        if (bonusSpeaker != nullptr) {
            messages.ShowPersonMessage({spec.bonusSpeech, {bonusSpeaker, leader, place}},
                                       bonusSpeaker, kBonusPosition, 0, 1);
            if (CPersonData* advisor = GetPersonByKey(spec.advisorKey); IsValidData(advisor)) {
                messages.ShowPersonMessage({spec.advisorAnswer, {advisor, bonusSpeaker}}, advisor,
                                           kBonusPosition, 0, 1);
            }
        } else if (!talked && speaker != nullptr) {
            messages.ShowPersonMessage({spec.normalSpeech, {speaker, leader, place}}, speaker,
                                       kMessagePosition, 0, 1);
        }
        if (gain > 0) {
            // The order is fixed by the message: new value, gain, and for city commands the figure
            // and its growth. A figure that went from 300 to 330 adds 330 and 30. Repair and
            // training have no such figure and pass two numbers.
            std::vector<int> numbers = {newValue, gain};
            if (!spec.onHome) {
                const int figureAfter = ResultFigure(spec.code, *place);
                numbers.push_back(figureAfter);
                numbers.push_back(figureAfter - figureBefore);
            }
            messages.ShowNarration({spec.result, {place}, numbers}, spec.resultPosition,
                                   kDefaultStyle);
        }
        SpeakAdvisorComment(speaker);
    }

    MarkPersonsActed(officers);
    // Training costs nothing, which is also why its IsAvailable does not ask CanPayCommand. The
    // two places have to agree.
    if (spec.code != kTrainingCode) {
        force->SubFunds(GetCommandCost(officers.GetCount()));
    }
    if (spec.code == kPatrolCode) {
        force->RecalcStanding(true);
    }
    SetPlaceMarker(spec.code, *place);
    if (spec.code == kRepairCode) {
        GiveExperience(officers, kRepairCategories);
    } else if (spec.code == kTrainingCode) {
        GiveExperience(officers, kTrainingCategories);
    }

    // Comes after the gain is applied, so that the map is refreshed from the new durability. The
    // closing narration and speech need the maximum to be reached as well.
    if (spec.code == kRepairCode && IsPlayerControlledForce(force)) {
        MapScreen().RefreshObjectOnMap(place);
        if (reached >= most) {
            WorldMessages().ShowNarration({kRepairDoneMessage, {place}}, kRepairDonePosition,
                                          kDefaultStyle);
            if (speaker != nullptr) {
                WorldMessages().ShowPersonMessage({kRepairDoneSpeech, {speaker, leader, place}},
                                                  speaker, kMessagePosition, 0, 1);
            }
        }
    }
}

// The funds of the command force reach the cost of the officers.
bool CanPayCommand(const CCommandProcess& process) {
    // Funds equal to the cost are enough. The cost goes by the number of executing officers, the
    // same count RunDevelopment charges for.
    const CForceData* force = process.GetCommandForce();
    return IsValidData(force) &&
           force->GetFunds() >= GetCommandCost(ExecutingOfficers().GetCount());
}

}  // namespace

// --- Staged and domestic commands ---------------------------------------------------

CStagedCommandProcess::CStagedCommandProcess(CProcess* parent, int32_t kind,
                                             const CKeldDataList& officers)
    : CCommandProcess(parent, kind, officers, kCommandModeStaged) {}

// The form for a single person; like the list form it fixes the staged mode, so derived commands
// don't pass one.
CStagedCommandProcess::CStagedCommandProcess(CProcess* parent, int32_t kind, CPersonData* person)
    : CCommandProcess(parent, kind, person, kCommandModeStaged) {}

CDomesticCommandProcess::CDomesticCommandProcess(CProcess* parent, int32_t code,
                                                 const CKeldDataList& officers)
    : CStagedCommandProcess(parent, code, officers) {}

// The part shared by the availability of all the commands below: the general command check, a home
// at ease, and officers who have not acted yet. Place, funds and markers are left to each command.
int CDomesticCommandProcess::IsDomesticAvailable() {
    if (CCommandProcess::IsAvailable() == 0) {
        return 0;
    }
    const CChiikiBuildingData* home = GetCommandHome();
    if (!IsValidData(home) || !home->IsGarrisonInDisplayState(kAtEaseDisplayState)) {
        return 0;
    }
    for (const CGameData* record : ExecutingOfficers()) {
        const auto* person = dynamic_cast<const CPersonData*>(record);
        // One officer who has already acted rules out the whole group, not just himself.
        if (person != nullptr && (person->GetFlags() & CPersonData::kFlagActed) != 0) {
            return 0;
        }
    }
    return 1;
}

// Gives false for a place that is not a valid building. The commands rely on this and call it
// before they read anything through their city or home pointer.
bool CDomesticCommandProcess::IsPlaceWorkable(const CGameData* place) const {
    const auto* building = DowncastIfValid<CChiikiBuildingData>(place);
    return building != nullptr && !building->IsGarrisonInState(kBlockedGarrisonState) &&
           building->IsEngaged() == 0;
}

// --- Development commands -------------------------------------------------------------

int CJunsatsuProcess::IsAvailable() {
    const CCityData* city = GetCommandStationedCity();
    // The order matters: the evaluation stops at the first false, so the flags and the public
    // order are read only from a city that IsPlaceWorkable accepted. The commands below are built
    // the same way.
    return IsDomesticAvailable() != 0 && IsPlaceWorkable(city) && CanPayCommand(*this) &&
                   (city->GetCityFlags() & CCityData::kFlagPatrolled) == 0 &&
                   city->GetPublicOrder() < CCityData::kMaxCityValue
               ? 1
               : 0;
}

void CJunsatsuProcess::OnFinish() {
    RunDevelopment(*this, kPatrol);
}

int CShougyouProcess::IsAvailable() {
    const CCityData* city = GetCommandStationedCity();
    // Commerce is measured against the city's own maximum, where patrol uses a constant for all
    // cities.
    return IsDomesticAvailable() != 0 && IsPlaceWorkable(city) && CanPayCommand(*this) &&
                   (city->GetCityFlags() & CCityData::kFlagCommerceDone) == 0 &&
                   city->GetCommerce() < city->GetMaxCommerce()
               ? 1
               : 0;
}

void CShougyouProcess::OnFinish() {
    RunDevelopment(*this, kCommerce);
}

int CKaikonProcess::IsAvailable() {
    const CCityData* city = GetCommandStationedCity();
    return IsDomesticAvailable() != 0 && IsPlaceWorkable(city) && CanPayCommand(*this) &&
                   (city->GetCityFlags() & CCityData::kFlagCultivated) == 0 &&
                   city->GetFarming() < city->GetMaxFarming()
               ? 1
               : 0;
}

void CKaikonProcess::OnFinish() {
    RunDevelopment(*this, kCultivation);
}

int CKaishuuProcess::IsAvailable() {
    // Repair and training look at the home building, not the stationed city, matching the onHome
    // entry in their tables.
    const CChiikiBuildingData* home = GetCommandHome();
    return IsDomesticAvailable() != 0 && IsPlaceWorkable(home) && CanPayCommand(*this) &&
                   (home->GetPeriodFlags() & kPeriodRepaired) == 0 &&
                   home->GetDurability() < home->GetMaxDurability()
               ? 1
               : 0;
}

void CKaishuuProcess::OnFinish() {
    RunDevelopment(*this, kRepair);
}

int CKunrenProcess::IsAvailable() {
    const CChiikiBuildingData* home = GetCommandHome();
    // Without soldiers there is no one to train, so a count above 0 takes the place of the payment
    // test here.
    return IsDomesticAvailable() != 0 && IsPlaceWorkable(home) && home->GetSoldiers() > 0 &&
                   (home->GetPeriodFlags() & kPeriodTrained) == 0 && home->GetMorale() < kMaxMorale
               ? 1
               : 0;
}

void CKunrenProcess::OnFinish() {
    RunDevelopment(*this, kTraining);
}

// --- Conscription ------------------------------------------------------------------

int CChouheiProcess::IsAvailable() {
    const CCityData* city = GetCommandStationedCity();
    const CForceData* force = GetCommandForce();
    return IsDomesticAvailable() != 0 && IsPlaceWorkable(city) && IsValidData(force) &&
                   (city->GetCityFlags() & CCityData::kFlagConscripted) == 0 &&
                   city->GetConscriptable() > 0 && soldiers_ > 0 && force->GetFunds() > 0
               ? 1
               : 0;
}

void CChouheiProcess::OnFinish() {
    CPersonList officers;
    officers.Copy(ExecutingOfficers());
    CForceData* force = GetCommandForce();
    CCityData* city = GetCommandStationedCity();
    if (!IsValidData(city) || !IsValidData(force)) {
        return;
    }
    CPersonData* speaker = ChooseSpeaker(officers, &CPersonList::KeyLeadershipRulerFirst);
    // Kept from before the change, since both the reported total and the new morale need the old
    // strength.
    const int garrison = city->GetSoldiers();
    // Conscripts come from the city's people: no more than it has.
    const int raised = std::min(soldiers_, city->GetConscriptable());
    if (IsPlayerControlledForce(force)) {
        if (speaker != nullptr) {
            WorldMessages().ShowPersonMessage(
                {kConscriptionSpeech, {speaker, GetCommandForceLeader(), city}}, speaker,
                kMessagePosition, 0, 1);
        }
        // The soldiers are not added yet, so the total is computed: a garrison of 3000 and 500
        // conscripts are reported as 3500 and 500.
        WorldMessages().ShowNarration({kConscriptionResult, {city}, {garrison + raised, raised}},
                                      kConscriptionResultPosition, kDefaultStyle);
    }
    city->SetCityFlags(CCityData::kFlagConscripted, true);
    CUnitData& unit = city->Garrison();
    // Must run before the soldiers are added. The old morale goes in with the old strength, and
    // the standing score of the force with the number of conscripts.
    unit.SetMorale(kajuu(unit.GetMorale(), garrison, force->GetStandingScore(), raised));
    city->AddGarrisonSoldiers(raised);
    city->SubConscriptable(raised);
    force->SubFunds(GetConscriptionCost(raised));
    // Follows the changes to the garrison, the people and the funds, so that the standing is
    // worked out from the state after them.
    force->RecalcStanding(true);
    MarkPersonsActed(officers);
}

// --- Food trade ---------------------------------------------------------------------

int CTradeCommandProcess::IsAvailable() {
    const CCityData* city = GetCommandStationedCity();
    const CForceData* force = GetCommandForce();
    if (IsDomesticAvailable() == 0 || !IsPlaceWorkable(city) || !IsValidData(force) ||
        city->IsTradePresent() == 0 || (city->GetCityFlags() & CCityData::kFlagFoodTraded) != 0 ||
        amount_ == 0) {
        return 0;
    }
    if (amount_ > 0) {
        // Buying needs funds to pay with and room left in the food stores.
        return force->GetFunds() > 0 && force->GetFood() < kMaxForceStores ? 1 : 0;
    }
    // The division asks for enough food to bring in at least one unit of funds. At a rate of 5, a
    // store of 4 is refused and 5 is accepted.
    return force->GetFood() > 0 && force->GetFood() / GetMarketRate() > 0 &&
                   force->GetFunds() < kMaxForceStores
               ? 1
               : 0;
}

void CTradeCommandProcess::OnFinish() {
    CPersonList officers;
    officers.Copy(ExecutingOfficers());
    CForceData* force = GetCommandForce();
    CCityData* city = GetCommandStationedCity();
    if (!IsValidData(city) || !IsValidData(force)) {
        return;
    }
    const bool player = IsPlayerControlledForce(force);
    if (player) {
        if (CPersonData* speaker = ChooseSpeaker(officers, &CPersonList::KeyPoliticsRulerFirst)) {
            WorldMessages().ShowPersonMessage(
                {kTradeSpeech, {speaker, GetCommandForceLeader(), city}}, speaker,
                kTradeSpeechPosition, 0, 1);
        }
    }
    // The rate is the amount of food for one unit of funds. It is read once, so the limit on the
    // food and the price rest on the same number.
    const int rate = GetMarketRate();
    int food = 0;
    int funds = 0;
    uint32_t result = 0;
    if (amount_ > 0) {
        // No more food than the stores hold, nor than the funds pay for.
        food = std::min({kMaxForceStores - force->GetFood(), amount_, force->GetFunds() * rate});
        force->AddFood(food, kMaxForceStores);
        // Rounded up, so part of a unit is paid in full: 12 food at a rate of 5 cost 3. This still
        // can't exceed the funds, since the food was limited to funds times rate; with 2 funds at
        // most 10 food are bought, for 2.
        funds = (food + rate - 1) / rate;
        force->SubFunds(funds);
        result = kBuyResult;
    } else {
        // The amount is negative for a sale, so it is negated before it is compared with the food
        // in store.
        food = std::min(force->GetFood(), -amount_);
        force->SubFood(food);
        // Rounded down, against the seller: 12 food at a rate of 5 bring in 2.
        funds = food / rate;
        force->AddFunds(funds, kMaxForceStores);
        result = kSellResult;
    }
    // Shown after the stores have changed, because it reads the new funds and food straight from
    // the force, each followed by the amount that moved.
    if (player && food != 0) {
        WorldMessages().ShowNarration(
            {result, {}, {force->GetFunds(), funds, force->GetFood(), food}}, kTradeResultPosition,
            kDefaultStyle);
    }
    // Done for every force, player or not, and even if no food moved: the officers have used their
    // action and the city its trade.
    MarkPersonsActed(officers);
    city->SetCityFlags(CCityData::kFlagFoodTraded, true);
}
