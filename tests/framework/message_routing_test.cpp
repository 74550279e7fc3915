// Message routing: boxed posts, retargeting, the pump and dispatch, filtered
// peeking, timers and the real window's procedure.

#include <utility>

#include "tests/framework/vw_fixture.h"

using namespace platform;
using vwtest::Rec;
using vwtest::VwTest;

namespace {

// The queue's remaining messages, in order, taken out (boxes freed).
std::vector<std::pair<Hwnd, uint32_t>> TakeAll() {
    // Reads the system queue directly, so a boxed post shows up as kVwBoxedMessage for the real
    // window and not under its virtual target. FreeMessageBox gets every message taken, plain ones
    // included; without it the boxes would stay in BoxedMessageCount after their messages had left
    // the queue.
    std::vector<std::pair<Hwnd, uint32_t>> out;
    Msg m;
    while (sys::PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        out.push_back({m.hwnd, m.message});
        FreeMessageBox(m);
    }
    return out;
}

// The queue entry carries only the marker message and the target window; the posted message,
// wParam and lParam travel in the box. The three peeks show this from both sides: unpacked and
// left in place, raw, then unpacked and removed.
TEST_F(VwTest, PostToAVirtualWindowTravelsBoxedAndIsFreedWhenTaken) {
    Hwnd w = Create(WS_CHILD, main_);
    // The value needs more than 32 bits, so a box or a cast that narrowed lParam would fail the
    // comparisons below.
    const LPARAM wide = static_cast<LPARAM>(0x123456789ABCLL);  // pointer-wide argument
    ASSERT_EQ(VwPostMessage(w, WM_USER + 1, 7, wide), 1);
    EXPECT_EQ(BoxedMessageCount(), 1u);
    ASSERT_EQ(sys::QueuedMessageCount(), 1u);

    Msg m;
    ASSERT_EQ(VwPeekMessage(&m, 0, 0, 0, PM_NOREMOVE), 1);
    EXPECT_EQ(m.hwnd, w);
    EXPECT_EQ(m.message, WM_USER + 1);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(m.lParam, wide);
    EXPECT_EQ(BoxedMessageCount(), 1u) << "a peek that leaves the message leaves the box";
    EXPECT_EQ(sys::QueuedMessageCount(), 1u);

    // The raw view: the system sees a post to the real window, with the virtual target in wParam.
    // This look must not free or remove anything, since the next peek still needs the box.
    Msg raw;
    ASSERT_TRUE(sys::PeekMessage(&raw, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(raw.message, kVwBoxedMessage);
    EXPECT_EQ(raw.hwnd, real_);
    EXPECT_EQ(raw.wParam, w);

    ASSERT_EQ(VwPeekMessage(&m, 0, 0, 0, PM_REMOVE), 1);
    EXPECT_EQ(m.lParam, wide);
    EXPECT_EQ(BoxedMessageCount(), 0u);
    EXPECT_EQ(sys::QueuedMessageCount(), 0u);
}

// Two routes meet in one pump call: the post to the child goes through a box, the one to the main
// window goes plain to the real window and is mapped back to main_ on delivery.
TEST_F(VwTest, PumpDeliversBoxedPostsAndFreesThem) {
    Hwnd w = Create(WS_CHILD, main_);
    VwPostMessage(w, WM_USER, 1, 2);
    VwPostMessage(main_, WM_USER + 2, 3, 4);
    EXPECT_EQ(BoxedMessageCount(), 1u) << "posts to the main window go to the real window";
    // Drops whatever was recorded while the windows were made, so that the counts below belong to
    // the pump alone.
    Rec().seen.clear();
    Msg buffer;
    EXPECT_EQ(VirtualPumpMessages(&buffer), 1);
    ASSERT_EQ(Rec().Of(w, WM_USER).size(), 1u);
    EXPECT_EQ(Rec().Of(w, WM_USER)[0].lParam, 2);
    EXPECT_EQ(Rec().Of(main_, WM_USER + 2).size(), 1u);
    EXPECT_EQ(BoxedMessageCount(), 0u);
}

// Two of the three posts are boxed, and the plain one stands between them. The purge has to pick
// out the boxes and leave the plain message in the queue, which TakeAll then finds as the only one
// left.
TEST_F(VwTest, PurgeFreesEveryQueuedBox) {
    Hwnd a = Create(WS_CHILD, main_);
    Hwnd b = Create(WS_CHILD, main_);
    VwPostMessage(a, WM_USER, 0, 0);
    VwPostMessage(main_, WM_USER, 0, 0);
    VwPostMessage(b, WM_USER, 0, 0);
    ASSERT_EQ(BoxedMessageCount(), 2u);
    PurgeBoxedMessages();
    EXPECT_EQ(BoxedMessageCount(), 0u);
    EXPECT_EQ(TakeAll(), (std::vector<std::pair<Hwnd, uint32_t>>{{real_, WM_USER}}));
}

// With no real window there is no queue to carry the post, so the call answers 0, and no box may
// remain that nobody would ever take out.
TEST_F(VwTest, PostingNeedsTheRealWindow) {
    Hwnd w = Create(WS_CHILD, main_);
    VwSetRealMainWnd(0);
    EXPECT_EQ(VwPostMessage(w, WM_USER, 0, 0), 0);
    EXPECT_EQ(BoxedMessageCount(), 0u);
    VwSetRealMainWnd(real_);
}

TEST_F(VwTest, ABoxThatCannotBePostedIsFreed) {
    Hwnd w = Create(WS_CHILD, main_);
    VwSetRealMainWnd(real_ + 100);  // no such real window: the post fails
    // Unlike the case with no real window at all, here a handle is set and the system turns the
    // post down. The box has no queue entry to free it later, so the failing call must do it.
    EXPECT_EQ(VwPostMessage(w, WM_USER, 0, 0), 0);
    EXPECT_EQ(BoxedMessageCount(), 0u);
    VwSetRealMainWnd(real_);
}

TEST_F(VwTest, FilteredKeyPeekTakesOnlyTheKeyAndKeepsTheOrder) {
    Hwnd edit = Create(WS_CHILD | WS_VISIBLE, main_);
    Hwnd other = Create(WS_CHILD, main_);
    // The filter test rests on this: the visible child has the focus, and the hidden one made
    // after it did not take it. The key message is posted to the real window and is expected back
    // under this handle.
    ASSERT_EQ(VwGetFocus(), edit);
    DrainQueue();
    sys::PostMessage(real_, WM_USER, 0, 0);
    VwPostMessage(other, WM_USER + 1, 0, 0);
    sys::PostMessage(real_, WM_KEYDOWN, 'A', 0);
    sys::PostMessage(real_, WM_USER + 2, 0, 0);
    sys::PostMessage(real_, WM_KEYUP, 'A', 0);

    Msg m;
    // The key-down lies third in the queue, behind a plain and a boxed message. Both key messages
    // fit the range, but one peek takes one message, so the key-up stays.
    ASSERT_EQ(VwPeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE), 1);
    EXPECT_EQ(m.hwnd, edit) << "the filter sees the message as retargeted to the focus";
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(BoxedMessageCount(), 1u);
    // The four others must come out in the order they were posted. A filtered peek that put
    // skipped messages back at the end, or unpacked the box on its way, would show here.
    EXPECT_EQ(
        TakeAll(),
        (std::vector<std::pair<Hwnd, uint32_t>>{
            {real_, WM_USER}, {real_, kVwBoxedMessage}, {real_, WM_USER + 2}, {real_, WM_KEYUP}}));
}

// In the queue both posts belong to the real window, so a filter by virtual window has to look at
// the boxed target. Each peek must pass over the post to the first window and leave it where it
// was.
TEST_F(VwTest, FilteredPeekByWindowMatchesBoxedPostsAndPutsEverythingBack) {
    Hwnd a = Create(WS_CHILD, main_);
    Hwnd b = Create(WS_CHILD, main_);
    VwPostMessage(a, WM_USER, 0, 0);
    VwPostMessage(b, WM_USER + 1, 5, 6);
    Msg m;
    ASSERT_EQ(VwPeekMessage(&m, b, 0, 0, PM_NOREMOVE), 1);
    EXPECT_EQ(m.message, WM_USER + 1);
    EXPECT_EQ(sys::QueuedMessageCount(), 2u);
    // The only post to this window is WM_USER + 1, below the lower bound, so nothing matches. A
    // failed search with PM_REMOVE must still leave both messages queued.
    EXPECT_EQ(VwPeekMessage(&m, b, WM_USER + 2, 0, PM_REMOVE), 0);
    EXPECT_EQ(sys::QueuedMessageCount(), 2u);
    ASSERT_EQ(VwPeekMessage(&m, b, 0, 0, PM_REMOVE), 1);
    EXPECT_EQ(BoxedMessageCount(), 1u);
    ASSERT_EQ(VwPeekMessage(&m, 0, 0, 0, PM_REMOVE), 1);
    EXPECT_EQ(m.hwnd, a);
}

// One posted key message and whether the focus window should see it. The name becomes the last
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct KeyCase {
    const char* name;
    uint32_t message;
    uint32_t key;
    bool delivered;
};

class KeyDispatchTest : public VwTest, public ::testing::WithParamInterface<KeyCase> {};

// Only the pair of WM_KEYUP and F9 is dropped. The other cases change one half each: F9 going
// down, F8 going up, and a WM_CHAR whose character code equals VK_F9, which is the letter x.
TEST_P(KeyDispatchTest, F9KeyUpIsSwallowed) {
    const KeyCase& c = GetParam();
    Hwnd focus = Create(WS_CHILD | WS_VISIBLE, main_);
    DrainQueue();
    Rec().seen.clear();
    sys::PostMessage(real_, c.message, c.key, 0);
    VirtualPumpMessages(nullptr);
    EXPECT_EQ(Rec().Of(focus, c.message).size(), c.delivered ? 1u : 0u);
    // A swallowed key must not fall through to the main window either, and a delivered one must
    // not arrive twice.
    EXPECT_TRUE(Rec().Of(main_, c.message).empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDispatchTest,
                         ::testing::Values(KeyCase{"F9Up", WM_KEYUP, VK_F9, false},
                                           KeyCase{"F9Down", WM_KEYDOWN, VK_F9, true},
                                           KeyCase{"F8Up", WM_KEYUP, VK_F8, true},
                                           KeyCase{"CharOfF9Code", WM_CHAR, VK_F9, true}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return info.param.name;
                         });

// The test makes no child window, so no virtual window has the focus and the main window is the
// fallback. Escape has a character code, so translating its key-down also yields a WM_CHAR.
TEST_F(VwTest, KeysWithoutAVirtualFocusGoToTheMainWindow) {
    ASSERT_EQ(VwGetFocus(), 0u);
    sys::PostMessage(real_, WM_KEYDOWN, VK_ESCAPE, 0);
    VirtualPumpMessages(nullptr);
    EXPECT_EQ(Rec().Of(main_, WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(Rec().Of(main_, WM_CHAR).size(), 1u) << "the pump translates keys";
}

class TimerTest : public VwTest {
protected:
    void SetUp() override { VwTest::SetUp(); }
    // The order of these two members matters: the clock is built before the service that points to
    // it and destroyed after it. Both exist before SetUp runs, so the fixture starts on the fake
    // time of 1000 ms.
    platform::FakeClock clock_{1000};
    platform::ScopedService<platform::Clock> useClock_{clock_};
};

// Both timers use id 5 and fall due together, so only the window tells them apart. The first pump
// runs before any time has passed and must deliver nothing.
TEST_F(TimerTest, TimersOfDifferentWindowsWithTheSameIdAreToldApart) {
    Hwnd a = Create(WS_CHILD, main_);
    Hwnd b = Create(WS_CHILD, main_);
    ASSERT_EQ(VwSetTimer(a, 5, 100, nullptr), 5u);
    ASSERT_EQ(VwSetTimer(b, 5, 100, nullptr), 5u);
    VirtualPumpMessages(nullptr);
    EXPECT_TRUE(Rec().Of(WM_TIMER).empty());
    clock_.Advance(100);
    VirtualPumpMessages(nullptr);
    ASSERT_EQ(Rec().Of(a, WM_TIMER).size(), 1u);
    ASSERT_EQ(Rec().Of(b, WM_TIMER).size(), 1u);
    EXPECT_EQ(Rec().Of(a, WM_TIMER)[0].wParam, 5u);
    EXPECT_EQ(Rec().Of(a, WM_TIMER)[0].lParam, 0);

    // The second kill answers 0 because the entry is gone. The other window's timer with the same
    // id must go on, so its count rises to 2 while the killed one stays at 1.
    EXPECT_EQ(VwKillTimer(a, 5), 1);
    EXPECT_EQ(VwKillTimer(a, 5), 0);
    clock_.Advance(100);
    VirtualPumpMessages(nullptr);
    EXPECT_EQ(Rec().Of(a, WM_TIMER).size(), 1u);
    EXPECT_EQ(Rec().Of(b, WM_TIMER).size(), 2u);
}

// The callback is a plain function pointer without room for a context, so it leaves what it was
// given in globals for the test to read.
uint32_t g_callbackTick = 0;
uintptr_t g_callbackId = 0;
void TimerCallback(Hwnd, uint32_t message, uintptr_t id, uint32_t tick) {
    EXPECT_EQ(message, WM_TIMER);
    g_callbackId = id;
    g_callbackTick = tick;
}

// The period is 50 ms but the clock moves 60, from 1000 to 1060. The callback must get the time at
// which it is called, 1060, and not the due time of 1050, and no WM_TIMER may reach the window
// procedure as well.
TEST_F(TimerTest, CallbackTimerCallsTheCallbackWithTheTickCountInstead) {
    Hwnd w = Create(WS_CHILD, main_);
    g_callbackTick = 0;
    ASSERT_EQ(VwSetTimer(w, 9, 50, TimerCallback), 9u);
    clock_.Advance(60);
    VirtualPumpMessages(nullptr);
    EXPECT_EQ(g_callbackId, 9u);
    EXPECT_EQ(g_callbackTick, 1060u);
    EXPECT_TRUE(Rec().Of(w, WM_TIMER).empty());
}

// Destroying a window has to deal with two things: timers still running and timer messages already
// queued. The test sets up both, and a second window's timer with id 1 must outlive them.
TEST_F(TimerTest, DestroyingAWindowStopsItsTimers) {
    Hwnd w = Create(WS_CHILD, main_);
    Hwnd keep = Create(WS_CHILD, main_);
    VwSetTimer(w, 1, 20, nullptr);
    VwSetTimer(w, 2, 20, nullptr);
    VwSetTimer(keep, 1, 20, nullptr);
    clock_.Advance(20);
    // A filtered peek puts the due timers into the queue as messages.
    Msg m;
    EXPECT_EQ(VwPeekMessage(&m, 0, WM_USER, WM_USER, PM_REMOVE), 0);
    EXPECT_EQ(sys::QueuedMessageCount(), 3u);
    VwDestroyWindow(w);
    Rec().seen.clear();
    // Another full period passes, so a timer left running would fire again, besides the messages
    // queued before the window went.
    clock_.Advance(20);
    VirtualPumpMessages(nullptr);
    EXPECT_TRUE(Rec().Of(w, WM_TIMER).empty());
    EXPECT_FALSE(Rec().Of(keep, WM_TIMER).empty());
}

// VwSetTimer answers with the id, so 0 is also its sign of failure. The peek after a full period
// would bring any due timer into the queue, as the test above relies on, so an empty queue shows
// that none was started.
TEST_F(TimerTest, IdZeroNamesNoTimer) {
    Hwnd w = Create(WS_CHILD, main_);
    EXPECT_EQ(VwSetTimer(w, 0, 20, nullptr), 0u);
    clock_.Advance(20);
    Msg m;
    EXPECT_EQ(VwPeekMessage(&m, 0, WM_USER, WM_USER, PM_REMOVE), 0);
    EXPECT_EQ(sys::QueuedMessageCount(), 0u) << "no system timer runs for id 0";
}

TEST_F(TimerTest, TimerTableHoldsEightAndNeedsTheRealWindow) {
    Hwnd w = Create(WS_CHILD, main_);
    for (uintptr_t id = 1; id <= 8; ++id) {
        ASSERT_EQ(VwSetTimer(w, id, 100, nullptr), id);
    }
    // The table is full, so a ninth id is refused with 0 and does not push out an older timer.
    EXPECT_EQ(VwSetTimer(w, 9, 100, nullptr), 0u);
    // One call frees all of this window's entries. Without that the table would still be full and
    // the last VwSetTimer below could not succeed.
    EXPECT_EQ(VwKillTimer(w, kVwAllTimers), 1);
    VwSetRealMainWnd(0);
    EXPECT_EQ(VwSetTimer(w, 1, 100, nullptr), 0u);
    VwSetRealMainWnd(real_);
    EXPECT_EQ(VwSetTimer(w, 1, 100, nullptr), 1u) << "the failed call left its entry free";
}

TEST_F(VwTest, ButtonPressOnAnotherWindowActivatesItFirst) {
    Hwnd panel = Create(WS_CHILD | WS_VISIBLE, main_, 100, 100, 50, 50);
    Hwnd other = Create(WS_CHILD | WS_VISIBLE, main_, 300, 300, 50, 50);
    // The window shown last holds the focus, so the press below lands on a window that does not
    // have it, which is the case under test.
    ASSERT_EQ(VwGetFocus(), other);
    ASSERT_EQ(sys::GetActiveWindow(), real_);
    DrainQueue();
    Rec().seen.clear();
    // The point is relative to the real window. The panel starts at (100, 100), so (110, 120) must
    // arrive as (10, 20) in its own coordinates.
    sys::PostMessage(real_, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(110, 120));
    VirtualPumpMessages(nullptr);
    ASSERT_GE(Rec().seen.size(), 2u);
    EXPECT_EQ(Rec().seen[0].hwnd, panel);
    EXPECT_EQ(Rec().seen[0].message, WM_MOUSEACTIVATE);
    // The activation query names the top-level window in wParam, and lParam packs the hit test
    // with the button message that caused it.
    EXPECT_EQ(Rec().seen[0].wParam, main_);
    EXPECT_EQ(Rec().seen[0].lParam, MakeLParam(HTCLIENT, WM_LBUTTONDOWN));
    auto down = Rec().Of(panel, WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].lParam, MakeLParam(10, 20));
}

TEST_F(VwTest, CaptureTakesTheMouseAndDisabledWindowsDoNot) {
    Hwnd a = Create(WS_CHILD | WS_VISIBLE, main_, 100, 100, 50, 50);
    Hwnd b = Create(WS_CHILD | WS_VISIBLE, main_, 300, 300, 50, 50);
    VwSetCapture(a);
    // The point lies over the second window and outside the 50 x 50 one that has the capture. It
    // is still sent there, relative to its corner: 310 - 100 = 210 and 305 - 100 = 205.
    sys::PostMessage(real_, WM_MOUSEMOVE, 0, MakeLParam(310, 305));
    VirtualPumpMessages(nullptr);
    auto moves = Rec().Of(a, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].lParam, MakeLParam(210, 205));
    VwReleaseCapture();
    VwEnableWindow(b, 0);
    Rec().seen.clear();
    sys::PostMessage(real_, WM_MOUSEMOVE, 0, MakeLParam(310, 305));
    VirtualPumpMessages(nullptr);
    EXPECT_TRUE(Rec().Of(b, WM_MOUSEMOVE).empty());
    EXPECT_EQ(Rec().Of(main_, WM_MOUSEMOVE).size(), 1u) << "a disabled window's mouse stays";
}

TEST_F(VwTest, CloseFromTheSystemGoesToTheActiveWindowOnly) {
    Hwnd dialog = Create(WS_POPUP | WS_VISIBLE, main_);
    // The answer keeps the dialog from being destroyed by default processing. The message is sent,
    // not posted, so it arrives before SendMessage returns and no pump is needed.
    Rec().answers[WM_CLOSE] = 0;  // handled, no default processing
    sys::SendMessage(real_, WM_CLOSE, 0, 0);
    EXPECT_EQ(Rec().Of(dialog, WM_CLOSE).size(), 1u);
    EXPECT_TRUE(Rec().Of(main_, WM_CLOSE).empty());
    EXPECT_TRUE(sys::IsWindow(real_)) << "WM_CLOSE never reaches the system default";
}

// Only WM_CLOSE has a prepared answer, so WM_SYSCOMMAND runs into default processing, which turns
// SC_CLOSE into the WM_CLOSE counted below. The answer then keeps the main window alive.
TEST_F(VwTest, CloseBoxReachesTheMainWindowThroughTheSystemCommand) {
    sys::PostMessage(real_, WM_SYSCOMMAND, SC_CLOSE, 0);
    Rec().answers[WM_CLOSE] = 0;
    VirtualPumpMessages(nullptr);
    EXPECT_EQ(Rec().Of(main_, WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(Rec().Of(main_, WM_CLOSE).size(), 1u);
}

TEST_F(VwTest, RealWindowResizeAndMoveUpdateTheMainRecord) {
    // lParam packs the width in its low word and the height in its high word. They come back as
    // right and bottom because a client rectangle starts at (0, 0).
    sys::SendMessage(real_, WM_SIZE, 0, MakeLParam(800, 600));
    Rect r;
    VwSetRealMainWnd(0);  // read the record itself
    VwGetClientRect(main_, &r);
    VwSetRealMainWnd(real_);
    EXPECT_EQ(r.right, 800);
    EXPECT_EQ(r.bottom, 600);
}

// The quit keeps its place between the two posts: the first is delivered, the pump stops with 0,
// and the later one waits. The second call returns 1, which shows that the quit was taken out and
// does not end every later pump.
TEST_F(VwTest, QuitEndsThePumpAndIsConsumed) {
    Hwnd w = Create(WS_CHILD, main_);
    VwPostMessage(w, WM_USER, 0, 0);
    VwPostQuitMessage(3);
    VwPostMessage(w, WM_USER + 1, 0, 0);
    Msg buffer;
    EXPECT_EQ(VirtualPumpMessages(&buffer), 0);
    EXPECT_EQ(buffer.message, WM_QUIT);
    EXPECT_EQ(Rec().Of(w, WM_USER).size(), 1u);
    EXPECT_TRUE(Rec().Of(w, WM_USER + 1).empty());
    EXPECT_EQ(VirtualPumpMessages(&buffer), 1);
    EXPECT_EQ(Rec().Of(w, WM_USER + 1).size(), 1u);
}

TEST_F(VwTest, GetMessageWaitsForAMatch) {
    platform::FakeClock clock(0);
    platform::ScopedService<platform::Clock> use(clock);
    Hwnd w = Create(WS_CHILD, main_);
    VwSetTimer(w, 3, 30, nullptr);
    Msg m;
    // Nothing in the test moves the fake clock, so the wait itself has to advance it from 0 to at
    // least 30, when the timer falls due. A wait that did not would never return.
    EXPECT_EQ(VwGetMessage(&m, w, WM_TIMER, WM_TIMER), 1);
    EXPECT_EQ(m.hwnd, w);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_GE(clock.NowMs(), 30u);
    VwPostQuitMessage(0);
    EXPECT_EQ(VwGetMessage(&m, 0, 0, 0), 0);
}

// What a window does not handle goes on to another: the activation query to the parent, whose
// answer comes back as the result, and the cursor message to the main window. An unknown message
// yields 0, and WM_CLOSE destroys the window.
TEST_F(VwTest, DefaultProcessingOfVirtualWindows) {
    Hwnd parent = Create(WS_CHILD, main_);
    Hwnd child = Create(WS_CHILD, parent);
    Rec().answers[WM_MOUSEACTIVATE] = 3;
    EXPECT_EQ(VwDefWindowProc(child, WM_MOUSEACTIVATE, 0, 0), 3);
    EXPECT_EQ(Rec().Of(parent, WM_MOUSEACTIVATE).size(), 1u);
    Rec().answers[WM_SETCURSOR] = 1;
    EXPECT_EQ(VwDefWindowProc(child, WM_SETCURSOR, 0, 0), 1);
    EXPECT_EQ(Rec().Of(main_, WM_SETCURSOR).size(), 1u);
    EXPECT_EQ(VwDefWindowProc(child, WM_USER, 0, 0), 0);
    VwDefWindowProc(child, WM_CLOSE, 0, 0);
    EXPECT_EQ(VwIsWindow(child), 0);
}

TEST_F(VwTest, CursorMessagesPassedOnEndAtTheRealWindow) {
    Hwnd panel = Create(WS_CHILD | WS_VISIBLE, main_, 0, 0, 100, 100);
    Hwnd button = Create(WS_CHILD | WS_VISIBLE, panel, 0, 0, 10, 10);
    Rec().seen.clear();
    VwSendMessage(button, WM_SETCURSOR, button, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(Rec().Of(main_, WM_SETCURSOR).size(), 1u);
    // Two records, the button and the main window: the cursor message skips the panel between them
    // instead of climbing parent by parent.
    EXPECT_EQ(Rec().Of(WM_SETCURSOR).size(), 2u);

    VwSetCapture(button);
    Rec().seen.clear();
    VwSendMessage(panel, WM_MOUSEACTIVATE, main_, MakeLParam(HTCLIENT, WM_LBUTTONDOWN));
    // panel -> main window -> the capture window -> its parent -> main window
    auto seen = Rec().Of(WM_MOUSEACTIVATE);
    // Five stops but four records: on the first pass the main window hands the query to the
    // capture window without being recorded. The second pass has to end there, or the message
    // would circle for ever.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].hwnd, panel);
    EXPECT_EQ(seen[1].hwnd, button);
    EXPECT_EQ(seen[2].hwnd, panel);
    EXPECT_EQ(seen[3].hwnd, main_);
}

// A boxed post is still queued when the main window goes, so the test covers the box as well as
// the windows. Afterwards the stored real handle must be 0 and not a stale value.
TEST_F(VwTest, DestroyingTheMainWindowDestroysTheRealOne) {
    Hwnd w = Create(WS_CHILD, main_);
    ASSERT_EQ(VwPostMessage(w, WM_USER, 0, 0), 1);
    EXPECT_EQ(VwDestroyWindow(main_), 1);
    EXPECT_EQ(BoxedMessageCount(), 0u) << "the boxes queued for the real window went with it";
    EXPECT_EQ(VwGetRealMainWnd(), 0u);
    EXPECT_FALSE(sys::IsWindow(real_));
    EXPECT_EQ(VwIsWindow(main_), 0);
}

TEST_F(VwTest, MessageBoxForAVirtualOwnerShowsNothing) {
    Hwnd w = Create(WS_CHILD, main_);
    // The call returns at once with 1, the value of IDOK, so a caller goes on as if the user had
    // confirmed.
    EXPECT_EQ(VwMessageBox(w, "text", "caption", 0), 1);
}

}  // namespace
