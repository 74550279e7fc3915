// The program's own edge-scroll cursors: their pictures, and their tokens on
// SDL's dummy video driver, where nothing is drawn but the map still has to
// know which cursor shows.

#include "platform/window/cursors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/window/system_window.h"

using namespace platform;

namespace {

// Pixels are stored row by row from the top. The caller keeps x and y within kCursorSize, as
// nothing is checked here.
uint32_t PixelAt(const CursorPicture& picture, int x, int y) {
    return picture.argb[static_cast<size_t>(y) * kCursorSize + x];
}

// Alpha is the top byte of an ARGB pixel; a pixel whose masked value is 0 is fully clear.
constexpr uint32_t kAlpha = 0xFF000000u;

TEST(CursorPictures, HotSpotIsTheTipAtTheEdgeTheArrowPointsAt) {
    struct Case {
        int direction;
        bool left, right, top, bottom;  // which picture edges the tip is near
    };
    // Directions 0 to 3 are up, right, down and left. 4 to 7 are the corners: top right, bottom
    // right, bottom left and top left, each near two edges.
    const Case cases[] = {
        {0, false, false, true, false}, {1, false, true, false, false},
        {2, false, false, false, true}, {3, true, false, false, false},
        {4, false, true, true, false},  {5, false, true, false, true},
        {6, true, false, false, true},  {7, true, false, true, false},
    };
    // Both sets use the same order of directions, so an id is the first id of its set plus the
    // direction.
    for (const int first : {kEdgeCursorWaitingFirst, kEdgeCursorScrollingFirst}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(first + c.direction);
            CursorPicture picture;
            ASSERT_TRUE(DrawResourceCursor(first + c.direction, &picture));
            ASSERT_EQ(picture.argb.size(), static_cast<size_t>(kCursorSize * kCursorSize));
            const int near = 8;
            // Comparing for equality checks both ways: the tip must be within 8 pixels of the
            // edges it points at and must stay away from the others.
            EXPECT_EQ(picture.hotX < near, c.left);
            EXPECT_EQ(picture.hotX >= kCursorSize - near, c.right);
            EXPECT_EQ(picture.hotY < near, c.top);
            EXPECT_EQ(picture.hotY >= kCursorSize - near, c.bottom);
            // The hot spot is on the arrow, not on clear pixels beside it.
            EXPECT_NE(PixelAt(picture, picture.hotX, picture.hotY) & kAlpha, 0u);
        }
    }
}

TEST(CursorPictures, ScrollingArrowsAreSolidAndWaitingOnesHollow) {
    for (int d = 0; d < kEdgeCursorDirections; ++d) {
        SCOPED_TRACE(d);
        CursorPicture waiting;
        CursorPicture scrolling;
        ASSERT_TRUE(DrawResourceCursor(kEdgeCursorWaitingFirst + d, &waiting));
        ASSERT_TRUE(DrawResourceCursor(kEdgeCursorScrollingFirst + d, &scrolling));
        // The middle of the shaft: filled in one set, clear in the other.
        const int c = kCursorSize / 2;
        EXPECT_NE(PixelAt(scrolling, c, c) & kAlpha, 0u);
        EXPECT_EQ(PixelAt(waiting, c, c) & kAlpha, 0u);
        // With equal hot spots, changing from the waiting arrow to the scrolling one does not
        // shift the point the mouse stands on.
        EXPECT_EQ(waiting.hotX, scrolling.hotX);
        EXPECT_EQ(waiting.hotY, scrolling.hotY);
    }
}

TEST(CursorPictures, UnknownIdsDrawNothing) {
    for (const int id : {0, 11999, 12016, -12000}) {
        CursorPicture picture;
        // A value set beforehand shows that a refused id leaves the caller's picture as it was.
        picture.hotX = 7;
        EXPECT_FALSE(DrawResourceCursor(id, &picture)) << id;
        EXPECT_TRUE(picture.argb.empty());
        EXPECT_EQ(picture.hotX, 7);
    }
}

class CursorTokens : public ::testing::Test {
protected:
    // The driver must be chosen before a test's first cursor call, as SDL reads this variable when
    // its video starts.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 0); }
    void TearDown() override { sys::Shutdown(); }
};

TEST_F(CursorTokens, EveryCursorHasItsOwnLastingToken) {
    std::set<uintptr_t> tokens;
    // One loop covers both sets because the scrolling ids follow directly after the waiting ones.
    for (int id = kEdgeCursorWaitingFirst; id < kEdgeCursorScrollingFirst + kEdgeCursorDirections;
         ++id) {
        const uintptr_t token = sys::LoadResourceCursor(id);
        EXPECT_NE(token, 0u) << id;
        // Asking again must give the same token, so callers may load a cursor repeatedly and
        // compare tokens.
        EXPECT_EQ(sys::LoadResourceCursor(id), token) << id;
        tokens.insert(token);
    }
    tokens.insert(sys::ArrowCursor());
    // A set drops duplicates, so 17 means that the 16 arrows, 8 in each set, and the plain arrow
    // all differ.
    EXPECT_EQ(tokens.size(), 17u);
    // The set is sorted, so if its first token is not 0, none is. This covers the plain arrow,
    // which the loop did not check.
    EXPECT_NE(*tokens.begin(), 0u);
    EXPECT_EQ(sys::LoadResourceCursor(12016), 0u);
}

TEST_F(CursorTokens, TheDriverWithoutCursorsStillKnowsWhichShows) {
    const uintptr_t arrow = sys::ArrowCursor();
    const uintptr_t right = sys::LoadResourceCursor(kEdgeCursorScrollingFirst + 1);
    sys::SetCursor(arrow);
    EXPECT_EQ(sys::GetCursor(), arrow);
    // SetCursor returns the cursor that showed before, so a caller can put it back later.
    EXPECT_EQ(sys::SetCursor(right), arrow);
    EXPECT_EQ(sys::GetCursor(), right);
    // 0 is no cursor: it leaves the one that shows.
    EXPECT_EQ(sys::SetCursor(0), right);
    EXPECT_EQ(sys::GetCursor(), right);
    EXPECT_EQ(sys::SetCursor(arrow), right);
    EXPECT_EQ(sys::GetCursor(), arrow);
}

}  // namespace
