// The button-select dialog base with its title, background and
// sub-command buttons, on SDL's dummy video driver: the pieces' sizes and
// faces, the control factory's sub-command button, and the explanation
// line following the mouse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/draw_flags.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "platform/service.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/button_select_dlg.h"
#include "ui/text/bank_copy.h"
#include "ui/text/sub_command_btn.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::Scripted;

namespace {

// Message n is n / 100 letters (at most 50): the lines' lengths tell the
// messages apart.
class LengthEngines : public IMessageEngines {
public:
    // The number of the message alone decides the text: 400 gives "aaaa" and 900 nine letters,
    // whatever else is passed. A test can thus read from a length which message was asked for.
    std::string Format(const char* const*, const int*, uint32_t id, int,
                       const CGameData* const*) override {
        return std::string(std::min<uint32_t>(id / 100, 50), 'a');
    }
};

// A black screen.
void ClearScreen() {
    GetBackBuffer()->FillRect16(0, 0, 1024, 768, 0x80000000u);
}

// Copies the two bytes out with memcpy, which needs no particular alignment. The point has to lie
// on the screen, as nothing here checks it.
std::uint16_t ScreenPixel(int x, int y) {
    std::uint16_t pixel = 0;
    std::memcpy(&pixel, GetBackBuffer()->GetPixelAddress(x, y), sizeof(pixel));
    return pixel;
}

// The pixels of the rectangle that are not black (as the cleared (0, 0)).
int InkedPixels(const DibRect& area) {
    const std::uint16_t black = ScreenPixel(0, 0);
    int inked = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            inked += ScreenPixel(x, y) != black ? 1 : 0;
        }
    }
    return inked;
}

// The smallest rectangle round the pixels of |area| that are not black;
// empty when there are none.
DibRect InkBounds(const DibRect& area) {
    const std::uint16_t black = ScreenPixel(0, 0);
    // The bounds start inside out, left at the area's right and so on, so the first pixel found
    // sets all four sides. With no such pixel, left stays greater than right, which a caller can
    // test for. Right and bottom end one past the last pixel.
    DibRect bounds{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (ScreenPixel(x, y) != black) {
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y),
                          std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1)};
            }
        }
    }
    return bounds;
}

// Divided by 100 this gives four letters, the length the tests look for when the default line is
// shown.
constexpr int kDefaultExplanation = 400;

// A concrete dialog over the base under test: it supplies the images for its three buttons and
// ends its own modal run from the idle hook.
class TestButtonSelectDlg : public CButtonSelectDlg {
public:
    using CButtonSelectDlg::CButtonSelectDlg;
    // The body of a destructor runs before the members are destroyed, so the window goes while the
    // buttons it was given are still alive. Left to the base destructor, the window would outlast
    // them.
    ~TestButtonSelectDlg() override { DestroyWindow(); }

    // Ids 1000 to 1002 map to buttons 0 to 2. Everything else has to go on to the base class,
    // which owns items such as the explanation line.
    CDIB* GetItemImage(int id) override {
        const int index = id - 1000;
        if (index >= 0 && index < 3) {
            return &buttons[index];
        }
        return CButtonSelectDlg::GetItemImage(id);
    }

    CSubCommandBtn buttons[3];
    int selectIdles = 0;

protected:
    // The third idle step ends the run.
    void OnSelectIdle() override {
        if (++selectIdles == 3) {
            EndModalLoop(5);
        }
    }
};

class ButtonSelectTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // The sub-command face: ends of 16 and a middle of 8 per state.
        AddNumbered(469, 64, 64, 1);
        AddNumbered(470, 32, 64, 2);
        AddNumbered(471, 64, 64, 3);
    }

    // A 600 x 400 dialog at (200, 150) with three sub-command buttons.
    LayoutRecord MakeRecord() {
        items_ = {
            MakeLayoutItem(kItemButton, CKeldDlg::kTypeSubCommand, 0, 1000, 40, 100, 160, 64),
            MakeLayoutItem(kItemButton, CKeldDlg::kTypeSubCommand, 0, 1001, 220, 100, 160, 64),
            MakeLayoutItem(kItemButton, CKeldDlg::kTypeSubCommand, 0, 1002, 400, 100, 160, 64)};
        LayoutRecord record = Record(items_, CKeldDlg::kStylePopup, kTexts);
        record.left = 200;
        record.top = 150;
        record.right = 800;
        record.bottom = 550;
        return record;
    }

    // One-pixel pictures |first|, |first| + 1, ... tagged 1, 2, ...; the
    // colour each shows on the screen.
    std::vector<std::uint16_t> AddDots(std::int32_t first, int count) {
        std::vector<std::uint16_t> colours;
        ClearScreen();
        for (int i = 0; i < count; ++i) {
            AddNumbered(first + i, 1, 1, i + 1);
            DrawBankPicture(first + i, 0, 0, {0, 0, 1024, 768}, kDrawPaletteAlpha);
            colours.push_back(ScreenPixel(0, 0));
        }
        // The last dot would otherwise stay at (0, 0), the very pixel InkedPixels takes as black.
        ClearScreen();
        return colours;
    }
    static constexpr const char* kTexts[] = {"A", "B", "C"};
    std::vector<LayoutItem> items_;
    // Declared before the service that installs it: members are destroyed in reverse order, so the
    // engine is uninstalled before it goes away.
    LengthEngines engines_;
    ScopedService<IMessageEngines> installEngines_{engines_};
};

struct SizeCase {
    int width;
    int height;
    int builtWidth;
    int builtHeight;
};

// The expected sizes fit a fixed part of 204 x 208 plus whole steps of 16, rounded up. For a width
// of 205, (205 - 204 + 15) / 16 is 1 step, giving 220. For 100 the quotient is -89 / 16, which
// truncates to -5, giving 204 - 80 = 124; rounding down would give 108.
TEST_F(ButtonSelectTest, TheBackgroundRoundsTheDialogToWholeSixteenPixelSteps) {
    for (const SizeCase& c : {SizeCase{600, 400, 604, 400}, SizeCase{204, 208, 204, 208},
                              SizeCase{203, 207, 204, 208}, SizeCase{205, 209, 220, 224},
                              // Steps below the fixed parts truncate toward zero.
                              SizeCase{100, 100, 124, 128}, SizeCase{700, 500, 700, 512}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CButtonSelectDIB background;
        background.Create(c.width, c.height);
        EXPECT_EQ(background.GetWidth(), c.builtWidth);
        EXPECT_EQ(background.GetHeight(), c.builtHeight);
    }
}

// A body picture larger than the frame must not spill over it. A request of 300 x 300 becomes 300
// x 304, six steps on both axes, and the body may cover 296 x 296 of that.
TEST_F(ButtonSelectTest, TheBodyIsCutToTheFrameInsideItsEdges) {
    // A body larger than any it shows, and tiny corner and edge pieces.
    AddNumbered(CButtonSelectDIB::kBody, 312, 316, 5);
    CButtonSelectDIB background;
    background.Create(300, 300);
    ASSERT_EQ(background.GetWidth(), 300);
    ASSERT_EQ(background.GetHeight(), 304);
    CMemDIB& screen = *GetBackBuffer();
    screen.FillRect16(0, 0, 1024, 768, 0x80000000u);
    const auto at = [&](int x, int y) {
        std::uint16_t pixel = 0;
        std::memcpy(&pixel, screen.GetPixelAddress(x, y), sizeof(pixel));
        return pixel;
    };
    // Taken before the background is drawn, so it is known to be the cleared colour.
    const std::uint16_t black = at(0, 0);
    background.Draw(100, 100, {0, 0, 1024, 768});
    // 6 steps across and down: a body of 296 x 296.
    EXPECT_NE(at(100 + 150, 100 + 150), black);
    // 295 is the last covered column and row, 296 the first free one; the two pairs of checks pin
    // the cut to the pixel.
    EXPECT_NE(at(100 + 295, 100 + 295), black);
    EXPECT_EQ(at(100 + 296, 100 + 150), black);
    EXPECT_EQ(at(100 + 150, 100 + 296), black);
}

// With every piece reduced to one coloured pixel, the dots show exactly where the pieces start.
// 236 is 204 + 2 * 16 and 224 is 208 + 16, hence two steps across and one down.
TEST_F(ButtonSelectTest, TheCornersAndEdgesStandRoundTheBodyOncePerStep) {
    // Pictures 461 to 468 as single pixels, each in a colour of its own.
    const std::vector<std::uint16_t> colours = AddDots(461, 8);
    CButtonSelectDIB background;
    background.Create(236, 224);
    ASSERT_EQ(background.GetWidth(), 236);
    ASSERT_EQ(background.GetHeight(), 224);
    background.Draw(100, 100, {0, 0, 1024, 768});
    struct Dot {
        std::int32_t picture;
        int x;
        int y;
    };
    // Two steps across, one down.
    const Dot dots[] = {{461, -1, -1},   {462, 99, -1},   {462, 115, -1}, {463, 131, -1},
                        {464, -1, 103},  {465, 223, 103}, {466, -1, 119}, {467, 99, 211},
                        {467, 115, 211}, {468, 131, 119}};
    for (const Dot& d : dots) {
        SCOPED_TRACE(testing::Message() << d.picture << " at " << d.x << ", " << d.y);
        // Picture 461 has the first colour in the list, so the number less 461 is the index.
        EXPECT_EQ(ScreenPixel(100 + d.x, 100 + d.y), colours[d.picture - 461]);
    }
    // Nothing else: no piece drawn once too often.
    EXPECT_EQ(InkedPixels({50, 50, 400, 400}), static_cast<int>(std::size(dots)));
}

// For "abcd" the limit is 108 - 28 = 80: middles stand at 32 and 56, and the next offset, 80, is
// no longer below it, so the right end goes there. For "ab" the limit is 84 - 28 = 56, which
// leaves one middle at 32.
TEST_F(ButtonSelectTest, TheTitlePlateRepeatsItsMiddleEvery24PixelsUpToItsRightEnd) {
    // Pictures 472 to 474 as single pixels on the plate's top row, which
    // the title's margin keeps clear of text.
    const std::vector<std::uint16_t> colours = AddDots(472, 3);
    struct Case {
        const char* title;
        std::vector<int> middles;
        int rightEnd;
    };
    // Widths 108 and 84: the middle stands while its offset is below
    // width - 28.
    for (const Case& c : {Case{"abcd", {32, 56}, 80}, Case{"ab", {32}, 56}}) {
        SCOPED_TRACE(c.title);
        // Both titles are drawn at the same place, so the dots of the first would be counted with
        // those of the second.
        ClearScreen();
        CButtonSelectText title;
        title.Create(c.title);
        title.Draw(100, 100, {0, 0, 1024, 768});
        EXPECT_EQ(ScreenPixel(100, 100), colours[0]);
        for (const int x : c.middles) {
            EXPECT_EQ(ScreenPixel(100 + x, 100), colours[1]) << x;
        }
        EXPECT_EQ(ScreenPixel(100 + c.rightEnd, 100), colours[2]);
        // Just the one row is counted, as the letters lie below it. The 2 stands for the left and
        // the right end.
        EXPECT_EQ(InkedPixels({0, 100, 1024, 101}), static_cast<int>(c.middles.size()) + 2);
    }
}

// Four letters of 12 pixels and margins of 64 make 112, less 4 gives 108, the width the plate test
// above works with.
TEST_F(ButtonSelectTest, TheTitleIsFourPixelsNarrowerThanTextAndMarginsAnd44High) {
    CButtonSelectText title;
    title.Create("abcd");
    EXPECT_EQ(title.GetWidth(), 4 * 12 + 64 - 4);
    EXPECT_EQ(title.GetHeight(), 44);
    EXPECT_EQ(title.GetDefaultColor(), 7);
}

// The face is built as one sheet with four cells, one per state. At a width of 120 a cell is the
// left end of 16, eleven middles of 8 (88 pixels) and the right end of 16, which therefore starts
// at 104.
TEST_F(ButtonSelectTest, TheSubCommandFaceTakesEachStatesColumnOfItsThreeParts) {
    CSubCommandBtn button;
    button.Create("ab", 120, 64, -1);
    const CPhasedSprite* face = button.GetFace();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetFrameCount(), 4);
    EXPECT_EQ(face->GetWidth(), 120);
    EXPECT_EQ(face->GetHeight(), 64);
    const CMemDIB* sheet = face->GetMemDIB();
    ASSERT_NE(sheet, nullptr);
    struct Pixel {
        int x;
        int y;
        int expected;
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const int cell = 120 * k;
        // Every probe compares a sheet pixel with the source pixel it must come from. For state 2
        // the ends take columns from 32 on and the middle from 16 on. The fourth probe lies in the
        // eleventh and last middle, at 16 + 80 + 3 = 99, and must match column 3 of the same
        // source strip as the first middle.
        for (const Pixel& p : {Pixel{cell, 3, Numbered(1, 16 * k, 3)},
                               Pixel{cell + 15, 0, Numbered(1, 16 * k + 15, 0)},
                               Pixel{cell + 16, 2, Numbered(2, 8 * k, 2)},
                               Pixel{cell + 16 + 8 * 10 + 3, 1, Numbered(2, 8 * k + 3, 1)},
                               Pixel{cell + 104, 4, Numbered(3, 16 * k, 4)},
                               Pixel{cell + 119, 63, Numbered(3, 16 * k + 15, 63)}}) {
            EXPECT_EQ(At(sheet, p.x, p.y), p.expected) << p.x << ", " << p.y;
        }
    }
    // Three pictures with different tags go into one sheet; it carries the palette of the middle
    // one, picture 470.
    EXPECT_EQ(PaletteTag(sheet), 2);
    EXPECT_EQ(button.GetTextColour(0), 13);
    EXPECT_EQ(button.GetTextColour(4), 15);
    EXPECT_EQ(button.GetOutlineColour(1), 9);
    EXPECT_EQ(button.GetOutlineColour(5), 7);
}

// Creates the dialog without running it and checks what stands on its list. The buttons are
// members of the test dialog, so their size and caption can only have been filled in while the
// dialog was built from the record.
TEST_F(ButtonSelectTest, TheDialogPlacesItsPiecesAndTheFactoryMakesSubCommandButtons) {
    LayoutRecord record = MakeRecord();
    TestButtonSelectDlg dialog("Title", &record, kDefaultExplanation);
    ASSERT_NE(dialog.Create(), 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CSubCommandBtn& button = dialog.buttons[i];
        EXPECT_EQ(button.GetWidth(), 160);
        EXPECT_EQ(button.GetHeight(), 64);
        EXPECT_NE(button.GetFace(), nullptr);
        ASSERT_NE(button.GetCaption(), nullptr);
        // A caption such as "A" is a single letter and makes one run.
        EXPECT_EQ(button.GetCaption()->GetRuns().size(), 1u);
    }
    const CVisualObject* line = dialog.GetItemVisual(CButtonSelectDlg::kExplanationId);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x_, 0);
    // 736 is 768 - 32, at the foot of the screen: the line is placed on the screen and not
    // relative to the dialog at (200, 150).
    EXPECT_EQ(line->y_, 736);
    EXPECT_EQ(dialog.GetExplanation().GetStoredText(), std::string(4, 'a'));
    const CVisualObject* title = nullptr;
    const CVisualObject* background = nullptr;
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        // Title and background are recognised by the address of their sprite, since several
        // objects may share a layer or a size.
        if (object->GetSprite() == &dialog.GetTitle()) {
            title = object;
        } else if (object->GetSprite() == &dialog.GetBackgroundPicture()) {
            background = object;
        }
    }
    ASSERT_NE(title, nullptr);
    // The title stands 5 pixels left of and 1 above the dialog's corner at (200, 150), while the
    // background starts right on it and is rounded up from 600 to 604 pixels.
    EXPECT_EQ(title->x_, 195);
    EXPECT_EQ(title->y_, 149);
    EXPECT_EQ(title->layer_, 4);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->x_, 200);
    EXPECT_EQ(background->y_, 150);
    EXPECT_EQ(background->layer_, 0);
    EXPECT_EQ(dialog.GetBackgroundPicture().GetWidth(), 604);
    EXPECT_EQ(dialog.GetBackgroundPicture().GetHeight(), 400);
}

// Moves the mouse from button to button and checks the explanation number, its length and its
// colour after each move. The return to the first button shows that the line also recovers from
// the default.
TEST_F(ButtonSelectTest, TheExplanationLineFollowsTheButtonUnderTheCursor) {
    LayoutRecord record = MakeRecord();
    TestButtonSelectDlg dialog("Title", &record, kDefaultExplanation);
    ASSERT_NE(dialog.Create(), 0);
    dialog.buttons[0].SetExplanationId(500, 1);
    // Button 1001 has no explanation of its own (-1).
    dialog.buttons[2].SetExplanationId(700, 1);
    // A button keeps two explanations: the second argument is 1 for the enabled state and 0 for
    // the disabled one. Since item 1002 is disabled next, 900 has to appear and not 700.
    dialog.buttons[2].SetExplanationId(900, 0);
    dialog.EnableItem(1002, false);
    struct Step {
        const char* where;
        int x;
        int y;
        int id;
        std::size_t letters;
        int colour;
    };
    // The points are screen positions: 240, 420 and 600 are the dialog's 200 plus the item's
    // offset, and 80 and 32 lead to the middle of a 160 x 64 button. (220, 500) lies within the
    // dialog but below all three. The number of letters is the message number divided by 100.
    for (const Step& s : {Step{"first", 240 + 80, 250 + 32, 500, 5, 7},
                          Step{"no own explanation", 420 + 80, 250 + 32, kDefaultExplanation, 4, 7},
                          Step{"disabled", 600 + 80, 250 + 32, 900, 9, 2},
                          Step{"nothing", 220, 500, kDefaultExplanation, 4, 7},
                          Step{"first again", 240 + 10, 250 + 10, 500, 5, 7}}) {
        SCOPED_TRACE(s.where);
        Mouse(dialog, WM_MOUSEMOVE, 0, s.x, s.y);
        EXPECT_EQ(dialog.GetCurrentExplanationId(), s.id);
        // In the line a letter makes one run, so the count of runs is the length of the text
        // shown.
        EXPECT_EQ(dialog.GetExplanation().GetRuns().size(), s.letters);
        EXPECT_EQ(dialog.GetExplanation().GetDefaultColor(), s.colour);
        // The default explanation stays the stored one.
        EXPECT_EQ(dialog.GetExplanation().GetStoredText(), std::string(4, 'a'));
    }
}

// No script steps are queued, so the run ends through OnSelectIdle alone: its third call passes 5
// to EndModalLoop. Equal counts show that the derived hook was called once per idle step.
TEST_F(ButtonSelectTest, TheDerivedDialogsIdleWorkRunsAtEachIdleStepOfTheRun) {
    LayoutRecord record = MakeRecord();
    Scripted<TestButtonSelectDlg> dialog("Title", &record, kDefaultExplanation);
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_EQ(dialog.selectIdles, 3);
    EXPECT_EQ(dialog.idles, 3);
}

// Without face pictures the button draws only its caption.
using SubCommandCaptionTest = KeldDlgTest;

// The caption is drawn twice, once by the button and once alone, and the inked rectangles are
// compared. This leaves the shape of the font out of the expected values.
TEST_F(SubCommandCaptionTest, TheCaptionStandsCentredSixteenPixelsBelowTheTop) {
    CSubCommandBtn button;
    button.Create("ab", 120, 64, -1);
    ClearScreen();
    button.Draw(100, 100, {0, 0, 1024, 768});
    const DibRect drawn = InkBounds({0, 0, 400, 400});
    // InkBounds returns left beyond right when nothing was drawn; the comparisons below would then
    // mean nothing.
    ASSERT_LT(drawn.left, drawn.right);
    CTextBase* caption = button.GetCaption();
    ASSERT_NE(caption, nullptr);
    // The button's drawing has to go first, so that the caption alone is measured.
    ClearScreen();
    caption->Draw(500, 500, {0, 0, 1024, 768});
    const DibRect alone = InkBounds({400, 400, 1024, 768});
    // The caption's box is centred, not its ink. The ink may start some pixels inside the box,
    // which is why that offset, alone.left - 500, enters both expected positions below.
    const int left = (120 - caption->GetWidth()) / 2;
    EXPECT_EQ(drawn.left - 100, alone.left - 500 + left);
    EXPECT_EQ(drawn.top - 100, alone.top - 500 + 16);
    EXPECT_EQ(drawn.right - drawn.left, alone.right - alone.left);
    EXPECT_EQ(drawn.bottom - drawn.top, alone.bottom - alone.top);
}

}  // namespace
