// The mission commands 23-32 given from the command phase as the player
// gives them: the menu item, the order dialog and the mission process run
// by the game tree, which sends the chosen officer out of the city at the
// head of a mission party; cancelled, nothing changes.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/service.h"

#include "commands/bases/order_dlg.h"
#include "commands/bases/select_map_object_dlg.h"
#include "commands/missions/order_mission_dlgs.h"
#include "commands/missions/order_rikan_dlg.h"
#include "commands/missions/order_ryuugen_dlg.h"
#include "commands/phase/command_phase.h"
#include "framework/dialog.h"
#include "framework/virtual_window.h"
#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/land/mainmap_overlays.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_snapshots.h"
#include "platform/window/messages.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/pick_one_row.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/ui/shown_text.h"
#include "ui/lists/keld_list_dlg.h"

namespace {

using ordertest::OrderScript;

// Runs mission commands through their real dialogs and checks what is left in the world
// afterwards. The base fixture supplies a small world, and this class adds ground around the home
// city and helpers that place units, buildings and officers near it. A test queues its answers in
// an OrderScript first, then starts the command or a dialog's DoModal, which plays them, and last
// checks that the script was used up. The parameterized suite drives one table of commands to
// execution and to cancellation. The later tests open single dialogs to check captions, map marks,
// travel days, the region picker, the strategist's remarks and the tutorial's flag.
class MissionOrderTest : public ordertest::OrderDlgTest {
protected:
    // The base set-up must come first, because it provides plain_, home and other, which the rest
    // of this method changes. The loops lay 7 by 7 squares, 2 to 8 both ways, so the spots used by
    // the helpers, (7, 7) and (3, 7), lie inside the area.
    void SetUp() override {
        OrderDlgTest::SetUp();
        // The home city's area: the squares around (5, 5).
        for (int y = 2; y < 9; ++y) {
            for (int x = 2; x < 9; ++x) {
                plain_->SetSquare(x, y, 0, 0, 0);
            }
        }
        // The downcast is unchecked: the base fixture's home must really be a CCityData, or every
        // later use of city_ is undefined.
        city_ = static_cast<CCityData*>(home);
        home->SetCity(city_);
        home->SetGarrisonSoldiers(5000, 0);
        other->SetFunds(500);
        // The flag lives in the shared game state, so it is cleared here to keep an earlier test's
        // mark from reaching the tutorial tests.
        GetGameState().SetFlagsB(COrderYakiuchiDlg::kTutorialFireOrdered, false);
    }

    // A field unit of the force in the home city's area.
    CUnitData* UnitNearHome(int i, CForceData* of, int n) {
        // i picks the unit slot and n the person who leads it. A test that needs several units at
        // once must give different values for both, as the square is the same each time.
        CUnitData* unit = plain_->AddUnit(i, of, plain_->AddPerson(n, kStatusOfficer), 500, 7, 7);
        // Units of the player's force belong to home. A unit of whatever other force is given gets
        // otherHome, even if that force is not its owner.
        unit->SetHome(of == force ? home : otherHome);
        return unit;
    }
    // A regional building of the force in the home city.
    CChiikiBuildingData* BuildingNearHome(int number, CForceData* of) {
        // The square is fixed at (3, 7), so two calls stack their buildings on one square. A test
        // that needs regions at separate places adds the second one itself.
        CChiikiBuildingData* building = plain_->AddBuilding(number, of, 1, 3, 7, 300);
        building->SetCity(city_);
        return building;
    }
    // The officer is added to the garrison of the given building, whose force thereby decides
    // whose officer this is in the test; the loyalty is a fixed 60.
    CPersonData* OfficerOf(int n, CChiikiBuildingData* at) {
        CPersonData* person = plain_->AddPerson(n, kStatusOfficer);
        at->Garrison().AddOfficer(person);
        person->SetLoyalty(60);
        return person;
    }

    // The command from the menu, then the game tree runs its process until
    // the phase waits for the player again.
    void RunCommand(int code) {
        RunEntry(code);
        // The state is tested before each step, so a command that is already back at waiting runs
        // no step. The bound turns a process that never finishes into a failed expectation below
        // instead of a hung test.
        for (int i = 0; i < kTreeSteps && phase->GetState() != CCommandPhase::kStateWaiting; ++i) {
            root->Run();
        }
        EXPECT_EQ(phase->GetState(), CCommandPhase::kStateWaiting);
    }

    // Collects the marker objects now in the map view's motion list. The count that FindByTag
    // returns is dropped on purpose, since the vector carries it. The pointers are for immediate
    // reading, because the marks are expected to vanish with the dialog.
    std::vector<CVisualObject*> Marks() {
        std::vector<CVisualObject*> found;
        static_cast<void>(view_->GetMotionList()->FindByTag(&found, kTagMarker));
        return found;
    }

    // The force's units on the map on the command's order.
    std::vector<CUnitData*> MissionParties(int code) {
        // Scans the whole unit table and relies on a party's order type being the same number as
        // the menu command that sent it. Garrison units are skipped, so only a unit that has left
        // the city counts.
        std::vector<CUnitData*> found;
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            if (IsValidData(unit) && !unit->IsGarrison() && unit->GetForce() == force &&
                unit->GetOrderType() == code) {
                found.push_back(unit);
            }
        }
        return found;
    }

    // The ruler is kept apart from the officers array in the fixture, so he is tested separately;
    // he too may be the one a dialog chooses.
    bool IsHomeOfficer(const CPersonData* person) const {
        if (person == ruler) {
            return true;
        }
        for (const CPersonData* officer : officers) {
            if (officer == person) {
                return true;
            }
        }
        return false;
    }

    // Upper limit of game tree steps for one command in RunCommand. A command that needs more
    // steps fails there, although nothing is wrong with its result.
    static constexpr int kTreeSteps = 300;

    CCityData* city_ = nullptr;

    // Must stay declared before useOptions: members are built in order and destroyed in reverse,
    // so the registered service refers to a living object for as long as it is registered.
    fixtures::MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
};

// Declared ahead because RunCase names the fixture in its function types, while the fixture in
// turn needs RunCase as its parameter type.
class MissionRunTest;

// One row of the command table. The code serves both as the menu entry to run and as the order
// type to look for afterwards.
struct RunCase {
    std::string name;
    int code;
    // Makes the one target and answers it.
    std::function<CGameData*(MissionRunTest&)> arrange;
    // The picks before execute (null: the dialog chose the target itself).
    // A pick may settle on another record than the one made; it writes it.
    std::function<void(OrderScript&, CGameData*&)> pick;
};

// The arrange functions are free functions and lambdas, not members, so they cannot reach the
// protected fixture. This class reopens the helpers and pointers they need as public.
class MissionRunTest : public MissionOrderTest, public ::testing::WithParamInterface<RunCase> {
public:
    using MissionOrderTest::BuildingNearHome;
    using MissionOrderTest::OfficerOf;
    using MissionOrderTest::UnitNearHome;
    CPersonData* Ruler() const { return ruler; }
    CChiikiBuildingData* Home() const { return home; }
    CChiikiBuildingData* OtherHome() const { return otherHome; }
    CForceData* Force() const { return force; }
    CForceData* Other() const { return other; }
    fixtures::SmallWorld& Plain() { return *plain_; }
};

// Builds the target, queues the answers, runs the command and then looks for its trace in the
// world: one party on this order, aimed at the target and led by a home officer who is now marked
// as having acted.
TEST_P(MissionRunTest, TheOfficerLeadsAMissionPartyAtTheTarget) {
    const RunCase& c = GetParam();
    CGameData* target = c.arrange(*this);
    ASSERT_NE(target, nullptr);
    OrderScript script;
    if (c.pick) {
        // The pick step only queues callbacks, which run later inside RunCommand. They keep a
        // reference to target, so this local must outlive the run, and its value is final only
        // after it.
        c.pick(script, target);
    }
    // Queued after the picks because the script is played in order; executing first would close
    // the dialog before the targets were chosen.
    script.Click<COrderDlg>(COrderDlg::kExecuteId);
    RunCommand(c.code);
    // Catches a dialog that never opened: its step would be left over in the script, and no
    // callback would have reported anything.
    EXPECT_TRUE(script.Done());
    const std::vector<CUnitData*> parties = MissionParties(c.code);
    ASSERT_EQ(parties.size(), 1u);
    CUnitData* party = parties[0];
    // Typed ids are compared because a target may be a unit, a person, a building or a force,
    // depending on the command.
    EXPECT_EQ(party->GetOrderTargetId(), target->GetTypedId());
    CPersonData* leader = party->GetLeader();
    ASSERT_NE(leader, nullptr);
    EXPECT_TRUE(IsHomeOfficer(leader));
    EXPECT_NE(leader->GetFlags() & CPersonData::kFlagActed, 0u);
}

// Slot 3 and person 40 are shared with OwnUnit, which is harmless because a case arranges just one
// of them.
CGameData* EnemyUnit(MissionRunTest& t) {
    return t.UnitNearHome(3, t.Other(), 40);
}
CGameData* OwnUnit(MissionRunTest& t) {
    CUnitData* unit = t.UnitNearHome(3, t.Force(), 40);
    unit->SetMorale(80);
    return unit;
}
CGameData* EnemyFacility(MissionRunTest& t) {
    return t.BuildingNearHome(60, t.Other());
}

// Rows without a pick work because their arrange leaves a single possible target, which the dialog
// takes by itself. A change that adds a second candidate to such a world would leave the dialog
// without a target, and the row would then need a pick.
const RunCase kRunCases[] = {
    {"Search", 23, [](MissionRunTest& t) -> CGameData* { return t.Home(); }, nullptr},
    {"Recruitment", 24,
     [](MissionRunTest& t) -> CGameData* {
         // The captive sits in the home city but still has the other force as his home force,
         // which makes him somebody to win over.
         CPersonData* captive = t.Plain().AddPerson(30, kStatusCaptive);
         captive->SetHomeForce(t.Other());
         t.Home()->AddCaptive(captive);
         return captive;
     },
     nullptr},
    {"FalseReport", 25, &EnemyUnit, nullptr},
    {"Disturbance", 26, &EnemyUnit, nullptr},
    {"Encouragement", 27, &OwnUnit, nullptr},
    {"Relief", 28, &OwnUnit, nullptr},
    {"SowingDiscord", 29,
     [](MissionRunTest& t) -> CGameData* { return t.OfficerOf(30, t.OtherHome()); }, nullptr},
    {"FireAttack", 30, &EnemyFacility, nullptr},
    {"Seizure", 31, &EnemyFacility, nullptr},
    {"Rumour", 32,
     [](MissionRunTest& t) -> CGameData* {
         // Rumour needs two forces besides the player's, so a third one is built with a ruler, a
         // home at (20, 20) and an officer there. The force returned is only provisional, as the
         // pick below replaces it with the one really chosen.
         t.OfficerOf(30, t.OtherHome());
         CPersonData* thirdRuler = t.Plain().AddPerson(3, kStatusRuler);
         CForceData* third = t.Plain().AddForce(3, thirdRuler);
         CChiikiBuildingData* thirdHome = t.Plain().AddBuilding(2, third, 0, 20, 20, 1000);
         thirdHome->Garrison().AddOfficer(thirdRuler);
         t.OfficerOf(31, thirdHome);
         return t.Other();
     },
     // Either force may be the target; the goal is then the other one.
     [](OrderScript& script, CGameData*& target) {
         // Items 1000 and 1001 open the lists for the first and the second force. Each click must
         // be followed by the step that answers the list it opens.
         script.Click<COrderDlg>(1000);
         script.On<CKeldListDlg>("the first force", [&target](CKeldListDlg& list) {
             // kFirstLineId means the first visible line, so the matching record is the one at the
             // start of the visible row range, not simply row 0. It is read before the
             // notification that ends the choice.
             target = list.GetRows().GetRecord(list.GetRowRange().GetFirst());
             list.NotifyCommand(CGameListDlg::kFirstLineId);
             return true;
         });
         script.Click<COrderDlg>(1001);
         script.On<CKeldListDlg>("the other force", [](CKeldListDlg& list) {
             list.NotifyCommand(CGameListDlg::kFirstLineId);
             return true;
         });
     }},
};

// Cancels the dialog and compares the world with a copy taken before. The picks are not played
// here, so Rumour is cancelled with neither force picked by the script.
TEST_P(MissionRunTest, ACancelLeavesTheWorldAsItWas) {
    const RunCase& c = GetParam();
    ASSERT_NE(c.arrange(*this), nullptr);
    // The copies are taken after arrange, so that the target's own creation does not count as a
    // change. SaveStream and LinkWords are compared separately, and both must be unchanged.
    const std::vector<std::uint8_t> before = SaveStream();
    const std::vector<std::int32_t> links = LinkWords();
    OrderScript script;
    script.On<COrderDlg>("cancel", [](COrderDlg& d) {
        d.NotifyCommand(COrderDlg::kCancelId);
        return true;
    });
    RunCommand(c.code);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(MissionParties(c.code).empty());
    // Compared inside EXPECT_TRUE so that a difference does not print the two byte vectors.
    EXPECT_TRUE(SaveStream() == before);
    EXPECT_EQ(LinkWords(), links);
}

// The row's name becomes the last part of the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Codes, MissionRunTest, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                             return info.param.name;
                         });

// The unit stratagems show their targets with the map's marks while the
// dialog is open, own units in the own colour and the enemy's in the
// other, and take them away however the dialog ends.
// Each mission dialog's fixed captions and buttons, read from its layout
// table against the words written out: none missing, none more, no wrong
// byte.
TEST_F(MissionOrderTest, EachDialogsCaptionsAndButtonsReadAsWritten) {
    // The name only labels a failure. The map goes from item id to the caption expected on that
    // item, and make builds the dialog afresh for each check.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CKeldDlg>()> make;
        std::map<int, const char*> written;
    };
    // Empty lists are enough, because the dialogs are constructed but never run; only their layout
    // is read.
    const CPersonList nobody;
    const CChiikiBuildingList nowhere;
    const Case cases[] = {
        {"search",
         [&] { return std::make_unique<COrderTansakuDlg>(nobody, nowhere); },
         {{1000, "目標地域"}, {1001, "執行武將"}, {1102, "政治"}}},
        {"recruit",
         [&] { return std::make_unique<COrderTouyouDlg>(nobody, nobody); },
         {{1000, "對象武將"}, {1102, "勢力"}, {1103, "忠誠"}, {1001, "執行武將"}, {1104, "政治"}}},
        {"fire",
         [&] { return std::make_unique<COrderYakiuchiDlg>(nobody, nowhere); },
         {{1000, "目標設施"},
          {1102, "勢力"},
          {1103, "大將統率"},
          {1001, "執行武將"},
          {1104, "武力"}}},
        {"discord",
         [&] { return std::make_unique<COrderRikanDlg>(nobody, nobody); },
         {{1000, "對象武將"}, {1001, "執行武將"}}},
        {"rumour",
         [&] { return std::make_unique<COrderRyuugenDlg>(nobody, CForceList()); },
         {{1000, "對象勢力"}, {1001, "目標勢力"}, {1002, "執行武將"}}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CKeldDlg> dialog = c.make();
        EXPECT_EQ(ordertest::LayoutTexts(*dialog), ordertest::Big5Texts(c.written)) << c.name;
    }
}

// Runs each of the four unit commands twice, cancelled and executed, and looks at the marks twice
// each time: once from inside the open dialog and once after the command is over.
TEST_F(MissionOrderTest, TheUnitStratagemsMarkTheirTargetsWhileTheDialogRuns) {
    // The marks' pictures: an own unit's, another force's.
    constexpr int kOwnMark = 1221;
    constexpr int kOtherMark = 1220;
    struct MarkCase {
        const char* name;
        int code;
        bool own;
    };
    const MarkCase cases[] = {
        {"false report", 25, false},
        {"disturbance", 26, false},
        {"encouragement", 27, true},
        {"relief", 28, true},
    };
    for (const int picture : {kOwnMark, kOtherMark}) {
        // Both pictures are added before the first dialog, since the sprites of the marks are
        // asked for their picture ids further down.
        AddPicture(picture, 8, 56, 40 * kMarkerFrames);
    }
    int made = 0;
    for (const MarkCase& c : cases) {
        ++made;
        // A new unit and leader per case: made runs from 1 to 4, so the slots are 3 to 6 and the
        // persons 41 to 44. The earlier records still exist, only off the map, so their numbers
        // cannot be used again.
        CUnitData* target = UnitNearHome(2 + made, c.own ? force : other, 40 + made);
        target->SetMorale(80);
        CKeldMapUnitData* shown = MapDisplayTable::GetUnitData(target->GetIndex());
        // Fills the display row of the new unit from its record. The address of that row is what
        // identifies the unit's own marks below, through userData_.
        LoadFromUnit(*shown, target);
        // Cancel goes first, so the executed run meets the same target with no party of this
        // command sent out yet.
        for (const int end : {COrderDlg::kCancelId, COrderDlg::kExecuteId}) {
            SCOPED_TRACE(std::string(c.name) +
                         (end == COrderDlg::kCancelId ? " cancel" : " execute"));
            std::vector<int> marks;
            OrderScript script;
            // Runs while the dialog is open. It keeps picture ids and not object pointers, because
            // the marks themselves should be gone by the time the ids are checked.
            script.Check<COrderDlg>("marks", [&](COrderDlg&) {
                for (CVisualObject* mark : Marks()) {
                    if (mark->userData_ == shown) {
                        marks.push_back(mark->GetSprite()->GetPictureId());
                    }
                }
            });
            script.Click<COrderDlg>(end);
            RunCommand(c.code);
            EXPECT_TRUE(script.Done());
            // Without this line the loop below would pass for a dialog that showed no marks at
            // all.
            EXPECT_FALSE(marks.empty());
            for (const int picture : marks) {
                EXPECT_EQ(picture, c.own ? kOwnMark : kOtherMark);
            }
            EXPECT_TRUE(Marks().empty());
        }
        // Off the map, so the next command has one target again.
        target->SetRawFlags(target->GetFlags() & ~CUnitData::kFlagDeployed);
    }
}

// --- The dialogs' own behaviour -----------------------------------------------------------

std::string Shown(COrderDlg& dialog, int id) {
    // The item must be a text control: for another kind the cast gives null, and that null is
    // handed on to ShownText.
    return keldtest::ShownText(dynamic_cast<CTextBase*>(dialog.GetItemObject(id)));
}

// The number in "到達預定　%3d日　".
int ShownDays(COrderDlg& dialog) {
    // The text is counted in Big5 bytes: four characters and a wide space make the 10 bytes of
    // kHead, and the number fills the next three. For ten days those three are a space and \"10\",
    // and stoi skips the space. A text of 13 bytes or fewer gives -1.
    const std::string text = Shown(dialog, COrderMissionDlg::kTravelId);
    constexpr std::size_t kHead = 10;
    return text.size() > kHead + 3 ? std::stoi(text.substr(kHead, 3)) : -1;
}

// The dialog is run directly, without the command phase. With one officer and one region it has
// its pair at once, so the days can be read without a pick.
TEST_F(MissionOrderTest, TheSearchRoundsItsDaysUpToTens) {
    // Near and far: 0 days and some days past a multiple of ten.
    for (const int x : {5, 37}) {
        CChiikiBuildingData* region = plain_->AddBuilding(60, force, 1, x, 5, 100);
        region->SetCity(city_);
        CPersonList candidates;
        candidates.AddTail(officers[0]);
        CChiikiBuildingList targets;
        targets.AddTail(region);
        COrderTansakuDlg dialog(candidates, targets);
        // -1 fails both checks below, so a step that never ran cannot pass for a valid number.
        int days = -1;
        OrderScript script;
        script.Check<COrderTansakuDlg>("days",
                                       [&days](COrderTansakuDlg& d) { days = ShownDays(d); });
        script.Click<COrderTansakuDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), COrderDlg::kResultCancel);
        EXPECT_TRUE(script.Done());
        // Together the two checks ask for 10, 20, 30 and so on. The near region, in the city's own
        // column and row, must therefore show at least 10 and not 0.
        EXPECT_GE(days, 10) << x;
        EXPECT_EQ(days % 10, 0) << x;
    }
}

TEST_F(MissionOrderTest, TheSearchOffersTheMostPoliticalOfficerAndTheTravelNeedsATarget) {
    CPersonList candidates;
    // The expected officer is put in the middle of the list, so a dialog that simply took the
    // first or last candidate would fail.
    for (CPersonData* officer : {officers[2], officers[0], officers[1]}) {
        candidates.AddTail(officer);
    }
    CChiikiBuildingList targets;
    // Two regions keep the dialog from choosing one alone. That leaves the target null and the
    // execute button disabled, which the step below relies on.
    targets.AddTail(BuildingNearHome(60, force));
    targets.AddTail(BuildingNearHome(61, force));
    COrderTansakuDlg dialog(candidates, targets);
    EXPECT_EQ(dialog.GetOfficer(), officers[0]) << "chosen before the dialog shows";
    OrderScript script;
    script.Check<COrderTansakuDlg>("no target yet", [](COrderTansakuDlg& d) {
        EXPECT_EQ(d.GetTarget(), nullptr);
        EXPECT_EQ(Shown(d, COrderMissionDlg::kTravelId),
                  "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9");
        EXPECT_EQ(d.IsItemEnabled(COrderDlg::kExecuteId), 0);
    });
    script.Click<COrderTansakuDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), COrderDlg::kResultCancel);
    EXPECT_TRUE(script.Done());
}

// The region picker starts as the options say and remembers the mode it
// ended in: list to map and cancelled clears the bit; map to list and
// chosen sets it.
TEST_F(MissionOrderTest, TheRegionPickerAlternatesAndRemembersTheLastMode) {
    CChiikiBuildingData* first = BuildingNearHome(60, force);
    CChiikiBuildingData* second = plain_->AddBuilding(61, force, 1, 7, 3, 300);
    second->SetCity(city_);
    CPersonList candidates;
    candidates.AddTail(officers[0]);
    CChiikiBuildingList targets;
    targets.AddTail(first);
    targets.AddTail(second);
    // Sets the bit, so the first picker opens as a list; this is the starting point for the first
    // block.
    options.Put(GameOption::kFlagData, COrderTansakuDlg::kListFirstMask);
    {
        COrderTansakuDlg dialog(candidates, targets);
        OrderScript script;
        script.Click<COrderTansakuDlg>(COrderMissionDlg::kTargetButtonId);
        script.On<CKeldListDlg>("to the map", [](CKeldListDlg& list) {
            list.NotifyCommand(CKeldListDlg::kMapId);
            return true;
        });
        script.On<CSelectMapObjectDlg>("cancel on the map", [](CSelectMapObjectDlg& map) {
            map.OnCancel();
            return true;
        });
        script.Check<COrderTansakuDlg>(
            "nothing chosen", [](COrderTansakuDlg& d) { EXPECT_EQ(d.GetTarget(), nullptr); });
        script.Click<COrderTansakuDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), COrderDlg::kResultCancel);
        EXPECT_TRUE(script.Done());
        // The bit is cleared although the choice was cancelled: the mode is remembered whatever
        // the outcome.
        EXPECT_EQ(options.Get(GameOption::kFlagData) & COrderTansakuDlg::kListFirstMask, 0);
    }
    {
        // Starts from the bit as the first block left it, cleared, so the map is the first picker
        // this time. The blocks cannot be swapped or run alone.
        COrderTansakuDlg dialog(candidates, targets);
        OrderScript script;
        script.Click<COrderTansakuDlg>(COrderMissionDlg::kTargetButtonId);
        script.On<CSelectMapObjectDlg>("to the list", [](CSelectMapObjectDlg& map) {
            map.OnListButton();
            return true;
        });
        script.On<CKeldListDlg>("the second region", [second](CKeldListDlg& list) {
            for (int i = 0; i < list.GetRowCount(); ++i) {
                if (list.GetRows().GetRecord(i) == second) {
                    // A command names a visible line, not a row, so the first visible row is
                    // subtracted. With the region in row 3 and row 2 at the top, the command is
                    // kFirstLineId + 1.
                    list.NotifyCommand(CGameListDlg::kFirstLineId + i -
                                       list.GetRowRange().GetFirst());
                    return true;
                }
            }
            ADD_FAILURE() << "no row of the region";
            return true;
        });
        script.Check<COrderTansakuDlg>(
            "chosen", [second](COrderTansakuDlg& d) { EXPECT_EQ(d.GetTarget(), second); });
        script.Click<COrderTansakuDlg>(COrderDlg::kExecuteId);
        EXPECT_EQ(dialog.DoModal(), COrderDlg::kResultExecute);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(dialog.GetResultTarget(), second);
        EXPECT_EQ(dialog.GetResultOfficer(), officers[0]);
        // The choice was made in the list, so the bit is set again, which together with the first
        // block shows the change in both directions.
        EXPECT_NE(options.Get(GameOption::kFlagData) & COrderTansakuDlg::kListFirstMask, 0);
    }
}

// A quit while the region picker runs, on the map or in the list, ends the
// choice like a cancel instead of showing the picker again, and the search
// dialog with it; the quit stays for the program's own loop.
TEST_F(MissionOrderTest, AQuitInTheRegionPickerEndsTheChoiceAndTheDialog) {
    CPersonList candidates;
    candidates.AddTail(officers[0]);
    // Two regions: one alone is taken without the picker.
    CChiikiBuildingList targets;
    targets.AddTail(BuildingNearHome(60, force));
    targets.AddTail(plain_->AddBuilding(61, force, 1, 7, 3, 300));
    for (const bool inList : {false, true}) {
        SCOPED_TRACE(inList ? "in the list" : "on the map");
        // Sets the remembered mode for each pass, so the wanted picker opens directly and does not
        // depend on how the pass before ended.
        options.Put(GameOption::kFlagData, inList ? COrderTansakuDlg::kListFirstMask : 0);
        COrderTansakuDlg dialog(candidates, targets);
        OrderScript script;
        script.Click<COrderTansakuDlg>(COrderMissionDlg::kTargetButtonId);
        if (inList) {
            script.Quit<CKeldListDlg>("quit in the list");
        } else {
            script.Quit<CSelectMapObjectDlg>("quit on the map");
        }
        EXPECT_EQ(dialog.DoModal(), CDialog::kQuitResult);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(dialog.GetTarget(), nullptr);
        platform::Msg message{};
        // The message filter lets only WM_QUIT through, and a nonzero result means it was still
        // queued. Removing it matters as well: left there, it would end the dialog of the next
        // pass.
        EXPECT_NE(
            VwPeekMessage(&message, 0, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE),
            0);
    }
}

// The strategist speaks about the pair chosen when the dialog shows, and
// again only when a pick changes it.
TEST_F(MissionOrderTest, TheStrategistSpeaksOnEachNewPair) {
    fixtures::WorldRecorder recorder;
    // The adviser needs both settings, his own status and the force's strategist entry, to be the
    // force's strategist in both records.
    CPersonData* adviser = OfficerOf(30, home);
    adviser->SetStatus(kStatusStrategist);
    force->SetStrategist(adviser);
    // Counts the adviser's messages since the recorder was created, not since the last call. The
    // test for empty records guards the access to the first one, which is taken as the speaker.
    const auto spoken = [&recorder, adviser] {
        int count = 0;
        for (const fixtures::WorldCall& call : recorder.CallsOf("ShowPersonMessage")) {
            count += !call.records.empty() && call.records[0] == adviser ? 1 : 0;
        }
        return count;
    };
    constexpr int kWar = 1;
    officers[0]->SetAbility(kWar, 90);
    officers[1]->SetAbility(kWar, 80);
    CPersonList candidates;
    // The weaker fighter, 80 against 90, goes in first, so the choice of officers[0] must come
    // from ability and not from list order.
    candidates.AddTail(officers[1]);
    candidates.AddTail(officers[0]);
    CChiikiBuildingList targets;
    targets.AddTail(BuildingNearHome(60, other));
    COrderYakiuchiDlg dialog(candidates, targets);
    std::vector<int> counts;
    // Queues two steps, the click on the officer button and the answer in the list. The officer is
    // captured by value because the list step runs in DoModal, long after this lambda has
    // returned.
    const auto pickOfficer = [](OrderScript& script, CPersonData* to) {
        script.Click<COrderYakiuchiDlg>(COrderMissionDlg::kOfficerButtonId);
        script.On<CKeldListDlg>("officer", [to](CKeldListDlg& list) {
            const auto lineOf = [&list](CPersonData* officer) {
                for (int i = 0; i < list.GetRowCount(); ++i) {
                    if (list.GetRows().GetRecord(i) == officer) {
                        return CGameListDlg::kFirstLineId + i - list.GetRowRange().GetFirst();
                    }
                }
                ADD_FAILURE() << "no row of the officer";
                // Even after the failure a valid line is answered, so that the list closes and the
                // test goes on to report its other results.
                return CGameListDlg::kFirstLineId;
            };
            list.NotifyCommand(lineOf(to));
            return true;
        });
    };
    OrderScript script;
    script.Check<COrderYakiuchiDlg>("shown", [&](COrderYakiuchiDlg& d) {
        EXPECT_EQ(d.GetOfficer(), officers[0]) << "the best at war";
        EXPECT_EQ(d.GetTarget(), targets.GetHead());
        counts.push_back(spoken());
    });
    // Picks the officer who is already chosen: the list opens and closes, but the pair stays the
    // same and no new remark is due.
    pickOfficer(script, officers[0]);
    script.Check<COrderYakiuchiDlg>("the same officer",
                                    [&](COrderYakiuchiDlg&) { counts.push_back(spoken()); });
    pickOfficer(script, officers[1]);
    script.Check<COrderYakiuchiDlg>("another officer", [&](COrderYakiuchiDlg& d) {
        EXPECT_EQ(d.GetOfficer(), officers[1]);
        counts.push_back(spoken());
    });
    script.Click<COrderYakiuchiDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), COrderDlg::kResultCancel);
    EXPECT_TRUE(script.Done());
    // The counts are running totals: 1 when the dialog shows, still 1 after the same officer, 2
    // after the other one.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2}));
}

// In a tutorial game the fire attack on facility 27 leaves its mark in
// flag word B, on execute only.
// The tutorial learns that its fire attack was ordered: only on execute,
// only in a tutorial game and only against its facility.
class TutorialFireTest : public MissionOrderTest {
protected:
    void SetUp() override {
        MissionOrderTest::SetUp();
        // The scenario kind is shared by the whole program, so the old value is kept here and put
        // back in TearDown, or later tests would run as a tutorial.
        kind_ = GetScenarioInfo().scenarioKind;
    }
    void TearDown() override {
        GetScenarioInfo().scenarioKind = kind_;
        MissionOrderTest::TearDown();
    }

    static bool Marked() {
        return (GetGameState().flagWordB & COrderYakiuchiDlg::kTutorialFireOrdered) != 0;
    }

    // Gives the fire attack in a game of |kind|, ending the dialog by |end|.
    void FireAttack(int32_t kind, int end) {
        GetScenarioInfo().scenarioKind = kind;
        OrderScript script;
        // Looks at the flag while the dialog is open, so a mark set before the dialog ends is
        // caught. It also requires that no earlier run in the same test has left the mark.
        script.Check<COrderYakiuchiDlg>("not yet",
                                        [](COrderYakiuchiDlg&) { EXPECT_FALSE(Marked()); });
        script.Click<COrderYakiuchiDlg>(end);
        RunCommand(30);
        EXPECT_TRUE(script.Done());
    }

    int32_t kind_ = 0;
};

TEST_F(TutorialFireTest, OnlyTheTutorialsFacilityExecutedInATutorialIsMarked) {
    CChiikiBuildingData* facility =
        plain_->AddBuilding(COrderYakiuchiDlg::kTutorialFacilityNumber, other, 0, 3, 7, 300);
    facility->SetCity(city_);
    // The test means nothing if the building did not get the tutorial's number, so it stops here
    // in that case.
    ASSERT_EQ(facility->GetNumber(), COrderYakiuchiDlg::kTutorialFacilityNumber);
    // In this order, so that only the last may set the mark.
    const struct {
        const char* name;
        int32_t kind;
        int end;
        bool marked;
    } cases[] = {
        {"another game, executed", 0, COrderDlg::kExecuteId, false},
        {"the tutorial, cancelled", CScenarioInfo::kKindTutorial, COrderDlg::kCancelId, false},
        {"the tutorial, executed", CScenarioInfo::kKindTutorial, COrderDlg::kExecuteId, true},
    };
    // The runs share one world and one facility, and nothing clears the flag between them. A
    // marking case placed earlier would fail the \"not yet\" step of the next run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FireAttack(c.kind, c.end);
        EXPECT_EQ(Marked(), c.marked);
    }
}

// Uses the number just after the tutorial's facility and otherwise the same conditions as the
// marking case, so the number alone makes the difference.
TEST_F(TutorialFireTest, AnotherFacilityIsNotMarked) {
    CChiikiBuildingData* facility =
        plain_->AddBuilding(COrderYakiuchiDlg::kTutorialFacilityNumber + 1, other, 0, 3, 7, 300);
    facility->SetCity(city_);
    FireAttack(CScenarioInfo::kKindTutorial, COrderDlg::kExecuteId);
    EXPECT_FALSE(Marked());
    // Shows that the missing mark is not simply due to an order that never went out.
    EXPECT_FALSE(MissionParties(30).empty()) << "the order was given";
}

}  // namespace
