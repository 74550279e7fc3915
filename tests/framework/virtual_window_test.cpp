// The window manager: handles, classes, tree and z-order, focus, state,
// geometry, paint order and hit test.

#include <string>

#include "tests/framework/vw_fixture.h"

using namespace platform;
using vwtest::Rec;
using vwtest::VwTest;

namespace {

TEST_F(VwTest, RootIsHandleOneAndTopLevelWindowsHaveNoParent) {
    EXPECT_EQ(VwIsWindow(1), 1);
    EXPECT_EQ(VwGetWindowLong(1, GWL_HWNDPARENT), 0);
    EXPECT_EQ(VwGetWindowLong(main_, GWL_HWNDPARENT), 1);
    // The stored parent of a top-level window is the root, handle 1, but VwGetParent reports that
    // as 0.
    EXPECT_EQ(VwGetParent(main_), 0u);
    Hwnd child = Create(WS_CHILD, main_);
    EXPECT_EQ(VwGetParent(child), main_);
    // Descent counts through several levels: the root is the child's grandparent. The first
    // argument is the ancestor, so swapping the roles gives 0.
    EXPECT_EQ(VwIsChild(1, child), 1);
    EXPECT_EQ(VwIsChild(child, main_), 0);
}

TEST_F(VwTest, OperationsOnDeadHandlesDoNothing) {
    for (Hwnd dead : {Hwnd{0}, Hwnd{39}, Hwnd{41}, Hwnd{0x10000}}) {
        SCOPED_TRACE(dead);
        EXPECT_EQ(VwIsWindow(dead), 0);
        EXPECT_EQ(VwShowWindow(dead, SW_SHOW), 0);
        // A dead handle reads as enabled, unlike the other queries here, which answer 0.
        EXPECT_EQ(VwIsWindowEnabled(dead), 1);
        EXPECT_EQ(VwGetParent(dead), 0u);
        EXPECT_EQ(VwDestroyWindow(dead), 0);
        // As a parent, 0 stands for the root, so creation under it is not refused and the check is
        // left out.
        if (dead != 0) {  // 0 is the root
            EXPECT_EQ(Create(WS_CHILD, dead), 0u) << "no window is linked under a dead parent";
        }
    }
}

TEST_F(VwTest, ClassTableKeepsItsOwnCopyOfTheName) {
    std::string name = "Transient";
    WndClass wc;
    wc.proc = vwtest::RecordingProc;
    wc.className = name.c_str();
    uint32_t atom = VwRegisterClass(&wc);
    ASSERT_NE(atom, 0u);
    // Both names are short enough that the string commonly reuses its buffer, so a table that
    // stored the pointer would now read the new text.
    name.assign("Overwritten");  // the caller's text changes after registration
    WndClass out;
    ASSERT_EQ(VwGetClassInfo(0, "Transient", &out), 1);
    EXPECT_STREQ(out.className, "Transient");
    EXPECT_NE(out.className, name.c_str());
    Hwnd w = VwCreateWindowEx(0, "Transient", nullptr, WS_CHILD, 0, 0, 1, 1, main_, 0, 0, 0);
    EXPECT_NE(w, 0u);
    // A null title matches any window of the class, so the search rests on the class name alone.
    EXPECT_EQ(VwFindWindow("Transient", nullptr), w);
    EXPECT_EQ(VwFindWindow("Overwritten", nullptr), 0u);
}

TEST_F(VwTest, ClassTableHoldsThirtyAndMatchesNamesExactly) {
    // Three slots are taken by the fixture.
    std::vector<std::string> names;
    // One name more than fits is made. The vector is complete before any c_str() is taken, because
    // growing it could move the strings.
    for (int i = 0; i < 28; ++i) {
        names.push_back("Class" + std::to_string(i));
    }
    WndClass wc;
    wc.proc = vwtest::RecordingProc;
    for (int i = 0; i < 27; ++i) {
        wc.className = names[i].c_str();
        // Atoms are slot numbers counted from 1: after the fixture's three classes, i = 0 gets 4
        // and i = 26 gets 30, which fills the table.
        EXPECT_EQ(VwRegisterClass(&wc), static_cast<uint32_t>(i + 4));
    }
    wc.className = names[27].c_str();
    // The 31st class is refused with 0, and nothing already registered is pushed out.
    EXPECT_EQ(VwRegisterClass(&wc), 0u);
    wc.className = "class0";
    // The table is still full, so a new name fails; a match that ignored case would return atom 4
    // instead.
    EXPECT_EQ(VwRegisterClass(&wc), 0u) << "names are case-sensitive, so this is a new one";
    wc.className = names[0].c_str();
    // The search for a known name comes before the need for a free slot, so this works on a full
    // table.
    EXPECT_EQ(VwRegisterClass(&wc), 4u) << "a known name returns its atom";
    EXPECT_EQ(VwUnregisterClass(names[0].c_str(), 0), 1);
    EXPECT_EQ(VwUnregisterClass(names[0].c_str(), 0), 0);
    wc.className = names[27].c_str();
    EXPECT_EQ(VwRegisterClass(&wc), 4u) << "the freed slot is reused";
}

// One sibling order to check; the case name also becomes part of the test's name.
struct ZCase {
    const char* name;
    std::vector<uint32_t> styles;     // created in this order under one parent
    std::vector<size_t> bottomToTop;  // indexes into styles
};

class ZOrderTest : public VwTest, public ::testing::WithParamInterface<ZCase> {};

// Siblings are kept in layers, with children lowest, overlapped windows next and pop-ups on top,
// and a new window goes to the top of its own layer. In the first case the second child lands
// above the first but under the pop-up made before it, giving 0, 2, 1.
TEST_P(ZOrderTest, NewWindowGoesAboveItsOwnLayer) {
    const ZCase& c = GetParam();
    Hwnd parent = Create(WS_CHILD, main_, 0, 0, 100, 100);
    std::vector<Hwnd> made;
    for (uint32_t style : c.styles) {
        made.push_back(Create(style, parent));
        ASSERT_NE(made.back(), 0u);
    }
    std::vector<Hwnd> expected;
    for (size_t i : c.bottomToTop) {
        expected.push_back(made[i]);
    }
    EXPECT_EQ(Children(parent), expected);
}

// The lambda builds test names from the case names, so these must be unique and hold nothing but
// letters, digits and underscores. A style of 0 stands for an overlapped window.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ZOrderTest,
    ::testing::Values(ZCase{"ChildBelowPopup", {WS_CHILD, WS_POPUP, WS_CHILD}, {0, 2, 1}},
                      ZCase{"ChildBelowPopupThatIsFirst", {WS_POPUP, WS_CHILD}, {1, 0}},
                      ZCase{
                          "OverlappedAboveChildrenBelowPopup", {WS_CHILD, WS_POPUP, 0}, {0, 2, 1}},
                      ZCase{"PopupsStackInOrder", {WS_POPUP, WS_CHILD, WS_POPUP}, {1, 0, 2}},
                      ZCase{"ChildrenStackInOrder", {WS_CHILD, WS_CHILD, WS_CHILD}, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<ZCase>& info) { return info.param.name; });

TEST_F(VwTest, RaisingStaysBelowHigherLayers) {
    Hwnd a = Create(WS_CHILD, main_);
    Hwnd pop = Create(WS_POPUP, main_);
    Hwnd b = Create(WS_CHILD, main_);
    // Already here b, created last, sits under the pop-up; raising a then swaps it with b alone.
    ASSERT_EQ(Children(main_), (std::vector<Hwnd>{a, b, pop}));
    VwBringWindowToTop(a);
    EXPECT_EQ(Children(main_), (std::vector<Hwnd>{b, a, pop}));
    // The pop-up is already on top, so raising it changes nothing.
    VwBringWindowToTop(pop);
    EXPECT_EQ(Children(main_), (std::vector<Hwnd>{b, a, pop}));
}

TEST_F(VwTest, TopmostWindowGoesUnderTheRootAndPaintsLast) {
    Hwnd child = Create(WS_CHILD | WS_VISIBLE, main_);
    Hwnd top = Create(WS_POPUP | WS_VISIBLE, main_, 0, 0, 10, 10, WS_EX_TOPMOST);
    ASSERT_NE(top, 0u);
    // The window was created with main_ as its parent, but the topmost style moves it to the root,
    // where it becomes a sibling of main_.
    EXPECT_EQ(VwGetWindowLong(top, GWL_HWNDPARENT), 1);
    EXPECT_EQ(static_cast<uint32_t>(VwGetWindowLong(top, GWL_STYLE)) & kVwKindMask, kVwKindTopmost)
        << "the pop-up bit goes and the topmost bit comes";
    // Siblings run from bottom to top, so the last one is the topmost.
    EXPECT_EQ(VwGetWindow(top, GW_HWNDLAST), top);
    Hwnd grandchild = Create(WS_CHILD | WS_VISIBLE, child);
    // The list goes depth first with a parent before its children, and the root itself is not in
    // it. The grandchild is created after the topmost window but is still painted before it,
    // because the whole tree of main_ comes first.
    ASSERT_EQ(BuildPaintOrder(), 4u);
    EXPECT_EQ(VwGetPaintListEntry(0), main_);
    EXPECT_EQ(VwGetPaintListEntry(1), child);
    EXPECT_EQ(VwGetPaintListEntry(2), grandchild);
    EXPECT_EQ(VwGetPaintListEntry(3), top);
    // Reading past the end of the list gives 0.
    EXPECT_EQ(VwGetPaintListEntry(4), 0u);
}

TEST_F(VwTest, PaintOrderSkipsHiddenWindowsAndTheirChildren) {
    Hwnd hidden = Create(WS_CHILD, main_);
    Create(WS_CHILD | WS_VISIBLE, hidden);
    Hwnd shown = Create(WS_CHILD | WS_VISIBLE, main_);
    // Two entries remain, main_ and the shown child. The window inside the hidden one has
    // WS_VISIBLE itself and is still left out.
    ASSERT_EQ(BuildPaintOrder(), 2u);
    EXPECT_EQ(VwGetPaintListEntry(1), shown);
}

TEST_F(VwTest, CreationSendsCreateMoveSizeAndShowsWhenAsked) {
    Hwnd w = Create(WS_CHILD | WS_VISIBLE, main_, 5, 6, 70, 80, 0, 1234);
    ASSERT_NE(w, 0u);
    ASSERT_GE(Rec().seen.size(), 4u);
    // The order is fixed: WM_CREATE first, then position and size, and painting last, once the
    // window has its geometry.
    EXPECT_EQ(Rec().seen[0].message, WM_CREATE);
    // The pointer is not followed, since the structure is gone when VwCreateWindowEx has returned.
    auto* cs = reinterpret_cast<const CreateStruct*>(Rec().seen[0].lParam);
    (void)cs;  // only valid during the call
    EXPECT_EQ(Rec().seen[1].message, WM_MOVE);
    EXPECT_EQ(Rec().seen[1].lParam, MakeLParam(5, 6));
    EXPECT_EQ(Rec().seen[2].message, WM_SIZE);
    EXPECT_EQ(Rec().seen[2].lParam, MakeLParam(70, 80));
    EXPECT_EQ(Rec().seen[3].message, WM_PAINT) << "shown on creation";
    EXPECT_EQ(VwGetWindowLong(w, GWL_ID), 1234);
    EXPECT_EQ(VwGetDlgItem(main_, 1234), w);
    EXPECT_EQ(VwIsWindowVisible(w), 1);
}

TEST_F(VwTest, VetoedCreationLeavesNoRecord) {
    // An answer of -1 to WM_CREATE cancels the creation. The window has already been told of its
    // creation, so it still gets one WM_DESTROY before its record goes.
    Rec().answers[WM_CREATE] = -1;
    EXPECT_EQ(Create(WS_CHILD, main_), 0u);
    EXPECT_EQ(VwIsWindow(3), 0);
    EXPECT_EQ(Rec().Of(WM_DESTROY).size(), 1u);
    EXPECT_TRUE(Children(main_).empty());
}

// The hook is a plain function without a user argument, so its answer and its call count go
// through globals. They outlive a test and must be set before use.
LRESULT g_cbtResult = 0;
int g_cbtCalls = 0;
// Any answer other than 0 refuses the window. The class name is checked inside the call, where the
// creation data is still valid.
LRESULT CbtHook(int code, WPARAM, LPARAM lParam) {
    ++g_cbtCalls;
    EXPECT_EQ(code, HCBT_CREATEWND);
    auto* cbt = reinterpret_cast<const CbtCreateWnd*>(lParam);
    EXPECT_STREQ(cbt->cs->className, vwtest::kTestClass);
    return g_cbtResult;
}

TEST_F(VwTest, CreationHookCanVetoAndIsAcceptedOnlyForThisThread) {
    EXPECT_EQ(VwSetWindowsHookEx(WH_CBT, CbtHook, 0, sys::GetCurrentThreadId() + 1), 0u);
    // 0 and -1 mark free and removed entries: no hook takes them as its id.
    EXPECT_EQ(VwSetWindowsHookEx(0, CbtHook, 0, sys::GetCurrentThreadId()), 0u);
    EXPECT_EQ(VwSetWindowsHookEx(-1, CbtHook, 0, sys::GetCurrentThreadId()), 0u);
    uint32_t hook = VwSetWindowsHookEx(WH_CBT, CbtHook, 0, sys::GetCurrentThreadId());
    ASSERT_NE(hook, 0u);
    // Installing the same hook again returns the existing id and adds no second entry, so a
    // creation still calls the hook once.
    EXPECT_EQ(VwSetWindowsHookEx(WH_CBT, CbtHook, 0, sys::GetCurrentThreadId()), hook);
    g_cbtCalls = 0;
    g_cbtResult = 1;
    EXPECT_EQ(Create(WS_CHILD, main_), 0u);
    EXPECT_TRUE(Rec().Of(WM_CREATE).empty()) << "the hook's veto comes before WM_CREATE";
    g_cbtResult = 0;
    EXPECT_NE(Create(WS_CHILD, main_), 0u);
    // One call for the refused window and one for the accepted window.
    EXPECT_EQ(g_cbtCalls, 2);
    EXPECT_EQ(VwUnhookWindowsHookEx(hook), 1);
    // A single removal is enough although the hook was installed twice, and a second removal
    // reports 0.
    EXPECT_EQ(VwUnhookWindowsHookEx(hook), 0);
    EXPECT_NE(Create(WS_CHILD, main_), 0u);
    EXPECT_EQ(g_cbtCalls, 2);
}

TEST_F(VwTest, DestroyingAParentDestroysChildrenFirst) {
    Hwnd parent = Create(WS_CHILD, main_);
    Hwnd child = Create(WS_CHILD, parent);
    Hwnd grandchild = Create(WS_CHILD, child);
    // Messages from creating the three windows would otherwise be mixed with those of the
    // destruction.
    Rec().seen.clear();
    EXPECT_EQ(VwDestroyWindow(parent), 1);
    auto destroyed = Rec().Of(WM_DESTROY);
    ASSERT_EQ(destroyed.size(), 3u);
    // Destruction works from the deepest window up, so a window still has its parent while it
    // handles WM_DESTROY.
    EXPECT_EQ(destroyed[0].hwnd, grandchild);
    EXPECT_EQ(destroyed[1].hwnd, child);
    EXPECT_EQ(destroyed[2].hwnd, parent);
    EXPECT_EQ(Rec().Of(WM_NCDESTROY).size(), 3u);
    EXPECT_EQ(VwIsWindow(child), 0);
    EXPECT_TRUE(Children(main_).empty());
    EXPECT_EQ(Create(WS_CHILD, main_), parent) << "the lowest free handle is reused";
}

// The steps run on one window, so a step starts from the visibility the previous one left.
// VwShowWindow returns the earlier visibility, not success: the last step shows a window that is
// already visible and gets 1. SW_SHOWDEFAULT is 10, the highest command that still shows.
TEST_F(VwTest, ShowCommandsAboveTenHide) {
    Hwnd w = Create(WS_CHILD, main_);
    struct Step {
        int command;
        int wasVisible;
        int visible;
    };
    for (Step s : {Step{SW_SHOW, 0, 1}, Step{11, 1, 0}, Step{SW_SHOWNOACTIVATE, 0, 1},
                   Step{SW_HIDE, 1, 0}, Step{SW_SHOWDEFAULT, 0, 1}, Step{SW_SHOWDEFAULT, 1, 1}}) {
        SCOPED_TRACE(s.command);
        EXPECT_EQ(VwShowWindow(w, s.command), s.wasVisible);
        EXPECT_EQ(VwIsWindowVisible(w), s.visible);
    }
}

TEST_F(VwTest, ShowingActivatesUnlessAskedNotTo) {
    Hwnd a = Create(WS_CHILD, main_);
    Hwnd b = Create(WS_CHILD, main_);
    VwShowWindow(a, SW_SHOWNOACTIVATE);
    EXPECT_EQ(VwGetFocus(), 0u);
    // Showing without activation leaves both the focus and the sibling order alone.
    EXPECT_EQ(Children(main_), (std::vector<Hwnd>{a, b}));
    VwShowWindow(b, SW_SHOW);
    EXPECT_EQ(VwGetFocus(), b);
    // The window is hidden first so that the next call really shows it. That activation takes the
    // focus and also raises the window above b.
    VwShowWindow(a, SW_HIDE);
    VwShowWindow(a, SW_SHOW);
    EXPECT_EQ(VwGetFocus(), a);
    EXPECT_EQ(Children(main_), (std::vector<Hwnd>{b, a}));
}

TEST_F(VwTest, SetFocusZeroKillsFocusButKeepsTheStack) {
    Hwnd w = Create(WS_CHILD, main_);
    EXPECT_EQ(VwSetFocus(w), 0u);
    Rec().seen.clear();
    EXPECT_EQ(VwSetFocus(0), w);
    ASSERT_EQ(Rec().Of(w, WM_KILLFOCUS).size(), 1u);
    // The window is told that nobody receives the focus, hence a wParam of 0, yet VwGetFocus still
    // names it, since it stays on the focus stack.
    EXPECT_EQ(Rec().Of(w, WM_KILLFOCUS)[0].wParam, 0u);
    EXPECT_EQ(VwGetFocus(), w);
}

TEST_F(VwTest, FocusChangeTellsBothWindows) {
    Hwnd a = Create(WS_CHILD, main_);
    Hwnd b = Create(WS_CHILD, main_);
    VwSetFocus(a);
    Rec().seen.clear();
    EXPECT_EQ(VwSetFocus(b), a);
    // The loser is told first and the winner second, and wParam names the other window in both
    // messages.
    ASSERT_EQ(Rec().seen.size(), 2u);
    EXPECT_EQ(Rec().seen[0].hwnd, a);
    EXPECT_EQ(Rec().seen[0].message, WM_KILLFOCUS);
    EXPECT_EQ(Rec().seen[0].wParam, b);
    EXPECT_EQ(Rec().seen[1].hwnd, b);
    EXPECT_EQ(Rec().seen[1].message, WM_SETFOCUS);
    EXPECT_EQ(Rec().seen[1].wParam, a);
}

// Pushes `pushes` distinct windows, then hides them from the newest down to
// the second: the focus falls back along the stack. What is left after the
// second-oldest goes shows whether the oldest survived.
class FocusStackTest : public VwTest, public ::testing::WithParamInterface<int> {};

TEST_P(FocusStackTest, OldestEntryDropsOnlyPastThirty) {
    int pushes = GetParam();
    std::vector<Hwnd> w;
    for (int i = 0; i < pushes; ++i) {
        w.push_back(Create(WS_CHILD | WS_VISIBLE, main_));  // showing takes the focus
        ASSERT_NE(w.back(), 0u);
        ASSERT_EQ(VwGetFocus(), w.back());
    }
    // Hiding the newest window hands the focus to the one shown before it. The loop stops at 2
    // because the last fallback, from w[1], is where the two depths differ.
    for (int i = pushes - 1; i >= 2; --i) {
        VwShowWindow(w[i], SW_HIDE);
        ASSERT_EQ(VwGetFocus(), w[i - 1]);
    }
    VwShowWindow(w[1], SW_HIDE);
    // With 30 windows w[0] is still on the stack. With 31 it was pushed off, so hiding w[1] leaves
    // nothing to fall back to.
    if (pushes <= static_cast<int>(kVwFocusDepth)) {
        EXPECT_EQ(VwGetFocus(), w[0]);
    } else {
        EXPECT_EQ(VwGetFocus(), 0u) << "the 31st push dropped the oldest entry";
    }
}

// 30 fills the stack exactly and 31 is the first count that overflows it.
INSTANTIATE_TEST_SUITE_P(Depth, FocusStackTest, ::testing::Values(30, 31));

TEST_F(VwTest, DestroyedWindowsLeaveTheFocusStack) {
    Hwnd a = Create(WS_CHILD | WS_VISIBLE, main_);
    Hwnd b = Create(WS_CHILD | WS_VISIBLE, main_);
    ASSERT_EQ(VwGetFocus(), b);
    // The first window dies while the second has the focus. If its entry stayed on the stack,
    // hiding the second would give the focus to a dead handle.
    VwDestroyWindow(a);
    VwShowWindow(b, SW_HIDE);
    EXPECT_EQ(VwGetFocus(), 0u);
}

TEST_F(VwTest, DisablingDropsFocusAndCaptureAndRefusesCapture) {
    Hwnd w = Create(WS_CHILD, main_);
    VwSetFocus(w);
    EXPECT_EQ(VwSetCapture(w), w);
    // Capture is held on two levels: the window manager remembers w, and the real window takes the
    // system capture for it. Both must be released together, as checked after the disabling.
    EXPECT_EQ(sys::GetCapture(), real_) << "the real window holds the system capture";
    Rec().seen.clear();
    // The result tells whether the window was disabled before: 0 for this call and 1 when it is
    // enabled again.
    EXPECT_EQ(VwEnableWindow(w, 0), 0);
    EXPECT_EQ(Rec().Of(w, WM_ENABLE).size(), 1u);
    EXPECT_EQ(Rec().Of(w, WM_KILLFOCUS).size(), 1u);
    EXPECT_EQ(VwGetCapture(), 0u);
    EXPECT_EQ(sys::GetCapture(), 0u);
    EXPECT_EQ(VwIsWindowEnabled(w), 0);
    EXPECT_EQ(VwSetCapture(w), 0u) << "a disabled window cannot take the capture";
    EXPECT_EQ(VwEnableWindow(w, 1), 1);
    EXPECT_EQ(VwIsWindowEnabled(w), 1);
}

TEST_F(VwTest, DestroyedWindowLosesTheCapture) {
    Hwnd w = Create(WS_CHILD, main_);
    VwSetCapture(w);
    VwDestroyWindow(w);
    // The capture ends with its owner, so no dead handle is left to receive mouse input.
    EXPECT_EQ(VwGetCapture(), 0u);
}

TEST_F(VwTest, ActiveWindowIsTheTopVisiblePopupElseTheMainWindow) {
    EXPECT_EQ(VwGetActiveWindow(), main_);
    Hwnd child = Create(WS_CHILD | WS_VISIBLE, main_);
    // The pop-up sits two levels below main_, so the search for the active window has to go
    // through the whole tree and not just the direct children.
    Hwnd pop = Create(WS_POPUP, child);
    EXPECT_EQ(VwGetActiveWindow(), main_) << "hidden pop-ups do not count";
    VwShowWindow(pop, SW_SHOW);
    EXPECT_EQ(VwGetActiveWindow(), pop);
    EXPECT_EQ(VwGetLastActivePopup(main_), pop);
    EXPECT_EQ(VwGetLastActivePopup(pop), pop);
}

TEST_F(VwTest, ScreenOriginsFollowParentsAndPopupsFollowTheMainWindow) {
    Hwnd panel = Create(WS_CHILD, main_, 100, 50, 300, 200);
    Hwnd button = Create(WS_CHILD, panel, 10, 20, 30, 40);
    // This pop-up is created under the panel, but its position counts from the main window: its
    // screen x is 30 + 7, without the panel's 100.
    Hwnd pop = Create(WS_POPUP, panel, 7, 8, 20, 20);
    Rect r;
    ASSERT_EQ(VwGetWindowRect(button, &r), 1);
    // The real window's client area is at (30, 40) on the screen.
    EXPECT_EQ(r.left, 30 + 100 + 10);
    EXPECT_EQ(r.top, 40 + 50 + 20);
    EXPECT_EQ(r.right, r.left + 30);
    EXPECT_EQ(r.bottom, r.top + 40);
    // The same rectangle without the real window's screen offset: 100 + 10 and 50 + 20.
    ASSERT_EQ(VwGetWindowRectInClient(button, &r), 1);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 70);
    ASSERT_EQ(VwGetWindowRect(pop, &r), 1);
    EXPECT_EQ(r.left, 30 + 7);
    EXPECT_EQ(r.top, 40 + 8);
    Point p{0, 0};
    VwClientToScreen(button, &p);
    EXPECT_EQ(p.x, 140);
    // The point keeps its screen value from the call before, (140, 110). Taking away the panel's
    // screen origin (130, 90) gives the button's position in the panel.
    VwScreenToClient(panel, &p);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    Point q{1, 1};
    // Mapping adds the button's offset within the panel, (10, 20), to the point (1, 1).
    VwMapPoints(button, panel, &q, 1);
    EXPECT_EQ(q.x, 11);
    EXPECT_EQ(q.y, 21);
    Rect client;
    VwGetClientRect(button, &client);
    // The client rectangle starts at 0, so right and bottom are simply the width and the height.
    EXPECT_EQ(client.right, 30);
    EXPECT_EQ(client.bottom, 40);
}

TEST_F(VwTest, MovingAPopupTakesScreenCoordinates) {
    Hwnd pop = Create(WS_POPUP, main_);
    Hwnd child = Create(WS_CHILD, main_);
    Rec().seen.clear();
    // The pop-up takes screen coordinates, so the real window's origin (30, 40) is subtracted and
    // it lands at (100, 100). The child's 130 is kept as an offset from its parent. The last
    // argument asks for a repaint, which is why the pop-up alone gets WM_PAINT.
    VwMoveWindow(pop, 130, 140, 50, 60, 1);
    VwMoveWindow(child, 130, 140, 50, 60, 0);
    Rect r;
    VwGetWindowRectInClient(pop, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    VwGetWindowRectInClient(child, &r);
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(Rec().Of(pop, WM_PAINT).size(), 1u);
    EXPECT_TRUE(Rec().Of(child, WM_PAINT).empty());
    ASSERT_EQ(Rec().Of(child, WM_SIZE).size(), 1u);
    EXPECT_EQ(Rec().Of(child, WM_SIZE)[0].lParam, MakeLParam(50, 60));
}

TEST_F(VwTest, SetWindowPosKeepsWhatTheFlagsKeep) {
    Hwnd w = Create(WS_CHILD, main_, 10, 20, 30, 40);
    // The position 1, 2 is ignored because of SWP_NOMOVE, while the size 3 by 4 is taken.
    VwSetWindowPos(w, 0, 1, 2, 3, 4, SWP_NOMOVE | SWP_NOZORDER);
    Rect r;
    VwGetWindowRectInClient(w, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, 3);
    // Now the position is taken and the size kept, so the height is still 4 from the call before.
    // The show and hide flags work independently of both.
    VwSetWindowPos(w, 0, 1, 2, 3, 4, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    VwGetWindowRectInClient(w, &r);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom - r.top, 4);
    EXPECT_EQ(VwIsWindowVisible(w), 1);
    VwSetWindowPos(w, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW);
    EXPECT_EQ(VwIsWindowVisible(w), 0);
}

// A point in the real window's client area. The panel surrounds the child at all the points used,
// so a miss on the child must return the panel.
struct HitCase {
    const char* name;
    int32_t x;
    int32_t y;
    bool onChild;
};

class HitTest : public VwTest, public ::testing::WithParamInterface<HitCase> {};

// Right and bottom edges belong to the window here, unlike the usual rectangle rule: x = 200 still
// hits the child and 201 does not.
TEST_P(HitTest, EdgesCountAsInside) {
    // The child covers x 100..200, y 50..80 of the real window's client area.
    Hwnd panel = Create(WS_CHILD | WS_VISIBLE, main_, 90, 40, 400, 400);
    Hwnd child = Create(WS_CHILD | WS_VISIBLE, panel, 10, 10, 100, 30);
    const HitCase& c = GetParam();
    EXPECT_EQ(VwWindowFromPoint(c.x, c.y), c.onChild ? child : panel);
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitTest,
    ::testing::Values(HitCase{"Inside", 150, 60, true}, HitCase{"LeftEdge", 100, 60, true},
                      HitCase{"RightEdge", 200, 60, true}, HitCase{"BottomEdge", 150, 80, true},
                      HitCase{"BottomRightCorner", 200, 80, true},
                      HitCase{"PastRight", 201, 60, false}, HitCase{"PastBottom", 150, 81, false}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST_F(VwTest, HitTestTakesTheTopmostAndSkipsHiddenWindows) {
    Hwnd a = Create(WS_CHILD | WS_VISIBLE, main_, 0, 0, 100, 100);
    Hwnd b = Create(WS_CHILD | WS_VISIBLE, main_, 50, 50, 100, 100);
    // Both windows contain (60, 60); b was created later, so it lies on top and wins until it is
    // hidden.
    EXPECT_EQ(VwWindowFromPoint(60, 60), b);
    VwShowWindow(b, SW_HIDE);
    EXPECT_EQ(VwWindowFromPoint(60, 60), a);
    // A point outside the main window gives 0 and not the root, whereas an empty spot inside it
    // gives main_.
    EXPECT_EQ(VwWindowFromPoint(2000, 2000), 0u);
    EXPECT_EQ(VwWindowFromPoint(500, 500), main_);
}

TEST_F(VwTest, WindowLongsStoreStyleIdAndProcedure) {
    Hwnd w = Create(WS_CHILD, main_, 0, 0, 1, 1, 0, 7);
    EXPECT_EQ(VwSetWindowLong(w, GWL_ID, 8), 7);
    EXPECT_EQ(VwGetWindowLong(w, GWL_ID), 8);
    // The parent cannot be changed this way: the call returns 0 and the window stays under main_.
    EXPECT_EQ(VwSetWindowLong(w, GWL_HWNDPARENT, 5), 0);
    EXPECT_EQ(VwGetWindowLong(w, GWL_HWNDPARENT), static_cast<intptr_t>(main_));
    EXPECT_EQ(VwSetWindowLong(w, 0, 5), 0);
    auto other = [](Hwnd, uint32_t, WPARAM, LPARAM) -> LRESULT { return 42; };
    // The unary plus turns the lambda, which captures nothing, into a plain function pointer, the
    // form that can be cast to an integer. Messages go to the new procedure from then on.
    VwSetWindowLong(w, GWL_WNDPROC, reinterpret_cast<intptr_t>(+other));
    EXPECT_EQ(VwSendMessage(w, WM_USER, 0, 0), 42);
}

TEST_F(VwTest, EraseFollowsTheClassBackground) {
    Hwnd plain = Create(WS_CHILD, main_);
    Hwnd black = VwCreateWindowEx(0, "DefaultClass", nullptr, WS_CHILD, 0, 0, 1, 1, main_, 0, 0, 0);
    // The default procedure is called directly here because the window's own procedure is the
    // recording one. A result of 0 means that nothing was erased, and 1 that the background was
    // filled.
    EXPECT_EQ(VwDefWindowProc(plain, WM_ERASEBKGND, 0, 0), 0);
    EXPECT_EQ(VwSendMessage(black, WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(VwTest, BeginPaintErasesWhenPending) {
    Hwnd w = Create(WS_CHILD, main_, 3, 4, 5, 6);
    VwShowWindow(w, SW_SHOW);  // showing leaves an erase pending
    // Whatever showing the window sent is dropped, so the WM_ERASEBKGND counted below comes from
    // VwBeginPaint.
    Rec().seen.clear();
    PaintStruct ps;
    EXPECT_NE(VwBeginPaint(w, &ps), 0u);
    EXPECT_EQ(Rec().Of(w, WM_ERASEBKGND).size(), 1u);
    EXPECT_EQ(ps.erase, 1) << "the window left the erasing undone";
    // The paint rectangle is given in the main window's client area and not from the window's own
    // corner: left is 3 and bottom is 4 + 6 = 10.
    EXPECT_EQ(ps.paint.left, 3);
    EXPECT_EQ(ps.paint.bottom, 10);
    EXPECT_EQ(VwEndPaint(w, &ps), 1);
}

}  // namespace
