// The framework dialog: creation from its template, items and their states,
// radio runs and toggles, press, hover and drag with the mouse, focus, Tab,
// Enter and Escape, edit fields fed by typed text, and the modal run with
// its ends.

#include <SDL.h>

#include <string>
#include <vector>

#include "framework/pump_pass_hook.h"
#include "platform/diagnostics.h"
#include "platform/service.h"
#include "platform/window/caret.h"
#include "platform/window/sdl_window.h"
#include "tests/framework/dialog_fixture.h"

using namespace platform;
using namespace dialogtest;

namespace {

// These tests drive a dialog through its template, the window messages sent to it and the scripted
// idle steps of a modal run, then read back item states, focus, commands and results. In most of
// them a vector of items is wrapped in a template, a TestDialog is created from it, and the lists
// the dialog records (commands, pressed, drags, backgroundDowns) show which handlers ran. Modal
// tests queue their steps in script before DoModal, because that call returns only when the run is
// over. Mouse, keyboard, capture and edit state is shared by the whole process, so an outcome is
// checked there as well as on the dialog.
constexpr std::uint32_t kRadio = 0x02000000u | kItemButton;
// Unlike a radio button, this one flips its own check at each release and belongs to no run.
constexpr std::uint32_t kToggle = 0x01000000u | kItemButton;

// The centre of an item placed at (x, y).
Point At(int x, int y = 10) {
    // Half the size is added to the corner, so the point stays inside the item whatever the item
    // size is.
    return {x + kItemWidth / 2, y + kItemHeight / 2};
}

// Creation is checked from one template that holds a plain object, a button, two radio buttons, an
// edit field and a drag item. Item 50 comes first but has no flags, so the focus must pass over it
// and land on button 11.
TEST_F(DialogTest, CreationMakesTheItemsAndFocusesTheFirstFocusable) {
    std::vector<DialogItem> items = {Item(0, 50, 10),          Item(kItemButton, 11, 60),
                                     Item(kRadio, 21, 110),    Item(kRadio, 22, 160),
                                     Item(kItemEdit, 31, 210), Item(kItemDrag, 41, 10, 50)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(dialog.starts, 1);
    EXPECT_EQ(app_->GetDocument()->GetViewById(0x7001), &dialog);
    // Two focuses are involved: the window focus goes to the dialog itself, and the dialog keeps
    // track of the focused item on its own.
    EXPECT_EQ(VwGetFocus(), dialog.GetSafeHwnd());

    struct Expected {
        int id;
        std::int32_t tag;
        int layer;
    };
    // The tag follows the kind of item, and a radio button counts as a button. The plain object
    // has tag 0 and layer 4, while the items that take input share layer 3.
    for (const Expected& e :
         {Expected{50, 0, 4}, Expected{11, kTagButton, 3}, Expected{21, kTagButton, 3},
          Expected{31, kTagEdit, 3}, Expected{41, kTagDrag, 3}}) {
        SCOPED_TRACE(e.id);
        CVisualObject* object = dialog.GetItemVisual(e.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->tag_, e.tag);
        EXPECT_EQ(object->layer_, e.layer);
        // The visual object points back to its item, which is how code holding only the object can
        // reach the item's id and flags.
        EXPECT_EQ(object->userData_, dialog.FindItem(e.id));
    }
    // The check the creation gives the first radio item is cleared again
    // when the items are made: the game's dialogs check theirs on opening.
    EXPECT_EQ(dialog.IsItemChecked(21), 0);
    EXPECT_EQ(dialog.GetFocusItemId(), 11);
    // The whole frame value is compared, not one bit, so a stray check, hover or press state would
    // fail here too.
    EXPECT_EQ(Frame(dialog, 11), kStateFocused);
    EXPECT_EQ(dialog.GetItemFlags(31), kItemEdit);
}

// One of two ways for an item to fail: missingImage true withholds the item's image, false makes
// the creation of its control fail.
struct FailCase {
    const char* name;
    bool missingImage;
};

class DialogFailTest : public DialogTest, public ::testing::WithParamInterface<FailCase> {};

// A creation that fails part of the way has to undo itself. Item 12 is the second of two
// good-looking items, and after the failure there may be no window handle, no extra window in the
// paint order and, for a modal run, no pass of the loop.
TEST_P(DialogFailTest, AnItemWithoutImageOrControlLeavesNoWindowAndRunsNoLoop) {
    std::vector<DialogItem> items = {Item(kItemButton, 11, 60), Item(kItemButton, 12, 110)};
    DialogTemplate t = Template(items);
    // Taken before any dialog exists, so that an equal value after the failed Create shows that no
    // window stayed behind.
    const uint32_t windowsBefore = BuildPaintOrder();
    {
        // The inner block ends this dialog's life before a second one is built from the same
        // template.
        TestDialog dialog(&t);
        (GetParam().missingImage ? dialog.missingImageId : dialog.refusedControlId) = 12;
        EXPECT_EQ(dialog.Create(), 0);
        EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
        EXPECT_EQ(BuildPaintOrder(), windowsBefore);
    }

    // Run modally, it gives 0 at once and the windows under it come back.
    const Hwnd pane = app_->GetDocument()->GetViewById(CGameDoc::kFirstPaneId)->GetSafeHwnd();
    TestDialog dialog(&t);
    (GetParam().missingImage ? dialog.missingImageId : dialog.refusedControlId) = 12;
    EXPECT_EQ(dialog.DoModal(), 0);
    // No idle round was counted, so DoModal left before entering its loop rather than ending it
    // early.
    EXPECT_EQ(dialog.idles, 0);
    // A modal run disables the windows under it, so a failure on the way in must leave both the
    // pane and the main window enabled, or the program would take no more input.
    EXPECT_NE(VwIsWindowEnabled(pane), 0);
    EXPECT_NE(VwIsWindowEnabled(VwGetMainWindow()), 0);
}

// A document whose only difference is the answer it gives when a view's background is set, used to
// make creation fail after the items' own checks have nothing to object to.
class RefusingDoc : public CGameDoc {
public:
    // Keeps the background as a document does, and answers no.
    int SetBackground(CDIB* sprite, std::int32_t viewId) override {
        // The base still does its work, so the dialog has to clean up after a background that was
        // really handed over.
        CGameDoc::SetBackground(sprite, viewId);
        return 0;
    }
};

// The 0 from SetBackground must travel up through CreateFrom, and the window made by then must be
// gone again.
TEST_F(DialogTest, ADocumentThatRefusesTheViewLeavesNoWindow) {
    std::vector<DialogItem> items = {Item(kItemButton, 11, 60)};
    DialogTemplate t = Template(items);
    const uint32_t windowsBefore = BuildPaintOrder();
    // Declared before the dialog, so it is destroyed after it and the dialog never outlives the
    // document it was given.
    RefusingDoc document;
    TestDialog dialog(&t);
    EXPECT_EQ(dialog.CreateFrom(&t, 0, &document), 0);
    EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
    EXPECT_EQ(BuildPaintOrder(), windowsBefore);
    // The start handler belongs to a dialog that was fully created, so it must not have run here.
    EXPECT_EQ(dialog.starts, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogFailTest,
                         ::testing::Values(FailCase{"NoImage", true}, FailCase{"NoControl", false}),
                         [](const ::testing::TestParamInfo<FailCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores, and each must be unique in
                             // the suite.
                             return info.param.name;
                         });

// A run is a row of neighbouring radio items. Here 21 to 24 form one, the ordinary button 11 ends
// it, and 25 starts another, so checking in one run must not touch the other.
TEST_F(DialogTest, RadioRunChecksThePressedOneAndUnchecksTheEnabledRest) {
    std::vector<DialogItem> items = {Item(kRadio, 21, 10),       Item(kRadio, 22, 60),
                                     Item(kRadio, 23, 110),      Item(kRadio, 24, 160),
                                     Item(kItemButton, 11, 210), Item(kRadio, 25, 260)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    // The order matters: 24 is checked and then disabled before 21 is checked. Were it still
    // enabled, checking 21 would clear it.
    dialog.CheckItem(24);
    dialog.EnableItem(24, false);
    dialog.CheckItem(21);
    dialog.CheckItem(25);
    EXPECT_EQ(dialog.IsItemChecked(24), 1) << "disabled: the run leaves it alone";

    // Button 21 is already checked. The press is swallowed whole: no command, no press report, and
    // no background press either.
    Click(dialog, At(10).x, At(10).y);
    EXPECT_TRUE(dialog.commands.empty()) << "a checked radio button ignores a press";
    EXPECT_TRUE(dialog.pressed.empty());
    EXPECT_TRUE(dialog.backgroundDowns.empty());
    EXPECT_EQ(dialog.IsItemChecked(21), 1);

    // Pressing 22 moves the check within the run: 22 goes to 1 and 21 to 0, 23 was never checked,
    // the disabled 24 keeps its check, and 25 lies beyond the button that ends the run.
    Click(dialog, At(60).x, At(60).y);
    EXPECT_EQ(dialog.commands, std::vector<int>{22});
    EXPECT_EQ(dialog.IsItemChecked(22), 1);
    // Only the check bit is looked at, since the click may leave focus or hover bits in the same
    // value.
    EXPECT_NE(Frame(dialog, 22) & kStateChecked, 0);
    EXPECT_EQ(dialog.IsItemChecked(21), 0);
    EXPECT_EQ(Frame(dialog, 21) & kStateChecked, 0);
    EXPECT_EQ(dialog.IsItemChecked(23), 0);
    EXPECT_EQ(dialog.IsItemChecked(24), 1);
    EXPECT_EQ(dialog.IsItemChecked(25), 1) << "another run";
}

// One item to click and the state it is put in first. backgroundDown tells whether the click
// should be handed to the deriver as a press on the background.
struct PressCase {
    const char* name;
    std::uint32_t flags;
    bool checked;
    bool disabled;
    bool backgroundDown;
};

class DialogPressTest : public DialogTest, public ::testing::WithParamInterface<PressCase> {};

// An item that refuses a press still covers the background: the click must vanish, not fall
// through. Only the object without flags lets it reach the background handler.
TEST_P(DialogPressTest, APressOnAnItemThatCannotBePressedIsNoBackgroundPress) {
    const PressCase& c = GetParam();
    // Button 11 takes the focus at creation, so a refused press on 21 that wrongly moved the focus
    // would show.
    std::vector<DialogItem> items = {Item(kItemButton, 11, 60), Item(c.flags, 21, 110)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    // An unchecked radio button would accept the press, so that case needs the check set
    // beforehand.
    if (c.checked) {
        dialog.CheckItem(21);
    }
    if (c.disabled) {
        dialog.EnableItem(21, false);
    }
    Click(dialog, At(110).x, At(110).y);
    EXPECT_EQ(dialog.backgroundDowns.size(), c.backgroundDown ? 1u : 0u);
    EXPECT_EQ(dialog.GetFocusItemId(), 11);
    EXPECT_TRUE(dialog.pressed.empty());
    EXPECT_TRUE(dialog.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogPressTest,
    ::testing::Values(PressCase{"CheckedRadio", kRadio, true, false, false},
                      PressCase{"DisabledButton", kItemButton, false, true, false},
                      PressCase{"DisabledDragItem", kItemDrag, false, true, false},
                      PressCase{"DisabledEditField", kItemEdit, false, true, false},
                      PressCase{"PlainObject", 0, false, false, true}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return info.param.name; });

// The state changes at the release, and only when the mouse is still over the item. Two full
// clicks take the check from 0 to 1 and back to 0, each sending command 12.
TEST_F(DialogTest, ToggleFlipsAtEachReleaseOverItAndNotOffIt) {
    std::vector<DialogItem> items = {Item(kToggle, 12, 60)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    const Point on = At(60);
    Click(dialog, on.x, on.y);
    EXPECT_EQ(dialog.IsItemChecked(12), 1);
    Click(dialog, on.x, on.y);
    EXPECT_EQ(dialog.IsItemChecked(12), 0);
    EXPECT_EQ(dialog.commands, (std::vector<int>{12, 12}));

    // Pressed on the toggle but released at (300, 300): the check stays 0 and the command count
    // stays at 2, so leaving the item cancels the press.
    Mouse(dialog, WM_LBUTTONDOWN, on.x, on.y);
    Mouse(dialog, WM_MOUSEMOVE, 300, 300);
    Mouse(dialog, WM_LBUTTONUP, 300, 300);
    EXPECT_EQ(dialog.IsItemChecked(12), 0);
    EXPECT_EQ(dialog.commands.size(), 2u);
}

// While the button of the mouse is held, the pressed look follows the mouse off the item and back
// onto it, and the command waits for a release over the item.
TEST_F(DialogTest, DraggingOffAPressedButtonLiftsItAndBackPressesIt) {
    std::vector<DialogItem> items = {Item(kItemButton, 11, 60), Item(0, 50, 200, 200)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    const Point on = At(60);
    Mouse(dialog, WM_LBUTTONDOWN, on.x, on.y);
    EXPECT_EQ(dialog.pressed, std::vector<int>{11});
    EXPECT_NE(Frame(dialog, 11) & kStateDown, 0);
    // The capture keeps the moves coming once the mouse has left the item, which the lift and the
    // later second press depend on.
    EXPECT_TRUE(dialog.IsMouseCaptured());
    Mouse(dialog, WM_MOUSEMOVE, 300, 300);
    EXPECT_EQ(Frame(dialog, 11) & kStateDown, 0);
    // While the mouse is off the button no object counts as pressed, so a release there would have
    // nothing to fire.
    EXPECT_EQ(dialog.GetPressedObject(), nullptr);
    // Coming back with the button still held restores the press without a new button-down message,
    // and the hover state with it.
    Mouse(dialog, WM_MOUSEMOVE, on.x, on.y);
    EXPECT_NE(Frame(dialog, 11) & kStateDown, 0);
    EXPECT_NE(Frame(dialog, 11) & kStateHover, 0);
    Mouse(dialog, WM_LBUTTONUP, on.x, on.y);
    // One command for the whole gesture, however often the mouse left and returned.
    EXPECT_EQ(dialog.commands, std::vector<int>{11});
    EXPECT_EQ(Frame(dialog, 11) & kStateDown, 0);

    // A press on an object that is no item goes to the deriver.
    Mouse(dialog, WM_LBUTTONDOWN, 210, 210);
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(dialog.backgroundDowns.size(), 1u);
    EXPECT_EQ(dialog.backgroundDowns[0].x, 210);
}

// When the main window is deactivated in the middle of a press, everything the press held must be
// given up: the pressed object, the item focus and the mouse capture.
TEST_F(DialogTest, LosingTheActivationLetsAPressGo) {
    std::vector<DialogItem> items = {Item(kItemButton, 11, 60)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    // The deactivation is sent to the main window, so this dialog has to be the active view for it
    // to be affected.
    ASSERT_EQ(GetMainFrame()->GetActiveView(), &dialog);
    Mouse(dialog, WM_LBUTTONDOWN, At(60).x, At(60).y);
    ASSERT_NE(dialog.GetPressedObject(), nullptr);
    VwSendMessage(VwGetMainWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(dialog.GetPressedObject(), nullptr);
    // An id of -1 stands for no focused item.
    EXPECT_EQ(dialog.GetFocusItemId(), -1);
    EXPECT_FALSE(dialog.IsMouseCaptured());
    // Checked at the window system as well as at the dialog, since a capture left there would keep
    // other windows from getting the mouse.
    EXPECT_EQ(VwGetCapture(), 0u);
    // The button is released over the same item where it went down, so only the forgotten press
    // can explain why no command follows.
    Mouse(dialog, WM_LBUTTONUP, At(60).x, At(60).y);
    EXPECT_TRUE(dialog.commands.empty()) << "the release of a press let go fires nothing";
}

// Moves without a button held carry the hover state from item to item. The previous item must lose
// its bit each time, and over no item the hover id is -1.
TEST_F(DialogTest, HoverShowsOnTheItemUnderTheMouse) {
    std::vector<DialogItem> items = {Item(kItemButton, 11, 60), Item(kItemButton, 12, 110)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    Mouse(dialog, WM_MOUSEMOVE, At(110).x, At(110).y);
    EXPECT_EQ(dialog.GetHoverId(), 12);
    EXPECT_NE(Frame(dialog, 12) & kStateHover, 0);
    // Hovering takes the capture too, so that the move which leaves the item is still delivered;
    // it is given back once the mouse is over nothing.
    EXPECT_TRUE(dialog.IsMouseCaptured());
    Mouse(dialog, WM_MOUSEMOVE, At(60).x, At(60).y);
    EXPECT_EQ(dialog.GetHoverId(), 11);
    EXPECT_EQ(Frame(dialog, 12) & kStateHover, 0);
    Mouse(dialog, WM_MOUSEMOVE, 300, 300);
    EXPECT_EQ(dialog.GetHoverId(), -1);
    EXPECT_EQ(Frame(dialog, 11) & kStateHover, 0);
    EXPECT_FALSE(dialog.IsMouseCaptured());
}

// A drag item reports at the press and at each move while held. The item's left edge is at 10, so
// a press at x = 25 gives offset 15, a move to 10 gives 0, and a move to 10 + kItemWidth gives
// kItemWidth.
TEST_F(DialogTest, DragReportCarriesTheOffsetInTheItem) {
    std::vector<DialogItem> items = {Item(kItemDrag, 41, 10, 50)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    Mouse(dialog, WM_LBUTTONDOWN, 25, 60);
    Mouse(dialog, WM_MOUSEMOVE, 10, 60);
    Mouse(dialog, WM_MOUSEMOVE, 10 + kItemWidth, 60);
    Mouse(dialog, WM_LBUTTONUP, 10 + kItemWidth, 60);
    // The release adds no report of its own, so press and two moves make three; the loop below
    // relies on that count for its indexes.
    ASSERT_EQ(dialog.drags.size(), 3u);
    const WPARAM offsets[] = {15, 0, kItemWidth};
    for (size_t i = 0; i < 3; ++i) {
        // The offset sits in the upper 16 bits of wParam and the lower part is 4 in each report,
        // while lParam carries the item's id.
        EXPECT_EQ(dialog.drags[i].wParam, (offsets[i] << 16) | 4) << i;
        EXPECT_EQ(dialog.drags[i].lParam, 41);
    }
    EXPECT_EQ(dialog.commands, std::vector<int>{41}) << "a drag item fires when released";
}

// Enter works like a mouse press in two halves: key down presses the focused button and shows it
// down, key up sends the command.
TEST_F(DialogTest, EnterOnAFocusedButtonSendsItsCommandAtKeyUp) {
    std::vector<DialogItem> items = {Item(kItemButton, 11, 60), Item(kItemButton, 12, 110)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    ASSERT_EQ(dialog.SetFocusItem(12), 1);
    // Sent alone, without the key up, so that the state between the two halves can be checked.
    Send(dialog, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(dialog.commands.empty());
    EXPECT_EQ(dialog.pressed, std::vector<int>{12});
    EXPECT_NE(Frame(dialog, 12) & kStateDown, 0);
    Send(dialog, WM_KEYUP, VK_RETURN, 1);
    EXPECT_EQ(dialog.commands, std::vector<int>{12});

    // A disabled button neither presses nor fires.
    dialog.EnableItem(11, false);
    EXPECT_NE(Frame(dialog, 11) & kStateDisabled, 0);
    Click(dialog, At(60).x, At(60).y);
    dialog.SetFocusItem(11);
    // The command list still holds the single 12 from before, so neither the click nor the Enter
    // added anything for button 11.
    Key(dialog, VK_RETURN);
    EXPECT_EQ(dialog.commands, std::vector<int>{12});
}

// The same key does two things depending on the field. In 31 Enter moves the focus to 32; in 32 it
// goes into the text as a line feed and the focus stays.
TEST_F(DialogTest, EnterInASingleLineFieldMovesTheFocusOnAndInAMultiLineOneTypes) {
    std::vector<DialogItem> items = {Item(kItemEdit, 31, 10), Item(kItemEdit, 32, 110),
                                     Item(kItemButton, 11, 210)};
    // The only difference between the two fields: this value makes 32 take several lines, while 31
    // stays a single-line field.
    items[1].data = 2;
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(dialog.GetFocusItemId(), 31);
    // Focusing a field at creation also starts its editing, without any click.
    EXPECT_TRUE(GetImeMgr().IsEditing());
    Key(dialog, VK_RETURN);
    EXPECT_EQ(dialog.GetFocusItemId(), 32);
    Key(dialog, VK_RETURN);
    EXPECT_EQ(dialog.GetFocusItemId(), 32);
    EXPECT_EQ(dialog.Edit(32)->GetText(), "\n");
    // Button 11 is the next item after 32, so an Enter that travelled too far would show up as its
    // command.
    EXPECT_TRUE(dialog.commands.empty());
}

// Going forward from 11, Tab passes 12 because of kItemNoTab and 50 because it has no flags, so
// the order is 31, 13 and then around to 11 again.
TEST_F(DialogTest, TabSkipsItemsMarkedSoAndWraps) {
    std::vector<DialogItem> items = {
        Item(kItemButton, 11, 10), Item(kItemButton | kItemNoTab, 12, 60), Item(kItemEdit, 31, 110),
        Item(0, 50, 210), Item(kItemButton, 13, 260)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    ASSERT_EQ(dialog.GetFocusItemId(), 11);
    const int forward[] = {31, 13, 11};
    for (int id : forward) {
        Key(dialog, VK_TAB);
        EXPECT_EQ(dialog.GetFocusItemId(), id);
    }
    // The dialog reads Shift from SDL's modifier state, not from the key message, so it is set
    // around the key and cleared at once; left set, later Tabs would go backwards.
    SDL_SetModState(KMOD_LSHIFT);
    Key(dialog, VK_TAB);
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(dialog.GetFocusItemId(), 13) << "Shift goes back, wrapping";

    // From 11 the next stop would be 31. With 31 hidden as well as 12 marked, the focus goes
    // straight to 13.
    dialog.SetFocusItem(11);
    dialog.HideItem(31);
    EXPECT_EQ(dialog.IsItemShown(31), 0);
    Key(dialog, VK_TAB);
    EXPECT_EQ(dialog.GetFocusItemId(), 13) << "a hidden item takes no focus";
    dialog.ShowItem(31);
    EXPECT_EQ(dialog.IsItemShown(31), 1);
    // Hidden again on purpose, so that the destruction below meets an object that is not shown.
    dialog.HideItem(31);
    // Destruction deletes the hidden object too (the leak check sees it).
    dialog.DestroyWindow();
    // After destruction a lookup gives null instead of a stale object.
    EXPECT_EQ(dialog.GetItemVisual(11), nullptr);
}

// A field disabled while it is being edited must still stop editing when its dialog goes, or the
// input manager would keep referring to a field whose window is gone.
TEST_F(DialogTest, TheEditingOfAFocusedFieldEndsWithTheDialogEvenWhenItWasDisabled) {
    std::vector<DialogItem> items = {Item(kItemEdit, 31, 10)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    ASSERT_TRUE(dialog.Edit(31)->IsEditing());
    dialog.EnableItem(31, false);
    dialog.DestroyWindow();
    EXPECT_FALSE(GetImeMgr().IsEditing());
    Point caret;
    // The caret belongs to the editing as well: asking for its position has to fail afterwards.
    EXPECT_FALSE(sys::GetCaretPos(&caret));
}

// Only one field can be edited at a time. A modal dialog on top takes the editing from the field
// below, and closing it must give the editing back without a click or a Tab.
TEST_F(DialogTest, AFieldEditsAgainWhenADialogOverItCloses) {
    std::vector<DialogItem> outerItems = {Item(kItemEdit, 31, 10)};
    DialogTemplate outerTemplate = Template(outerItems);
    TestDialog outer(&outerTemplate);
    ASSERT_NE(outer.Create(), 0);
    ASSERT_TRUE(outer.Edit(31)->IsEditing());

    std::vector<DialogItem> innerItems = {Item(kItemEdit, 32, 10)};
    DialogTemplate innerTemplate = Template(innerItems);
    // A view of its own: the dialogs stand at once.
    innerTemplate.viewId = outerTemplate.viewId + 1;
    innerTemplate.viewId = 0x7002;
    TestDialog inner(&innerTemplate);
    // Starts false, so a script step that never runs fails the test instead of passing unnoticed.
    bool innerEdited = false;
    inner.script.push_back([&](TestDialog& d) {
        // Both halves are needed: the inner field has taken the editing and the outer one has let
        // it go. It is recorded here because the state exists only during the run.
        innerEdited = d.Edit(32)->IsEditing() && !outer.Edit(31)->IsEditing();
        Send(d, WM_CHAR, 'i', 1);
        d.EndModalLoop(1);
    });
    EXPECT_EQ(inner.DoModal(), 1);
    EXPECT_TRUE(innerEdited);
    // The run has destroyed the inner window, yet the typed text can still be read from the field.
    EXPECT_EQ(inner.Edit(32)->GetText(), "i");

    EXPECT_TRUE(outer.Edit(31)->IsEditing());
    // A typed character proves that the outer field really receives input again, not merely that
    // it says it is editing.
    Send(outer, WM_CHAR, 'o', 1);
    EXPECT_EQ(outer.Edit(31)->GetText(), "o");
}

// A deriver that leaves its window to the base's destructor while the
// field it owns goes first.
class CarelessDialog : public CDialog {
public:
    // Both images are set up here because the dialog asks for them through GetItemImage while it
    // is being created.
    explicit CarelessDialog(DialogTemplate* dialogTemplate) : CDialog(dialogTemplate) {
        edit.SetColorRect(kItemWidth, kItemHeight, 0x80202020u);
        edit.SetInputLimits(8, -1, 1);
        edit.SetEditWindow(VwGetRealMainWnd(), 0, 0);
        button.SetColorRect(kItemWidth, kItemHeight, 0x80404040u);
    }
    CDIB* GetItemImage(int id) override {
        // Every id other than 31 gets the same sprite, so items 11 and 12 share one. The casts
        // give both branches the common base type the conditional needs.
        return id == 31 ? static_cast<CDIB*>(&edit) : static_cast<CDIB*>(&button);
    }
    // No control is made; the nonzero answer lets the creation go on.
    int CreateItemControl(CDIB*, DialogItem*) override { return 1; }
    CVisualObjectList* GetVisualObjectList() override {
        return GetGameDocument()->GetObjectList(viewId_);
    }

    // Members are destroyed in reverse order before the base destructor runs: first button, then
    // edit, then CDialog, which by then must not touch either of them.
    CEditCtrl edit;
    CButtonSprite button;
};

// Keeps a copy of each diagnostic in order, so a test can count them and look at their severity
// after the objects that caused them are gone.
class DiagnosticRecorder : public IDiagnosticSink {
public:
    void Report(const Diagnostic& d) override { seen.push_back(d); }
    std::vector<Diagnostic> seen;
};

// The dialog is deleted without DestroyWindow while a field is being edited and one item is
// hidden. The base must close the window, end the editing, empty the object list and report one
// warning, all without using the destroyed images.
TEST_F(DialogTest, ADialogDeletedWithItsWindowAliveLetsGoOfItsItemsSafely) {
    std::vector<DialogItem> items = {Item(kItemEdit, 31, 10), Item(kItemButton, 11, 110),
                                     Item(kItemButton, 12, 160)};
    DialogTemplate t = Template(items);
    // Declared before the service that refers to it, so it is still there when that service is
    // taken down.
    DiagnosticRecorder recorder;
    ScopedService<IDiagnosticSink> useRecorder(recorder);
    auto dialog = std::make_unique<CarelessDialog>(&t);
    ASSERT_NE(dialog->Create(), 0);
    // Adds a hidden item to the visible ones, so both kinds have to be let go.
    dialog->HideItem(12);
    ASSERT_TRUE(dialog->edit.IsEditing());
    // The handle is copied out because the dialog cannot be asked for it after the reset.
    const Hwnd window = dialog->GetSafeHwnd();
    dialog.reset();
    EXPECT_EQ(VwIsWindow(window), 0);
    EXPECT_FALSE(GetImeMgr().IsEditing());
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].severity, Severity::kWarning);
    // The document's list of the view is left empty, not with objects that
    // show freed images.
    CVisualObjectList* list = app_->GetDocument()->FindObjectList(0x7001);
    // Either outcome will do: the list may have been removed with the view or be left there
    // without objects.
    EXPECT_TRUE(list == nullptr || list->GetObjects().empty());
}

// SDL delivers typed text as UTF-8, while the field keeps Big5. The event's text is 4 bytes long,
// 3 for the first character and 1 for the letter; the field ends up with 3 bytes, A4 A4 and the
// letter.
TEST_F(DialogTest, TypedTextFromSdlReachesTheFocusedFieldAsOneCharacter) {
    std::vector<DialogItem> items = {Item(kItemEdit, 31, 10)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    ASSERT_EQ(dialog.GetFocusItemId(), 31);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event has to name the real window, the one SDL knows, to be taken as text typed into
    // this program.
    e.text.windowID = SDL_GetWindowID(sys::GetSdlWindow(real_));
    SDL_strlcpy(e.text.text, "中a", sizeof(e.text.text));
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Msg buffer;
    // One pass of the pump takes the event from SDL's queue to the focused field.
    EXPECT_EQ(VirtualPumpMessages(&buffer), 1);
    // The expected text is split into two literals because a hex escape takes in every hex digit
    // that follows, and the letter a is one.
    EXPECT_EQ(dialog.Edit(31)->GetText(),
              "\xA4\xA4"
              "a");
    // The cursor counts bytes, not characters: 2 for the double-byte character and 1 for the
    // letter.
    EXPECT_EQ(GetImeMgr().GetCursor(), 3);
}

// Id 99 is not in the template. Each operation answers 0 and leaves the rest alone, so a caller
// may try an id without looking it up first.
TEST_F(DialogTest, OperationsOnAnUnknownItemChangeNothing) {
    std::vector<DialogItem> items = {Item(kItemButton, 11, 10)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(dialog.EnableItem(99, false), 0);
    EXPECT_EQ(dialog.CheckItem(99), 0);
    EXPECT_EQ(dialog.UncheckItem(99), 0);
    EXPECT_EQ(dialog.HideItem(99), 0);
    EXPECT_EQ(dialog.ShowItem(99), 0);
    EXPECT_EQ(dialog.MoveItem(99, 1, 1), 0);
    // The failed call must not drop the focus that 11 already has, which the last check confirms.
    EXPECT_EQ(dialog.SetFocusItem(99), 0);
    EXPECT_EQ(dialog.GetItemFlags(99), 0u);
    EXPECT_EQ(dialog.GetFocusItemId(), 11);
}

// Items added one by one are numbered after those of the template: index 0 is item 11, index 1 is
// the first added and index 2 the second.
TEST_F(DialogTest, ExtraItemsFollowTheTemplateOldestFirst) {
    std::vector<DialogItem> items = {Item(kItemButton, 11, 10)};
    DialogTemplate t = Template(items);
    // The extra items outlive the dialog, which reads them as it closes.
    DialogItemLink first{Item(kItemButton, 61, 60), nullptr};
    DialogItemLink second{Item(kItemButton, 62, 110), nullptr};
    TestDialog dialog(&t);
    // Each call returns the link added before it, or null when there was none, so the second call
    // gives back the first link.
    EXPECT_EQ(dialog.AddItemTemplate(&first), nullptr);
    EXPECT_EQ(dialog.AddItemTemplate(&second), &first);
    // The images have to be there before Create, since an item without one makes the creation
    // fail.
    dialog.AddImageFor(first.item);
    dialog.AddImageFor(second.item);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(dialog.CountItems(), 3);
    EXPECT_EQ(dialog.GetItem(1), &first.item);
    EXPECT_EQ(dialog.GetItem(2), &second.item);
    EXPECT_EQ(dialog.IndexOfItem(&second.item), 2);
    // A click shows that an added item is fully working, not just counted.
    Click(dialog, At(110).x, At(110).y);
    EXPECT_EQ(dialog.commands, std::vector<int>{62});
}

// ---- Modal runs ---------------------------------------------------------------

struct ModalCase {
    const char* name;
    // True gives the dialog the buttons 1 and 2, false only a plain object that can neither take
    // the focus nor be pressed.
    bool buttons;
    // What the script does on the first idle.
    std::function<void(TestDialog&)> step;
    // The value DoModal has to return once the step has taken effect.
    int result;
};

// The messages are posted, not sent, so the loop that is running fetches them itself. Both halves
// are needed, because a button sends its command at the key up. As in a Win32 key-up message, the
// second has the top two bits of lParam set.
void PostKey(uint32_t key) {
    sys::PostMessage(VwGetRealMainWnd(), WM_KEYDOWN, key, 1);
    sys::PostMessage(VwGetRealMainWnd(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

class DialogModalTest : public DialogTest, public ::testing::WithParamInterface<ModalCase> {};

// However a run ends, the caller must get the right result and find the dialog out of its loop
// with its window gone.
TEST_P(DialogModalTest, RunEndsWithItsResult) {
    const ModalCase& c = GetParam();
    std::vector<DialogItem> withButtons = {Item(kItemButton, 1, 10), Item(kItemButton, 2, 60)};
    std::vector<DialogItem> plain = {Item(0, 50, 10)};
    DialogTemplate t = Template(c.buttons ? withButtons : plain);
    TestDialog dialog(&t);
    // The step runs on the first idle round, when the window exists and the loop is already
    // turning; anything it posts is handled in later passes.
    dialog.script.push_back(c.step);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_FALSE(dialog.IsInModalLoop());
    EXPECT_FALSE(dialog.ContinuesModal());
    EXPECT_EQ(dialog.GetSafeHwnd(), 0u) << "the run destroys the window";
}

// Results 1 and 2 are the ids of the two buttons. Escape and a close message give 2 just as button
// 2 does, Enter with nothing to press gives 1, and a deriver may end the run with a number of its
// own, here 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogModalTest,
    ::testing::Values(
        ModalCase{"EnterOnTheOkButton", true, [](TestDialog&) { PostKey(VK_RETURN); }, 1},
        ModalCase{"EnterOnTheCancelButton", true,
                  [](TestDialog& d) {
                      // Creation puts the focus on button 1, so it has to be moved for Enter to
                      // reach button 2.
                      d.SetFocusItem(2);
                      PostKey(VK_RETURN);
                  },
                  2},
        ModalCase{"EnterWithoutButtonsOrFocus", false, [](TestDialog&) { PostKey(VK_RETURN); }, 1},
        ModalCase{"Escape", true, [](TestDialog&) { PostKey(VK_ESCAPE); }, 2},
        ModalCase{"CloseMessage", true,
                  [](TestDialog& d) { VwPostMessage(d.GetSafeHwnd(), WM_CLOSE, 0, 0); }, 2},
        ModalCase{"ClickOnTheOkButton", true,
                  [](TestDialog&) {
                      // Real client coordinates: the dialog is at (100, 100).
                      const LPARAM at = MakeLParam(100 + At(10).x, 100 + At(10).y);
                      // Posted to the real window, so the click passes through the conversion to
                      // the dialog's own coordinates, which messages sent straight to the dialog
                      // skip.
                      sys::PostMessage(VwGetRealMainWnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
                      sys::PostMessage(VwGetRealMainWnd(), WM_LBUTTONUP, 0, at);
                  },
                  1},
        ModalCase{"EndedByTheDeriver", true, [](TestDialog& d) { d.EndModalLoop(7); }, 7}),
    [](const ::testing::TestParamInfo<ModalCase>& info) { return info.param.name; });

// The dialog object is used twice. The result 7 of the first run must be cleared when the second
// starts, so a run that ends without a result gives -1.
TEST_F(DialogTest, ASecondRunDoesNotReturnTheFirstRunsResult) {
    std::vector<DialogItem> items = {Item(kItemButton, 1, 10)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    dialog.script.push_back([](TestDialog& d) { d.EndModalLoop(7); });
    EXPECT_EQ(dialog.DoModal(), 7);
    // Gone without an end of the loop: no result was given.
    dialog.script.push_back([](TestDialog& d) { d.DestroyWindow(); });
    EXPECT_EQ(dialog.DoModal(), -1);
}

// Input waiting in the queue when DoModal is called was meant for what stood there before. Left in
// place, the Escape would end the run with 2 and the click would press button 1.
TEST_F(DialogTest, InputGivenWhileTheDialogIsBuiltIsDropped) {
    std::vector<DialogItem> items = {Item(kItemButton, 1, 10)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    PostKey(VK_ESCAPE);
    // The point lies on the button once the dialog stands at (100, 100), so the click would hit if
    // it were delivered.
    const LPARAM onOk = MakeLParam(100 + At(10).x, 100 + At(10).y);
    sys::PostMessage(real_, WM_LBUTTONDOWN, MK_LBUTTON, onOk);
    sys::PostMessage(real_, WM_LBUTTONUP, 0, onOk);
    // One whole pass first, in which the dropped input would have arrived.
    dialog.script.push_back([](TestDialog&) {});
    dialog.script.push_back([](TestDialog& d) { d.EndModalLoop(7); });
    // Only the script's own 7 may come back, and no command may have been recorded on the way.
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_TRUE(dialog.commands.empty());
}

// Adds nothing to the default handling, which is all a window needs when only its enabled state
// matters.
LRESULT PlainProc(Hwnd window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    return VwDefWindowProc(window, message, wParam, lParam);
}

// The run disables the windows under it and has to restore each one's former state, not simply
// enable them all: one window is disabled beforehand and must stay so.
TEST_F(DialogTest, WindowsUnderTheRunKeepTheirEnabledState) {
    WndClass wc;
    wc.proc = PlainProc;
    wc.className = "PlainWindow";
    ASSERT_NE(VwRegisterClass(&wc), 0u);
    const Hwnd enabled = VwCreateWindowEx(0, "PlainWindow", nullptr, WS_CHILD | WS_VISIBLE, 600, 10,
                                          50, 50, VwGetMainWindow(), 0, 0, 0);
    const Hwnd disabled = VwCreateWindowEx(0, "PlainWindow", nullptr, WS_CHILD | WS_VISIBLE, 700,
                                           10, 50, 50, VwGetMainWindow(), 0, 0, 0);
    ASSERT_NE(enabled, 0u);
    ASSERT_NE(disabled, 0u);
    VwEnableWindow(disabled, 0);
    std::vector<DialogItem> items = {Item(kItemButton, 1, 10)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    // Starts at -1, a value neither 0 nor nonzero by accident, so a step that never ran cannot
    // look like a disabled window.
    int enabledDuringRun = -1;
    dialog.script.push_back([&](TestDialog& d) {
        // Has to be read inside the run, since by the time DoModal returns the window is enabled
        // again.
        enabledDuringRun = VwIsWindowEnabled(enabled);
        d.EndModalLoop(5);
    });
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_EQ(enabledDuringRun, 0);
    EXPECT_NE(VwIsWindowEnabled(enabled), 0);
    EXPECT_EQ(VwIsWindowEnabled(disabled), 0);
}

// A quit must end the modal run with kQuitResult and also remain for the program's own loop.
// Swallowing it in the modal loop would close the dialog but leave the program running.
TEST_F(DialogTest, QuitDuringAModalRunEndsItAndThenTheProgramsLoop) {
    std::vector<DialogItem> items = {Item(kItemButton, 1, 10)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    dialog.script.push_back([](TestDialog&) { VwPostQuitMessage(3); });
    // A loop that missed the quit runs until the script's count of idle
    // rounds ends it with another result.
    EXPECT_EQ(dialog.DoModal(), CDialog::kQuitResult);
    EXPECT_FALSE(dialog.IsInModalLoop());
    EXPECT_FALSE(dialog.ContinuesModal());
    // The quit waits for the application's own loop, which ends on it. Were
    // it lost, that loop would run for ever: the test stops here instead.
    Msg quit{};
    // Looks without removing, and only for the quit message, so that Run below still finds it.
    ASSERT_NE(VwPeekMessage(&quit, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE), 0);
    // The exit code given with the quit has to survive being passed on.
    EXPECT_EQ(quit.wParam, 3u);
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(app_->GetDocument(), nullptr) << "the application has exited";
}

// During the run the application answers with the dialog's closeAllowed_, and afterwards with its
// own value of 1 again.
TEST_F(DialogTest, CloseIsAllowedAsTheDialogSaysWhileItRuns) {
    std::vector<DialogItem> items = {Item(kItemButton, 1, 10)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    dialog.closeAllowed_ = 0;
    int duringRun = -1;
    dialog.script.push_back([&](TestDialog& d) {
        // The application's answer is kept in a variable, because it changes back as soon as the
        // run ends.
        duringRun = app_->GetCloseAllowed();
        d.EndModalLoop(1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(duringRun, 0);
    EXPECT_EQ(app_->GetCloseAllowed(), 1);
}

// The per-pass hook runs before every pass of a modal loop, and a loop it
// opens itself runs it again at each of its own passes.
TEST_F(DialogTest, ThePumpPassHookRunsAtEveryPassOfEveryLoopEvenOneItOpens) {
    std::vector<DialogItem> outerItems = {Item(kItemButton, 1, 10)};
    std::vector<DialogItem> innerItems = {Item(kItemButton, 2, 60)};
    DialogTemplate outerTemplate = Template(outerItems);
    DialogTemplate innerTemplate = Template(innerItems);
    // A view of its own: the dialogs stand at once.
    innerTemplate.viewId = outerTemplate.viewId + 1;
    TestDialog outer(&outerTemplate);
    TestDialog inner(&innerTemplate);
    std::vector<std::string> passes;
    int innerResult = 0;
    // The hook captures the test's locals by reference, so it has to be taken out before they go.
    // Traced: the outer passes make entries 1 and 2, the second opens the inner run, whose first
    // pass adds entry 3 and ends it with 5, and the next outer pass makes entry 4 and ends the
    // outer run with 7.
    const VwPumpPassHook before = VwSetPumpPassHook([&] {
        // The inner loop is asked about first, because the outer dialog also counts as being in
        // its loop while the inner one runs.
        if (inner.IsInModalLoop()) {
            passes.push_back("inner");
            inner.EndModalLoop(5);
            return;
        }
        // A pass that belongs to neither loop is not counted.
        if (!outer.IsInModalLoop()) {
            return;
        }
        passes.push_back("outer");
        if (passes.size() == 2) {
            // Starts a loop from inside the hook, so the hook is entered again before this call
            // returns.
            innerResult = inner.DoModal();
        } else if (passes.size() == 4) {
            outer.EndModalLoop(7);
        }
    });
    EXPECT_FALSE(before) << "no hook by default";
    EXPECT_EQ(outer.DoModal(), 7);
    EXPECT_TRUE(VwSetPumpPassHook({})) << "the hook set comes back";
    EXPECT_EQ(innerResult, 5);
    EXPECT_EQ(passes, (std::vector<std::string>{"outer", "outer", "inner", "outer"}));
    Msg message{};
    // One more pass after the hook was replaced by an empty one: the pump must cope with that, and
    // the count stays at 4.
    EXPECT_EQ(VirtualPumpMessages(&message), 1);
    EXPECT_EQ(passes.size(), 4u) << "an empty hook runs nothing";
}

}  // namespace
