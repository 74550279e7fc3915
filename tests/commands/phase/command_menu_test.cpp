// The command menu on SDL's dummy video driver: its tables by menu kind,
// the frame bitmap, the menu's place beside the information panel, the
// icon and explanation frames with their delay, a release outside the menu,
// and the information panel of a city, a building and a unit.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commands/phase/command_entry.h"
#include "commands/phase/command_menu_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::Scripted;

namespace {

// Message n reads "m<n>".
class IdEngines : public IMessageEngines {
public:
    // The id always shows, and the first text argument follows it after a colon, so a test can
    // check both which message was asked for and what was put into it. Message 7413 with a first
    // text T reads "m7413:T"; a null array or a null first text leaves "m7413".
    std::string Format(const char* const* texts, const int*, uint32_t id, int,
                       const CGameData* const*) override {
        std::string text = std::string("m").append(std::to_string(id));
        if (texts != nullptr && texts[0] != nullptr) {
            text += std::string(":") + texts[0];
        }
        return text;
    }
};

// ---- Tables --------------------------------------------------------------------------

struct EntryRow {
    int style;
    std::string caption;
    int command;
    int text;
    CommandMenuExtras extras;
    // The command codes of a group's items, in menu order.
    std::vector<int> codes;
};

// Copies a kind's entries into plain values that can be compared field by field. A kind without
// items gives an empty list; each item that is present must have an entry, as the pointer is
// followed unchecked.
std::vector<EntryRow> RowsOf(int kind) {
    std::vector<EntryRow> rows;
    for (const MenuItem& item : CommandMenuItems(kind)) {
        const MenuEntryRecord& r = *item.entry;
        EntryRow row{r.style, r.text, r.command, r.explanation, CommandMenuExtrasOf(r), {}};
        // The submenu holds command ids, which are the codes raised by 10000, so 10009 is listed
        // as 9. An entry that is itself a command has no submenu and leaves the list empty.
        for (int i = 0; i < r.submenuCount; ++i) {
            row.codes.push_back(r.submenu[i]->command - 10000);
        }
        rows.push_back(row);
    }
    return rows;
}

// The captions are kept as code page 950 bytes, the encoding of the table's own texts, so they
// compare equal whatever encoding the source file is read in.
constexpr const char* kDomestic = "\xb3\x5d\xac\x49";      // 設施
constexpr const char* kMilitary = "\xad\x78\xa8\xc6";      // 軍事
constexpr const char* kPersonnel = "\xa4\x48\xa7\xf7";     // 人材
constexpr const char* kStratagems = "\xad\x70\xb2\xa4";    // 計略
constexpr const char* kDiplomacy = "\xa5\x7e\xa5\xe6";     // 外交
constexpr const char* kAppointments = "\xa5\xf4\xa7\x4b";  // 任免

TEST(CommandMenuTables, EachKindListsItsGroupsOrUnitItemsInMenuOrder) {
    // The three building kinds differ only in the codes of their first group; these are the codes
    // for kinds 0, 1 and 2.
    const std::vector<int> full{0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<int> gate{3, 5};
    const std::vector<int> field{3, 5, 8};
    const auto groups = [](const std::vector<int>& domestic) {
        // A group has command -1, since it only opens its items, and its hint is a message in the
        // entry itself. The extras hold an explanation id and then an icon, so {-1, 31} is icon 31
        // without an explanation of its own.
        return std::vector<EntryRow>{
            {7, kDomestic, -1, 6016, {-1, 31}, domestic},
            {8, kMilitary, -1, 5905, {-1, 7}, {9, 10, 11}},
            {8, kPersonnel, -1, 6027, {-1, 13}, {21, 22, 23, 24}},
            {8, kStratagems, -1, 5907, {-1, 20}, {29, 30, 31, 32, 25, 26, 27, 28}},
            {8, kDiplomacy, -1, 5909, {-1, 4}, {33, 34, 35, 36}},
            {9, kAppointments, -1, 6014, {-1, 26}, {12, 13, 14, 15, 16, 17, 18, 19}}};
    };
    // Kinds 3 to 5 hold commands directly, so their entries have a command id, no hint message and
    // no codes, and the explanation comes from the extras. Kinds -1 and 6 lie just outside the
    // range and must give an empty list instead of reading past the table.
    const std::map<int, std::vector<EntryRow>> kinds{
        {0, groups(full)},
        {1, groups(gate)},
        {2, groups(field)},
        {3,
         {{8, "\xa7\xf0\xc0\xbb", 10038, -1, {9020, 22}, {}},
          {8, "\xb6\x69\xad\x78", 10039, -1, {9021, 30}, {}}}},
        {4, {{8, "\xb6\x69\xad\x78", 10052, -1, {9021, 30}, {}}}},
        {5, {{8, "\xbf\xe9\xb0\x65", 10051, -1, {9022, 43}, {}}}},
        {-1, {}},
        {6, {}}};
    for (const auto& [kind, expected] : kinds) {
        const std::vector<EntryRow> rows = RowsOf(kind);
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(rows.size(), expected.size()) << kind;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " entry " << i);
            EXPECT_EQ(rows[i].style, expected[i].style);
            EXPECT_EQ(rows[i].caption, expected[i].caption);
            EXPECT_EQ(rows[i].command, expected[i].command);
            EXPECT_EQ(rows[i].text, expected[i].text);
            EXPECT_EQ(rows[i].extras.explanation, expected[i].extras.explanation);
            EXPECT_EQ(rows[i].extras.icon, expected[i].extras.icon);
            EXPECT_EQ(rows[i].codes, expected[i].codes);
        }
    }
}

// Samples items from the groups by position. Group 3 lists its codes as 29, 30, 31, 32, 25 and so
// on, so its item 4 is code 25 and not 29 + 4: a menu position can't be used as a code.
TEST(CommandMenuTables, AGroupsItemsCarryTheCommandsNameExplanationAndIcon) {
    struct Case {
        int kind;
        int group;
        int item;
        int style;
        int code;
        CommandMenuExtras extras;
    };
    for (const Case& c : {Case{0, 0, 0, 10, 0, {8852, 14}}, Case{0, 0, 7, 10, 7, {8958, 0}},
                          Case{2, 0, 2, 10, 8, {8856, 37}}, Case{0, 1, 2, 11, 11, {8959, 43}},
                          Case{0, 3, 4, 11, 25, {8365, 6}}, Case{0, 4, 3, 11, 36, {8868, 19}},
                          Case{1, 5, 5, 12, 17, {8355, 1}}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " group " << c.group);
        const MenuEntryRecord& group = *CommandMenuItems(c.kind)[c.group].entry;
        const MenuEntryRecord& item = *group.submenu[c.item];
        // An item's style is its group's plus three: groups of style 7, 8 and 9 open items of
        // style 10, 11 and 12.
        EXPECT_EQ(item.style, c.style);
        // Compares the characters, so the table may keep its own copy of the name as long as it
        // reads the same.
        EXPECT_STREQ(item.text, GetCommandName(c.code));
        EXPECT_EQ(item.command, 10000 + c.code);
        // The item's text is its availability, not a message of its own.
        EXPECT_EQ(item.explanation, -1);
        EXPECT_EQ(CommandMenuExtrasOf(item).explanation, c.extras.explanation);
        EXPECT_EQ(CommandMenuExtrasOf(item).icon, c.extras.icon);
    }
    // The same group records serve the three building kinds.
    EXPECT_EQ(CommandMenuItems(0)[1].entry, CommandMenuItems(2)[1].entry);
    // A record made here belongs to no menu, and asking for its extras must give icon -1 and not
    // some other entry's icon.
    const MenuEntryRecord other{};
    EXPECT_EQ(CommandMenuExtrasOf(other).icon, -1);
}

// ---- Frame bitmap ----------------------------------------------------------------------

class MenuFrameBitmapTest : public PlateTest {
protected:
    // The top, middle and bottom pieces are 10 wide and 4, 3 and 5 high. Each has its own tag, so
    // a pixel tells which piece and which of its rows it was copied from.
    void SetUp() override {
        AddNumbered(kCommandMenuFrame, 10, 4, 1);
        AddNumbered(kCommandMenuFrame + 1, 10, 3, 2);
        AddNumbered(kCommandMenuFrame + 2, 10, 5, 3);
    }
};

TEST_F(MenuFrameBitmapTest, TopAndBottomPiecesEndTheFrameWithTheMiddleRepeatedBetween) {
    // The frame is narrower than its pieces, 8 against 10, so their right-hand columns are cut
    // off.
    CMemDIB* dib = BuildMenuFrameBitmap(8, 20, kCommandMenuFrame);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->GetWidth(), 8);
    EXPECT_EQ(dib->GetHeight(), 20);
    struct Row {
        int y;
        int tag;
        int pictureRow;
    };
    // With a height of 20 the top fills rows 0 to 3 and the bottom rows 15 to 19. The middle has
    // the 11 rows from 4 to 14: three whole copies, then a last one cut after two rows, so row 14
    // shows picture row (14 - 4) % 3 = 1.
    for (const Row& r : {Row{0, 1, 0}, Row{3, 1, 3}, Row{4, 2, 0}, Row{6, 2, 2}, Row{7, 2, 0},
                         Row{13, 2, 0}, Row{14, 2, 1}, Row{15, 3, 0}, Row{19, 3, 4}}) {
        for (int x : {0, 7}) {
            EXPECT_EQ(At(dib, x, r.y), Numbered(r.tag, x, r.pictureRow)) << x << "," << r.y;
        }
    }
    // The bitmap has a single palette, and it is the one of the top piece.
    EXPECT_EQ(PaletteTag(dib), 1);
    // The caller owns the bitmap it gets and has to release it; the pointer is used again below
    // for the next one.
    dib->Release();

    // Lower than both ends: the top stands over the bottom.
    dib = BuildMenuFrameBitmap(12, 6, kCommandMenuFrame);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(At(dib, 0, 0), Numbered(1, 0, 0));
    EXPECT_EQ(At(dib, 0, 3), Numbered(1, 0, 3));
    // The bottom piece is 5 high and ends at row 6, so it starts at row 1. The top covers its
    // first three rows, and row 4 is the first to show it, with picture row 3. No room is left for
    // the middle.
    EXPECT_EQ(At(dib, 0, 4), Numbered(3, 0, 3));
    // Past the pieces' width the bitmap stays clear.
    EXPECT_EQ(At(dib, 11, 0), 0);
    dib->Release();

    // Without a positive width and height no bitmap is made, so there is nothing to release.
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-1, 5}}) {
        EXPECT_EQ(BuildMenuFrameBitmap(w, h, kCommandMenuFrame), nullptr) << w << "x" << h;
    }
}

// ---- The dialog -------------------------------------------------------------------------

class CommandMenuDlgTest : public KeldDlgTest {
protected:
    // Supplies the pictures the dialog draws with, in known sizes, since the expected positions
    // below depend on them. The base set-up has to run first.
    void SetUp() override {
        KeldDlgTest::SetUp();
        int tag = 1;
        for (std::int32_t id = 5975; id <= 5992; ++id) {
            // The remainder keeps the tags between 1 and 9 over the 18 pictures: they run 2 to 9,
            // then 1, and repeat.
            AddNumbered(id, 8, 28 * 16, tag++ % 9 + 1);
        }
        AddNumbered(kCommandMenuFrame, 8, 20, 1);
        AddNumbered(kCommandMenuFrame + 1, 8, 10, 2);
        AddNumbered(kCommandMenuFrame + 2, 8, 20, 3);
        AddNumbered(5996, 60, 60, 4);
        AddNumbered(5997, 176, 116, 5);
        // The information panel's pictures: 488 for a unit, 489 for a building and 490 for a city.
        // The menu has to stay clear of their width of 250.
        for (std::int32_t id : {488, 489, 490}) {
            AddNumbered(id, 250, 560, 6);
        }
        // The two portraits a city's panel can show, 1239 for the merchant and 1240 for a city
        // that trains officers.
        AddNumbered(1239, 40, 40, 7);
        AddNumbered(1240, 40, 40, 8);
    }

    // Gives a point well inside a dialog item, to be passed to the mouse helpers. The item must
    // exist, as the pointer isn't checked; the menu's entries have the ids 2000, 2001 and so on
    // from the top.
    static platform::Point Centre(CDialog& dialog, int id) {
        const CVisualObject* object = dialog.GetItemVisual(id);
        int width = 0;
        int height = 0;
        object->GetSize(&width, &height);
        return {object->x_ + width / 2, object->y_ + height / 2};
    }

    // Declared before the service that installs it, so that it is built first and is still alive
    // when the installation is undone.
    IdEngines engines_;
    ScopedService<IMessageEngines> installEngines_{engines_};
    fixtures::SmallWorld world_{40, 40};
};

struct PlaceCase {
    const char* name;
    platform::Point click;
    int kind;
    // The frame's top-left corner; -1 for "the screen's edge less the
    // menu".
    int left;
    int top;
};

TEST_F(CommandMenuDlgTest, TheFirstEntryLiesUnderTheClickRightOfThePanelAndTallEnough) {
    // The frame's corner lies 13 left of and 18 above the click, so (400, 300) gives (387, 282).
    // The other cases hit a limit: the left edge never goes below 268, the top never above 0, and
    // the bottom never below 736. For a click at y 730 the top would be 712, and 712 + 278 passes
    // 736, so it becomes 458.
    for (const PlaceCase& c : {PlaceCase{"in the open", {400, 300}, 3, 387, 282},
                               PlaceCase{"over the panel", {100, 100}, 0, 268, 82},
                               PlaceCase{"at the top", {500, 5}, 5, 487, 0},
                               PlaceCase{"at the bottom", {500, 730}, 0, 487, 736 - 278},
                               PlaceCase{"at the right edge", {1020, 300}, 3, -1, 282}}) {
        SCOPED_TRACE(c.name);
        Scripted<CCommandMenuDlg> dialog(c.click, c.kind, nullptr, nullptr);
        DibRect frame{};
        // The frame is read from inside the modal loop, while the dialog is up, and the checks
        // wait until it has ended.
        dialog.script.push_back([&](auto& d) {
            frame = d.GetFrameRect();
            d.EndModalLoop(0);
        });
        dialog.DoModal();
        const int width = frame.right - frame.left;
        EXPECT_EQ(frame.left, c.left >= 0 ? c.left : 1024 - width);
        EXPECT_EQ(frame.top, c.top);
        // The height is 278 for one entry (kind 5) as for six (kind 0), so it is not simply the
        // sum of the entries.
        EXPECT_EQ(frame.bottom - frame.top, 278);
    }
}

TEST_F(CommandMenuDlgTest, IconAndExplanationFramesStandBesideTheMenuOrLeftOfItsRightEdge) {
    struct Case {
        const char* name;
        int clickX;
        // 0 beside, 1 from the right edge leaving room beside, 2 over it.
        int place;
    };
    // Only the click's x differs. It moves the menu to the right until the frames no longer fit
    // beside it.
    for (const Case& c :
         {Case{"room", 600, 0}, Case{"near the edge", 760, 1}, Case{"at the edge", 1020, 2}}) {
        SCOPED_TRACE(c.name);
        Scripted<CCommandMenuDlg> dialog({c.clickX, 300}, 3, nullptr, nullptr);
        DibRect frame{};
        DibRect icon{};
        DibRect explanation{};
        int iconLayer = 0;
        int explanationLayer = 0;
        dialog.script.push_back([&](auto& d) {
            frame = d.GetFrameRect();
            d.GetIconFrameObject()->GetRect(&icon);
            d.GetExplanationFrameObject()->GetRect(&explanation);
            iconLayer = d.GetIconFrameObject()->layer_;
            explanationLayer = d.GetExplanationFrameObject()->layer_;
            d.EndModalLoop(0);
        });
        dialog.DoModal();
        const int x = frame.left;
        const int width = frame.right - frame.left;
        // Place 0 counts from the menu's left edge, the other two from its right edge, where place
        // 2 lies another 58 further left (332 - 274). The explanation starts 8 to the right of the
        // icon frame in all three.
        const int iconX[] = {x + 144, x + width - 274, x + width - 332};
        const int explanationX[] = {x + 152, x + width - 266, x + width - 324};
        EXPECT_EQ(icon.left, iconX[c.place]);
        EXPECT_EQ(explanation.left, explanationX[c.place]);
        EXPECT_EQ(icon.top, frame.top + 162);
        EXPECT_EQ(explanation.top, frame.top + 162);
        EXPECT_EQ(iconLayer, -1);
        EXPECT_EQ(explanationLayer, -1);
    }
}

TEST_F(CommandMenuDlgTest, TheIconShowsAtOnceAndTheExplanationAfterASecondOnTheEntry) {
    // The clock stands still unless a step advances it, so the delay is tested without waiting. It
    // is installed before the dialog is made, so that the dialog never sees another clock.
    FakeClock clock{5000};
    ScopedService<Clock> useClock{clock};
    Scripted<CCommandMenuDlg> dialog({600, 300}, 3, nullptr, nullptr);
    struct Seen {
        int icon;
        int explanation;
    };
    std::vector<Seen> seen;
    const auto look = [&](auto& d) {
        seen.push_back({d.GetShownIcon(), d.GetShownExplanationId()});
    };
    std::string text;
    // The clock is advanced at the end of a step and the result is read in the next one, which
    // lets the dialog's loop run in between.
    dialog.script.push_back([&](auto& d) {
        const platform::Point at = Centre(d, 2000);
        Mouse(d, WM_MOUSEMOVE, 0, at.x, at.y);
        look(d);
        clock.Advance(900);
    });
    dialog.script.push_back([&](auto& d) {
        look(d);
        // Onto the second entry before the second is up.
        const platform::Point at = Centre(d, 2001);
        Mouse(d, WM_MOUSEMOVE, 0, at.x, at.y);
        look(d);
        clock.Advance(900);
    });
    dialog.script.push_back([&](auto& d) {
        look(d);
        clock.Advance(200);
    });
    dialog.script.push_back([&](auto& d) {
        look(d);
        text = d.GetShownExplanationText();
        d.EndModalLoop(0);
    });
    dialog.DoModal();
    // The looks fall at 5000, 5900 (before and after the move to the second entry), 6800 and 7000.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].icon, 22);
    EXPECT_EQ(seen[0].explanation, -1);
    EXPECT_EQ(seen[1].explanation, -1);
    // Moving on changes the icon at once, but the wait for the explanation starts again.
    EXPECT_EQ(seen[2].icon, 30);
    EXPECT_EQ(seen[2].explanation, -1);
    // At 6800 the mouse has been on the menu for 1800 but on the second entry for only 900, so
    // nothing shows. At 7000 it is 1100, and the explanation comes up.
    EXPECT_EQ(seen[3].explanation, -1);
    EXPECT_EQ(seen[4].icon, 30);
    EXPECT_EQ(seen[4].explanation, 9021);
    // Padded to five lines.
    EXPECT_EQ(text, "m9021\n\n\n\n");
}

TEST_F(CommandMenuDlgTest, AReleaseWhereNoPartOfTheMenuLiesEndsWithOneAndThePoint) {
    Scripted<CCommandMenuDlg> dialog({600, 300}, 3, nullptr, nullptr);
    dialog.script.push_back([](auto&) { keldtest::PushClick(950, 700); });
    EXPECT_EQ(dialog.DoModal(), CCommandMenuDlg::kOutside);
    EXPECT_EQ(dialog.GetOutsidePoint().x, 950);
    EXPECT_EQ(dialog.GetOutsidePoint().y, 700);

    // An entry whose command cannot be given now (no force acts: the menu
    // runs without a phase) is greyed with its refusal, and a release on it
    // ends nothing; the next release outside does.
    Scripted<CCommandMenuDlg> chosen({600, 300}, 3, nullptr, nullptr);
    chosen.script.push_back([](auto& d) {
        const CMenuDlg::BuiltEntry* entry = d.GetBuiltEntry(1);
        // Inside a lambda a failed assertion leaves only this step. The click on the entry is then
        // not sent, but the later steps still run and close the menu.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->command, 10039);
        EXPECT_EQ(entry->enabled, 0);
        EXPECT_EQ(entry->explanation, kInvalidActorText);
        const platform::Point at = Centre(d, 2001);
        keldtest::PushClick(at.x, at.y);
    });
    // An empty step gives the loop a turn to handle the click on the greyed entry before the next
    // click is sent.
    chosen.script.push_back([](auto&) {});
    chosen.script.push_back([](auto&) { keldtest::PushClick(940, 710); });
    EXPECT_EQ(chosen.DoModal(), CCommandMenuDlg::kOutside);
    // This point differs from the first dialog's, and from the greyed entry's, so it shows which
    // release ended the menu.
    EXPECT_EQ(chosen.GetOutsidePoint().x, 940);
}

// Row positions alone, top to bottom, so that a whole panel layout can be compared in one check.
std::vector<int> RowYs(const CCommandMenuDlg& dialog) {
    std::vector<int> ys;
    for (const auto& row : dialog.GetPanelRows()) {
        ys.push_back(row.y);
    }
    return ys;
}

TEST_F(CommandMenuDlgTest, ACitysPanelListsItsRowsWithGapsAndTheMerchantsPortrait) {
    CPersonData* ruler = world_.AddPerson(0, CPersonData::kStatusOfficer);
    CForceData* force = world_.AddForce(0, ruler);
    // City 1 trains no officers; with a merchant it shows him.
    auto* city = static_cast<CCityData*>(world_.AddBuilding(1, force, -1, 10, 10, 3000));
    city->SetCityFlags(CCityData::kFlagTradePresent, true);
    // The rate is part of the global game state and outlasts this test, which is why it is set
    // again at the end.
    GetGameState().marketRate = 5;
    Scripted<CCommandMenuDlg> dialog({600, 300}, 0, force, city);
    std::vector<int> ys;
    std::vector<CCommandMenuDlg::PanelRow> rows;
    int picture = 0;
    int portrait = 0;
    std::string tip;
    // Both flags start with the opposite of what is expected, so a step that doesn't run can't
    // pass the checks.
    bool overPortrait = false;
    bool afterLeaving = true;
    dialog.script.push_back([&](auto& d) {
        ys = RowYs(d);
        rows = d.GetPanelRows();
        picture = d.GetPanelPicture();
        portrait = d.GetPortraitPicture();
        tip = d.GetToolTipText();
        // The first point lies on the portrait and the second to the right of the panel, so the
        // tip must come up and then go away again.
        Mouse(d, WM_MOUSEMOVE, 0, 230, 150);
        overPortrait = d.IsToolTipShown();
        Mouse(d, WM_MOUSEMOVE, 0, 300, 150);
        afterLeaving = d.IsToolTipShown();
        d.EndModalLoop(0);
    });
    dialog.DoModal();
    EXPECT_EQ(picture, 490);
    // Rows are 28 apart within a block and 38 apart between blocks. The 17 rows form blocks of 3,
    // 2, 4, 3, 2 and 3; for example 242 to 280 is a gap and 280 to 308 is not.
    EXPECT_EQ(ys, (std::vector<int>{186, 214, 242, 280, 308, 346, 374, 402, 430, 468, 496, 524, 562,
                                    590, 628, 656, 684}));
    ASSERT_EQ(rows.size(), 17u);
    // The current figure is padded to four places, so that the figures line up from row to row.
    EXPECT_EQ(rows[0].value, "   0/1000");
    EXPECT_EQ(rows[12].alignment, CKeldText::kRight);
    EXPECT_EQ(rows[13].label, "\xa5\xab\xbb\xf9");
    // The market rate of 5 set above is shown as five food to one of funds.
    EXPECT_EQ(rows[13].value, std::string(FixedTextOf(FixedTextId::kFood)) + " 5/" +
                                  FixedTextOf(FixedTextId::kFunds) + "1");
    EXPECT_EQ(portrait, 1239);
    EXPECT_EQ(tip.substr(0, 6), "m7413:");
    EXPECT_NE(tip.find(FixedTextOf(FixedTextId::kMerchant)), std::string::npos);
    EXPECT_TRUE(overPortrait);
    EXPECT_FALSE(afterLeaving);
    GetGameState().marketRate = 1;
}

TEST_F(CommandMenuDlgTest, PortraitsFollowTheMerchantThenTheTrainingOfTheCity) {
    struct Case {
        int city;
        bool merchant;
        int portrait;
    };
    // City 0 trains officers, city 1 does not.
    for (const Case& c : {Case{0, true, 1239}, Case{0, false, 1240}, Case{1, false, -1}}) {
        SCOPED_TRACE(testing::Message() << c.city << " " << c.merchant);
        auto* city = static_cast<CCityData*>(world_.AddBuilding(c.city, nullptr, -1, 10, 10, 0));
        // The flag is set or cleared explicitly, since city 0 serves two cases and must not depend
        // on the one before.
        city->SetCityFlags(CCityData::kFlagTradePresent, c.merchant);
        Scripted<CCommandMenuDlg> dialog({600, 300}, 0, nullptr, city);
        int portrait = 0;
        dialog.script.push_back([&](auto& d) {
            portrait = d.GetPortraitPicture();
            d.EndModalLoop(0);
        });
        dialog.DoModal();
        EXPECT_EQ(portrait, c.portrait);
    }
}

TEST_F(CommandMenuDlgTest, BuildingAndUnitPanelsHaveTheirOwnRowsAndNoPortrait) {
    CPersonData* ruler = world_.AddPerson(0, CPersonData::kStatusOfficer);
    CForceData* force = world_.AddForce(0, ruler);
    CChiikiBuildingData* fort = world_.AddBuilding(60, force, -1, 10, 10, 0);
    CUnitData* unit = world_.AddUnit(0, force, ruler, 2000, 20, 20);
    struct Case {
        const char* name;
        CMapObjectData* object;
        int kind;
        int picture;
        std::vector<int> ys;
    };
    // The panel follows the clicked object and not the menu kind: both of the last two cases are
    // kind 3, but without an object there is no picture and no row. The gaps of 38 divide the
    // building's rows into blocks of 2, 2 and 3, and the unit's into 3, 2 and 6.
    for (const Case& c :
         {Case{"building", fort, 2, 489, {186, 214, 252, 280, 318, 346, 374}},
          Case{"unit", unit, 3, 488, {186, 214, 242, 280, 308, 346, 374, 402, 430, 458, 486}},
          Case{"none", nullptr, 3, -1, {}}}) {
        SCOPED_TRACE(c.name);
        Scripted<CCommandMenuDlg> dialog({600, 300}, c.kind, force, c.object);
        std::vector<int> ys;
        // Zero is neither a panel picture nor the -1 for none, so a value the step failed to fill
        // in is noticed.
        int picture = 0;
        int portrait = 0;
        dialog.script.push_back([&](auto& d) {
            ys = RowYs(d);
            picture = d.GetPanelPicture();
            portrait = d.GetPortraitPicture();
            d.EndModalLoop(0);
        });
        dialog.DoModal();
        EXPECT_EQ(picture, c.picture);
        EXPECT_EQ(ys, c.ys);
        EXPECT_EQ(portrait, -1);
    }
}

}  // namespace
