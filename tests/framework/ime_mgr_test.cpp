// The input-method manager and the edit control: typing, keys and the
// cursor over double-byte text, the limits of capacity, columns and lines,
// the caret and the composition that follow the cursor.

#include "framework/ime_mgr.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "framework/edit_ctrl.h"
#include "platform/clock.h"
#include "platform/window/caret.h"
#include "platform/window/sdl_window.h"
#include "tests/framework/vw_fixture.h"

using namespace platform;

namespace {

// 中 and 文 in code page 950.
const std::string kZhong = "\xA4\xA4";
// Both characters share the lead byte 0xA4, and the first one has 0xA4 as its trail byte too. A
// byte of that value therefore does not tell by itself which half it is, so stepping back through
// the text must know where characters begin.
const std::string kWen = "\xA4\xE5";

// One input: a key, a single-byte character, or a double-byte character
// (its lead byte typed, its trail byte waiting in the queue).
struct Input {
    // Decides which field counts: kKey reads key, the other two read bytes.
    enum Kind { kKey, kChar, kDouble } kind;
    std::string bytes;
    uint32_t key = 0;
};

Input Key(uint32_t key) {
    return {Input::kKey, "", key};
}
// Also used to type a lead byte whose trail never comes.
Input Char(char c) {
    return {Input::kChar, std::string(1, c)};
}
Input Double(const std::string& pair) {
    return {Input::kDouble, pair};
}

// One editing session: the field is opened with the three limits, filled with text, which leaves
// the cursor at its end, and fed the inputs in order. Capacity and cursor count bytes, so a
// double-byte character counts as two: "a" and one such character end at cursor 3. Columns count
// single-byte cells on a line.
struct EditCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int capacity;
    int columns;
    int lines;
    std::string text;
    std::vector<Input> inputs;
    std::string expected;
    int cursor;
};

class ImeTest : public vwtest::VwTest {
protected:
    // The manager is shared by all the tests, so editing left open would reach into the next one.
    // It ends before the base fixture takes the window away.
    void TearDown() override {
        GetImeMgr().EndEdit();
        VwTest::TearDown();
    }

    // Feeds one input; the manager's answer.
    int Feed(const Input& in) {
        CImeMgr& ime = GetImeMgr();
        switch (in.kind) {
            case Input::kKey:
                return ime.OnKeyDown(in.key, 1);
            case Input::kChar:
                return ime.OnChar(static_cast<unsigned char>(in.bytes[0]), 1);
            case Input::kDouble:
                // The trail byte must be queued before the lead byte is handed over, because
                // OnChar fetches it from the queue during the call. The casts keep bytes such as
                // 0xA4 from turning negative where char is signed.
                sys::PostMessage(real_, WM_CHAR, static_cast<unsigned char>(in.bytes[1]), 1);
                return ime.OnChar(static_cast<unsigned char>(in.bytes[0]), 1);
        }
        return 0;
    }
};

class ImeEditTest : public ImeTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(ImeEditTest, EditsTheText) {
    const EditCase& c = GetParam();
    CImeMgr& ime = GetImeMgr();
    // Editing begins before the text is set, since the text is cut to the capacity given here.
    ASSERT_EQ(ime.BeginEdit(real_, c.capacity, c.columns, c.lines), 1);
    ime.SetText(c.text);
    for (const Input& in : c.inputs) {
        // The answer is left unchecked because many cases feed input that is refused; the text and
        // the cursor show the outcome.
        Feed(in);
    }
    EXPECT_EQ(std::string(ime.GetText()), c.expected);
    EXPECT_EQ(ime.GetCursor(), c.cursor);
    // A trail byte left in the queue would later arrive as a character of its own.
    EXPECT_EQ(sys::QueuedMessageCount(), 0u) << "a trail byte is taken with its lead byte";
}

// The numbers after each name are capacity, columns and lines. With 4 columns, "ab" and the first
// double-byte character fill row 0, and the second one and "c" make row 1. Up from the end keeps
// column 3, which is the middle of the character at bytes 2 and 3, so the cursor lands at 2. In
// "abcdef\nab", Down from column 5 meets a line of two characters starting at byte 7 and stops at
// 9; Up then returns to column 5, not to column 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImeEditTest,
    ::testing::Values(
        EditCase{"TypingInsertsAtTheCursor", 10, 10, 1, "ac", {Key(VK_LEFT), Char('b')}, "abc", 2},
        EditCase{"SingleLineFieldIgnoresReturn", 10, 10, 1, "ab", {Key(VK_RETURN)}, "ab", 2},
        EditCase{"MultiLineFieldTakesReturn", 10, 10, 2, "ab", {Key(VK_RETURN)}, "ab\n", 3},
        EditCase{
            "ReturnPastTheLastLineIsRefused", 10, 10, 2, "ab\ncd", {Key(VK_RETURN)}, "ab\ncd", 5},
        EditCase{"ReturnCharacterIsNoText", 10, 10, 2, "ab", {Char('\r'), Char('\b')}, "ab", 2},
        EditCase{"DoubleByteTyped", 10, 10, 1, "a", {Double(kZhong)}, "a" + kZhong, 3},
        EditCase{
            "DoubleByteWithOneByteLeftIsRefused", 5, 10, 1, "abcd", {Double(kZhong)}, "abcd", 4},
        EditCase{"DoubleByteInTheMiddleThatOverflowsIsRefused",
                 5,
                 10,
                 1,
                 "abcd",
                 {Key(VK_HOME), Double(kZhong)},
                 "abcd",
                 0},
        EditCase{"LowLeadByteMakesADoubleByteToo",
                 10,
                 10,
                 1,
                 "a",
                 {Double("\x81\x40"), Key(VK_LEFT)},
                 "a\x81\x40",
                 1},
        EditCase{"BackspaceAfterADoubleByteRemovesBoth",
                 10,
                 10,
                 1,
                 "a" + kZhong,
                 {Key(VK_BACK)},
                 "a",
                 1},
        EditCase{"BackspaceAfterRepeatedLeadValuedBytes",
                 10,
                 10,
                 1,
                 kZhong + kZhong,
                 {Key(VK_BACK)},
                 kZhong,
                 2},
        EditCase{"LeftLandsBeforeTheLeadByte",
                 10,
                 10,
                 1,
                 "a" + kZhong + "b",
                 {Key(VK_END), Key(VK_LEFT), Key(VK_LEFT)},
                 "a" + kZhong + "b",
                 1},
        EditCase{"RightStepsOverADoubleByte",
                 10,
                 10,
                 1,
                 "a" + kZhong + "b",
                 {Key(VK_HOME), Key(VK_RIGHT), Key(VK_RIGHT)},
                 "a" + kZhong + "b",
                 3},
        EditCase{"DeleteTakesTheWholeCharacter",
                 10,
                 10,
                 1,
                 kZhong + "a",
                 {Key(VK_HOME), Key(VK_DELETE)},
                 "a",
                 0},
        EditCase{"DownToAShorterLineEndsThere",
                 20,
                 6,
                 3,
                 "abcdef\nab",
                 {Key(VK_HOME), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT),
                  Key(VK_RIGHT), Key(VK_DOWN)},
                 "abcdef\nab",
                 9},
        EditCase{"UpReturnsToTheKeptColumn",
                 20,
                 6,
                 3,
                 "abcdef\nab",
                 {Key(VK_HOME), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT),
                  Key(VK_RIGHT), Key(VK_DOWN), Key(VK_UP)},
                 "abcdef\nab",
                 5},
        EditCase{"UpOverWrappedDoubleBytesLandsOnACharacter",
                 20,
                 4,
                 3,
                 "ab" + kZhong + kWen + "c",
                 {Key(VK_END), Key(VK_UP)},
                 "ab" + kZhong + kWen + "c",
                 2},
        EditCase{
            "TypingPastTheColumnsOfTheLastLineIsRefused", 10, 4, 1, "abcd", {Char('e')}, "abcd", 4},
        EditCase{"TypingWrapsOntoTheNextLine", 10, 4, 2, "abcd", {Char('e')}, "abcde", 5},
        EditCase{"LeadByteWithoutItsTrailIsDropped", 10, 10, 1, "ab", {Char('\xA4')}, "ab", 2}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// A text given to a field of five bytes, what SetText answers (1 when all of it was kept, 0 when
// some was dropped) and what remains.
struct CutCase {
    const char* name;
    std::string text;
    int answer;
    std::string kept;
};

class ImeCutTest : public ImeTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ImeCutTest, TextLongerThanTheCapacityIsCutWithTheCursorAtItsEnd) {
    const CutCase& c = GetParam();
    CImeMgr& ime = GetImeMgr();
    // The capacity of 5 is what the cases are built around: "abcd" and a double-byte character
    // need 6 bytes, and keeping 5 would leave half a character, so 4 remain.
    ASSERT_EQ(ime.BeginEdit(real_, 5, 10, 1), 1);
    EXPECT_EQ(ime.SetText(c.text), c.answer);
    EXPECT_EQ(std::string(ime.GetText()), c.kept);
    EXPECT_EQ(ime.GetCursor(), static_cast<int>(c.kept.size()));
}

// The last case has only three bytes and would fit, yet it answers 0: the answer reports lost text
// for whatever reason, not just a full buffer.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImeCutTest,
    ::testing::Values(CutCase{"Fits", "abcde", 1, "abcde"},
                      CutCase{"CutAtTheCapacity", "abcdefgh", 0, "abcde"},
                      CutCase{"CutBeforeADoubleByteThatWouldBeHalved", "abcd" + kZhong, 0, "abcd"},
                      // Typing after it would pair the lead byte with the next character.
                      CutCase{"ALoneLeadByteAtTheEndIsCut", "ab\xA4", 0, "ab"}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST_F(ImeTest, NoBufferMeansNothingIsTyped) {
    CImeMgr& ime = GetImeMgr();
    // A capacity of zero still begins the editing. Text, characters and keys are then each refused
    // with 0, and the text reads as empty.
    ASSERT_EQ(ime.BeginEdit(real_, 0, 10, 1), 1);
    EXPECT_EQ(ime.SetText("ab"), 0);
    EXPECT_EQ(ime.OnChar('a', 1), 0);
    EXPECT_EQ(ime.OnKeyDown(VK_HOME, 1), 0);
    EXPECT_EQ(std::string(ime.GetText()), "");
}

TEST_F(ImeTest, RepeatCountTypesTheCharacterAgain) {
    CImeMgr& ime = GetImeMgr();
    ASSERT_EQ(ime.BeginEdit(real_, 10, 10, 1), 1);
    EXPECT_EQ(ime.OnChar('x', 3), 1);
    EXPECT_EQ(std::string(ime.GetText()), "xxx");
    // The count applies to keys too: two steps left from cursor 3 give 1.
    EXPECT_EQ(ime.OnKeyDown(VK_LEFT, 2), 1);
    EXPECT_EQ(ime.GetCursor(), 1);
    EXPECT_EQ(ime.OnKeyDown('A', 1), 0) << "a key the field has no use for";
}

TEST_F(ImeTest, CaretAndCompositionFollowTheCursor) {
    // With the clock held still, whether the caret is in the drawn part of its blink does not
    // depend on how fast the test runs.
    FakeClock clock(1000);
    ScopedService<Clock> useClock(clock);
    // Twice the 1024 x 768 screen in each direction. The caret is kept in screen points while the
    // composition rectangle is in window pixels, hence the factor of 2 below.
    SDL_SetWindowSize(sys::GetSdlWindow(real_), 2048, 1536);
    CImeMgr& ime = GetImeMgr();
    ime.SetCellSize(real_);
    // The origin for the caret. The cells are 8 wide and 16 high, so the height of 32 holds the
    // two lines.
    ime.SetEditRect(100, 200, 80, 32);
    ASSERT_EQ(ime.BeginEdit(real_, 20, 4, 2), 1);
    ime.SetText("abcdef");
    Point caret;
    ASSERT_TRUE(sys::GetCaretPos(&caret));
    // "ef" wrapped onto the second line: column 2, row 1.
    EXPECT_EQ(caret.x, 100 + 2 * 8);
    EXPECT_EQ(caret.y, 200 + 16);
    EXPECT_TRUE(sys::IsCaretDrawn());
    Rect composition;
    ASSERT_TRUE(sys::GetCompositionRect(&composition));
    // The caret's point (116, 216) doubled is (232, 432), and the cell height of 16 becomes 32.
    EXPECT_EQ(composition.left, 2 * 116);
    EXPECT_EQ(composition.top, 2 * 216);
    EXPECT_EQ(composition.bottom - composition.top, 2 * 16);

    // Home goes to the start of the whole text, not of the current line: the caret leaves row 1
    // for row 0.
    ime.OnKeyDown(VK_HOME, 1);
    ASSERT_TRUE(sys::GetCaretPos(&caret));
    EXPECT_EQ(caret.x, 100);
    EXPECT_EQ(caret.y, 200);

    ime.EndEdit();
    EXPECT_FALSE(sys::GetCaretPos(&caret)) << "the caret goes with the editing";
    EXPECT_FALSE(sys::GetCompositionRect(&composition));
    EXPECT_FALSE(ime.IsEditing());
    EXPECT_EQ(ime.GetWindow(), real_) << "the window is kept";
}

TEST_F(ImeTest, AWindowThatRefusesTheFocusIsNotEdited) {
    const Hwnd field = Create(WS_CHILD | WS_VISIBLE, main_);
    // The window answers the focus message with a value other than 0, which counts as a refusal.
    // BeginEdit must then leave no editing behind, so that typing is refused as well.
    vwtest::Rec().answers[WM_SETFOCUS] = 1;
    CImeMgr& ime = GetImeMgr();
    EXPECT_EQ(ime.BeginEdit(field, 10, 10, 1), 0);
    EXPECT_FALSE(ime.IsEditing());
    EXPECT_EQ(ime.OnChar('a', 1), 0);
}

TEST_F(ImeTest, EditControlStripsItsWrappingAndTakesTheEditedText) {
    CEditCtrl edit;
    edit.SetColorRect(32, 32, 0x80000000u);
    // Capacity 10, 4 columns, 2 lines.
    edit.SetInputLimits(10, 4, 2);
    edit.SetEditWindow(real_, 0, 0);
    // "abcd" fills the 4 columns, so the line would wrap there anyway and the line feed is dropped
    // as mere wrapping.
    edit.SetText("abcd\nef");
    EXPECT_EQ(edit.GetText(), "abcdef");
    EXPECT_TRUE(edit.IsMultiLine());
    ASSERT_EQ(edit.StartEdit(), 1);
    // The control's own text is brought up to date after each character or key, not only when
    // editing ends.
    EXPECT_EQ(edit.OnChar('g', 1, 0), 1);
    EXPECT_EQ(edit.GetText(), "abcdefg");
    EXPECT_EQ(edit.OnKeyDown(VK_BACK, 1, 0), 1);
    EXPECT_EQ(edit.GetText(), "abcdef");
    edit.EndEdit();
    EXPECT_FALSE(GetImeMgr().IsEditing());

    CEditCtrl other;
    // A column count of -1 stands for no limit of its own.
    other.SetInputLimits(10, -1, 1);
    EXPECT_EQ(other.GetColumns(), 10) << "no column limit of its own: the capacity";
    EXPECT_FALSE(other.IsMultiLine());
}

TEST_F(ImeTest, EditControlStripsItsTextOnceItsColumnsAreKnown) {
    // The text may come before the limits: it is stripped by the limits it
    // is edited with, not by none.
    CEditCtrl edit;
    edit.SetText("ab\ncd" + std::string("\r\n") + "efgh\nij");
    // Without limits there is no telling which line feeds are wrapping, so the text is held as
    // given.
    EXPECT_EQ(edit.GetText(), "ab\ncd\r\nefgh\nij");
    // "ab" and "cd" are shorter than 4 columns and keep their breaks, with "\r\n" reduced to "\n".
    // "efgh" fills its row and loses its break. The result takes four rows although the limit is
    // 3: stripping goes by columns and does not cut the text to the line limit.
    edit.SetInputLimits(20, 4, 3);
    EXPECT_EQ(edit.GetText(), "ab\ncd\nefghij")
        << "line feeds with room after them stay, the one at the wrap goes";
}

TEST_F(ImeTest, EditControlHoldsTheTextCutWhenEditingStarts) {
    CEditCtrl edit;
    edit.SetInputLimits(5, -1, 1);
    edit.SetEditWindow(real_, 0, 0);
    edit.SetText("abcd" + kZhong);
    // The 0 tells that the text was cut, not that editing failed to start: the cursor already
    // stands after the four bytes kept. The control takes over the cut text so that it and the
    // manager agree.
    EXPECT_EQ(edit.StartEdit(), 0);
    EXPECT_EQ(edit.GetText(), "abcd");
    EXPECT_EQ(GetImeMgr().GetCursor(), 4);
}

TEST_F(ImeTest, OnlyTheFieldThatBeganEditingIsEdited) {
    CEditCtrl first;
    CEditCtrl second;
    // Both fields use the same window, so the window cannot tell whose editing is under way; that
    // has to be known by the field.
    for (CEditCtrl* edit : {&first, &second}) {
        edit->SetInputLimits(10, -1, 1);
        edit->SetEditWindow(real_, 0, 0);
    }
    first.SetText("one");
    ASSERT_EQ(first.StartEdit(), 1);
    ASSERT_EQ(second.StartEdit(), 1);
    EXPECT_FALSE(first.IsEditing()) << "the second field's editing ended the first's";
    EXPECT_TRUE(second.IsEditing());

    // The first field neither types into the second's text nor ends its
    // editing.
    EXPECT_EQ(first.OnChar('x', 1, 0), 0);
    // Has no effect here, since the editing now belongs to the second field.
    first.EndEdit();
    EXPECT_TRUE(GetImeMgr().IsEditing());
    EXPECT_EQ(second.OnChar('y', 1, 0), 1);
    EXPECT_EQ(second.GetText(), "y");
    EXPECT_EQ(first.GetText(), "one");

    // A field that goes while it is edited takes its editing and the caret
    // with it.
    {
        CEditCtrl passing;
        passing.SetInputLimits(10, -1, 1);
        passing.SetEditWindow(real_, 0, 0);
        // Takes the editing over from the second field, so after the block nobody is editing.
        ASSERT_EQ(passing.StartEdit(), 1);
    }
    EXPECT_FALSE(GetImeMgr().IsEditing());
    Point caret;
    EXPECT_FALSE(sys::GetCaretPos(&caret));
}

}  // namespace
