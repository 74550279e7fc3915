#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/framework/bank_fixture.h"
#include "tests/framework/screen_rect.h"
#include "tests/framework/vo_fixture.h"
#include "ui/pictures/background_dib.h"
#include "ui/pictures/dialog_dib.h"
#include "ui/pictures/hidden_window_list.h"
#include "ui/pictures/narration_dib.h"

namespace {

// Flat 8-bit bank pictures of palette 6, whose index i shows grey 8 i.
class FrameTest : public BankTest {
protected:
    FrameTest() {
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<std::uint8_t>(i * 8);
            GetPaletteRecord(6)->colors[i] = {v, v, v, 0x80};
        }
    }

    void Flat(int slot, int width, int height, std::uint8_t index) {
        CFrmBufElement* e = AddPicture(slot, 8, width, height, 6);
        ASSERT_NE(e, nullptr);
        std::fill(e->Buffer().bits, e->Buffer().bits + width * height, index);
    }

    std::uint16_t Shade(int index) const {
        const auto v = static_cast<std::uint32_t>(index * 8);
        return static_cast<std::uint16_t>(screen_.ToNativeColor(0x80000000u | v * 0x010101u));
    }

    // The index whose shade the screen shows at (x, y); -1 for another
    // colour.
    int IndexAt(int x, int y) const {
        for (int i = 1; i < 32; ++i) {
            if (ScreenAt(x, y) == Shade(i)) {
                return i;
            }
        }
        return -1;
    }
};

class NarrationTest : public FrameTest {
protected:
    NarrationTest() {
        // 172-180 take the indexes 1-9: corners 96 x 56, edges and centre
        // 24-pixel tiles.
        const int widths[9] = {96, 24, 96, 96, 24, 96, 96, 24, 96};
        const int heights[9] = {56, 56, 56, 24, 24, 24, 56, 56, 56};
        for (int i = 0; i < 9; ++i) {
            Flat(172 + i, widths[i], heights[i], static_cast<std::uint8_t>(i + 1));
        }
    }
};

TEST_F(NarrationTest, PanelsAreWholeTilesRoundTheirContent) {
    struct Case {
        int width;
        int height;
        int panelWidth;
        int panelHeight;
    };
    const Case cases[] = {
        {0, 0, 192, 112}, {1, 1, 216, 136}, {24, 25, 216, 160}, {-5, 49, 192, 184}};
    for (const Case& c : cases) {
        CNarrationDIB panel;
        panel.Create(c.width, c.height);
        EXPECT_EQ(panel.GetWidth(), c.panelWidth) << c.width;
        EXPECT_EQ(panel.GetHeight(), c.panelHeight) << c.height;
    }
}

TEST_F(NarrationTest, CornersEdgesAndCentreFallOnTheirTiles) {
    CNarrationDIB unset;
    const std::uint16_t before = ScreenAt(110, 110);
    unset.Draw(100, 100, kScreen);
    EXPECT_EQ(ScreenAt(110, 110), before);

    CNarrationDIB corners;
    corners.Create(0, 0);
    corners.Draw(100, 100, kScreen);
    EXPECT_EQ(IndexAt(100, 100), 1);
    EXPECT_EQ(IndexAt(195, 155), 1);
    EXPECT_EQ(IndexAt(196, 100), 3);
    EXPECT_EQ(IndexAt(100, 156), 7);
    EXPECT_EQ(IndexAt(291, 211), 9);
    for (int y = 100; y < 212; y += 5) {
        for (int x = 100; x < 292; x += 5) {
            const int index = IndexAt(x, y);
            EXPECT_TRUE(index == 1 || index == 3 || index == 7 || index == 9) << x << ", " << y;
        }
    }

    CNarrationDIB one;
    one.Create(1, 1);
    one.Draw(400, 300, kScreen);
    struct Point {
        int x;
        int y;
        int index;
    };
    const Point points[] = {{400, 300, 1}, {496, 300, 2}, {519, 355, 2}, {520, 300, 3},
                            {400, 356, 4}, {496, 356, 5}, {519, 379, 5}, {520, 356, 6},
                            {400, 380, 7}, {496, 380, 8}, {520, 380, 9}, {615, 435, 9}};
    for (const Point& p : points) {
        EXPECT_EQ(IndexAt(p.x, p.y), p.index) << p.x << ", " << p.y;
    }
}

class DialogFrameTest : public FrameTest {
protected:
    DialogFrameTest() {
        Flat(270, 7, 5, 20);   // background tile
        Flat(209, 10, 10, 1);  // large top-left mask
        Flat(213, 10, 10, 1);  // small top-left mask
        Flat(231, 20, 8, 2);   // large title left end
        Flat(232, 16, 8, 3);   // large title middle
        Flat(233, 12, 8, 4);   // large title joint
    }
};

TEST_F(DialogFrameTest, SizeClassesAndButtonOffsets) {
    struct Case {
        int width;
        int height;
        bool small;
    };
    const Case cases[] = {{415, 400, true}, {416, 312, false}, {416, 311, true}, {800, 600, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsSmallDialogFrame(c.width, c.height), c.small) << c.width << " x " << c.height;
        CDialogDIB frame;
        frame.Create(c.width, c.height, 40, 30, 0);
        EXPECT_EQ(frame.IsSmall(), c.small);
        EXPECT_EQ(frame.GetWidth(), c.width);
        EXPECT_EQ(frame.GetMemDIB()->GetWidth(), c.width + 64);
        EXPECT_EQ(frame.GetMemDIB()->GetHeight(), c.height + 128);
        EXPECT_EQ(frame.GetMemDIB()->GetDepth(), 16);
    }
    EXPECT_EQ(GetDialogButtonOffset(false).x, -42);
    EXPECT_EQ(GetDialogButtonOffset(false).y, 20);
    EXPECT_EQ(GetDialogButtonOffset(true).x, -26);
    EXPECT_EQ(GetDialogButtonOffset(true).y, 21);
    DibRect out;
    CopyRectCentred(&out, {3, 4, 50, 60});
    EXPECT_EQ(out.left, 3);
    EXPECT_EQ(out.bottom, 60);
}

TEST_F(DialogFrameTest, TheTitleBarsMiddleRunsOverItsLength) {
    struct Case {
        int length;
        int joint;  // x of the joint, the frame at x 200
    };
    // Left end from 176 to 196, then ceil(A / 16) middle pieces.
    const Case cases[] = {{0, 196}, {1, 212}, {16, 212}, {17, 228}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CDialogDIB frame;
        frame.Create(500, 400, c.length, 0, 0);
        frame.Draw(200, 200, kScreen);
        EXPECT_EQ(IndexAt(176, 130), 2);
        EXPECT_EQ(IndexAt(195, 130), 2);
        if (c.joint > 196) {
            EXPECT_EQ(IndexAt(196, 130), 3);
        }
        EXPECT_EQ(IndexAt(c.joint, 130), 4);
        EXPECT_EQ(IndexAt(c.joint + 11, 130), 4);
    }
}

TEST_F(DialogFrameTest, TheButtonBarAndStripsFollowTheSizeClass) {
    Flat(225, 24, 40, 5);  // large right end
    Flat(224, 16, 40, 6);  // large middle
    Flat(223, 24, 40, 7);  // large left end
    Flat(226, 32, 16, 8);  // large lower filler
    Flat(229, 16, 32, 5);  // small right end
    Flat(228, 12, 32, 6);  // small middle
    Flat(227, 16, 32, 7);  // small left end
    Flat(183, 12, 48, 9);  // left strip
    struct Point {
        int x;
        int y;
        int index;
    };
    struct Case {
        int x;
        int y;
        int width;
        int height;
        std::vector<Point> points;
    };
    // B = 20: two middle pieces of either set.
    const Case cases[] = {
        {200,
         100,
         500,
         400,
         {// Bar at y 516: right end from 658, middle 642 and 626, left end 602.
          {658, 516, 5},
          {681, 555, 5},
          {642, 516, 6},
          {626, 516, 6},
          {625, 516, 7},
          {602, 516, 7},
          // Lower filler at y 556 from 562 leftwards while right of 316.
          {593, 556, 8},
          {338, 556, 8},
          {337, 556, 20},
          {594, 556, 20},
          // Left strip at x 164 from y 204 while above 404.
          {164, 204, 9},
          {175, 443, 9},
          {164, 444, -1},
          {164, 203, -1}}},
        {600,
         400,
         400,
         300,
         {// Bar at y 716: right end from 974, middle 962 and 950, left end 934.
          {974, 716, 5},
          {962, 716, 6},
          {950, 716, 6},
          {934, 716, 7},
          {949, 716, 7},
          // Left strip at x 564 from y 408 while above 680.
          {564, 408, 9},
          {564, 695, 9},
          {564, 696, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CDialogDIB frame;
        frame.Create(c.width, c.height, 0, 20, 0);
        frame.Draw(c.x, c.y, kScreen);
        for (const Point& p : c.points) {
            EXPECT_EQ(IndexAt(p.x, p.y), p.index) << p.x << ", " << p.y;
        }
    }
}

TEST_F(DialogFrameTest, FillersStripsOrnamentsAndMasksInBothSizeClasses) {
    // Title fillers one column wide and the right strip one row high, so
    // that the last of each starts just before its stop.
    Flat(234, 1, 8, 10);
    Flat(238, 1, 8, 13);
    Flat(235, 20, 8, 2);   // small title left end
    Flat(237, 12, 8, 4);   // small title joint
    Flat(184, 12, 1, 15);  // right strip, one row high
    for (int slot = 201; slot <= 204; ++slot) {
        Flat(slot, 10, 10, 11);  // large ornaments
    }
    for (int slot = 205; slot <= 208; ++slot) {
        Flat(slot, 10, 10, 14);  // small ornaments
    }
    for (int slot : {210, 211, 214, 215}) {
        Flat(slot, 10, 10, 1);  // the other corner masks
    }
    Flat(271, 7, 5, 21);  // background 1
    struct Point {
        int x;
        int y;
        int index;
    };
    struct Case {
        int x;
        int y;
        int width;
        int height;
        std::vector<Point> points;
    };
    const Case cases[] = {
        // Title filler from 208 while its left edge is before 588; right
        // strip at x 725 from y 238 while its top is above 454; ornaments
        // at (138, 71), (588, 70), (136, 454) and (676, 454).
        {200,
         150,
         500,
         400,
         {{208, 84, 10},
          {587, 84, 10},
          {588, 84, -1},
          {725, 238, 15},
          {736, 453, 15},
          {725, 454, 21},
          {725, 237, 21},
          {724, 238, 21},
          {138, 71, 11},
          {137, 71, -1},
          {138, 70, -1},
          {588, 70, 11},
          {587, 70, -1},
          {136, 454, 11},
          {135, 454, -1},
          {676, 454, 11},
          {675, 454, 21}}},
        // Title filler from 308 while before 612; right strip from y 212
        // while above 484; ornaments at (238, 121), (588, 120), (236, 404)
        // and (676, 404).
        {300,
         200,
         400,
         300,
         {{308, 132, 13},
          {611, 132, 13},
          {612, 132, -1},
          {725, 212, 15},
          {736, 483, 15},
          {725, 484, 21},
          {725, 211, 21},
          {238, 121, 14},
          {237, 121, -1},
          {588, 120, 14},
          {587, 120, -1},
          {236, 404, 14},
          {676, 404, 14},
          {675, 404, 21}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        screen_.Fill(0);
        CDialogDIB frame;
        frame.Create(c.width, c.height, 0, 0, 1);
        // The top-right and bottom-left masks, in the bitmap's coordinates.
        const CMemDIB& bitmap = *frame.GetMemDIB();
        EXPECT_EQ(LoadU16(bitmap.GetPixelAddress(c.width - 80, 5)), 0);
        EXPECT_NE(LoadU16(bitmap.GetPixelAddress(c.width - 81, 5)), 0);
        EXPECT_EQ(LoadU16(bitmap.GetPixelAddress(5, c.height - 32)), 0);
        EXPECT_NE(LoadU16(bitmap.GetPixelAddress(5, c.height - 33)), 0);
        frame.Draw(c.x, c.y, kScreen);
        for (const Point& p : c.points) {
            EXPECT_EQ(IndexAt(p.x, p.y), p.index) << p.x << ", " << p.y;
        }
        EXPECT_EQ(IndexAt(c.x + 20, c.y + 20), 21);
    }
}

TEST_F(DialogFrameTest, CutCornersShowWhatLiesBehind) {
    CDialogDIB frame;
    frame.Create(500, 400, 0, 0, 0);
    // The mask cut the bitmap's corner to 0; the tile shows elsewhere.
    EXPECT_EQ(LoadU16(frame.GetMemDIB()->GetPixelAddress(5, 5)), 0);
    EXPECT_NE(LoadU16(frame.GetMemDIB()->GetPixelAddress(15, 5)), 0);
    const std::uint16_t behind = ScreenAt(300 - 32 + 5, 300 - 64 + 5);
    frame.Draw(300, 300, kScreen);
    EXPECT_EQ(ScreenAt(300 - 32 + 5, 300 - 64 + 5), behind);
    EXPECT_EQ(IndexAt(300 - 32 + 15, 300 - 64 + 5), 20);
    EXPECT_EQ(IndexAt(300 + 499, 300 + 399), 20);
    // A frame without a bitmap draws nothing.
    CDialogDIB unset;
    const std::uint16_t before = ScreenAt(700, 700);
    unset.Draw(690, 690, kScreen);
    EXPECT_EQ(ScreenAt(700, 700), before);
}

TEST_F(FrameTest, ABackgroundDrawsWithItsKey) {
    auto* dib = new CMemDIB;
    dib->AddRef();
    ASSERT_TRUE(dib->Create(16, 4, 1, nullptr, true));
    for (int x = 0; x < 4; ++x) {
        StoreU16(dib->GetPixelAddress(x, 0), x % 2 == 0 ? 0x1234 : 0x0421);
    }
    CBackgroundDIB background;
    EXPECT_EQ(background.GetKey(), 0);
    background.SetMemDIB(dib);
    background.SetKey(0x1234);
    const std::uint16_t first = ScreenAt(10, 10);
    background.Draw(10, 10, kScreen);
    EXPECT_EQ(ScreenAt(10, 10), first);
    EXPECT_EQ(ScreenAt(11, 10), 0x0421);
}

class HiddenWindowTest : public VoTest {};

TEST_F(HiddenWindowTest, WindowsComeBackAsTheyWere) {
    const platform::Hwnd shown = Create(platform::WS_CHILD | platform::WS_VISIBLE, main_);
    const platform::Hwnd other = Create(platform::WS_CHILD | platform::WS_VISIBLE, main_);
    const platform::Hwnd hidden = Create(platform::WS_CHILD, main_);
    CHiddenWindowList list;
    list.RestoreAll();
    EXPECT_EQ(list.GetCount(), 0);
    list.HideAll();
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(VwIsWindowVisible(main_));
    EXPECT_FALSE(VwIsWindowVisible(shown));
    EXPECT_FALSE(VwIsWindowVisible(other));
    // Whatever happens meanwhile, each comes back as it was.
    VwShowWindow(hidden, platform::SW_SHOW);
    VwShowWindow(other, platform::SW_SHOW);
    list.RestoreAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(VwIsWindowVisible(main_));
    EXPECT_TRUE(VwIsWindowVisible(shown));
    EXPECT_TRUE(VwIsWindowVisible(other));
    EXPECT_TRUE(VwIsWindowVisible(hidden));

    VwShowWindow(hidden, platform::SW_HIDE);
    list.HideAll();
    list.Clear();
    EXPECT_FALSE(VwIsWindowVisible(shown));
    list.RestoreAll();
    EXPECT_FALSE(VwIsWindowVisible(shown));
}

TEST_F(HiddenWindowTest, HidingTwiceRestoresTheFirstSetFirst) {
    const platform::Hwnd first = Create(platform::WS_CHILD | platform::WS_VISIBLE, main_);
    CHiddenWindowList list;
    list.HideAll();
    const platform::Hwnd second = Create(platform::WS_CHILD | platform::WS_VISIBLE, main_);
    list.HideAll();
    // The first set came back before the second was taken: the main window
    // and both children, each once.
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_FALSE(VwIsWindowVisible(first));
    EXPECT_FALSE(VwIsWindowVisible(second));
    EXPECT_TRUE(VwIsWindowVisible(main_));
    list.RestoreAll();
    EXPECT_TRUE(VwIsWindowVisible(first));
    EXPECT_TRUE(VwIsWindowVisible(second));
    EXPECT_TRUE(VwIsWindowVisible(main_));
}

TEST_F(HiddenWindowTest, TheSnapshotIsTheRepaintedBackBuffer) {
    CVOWindow& window = MakeWindow(0, 0, 1024, 768);
    document_.ListFor(window).Add(ColorObject(100, 100, 50, 40, 0x80FF0000u));
    // A back buffer drawn over since the last repaint, with no window dirty:
    // the snapshot repaints the whole screen first.
    RedrawBackBuffer();
    GetBackBuffer()->FillRect16(110, 110, 20, 20, 0x8000FF00u);
    CopyBackBufferToDIB(nullptr);
    CMemDIB shot;
    ASSERT_TRUE(shot.Create(8, 2, 2, nullptr, true));
    CopyBackBufferToDIB(&shot);
    const CMemDIB& screen = *GetBackBuffer();
    EXPECT_EQ(ScreenAt(120, 120), static_cast<std::uint16_t>(screen.ToNativeColor(0x80FF0000u)));
    ASSERT_EQ(shot.GetDepth(), 16);
    ASSERT_EQ(shot.GetWidth(), 1024);
    ASSERT_EQ(shot.GetHeight(), 768);
    for (int y = 0; y < 768; y += 7) {
        ASSERT_EQ(std::memcmp(shot.GetPixelAddress(0, y), screen.GetPixelAddress(0, y), 2048), 0)
            << y;
    }
}

}  // namespace
