/*
 * Checks the rules behind the city commands: what a command gains, what it costs, how far it may
 * go, and which comments and dialogues accompany it. A test sets values on the city, the realm or
 * the global game state, builds a list of officers, and calls a free function that works from
 * them. Expected numbers are worked by hand in integer arithmetic. Where chance decides, a seed
 * with the wanted draws is searched for just before the call. Spoken lines are read back from the
 * world recorder, so its list is cleared between the cases of a loop.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution/city_commands.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"

namespace {

using flowtest::CityScene;

// Tests work through the inherited pointers city and a, which can be redirected to another scene,
// as the gains test does.
class CityCommandSupport : public ::testing::Test, public CityScene {
protected:
    // Officers 10.. with the values of ability k.
    CPersonList Officers(int k, const std::vector<int>& values) {
        CPersonList list;
        // Numbering restarts at 10 on each call, so a second list in the same world would claim
        // the same persons. A test that needs one more officer picks a number past the list, as
        // the trade maxima do with 12 after a list of two.
        int n = 10;
        for (int v : values) {
            CPersonData* person = AddOfficer(n++);
            person->SetAbility(k, v);
            list.AddTail(person);
        }
        return list;
    }

    fixtures::WorldRecorder messages;
};

TEST_F(CityCommandSupport, DevelopmentGainsFollowTheirFormulas) {
    // The order of the kinds is the index into both ability[] and gains[] below; a new or moved
    // kind must change all three together.
    enum Kind { kPatrol, kCommerce, kCultivation, kRepair, kTraining };
    struct Case {
        const char* name;
        Kind kind;
        int value;  // public order, commerce, farming, durability or morale
        std::vector<int> abilities;
        int funds;
        int gain;
    };
    // Division drops the remainder at each step, so the order of the factors matters. The percent
    // factor falls from 20 for one officer to 19 for two and 16 for five. The count of officers is
    // added at the end, which keeps small rooms from yielding nothing: commerce 795 of 800 leaves
    // room 5, sqr(20) = 4, 4 x 20 x 5 / 100 = 4, 4 x 90 / 1000 = 0, plus 1 officer = 1. The room
    // caps the sum: at 798 five officers would add 5 but gain 2.
    const Case cases[] = {
        // room 600: sqr(2400) = 48, 48 x 19 x 5 / 100 = 45, 45 x 150 / 1000 = 6.
        {"patrol", kPatrol, 400, {70, 80}, 10000, 9 * 6 / 5 + 2},
        // room 1000: sqr(4000) = 63, 63 x 16 x 5 / 100 = 50, 50 x 450 / 1000 = 22.
        {"patrol five", kPatrol, 0, {90, 90, 90, 90, 90}, 10000, 9 * 22 / 5 + 5},
        {"patrol held to the room", kPatrol, 999, {100, 100, 100}, 10000, 1},
        {"commerce", kCommerce, 200, {70, 80}, 10000, 2 + 3 * 6},
        {"commerce small room", kCommerce, 795, {90}, 10000, 1},
        {"commerce held to the room", kCommerce, 798, {50, 50, 50, 50, 50}, 10000, 2},
        // room 800: sqr(3200) = 56, 56 x 20 x 5 / 100 = 56, 56 x 60 / 1000 = 3.
        {"cultivation", kCultivation, 100, {60}, 10000, 1 + 3 * 3},
        // room 1000: 63 x 20 x 5 / 100 = 63, 63 x 90 / 1000 = 5.
        {"repair", kRepair, 100, {90}, 10000, 1 + 3 * 5},
        {"repair held to the funds", kRepair, 100, {90}, 10, 10},
        {"repair without funds", kRepair, 100, {90}, 0, 0},
        // score 50, morale 60, 1000 soldiers (sqr 11000 = 104), war 80 (60):
        // ((90 x 10 x 10) / 100) x 60 / 104 = 51.
        {"training", kTraining, 60, {80}, 10000, 1 + 51 / 10},
        {"training near the top", kTraining, 98, {80}, 10000, 2},
        // war 80 and 50 (60 + 32): ((90 x 9 x 10) / 100) x 92 / 104 = 71.
        {"training two", kTraining, 60, {80, 50}, 10000, 2 + 71 / 10},
    };
    const int ability[] = {2, 3, 3, 0, 1};
    for (const Case& c : cases) {
        // A new scene per case keeps one case's values out of the next. The inherited pointers are
        // redirected to it before anything is set, so fresh has to outlive the checks at the end
        // of the pass.
        CityScene fresh;
        city = fresh.city;
        a = fresh.a;
        a->SetFunds(c.funds);
        switch (c.kind) {
            case kPatrol:
                city->SetPublicOrder(c.value);
                break;
            case kCommerce:
                city->SetCommerce(c.value);
                break;
            case kCultivation:
                city->SetFarming(c.value);
                break;
            case kRepair:
                city->SetDurability(c.value);
                break;
            case kTraining:
                city->Garrison().SetMorale(c.value);
                break;
        }
        const CPersonList officers = Officers(ability[c.kind], c.abilities);
        // All five functions run for each case, but just the entry of the case's own kind is
        // compared; the officers' tested ability suits that kind alone.
        const int gains[] = {GetPatrolGain(officers), GetCommerceGain(officers),
                             GetCultivationGain(officers), GetRepairGain(officers),
                             GetTrainingGain(officers)};
        EXPECT_EQ(gains[c.kind], c.gain) << c.name;
    }
}

// With no officers, or none in a city, there is no place to take the room from, and the answer is
// 0 and not the bonus per officer.
TEST_F(CityCommandSupport, GainsNeedTheirPlace) {
    CPersonList nobody;
    EXPECT_EQ(GetPatrolGain(nobody), 0);
    EXPECT_EQ(GetRepairGain(nobody), 0);
    EXPECT_EQ(GetTrainingGain(nobody), 0);
    // An officer without a unit has no city or home.
    CPersonData* drifter = scene.world.AddPerson(30, kStatusOfficer, 90);
    const CPersonList alone = ListOf({drifter});
    EXPECT_EQ(GetCommerceGain(alone), 0);
    EXPECT_EQ(GetTrainingGain(alone), 0);
}

// Here the room is negative, 800 - 850 for commerce, and it must count as no gain, not as a loss.
TEST_F(CityCommandSupport, AValueAboveItsMaximumGainsNothing) {
    const CPersonList officers = Officers(3, {90});
    city->SetCommerce(850);
    EXPECT_EQ(GetCommerceGain(officers), 0);
    city->SetDurability(1100);
    // Lowered after the value is set, so that durability stands 100 above its maximum.
    city->SetMaxDurability(1000);
    EXPECT_EQ(GetRepairGain(officers), 0);
}

TEST_F(CityCommandSupport, CostsAndTradePrices) {
    EXPECT_EQ(GetCommandCost(3), 150);
    struct Conscripts {
        int n;
        int cost;
    };
    // One unit of funds pays for up to ten soldiers, rounded up: 10 cost 1 and 11 cost 2. A
    // negative number costs nothing and gives no refund.
    for (const Conscripts& c : {Conscripts{0, 0}, Conscripts{1, 1}, Conscripts{10, 1},
                                Conscripts{11, 2}, Conscripts{-20, 0}}) {
        EXPECT_EQ(GetConscriptionCost(c.n), c.cost) << c.n;
    }
    struct Trade {
        int rate;
        int food;
        int price;
        int proceeds;
    };
    // The rate is food per unit of funds, and rounding goes against the trader both ways: at rate
    // 3, 10 food costs 4 to buy (10 / 3 rounded up) but brings 3 when sold (rounded down). A
    // single unit at rate 2 costs 1 and sells for 0.
    const Trade trades[] = {
        {3, 10, 4, 3},
        {2, 1, 1, 0},
        {3, 0, 0, 0},
        // A stored rate below 1 counts as 1.
        {0, 10, 10, 10},
        {-4, 10, 10, 10},
    };
    for (const Trade& t : trades) {
        GetGameState().marketRate = t.rate;
        EXPECT_EQ(GetPurchasePrice(t.food), t.price) << t.rate << " " << t.food;
        EXPECT_EQ(GetSaleProceeds(t.food), t.proceeds) << t.rate << " " << t.food;
    }
}

TEST_F(CityCommandSupport, MaximaOfConscriptionAndTrade) {
    // Leadership 60 + 40 over two officers: (100 x 100 / 6) x 3 / 2 = 2499.
    const CPersonList leaders = Officers(0, {60, 40});
    // Without a city neither its conscriptable people nor its realm's funds limit the number. The
    // steps round separately: 10000 / 6 = 1666, then 1666 x 3 / 2 = 2499, where a single division
    // would give 2500.
    EXPECT_EQ(GetMaxConscription(nullptr, leaders), 2499);
    city->SetConscriptable(1000);
    EXPECT_EQ(GetMaxConscription(city, leaders), 1000);
    // Funds are now the tightest limit: 50 x 10 soldiers = 500, below the 1000 conscriptable.
    a->SetFunds(50);
    EXPECT_EQ(GetMaxConscription(city, leaders), 500);
    // An empty list stands for one officer of 115: (11500 / 5) x 3 / 2.
    EXPECT_EQ(GetMaxConscription(nullptr, CPersonList()), 3450);

    // Politics 60 gives 40, x 100; the trader is the first of a new list.
    a->SetFunds(10000);
    CPersonData* trader = AddOfficer(12);
    trader->SetAbility(3, 60);
    const CPersonList traders = ListOf({trader});
    GetGameState().marketRate = 2;
    EXPECT_EQ(GetMaxPurchase(traders), 4000);
    EXPECT_EQ(GetMaxSale(traders), 4000);
    // The limits are tightened one after another, each value chosen to fall below the trader's own
    // 4000. Here 1000 funds at rate 2 buy 2000 food.
    a->SetFunds(1000);
    EXPECT_EQ(GetMaxPurchase(traders), 2000);
    // Stored food stops at 1,000,000, which leaves room for 500.
    a->SetFood(999500);
    EXPECT_EQ(GetMaxPurchase(traders), 500);
    a->SetFood(3000);
    EXPECT_EQ(GetMaxSale(traders), 3000);
    // Food is raised out of the way so that the ceiling on funds decides: 1,000,000 - 999,000 =
    // 1000 funds of room, which at rate 2 is 2000 food.
    a->SetFood(50000);
    a->SetFunds(999000);
    EXPECT_EQ(GetMaxSale(traders), 2000);
    // Without officers the list stands for 115.
    EXPECT_EQ(GetMaxPurchase(CPersonList()), 11500);
}

// Two or more officers start at 10, and each further officer sharing the speaker's affinity adds
// 5. The speaker is the first officer with the most such partners: three officers of affinity 40
// give 10 + 2 x 5 = 20. Two separate pairs do not add up and stay at 15.
TEST_F(CityCommandSupport, AffinityBonusChanceCountsSameAffinityPartners) {
    struct Case {
        const char* name;
        std::vector<int> affinities;
        int chance;
        int speaker;  // position in the list, -1 none
    };
    const Case cases[] = {
        {"one officer", {10}, 0, -1},
        {"two of different affinities", {10, 40}, 10, 0},
        {"a pair of the same", {10, 40, 40}, 15, 1},
        {"equal counts keep the first", {40, 10, 10, 40}, 15, 0},
        // Beyond five officers the whole list counts.
        {"partners beyond five", {0, 10, 20, 30, 40, 40, 40}, 20, 4},
        {"a speaker beyond five", {0, 10, 20, 30, 40, 50, 50}, 15, 5},
    };
    for (const Case& c : cases) {
        CityScene fresh;
        CPersonList list;
        std::vector<CPersonData*> persons;
        int n = 10;
        for (int affinity : c.affinities) {
            persons.push_back(fresh.AddOfficer(n++, affinity));
            list.AddTail(persons.back());
        }
        CPersonData* speaker = nullptr;
        EXPECT_EQ(GetAffinityBonusChance(list, &speaker), c.chance) << c.name;
        // A lone officer has no partner, so the speaker must still be null after the call.
        EXPECT_EQ(speaker, c.speaker < 0 ? nullptr : persons[static_cast<size_t>(c.speaker)])
            << c.name;
    }
}

// The cost goes from 300 to 200 to 150 as none, one and both know the tactic, which matches 600 /
// (2 + knowers).
TEST_F(CityCommandSupport, ConstructionCostFallsWithOfficersWhoKnowTactic19) {
    flowtest::LoadWorkType(6, 300);
    CPersonData* p = AddOfficer(10);
    CPersonData* q = AddOfficer(11);
    const CPersonList both = ListOf({p, q});
    EXPECT_EQ(GetConstructionCost(both, 6), 300);
    p->SetTacticKnown(19, true);
    EXPECT_EQ(GetConstructionCost(both, 6), 200);
    q->SetTacticKnown(19, true);
    EXPECT_EQ(GetConstructionCost(both, 6), 150);
    EXPECT_EQ(AnyKnowsTactic(both, 19), 1);
    EXPECT_EQ(AnyKnowsTactic(both, 20), 0);
}

TEST_F(CityCommandSupport, TheAdvisorsComment) {
    // The position in this list is what a case's advisor field refers to: 0 is the person with key
    // 671, 1 the one with key 669.
    const int keys[] = {671, 669, 673, 670, 674};
    std::vector<CPersonData*> advisors;
    int n = 40;
    for (int key : keys) {
        advisors.push_back(scene.world.AddPerson(n++, kStatusOfficer));
        advisors.back()->SetKey(key);
    }
    CPersonData* speaker = AddOfficer(10);
    // The command is the speaker's: set the executing officers as a command
    // of his would.
    CJunsatsuProcess command(nullptr, ListOf({speaker}));
    // City 17 of realm A, its public order low enough for advisor 669.
    auto* city17 = static_cast<CCityData*>(scene.world.AddBuilding(17, a, 0, 3, 2, 100));
    city17->SetCity(city17);
    a->AddCity(city17);
    city17->SetPublicOrder(500);
    struct Case {
        const char* name;
        bool player;
        // Lists the outcomes in the order they are drawn. {false, true} lets the first advisor's
        // chance fail and the second's succeed, which is how the later comment is reached.
        std::vector<bool> draws;  // each draw below 10
        CPersonData* person;
        uint32_t comment;  // 0 for none
        int advisor;
    };
    const Case cases[] = {
        {"the general comment", true, {true}, speaker, 5803, 0},
        {"the order of the northern cities", true, {false, true}, speaker, 5804, 1},
        {"no comment when the draws fail", true, {false, false}, speaker, 0, 0},
        {"the ruler stands in for nobody", true, {true}, nullptr, 5803, 0},
        {"not a player's command", false, {true}, speaker, 0, 0},
    };
    for (const Case& c : cases) {
        messages.calls.clear();
        a->SetPlayerControlled(c.player);
        // The lambda rehearses the draws the call below will make. Another use of rnd between the
        // two would shift the sequence and break the case.
        flowtest::SeedWhere([&c] {
            for (bool below : c.draws) {
                if ((rnd(100) < 10) != below) {
                    return false;
                }
            }
            return true;
        });
        SpeakAdvisorComment(c.person);
        const std::vector<fixtures::WorldCall> spoken = messages.CallsOf("ShowPersonMessage");
        if (c.comment == 0) {
            EXPECT_TRUE(spoken.empty()) << c.name;
            continue;
        }
        // Stops the test here when the count is wrong, since the checks below index the first
        // message.
        ASSERT_EQ(spoken.size(), 1u) << c.name;
        CPersonData* advisor = advisors[static_cast<size_t>(c.advisor)];
        EXPECT_EQ(spoken[0].id, c.comment) << c.name;
        EXPECT_EQ(spoken[0].subjects, (std::vector<const CGameData*>{advisor})) << c.name;
        // The message names the advisor and the person addressed; with a null person the ruler
        // takes that second place.
        EXPECT_EQ(spoken[0].records, (std::vector<const CGameData*>{
                                         advisor, c.person != nullptr ? c.person : scene.rulerA}))
            << c.name;
    }
}

// Two officers of the ruler's affinity, neither of them a ruler.
class PartnerDialogue : public CityCommandSupport {
protected:
    // Affinities 30 and 31 differ by one, so the pair qualifies by being close to each other and
    // to the ruler, without being equal.
    PartnerDialogue() {
        scene.rulerA->SetAffinity(30);
        first = AddOfficer(10, 30);
        second = AddOfficer(11, 31);
        pair = ListOf({first, second});
        a->SetPlayerControlled(true);
    }
    // The ids come in the order spoken, so a comparison also checks who opens the talk.
    std::vector<uint32_t> Spoken() const {
        std::vector<uint32_t> ids;
        for (const fixtures::WorldCall& call : messages.CallsOf("ShowPersonMessage")) {
            ids.push_back(call.id);
        }
        return ids;
    }

    CPersonData* first = nullptr;
    CPersonData* second = nullptr;
    CPersonList pair;
};

TEST_F(PartnerDialogue, TheFirstQualifyingPairTalks) {
    flowtest::GameTexts texts({});
    ASSERT_TRUE(texts.Opened());
    flowtest::SeedWhere([] { return rnd(100) < 10; });
    // Command code 2 leads to texts 5795 and 5796, the opening line and its reply.
    EXPECT_EQ(TryPartnerDialogue(2, pair), 1);
    EXPECT_EQ(Spoken(), (std::vector<uint32_t>{5795, 5796}));
    const std::vector<fixtures::WorldCall> calls = messages.CallsOf("ShowPersonMessage");
    EXPECT_EQ(calls[0].subjects, (std::vector<const CGameData*>{first}));
    EXPECT_EQ(calls[0].values[0], 165);
}

// Each case spoils one condition and leaves the others as in a talk that succeeds, so the silence
// can be put down to that condition.
TEST_F(PartnerDialogue, NobodyTalksWithoutALineAChanceOrTheRightPartners) {
    struct Case {
        const char* name;
        bool line;
        bool draws;  // the first draws succeed
        int rulerAffinity;
        int key;  // of the first officer
    };
    const Case cases[] = {
        {"no line for the pair", false, true, 30, -1},
        {"the chance fails", true, false, 30, -1},
        {"far from the ruler", true, true, 100, -1},
        {"a ruler's key while not ruling", true, true, 30, 36},
    };
    for (const Case& c : cases) {
        messages.calls.clear();
        std::map<int, std::string> own;
        if (!c.line) {
            // An empty map leaves the default texts in place; here the two entries are overridden
            // so that code 0 finds no line.
            own = {{5791, "none"}, {5801, "none"}};
        }
        flowtest::GameTexts texts(own);
        ASSERT_TRUE(texts.Opened()) << c.name;
        scene.rulerA->SetAffinity(c.rulerAffinity);
        first->SetKey(c.key);
        second->SetKey(c.key);
        flowtest::SeedWhere([&c] {
            // Four draws are fixed to the same result: when they succeed, chance cannot be the
            // cause of the silence, and when they fail, a repeated try does not rescue the talk.
            for (int i = 0; i < 4; ++i) {
                if ((rnd(100) < 10) != c.draws) {
                    return false;
                }
            }
            return true;
        });
        EXPECT_EQ(TryPartnerDialogue(0, pair), 0) << c.name;
        EXPECT_TRUE(Spoken().empty()) << c.name;
    }
    // Fewer than two officers never talk, and codes beyond 5 have no lines.
    EXPECT_EQ(TryPartnerDialogue(0, ListOf({first})), 0);
    EXPECT_EQ(TryPartnerDialogue(6, pair), 0);
}

}  // namespace
