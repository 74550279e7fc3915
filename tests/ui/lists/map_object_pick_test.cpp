// Picking one of several map objects on a square: the menu of up to five
// named entries and "其他", which opens the list of them all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/typed_list.h"
#include "tests/fixtures/full_world.h"
#include "tests/ui/modal_steps.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/menu_dlg.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/map_object_pick.h"
#include "ui/pictures/main_map_view.h"

using namespace platform;
using modalsteps::Push;
using modalsteps::Ran;

namespace {

class HoverLog : public CNullMainMapView {
public:
    void ClearHoverInfo() override { ++cleared; }
    int cleared = 0;
};

class MapObjectPickTest : public modalsteps::ModalStepsTest {
protected:
    // The first |count| regional buildings of the world.
    static CChiikiBuildingList Buildings(int count) {
        CChiikiBuildingList all;
        all.SelectAll();
        CChiikiBuildingList some;
        some.AppendFirst(all, count);
        return some;
    }

    HoverLog hover_;
    ScopedService<IMainMapView> useHover_{hover_};
};

TEST(MapObjectEntryText, TheNameIsPaddedToEightyPixelsOfOnePixelTabs) {
    const std::string lead(16, '\t');
    // Two characters of two bytes: 80 - 32 tabs.
    EXPECT_EQ(MapObjectEntryText("\xa4\x40\xa4\x47"),
              lead + "\xa4\x40\xa4\x47" + std::string(48, '\t'));
    // An escape takes no room.
    EXPECT_EQ(MapObjectEntryText("\x1b[3mab"), lead + "\x1b[3mab" + std::string(64, '\t'));
    // A name of ten bytes or more gets no padding.
    EXPECT_EQ(MapObjectEntryText("abcdefghijk"), lead + "abcdefghijk");
}

TEST_F(MapObjectPickTest, NoneOrOneObjectNeedsNoMenu) {
    fixtures::FullWorld world(3);
    EXPECT_EQ(PickMapObjectAt(CChiikiBuildingList(), {100, 100}), nullptr);
    CChiikiBuildingList one = Buildings(1);
    EXPECT_EQ(PickMapObjectAt(one, {100, 100}), one.GetHead());
    CKeldDataList invalid;
    invalid.AddTail(nullptr);
    EXPECT_EQ(PickMapObjectAt(invalid, {100, 100}), nullptr);
    EXPECT_EQ(Ran(), 0);
    EXPECT_EQ(hover_.cleared, 0);
}

TEST_F(MapObjectPickTest, SixObjectsGiveFiveNamedEntriesAndOthersWhichOpensTheListOfAllSix) {
    fixtures::FullWorld world(3);
    CChiikiBuildingList six = Buildings(6);
    ASSERT_EQ(six.GetCount(), 6);
    std::vector<int> commands;
    std::string lastText;
    Push<CMenuDlg>([&](CMenuDlg& menu) {
        for (int i = 0; i < menu.GetBuiltCount(); ++i) {
            commands.push_back(menu.GetBuiltEntry(i)->command);
        }
        menu.NotifyCommand(CMenuDlg::kFirstMainId + 5);
    });
    int rows = -1;
    CGameData* chosen = nullptr;
    Push<CKeldListDlg>([&](CKeldListDlg& list) {
        rows = list.GetRowCount();
        chosen = list.GetRows().GetRecord(4);
        list.NotifyCommand(CGameListDlg::kFirstLineId + 4);
    });
    EXPECT_EQ(PickMapObjectAt(six, {300, 300}), chosen);
    EXPECT_NE(chosen, nullptr);
    EXPECT_EQ(commands, (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(rows, 6);
    // The menu and the list each take the pointer from the map, and give it
    // back.
    EXPECT_EQ(hover_.cleared, 4);
}

TEST_F(MapObjectPickTest, ANamedEntryGivesItsRecordAndADismissalNone) {
    fixtures::FullWorld world(3);
    CChiikiBuildingList three = Buildings(3);
    int built = -1;
    Push<CMenuDlg>([&](CMenuDlg& menu) {
        built = menu.GetBuiltCount();
        menu.NotifyCommand(CMenuDlg::kFirstMainId + 2);
    });
    EXPECT_EQ(PickMapObjectAt(three, {300, 300}), three.GetAtIndex(2));
    EXPECT_EQ(built, 3);
    Push<CMenuDlg>([](CMenuDlg& menu) { menu.EndModalLoop(CMenuDlg::kDismissed); });
    EXPECT_EQ(PickMapObjectAt(three, {300, 300}), nullptr);
}

// The menu opens with its corner at the click: the player who clicks the
// same place again (to confirm, say) lands on its frame and keeps it open,
// picks an entry by a click on it, and a click beside the frame dismisses
// it.
TEST_F(MapObjectPickTest, ASecondClickAtTheOpeningPointKeepsTheMenuOpen) {
    fixtures::FullWorld world(3);
    // The frame's nine parts, so that the menu has one.
    for (int i = 0; i < 9; ++i) {
        AddNumbered(475 + i, 8, 8, i + 1);
    }
    CChiikiBuildingList three = Buildings(3);
    const platform::Point click{300, 300};
    for (const bool pick : {true, false}) {
        SCOPED_TRACE(pick ? "an entry picked" : "a click beside it");
        Push<CMenuDlg>([&](CMenuDlg& menu) {
            ASSERT_EQ(menu.GetFrameRect().left, click.x);
            ASSERT_EQ(menu.GetFrameRect().top, click.y);
            keldtest::PushClick(click.x, click.y);
        });
        Push<CMenuDlg>([&](CMenuDlg& menu) {
            if (pick) {
                const CVisualObject* entry = menu.GetItemVisual(CMenuDlg::kFirstMainId + 1);
                int width = 0;
                int height = 0;
                entry->GetSize(&width, &height);
                keldtest::PushClick(entry->x_ + width / 2, entry->y_ + height / 2);
            } else {
                keldtest::PushClick(click.x - 2, click.y - 2);
            }
        });
        EXPECT_EQ(PickMapObjectAt(three, click), pick ? three.GetAtIndex(1) : nullptr);
        EXPECT_EQ(Ran(), pick ? 2 : 4) << "the menu stood for its second step";
    }
}

}  // namespace
