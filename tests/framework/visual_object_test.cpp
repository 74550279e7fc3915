// Visual objects and their layer-sorted lists: order, hits, searches, the
// dirty rectangles their changes mark, and drawing.

#include <cstdint>
#include <vector>

#include "framework/phased_sprite.h"
#include "tests/framework/vo_fixture.h"

namespace {

using VisualObjectTest = VoTest;

// Equal layers are decided by the order of the adds, both for the list's order and for which
// object a hit finds.
TEST_F(VisualObjectTest, EqualLayersKeepInsertionOrderAndTheLastIsHit) {
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    CVisualObjectList& list = document_.ListFor(window);
    CVisualObject* a = ColorObject(10, 10, 20, 20, kRed, 1);
    CVisualObject* b = ColorObject(15, 15, 20, 20, kGreen, 1);
    CVisualObject* c = ColorObject(20, 20, 20, 20, kBlue, 1);
    CVisualObject* low = ColorObject(0, 0, 50, 50, kBlue, 0);
    CVisualObject* high = ColorObject(100, 0, 5, 5, kBlue, 2);
    // The objects arrive with layers 1, 2, 1, 0, 1. The list sorts them to 0, 1, 1, 1, 2, and a, b
    // and c stay in the order they were added.
    for (CVisualObject* o : {a, high, b, low, c}) {
        list.Add(o);
    }
    EXPECT_EQ(std::vector<CVisualObject*>(list.GetObjects().begin(), list.GetObjects().end()),
              (std::vector<CVisualObject*>{low, a, b, c, high}));
    // (25, 25) lies in a (10 to 30), b (15 to 35), c (20 to 40) and low (0 to 50), and the one
    // latest in list order wins. (12, 12) is left of b and c, so a is uppermost there.
    EXPECT_EQ(list.HitTest(25, 25), c);
    EXPECT_EQ(list.HitTest(12, 12), a);
    EXPECT_EQ(list.HitTest(25, 25, 0), low) << "a layer limit skips the upper objects";
    EXPECT_EQ(list.HitTest(150, 90), nullptr);

    // The search goes on below a skipped object instead of ending at it, so b, the next one down,
    // answers.
    c->hitTestable_ = 0;
    EXPECT_EQ(list.HitTest(25, 25), b) << "an object that is not hit-testable is never hit";
}

TEST_F(VisualObjectTest, NegativeLayerIsNeitherHitNorDrawnUntilLayerZero) {
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    CVisualObjectList& list = document_.ListFor(window);
    CVisualObject* hidden = ColorObject(10, 10, 20, 20, kRed, -1);
    window.BeginUpdate();
    list.Add(hidden);
    // With the whole view marked, the unchanged pixel shows that the object was left out of the
    // drawing, not that its area was never due for a redraw.
    window.InvalidateAll();
    window.EndUpdate();
    EXPECT_EQ(ScreenAt(15, 15), 0x0421) << "the back buffer's fill stays";
    EXPECT_EQ(list.HitTest(15, 15), nullptr);

    window.BeginUpdate();
    // The layer change itself has to mark the area here, or the present at EndUpdate would leave
    // the old pixel. Full red, 255, is 31 in five bits, and 31 << 10 is 0x7C00.
    EXPECT_EQ(hidden->SetLayer(0), 1);
    window.EndUpdate();
    EXPECT_EQ(ScreenAt(15, 15), 0x7C00);
    EXPECT_EQ(list.HitTest(15, 15), hidden);
}

TEST_F(VisualObjectTest, FindByFlagsModes) {
    CVisualObjectList list;
    std::vector<CVisualObject*> objects;
    for (std::uint32_t flags : {0x0u, 0x1u, 0x3u, 0x6u}) {
        objects.push_back(new CVisualObject);
        objects.back()->userFlags_ = flags;
        list.Add(objects.back());
    }
    struct Case {
        std::uint32_t mask;
        int mode;
        std::vector<int> found;
    };
    // The flags 0, 1, 3 and 6 under mask 3 give 0, 1, 3 and 2. Mode 1 finds objects with some mask
    // bit set, mode 2 those with the whole mask, mode 3 those with none of it, mode 4 those
    // missing at least one bit. Every object holds all of mask 0, so there mode 2 finds all four
    // and mode 4 none.
    const Case cases[] = {
        {0x3, 1, {1, 2, 3}}, {0x3, 2, {2}},          {0x3, 3, {0}}, {0x3, 4, {0, 1, 3}},
        {0x0, 4, {}},        {0x0, 2, {0, 1, 2, 3}}, {0x3, 5, {}},
    };
    for (const Case& c : cases) {
        std::vector<CVisualObject*> out;
        std::vector<CVisualObject*> expected;
        for (int i : c.found) {
            expected.push_back(objects[i]);
        }
        EXPECT_EQ(list.FindByFlags(&out, c.mask, c.mode), !expected.empty())
            << "mask " << c.mask << " mode " << c.mode;
        EXPECT_EQ(out, expected) << "mask " << c.mask << " mode " << c.mode;
    }
    // This list is local to the test and not one of the document's, so TearDown does not empty it.
    list.RemoveAll(true);
}

TEST_F(VisualObjectTest, RemovingAnObjectNotInTheListChangesNothing) {
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    CVisualObjectList& list = document_.ListFor(window);
    list.Add(ColorObject(10, 10, 20, 20, kRed));
    // Add marks the new object's area, so the count is cleared first; 0 afterwards shows that
    // neither Remove marked anything.
    window.ResetDirty();
    CVisualObject stranger;
    EXPECT_EQ(list.Remove(&stranger, false), nullptr);
    EXPECT_EQ(list.Remove(nullptr, false), nullptr);
    EXPECT_EQ(window.GetDirtyCount(), 0);
    EXPECT_EQ(list.GetObjects().size(), 1u);
}

TEST_F(VisualObjectTest, MoveMarksOneUnionOfOldAndNewPlace) {
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    CVisualObjectList& list = document_.ListFor(window);
    CVisualObject* object = ColorObject(30, 40, 20, 10, kRed);
    list.Add(object);
    window.ResetDirty();
    // The old place is (30, 40, 50, 50) and the new one (35, 40, 55, 50). Their union is added
    // once, so the count is 1, not 2.
    object->SetPosition(35, 40);
    EXPECT_EQ(window.GetDirtyCount(), 1);
    EXPECT_EQ(window.GetDirtyRect(), (DibRect{30, 40, 55, 50}));

    // A window that already redraws everything marks nothing more.
    window.InvalidateAll();
    object->SetPosition(0, 0);
    EXPECT_EQ(window.GetDirtyCount(), -1);
    EXPECT_EQ(window.GetDirtyRect(), window.GetViewRect());

    // An object in no list just moves.
    CVisualObject loose;
    loose.SetPosition(7, 8);
    EXPECT_EQ(loose.x_, 7);
}

TEST_F(VisualObjectTest, SharedPhasedSpriteShowsEachObjectsFrameInOneRedraw) {
    // 64 x 32 pixels in 2 rows of 4 columns make eight frames of 16 x 16, numbered 0 to 7. Frame 3
    // starts at x = 3 * 16 = 48 in the first row.
    ASSERT_NE(AddPicture(10, 64, 32), nullptr);
    auto* sprite = new CPhasedSprite;
    ASSERT_TRUE(sprite->SetImage(10));
    ASSERT_TRUE(sprite->SetRowCount(2));
    ASSERT_TRUE(sprite->SetColumnCount(4));
    // The sprite gets one count for each object that is to hold it: this one for first, another
    // before second takes it.
    sprite->AddRef();
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    CVisualObjectList& list = document_.ListFor(window);
    auto* first = new CVisualObject;
    first->SetSprite(sprite);
    first->SetFrame(0);
    auto* second = new CVisualObject;
    sprite->AddRef();
    second->SetSprite(sprite);
    second->SetFrame(3);
    second->x_ = 100;
    // One present draws both objects, so a frame left in the shared sprite by one of them would
    // show up in the other.
    window.BeginUpdate();
    list.Add(first);
    list.Add(second);
    window.EndUpdate();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(ScreenAt(x, y), PictureAt(x, y, 64)) << x << ", " << y;
            ASSERT_EQ(ScreenAt(100 + x, y), PictureAt(48 + x, y, 64)) << x << ", " << y;
        }
    }

    EXPECT_EQ(second->GetFrame(), 3);
    second->SetFrame(7);
    // -1 asks for a step forward, not for a frame number: from 7, the last of eight, it wraps to
    // 0.
    second->SetFrame(-1);
    EXPECT_EQ(second->GetFrame(), 0) << "the next frame after the last is 0";
}

TEST_F(VisualObjectTest, LineObjectIsClippedCornerToCorner) {
    std::int32_t points[] = {10, 50, 40, 20};
    CVisualObject line;
    line.tag_ = CVisualObject::kLineTag;
    line.userData_ = points;
    line.Draw(0, 0, {0, 0, 25, 100}, {0, 0, 0, 0});

    CMemDIB expected;
    ASSERT_TRUE(expected.Create(16, 1024, -768, nullptr, true));
    expected.Fill(kBackBufferFill);
    // The far end's x is cut from 40 to 25 while its y stays 20. The line drawn therefore runs
    // between corners of the clipped box, not through (25, 35), where the full line crosses the
    // edge.
    expected.Line(10, 50, 25, 20, CVisualObject::kLineColor);
    // Two blank pictures would also be equal; counting the pixels that differ from the fill shows
    // that a line is there.
    int drawn = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 60; ++x) {
            const std::uint16_t want = LoadU16(expected.GetPixelAddress(x, y));
            ASSERT_EQ(ScreenAt(x, y), want) << x << ", " << y;
            drawn += want != 0x0421;
        }
    }
    EXPECT_GT(drawn, 10);
    EXPECT_NE(ScreenAt(10, 50), 0x0421);
    EXPECT_NE(ScreenAt(25, 20), 0x0421);
}

TEST_F(VisualObjectTest, DeletedObjectLeavesItsListAndItsAreaIsRedrawn) {
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    window.SetOwnBackground(ColorSprite(200, 100, kBlue));
    CVisualObjectList& list = document_.ListFor(window);
    CVisualObject* gone = ColorObject(10, 10, 20, 20, kRed);
    CVisualObject* kept = ColorObject(50, 10, 20, 20, kGreen);
    list.Add(gone);
    list.Add(kept);
    window.InvalidateAll();
    // This present draws both objects and takes the dirty area, so the rectangle read after the
    // delete comes from the delete alone.
    PresentScreen();
    ASSERT_EQ(ScreenAt(15, 15), 0x7C00);

    delete gone;
    ASSERT_EQ(list.GetObjects().size(), 1u);
    EXPECT_EQ(list.GetObjects().front(), kept);
    EXPECT_EQ(window.GetDirtyRect(), (DibRect{10, 10, 30, 30}));
    PresentScreen();
    EXPECT_EQ(ScreenAt(15, 15), 0x001F) << "the deleted object's place shows the background";
    EXPECT_EQ(ScreenAt(55, 15), 0x03E0);
}

TEST_F(VisualObjectTest, ObjectsOfADestroyedWindowStillMove) {
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    CVisualObjectList& list = document_.ListFor(window);
    CVisualObject* object = ColorObject(10, 10, 20, 20, kRed);
    list.Add(object);

    // The document keeps the list after the view id is released.
    windows_.pop_back();
    EXPECT_EQ(document_.released, std::vector<std::int32_t>{1});
    EXPECT_EQ(list.GetWindow(), nullptr);
    object->SetPosition(40, 40);
    // Flipping bit 0 guarantees a value other than the current one, so this is a real change made
    // while the list has no window.
    object->SetDrawFlags(object->GetSprite()->GetDrawFlags() ^ 1u);
    EXPECT_EQ(object->x_, 40);
}

TEST_F(VisualObjectTest, NestedListsAddTheirParentsPositions) {
    CVOWindow& window = MakeWindow(100, 50, 200, 100);
    CVisualObjectList& list = document_.ListFor(window);
    CVisualObject* parent = ColorObject(20, 10, 5, 5, kRed);
    list.Add(parent);
    CVisualObjectList inner;
    inner.SetParentObject(parent);
    CVisualObject child;
    child.x_ = 3;
    child.y_ = 4;
    inner.Add(&child);
    int x = 0;
    int y = 0;
    // The window position is parent plus child, 20 + 3 and 10 + 4, without the window's own (100,
    // 50). The inner list has no window set, so the screen position must find it through the
    // parent.
    child.GetWindowPos(&x, &y);
    EXPECT_EQ(x, 23);
    EXPECT_EQ(y, 14);
    child.GetScreenPos(&x, &y);
    platform::Rect r;
    VwGetWindowRect(window.GetSafeHwnd(), &r);
    EXPECT_EQ(x, r.left + 23);
    EXPECT_EQ(y, r.top + 14);
    inner.Remove(&child, false);
}

}  // namespace
