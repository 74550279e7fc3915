/*
 * Checks how the frame of a list dialog and its backgrounds are placed, cut and tiled. A test
 * registers numbered pictures, calls a build function on the fixture's dialog, then looks a piece
 * up by its ListFramePiece value and compares its place, its size or single pixels. Pictures have
 * to be registered before the build, because a piece whose picture is missing is left out. Several
 * tests build more than once on the same dialog, which checks that a new build replaces the
 * earlier pieces instead of adding to them.
 */
#include "ui/lists/list_dlg_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>

#include "framework/dialog.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "tests/framework/objects_dialog.h"
#include "tests/ui/plate_pictures.h"
#include "ui/lists/list_dlg_layout.h"
#include "ui/text/plate_parts.h"

namespace {

// The position comes from the object and the size from its sprite, so one comparison covers both.
// EXPECT_EQ needs the defaulted operator==, which compares the four members in turn.
struct Placed {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Placed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Placed. Without it a failed comparison would print the bytes of the struct.
void PrintTo(const Placed& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ") " << p.width << " x " << p.height;
}

// GoogleTest makes a new fixture for each test, so pieces and registered pictures do not have to
// be cleared between tests. Within one test the dialog keeps its pieces from build to build.
class ListDlgFrameTest : public PlateTest {
protected:
    // Where the piece stands and how large its picture is; all -1 without
    // the piece.
    Placed PlaceOf(ListFramePiece piece) {
        const CVisualObject* object = FindListFramePiece(dialog_, piece);
        if (object == nullptr || object->GetSprite() == nullptr) {
            // No real piece has a negative size, so this value cannot be mistaken for a placed
            // one, and a test can expect it to say that the piece is absent.
            return {-1, -1, -1, -1};
        }
        return {object->x_, object->y_, object->GetSprite()->GetWidth(),
                object->GetSprite()->GetHeight()};
    }
    // Gives null when the piece or its sprite is absent. The picture belongs to the piece now in
    // the dialog, so ask again after another build instead of keeping the old pointer.
    const CMemDIB* PictureOf(ListFramePiece piece) {
        const CVisualObject* object = FindListFramePiece(dialog_, piece);
        return object != nullptr && object->GetSprite() != nullptr
                   ? object->GetSprite()->GetMemDIB()
                   : nullptr;
    }
    // Counts whatever objects the dialog holds. That equals the number of pieces only as long as
    // the tests put nothing else into the dialog.
    int CountPieces() const { return static_cast<int>(dialog_.objects.GetObjects().size()); }

    // The normal set's frame pictures in the sizes their places assume.
    void AddNormalFrame() {
        // The arguments are the picture's number, width, height and tag. The tag enters the
        // expected pixel values, so pictures need different tags only where a test must tell them
        // apart; the four corners, 342 to 345, share tag 6.
        AddNumbered(337, 900, 700, 1);
        AddNumbered(338, 32, 32, 2);
        AddNumbered(339, 24, 32, 3);
        AddNumbered(340, 24, 32, 4);
        AddNumbered(341, 32, 24, 5);
        AddNumbered(342, 264, 232, 6);
        AddNumbered(343, 120, 232, 6);
        AddNumbered(344, 296, 232, 6);
        AddNumbered(345, 296, 232, 6);
        AddNumbered(346, 160, 48, 7);
        // The button bar is put together from these three: a left cap of 48, a middle of 16 that
        // repeats, and a right cap of 48.
        AddNumbered(382, 48, 80, 7);
        AddNumbered(383, 16, 80, 8);
        AddNumbered(384, 48, 80, 9);
    }

    ObjectsDialog dialog_;
};

TEST_F(ListDlgFrameTest, FramePiecesStandRoundTheFrame) {
    AddNormalFrame();
    const ListFrameRect frame{100, 163, 836, 605};  // 736 x 442
    // The last argument is the width of the button bar. The bar ends 24 pixels right of the frame,
    // so it starts at 836 + 24 - 348 = 512, and its top is 64 above the frame's bottom: 605 - 64 =
    // 541.
    BuildFrame(dialog_, frame, false, 348);
    struct Case {
        const char* what;
        ListFramePiece piece;
        Placed placed;
    };
    // Corners reach 56 pixels past the frame at the sides and 16 above and below: the top left
    // stands at 100 - 56 = 44 and 163 - 16 = 147, the top right at 836 + 56 - 296 = 596. Edges
    // fill what the corners leave: the top edge runs from 44 + 120 = 164 to 596, which is 432, and
    // the side edges from 147 + 232 = 379 to 389, which is 10. The bottom edge has 596 - 308 = 288
    // between its corners but is 32 longer, 320, so it runs on under the bottom right corner.
    const Case cases[] = {
        {"fill", ListFramePiece::kMainFill, {100, 163, 736, 442}},
        {"decoration", ListFramePiece::kDecoration, {44, 147, 160, 48}},
        {"top left", ListFramePiece::kTopLeft, {44, 147, 120, 232}},
        {"top right", ListFramePiece::kTopRight, {596, 147, 296, 232}},
        {"bottom left", ListFramePiece::kBottomLeft, {44, 389, 264, 232}},
        {"bottom right", ListFramePiece::kBottomRight, {596, 389, 296, 232}},
        {"top edge", ListFramePiece::kTopEdge, {164, 155, 432, 24}},
        {"bottom edge", ListFramePiece::kBottomEdge, {308, 589, 320, 32}},
        {"left edge", ListFramePiece::kLeftEdge, {84, 379, 24, 10}},
        {"right edge", ListFramePiece::kRightEdge, {828, 379, 24, 10}},
        {"button bar", ListFramePiece::kButtonBar, {512, 541, 348, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceOf(c.piece), c.placed);
    }
    // Edges, corners and decoration over the fill; the bar over them; all
    // below the dialog's items.
    const CVisualObject* fill = FindListFramePiece(dialog_, ListFramePiece::kMainFill);
    const CVisualObject* corner = FindListFramePiece(dialog_, ListFramePiece::kTopLeft);
    const CVisualObject* decoration = FindListFramePiece(dialog_, ListFramePiece::kDecoration);
    const CVisualObject* bar = FindListFramePiece(dialog_, ListFramePiece::kButtonBar);
    const auto& objects = dialog_.objects.GetObjects();
    // The rank is the index in the dialog's object list, which the test takes as the drawing
    // order. An object that is not in the list gets the list's size and so ranks last.
    const auto rank = [&](const CVisualObject* o) {
        return std::distance(objects.begin(), std::find(objects.begin(), objects.end(), o));
    };
    EXPECT_LT(rank(fill), rank(corner));
    EXPECT_LT(rank(corner), rank(decoration));
    EXPECT_LT(rank(decoration), rank(bar));
    EXPECT_LT(bar->layer_, GetFocusableItemLayer());
    // Edges and bar draw with the palette's alpha, the rest keyed.
    EXPECT_EQ(bar->GetSprite()->GetDrawFlags(), kPlateDrawFlags);
    EXPECT_EQ(FindListFramePiece(dialog_, ListFramePiece::kLeftEdge)->GetSprite()->GetDrawFlags(),
              kPlateDrawFlags);
    EXPECT_EQ(fill->GetSprite()->GetDrawFlags(), 0u);
    EXPECT_EQ(corner->GetSprite()->GetDrawFlags(), 0u);
}

TEST_F(ListDlgFrameTest, FramePicturesAreCutAndTiledFromTheirPictures) {
    AddNormalFrame();
    BuildFrame(dialog_, {100, 163, 836, 605}, false, 348);
    struct Case {
        const char* what;
        ListFramePiece piece;
        int x;
        int y;
        int tag;
        int px;
        int py;
    };
    // x and y are a pixel of the built piece, px and py the pixel of the source picture expected
    // there. Tiles repeat from the piece's own start: x 33 of the top edge is 33 - 32 = 1 in the
    // second tile, and x 431 is 431 - 13 * 32 = 15 in the last. In the bar the middle starts after
    // the cap, so 48 + 17 gives 17 - 16 = 1, and the right cap starts at 348 - 48 = 300, so 347
    // gives 47.
    const Case cases[] = {
        {"fill, top-left part", ListFramePiece::kMainFill, 735, 441, 1, 735, 441},
        {"top edge, second tile", ListFramePiece::kTopEdge, 33, 3, 5, 1, 3},
        {"top edge, last tile cut", ListFramePiece::kTopEdge, 431, 0, 5, 15, 0},
        {"left edge, cut down", ListFramePiece::kLeftEdge, 2, 9, 3, 2, 9},
        {"bottom edge, tiled", ListFramePiece::kBottomEdge, 319, 31, 2, 31, 31},
        {"bar, left cap", ListFramePiece::kButtonBar, 47, 0, 7, 47, 0},
        {"bar, middle", ListFramePiece::kButtonBar, 48 + 17, 2, 8, 1, 2},
        {"bar, right cap", ListFramePiece::kButtonBar, 347, 79, 9, 47, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(At(PictureOf(c.piece), c.x, c.y), Numbered(c.tag, c.px, c.py));
    }
    // The bar joins three pictures but has one palette, and it is the left cap's, tag 7.
    EXPECT_EQ(PaletteTag(PictureOf(ListFramePiece::kButtonBar)), 7);
    // A fill picture smaller than the frame leaves the rest clear.
    BuildFrame(dialog_, {56, 24, 968, 744}, false, 348);
    // This frame is 912 x 720 and the picture 900 x 700, so 899, 699 is the last pixel copied.
    // Column 900 and row 700 are the first ones past it and stay 0, which shows the fill is not
    // tiled.
    EXPECT_EQ(At(PictureOf(ListFramePiece::kMainFill), 899, 699), Numbered(1, 899, 699));
    EXPECT_EQ(At(PictureOf(ListFramePiece::kMainFill), 900, 0), 0);
    EXPECT_EQ(At(PictureOf(ListFramePiece::kMainFill), 0, 700), 0);
}

TEST_F(ListDlgFrameTest, NarrowFramesLeaveOutTheEdgesThatHaveNoRoom) {
    AddNormalFrame();
    struct Case {
        int width;
        bool top;
        bool bottom;
    };
    // The top corners take 120 + 296 pixels, of which 56 on each side lie outside the frame, so
    // 304 of the frame's width is used up. The bottom left corner is 264 wide, which raises this
    // to 448. An edge is left out at exactly that width and appears one pixel later.
    const Case cases[] = {
        {304, false, false}, {305, true, false}, {448, true, false}, {449, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        BuildFrame(dialog_, {100, 163, 100 + c.width, 605}, false, 212);
        EXPECT_EQ(FindListFramePiece(dialog_, ListFramePiece::kTopEdge) != nullptr, c.top);
        EXPECT_EQ(FindListFramePiece(dialog_, ListFramePiece::kBottomEdge) != nullptr, c.bottom);
        if (c.bottom) {
            // One pixel lies between the corners at width 449, and the 32 that run under the right
            // corner are added to it.
            EXPECT_EQ(PlaceOf(ListFramePiece::kBottomEdge).width, 1 + 32);
        }
    }
}

TEST_F(ListDlgFrameTest, RebuildingReplacesEveryPieceOnce) {
    AddNormalFrame();
    BuildFrame(dialog_, {100, 163, 836, 605}, false, 348);
    const int pieces = CountPieces();
    // The fill, the decoration, four corners, four edges and the button bar.
    EXPECT_EQ(pieces, 11);
    BuildFrame(dialog_, {56, 24, 968, 744}, false, 212);
    EXPECT_EQ(CountPieces(), pieces);
    EXPECT_EQ(PlaceOf(ListFramePiece::kMainFill), (Placed{56, 24, 912, 720}));
    // The bar follows both the new frame and its new width: 968 + 24 - 212 = 780 and 744 - 64 =
    // 680.
    EXPECT_EQ(PlaceOf(ListFramePiece::kButtonBar), (Placed{780, 680, 212, 80}));
    // Objects the dialog dropped meanwhile are not looked at again.
    dialog_.objects.RemoveAll(true);
    // The dialog is empty at this point, so the build has to find its old pieces through the
    // dialog and not through remembered pointers. The full count shows that it makes them all
    // anew.
    BuildFrame(dialog_, {100, 163, 836, 605}, false, 348);
    EXPECT_EQ(CountPieces(), pieces);
    ReleaseListFramePiece(dialog_, ListFramePiece::kButtonBar);
    EXPECT_EQ(FindListFramePiece(dialog_, ListFramePiece::kButtonBar), nullptr);
    EXPECT_EQ(CountPieces(), pieces - 1);
}

TEST_F(ListDlgFrameTest, AlternateSetHasItsOwnPicturesAndNoDecoration) {
    AddNormalFrame();
    // Only the alternate fill, top left corner and bar are registered, with tags that differ from
    // the normal pictures of the same pieces. The normal set is there too, so a piece wrongly
    // taken from it would show up.
    AddNumbered(3814, 900, 700, 2);
    AddNumbered(3820, 120, 232, 3);
    AddNumbered(3861, 48, 80, 4);
    AddNumbered(3862, 16, 80, 5);
    AddNumbered(3863, 48, 80, 6);
    BuildFrame(dialog_, {56, 30, 968, 738}, true, 348);
    EXPECT_EQ(At(PictureOf(ListFramePiece::kMainFill), 0, 0), Numbered(2, 0, 0));
    EXPECT_EQ(At(PictureOf(ListFramePiece::kTopLeft), 7, 7), Numbered(3, 7, 7));
    // x 50 is 2 pixels past the left cap of 48, so it comes from column 2 of the middle picture.
    EXPECT_EQ(At(PictureOf(ListFramePiece::kButtonBar), 50, 0), Numbered(5, 2, 0));
    EXPECT_EQ(PlaceOf(ListFramePiece::kButtonBar), (Placed{644, 674, 348, 80}));
    EXPECT_EQ(FindListFramePiece(dialog_, ListFramePiece::kDecoration), nullptr);
    // Pictures the alternate set lacks are left out, not taken from the
    // normal set.
    EXPECT_EQ(FindListFramePiece(dialog_, ListFramePiece::kTopRight), nullptr);
}

TEST_F(ListDlgFrameTest, ListBackgroundStacksItsBands) {
    AddNumbered(314, 16, 25, 1);
    AddNumbered(315, 8, 25, 2);
    AddNumbered(316, 16, 25, 3);
    AddNumbered(317, 16, 6, 4);
    AddNumbered(318, 8, 6, 5);
    AddNumbered(319, 16, 6, 6);
    AddNumbered(320, 16, 400, 7);
    AddNumbered(321, 8, 400, 8);
    AddNumbered(322, 16, 400, 9);
    const ListFrameRect frame{100, 163, 836, 605};
    BuildListBackground(dialog_, frame, false, 656, 9, false);
    // The background starts 39 right of and 115 below the frame's corner. It is 2 wider than the
    // 656 passed in, and its height is 30 + 24 * 9 = 246 for nine lines.
    EXPECT_EQ(PlaceOf(ListFramePiece::kListBackground), (Placed{139, 278, 658, 246}));
    ListPlacementInputs placement;
    placement.frame = frame;
    // The layout code works out the same point separately. If one of the two is changed alone, the
    // list's controls no longer sit on their background.
    EXPECT_EQ(PositionControls(placement).listBackground, (ListPoint{139, 278}));
    struct Case {
        const char* what;
        int x;
        int y;
        int tag;
        int px;
        int py;
    };
    // The side pictures are 16 wide, so the right one starts at 658 - 16 = 642 and x 650 is its
    // column 8. The middle repeats every 8: x 30 is 14 past the left side, which gives column 6.
    // Downwards the header band takes 25 rows and the second band 6, so the body starts at row 31
    // and row 245 is its row 214.
    const Case oneRow[] = {
        {"header band, left", 0, 0, 1, 0, 0},         {"header band, middle", 17, 24, 2, 1, 24},
        {"header band, right", 657, 3, 3, 15, 3},     {"second band", 20, 25, 5, 4, 0},
        {"second band, right", 650, 30, 6, 8, 5},     {"body", 3, 31, 7, 3, 0},
        {"body, cut at the end", 30, 245, 8, 6, 214},
    };
    for (const Case& c : oneRow) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(At(PictureOf(ListFramePiece::kListBackground), c.x, c.y),
                  Numbered(c.tag, c.px, c.py));
    }
    // With two rows of tabs there is no second band, and the whole moves
    // down 32.
    BuildListBackground(dialog_, frame, false, 656, 15, true);
    EXPECT_EQ(PlaceOf(ListFramePiece::kListBackground), (Placed{139, 310, 658, 390}));
    // Row 25 is already row 0 of the body here, while with one row of tabs it belongs to the
    // second band.
    EXPECT_EQ(At(PictureOf(ListFramePiece::kListBackground), 20, 25), Numbered(8, 4, 0));
    EXPECT_EQ(CountPieces(), 1);
    BuildListBackground(dialog_, frame, true, 656, 15, true);
    // The alternate set has no list background, and asking for it also removes the one built
    // before.
    EXPECT_EQ(CountPieces(), 0);
}

TEST_F(ListDlgFrameTest, PageTabBackgroundIsCutToItsFixedPieces) {
    // Pictures larger than the pieces: only the fixed sizes are taken.
    AddNumbered(364, 20, 40, 1);
    AddNumbered(365, 20, 40, 2);
    AddNumbered(366, 20, 40, 3);
    AddNumbered(367, 20, 40, 4);
    AddNumbered(368, 20, 40, 5);
    AddNumbered(369, 20, 40, 6);
    AddNumbered(370, 20, 40, 7);
    AddNumbered(371, 20, 40, 8);
    const ListFrameRect frame{100, 163, 836, 605};
    // Five tabs (370 wide) under a list of 300: the tabs' width.
    BuildPageTabBackground(dialog_, frame, false, 5, 300, false);
    EXPECT_EQ(PlaceOf(ListFramePiece::kPageTabBackground), (Placed{140, 227, 370, 48}));
    ListPlacementInputs placement;
    placement.frame = frame;
    // As with the list background, the layout has to give the same point as the builder.
    EXPECT_EQ(PositionControls(placement).pageTabBackground, (ListPoint{140, 227}));
    struct Case {
        const char* what;
        int x;
        int y;
        int expected;
    };
    const CMemDIB* one = PictureOf(ListFramePiece::kPageTabBackground);
    // The side pieces are 10 x 24 and the top and bottom edges 8 x 8, whatever the pictures
    // measure. So x 19 is 9 past the left piece and falls on column 1 of the second tile, the
    // right pieces start at 370 - 10 = 360, and the bottom edge at 48 - 8 = 40. Between the edges
    // the background stays 0.
    const Case oneRow[] = {
        {"top left", 9, 23, Numbered(1, 9, 23)},
        {"top edge, second tile", 19, 7, Numbered(2, 1, 7)},
        {"below the top edge", 19, 8, 0},
        {"top right", 360, 0, Numbered(3, 0, 0)},
        {"bottom left", 0, 24, Numbered(6, 0, 0)},
        {"bottom edge", 10, 40, Numbered(7, 0, 0)},
        {"bottom right", 369, 47, Numbered(8, 9, 23)},
    };
    for (const Case& c : oneRow) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(At(one, c.x, c.y), c.expected);
    }
    // Two rows under a wider list: the list's width, the middle pieces.
    BuildPageTabBackground(dialog_, frame, false, 13, 700, true);
    EXPECT_EQ(PlaceOf(ListFramePiece::kPageTabBackground), (Placed{140, 227, 700, 80}));
    const CMemDIB* two = PictureOf(ListFramePiece::kPageTabBackground);
    // The 32 extra rows, 24 to 55, are filled by middle pieces of 10 x 32 at both sides, which
    // moves the bottom pieces from row 24 to row 56.
    EXPECT_EQ(At(two, 0, 24), Numbered(4, 0, 0));
    EXPECT_EQ(At(two, 699, 55), Numbered(5, 9, 31));
    EXPECT_EQ(At(two, 0, 56), Numbered(6, 0, 0));
    BuildPageTabBackground(dialog_, frame, true, 13, 700, true);
    EXPECT_EQ(FindListFramePiece(dialog_, ListFramePiece::kPageTabBackground), nullptr);
}

TEST_F(ListDlgFrameTest, MapPictureNeedsTheMapViewAndASmallMap) {
    AddNumbered(381, 64, 40, 1);
    // This picture is reached through the backdrop number passed to the build, unlike 381, which
    // the normal set uses whatever that number is.
    AddNumbered(3900, 80, 50, 2);
    struct Case {
        const char* what;
        bool mapView;
        bool smallMap;
        bool alternate;
        std::int32_t backdrop;
        Placed placed;
    };
    // The cases share one dialog and their order matters: the third has to remove the picture that
    // the second built, and the last two then check that none comes back.
    const Case cases[] = {
        {"normal set", true, true, false, 3900, {92, 496, 64, 40}},
        {"alternate set", true, true, true, 3900, {88, 92, 80, 50}},
        {"alternate set without a backdrop", true, true, true, -1, {-1, -1, -1, -1}},
        {"no small map", true, false, false, 3900, {-1, -1, -1, -1}},
        {"list view", false, true, false, 3900, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildMapPictures(dialog_, c.mapView, c.smallMap, c.alternate, c.backdrop);
        EXPECT_EQ(PlaceOf(ListFramePiece::kMapPicture), c.placed);
        EXPECT_LE(CountPieces(), 1);
    }
}

// No picture is registered, so each build has to cope with missing ones by leaving the piece out,
// not by adding an empty object.
TEST_F(ListDlgFrameTest, NothingIsBuiltWithoutItsPictures) {
    BuildFrame(dialog_, {100, 163, 836, 605}, false, 348);
    BuildListBackground(dialog_, {100, 163, 836, 605}, false, 656, 9, false);
    BuildPageTabBackground(dialog_, {100, 163, 836, 605}, false, 5, 300, false);
    EXPECT_EQ(CountPieces(), 0);
}

TEST_F(ListDlgFrameTest, FillDrawsItsPictureAndLeavesTheClearRest) {
    AddNormalFrame();
    // The map view's frame is larger than the fill picture of 900 x 700.
    BuildFrame(dialog_, {56, 24, 968, 744}, false, 348);
    const DibRect screen{0, 0, 1024, 768};
    // The pixels are read before drawing because only a change counts, not a particular colour.
    // The fill starts at x 56, so its picture covers the screen up to x 955; x 960 is column 904,
    // still inside the 912 wide piece but in its clear part.
    const std::uint16_t inside = ScreenAt(300, 300);
    const std::uint16_t outside = ScreenAt(960, 300);
    CVisualObject* fill = FindListFramePiece(dialog_, ListFramePiece::kMainFill);
    ASSERT_NE(fill, nullptr);
    fill->GetSprite()->Draw(fill->x_, fill->y_, screen);
    EXPECT_NE(ScreenAt(300, 300), inside);
    EXPECT_EQ(ScreenAt(960, 300), outside);
}

}  // namespace
