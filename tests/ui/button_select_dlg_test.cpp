// The button-select dialog base with its title, background and
// sub-command buttons, on SDL's dummy video driver: the pieces' sizes and
// faces, the control factory's sub-command button, and the explanation
// line following the mouse.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "platform/service.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "ui/button_select_dlg.h"
#include "ui/sub_command_btn.h"

using namespace platform;
using keldtest::KeldDlgTest;

namespace {

// Message n is n / 100 letters: the lines' lengths tell the messages apart.
class LengthEngines : public IMessageEngines {
public:
    std::string Format(const char* const*, const int*, uint32_t id, int,
                       const CGameData* const*) override {
        return std::string(id / 100, 'a');
    }
};

// Four letters long by the rule above, which is the string(4, 'a') expected further down.
constexpr int kDefaultExplanation = 400;

class TestButtonSelectDlg : public CButtonSelectDlg {
public:
    using CButtonSelectDlg::CButtonSelectDlg;
    // This body runs before the buttons member is destroyed, while the base class destructor runs
    // after it. Destroying the window here means that the buttons handed out by GetItemImage still
    // exist when it goes.
    ~TestButtonSelectDlg() override { DestroyWindow(); }

    CDIB* GetItemImage(int id) override {
        // Item ids 1000 to 1002 become 0 to 2; an id such as 999 gives -1 and is left to the base
        // class.
        const int index = id - 1000;
        if (index >= 0 && index < 3) {
            return &buttons[index];
        }
        return CButtonSelectDlg::GetItemImage(id);
    }

    CSubCommandBtn buttons[3];
    int idles = 0;

protected:
    void OnSelectIdle() override { ++idles; }
};

class ButtonSelectTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // The sub-command face: ends of 16 and a middle of 8 per state.
        AddNumbered(469, 64, 64, 1);
        // Four states lie side by side: 4 x 8 = 32 pixels here and 4 x 16 = 64 for each end. The
        // last argument is the number by which Numbered() tells the parts apart.
        AddNumbered(470, 32, 64, 2);
        AddNumbered(471, 64, 64, 3);
    }

    // A 600 x 400 dialog at (200, 150) with three sub-command buttons.
    LayoutRecord MakeRecord() {
        // Offsets count from the dialog's corner, so the first button starts at (240, 250) on the
        // screen, and the mouse steps further down are built on that.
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

    static constexpr const char* kTexts[] = {"A", "B", "C"};
    std::vector<LayoutItem> items_;
    LengthEngines engines_;
    // Must stay declared after engines_: members are built in order and destroyed in reverse, so
    // the object referred to exists for as long as this one does.
    ScopedService<IMessageEngines> installEngines_{engines_};
};

struct SizeCase {
    int width;
    int height;
    int builtWidth;
    int builtHeight;
};

TEST_F(ButtonSelectTest, TheBackgroundRoundsTheDialogToWholeSixteenPixelSteps) {
    // The expected widths fit 204 + 16 * ((width - 204 + 15) / 16), and the heights the same with
    // 208. Width 205 gives 16 / 16 = 1 step and so 220; width 100 gives -89 / 16, cut to -5 steps,
    // and so 124.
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
    const std::uint16_t black = at(0, 0);
    background.Draw(100, 100, {0, 0, 1024, 768});
    // 6 steps across and down: a body of 296 x 296.
    EXPECT_NE(at(100 + 150, 100 + 150), black);
    EXPECT_NE(at(100 + 295, 100 + 295), black);
    // Uncut, the 312 x 316 body would cover this column and the row probed next; the last column
    // and row drawn lie at offset 295.
    EXPECT_EQ(at(100 + 296, 100 + 150), black);
    EXPECT_EQ(at(100 + 150, 100 + 296), black);
}

TEST_F(ButtonSelectTest, TheTitleIsFourPixelsNarrowerThanTextAndMarginsAnd44High) {
    CButtonSelectText title;
    title.Create("abcd");
    // Four letters of 12 pixels and 64 of margins, less 4, make 108.
    EXPECT_EQ(title.GetWidth(), 4 * 12 + 64 - 4);
    EXPECT_EQ(title.GetHeight(), 44);
    EXPECT_EQ(title.GetDefaultColor(), 7);
}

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
    // The 120 pixels of a state are an end of 16, eleven middles of 8 and an end of 16. State k
    // starts at 120 * k on the sheet and is taken from column 16 * k of the ends and 8 * k of the
    // middle; for k = 2 that is 240, 32 and 16. The probe at 16 + 8 * 10 + 3 falls in the eleventh
    // middle, the last before the right end at 104.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const int cell = 120 * k;
        for (const Pixel& p : {Pixel{cell, 3, Numbered(1, 16 * k, 3)},
                               Pixel{cell + 15, 0, Numbered(1, 16 * k + 15, 0)},
                               Pixel{cell + 16, 2, Numbered(2, 8 * k, 2)},
                               Pixel{cell + 16 + 8 * 10 + 3, 1, Numbered(2, 8 * k + 3, 1)},
                               Pixel{cell + 104, 4, Numbered(3, 16 * k, 4)},
                               Pixel{cell + 119, 63, Numbered(3, 16 * k + 15, 63)}}) {
            EXPECT_EQ(At(sheet, p.x, p.y), p.expected) << p.x << ", " << p.y;
        }
    }
    EXPECT_EQ(PaletteTag(sheet), 2);
    EXPECT_EQ(button.GetTextColour(0), 13);
    EXPECT_EQ(button.GetTextColour(4), 15);
    EXPECT_EQ(button.GetOutlineColour(1), 9);
    EXPECT_EQ(button.GetOutlineColour(5), 7);
}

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
        EXPECT_EQ(button.GetCaption()->GetRuns().size(), 1u);
    }
    const CVisualObject* line = dialog.GetItemVisual(CButtonSelectDlg::kExplanationId);
    ASSERT_NE(line, nullptr);
    // Placed at the left edge of the screen and not relative to the dialog at (200, 150).
    EXPECT_EQ(line->x_, 0);
    EXPECT_EQ(line->y_, 736);
    EXPECT_EQ(dialog.GetExplanation().GetStoredText(), std::string(4, 'a'));
    const CVisualObject* title = nullptr;
    const CVisualObject* background = nullptr;
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() == &dialog.GetTitle()) {
            title = object;
        } else if (object->GetSprite() == &dialog.GetBackgroundPicture()) {
            background = object;
        }
    }
    ASSERT_NE(title, nullptr);
    // The title starts 5 pixels left of the dialog's corner and 1 above it.
    EXPECT_EQ(title->x_, 195);
    EXPECT_EQ(title->y_, 149);
    EXPECT_EQ(title->layer_, 4);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->x_, 200);
    EXPECT_EQ(background->y_, 150);
    EXPECT_EQ(background->layer_, 0);
    // Rounding widens the picture by 4 pixels on the right, as its left edge stays at 200.
    EXPECT_EQ(dialog.GetBackgroundPicture().GetWidth(), 604);
    EXPECT_EQ(dialog.GetBackgroundPicture().GetHeight(), 400);
}

TEST_F(ButtonSelectTest, TheExplanationLineFollowsTheButtonUnderTheCursor) {
    LayoutRecord record = MakeRecord();
    TestButtonSelectDlg dialog("Title", &record, kDefaultExplanation);
    ASSERT_NE(dialog.Create(), 0);
    dialog.buttons[0].SetExplanationId(500, 1);
    // Button 1001 has no explanation of its own (-1).
    dialog.buttons[2].SetExplanationId(700, 1);
    // The second argument picks the state the text is for: 1 for an enabled button, 0 for a
    // disabled one. Button 1002 is disabled next, so 900 is shown and not 700.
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
    // Each button point is the button's screen corner plus an offset: 240 + 80 and 250 + 32 give
    // the middle of a 160 x 64 button. The point (220, 500) is inside the dialog but on no button,
    // so the default returns. The last step goes back to the first button to show that the line
    // changes again after a default.
    for (const Step& s : {Step{"first", 240 + 80, 250 + 32, 500, 5, 7},
                          Step{"no own explanation", 420 + 80, 250 + 32, kDefaultExplanation, 4, 7},
                          Step{"disabled", 600 + 80, 250 + 32, 900, 9, 2},
                          Step{"nothing", 220, 500, kDefaultExplanation, 4, 7},
                          Step{"first again", 240 + 10, 250 + 10, 500, 5, 7}}) {
        SCOPED_TRACE(s.where);
        Mouse(dialog, WM_MOUSEMOVE, 0, s.x, s.y);
        EXPECT_EQ(dialog.GetCurrentExplanationId(), s.id);
        // There is one run per letter, so the count tells which message is shown: id 900 gives 9.
        EXPECT_EQ(dialog.GetExplanation().GetRuns().size(), s.letters);
        EXPECT_EQ(dialog.GetExplanation().GetDefaultColor(), s.colour);
        // The default explanation stays the stored one.
        EXPECT_EQ(dialog.GetExplanation().GetStoredText(), std::string(4, 'a'));
    }
}

}  // namespace
