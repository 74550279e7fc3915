/*
 * Plays the gift, request, prisoner-return and surrender missions between realms A and B and
 * checks what they do to stores, relations, alliances, people and messages. Issue runs a mission's
 * process and hands back the party it formed; Arrive overwrites that party's roll and runs the
 * mission's process on it; ComeHome ends the trip. A computer's answer can hang on the roll, while
 * a player's comes from a decision or terms queued in talks before Arrive. Dialogs, talk lines and
 * narrations gather in one recorder, messages, until a test clears it. Other tests question
 * missions that are built but not run, or hold a talk without the recorder.
 */
#include "game/flow/diplomacy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/diplomacy_values.h"
#include "game/world/order_data.h"
#include "game/world/person_list.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/diplomacy_scene_recorder.h"
#include "tests/game/flow/diplomacy_world.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace {

using Ids = std::vector<uint32_t>;
using Records = std::vector<const CGameData*>;

// Rolls for Arrive, from the two ends of the range. They do not settle an answer by themselves: a
// realm with relation 85 hands a prisoner back even on 99, and a realm of a player answers by its
// dialog whatever the roll.
constexpr int kRefusingRoll = 99;
constexpr int kAcceptingRoll = 0;

// Drives the process to its end before returning, so a test can check the world on the next line
// and the lambdas may refer to the caller's locals.
int RunProcess(const flowtest::Host::Make& make) {
    flowtest::Host host(make);
    host.RunUntilBack();
    return host.returns;
}

// Leaves FindFreeUnitData nothing to find. It changes the state of every record, so a test that
// goes on to send a party must set them back to kUnitUnused first.
void UseEveryUnitRecord() {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        unit->SetIndex(i);
        unit->SetState(kUnitNormal);
    }
}

// A's envoy (officer 3 of city 0) goes to B's ruler; the talks are recorded.
class DiplomacyMissions : public ::testing::Test {
public:
    // The body runs after the members are built, so the day is set on the finished world and the
    // envoy already exists when he joins the list.
    DiplomacyMissions() {
        GetGameState().currentDay = CGameState::DayOf(200, 1, 1);
        envoys.AddTail(w.envoy);
    }

    // Issues the mission made by `make`; the party formed, or null.
    template <class Make>
    CUnitData* Issue(Make make) {
        // The free record is looked up before the process runs, because the mission is expected to
        // take that same one; afterwards its validity tells whether a party was formed. With no
        // free record the slot is null, and so is the result.
        CUnitData* slot = FindFreeUnitData();
        RunProcess([&](CProcess* parent) -> CProcess* { return make(parent); });
        return slot != nullptr && slot->IsValid() ? slot : nullptr;
    }
    // The party has arrived and its roll is r: the mission is carried out.
    template <class P>
    void Arrive(CUnitData* party, int r) {
        // With no days left the process treats the party as arrived instead of under way. The roll
        // is kept in the order value, so writing r there replaces whatever was stored at issue. P
        // must be the process of the mission the party was sent on.
        party->SetDaysToArrival(0);
        party->SetOrderValue(r);
        RunProcess([party](CProcess* parent) { return new P(parent, party, kCommandModeStaged); });
    }
    // The party walks home and merges there.
    void ComeHome(CUnitData* party) {
        // A failed ASSERT leaves this helper but not the test that called it; the checks after the
        // call still run.
        ASSERT_EQ(party->GetOrderType(), kRecallCode);
        party->SetDaysToArrival(0);
        RunProcess([party](CProcess* parent) {
            return new CRecallProcess(parent, party, kCommandModeStaged);
        });
    }
    CUnitData* IssueGift(int gold, int food, CItemData* item) {
        CGoodsBundle goods;
        goods.Set(gold, food, 0, item);
        // The lambda holds goods by reference, which works because Issue has run the process to
        // its end before this function returns.
        return Issue(
            [&](CProcess* parent) { return new CZouteiProcess(parent, envoys, w.b, goods); });
    }
    CUnitData* IssueRequest() {
        return Issue(
            [&](CProcess* parent) { return new CYouseiProcess(parent, envoys, w.b, w.cityX); });
    }
    // Keeps the order of recording, so tests can compare whole sequences or look at the first or
    // last id. Calls from earlier steps are included unless messages.calls was cleared.
    std::vector<uint32_t> IdsOf(const std::string& op) const {
        std::vector<uint32_t> ids;
        for (const fixtures::WorldCall& call : messages.CallsOf(op)) {
            ids.push_back(call.id);
        }
        return ids;
    }

    // Members are built in this order: the world comes first, and messages must stand before
    // talks, which is given a reference to it.
    flowtest::DiplomacyWorld w;
    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
    flowtest::DiplomacySceneRecorder talks{messages};
    CPersonList envoys;
};

// --- Gift ---------------------------------------------------------------------------------------

TEST_F(DiplomacyMissions, AGiftLeavesTheGiverAndARefusedOneComesHome) {
    // The gold leaves the giver when the party sets out, not when it arrives: 10000 - 2000 = 8000.
    // Until the answer it exists as the goods of the party's order.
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
    // A refusal costs 5 points of relation: 50 becomes 45.
    EXPECT_EQ(w.a->GetRelationWith(w.b), 45);
    // Nobody of a player took part: no scene.
    EXPECT_TRUE(messages.CallsOf("RunGaikouTalk").empty());
    // The gold travels home with the party.
    EXPECT_EQ(party->GetOrder().GetGoodsKind(), kGoodsFunds);
    EXPECT_EQ(party->GetOrder().GetGoodsQuantity(), 2000);
    // The refused 2000 return to the realm's funds when the party merges, 8000 + 2000 = 10000, and
    // the envoy is back in the garrison he left.
    ComeHome(party);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    EXPECT_EQ(w.envoy->GetLocation(), &w.cityA->Garrison());
}

TEST_F(DiplomacyMissions, AnAcceptedGiftGoesToTheTargetAndWarmsTheRelation) {
    // From 50 and 45 the accepted gift adds 20 points. From 30 it leads to 60, where a plain 20
    // would give 50, so a poor relation gains more.
    struct Case {
        int relation;
        int after;
    } cases[] = {{50, 70}, {30, 60}, {45, 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        fixtures::SmallWorld::SetRelation(w.a, w.b, c.relation);
        const int fundsB = w.b->GetFunds();
        CUnitData* party = IssueGift(1000, 0, nullptr);
        ASSERT_NE(party, nullptr);
        Arrive<CZouteiProcess>(party, kAcceptingRoll);
        EXPECT_EQ(w.b->GetFunds(), fundsB + 1000);
        EXPECT_EQ(w.a->GetRelationWith(w.b), c.after);
        // Nothing travels back.
        ASSERT_EQ(party->GetOrderType(), kRecallCode);
        EXPECT_NE(party->GetOrder().GetGoodsKind(), kGoodsFunds);
        // Read after the gift was handed over, so gold wrongly refunded on the way home would show
        // as 1000 too much.
        const int fundsA = w.a->GetFunds();
        ComeHome(party);
        EXPECT_EQ(w.a->GetFunds(), fundsA);
        // Issuing marked the envoy as having acted; clearing the mark lets the next pass send him
        // again.
        w.envoy->SetFlagMask(CPersonData::kFlagActed, false);
    }
}

TEST_F(DiplomacyMissions, AGiftOfSeveralKindsCarriesOnlyTheItemElseTheFood) {
    // One kind of goods travels, the item before food and food before gold. With all three given,
    // the 2000 gold and 3000 food stay with A, and the item passes to the envoy at issue and to
    // B's ruler on acceptance.
    CItemData* item = flowtest::DiplomacyWorld::GiveItem(5, w.rulerA, 1, 12, 3);
    CUnitData* party = IssueGift(2000, 3000, item);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    EXPECT_EQ(w.a->GetFood(), 5000);
    EXPECT_EQ(item->GetHolder(), w.envoy);
    EXPECT_EQ(party->GetOrder().GetSecondItem(), item);
    Arrive<CZouteiProcess>(party, kAcceptingRoll);
    EXPECT_EQ(item->GetHolder(), w.rulerB);
    EXPECT_EQ(w.b->GetFunds(), 10000);

    w.envoy->SetFlagMask(CPersonData::kFlagActed, false);
    // Without an item the food goes: 5000 - 3000 = 2000 remain, and the gold is again left alone.
    party = IssueGift(2000, 3000, nullptr);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    EXPECT_EQ(w.a->GetFood(), 2000);
    EXPECT_EQ(party->GetOrder().GetGoodsKind(), kGoodsFood);
}

TEST_F(DiplomacyMissions, AGiftTakesOnlyWhatTheGiverHoldsAndNothingWithoutAParty) {
    // Without a free unit record nothing is taken and nobody is marked.
    UseEveryUnitRecord();
    EXPECT_EQ(IssueGift(2000, 0, nullptr), nullptr);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    EXPECT_EQ(w.envoy->GetFlags() & CPersonData::kFlagActed, 0u);
    EXPECT_EQ(w.envoy->GetLocation(), &w.cityA->Garrison());
    // Frees the records again, or the null results below would come from the lack of a party and
    // not from the goods.
    for (int i = 0; i < kUnitCount; ++i) {
        GetUnitData(i)->SetState(kUnitUnused);
    }

    // A giver without funds gives nothing; one with less gives what it has.
    w.a->SetFunds(0);
    // An empty gift forms no party and leaves the envoy unmarked, so the next gift can be issued
    // without clearing his flag.
    EXPECT_EQ(IssueGift(2000, 0, nullptr), nullptr);
    EXPECT_EQ(w.envoy->GetFlags() & CPersonData::kFlagActed, 0u);
    // Of the 2000 asked, the 500 at hand are taken and recorded in the order, and B ends with
    // 10000 + 500.
    w.a->SetFunds(500);
    CUnitData* party = IssueGift(2000, 0, nullptr);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(w.a->GetFunds(), 0);
    EXPECT_EQ(party->GetOrder().GetGoodsQuantity(), 500);
    Arrive<CZouteiProcess>(party, kAcceptingRoll);
    EXPECT_EQ(w.b->GetFunds(), 10500);

    // An item the realm's people do not hold is no gift.
    w.envoy->SetFlagMask(CPersonData::kFlagActed, false);
    CItemData* foreign = flowtest::DiplomacyWorld::GiveItem(6, w.rulerX, 1, 12, 3);
    // Gold and food are 0 here, so no other goods can stand in for the item: the mission must fail
    // on the holder alone and leave the item where it was.
    EXPECT_EQ(IssueGift(0, 0, foreign), nullptr);
    EXPECT_EQ(foreign->GetHolder(), w.rulerX);
}

TEST_F(DiplomacyMissions, APlayersGiftIsTalkedOverInTheScene) {
    // One player among the two realms is enough for the scene to be held. B stays a computer and
    // answers by the roll, but needs a strategist, because the fourth line is checked to be about
    // him.
    w.a->SetPlayerControlled(true);
    w.b->SetStrategist(w.world.AddPerson(9, kStatusStrategist));
    CUnitData* party = IssueGift(1000, 0, nullptr);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(IdsOf("ShowPersonMessage"), Ids{5671});
    // Drops the message shown at issue, so the checks below see what the arrival alone produced.
    messages.calls.clear();

    Arrive<CZouteiProcess>(party, kAcceptingRoll);
    const CGameData* home = w.b->GetRulerHome();
    EXPECT_EQ(screen.CallsStartingWith("blink"),
              std::vector<std::string>{"blink " + flowtest::MapScreenRecorder::Id(home)});
    const std::vector<fixtures::WorldCall> lines = messages.CallsOf("TalkLine");
    EXPECT_EQ(IdsOf("TalkLine"), (Ids{6261, 6270, 6468, 7267, 6285}));
    // Stops the test before lines[3] is read if fewer lines were spoken.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].records, (Records{w.envoy, w.rulerB, w.rulerA}));
    EXPECT_EQ(lines[3].subjects, (Records{w.b->GetStrategist()}));
    EXPECT_EQ(IdsOf("ShowNarration").front(), 7021u);
    const std::vector<uint32_t> news = IdsOf("ShowNarration");
    // The place of this narration among the others is left open; just the first one is pinned,
    // above.
    EXPECT_NE(std::find(news.begin(), news.end(), 6503u), news.end());
}

TEST_F(DiplomacyMissions, APlayerAnswersAGiftInItsDialog) {
    w.b->SetPlayerControlled(true);
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        const int fundsB = w.b->GetFunds();
        CUnitData* party = IssueGift(1000, 0, nullptr);
        ASSERT_NE(party, nullptr);
        // Queued before the party arrives, because the dialog takes its answer while Arrive is
        // running.
        talks.decisions.push_back(answer);
        // The roll would accept; the player decides.
        Arrive<CZouteiProcess>(party, kAcceptingRoll);
        // The recorder is not cleared between the passes, so the second one finds two dialogs, its
        // own and that of the first.
        EXPECT_EQ(messages.CallsOf("RunHanteiZouteiDlg").size(), answer == 1 ? 1u : 2u);
        EXPECT_EQ(w.b->GetFunds(), fundsB + (answer == 1 ? 1000 : 0));
        EXPECT_EQ(IdsOf("TalkLine").back(), answer == 1 ? 6285u : 6307u);
        w.envoy->SetFlagMask(CPersonData::kFlagActed, false);
    }
}

// --- Advice --------------------------------------------------------------------------------------

TEST_F(DiplomacyMissions, NoAdviceTowardAPlayersRealm) {
    w.b->SetPlayerControlled(true);
    // The return mission needs a man of A held by B; the other three missions make no use of him.
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    CGoodsBundle goods;
    goods.Set(1000, 0, 0, nullptr);
    using Make = std::function<std::unique_ptr<CCommandProcess>()>;
    // Each maker builds its mission with no parent process. The missions are asked for advice and
    // destroyed without being run, so no party is formed and the one envoy serves all four.
    const Make makers[] = {
        [&] { return std::make_unique<CZouteiProcess>(nullptr, envoys, w.b, goods); },
        [&] { return std::make_unique<CYouseiProcess>(nullptr, envoys, w.b, w.cityX); },
        [&] { return std::make_unique<CHenkanProcess>(nullptr, envoys, w.b, prisoner); },
        [&] { return std::make_unique<CKankokuProcess>(nullptr, envoys, w.b); },
    };
    for (const Make& make : makers) {
        const std::unique_ptr<CCommandProcess> mission = make();
        SCOPED_TRACE(mission->GetCommandKind());
        messages.calls.clear();
        mission->SpeakAdvice();
        // Advice 0 stands for no forecast. The same message is spoken for each of the four
        // missions, since the answer lies with a player.
        EXPECT_EQ(mission->GetAdvice(), 0);
        EXPECT_EQ(IdsOf("ShowPersonMessage"), Ids{7227});
    }
}

}  // namespace

// --- Request -------------------------------------------------------------------------------------

TEST_F(DiplomacyMissions, ARequestOverAnAllianceThatStandsEndsAtOnce) {
    w.a->SetPlayerControlled(true);
    // B is already allied with A against the very city the request will name, with 5 left of the
    // term.
    w.b->SetAlly(w.a);
    w.b->SetAllianceTarget(w.cityX->GetTypedId());
    w.b->SetAllianceTerm(5);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetOrder().GetSecondBuilding(), w.cityX);
    messages.calls.clear();
    Arrive<CYouseiProcess>(party, kAcceptingRoll);
    EXPECT_EQ(IdsOf("ShowNarration"), (Ids{7314, 7317}));
    EXPECT_EQ(messages.CallsOf("ShowNarration")[0].records, (Records{w.envoy, w.cityX, w.b}));
    EXPECT_TRUE(messages.CallsOf("RunGaikouTalk").empty());
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
    // The old term stays. A newly made alliance would have set it to 19, as the next test shows.
    EXPECT_EQ(w.b->GetAllianceTerm(), 5);
}

TEST_F(DiplomacyMissions, AnAlliedRequestWarmsTheRelationToFortyOrByTen) {
    w.b->SetPlayerControlled(true);
    // The relation becomes the greater of 40 and the old value plus 10: 29 + 10 = 39 is lifted to
    // 40, 30 + 10 gives 40 exactly, and 70 gives 80.
    struct Case {
        int relation;
        int after;
    } cases[] = {{25, 40}, {29, 40}, {30, 40}, {70, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        fixtures::SmallWorld::SetRelation(w.a, w.b, c.relation);
        // Undoes the alliance of the pass before; with it still standing, the request would end at
        // once without asking B for terms.
        w.b->ClearAlliance();
        w.b->SetAlly(nullptr);
        CUnitData* party = IssueRequest();
        ASSERT_NE(party, nullptr);
        // B is a player, so these terms decide and the refusing roll passed to Arrive has no say.
        DiplomacyTerms agree;
        agree.kind = kAnswerAccept;
        talks.terms.push_back(agree);
        Arrive<CYouseiProcess>(party, kRefusingRoll);
        EXPECT_EQ(w.a->GetRelationWith(w.b), c.after);
        EXPECT_EQ(w.b->GetAlly(), w.a);
        EXPECT_EQ(w.b->GetAllianceBuilding(), w.cityX);
        EXPECT_EQ(w.b->GetAllianceTerm(), 19);
        EXPECT_EQ(IdsOf("TalkLine").back(), 6285u);
        w.envoy->SetFlagMask(CPersonData::kFlagActed, false);
    }
}

TEST_F(DiplomacyMissions, AComputerSetsTermsAndTheEnvoysSideTakesThem) {
    fixtures::SmallWorld::SetRelation(w.a, w.b, 60);
    fixtures::SmallWorld::SetRelation(w.b, w.x, 30);
    CPersonData* held = w.AddCaptive(30, w.b, w.cityA);
    // Guards the premise: the roll of 50 used below must lie under this value for B to ask for its
    // captive. If the formula changes, the test stops here instead of failing in a puzzling way
    // later.
    ASSERT_GT(RequestCaptiveValue(w.envoy, w.b, w.cityX), 50);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    Arrive<CYouseiProcess>(party, 50);
    // B asked for its man back; A gives him up and B joins against X.
    EXPECT_NE(held->GetStatus(), kStatusCaptive);
    EXPECT_EQ(w.b->GetAlly(), w.a);
    // The agreed alliance adds its usual 10 points: 60 + 10 = 70.
    EXPECT_EQ(w.a->GetRelationWith(w.b), 70);
}

TEST_F(DiplomacyMissions, ARefusedRequestCoolsTheRelation) {
    // A's side is made a player so that the talk and the news are shown and can be checked; B
    // remains a computer and answers by the roll.
    w.a->SetPlayerControlled(true);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    // Relation 50: B neither agrees freely nor names a price.
    Arrive<CYouseiProcess>(party, kRefusingRoll);
    EXPECT_EQ(w.a->GetRelationWith(w.b), 45);
    EXPECT_EQ(w.b->GetAlly(), nullptr);
    const std::vector<uint32_t> news = IdsOf("ShowNarration");
    EXPECT_NE(std::find(news.begin(), news.end(), 6397u), news.end());
    EXPECT_EQ(IdsOf("TalkLine").back(), 6307u);
}

// --- Return prisoner
// ------------------------------------------------------------------------------

TEST_F(DiplomacyMissions, AFriendReturnsAPrisonerFreelyAndGainsStanding) {
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    // At 85 B gives the man back even on the roll that makes others refuse, and its standing rises
    // by 2, from 100 to 102.
    fixtures::SmallWorld::SetRelation(w.a, w.b, 85);
    w.b->SetBaseStanding(100);
    CUnitData* party =
        Issue([&](CProcess* parent) { return new CHenkanProcess(parent, envoys, w.b, prisoner); });
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->GetOrder().GetSecondPerson(), prisoner);
    Arrive<CHenkanProcess>(party, kRefusingRoll);
    EXPECT_NE(prisoner->GetStatus(), kStatusCaptive);
    EXPECT_EQ(w.b->GetBaseStanding(), 102);
}

TEST_F(DiplomacyMissions, APrisonerComesBackForGoldOrNotAtAll) {
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    for (int k = 0; k < 4; ++k) {
        prisoner->SetAbility(k, 100);
    }
    // Taken before the mission, while the man is still held. At relation 50 and on a refusing roll
    // B lets him go for this price, which moves whole from A's funds to B's.
    const int ransom = Ransom(w.envoy, w.b, prisoner);
    CUnitData* party =
        Issue([&](CProcess* parent) { return new CHenkanProcess(parent, envoys, w.b, prisoner); });
    ASSERT_NE(party, nullptr);
    Arrive<CHenkanProcess>(party, kRefusingRoll);
    EXPECT_NE(prisoner->GetStatus(), kStatusCaptive);
    EXPECT_EQ(w.a->GetFunds(), 10000 - ransom);
    EXPECT_EQ(w.b->GetFunds(), 10000 + ransom);

    // Without the means to pay, the prisoner stays and the relation cools.
    CPersonData* another = w.AddCaptive(31, w.a, w.cityB);
    w.envoy->SetFlagMask(CPersonData::kFlagActed, false);
    // Too little for the price of the second man. The bargain fails like any refusal: he stays
    // captive and the relation drops from 50 to 45.
    w.a->SetFunds(100);
    party =
        Issue([&](CProcess* parent) { return new CHenkanProcess(parent, envoys, w.b, another); });
    ASSERT_NE(party, nullptr);
    Arrive<CHenkanProcess>(party, kRefusingRoll);
    EXPECT_EQ(another->GetStatus(), kStatusCaptive);
    EXPECT_EQ(w.a->GetRelationWith(w.b), 45);
}

// --- Urge surrender
// -------------------------------------------------------------------------------

TEST_F(DiplomacyMissions, ADefiantRealmCoolsTowardTheUrgingOne) {
    // The relation falls by 10 but ends at 39 at most: 45 gives 35, 50 would give 40 and is cut to
    // 39, and 70 would give 60 and is cut as well.
    struct Case {
        int relation;
        int after;
    } cases[] = {{50, 39}, {45, 35}, {70, 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relation);
        fixtures::SmallWorld::SetRelation(w.a, w.b, c.relation);
        CUnitData* party =
            Issue([&](CProcess* parent) { return new CKankokuProcess(parent, envoys, w.b); });
        ASSERT_NE(party, nullptr);
        Arrive<CKankokuProcess>(party, kRefusingRoll);
        EXPECT_EQ(w.a->GetRelationWith(w.b), c.after);
        EXPECT_EQ(party->GetOrderType(), kRecallCode);
        w.envoy->SetFlagMask(CPersonData::kFlagActed, false);
    }
}

TEST_F(DiplomacyMissions, ARealmThatSubmitsHandsOverItsPlacesAndHalfItsStores) {
    w.b->SetPlayerControlled(true);
    CPersonData* loyal = w.AddOfficer(20, w.cityB, 40);
    loyal->SetLoyalty(100);
    w.rulerB->SetLoyalty(100);
    // An officer with no loyalty to his own realm, set against the loyal one above. When the realm
    // submits he goes free instead of passing to A, and his loyalty toward A slips from 60 to 55.
    CPersonData* fickle = w.AddOfficer(21, w.cityB, 40);
    fickle->SetLoyalty(0);
    fickle->SetLoyaltyTo(60, w.a);
    CUnitData* party =
        Issue([&](CProcess* parent) { return new CKankokuProcess(parent, envoys, w.b); });
    ASSERT_NE(party, nullptr);
    talks.decisions.push_back(1);
    Arrive<CKankokuProcess>(party, kRefusingRoll);

    EXPECT_EQ(messages.CallsOf("RunHanteiKankokuDlg").size(), 1u);
    EXPECT_EQ(w.cityB->GetTopForce(), w.a);
    // Half of B's stores are added to A's: 10000 + 5000 gold and 5000 + 2500 food.
    EXPECT_EQ(w.a->GetFunds(), 15000);
    EXPECT_EQ(w.a->GetFood(), 7500);
    EXPECT_EQ(loyal->GetTopForce(), w.a);
    // Loyalty to the new realm depends on how near the officer's affinity is to A's ruler: a
    // distance of 10 gives 40 / 2 + 75 = 95. The division is done in whole numbers.
    EXPECT_EQ(loyal->GetLoyaltyTo(w.a), (50 - loyal->AffinityDistance(w.rulerA)) / 2 + 75);
    EXPECT_EQ(fickle->GetStatus(), kStatusFree);
    EXPECT_EQ(fickle->GetLoyaltyByte(w.a->GetIndex()), 55);
    // The envoy went home before the realm changed hands.
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
    const std::vector<uint32_t> news = IdsOf("ShowStillNarrationEventStill");
    EXPECT_EQ(news, Ids{7100});
}

// --- Without a scene --------------------------------------------------------------------------

// Notes the order in which a talk is asked.
class NotedTalk : public IDiplomacyTalk {
public:
    // The answer is fixed by the test, and consent is given whenever it is asked, so the list of
    // calls depends on the answer and on the scene's own order.
    explicit NotedTalk(int answer) : answer_(answer) {}
    int Answer() override {
        calls.push_back("answer");
        return answer_;
    }
    WorldMessage AnswerText(int answer) override {
        calls.push_back("answer text " + std::to_string(answer));
        return {};
    }
    // Answers 1 to 3 lead on to the consent step, while 4 skips it. This call and Goods leave no
    // note, so they do not appear in the expected lists.
    bool SetsTerms(int answer) override { return answer >= 1 && answer <= 3; }
    int Consent(int answer) override {
        calls.push_back("consent " + std::to_string(answer));
        return 1;
    }
    WorldMessage ConsentComment(int) override {
        calls.push_back("comment");
        return {};
    }
    WorldMessage ReplyText(int answer, int consent) override {
        calls.push_back("reply " + std::to_string(answer) + " " + std::to_string(consent));
        return {};
    }
    const CGoodsBundle* Goods() override { return nullptr; }

    std::vector<std::string> calls;

private:
    int answer_;
};

// A plain test without the fixture, so no DiplomacySceneRecorder is built and DiplomacyScene() is
// used as it stands with none installed.
TEST(DiplomacySceneNotInstalled, TheTalkIsHeldInTheScenesOrderAndTheDialogsRefuse) {
    using Calls = std::vector<std::string>;
    NotedTalk terms(2);
    DiplomacyScene().RunGaikouTalk(DiplomacyTalkScene{}, terms);
    // Answer 2 sets terms, so consent and its comment come before the reply, which carries the
    // consent of 1. Answer 4 below goes straight to the reply with a consent of 0.
    EXPECT_EQ(terms.calls, (Calls{"answer", "answer text 2", "consent 2", "comment", "reply 2 1"}));
    NotedTalk refusal(4);
    DiplomacyScene().RunGaikouTalk(DiplomacyTalkScene{}, refusal);
    EXPECT_EQ(refusal.calls, (Calls{"answer", "answer text 4", "reply 4 0"}));

    IDiplomacyScene& scene = DiplomacyScene();
    CGoodsBundle goods;
    // A yes is 1, so without a scene to ask, no gift, submission, alliance or ransom is agreed to
    // by default.
    EXPECT_NE(scene.RunHanteiZouteiDlg(nullptr, nullptr, goods), 1);
    EXPECT_NE(scene.RunHanteiKankokuDlg(nullptr, nullptr), 1);
    EXPECT_NE(scene.RunHanteiYouseiDlg(nullptr, nullptr, nullptr, 0), 1);
    EXPECT_NE(scene.RunHoryoHenkanDlg(nullptr, nullptr, nullptr, 0), 1);
    EXPECT_EQ(scene.RunJoukenYouseiDlg(nullptr, nullptr, nullptr).kind, kAnswerRefuse);
    EXPECT_EQ(scene.RunJoukenHenkanDlg(nullptr, nullptr, nullptr).kind, kAnswerRefuse);
}

TEST_F(DiplomacyMissions, ASurrenderedRealmIsToldEvenWithoutAPlayer) {
    w.rulerB->SetLoyalty(100);
    CUnitData* party =
        Issue([&](CProcess* parent) { return new CKankokuProcess(parent, envoys, w.b); });
    ASSERT_NE(party, nullptr);
    // A's armies make B's ruler think of submitting.
    for (int i = 0; i < 3; ++i) {
        w.world.AddUnit(10 + i, w.a, w.world.AddPerson(20 + i, kStatusOfficer), 40000, 1, 0);
    }
    // The roll of 0 used below must fall under this value for B to submit; the three armies of
    // 40000 added above are there to raise it.
    ASSERT_GT(SurrenderValue(w.envoy, w.b), 0);
    Arrive<CKankokuProcess>(party, kAcceptingRoll);
    EXPECT_EQ(w.cityB->GetTopForce(), w.a);
    EXPECT_EQ(IdsOf("ShowNarration").front(), 6549u);
    EXPECT_TRUE(messages.CallsOf("RunGaikouTalk").empty());
}

// --- Availability -----------------------------------------------------------------------------

TEST_F(DiplomacyMissions, WhoMaySendEnvoysAndWhere) {
    using Change = std::function<void(flowtest::DiplomacyWorld&)>;
    enum Kind { kGift, kRequest, kReturn, kSurrender };
    struct Case {
        const char* name;
        Kind kind;
        Change change;
        bool available;
    } cases[] = {
        {"a gift", kGift, [](flowtest::DiplomacyWorld&) {}, true},
        {"a gift to a realm of the same ruler", kGift,
         [](flowtest::DiplomacyWorld& w) { w.b->SetTopForce(w.a); }, false},
        {"a gift from a corps", kGift,
         [](flowtest::DiplomacyWorld& w) {
             // The corps gets its own funds, and both the garrison and the envoy are moved to it,
             // so the gift is barred for coming from a corps and not for want of gold or of an
             // officer.
             CForceData* corps = w.world.AddForce(6, w.world.AddPerson(40, kStatusCommander));
             corps->SetTopForce(w.a);
             corps->SetFunds(5000);
             w.cityA->ChangeGarrisonForce(corps, true);
             w.envoy->SetStatus(kStatusOfficer, corps);
         },
         false},
        {"a request", kRequest, [](flowtest::DiplomacyWorld&) {}, true},
        {"a request against the envoy's own city", kRequest,
         [](flowtest::DiplomacyWorld& w) { w.cityX->ChangeGarrisonForce(w.a, true); }, false},
        {"a request against a place of no realm", kRequest,
         [](flowtest::DiplomacyWorld& w) { w.cityX->ChangeGarrisonForce(nullptr, true); }, false},
        {"a request of the coalition's member to its target", kRequest,
         [](flowtest::DiplomacyWorld& w) {
             w.a->SetCoalitionMember(true);
             w.b->SetCoalitionTarget(true);
         },
         false},
        {"a return", kReturn, [](flowtest::DiplomacyWorld&) {}, true},
        {"a return of a man no longer held", kReturn,
         [](flowtest::DiplomacyWorld& w) { GetPersonData(30)->SetStatus(kStatusOfficer, w.a); },
         false},
        {"a return of another realm's man", kReturn,
         [](flowtest::DiplomacyWorld& w) { GetPersonData(30)->SetHomeForce(w.x); }, false},
        {"an urge", kSurrender, [](flowtest::DiplomacyWorld&) {}, true},
        {"an urge to a hidden realm", kSurrender,
         [](flowtest::DiplomacyWorld& w) { w.b->SetInfoHidden(true); }, false},
        {"an urge to an ally", kSurrender, [](flowtest::DiplomacyWorld& w) { w.b->SetAlly(w.a); },
         false},
        {"an urge between coalition partners", kSurrender,
         [](flowtest::DiplomacyWorld& w) {
             w.a->SetCoalitionMember(true);
             w.b->SetCoalitionLeader(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps one change from reaching the next. The captive is
        // added before the change is applied, because two of the changes look up person 30 and
        // alter him.
        flowtest::DiplomacyWorld fresh;
        CPersonData* prisoner = fresh.AddCaptive(30, fresh.a, fresh.cityB);
        c.change(fresh);
        CPersonList officers;
        officers.AddTail(fresh.envoy);
        std::unique_ptr<CCommandProcess> mission;
        switch (c.kind) {
            case kGift: {
                CGoodsBundle goods;
                goods.Set(1000, 0, 0, nullptr);
                mission = std::make_unique<CZouteiProcess>(nullptr, officers, fresh.b, goods);
                break;
            }
            case kRequest:
                mission = std::make_unique<CYouseiProcess>(nullptr, officers, fresh.b, fresh.cityX);
                break;
            case kReturn:
                mission = std::make_unique<CHenkanProcess>(nullptr, officers, fresh.b, prisoner);
                break;
            case kSurrender:
                mission = std::make_unique<CKankokuProcess>(nullptr, officers, fresh.b);
                break;
        }
        EXPECT_EQ(mission->IsAvailable(), c.available ? 1 : 0);
    }
}

// --- Terms set and weighed by a player ---------------------------------------------------------

TEST_F(DiplomacyMissions, APlayerAsksGoldForAnAllianceAndTheComputerPays) {
    w.b->SetPlayerControlled(true);
    CUnitData* party = IssueRequest();
    ASSERT_NE(party, nullptr);
    DiplomacyTerms gold;
    // B's price is queued as the terms of its dialog. A is a computer and agrees by itself, so
    // 1000 gold passes over and the alliance is made.
    gold.kind = kAnswerGold;
    gold.gold = 1000;
    talks.terms.push_back(gold);
    Arrive<CYouseiProcess>(party, kRefusingRoll);
    EXPECT_EQ(w.a->GetFunds(), 9000);
    EXPECT_EQ(w.b->GetFunds(), 11000);
    EXPECT_EQ(w.b->GetAlly(), w.a);
    const std::vector<fixtures::WorldCall> lines = messages.CallsOf("TalkLine");
    // Guards the index below: with fewer than two lines, size() - 2 would wrap around to a huge
    // number.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].id, 6356u);
    EXPECT_EQ(lines[lines.size() - 2].numbers, std::vector<int>{1000});
    EXPECT_EQ(lines.back().id, 6294u);
}

TEST_F(DiplomacyMissions, APlayerDeclinesTheRansomOfHisMan) {
    w.a->SetPlayerControlled(true);
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    for (int k = 0; k < 4; ++k) {
        prisoner->SetAbility(k, 100);
    }
    const int ransom = Ransom(w.envoy, w.b, prisoner);
    CUnitData* party =
        Issue([&](CProcess* parent) { return new CHenkanProcess(parent, envoys, w.b, prisoner); });
    ASSERT_NE(party, nullptr);
    // A's player says no to the price. The accepting roll does not spare him the question, since B
    // still asks for the ransom.
    talks.decisions.push_back(0);
    Arrive<CHenkanProcess>(party, kAcceptingRoll);
    const std::vector<fixtures::WorldCall> asked = messages.CallsOf("RunHoryoHenkanDlg");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].values, std::vector<int>{ransom});
    EXPECT_EQ(prisoner->GetStatus(), kStatusCaptive);
    EXPECT_EQ(w.a->GetFunds(), 10000);
    // Declining costs as much as being refused, 50 to 45, while the gold stays where it was.
    EXPECT_EQ(w.a->GetRelationWith(w.b), 45);
    const std::vector<uint32_t> lines = IdsOf("TalkLine");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(lines.end() - 3, lines.end()), (Ids{6428, 7227, 6303}));
    const std::vector<uint32_t> news = IdsOf("ShowNarration");
    EXPECT_NE(std::find(news.begin(), news.end(), 6467u), news.end());
}

TEST_F(DiplomacyMissions, AStrategistWhoReadsEveryRollForeseesTheRequestsAnswer) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and must reach the
        // world through their argument.
        void (*change)(flowtest::DiplomacyWorld&);
        uint32_t message;
        int result;
    } cases[] = {
        {"B will refuse", [](flowtest::DiplomacyWorld&) {}, 7251, 3},
        {"B will name a price", [](flowtest::DiplomacyWorld& w) { w.rulerB->SetHonour(5); }, 7231,
         2},
        {"B will accept",
         [](flowtest::DiplomacyWorld& w) {
             fixtures::SmallWorld::SetRelation(w.a, w.b, 100);
             fixtures::SmallWorld::SetRelation(w.b, w.x, 10);
             flowtest::DiplomacyWorld::SetPolitics(w.envoy, 100);
         },
         7247, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flowtest::DiplomacyWorld fresh;
        // Intelligence 100: a threshold of 100, so he reads every roll right.
        fresh.strategist->SetAbility(2, 100);
        c.change(fresh);
        CPersonList officers;
        officers.AddTail(fresh.envoy);
        messages.calls.clear();
        // Built after the change so that it is judged against the altered realms. It has no parent
        // and is not run; the forecast comes from its advice alone.
        CYouseiProcess request(nullptr, officers, fresh.b, fresh.cityX);
        EXPECT_EQ(request.GetAdvice(), c.result);
        request.SpeakAdvice();
        ASSERT_EQ(IdsOf("ShowPersonMessage"), Ids{c.message});
        // The forecast of a price, result 2, names two records; those of acceptance and refusal
        // name three.
        const size_t records = c.result == 2 ? 2u : 3u;
        EXPECT_EQ(messages.CallsOf("ShowPersonMessage")[0].records.size(), records);
    }
}
