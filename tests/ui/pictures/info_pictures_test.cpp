// The information windows' picture builders over numbered bank pictures:
// which picture, and which pixel of it, lands where.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/codepage950.h"

#include "tests/ui/info_text_fakes.h"
#include "tests/ui/plate_pictures.h"
#include "ui/info/heihou_chip.h"
#include "ui/info/info_param_text.h"
#include "ui/pictures/info_pictures.h"

namespace {

using InfoPicturesTest = PlateTest;

using keldtest::Cp950;

struct BarCase {
    const char* name;
    bool round;
    int length;
    int expectedLength;
    int tiles;
};

// Caps 6 and 5 long, a middle of 4: the tiles start after the first cap and
// the last cap ends the bar, over a cut tile when the length is not rounded.
TEST_F(InfoPicturesTest, BarsTileTheirMiddleBetweenCapsInBothDirections) {
    AddNumbered(200, 6, 3, 1);
    AddNumbered(201, 4, 3, 2);
    AddNumbered(202, 5, 3, 3);
    AddNumbered(300, 3, 6, 4);
    AddNumbered(301, 3, 4, 5);
    AddNumbered(302, 3, 5, 6);
    const BarCase cases[] = {
        {"exact", false, 19, 19, 2},
        {"cut tile", false, 20, 20, 3},
        {"rounded up", true, 20, 23, 3},
        {"rounded, already exact", true, 19, 19, 2},
        {"shorter than both caps", false, 10, 10, 0},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto across = BuildHorizontalBar(c.round, c.length, 200);
        auto down = BuildVerticalBar(c.round, c.length, 300);
        ASSERT_NE(across, nullptr);
        ASSERT_NE(down, nullptr);
        const CMemDIB* h = across->GetMemDIB();
        const CMemDIB* v = down->GetMemDIB();
        ASSERT_EQ(h->GetWidth(), c.expectedLength);
        EXPECT_EQ(h->GetHeight(), 3);
        ASSERT_EQ(v->GetHeight(), c.expectedLength);
        EXPECT_EQ(v->GetWidth(), 3);
        EXPECT_EQ(PaletteTag(h), 1);
        EXPECT_EQ(PaletteTag(v), 4);
        // The first cap, whole where the last leaves it.
        EXPECT_EQ(At(h, 4, 1), Numbered(1, 4, 1));
        EXPECT_EQ(At(v, 1, 4), Numbered(4, 1, 4));
        // The last cap ends the bar.
        EXPECT_EQ(At(h, c.expectedLength - 5, 2), Numbered(3, 0, 2));
        EXPECT_EQ(At(h, c.expectedLength - 1, 2), Numbered(3, 4, 2));
        EXPECT_EQ(At(v, 2, c.expectedLength - 5), Numbered(6, 2, 0));
        EXPECT_EQ(At(v, 2, c.expectedLength - 1), Numbered(6, 2, 4));
        if (c.tiles > 0 && c.expectedLength - 5 > 6) {
            // A middle tile starts right after the first cap.
            EXPECT_EQ(At(h, 6, 0), Numbered(2, 0, 0));
            EXPECT_EQ(At(v, 0, 6), Numbered(5, 0, 0));
        }
    }
}

TEST_F(InfoPicturesTest, BarsTakeTheirDefaultPartsAndRefuseAMissingMiddle) {
    AddNumbered(200, 6, 3, 1);
    AddNumbered(202, 5, 3, 3);
    EXPECT_EQ(BuildHorizontalBar(false, 30, 200), nullptr) << "no picture 201";
    AddNumbered(201, 4, 3, 2);
    auto bar = BuildHorizontalBar(false, 30, 200, -1, -1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(At(bar->GetMemDIB(), 29, 0), Numbered(3, 4, 0));
    // Parts given by id.
    AddNumbered(210, 2, 3, 7);
    auto other = BuildHorizontalBar(false, 30, 200, 201, 210);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(At(other->GetMemDIB(), 29, 0), Numbered(7, 1, 0));
    EXPECT_EQ(BuildHorizontalBar(false, 0, 200, 201, 210), nullptr) << "a length of 0";
}

struct StackCase {
    int topHeight;
    int bottomHeight;
    int height;
};

TEST_F(InfoPicturesTest, AStackedPictureIsTheTopRowsThenTheBottomRowsAsWideAsTheTop) {
    AddNumbered(53, 10, 20, 1);
    AddNumbered(54, 8, 6, 2);
    const StackCase cases[] = {{12, -1, 18}, {-1, -1, 26}, {12, 3, 15}, {0, 6, 6}};
    for (const StackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topHeight << " over " << c.bottomHeight);
        auto stacked = BuildStackedPicture(53, 54, c.topHeight, c.bottomHeight);
        ASSERT_NE(stacked, nullptr);
        const CMemDIB* dib = stacked->GetMemDIB();
        EXPECT_EQ(dib->GetWidth(), 10);
        ASSERT_EQ(dib->GetHeight(), c.height);
        const int split = c.topHeight < 0 ? 20 : c.topHeight;
        if (split > 0) {
            EXPECT_EQ(At(dib, 3, split - 1), Numbered(1, 3, split - 1));
        }
        EXPECT_EQ(At(dib, 3, split), Numbered(2, 3, 0));
        // The bottom picture is narrower: the rest of its rows stay clear.
        EXPECT_EQ(At(dib, 9, split), 0);
    }
    EXPECT_EQ(BuildStackedPicture(52, 54, 4), nullptr) << "no top picture";
}

TEST_F(InfoPicturesTest, TheFrameTilesItsFillAndEdgesAndPutsTheCornersLast) {
    // Corners 6 x 5, edges 4 long and 3 thick, fill 7 x 7.
    AddNumbered(kFrameFill, 7, 7, 1);
    AddNumbered(kFrameTopLeft, 6, 5, 2);
    AddNumbered(kFrameTop, 4, 3, 3);
    AddNumbered(kFrameTopRight, 6, 5, 4);
    AddNumbered(kFrameLeft, 3, 4, 5);
    AddNumbered(kFrameRight, 3, 4, 6);
    AddNumbered(kFrameBottomLeft, 6, 5, 7);
    AddNumbered(kFrameBottom, 4, 3, 8);
    AddNumbered(kFrameBottomRight, 6, 5, 9);
    auto frame = BuildFramePicture(30, 20);
    ASSERT_NE(frame, nullptr);
    const CMemDIB* dib = frame->GetMemDIB();
    ASSERT_EQ(dib->GetWidth(), 30);
    ASSERT_EQ(dib->GetHeight(), 20);
    EXPECT_EQ(At(dib, 0, 0), Numbered(2, 0, 0));
    EXPECT_EQ(At(dib, 29, 0), Numbered(4, 5, 0));
    EXPECT_EQ(At(dib, 0, 19), Numbered(7, 0, 4));
    EXPECT_EQ(At(dib, 29, 19), Numbered(9, 5, 4));
    // The edges start after their corners, the fill runs under everything.
    EXPECT_EQ(At(dib, 6, 0), Numbered(3, 0, 0));
    EXPECT_EQ(At(dib, 10, 2), Numbered(3, 0, 2));
    EXPECT_EQ(At(dib, 6, 19), Numbered(8, 0, 2));
    EXPECT_EQ(At(dib, 0, 5), Numbered(5, 0, 0));
    EXPECT_EQ(At(dib, 29, 9), Numbered(6, 2, 0));
    EXPECT_EQ(At(dib, 14, 10), Numbered(1, 0, 3));
    // A corner covers the edge that would run under it.
    EXPECT_EQ(At(dib, 24, 0), Numbered(4, 0, 0));
    for (const auto& size : {std::pair{0, 20}, std::pair{30, 0}, std::pair{-4, 5}}) {
        EXPECT_EQ(BuildFramePicture(size.first, size.second), nullptr);
    }
}

TEST_F(InfoPicturesTest, ABoxedTextTakesItsBackgroundsSizeAndDrawsTheTextAtTheOffset) {
    AddNumbered(200, 6, 24, 1);
    AddNumbered(201, 4, 24, 2);
    AddNumbered(202, 5, 24, 3);
    CInfoParamText text;
    text.LayoutText("", 64, 16, 7, 1, CKeldText::kCentre);
    text.SetBackground(BuildHorizontalBar(false, 64 + 2 * 11, 200), 11, 4);
    EXPECT_EQ(text.GetWidth(), 86);
    EXPECT_EQ(text.GetHeight(), 24);
    DibRect rect;
    text.GetRect(&rect);
    EXPECT_EQ(rect.right, 86);
    EXPECT_EQ(rect.bottom, 24);
    // A new text keeps the text's own box.
    text.SetBoxedText(Cp950("中"), CKeldText::kRight);
    ASSERT_EQ(text.GetRuns().size(), 1u);
    EXPECT_EQ(text.GetRuns()[0].x, 64 - 16 - CKeldText::FontMargin(1));
}

}  // namespace
