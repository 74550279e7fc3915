// Visual-object windows: the update bracket, dirty rectangles, the view
// rectangle's follow-up of resizes, destruction, object actions and focus.

#include <cstdint>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/scene_shot.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/vo_fixture.h"

namespace {

using VOWindowTest = VoTest;

TEST_F(VOWindowTest, NestedBracketsPresentOnceAtTheOutermostEnd) {
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    CVisualObjectList& list = document_.ListFor(window);
    window.ResetDirty();
    window.BeginUpdate();
    // The lock is now 2. The first EndUpdate takes it to 1 and draws nothing; the second takes it
    // to 0 and presents.
    window.BeginUpdate();
    list.Add(ColorObject(10, 10, 20, 20, kRed));
    window.EndUpdate();
    EXPECT_EQ(window.GetUpdateLock(), 1);
    EXPECT_EQ(ScreenAt(15, 15), 0x0421) << "the inner end presents nothing";
    EXPECT_EQ(window.GetDirtyCount(), 1);
    window.EndUpdate();
    EXPECT_EQ(ScreenAt(15, 15), 0x7C00);
    EXPECT_EQ(window.GetDirtyCount(), 0) << "the present took the dirty rectangle";

    // An extra end at lock 0 presents too and leaves the lock at 0.
    list.Add(ColorObject(50, 10, 5, 5, kBlue));
    window.EndUpdate();
    EXPECT_EQ(window.GetUpdateLock(), 0);
    EXPECT_EQ(ScreenAt(52, 12), 0x001F);
}

TEST_F(VOWindowTest, The129thDirtyRectangleDirtiesTheWholeView) {
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    window.ResetDirty();
    // The strips (i, 0, i + 1, 1) for i from 0 to 127 join into (0, 0, 128, 1), each adding 1 to
    // the count.
    for (int i = 0; i < CVOWindow::kMaxDirtyUnions; ++i) {
        window.AddDirtyRect({i, 0, i + 1, 1});
    }
    EXPECT_EQ(window.GetDirtyCount(), 128);
    EXPECT_EQ(window.GetDirtyRect(), (DibRect{0, 0, 128, 1}));
    // The limit is on the number of rectangles, not on their area: one more pixel after 128 unions
    // turns a thin strip into the whole view, which the count shows as -1.
    window.AddDirtyRect({0, 5, 1, 6});
    EXPECT_EQ(window.GetDirtyCount(), -1);
    EXPECT_EQ(window.GetDirtyRect(), window.GetViewRect());
    // Once the whole view is dirty, further rectangles are dropped. This one lies outside the view
    // and would otherwise stretch the result to 600.
    window.AddDirtyRect({500, 500, 600, 600});
    const DibRect one{1, 1, 2, 2};
    window.AddDirtyRects(&one, nullptr);
    EXPECT_EQ(window.GetDirtyCount(), -1);
    EXPECT_EQ(window.GetDirtyRect(), (DibRect{0, 0, 200, 100}));

    window.ResetDirty();
    const DibRect two{10, 10, 20, 20};
    window.AddDirtyRects(&one, &two);
    EXPECT_EQ(window.GetDirtyCount(), 1) << "two rectangles are one union";
    EXPECT_EQ(window.GetDirtyRect(), (DibRect{1, 1, 20, 20}));
    // Either pointer may be null; with both null there is nothing to join, and the count must not
    // move.
    window.AddDirtyRects(nullptr, nullptr);
    EXPECT_EQ(window.GetDirtyCount(), 1);
}

TEST_F(VOWindowTest, ResizeBelowTheBackgroundMovesTheViewUp) {
    CVOWindow& window = MakeWindow(0, 0, 100, 100);
    window.SetOwnBackground(ColorSprite(300, 200, kRed));
    // The origin is taken as given, even though the view's bottom, 150 + 100 = 250, is past the
    // background's height of 200. The correction comes with a resize.
    window.SetViewOrigin(0, 150);
    EXPECT_EQ(window.GetViewRect(), (DibRect{0, 150, 100, 250}));
    // At the old top the taller view would end at 150 + 120 = 270, so the top moves to 200 - 120 =
    // 80.
    VwMoveWindow(window.GetSafeHwnd(), 0, 0, 100, 120, 0);
    EXPECT_EQ(window.GetViewRect(), (DibRect{0, 80, 100, 200}))
        << "the view's bottom rests on the background's";
    // Resting the right edge on the background's would need x = 300 - 350 = -50. The view keeps x
    // = 0 instead.
    VwMoveWindow(window.GetSafeHwnd(), 0, 0, 350, 120, 0);
    EXPECT_EQ(window.GetViewRect(), (DibRect{0, 80, 350, 200}))
        << "a view wider than the background stays where it is";
}

TEST_F(VOWindowTest, TheDocumentHearsOfViewRectanglesInTheNoticeOrder) {
    struct Noting : CVOWindow {
        RecordingDocument* document = nullptr;
        std::size_t noticesBefore = 0;
        int OnViewRectChanged() override {
            // The number of notices at this moment tells the order: it includes the current change
            // only if the document was told before this hook ran.
            noticesBefore = document->notices.size();
            return 0;
        }
    };
    auto owned = std::make_unique<Noting>();
    Noting& window = *owned;
    window.document = &document_;
    window.SetDocument(&document_);
    ASSERT_TRUE(
        window.Create(platform::WS_CHILD | platform::WS_VISIBLE, {0, 0, 100, 100}, main_, 0));
    windows_.push_back(std::move(owned));
    CDIB* background = ColorSprite(400, 400, kRed);
    document_.backgrounds[window.viewId_] = background;
    window.SetOwnBackground(background);  // released with the window

    // Creation and the background may have sent notices of their own; from here the count starts
    // at 0.
    document_.notices.clear();
    window.SetViewOrigin(10, 20);
    ASSERT_EQ(document_.notices.size(), 1u);
    EXPECT_EQ(document_.notices[0].rect, (DibRect{10, 20, 110, 120}));
    EXPECT_EQ(document_.notices[0].viewId, window.viewId_);
    EXPECT_EQ(window.noticesBefore, 1u) << "order 1: the window's hook runs after the document's";
    EXPECT_EQ(window.GetDirtyCount(), -1);

    window.noticeOrder_ = 2;
    window.fixedBackground_ = 1;
    // This change is the document's second notice. The hook still counts 1, so it ran before that
    // notice was sent.
    window.SetViewOrigin(30, 20);
    EXPECT_EQ(window.noticesBefore, 1u) << "order 2: the hook runs first";
    EXPECT_EQ(document_.notices.size(), 2u);
}

TEST_F(VOWindowTest, DestroyedWindowsAreaIsRedrawnFromBelow) {
    CVOWindow& lower = MakeWindow(0, 0, 400, 300, 1);
    lower.SetOwnBackground(ColorSprite(400, 300, kRed));
    CVOWindow& upper = MakeWindow(50, 60, 100, 80, 2);
    upper.SetOwnBackground(ColorSprite(100, 80, kBlue));
    lower.InvalidateAll();
    upper.InvalidateAll();
    PresentScreen();
    EXPECT_EQ(ScreenAt(10, 10), 0x7C00);
    EXPECT_EQ(ScreenAt(60, 70), 0x001F);
    EXPECT_EQ(ScreenAt(149, 139), 0x001F);

    // The window can no longer hold a dirty rectangle, so its area goes to the screen's: (50, 60)
    // plus 100 x 80 gives (50, 60, 150, 140). The lower window is not marked by the test, yet the
    // next present repaints it there, up to the last pixel (149, 139).
    EXPECT_TRUE(upper.DestroyWindow());
    EXPECT_EQ(GetScreenDirtyRect(), (DibRect{50, 60, 150, 140}));
    EXPECT_EQ(document_.released, std::vector<std::int32_t>{2});
    EXPECT_EQ(PresentScreen(), 1);
    EXPECT_EQ(ScreenAt(60, 70), 0x7C00);
    EXPECT_EQ(ScreenAt(149, 139), 0x7C00);
}

TEST_F(VOWindowTest, TaggedObjectsAreRemovedAndCollectedObjectsAdded) {
    struct Collecting : CVOWindow {
        int CollectObjects(std::vector<CVisualObject*>* out, std::intptr_t tag, std::intptr_t,
                           std::intptr_t) override {
            auto* object = new CVisualObject;
            object->tag_ = static_cast<std::int32_t>(tag);
            out->push_back(object);
            return 1;
        }
    };
    auto owned = std::make_unique<Collecting>();
    Collecting& window = *owned;
    windows_.push_back(std::move(owned));
    // Action 1 collects objects and adds them to the list. The window has no document yet, so
    // there is no list to take them and the result is 0.
    EXPECT_EQ(window.DoObjectAction(1, 7, 0, 0), 0) << "without a list the objects go";

    window.SetDocument(&document_);
    ASSERT_TRUE(window.Create(platform::WS_CHILD, {0, 0, 10, 10}, main_, 0));
    CVisualObjectList& list = document_.ListFor(window);
    int data = 0;
    auto* tagged = new CVisualObject;
    tagged->tag_ = 7;
    tagged->userData_ = &data;
    list.Add(tagged);
    auto* other = new CVisualObject;
    other->tag_ = 8;
    list.Add(other);

    // Action 2 removes by tag. The tag 7 matches, but the object's user data is the address of
    // data, not of the window, so it stays.
    EXPECT_EQ(window.DoObjectAction(2, 7, reinterpret_cast<std::intptr_t>(&window), 0), 0)
        << "the user data must match when it is given";
    // Action 3 removes first and collects second, and user data 0 matches any object. The list
    // goes from {tagged, other} to {other} to {other, new}. In the reverse order the new object,
    // also tagged 7, would be removed as well and one object would be left.
    EXPECT_EQ(window.DoObjectAction(3, 7, 0, 0), 1);
    ASSERT_EQ(list.GetObjects().size(), 2u);
    EXPECT_EQ(list.GetObjects().front(), other);
    EXPECT_EQ(list.GetObjects().back()->tag_, 7);
    EXPECT_EQ(list.GetObjects().back()->userData_, nullptr) << "the old tagged object was replaced";
    EXPECT_EQ(window.DoObjectAction(9, 0, 0, 0), 0);
}

TEST_F(VOWindowTest, ClickingAViewMakesItTheFramesActiveView) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(vwtest::kTestClass, platform::WS_CHILD | platform::WS_VISIBLE,
                             {0, 0, 500, 500}, main_, 0));
    auto first = std::make_unique<CVOWindow>();
    auto second = std::make_unique<CVOWindow>();
    ASSERT_TRUE(first->Create(platform::WS_CHILD | platform::WS_VISIBLE, {0, 0, 10, 10},
                              frame.GetSafeHwnd(), 0));
    ASSERT_TRUE(second->Create(platform::WS_CHILD | platform::WS_VISIBLE, {20, 0, 30, 10},
                               frame.GetSafeHwnd(), 0));
    // The answers are those of Windows: 1 activates the window, 3 does not. The view finds its
    // frame through its parent.
    EXPECT_EQ(VwSendMessage(second->GetSafeHwnd(), platform::WM_MOUSEACTIVATE, main_, 0), 1);
    EXPECT_EQ(frame.GetActiveView(), second.get());
    EXPECT_EQ(VwGetFocus(), second->GetSafeHwnd()) << "the activated view takes the focus";
    // Gaining the focus is enough to become the active view; no click is needed.
    VwSetFocus(first->GetSafeHwnd());
    EXPECT_EQ(frame.GetActiveView(), first.get());

    auto orphan = std::make_unique<CVOWindow>();
    // The parent is the main window, which has no CFrameWnd behind it.
    ASSERT_TRUE(orphan->Create(platform::WS_CHILD, {0, 0, 10, 10}, main_, 0));
    EXPECT_EQ(VwSendMessage(orphan->GetSafeHwnd(), platform::WM_MOUSEACTIVATE, main_, 0), 3)
        << "no frame: no activation";
    second.reset();
    // This is the active view; the frame must drop its pointer before the view's memory is gone.
    first.reset();
    EXPECT_EQ(frame.GetActiveView(), nullptr) << "a destroyed view is no longer active";
}

TEST_F(VOWindowTest, DeletedPlainViewIsNoLongerTheFramesActiveView) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(vwtest::kTestClass, platform::WS_CHILD | platform::WS_VISIBLE,
                             {0, 0, 500, 500}, main_, 0));
    auto view = std::make_unique<CView>();
    // A bare CView on the class registered in SetUp: clearing the frame's pointer must work
    // without anything CVOWindow adds.
    ASSERT_TRUE(view->Create(kVOWindowClass, platform::WS_CHILD | platform::WS_VISIBLE,
                             {0, 0, 10, 10}, frame.GetSafeHwnd(), 0));
    frame.SetActiveView(view.get());
    ASSERT_EQ(frame.GetActiveView(), view.get());
    view.reset();
    EXPECT_EQ(frame.GetActiveView(), nullptr);
}

TEST_F(VOWindowTest, PauseKeySavesAScreenshot) {
    fixtures::ScratchFolder scratch;
    // Screenshots go below the documents folder, so it is pointed at the scratch folder for this
    // test. Being declared second, the variable is restored before the folder object is destroyed.
    fixtures::ScopedEnv documents{"XDG_DOCUMENTS_DIR", scratch.path().string()};
    CVOWindow& window = MakeWindow(0, 0, 100, 100);
    // Another key must not even create the folder, which also shows that the file found below
    // comes from the pause key.
    VwSendMessage(window.GetSafeHwnd(), platform::WM_KEYUP, 'A', 0);
    EXPECT_FALSE(std::filesystem::exists(*SceneFolder()));
    VwSendMessage(window.GetSafeHwnd(), platform::WM_KEYUP, CVOWindow::kPauseKey, 0);
    EXPECT_TRUE(std::filesystem::exists(*SceneFolder() / "Scene000.bmp"));
}

TEST_F(VOWindowTest, HighlightBorderIsDrawnOverTheObjects) {
    CVOWindow& window = MakeWindow(100, 50, 200, 100);
    document_.ListFor(window).Add(ColorObject(0, 0, 200, 100, kRed));
    // The rectangle is relative to the window at (100, 50), so on the screen it is (105, 55, 115,
    // 65). Right and bottom are exclusive, which makes (114, 64) the last white pixel and (104,
    // 55) the first one outside.
    window.highlightRect_ = {5, 5, 15, 15};
    window.InvalidateAll();
    PresentScreen();
    EXPECT_EQ(ScreenAt(105, 55), 0x7FFF);
    EXPECT_EQ(ScreenAt(114, 64), 0x7FFF);
    EXPECT_EQ(ScreenAt(110, 55), 0x7FFF);
    EXPECT_EQ(ScreenAt(110, 60), 0x7C00) << "only the border";
    EXPECT_EQ(ScreenAt(104, 55), 0x7C00);
}

}  // namespace
