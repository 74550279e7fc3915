// The person information window: its abilities with their changes, the
// two pages, the tactic chips, the items button and its result.

#include <SDL.h>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "framework/text_base.h"
#include "framework/visual_object.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/data_list.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "tests/ui/info_window_fixture.h"
#include "ui/info/heihou_chip.h"
#include "ui/info/person_info_dlg.h"

using namespace platform;
using infotest::BoxRuns;
using infotest::InfoWindowTest;
using infotest::Runs;

namespace {

// Opens the person window over three officers and checks what it shows as records, pages and items
// change. Each test first prepares an officer, a tactic or a message, then builds the dialog on
// the list from Officers, and steps through it with the commands its rows and buttons send. Most
// read the dialog's objects straight after Create; the items test runs the modal loop with a
// script, since it needs the window's result.
class PersonInfoDlgTest : public InfoWindowTest {
protected:
    // Ruler B is in the second row, so kFirstRowId + 1 steps to him from ruler A. The list is
    // returned by value and the dialog takes its address, so callers keep it in a local declared
    // before the dialog.
    CKeldDataList Officers() const {
        CKeldDataList list;
        list.AddTail(realms_.rulerA);
        list.AddTail(realms_.rulerB);
        list.AddTail(realms_.commander);
        return list;
    }
};

struct AbilityCase {
    const char* name;
    int base;
    int current;
    // Six characters: the base right-aligned in three, the sign, then the size of the change
    // right-aligned in two. From 80 to 72 gives " 80- 8"; an unchanged ability has three blanks
    // after the base, which keeps the length.
    const char* shown;
};

TEST_F(PersonInfoDlgTest, AChangedAbilityShowsItsBaseAndTheChange) {
    const AbilityCase cases[] = {
        {"equal", 80, 80, " 80   "},
        {"raised", 80, 85, " 80+ 5"},
        {"lowered", 80, 72, " 80- 8"},
        {"raised by ten", 9, 19, "  9+10"},
    };
    const CKeldDataList list = Officers();
    for (const AbilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Base and current value are both set before the dialog is built, and each case opens a
        // new window, so no text carries over from the case before.
        realms_.rulerA->SetBaseAbility(1, c.base);
        realms_.rulerA->SetAbility(1, c.current);
        CPersonInfoDlg dialog(realms_.rulerA, &list);
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(Runs(dialog.GetValue(1)), BoxRuns(c.shown, 6, CKeldText::kCentre));
    }
}

// Whether every object of the group is shown (positive layer) or hidden.
std::vector<bool> GroupShown(CInfoDlg& dialog, std::uint32_t group) {
    // The flags keep the order of the object list, so two results for one group can be compared
    // object by object.
    std::vector<bool> shown;
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->userFlags_ == group) {
            shown.push_back(object->layer_ > 0);
        }
    }
    return shown;
}

TEST_F(PersonInfoDlgTest, TheTacticsPageHidesTheStatusPageAndBack) {
    const CKeldDataList list = Officers();
    CPersonInfoDlg dialog(realms_.rulerA, &list);
    ASSERT_NE(dialog.Create(), 0);
    // These first results serve twice: their sizes build the all-shown and all-hidden vectors, and
    // the vectors themselves are what the return to the status page must reproduce.
    const std::vector<bool> status = GroupShown(dialog, CPersonInfoDlg::kGroupStatus);
    const std::vector<bool> tactics = GroupShown(dialog, CPersonInfoDlg::kGroupTactics);
    // Frames, picture, rules, the values and their labels, the biography.
    ASSERT_GT(status.size(), 40u);
    // Frame, picture, label, nine troop rows and the chips.
    ASSERT_GT(tactics.size(), 40u);
    EXPECT_EQ(status, std::vector<bool>(status.size(), true));
    EXPECT_EQ(tactics, std::vector<bool>(tactics.size(), false));
    EXPECT_NE(dialog.IsItemChecked(CPersonInfoDlg::kStatusId), 0);
    ASSERT_NE(dialog.GetChip(0), nullptr);
    // Hiding flips the sign of the layer and keeps its size: the chip waits at -4, stands at 4 on
    // the tactics page and goes back to -4. Its depth among the other objects is therefore not
    // lost.
    const int chipLayer = dialog.GetChip(0)->layer_;
    EXPECT_EQ(chipLayer, -4);

    Send(dialog, WM_COMMAND, CPersonInfoDlg::kTacticsId);
    EXPECT_EQ(dialog.GetPage(), CPersonInfoDlg::kTacticsPage);
    EXPECT_EQ(GroupShown(dialog, CPersonInfoDlg::kGroupStatus),
              std::vector<bool>(status.size(), false));
    EXPECT_EQ(GroupShown(dialog, CPersonInfoDlg::kGroupTactics),
              std::vector<bool>(tactics.size(), true));
    EXPECT_EQ(dialog.GetChip(0)->layer_, 4);
    EXPECT_NE(dialog.IsItemChecked(CPersonInfoDlg::kTacticsId), 0);
    EXPECT_EQ(dialog.IsItemChecked(CPersonInfoDlg::kStatusId), 0);
    // The page stays while the player steps to another record.
    Send(dialog, WM_COMMAND, CInfoDlg::kFirstRowId + 1);
    EXPECT_EQ(dialog.GetShownRecord(), realms_.rulerB);
    EXPECT_EQ(dialog.GetPage(), CPersonInfoDlg::kTacticsPage);

    Send(dialog, WM_COMMAND, CPersonInfoDlg::kStatusId);
    EXPECT_EQ(GroupShown(dialog, CPersonInfoDlg::kGroupStatus), status);
    EXPECT_EQ(GroupShown(dialog, CPersonInfoDlg::kGroupTactics), tactics);
    EXPECT_EQ(dialog.GetChip(0)->layer_, chipLayer);
}

TEST_F(PersonInfoDlgTest, AChipStandsInItsTroopRowAndShowsWhetherItIsUsable) {
    // Tactic 16 is the second of row 5 (15-18), tactic 30 the last of row 8;
    // the person knows both, but only 16 is a tactic of the world.
    CHeihouData& tactic = *GetHeihouData(16);
    // The tactic is a record of the world tables, so the copy is taken before Load changes it.
    // Writing it back in the destructor also covers an ASSERT that leaves the test early.
    struct Restore {
        CHeihouData& tactic;
        const CHeihouData kept;
        ~Restore() { tactic = kept; }
    } restore{tactic, tactic};
    std::uint8_t record[CHeihouData::kScenarioRecordSize] = {};
    CByteCursor cursor(record, sizeof record);
    tactic.Load(cursor, 16);
    // One tactic must be valid and the other not, or the two cases below would expect the same
    // look.
    ASSERT_TRUE(IsValidData(&tactic));
    ASSERT_FALSE(IsValidData(GetHeihouData(30)));
    realms_.rulerA->SetTacticKnown(16, true);
    realms_.rulerA->SetTacticKnown(30, true);
    const CKeldDataList list = Officers();
    CPersonInfoDlg dialog(realms_.rulerA, &list);
    ASSERT_NE(dialog.Create(), 0);
    struct ChipCase {
        int tactic;
        int x;
        int y;
        int column;
        int colour;
    };
    // A chip's place is 298 + 72 for each step along the row and 412 + 32 for each row down.
    // Tactic 16 is one step into row 5, at 370 and 572; tactic 30 is three steps into row 8, at
    // 514 and 668. The valid tactic has column 0 and colour 7, the other column 1 and colour 15.
    const ChipCase cases[] = {
        {16, 298 + 72, 412 + 32 * 5, 0, 7},
        {30, 298 + 72 * 3, 412 + 32 * 8, 1, 15},
    };
    for (const ChipCase& c : cases) {
        SCOPED_TRACE(c.tactic);
        const CVisualObject* object = dialog.GetChip(c.tactic);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->x_, c.x);
        EXPECT_EQ(object->y_, c.y);
        const auto* chip = dynamic_cast<const CHeihouChip*>(object->GetSprite());
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->GetTactic(), c.tactic);
        EXPECT_EQ(chip->GetColumnPhase(), c.column);
        EXPECT_EQ(object->GetFrame(), c.column);
        // The name needs at least one run before its first run's colour can be read; the mask then
        // drops the other attribute bits.
        ASSERT_FALSE(chip->GetName().GetRuns().empty());
        EXPECT_EQ(chip->GetName().GetRuns()[0].attributes & kRunColorMask, c.colour);
    }
    // Tactics 31-40 stand in no troop row.
    EXPECT_EQ(dialog.GetChip(31), nullptr);
    EXPECT_EQ(dialog.GetChip(40), nullptr);
}

TEST_F(PersonInfoDlgTest, TheTroopRowsAndTheNamePlateFollowTheRecord) {
    // The courtesy name makes the two forms of the full name differ, which the last check
    // confirms. With equal forms the plate could show either and still match the probe.
    realms_.rulerB->SetCourtesyNameText(infotest::Cp950("中").c_str());
    const CKeldDataList list = Officers();
    CPersonInfoDlg dialog(realms_.rulerA, &list);
    ASSERT_NE(dialog.Create(), 0);
    // Labels 25 to 33 are nine, as many as the troop rows, and the two ends are checked here.
    EXPECT_EQ(Runs(dialog.GetLabel(25)), BoxRuns(infotest::Cp950("步兵"), 4, CKeldText::kCentre));
    EXPECT_EQ(Runs(dialog.GetLabel(33)), BoxRuns(infotest::Cp950("策略"), 4, CKeldText::kCentre));
    // Codes 98, 100, ...: the labels made from the codes are replaced.
    Send(dialog, WM_COMMAND, CInfoDlg::kFirstRowId + 1);
    CKeldPartsPlateText probe;
    probe.SetText(realms_.rulerB->FullNameWithCourtesy(), 12 * 16 + 4, 28, 0, 90, 91, 92);
    EXPECT_EQ(Runs(&dialog.GetNamePlate()), Runs(&probe));
    EXPECT_NE(realms_.rulerB->FullNameWithCourtesy(), realms_.rulerB->FullNameText());
}

TEST_F(PersonInfoDlgTest, TheItemsButtonFollowsTheItemsAndEndsTheWindow) {
    CItemData* item = GetItemData(0);
    ASSERT_NE(item, nullptr);
    // The item goes to ruler B, so the button must be disabled while ruler A is shown and become
    // enabled on the step to the second row.
    realms_.rulerB->AddItemToList(item);
    const CKeldDataList list = Officers();
    infotest::Scripted<CPersonInfoDlg> dialog(realms_.rulerA, &list);
    dialog.script.push_back([&](auto& d) {
        EXPECT_EQ(d.IsItemEnabled(CPersonInfoDlg::kItemsId), 0);
        Send(d, WM_COMMAND, CInfoDlg::kFirstRowId + 1);
        EXPECT_NE(d.IsItemEnabled(CPersonInfoDlg::kItemsId), 0);
        Send(d, WM_COMMAND, CPersonInfoDlg::kItemsId);
    });
    // The script runs inside the modal loop, and its items command ends that loop with result 1.
    // The pressed button and the shown record can still be read afterwards, which tells a caller
    // whose items were asked for.
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.GetPressedId(), CPersonInfoDlg::kItemsId);
    EXPECT_EQ(dialog.GetShownRecord(), realms_.rulerB);
    // The item comes from the world tables and outlives the window, so it is taken off the ruler's
    // list again.
    realms_.rulerB->RemoveItemFromList(item);
}

// A biography is broken at the width of its box and cut after the last
// line the box holds: no glyph stands past the box, where the next
// person's redraw of the box would leave it on the screen.
TEST_F(PersonInfoDlgTest, ABiographyStaysInsideItsBox) {
    const std::string glyph = infotest::Cp950("中");
    const auto glyphs = [&glyph](int count) {
        std::string text;
        for (int k = 0; k < count; ++k) {
            text += glyph;
        }
        return text;
    };
    std::string eightLines;
    for (int line = 0; line < 8; ++line) {
        eightLines += glyphs(3) + "\n";
    }
    struct Case {
        const char* name;
        std::string text;
        std::size_t shown;
    };
    // Forty glyphs wrap and all fit. Eight lines of three are cut after the fifth, leaving 15 of
    // 24. A carriage return with a line feed adds no glyph of its own, so two and two stay 4.
    const Case cases[] = {
        {"one line of forty", glyphs(40), 40},
        {"eight lines", eightLines, 5 * 3},
        {"two lines that fit", glyphs(2) + "\r\n" + glyphs(2), 4},
    };
    constexpr int kGlyph = 16;
    const CKeldDataList list = Officers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source has to be in place before Create lays the biography out. Locals are destroyed
        // in reverse order, so the dialog goes first, then the service registration, then the
        // source.
        infotest::BiographySource source(*realms_.rulerA, c.text);
        platform::ScopedService<IMessageTextSource> use(source);
        CPersonInfoDlg dialog(realms_.rulerA, &list);
        ASSERT_NE(dialog.Create(), 0);
        const std::span<const TextRun> runs = dialog.GetBiography().GetRuns();
        EXPECT_EQ(runs.size(), c.shown);
        for (const TextRun& run : runs) {
            // A run's x and y are its glyph's left and top edge, so adding 16 gives the right and
            // bottom edge, which may touch the border of the box but not cross it.
            EXPECT_LE(run.x + kGlyph, CPersonInfoDlg::kBiographyWidth) << run.x;
            EXPECT_GE(run.y, 0);
            EXPECT_LE(run.y + kGlyph, CPersonInfoDlg::kBiographyHeight) << run.y;
        }
    }
}

TEST_F(PersonInfoDlgTest, TheButtonsExplainThemselves) {
    // The texts differ in length, so the number of glyphs tells which message is shown: two for
    // 8263 on the status button, three for 8264 on the tactics button.
    messages_.special[8254] = infotest::Cp950("中");
    messages_.special[8263] = infotest::Cp950("中文");
    messages_.special[8264] = infotest::Cp950("中文字");
    const CKeldDataList list = Officers();
    CPersonInfoDlg dialog(realms_.rulerA, &list);
    ASSERT_NE(dialog.Create(), 0);
    const std::pair<int, std::size_t> cases[] = {{CPersonInfoDlg::kStatusId, 2},
                                                 {CPersonInfoDlg::kTacticsId, 3}};
    for (const auto& [item, glyphs] : cases) {
        // Moving the focus is what changes the explanation, so the move must succeed before the
        // glyphs are counted.
        ASSERT_NE(dialog.SetFocusItem(item), 0);
        EXPECT_EQ(dialog.GetExplanation().GetRuns().size(), glyphs) << item;
    }
    // The ids are asked for directly here, without moving the focus. The flag chooses between two
    // messages for the items button: 8254 when false, 8255 when true.
    EXPECT_EQ(dialog.GetExplanationId(CPersonInfoDlg::kItemsId, false), 8254);
    EXPECT_EQ(dialog.GetExplanationId(CPersonInfoDlg::kItemsId, true), 8255);
    EXPECT_EQ(dialog.GetExplanationId(CInfoDlg::kCloseId, true), 8253);
}

}  // namespace
