// The costs, maxima and gains of the city commands, and the bonus rules the
// development commands share: the partner dialogue, the affinity bonus and
// the advisor's comment.

#include <algorithm>
#include <array>
#include <string>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/city_commands.h"
#include "game/flow/flow_shared.h"
#include "game/messages/message_engine.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/fixed_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/record_lookup.h"
#include "game/world/world_messages.h"
#include "game/world/world_searches.h"
#include "game/world/world_tables.h"

namespace {

// Works out what the city commands cost, how much they can move and what they gain, each from a
// list of officers. Where a city, home or force is needed, the first person of the list usually
// supplies it, and without one the gains are zero. These functions only calculate; applying the
// result is left to the caller. The development gains for order, commerce, farming and durability
// share one core formula and are held to the room left. The dialogue and advisor functions at the
// end roll chances and show messages, the latter for the player's force only.
constexpr int kCommandCostPerOfficer = 50;
// What an empty officer list stands for in the maxima.
constexpr int kEmptyListAbility = 115;
constexpr int kTradeFactor = 100;
// Ten soldiers for one unit of funds, the same ratio GetConscriptionCost charges.
constexpr int kConscriptionFundsFactor = 10;
constexpr int kCheaperWorksTactic = 19;

// The partner dialogue.
constexpr int kDialogueChance = 10;
constexpr uint32_t kNoDialogueLine = 5801;
constexpr int kNearAffinity = 5;
// Persons of these keys banter only while they rule; anyone else only while
// he does not.
constexpr std::array<int, 6> kRulerBanterKeys = {3, 36, 60, 63, 64, 160};

// The advisor's comment.
constexpr int kCommentChance = 10;
constexpr int kGeneralAdvisorKey = 671;
constexpr uint32_t kGeneralComment = 5803;
// One remark an advisor can make about a group of cities. Only the first count entries of cities
// are read. The padding zero is also a real city index, used in the third row, so count has to
// match the row.
struct CommentRule {
    std::array<int, 5> cities;
    int count;
    int value;  // 0 public order, 1 commerce, 2 durability
    // Compared with the sum over the cities held, not with an average, and the sum must be below
    // it.
    int limit;
    // The rule then applies only if the speaker's own force is not hidden while some other force
    // is.
    bool needsHiddenForce;
    int advisorKey;
    uint32_t message;
};
// Tried from top to bottom, and the first rule that passes ends the search, so the order of the
// rows matters.
constexpr std::array<CommentRule, 4> kCommentRules = {{
    {{17, 18, 20, 19, 0}, 4, 0, 2000, false, 669, 5804},
    {{24, 25, 44, 43, 0}, 4, 1, 2500, false, 673, 5805},
    {{1, 0, 18, 25, 43}, 5, 2, 1500, true, 670, 5806},
    {{15, 29, 16, 40, 23}, 5, 0, 4000, false, 674, 5807},
}};

// Looks at the head alone. If that is no valid person the result is null, and later records are
// not tried.
CPersonData* FirstPerson(const CKeldDataList& officers) {
    return DowncastIfValid<CPersonData>(officers.GetHead());
}

CForceData* ForceOfFirst(const CKeldDataList& officers) {
    const CPersonData* first = FirstPerson(officers);
    return first != nullptr ? DowncastIfValid<CForceData>(first->GetForce()) : nullptr;
}

// The sum of one value over the valid persons of the list.
template <class Value>
int SumOver(const CKeldDataList& officers, Value value) {
    int sum = 0;
    for (CGameData* record : officers) {
        if (const auto* person = DowncastIfValid<CPersonData>(record)) {
            sum += value(*person);
        }
    }
    return sum;
}

int SumAbility(const CKeldDataList& officers, int k) {
    return SumOver(officers, [k](const CPersonData& p) { return p.GetAbility(k); });
}

int SumPoliticsCurve(const CKeldDataList& officers) {
    // Keeps the trade maxima above zero while nobody is chosen yet; the value stands in for the
    // whole sum, not for one officer.
    if (officers.IsEmpty()) {
        return kEmptyListAbility;
    }
    return SumOver(officers, [](const CPersonData& p) { return AbilityCurve80(p.GetAbility(3)); });
}

// The common core of the development gains: the room left, the number of
// officers and the ability sum.
int DevelopmentCore(int room, int n, int sum) {
    // More officers raise the sum but lower the factor 21 - n. If sqr yields 20, three officers
    // with a sum of 240 give 20 x 18 x 5 / 100 = 18, then 18 x 240 / 1000 = 4. Each division drops
    // its remainder, so regrouping the terms changes the results.
    return (sqr(4 * room) * (21 - n) * 5 / 100) * sum / 1000;
}

// n + 3 x core, at most the room (and never a loss).
int ScaledGain(int room, int n, int sum) {
    // With a core of 4 and three officers the gain is 3 + 12 = 15; with only 10 points of room it
    // is 10, and with none it is 0.
    return std::max(0, std::min(room, n + 3 * DevelopmentCore(room, n, sum)));
}

CCityData* StationedCityOfFirst(const CKeldDataList& officers) {
    const CPersonData* first = FirstPerson(officers);
    return first != nullptr ? DowncastIfValid<CCityData>(first->GetStationedCity()) : nullptr;
}

bool BantersNow(const CPersonData& person) {
    const bool rulerKey = std::find(kRulerBanterKeys.begin(), kRulerBanterKeys.end(),
                                    person.GetKey()) != kRulerBanterKeys.end();
    // The two answers must agree: key 36 passes only with ruler status, key 5 only without it.
    return rulerKey == (person.GetStatus() == kStatusRuler);
}

// The dialogue lines of a development command.
bool DialogueLines(int code, uint32_t& first, uint32_t& second) {
    switch (code) {
        case 0:
            first = 5791;
            break;
        case 1:
            first = 5793;
            break;
        case 2:
            first = 5795;
            break;
        case 3:
        case 4:
            first = 5797;
            break;
        case 5:
            first = 5799;
            break;
        default:
            // An unknown code leaves both line numbers as they were, so the caller must look at
            // the result first.
            return false;
    }
    // The answer directly follows its opening line: code 2 gives 5795 and 5796.
    second = first + 1;
    return true;
}

int CityValue(const CCityData& city, int value) {
    switch (value) {
        case 0:
            return city.GetPublicOrder();
        case 1:
            return city.GetCommerce();
        // Stands for value 2 of the comment rules, and for whatever else is passed.
        default:
            return city.GetDurability();
    }
}

bool AnyForceHidden() {
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->IsInfoHidden() != 0) {
            return true;
        }
    }
    return false;
}

// The rule's cities that the ruler holds: whether there is one, and the sum
// of the rule's value over them.
bool RulerHoldsRuleCities(const CForceData& force, const CommentRule& rule, int& sum) {
    // Kept apart from the sum, because holding none of the cities also gives a sum of 0, which
    // would pass for a value below the limit.
    bool any = false;
    sum = 0;
    for (int i = 0; i < rule.count; ++i) {
        const CCityData* city = GetCityData(rule.cities[static_cast<size_t>(i)]);
        if (IsValidData(city) && force.IsRulerOf(city)) {
            any = true;
            sum += CityValue(*city, rule.value);
        }
    }
    return any;
}

}  // namespace

int GetCommandCost(int n) {
    return n * kCommandCostPerOfficer;
}

int GetConscriptionCost(int n) {
    // Rounds up to full tens: 10 soldiers cost 1, 11 cost 2. The lower bound keeps a negative
    // number from yielding a negative cost.
    return std::max((n + 9) / 10, 0);
}

int GetMaxConscription(const CCityData* city, const CKeldDataList& officers) {
    int n = officers.GetCount();
    int leadership = SumAbility(officers, kLeadership);
    if (officers.IsEmpty()) {
        n = 1;
        leadership = kEmptyListAbility;
    }
    // The empty list gives 115 x 100 / 5 = 2300, then 2300 x 3 / 2 = 3450. The division by n + 4
    // weakens the effect of additional officers.
    int m = (leadership * 100 / (n + 4)) * 3 / 2;
    if (IsValidData(city)) {
        m = std::min(m, city->GetConscriptable());
        if (const CForceData* owner = DowncastIfValid<CForceData>(city->GetForce())) {
            // Funds of 300 allow 3000 soldiers, for which GetConscriptionCost asks exactly 300.
            m = std::min(m, owner->GetFunds() * kConscriptionFundsFactor);
        }
    }
    return m;
}

int GetMarketRate() {
    // The rate is used as a divisor for prices and proceeds, so it must not fall to zero.
    return std::max(1, GetGameState().marketRate);
}

// The smallest of three limits: what the officers can handle, what the funds can buy at the
// current rate, and the room left in the food store. Without a force only the first applies, so an
// empty list gives 115 x 100 = 11500.
int GetMaxPurchase(const CKeldDataList& officers) {
    int most = SumPoliticsCurve(officers) * kTradeFactor;
    if (const CForceData* force = ForceOfFirst(officers)) {
        most = std::min(
            {most, GetMarketRate() * force->GetFunds(), kMaxForceStores - force->GetFood()});
    }
    return most;
}

int GetMaxSale(const CKeldDataList& officers) {
    int most = SumPoliticsCurve(officers) * kTradeFactor;
    if (const CForceData* force = ForceOfFirst(officers)) {
        // The mirror of the purchase: the food in store, and the food whose proceeds still fit
        // into the funds. With room for 100 more funds and a rate of 4, that is 400 food.
        most = std::min(
            {most, force->GetFood(), (kMaxForceStores - force->GetFunds()) * GetMarketRate()});
    }
    return most;
}

int GetPurchasePrice(int food) {
    const int rate = GetMarketRate();
    // Rounds up in favour of the seller: at a rate of 5, 11 food costs 3.
    return std::max((food + rate - 1) / rate, 0);
}

int GetSaleProceeds(int food) {
    // Rounds down, so the same 11 food brings 2, and food bought and resold at one rate yields no
    // profit.
    return std::max(food / GetMarketRate(), 0);
}

int GetPatrolGain(const CKeldDataList& officers) {
    const CCityData* city = StationedCityOfFirst(officers);
    if (city == nullptr) {
        return 0;
    }
    const int room = CCityData::kMaxCityValue - city->GetPublicOrder();
    const int n = officers.GetCount();
    const int core = DevelopmentCore(room, n, SumAbility(officers, kIntelligence));
    // Patrols weigh the core by 9/5 instead of 3: a core of 4 and three officers give 36 / 5 = 7,
    // plus 3, so 10.
    return std::max(0, std::min(room, 9 * core / 5 + n));
}

int GetCommerceGain(const CKeldDataList& officers) {
    const CCityData* city = StationedCityOfFirst(officers);
    if (city == nullptr) {
        return 0;
    }
    // The city's own maximum sets the room here, unlike public order, which has one fixed maximum.
    return ScaledGain(city->GetMaxCommerce() - city->GetCommerce(), officers.GetCount(),
                      SumAbility(officers, kPolitics));
}

int GetCultivationGain(const CKeldDataList& officers) {
    const CCityData* city = StationedCityOfFirst(officers);
    if (city == nullptr) {
        return 0;
    }
    return ScaledGain(city->GetMaxFarming() - city->GetFarming(), officers.GetCount(),
                      SumAbility(officers, kPolitics));
}

int GetRepairGain(const CKeldDataList& officers) {
    const CChiikiBuildingData* home = HomeOfFirst(officers);
    const CForceData* force = ForceOfFirst(officers);
    // Both are needed: the building supplies the room for repair and the force supplies the limit
    // by funds.
    if (home == nullptr || force == nullptr) {
        return 0;
    }
    const int room = home->GetMaxDurability() - home->GetDurability();
    // The durability a repair adds is held to the funds of the force.
    return std::min(ScaledGain(room, officers.GetCount(), SumAbility(officers, kLeadership)),
                    force->GetFunds());
}

int GetTrainingGain(const CKeldDataList& officers) {
    const CChiikiBuildingData* home = HomeOfFirst(officers);
    const CPersonData* first = FirstPerson(officers);
    if (home == nullptr || first == nullptr) {
        return 0;
    }
    const CUnitData& garrison = home->Garrison();
    const int morale = garrison.GetMorale();
    const CGameData* top = first->GetTopForce();
    // Without a valid top force the score counts as 0, which lowers the gain but does not prevent
    // it.
    const int score = IsValidData(top) ? top->GetStandingScore() : 0;
    const int n = officers.GetCount();
    const int sum =
        SumOver(officers, [](const CPersonData& p) { return AbilityCurve80(p.GetAbility(kWar)); });
    // Score 50, morale 60 and three officers give 90 x 8 x 10 / 100 = 72. The value shrinks as
    // morale rises and as more officers take part.
    const int x = ((score - morale + 100) * (11 - n) * 10) / 100;
    // Larger garrisons are harder to train; the added 10000 also keeps the divisor above zero for
    // a garrison without soldiers.
    const int y = x * sum / sqr(garrison.GetSoldiers() + 10000);
    // With y at 40, three officers add 3 + 4 = 7, but morale is not carried past 100. A negative y
    // cannot turn the training into a loss.
    return std::max(0, std::min(100 - morale, n + y / 10));
}

int GetConstructionCost(const CKeldDataList& officers, int workType) {
    const CFixedBuildingData* type = GetFixedBuildingData(workType);
    if (type == nullptr) {
        return 0;
    }
    const int k = SumOver(
        officers, [](const CPersonData& p) { return p.KnowsTactic(kCheaperWorksTactic) ? 1 : 0; });
    // Each officer who knows the tactic cuts the price with falling effect: a base of 1000 costs
    // 1000 with none, 666 with one and 500 with two.
    return type->GetConstructionCost() * 2 / (k + 2);
}

int AnyKnowsTactic(const CKeldDataList& officers, int tactic) {
    return SumOver(officers,
                   [tactic](const CPersonData& p) { return p.KnowsTactic(tactic) ? 1 : 0; }) > 0
               ? 1
               : 0;
}

// Goes through the officers as ordered pairs, so either of two officers can open the dialogue. The
// first pair that passes ends the search with 1; no pair, an unknown code or fewer than two
// officers gives 0.
int TryPartnerDialogue(int code, const CKeldDataList& officers) {
    uint32_t first = 0;
    uint32_t second = 0;
    if (officers.GetCount() < 2 || !DialogueLines(code, first, second)) {
        return 0;
    }
    // A pair without lines of its own is recognised by its text being equal to this one, so the
    // comparison is made on formatted text and not on numbers.
    const std::string none = FormatMessageText(kNoDialogueLine);
    for (CGameData* recordA : officers) {
        auto* a = DowncastIfValid<CPersonData>(recordA);
        if (a == nullptr) {
            continue;
        }
        for (CGameData* recordB : officers) {
            auto* b = DowncastIfValid<CPersonData>(recordB);
            // The chance is rolled only for pairs that have a text, and before affinity and rank
            // are tested; moving it would change how many random numbers are drawn.
            if (b == nullptr || FormatMessageText(first, 2, a, b) == none ||
                kakuritsu(kDialogueChance, RANDOM_GLOBAL, 1) == 0) {
                continue;
            }
            const CForceData* top = a->GetTopForce();
            const CPersonData* ruler = IsValidData(top) ? top->GetRuler() : nullptr;
            // One of the two being near the ruler is enough: distances 3 and 20 pass, 6 and 6 do
            // not.
            if (a->AffinityDistance(ruler) > kNearAffinity &&
                b->AffinityDistance(ruler) > kNearAffinity) {
                continue;
            }
            if (!BantersNow(*a) || !BantersNow(*b)) {
                continue;
            }
            const CForceData* force = ForceOfFirst(officers);
            // Other forces get the same result of 1, just without the messages.
            if (force != nullptr && force->IsPlayerControlled() != 0) {
                WorldMessages().ShowPersonMessage({first, {a, b}}, a, kMessagePosition, 0, 1);
                // Speaker and arguments change places for the answer, so each officer addresses
                // the other.
                WorldMessages().ShowPersonMessage({second, {b, a}}, b, kMessagePosition, 0, 1);
            }
            return 1;
        }
    }
    return 0;
}

// Looks for the officer with the most others at affinity distance 0 and turns that count into a
// chance. The speaker may be left out; if given, it is cleared first, so it is null whenever fewer
// than two officers are listed.
int GetAffinityBonusChance(const CKeldDataList& officers, CPersonData** speaker) {
    if (speaker != nullptr) {
        *speaker = nullptr;
    }
    if (officers.GetCount() < 2) {
        return 0;
    }
    // Every officer of the list is weighed, also beyond the five a command
    // normally holds.
    int best = 0;
    CPersonData* chosen = nullptr;
    for (CGameData* record : officers) {
        auto* person = DowncastIfValid<CPersonData>(record);
        if (person == nullptr) {
            continue;
        }
        // Starts at one and compares the person with the whole list, himself included.
        const int count = 1 + SumOver(officers, [person](const CPersonData& other) {
                              return person->AffinityDistance(&other) == 0 ? 1 : 0;
                          });
        // On a tie the officer who stands earlier in the list stays chosen.
        if (count > best) {
            best = count;
            chosen = person;
        }
    }
    if (speaker != nullptr) {
        *speaker = chosen;
    }
    // A best count of 3 gives a chance of 15.
    return best * 5;
}

void SpeakAdvisorComment(CPersonData* person) {
    // The force comes from the officers who are executing the command, not from the person passed
    // in, who is only addressed.
    const CForceData* force = ForceOfFirst(ExecutingOfficers());
    if (force == nullptr || force->IsPlayerControlled() == 0) {
        return;
    }
    if (!IsValidData(person)) {
        person = force->GetRuler();
    }
    int advisorKey = -1;
    uint32_t message = 0;
    // The general comment is rolled first; the city rules get their turn only when that roll
    // fails.
    if (kakuritsu(kCommentChance, RANDOM_GLOBAL, 1) != 0) {
        advisorKey = kGeneralAdvisorKey;
        message = kGeneralComment;
    } else {
        for (const CommentRule& rule : kCommentRules) {
            int sum = 0;
            if (rule.needsHiddenForce && (force->IsInfoHidden() != 0 || !AnyForceHidden())) {
                continue;
            }
            // For a limit of 2000, two held cities at 900 and 1000 pass with 1900, while a third
            // at 500 fails the rule with 2400. The chance is rolled last, so rules that do not
            // apply use up no random number.
            if (RulerHoldsRuleCities(*force, rule, sum) && sum < rule.limit &&
                kakuritsu(kCommentChance, RANDOM_GLOBAL, 1) != 0) {
                advisorKey = rule.advisorKey;
                message = rule.message;
                break;
            }
        }
    }
    // Stays null when no comment was chosen. An advisor who is not a valid person ends the
    // function just as silently.
    CPersonData* advisor = advisorKey >= 0 ? GetPersonByKey(advisorKey) : nullptr;
    if (!IsValidData(advisor)) {
        return;
    }
    WorldMessages().ShowPersonMessage({message, {advisor, person}}, advisor, kMessagePosition, 0,
                                      1);
}
