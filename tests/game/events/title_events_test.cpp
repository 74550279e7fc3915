/*
 * Checks events that reward, weaken or rearrange realms: raised abilities, new tactics, battle
 * losses, a hidden realm, a higher rank and officers who change masters. They are reached by three
 * paths: PlayHistorical by event id, RunSearch for a search at a place, and KantoBattle's Recruit
 * for an attempt on an enemy officer. A test builds the people, forces and places the event looks
 * at, and many then spoil one condition at a time. Afterwards it compares the records and the
 * script, which keeps the calls in order and so fixes the sequence of scenes and messages too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/event_makers.h"
#include "game/world/records/city_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "tests/game/events/event_scene.h"

namespace {

using eventtest::EventScene;

// The target comes in as a CGameData pointer and is cast to the building type that
// CreateSearchEvent takes; a record of another type would arrive there as null. The result tells
// whether the event played.
bool RunSearch(EventScene& scene, int id, CPersonData* actor, CGameData* target) {
    return scene.Run([&](CProcess* parent) {
        return CreateSearchEvent(parent, id, actor, dynamic_cast<CChiikiBuildingData*>(target));
    });
}

// The raise is the smaller of 5 and what is missing to 100: 97 gains 3, 50 gains 5, 96 gains 4 and
// 100 gains nothing. Message 9146 carries the ability's index, the gain and the new value, so {0,
// 3, 100} is 97 becoming 100, and index 1 has no message.
TEST(Houzen, RaisesEachAbilityOfTheRulerBy5UpTo100AndAnnouncesOnlyRealRaises) {
    EventScene scene;
    CPersonData* ruler = scene.Person(30, CPersonData::kStatusRuler);
    CForceData* force = scene.Force(0, ruler, 0, 800);
    force->SetPlayerControlled(true);
    CPersonData* officer = scene.Person(31);
    scene.Serve(officer, force);
    const int before[] = {97, 100, 50, 96};
    for (int k = 0; k < 4; ++k) {
        ruler->SetBaseAbility(k, before[k]);
    }
    CChiikiBuildingData* place = scene.Place(82, nullptr, 5, 5);
    // The officer tries the same place first and is refused. The ruler's success right after it
    // shows that the searcher made the difference.
    EXPECT_FALSE(RunSearch(scene, 7, officer, place));
    ASSERT_TRUE(RunSearch(scene, 7, ruler, place));
    const int after[] = {100, 100, 55, 100};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ruler->GetBaseAbility(k), after[k]) << k;
    }
    // The script lists the raises merely as 9146/5 three times, so their numbers are gathered here
    // to tell which ability rose and by how much.
    std::vector<std::vector<int>> announced;
    for (const fixtures::WorldCall& call : scene.recorder.calls) {
        if (call.id == 9146) {
            announced.push_back(call.numbers);
        }
    }
    EXPECT_EQ(announced, (std::vector<std::vector<int>>{{0, 3, 100}, {2, 5, 55}, {3, 4, 100}}));
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"7433/165", "movie 11", "9087/2", "9053/5",
                                                        "9054/5", "9146/5", "9146/5", "9146/5"}));
    EXPECT_EQ(officer->GetLoyalty(), 60);
    EXPECT_EQ(force->GetBaseStanding(), 50);
    EXPECT_TRUE(EventScene::Flag(7));
}

// The gain is 200 with a ceiling of 255: a loyalty of 100 would come to 300 and stops at 255,
// while 30 reaches 230. The second call at the end must be refused although the five still serve.
TEST(GokoShougun, FiveOfficersGainLoyaltyUpTo255AndLearnTwoTactics) {
    EventScene scene;
    CPersonData* ruler = scene.Person(60, CPersonData::kStatusRuler);
    CForceData* force = scene.Force(0, ruler);
    force->SetPlayerControlled(true);
    std::vector<CPersonData*> five;
    // The order of the keys fixes the slots: five[0] is person 2 and five[1] is person 1, the two
    // whose loyalty is set below. The other three are checked for their tactics alone.
    for (int key : {2, 1, 9, 4, 23}) {
        five.push_back(scene.Person(key));
        scene.Serve(five.back(), force);
    }
    five[0]->SetLoyalty(100);
    five[1]->SetLoyalty(30);
    EventScene::SetDates(200, 1, 1, 200, 2, 1);
    ASSERT_TRUE(scene.PlayHistorical(11));
    EXPECT_EQ(five[0]->GetLoyalty(), 255);
    EXPECT_EQ(five[1]->GetLoyalty(), 230);
    for (const CPersonData* general : five) {
        EXPECT_TRUE(general->KnowsTactic(21) && general->KnowsTactic(28));
    }
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"7437/165", "movie 15", "9097/2", "9053/5",
                                                        "9098/5", "9099/5"}));
    // Once done it never returns; nor does it while one of them rules.
    EXPECT_FALSE(scene.PlayHistorical(11));
}

// Flag 0 says that the dynasty is over, yet person 565 is still there as its last sovereign. The
// chosen row leads to his death and sets flag 9, after which the same search by the same ruler is
// refused.
TEST(SanyouKou, PuttingTheLastSovereignToDeathEndsHisLineAllTheSame) {
    EventScene scene;
    CPersonData* ruler = scene.Person(30, CPersonData::kStatusRuler);
    CForceData* force = scene.Force(0, ruler, 3, 800);
    force->SetPlayerControlled(true);
    scene.Force(1, scene.Person(31, CPersonData::kStatusRuler));
    scene.Force(2, scene.Person(32, CPersonData::kStatusRuler));
    CPersonData* steadfast = scene.Person(33);
    scene.Serve(steadfast, force);
    steadfast->SetHonour(12);
    CPersonData* sovereign = scene.Person(565, CPersonData::kStatusOutside);
    SetGameFlag(0, true);
    CChiikiBuildingData* place = scene.Place(95, nullptr, 5, 5);
    // Queued before the search, because the choice dialog 9089 takes its answer from here while
    // the event runs. Row 1 is the choice that puts him to death.
    scene.recorder.selectRows = {1};
    ASSERT_TRUE(RunSearch(scene, 9, ruler, place));
    EXPECT_EQ(sovereign->GetStatus(), CPersonData::kStatusDead);
    EXPECT_TRUE(EventScene::Flag(9));
    EXPECT_EQ(steadfast->GetLoyalty(), 30);
    EXPECT_EQ(scene.Script(), (std::vector<std::string>{"choose 9089", "9092/3", "9093/6"}));
    EXPECT_FALSE(RunSearch(scene, 9, ruler, place));
}

// Person 60's realm (a player's) holds building 98 with his army there;
// person 5's realm has soldiers around the five buildings and officer 177.
struct KantoBattle {
    // Builds the two realms on bad terms, relation 10, with the winner's ruler moved to building
    // 98 and one officer on each side for the recruit attempt. The soldiers of the enemy are the
    // one figure left to the test, which uses it to try the limit.
    explicit KantoBattle(EventScene& scene, int enemySoldiers) {
        winner = scene.Person(60, CPersonData::kStatusRuler);
        winnerForce = scene.Force(0, winner);
        winnerForce->SetPlayerControlled(true);
        CPersonData* loser = scene.Person(5, CPersonData::kStatusRuler);
        loserForce = scene.Force(1, loser);
        loserForce->SetFood(10000);
        fixtures::SmallWorld::SetRelation(winnerForce, loserForce, 10);
        recruiter = scene.Person(61);
        scene.Serve(recruiter, winnerForce);
        officer = scene.Person(177);
        scene.Serve(officer, loserForce);
        officer->SetLoyalty(80);
        CChiikiBuildingData* pass = scene.Place(98, winnerForce, 8, 8);
        // He leaves his present location before he joins the pass, so that he does not stand in
        // two garrisons at once.
        winner->RemoveFromLocation();
        pass->Garrison().AddOfficer(winner);
        // This garrison is the enemy's strength in the battle, and the losses are read back from
        // it afterwards.
        CChiikiBuildingData* camp = scene.Place(65, loserForce, 12, 12);
        camp->SetGarrisonSoldiers(enemySoldiers, 250000);
    }
    // The event is asked of the registered IGameEvents service, since this battle hangs on a
    // recruit attempt and not on a search or a turn's event. False means that the attempt set
    // nothing off.
    bool Recruit(EventScene& scene) {
        return scene.Run([&](CProcess* parent) {
            return platform::Service<IGameEvents>::Get().NewRecruitEvent(parent, recruiter,
                                                                         officer);
        });
    }
    CPersonData* winner;
    CForceData* winnerForce;
    CForceData* loserForce;
    CPersonData* recruiter;
    CPersonData* officer;
};

// The limit itself counts: 30,000 soldiers set the battle off, while 29,999 leave flag 14 clear.
// The test changes no other condition between the two runs.
TEST(KantoBattle, ARecruitAttemptOnTheEnemysOfficerSetsItOffAgainst30000Soldiers) {
    for (int soldiers : {29999, 30000}) {
        SCOPED_TRACE(soldiers);
        EventScene scene;
        KantoBattle battle(scene, soldiers);
        const bool plays = soldiers >= 30000;
        EXPECT_EQ(battle.Recruit(scene), plays);
        EXPECT_EQ(EventScene::Flag(14), plays);
        if (plays) {
            // Building 15 is the camp made as place 65, since place numbers run 50 ahead of the
            // building index. The garrison keeps a tenth of its soldiers, 30000 becoming 3000, and
            // the losing force keeps 3000 of its 10000 food.
            EXPECT_EQ(GetBuildingData(15)->Garrison().GetSoldiers(), 3000);
            EXPECT_EQ(battle.loserForce->GetFood(), 3000);
            EXPECT_EQ(battle.winnerForce->GetBaseStanding(), 50);
            EXPECT_EQ(battle.recruiter->GetLoyalty(), 65);
            EXPECT_EQ(scene.Script(), (std::vector<std::string>{
                                          "7430/165", "said 9106/165", "movie or queue 8", "9107/2",
                                          "9108/8", "9109/8", "9110/5", "9111/5", "9112/5"}));
        }
    }
}

// Each refusing row changes one thing of the first row: the enemy's soldiers, the place of the
// unit, or the terrain under it.
TEST(SekihekiBattle, FiresOnlyWithOfficer91sUnitAt134AndOwnUnitsOnTheWater) {
    struct Case {
        const char* name;
        int place;
        bool water;
        int enemySoldiers;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"at 134 on the water against 30,000", 134, true, 30000, true},
        {"against fewer than 30,000", 134, true, 29999, false},
        {"elsewhere in the area", 139, true, 30000, false},
        {"at 134 but on land: no own unit on the water", 134, false, 30000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        CForceData* own = scene.Force(0, scene.Person(20, CPersonData::kStatusRuler));
        own->SetPlayerControlled(true);
        CForceData* enemy = scene.Force(1, scene.Person(21, CPersonData::kStatusRuler));
        enemy->SetBaseStanding(40);
        fixtures::SmallWorld::SetRelation(own, enemy, 10);
        scene.Place(29, enemy, 2, 2);
        // Both places get the same terrain within a row, so the row for 139 differs from the first
        // by the unit's square alone: x is 10 at 134 and 12 at 139.
        for (int number : {134, 139}) {
            const int x = number == 134 ? 10 : 12;
            scene.Place(number, nullptr, x, 10);
            scene.world.SetSquare(
                x, 10, c.water ? fixtures::kWaterTerrain : fixtures::kGrassTerrain, 0, number);
        }
        CChiikiBuildingData* fort = scene.Place(143, enemy, 14, 14);
        fort->SetGarrisonSoldiers(c.enemySoldiers, 250000);
        // He is made an officer without a location before AddUnit gives him the unit, so that he
        // does not stand in a city as well as in the field.
        CPersonData* commander = scene.Person(91);
        commander->SetStatus(CPersonData::kStatusOfficer, nullptr);
        scene.world.AddUnit(0, own, commander, 5000, c.place == 134 ? 10 : 12, 10);

        EXPECT_EQ(scene.PlayHistorical(5), c.plays);
        EXPECT_EQ(EventScene::Flag(15), c.plays);
        // The garrison keeps a tenth, 30000 becoming 3000. In the rows that do not play it must
        // keep its full number, 29999 included.
        EXPECT_EQ(fort->Garrison().GetSoldiers(), c.plays ? c.enemySoldiers / 10 : c.enemySoldiers);
        if (c.plays) {
            EXPECT_EQ(own->GetBaseStanding(), 50);
            // The enemy's base standing was set to 40 above, so the defeat costs it 15.
            EXPECT_EQ(enemy->GetBaseStanding(), 25);
            // Officer 91 serves beyond the ruler: 9118 closes the scene.
            EXPECT_EQ(scene.Script(),
                      (std::vector<std::string>{"7431/165", "movie 9", "9113/2", "9114/8", "9116/5",
                                                "9117/5", "9118/5"}));
        }
    }
}

// Without the army the search makes person 675 the ruler of force 9 in city 45 and sets flag 6.
// With it the search is the same, but the event is refused and the flag stays clear.
TEST(Bouhourai, AStrongPlayersSearchAt86RaisesTheHiddenRealmUnlessAnArmyStandsAtCity45) {
    for (bool army : {false, true}) {
        SCOPED_TRACE(army);
        EventScene scene;
        CForceData* force = scene.Force(0, scene.Person(20, CPersonData::kStatusRuler), 5, 700);
        force->SetPlayerControlled(true);
        CPersonData* actor = scene.Person(21);
        scene.Serve(actor, force);
        // Cities of two other areas lie outside its rule.
        scene.Place(3, nullptr, 3, 3, 3);
        scene.Place(4, nullptr, 4, 3, 4);
        CChiikiBuildingData* hiddenCity = scene.Place(45, nullptr, 15, 15, 14);
        scene.Place(184, nullptr, 16, 16);
        // Force 9 is prepared directly in its record, with an index and a title but no ruler.
        // scene.Force takes a ruler, and here it is the event that has to raise one.
        CForceData* hidden = GetForceData(9);
        hidden->SetIndex(9);
        hidden->SetKokugouIndex(4);
        CPersonData* founder = scene.Person(675, CPersonData::kStatusOutside);
        scene.Person(676, CPersonData::kStatusOutside);
        scene.Person(677, CPersonData::kStatusOutside);
        // The unit belongs to the searching player himself and stands at (15, 15), the square
        // given to city 45, so even his own army there stops the event.
        if (army) {
            CUnitData* unit = scene.world.AddUnit(0, force, scene.Person(22), 1000, 15, 15);
            unit->SetOrderType(38, true);
        }
        CChiikiBuildingData* place = scene.Place(86, nullptr, 8, 8);
        EXPECT_EQ(RunSearch(scene, 6, actor, place), !army);
        EXPECT_EQ(EventScene::Flag(6), !army);
        if (army) {
            continue;
        }
        EXPECT_EQ(founder->GetStatus(), CPersonData::kStatusRuler);
        // The city was placed without an owner, so finding the hidden force in its garrison shows
        // that the event gave it the city.
        EXPECT_EQ(hiddenCity->Garrison().GetForce(), hidden);
        EXPECT_EQ(force->GetBaseStanding(), 10);
        EXPECT_EQ(scene.Script(), (std::vector<std::string>{"7432/165", "movie 10", "said 9085/165",
                                                            "9086/8", "9053/5", "refresh"}));
    }
}

// The limit is 600 standing, with 599 refused. The raise jumps two steps, from rank 3 to 1, and a
// ruler already at rank 1 gets nothing however high his standing, as the row with 900 shows.
TEST(KanchuuOu, Ruler36IsRaisedToTheSecondRankOnceHeHoldsCity38) {
    struct Case {
        const char* name;
        int rank;
        int standing;
        bool holds38;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"standing 600 at rank 3", 3, 600, true, true},
        {"standing 599", 3, 599, true, false},
        {"already at rank 1", 1, 900, true, false},
        {"without city 38", 3, 900, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        CForceData* force =
            scene.Force(0, scene.Person(36, CPersonData::kStatusRuler), c.rank, c.standing);
        scene.Serve(scene.Person(37), force);
        // Rank 1 asks 800 standing, yet the first row reaches it with 600: the event raises him
        // without the usual demand being met.
        EventScene::SetRank(1, 6, 800);
        // The city is on the map in every row; in the last one it merely has no owner, so holding
        // it is what that row tests.
        scene.Place(38, c.holds38 ? force : nullptr, 9, 9);
        EXPECT_EQ(scene.PlayHistorical(8), c.plays);
        EXPECT_EQ(force->GetKanshakuIndex(), c.plays ? 1 : c.rank);
        if (c.plays) {
            // A computer's realm sees no movie.
            EXPECT_EQ(scene.Script(), (std::vector<std::string>{"9088/2", "9053/5", "9054/5"}));
            EXPECT_EQ(force->GetBaseStanding(), 20);
        }
    }
}

// The relation must lie above 70: 71 plays and 70 does not. The event then adds 20, which gives
// 91.
TEST(JoinsRuler, Person538LeavesAFriendlyRealmForRuler36sUnit) {
    for (int relation : {71, 70}) {
        SCOPED_TRACE(relation);
        EventScene scene;
        CPersonData* ruler = scene.Person(36, CPersonData::kStatusRuler);
        CForceData* force = scene.Force(0, ruler);
        force->SetPlayerControlled(true);
        CPersonData* otherRuler = scene.Person(40, CPersonData::kStatusRuler);
        // Ruler 40 and person 62, who stands outside, are put in the same bond group. Both tests
        // of this event keep this pair in their setup.
        otherRuler->SetBondGroup(7);
        CForceData* other = scene.Force(1, otherRuler);
        scene.Person(62, CPersonData::kStatusOutside)->SetBondGroup(7);
        scene.Force(2, scene.Person(41, CPersonData::kStatusRuler));
        CPersonData* joiner = scene.Person(538);
        scene.Serve(joiner, other);
        fixtures::SmallWorld::SetRelation(force, other, relation);
        const bool plays = relation > 70;
        EXPECT_EQ(scene.PlayHistorical(13), plays);
        if (!plays) {
            continue;
        }
        // The ruler's own location is the measure, not a fixed city, so the joiner must end up
        // wherever he stands.
        EXPECT_EQ(joiner->GetLocation(), ruler->GetLocation());
        EXPECT_TRUE(joiner->BelongsToForce(force));
        EXPECT_EQ(force->GetRelationWith(other), 91);
        // Both tactics are checked on both people, so neither the joiner nor the ruler may be left
        // without one of them.
        EXPECT_TRUE(joiner->KnowsTactic(13) && joiner->KnowsTactic(1));
        EXPECT_TRUE(ruler->KnowsTactic(13) && ruler->KnowsTactic(1));
        // Her realm's garrison keeps its ruler.
        EXPECT_EQ(otherRuler->GetLocation(), &GetCityData(1)->Garrison());
        EXPECT_EQ(scene.Script(),
                  (std::vector<std::string>{"7439/165", "movie 17", "9103/2", "9104/2", "9105/5"}));
    }
}

// The joiner is the one officer of this fort, so the event empties it. The fort must still belong
// to its force and hold its soldiers and morale with nobody in command.
TEST(JoinsRuler, AGarrisonSheLeavesEmptyKeepsItsSoldiers) {
    // Removing an emptied unit is for field units: a building's garrison
    // keeps its soldiers whoever leaves it.
    EventScene scene;
    CPersonData* ruler = scene.Person(36, CPersonData::kStatusRuler);
    CForceData* force = scene.Force(0, ruler);
    CPersonData* otherRuler = scene.Person(40, CPersonData::kStatusRuler);
    otherRuler->SetBondGroup(7);
    CForceData* other = scene.Force(1, otherRuler);
    scene.Person(62, CPersonData::kStatusOutside)->SetBondGroup(7);
    scene.Force(2, scene.Person(41, CPersonData::kStatusRuler));
    CChiikiBuildingData* fort = scene.Place(70, other, 14, 14);
    CPersonData* joiner = scene.Person(538);
    // Added to this garrison by hand instead of through scene.Serve, because the test needs her in
    // the fort and alone there.
    fort->Garrison().AddOfficer(joiner);
    // 80 lies above the limit of 70 tried in the test before, so the relation does not stand in
    // the event's way.
    fixtures::SmallWorld::SetRelation(force, other, 80);
    ASSERT_TRUE(scene.PlayHistorical(13));
    EXPECT_EQ(joiner->GetLocation(), ruler->GetLocation());
    EXPECT_TRUE(fort->Garrison().Officers().empty());
    EXPECT_EQ(fort->Garrison().GetForce(), other);
    EXPECT_EQ(fort->Garrison().GetSoldiers(), 1000);
    EXPECT_EQ(fort->Garrison().GetMorale(), 100);
}

// The rival force and its ruler exist in both runs. What changes is whether it holds place 15 or
// the place has no owner, so a rival with no hold on that place is not enough.
TEST(SuishiNoHyou, ThePlayersRealmOfTitle1HoldingArea12LearnsTwoTactics) {
    for (bool rivalHeld : {true, false}) {
        SCOPED_TRACE(rivalHeld);
        EventScene scene;
        CForceData* force = scene.Force(0, scene.Person(30, CPersonData::kStatusRuler));
        force->SetPlayerControlled(true);
        force->SetKokugouIndex(1);
        CPersonData* minister = scene.Person(45);
        scene.Serve(minister, force);
        // The first 12 is the place's number, the next its x, and the last its area, which is what
        // the event looks at.
        scene.Place(12, force, 12, 2, 12);
        CForceData* rival = scene.Force(1, scene.Person(31, CPersonData::kStatusRuler));
        scene.Place(15, rivalHeld ? rival : nullptr, 15, 2, 3);
        EXPECT_EQ(scene.PlayHistorical(10), rivalHeld);
        EXPECT_EQ(minister->KnowsTactic(11) && minister->KnowsTactic(15), rivalHeld);
        if (rivalHeld) {
            EXPECT_EQ(minister->GetLoyalty(), 65);
            EXPECT_EQ(scene.Script(), (std::vector<std::string>{"7436/165", "movie 14", "9095/2",
                                                                "9053/5", "9054/5", "9096/5"}));
        }
    }
}

// Both year limits include their last year: a start in 199 and a date in 209 play, while 200 and
// 210 are refused. The rival is optional. If he rules, the relation falls from 50 to 25 and
// message 9102 is added; if not, it stays at 50.
TEST(RulerAndOfficer, Ruler63HoldingArea10AndCity21ByDate) {
    struct Case {
        const char* name;
        int startYear;
        int year;
        bool rivalRules;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"in time, the rival ruling", 199, 209, true, true},
        {"in time, no rival", 199, 205, false, true},
        {"a game started after 199", 200, 205, true, false},
        {"after 209", 199, 210, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        CPersonData* ruler = scene.Person(63, CPersonData::kStatusRuler);
        CForceData* force = scene.Force(0, ruler);
        force->SetPlayerControlled(true);
        CPersonData* officer = scene.Person(91);
        scene.Serve(officer, force);
        scene.Person(567, CPersonData::kStatusOutside);
        scene.Person(568, CPersonData::kStatusOutside);
        // The two holdings are kept apart: place 10 lies in area 10, while place 21 is put in area
        // 6, so neither stands in for the other.
        scene.Place(10, force, 10, 2, 10);
        scene.Place(21, force, 11, 2, 6);
        CPersonData* rivalRuler = scene.Person(60, CPersonData::kStatusRuler);
        CForceData* rival = scene.Force(1, rivalRuler);
        // The rival's force stays in the world while its ruler becomes a plain officer, so the
        // relation can still be read and must keep its value.
        if (!c.rivalRules) {
            rivalRuler->SetStatus(CPersonData::kStatusOfficer, nullptr);
        }
        fixtures::SmallWorld::SetRelation(force, rival, 50);
        // The current date is the first of December, so a year that is accepted is accepted as
        // late as its last month.
        EventScene::SetDates(c.startYear, 1, 1, c.year, 12, 1);
        EXPECT_EQ(scene.PlayHistorical(12), c.plays);
        if (!c.plays) {
            continue;
        }
        // Ruler and officer both have to reach grade 3, whether or not the rival rules.
        EXPECT_EQ(ruler->GetGrade(), 3);
        EXPECT_EQ(officer->GetGrade(), 3);
        EXPECT_EQ(force->GetBaseStanding(), 20);
        EXPECT_EQ(force->GetRelationWith(rival), c.rivalRules ? 25 : 50);
        std::vector<std::string> script = {"7438/165", "movie 16", "9100/2", "9053/5"};
        if (c.rivalRules) {
            script.push_back("9102/6");
        }
        EXPECT_EQ(scene.Script(), script);
    }
}

}  // namespace
