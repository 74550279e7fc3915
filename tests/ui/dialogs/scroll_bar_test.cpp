/*
 * Checks how a scroll bar, a slider and a scrolling list window turn pixels into positions and
 * back. The bar tests shape a bar by height, range, page and position, send it a press, drag,
 * release or timer tick, and read back its position and state. Their numbers rest on 16-pixel
 * arrows at both ends and a thumb of at least 32 pixels. Tests with pictures add numbered ones
 * before setting up the control, which takes its pieces or its length from them.
 */
#include <gtest/gtest.h>

#include "framework/visual_object.h"
#include "platform/clock.h"
#include "tests/ui/plate_pictures.h"
#include "ui/dialogs/keld_scroll_bar_ctrl.h"
#include "ui/pictures/scroll_window.h"
#include "ui/text/keld_slider_ctrl.h"

namespace {

// A bar of height H with the range 0 to |maximum| and a page.
void Shape(CKeldScrollBarCtrl& bar, int height, int maximum, int page, int position = 0) {
    bar.Setup(height, 0, 0, 0, 0, 0);
    bar.SetPage(page);
    bar.SetMax(maximum);
    bar.SetPos(position);
}

TEST(KeldScrollBar, ThumbLengthAndTop) {
    struct Case {
        int height;
        int maximum;
        int page;
        int position;
        int thumb;
        int top;
    };
    // Between its arrows a height of 200 leaves 168 pixels. Page 10 of 10 + 90 would get 16, so
    // the least length 32 holds; the other 136 pixels carry the range, and position 45 of 90 puts
    // the top at 16 + 68 = 84. Page 50 with maximum 50 gets half the track, 84, and its top is 16
    // + 42 = 58. With maximum 0 the thumb fills the track.
    const Case cases[] = {
        {200, 90, 10, 45, 32, 84}, {200, 90, 10, 0, 32, 16}, {200, 90, 10, 90, 32, 152},
        {200, 50, 50, 25, 84, 58}, {200, 0, 10, 5, 168, 16}, {100, 10, 1000, 3, 67, 16},
        {200, 100, 0, 50, 32, 84}, {32, 90, 10, 45, 32, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "H " << c.height << " max " << c.maximum << " page "
                                        << c.page << " pos " << c.position);
        CKeldScrollBarCtrl bar;
        Shape(bar, c.height, c.maximum, c.page, c.position);
        EXPECT_EQ(bar.GetWidth(), 16);
        EXPECT_EQ(bar.GetThumbLength(), c.thumb);
        EXPECT_EQ(bar.GetThumbTop(), c.top);
    }
}

TEST(KeldScrollBar, APageAndRangeThatAddUpToNothingGiveTheLeastThumb) {
    struct Case {
        int page;
        int maximum;
    };
    // The thumb's share of the track is page / (page + maximum). Here that sum is 0 or -5, so
    // there is no usable share and the length falls back to 32.
    for (const Case c : {Case{0, 0}, Case{-5, 0}, Case{5, -10}}) {
        SCOPED_TRACE(testing::Message() << c.page << " + " << c.maximum);
        CKeldScrollBarCtrl bar;
        bar.Setup(200, 0, 0, 0, 0, 0);
        bar.SetPage(c.page);
        bar.SetMax(c.maximum);
        EXPECT_EQ(bar.GetThumbLength(), 32);
    }
}

// A press acts at once: an arrow moves by 1, the track by the page of 10, the thumb not at all.
// The lower edge belongs to the bar, so y = 200 is still the down arrow and 201 is outside. At x =
// 16 a press level with the thumb counts as the track but moves nothing, being neither above nor
// below the thumb.
TEST(KeldScrollBar, PressesByPart) {
    struct Case {
        const char* part;
        int x;
        int y;
        int position;
        int pressedPart;
        int state;
    };
    // H 200, maximum 90, page 10, position 45: thumb at 84 to 116.
    const Case cases[] = {
        {"up arrow", 5, 0, 44, 1, 1},        {"up arrow edge", 15, 15, 44, 1, 1},
        {"down arrow", 5, 184, 46, 2, 1},    {"down arrow bottom", 0, 200, 46, 2, 1},
        {"thumb", 8, 84, 45, 3, 1},          {"thumb end", 8, 116, 45, 3, 1},
        {"track above", 8, 50, 35, 4, 1},    {"track below", 8, 150, 55, 4, 1},
        {"outside left", -1, 100, 45, 0, 0}, {"outside below", 8, 201, 45, 0, 0},
        {"right edge", 16, 100, 45, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        CKeldScrollBarCtrl bar;
        Shape(bar, 200, 90, 10, 45);
        bar.OnButtonDown(c.x, c.y);
        EXPECT_EQ(bar.GetPos(), c.position);
        EXPECT_EQ(bar.GetPressedPart(), c.pressedPart);
        EXPECT_EQ(bar.GetPressState(), c.state);
    }
}

TEST(KeldScrollBar, PagesAndStepsStopAtTheEndsOfTheRange) {
    struct Case {
        int position;
        int y;
        int expected;
    };
    // Track above the thumb with page 10, the up arrow at 0, the down
    // arrow and the track below at the maximum.
    const Case cases[] = {{5, 17, 0}, {0, 5, 0}, {90, 190, 90}, {85, 17, 75}, {85, 180, 90}};
    // From 5 the thumb starts at 16 + 7 = 23, so y = 17 is track, and a page up would give -5 and
    // is held at 0. From 85 it covers 144 to 176, so y = 180 is track below it, and 95 is held at
    // 90.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " at " << c.y);
        CKeldScrollBarCtrl bar;
        Shape(bar, 200, 90, 10, c.position);
        bar.OnButtonDown(8, c.y);
        EXPECT_EQ(bar.GetPos(), c.expected);
    }
}

// The delay must be exceeded: 200 ms after the press the arrow is still just pressed, at 201 it
// repeats. One clock serves the whole table and is never set back, so the delay has to be measured
// from each bar's own press.
TEST(KeldScrollBar, AnArrowStartsRepeatingOnlyAfterTwoHundredMilliseconds) {
    platform::FakeClock clock(5000);
    platform::ScopedService<platform::Clock> useClock(clock);
    struct Case {
        const char* part;
        int y;
        std::uint32_t after;
        int state;
    };
    // H 200, maximum 90, page 10, position 45: thumb at 84 to 116.
    const Case cases[] = {
        {"down arrow, early tick", 190, 100, CKeldScrollBarCtrl::kJustPressed},
        {"down arrow, at 200 ms", 190, 200, CKeldScrollBarCtrl::kJustPressed},
        {"down arrow, past 200 ms", 190, 201, CKeldScrollBarCtrl::kRepeating},
        {"up arrow, early tick", 5, 150, CKeldScrollBarCtrl::kJustPressed},
        {"thumb, at once", 100, 0, CKeldScrollBarCtrl::kRepeating},
        {"track, at once", 150, 0, CKeldScrollBarCtrl::kRepeating},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        CKeldScrollBarCtrl bar;
        Shape(bar, 200, 90, 10, 45);
        bar.OnButtonDown(8, c.y);
        // Read after the press, which has itself moved an arrow by 1 or the track by 10, so that
        // only the tick's own effect is compared.
        const int pressed = bar.GetPos();
        clock.Advance(c.after);
        bar.OnRepeatTimer();
        EXPECT_EQ(bar.GetPressState(), c.state);
        EXPECT_EQ(bar.GetPos(), pressed) << "the tick that starts the repeat moves nothing";
    }
}

// The presses keep to the range, but SetPos stores 120 past the maximum of 90. The delta is the
// new position less the one before, 120 - 20.
TEST(KeldScrollBar, SetPosDoesNotClampAndKeepsThePrevious) {
    CKeldScrollBarCtrl bar;
    Shape(bar, 200, 90, 10, 20);
    bar.SetPos(120);
    EXPECT_EQ(bar.GetPos(), 120);
    EXPECT_EQ(bar.GetDelta(), 100);
}

TEST(KeldScrollBar, ADraggedThumbFollowsThePointUnlessItFillsTheTrack) {
    struct Case {
        const char* what;
        int height;
        int page;
        int y;
        int expected;
    };
    // Grabbed 4 pixels into the thumb; maximum 90, start 45.
    const Case cases[] = {
        {"half way", 200, 10, 16 + 68 + 4, 45},
        {"top", 200, 10, 4, 0},
        {"past the end", 200, 10, 400, 90},
        // Thumb 84 long, 84 pixels of travel: 2 pixels per 2 values and a bit.
        {"long thumb", 200, 90, 16 + 42 + 4, 45},
        // A 64-pixel bar leaves no travel past the 32-pixel thumb.
        {"no travel", 64, 10, 40, 45},
        // A shorter one has a thumb longer than its track.
        {"thumb over the track", 60, 1000, 40, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKeldScrollBarCtrl bar;
        Shape(bar, c.height, 90, c.page, 45);
        // The grabbed point stays under the cursor, so its 4 pixels are taken off first: y = 88
        // puts the top at 84, which is 68 of the 136 pixels of travel and gives 45 of 90. Where
        // the travel is 0 or less the position must stay as it was.
        const int top = bar.GetThumbTop();
        bar.OnButtonDown(8, top + 4);
        ASSERT_EQ(bar.GetPressedPart(), CKeldScrollBarCtrl::kThumb);
        // Without an owner nothing is sent, and so the answer is 0.
        EXPECT_EQ(bar.OnDrag(8, c.y, {0, 0, 16, c.height}), 0);
        EXPECT_EQ(bar.GetPos(), c.expected);
    }
}

TEST(KeldScrollBar, ReleaseIsAClickOnTheArrowsAndTheThumbOnly) {
    struct Case {
        int x;
        int y;
        int click;
    };
    const Case cases[] = {{16, 16, 1}, {0, 0, 1},   {40, 190, 1}, {8, 100, 1},
                          {8, 50, 0},  {8, 150, 0}, {17, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        CKeldScrollBarCtrl bar;
        Shape(bar, 200, 90, 10, 45);
        // The press is on the thumb in each case, yet a release over an arrow is a click too: the
        // part under the release decides. A release that is no click leaves the press state as it
        // was.
        bar.OnButtonDown(8, 100);
        EXPECT_EQ(bar.OnButtonUp(c.x, c.y), c.click);
        EXPECT_EQ(bar.GetPressState(),
                  c.click == 1 ? CKeldScrollBarCtrl::kReleased : CKeldScrollBarCtrl::kJustPressed);
    }
}

class ScrollBarPictures : public PlateTest {};

TEST_F(ScrollBarPictures, PiecesAreBuiltForBarsOfThirtyThreePixelsAndMore) {
    AddNumbered(374, 32, 300, 1);
    AddNumbered(375, 32, 20, 2);
    AddNumbered(373, 64, 16, 3);
    AddNumbered(372, 64, 16, 4);
    AddNumbered(377, 32, 8, 5);
    AddNumbered(378, 32, 6, 6);
    AddNumbered(379, 32, 8, 7);
    CKeldScrollBarCtrl bar;
    Shape(bar, 200, 50, 50);
    const CPhasedSprite* track = bar.GetPiece(CKeldScrollBarCtrl::kTrackTop);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetMemDIB()->GetWidth(), 32);
    EXPECT_EQ(track->GetMemDIB()->GetHeight(), 200);
    EXPECT_EQ(bar.GetPiece(CKeldScrollBarCtrl::kTrackBottom)->GetMemDIB()->GetHeight(), 20);
    EXPECT_EQ(bar.GetPiece(CKeldScrollBarCtrl::kUpPiece)->GetWidth(), 16);
    const CPhasedSprite* thumb = bar.GetPiece(CKeldScrollBarCtrl::kThumbPiece);
    ASSERT_NE(thumb, nullptr);
    const CMemDIB* thumbBits = thumb->GetMemDIB();
    ASSERT_EQ(thumbBits->GetHeight(), 84);
    // The 84 rows are 8 of picture 377, then 68 filled by repeating the 6 rows of 378, then 8 of
    // 379. So row 14 shows the middle's first row again, row 75 its row (75 - 8) % 6 = 1, and row
    // 83 the last row of the end piece.
    EXPECT_EQ(At(thumbBits, 0, 0), Numbered(5, 0, 0));
    EXPECT_EQ(At(thumbBits, 17, 7), Numbered(5, 17, 7));
    EXPECT_EQ(At(thumbBits, 0, 8), Numbered(6, 0, 0));
    EXPECT_EQ(At(thumbBits, 0, 14), Numbered(6, 0, 0));
    EXPECT_EQ(At(thumbBits, 0, 75), Numbered(6, 0, 1));
    EXPECT_EQ(At(thumbBits, 31, 83), Numbered(7, 31, 7));
    // A press on the down arrow shows its third column.
    bar.OnButtonDown(8, 190);
    EXPECT_EQ(bar.GetPiece(CKeldScrollBarCtrl::kDownPiece)->GetFrame(), 2);
    bar.OnButtonUp(8, 190);
    EXPECT_EQ(bar.GetPiece(CKeldScrollBarCtrl::kDownPiece)->GetFrame(), 0);

    EXPECT_EQ(bar.GetPiece(CKeldScrollBarCtrl::kPieceCount), nullptr);
    EXPECT_EQ(bar.GetPiece(-1), nullptr);

    CKeldScrollBarCtrl shortBar;
    Shape(shortBar, 32, 50, 50);
    for (int piece = 0; piece < CKeldScrollBarCtrl::kPieceCount; ++piece) {
        EXPECT_EQ(shortBar.GetPiece(piece), nullptr) << piece;
    }
}

TEST_F(ScrollBarPictures, TheThumbIsNeverDrawnAboveEighteenPixels) {
    AddNumbered(374, 32, 300, 1);
    AddNumbered(373, 64, 16, 3);
    AddNumbered(372, 64, 16, 4);
    AddNumbered(377, 32, 8, 5);
    AddNumbered(378, 32, 6, 6);
    AddNumbered(379, 32, 8, 7);
    struct Case {
        int position;
        int drawnAt;
    };
    // At the top the thumb's top is 16, two pixels into the up arrow's
    // place; it is drawn from 18.
    for (const Case c : {Case{0, 18}, Case{45, 84}}) {
        SCOPED_TRACE(c.position);
        CKeldScrollBarCtrl bar;
        Shape(bar, 200, 90, 10, c.position);
        ASSERT_GE(bar.GetThumbTop(), 16);
        bar.Draw(500, 100, {0, 0, 1024, 768});
        // Row 170 is bare track in both cases, since the thumb ends by row 116. It gives the
        // colour to expect just above the thumb.
        const std::uint16_t track = ScreenAt(508, 100 + c.drawnAt - 1);
        const std::uint16_t thumb = ScreenAt(508, 100 + c.drawnAt);
        EXPECT_EQ(track, ScreenAt(508, 100 + 170));
        EXPECT_NE(thumb, track);
        EXPECT_EQ(thumb, ScreenAt(508, 100 + c.drawnAt + 7));
    }
}

class SliderTest : public PlateTest {
protected:
    // A knob object showing a 10 x 6 rectangle.
    static void MakeKnob(CVisualObject& knob) {
        auto* dib = new CDIB;
        dib->SetColorRect(10, 6, 0x80FFFFFFu);
        dib->AddRef();
        knob.SetSprite(dib);
    }
};

TEST_F(SliderTest, PixelsAndValuesBothWays) {
    AddNumbered(800, 100, 12, 1);
    CKeldCGSliderCtrl slider;
    slider.Create(nullptr, 800, 10, 30, -1, false, nullptr);
    EXPECT_EQ(slider.GetValue(), 10);
    EXPECT_EQ(slider.GetLength(), 100);
    struct Case {
        int value;
        int pixels;
    };
    // The picture's 100 pixels carry the 20 values from 10 to 30, so value 20 is 50 pixels and 11
    // is 5. Values outside the range are held at its ends.
    for (const Case c :
         {Case{10, 0}, Case{20, 50}, Case{30, 100}, Case{5, 0}, Case{45, 100}, Case{11, 5}}) {
        EXPECT_EQ(slider.PixelsForValue(c.value), c.pixels) << c.value;
    }
    // The way back rounds down: 4 pixels are 0.8 of a value and give 10, while 5 pixels are one
    // whole value and give 11.
    for (const Case c : {Case{10, 0}, Case{20, 50}, Case{30, 100}, Case{10, -7}, Case{30, 130},
                         Case{10, 4}, Case{11, 5}}) {
        EXPECT_EQ(slider.ValueForPixels(c.pixels), c.value) << c.pixels;
    }
}

// A range of 7 to 7 has no width to divide by, so the fill is the full length whatever the value.
// Picture 801 was not added, so the length is 0 and a pixel gives the minimum 4, not the start
// value 6.
TEST_F(SliderTest, EqualEndsShowTheFullFillAndNoLengthGivesTheMinimum) {
    AddNumbered(800, 100, 12, 1);
    CKeldCGSliderCtrl full;
    full.Create(nullptr, 800, 7, 7, 7, false, nullptr);
    EXPECT_EQ(full.GetFill(), 100);
    full.SetValue(3);
    EXPECT_EQ(full.GetFill(), 100);
    // Without its picture the slider has no length.
    CKeldCGSliderCtrl empty;
    empty.Create(nullptr, 801, 4, 9, 6, false, nullptr);
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.ValueForPixels(10), 4);
    EXPECT_EQ(empty.SetFromPoint(10, 0), 4);
}

TEST_F(SliderTest, TheKnobFollowsTheFill) {
    AddNumbered(800, 100, 12, 1);
    AddNumbered(802, 12, 80, 2);
    struct Case {
        bool vertical;
        int value;
        int knobX;
        int knobY;
    };
    // The slider's object at (200, 300); the knob is 10 x 6.
    const Case cases[] = {
        {false, 0, 200 - 5, 312},  {false, 50, 200 + 50 - 5, 312},     {true, 0, 212, 300 + 80 - 3},
        {true, 100, 212, 300 - 3}, {true, 25, 212, 300 + 80 - 20 - 3},
    };
    // The knob's middle stands at the end of the fill, hence the 5 or 3 taken off. The vertical
    // fill grows upwards: value 25 of 100 fills 20 of the 80 pixels, so y is 300 + 80 - 20 - 3 =
    // 357.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical " : "horizontal ") << c.value);
        CVisualObject own;
        own.x_ = 200;
        own.y_ = 300;
        CVisualObject knob;
        MakeKnob(knob);
        CKeldCGSliderCtrl slider;
        slider.Create(&own, c.vertical ? 802 : 800, 0, 100, c.value, c.vertical, &knob);
        EXPECT_EQ(knob.x_, c.knobX);
        EXPECT_EQ(knob.y_, c.knobY);
    }
}

TEST_F(SliderTest, APointSetsTheValueFromTheLeftOrFromTheBottom) {
    AddNumbered(802, 12, 80, 2);
    CKeldCGSliderCtrl slider;
    slider.Create(nullptr, 802, 0, 8, 0, true, nullptr);
    // The point's y counts from the top but the fill from the bottom: y = 80 fills nothing, y = 0
    // fills the whole 80 pixels.
    EXPECT_EQ(slider.SetFromPoint(6, 80), 0);
    EXPECT_EQ(slider.SetFromPoint(6, 0), 8);
    EXPECT_EQ(slider.SetFromPoint(6, 40), 4);
    EXPECT_EQ(slider.GetFill(), 40);
}

TEST_F(SliderTest, OnlyTheFilledPartIsDrawn) {
    AddNumbered(800, 100, 12, 1);
    CKeldCGSliderCtrl slider;
    slider.Create(nullptr, 800, 0, 10, 4, false, nullptr);
    // Value 4 of 10 fills columns 0 to 39 of the 100. Both pixels are read before the draw, so the
    // checks compare them with what stood there.
    const std::uint16_t inside = ScreenAt(300 + 39, 405);
    const std::uint16_t past = ScreenAt(300 + 40, 405);
    slider.Draw(300, 400, {0, 0, 1024, 768});
    EXPECT_NE(ScreenAt(300 + 39, 405), inside);
    EXPECT_EQ(ScreenAt(300 + 40, 405), past);
}

TEST(ScrollWindow, PlaceKeepsAMarginAboveTheCursor) {
    struct Case {
        int cursor;
        int first;
        int offset;
    };
    ScrollWindow window;
    window.Set(30, 15, 3);
    // The first row is the cursor less the margin of 3, held between 0 and 30 - 15 = 15: cursor 10
    // gives 7, cursor 2 gives 0, and cursor 20 gives 15 instead of 17. The offset is the cursor
    // less the first row.
    for (const Case c : {Case{2, 0, 2}, Case{20, 15, 5}, Case{10, 7, 3}, Case{29, 15, 14}}) {
        SCOPED_TRACE(c.cursor);
        EXPECT_EQ(window.Place(c.cursor), c.first);
        EXPECT_EQ(window.first, c.first);
        EXPECT_EQ(window.offset, c.offset);
    }
    // A list shorter than the window never scrolls; a visible count of 0
    // keeps the one before.
    window.Set(5, 0, 3);
    EXPECT_EQ(window.visible, 15);
    EXPECT_EQ(window.Place(4), 0);
    window.Clear();
    EXPECT_EQ(window.total, 0);
    EXPECT_EQ(window.visible, 0);
}

}  // namespace
