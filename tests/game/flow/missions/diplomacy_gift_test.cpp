/*
 * Follows a gift mission from issue to arrival and home again. `IssueGift` takes funds, food and
 * an item, and the goods leave the giver at that moment; `Arrive` then runs the process with a
 * fixed roll that decides a computer's answer, and `ComeHome` ends the journey. The tests check
 * the stores, the relation and the order record after each stage, and for players also the message
 * ids. An envoy who has been sent is marked as having acted, so tests that send him again call
 * `ReadyEnvoy` in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/execution/diplomacy.h"
#include "game/flow/missions/diplomacy_values.h"
#include "tests/game/flow/diplomacy_missions.h"

namespace {

using Ids = std::vector<uint32_t>;
using Records = std::vector<const CGameData*>;
using flowtest::DiplomacyMissions;
using flowtest::kAcceptingRoll;
using flowtest::kRefusingRoll;

// The giver pays at issue, not at arrival: 10000 less 2000 leaves 8000 while the party is still on
// the road. After a refusal the party's order keeps the 2000, and the sum returns to the treasury
// when the party is home.
TEST_F(DiplomacyMissions, AGiftLeavesTheGiverAndARefusedOneComesHome) {
    CUnitData* party = IssueGift(2000, 0, nullptr);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(w.a->GetFunds(), 8000);
    EXPECT_EQ(party->GetOrderType(), kGiftCode);
    EXPECT_EQ(party->GetOrder().GetGoodsKind(), kGoodsFunds);
    EXPECT_EQ(party->GetOrder().GetGoodsQuantity(), 2000);
    EXPECT_EQ(party->GetOrderTargetId(), w.b->GetTypedId());
    EXPECT_NE(w.envoy->GetFlags() & CPersonData::kFlagActed, 0u);
    // Diplomacy travels in whole turns.
    EXPECT_EQ(party->GetDaysToArrival() % 10, 0);

    Arrive<CZouteiProcess>(party, kRefusingRoll);
    EXPECT_EQ(w.b->GetFunds(), 10000);
    EXPECT_EQ(w.a->GetRelationWith(w.b), 45);
    // Nobody of a player took part: no scene.
    EXPECT_TRUE(messages.CallsOf("RunGaikouTalk").empty());
    // The gold travels home with the party.
    EXPECT_EQ(party->GetOrder().GetGoodsKind(), kGoodsFunds);
    EXPECT_EQ(party->GetOrder().GetGoodsQuantity(), 2000);
    ComeHome(party);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    EXPECT_EQ(w.envoy->GetLocation(), &w.cityA->Garrison());
}

// The figures fit the higher of 60 and the old relation plus 20: 50 gives 70, 45 gives 65, and 30
// would give 50 but is lifted to 60.
TEST_F(DiplomacyMissions, AnAcceptedGiftGoesToTheTargetAndWarmsTheRelation) {
    struct Case {
        int relation;
        int after;
    } cases[] = {{50, 70}, {30, 60}, {45, 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        fixtures::SmallWorld::SetRelation(w.a, w.b, c.relation);
        // Read anew in each pass because the target keeps the earlier gifts: it starts from 10000,
        // then 11000, then 12000.
        const int fundsB = w.b->GetFunds();
        CUnitData* party = IssueGift(1000, 0, nullptr);
        ASSERT_NE(party, nullptr);
        Arrive<CZouteiProcess>(party, kAcceptingRoll);
        EXPECT_EQ(w.b->GetFunds(), fundsB + 1000);
        EXPECT_EQ(w.a->GetRelationWith(w.b), c.after);
        // Nothing travels back.
        ASSERT_EQ(party->GetOrderType(), kRecallCode);
        EXPECT_NE(party->GetOrder().GetGoodsKind(), kGoodsFunds);
        // Taken after the gift has been paid and before the party is home, so an unchanged sum
        // proves that no gold came back.
        const int fundsA = w.a->GetFunds();
        ComeHome(party);
        EXPECT_EQ(w.a->GetFunds(), fundsA);
        ReadyEnvoy();
    }
}

TEST_F(DiplomacyMissions, AGiftOfSeveralKindsCarriesOnlyTheItemElseTheFood) {
    CItemData* item = flowtest::DiplomacyWorld::GiveItem(5, w.rulerA, 1, 12, 3);
    // All three kinds are offered, yet the item alone travels: funds stay at 10000 and food at
    // 5000. The item passes from the giver's ruler to the envoy at issue and to the receiving
    // ruler on acceptance.
    CUnitData* party = IssueGift(2000, 3000, item);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    EXPECT_EQ(w.a->GetFood(), 5000);
    EXPECT_EQ(item->GetHolder(), w.envoy);
    EXPECT_EQ(party->GetOrder().GetSecondItem(), item);
    Arrive<CZouteiProcess>(party, kAcceptingRoll);
    EXPECT_EQ(item->GetHolder(), w.rulerB);
    EXPECT_EQ(w.b->GetFunds(), 10000);

    ReadyEnvoy();
    // Without an item, food goes before gold: 5000 less 3000 leaves 2000 and the funds are
    // untouched.
    party = IssueGift(2000, 3000, nullptr);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    EXPECT_EQ(w.a->GetFood(), 2000);
    EXPECT_EQ(party->GetOrder().GetGoodsKind(), kGoodsFood);
}

TEST_F(DiplomacyMissions, AGiftTakesOnlyWhatTheGiverHoldsAndNothingWithoutAParty) {
    // Without a free unit record nothing is taken and nobody is marked.
    flowtest::UseEveryUnitRecord();
    EXPECT_EQ(IssueGift(2000, 0, nullptr), nullptr);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    EXPECT_EQ(w.envoy->GetFlags() & CPersonData::kFlagActed, 0u);
    EXPECT_EQ(w.envoy->GetLocation(), &w.cityA->Garrison());
    // Gives the unit records back. Without this the next issue would return null for want of a
    // record, and the check of empty funds would prove nothing.
    for (int i = 0; i < kUnitCount; ++i) {
        GetUnitData(i)->SetState(kUnitUnused);
    }

    // A giver without funds gives nothing; one with less gives what it has.
    w.a->SetFunds(0);
    EXPECT_EQ(IssueGift(2000, 0, nullptr), nullptr);
    EXPECT_EQ(w.envoy->GetFlags() & CPersonData::kFlagActed, 0u);
    w.a->SetFunds(500);
    CUnitData* party = IssueGift(2000, 0, nullptr);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(w.a->GetFunds(), 0);
    // The party carries what was taken, 500, and not the 2000 asked for; the target ends with
    // 10500.
    EXPECT_EQ(party->GetOrder().GetGoodsQuantity(), 500);
    Arrive<CZouteiProcess>(party, kAcceptingRoll);
    EXPECT_EQ(w.b->GetFunds(), 10500);

    // An item the realm's people do not hold is no gift.
    ReadyEnvoy();
    // The item belongs to the ruler of a third realm, so the issue fails and the holder stays as
    // he was.
    CItemData* foreign = flowtest::DiplomacyWorld::GiveItem(6, w.rulerX, 1, 12, 3);
    EXPECT_EQ(IssueGift(0, 0, foreign), nullptr);
    EXPECT_EQ(foreign->GetHolder(), w.rulerX);
}

TEST_F(DiplomacyMissions, APlayersGiftIsTalkedOverInTheScene) {
    w.a->SetPlayerControlled(true);
    w.b->SetStrategist(w.world.AddPerson(9, kStatusStrategist));
    CUnitData* party = IssueGift(1000, 0, nullptr);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(IdsOf("ShowPersonMessage"), Ids{5671});
    // Drops the message shown at issue, so that what follows counts from the arrival on.
    messages.calls.clear();

    Arrive<CZouteiProcess>(party, kAcceptingRoll);
    const CGameData* home = w.b->GetRulerHome();
    EXPECT_EQ(screen.CallsStartingWith("blink"),
              std::vector<std::string>{"blink " + flowtest::MapScreenRecorder::Id(home)});
    const std::vector<fixtures::WorldCall> lines = messages.CallsOf("TalkLine");
    EXPECT_EQ(IdsOf("TalkLine"), (Ids{6261, 6270, 6468, 7267, 6477, 6285}));
    // Must stop the test on a mismatch, since the checks below index into the list.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].records, (Records{w.envoy, w.rulerB, w.rulerA}));
    // Index 3 is the line with id 7267, spoken by the receiving realm's strategist; it depends on
    // the strategist set at the top of the test.
    EXPECT_EQ(lines[3].subjects, (Records{w.b->GetStrategist()}));
    // The receiving ruler answers in words of his own.
    EXPECT_EQ(lines[4].records, (Records{w.rulerB, w.envoy, w.rulerA}));
    EXPECT_EQ(lines[4].subjects, (Records{w.rulerB}));
    EXPECT_EQ(IdsOf("ShowNarration").front(), 7021u);
    const std::vector<uint32_t> news = IdsOf("ShowNarration");
    // The position of this message among the narrations is left open, whereas 7021 has to be the
    // first.
    EXPECT_NE(std::find(news.begin(), news.end(), 6503u), news.end());
}

TEST_F(DiplomacyMissions, APlayerAnswersAGiftInItsDialog) {
    w.b->SetPlayerControlled(true);
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        const int fundsB = w.b->GetFunds();
        CUnitData* party = IssueGift(1000, 0, nullptr);
        ASSERT_NE(party, nullptr);
        // The decision is queued before the arrival because the dialog takes it while the process
        // runs.
        talks.decisions.push_back(answer);
        // The roll would accept; the player decides.
        Arrive<CZouteiProcess>(party, kAcceptingRoll);
        // The calls are not cleared between the passes, so the count adds up: one dialog after the
        // first answer, two after the second.
        EXPECT_EQ(messages.CallsOf("RunHanteiZouteiDlg").size(), answer == 1 ? 1u : 2u);
        EXPECT_EQ(w.b->GetFunds(), fundsB + (answer == 1 ? 1000 : 0));
        const std::vector<uint32_t> talk = IdsOf("TalkLine");
        // Guards the index below: `size() - 2` is unsigned and would wrap round on a shorter list.
        ASSERT_GE(talk.size(), 2u);
        EXPECT_EQ(talk[talk.size() - 2], answer == 1 ? 6477u : 6490u) << "the ruler's answer";
        EXPECT_EQ(talk.back(), answer == 1 ? 6285u : 6307u);
        ReadyEnvoy();
    }
}

}  // namespace
