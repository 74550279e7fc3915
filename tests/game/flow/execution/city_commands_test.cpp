/*
 * Puts officers to work in a city and checks what city, force and officers look like afterwards,
 * for development, conscription and food trade. The tests arrange the records of a CityScene, then
 * either have a host run a command process until control returns or merely ask whether the command
 * would start. Results are read back from the records, the recorded messages and the recorded
 * screen calls. The random generator is shared state, so a test that needs a certain outcome seeds
 * it directly before the run; a draw in between would shift the result.
 */
#include "game/flow/execution/city_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace {

using flowtest::CityScene;
using Ids = std::vector<uint32_t>;
using Records = std::vector<const CGameData*>;

class CityCommands : public ::testing::Test, public CityScene {
protected:
    // Runs the process the maker gives under a host until it hands back.
    template <class Make>
    void Run(Make make) {
        // The process has to be built with its parent, so the host calls the maker instead of
        // taking a finished process.
        flowtest::Host host([&make](CProcess* parent) { return make(parent); });
        host.RunUntilBack();
        EXPECT_EQ(host.returns, 1);
    }
    // Whether the command would start now.
    template <class Process>
    static bool Available(Process&& process) {
        return process.IsAvailable() != 0;
    }

    Ids SpokenIds() const {
        Ids ids;
        for (const fixtures::WorldCall& call : messages.CallsOf("ShowPersonMessage")) {
            ids.push_back(call.id);
        }
        return ids;
    }
    // Searches the calls of every kind and gives the first match, or null. The pointer leads into
    // the recorder's own list, so it must not be used after that list is cleared or grows.
    const fixtures::WorldCall* Find(uint32_t id) const {
        for (const fixtures::WorldCall& call : messages.calls) {
            if (call.id == id) {
                return &call;
            }
        }
        return nullptr;
    }
    static bool Acted(const CPersonData* person) {
        return (person->GetFlags() & CPersonData::kFlagActed) != 0;
    }

    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
};

// --- Development ---------------------------------------------------------------------

TEST_F(CityCommands, AGainThatReachesTheMaximumDrawsNoBonus) {
    // Dialogue lines exist, yet the gain of 1 fills public order 999.
    flowtest::GameTexts texts({});
    ASSERT_TRUE(texts.Opened());
    CPersonData* p = AddOfficer(10, 0);
    CPersonData* q = AddOfficer(11, 0);
    p->SetAbility(2, 100);
    q->SetAbility(2, 100);
    city->SetPublicOrder(999);
    game_srand(77);
    Run([&](CProcess* parent) { return new CJunsatsuProcess(parent, ListOf({p, q})); });
    // The generator still holds its seed, so the run drew no number for a dialogue or a bonus.
    EXPECT_EQ(game_grand(), 77);
    EXPECT_EQ(city->GetPublicOrder(), 1000);
    EXPECT_NE(city->GetCityFlags() & CCityData::kFlagPatrolled, 0u);
    // The price is 50 for each officer sent, here 2 x 50, however little the work gained.
    EXPECT_EQ(a->GetFunds(), 10000 - 100);
    EXPECT_TRUE(Acted(p) && Acted(q));
    // Not a player's force: nothing is said.
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(CityCommands, APartnerDialogueDoublesTheGainAndSilencesTheBonusSpeech) {
    flowtest::GameTexts texts({});
    ASSERT_TRUE(texts.Opened());
    a->SetPlayerControlled(true);
    scene.rulerA->SetAffinity(30);
    CPersonData* p = AddOfficer(10, 30);
    CPersonData* q = AddOfficer(11, 30);
    p->SetAbility(2, 70);
    q->SetAbility(2, 80);
    // Patrol at 400 gains 12 (see the gain table); the first pair talks.
    flowtest::SeedWhere([] { return rnd(100) < 10; });
    Run([&](CProcess* parent) { return new CJunsatsuProcess(parent, ListOf({p, q})); });
    // The dialogue doubles the gain: 400 + 2 x 12 = 424. The result message reports the new value
    // and the doubled gain of 24.
    EXPECT_EQ(city->GetPublicOrder(), 424);
    const Ids spoken = SpokenIds();
    ASSERT_GE(spoken.size(), 2u);
    EXPECT_EQ(spoken[0], 5791u);
    EXPECT_EQ(spoken[1], 5792u);
    EXPECT_EQ(Find(5522), nullptr);
    EXPECT_EQ(Find(5756), nullptr);
    const fixtures::WorldCall* result = Find(5528);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->numbers[0], 424);
    EXPECT_EQ(result->numbers[1], 24);
    EXPECT_EQ(result->values, (std::vector<int>{18, 27}));
}

TEST_F(CityCommands, ADialogueDoublesOnlyUpToTheMaximum) {
    flowtest::GameTexts texts({});
    ASSERT_TRUE(texts.Opened());
    scene.rulerA->SetAffinity(30);
    CPersonData* p = AddOfficer(10, 30);
    CPersonData* q = AddOfficer(11, 30);
    p->SetAbility(3, 90);
    q->SetAbility(3, 90);
    // Commerce 797 of 800: the gain of 2 reaches 799, and the dialogue adds
    // only the 1 left.
    city->SetCommerce(797);
    // Pins the plain gain at 2. Were it 3, the commerce would reach 800 on its own and the last
    // check would prove nothing about the dialogue.
    ASSERT_EQ(GetCommerceGain(ListOf({p, q})), 2);
    flowtest::SeedWhere([] { return rnd(100) < 10; });
    Run([&](CProcess* parent) { return new CShougyouProcess(parent, ListOf({p, q})); });
    EXPECT_EQ(city->GetCommerce(), 800);
}

TEST_F(CityCommands, AChanceBonusIsSpokenByTheOfficerWithMostSameAffinityPartners) {
    a->SetPlayerControlled(true);
    CPersonData* advisor = scene.world.AddPerson(40, kStatusOfficer);
    advisor->SetKey(669);
    // Politics puts p first for the normal speech; q and r share an
    // affinity, so q speaks the bonus (chance 15).
    CPersonData* p = AddOfficer(10, 20);
    CPersonData* q = AddOfficer(11, 60);
    CPersonData* r = AddOfficer(12, 60);
    // q adds nothing to the politics: 80 + 70 + 0 is the 150 used below. As q and r have one
    // partner each, the speaker is q, the earlier in the list, and not r, the better in politics.
    p->SetAbility(3, 80);
    r->SetAbility(3, 70);
    struct Case {
        bool bonus;
        int commerce;
        Ids firstSpoken;
        const CPersonData* speaker;
    };
    // Politics 150 over three officers on a room of 600: g = 3 + 3 x 6 = 21.
    const Case cases[] = {
        {true, 200 + 42, {5735, 5741}, q},
        {false, 200 + 21, {5529}, p},
    };
    for (const Case& c : cases) {
        // The second case runs on the same scene, so what the first run changed is put back: the
        // messages, the commerce, the city's marks and the officers' acted flags. An officer still
        // marked as acted would get the command refused.
        messages.calls.clear();
        city->SetCommerce(200);
        city->SetRawCityFlags(CCityData::kFlagTradePermanent);
        for (CPersonData* person : {p, q, r}) {
            person->SetFlagMask(CPersonData::kFlagActed, false);
        }
        // One predicate serves both cases: with a bonus it looks for a seed whose first draw is
        // below 15, without one for a seed whose first draw is 15 or more.
        flowtest::SeedWhere([&c] { return (rnd(100) < 15) == c.bonus; });
        Run([&](CProcess* parent) { return new CShougyouProcess(parent, ListOf({p, q, r})); });
        EXPECT_EQ(city->GetCommerce(), c.commerce) << c.bonus;
        const Ids spoken = SpokenIds();
        ASSERT_GE(spoken.size(), c.firstSpoken.size());
        EXPECT_EQ(Ids(spoken.begin(), spoken.begin() + static_cast<long>(c.firstSpoken.size())),
                  c.firstSpoken);
        const fixtures::WorldCall speech = messages.CallsOf("ShowPersonMessage")[0];
        EXPECT_EQ(speech.subjects, Records{c.speaker});
        EXPECT_EQ(speech.records, (Records{c.speaker, scene.rulerA, city}));
        EXPECT_EQ(speech.values[0], c.bonus ? 8 : 165);
        const fixtures::WorldCall* result = Find(5535);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->numbers[0], c.commerce);
        EXPECT_EQ(result->numbers.size(), 4u);
    }
}

TEST_F(CityCommands, RepairToTheMaximumIsAnnouncedAndRefreshed) {
    a->SetPlayerControlled(true);
    CPersonData* p = AddOfficer(10);
    p->SetAbility(0, 90);
    city->SetDurability(1099);
    Run([&](CProcess* parent) { return new CKaishuuProcess(parent, ListOf({p})); });
    EXPECT_EQ(city->GetDurability(), 1100);
    EXPECT_NE(city->GetPeriodFlags() & 1, 0);
    EXPECT_EQ(a->GetFunds(), 10000 - 50);
    EXPECT_EQ(p->GetCategoryExp(6), 1);
    EXPECT_EQ(p->GetCategoryExp(5), 1);
    EXPECT_EQ(screen.CallsStartingWith("refresh object").size(), 1u);
    const fixtures::WorldCall* done = Find(5550);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->values[0], 23);
    EXPECT_NE(Find(5551), nullptr);
}

TEST_F(CityCommands, ARepairBonusStaysWithinTheFunds) {
    // A room of 30,000 (sqr 120,000 = 346) and two officers of leadership
    // 100 and one affinity: 346 x 19 x 5 / 100 = 328, 328 x 200 / 1000 = 65,
    // g = 2 + 3 x 65 = 197, doubled by the chance bonus (15) to 394 and held
    // to the 300 funds.
    CPersonData* p = AddOfficer(10, 5);
    CPersonData* q = AddOfficer(11, 5);
    p->SetAbility(0, 100);
    q->SetAbility(0, 100);
    city->SetMaxDurability(30100);
    a->SetFunds(300);
    // Makes the end result telling: the gain alone would give 100 + 197 = 297, the doubled gain
    // without the limit 100 + 394 = 494, so 400 needs both the bonus and the cut to the funds.
    ASSERT_EQ(GetRepairGain(ListOf({p, q})), 197);
    flowtest::SeedWhere([] { return rnd(100) < 15; });
    Run([&](CProcess* parent) { return new CKaishuuProcess(parent, ListOf({p, q})); });
    EXPECT_EQ(city->GetDurability(), 100 + 300);
}

TEST_F(CityCommands, TrainingRaisesMoraleForFreeAndTeachesFiveCategories) {
    CPersonData* p = AddOfficer(10);
    p->SetAbility(1, 80);
    Run([&](CProcess* parent) { return new CKunrenProcess(parent, ListOf({p})); });
    EXPECT_EQ(city->Garrison().GetMorale(), 66);
    EXPECT_NE(city->GetPeriodFlags() & 2, 0);
    EXPECT_EQ(a->GetFunds(), 10000);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(p->GetCategoryExp(k), 1) << k;
    }
}

TEST_F(CityCommands, DevelopmentAvailability) {
    CPersonData* p = AddOfficer(10);
    const CPersonList one = ListOf({p});
    struct Case {
        const char* name;
        void (*spoil)(CityCommands&, CPersonData*);
    };
    const Case cases[] = {
        {"an officer has acted",
         [](CityCommands&, CPersonData* person) {
             person->SetFlagMask(CPersonData::kFlagActed, true);
         }},
        {"too few funds", [](CityCommands& t, CPersonData*) { t.a->SetFunds(49); }},
        {"already patrolled",
         [](CityCommands& t, CPersonData*) {
             t.city->SetCityFlags(CCityData::kFlagPatrolled, true);
         }},
        {"public order full", [](CityCommands& t, CPersonData*) { t.city->SetPublicOrder(1000); }},
        {"the garrison is confused",
         [](CityCommands& t, CPersonData*) { t.city->SetGarrisonState(6); }},
    };
    // The untouched scene has to allow the command, otherwise the refusals below could come from
    // the scene itself.
    EXPECT_TRUE(Available(CJunsatsuProcess(nullptr, one)));
    for (const Case& c : cases) {
        // Building another scene resets the very records the fixture's city and force pointers
        // lead to, which is why spoiling through *this works and no case inherits the damage of
        // the one before. The officer has to be added again for the same reason.
        CityScene fresh;
        p = fresh.AddOfficer(10);
        c.spoil(*this, p);
        EXPECT_FALSE(Available(CJunsatsuProcess(nullptr, ListOf({p})))) << c.name;
    }
    EXPECT_FALSE(Available(CJunsatsuProcess(nullptr, CPersonList()))) << "no officers";
}

// --- Conscription and trade -------------------------------------------------------------

TEST_F(CityCommands, ConscriptionIntoAnEmptyGarrisonTakesTheStandingScore) {
    a->SetPlayerControlled(true);
    CPersonData* p = AddOfficer(10);
    city->SetGarrisonSoldiers(0, 0);
    // Morale 30 is left over from soldiers who are gone. Weighted by their number, 0, it must not
    // pull down the conscripts' score of 50.
    city->Garrison().SetMorale(30);
    Run([&](CProcess* parent) { return new CChouheiProcess(parent, ListOf({p}), 1000); });
    EXPECT_EQ(city->GetSoldiers(), 1000);
    EXPECT_EQ(city->Garrison().GetMorale(), 50);
    EXPECT_EQ(city->GetConscriptable(), 4000);
    // Ten conscripts cost 1, so 1000 cost 100 and the 300 in the next test cost 30.
    EXPECT_EQ(a->GetFunds(), 10000 - 100);
    EXPECT_NE(city->GetCityFlags() & CCityData::kFlagConscripted, 0u);
    EXPECT_TRUE(Acted(p));
    const fixtures::WorldCall* result = Find(7079);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->numbers, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(SpokenIds(), Ids{5557});
}

TEST_F(CityCommands, ConscriptionMixesMoraleByNumbersAndTakesOnlyThePeopleThere) {
    CPersonData* p = AddOfficer(10);
    // 1000 soldiers at 60 and 1000 conscripts at the score 50: 55.
    Run([&](CProcess* parent) { return new CChouheiProcess(parent, ListOf({p}), 1000); });
    EXPECT_EQ(city->Garrison().GetMorale(), 55);
    EXPECT_EQ(city->GetSoldiers(), 2000);

    // More than the city's 300 conscriptable people raises 300.
    CityScene fresh;
    // The new scene has put the same records back to 1000 soldiers and full funds, so the 1300
    // below is 1000 + 300 and not 2000 + 300.
    p = fresh.AddOfficer(10);
    city->SetConscriptable(300);
    Run([&](CProcess* parent) { return new CChouheiProcess(parent, ListOf({p}), 1000); });
    EXPECT_EQ(city->GetSoldiers(), 1300);
    EXPECT_EQ(city->GetConscriptable(), 0);
    EXPECT_EQ(a->GetFunds(), 10000 - 30);
}

TEST_F(CityCommands, FoodTrade) {
    struct Case {
        const char* name;
        // Food per unit of funds: at 2, buying 1000 food costs 500.
        int rate;
        int food;
        int funds;
        int amount;  // positive buys, negative sells
        bool available;
        int foodAfter;
        int fundsAfter;
    };
    // A buy is cut to what the stores can hold, 1,000,000, and to what the funds pay for: 3 funds
    // at rate 2 buy 6. Buying rounds against the force, 10 / 3 up to 4, and so does selling, 1 / 2
    // down to 0. The last case is refused because the 3 held are worth nothing at rate 4, whereas
    // selling 1 out of 5000 at rate 2 goes through for no money.
    const Case cases[] = {
        {"beyond the room buys the room", 2, 999000, 10000, 5000, true, 1000000, 9500},
        {"full stores refuse to buy", 2, 1000000, 10000, 10, false, 1000000, 10000},
        {"selling 1 at rate 2 brings nothing", 2, 5000, 10000, -1, true, 4999, 10000},
        {"a buy rounds its price up", 3, 5000, 10000, 10, true, 5010, 9996},
        {"a rate below 1 counts as 1", 0, 5000, 10000, -10, true, 4990, 10010},
        {"no more than the funds pay for", 2, 5000, 3, 100, true, 5006, 0},
        {"selling more than is held sells it all", 1, 40, 10000, -100, true, 0, 10040},
        {"nothing to sell at this rate", 4, 3, 10000, -3, false, 3, 10000},
    };
    for (const Case& c : cases) {
        CityScene fresh;
        CPersonData* p = fresh.AddOfficer(10);
        GetGameState().marketRate = c.rate;
        a->SetFood(c.food);
        a->SetFunds(c.funds);
        const CPersonList one = ListOf({p});
        // The return type is spelled out because the two branches return different process types,
        // from which none could be deduced.
        Run([&](CProcess* parent) -> CProcess* {
            if (c.amount > 0) {
                return new CKounyuuProcess(parent, one, c.amount);
            }
            return new CBaikyakuProcess(parent, one, -c.amount);
        });
        EXPECT_EQ(a->GetFood(), c.foodAfter) << c.name;
        EXPECT_EQ(a->GetFunds(), c.fundsAfter) << c.name;
        EXPECT_EQ((city->GetCityFlags() & CCityData::kFlagFoodTraded) != 0, c.available) << c.name;
        EXPECT_EQ(Acted(p), c.available) << c.name;
    }
}

TEST_F(CityCommands, TradeNeedsAMarket) {
    CPersonData* p = AddOfficer(10);
    city->SetRawCityFlags(0);
    EXPECT_FALSE(Available(CKounyuuProcess(nullptr, ListOf({p}), 100)));
    city->SetRawCityFlags(CCityData::kFlagTradePresent);
    EXPECT_TRUE(Available(CKounyuuProcess(nullptr, ListOf({p}), 100)));
    // The market is there now, so it is the amount of 0 that is refused.
    EXPECT_FALSE(Available(CKounyuuProcess(nullptr, ListOf({p}), 0)));
}

}  // namespace
