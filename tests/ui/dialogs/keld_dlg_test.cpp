/*
 * Checks the game dialog from its layout record up to a finished modal run. Records of layout
 * items are built in memory, controls are added under the items' ids, and Create or DoModal then
 * sets up the controls and places them in a window over the whole screen. Modal tests act through
 * script steps that run inside the loop, and compare the result of DoModal. Frame tests replace
 * the clock, so that times can be compared to the millisecond. The record, its items and its texts
 * must outlive the dialog that refers to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/dib_rect.h"
#include "framework/edit_ctrl.h"
#include "framework/visual_object_list.h"
#include "platform/clock.h"
#include "platform/window/installed_clock_waits.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/recording_help.h"
#include "ui/dialogs/keld_scroll_bar_ctrl.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_param_table.h"
#include "ui/text/keld_plate_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_slider_ctrl.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/keld_text_parts_btn.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::MainWindowSeen;
using keldtest::TestKeldDlg;

using keldtest::kButtonItem;
using keldtest::kDialogLeft;
using keldtest::kDialogTop;

namespace {

// ---- Layout, factory and helpers --------------------------------------------------------

TEST(LayoutRecord, ItemFieldsShareTheFrameworksWords) {
    // The low 16 bits of the flag word are compared with the flags passed in, while type and group
    // are read back through their own helpers.
    const LayoutItem item = MakeLayoutItem(0x8400, 35, 2, 77, 10, 20, 251, 3, 9);
    EXPECT_EQ(LayoutItemType(item), 35);
    EXPECT_EQ(ItemGroup(item), 2);
    EXPECT_EQ(item.flags & 0xFFFF, 0x8400u);
    EXPECT_EQ(LayoutItemWidth(item), 251);
    EXPECT_EQ(LayoutItemHeight(item), 3);
    EXPECT_EQ(LayoutItemPicture(item), 9);

    LayoutItem items[2] = {item, item};
    const char* texts[2] = {"first", nullptr};
    LayoutRecord record;
    record.items = items;
    record.itemCount = 2;
    record.texts = texts;
    // The two items are equal in content, so the text can be found only by the item's place in the
    // record's array. A null entry, an item outside the array and a record without texts all give
    // an empty string.
    EXPECT_EQ(LayoutItemText(record, &items[0]), "first");
    EXPECT_EQ(LayoutItemText(record, &items[1]), "");
    // An item of the chain is none of the record's.
    const LayoutItem chained = item;
    EXPECT_EQ(LayoutItemText(record, &chained), "");
    record.texts = nullptr;
    EXPECT_EQ(LayoutItemText(record, &items[0]), "");
}

TEST(KeldDlg, ClampAddRaisesToTheMinimumElseLowersToTheMaximum) {
    struct Case {
        int value;
        int delta;
        int min;
        int max;
        int result;
    };
    // The minimum is tested first and settles the result: with minimum 6 above maximum 4, a sum of
    // 5 becomes 6 and is not lowered to 4 afterwards. In the last case the sum passes the largest
    // int and must end at the maximum instead of wrapping to a negative number.
    const Case cases[] = {{5, 3, 0, 10, 8},  {9, 3, 0, 10, 10},
                          {2, -3, 0, 10, 0}, {5, 0, 6, 4, 6},
                          {5, 0, 0, 10, 5},  {2147483647, 5, 0, 2147483647, 2147483647}};
    for (const Case& c : cases) {
        EXPECT_EQ(CKeldDlg::ClampAdd(c.value, c.delta, c.min, c.max), c.result)
            << c.value << " + " << c.delta;
    }
}

// One item type with the control made for it. The width and height are the fields of the layout
// item, the expected pair is the size the control has afterwards; for some types the two differ.
struct FactoryCase {
    int type;
    std::function<std::unique_ptr<CDIB>()> make;
    int width;
    int height;
    int expectedWidth;
    int expectedHeight;
};

// Hides the control's class behind CDIB, so that one table can list different classes and a new
// object is made for each case.
template <class T>
std::function<std::unique_ptr<CDIB>()> Make() {
    return [] { return std::make_unique<T>(); };
}

// The pictures have to exist before a control is set up, since the system button takes its size
// from one of them.
class FactoryTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // Four columns of 20 x 18 for the system button; the plates' parts.
        AddNumbered(251, 80, 18, 1);
        for (int i = 0; i < 9; ++i) {
            AddNumbered(242 + i, 16, 16, 2);
        }
    }
};

TEST_F(FactoryTest, EachRowSetsUpItsControl) {
    // Most rows copy the item's size. A scroll bar is 16 wide whatever the item says, a separator
    // 2, and a system button reads its width field as a picture number: 251 is 80 x 18 in four
    // columns, hence 20 x 18. The parameter table keeps 251 as a plain width.
    const FactoryCase cases[] = {
        {0, Make<CKeldTextBtn>(), 80, 24, 80, 24},
        {2, Make<CKeldTextBtn>(), 80, 24, 80, 24},
        {5, Make<CKeldTextBtn>(), 60, 20, 60, 20},
        {43, Make<CKeldTextBtn>(), 60, 20, 60, 20},
        {7, Make<CKeldText>(), 90, 30, 90, 30},
        {12, Make<CKeldText>(), 90, 30, 90, 30},
        {15, Make<CKeldText>(), 90, 30, 90, 30},
        {20, Make<CKeldPlateCtrl>(), 50, 40, 50, 40},
        {22, Make<CKeldScrollBarCtrl>(), 30, 150, 16, 150},
        {25, Make<CDIB>(), 70, 10, 70, 10},
        {26, Make<CKeldTextPartsBtn>(), 100, 32, 100, 32},
        {29, Make<CKeldTextPartsBtn>(), 100, 32, 100, 32},
        {44, Make<CKeldTextPartsBtn>(), 100, 32, 100, 32},
        {45, Make<CKeldTextPartsBtn>(), 100, 32, 100, 32},
        {31, Make<CKeldPartsPlateText>(), 120, 24, 120, 24},
        {32, Make<CKeldBasePlateText>(), 120, 40, 120, 40},
        {33, Make<CKeldParamPlateText>(), 120, 20, 120, 20},
        {34, Make<CKeldHeaderPlateText>(), 120, 24, 120, 24},
        {35, Make<CKeldSysBtn>(), 251, 0, 20, 18},
        {36, Make<CKeldBasePlate>(), 200, 100, 200, 100},
        {37, Make<CKeldBasePlate>(), 200, 100, 200, 100},
        {38, Make<CKeldBasePlateSeparator>(), 0, 100, 2, 100},
        {39, Make<CKeldParamTable>(), 251, 120, 251, 120},
        {40, Make<CKeldStaticLink>(), 80, 16, 80, 16},
        {42, Make<CKeldStaticLink>(), 80, 16, 80, 16},
        // Codes without a row answer 1 and leave the control as it was.
        {6, Make<CKeldText>(), 80, 16, 0, 0},
        {19, Make<CKeldText>(), 80, 16, 0, 0},
        {24, Make<CKeldText>(), 80, 16, 0, 0},
        {50, Make<CKeldText>(), 80, 16, 0, 0},
    };
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<LayoutItem> items = {MakeLayoutItem(0, static_cast<std::uint8_t>(c.type), 0, 9,
                                                        0, 0, static_cast<std::uint16_t>(c.width),
                                                        static_cast<std::uint16_t>(c.height))};
        const char* texts[] = {"AB"};
        LayoutRecord record = Record(items, 0, texts);
        // The dialog has no window here: CreateItemControl needs the record and the item, not a
        // created dialog.
        TestKeldDlg dialog(&record);
        std::unique_ptr<CDIB> control = c.make();
        // The answer is 1 for types without a row as well, so it is the size that shows whether a
        // row was applied: a control left alone stays 0 x 0.
        EXPECT_EQ(dialog.CreateItemControl(control.get(), &items[0]), 1);
        EXPECT_EQ(control->GetWidth(), c.expectedWidth);
        EXPECT_EQ(control->GetHeight(), c.expectedHeight);
    }
}

// Looks at what a row passes on besides the size. Type 13 gives a text font 0 and style 3, and
// type 4 gives a button's caption font 1 and the button frame 0.
TEST_F(FactoryTest, RowsPassTheirFontStyleAndText) {
    std::vector<LayoutItem> items = {MakeLayoutItem(0, 13, 0, 9, 0, 0, 90, 30),
                                     MakeLayoutItem(0, 4, 0, 10, 0, 0, 90, 30),
                                     MakeLayoutItem(0, 27, 0, 11, 0, 0, 90, 40)};
    const char* texts[] = {"AB", "CD", nullptr};
    LayoutRecord record = Record(items, 0, texts);
    TestKeldDlg dialog(&record);
    CKeldText text;
    ASSERT_EQ(dialog.CreateItemControl(&text, &items[0]), 1);
    EXPECT_EQ(text.GetFont(), 0);
    EXPECT_EQ(text.GetStyle(), 3);
    EXPECT_EQ(text.GetRuns().size(), 2u);
    CKeldTextBtn button;
    ASSERT_EQ(dialog.CreateItemControl(&button, &items[1]), 1);
    ASSERT_NE(button.GetCaption(), nullptr);
    EXPECT_EQ(button.GetCaption()->GetFont(), 1);
    EXPECT_EQ(button.GetFrame(), 0);
    CKeldTextPartsBtn parts;
    ASSERT_EQ(dialog.CreateItemControl(&parts, &items[2]), 1);
    // The item's text is null, so a missing caption and a caption without runs are equally good
    // here.
    EXPECT_TRUE(parts.GetCaption() == nullptr || parts.GetCaption()->GetRuns().empty());
}

TEST_F(FactoryTest, AControlOfAnotherClassFailsTheDialog) {
    std::vector<LayoutItem> items = {MakeLayoutItem(0, 20, 0, 9, 0, 0, 50, 40),
                                     MakeLayoutItem(0, 36, 0, 10, 0, 0, 50, 40)};
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record);
    // A text where the row names a plate control.
    dialog.Add<CKeldText>(9);
    dialog.Add<CKeldBasePlate>(10);
    // Type 20 expects a CKeldPlateCtrl and finds a CKeldText, so the row answers 0. This is how a
    // mismatch between record and dialog class shows up, and Create below fails because of it.
    EXPECT_EQ(dialog.CreateItemControl(dialog.controls[9].get(), &items[0]), 0);
    // No control at all fails every row, the plain rectangle's too.
    for (const int type : {0, 20, 25, 39}) {
        LayoutItem item = MakeLayoutItem(0, static_cast<std::uint8_t>(type), 0, 9, 0, 0, 50, 40);
        EXPECT_EQ(dialog.CreateItemControl(nullptr, &item), 0) << type;
    }
    EXPECT_EQ(dialog.Create(), 0);
    EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
    // Puts a control of the right class under the same id. The second Create works on the same
    // object, so a failed one must leave no window and nothing that blocks another attempt.
    dialog.Add<CKeldPlateCtrl>(9);
    EXPECT_NE(dialog.Create(), 0);
}

// ---- Initialisation ---------------------------------------------------------------------

TEST_F(KeldDlgTest, TheRecordPlacesItemsInAWindowOverTheWholeScreen) {
    AddNumbered(251, 80, 18, 1);
    std::vector<LayoutItem> items = {
        MakeLayoutItem(kButtonItem, 0, 0, 11, 10, 20, 80, 24),
        MakeLayoutItem(0, 39, 0, 12, 20, 60, 200, 100),
        MakeLayoutItem(0, 35, 0, 13, 380, 4, 251, 0),
        MakeLayoutItem(0, 35, 0, 14, 360, 4, 251, 0),
        MakeLayoutItem(0, 35, 0, 15, 340, 4, 251, 0),
    };
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record);
    dialog.Add<CKeldTextBtn>(11);
    dialog.Add<CKeldParamTable>(12);
    for (int id : {13, 14, 15}) {
        dialog.Add<CKeldSysBtn>(id);
    }
    EXPECT_EQ(dialog.GetDialogId(), 560u);
    // The client rectangle starts at 0, 0 and has the record's size, 408 x 552, although the
    // window is as large as the screen. It can be asked for before Create.
    DibRect client;
    dialog.GetDialogClientRect(&client);
    EXPECT_TRUE(client == (DibRect{0, 0, 408, 552}));
    ASSERT_NE(dialog.Create(), 0);

    Rect window;
    VwGetWindowRect(dialog.GetSafeHwnd(), &window);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right, 1024);
    EXPECT_EQ(window.bottom, 768);
    // As the window starts at the screen's corner, a visual's position is the dialog's corner plus
    // the item's own: x is kDialogLeft + 10 for item 11.
    CVisualObject* button = dialog.GetItemVisual(11);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->x_, kDialogLeft + 10);
    EXPECT_EQ(button->y_, kDialogTop + 20);
    CVisualObject* table = dialog.GetItemVisual(12);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->x_, kDialogLeft + 20);
    EXPECT_EQ(table->layer_, 2);
    // System buttons are tracked in the order of their items, and there is room for two. The third
    // one is created like the others but cannot be reached by index; an index outside the range
    // gives null.
    EXPECT_EQ(dialog.GetTrackedSysBtn(0), dialog.GetItemVisual(13));
    EXPECT_EQ(dialog.GetTrackedSysBtn(1), dialog.GetItemVisual(14));
    EXPECT_EQ(dialog.GetTrackedSysBtn(2), nullptr) << "two are tracked";
    EXPECT_EQ(dialog.GetTrackedSysBtn(-1), nullptr);
    // The record itself keeps its rectangle; the window's background is
    // hidden.
    EXPECT_EQ(record.left, kDialogLeft);
    ASSERT_NE(dialog.GetBackground(), nullptr);
    EXPECT_EQ(dialog.GetBackground()->GetDrawFlags(), 1u);
    EXPECT_EQ(dialog.GetUpdateLock(), 0) << "the bracket of the initialisation is closed";
}

TEST_F(KeldDlgTest, TheDimFlagHalvesTheScreenBehind) {
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record, 1);
    dialog.Add<CKeldTextBtn>(1);
    constexpr std::uint32_t kWhite = 0x80FFFFFFu;
    // The screen is painted before Create, because the dimmed background is made from what is
    // already there.
    GetBackBuffer()->FillRect16(0, 0, 1024, 768, kWhite);
    ASSERT_NE(dialog.Create(), 0);
    ASSERT_NE(dialog.GetBackground(), nullptr);
    EXPECT_EQ(dialog.GetBackground()->GetDrawFlags(), CKeldDlg::kDimDrawFlags);
    // The expected colour is made with the same fill and blend on a single pixel, white under the
    // background colour at 128, and is then read as a 16-bit value. The test thus needs no
    // knowledge of how the blend rounds.
    CMemDIB expected;
    ASSERT_TRUE(expected.Create(16, 1, 1, nullptr, true));
    expected.FillRect16(0, 0, 1, 1, kWhite);
    expected.AlphaFillRect(0, 0, 1, 1, CDialog::kBackgroundColor, 128);
    const std::uint16_t half = LoadU16(expected.GetPixelAddress(0, 0));
    // Two points near opposite corners of the screen are read, to show that the dimming reaches
    // beyond the dialog's own 408 x 552.
    EXPECT_EQ(LoadU16(GetBackBuffer()->GetPixelAddress(900, 700)), half);
    EXPECT_EQ(LoadU16(GetBackBuffer()->GetPixelAddress(5, 5)), half);
}

// ---- Results, OK and Cancel -----------------------------------------------------------------

// A left click: the button goes down and up at one point of the screen.
void LeftClick(CKeldDlg& dialog, int x, int y) {
    const LPARAM at = MakeLParam(x, y);
    VwSendMessage(dialog.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    VwSendMessage(dialog.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
}

// The step runs inside the modal loop as the dialog's script, and the result is what DoModal
// answers once the loop has ended.
struct ResultCase {
    const char* name;
    std::uint32_t style;
    std::function<void(TestKeldDlg&)> step;
    int result;
};

class ResultTest : public KeldDlgTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultTest, ARunEndsWithItsResult) {
    const ResultCase& c = GetParam();
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24),
                                     MakeLayoutItem(kButtonItem, 0, 0, 2, 110, 20, 80, 24)};
    LayoutRecord record = Record(items, c.style);
    TestKeldDlg dialog(&record);
    dialog.Add<CKeldTextBtn>(1);
    dialog.Add<CKeldTextBtn>(2);
    dialog.script.push_back(c.step);
    EXPECT_EQ(dialog.DoModal(), c.result);
    // The window is gone by the time DoModal returns, also after a quit.
    EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultTest,
    ::testing::Values(
        ResultCase{"ClickOnOk", 0,
                   [](TestKeldDlg& d) { LeftClick(d, kDialogLeft + 20, kDialogTop + 30); }, 1},
        ResultCase{"ClickOnCancel", 0,
                   [](TestKeldDlg& d) { LeftClick(d, kDialogLeft + 120, kDialogTop + 30); }, 2},
        ResultCase{"RightClickOnAPopup", CKeldDlg::kStylePopup,
                   [](TestKeldDlg& d) {
                       // Posted, so the loop itself fetches the right click after the step has
                       // returned. On a popup it counts as Cancel, result 2.
                       VwPostMessage(d.GetSafeHwnd(), WM_RBUTTONUP, 0, MakeLParam(5, 5));
                   },
                   2},
        ResultCase{"RightClickElsewhereIsNoCancel", 0,
                   [](TestKeldDlg& d) {
                       // Sent, so it has been handled before the next line asks whether the loop
                       // still runs. The run then ends with 9, a value that neither button gives;
                       // had the click ended the loop, the 9 would not appear.
                       VwSendMessage(d.GetSafeHwnd(), WM_RBUTTONUP, 0, MakeLParam(5, 5));
                       d.EndModalLoop(d.IsInModalLoop() && d.ContinuesModal() ? 9 : 0);
                   },
                   9},
        ResultCase{"Quit", 0, [](TestKeldDlg&) { VwPostQuitMessage(4); }, -1}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

// A quit during the run ends it with -1, but the message stays in the queue for the loop outside,
// with its exit code in wParam. Taking it out with PM_REMOVE also keeps it from reaching later
// tests.
TEST_F(KeldDlgTest, QuitLeavesTheQuitMessageQueued) {
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record);
    dialog.Add<CKeldTextBtn>(1);
    dialog.script.push_back([](TestKeldDlg&) { VwPostQuitMessage(6); });
    EXPECT_EQ(dialog.DoModal(), -1);
    Msg quit{};
    ASSERT_NE(VwPeekMessage(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE), 0);
    EXPECT_EQ(quit.wParam, 6u);
}

// The act is done to the child, while the result is the parent's.
struct ChildCase {
    const char* name;
    std::function<void(TestKeldDlg&)> act;
    int parentResult;
};

class ChildTest : public KeldDlgTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(ChildTest, AChildPassesOkCancelAndRightClickToItsParent) {
    const ChildCase& c = GetParam();
    std::vector<LayoutItem> parentItems = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord parentRecord = Record(parentItems, CKeldDlg::kStylePopup);
    // The parent is a popup, because the right click passed up by the child cancels only a dialog
    // of that style.
    TestKeldDlg parent(&parentRecord);
    parent.Add<CKeldTextBtn>(1);
    std::vector<LayoutItem> childItems = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord childRecord = Record(childItems, CKeldDlg::kStyleChild);
    childRecord.id = 561;
    // The child is declared outside the step and so outlives it. That matters for the right click,
    // which reaches the parent as a posted message after the step has returned.
    TestKeldDlg child(&childRecord);
    child.Add<CKeldTextBtn>(1);
    parent.script.push_back([&](TestKeldDlg& p) {
        // The child is created inside the parent's step, so the parent's loop is already running
        // when the child passes something on to it.
        ASSERT_NE(child.CreateFrom(child.Header(), p.GetSafeHwnd(), nullptr), 0);
        ASSERT_EQ(VwGetParent(child.GetSafeHwnd()), p.GetSafeHwnd());
        c.act(child);
    });
    EXPECT_EQ(parent.DoModal(), c.parentResult);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildTest,
    ::testing::Values(ChildCase{"Ok", [](TestKeldDlg& d) { d.OnOK(); }, 1},
                      ChildCase{"Cancel", [](TestKeldDlg& d) { d.OnClose(); }, 2},
                      ChildCase{"Escape",
                                [](TestKeldDlg& d) {
                                    VwSendMessage(d.GetSafeHwnd(), WM_KEYUP, VK_ESCAPE,
                                                  static_cast<LPARAM>(0xC0000001u));
                                },
                                2},
                      ChildCase{"RightClick",
                                [](TestKeldDlg& d) {
                                    VwSendMessage(d.GetSafeHwnd(), WM_RBUTTONUP, MK_SHIFT,
                                                  MakeLParam(40, 50));
                                },
                                2}),
    [](const ::testing::TestParamInfo<ChildCase>& info) { return info.param.name; });

TEST_F(KeldDlgTest, AChildsRightClickReachesTheParentInItsCoordinates) {
    std::vector<LayoutItem> parentItems = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    // Without the popup style the parent does not take the right click as Cancel, so both windows
    // are still there for the checks at the end.
    LayoutRecord parentRecord = Record(parentItems);
    TestKeldDlg parent(&parentRecord);
    parent.Add<CKeldTextBtn>(1);
    ASSERT_NE(parent.Create(), 0);
    std::vector<LayoutItem> childItems = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord childRecord = Record(childItems, CKeldDlg::kStyleChild);
    childRecord.id = 561;
    TestKeldDlg child(&childRecord);
    child.Add<CKeldTextBtn>(1);
    ASSERT_NE(child.CreateFrom(child.Header(), parent.GetSafeHwnd(), nullptr), 0);
    VwSendMessage(child.GetSafeHwnd(), WM_RBUTTONUP, MK_SHIFT, MakeLParam(40, 50));
    EXPECT_TRUE(parent.rightClicks.empty()) << "posted, not sent";
    // The child posts the message to its parent, so it arrives with this pump pass and not before.
    Pump();
    ASSERT_EQ(parent.rightClicks.size(), 1u);
    EXPECT_EQ(parent.rightClicks[0].wParam, MK_SHIFT);
    // A position in a mouse message is relative to the window that receives it. The expected point
    // is therefore taken from the child's coordinates to the screen's and from there to the
    // parent's.
    Point expected{40, 50};
    VwClientToScreen(child.GetSafeHwnd(), &expected);
    VwScreenToClient(parent.GetSafeHwnd(), &expected);
    EXPECT_EQ(LParamX(parent.rightClicks[0].lParam), expected.x);
    EXPECT_EQ(LParamY(parent.rightClicks[0].lParam), expected.y);
    EXPECT_NE(child.GetSafeHwnd(), 0u);
}

TEST_F(KeldDlgTest, AnUnhandledCommandReachesTheMainWindowWithTheDialogsHandle) {
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 77, 10, 20, 80, 24)};
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record);
    dialog.Add<CKeldTextBtn>(77);
    // Commands in this list are handled by the dialog and go no further. 78 is in it; 79 and the
    // button's 77 are not, so those two reach the main window. The commands member records all
    // three in order.
    dialog.handled = {78};
    ASSERT_NE(dialog.Create(), 0);
    dialog.NotifyCommand(78);
    EXPECT_TRUE(MainWindowSeen().empty());
    dialog.NotifyCommand(79);
    // A click on the button goes the same way.
    LeftClick(dialog, kDialogLeft + 20, kDialogTop + 30);
    EXPECT_EQ(dialog.commands, (std::vector<int>{78, 79, 77}));
    ASSERT_EQ(MainWindowSeen().size(), 2u);
    for (const keldtest::Seen& seen : MainWindowSeen()) {
        EXPECT_EQ(seen.message, WM_COMMAND);
        // The command's id travels in wParam and the sending dialog's window handle in lParam,
        // which is how the main window can tell dialogs apart.
        EXPECT_EQ(static_cast<Hwnd>(seen.lParam), dialog.GetSafeHwnd());
    }
    EXPECT_EQ(MainWindowSeen()[0].wParam, 79u);
    EXPECT_EQ(MainWindowSeen()[1].wParam, 77u);
}

// ---- Frame clock and motion objects ------------------------------------------------------

TEST_F(KeldDlgTest, TheFrameClockRunsOneFramePerIdleStepAtMost) {
    FakeClock clock(1000);
    ScopedService<Clock> useClock(clock);
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record);
    dialog.Add<CKeldTextBtn>(1);
    ASSERT_NE(dialog.Create(), 0);
    // The first period starts at the clock's present time, 1000, and not with the first idle step.
    dialog.SetFramePeriod(50);
    clock.Advance(30);
    dialog.SetFramePeriod(0);
    EXPECT_EQ(dialog.GetFramePeriod(), 50u) << "0 leaves a running clock as it is";
    struct Step {
        std::uint32_t advance;
        int frames;
    };
    // Started at 1000: 1120 and 1240 give one frame each; then exactly one
    // period later none, one millisecond more one.
    const Step steps[] = {{90, 1}, {120, 2}, {50, 2}, {1, 3}, {10, 3}};
    // A frame is due when more than the period has passed since the last one, and time missed is
    // not made up: from 1120 to 1240 more than two periods go by, but one idle step gives one
    // frame.
    for (const Step& s : steps) {
        clock.Advance(s.advance);
        CKeldDlg& base = dialog;
        base.OnIdle();
        EXPECT_EQ(dialog.frames, s.frames) << "at " << clock.NowMs();
    }
    // Stopping sets the period to 0. Even a whole second later an idle step must give no frame.
    dialog.StopFrameClock();
    EXPECT_EQ(dialog.GetFramePeriod(), 0u);
    clock.Advance(1000);
    static_cast<CKeldDlg&>(dialog).OnIdle();
    EXPECT_EQ(dialog.frames, 3);
}

// A dialog that notes when its frames come and ends its run after five.
class FrameTimesDlg : public TestKeldDlg {
public:
    using TestKeldDlg::TestKeldDlg;
    // Notes the time before anything else, so that the entry is the moment the frame came. The
    // fifth frame ends the loop and is still passed on to the base class.
    void OnFrame() override {
        times.push_back(timeGetTime());
        if (times.size() == 5) {
            EndModalLoop(1);
        }
        TestKeldDlg::OnFrame();
    }
    std::vector<std::uint32_t> times;
};

TEST_F(KeldDlgTest, TheModalRunFramesAtEachPeriodAndSleepsFromFrameToFrame) {
    // A dialog's period and a scene's.
    for (const std::uint32_t period : {50u, 16u}) {
        SCOPED_TRACE(period);
        FakeClock clock(1000);
        ScopedService<Clock> useClock(clock);
        // Nothing in this test advances the clock by hand, so its time moves through the waits of
        // the run itself.
        sys::ScopedWholeWaits whole;
        std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
        LayoutRecord record = Record(items);
        FrameTimesDlg dialog(&record);
        dialog.Add<CKeldTextBtn>(1);
        std::uint32_t started = 0;
        // The clock is started from inside the run, and the time is noted in the same step, so
        // both refer to the same moment.
        dialog.script.push_back([&](TestKeldDlg& d) {
            d.SetFramePeriod(period);
            started = timeGetTime();
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        // Each frame once more than a whole period has passed since the
        // last, as a run that looked every millisecond had them.
        std::vector<std::uint32_t> expected;
        for (std::uint32_t k = 1; k <= 5; ++k) {
            // A frame needs more than the period, so frames are period + 1 apart. With 50 they
            // come 51, 102, 153, 204 and 255 ms after the start, with 16 at 17, 34, 51, 68 and 85.
            expected.push_back(started + k * (period + 1));
        }
        EXPECT_EQ(dialog.times, expected);
        // Two passes a frame at most (the frame, then the paint of its
        // picture) and the first ones, not one a millisecond.
        EXPECT_LE(dialog.idles, 14);
    }
}

TEST_F(KeldDlgTest, MotionObjectsAreAnimatedByTheFrames) {
    FakeClock clock(1000);
    ScopedService<Clock> useClock(clock);
    AddNumbered(900, 40, 10, 1);
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record);
    dialog.Add<CKeldTextBtn>(1);
    ASSERT_NE(dialog.Create(), 0);
    auto* sprite = new CPhasedSprite;
    ASSERT_TRUE(sprite->SetImage(900));
    sprite->SetDrawFlags(0x40);
    // One reference is taken before the sprite is handed over. After success the test does not
    // release it; the test with the full pool below, where no object is made, releases the sprite
    // itself.
    sprite->AddRef();
    // Asks for four patterns from a picture 40 wide, at 500, 400 on layer 6, with a step every 100
    // ms. The checks below show where each argument ends up.
    CMotionVO* object = dialog.AddMotionObject(sprite, 4, 1, 500, 400, 6, 0x10000, 100);
    ASSERT_NE(object, nullptr);
    // The flag word is the object's; the sprite keeps its draw mode.
    EXPECT_EQ(object->userFlags_, 0x10000u);
    EXPECT_EQ(sprite->GetDrawFlags(), 0x40u);
    EXPECT_EQ(object->x_, 500);
    EXPECT_EQ(object->y_, 400);
    EXPECT_EQ(object->layer_, 6);
    EXPECT_EQ(object->GetInterval(), 100);
    EXPECT_EQ(object->GetPatternCount(), 4);
    EXPECT_EQ(object->GetOwnerList(), dialog.GetVisualObjectList());
    const int before = object->GetFrame();
    dialog.SetFramePeriod(16);
    // The first frame starts the object's clock, a later one steps it.
    for (int i = 0; i < 2; ++i) {
        // 150 ms is longer than both the frame period of 16 and the object's interval of 100, so
        // each pass gives a frame and the second one is late enough for a step.
        clock.Advance(150);
        static_cast<CKeldDlg&>(dialog).OnIdle();
    }
    EXPECT_EQ(dialog.frames, 2);
    EXPECT_NE(object->GetFrame(), before);
}

TEST_F(KeldDlgTest, AFullPoolGivesNoMotionObject) {
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord record = Record(items);
    TestKeldDlg dialog(&record);
    std::vector<void*> taken;
    // Takes blocks until the pool answers null, which makes the next request fail whatever the
    // pool's size is. The blocks are kept, because they have to be returned at the end.
    while (void* block = MotionVOAlloc(sizeof(CMotionVO))) {
        taken.push_back(block);
    }
    auto* sprite = new CDIB;
    sprite->SetColorRect(4, 4, 0x80FFFFFFu);
    sprite->AddRef();
    EXPECT_EQ(dialog.AddMotionObject(sprite, 1, 1, 0, 0, 1, 0, 100), nullptr);
    // No object was made, so the reference taken above is still the caller's to give back.
    sprite->Release();
    // The pool is shared with the other tests, so its blocks go back or later motion objects could
    // not be made.
    for (void* block : taken) {
        MotionVOFree(block);
    }
}

// ---- Dialog pictures and help ---------------------------------------------------------------

TEST_F(KeldDlgTest, ADialogPictureIsTheTopCentreOfThePictureCutToIt) {
    AddNumbered(950, 10, 8, 3);
    struct Case {
        int width;
        int height;
        int x;
        int y;
        int expected;  // -2: index 0
    };
    // The source is 10 x 8. A target 4 wide starts at source column (10 - 4) / 2 = 3, so its pixel
    // 3, 3 is source 6, 3. A target 20 wide has margins of (20 - 10) / 2 = 5, filled with index 0
    // like the rows below the picture. At width 11 the odd pixel rounds down to no left margin, so
    // column 10 is the empty one.
    const Case cases[] = {
        {4, 4, 0, 0, Numbered(3, 3, 0)},
        {4, 4, 3, 3, Numbered(3, 6, 3)},
        {20, 30, 5, 0, Numbered(3, 0, 0)},
        {20, 30, 14, 7, Numbered(3, 9, 7)},
        {20, 30, 4, 0, -2},
        {20, 30, 15, 0, -2},
        {20, 30, 5, 8, -2},
        {11, 8, 9, 7, Numbered(3, 9, 7)},
        {11, 8, 10, 7, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << " at " << c.x << ", " << c.y);
        CMemDIB* dib = CKeldDlg::CreateDialogPicture(c.width, c.height, 950);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->GetDepth(), 8);
        EXPECT_EQ(dib->GetWidth(), c.width);
        EXPECT_EQ(dib->GetHeight(), c.height);
        // The caller owns the single reference of the new picture and has to release it, as the
        // end of the loop does.
        EXPECT_EQ(dib->GetRefCount(), 1);
        EXPECT_EQ(PaletteTag(dib), 3);
        EXPECT_EQ(At(dib, c.x, c.y), c.expected == -2 ? 0 : c.expected);
        dib->Release();
    }
    // A width of zero, a negative height and a picture number that was not added all give null and
    // no empty picture.
    EXPECT_EQ(CKeldDlg::CreateDialogPicture(0, 5, 950), nullptr);
    EXPECT_EQ(CKeldDlg::CreateDialogPicture(5, -1, 950), nullptr);
    EXPECT_EQ(CKeldDlg::CreateDialogPicture(5, 5, 951), nullptr);
}

TEST_F(KeldDlgTest, HelpShowsTheTopicOfTheDialogsLayoutId) {
    std::vector<LayoutItem> items = {MakeLayoutItem(kButtonItem, 0, 0, 1, 10, 20, 80, 24)};
    LayoutRecord record = Record(items);
    // No help installed: nothing happens.
    TestKeldDlg(&record).ShowHelp();
    keldtest::RecordingHelp help;
    // The help is found through its service and is installed for the rest of this test; the call
    // before it ran with none.
    ScopedService<IDialogHelp> useHelp(help);
    struct Case {
        std::uint32_t dialogId;
        std::vector<int> shown;
    };
    // Topic 0 is a real topic, so {0} for dialog 210 differs from {}, where nothing is shown. An
    // id without a topic, 999, is ignored. The last case has 210 in its low 16 bits and must show
    // nothing, so the whole id is compared.
    const Case cases[] = {
        {560, {18}}, {210, {0}}, {466, {45}}, {718, {73}}, {999, {}}, {0x10000 + 210, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogId);
        // One help object serves the whole table, so the topics of the previous case are removed
        // first.
        help.shown.clear();
        record.id = c.dialogId;
        TestKeldDlg dialog(&record);
        dialog.ShowHelp();
        EXPECT_EQ(help.shown, c.shown);
    }
}

}  // namespace
