/*
 * Checks the updates that run around a turn: market rate, drill, healing, pay, captive escapes,
 * offers of service, alliances and defections. A test builds its records through the scene, runs
 * one update function, then reads the records back along with the calls caught by messages_ and
 * map_. Chance runs through one global random stream, so tests that depend on a draw seed it just
 * before the update; a peek at the coming draw has to fall between the seeding and the run. Where
 * an outcome is merely likely, a range of seeds is tried and the test asks whether it came up at
 * all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/turns/world_updates.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/world_tables.h"
#include "tests/game/flow/world_update_scene.h"

namespace {

using flowtest::WorldUpdateScene;

// Adds a loader for noble ranks to the scene, because the pay test needs salaries it knows.
class TurnUpdates : public WorldUpdateScene {
protected:
    // Noble rank i paying the salary.
    static void LoadRank(int index, int salary) {
        // The record takes 4 + 5 * 2 = 14 bytes, and the rest of the buffer stays zero.
        std::vector<uint8_t> bytes(64, 0);
        CByteCursor writer(bytes.data(), bytes.size());
        WriteU32(writer, 0);
        // The order is the record's layout: the index comes first and the salary fifth, after
        // three zero fields.
        for (int v : {index, 0, 0, 0, salary}) {
            WriteU16(writer, static_cast<uint32_t>(v));
        }
        // A second cursor starts again at the first byte, since the writer has moved past what it
        // wrote.
        CByteCursor reader(static_cast<const uint8_t*>(bytes.data()), bytes.size());
        GetShakuiData(index)->Load(reader, index);
    }
};

// Goes through twelve months with four seeds each. Any update that drew from the stream ahead of
// the market rate would shift the draw and pick another column of the table.
TEST_F(TurnUpdates, TheMarketRateIsTheMonthsValueAtTheTurnsDraw) {
    // In an empty world the market rate makes the turn's first draw.
    for (int month = 1; month <= 12; ++month) {
        // The date is set once for four runs, so the expected row holds as long as the updates
        // leave the month alone.
        SetDate(kStartYear, month, 1);
        for (int seed = 1; seed <= 4; ++seed) {
            game_srand(seed);
            // PeekDraw puts the stream back, so the update meets this same draw as its first.
            const int draw = PeekDraw(5);
            RunPerTurnUpdates();
            EXPECT_EQ(GetGameState().marketRate, kMarketRateTable[month - 1][draw])
                << "month " << month << " seed " << seed;
        }
    }
}

TEST(MarketRateTable, HarvestMonthsKeepFoodCheap) {
    // Rows count from 0, so month 7 is row 6; a row holds five values, one for each result of the
    // market draw.
    const std::vector<int> july(kMarketRateTable[6], kMarketRateTable[6] + 5);
    EXPECT_EQ(july, (std::vector<int>{15, 13, 11, 14, 12}));
    // From month 7 the rate never falls below 9 until months 11 and 12.
    for (int month = 7; month <= 12; ++month) {
        const int* row = kMarketRateTable[month - 1];
        // Comparing two truth values checks both directions: a value of 8 in month 9 fails, and so
        // does a month 11 whose lowest value is 9.
        EXPECT_EQ(*std::min_element(row, row + 5) < 9, month >= 11) << month;
    }
}

// Runs the same drill in peace and under attack. The pass rebuilds realm, city and reserve,
// because the expected counts start from 1000 soldiers and 5000 in reserve both times.
TEST_F(TurnUpdates, GarrisonsDrillReserveSoldiersTwiceAsFastWhenNotEngaged) {
    for (bool engaged : {false, true}) {
        CForceData* realm = Realm(0, 0);
        realm->SetStanding(400);
        CCityData* city = City(0, realm);
        Station(GetPersonData(0), city);
        city->SetGarrisonReserveSoldiers(5000, 100000);
        city->Garrison().SetUnderAttack(engaged);
        // The drill makes the turn's first draw.
        game_srand(11);
        // Peeked before the run, as the update uses up the draw and the expected number is built
        // on it.
        const int draw = PeekPercentDraw();
        // A tenth of the reserve, capped at 1000, plus the draw, doubled in peace. With a draw of
        // 20 that is 500 + 20 = 520 under attack and 1040 otherwise, leaving 3960 in reserve and
        // 2040 in the garrison.
        const int drilled = (min(1000, 5000 / 10) + draw) * (engaged ? 1 : 2);
        // The new morale combines the 1000 soldiers already there, at 100, with the drilled ones
        // at a level taken from the realm's standing of 400.
        const int morale = kajuu(100, kGarrisonSoldiers, sqr(400) + 40, drilled);
        RunPerTurnUpdates();
        EXPECT_EQ(city->GetGarrisonReserveSoldiers(), 5000 - drilled) << engaged;
        EXPECT_EQ(city->GetSoldiers(), kGarrisonSoldiers + drilled) << engaged;
        EXPECT_EQ(city->GetMorale(), morale) << engaged;
    }
}

// By the formula above, a reserve of 30 gives (3 + draw) * 2, which reaches 30 from a draw of 12
// upwards. The scene's fixed seed supplies the draw; a smaller one would leave part of the reserve
// behind.
TEST_F(TurnUpdates, DrillNeverTakesMoreThanTheReserve) {
    CForceData* realm = Realm(0, 0);
    CCityData* city = City(0, realm);
    Station(GetPersonData(0), city);
    city->SetGarrisonReserveSoldiers(30, 100000);
    RunPerTurnUpdates();
    EXPECT_EQ(city->GetGarrisonReserveSoldiers(), 0);
    EXPECT_EQ(city->GetSoldiers(), kGarrisonSoldiers + 30);
}

// The person is never stationed anywhere, so healing and clearing the mark have to reach people
// outside the garrisons too.
TEST_F(TurnUpdates, PersonsHealOneLevelAndLoseTheTurnsRewardMark) {
    CPersonData* person = Person(10, kStatusOfficer);
    person->SetInjury(3);
    person->SetFlagMask(0x4000, true);
    RunPerTurnUpdates();
    EXPECT_EQ(person->GetInjury(), 2);
    EXPECT_EQ(person->GetFlags() & 0x4000u, 0u);
}

// Sets nearly all marks and looks at which bits survive. Bit 0x1 is the permanent trade, bit 0x2
// the trade of the current turn; of the camp's three bits just 0x4 outlasts the turn.
TEST_F(TurnUpdates, CitiesAndBuildingsStartTheTurnWithoutLastTurnsMarks) {
    CCityData* trading = City(0, nullptr);
    CCityData* plain = City(1, nullptr);
    CChiikiBuildingData* camp = world_.AddBuilding(60, nullptr, 0, 5, 1, 0);
    trading->SetRawCityFlags(0x7F);
    camp->SetPeriodFlags(0x7);
    bool plainTraded = false;
    bool plainIdle = false;
    for (int seed = 1; seed <= 20; ++seed) {
        // Everything but the permanent trade is set again before each run, so a 0x2 seen
        // afterwards was granted by that run and is not a leftover.
        plain->SetRawCityFlags(0x7E);
        game_srand(seed);
        RunPerTurnUpdates();
        // The permanent trade keeps the turn's trade; the other marks go.
        EXPECT_EQ(trading->GetCityFlags(), 0x3u) << seed;
        EXPECT_EQ(camp->GetPeriodFlags(), 0x4) << seed;
        const uint32_t flags = plain->GetCityFlags();
        // Whatever the chance decides, no bit other than this turn's trade may remain.
        EXPECT_EQ(flags & ~0x2u, 0u) << seed;
        plainTraded = plainTraded || flags == 0x2;
        plainIdle = plainIdle || flags == 0;
    }
    // A city without permanent trade trades by a 20 % chance.
    EXPECT_TRUE(plainTraded);
    // Both outcomes must turn up among the twenty seeds; at 20 % a turn, no trade in any of them
    // would have a chance of about 1 %.
    EXPECT_TRUE(plainIdle);
}

// The wanderer starts in city 1, the middle of three, so he has a neighbour on either side. The
// cases fix the limit: 29 days after the start he stays, at 30 he may leave, and a tutorial holds
// him even after 100.
TEST_F(TurnUpdates, FreePersonsWanderOnlyOutsideTutorialsAndAfterTheFirstMonth) {
    City(0, nullptr);
    City(1, nullptr);
    City(2, nullptr);
    CPersonData* wanderer = Person(10, kStatusFree);
    struct Case {
        int kind;
        int daysElapsed;
        bool wanders;
    };
    for (const Case c :
         {Case{CScenarioInfo::kKindTutorial, 100, false}, Case{0, 29, false}, Case{0, 30, true}}) {
        GetScenarioInfo().scenarioKind = c.kind;
        // The start is moved instead of the current day, so the month stays the same in all three
        // cases.
        GetScenarioInfo().startDay = GetGameState().currentDay - c.daysElapsed;
        bool moved = false;
        for (int seed = 1; seed <= 20; ++seed) {
            // He may have wandered off under the last seed. Taking him out first keeps him from
            // being listed twice when StayFree adds him to city 1 again.
            wanderer->RemoveFromLocation();
            StayFree(wanderer, GetCityData(1));
            game_srand(seed);
            RunPerTurnUpdates();
            moved = moved || wanderer->GetLocation() != &GetCityData(1)->Garrison();
            EXPECT_EQ(wanderer->GetStatus(), kStatusFree);
        }
        // One move in twenty runs is enough where wandering is allowed; where it is not, a single
        // move fails the case.
        EXPECT_EQ(moved, c.wanders) << c.kind << " " << c.daysElapsed;
    }
}

// A shortage must not end the round of payments. From 12 funds the 10 is paid and leaves 2, the 5
// is skipped, and the 1 is still paid; stopping at the skipped officer would leave 2 instead of 1.
TEST_F(TurnUpdates, ShortFundsStillPayCheaperOfficersFurtherDown) {
    LoadRank(3, 10);
    LoadRank(4, 5);
    CForceData* realm = Realm(0, 0);
    realm->SetPlayerControlled(true);
    CCityData* city = City(0, realm);
    Station(GetPersonData(0), city);
    CPersonData* cheap = Person(10, kStatusOfficer);
    CPersonData* dear = Person(11, kStatusOfficer);
    CPersonData* middle = Person(12, kStatusOfficer);
    for (CPersonData* officer : {cheap, dear, middle}) {
        Station(officer, city);
        officer->SetLoyaltyTo(80, realm);
    }
    dear->SetShakuiIndex(3);
    middle->SetShakuiIndex(4);
    for (int seed = 1; seed <= 8; ++seed) {
        // Funds, loyalty and recorded calls all change in a run, so they are put back before the
        // next seed.
        realm->SetFunds(12);
        middle->SetLoyaltyTo(80, realm);
        messages_.calls.clear();
        game_srand(seed);
        PayOfficers();
        // 10 to the dearest, the middle one's 5 is short, the cheapest's 1
        // is paid.
        EXPECT_EQ(realm->GetFunds(), 1) << seed;
        // Whether the unpaid officer complains is left to chance, but the loyalty loss and the
        // news must come together or not at all.
        const bool complained = middle->GetLoyaltyTo(realm) < 80;
        const auto news = messages_.CallsOf("ShowNarration");
        EXPECT_EQ(!news.empty() && news[0].id == 6153u, complained) << seed;
    }
}

// Holds sixty captives in one garrison, enough for the limit of three to matter. The home realm
// owns a city, so those who escape have a place to go.
TEST_F(TurnUpdates, AtMostThreeCaptivesEscapeInOneTurn) {
    CForceData* home = Realm(0, 0);
    CForceData* captor = Realm(1, 1);
    Station(GetPersonData(0), City(0, home));
    CCityData* prison = City(1, captor);
    Station(GetPersonData(1), prison);
    bool reachedThree = false;
    for (int seed = 1; seed <= 6; ++seed) {
        std::vector<CPersonData*> captives;
        for (int n = 10; n < 70; ++n) {
            // Making the person again returns anyone who escaped under the last seed to captivity.
            CPersonData* captive = Person(n, kStatusCaptive);
            captive->SetAbility(1, 100);
            captive->SetHomeForce(home);
            prison->Garrison().AddCaptive(captive);
            captives.push_back(captive);
        }
        game_srand(seed);
        EscapeCaptives();
        const auto escaped = std::count_if(captives.begin(), captives.end(), [](CPersonData* p) {
            return p->GetStatus() != kStatusCaptive;
        });
        EXPECT_LE(escaped, 3) << seed;
        // The upper bound alone would also pass if nobody ever escaped, so the limit has to be
        // reached at least once.
        reachedThree = reachedThree || escaped == 3;
        // Those who did not escape are still listed here; without the clearing they would be added
        // a second time for the next seed.
        prison->Garrison().Captives().clear();
    }
    // Sixty captives at 7 % each would bring more than three most turns.
    EXPECT_TRUE(reachedThree);
}

// Tries seeds until the single captive gets away. The recorder is not cleared in between, so the
// exact list of ids also proves that failed attempts stay silent.
TEST_F(TurnUpdates, ThePlayerHearsOfHisOfficerEscapingHome) {
    CForceData* home = Realm(0, 0);
    home->SetPlayerControlled(true);
    CForceData* captor = Realm(1, 1);
    Station(GetPersonData(0), City(0, home));
    CCityData* prison = City(1, captor);
    Station(GetPersonData(1), prison);
    CPersonData* captive = Person(10, kStatusCaptive);
    captive->SetAbility(1, 100);
    captive->SetHomeForce(home);
    prison->Garrison().AddCaptive(captive);
    for (int seed = 1; seed <= 200 && captive->GetStatus() == kStatusCaptive; ++seed) {
        game_srand(seed);
        EscapeCaptives();
    }
    // The checks below describe an escape and mean nothing without one.
    ASSERT_NE(captive->GetStatus(), kStatusCaptive);
    EXPECT_EQ(messages_.Ids(), (std::vector<uint32_t>{6106, 6152}));
    EXPECT_EQ(map_.CallsStartingWith("blink"),
              (std::vector<std::string>{"blink " + map_.Id(prison)}));
    EXPECT_FALSE(prison->Garrison().HasCaptives());
}

// Tests both sides of the limit with one person: twenty seeds at loyalty 49 bring no dialog, then
// loyalty 100 brings one soon.
TEST_F(TurnUpdates, AFreePersonOffersServiceOnlyAboveLoyaltyFortyNine) {
    CForceData* realm = Realm(0, 0);
    realm->SetPlayerControlled(true);
    CCityData* city = City(0, realm);
    Station(GetPersonData(0), city);
    CPersonData* wanderer = Person(10, kStatusFree);
    StayFree(wanderer, city);
    wanderer->SetLoyaltyTo(49, realm);
    for (int seed = 1; seed <= 20; ++seed) {
        game_srand(seed);
        OfferService();
    }
    EXPECT_TRUE(messages_.CallsOf("RunShikanShoguuDlg").empty());
    EXPECT_EQ(wanderer->GetStatus(), kStatusFree);

    // Loyalty 100, affinity distance 0: a chance of 80 %.
    wanderer->SetLoyaltyTo(100, realm);
    // One answer is queued, a yes, for the one dialog expected.
    messages_.serviceAnswers = {1};
    for (int seed = 1; seed <= 20 && wanderer->GetStatus() == kStatusFree; ++seed) {
        game_srand(seed);
        OfferService();
    }
    ASSERT_EQ(messages_.CallsOf("RunShikanShoguuDlg").size(), 1u);
    EXPECT_TRUE(city->Garrison().IsOfficer(wanderer));
    EXPECT_EQ(wanderer->GetLoyaltyTo(realm), 100);
    std::vector<uint32_t> told;
    for (const fixtures::WorldCall& call : messages_.calls) {
        // The dialog's own entry is left out, so that the list holds the ids of the texts in the
        // order they were shown.
        if (call.op != "RunShikanShoguuDlg") {
            told.push_back(call.id);
        }
    }
    EXPECT_EQ(told, (std::vector<uint32_t>{6064, 6115, 6127, 6075, 6101}));
}

// The realm is never put under the player's control, so the decision falls without a dialog, and
// neither the recorder nor the map may see a call.
TEST_F(TurnUpdates, AComputerRealmTakesOnACloseFreePersonSilently) {
    CForceData* realm = Realm(0, 0);
    CCityData* city = City(0, realm);
    Station(GetPersonData(0), city);
    CPersonData* wanderer = Person(10, kStatusFree);
    StayFree(wanderer, city);
    wanderer->SetLoyaltyTo(100, realm);
    // Affinity distance 0: the offer comes with 80 %, and is taken with
    // 100 - sqr(0) %.
    for (int seed = 1; seed <= 20 && wanderer->GetStatus() == kStatusFree; ++seed) {
        game_srand(seed);
        OfferService();
    }
    EXPECT_TRUE(city->Garrison().IsOfficer(wanderer));
    EXPECT_TRUE(messages_.calls.empty());
    EXPECT_TRUE(map_.calls.empty());
}

// The set-up matches the one that leads to service above, so the scenario kind is the one thing
// that can hold the person back.
TEST_F(TurnUpdates, NoServiceIsOfferedInATutorial) {
    CForceData* realm = Realm(0, 0);
    CCityData* city = City(0, realm);
    Station(GetPersonData(0), city);
    CPersonData* wanderer = Person(10, kStatusFree);
    StayFree(wanderer, city);
    wanderer->SetLoyaltyTo(100, realm);
    GetScenarioInfo().scenarioKind = CScenarioInfo::kKindTutorial;
    for (int seed = 1; seed <= 20; ++seed) {
        game_srand(seed);
        OfferService();
    }
    EXPECT_EQ(wanderer->GetStatus(), kStatusFree);
}

// The answer 0 turns the person down. His loyalty drops from 100 to 45, below the level at which
// the test above sees offers, so he does not ask again at once.
TEST_F(TurnUpdates, ARefusedPersonKeepsLoyaltyFortyFiveAndMovesOn) {
    CForceData* realm = Realm(0, 0);
    realm->SetPlayerControlled(true);
    CCityData* city = City(0, realm);
    Station(GetPersonData(0), city);
    CPersonData* wanderer = Person(10, kStatusFree);
    StayFree(wanderer, city);
    wanderer->SetLoyaltyTo(100, realm);
    messages_.serviceAnswers = {0};
    // The queue empties when the dialog takes its answer, which ends the loop before a second
    // offer could find no answer waiting.
    for (int seed = 1; seed <= 20 && messages_.serviceAnswers.size() == 1; ++seed) {
        game_srand(seed);
        OfferService();
    }
    ASSERT_TRUE(messages_.serviceAnswers.empty());
    EXPECT_EQ(wanderer->GetStatus(), kStatusFree);
    EXPECT_EQ(wanderer->GetLoyaltyTo(realm), 45);
    EXPECT_FALSE(city->Garrison().IsOfficer(wanderer));
}

// The term is counted down first and the alliance ends at 0: a term of 1 becomes 0 and ends, a
// term of 2 becomes 1 and holds.
TEST_F(TurnUpdates, AnAllianceWithOneTermLeftEndsThisTurn) {
    struct Case {
        int term;
        bool ends;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        CForceData* a = Realm(0, 0);
        CForceData* b = Realm(1, 1);
        a->SetAlly(b);
        a->SetAllianceTerm(c.term);
        RunPerTurnUpdates();
        EXPECT_EQ(a->IsAlliedWith(b), !c.ends) << c.term;
        EXPECT_EQ(a->GetAllianceTerm(), c.term - 1) << c.term;
    }
}

// The first run must be silent, so the news found after the second run can come from nowhere else.
// The id is searched for rather than compared as a whole list, which leaves room for other news of
// that turn.
TEST_F(TurnUpdates, TheCoalitionCounterRunsOutWithItsNews) {
    GetScenarioInfo().coalitionCounter = 2;
    RunPerTurnUpdates();
    EXPECT_EQ(GetScenarioInfo().coalitionCounter, 1);
    EXPECT_TRUE(messages_.calls.empty());
    RunPerTurnUpdates();
    EXPECT_EQ(GetScenarioInfo().coalitionCounter, 0);
    const auto ids = messages_.Ids();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 9129u), ids.end());
}

// Sets up a unit that may defect: enemies stand on both sides and its nearest own place is 12
// squares off, beyond the ten that would keep it loyal. Person 13 and unit 3 stay free for the
// tests to add.
class DefectionUpdates : public WorldUpdateScene {
protected:
    DefectionUpdates() {
        own_ = Realm(0, 0);
        other_ = Realm(1, 1);
        fixtures::SmallWorld::SetRelation(own_, other_, 10);
        Station(GetPersonData(0), City(0, own_));
        Station(GetPersonData(1), City(19, other_));
        leader_ = Person(10, kStatusOfficer);
        // Twelve squares from the own city, between two enemy units.
        unit_ = world_.AddUnit(0, own_, leader_, 1000, 12, 1);
        world_.AddUnit(1, other_, Person(11, kStatusOfficer), 1000, 13, 1);
        world_.AddUnit(2, other_, Person(12, kStatusOfficer), 1000, 11, 1);
    }

    CForceData* own_ = nullptr;
    CForceData* other_ = nullptr;
    CPersonData* leader_ = nullptr;
    CUnitData* unit_ = nullptr;
};

// Loyalty pulls as hard as it can toward the enemy, so honour 15 alone has to rule out the
// defection under all twenty seeds.
TEST_F(DefectionUpdates, ASurroundedLeaderOfHonourFifteenNeverDefects) {
    leader_->SetHonour(15);
    leader_->SetLoyaltyTo(255, other_);
    leader_->SetLoyaltyTo(0, own_);
    for (int seed = 1; seed <= 20; ++seed) {
        game_srand(seed);
        CheckSurroundedDefections();
    }
    EXPECT_EQ(unit_->GetTopForce(), own_);
}

// One run without seeding is enough, because the sum comes to 0 + 127 + 2 = 129 in whole numbers,
// more than 100 %.
TEST_F(DefectionUpdates, ASurroundedLeaderDrawnToTheEnemyGoesOverWithHisUnit) {
    // ((19 - 14) / 5) * 0 / 50 + (255 - 0) / 2 + 2000 / 1000: certain.
    leader_->SetHonour(14);
    leader_->SetLoyaltyTo(255, other_);
    leader_->SetLoyaltyTo(0, own_);
    CheckSurroundedDefections();
    EXPECT_EQ(unit_->GetTopForce(), other_);
    EXPECT_TRUE(leader_->IsServing());
    // (50 - 0) / 2 + 75.
    EXPECT_EQ(leader_->GetLoyaltyTo(other_), 100);
}

TEST_F(DefectionUpdates, AnOwnUnitWithinTenSquaresKeepsTheUnitLoyal) {
    leader_->SetHonour(0);
    leader_->SetLoyaltyTo(255, other_);
    leader_->SetLoyaltyTo(0, own_);
    // The new unit stands 12 - 4 = 8 squares away. With honour 0 and the same loyalties the leader
    // would otherwise go over for certain.
    world_.AddUnit(3, own_, Person(13, kStatusOfficer), 1000, 4, 1);
    CheckSurroundedDefections();
    EXPECT_EQ(unit_->GetTopForce(), own_);
}

// Calls DefectUnit directly, so neither the surroundings nor chance play a part. The unit keeps
// its record and changes realm, while the officer loyal to the old realm is dropped from it.
TEST_F(DefectionUpdates, AnOfficerWhoIsNotDrawnAwayLeavesTheDefectingUnit) {
    own_->SetPlayerControlled(true);
    CPersonData* staunch = Person(13, kStatusOfficer);
    unit_->AddOfficer(staunch);
    staunch->SetLoyaltyTo(100, own_);
    DefectUnit(unit_, other_);
    EXPECT_EQ(unit_->GetTopForce(), other_);
    EXPECT_TRUE(unit_->IsOfficer(leader_));
    EXPECT_FALSE(unit_->IsOfficer(staunch));
    // The leader's words, the news of the unit going over and of the stores
    // seized with it, for the player who loses it; nobody follows.
    EXPECT_EQ(messages_.Ids(), (std::vector<uint32_t>{6054, 6102, 7102}));
    EXPECT_EQ(map_.CallsStartingWith("blink"),
              (std::vector<std::string>{"blink " + map_.Id(unit_)}));
}

TEST_F(DefectionUpdates, OfficersWithoutALeaderGoOverUnderTheOneTheyChoose) {
    CPersonData* second = Person(13, kStatusOfficer);
    unit_->AddOfficer(second);
    // He stays in the unit as an officer and loses just the leader's mark, which is what GetLeader
    // goes by, as the next check confirms.
    leader_->SetFlagMask(CPersonData::kFlagUnitLeader, false);
    ASSERT_FALSE(IsValidData(unit_->GetLeader()));
    DefectUnit(unit_, other_);
    EXPECT_EQ(unit_->GetTopForce(), other_);
    // Either officer may be chosen; the test asks for a valid leader with full loyalty to the new
    // realm, not for a certain person.
    CPersonData* chosen = unit_->GetLeader();
    ASSERT_TRUE(IsValidData(chosen));
    EXPECT_EQ(chosen->GetLoyaltyTo(other_), 100);
    // Nobody who stays in the unit keeps serving the realm he left.
    for (CPersonData* officer : unit_->Officers()) {
        EXPECT_EQ(officer->GetTopForce(), other_) << officer->GetIndex();
    }
}

// The refusal has to lie in DefectUnit itself, since the test does not pass through the check for
// surrounded units.
TEST_F(DefectionUpdates, NobodyGoesOverToAHiddenRealm) {
    other_->SetInfoHidden(true);
    DefectUnit(unit_, other_);
    EXPECT_EQ(unit_->GetTopForce(), own_);
    EXPECT_TRUE(messages_.calls.empty());
}

// Builds its own small world without the scene. A unit in the field and the garrison of a building
// are both marked, because the clearing has to reach the two kinds alike.
TEST(TurnEndUpdates, ClearTheTurnsMarks) {
    fixtures::SmallWorld world(4, 3);
    CPersonData* person = world.AddPerson(0, kStatusOfficer);
    person->SetFlagMask(CPersonData::kFlagActed, true);
    CUnitData* unit = world.AddUnit(0, nullptr, nullptr, 100, 1, 1);
    unit->SetFlags(CUnitData::kFlagActed, true);
    CUnitData& garrison = world.AddBuilding(0, nullptr, 0, 3, 1, 100)->Garrison();
    garrison.SetFlags(CUnitData::kFlagActed, true);
    GetGameState().flagWordA = 0x8;
    RunTurnEndUpdates();
    EXPECT_EQ(person->GetFlags() & CPersonData::kFlagActed, 0u);
    EXPECT_EQ(unit->GetFlags() & CUnitData::kFlagActed, 0u);
    EXPECT_EQ(garrison.GetFlags() & CUnitData::kFlagActed, 0u);
    EXPECT_EQ(GetGameState().flagWordA & 0x8, 0);
}

}  // namespace

namespace {

// Gives realm A a surrounded city whose leader is drawn to realm B. A's ruler sits apart in city
// 10, so this garrison is neither his own nor the realm's last.
class GarrisonDefection : public flowtest::WorldUpdateScene {
protected:
    // Realm A holds city 1 between realm B's cities 0 and 2; B also holds a
    // camp of city 1.
    GarrisonDefection() {
        own_ = Realm(0, 0);
        other_ = Realm(1, 1);
        fixtures::SmallWorld::SetRelation(own_, other_, 10);
        Station(GetPersonData(1), City(0, other_));
        city_ = City(1, own_);
        City(2, other_);
        CChiikiBuildingData* camp = world_.AddBuilding(60, other_, 0, 1, 0, kGarrisonSoldiers);
        // The camp stands on city 1's land but is held by B, which closes the ring around the
        // city.
        camp->SetCity(city_);
        InvalidateAllAdjacency();
        Station(GetPersonData(0), City(10, own_));
        leader_ = Person(10, kStatusOfficer);
        Station(leader_, city_);
        city_->Garrison().SetLeader(leader_);
        leader_->SetLoyaltyTo(255, other_);
        leader_->SetLoyaltyTo(0, own_);
    }

    CForceData* own_ = nullptr;
    CForceData* other_ = nullptr;
    CCityData* city_ = nullptr;
    CPersonData* leader_ = nullptr;
};

// The steadfast case has to come first: nothing is rebuilt between the cases, and after honour 14
// the city already belongs to B. The loyalty part alone, (255 - 0) / 2 = 127, makes that defection
// certain.
TEST_F(GarrisonDefection, ASurroundedGarrisonGoesOverWithItsCityUnlessItsLeaderIsSteadfast) {
    struct Case {
        int honour;
        bool defects;
    };
    for (const Case c : {Case{15, false}, Case{14, true}}) {
        leader_->SetHonour(c.honour);
        CheckSurroundedDefections();
        EXPECT_EQ(city_->GetTopForce() == other_, c.defects) << c.honour;
    }
    EXPECT_TRUE(city_->Garrison().IsOfficer(leader_));
    EXPECT_EQ(leader_->GetLoyaltyTo(other_), 100);
}

TEST_F(GarrisonDefection, ARulerInHisLastGarrisonYieldsOnlyForAComputerRealm) {
    // X's standing 1000 against 0 and 200,000 of X's soldiers in the city
    // against none: 3 * 1000 / 50 + (0 - 255) / 2 + 200 = 133.
    struct Case {
        bool player;
        bool otherCity;
        bool defects;
    };
    for (const Case c :
         {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        // The constructor gave A city 10, which would leave the ruler a second place in all three
        // cases. A fresh world removes it, and the unit numbers and the calendar have to be set
        // again.
        fixtures::SmallWorld fresh(20, 3);
        NumberUnitRecords();
        StartCalendar();
        own_ = Realm(0, 0);
        other_ = Realm(1, 1);
        fixtures::SmallWorld::SetRelation(own_, other_, 10);
        Station(GetPersonData(1), City(0, other_));
        city_ = City(1, own_, 100000, 0, 100);
        City(2, other_);
        CChiikiBuildingData* camp = world_.AddBuilding(60, other_, 0, 1, 0, 0);
        camp->SetCity(city_);
        camp->SetGarrisonSoldiers(200000, 200000);
        // The camp was added after the last city, and two of the three cases add no city later
        // that would refresh the neighbours.
        InvalidateAllAdjacency();
        Station(GetPersonData(0), city_);
        // The ruler stays in the city without soldiers, so the whole weight of numbers is on B's
        // side.
        city_->SetGarrisonSoldiers(0, 0);
        // With a second city this is no longer his last garrison, and he holds out against the
        // same odds.
        if (c.otherCity) {
            City(10, own_);
        }
        own_->SetPlayerControlled(c.player);
        own_->SetStanding(0);
        other_->SetStanding(1000);
        CheckSurroundedDefections();
        EXPECT_EQ(city_->GetTopForce() == other_, c.defects) << c.player << " " << c.otherCity;
    }
}

}  // namespace
