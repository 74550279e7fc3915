// The pickers of officer dialogs: the player switches between the map and
// the list as he likes while the calling dialog stays hidden, one click on
// the map chooses, the mode he ended in opens first the next time, and a
// quit ends the choice instead of starting it again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/bases/order_person_dlg.h"
#include "commands/bases/select_for_order.h"
#include "commands/bases/select_map_object_dlg.h"
#include "framework/dialog.h"
#include "framework/virtual_window.h"
#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "map/objects/map_geometry.h"
#include "map/view/mainmap_view.h"
#include "platform/clock.h"
#include "platform/window/messages.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/phase_fixture.h"
#include "tests/commands/pick_one_row.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/record_numbers.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/pictures/keld_view.h"
#include "ui/pictures/motion_vo.h"

namespace {

using commandstest::PhaseTest;

using fixtures::kPassType;
constexpr int kPickButton = 1000;

LayoutRecord g_hostRecord{0, "", 0, 0, 0, 0, nullptr, 300, 200, 700, 500, nullptr};

// An officer dialog whose button 1000 runs the picker of buildings or of
// units, as the officer dialogs do.
class PickerHost : public COrderPersonDlg {
public:
    PickerHost(bool units, CKeldDataList& candidates)
        : COrderPersonDlg(&g_hostRecord, -1, 21, 0), units_(units), candidates_(candidates) {}

    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override {
        if (platform::LowWord(wParam) != kPickButton) {
            return COrderPersonDlg::OnCommand(wParam, lParam);
        }
        ++runs;
        if (units_) {
            result = SelectUnitForOrder(this, unit, candidates_, 5983, nullptr, 0, nullptr);
        } else {
            result = SelectBuildingForOrder(this, building, candidates_, 5972, nullptr, 0, nullptr);
        }
        return 1;
    }

    int runs = 0;
    int result = -5;
    CChiikiBuildingData* building = nullptr;
    CUnitData* unit = nullptr;

private:
    bool units_;
    CKeldDataList& candidates_;
};

class SelectForOrderTest : public PhaseTest {
protected:
    void SetUp() override {
        PhaseTest::SetUp();
        fort = plain_->AddBuilding(60, force, kPassType, 9, 5, 100);
        enemy = plain_->AddUnit(1, other, plain_->AddPerson(11, kStatusOfficer), 500, 12, 12);
        buildings.AddTail(fort);
        buildings.AddTail(otherHome);
        units.AddTail(enemy);
    }

    bool HostShown() const {
        return host != nullptr && VwIsWindowVisible(host->GetSafeHwnd()) != 0;
    }

    // The host presses its pick button once it runs: the officer dialogs'
    // pick buttons are their own layouts' items, which this host lacks.
    void PressPick() {
        script.On<PickerHost>("press pick", [this](PickerHost& d) {
            host = &d;
            VwPostMessage(d.GetSafeHwnd(), platform::WM_COMMAND, kPickButton, 0);
            return true;
        });
    }
    // A step on the map picker, noting whether the host was hidden then.
    void OnMap(std::string name, std::function<void(CSelectMapObjectDlg&)> step) {
        script.On<CSelectMapObjectDlg>(std::move(name),
                                       [this, step = std::move(step)](CSelectMapObjectDlg& d) {
                                           hidden.push_back(!HostShown());
                                           step(d);
                                           return true;
                                       });
    }
    // Clicks item |id| of the list, noting whether the host was hidden then.
    void InList(int id) {
        script.On<CKeldListDlg>("list " + std::to_string(id), [this, id](CKeldListDlg& d) {
            hidden.push_back(!HostShown());
            script.ClickItem(d, id);
            return true;
        });
    }
    // The player quits the program while the list runs.
    void QuitInList() {
        script.On<CKeldListDlg>("quit", [this](CKeldListDlg&) {
            hidden.push_back(!HostShown());
            script.PostQuit();
            return true;
        });
    }
    // The host's own close, which this host's layout lacks too.
    void CloseHost() {
        script.On<PickerHost>("close", [this](PickerHost& d) {
            shownAfter = HostShown();
            d.NotifyCommand(COrderDlg::kCancelId);
            return true;
        });
    }
    // A click on the object's figure, put at kClick first, as SDL input.
    void Click(CSelectMapObjectDlg& d, CMapObjectData* object) {
        ShowPickable(object, kClick);
        platform::Point at{kClick.x, kClick.y};
        VwClientToScreen(d.GetSafeHwnd(), &at);
        ordertest::PushClickAt(at.x, at.y);
    }
    // The quit is the program's; these tests have no loop to end.
    static bool TakeQuit() {
        platform::Msg quit{};
        return VwPeekMessage(&quit, 0, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE) !=
               0;
    }

    static constexpr CIntPoint kClick{300, 200};

    fixtures::MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
    CChiikiBuildingData* fort = nullptr;
    CUnitData* enemy = nullptr;
    CMapObjectList buildings;
    CMapObjectList units;
    PickerHost* host = nullptr;
    std::vector<bool> hidden;
    bool shownAfter = false;
    ordertest::OrderScript script;
};

TEST_F(SelectForOrderTest, MapAndListAlternateWhileTheCallerStaysHidden) {
    options.SetFlag(kBuildingListFirstBit, 1);
    PressPick();
    InList(CKeldListDlg::kMapId);
    OnMap("to the list",
          [this](CSelectMapObjectDlg& d) { script.ClickItem(d, COrderUnitDlg::kListButtonId); });
    InList(CKeldListDlg::kMapId);
    OnMap("click the fort", [this](CSelectMapObjectDlg& d) { Click(d, fort); });
    CloseHost();
    PickerHost dialog(false, buildings);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(dialog.building, fort) << "one click chooses";
    EXPECT_EQ(hidden, (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(shownAfter);
    EXPECT_FALSE(options.TestFlag(kBuildingListFirstBit)) << "ended on the map";
}

TEST_F(SelectForOrderTest, TheModeTheChoiceEndedInOpensFirstPerKind) {
    struct Case {
        const char* name;
        bool units;
        int bit;
    };
    for (const Case& c : {Case{"buildings", false, kBuildingListFirstBit},
                          Case{"units", true, kUnitListFirstBit}}) {
        // Cancelled in the list: the list first next time.
        PressPick();
        OnMap("to the list", [this](CSelectMapObjectDlg& d) {
            script.ClickItem(d, COrderUnitDlg::kListButtonId);
        });
        InList(CKeldListDlg::kCancelId);
        CloseHost();
        {
            PickerHost dialog(c.units, c.units ? units : buildings);
            dialog.DoModal();
            EXPECT_EQ(dialog.result, 0) << c.name;
        }
        EXPECT_TRUE(options.TestFlag(c.bit)) << c.name;
        EXPECT_FALSE(options.TestFlag(c.bit == kBuildingListFirstBit ? kUnitListFirstBit
                                                                     : kBuildingListFirstBit))
            << c.name << ": the other kind keeps its own";
        // And so it starts with the list; cancelled on the map, the map
        // comes first again.
        PressPick();
        InList(CKeldListDlg::kMapId);
        OnMap("cancel",
              [this](CSelectMapObjectDlg& d) { script.ClickItem(d, COrderDlg::kCancelId); });
        CloseHost();
        {
            PickerHost dialog(c.units, c.units ? units : buildings);
            dialog.DoModal();
            EXPECT_EQ(dialog.result, 0) << c.name;
        }
        EXPECT_FALSE(options.TestFlag(c.bit)) << c.name;
        options.SetFlag(kBuildingListFirstBit, 0);
        options.SetFlag(kUnitListFirstBit, 0);
    }
}

TEST_F(SelectForOrderTest, AQuitEndsTheChoiceInsteadOfStartingItAgain) {
    for (bool inList : {false, true}) {
        options.SetFlag(kBuildingListFirstBit, inList ? 1 : 0);
        PressPick();
        if (inList) {
            QuitInList();
        } else {
            OnMap("quit", [this](CSelectMapObjectDlg&) { script.PostQuit(); });
        }
        // The quit ends the host's run too, as it ends every loop.
        PickerHost dialog(false, buildings);
        EXPECT_EQ(dialog.DoModal(), CDialog::kQuitResult) << inList;
        EXPECT_TRUE(TakeQuit()) << inList;
        EXPECT_TRUE(script.Done()) << inList;
        EXPECT_EQ(dialog.runs, 1) << inList;
        EXPECT_EQ(dialog.result, 0) << inList;
        EXPECT_EQ(dialog.building, nullptr) << inList;
    }
}

// The list opens with its cursor on the object passed in and nothing
// chosen yet, so a click on any row's line decides: the object passed in
// again, or another one in its place.
class SelectForOrderListTest : public ordertest::OrderDlgTest {
protected:
    void SetUp() override {
        OrderDlgTest::SetUp();
        options.SetFlag(kBuildingListFirstBit, 1);
        options.SetFlag(kUnitListFirstBit, 1);
    }

    fixtures::MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
};

TEST_F(SelectForOrderListTest, ALineClickChoosesAnyRowWhereTheListOpensOnThePassedObject) {
    CChiikiBuildingData* fort = plain_->AddBuilding(60, other, kPassType, 9, 5, 100);
    CUnitData* near = plain_->AddUnit(1, other, plain_->AddPerson(11, kStatusOfficer), 500, 12, 12);
    CUnitData* far = plain_->AddUnit(2, other, plain_->AddPerson(12, kStatusOfficer), 400, 14, 12);
    CMapObjectList buildings;
    buildings.AddTail(fort);
    buildings.AddTail(otherHome);
    CMapObjectList units;
    units.AddTail(near);
    units.AddTail(far);
    struct Case {
        const char* name;
        bool units;
        CMapObjectData* passed;
        CMapObjectData* clicked;
    };
    const Case cases[] = {
        {"another building", false, otherHome, fort},
        {"the same building", false, otherHome, otherHome},
        {"another unit", true, near, far},
        {"the same unit", true, far, far},
    };
    for (const Case& c : cases) {
        PickerHost host(c.units, c.units ? units : buildings);
        host.building = c.units ? nullptr : dynamic_cast<CChiikiBuildingData*>(c.passed);
        host.unit = c.units ? dynamic_cast<CUnitData*>(c.passed) : nullptr;
        ordertest::OrderScript script;
        script.On<PickerHost>("press pick", [](PickerHost& d) {
            VwPostMessage(d.GetSafeHwnd(), platform::WM_COMMAND, kPickButton, 0);
            return true;
        });
        script.Check<CKeldListDlg>("opened", [&c](CKeldListDlg& d) {
            CKeldDataList rows;
            d.GetSelection(rows, 0);
            EXPECT_EQ(rows.GetHead(), c.passed) << c.name << ": the cursor row";
            EXPECT_EQ(d.GetSelection(rows, 1), 0) << c.name << ": nothing chosen yet";
        });
        ordertest::PickOneRow(script, c.clicked);
        script.On<PickerHost>("close", [](PickerHost& d) {
            d.NotifyCommand(COrderDlg::kCancelId);
            return true;
        });
        host.DoModal();
        EXPECT_TRUE(script.Done()) << c.name;
        EXPECT_EQ(host.result, 1) << c.name;
        CMapObjectData* chosen = c.units ? static_cast<CMapObjectData*>(host.unit) : host.building;
        EXPECT_EQ(chosen, c.clicked) << c.name;
    }
}

// A motion object of the map that counts its steps.
class MapStepCounter : public CMotionVO {
public:
    explicit MapStepCounter(int& steps) : steps_(steps) {}
    int Advance(int*, int*, int*, int*, int) override {
        ++steps_;
        return 1;
    }

private:
    int& steps_;
};

// The map goes on moving under a map dialog: the dialog's frame ticks the
// map view's.
TEST_F(SelectForOrderTest, TheMapMovesOnWhileThePickerRuns) {
    platform::FakeClock clock(1000);
    platform::ScopedService<platform::Clock> useClock(clock);
    view_->SetFramePeriod(CKeldView::kDefaultFramePeriod);
    int steps = 0;
    // The object goes on the map once the picker has set the map up.
    script.On<CSelectMapObjectDlg>("a moving object on the map",
                                   [this, &steps](CSelectMapObjectDlg&) {
                                       auto* motion = new MapStepCounter(steps);
                                       EXPECT_NE(motion, nullptr);
                                       if (motion != nullptr) {
                                           motion->SetInterval(CMotionVO::kMinInterval);
                                           motion->SetRunning(1);
                                           view_->GetMotionList()->Add(motion);
                                       }
                                       return true;
                                   });
    // Each pass of the picker's loop lets a millisecond of the fake clock
    // pass; the step waits for the map's steps, bounded by the script.
    script.On<CSelectMapObjectDlg>("the map moves",
                                   [&steps](CSelectMapObjectDlg&) { return steps >= 3; });
    script.On<CSelectMapObjectDlg>("cancel", [this](CSelectMapObjectDlg& d) {
        script.ClickItem(d, COrderDlg::kCancelId);
        return true;
    });
    CSelectMapObjectDlg picker(view_, buildings, 21, 5972, 0);
    picker.DoModal();
    EXPECT_GE(steps, 3);
}

TEST_F(SelectForOrderTest, AClickBesideTheCandidatesChoosesNothing) {
    PressPick();
    // A unit that is no candidate of the building picker.
    OnMap("click the unit", [this](CSelectMapObjectDlg& d) { Click(d, enemy); });
    script.On<CSelectMapObjectDlg>("cancel", [this](CSelectMapObjectDlg& d) {
        EXPECT_EQ(d.GetChosen(), nullptr);
        script.ClickItem(d, COrderDlg::kCancelId);
        return true;
    });
    CloseHost();
    PickerHost dialog(false, buildings);
    dialog.DoModal();
    EXPECT_EQ(dialog.result, 0);
}

TEST_F(SelectForOrderTest, InAreaModeAClickOnASquareOfACandidateSiteChoosesTheSite) {
    view_->ScrollToSquare(CIntPoint(7, 5), 0, 0);
    const CIntPoint click = Client(SquareToScreenCenter(CIntPoint(8, 6)));
    CSquareData* square = view_->GetSquareAtPoint(click);
    ASSERT_NE(square, nullptr);
    const CIntPoint at = square->GetPoint();
    CChiikiBuildingData* site = plain_->AddBuilding(61, force, kPassType, at.x, at.y, 100);
    ASSERT_EQ(square->GetBuilding(), site);
    CMapObjectList sites;
    sites.AddTail(site);
    for (bool excluded : {false, true}) {
        square->SetFlags(CSquareData::kFlagExcluded, excluded);
        CMapObjectData* chosen = nullptr;
        script.On<CSelectMapObjectDlg>("click the square", [click](CSelectMapObjectDlg& d) {
            platform::Point at{click.x, click.y};
            VwClientToScreen(d.GetSafeHwnd(), &at);
            ordertest::PushClickAt(at.x, at.y);
            return true;
        });
        if (excluded) {
            // The click chose nothing and the picker still runs.
            script.On<CSelectMapObjectDlg>("cancel", [this, &chosen](CSelectMapObjectDlg& d) {
                chosen = d.GetChosen();
                script.ClickItem(d, COrderDlg::kCancelId);
                return true;
            });
        }
        CSelectMapObjectDlg dialog(view_, sites, 21, 5972, 1);
        EXPECT_EQ(dialog.DoModal(), excluded ? 2 : 1) << excluded;
        if (!excluded) {
            chosen = dialog.GetChosen();
        }
        EXPECT_EQ(chosen, excluded ? nullptr : site) << excluded;
    }
}

}  // namespace
