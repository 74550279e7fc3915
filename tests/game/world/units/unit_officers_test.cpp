// Who leads a unit, how persons join it, and the unit's empty form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/world/forces/force_cleanup.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/world/reference_messages.h"

namespace {

// Reads the person's own flag and not the unit's idea of its leader, so that tests can check that
// the two agree.
bool Leads(const CPersonData* person) {
    return (person->GetFlags() & CPersonData::kFlagUnitLeader) != 0;
}

// Starts from a field unit without officers, in a force whose ruler stands outside it, and lets
// tests add persons of chosen status. A change of leader touches several places at once: the
// leader flag, the status, the location and the order of the officer list, whose front the new
// leader takes. The tests therefore compare these after a call instead of trusting its result
// alone.
class UnitOfficers : public ::testing::Test {
protected:
    void SetUp() override {
        ruler_ = world_.AddPerson(0, kStatusRuler);
        force_ = world_.AddForce(0, ruler_);
        // No leader is given, so the officer list holds just the persons a test adds, in the order
        // it adds them.
        unit_ = world_.AddUnit(0, force_, nullptr, 1000, 3, 3);
    }

    fixtures::SmallWorld world_;
    CPersonData* ruler_ = nullptr;
    CForceData* force_ = nullptr;
    CUnitData* unit_ = nullptr;
};

TEST_F(UnitOfficers, ACommanderYieldsTheLeadToARulerOnly) {
    struct Case {
        int former;
        int newcomer;
        // Between equals the outcome depends on the status: an officer gives way to an officer,
        // but a commander does not give way to a commander. A commander who yields to a ruler
        // drops to officer, while a refusal leaves the former leader's status alone.
        bool taken;
        int formerStatusAfter;
    } cases[] = {
        {kStatusRuler, kStatusCommander, false, kStatusRuler},
        {kStatusRuler, kStatusOfficer, false, kStatusRuler},
        {kStatusCommander, kStatusCommander, false, kStatusCommander},
        {kStatusCommander, kStatusOfficer, false, kStatusCommander},
        {kStatusCommander, kStatusRuler, true, kStatusOfficer},
        {kStatusOfficer, kStatusOfficer, true, kStatusOfficer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.former << " then " << c.newcomer);
        // Unit 1 and persons 10 to 12 are set up again under the same indices, so a case starts
        // from its own statuses.
        CUnitData* unit = world_.AddUnit(1, force_, nullptr, 1000, 5, 5);
        CPersonData* former = world_.AddPerson(10, c.former);
        CPersonData* newcomer = world_.AddPerson(11, c.newcomer);
        // The second argument puts him in the lead. The plain officer added next must not disturb
        // that.
        unit->AddOfficer(former, true);
        unit->AddOfficer(world_.AddPerson(12, kStatusOfficer));

        EXPECT_EQ(unit->SetLeader(newcomer), c.taken ? 1 : 0);
        EXPECT_EQ(unit->GetLeader(), c.taken ? newcomer : former);
        EXPECT_EQ(former->GetStatus(), c.formerStatusAfter);
        // The flag has to follow the lead; two flagged persons in one unit would be a broken
        // state.
        EXPECT_EQ(Leads(former), !c.taken);
        if (c.taken) {
            // The newcomer was not in the unit before, so taking the lead also has to enter him in
            // the list, at the front, and move him here.
            EXPECT_EQ(unit->Officers().front(), newcomer);
            EXPECT_EQ(newcomer->GetLocation(), unit);
        }
    }
}

TEST_F(UnitOfficers, AnOfficerJoinsAtTheEndAndARefusedCommanderServes) {
    // The ruler is in the lead before the others come, so the commander cannot take it from him.
    unit_->AddOfficer(ruler_);
    CPersonData* officer = world_.AddPerson(10, kStatusOfficer);
    // A leader flag left over from elsewhere, set by hand to show that joining as an ordinary
    // officer clears it.
    officer->SetFlagMask(CPersonData::kFlagUnitLeader, true);
    CPersonData* commander = world_.AddPerson(11, kStatusCommander);

    EXPECT_EQ(unit_->AddOfficer(officer), 1);
    // The result tells that he joined, not that he leads: it is 1 although the lead was refused
    // him.
    EXPECT_EQ(unit_->AddOfficer(commander), 1);

    EXPECT_EQ(unit_->Officers(), (std::vector<CPersonData*>{ruler_, officer, commander}));
    EXPECT_EQ(unit_->GetLeader(), ruler_);
    EXPECT_FALSE(Leads(officer));
    EXPECT_FALSE(Leads(commander));
    // A refused commander is lowered to officer, which keeps a second commander from serving under
    // the ruler.
    EXPECT_EQ(commander->GetStatus(), kStatusOfficer);
    EXPECT_EQ(commander->GetLocation(), unit_);
    // A null person is turned away with 0, and nothing is added.
    EXPECT_EQ(unit_->AddOfficer(nullptr), 0);
}

TEST_F(UnitOfficers, ChoosingPrefersRulersAndCommandersThenTheBestKeyFirstAmongEquals) {
    CPersonData* first = world_.AddPerson(10, kStatusOfficer, 70);
    CPersonData* equal = world_.AddPerson(11, kStatusOfficer, 70);
    CPersonData* weak = world_.AddPerson(12, kStatusOfficer, 30);
    // The weakest goes in first, so being at the front is not enough to be chosen. Of the two with
    // 70, the one earlier in the list wins.
    unit_->AddOfficers({weak, first, equal});
    unit_->ChooseLeader(false);
    EXPECT_EQ(unit_->GetLeader(), first);
    // The chosen leader moves to the front and the rest keep their order: weak, first, equal
    // becomes first, weak, equal.
    EXPECT_EQ(unit_->Officers(), (std::vector<CPersonData*>{first, weak, equal}));
    EXPECT_FALSE(Leads(weak));
    EXPECT_FALSE(Leads(equal));

    // With 10 against 70 he can only win by his status.
    CPersonData* commander = world_.AddPerson(13, kStatusCommander, 10);
    // Entered by hand because AddOfficer settles the lead itself; this way the choice is left to
    // ChooseLeader.
    unit_->Officers().push_back(commander);
    commander->SetLocation(unit_);
    unit_->ChooseLeader(false);
    EXPECT_EQ(unit_->GetLeader(), commander);
    EXPECT_FALSE(Leads(first));
}

TEST_F(UnitOfficers, APlayersUnitAnnouncesANewLeaderOnly) {
    fixtures::WorldRecorder recorder;
    // Without a player in control the choice would be silent, as the next test shows.
    force_->SetPlayerControlled(true);
    CPersonData* a = world_.AddPerson(10, kStatusOfficer, 40);
    CPersonData* b = world_.AddPerson(11, kStatusOfficer, 60);
    unit_->AddOfficers({a, b});
    unit_->SetLeaderFlags();

    // The argument asks for an announcement. Passing from a with 40 to b with 60 is a real change,
    // so one message comes.
    unit_->ChooseLeader(true);
    ASSERT_EQ(recorder.Ids(), (std::vector<uint32_t>{7414}));
    EXPECT_EQ(recorder.calls[0].listId, 9869u);
    EXPECT_EQ(recorder.calls[0].records, (std::vector<const CGameData*>{b}));

    // The same leader is chosen again, so nothing is announced.
    unit_->ChooseLeader(true);
    EXPECT_EQ(recorder.calls.size(), 1u);

    CChiikiBuildingData* fort = world_.AddBuilding(51, force_, 3, 10, 10, 500);
    // A reference to the unit inside the fort, so the changes reach the fort itself.
    CUnitData& garrison = fort->Garrison();
    garrison.AddOfficers({a, b});
    garrison.SetLeaderFlags();
    garrison.ChooseLeader(true);
    // The recorder keeps the earlier message, so both ids appear. A garrison has its own text,
    // 7350, and passes itself along with the new leader, where the field unit passed the leader
    // alone.
    ASSERT_EQ(recorder.Ids(), (std::vector<uint32_t>{7414, 7350}));
    EXPECT_EQ(recorder.calls[1].listId, 9795u);
    EXPECT_EQ(recorder.calls[1].records, (std::vector<const CGameData*>{b, &garrison}));
}

TEST_F(UnitOfficers, AUnitOnAMissionOrOfAComputerForceChoosesSilently) {
    fixtures::WorldRecorder recorder;
    CPersonData* a = world_.AddPerson(10, kStatusOfficer, 40);
    CPersonData* b = world_.AddPerson(11, kStatusOfficer, 60);
    unit_->AddOfficers({a, b});
    unit_->SetLeaderFlags();
    // An announcement is asked for, but the force is not a player's, so the leader changes without
    // a message.
    unit_->ChooseLeader(true);
    EXPECT_EQ(unit_->GetLeader(), b);

    force_->SetPlayerControlled(true);
    unit_->SetFlags(CUnitData::kFlagMission, true);
    // Puts a back in the lead. Otherwise b would simply be confirmed, and silence would prove
    // nothing about the mission flag.
    unit_->SetLeader(a);
    unit_->ChooseLeader(true);
    EXPECT_EQ(unit_->GetLeader(), b);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(UnitOfficers, AddingAUnitsOwnOfficersKeepsThemInOrder) {
    const std::vector<CPersonData*> officers = {world_.AddPerson(10, kStatusOfficer),
                                                world_.AddPerson(11, kStatusOfficer),
                                                world_.AddPerson(12, kStatusOfficer)};
    unit_->AddOfficers(officers);
    // The unit's own list is handed back to it, so adding must cope with a source that it is also
    // changing. Nobody may be lost, doubled or moved.
    unit_->AddOfficers(unit_->Officers());
    EXPECT_EQ(unit_->Officers(), officers);
}

TEST_F(UnitOfficers, SetUpTakesThePersonsAndNoMoreSoldiersThanTheLeaderMayCommand) {
    // A noble rank whose holder commands 15,000 soldiers.
    records_test::LoadNobleRank(7, 15000, 0);
    CPersonData* leader = world_.AddPerson(10, kStatusOfficer, 90);
    // Ties the leader to the rank loaded above, which sets the limit the soldiers are cut to.
    leader->SetShakuiIndex(7);
    CPersonData* officer = world_.AddPerson(11, kStatusOfficer, 20);
    // The persons serve in another unit first, so that the set-up has to take them out of it.
    unit_->AddOfficers({leader, officer});
    CChiikiBuildingData* home = world_.AddBuilding(51, force_, 3, 10, 10, 500);
    // The new unit takes its morale from the garrison of its home; 73 is easy to recognise
    // afterwards.
    home->Garrison().SetMorale(73);

    CUnitData* unit = GetUnitData(5);
    // The record comes straight from the table and not through AddUnit, so its index is set by
    // hand before the set-up.
    unit->SetIndex(5);
    // Asks for 20000 soldiers where the leader may command 15000, so 15000 join. The officer list
    // passed in belongs to the unit that loses its persons during the call.
    unit->SetUpUnit(force_, home, unit_->Officers(), 2, world_.Square(4, 6), 20000);

    EXPECT_EQ(unit->GetSoldiers(), 15000);
    EXPECT_EQ(unit->GetMorale(), 73);
    EXPECT_EQ(unit->GetState(), kUnitNormal);
    EXPECT_EQ(unit->GetFormationIndex(), 2);
    EXPECT_EQ(unit->GetHome(), home);
    EXPECT_EQ(unit->GetSquare(), world_.Square(4, 6));
    EXPECT_EQ(unit->Officers(), (std::vector<CPersonData*>{leader, officer}));
    EXPECT_EQ(unit->GetLeader(), leader);
    EXPECT_FALSE(Leads(officer));
    // Moving the persons emptied the very list that was passed in, yet both arrived in their
    // order.
    EXPECT_TRUE(unit_->Officers().empty());
    EXPECT_EQ(leader->GetLocation(), unit);
    EXPECT_EQ(unit->GetForce(), force_);
    // Searches the list instead of looking at one position, since the fixture's unit belongs to
    // the same force.
    EXPECT_NE(std::find(force_->Units().begin(), force_->Units().end(), unit),
              force_->Units().end());
    // The rank sits in a table outside the fixture, so it is emptied here to keep it from reaching
    // other tests.
    GetShakuiData(7)->Clear();
}

TEST_F(UnitOfficers, APartyIsOnAMissionWithoutFormation) {
    CPersonData* officer = world_.AddPerson(10, kStatusOfficer);
    CUnitData* party = GetUnitData(5);
    party->SetIndex(5);
    // Neither a home nor soldiers are needed: null and 0 are valid for a party.
    party->SetUpPartyUnit(force_, nullptr, {officer}, world_.Square(2, 2), 0);
    EXPECT_NE(party->GetFlags() & CUnitData::kFlagMission, 0u);
    // -1 stands for no formation.
    EXPECT_EQ(party->GetFormationIndex(), -1);
    EXPECT_EQ(party->GetSoldiers(), 0);
    EXPECT_EQ(party->GetLeader(), officer);
}

TEST_F(UnitOfficers, ResetKeepsPersonsAndAGarrisonsNature) {
    CChiikiBuildingData* fort = world_.AddBuilding(51, force_, 3, 10, 10, 500);
    CPersonData* officer = world_.AddPerson(10, kStatusOfficer);
    CPersonData* captive = world_.AddPerson(11, kStatusCaptive);
    // The same steps run on a field unit and on a garrison, so the differences in the expectations
    // come from the garrison flag alone.
    for (CUnitData* unit : {unit_, &fort->Garrison()}) {
        SCOPED_TRACE(unit->IsGarrison());
        // Read before the reset, so the expectations do not rest on what the reset leaves behind.
        const bool garrison = unit->IsGarrison();
        unit->AddOfficer(officer);
        unit->AddCaptive(captive);
        unit->SetHome(fort);
        // This and the following steps give the fields values that differ from the empty form, so
        // a field the reset skipped would show.
        unit->SetReserveSoldiers(300, kMaxUnitSoldiers);
        unit->SetOrderType(38, true);
        unit->SetOrderSecondId(fort->GetTypedId());
        unit->SetFlags(CUnitData::kFlagReturning | CUnitData::kFlagMission, true);
        unit->SetStateDays(3);
        unit->SetDaysToArrival(5);
        unit->SetFormationIndex(4);

        unit->ResetUnit();

        EXPECT_EQ(unit->GetSoldiers(), 0);
        EXPECT_EQ(unit->GetReserveSoldiers(), 0);
        EXPECT_EQ(unit->GetMorale(), 0);
        EXPECT_EQ(unit->GetOrderType(), -1);
        EXPECT_EQ(unit->GetOrderSecondId(), kNoTypedId);
        EXPECT_EQ(unit->GetForce(), nullptr);
        EXPECT_EQ(unit->GetDaysToArrival(), 0);
        EXPECT_EQ(unit->GetStateDays(), 0);
        // The returning and mission flags go for both, and a garrison keeps nothing but its
        // garrison flag.
        EXPECT_EQ(unit->GetFlags(), garrison ? CUnitData::kFlagGarrison : 0u);
        EXPECT_EQ(unit->GetState(), garrison ? kUnitNormal : kUnitUnused);
        // A garrison stays tied to its building and keeps formation 4. A field unit loses both and
        // becomes unused.
        EXPECT_EQ(unit->GetHome(), garrison ? fort : nullptr);
        EXPECT_EQ(unit->GetFormationIndex(), garrison ? 4 : -1);
        // Persons outlive the reset, so whoever empties a unit for good has to move them out
        // separately.
        EXPECT_EQ(unit->Officers().back(), officer);
        EXPECT_EQ(unit->Captives().back(), captive);
    }
}

TEST_F(UnitOfficers, LeavingTheForceTakesTheUnitOffItsList) {
    // The result is true while the unit has a force to leave.
    EXPECT_TRUE(unit_->LeaveForce());
    for (const CUnitData* unit : force_->Units()) {
        EXPECT_NE(unit, unit_);
    }
    // Clears the force by hand to try the other answer: without a force there is nothing to leave,
    // and the call returns false.
    unit_->SetForce(nullptr);
    EXPECT_FALSE(unit_->LeaveForce());
}

}  // namespace

namespace {

// Tactics 15..18 (category 2, nothing required) and one officer who has
// all the experience he may need.
class UnitOfficerValues : public UnitOfficers {
protected:
    void SetUp() override {
        // Has to come first, because it creates the unit that the officer joins at the end.
        UnitOfficers::SetUp();
        for (int t = 15; t <= 18; ++t) {
            records_test::LoadRecord(*GetHeihouData(t), &CHeihouData::Load,
                                     records_test::Words({static_cast<uint16_t>(t), 0, 0, 0, 2, 0,
                                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                         {0, 0, 0, 0}),
                                     t);
        }
        officer_ = world_.AddPerson(5, kStatusOfficer);
        // 1000 is also the ceiling that the experience test reaches, so lack of experience cannot
        // stop him from learning.
        officer_->SetCategoryExp(2, 1000);
        unit_->AddOfficer(officer_);
    }

    CPersonData* officer_ = nullptr;
};

TEST_F(UnitOfficerValues, FormationsEightToElevenTeachTheirTacticsAndOthersNothing) {
    struct Case {
        int formation;
        int tactic;
    };
    // Formation 8 belongs to tactic 15, and both count up together to 11 and 18. For formation 12
    // the -1 means that no tactic may be learned.
    for (const Case& c : {Case{8, 15}, Case{9, 16}, Case{10, 17}, Case{11, 18}, Case{12, -1}}) {
        // Tactics learned in the case before would otherwise still be known.
        for (int t = 15; t <= 18; ++t) {
            officer_->SetTacticKnown(t, false);
        }
        unit_->SetFormationIndex(c.formation);
        // Learning is a draw; enough tries make it certain in practice.
        for (int i = 0; i < 100 && (c.tactic < 0 || !officer_->KnowsTactic(c.tactic)); ++i) {
            // The loop ends as soon as the tactic is known. For formation 12 all 100 tries run,
            // since an early stop could hide a tactic learned by mistake.
            unit_->OfficersTryLearnFormationTactic();
        }
        for (int t = 15; t <= 18; ++t) {
            // Checks all four, so learning a neighbour's tactic fails too. With -1 no tactic
            // matches and none may be known.
            EXPECT_EQ(officer_->KnowsTactic(t), t == c.tactic) << c.formation << " " << t;
        }
    }
}

TEST_F(UnitOfficerValues, EveryOfficerGainsExperienceUpToTheCeiling) {
    CPersonData* second = world_.AddPerson(6, kStatusOfficer);
    second->SetCategoryExp(5, 100);
    officer_->SetCategoryExp(5, 990);
    unit_->AddOfficer(second);
    // The first officer is cut off at 1000, because 990 and 20 would make 1010; the second goes
    // from 100 to 120. The result is the last officer's new value, not the 30 points gained in
    // all.
    EXPECT_EQ(unit_->AddOfficersCategoryExp(5, 20), 120);
    EXPECT_EQ(officer_->GetCategoryExp(5), 1000);
    EXPECT_EQ(second->GetCategoryExp(5), 120);

    // Without officers there is nobody to gain or to be drawn: the sum is 0, and both lookups
    // answer null instead of failing.
    CUnitData* empty = world_.AddUnit(1, force_, nullptr, 100, 5, 5);
    EXPECT_EQ(empty->AddOfficersCategoryExp(5, 20), 0);
    EXPECT_EQ(empty->GetFirstOfficer(), nullptr);
    EXPECT_EQ(empty->GetRandomOfficer(), nullptr);
}

TEST_F(UnitOfficerValues, TheListsAnswerTheirHeadsARandomOfficerAndTheCaptives) {
    CPersonData* second = world_.AddPerson(6, kStatusOfficer);
    unit_->AddOfficer(second);
    EXPECT_EQ(unit_->GetFirstOfficer(), officer_);
    // A draw is random, so the test only asks that it stays within the list, not that both
    // officers turn up.
    for (int i = 0; i < 10; ++i) {
        const CPersonData* drawn = unit_->GetRandomOfficer();
        EXPECT_TRUE(drawn == officer_ || drawn == second);
    }
    CKeldDataList list;
    // Put in beforehand to show that copying empties the list first, even when there are no
    // captives to copy.
    list.AddTail(second);
    EXPECT_EQ(unit_->CopyCaptiveList(list), 0);
    EXPECT_EQ(list.GetCount(), 0);
    unit_->AddCaptive(world_.AddPerson(7, kStatusCaptive));
    EXPECT_EQ(unit_->CopyCaptiveList(list), 1);
    EXPECT_EQ(list.GetHead(), GetPersonData(7));
}

TEST_F(UnitOfficerValues, PersonsJoinTheListsOfTheirStatusHereAndLeaveByTheirList) {
    CPersonData* wanderer = world_.AddPerson(8, kStatusFree);
    CPersonData* hidden = world_.AddPerson(9, kStatusUndiscovered);
    CPersonData* captive = world_.AddPerson(7, kStatusCaptive);
    // Each of the three ways to join must also set the person's location, which is what the
    // removal by list goes by later.
    unit_->AddFreePerson(wanderer);
    unit_->AddUnknownPerson(hidden);
    unit_->AddCaptives({captive});
    EXPECT_EQ(wanderer->GetLocation(), unit_);
    EXPECT_EQ(hidden->GetLocation(), unit_);
    EXPECT_EQ(captive->GetLocation(), unit_);
    CKeldDataList list;
    EXPECT_EQ(unit_->CopyUnknownPersonList(list), 1);
    EXPECT_EQ(list.GetHead(), hidden);

    CKeldDataList leaving;
    leaving.AddTail(wanderer);
    // A unit among the persons: the removal must pass over a record that is no person and still
    // reach the captive behind it.
    leaving.AddTail(unit_);
    leaving.AddTail(captive);
    RemovePersonsFromLocations(leaving);
    EXPECT_TRUE(unit_->FreePersons().empty());
    EXPECT_TRUE(unit_->Captives().empty());
    // The hidden person was not on the list, so he stays while the others leave.
    EXPECT_EQ(unit_->UnknownPersons().size(), 1u);

    unit_->ClearOfficers();
    EXPECT_EQ(unit_->GetFirstOfficer(), nullptr);
}

}  // namespace
