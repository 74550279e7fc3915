/*
 * Checks caption buttons, buttons joined from part pictures and system buttons by their state,
 * geometry and pixels. The first tests look at plain numbers: how a state word selects index,
 * look, phase and colours, and which size a style has. Most drawing tests make the same image
 * twice, once through the button and once from simple sprites, fills and texts at worked-out
 * positions, and compare the whole screen. Both runs start from one saved background, so stray
 * pixels are caught too. The pressed system button is global state, and the last test watches that
 * creating or destroying a button clears it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/framework/screen_rect.h"
#include "tests/ui/font_fixture.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/keld_text_parts_btn.h"

namespace {

constexpr std::uint32_t kFill = 0x80101010;

// The low three bits of the state are the index. The bit of value 8 can change the look but
// neither the index nor the phase: state 12 is 8 + 4, so it has index 4 and phase 3 like state 4,
// but look 4 instead of 3. State 8 has look 1 where state 0 has 0, while 9 and 10 look like 1 and
// 2.
TEST(KeldTextBtn, StateWordsGiveIndexLookAndPhase) {
    struct Case {
        int state;
        int index;
        int look;
        int phase;
    };
    const Case cases[] = {{0, 0, 0, 0},  {1, 1, 1, 1},  {2, 2, 2, 2}, {3, 3, 2, 2}, {4, 4, 3, 3},
                          {5, 5, 3, 3},  {6, 6, 3, 3},  {7, 7, 3, 3}, {8, 0, 1, 0}, {9, 1, 1, 1},
                          {10, 2, 2, 2}, {12, 4, 4, 3}, {15, 7, 4, 3}};
    CKeldTextBtn button;
    // The second argument chooses the states an id serves: with 1 it is indexes 0 to 3, with 0 it
    // is indexes 4 to 7.
    button.SetExplanationId(100, 1);
    button.SetExplanationId(200, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        button.SetState(c.state);
        EXPECT_EQ(button.GetStateIndex(), c.index);
        EXPECT_EQ(button.GetLook(), c.look);
        EXPECT_EQ(button.GetCurrentPhase(), c.phase);
        EXPECT_EQ(button.GetExplanationId(), c.index >= 4 ? 200 : 100);
    }
    // Outside states 0 to 7 the phase is 255, so a caller must not take the answer for a column
    // unchecked.
    EXPECT_EQ(button.GetPhase(8), 255);
    EXPECT_EQ(button.GetPhase(-1), 255);
    EXPECT_EQ(button.GetPhaseCount(), 4);
    // The table packs one phase into each hexadecimal digit, the lowest digit for state 0:
    // 0x11111110 gives phase 0 for state 0 and phase 1 for state 7.
    button.SetPhaseTable(2, 0x11111110);
    EXPECT_EQ(button.GetPhaseCount(), 2);
    EXPECT_EQ(button.GetPhase(0), 0);
    EXPECT_EQ(button.GetPhase(7), 1);
}

TEST(KeldTextBtn, FiveColoursSpreadOverTheEightStates) {
    CKeldTextBtn button;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(button.GetTextColour(i), 7);
        EXPECT_EQ(button.GetShadowColour(i), -1);
        EXPECT_EQ(button.GetOutlineColour(i), -1);
    }
    button.SetTextColours(10, 11, 12, 13, 14);
    button.SetShadowColours(20, 21, 22, 23, 24);
    button.SetOutlineColours(0, 1, 2, 3, 4);
    // States 2 and 3 share the third value, 4 and 6 take the fourth, 5 and 7 the fifth. State 6
    // therefore has text colour 10 + 3 = 13 and state 7 has 14.
    const int spread[8] = {0, 1, 2, 2, 3, 4, 3, 4};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(button.GetTextColour(i), 10 + spread[i]);
        EXPECT_EQ(button.GetShadowColour(i), 20 + spread[i]);
        EXPECT_EQ(button.GetOutlineColour(i), spread[i]);
    }
    const int eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // A null list copies nothing, returns 0 and keeps the colours. Otherwise the eight values
    // replace the spread one for one and the number copied is returned.
    EXPECT_EQ(button.CopyTextColours(nullptr), 0);
    EXPECT_EQ(button.GetTextColour(0), 10);
    EXPECT_EQ(button.CopyTextColours(eight), 8);
    EXPECT_EQ(button.CopyOutlineColours(eight), 8);
    EXPECT_EQ(button.GetTextColour(7), 8);
    EXPECT_EQ(button.GetOutlineColour(3), 4);
}

TEST(KeldTextPartsBtn, DefaultSizesByStyle) {
    struct Case {
        int style;
        int answer;
        int width;
        int height;
    };
    // A style without a default size returns 0 and leaves the caller's size alone, which the -1
    // start values show. This does not bar the style: 13 has no default, yet Create takes it with
    // an explicit size in a later test.
    const Case cases[] = {{0, 1, 56, 40},  {1, 1, 56, 48},  {2, 1, 56, 48},  {3, 1, 120, 32},
                          {4, 1, 24, 24},  {6, 1, 24, 24},  {7, 1, 68, 28},  {12, 1, 68, 28},
                          {13, 0, -1, -1}, {14, 0, -1, -1}, {15, 1, 96, 20}, {16, 0, -1, -1},
                          {-1, 0, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CKeldTextPartsBtn::Size size{-1, -1};
        EXPECT_EQ(CKeldTextPartsBtn::DefaultSizeForStyle(&size, "OK", c.style), c.answer);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

class ButtonTest : public FontTest {
protected:
    // The base class is constructed before this body runs, so the copy holds the screen as it was
    // before a button is drawn.
    ButtonTest() { background_.CopyFrom(screen_); }

    // The screen after |draw| on the background.
    template <class Draw>
    std::vector<std::uint32_t> After(Draw draw) {
        screen_.CopyFrom(background_);
        draw();
        return Pixels(screen_);
    }

    // A bank sheet of |columns| columns of width x height.
    void AddSheet(std::int32_t id, int columns, int width, int height, int palette = 5) {
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(AddPicture(id, 8, columns * width, height, palette), nullptr);
    }

    // Column |column| of sheet |id|, one row of four columns, drawn at (x, y).
    static void DrawSheetColumn(std::int32_t id, int column, int x, int y, int flags = 0) {
        CPhasedSprite sheet;
        sheet.SetImage(id);
        sheet.SetRowCount(1);
        sheet.SetColumnCount(4);
        sheet.SetColumnPhase(column);
        // Zero keeps the flags a new sprite already has instead of overwriting them.
        if (flags != 0) {
            sheet.SetDrawFlags(flags);
        }
        sheet.Draw(x, y, kScreen);
    }

    CMemDIB background_;
};

TEST_F(ButtonTest, ThePictureShowsTheStatesColumnAndTheCaptionSitsAtTheCentreMinusOne) {
    AddSheet(600, 4, 60, 24);
    struct Case {
        int state;
        int column;
        int shift;
        int color;
    };
    const Case cases[] = {{0, 0, 0, 10}, {1, 1, 0, 11}, {2, 2, 2, 12},
                          {3, 2, 2, 12}, {4, 3, 0, 13}, {7, 3, 2, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CKeldTextBtn button;
        ASSERT_TRUE(button.SetImage(600));
        button.Create("AB", 60, 24, 5, 1, kFill);
        button.SetTextColours(10, 11, 12, 13, 14);
        // The caption is 16 by 16, so centring gives (60 - 16) / 2 = 22 and (24 - 16) / 2 = 4.
        // Over a picture it is drawn one pixel up and left of that, at 21 and 3, and states 2, 3
        // and 7 add 2 both ways.
        ASSERT_EQ(button.GetCaptionLeft(), 22);
        ASSERT_EQ(button.GetCaptionTop(), 4);
        button.SetState(c.state);
        const auto drawn = After([&] { button.Draw(200, 100, kScreen); });
        const auto expected = After([&] {
            DrawSheetColumn(600, c.column, 200, 100);
            CKeldText caption;
            caption.InitText("AB", c.color, 0, 0, 1);
            caption.Draw(200 + 21 + c.shift, 100 + 3 + c.shift, kScreen);
        });
        EXPECT_TRUE(drawn == expected);
        // Only the disabled states give the caption its colours back.
        EXPECT_EQ(button.GetCaption()->GetDefaultColor(), c.state >= 4 ? 5 : c.color);
    }
}

TEST_F(ButtonTest, AStoredCaptionPlaceAndColoursOfEffects) {
    AddSheet(600, 4, 60, 24);
    CKeldTextBtn button;
    ASSERT_TRUE(button.SetImage(600));
    button.Create("AB", 60, 24, 5, 1, kFill);
    // A stored place is used as given, without the minus one of a centred caption: 3 plus the down
    // shift of 1 gives x 204, and 6 plus 0 gives y 106. State 3 reads the third entry of both
    // colour lists, so the outline is 22 and the shadow, being -1, is left out.
    button.SetCaptionPosition(3, 6);
    button.SetDownShift(1, 0);
    button.SetShadowColours(-1, 20, -1, -1, -1);
    button.SetOutlineColours(-1, 21, 22, -1, -1);
    button.SetState(3);
    const auto drawn = After([&] { button.Draw(200, 100, kScreen); });
    const auto expected = After([&] {
        DrawSheetColumn(600, 2, 200, 100);
        CKeldText caption;
        caption.InitText("AB", 5, 0, 0, 1);
        caption.SetOutlineColor(22);
        caption.Draw(204, 106, kScreen);
    });
    EXPECT_TRUE(drawn == expected);
}

TEST_F(ButtonTest, WithoutAPictureTheFrameworkLookIsDrawn) {
    CKeldTextBtn button;
    button.Create("OK", 60, 24, 5, 1, kFill);
    button.SetState(2);
    const auto drawn = After([&] { button.Draw(200, 100, kScreen); });
    const auto expected = After([&] {
        // This look puts the caption at the plain centre, 22 and 4, with neither the minus one nor
        // a down shift, even in state 2.
        screen_.FillRect16(200, 100, 60, 24, CTextBtn::kDownColor);
        CKeldText caption;
        caption.InitText("OK", 5, 0, 0, 1);
        caption.Draw(222, 104, kScreen);
    });
    EXPECT_TRUE(drawn == expected);
    // Without a picture the whole rectangle is hit, its right and bottom edges included, so x 60
    // counts and 61 does not.
    EXPECT_TRUE(button.HitTest(60, 24));
    EXPECT_FALSE(button.HitTest(61, 0));
}

TEST_F(ButtonTest, APictureButtonIsHitWhereItsPixelsAreNotClear) {
    AddSheet(600, 4, 60, 24);
    CKeldTextBtn button;
    ASSERT_TRUE(button.SetImage(600));
    button.Create("AB", 60, 24, 5, 1, kFill);
    // Pixel n of the sheet has index n % 7; index 0 is clear.
    EXPECT_FALSE(button.HitTest(0, 0));
    EXPECT_TRUE(button.HitTest(1, 0));
    // The hit test has to follow the column on show. Pixel 60 has index 60 % 7 = 4 and is hit; x 3
    // is pixel 63, whose index is 0.
    button.SetState(1);  // column 1 starts at sheet pixel 60
    EXPECT_TRUE(button.HitTest(0, 0));
    EXPECT_FALSE(button.HitTest(3, 0));
}

TEST_F(ButtonTest, TheSecondCaptionFollowsTheDownShiftAndTheStatesColours) {
    AddSheet(600, 4, 60, 24);
    // For these two states the number is at once the picture column and the down shift, so the
    // expected image uses it directly for both.
    for (const int state : {0, 2}) {
        SCOPED_TRACE(state);
        CKeldText2Btn button;
        ASSERT_TRUE(button.SetImage(600));
        button.Create("", 60, 24, 5, 1, kFill);
        button.SetTextColours(10, 11, 12, 13, 14);
        button.SetOutlineColours(-1, -1, 3, -1, -1);
        button.SetShadowColours(4, -1, 6, -1, -1);
        // Colour 9 does not show here, because the state's text colour, 10 or 12, takes its place
        // when the button is drawn.
        button.SetSecondText(30, 2, "X", 9, 2);
        button.SetState(state);
        const auto drawn = After([&] { button.Draw(200, 100, kScreen); });
        const auto expected = After([&] {
            DrawSheetColumn(600, state, 200, 100);
            CKeldText second;
            second.InitText("X", state == 0 ? 10 : 12, 0, 0, 2);
            if (state == 0) {
                second.SetShadowColor(4);
            } else {
                second.SetShadowColor(6);
                second.SetOutlineColor(3);
            }
            second.Draw(230 + state, 102 + state, kScreen);
        });
        EXPECT_TRUE(drawn == expected);
        // An empty string removes the second caption instead of keeping an empty one.
        button.SetSecondText(0, 0, "", 9, 2);
        EXPECT_EQ(button.GetSecondText(), nullptr);
    }
}

TEST_F(ButtonTest, PartsAreBuiltIntoOneSheetOfPhases) {
    // The ends take 10 and 6 of the 100 columns, leaving 84 for the middle, which is 12 repeats of
    // its 7 columns. The three sheets use different palettes, so the colours of the result tell
    // which one was taken.
    AddSheet(1000, 4, 10, 20, 6);  // left ends
    AddSheet(1001, 4, 7, 18, 5);   // middles, lower than the button
    AddSheet(1002, 4, 6, 20, 7);   // right ends
    // Recognisable colours in the right end's palette let the last loop over the colour table show
    // that the built picture uses that one.
    PaletteRecord* right = GetPaletteRecord(7);
    for (int i = 0; i < 256; ++i) {
        right->colors[i] = {static_cast<std::uint8_t>(i), 9, 9, 128};
    }
    CKeldTextPartsBtn button;
    button.CreateWithParts("OK", 100, 20, 5, 1, {1000, 1001, 1002});
    const CPhasedSprite* built = button.GetBuiltPicture();
    ASSERT_NE(built, nullptr);
    CMemDIB* dib = built->GetMemDIB();
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->GetWidth(), 400);
    EXPECT_EQ(dib->GetHeight(), 20);
    EXPECT_EQ(built->GetWidth(), 100);
    EXPECT_EQ(built->GetFrameCount(), 4);
    EXPECT_EQ(built->GetDrawFlags(), 64u);
    auto source = [](std::int32_t id, int x, int y) {
        return *GetImageBuffer(id)->PixelAddress(x, y);
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Zero stays expected where no part reaches: rows 18 and 19 below the lower
                // middle.
                std::uint8_t expected = 0;
                if (x < 10) {
                    expected = source(1000, 10 * k + x, y);
                } else if (x >= 94) {
                    expected = source(1002, 6 * k + x - 94, y);
                } else if (y < 18) {
                    // The middle repeats from its own left edge in each phase. In phase 1, x 20
                    // reads sheet column 7 + (20 - 10) % 7 = 10.
                    expected = source(1001, 7 * k + (x - 10) % 7, y);
                }
                ASSERT_EQ(*dib->GetPixelAddress(100 * k + x, y), expected) << x << "," << y;
            }
        }
    }
    for (int i = 0; i < 256; ++i) {
        const RgbQuad& e = dib->GetHeader()->colors[i];
        ASSERT_EQ((std::vector<int>{e.red, e.green, e.blue, e.reserved}),
                  (std::vector<int>{i, 9, 9, 128}));
    }

    // Drawn, the ends look as the part pictures do.
    AddSheet(1003, 4, 10, 20, 7);
    CKeldTextPartsBtn ends;
    // The id -1 leaves out the middle, and 10 + 6 fills the width of 16. Both ends use palette 7
    // here; the built picture has one palette, so a left end with another would not look like its
    // source.
    ends.CreateWithParts("", 16, 20, 5, 1, {1003, -1, 1002});
    ends.SetState(1);
    const auto drawn = After([&] { ends.Draw(200, 100, kScreen); });
    const auto expected = After([&] {
        for (const auto& [id, x] : {std::pair{1003, 200}, std::pair{1002, 210}}) {
            CPhasedSprite part;
            part.SetImage(id);
            part.SetRowCount(1);
            part.SetColumnCount(4);
            part.SetColumnPhase(1);
            part.SetDrawFlags(64);
            part.Draw(x, 100, kScreen);
        }
    });
    EXPECT_TRUE(drawn == expected);
    // Two runs that drew nothing would also be equal, so this makes sure something was drawn.
    EXPECT_TRUE(drawn != Pixels(background_));

    CKeldTextPartsBtn empty;
    empty.CreateWithParts("OK", 0, 20, 5, 1, {1000, 1001, 1002});
    EXPECT_EQ(empty.GetBuiltPicture(), nullptr);
}

TEST_F(ButtonTest, StyledPartsButtonsDrawPictureIconsAndCaption) {
    AddSheet(253, 4, 12, 40);
    AddSheet(254, 4, 8, 40);
    AddSheet(255, 4, 12, 40);
    AddPicture(700, 8, 8, 8);
    CKeldTextPartsBtn button;
    ASSERT_TRUE(button.Create("OK", 80, 40, 5, 0));
    // A refused style leaves the finished button as it was: the drawings below still show style 0.
    EXPECT_FALSE(button.Create("OK", 80, 40, 5, 16));
    auto icon = std::make_unique<CSprite>();
    ASSERT_TRUE(icon->SetImage(700));
    // The move below hands the sprite to the button and empties the unique_ptr, so the address is
    // kept here for the comparison.
    const CSprite* shown = icon.get();
    // The slots are 0 to 2. A sprite for slot 3 is dropped without disturbing them.
    button.SetIcon(3, std::make_unique<CSprite>(), 0, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(button.GetIcon(i), nullptr);
    }
    button.SetIcon(1, std::move(icon), 4, 5);
    EXPECT_EQ(button.GetIcon(1), shown);
    for (const int state : {0, 2}) {
        SCOPED_TRACE(state);
        button.SetState(state);
        const auto drawn = After([&] { button.Draw(200, 100, kScreen); });
        const auto expected = After([&] {
            // This sprite belongs to the button, and setting its column changes the button itself.
            // The button's own drawing is therefore taken first.
            CPhasedSprite* built = const_cast<CPhasedSprite*>(button.GetBuiltPicture());
            built->SetColumnPhase(state);
            built->Draw(200, 100, kScreen);
            CSprite other;
            other.SetImage(700);
            // The icon stays at its offset of 4 and 5 in both states, while the caption below
            // moves by the down shift.
            other.Draw(204, 105, kScreen);
            CKeldText caption;
            caption.InitText("OK", 5, 0, 0, 1);
            // Caption x 16, y 9, 40 reserved: 16 + (80 - 40 - 16) / 2.
            caption.Draw(200 + 28 + state, 100 + 9 + state, kScreen);
        });
        EXPECT_TRUE(drawn == expected);
    }
    // The clip's right edge is exclusive: a button starting at x 300 leaves no pixel inside a clip
    // that ends at 300.
    EXPECT_TRUE(After([&] { button.Draw(300, 200, {0, 0, 300, 768}); }) == Pixels(background_));
}

// The main panel's list rows are style-0 buttons 16 high: the style's
// caption place, 9 down, would hang the caption over the row below, so the
// caption rises to stand on the button, its down shift kept. A caption
// wider than it is high shows that the centring takes its width and the
// rise its height.
TEST_F(ButtonTest, AStylesCaptionStaysOnALowerButton) {
    AddSheet(253, 4, 12, 40);
    AddSheet(254, 4, 8, 40);
    AddSheet(255, 4, 12, 40);
    struct Case {
        const char* text;
        int height;
        int x;  // where the caption stands on the button
        int y;
    };
    // The caption's y is the smaller of 9 and the height minus 16. A button 40 high keeps 9, as in
    // the test before, while heights 16 and 20 give 0 and 4.
    const Case cases[] = {
        // Caption x 16, 40 reserved: 16 + (100 - 40 - 16) / 2; a font-1
        // caption fills the 16 rows from the top.
        {"OK", 16, 38, 0},
        // 32 wide, 16 high: 16 + (100 - 40 - 32) / 2, and 20 - 16 down.
        {"OKOK", 20, 30, 4},
    };
    for (const Case& c : cases) {
        CKeldTextPartsBtn row;
        ASSERT_TRUE(row.Create(c.text, 100, c.height, 5, 0));
        for (const int state : {0, 2}) {
            SCOPED_TRACE(std::string(c.text) + " state " + std::to_string(state));
            // State 2 checks that the shift is added after the rise: on the row 16 high the
            // caption then starts at y 2 and is not pushed back to 0.
            row.SetState(state);
            const auto drawn = After([&] { row.Draw(200, 100, kScreen); });
            const auto expected = After([&] {
                CPhasedSprite* built = const_cast<CPhasedSprite*>(row.GetBuiltPicture());
                built->SetColumnPhase(state);
                built->Draw(200, 100, kScreen);
                CKeldText caption;
                caption.InitText(c.text, 5, 0, 0, 1);
                caption.Draw(200 + c.x + state, 100 + c.y + state, kScreen);
            });
            EXPECT_TRUE(drawn == expected);
        }
    }
}

TEST_F(ButtonTest, StyleThirteenLeftAlignsItsCaption) {
    AddSheet(290, 4, 8, 20);
    AddSheet(291, 4, 8, 20);
    AddSheet(292, 4, 8, 20);
    CKeldTextPartsBtn button;
    ASSERT_TRUE(button.Create("OK", 80, 20, 5, 13));
    const auto drawn = After([&] { button.Draw(200, 100, kScreen); });
    const auto expected = After([&] {
        CPhasedSprite* built = const_cast<CPhasedSprite*>(button.GetBuiltPicture());
        built->SetColumnPhase(0);
        built->Draw(200, 100, kScreen);
        CKeldText caption;
        caption.InitText("OK", 5, 0, 0, 1);
        // The caption starts at the left edge with no minus one, and (20 - 16) / 2 = 2 centres it
        // vertically.
        caption.Draw(200, 102, kScreen);
    });
    EXPECT_TRUE(drawn == expected);
}

TEST_F(ButtonTest, SystemButtonsPressTrackAndRelease) {
    AddSheet(251, 4, 16, 16);
    CKeldSysBtn button;
    // No picture 252 was added, so Create refuses, and the same object can still be created with
    // another picture.
    EXPECT_FALSE(button.Create(252));
    ASSERT_TRUE(button.Create(251));
    // The size comes from the sheet: 64 pixels in four columns make a width of 16.
    EXPECT_EQ(button.GetWidth(), 16);
    EXPECT_EQ(button.GetHeight(), 16);

    // Edges count as inside, so (16, 16) presses a button of size 16 while x 17 below is outside.
    EXPECT_EQ(button.Press(16, 16), 1);
    EXPECT_EQ(button.GetLook(), 2);
    // With the mouse button held, leaving the area gives look 0 and coming back gives the pressed
    // look 2. Inside without it held, the look is 1.
    button.Track(17, 3, true);
    EXPECT_EQ(button.GetLook(), 0);
    button.Track(3, 3, true);
    EXPECT_EQ(button.GetLook(), 2);
    button.Track(3, 3, false);
    EXPECT_EQ(button.GetLook(), 1);
    // Release answers 1 only for a point inside, so dragging off the button before letting go
    // cancels the click.
    EXPECT_EQ(button.Release(-1, 3), 0);
    EXPECT_EQ(button.GetLook(), 0);
    button.Press(0, 0);
    EXPECT_EQ(button.Release(0, 0), 1);
    EXPECT_TRUE(button.HitTest(16, 0));
    EXPECT_FALSE(button.HitTest(16, 17));

    auto column = [&](int phase) {
        return After([&] { DrawSheetColumn(251, phase, 50, 60, 64); });
    };
    button.Track(3, 3, false);
    EXPECT_TRUE(After([&] { button.Draw(50, 60, kScreen); }) == column(1));

    // Disabling does not reset the look: it stays at the 1 left by the last Track, and Press and
    // Track no longer change it. Drawing shows column 3 in spite of that look.
    button.SetEnabled(false);
    EXPECT_EQ(button.Press(3, 3), 0);
    EXPECT_EQ(button.GetLook(), 1);
    button.Track(3, 3, true);
    EXPECT_EQ(button.GetLook(), 1);
    EXPECT_EQ(button.Release(3, 3), 0);
    EXPECT_FALSE(button.HitTest(3, 3));
    EXPECT_TRUE(After([&] { button.Draw(50, 60, kScreen); }) == column(3));
    EXPECT_TRUE(After([&] { button.Draw(50, 60, {0, 0, 50, 768}); }) == Pixels(background_));
}

TEST_F(ButtonTest, MakingOrDroppingASystemButtonClearsThePressedOne) {
    AddSheet(251, 4, 16, 16);
    CKeldSysBtn a;
    SetPressedSysBtn(&a);
    {
        CKeldSysBtn b;
        // Constructing b clears the pressed button although a, which was set, still exists.
        EXPECT_EQ(GetPressedSysBtn(), nullptr);
        SetPressedSysBtn(&b);
    }
    // Leaving the block destroyed b while it was the pressed button, so a pointer kept here would
    // dangle.
    EXPECT_EQ(GetPressedSysBtn(), nullptr);
}

}  // namespace
