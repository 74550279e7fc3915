/*
 * Runs the personnel commands of a realm (making, changing and dissolving corps, strategist, noble
 * ranks, rewards, treasures, execution) against a small two-realm world and checks the loyalty,
 * funds, relations and messages they leave behind. A test prepares people and places, then either
 * constructs a process without a parent to ask IsAvailable, or hands one to the scene's runner,
 * which drives it to its end under a host. Table tests build another scene inside the loop,
 * because a command changes the world and the next row needs untouched starting values. Where a
 * result depends on chance, the random seed is chosen beforehand so that the expected number is
 * exact.
 */
#include "game/flow/execution/personnel_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace {

using Ids = std::vector<uint32_t>;
using Records = std::vector<const CGameData*>;

// The two realms, with realm A also holding city 3 at (7, 1), where its
// officer 13 serves; A has funds 10,000 and food 50,000.
struct PersonnelScene {
    PersonnelScene() {
        a->SetFunds(10000);
        a->SetFood(50000);
        // AddBuilding hands back the general building type, so the cast relies on building 3
        // having been created as a city. The city then names itself as its own city, whereas the
        // fort in the delegation cases names the city it belongs to.
        city3 = static_cast<CCityData*>(scene.world.AddBuilding(3, a, 0, 7, 1, 1000));
        city3->SetCity(city3);
        a->AddCity(city3);
        officer13 = scene.world.AddPerson(13, kStatusOfficer);
        city3->Garrison().AddOfficer(officer13);
        // The player list lives in the game state and not in this scene, so it is emptied here;
        // tests about turn order fill it themselves through SetTurns.
        GetGameState().SetPlayerForces(CForceList());
    }

    // Takes a callable that builds the process on the parent the host supplies. The process comes
    // from new and the tests do not delete it. The check on returns makes each run also prove that
    // the command handed control back exactly once, so a caller can examine the world straight
    // afterwards.
    template <class Make>
    void RunCommand(Make make) {
        flowtest::Host host([&make](CProcess* parent) { return make(parent); });
        host.RunUntilBack();
        EXPECT_EQ(host.returns, 1);
    }
    // Corps 3.. of realm A, led by persons 40..
    void AddCorps(int count) {
        // With count 5 this creates corps 3 to 7 led by persons 40 to 44, numbers that stay clear
        // of the officers the tests add. Setting the top force is what makes each corps count as
        // part of realm A.
        for (int i = 0; i < count; ++i) {
            CPersonData* leader = scene.world.AddPerson(40 + i, kStatusCommander);
            CForceData* corps = scene.world.AddForce(3 + i, nullptr);
            corps->SetLeader(leader);
            corps->SetTopForce(a);
        }
    }
    CPersonData* AddOfficerIn(CChiikiBuildingData* place, int n) {
        CPersonData* person = scene.world.AddPerson(n, kStatusOfficer);
        place->Garrison().AddOfficer(person);
        return person;
    }
    static CCityList Cities(std::initializer_list<CCityData*> cities) {
        CCityList list;
        for (CCityData* city : cities) {
            list.AddTail(city);
        }
        return list;
    }
    // Replaces the whole player list instead of appending to it; the order of the arguments
    // becomes the turn order.
    static void SetTurns(std::initializer_list<CForceData*> forces) {
        CForceList list;
        for (CForceData* force : forces) {
            list.AddTail(force);
        }
        GetGameState().SetPlayerForces(list);
    }
    Ids AllIds() const { return messages.Ids(); }
    // Ignores both position and repetition, so it suits messages whose place in the sequence does
    // not matter. Tests that care about the sequence compare AllIds directly.
    bool Said(uint32_t id) const {
        const Ids ids = AllIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // Members are initialised in declaration order, and the pointers below are read out of the
    // scene, so it has to stay ahead of them.
    fixtures::TwoRealms scene;
    fixtures::WorldRecorder messages;
    flowtest::MapScreenRecorder screen;
    CForceData* a = scene.a;
    CPersonData* ruler = scene.rulerA;
    CCityData* city3 = nullptr;
    CPersonData* officer13 = nullptr;
};

class PersonnelCommands : public ::testing::Test, public PersonnelScene {};

// --- Delegation -------------------------------------------------------------------------

TEST_F(PersonnelCommands, DelegationAvailability) {
    // Each row starts from an order that already holds city 3 and is otherwise default, which asks
    // for a new corps. The set function then spoils or alters one aspect, so a refusal can be
    // traced to that aspect.
    struct Case {
        const char* name;
        void (*set)(PersonnelScene&, CIninOrder&);
        bool available;
    };
    const Case cases[] = {
        {"a corps of city 3", [](PersonnelScene&, CIninOrder&) {}, true},
        {"seven forces may add an eighth", [](PersonnelScene& t, CIninOrder&) { t.AddCorps(5); },
         true},
        {"eight forces cannot make a corps", [](PersonnelScene& t, CIninOrder&) { t.AddCorps(6); },
         false},
        {"the ruler's city, not every own city",
         [](PersonnelScene& t, CIninOrder& o) {
             // City 4 stays out of the order, so realm A would still keep a city of its own. That
             // leaves the ruler's presence in the ordered city as the reason for the refusal.
             auto* city4 = static_cast<CCityData*>(t.scene.world.AddBuilding(4, t.a, 0, 3, 0, 500));
             city4->SetCity(city4);
             t.a->AddCity(city4);
             o.cities.AddTail(t.scene.cityA);
         },
         false},
        {"every own city, the ruler based elsewhere",
         [](PersonnelScene& t, CIninOrder& o) {
             // Moving the ruler to a fort removes the objection of the previous case, and officer
             // 14 gives the city somebody to serve there. What remains is that city 3 and this
             // city together are every city realm A holds directly.
             CChiikiBuildingData* fort = t.scene.world.AddBuilding(60, t.a, 7, 3, 1, 500);
             fort->SetCity(t.scene.cityA);
             fort->Garrison().AddOfficer(t.ruler);
             t.AddOfficerIn(t.scene.cityA, 14);
             o.cities.AddTail(t.scene.cityA);
         },
         false},
        {"another realm's city",
         [](PersonnelScene& t, CIninOrder& o) { o.cities.AddTail(t.scene.cityB); }, false},
        {"a policy out of range", [](PersonnelScene&, CIninOrder& o) { o.policy = 4; }, false},
        {"changing a corps",
         [](PersonnelScene& t, CIninOrder& o) {
             o.mode = CIninOrder::kChange;
             o.corps = t.scene.corps;
         },
         true},
        {"changing the realm itself",
         [](PersonnelScene& t, CIninOrder& o) {
             o.mode = CIninOrder::kChange;
             o.corps = t.a;
         },
         false},
        {"dissolving another ruler's force",
         [](PersonnelScene& t, CIninOrder& o) {
             o.mode = CIninOrder::kDissolve;
             o.corps = t.scene.b;
         },
         false},
        {"an unknown mode", [](PersonnelScene&, CIninOrder& o) { o.mode = 3; }, false},
    };
    for (const Case& c : cases) {
        // This scene is separate from the fixture's own one, so added corps, cities and moved
        // officers do not leak into the following row.
        PersonnelScene fresh;
        CIninOrder order;
        order.cities.AddTail(fresh.city3);
        c.set(fresh, order);
        CIninProcess process(nullptr, fresh.ruler, order);
        EXPECT_EQ(process.IsAvailable() != 0, c.available) << c.name;
    }
    // A corps gives no personnel commands.
    CIninOrder order;
    order.cities.AddTail(city3);
    EXPECT_EQ(CIninProcess(nullptr, scene.commander, order).IsAvailable(), 0);
}

// The choice first leaves out everyone in the ruler's building and only then ranks the rest. City
// A alone therefore yields null although a commander is there, and adding city 3 yields its plain
// officer 13. Within city 3, a later added commander goes ahead of that officer, which shows that
// status still decides among those eligible.
TEST_F(PersonnelCommands, TheCommanderNeverComesFromTheRulersBuilding) {
    // A commander in the ruler's city would come first by precedence.
    CPersonData* chief = AddOfficerIn(scene.cityA, 14);
    chief->SetStatus(kStatusCommander);
    EXPECT_EQ(ChooseCorpsCommander(Cities({scene.cityA})), nullptr);
    EXPECT_EQ(ChooseCorpsCommander(Cities({scene.cityA, city3})), officer13);
    CPersonData* second = AddOfficerIn(city3, 15);
    second->SetStatus(kStatusCommander);
    EXPECT_EQ(ChooseCorpsCommander(Cities({city3})), second);
}

TEST_F(PersonnelCommands, ANewCorpsJoinsTheEndOfTheTurnList) {
    struct Case {
        int funds;
        int food;
        int corpsFunds;
        int corpsFood;
    };
    // The corps gets no more than the realm holds.
    for (const Case& c : {Case{3000, 2000, 3000, 2000}, Case{25000, 90000, 10000, 50000}}) {
        PersonnelScene fresh;
        fresh.a->SetPlayerControlled(true);
        fresh.SetTurns({fresh.a, fresh.scene.b});
        CIninOrder order;
        order.cities.AddTail(fresh.city3);
        order.policy = 2;
        order.funds = c.funds;
        order.food = c.food;
        fresh.RunCommand(
            [&](CProcess* parent) { return new CIninProcess(parent, fresh.ruler, order); });
        // The new corps is found through the city it received, since the process does not hand it
        // back. The assertion guards the calls below against a city left without a valid force.
        CForceData* corps = fresh.city3->GetForce();
        ASSERT_TRUE(IsValidData(corps)) << c.funds;
        EXPECT_NE(corps, fresh.a);
        EXPECT_EQ(corps->GetTopForce(), fresh.a);
        EXPECT_EQ(corps->GetLeader(), fresh.officer13);
        EXPECT_EQ(corps->GetCorpsPolicy(), 2);
        EXPECT_EQ(corps->GetFunds(), c.corpsFunds);
        EXPECT_EQ(corps->GetFood(), c.corpsFood);
        EXPECT_EQ(fresh.a->GetFunds(), 10000 - c.corpsFunds);
        EXPECT_EQ(fresh.a->GetFood(), 50000 - c.corpsFood);
        // The corps goes behind realm B, not directly after its own realm, so forces already
        // waiting for their turn keep their places.
        EXPECT_EQ(GetGameState().GetPlayerForces(),
                  (std::vector<CForceData*>{fresh.a, fresh.scene.b, corps}));
        const std::vector<fixtures::WorldCall> told = fresh.messages.CallsOf("ShowNarration");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].id, 5481u);
        EXPECT_EQ(told[0].records, (Records{fresh.officer13, corps}));
    }
}

TEST_F(PersonnelCommands, ADissolvedCorpsLeavesTheTurnList) {
    // The corps stands between the two realms, so its removal has to close the gap while keeping
    // the order of the others.
    SetTurns({a, scene.corps, scene.b});
    CIninOrder order;
    order.mode = CIninOrder::kDissolve;
    order.corps = scene.corps;
    RunCommand([&](CProcess* parent) { return new CIninProcess(parent, ruler, order); });
    EXPECT_EQ(GetGameState().GetPlayerForces(), (std::vector<CForceData*>{a, scene.b}));
    EXPECT_FALSE(IsValidData(scene.corps));
    EXPECT_EQ(scene.corpsCity->GetForce(), a);
}

// The order describes the corps as it shall be afterwards, not what to add. City 3 is listed and
// moves in; the old corps city is not listed and returns to the realm. Funds go from 1,000 to 400,
// so 600 flow back and the realm has 10,600. Food goes from 500 to 2,500, so the realm pays 2,000
// and keeps 48,000. The old leader is replaced by officer 13 from the incoming city.
TEST_F(PersonnelCommands, AChangedCorpsTradesCitiesAndStores) {
    scene.corps->SetFunds(1000);
    scene.corps->SetFood(500);
    CIninOrder order;
    order.mode = CIninOrder::kChange;
    order.corps = scene.corps;
    order.cities.AddTail(city3);
    order.policy = 1;
    order.funds = 400;
    order.food = 2500;
    RunCommand([&](CProcess* parent) { return new CIninProcess(parent, ruler, order); });
    EXPECT_EQ(scene.corpsCity->GetForce(), a);
    EXPECT_EQ(city3->GetForce(), scene.corps);
    EXPECT_EQ(scene.corps->GetLeader(), officer13);
    EXPECT_EQ(scene.corps->GetCorpsPolicy(), 1);
    EXPECT_EQ(scene.corps->GetFunds(), 400);
    EXPECT_EQ(a->GetFunds(), 10600);
    EXPECT_EQ(scene.corps->GetFood(), 2500);
    EXPECT_EQ(a->GetFood(), 48000);
}

// --- Strategist --------------------------------------------------------------------------

TEST_F(PersonnelCommands, AnEqualOrDullerStrategistCostsTheFormerOneLoyalty) {
    struct Case {
        int formerIntelligence;
        int newIntelligence;
        int draw;  // rnd(3) of the loss, -1 for no draw
        uint32_t formerSpeech;
    };
    // When the newcomer is no brighter than the former strategist, the loss is the draw itself, 0
    // to 2: a draw of 2 turns loyalty 80 into 78, and a draw of 0 costs nothing yet still brings
    // speech 5460. A brighter successor causes no draw and brings the other speech.
    const Case cases[] = {
        {80, 80, 2, 5460},
        {80, 70, 0, 5460},
        {85, 75, 1, 5460},
        {70, 90, -1, 5453},
    };
    for (const Case& c : cases) {
        PersonnelScene t;
        t.a->SetPlayerControlled(true);
        CPersonData* former = t.AddOfficerIn(t.scene.cityA, 20);
        former->SetStatus(kStatusStrategist);
        former->SetAbility(2, c.formerIntelligence);
        former->SetLoyalty(80);
        t.a->SetStrategist(former);
        CPersonData* chosen = t.AddOfficerIn(t.scene.cityA, 21);
        chosen->SetAbility(2, c.newIntelligence);
        if (c.draw >= 0) {
            // Must run after the scene is set up and right before the command, so that the
            // command's own rnd(3) gives the number the row expects.
            flowtest::SeedWhere([&c] { return rnd(3) == c.draw; });
        }
        // Taken after seeding and compared again after the run when no draw is expected. A
        // needless draw would leave loyalty intact here but shift later random results, and only
        // this comparison would notice it.
        const int seed = game_grand();
        t.RunCommand([&](CProcess* parent) { return new CGunshiProcess(parent, t.ruler, chosen); });
        EXPECT_EQ(former->GetLoyalty(), 80 - std::max(c.draw, 0)) << c.newIntelligence;
        if (c.draw < 0) {
            EXPECT_EQ(game_grand(), seed);
        }
        EXPECT_EQ(former->GetStatus(), kStatusOfficer);
        EXPECT_EQ(chosen->GetStatus(), kStatusStrategist);
        EXPECT_EQ(t.a->GetStrategist(), chosen);
        // The comparison is exact, so an additional message or a different order fails as well:
        // the former strategist's speech belongs between the two fixed ones.
        EXPECT_EQ(t.AllIds(), (Ids{5445, c.formerSpeech, 5464}));
    }
}

// The limit is inclusive: 70 passes and 69 does not. The last check raises intelligence to 90 so
// that the commander status alone can be the cause of the refusal.
TEST_F(PersonnelCommands, AStrategistNeedsIntelligence70AndAnOrdinaryOfficer) {
    CPersonData* chosen = AddOfficerIn(scene.cityA, 21);
    chosen->SetAbility(2, 70);
    EXPECT_EQ(CGunshiProcess(nullptr, ruler, chosen).IsAvailable(), 1);
    chosen->SetAbility(2, 69);
    EXPECT_EQ(CGunshiProcess(nullptr, ruler, chosen).IsAvailable(), 0);
    chosen->SetAbility(2, 90);
    chosen->SetStatus(kStatusCommander);
    EXPECT_EQ(CGunshiProcess(nullptr, ruler, chosen).IsAvailable(), 0);
}

// --- Noble ranks ----------------------------------------------------------------------------

TEST_F(PersonnelCommands, NobleRanksMoveLoyaltyByHalfTheGrades) {
    struct Case {
        const char* name;
        int from;  // rank index, -1 none
        TypedId link;
        int loyalty;
        int rank;
        bool demotion;
    };
    const Case cases[] = {
        {"a promotion from no rank", -1, MakeTypedId(kKindShakui, 3), 60, 3, false},
        {"a promotion", 3, MakeTypedId(kKindShakui, 5), 60, 5, false},
        {"a demotion", 5, MakeTypedId(kKindShakui, 3), 40, 3, true},
        {"the rank taken away", 3, kNoNobleRankLink, 40, -1, true},
        {"an index beyond the table is no rank", 3, MakeTypedId(kKindShakui, 77), 40, -1, true},
    };
    for (const Case& c : cases) {
        PersonnelScene t;
        flowtest::LoadNobleRank(3, 20);
        flowtest::LoadNobleRank(5, 40);
        t.a->SetPlayerControlled(true);
        CPersonData* p = t.AddOfficerIn(t.scene.cityA, 20);
        p->SetShakui(c.from, true);
        p->SetLoyalty(50);
        // The wanted rank travels on the person's link word, not in the list, so it has to be set
        // before the process is built. The command resets it to 0 when done, which is checked
        // below.
        p->SetLinkWord(c.link);
        CPersonList list;
        list.AddTail(p);
        t.RunCommand([&](CProcess* parent) { return new CShakuiProcess(parent, t.ruler, list); });
        EXPECT_EQ(p->GetLoyalty(), c.loyalty) << c.name;
        EXPECT_EQ(p->GetShakuiIndex(), c.rank) << c.name;
        EXPECT_EQ(p->GetLinkWord(), 0) << c.name;
        // The demotion message must appear in exactly the rows that lower or remove a rank, while
        // 5502 is expected in each row.
        EXPECT_EQ(t.Said(5503), c.demotion) << c.name;
        EXPECT_TRUE(t.Said(5502)) << c.name;
    }
}

// Zero, or a link of another kind, is refused even when its index 3 would fit a rank. The special
// no-rank link is accepted because removing a rank is itself a valid order.
TEST_F(PersonnelCommands, ANobleRankLinkMustNameARank) {
    CPersonData* p = AddOfficerIn(scene.cityA, 20);
    CPersonList list;
    list.AddTail(p);
    for (TypedId link : {TypedId{0}, MakeTypedId(kKindPerson, 3), MakeTypedId(kKindItem, 3)}) {
        p->SetLinkWord(link);
        EXPECT_EQ(CShakuiProcess(nullptr, ruler, list).IsAvailable(), 0) << link;
    }
    p->SetLinkWord(kNoNobleRankLink);
    EXPECT_EQ(CShakuiProcess(nullptr, ruler, list).IsAvailable(), 1);
}

// --- Rewards ---------------------------------------------------------------------------------

TEST_F(PersonnelCommands, RewardsGiveLoyaltyByHonourUpTo100) {
    struct Case {
        int honour;
        int loyalty;
        int after;
    };
    // The gain shrinks as honour grows: 10 points at honour 0, 2 at honour 15 and none at honour
    // 20, which fits half of 20 minus honour rounded down. From 95 the gain of 10 stops at the
    // limit of 100.
    for (const Case& c : {Case{15, 50, 52}, Case{0, 50, 60}, Case{0, 95, 100}, Case{20, 50, 50}}) {
        PersonnelScene t;
        t.a->SetPlayerControlled(true);
        CPersonData* p = t.AddOfficerIn(t.scene.cityA, 20);
        p->SetHonour(c.honour);
        p->SetLoyalty(c.loyalty);
        CPersonList list;
        list.AddTail(p);
        t.RunCommand([&](CProcess* parent) { return new CHoubiProcess(parent, t.ruler, list); });
        EXPECT_EQ(p->GetLoyalty(), c.after) << c.honour << " " << c.loyalty;
        // The flag and the cost of 100 apply even in the row where loyalty does not move, so an
        // officer can use up a reward without any benefit.
        EXPECT_NE(p->GetFlags() & CPersonData::kFlagRewarded, 0u);
        EXPECT_EQ(t.a->GetFunds(), 9900);
        const std::vector<fixtures::WorldCall> told = t.messages.CallsOf("ShowNarration");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].id, 5789u);
        // The last number is the gain actually received after the limit, so the row starting at 95
        // reports 5 and not 10.
        EXPECT_EQ(told[0].numbers, (std::vector<int>{1, 0, c.after, c.after - c.loyalty}));
    }
}

// Two people cost 200, so 199 is too little and 200 is enough. The list is judged as a whole: one
// member who was already rewarded, or who already has loyalty 100, blocks it for both. Each
// obstacle is undone before the next is tried, and an empty list is refused too.
TEST_F(PersonnelCommands, RewardAvailability) {
    CPersonData* p = AddOfficerIn(scene.cityA, 20);
    CPersonData* q = AddOfficerIn(scene.cityA, 21);
    p->SetLoyalty(50);
    q->SetLoyalty(50);
    CPersonList both;
    both.AddTail(p);
    both.AddTail(q);
    EXPECT_EQ(CHoubiProcess(nullptr, ruler, both).IsAvailable(), 1);
    a->SetFunds(199);
    EXPECT_EQ(CHoubiProcess(nullptr, ruler, both).IsAvailable(), 0);
    a->SetFunds(200);
    q->SetFlagMask(CPersonData::kFlagRewarded, true);
    EXPECT_EQ(CHoubiProcess(nullptr, ruler, both).IsAvailable(), 0);
    q->SetFlagMask(CPersonData::kFlagRewarded, false);
    q->SetLoyalty(100);
    EXPECT_EQ(CHoubiProcess(nullptr, ruler, both).IsAvailable(), 0);
    EXPECT_EQ(CHoubiProcess(nullptr, ruler, CPersonList()).IsAvailable(), 0);
}

// --- Treasures ---------------------------------------------------------------------------------

class Treasures : public PersonnelCommands {
public:
    Treasures() {
        item = GetItemData(5);
        item->SetIndex(5);
        // The 10 is the grade that the loyalty changes in these tests depend on. Item 5 has no
        // holder chosen here; each test gives it to the ruler or to an officer as its command
        // needs.
        item->SetValues(1, 10, 0, -1);
        a->SetPlayerControlled(true);
        holder = AddOfficerIn(scene.cityA, 20);
        holder->SetLoyalty(80);
    }
    CItemData* item = nullptr;
    CPersonData* holder = nullptr;
};

TEST_F(Treasures, AGrantRaisesLoyaltyByTheGrade) {
    item->GiveTo(ruler);
    // Item 6 has not been given to the ruler, so it cannot be granted, even though the receiver is
    // the same as in the successful run below.
    EXPECT_EQ(CJuyoProcess(nullptr, ruler, holder, GetItemData(6)).IsAvailable(), 0);
    RunCommand([&](CProcess* parent) { return new CJuyoProcess(parent, ruler, holder, item); });
    EXPECT_EQ(item->GetHolder(), holder);
    EXPECT_EQ(holder->GetLoyalty(), 90);
    EXPECT_TRUE(Said(5465) && Said(5504));
}

// Taking an item away costs more than granting it brings: grade 10 gives 10 points but costs 15,
// so a holder who starts at 80 falls to 65.
TEST_F(Treasures, ConfiscatingAGrade10ItemCostsAServingOfficer15) {
    item->GiveTo(holder);
    RunCommand([&](CProcess* parent) { return new CBosshuuProcess(parent, ruler, item); });
    EXPECT_EQ(item->GetHolder(), ruler);
    EXPECT_EQ(holder->GetLoyalty(), 65);
    const Ids ids = AllIds();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], 5472u);
    EXPECT_EQ(ids[1], 5505u);
    // The loss is announced with the loyalty left and the 15 lost.
    const std::vector<fixtures::WorldCall> told = messages.CallsOf("ShowNarrationOrQueue");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].numbers, (std::vector<int>{65, 15}));
}

TEST_F(Treasures, ConfiscatingFromACaptive) {
    CPersonData* captive = scene.world.AddPerson(30, kStatusOfficer);
    scene.cityB->Garrison().AddOfficer(captive);
    // The officer must already serve in city B before being captured into city A, so that the
    // person changes from a serving officer of realm B into a captive held by realm A.
    captive->Capture(scene.cityA, true);
    ASSERT_EQ(captive->GetStatus(), kStatusCaptive);
    // A captive's loyalty is kept towards a given force, so it is set and read for realm A here,
    // and the same 15 points turn 40 into 25.
    captive->SetLoyaltyTo(40, a);
    item->GiveTo(captive);
    RunCommand([&](CProcess* parent) { return new CBosshuuProcess(parent, ruler, item); });
    EXPECT_EQ(item->GetHolder(), ruler);
    EXPECT_EQ(captive->GetLoyaltyTo(a), 25);
    // A captive answers with 5718 instead of 5472, and the exact comparison shows that no loss of
    // loyalty is announced afterwards, unlike with a serving officer.
    EXPECT_EQ(AllIds(), (Ids{5718, 5505}));
    // An item the ruler already holds is no confiscation.
    EXPECT_EQ(CBosshuuProcess(nullptr, ruler, item).IsAvailable(), 0);
}

// --- Execution -----------------------------------------------------------------------------------

class Execution : public PersonnelCommands {
public:
    // Sets up each way of being tied to person 30: as a child through the parent number, through
    // the shared bond group 4, through both, and not at all. They serve realm B, yet what is
    // measured is their loyalty towards realm A, which carries out the execution. The capture
    // comes last, after the condemned has joined city B, so that realm B is recorded as the home.
    Execution() {
        condemned = scene.world.AddPerson(30, kStatusOfficer);
        condemned->SetBondGroup(4);
        scene.cityB->Garrison().AddOfficer(condemned);
        child = AddOfficerIn(scene.cityB, 31);
        child->SetParentNumber(30);
        bonded = AddOfficerIn(scene.cityB, 32);
        bonded->SetBondGroup(4);
        both = AddOfficerIn(scene.cityB, 33);
        both->SetParentNumber(30);
        both->SetBondGroup(4);
        stranger = AddOfficerIn(scene.cityB, 34);
        for (CPersonData* p : {child, bonded, both, stranger}) {
            p->SetLoyaltyTo(50, a);
        }
        condemned->Capture(scene.cityA, true);
    }
    CPersonData* condemned = nullptr;
    CPersonData* child = nullptr;
    CPersonData* bonded = nullptr;
    CPersonData* both = nullptr;
    CPersonData* stranger = nullptr;
};

TEST_F(Execution, TheHomeRealmResentsItAndKinLoseLoyalty) {
    ASSERT_EQ(condemned->GetHomeTopForce(), scene.b);
    // With the draw fixed at 1, relations fall by 6 from their starting 10.
    flowtest::SeedWhere([] { return rnd(3) == 1; });
    RunCommand([&](CProcess* parent) { return new CShodanProcess(parent, ruler, condemned); });
    EXPECT_EQ(condemned->GetStatus(), kStatusDead);
    EXPECT_EQ(a->GetRelationWith(scene.b), 10 - 6);
    EXPECT_EQ(child->GetLoyaltyTo(a), 45);
    EXPECT_EQ(bonded->GetLoyaltyTo(a), 45);
    // The two ties add up: 5 points for the parent and 5 for the bond group, so 50 becomes 40,
    // while a single tie leaves 45 and the stranger keeps 50.
    EXPECT_EQ(both->GetLoyaltyTo(a), 40);
    EXPECT_EQ(stranger->GetLoyaltyTo(a), 50);
}

// Without a home force there is nobody whose relation could suffer and no realm whose officers are
// searched for kin, so even the doubly tied officer keeps 50. The execution itself still takes
// place.
TEST_F(Execution, AGoneHomeRealmSkipsThePenalties) {
    condemned->SetHomeForce(nullptr);
    RunCommand([&](CProcess* parent) { return new CShodanProcess(parent, ruler, condemned); });
    EXPECT_EQ(condemned->GetStatus(), kStatusDead);
    EXPECT_EQ(a->GetRelationWith(scene.b), 10);
    EXPECT_EQ(child->GetLoyaltyTo(a), 50);
    EXPECT_EQ(both->GetLoyaltyTo(a), 50);
}

// Kin are looked for in the home realm of the condemned, which is now realm A. Officer 35 there
// loses 5 for each of two ties and drops to 40, while the child in realm B stays at 50.
TEST_F(Execution, ACaptiveOfTheRealmsOwnHomeSpoilsNoRelationButKinStillResentIt) {
    condemned->SetHomeForce(a);
    CPersonData* ownChild = AddOfficerIn(scene.cityA, 35);
    ownChild->SetParentNumber(30);
    ownChild->SetBondGroup(4);
    ownChild->SetLoyalty(50);
    // Realm A would be both sides of the relation, so its entry for itself is remembered and must
    // come out unchanged.
    const int self = a->GetRelationByte(a->GetIndex());
    RunCommand([&](CProcess* parent) { return new CShodanProcess(parent, ruler, condemned); });
    EXPECT_EQ(condemned->GetStatus(), kStatusDead);
    EXPECT_EQ(a->GetRelationByte(a->GetIndex()), self);
    EXPECT_EQ(a->GetRelationWith(scene.b), 10);
    EXPECT_EQ(ownChild->GetLoyalty(), 40);
    EXPECT_EQ(child->GetLoyaltyTo(a), 50);
}

// The child serves freely in realm B's city and is therefore refused, whereas the captured parent
// is accepted.
TEST_F(Execution, OnlyACaptiveCanBeExecuted) {
    EXPECT_EQ(CShodanProcess(nullptr, ruler, condemned).IsAvailable(), 1);
    EXPECT_EQ(CShodanProcess(nullptr, ruler, child).IsAvailable(), 0);
}

}  // namespace
