// The order dialogs' bases: the frame's layout, the run's results, the
// explanation line, the tooltip, the number entry and the shared controls;
// the officer base's saved link words and ranks; the unit base over the
// map (the panel it changes and gives back, the input it passes on, the
// list button it hides).

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/bases/order_dlg.h"
#include "commands/bases/order_person_dlg.h"
#include "commands/bases/order_unit_dlg.h"
#include "framework/picture_bank.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/person_data.h"
#include "map/land/mainmap_scroll.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "platform/window/cursors.h"
#include "platform/window/system_window.h"
#include "tests/commands/order_dlg_fixture.h"
#include "tests/commands/order_dlg_script.h"
#include "ui/lists/list_picks.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

namespace {

using ordertest::OrderDlgTest;
using ordertest::OrderScript;

// Builds dialogs from a hand-made layout, runs them, and checks where the controls stand, what a
// run returns and what it leaves changed in the officers. TestLayout supplies the record,
// TestOrderDlg the control objects and command handlers, and OrderScript plays the user while
// DoModal runs. The script has to be filled before DoModal, which returns when the dialog has
// ended. Tests that need no run call Create and send window messages themselves. The last part
// does the same with the unit dialog, over the fixture's map view and its panel.
constexpr int kBuyCode = 6;
constexpr int kExplanation = 5842;
constexpr int kChooseId = 1000;
constexpr int kAmountId = 1001;
constexpr int kPickId = 1002;
constexpr int kSeparatorId = 2600;
constexpr int kPictureButtonId = 2700;
constexpr int kToggleId = 2800;
constexpr int kUsableExplanation = 8067;
constexpr int kUnusableExplanation = 7936;
constexpr int kToggleExplanation = 8083;
// The system buttons' pictures: four looks of 40 x 32.
constexpr int kSysButtonWidth = 160;
constexpr int kSysButtonHeight = 32;

// A layout record of the dialog rectangle with a choose and an amount
// button (26), a separator (70), a picture button (71) and a toggle (73).
struct TestLayout {
    explicit TestLayout(DibRect rect) {
        items = {
            MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kChooseId, 0, 48, 104, 40),
            MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kAmountId, 0, 200, 104, 40),
            MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, kPickId, 0, 250, 104, 40),
            MakeLayoutItem(0, COrderDlg::kTypeSeparator, 0, kSeparatorId, 0, 40, 200, 5),
            MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButton, 0, kPictureButtonId, 0, 100, 50,
                           30),
            MakeLayoutItem(kItemButton, COrderDlg::kTypeToggleButton, 0, kToggleId, 120, 100, 80,
                           32)};
        record.id = 207;
        record.name = "COrderTestDlg";
        record.style = CKeldDlg::kStylePopup;
        record.itemCount = static_cast<std::uint32_t>(items.size());
        // The record holds a bare pointer into the vector beside it, so the layout has to outlive
        // its dialog. Whoever replaces or grows the items must set this pointer and the count
        // again, as the plates test does.
        record.items = items.data();
        record.left = rect.left;
        record.top = rect.top;
        record.right = rect.right;
        record.bottom = rect.bottom;
    }
    std::vector<LayoutItem> items;
    LayoutRecord record;
};

// An officer dialog of the test layout. Its choose button makes the next
// officer the one the dialog works on: it writes that officer's link word,
// as dialogs mark the officer they show.
class TestOrderDlg : public COrderPersonDlg {
public:
    // The officers in tried are those the choose button steps through and the pick list offers.
    // The default is none, so a test about layout changes no officer.
    TestOrderDlg(LayoutRecord* record, int code, int explanation,
                 std::vector<CPersonData*> tried = {})
        : COrderPersonDlg(record, -1, code, explanation), tried_(std::move(tried)) {}
    // A dialog that was created and not closed still has its window. It is destroyed here because
    // the controls below are gone, and calls to GetItemObject no longer reach this class, once the
    // base's destructor runs.
    ~TestOrderDlg() override {
        if (GetSafeHwnd() != 0) {
            DestroyWindow();
        }
    }

    // Gives the frame the object behind each layout item. The ids must match those in TestLayout,
    // and ids this class does not know go to the base. The objects are members, so the pointers
    // last as long as the dialog.
    CDIB* GetItemObject(int id) override {
        switch (id) {
            case kChooseId:
                return &choose;
            case kAmountId:
                return &amountButton;
            case kPickId:
                return &pickButton;
            case kSeparatorId:
                return &separator;
            case kPictureButtonId:
                return &pictureButton;
            case kToggleId:
                return &toggle;
            default:
                return COrderPersonDlg::GetItemObject(id);
        }
    }
    int OnInitDialog() override {
        COrderPersonDlg::OnInitDialog();
        CPersonList candidates;
        for (CPersonData* person : tried_) {
            candidates.AddTail(person);
        }
        // The link words are saved as they are at this moment, before any command can change them,
        // and these are the words a cancelled dialog puts back.
        chosen_.Assign(candidates);
        return 1;
    }
    // This and Refresh record their calls and do nothing else: the idle steps are seen by the
    // count, and the refresh guard by the order of the flags.
    void UpdateExplanations() override { ++explanationUpdates; }
    void Refresh(int flag) override { refreshes.push_back(flag); }

    CKeldTextPartsBtn choose;
    CKeldTextPartsBtn amountButton;
    CKeldTextPartsBtn pickButton;
    CPersonList picked;
    // A value that no test enters, so that an entry which leaves it alone can be told from one
    // that writes to it.
    int amount = 77;
    COrderDlgSeparator separator;
    COrderDlgCGButton pictureButton;
    COrderDlgToggleButton toggle;
    int explanationUpdates = 0;
    std::vector<int> refreshes;
    int tries = 0;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override {
        if (platform::LowWord(wParam) == kChooseId) {
            if (tries < static_cast<int>(tried_.size())) {
                CPersonData* person = tried_[static_cast<std::size_t>(tries)];
                // Press 1 adds 1000 to the first officer's word, press 2 adds 1001 to the second's
                // and press 3 adds 1002 to the third's. Presses past the last officer are counted
                // but change nothing.
                person->SetLinkWord(person->GetLinkWord() + 1000 + tries);
            }
            ++tries;
            return 1;
        }
        if (platform::LowWord(wParam) == kPickId) {
            CPersonList candidates;
            for (CPersonData* person : tried_) {
                candidates.AddTail(person);
            }
            // The picks come back in the list given first, which the test reads, so the returned
            // answer is dropped. The list runs to its end inside this handler.
            static_cast<void>(
                PickPersons(picked, candidates, 2, kUnusableExplanation, nullptr, 1, nullptr));
            return 1;
        }
        if (platform::LowWord(wParam) == kAmountId) {
            // The bounds let the 25 of the confirmed case through. The entry runs inside this
            // handler and writes to amount when it is confirmed; on a cancel the old 77 stays.
            NumberEntryRequest request;
            request.minimum = 1;
            request.maximum = 100;
            static_cast<void>(RunNumberEntry(request, &amount));
            return 1;
        }
        // Commands of other controls must reach the base, or execute, cancel and close would not
        // end the run.
        return COrderPersonDlg::OnCommand(wParam, lParam);
    }

private:
    std::vector<CPersonData*> tried_;
};

// 744 - 280 = 464 wide and 560 - 208 = 352 high. Item positions in the layout count from the
// corner (280, 208).
const DibRect kLargeRect{280, 208, 744, 560};

class OrderDlgBaseTest : public OrderDlgTest {
protected:
    void SetUp() override {
        OrderDlgTest::SetUp();
        // The bank must hold the pictures of both system buttons before a test creates its dialog.
        // Each is 160 wide, four looks of 40.
        ASSERT_NE(AddPicture(COrderDlg::kClosePicture, 8, kSysButtonWidth, kSysButtonHeight),
                  nullptr);
        ASSERT_NE(AddPicture(COrderDlg::kHelpPicture, 8, kSysButtonWidth, kSysButtonHeight),
                  nullptr);
    }
};

// ---- The frame ---------------------------------------------------------------------------

TEST_F(OrderDlgBaseTest, TheFramePlacesTitleButtonsAndTheExplanationLineByTheDialogsSize) {
    struct Placed {
        int id;
        int x, y;
        int width, height;  // -1: not checked (a system button's width holds its picture)
    };
    struct Case {
        const char* what;
        DibRect rect;
        std::vector<Placed> placed;
    };
    // The numbers follow from the size. For 464 x 352, cancel is at 464 - 42 - 80 = 342 and 352 +
    // 20 = 372, and execute is 88 to its left. Close is 8 inside the right edge and help 32 left
    // of that. The explanation line undoes the dialog's corner, -280 and 736 - 208 = 528, so it
    // spans the screen at y 736. The small frame gives 416 - 26 - 80 = 310 and 128 + 21 = 149 in
    // the same way.
    const Case cases[] = {
        {"464 x 352, the large frame's inset (-42, 20)",
         kLargeRect,
         {{COrderDlg::kTitleId, 16, -60, 64, 32},
          {COrderDlg::kCancelId, 342, 372, 80, 48},
          {COrderDlg::kExecuteId, 254, 372, 80, 48},
          {COrderDlg::kCloseId, 456, -36, -1, -1},
          {COrderDlg::kHelpId, 424, -56, -1, -1},
          {COrderDlg::kExplanationId, -280, 528, 1024, 32}}},
        {"416 x 128, the small frame's inset (-26, 21)",
         {304, 320, 720, 448},
         {{COrderDlg::kTitleId, 16, -60, 64, 32},
          {COrderDlg::kCancelId, 310, 149, 80, 48},
          {COrderDlg::kExecuteId, 222, 149, 80, 48},
          {COrderDlg::kCloseId, 408, -36, -1, -1},
          {COrderDlg::kHelpId, 376, -56, -1, -1},
          {COrderDlg::kExplanationId, -304, 416, 1024, 32}}},
    };
    ASSERT_STREQ(GetCommandName(kBuyCode), FixedTextOf(FixedTextId::kCommandBuy));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLayout layout(c.rect);
        TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation);
        ASSERT_NE(dialog.Create(), 0);
        for (const Placed& p : c.placed) {
            SCOPED_TRACE(p.id);
            const DialogItem* item = dialog.FindItem(p.id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->x, p.x);
            EXPECT_EQ(item->y, p.y);
            if (p.width != -1) {
                EXPECT_EQ(LayoutItemWidth(*item), p.width);
                EXPECT_EQ(LayoutItemHeight(*item), p.height);
            }
            const CVisualObject* object = dialog.GetItemVisual(p.id);
            ASSERT_NE(object, nullptr);
            // An item's place counts from the dialog, its visual object's from the screen. The
            // large dialog's cancel button, at 342 in the dialog, is therefore at 280 + 342 = 622.
            EXPECT_EQ(object->x_, c.rect.left + p.x);
            EXPECT_EQ(object->y_, c.rect.top + p.y);
        }
        EXPECT_EQ(dialog.GetFramePicture().GetWidth(), c.rect.right - c.rect.left);
        EXPECT_EQ(dialog.GetFramePicture().GetHeight(), c.rect.bottom - c.rect.top);
        EXPECT_EQ(dialog.GetFramePicture().GetTitleLength(), 64);
        // Two buttons of 80 with a gap of 8 between them make 168, in both frames.
        EXPECT_EQ(dialog.GetFramePicture().GetButtonLength(), 168);
        ASSERT_NE(dialog.GetToolTipObject(), nullptr);
        EXPECT_EQ(dialog.GetToolTipObject()->layer_, 64);
    }
}

TEST_F(OrderDlgBaseTest, TheRunEndsWithOneOnExecuteAndTwoOnCancelCloseOrEscape) {
    struct Case {
        const char* what;
        int click;  // -1: Escape
        int result;
    };
    for (const Case& c :
         {Case{"execute", COrderDlg::kExecuteId, 1}, Case{"cancel", COrderDlg::kCancelId, 2},
          Case{"close", COrderDlg::kCloseId, 2}, Case{"Escape", -1, 2}}) {
        SCOPED_TRACE(c.what);
        TestLayout layout(kLargeRect);
        TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation);
        {
            // The script lives for the run alone. The checks after this block call the dialog
            // directly, with no steps waiting.
            OrderScript script;
            // Queued before the click, so it sees the dialog while it is still open and after at
            // least one idle step.
            script.Check<TestOrderDlg>("the idle steps set the explanations", [](TestOrderDlg& d) {
                EXPECT_GT(d.explanationUpdates, 0);
                EXPECT_EQ(d.IsClosing(), 0);
            });
            if (c.click == -1) {
                script.Escape<TestOrderDlg>();
            } else {
                script.Click<TestOrderDlg>(c.click);
            }
            EXPECT_EQ(dialog.DoModal(), c.result);
        }
        EXPECT_EQ(dialog.IsClosing(), 1);
        // A closing dialog sets its explanations no more.
        const int updates = dialog.explanationUpdates;
        dialog.OnIdle();
        EXPECT_EQ(dialog.explanationUpdates, updates);
    }
}

TEST_F(OrderDlgBaseTest, TheExplanationLineFollowsThePointerAndGreysAnUnusableButton) {
    TestLayout layout(kLargeRect);
    TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(dialog.GetShownExplanationId(), kExplanation);
    EXPECT_EQ(dialog.GetExplanation().GetStoredText(), "M5842");
    // The second argument names the state the message is for: 1 while the button is enabled, 0
    // while it is disabled. Both are set beforehand, and the move picks one by the button's state
    // at that time.
    dialog.choose.SetExplanationId(kUsableExplanation, 1);
    dialog.choose.SetExplanationId(kUnusableExplanation, 0);
    dialog.toggle.SetExplanationId(kToggleExplanation);
    // The choose button stands at (0, 48) and is 104 x 40, so (50, 60) from the corner falls
    // inside it; on the screen that is (330, 268).
    const int chooseX = kLargeRect.left + 50;
    const int chooseY = kLargeRect.top + 60;
    struct Step {
        const char* where;
        bool chooseEnabled;
        int x, y;
        int id;
        int colour;
    };
    // The steps share one dialog and depend on their order. Leaving a button must bring back the
    // dialog's own message, and after the unusable button also the colour, from 2 to 7. The last
    // point is (160, 116) from the corner, inside the toggle at (120, 100).
    for (const Step& s : {
             Step{"usable button", true, chooseX, chooseY, kUsableExplanation, 7},
             Step{"empty space", true, 700, 700, kExplanation, 7},
             Step{"unusable button", false, chooseX, chooseY, kUnusableExplanation, 2},
             Step{"empty space after the unusable one", false, 700, 700, kExplanation, 7},
             Step{"toggle", false, kLargeRect.left + 160, kLargeRect.top + 116, kToggleExplanation,
                  7},
         }) {
        SCOPED_TRACE(s.where);
        dialog.EnableItem(kChooseId, s.chooseEnabled);
        VwSendMessage(dialog.GetSafeHwnd(), platform::WM_MOUSEMOVE, 0,
                      platform::MakeLParam(s.x, s.y));
        EXPECT_EQ(dialog.GetShownExplanationId(), s.id);
        EXPECT_EQ(dialog.GetExplanationColour(), s.colour);
        EXPECT_EQ(dialog.GetExplanation().GetDefaultColor(), s.colour);
        EXPECT_EQ(dialog.GetExplanation().GetRuns().size(), 5u) << "M and four digits";
    }
}

TEST_F(OrderDlgBaseTest, ADialogWithoutExplanationShowsTheFallbackWithTheCommandsName) {
    TestLayout layout(kLargeRect);
    TestOrderDlg dialog(&layout.record, kBuyCode, 0);
    ASSERT_NE(dialog.Create(), 0);
    std::string expected = FixedTextOf(FixedTextId::kListNoPrompt);
    // The fallback must contain %s: if it did not, find would give npos and replace would throw,
    // which fails the test as well.
    expected.replace(expected.find("%s"), 2, GetCommandName(kBuyCode));
    EXPECT_EQ(dialog.GetExplanation().GetStoredText(), expected);
}

TEST_F(OrderDlgBaseTest, AClickAnywhereHidesAShownTooltipFirst) {
    // Pressing and releasing are tried apart, each on a new dialog, because the first of them
    // already takes the tip away.
    for (const std::uint32_t message : {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP}) {
        SCOPED_TRACE(message);
        TestLayout layout(kLargeRect);
        TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation);
        ASSERT_NE(dialog.Create(), 0);
        dialog.ShowToolTip("tip", 1);
        EXPECT_TRUE(dialog.GetToolTip().GetText().empty()) << "no control's tip is remembered";

        // The tip keeps its text once an anchor names a control and a place. Without this the
        // check after the click would pass on a tip that had no text to lose.
        dialog.SetToolTipAnchor(kChooseId, CIntPoint(300, 400));
        dialog.ShowToolTip("tip", 1);
        EXPECT_EQ(dialog.GetToolTip().GetText(), "tip");
        EXPECT_EQ(dialog.GetToolTipObject()->x_, 300);
        EXPECT_EQ(dialog.GetToolTipObject()->y_, 400);

        // The point is below the dialog's bottom edge of 560 and away from the tip at (300, 400),
        // so the tip does not go because it was hit itself.
        VwSendMessage(dialog.GetSafeHwnd(), message, 0, platform::MakeLParam(700, 700));
        EXPECT_TRUE(dialog.GetToolTip().GetText().empty());
        EXPECT_EQ(dialog.GetToolTipControl(), -1);
    }
}

// The entry runs from a button of the dialog, inside the dialog's run.
TEST_F(OrderDlgBaseTest, TheNumberEntryGivesTheValueOnlyWhenConfirmed) {
    struct Case {
        const char* what;
        bool confirm;
        int amount;
    };
    for (const Case& c : {Case{"confirmed", true, 25}, Case{"cancelled", false, 77}}) {
        SCOPED_TRACE(c.what);
        TestLayout layout(kLargeRect);
        TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation);
        OrderScript script;
        script.Click<TestOrderDlg>(kAmountId);
        if (c.confirm) {
            script.EnterNumber(25);
        } else {
            script.CancelNumber();
        }
        // Execute ends the run in both cases, so the result is 1 even after a cancelled number,
        // and amount alone tells the cases apart.
        script.Click<TestOrderDlg>(COrderDlg::kExecuteId);
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_EQ(dialog.amount, c.amount);
        // Shows that the number step was used up, so the entry did open; in the cancelled case an
        // unchanged 77 alone would not prove that.
        EXPECT_TRUE(script.Done());
    }
}

// The script's own guards: a click on a control the dialog lacks, a step
// that acts again and again without finishing, and a dialog left running
// after the last step, fail the test and end the run.
TEST_F(OrderDlgBaseTest, TheScriptFailsAMissingControlAStuckStepAndADialogThatNeverEnds) {
    enum class Kind { kMissingControl, kStuckStep, kNeverEnds };
    struct Case {
        const char* what;
        Kind kind;
        const char* failure;
    };
    for (const Case& c : {Case{"missing control", Kind::kMissingControl, "no item 4242"},
                          Case{"stuck step", Kind::kStuckStep, "the step never finished: stuck"},
                          Case{"never ends", Kind::kNeverEnds, "still runs after the script"}}) {
        SCOPED_TRACE(c.what);
        TestLayout layout(kLargeRect);
        TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation);
        testing::TestPartResultArray failures;
        int result = 0;
        {
            // Takes the failures the script raises, so that they are counted here and do not fail
            // this test. It is made before the script and so outlives it, and it ends with the
            // block so that the expectations below report as usual.
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            OrderScript script;
            switch (c.kind) {
                case Kind::kMissingControl:
                    // No item has the id 4242 in the layout or in the switch of GetItemObject.
                    script.Click<TestOrderDlg>(4242);
                    break;
                case Kind::kStuckStep:
                    // A step that answers false asks to be run again, so this one stays at the
                    // head of the script.
                    script.On<TestOrderDlg>("stuck", [](TestOrderDlg&) { return false; });
                    break;
                case Kind::kNeverEnds:
                    // After this look the script is empty and nothing closes the dialog.
                    script.Check<TestOrderDlg>("a look", [](TestOrderDlg&) {});
                    break;
            }
            result = dialog.DoModal();
        }
        // A guard ends the run with the result of a cancel, so DoModal comes back in all three
        // cases.
        EXPECT_EQ(result, 2);
        ASSERT_EQ(failures.size(), 1);
        EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find(c.failure),
                  std::string::npos)
            << failures.GetTestPartResult(0).message();
    }
}

TEST_F(OrderDlgBaseTest, TheScriptChecksRowsInAPickList) {
    TestLayout layout(kLargeRect);
    TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation, officers);
    OrderScript script;
    // The rows are picked in another order than the list shows them, and so the result is checked
    // with Contains and not by position. The pick step sits between the click that opens the list
    // and the click that ends the dialog.
    script.Click<TestOrderDlg>(kPickId)
        .PickRows({officers[2], officers[0]})
        .Click<TestOrderDlg>(COrderDlg::kExecuteId);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(dialog.picked.GetCount(), 2);
    EXPECT_NE(dialog.picked.Contains(officers[0]), 0);
    EXPECT_NE(dialog.picked.Contains(officers[2]), 0);
}

// ---- The shared controls ------------------------------------------------------------------

TEST_F(OrderDlgBaseTest, ThePictureButtonShowsTheLookOfItsStateWord) {
    // Five looks of 40 x 30 side by side.
    ASSERT_NE(AddPicture(COrderDlgCGButton::kPictureNarrow, 8, 200, 30), nullptr);
    COrderDlgCGButton button;
    button.SetPicture(COrderDlgCGButton::kPictureNarrow);
    EXPECT_EQ(button.GetWidth(), 50) << "a quarter of the picture";
    EXPECT_EQ(button.GetHeight(), 30);
    struct Case {
        const char* what;
        int state;
        int phase;
    };
    const DibRect clip{0, 0, 1024, 768};
    // The bits have an order of weight. Disabled wins and gives look 3, or 4 with the pointer over
    // it. Otherwise checked gives 2 with or without the pointer, and the pointer alone gives 1.
    // The bare 3 in "on under the pointer" is a state word, not a look.
    for (const Case& c : {Case{"disabled", kStateDisabled, 3},
                          Case{"disabled under the pointer", kStateDisabled | kStateFocused, 4},
                          Case{"disabled and on", kStateDisabled | kStateChecked, 3},
                          Case{"on", kStateChecked, 2}, Case{"on under the pointer", 3, 2},
                          Case{"under the pointer", kStateFocused, 1}, Case{"plain", 0, 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(COrderDlgCGButton::PhaseOfState(c.state), c.phase);
        button.SetState(c.state);
        // PhaseOfState is the rule alone. Drawing has to carry the rule over to the phased sprite,
        // so the frame is read after this call.
        button.Draw(10, 10, clip);
        ASSERT_NE(button.GetPhased(), nullptr);
        EXPECT_EQ(button.GetPhased()->GetFrame(), c.phase);
    }
    // Without its picture the button has none and draws nothing.
    COrderDlgCGButton missing;
    missing.SetPicture(COrderDlgCGButton::kPictureWide);
    EXPECT_EQ(missing.GetPhased(), nullptr);
    // There is no result to compare: the call has to return although there is no picture to draw.
    missing.Draw(10, 10, clip);
}

// The captions (64, 65) take their colour scheme and the value plates (68,
// 69) their bars from the layout type.
TEST_F(OrderDlgBaseTest, CaptionsAndValuePlatesTakeTheirLookFromTheLayoutType) {
    // Bar pieces of one colour each: the single bar 11, the left end 21.
    for (const auto& [picture, colour] : {std::pair{CKeldBasePlateText::kBarPicture, 11},
                                          std::pair{CKeldBasePlateText::kBarLeftPicture, 21},
                                          std::pair{CKeldBasePlateText::kBarMiddlePicture, 22},
                                          std::pair{CKeldBasePlateText::kBarRightPicture, 23}}) {
        CFrmBufElement* piece = AddPicture(picture, 8, 8, 4);
        ASSERT_NE(piece, nullptr);
        for (int y = 0; y < 4; ++y) {
            // A single value fills the whole piece, so any pixel of a finished bar tells which
            // piece it came from.
            for (int x = 0; x < 8; ++x) {
                *piece->Buffer().WritablePixelAddress(x, y) = static_cast<std::uint8_t>(colour);
            }
        }
    }
    // Two captions of one class and two plates of one class. Within a pair just the layout type
    // differs, so a difference in look must come from the type.
    class PlatesDlg : public COrderPersonDlg {
    public:
        using COrderPersonDlg::COrderPersonDlg;
        // Needed for the same reason as in TestOrderDlg: the window has to go while the four
        // plates still exist.
        ~PlatesDlg() override {
            if (GetSafeHwnd() != 0) {
                DestroyWindow();
            }
        }
        CDIB* GetItemObject(int id) override {
            switch (id) {
                case 1100:
                    return &caption;
                case 1101:
                    return &captionAlt;
                case 1102:
                    return &plate;
                case 1103:
                    return &plateAlt;
                default:
                    return COrderPersonDlg::GetItemObject(id);
            }
        }
        CKeldCaptionPlateText caption;
        CKeldCaptionPlateText captionAlt;
        CKeldBasePlateText plate;
        CKeldBasePlateText plateAlt;
    };
    TestLayout layout(kLargeRect);
    layout.items = {MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, 1100, 0, 0, 96, 32),
                    MakeLayoutItem(0, COrderDlg::kTypeCentredTextAlt, 0, 1101, 0, 40, 96, 32),
                    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, 1102, 0, 80, 56, 24),
                    MakeLayoutItem(0, COrderDlg::kTypePlateTextAlt, 0, 1103, 0, 120, 56, 24)};
    // The assignment above replaced the six items the record was built for, so the count and the
    // pointer are both set again before the dialog reads them.
    layout.record.itemCount = static_cast<std::uint32_t>(layout.items.size());
    layout.record.items = layout.items.data();
    PlatesDlg dialog(&layout.record, -1, kBuyCode, kExplanation);
    ASSERT_NE(dialog.Create(), 0);
    EXPECT_EQ(dialog.caption.GetKind(), 0);
    EXPECT_EQ(dialog.captionAlt.GetKind(), 1);
    EXPECT_EQ(dialog.caption.GetWidth(), 96);
    ASSERT_NE(dialog.plate.GetBar(), nullptr);
    ASSERT_NE(dialog.plateAlt.GetBar(), nullptr);
    EXPECT_EQ(*dialog.plate.GetBar()->GetPixelAddress(0, 0), 11) << "one piece tiled";
    EXPECT_EQ(*dialog.plateAlt.GetBar()->GetPixelAddress(0, 0), 21)
        << "left end, middle, right end";
    EXPECT_EQ(dialog.plate.GetWidth(), 56);
    EXPECT_EQ(dialog.plate.GetHeight(), 24);
}

TEST_F(OrderDlgBaseTest, TheSeparatorTilesWholePiecesAcrossItsWidth) {
    // A 30 x 5 piece whose pixel (x, y) is x + 1.
    CFrmBufElement* piece = AddPicture(COrderDlgSeparator::kPicture, 8, 30, 5);
    ASSERT_NE(piece, nullptr);
    // Starting at x + 1 keeps 0 out of the piece, so that a 0 in the finished line can mean
    // nothing but an empty column.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 30; ++x) {
            *piece->Buffer().WritablePixelAddress(x, y) = static_cast<std::uint8_t>(x + 1);
        }
    }
    COrderDlgSeparator separator;
    // Giving the width builds the line: 100 / 30 leaves three whole pieces, which fill 90 columns.
    // The height, 5, comes from the piece.
    separator.SetWidth(100);
    EXPECT_EQ(separator.GetWidth(), 100);
    EXPECT_EQ(separator.GetHeight(), 5);
    ASSERT_NE(separator.GetLine(), nullptr);
    const CMemDIB* line = separator.GetLine()->GetMemDIB();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetWidth(), 100);
    // Three whole pieces; the ten columns a fourth would cut stay empty.
    for (int x = 0; x < 100; ++x) {
        // Column 29 holds 30 and column 30 starts again at 1. Column 89 is the last of the third
        // piece with 30, and columns 90 to 99 hold 0. Row 2 is the middle one of the five.
        EXPECT_EQ(*line->GetPixelAddress(x, 2), x < 90 ? x % 30 + 1 : 0) << x;
    }
}

TEST_F(OrderDlgBaseTest, TheToggleShowsPressedOnAndPlainLooks) {
    COrderDlgToggleButton toggle;
    toggle.Build();
    toggle.SetText("ab");
    struct Case {
        const char* what;
        bool pressed;
        int state;
        int phase, text, outline;
    };
    // While pressed the look is 0 whether the toggle is on or off, and the text colour tells the
    // two apart, 7 for on and 13 for off. Released, the look is 2 when on and 1 when off. The
    // outline is 5 except in the plain case, where it is 0.
    for (const Case& c :
         {Case{"pressed while on", true, kStateChecked, 0, 7, 5},
          Case{"pressed while off", true, 0, 0, 13, 5}, Case{"on", false, kStateChecked, 2, 13, 5},
          Case{"plain", false, 0, 1, 15, 0}}) {
        SCOPED_TRACE(c.what);
        toggle.SetPressed(c.pressed);
        toggle.SetState(c.state);
        EXPECT_EQ(toggle.CurrentPhase(), c.phase);
        EXPECT_EQ(toggle.CurrentTextColour(), c.text);
        EXPECT_EQ(toggle.CurrentOutlineColour(), c.outline);
    }
    EXPECT_EQ(toggle.GetWidth(), 80);
    EXPECT_EQ(toggle.GetHeight(), 32);
}

TEST_F(OrderDlgBaseTest, TheRefreshGuardRefreshesItsDialogWhenTheScopeEndsEarly) {
    TestLayout layout(kLargeRect);
    TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation);
    ASSERT_NE(dialog.Create(), 0);
    // Creating the dialog may already have refreshed it, so the list is emptied to hold the
    // guard's calls alone.
    dialog.refreshes.clear();
    const auto handler = [&dialog](bool early) {
        // The guard calls Refresh(1) when it is destroyed, so both ways out of the lambda reach
        // it. The early call gives 1; the full one notes -1 and then 1, which shows that the
        // refresh follows the rest of the body.
        DlgRefreshGuard guard(&dialog);
        if (early) {
            return;
        }
        dialog.refreshes.push_back(-1);
    };
    handler(true);
    handler(false);
    EXPECT_EQ(dialog.refreshes, (std::vector<int>{1, -1, 1}));
    { DlgRefreshGuard none(nullptr); }
    { UpdateGuard none(nullptr); }
}

// ---- The officer base ---------------------------------------------------------------------

TEST_F(OrderDlgBaseTest, ACancelledOfficerDialogPutsBackEveryLinkWordItChanged) {
    for (CPersonData* officer : officers) {
        // Index times 3 gives officers with different indexes different words, so a word put back
        // on the wrong officer shows up.
        officer->SetLinkWord(officer->GetIndex() * 3);
    }
    const std::vector<std::int32_t> before = LinkWords();
    // The save stream covers more than the link words, so it also catches a cancelled dialog that
    // leaves some other saved value changed.
    const std::vector<std::uint8_t> stream = SaveStream();
    TestLayout layout(kLargeRect);
    {
        // The words are put back when the dialog is destroyed, not when the run ends. Right after
        // DoModal they still differ from the old ones, and they are compared again after this
        // block.
        TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation, officers);
        OrderScript script;
        script.Click<TestOrderDlg>(kChooseId)
            .Click<TestOrderDlg>(kChooseId)
            .Click<TestOrderDlg>(kChooseId)
            .Check<TestOrderDlg>("three officers tried",
                                 [](TestOrderDlg& d) {
                                     EXPECT_EQ(d.tries, 3);
                                     CPersonList changed;
                                     // Compares the saved words with the present ones, so it has
                                     // to be asked while the dialog still holds its changes.
                                     d.GetChosen().CollectChanged(&changed);
                                     EXPECT_EQ(changed.GetCount(), 3);
                                 })
            .Click<TestOrderDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_NE(LinkWords(), before) << "the dialog changed them";
    }
    EXPECT_EQ(LinkWords(), before);
    EXPECT_EQ(SaveStream(), stream);
}

TEST_F(OrderDlgBaseTest, TheSavedListCollectsChangedOfficersAndFreeingKeepsTheChanges) {
    struct Case {
        const char* what;
        bool freeSaved;
    };
    // Both cases make the same changes and differ in FreeSaved alone, which decides whether the
    // officers end with 7 or with 8 and 9.
    for (const Case& c : {Case{"restored", false}, Case{"freed", true}}) {
        SCOPED_TRACE(c.what);
        for (CPersonData* officer : officers) {
            officer->SetLinkWord(7);
        }
        {
            CPersonList list;
            for (CPersonData* officer : officers) {
                list.AddTail(officer);
            }
            SavedPersonList saved;
            saved.Assign(list);
            EXPECT_TRUE(saved.HasSaved());
            officers[1]->SetLinkWord(8);
            officers[3]->SetLinkWord(9);
            CPersonList changed;
            // The ruler is put in to show that CollectChanged empties the list it is given: two
            // entries are expected afterwards, not three. The changed officers then follow in the
            // order in which they were saved.
            changed.AddTail(ruler);
            saved.CollectChanged(&changed);
            ASSERT_EQ(changed.GetCount(), 2);
            EXPECT_EQ(changed.GetAtIndex(0), officers[1]);
            EXPECT_EQ(changed.GetAtIndex(1), officers[3]);
            if (c.freeSaved) {
                // Drops the saved words, so the destructor at the end of the block has nothing to
                // put back and the changes stay.
                saved.FreeSaved();
                EXPECT_FALSE(saved.HasSaved());
            }
        }
        EXPECT_EQ(officers[1]->GetLinkWord(), c.freeSaved ? 8 : 7);
        EXPECT_EQ(officers[3]->GetLinkWord(), c.freeSaved ? 9 : 7);
        EXPECT_EQ(officers[0]->GetLinkWord(), 7);
    }
    // An empty list saves nothing.
    SavedPersonList empty;
    empty.Assign(CPersonList());
    EXPECT_FALSE(empty.HasSaved());
}

TEST_F(OrderDlgBaseTest, TheSavedRanksAreGivenBack) {
    officers[0]->SetShakui(3, false);
    officers[1]->SetShakui(5, false);
    // This rank is read rather than set, so a rank the test did not choose has to come back too.
    const int third = officers[2]->GetShakuiIndex();
    {
        CPersonList list;
        list.AddTail(officers[0]);
        list.AddTail(officers[1]);
        list.AddTail(officers[2]);
        // The ranks are taken in Assign and given back by the destructor. The changes below
        // therefore stand inside the block and the checks after it.
        SavedRankList ranks;
        ranks.Assign(list);
        EXPECT_EQ(ranks.GetCount(), 3);
        officers[0]->SetShakui(1, true);
        officers[1]->SetShakui(1, true);
        officers[2]->SetShakui(2, true);
    }
    EXPECT_EQ(officers[0]->GetShakuiIndex(), 3);
    EXPECT_EQ(officers[1]->GetShakuiIndex(), 5);
    EXPECT_EQ(officers[2]->GetShakuiIndex(), third);
}

TEST_F(OrderDlgBaseTest, TheActingPlaceIsTheHomeOfTheFirstOfficersPlace) {
    CPersonList list;
    // An empty list has no first officer, and the answer is null.
    EXPECT_EQ(GetPersonListBase(list), nullptr);
    list.AddTail(officers[2]);
    // Added second, to show that a later officer does not change the answer.
    list.AddTail(otherRuler);
    EXPECT_EQ(GetPersonListBase(list), home);
}

TEST_F(OrderDlgBaseTest, TheMapPreviewShowsTheMapAroundItsTarget) {
    TestLayout layout(kLargeRect);
    TestOrderDlg dialog(&layout.record, kBuyCode, kExplanation);
    ASSERT_NE(dialog.Create(), 0);
    const DibRect where{500, 250, 740, 458};
    ASSERT_EQ(dialog.AddMapPreview(home, where, 3), 1);
    const CVisualObject* preview = nullptr;
    // AddMapPreview answers with a number and not with the object, so the object is found by the
    // corner and the layer it was asked to have.
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->x_ == where.left && object->y_ == where.top && object->layer_ == 3) {
            preview = object;
        }
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetSprite()->GetWidth(), COrderPersonDlg::kPreviewWidth);
    EXPECT_EQ(preview->GetSprite()->GetHeight(), COrderPersonDlg::kPreviewHeight);
    // Without a target there is nothing to centre the map on, and 0 tells the caller that no
    // preview was added.
    EXPECT_EQ(dialog.AddMapPreview(nullptr, where, 3), 0);
}

// ---- The unit base ------------------------------------------------------------------------

class TestUnitDlg : public COrderUnitDlg {
public:
    TestUnitDlg(LayoutRecord* record, CMainmapView* view)
        : COrderUnitDlg(record, -1, 9, kExplanation, view) {}
    void OnListButton() override { ++listPresses; }
    int listPresses = 0;
};

class UnitDlgTest : public OrderDlgTest {
protected:
    // The small map's terrain colours, which the panel reads when the view
    // makes it.
    void SetUp() override {
        PaletteRecord* terrain = GetPaletteRecord(kTerrainPalette);
        // The first component rises by 0x20 an entry, from 0x20 to 0xE0 at entry 7. At entry 8 it
        // reaches 0x100, which the cast cuts to 0, so the eight colours still differ from one
        // another.
        for (int k = 1; k <= 8; ++k) {
            terrain->colors[k] = {static_cast<std::uint8_t>(0x20 * k), 0x80, 0x40, 128};
        }
        OrderDlgTest::SetUp();
        // Read after the fixture's set-up, because the panel comes from the view that is made
        // there.
        panel = view_->GetMainDlg();
        ASSERT_NE(panel, nullptr);
    }

    // The messages posted to the map view's window, oldest first.
    std::vector<platform::Msg> TakePosted() {
        std::vector<platform::Msg> taken;
        platform::Msg msg{};
        // Messages are removed as they are read, so a call whose result is dropped serves to empty
        // the queue. Paint and timer messages arrive by themselves and would upset a count, so
        // they are taken out but not returned.
        while (VwPeekMessage(&msg, view_->GetSafeHwnd(), 0, 0, platform::PM_REMOVE) != 0) {
            if (msg.message != platform::WM_PAINT && msg.message != platform::WM_TIMER) {
                taken.push_back(msg);
            }
        }
        return taken;
    }

    static constexpr int kTerrainPalette = 106;
    LayoutRecord record = FullScreenLayoutRecord(300, "CTestUnitDlg");
    CKeldMainDlg* panel = nullptr;
};

TEST_F(UnitDlgTest, TheUnitDialogClosesTheCommandColumnAndGivesItBackAsItFoundIt) {
    // Both starting states are needed: a dialog that simply opened the column at its end would
    // pass with 1 and fail with 0.
    for (const int open : {1, 0}) {
        SCOPED_TRACE(open);
        panel->SetCurrentForce(force);
        panel->SetCommandColumnOpen(open, 0);
        ASSERT_EQ(panel->IsCommandColumnOpen(), open);
        TestUnitDlg dialog(&record, view_);
        OrderScript script;
        script
            .Check<TestUnitDlg>(
                "the column is closed while the dialog runs",
                [this](TestUnitDlg&) { EXPECT_EQ(panel->IsCommandColumnOpen(), 0); })
            .Click<TestUnitDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        // Read while the dialog object still exists, so the column has to be given back by the end
        // of the run and not by the destructor.
        EXPECT_EQ(panel->IsCommandColumnOpen(), open);
    }
}

TEST_F(UnitDlgTest, TheButtonsStandAtTheBottomRightAndTheListButtonCanBeHidden) {
    ASSERT_NE(AddPicture(6051, 8, 352, 44), nullptr);
    ASSERT_NE(AddPicture(6052, 8, 352, 44), nullptr);
    ASSERT_NE(AddPicture(COrderUnitDlg::kButtonBedPicture, 8, 200, 90), nullptr);
    TestUnitDlg dialog(&record, view_);
    ASSERT_NE(dialog.Create(), 0);
    const auto bedX = [&dialog] {
        std::vector<CVisualObject*> beds;
        dialog.GetVisualObjectList()->FindByTag(&beds, COrderUnitDlg::kButtonBedTag);
        // -1 means no bed or more than one, so a bed that is added again instead of moved fails
        // the later check as well.
        return beds.size() == 1 ? beds[0]->x_ : -1;
    };
    EXPECT_EQ(bedX(), 808);
    EXPECT_EQ(dialog.GetListButton().GetPictureId(), 6052);
    EXPECT_EQ(dialog.GetUnitCancelButton().GetPictureId(), 6051);
    EXPECT_EQ(dialog.GetListButton().GetOutlineColour(1), 9);
    EXPECT_EQ(dialog.GetUnitCancelButton().GetOutlineColour(1), 21);
    EXPECT_EQ(dialog.GetListButton().GetTextColour(0), 13);
    const CVisualObject* list = dialog.GetItemVisual(COrderUnitDlg::kListButtonId);
    const CVisualObject* cancel = dialog.GetItemVisual(COrderDlg::kCancelId);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(dialog.FindItem(COrderDlg::kExecuteId), nullptr) << "no execute button";
    EXPECT_EQ(dialog.FindItem(COrderDlg::kTitleId), nullptr) << "no title";
    EXPECT_EQ(list->x_, 834);
    EXPECT_EQ(list->y_, 680);
    EXPECT_EQ(cancel->x_, 921);
    EXPECT_EQ(cancel->y_, 680);
    EXPECT_EQ(dialog.GetItemVisual(COrderDlg::kExplanationId)->y_, 736);

    // The command is sent without a click, which tests the way from the button's id to
    // OnListButton and leaves out where the button stands.
    VwSendMessage(dialog.GetSafeHwnd(), platform::WM_COMMAND, COrderUnitDlg::kListButtonId, 0);
    EXPECT_EQ(dialog.listPresses, 1);

    dialog.HideListButton();
    // The bed starts 88 further right, at 896, once the list button is gone.
    EXPECT_EQ(bedX(), 808 + 88);
    // The cancel button shifts by one pixel, 921 to 922. It is read through the pointer taken
    // before, so the same visual object must have been moved and not replaced.
    EXPECT_EQ(cancel->x_, 922);
    EXPECT_EQ(cancel->y_, 680);
    EXPECT_EQ(dialog.IsItemShown(COrderUnitDlg::kListButtonId), 0);
    EXPECT_EQ(dialog.IsItemEnabled(COrderUnitDlg::kListButtonId), 0);
}

TEST_F(UnitDlgTest, TheCaptionReplacesTheOneBeforeAndTheDefaultExplanationShows) {
    TestUnitDlg dialog(&record, view_);
    ASSERT_NE(dialog.Create(), 0);
    const auto tagged = [&dialog] {
        std::vector<CVisualObject*> objects;
        dialog.GetVisualObjectList()->FindByTag(&objects, COrderUnitDlg::kCaptionTag);
        return objects;
    };
    // The two texts differ in length so that the width checked below can belong to the second
    // alone: six bytes are three two-byte letters, 72 pixels, where four bytes would give 48.
    dialog.ShowCaption("abcd");
    dialog.ShowCaption("abcdef");
    const std::vector<CVisualObject*> caption = tagged();
    // A caption is a plate and a text under one tag. Had the first caption stayed, there would be
    // four objects.
    ASSERT_EQ(caption.size(), 2u) << "the first caption went";
    // The order within the tag is left open, so the layer tells the two apart. Each pick falls
    // back to the other object without looking at its layer, and so the layers are checked as
    // well.
    const CVisualObject* plate = caption[0]->layer_ == 3 ? caption[0] : caption[1];
    const CVisualObject* text = caption[0]->layer_ == 4 ? caption[0] : caption[1];
    EXPECT_EQ(plate->layer_, 3);
    EXPECT_EQ(plate->x_, 0);
    EXPECT_EQ(plate->y_, 0);
    ASSERT_EQ(text->layer_, 4);
    EXPECT_EQ(text->x_, 61);
    EXPECT_EQ(text->y_, 12);
    EXPECT_EQ(text->GetSprite()->GetWidth(), 3 * 24) << "24 pixels a two-byte letter";
    EXPECT_EQ(text->GetSprite()->GetHeight(), 24);

    dialog.ShowDefaultExplanation();
    EXPECT_EQ(dialog.GetShownExplanationId(), COrderUnitDlg::kDefaultExplanation);
    EXPECT_EQ(dialog.GetExplanationColour(), 7);
}

// The pointer moving over the dialog moves over the map behind it: at the
// screen's edge the map shows its scroll cursor.
TEST_F(UnitDlgTest, PointerMovesReachTheMapBehind) {
    TestUnitDlg dialog(&record, view_);
    ASSERT_NE(dialog.Create(), 0);
    // Starts from the arrow so that a change can be seen. The cursor is shared state outside the
    // dialog, and so the test sets it back at its end.
    platform::sys::SetCursor(platform::sys::ArrowCursor());
    VwSendMessage(dialog.GetSafeHwnd(), platform::WM_MOUSEMOVE, 0, platform::MakeLParam(512, 0));
    EXPECT_NE(platform::sys::GetCursor(), platform::sys::ArrowCursor());
    platform::sys::SetCursor(platform::sys::ArrowCursor());
}

TEST_F(UnitDlgTest, ReleasesReachTheMapMarkedAndTheSmallMapsAreConsumed) {
    TestUnitDlg dialog(&record, view_);
    ASSERT_NE(dialog.Create(), 0);
    const CIntPoint onSmallMap(803, 111);
    // Confirms that the panel takes this point for its small map, since the third case relies on
    // it.
    ASSERT_TRUE(panel->HitSmallMap(onSmallMap));
    const std::uintptr_t scrollCursor =
        platform::sys::LoadResourceCursor(EdgeCursorId(kEdgeUp, true));
    // If the two cursors were equal, the first two cases below would be one and the same.
    ASSERT_NE(scrollCursor, platform::sys::ArrowCursor());
    struct Case {
        const char* what;
        CIntPoint point;
        bool scrollCursor;  // the map shows its scroll cursor at the release
        int consumed;
        bool scrolls;  // the release moved the map
    };
    // The first two cases release at the same point, and the cursor shown at that moment decides:
    // 0 under the arrow, 1 under the scroll cursor. Of the four, just the small map moves the
    // view.
    for (const Case& c : {Case{"the map", CIntPoint(300, 400), false, 0, false},
                          Case{"the map while it scrolls", CIntPoint(300, 400), true, 1, false},
                          Case{"the small map", onSmallMap, false, 1, true},
                          Case{"the list button", CIntPoint(850, 700), false, 1, false}}) {
        SCOPED_TRACE(c.what);
        // Puts the map back to its corner, because the small map's release moves it and the next
        // case would otherwise start from there.
        static_cast<void>(view_->ScrollToPixel(CIntPoint(0, 0), 0, 0));
        CIntPoint before;
        view_->GetViewCenter(&before);
        platform::sys::SetCursor(c.scrollCursor ? scrollCursor : platform::sys::ArrowCursor());
        // Clears out messages left from the scrolling and from the case before, so that the two
        // counted below come from this click.
        TakePosted();
        const platform::LPARAM at = platform::MakeLParam(c.point.x, c.point.y);
        VwSendMessage(dialog.GetSafeHwnd(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
        VwSendMessage(dialog.GetSafeHwnd(), platform::WM_LBUTTONUP, 0, at);
        EXPECT_EQ(dialog.IsClickConsumed(), c.consumed);
        CIntPoint after;
        view_->GetViewCenter(&after);
        EXPECT_EQ(after != before, c.scrolls);
        const std::vector<platform::Msg> posted = TakePosted();
        // Both messages go on to the map in all four cases, even where the release counts as
        // consumed. The release is sent with 0 but arrives with kForwardedClick in wParam, by
        // which the view can tell it from one of its own.
        ASSERT_EQ(posted.size(), 2u);
        EXPECT_EQ(posted[0].message, platform::WM_LBUTTONDOWN);
        EXPECT_EQ(posted[0].lParam, at);
        EXPECT_EQ(posted[1].message, platform::WM_LBUTTONUP);
        EXPECT_EQ(posted[1].wParam, CMainmapView::kForwardedClick);
        EXPECT_EQ(posted[1].lParam, at);
    }
    platform::sys::SetCursor(platform::sys::ArrowCursor());
}

}  // namespace
