// The march target on the map: the shaded squares, the near range of a
// city home, the way shown by the first click and the choice made by the
// second, the hand-over to the list and back, and the preference that
// remembers which of the two the player ended with. The player's clicks
// come from an OrderScript, as SDL input.

#include <gtest/gtest.h>

#include <vector>

#include "commands/sorties/order_shingun_dlg.h"
#include "framework/visual_object.h"
#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "map/land/mainmap_overlays.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/phase_fixture.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/record_numbers.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace {

using commandstest::PhaseTest;

// The pictures of the range marks of kinds 0 and 5.
constexpr int kShadePicture = 10972;
// Lies 80 above the picture of kind 0, which fits five kinds with 16 corner pictures each.
constexpr int kNearPicture = 11052;
using fixtures::kPassType;

// The tests send a march from home to one of two candidates, the fort and the other home. Each
// test gets a fresh fixture, so neither marks nor options carry over from one test to the next.
class OrderShingunDlgTest : public PhaseTest {
protected:
    void SetUp() override {
        PhaseTest::SetUp();
        fort = plain_->AddBuilding(60, force, kPassType, 9, 5, 100);
        candidates.AddTail(fort);
        candidates.AddTail(otherHome);
        // The marks' pictures, so that their objects are made, and the view
        // over the home.
        for (int kind : {0, 5}) {
            // One picture for each of the 16 corner values, so that a mark can be made whichever
            // value its square has.
            for (int corners = 0; corners < 16; ++corners) {
                AddPicture(MeshPicture(kind, corners), 8, 64, 32);
            }
        }
        AddPicture(kTargetMarkPicture, 8, 40, 20 * kTargetMarkFrames);
        view_->ScrollToSquare(CIntPoint(7, 5), 0, 0);
    }

    std::vector<CVisualObject*> Tagged(int tag) {
        std::vector<CVisualObject*> found;
        static_cast<void>(view_->GetMotionList()->FindByTag(&found, tag));
        return found;
    }

    // The pictures of the range marks drawn on the square.
    std::vector<int> RangeMarksOn(int x, int y) {
        // A range mark holds a pointer to its square in userData_, and that is how it is matched.
        // An empty result means that the square is not shaded; a second entry would mean that it
        // was marked twice.
        std::vector<int> pictures;
        for (CVisualObject* mark : Tagged(kTagRangeMark)) {
            if (mark->userData_ == plain_->Square(x, y)) {
                pictures.push_back(mark->GetSprite()->GetPictureId());
            }
        }
        return pictures;
    }

    // Must stay declared before useOptions. Members are built in order and destroyed in reverse,
    // so the options exist for as long as the service refers to them.
    fixtures::MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
    CChiikiBuildingData* fort = nullptr;
    CMapObjectList candidates;
};

TEST_F(OrderShingunDlgTest, TheFirstClickShowsTheWayAndASecondOnTheSameTargetChoosesIt) {
    // The steps run inside DoModal and the marks are gone afterwards, so what the map showed is
    // stored in these locals and compared at the end.
    std::vector<int> onCandidate;
    std::vector<int> elsewhere;
    std::vector<int> nearHome;
    size_t wayAfterFirst = 0;
    CMapObjectData* afterFirst = nullptr;
    ordertest::OrderScript script;
    script.On<COrderShingunDlg>("the first click", [&](COrderShingunDlg& d) {
        onCandidate = RangeMarksOn(9, 5);
        elsewhere = RangeMarksOn(5, 15);
        nearHome = RangeMarksOn(7, 5);
        EXPECT_TRUE(Tagged(kTagTargetMark).empty()) << "no target yet";
        ClickOnMap(d, fort);
        return true;
    });
    script.On<COrderShingunDlg>("the second click", [&](COrderShingunDlg& d) {
        wayAfterFirst = Tagged(kTagTargetMark).size();
        // Read between the two clicks, this shows that the first one already sets the target
        // although the dialog goes on.
        afterFirst = d.GetTarget();
        ClickOnMap(d, fort);
        return true;
    });
    int result = 0;
    {
        // The scope destroys the dialog before the checks on what is left on the map. The target
        // has to be read inside it.
        COrderShingunDlg dialog(view_, home, candidates, nullptr, COrderShingunDlg::kModeAny);
        result = dialog.DoModal();
        EXPECT_EQ(dialog.GetTarget(), fort);
    }
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(onCandidate.empty()) << "a candidate's square is not shaded";
    // The two squares tell the two kinds of mark apart: (5, 15) gets the ordinary shade, (7, 5)
    // the near one. Comparing whole vectors also makes sure that each has exactly one mark.
    EXPECT_EQ(elsewhere, std::vector<int>{kShadePicture});
    EXPECT_EQ(nearHome, std::vector<int>{kNearPicture}) << "within reach of the city home";
    EXPECT_EQ(afterFirst, fort);
    EXPECT_GT(wayAfterFirst, 0u) << "the way to the fort is marked";
    EXPECT_TRUE(Tagged(kTagRangeMark).empty());
    EXPECT_TRUE(Tagged(kTagTargetMark).empty());
    // Ending on the map leaves the preference clear, so the next march would open on the map
    // again.
    EXPECT_FALSE(options.TestFlag(kMarchTargetListFirstBit));
}

TEST_F(OrderShingunDlgTest, APresetObjectShowsItsWayWithoutBeingChosen) {
    size_t way = 0;
    // Starts as the fort, so that the null expected at the end can only come from the dialog's own
    // answer.
    CMapObjectData* target = fort;
    ordertest::OrderScript script;
    script
        .Check<COrderShingunDlg>("the preset way",
                                 [&](COrderShingunDlg& d) {
                                     way = Tagged(kTagTargetMark).size();
                                     target = d.GetTarget();
                                 })
        .Click<COrderShingunDlg>(COrderDlg::kCancelId);
    // The fort is passed as the preset object. Its way is drawn at once, but it becomes the target
    // only through a click, so a cancel finds no target set.
    COrderShingunDlg dialog(view_, home, candidates, fort);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
    EXPECT_GT(way, 0u);
    EXPECT_EQ(target, nullptr);
}

TEST_F(OrderShingunDlgTest, ACancelLeavesNoMarkAndNoTarget) {
    ordertest::OrderScript script;
    script
        .On<COrderShingunDlg>("the first click",
                              [this](COrderShingunDlg& d) {
                                  ClickOnMap(d, fort);
                                  return true;
                              })
        .Click<COrderShingunDlg>(COrderDlg::kCancelId);
    // The preset is the other home, while the click goes to the fort. The cancel must drop the
    // clicked target and not fall back to the preset.
    COrderShingunDlg dialog(view_, home, candidates, otherHome, COrderShingunDlg::kModeAny);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(dialog.GetTarget(), nullptr);
    // The dialog object still exists here, so the marks must be gone by the time DoModal returns
    // and not only when the dialog is destroyed.
    EXPECT_TRUE(Tagged(kTagRangeMark).empty());
    EXPECT_TRUE(Tagged(kTagTargetMark).empty());
}

TEST_F(OrderShingunDlgTest, TheListComesFirstAfterItWasUsedLastAndTheMapButtonReturns) {
    struct Case {
        const char* name;
        // What the list ends with: the map button, or a cancel.
        int listResult;
        bool listFirstAfter;
    };
    // The order of the cases matters, as they share the options. The first ends on the map and
    // leaves the preference clear, so the second opens on the map too. The second leaves it set; a
    // case after it would start in the list, and its script, which waits for the map, would not
    // fit.
    for (const Case& c :
         {Case{"back to the map, then cancelled there", CKeldListDlg::kMapId, false},
          Case{"cancelled in the list", CKeldListDlg::kCancelId, true}}) {
        int lists = 0;
        bool hiddenDuringList = false;
        COrderShingunDlg* shown = nullptr;
        ordertest::OrderScript script;
        // Keeps the map dialog's address for the list step. It stays valid there because the map
        // dialog is still inside its DoModal while the list is open.
        script.Check<COrderShingunDlg>("the map", [&](COrderShingunDlg& d) { shown = &d; });
        script.Click<COrderShingunDlg>(COrderUnitDlg::kListButtonId);
        script.Check<CKeldListDlg>("the list", [&](CKeldListDlg&) {
            ++lists;
            hiddenDuringList = VwIsWindowVisible(shown->GetSafeHwnd()) == 0;
        });
        script.Click<CKeldListDlg>(c.listResult);
        // Only the map button leads back to the map, which then needs a cancel of its own. A
        // cancel in the list ends the march dialog as well, so no further step is scripted for it.
        if (c.listResult == CKeldListDlg::kMapId) {
            script.Check<COrderShingunDlg>("the map again", [&](COrderShingunDlg& d) {
                EXPECT_TRUE(d.IsMapFirst()) << c.name;
            });
            script.Click<COrderShingunDlg>(COrderDlg::kCancelId);
        }
        {
            COrderShingunDlg dialog(view_, home, candidates, nullptr,
                                    COrderShingunDlg::kModeFacility);
            // Both ways out answer 2; they differ only in the preference they leave behind.
            EXPECT_EQ(dialog.DoModal(), 2) << c.name;
        }
        EXPECT_TRUE(script.Done()) << c.name;
        EXPECT_EQ(lists, 1) << c.name;
        EXPECT_TRUE(hiddenDuringList) << c.name;
        EXPECT_EQ(options.TestFlag(kMarchTargetListFirstBit), c.listFirstAfter) << c.name;
    }
    // With the preference set the list opens by itself once the dialog shows.
    options.SetFlag(kMarchTargetListFirstBit, 1);
    int lists = 0;
    ordertest::OrderScript script;
    // No step waits for the map or presses its list button, so the list has to come up by itself.
    script.Check<CKeldListDlg>("the list", [&](CKeldListDlg&) { ++lists; });
    script.Click<CKeldListDlg>(CKeldListDlg::kCancelId);
    COrderShingunDlg dialog(view_, home, candidates, nullptr, COrderShingunDlg::kModeAny);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(lists, 1);
}

TEST_F(OrderShingunDlgTest, ARowChosenInTheListEndsTheDialogWithThatTarget) {
    for (int mode : {COrderShingunDlg::kModeAny, COrderShingunDlg::kModeFacility,
                     COrderShingunDlg::kModeTransport}) {
        // Set anew for each mode, so that every round starts in the list whatever the round before
        // left.
        options.SetFlag(kMarchTargetListFirstBit, 1);
        CMapObjectData* picked = nullptr;
        ordertest::OrderScript script;
        // The first shown row's line decides the list at once.
        script.On<CKeldListDlg>("the first row", [&](CKeldListDlg& list) {
            // The record is read from the list's first visible row, not assumed to be a certain
            // candidate, so the test does not depend on how the list orders its rows. The cast
            // gives null for a record of another type, which the check on picked below catches.
            picked = dynamic_cast<CMapObjectData*>(
                list.GetRows().GetRecord(list.GetRowRange().GetFirst()));
            script.ClickItem(list, CGameListDlg::kFirstLineId);
            return true;
        });
        int result = 0;
        CMapObjectData* target = nullptr;
        {
            COrderShingunDlg dialog(view_, home, candidates, nullptr, mode);
            result = dialog.DoModal();
            // Copied out because the dialog is gone when the checks run.
            target = dialog.GetTarget();
        }
        EXPECT_EQ(result, 1) << mode;
        EXPECT_TRUE(script.Done()) << mode;
        // Stops the whole test, including the remaining modes, because the checks after it need a
        // real record.
        ASSERT_NE(picked, nullptr) << mode;
        EXPECT_NE(candidates.Contains(picked), 0) << mode;
        EXPECT_EQ(target, picked) << mode;
        EXPECT_TRUE(Tagged(kTagRangeMark).empty()) << mode;
        // The choice was made in the list, so the preference stays set, whereas a choice on the
        // map leaves it clear.
        EXPECT_TRUE(options.TestFlag(kMarchTargetListFirstBit)) << mode << ": ended in the list";
    }
}

}  // namespace
