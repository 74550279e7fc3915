// The game's edit field: its size and caret origin from the dialog's
// factory, its box and text colours by focus, and the wrapped copy of the
// buffer it shows.

#include "ui/text/keld_edit_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/sprite.h"
#include "tests/framework/raster_pictures.h"
#include "tests/framework/screen_rect.h"
#include "tests/ui/font_fixture.h"
#include "tests/ui/info_text_fakes.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "ui/text/wrap_text.h"

using keldtest::KeldDlgTest;
using keldtest::TestKeldDlg;

namespace {

// The return mark's picture in the 16-pixel font.
constexpr std::int32_t kReturnMarkPicture = 47;

using keldtest::Cp950;

TEST_F(KeldDlgTest, TheFactoryMakesAFieldAMarginLargerWithItsCaretAMarginIn) {
    struct Case {
        int type;
        int font;
    };
    const Case cases[] = {{16, 0}, {17, 1}, {18, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<LayoutItem> items = {
            MakeLayoutItem(kItemEdit, static_cast<std::uint8_t>(c.type), 0, 9, 60, 90, 296, 24)};
        LayoutRecord record = Record(items);
        TestKeldDlg dialog(&record);
        CKeldEditCtrl edit;
        ASSERT_EQ(dialog.CreateItemControl(&edit, &items[0]), 1);
        EXPECT_EQ(edit.GetWidth(), 304);
        EXPECT_EQ(edit.GetHeight(), 32);
        // The record is at (308, 108): the caret origin is on the screen.
        EXPECT_EQ(edit.GetEditX(), 308 + 60 + 4);
        EXPECT_EQ(edit.GetEditY(), 108 + 90 + 4);
        ASSERT_NE(edit.GetTextControl(), nullptr);
        EXPECT_EQ(edit.GetTextControl()->GetFont(), c.font);
        EXPECT_EQ(edit.GetTextControl()->GetDefaultColor(), CKeldEditCtrl::kTextColor);
        // Another class where the row names an edit field fails the dialog.
        CKeldText text;
        EXPECT_EQ(dialog.CreateItemControl(&text, &items[0]), 0);
    }
}

class EditDrawTest : public FontTest {
protected:
    EditDrawTest() {
        background_.CopyFrom(screen_);
        // The return mark as a picture that shows.
        AddPicture(kReturnMarkPicture, 8, 16, 16);
        PaletteRecord* palette = GetPaletteRecord(5);
        for (int i = 0; i < 256; ++i) {
            palette->colors[i] = {static_cast<std::uint8_t>(i * 40), 200,
                                  static_cast<std::uint8_t>(255 - i * 30), 128};
        }
    }

    // The screen after |draw| on the background.
    template <class Draw>
    std::vector<std::uint32_t> After(Draw draw) {
        screen_.CopyFrom(background_);
        draw();
        return Pixels(screen_);
    }

    // A box of width x height filled with |fill| and |shown| laid out at the
    // top left of a text box the field's margins smaller, in |color|.
    std::vector<std::uint32_t> Expected(int width, int height, std::uint32_t fill,
                                        const std::string& shown, int color, int boxWidth) {
        return After([&] {
            screen_.FillRect16(kX, kY, boxWidth, height, fill);
            CKeldText text;
            text.LayoutText(shown, width - 8, height - 8, color, 1, CKeldText::kTop);
            text.Draw(kX, kY, kScreen);
        });
    }

    static constexpr int kX = 200;
    static constexpr int kY = 150;
    CMemDIB background_;
};

TEST_F(EditDrawTest, TheBoxAndTheTextTakeTheColoursOfTheFocus) {
    struct Case {
        int state;
        int lines;
        std::uint32_t fill;
        int color;
        int extraWidth;
    };
    const Case cases[] = {
        {0, 1, 0x80000000u, 7, 0}, {1, 1, 0x80B3C7D1u, 0, 0}, {2, 1, 0x80B3C7D1u, 0, 0},
        {4, 1, 0x80000000u, 7, 0}, {8, 1, 0x80000000u, 7, 0}, {0, 4, 0x80000000u, 7, 8},
        {3, 4, 0x80B3C7D1u, 0, 8},
    };
    const std::string text = Cp950("中文");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.lines);
        CKeldEditCtrl edit;
        edit.Create(kX, kY, 120, 16 * c.lines, 7, 1);
        edit.SetInputLimits(36, 12, c.lines);
        edit.SetText(text);
        edit.SetState(c.state);
        const auto drawn = After([&] { edit.Draw(kX, kY, kScreen); });
        EXPECT_TRUE(drawn ==
                    Expected(128, 16 * c.lines + 8, c.fill, text, c.color, 128 + c.extraWidth));
    }
}

TEST_F(EditDrawTest, TheBufferShowsWrappedWithMarksWhileItStaysAsTyped) {
    struct Case {
        const char* name;
        std::string buffer;
        int columns;
        std::string shown;
    };
    const std::string a = Cp950("中文");
    const std::string b = Cp950("字體");
    const Case cases[] = {
        // Longer than a line: broken at the bytes per line, no mark.
        {"long", a + b, 4, a + "\r\n" + b},
        // A break the buffer holds: the return mark before it.
        {"break", a + "\n" + b, 8, a + "\xFA\xD4\n" + b},
        {"both", a.substr(0, 2) + "\n" + a + b, 4, a.substr(0, 2) + "\xFA\xD4\n" + a + "\r\n" + b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKeldEditCtrl edit;
        edit.Create(kX, kY, 120, 64, 7, 1);
        edit.SetInputLimits(36, c.columns, 4);
        edit.SetText(c.buffer);
        ASSERT_EQ(edit.GetText(), c.buffer);
        const auto drawn = After([&] { edit.Draw(kX, kY, kScreen); });
        const auto expected = Expected(128, 72, 0x80000000u, c.shown, 7, 136);
        EXPECT_TRUE(drawn == expected);
        // The buffer as it stands would show otherwise.
        EXPECT_FALSE(expected == Expected(128, 72, 0x80000000u, c.buffer, 7, 136));
        EXPECT_EQ(edit.GetText(), c.buffer);
    }
}

TEST_F(EditDrawTest, BeforeCreateSetTextOnlySetsTheBufferAndDrawOnlyFills) {
    CKeldEditCtrl edit;
    edit.SetColorRect(64, 24, 0);
    edit.SetText(Cp950("中文"));
    EXPECT_EQ(edit.GetText(), Cp950("中文"));
    EXPECT_EQ(edit.GetTextControl(), nullptr);
    const auto drawn = After([&] { edit.Draw(kX, kY, kScreen); });
    const auto expected = After([&] { screen_.FillRect16(kX, kY, 64, 24, 0x80000000u); });
    EXPECT_TRUE(drawn == expected);
}

TEST_F(EditDrawTest, TheBoxIsClipped) {
    CKeldEditCtrl edit;
    edit.Create(kX, kY, 120, 16, 7, 1);
    edit.SetInputLimits(36, -1, 1);
    const DibRect clip{kX + 10, kY + 5, kX + 40, kY + 20};
    const auto drawn = After([&] { edit.Draw(kX, kY, clip); });
    const auto expected = After([&] { screen_.FillRect16(kX + 10, kY + 5, 30, 15, 0x80000000u); });
    EXPECT_TRUE(drawn == expected);
}

TEST(WrapTextInPlace, BreaksLongLinesAndMarksTheBreaksThatWereThere) {
    struct Case {
        std::string text;
        int width;
        bool carriageReturn;
        bool mark;
        std::string wrapped;
    };
    const Case cases[] = {
        {"abcdefgh", 3, true, false, "abc\r\ndef\r\ngh"},
        {"abcdefgh", 3, false, false, "abc\ndef\ngh"},
        {"ab\ncd", 8, true, true, "ab\xFA\xD4\ncd"},
        {"ab\r\ncd", 8, true, false, "ab\r\ncd"},
        // A double-byte character is never cut: it goes to the next line.
        {"a\xA4\xA4\xA4\xA4", 2, true, false, "a\r\n\xA4\xA4\r\n\xA4\xA4"},
        {"", 4, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        WrapTextInPlace(&text, c.width, c.carriageReturn, c.mark);
        EXPECT_EQ(text, c.wrapped);
    }
}

}  // namespace
