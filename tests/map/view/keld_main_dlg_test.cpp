// The main screen panel over the strategic map: its layout and set-up, the
// buttons' commands, the command column, the turn gauge, the order-pick
// mode, the region line, hints and the command box, watch mode and the
// input it hands on to the map view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/pump_pass_hook.h"
#include "framework/text_engine.h"
#include "framework/wnd.h"
#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/unit_data.h"
#include "map/objects/small_map_marks.h"
#include "platform/clock.h"
#include "tests/map/main_dlg_fixture.h"
#include "ui/dialogs/function_menu_dlg.h"
#include "ui/text/keld_text.h"

namespace maptest {
namespace {

using platform::MakeLParam;

// Checks a main panel through its own queries: item images, enabled and checked flags, object
// places and layers. Input goes in as window messages, commands or SDL events, and comes out
// either as menu codes at a recording document or as messages handed to the view, which
// TakeForwarded reads and empties. Where set-up itself is under test, the pictures, options or
// view state are prepared first and a second panel is created, because a panel takes them up when
// it is made. Clock, options, messages and sounds come from the fixture, so their effects can be
// read back after a call.
constexpr std::uint32_t kSlideGroups = CKeldMainDlg::kGroupColumn;

// The column's objects move together, so the first one's place stands for the whole column. An
// empty group gives -1, since front() must not be called on an empty vector.
int ColumnX(const std::vector<CVisualObject*>& column) {
    return column.empty() ? -1 : column.front()->x_;
}

class PanelTest : public MainDlgTest {
protected:
    // The operation lines lie over the lower buttons while the report panel
    // is up; with it down they are hidden.
    void HideOperationLines() {
        for (int id = 2025; id <= 2029; ++id) {
            panel_->HideItem(id);
        }
    }
    // The cursor rests on button 1000 (disabled at set-up) over the base
    // hint "x": its hint shows in grey. |rect| is the button's, |hint| the
    // hint line.
    void HoverDisabledInformationButton(DibRect* rect, CVisualObject** hint) {
        // A message's place in ids sets the length of its text: place n gives n + 1 runs. With a
        // single id the hint of button 1000 is one run long, just like the base hint "x", so the
        // helper checks the colour and not the length.
        messages_.ids = {8160};
        panel_->SetBaseHint("x");
        panel_->GetItemVisual(1000)->GetRect(rect);
        Send(platform::WM_MOUSEMOVE, 0, rect->left + 4, rect->top + 4);
        *hint = HintObject();
        // A fatal assertion leaves this helper but not its caller. Callers therefore wrap the call
        // in ASSERT_NO_FATAL_FAILURE before they use the two outputs.
        ASSERT_NE(*hint, nullptr);
        const auto& strip = *dynamic_cast<const CKeldExplanationItem*>((*hint)->GetSprite());
        ASSERT_FALSE(strip.GetRuns().empty());
        EXPECT_EQ(strip.GetRuns()[0].attributes & kRunColorMask, 2);
    }
};

// --- Layout ---------------------------------------------------------------------------

TEST_F(PanelTest, TheControlFactorySetsUpThePanelsOwnMembersAndNothingElse) {
    // The ids lie on both sides of the ends of the panel's ranges, for example 1013 inside and
    // 1014 outside, or 7414 inside and 7415 outside. A range that is one too long or too short
    // fails here.
    struct Case {
        int id;
        bool own;
    };
    const Case cases[] = {{1000, true},  {1013, true},  {1014, false}, {1100, true},  {1120, true},
                          {1121, false}, {2000, true},  {2009, true},  {2010, false}, {2025, true},
                          {2029, true},  {2030, false}, {2300, true},  {2301, true},  {2302, false},
                          {7401, true},  {7414, true},  {7415, false}, {999, false}};
    for (const Case& c : cases) {
        CDIB* image = panel_->GetItemImage(c.id);
        EXPECT_EQ(image != nullptr, c.own) << c.id;
        if (image != nullptr) {
            EXPECT_EQ(panel_->GetItemVisual(c.id) != nullptr, true) << c.id;
            // The visual object must draw the very image the panel holds for that id, not a copy,
            // so the pointers are compared.
            EXPECT_EQ(panel_->GetItemVisual(c.id)->GetSprite(), image) << c.id;
        }
    }
}

TEST_F(PanelTest, TheProceedButtonAndTheReportLinesStandWhereTheLayoutPutsThem) {
    // A valid force slides the column in. Without one the proceed button would stand at 943 + 198
    // = 1141, beyond the right edge of the 1024 pixel screen.
    panel_->SetCurrentForce(realms_.a);
    CVisualObject* proceed = panel_->GetItemVisual(CKeldMainDlg::kProceedButton);
    ASSERT_NE(proceed, nullptr);
    DibRect rect;
    proceed->GetRect(&rect);
    EXPECT_EQ(rect, (DibRect{943, 664, 943 + 60, 664 + 60}));
    for (int n = 0; n < CKeldMainDlg::kReportLineCount; ++n) {
        CVisualObject* line = panel_->GetItemVisual(CKeldMainDlg::kFirstReportLine + n);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->x_, 34) << n;
        EXPECT_EQ(line->y_, 585 + 16 * n) << n;
    }
}

TEST_F(PanelTest, ButtonsWearTheirSkins) {
    struct Case {
        int id;
        int down;     // text colour of state 2
        int outline;  // outline colour of state 1
    };
    const Case cases[] = {{1000, 7, 12},  {1001, 7, 9},  {1002, 7, 5},  {1003, 13, 5},
                          {1004, 13, 5},  {1005, 13, 5}, {1007, 7, 12}, {1008, 13, 12},
                          {1009, 13, 11}, {1010, 13, 9}};
    for (const Case& c : cases) {
        const auto* button = dynamic_cast<const CKeldTextBtn*>(panel_->GetItemImage(c.id));
        // The cast gives null for another item class, so the check below covers the button's type
        // as well as its presence.
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(button->GetTextColour(0), 13) << c.id;
        EXPECT_EQ(button->GetTextColour(2), c.down) << c.id;
        EXPECT_EQ(button->GetTextColour(4), 15) << c.id;
        EXPECT_EQ(button->GetOutlineColour(0), 0) << c.id;
        EXPECT_EQ(button->GetOutlineColour(1), c.outline) << c.id;
        EXPECT_EQ(button->GetOutlineColour(5), 7) << c.id;
    }
    const auto* border = dynamic_cast<const CKeldTextBtn*>(panel_->GetItemImage(1004));
    // The phase stays below the phase count: with 6 phases state 4 keeps phase 4, while with 4
    // phases state 7 comes out as 3, the last one.
    EXPECT_EQ(border->GetPhaseCount(), 6);
    EXPECT_EQ(border->GetPhase(4), 4);
    const auto* units = dynamic_cast<const CKeldTextBtn*>(panel_->GetItemImage(1013));
    EXPECT_EQ(units->GetPhaseCount(), 4);
    EXPECT_EQ(units->GetPhase(7), 3);
}

TEST_F(PanelTest, ItemsStandWhereTheLayoutPutsThem) {
    struct Case {
        int id;
        int x;
        int y;
    };
    // The column's buttons are slid out by 198 after the set-up.
    const Case cases[] = {{1100, 103, 15},        {1117, 880, 154},
                          {1000, 842, 7},         {1004, 694, 10},
                          {1007, 943 + 198, 664}, {1010, 956 + 198, 208},
                          {7401, 891, 303},       {7414, 891, 325 + 20 * 12},
                          {2301, 994, 569},       {2029, 752, 645 + 16 * 4}};
    // Only 1007 and 1010 belong to the column here, so they alone carry the 198 pixel shift. The
    // last lines of two lists check the spacing: 7414 at 325 + 240 = 565 and 2029 at 645 + 64 =
    // 709.
    for (const Case& c : cases) {
        CVisualObject* object = panel_->GetItemVisual(c.id);
        ASSERT_NE(object, nullptr) << c.id;
        EXPECT_EQ(object->x_, c.x) << c.id;
        EXPECT_EQ(object->y_, c.y) << c.id;
    }
}

TEST_F(PanelTest, ThePicturesStandInTheirPlacesLayersAndGroups) {
    struct Case {
        std::int32_t picture;
        std::uint32_t groups;
        // After the set-up: the column slid out by 198, the report panel
        // down by 214; without a force its block and the gauge hidden.
        int x;
        int y;
        int layer;  // negative: hidden
    };
    const Case cases[] = {
        {6063, 1, 0, 0, 1},           {6057, 1, 624, 0, 1},         {6057, 4096, 624, 0, -1},
        {6059, 2, 836 + 198, 167, 1}, {6034, 64 | 128, 13, 778, 2}, {6036, 64, 738, 824, 2},
        {6069, 256, 275, 11, -2},     {6064, 32, 285, 19, -2},      {6072, 0, 824, 738, -2},
    };
    for (const Case& c : cases) {
        // The pictures must exist before the second panel is created. The fixture's own panel was
        // made without them, so its objects cannot be found by picture.
        ASSERT_NE(AddPicture(c.picture, 8, 8, 8), nullptr) << c.picture;
    }
    CKeldMainDlg other;
    ASSERT_NE(other.Create(view_, document_), 0);
    for (const Case& c : cases) {
        std::vector<const CVisualObject*> found;
        for (const CVisualObject* object : other.GetVisualObjectList()->GetObjects()) {
            // Picture 6057 is used by two objects, one shown in group 1 and one hidden in group
            // 4096. Picture and group flags together single out one object, which the count below
            // insists on.
            if (object->GetSprite() != nullptr &&
                object->GetSprite()->GetPictureId() == c.picture &&
                object->userFlags_ == c.groups) {
                found.push_back(object);
            }
        }
        ASSERT_EQ(found.size(), 1u) << c.picture << " " << c.groups;
        EXPECT_EQ(found[0]->x_, c.x) << c.picture;
        EXPECT_EQ(found[0]->y_, c.y) << c.picture;
        // Hiding an object makes its layer negative and keeps the number, so -2 says both that the
        // object is hidden and that it returns to layer 2.
        EXPECT_EQ(found[0]->layer_, c.layer) << c.picture;
    }
}

// --- Set-up ---------------------------------------------------------------------------

TEST_F(PanelTest, TheSetUpLeavesTheColumnClosedThePauseHiddenAndTheRegionLineHidden) {
    // No force has been set yet, so the column is closed and its buttons are disabled, even though
    // 1005 is already checked as the active half of its radio pair.
    EXPECT_EQ(panel_->IsCommandColumnOpen(), 0);
    EXPECT_EQ(ColumnX(GroupObjects(kSlideGroups)), CKeldMainDlg::kColumnX + 198);
    for (int id = 1005; id <= 1010; ++id) {
        EXPECT_EQ(panel_->IsItemEnabled(id), 0) << id;
    }
    for (int id = 1000; id <= 1002; ++id) {
        EXPECT_EQ(panel_->IsItemEnabled(id), 0) << id;
    }
    EXPECT_EQ(panel_->IsItemShown(1003), 0);
    EXPECT_EQ(panel_->IsItemEnabled(1003), 0);
    EXPECT_EQ(panel_->IsItemChecked(1003), 0);
    for (int id = 1111; id <= 1116; ++id) {
        EXPECT_EQ(panel_->IsItemShown(id), 0) << id;
    }
    EXPECT_EQ(panel_->IsItemChecked(1005), 1) << "no ranking pane";
    EXPECT_EQ(panel_->IsItemChecked(1006), 0);
    // The order-picking frame waits hidden.
    for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupOrderPick)) {
        EXPECT_LT(object->layer_, 0);
    }
}

// jumpList is the saved option and kind the list kind it leads to: 0, 1 and 2 give 8, 9 and 10. A
// value outside these, such as 5 or -1, falls back to 8.
struct JumpCase {
    std::int32_t jumpList;
    int kind;
};

class JumpListTest : public MainDlgTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpListTest, TheSavedListKindIsChosenAtSetUp) {
    // The option is read while a panel is being created, so it is stored first and a fresh panel
    // is made.
    options_.Put(GameOption::kJumpList, GetParam().jumpList);
    CKeldMainDlg other;
    ASSERT_NE(other.Create(view_, document_), 0);
    EXPECT_EQ(other.GetListKind(), GetParam().kind);
    // The kind is also the offset of its button from 1000, so kind 9 means that button 1009 is
    // checked.
    EXPECT_EQ(other.IsItemChecked(1000 + GetParam().kind), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JumpListTest,
                         ::testing::Values(JumpCase{0, 8}, JumpCase{1, 9}, JumpCase{2, 10},
                                           JumpCase{5, 8}, JumpCase{-1, 8}));

// --- Commands -------------------------------------------------------------------------

TEST_F(PanelTest, ButtonsHandTheirMenuCodesToTheDocument) {
    // The buttons are disabled until a force is set, and the operation lines would take the clicks
    // meant for the lower ones, so both are dealt with before the first click.
    panel_->SetCurrentForce(realms_.a);
    HideOperationLines();
    struct Case {
        int id;
        int code;
    };
    // 1005 starts checked: the radio pair sends only on a change.
    const Case cases[] = {{1000, 11001}, {1001, 11000}, {1002, 11002},
                          {1006, 11010}, {1005, 11009}, {1007, 11008}};
    for (const Case& c : cases) {
        // Emptied before each click, so the comparison also catches a click that sends its code
        // twice.
        document_->menuCodes.clear();
        ClickItem(c.id);
        EXPECT_EQ(document_->menuCodes, std::vector<int>{c.code}) << c.id;
    }
    EXPECT_TRUE(TakeForwarded().empty()) << "clicks on buttons stay with the panel";
}

TEST_F(PanelTest, TheListButtonsChooseTheKindAndKeepItInTheOptions) {
    panel_->SetCurrentForce(realms_.a);
    struct Case {
        int id;
        int kind;
        std::int32_t saved;
    };
    // 1008 comes last, after 1010, so its click is a real change back to kind 8 and not a repeat
    // of the kind the panel may have started with. The saved numbers are the ones JumpListTest
    // reads back at set-up.
    for (const Case& c : {Case{1009, 9, 1}, Case{1010, 10, 2}, Case{1008, 8, 0}}) {
        ClickItem(c.id);
        EXPECT_EQ(panel_->GetListKind(), c.kind) << c.id;
        EXPECT_EQ(options_.Get(GameOption::kJumpList), c.saved) << c.id;
        EXPECT_EQ(panel_->IsItemChecked(c.id), 1) << c.id;
    }
}

TEST_F(PanelTest, ThePauseButtonPausesTheMapsAnimationWhileChecked) {
    // The pause button is enabled only while the turn's progress lies strictly between nothing and
    // the whole, as 30 of 100 does. It is also hidden after the set-up, hence the ShowItem call
    // below.
    panel_->SetTurnProgress(30, 100);
    panel_->SetReportPanelOpen(1, 0);
    panel_->ShowItem(CKeldMainDlg::kPauseButton);
    ASSERT_EQ(panel_->IsItemEnabled(CKeldMainDlg::kPauseButton), 1);
    ClickItem(CKeldMainDlg::kPauseButton);
    EXPECT_EQ(CKeldMapView::IsAnimePaused(), 1);
    // The pause flag is static in the map view and not part of one panel. The second click checks
    // the release and also keeps the flag from staying set for later tests.
    ClickItem(CKeldMainDlg::kPauseButton);
    EXPECT_EQ(CKeldMapView::IsAnimePaused(), 0);
}

TEST_F(PanelTest, OtherCommandsGoToTheMapView) {
    // The high word is filled as well, giving 3 * 65536 + 4321 = 200929, so the test notices if
    // just the command id in the low word is passed on.
    const auto wParam = static_cast<platform::WPARAM>(3 << 16 | 4321);
    VwSendMessage(panel_->GetSafeHwnd(), platform::WM_COMMAND, wParam, 77);
    EXPECT_EQ(TakeForwarded(), (std::vector<Forwarded>{{platform::WM_COMMAND, wParam, 77}}));
    EXPECT_TRUE(document_->menuCodes.empty());
}

TEST_F(PanelTest, NeitherEscapeNorEnterClosesThePanel) {
    // In a standard dialog these two keys stand for Cancel and OK and end it. The panel has to
    // outlive both, on the press as well as on the release.
    for (platform::WPARAM key : {platform::VK_ESCAPE, platform::VK_RETURN}) {
        VwSendMessage(panel_->GetSafeHwnd(), platform::WM_KEYDOWN, key, 1);
        VwSendMessage(panel_->GetSafeHwnd(), platform::WM_KEYUP, key, 0xC0000001);
        EXPECT_NE(VwIsWindow(panel_->GetSafeHwnd()), 0) << key;
    }
}

// --- Command column -------------------------------------------------------------------

TEST_F(PanelTest, AValidForceSlidesTheColumnInAndNullSlidesItOut) {
    // The slide waits on the clock service, so the difference between two readings is the time it
    // took.
    const std::uint32_t before = clock_.NowMs();
    panel_->SetCurrentForce(realms_.a);
    EXPECT_GE(clock_.NowMs() - before, 200u) << "two steps at least 100 ms apart";
    EXPECT_EQ(panel_->IsCommandColumnOpen(), 1);
    EXPECT_EQ(ColumnX(GroupObjects(kSlideGroups)), CKeldMainDlg::kColumnX);
    EXPECT_EQ(panel_->GetItemVisual(1007)->x_, 943);
    // Button 1004 is not in this list because it does not follow the column: it can be enabled
    // while the column is closed.
    for (int id : {1000, 1001, 1002, 1005, 1006, 1007, 1008, 1009, 1010}) {
        EXPECT_EQ(panel_->IsItemEnabled(id), 1) << id;
    }
    panel_->SetCurrentForce(nullptr);
    EXPECT_EQ(panel_->IsCommandColumnOpen(), 0);
    EXPECT_EQ(ColumnX(GroupObjects(kSlideGroups)), CKeldMainDlg::kColumnX + 198);
    EXPECT_EQ(panel_->GetItemVisual(1007)->x_, 943 + 198);
    for (int id : {1000, 1001, 1002, 1005, 1006, 1007, 1008, 1009, 1010}) {
        EXPECT_EQ(panel_->IsItemEnabled(id), 0) << id;
    }
}

TEST_F(PanelTest, AColumnSlideWithoutAnimationMovesAllTheWayAtOnce) {
    panel_->SetCurrentForce(realms_.a);
    // Closes the column while the force stays set, so the call below can open it again without
    // another SetCurrentForce.
    panel_->SetCommandColumnOpen(0, 1);
    // A valid force stays; only the column moves.
    const std::uint32_t before = clock_.NowMs();
    // The return value is the state before the call, here 0 for closed. A call that changes
    // nothing returns the current state in the same way.
    EXPECT_EQ(panel_->SetCommandColumnOpen(1, 0), 0);
    EXPECT_EQ(clock_.NowMs(), before) << "no waiting";
    EXPECT_EQ(ColumnX(GroupObjects(kSlideGroups)), CKeldMainDlg::kColumnX);
}

// A clock whose every sleep is |sleepMs| long and notes the column's place
// as it stands at each sleep, so a slide's steps can be read off.
class SteppingClock : public platform::Clock {
public:
    SteppingClock(std::uint32_t start, std::uint32_t sleepMs, std::function<int()> columnX)
        : now_(start), sleepMs_(sleepMs), columnX_(std::move(columnX)) {}
    std::uint32_t NowMs() const override { return now_; }
    // The length asked for is ignored and the time moves on by sleepMs_. This lets a case feed the
    // slide with fine or coarse waits, whatever it requests.
    void SleepMs(std::uint32_t) override {
        // The place is read before the time moves, and a repeat of the last place is dropped. With
        // 1 ms sleeps the many waits at one place thus leave a single entry.
        const int x = columnX_();
        if (places.empty() || places.back() != x) {
            places.push_back(x);
        }
        now_ += sleepMs_;
    }

    std::vector<int> places;

private:
    std::uint32_t now_;
    std::uint32_t sleepMs_;
    std::function<int()> columnX_;
};

TEST_F(PanelTest, AnAnimatedColumnSlideStepsByTheTimePassedAtLeast100MsApart) {
    constexpr int kIn = CKeldMainDlg::kColumnX;
    constexpr int kOut = CKeldMainDlg::kColumnX + 198;
    struct Case {
        int open;
        std::uint32_t sleepMs;
        // The column's places between steps, and the time the slide took.
        std::vector<int> places;
        // With 30 ms sleeps three give 90 ms, too little for a step, and the fourth gives 120 ms
        // and moves 118 pixels. The remaining 80 need another 120 ms, so the slide takes 240 ms.
        // The end place is missing from places because no sleep follows the last step.
        std::uint32_t took;
    };
    // Each step moves min(198 x elapsed / 200, remaining): 100 ms give 99
    // pixels, 120 ms 118, 140 ms 138; 250 ms cover the whole way.
    const Case cases[] = {{1, 1, {kOut, kOut - 99}, 200},
                          {1, 30, {kOut, kOut - 118}, 240},
                          {1, 70, {kOut, kOut - 138}, 280},
                          {1, 250, {kOut}, 250},
                          {0, 30, {kIn, kIn + 118}, 240}};
    panel_->SetCurrentForce(realms_.a);
    for (const Case& c : cases) {
        // Puts the column into the opposite state first, without animation. Asking for the state
        // it already has would return at once and record no steps.
        panel_->SetCommandColumnOpen(c.open != 0 ? 0 : 1, 0);
        // Starts at the fixture clock's present time, so the time does not jump back when the
        // service is exchanged. The exchange lasts for one round of the loop.
        SteppingClock clock(clock_.NowMs(), c.sleepMs,
                            [this] { return ColumnX(GroupObjects(kSlideGroups)); });
        platform::ScopedService<platform::Clock> use(clock);
        const std::uint32_t before = clock.NowMs();
        panel_->SetCommandColumnOpen(c.open, 1);
        EXPECT_EQ(clock.places, c.places) << c.open << " " << c.sleepMs;
        EXPECT_EQ(clock.NowMs() - before, c.took) << c.open << " " << c.sleepMs;
        EXPECT_EQ(ColumnX(GroupObjects(kSlideGroups)), c.open != 0 ? kIn : kOut)
            << c.open << " " << c.sleepMs;
        EXPECT_EQ(panel_->GetItemVisual(CKeldMainDlg::kProceedButton)->x_,
                  c.open != 0 ? 943 : 943 + 198)
            << "the column's buttons move with it";
    }
}

TEST_F(PanelTest, TheColumnDoesNotOpenWithoutAValidForceNorForTheStateItHas) {
    // No force is set, so the request to open is refused and the old state, 0, comes back.
    EXPECT_EQ(panel_->SetCommandColumnOpen(1, 0), 0);
    EXPECT_EQ(panel_->IsCommandColumnOpen(), 0);
    EXPECT_EQ(ColumnX(GroupObjects(kSlideGroups)), CKeldMainDlg::kColumnX + 198);
    panel_->SetCurrentForce(realms_.a);
    const std::uint32_t before = clock_.NowMs();
    // Animation is asked for, but the column is open already, so the call returns 1 without a wait
    // and the clock stands still.
    EXPECT_EQ(panel_->SetCommandColumnOpen(1, 1), 1);
    EXPECT_EQ(clock_.NowMs(), before);
    EXPECT_EQ(ColumnX(GroupObjects(kSlideGroups)), CKeldMainDlg::kColumnX);
}

TEST_F(PanelTest, ADateWithRedrawEndsThePlayersTurnOnThePanel) {
    panel_->SetCurrentForce(realms_.a);
    // The date is one packed word: 200 from bit 16 up, 3 in the second byte and 11 in the lowest.
    // With 0 as the second argument just this word is stored; with 1 the current force is dropped
    // too, which closes the column.
    panel_->SetDate(200u << 16 | 3u << 8 | 11u, 0);
    EXPECT_EQ(panel_->GetDateWord(), 200u << 16 | 3u << 8 | 11u);
    EXPECT_EQ(panel_->IsCommandColumnOpen(), 1) << "without redraw only the date";
    panel_->SetDate(200u << 16 | 3u << 8 | 21u, 1);
    EXPECT_EQ(panel_->GetCurrentForce(), nullptr);
    EXPECT_EQ(panel_->IsCommandColumnOpen(), 0);
}

// --- Turn gauge -----------------------------------------------------------------------

TEST_F(PanelTest, TheTurnGaugeShowsTheDonePartOfItsBar) {
    AddPicture(6064, 8, 300, 12);
    AddPicture(6065, 8, 200, 8);
    // The width is 200 x done / total, held between 0 and 200: 1 of 100 gives 2, and 150 of 100
    // stays at 200. A total of 0 counts as finished and gives the full bar instead of a division
    // by zero. Pause is enabled for 1, 50 and 99 of 100, but not at either end.
    struct Case {
        int done;
        int total;
        int width;
        int pauseEnabled;
    };
    // Progress below zero shows an empty bar, even so far below that the
    // bar's width, 200 x -21474836 = 96 - 2^32, would come out as 96 pixels.
    const Case cases[] = {{0, 100, 0, 0},    {1, 100, 2, 1},     {50, 100, 100, 1},
                          {99, 100, 198, 1}, {100, 100, 200, 0}, {150, 100, 200, 0},
                          {3, 0, 200, 0},    {-4, 10, 0, 0},     {-21474836, 1, 0, 0}};
    for (const Case& c : cases) {
        panel_->SetTurnProgress(c.done, c.total);
        int width = -1;
        for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupGauge)) {
            int w = 0;
            int h = 0;
            object->GetSize(&w, &h);
            // The background was made before its picture existed: empty.
            if (object->x_ == CKeldMainDlg::kGaugeX) {
                // More than one object may stand at this x, so the widest counts. As the
                // background is empty, that is the bar.
                width = std::max(width, w);
            }
        }
        if (c.width > 0) {
            EXPECT_EQ(width, c.width) << c.done << "/" << c.total;
        } else {
            // Zero and the starting value -1 both mean that no bar can be seen, so an empty bar is
            // not held to one exact number.
            EXPECT_LE(width, 0) << c.done << "/" << c.total;
        }
        EXPECT_EQ(panel_->IsItemEnabled(CKeldMainDlg::kPauseButton), c.pauseEnabled)
            << c.done << "/" << c.total;
    }
}

// --- Order picking --------------------------------------------------------------------

TEST_F(PanelTest, OrderPickModeSwapsTheFrameAndHidesTheStatus) {
    // A force opens the column and enables the top buttons, so there is something for the mode to
    // switch off and bring back.
    panel_->SetCurrentForce(realms_.a);
    panel_->SetOrderPickMode(1);
    for (CVisualObject* object :
         GroupObjects(CKeldMainDlg::kGroupFrame | CKeldMainDlg::kGroupSeason |
                      CKeldMainDlg::kGroupForceBlock)) {
        EXPECT_LT(object->layer_, 0);
    }
    for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupOrderPick)) {
        EXPECT_GT(object->layer_, 0);
    }
    for (int id = 1100; id <= 1110; ++id) {
        EXPECT_EQ(panel_->IsItemShown(id), 0) << id;
    }
    // Here 1004 is disabled too, although a closed column leaves it alone. The order-pick mode
    // therefore switches off more than closing the column does.
    for (int id : {1000, 1001, 1002, 1004}) {
        EXPECT_EQ(panel_->IsItemEnabled(id), 0) << id;
    }
    panel_->SetOrderPickMode(0);
    for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupFrame)) {
        EXPECT_GT(object->layer_, 0);
    }
    for (CVisualObject* object : GroupObjects(CKeldMainDlg::kGroupOrderPick)) {
        EXPECT_LT(object->layer_, 0);
    }
    // The buttons come back because the column stayed open during the mode. The next test covers
    // the closed column.
    for (int id : {1000, 1001, 1002, 1004}) {
        EXPECT_EQ(panel_->IsItemEnabled(id), 1) << id;
    }
}

TEST_F(PanelTest, LeavingOrderPickModeWithTheColumnClosedKeepsTheTopButtonsDisabled) {
    // No force is set, so the column is closed. Leaving the mode must restore what the column
    // allows and not simply enable the buttons: 1000 to 1002 stay disabled, while 1004, which does
    // not depend on the column, comes back.
    panel_->SetOrderPickMode(1);
    panel_->SetOrderPickMode(0);
    for (int id : {1000, 1001, 1002}) {
        EXPECT_EQ(panel_->IsItemEnabled(id), 0) << id;
    }
    EXPECT_EQ(panel_->IsItemEnabled(1004), 1);
}

// --- Region line ----------------------------------------------------------------------

TEST_F(PanelTest, TheRegionLineNamesTheBuildingAndItsCityOrShowsDashes) {
    // The call returns the earlier visibility: 0 here, as the line is hidden after the set-up, and
    // 1 when it is hidden again at the end.
    EXPECT_EQ(panel_->SetRegionLineVisible(1), 0);
    for (int id = 1111; id <= 1116; ++id) {
        EXPECT_EQ(panel_->IsItemShown(id), 1) << id;
    }
    // A text has one run per glyph, so the number of runs gives its length without a look at the
    // characters.
    auto glyphs = [this](int id) {
        return dynamic_cast<const CTextBase*>(panel_->GetItemImage(id))->GetRuns().size();
    };
    panel_->ShowSquareRegion(nullptr);
    EXPECT_EQ(glyphs(1111), 3u) << "three dashes";
    EXPECT_EQ(glyphs(1112), 2u) << "two dashes";
    // The four-letter name differs in length from the three dashes shown just before, so a text
    // that was not replaced would be noticed. The city is passed in as the building itself.
    realms_.cityA->SetNameText("ABCD");
    panel_->ShowSquareRegion(realms_.cityA);
    EXPECT_EQ(glyphs(1111), 4u);
    EXPECT_EQ(glyphs(1112), realms_.cityA->GetCityName().size());
    EXPECT_EQ(panel_->SetRegionLineVisible(0), 1);
    EXPECT_EQ(panel_->IsItemShown(1111), 0);
}

// --- Hint line and command box --------------------------------------------------------

TEST_F(PanelTest, ButtonHintsReplaceTheBaseHintWhileTheCursorRestsOnAButton) {
    // Message n of the list is the hint of button 1000 + n.
    messages_.ids = {8160, 8159, 8161, 8338, 8329, 8190, 8192,
                     8152, 8189, 8188, 8187, 8339, 8341, 8340};
    panel_->SetCurrentForce(realms_.a);
    HideOperationLines();
    // The pause button is hidden after the set-up and could not be hovered, yet the loop below
    // passes over it as well.
    panel_->ShowItem(CKeldMainDlg::kPauseButton);
    panel_->SetBaseHint("basehint");
    CVisualObject* hint = HintObject();
    ASSERT_NE(hint, nullptr);
    // A reference to the sprite that the line draws, not a copy, so later reads see the text as it
    // is at that moment.
    const auto& strip = *dynamic_cast<const CKeldExplanationItem*>(hint->GetSprite());
    EXPECT_EQ(hint->layer_, 9);
    EXPECT_EQ(hint->y_, 736);
    EXPECT_EQ(strip.GetRuns().size(), 8u);
    auto hover = [&](int id) {
        DibRect rect;
        panel_->GetItemVisual(id)->GetRect(&rect);
        Send(platform::WM_MOUSEMOVE, 0, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    };
    for (int n = 0; n <= 10; ++n) {
        hover(1000 + n);
        // Place n in the list gives n + 1 runs, so button 1005 shows 6. The length thus tells one
        // button's hint from its neighbours'.
        EXPECT_EQ(strip.GetRuns().size(), static_cast<std::size_t>(n + 1)) << 1000 + n;
        ASSERT_FALSE(strip.GetRuns().empty());
        // The expected colour follows the button's own state, 7 when enabled and 2 when disabled,
        // so the check holds for whichever buttons the force has enabled.
        EXPECT_EQ(strip.GetRuns()[0].attributes & kRunColorMask,
                  panel_->IsItemEnabled(1000 + n) != 0 ? 7 : 2)
            << 1000 + n;
    }
    Send(platform::WM_MOUSEMOVE, 0, 300, 300);
    EXPECT_EQ(strip.GetRuns().size(), 8u) << "the base hint returns";
    EXPECT_EQ(panel_->GetBaseHint(), "basehint");
    // The overview's buttons show with the ranking pane.
    ASSERT_EQ(panel_->ShowForceRanking(1), 1);
    for (int n = 11; n <= 13; ++n) {
        hover(1000 + n);
        EXPECT_EQ(strip.GetRuns().size(), static_cast<std::size_t>(n + 1)) << 1000 + n;
    }
}

TEST_F(PanelTest, ADisabledButtonsHintIsGreyAndEmptyTextsHideTheLine) {
    DibRect rect;
    CVisualObject* hint = nullptr;
    ASSERT_NO_FATAL_FAILURE(HoverDisabledInformationButton(&rect, &hint));
    // An empty temporary text does not blank the line but falls back to the base hint "x". The
    // line is hidden only once the base hint is empty too.
    panel_->ShowTemporaryHint("", 1);
    EXPECT_EQ(hint->layer_, 9) << "the base hint again";
    // Null is taken as an empty text, so GetBaseHint gives "" afterwards.
    panel_->SetBaseHint(nullptr);
    EXPECT_LT(hint->layer_, 0);
    EXPECT_EQ(panel_->GetBaseHint(), "");
}

TEST_F(PanelTest, AButtonsHintFollowsItsStateAndReturnsAfterAnotherText) {
    DibRect rect;
    CVisualObject* hint = nullptr;
    ASSERT_NO_FATAL_FAILURE(HoverDisabledInformationButton(&rect, &hint));
    const auto& strip = *dynamic_cast<const CKeldExplanationItem*>(hint->GetSprite());
    const std::size_t buttonHintRuns = strip.GetRuns().size();
    // Enabled while the cursor rests on it: the next move shows it enabled.
    panel_->EnableItem(1000, true);
    // One pixel to the right of the last position, still on the button. The colour is read after
    // this move because the hint's state is brought up to date by a move.
    Send(platform::WM_MOUSEMOVE, 0, rect.left + 5, rect.top + 4);
    ASSERT_FALSE(strip.GetRuns().empty());
    EXPECT_EQ(strip.GetRuns()[0].attributes & kRunColorMask, 7);
    // Another text on the line gives way to the button's on the next move.
    panel_->SetBaseHint("basehint");
    // The 8 runs of "basehint" appear at once, although the cursor still rests on the button.
    EXPECT_EQ(strip.GetRuns().size(), 8u);
    Send(platform::WM_MOUSEMOVE, 0, rect.left + 4, rect.top + 4);
    EXPECT_EQ(strip.GetRuns().size(), buttonHintRuns);
    ASSERT_FALSE(strip.GetRuns().empty());
    EXPECT_EQ(strip.GetRuns()[0].attributes & kRunColorMask, 7);
}

TEST_F(PanelTest, TheCommandBoxShowsAnExplanationWhereItIsMoved) {
    // The picture gets a size of its own, 176 by 120, and the search below recognises the box by
    // it.
    AddPicture(5997, 8, 176, 120);
    CKeldMainDlg other;
    ASSERT_NE(other.Create(view_, document_), 0);
    const CVisualObject* picture = nullptr;
    for (CVisualObject* object : other.GetVisualObjectList()->GetObjects()) {
        int w = 0;
        int h = 0;
        object->GetSize(&w, &h);
        if (w == 176 && h == 120) {
            picture = object;
        }
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->layer_, 0) << "made hidden";
    EXPECT_EQ(picture->y_, 80);
    // The box's text lies 2 pixels inside the picture.
    const CVisualObject* text = nullptr;
    for (CVisualObject* object : other.GetVisualObjectList()->GetObjects()) {
        if (object->x_ == picture->x_ + 2 && object->y_ == picture->y_ + 2 &&
            dynamic_cast<const CKeldText*>(object->GetSprite()) != nullptr) {
            text = object;
        }
    }
    ASSERT_NE(text, nullptr);
    EXPECT_LT(text->layer_, 0) << "made hidden";
    other.SetCommandExplanation("explain");
    EXPECT_EQ(picture->layer_, 2);
    EXPECT_EQ(text->layer_, 3);
    EXPECT_EQ(dynamic_cast<const CKeldText*>(text->GetSprite())->GetRuns().size(), 7u);
    // The x is taken as it stands, but the y is counted from the box's home row 80, so 100 puts
    // the picture at 180. The text follows 2 pixels further in, at 302 and 182.
    other.MoveCommandBox(300, 100);
    EXPECT_EQ(picture->x_, 300);
    EXPECT_EQ(picture->y_, 180);
    EXPECT_EQ(text->x_, 302);
    EXPECT_EQ(text->y_, 182);
    // Null takes down both the picture and the text, which SetCommandExplanation had shown on
    // layers 2 and 3.
    other.SetCommandExplanation(nullptr);
    EXPECT_LT(picture->layer_, 0);
    EXPECT_LT(text->layer_, 0);
}

// --- Watch mode -----------------------------------------------------------------------

TEST_F(PanelTest, ARightClickInWatchModeAsksToEndTheGame) {
    // The messages have 1, 2 and 3 runs by their places in the list, so the length of the hint
    // tells which of them is shown.
    messages_.ids = {8319, 8320, 8321};
    panel_->SetWatchMode(1);
    CVisualObject* hint = HintObject();
    ASSERT_NE(hint, nullptr);
    const auto& strip = *dynamic_cast<const CKeldExplanationItem*>(hint->GetSprite());
    EXPECT_EQ(strip.GetRuns().size(), 1u) << "message 8319";
    RightClick(300, 300);
    EXPECT_EQ(panel_->IsWatchEndRequested(), 1);
    EXPECT_EQ(panel_->IsWatchTakeOverRequested(), 0);
    EXPECT_EQ(media_.voices, std::vector<int>{2});
    EXPECT_EQ(strip.GetRuns().size(), 2u) << "message 8320";
    const std::vector<Forwarded> forwarded = TakeForwarded();
    // The press and the release still reach the map view, so the end request is made in addition
    // to the normal handling and does not swallow the click.
    ASSERT_EQ(forwarded.size(), 2u);
    EXPECT_EQ(forwarded[1], (Forwarded{platform::WM_RBUTTONUP, 0, MakeLParam(300, 300)}));
    // Leaving watch mode clears the request. No base hint has been set, so the line has nothing to
    // fall back on and is hidden.
    panel_->SetWatchMode(0);
    EXPECT_EQ(panel_->IsWatchEndRequested(), 0);
    EXPECT_LT(hint->layer_, 0) << "no hint outside watch mode";
}

// The take-over needs the quadrants 3, 1, 0, 2 in this order. Other corners before the start do no
// harm, as in "0013102". A left click or a plain right click in between loses the progress, so
// "31L02" fails while "31L3102" starts again and succeeds. In "3120" the 2 comes too early.
struct TakeOverCase {
    const char* name;
    // Each step: 'L' a left click, 'R' a right click without Shift, or a
    // quadrant '0'-'3' for a Shift + right click there.
    const char* steps;
    int takeOver;
};

class TakeOverTest : public MainDlgTest, public ::testing::WithParamInterface<TakeOverCase> {};

TEST_P(TakeOverTest, TheCornerSequenceAfterTheEndRequestTakesOver) {
    const TakeOverCase& c = GetParam();
    messages_.ids = {8319, 8320, 8321};
    panel_->SetWatchMode(1);
    // The sequence counts only after the end request, which this first right click makes.
    RightClick(300, 300);
    ASSERT_EQ(panel_->IsWatchEndRequested(), 1);
    for (const char* step = c.steps; *step != '\0'; ++step) {
        switch (*step) {
            case 'L':
                Click(300, 300);
                break;
            case 'R':
                RightClick(300, 300);
                break;
            default: {
                // Bit 0 chooses the right half and bit 1 the lower half: 1 is (700, 200), 2 is
                // (300, 500) and 3 is (700, 500).
                const int quadrant = *step - '0';
                RightClick((quadrant & 1) != 0 ? 700 : 300, (quadrant & 2) != 0 ? 500 : 200,
                           platform::MK_SHIFT);
                break;
            }
        }
    }
    EXPECT_EQ(panel_->IsWatchTakeOverRequested(), c.takeOver);
    CVisualObject* hint = HintObject();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(dynamic_cast<const CKeldExplanationItem*>(hint->GetSprite())->GetRuns().size(),
              c.takeOver != 0 ? 3u : 2u)
        << "message 8321 after take-over, else 8320";
    // Voice 2 belongs to the end request and 158 to the take-over. The case with a plain right
    // click in between still expects a single 2, so asking again does not repeat the voice.
    EXPECT_EQ(media_.voices, c.takeOver != 0 ? (std::vector<int>{2, 158}) : std::vector<int>{2});
}

INSTANTIATE_TEST_SUITE_P(Sequences, TakeOverTest,
                         ::testing::Values(TakeOverCase{"InOrder", "3102", 1},
                                           TakeOverCase{"AfterOtherCorners", "0013102", 1},
                                           TakeOverCase{"LeftClickBetween", "31L02", 0},
                                           TakeOverCase{"PlainRightClickBetween", "31R02", 0},
                                           TakeOverCase{"WrongOrder", "3120", 0},
                                           TakeOverCase{"LeftClickThenAgain", "31L3102", 1}),
                         [](const ::testing::TestParamInfo<TakeOverCase>& info) {
                             return info.param.name;
                         });

TEST_F(PanelTest, ShiftRightClicksBeforeTheEndRequestDoNotCount) {
    panel_->SetWatchMode(1);
    RightClick(700, 500, platform::MK_SHIFT);  // sets the end request only
    // The click above was in quadrant 3, which would open the sequence, but it was used up by the
    // end request. The remaining 1, 0, 2 therefore lack their start and must not take over.
    for (int quadrant : {1, 0, 2}) {
        RightClick((quadrant & 1) != 0 ? 700 : 300, (quadrant & 2) != 0 ? 500 : 200,
                   platform::MK_SHIFT);
    }
    EXPECT_EQ(panel_->IsWatchTakeOverRequested(), 0);
}

// --- Input handed on ------------------------------------------------------------------

TEST_F(PanelTest, InputOffThePanelsObjectsGoesToTheMapViewPacked) {
    // Each mouse message has its own position, so a mixed-up or stale one shows. The y goes into
    // the high word and the x into the low one: 250 << 16 | 300 = 16384300.
    Send(platform::WM_MOUSEMOVE, platform::MK_SHIFT, 300, 250);
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 301, 251);
    Send(platform::WM_LBUTTONUP, 0, 302, 252);
    Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, 303, 253);
    Send(platform::WM_RBUTTONUP, 0, 304, 254);
    // A key release has no position. Its lParam must arrive unchanged, with the top bits set,
    // which is why the expected value is cast to the signed type.
    VwSendMessage(panel_->GetSafeHwnd(), platform::WM_KEYUP, 'A', 0xC0000001);
    EXPECT_EQ(TakeForwarded(),
              (std::vector<Forwarded>{
                  {platform::WM_MOUSEMOVE, platform::MK_SHIFT, 250 << 16 | 300},
                  {platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 251 << 16 | 301},
                  {platform::WM_LBUTTONUP, 0, 252 << 16 | 302},
                  {platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, 253 << 16 | 303},
                  {platform::WM_RBUTTONUP, 0, 254 << 16 | 304},
                  {platform::WM_KEYUP, 'A', static_cast<platform::LPARAM>(0xC0000001)}}));
}

TEST_F(PanelTest, MovesOverAPanelPictureStillReachTheMapViewButNotOverAButton) {
    // An opaque left frame over the screen's corner.
    ASSERT_NE(AddPicture(6063, 16, 40, 30), nullptr);
    CKeldMainDlg other;
    ASSERT_NE(other.Create(view_, document_), 0);
    // Drops whatever reached the view while the second panel was being set up, so the lists below
    // hold the test's own moves.
    TakeForwarded();
    // Makes sure that a panel object really lies under the point. Otherwise the move would reach
    // the map view for the plain reason that nothing was in its way.
    ASSERT_NE(other.GetVisualObjectList()->HitTest(10, 10), nullptr);
    VwSendMessage(other.GetSafeHwnd(), platform::WM_MOUSEMOVE, 0, MakeLParam(10, 10));
    EXPECT_EQ(TakeForwarded(),
              (std::vector<Forwarded>{{platform::WM_MOUSEMOVE, 0, MakeLParam(10, 10)}}));
    DibRect rect;
    other.GetItemVisual(CKeldMainDlg::kInfoButton)->GetRect(&rect);
    VwSendMessage(other.GetSafeHwnd(), platform::WM_MOUSEMOVE, 0,
                  MakeLParam(rect.left + 4, rect.top + 4));
    EXPECT_TRUE(TakeForwarded().empty());
}

TEST_F(PanelTest, MovesOverTheListsScrollBarStayWithThePanelDuringATurn) {
    Send(platform::WM_MOUSEMOVE, 0, 1000, 400);
    EXPECT_EQ(TakeForwarded().size(), 1u) << "between turns the bar is not there";
    panel_->SetCurrentForce(realms_.a);
    // Setting the force slides the column in. Messages handed on during that are dropped, so the
    // next check sees one move alone.
    TakeForwarded();
    Send(platform::WM_MOUSEMOVE, 0, 1000, 400);
    EXPECT_TRUE(TakeForwarded().empty());
}

TEST_F(PanelTest, SdlInputReachesThePanelsButtonsAndWatchMode) {
    panel_->SetCurrentForce(realms_.a);
    HideOperationLines();
    // The click is only queued here and takes effect in Pump. The point is the middle of the 60 by
    // 60 proceed button.
    PushClick(943 + 30, 664 + 30);
    Pump();
    EXPECT_EQ(document_->menuCodes, std::vector<int>{11008});
    panel_->SetWatchMode(1);
    PushClick(300, 300, SDL_BUTTON_RIGHT);
    Pump();
    EXPECT_EQ(panel_->IsWatchEndRequested(), 1);
    EXPECT_EQ(media_.voices, std::vector<int>{2});
}

TEST_F(PanelTest, InputOnAPanelButtonStaysWithThePanel) {
    panel_->SetCurrentForce(realms_.a);
    HideOperationLines();
    DibRect rect;
    panel_->GetItemVisual(1007)->GetRect(&rect);
    const int x = rect.left + 10;
    const int y = rect.top + 10;
    Send(platform::WM_MOUSEMOVE, 0, x, y);
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, x, y);
    // The right button goes down and up while the left is held on the button. This must neither
    // reach the map view nor spoil the left click, which still sends its one code.
    Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON | platform::MK_LBUTTON, x, y);
    Send(platform::WM_RBUTTONUP, platform::MK_LBUTTON, x, y);
    Send(platform::WM_LBUTTONUP, 0, x, y);
    EXPECT_TRUE(TakeForwarded().empty());
    EXPECT_EQ(document_->menuCodes, std::vector<int>{11008});
}

// The button is checked while borders are shown, so mode 0 gives checked and a click leads to 1,
// and mode 1 goes back to 0. Mode 2 also leaves it unchecked, but a click does not change it.
struct BorderCase {
    int mode;
    int checked;
    int modeAfterClick;
};

class BorderButtonTest : public MainDlgTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderButtonTest, TheBorderButtonFollowsAndTogglesTheViewsBorderMode) {
    const BorderCase& c = GetParam();
    // The qualified name calls the map view's own function even if the fixture's view class
    // overrides it, so the mode is really stored. It has to be set before the panel is created, as
    // the button takes its checked state then.
    view_->CKeldMapView::SetBordersHidden(c.mode);
    CKeldMainDlg other;
    ASSERT_NE(other.Create(view_, document_), 0);
    EXPECT_EQ(other.IsItemChecked(CKeldMainDlg::kBorderButton), c.checked);
    VwSendMessage(other.GetSafeHwnd(), platform::WM_COMMAND, CKeldMainDlg::kBorderButton, 0);
    EXPECT_EQ(view_->IsBordersHidden(), c.modeAfterClick);
}

INSTANTIATE_TEST_SUITE_P(Modes, BorderButtonTest,
                         ::testing::Values(BorderCase{0, 1, 1}, BorderCase{1, 0, 0},
                                           BorderCase{2, 0, 2}));

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

// result is the value the menu's modal loop ends with, and exits tells whether the exit command
// must follow. Only kMenuQuit leads to it here; 2 closes the menu without consequence.
struct QuitMenuCase {
    int result;
    bool exits;
};

class QuitMenuTest : public MainDlgTest, public ::testing::WithParamInterface<QuitMenuCase> {};

// Between player turns the function button offers only the quit menu; its
// quit entry ends the program through the application's exit command.
TEST_P(QuitMenuTest, WithoutAForceTheFunctionButtonRunsTheQuitMenu) {
    const QuitMenuCase& c = GetParam();
    panel_->SetReportPanelOpen(1, 0);
    ASSERT_EQ(panel_->IsItemEnabled(CKeldMainDlg::kFunctionButton), 1);
    bool ran = false;
    bool pausedInside = false;
    int passes = 0;
    // The command does not return until the menu is closed, so the test has to act from inside the
    // message pump. On a pass where the active window is the menu in its modal loop, the hook
    // notes the pause state and ends the loop with the case's result.
    const VwPumpPassHook previous = VwSetPumpPassHook([&] {
        auto* menu = dynamic_cast<CFunctionMenuDlg*>(CWnd::FromHandle(VwGetActiveWindow()));
        if (menu != nullptr && menu->IsInModalLoop()) {
            ran = true;
            pausedInside = CKeldMapView::IsAnimePaused() != 0;
            menu->EndModalLoop(c.result);
        } else if (++passes > 1000) {
            VwPostQuitMessage(0);
        }
    });
    Command(CKeldMainDlg::kFunctionButton);
    // The hook refers to local variables of this test, so it must be taken out before they go.
    VwSetPumpPassHook(previous);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(pausedInside);
    EXPECT_EQ(CKeldMapView::IsAnimePaused(), 0) << "the pause button is not checked";
    EXPECT_TRUE(document_->menuCodes.empty());
    bool exitSent = false;
    platform::Msg msg{};
    // The exit command is posted and not carried out at once, so it is looked for in the queue.
    // Reading with PM_REMOVE also leaves the queue empty.
    while (VwPeekMessage(&msg, 0, 0, 0, platform::PM_REMOVE) != 0) {
        if (msg.message == platform::WM_COMMAND && msg.wParam == CKeldMainDlg::kExitCommand) {
            exitSent = true;
        }
    }
    EXPECT_EQ(exitSent, c.exits);
}

INSTANTIATE_TEST_SUITE_P(Results, QuitMenuTest,
                         ::testing::Values(QuitMenuCase{CKeldMainDlg::kMenuQuit, true},
                                           QuitMenuCase{2, false}));

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

class RankingPaneTest : public MainDlgTest {
protected:
    void SetUp() override {
        MainDlgTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests of this class
        // can rely on the ranking being shown.
        ASSERT_EQ(panel_->ShowForceRanking(1), 1);
        ASSERT_EQ(panel_->IsRankingShown(), 1);
        TakeForwarded();
    }
};

TEST_F(RankingPaneTest, WhileTheRankingIsShownNothingReachesTheMapView) {
    VwSendMessage(panel_->GetSafeHwnd(), platform::WM_COMMAND, 4321, 0);
    // Moves go to the overview map instead.
    Send(platform::WM_MOUSEMOVE, 0, 300, 600);
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 300, 600);
    Send(platform::WM_LBUTTONUP, 0, 300, 600);
    RightClick(300, 600);
    // Other messages may still be handed on, so the loop names the six kinds that must not appear
    // instead of asking for an empty list.
    for (const Forwarded& f : TakeForwarded()) {
        EXPECT_NE(f.message, platform::WM_COMMAND) << f;
        EXPECT_NE(f.message, platform::WM_MOUSEMOVE) << f;
        EXPECT_NE(f.message, platform::WM_LBUTTONDOWN) << f;
        EXPECT_NE(f.message, platform::WM_LBUTTONUP) << f;
        EXPECT_NE(f.message, platform::WM_RBUTTONDOWN) << f;
        EXPECT_NE(f.message, platform::WM_RBUTTONUP) << f;
    }
}

TEST_F(RankingPaneTest, AReleaseOnTheOverviewScrollsTheMapToThatSquare) {
    // The overview places square (x, y) at ((x - y) x 2 + 401, x + y) from
    // its corner at (40, 71).
    const CIntPoint square{5, 1};
    // For the square (5, 1) this is x = 40 + 4 * 2 + 401 = 449 and y = 71 + 6 = 77.
    Click(40 + (square.x - square.y) * 2 + 401, 71 + square.x + square.y);
    CIntPoint reached;
    view_->GetFocusPoint(&reached);
    // Moves the view away first, so the scroll to the square is a real one. Otherwise the expected
    // point could simply be the place where the click had left the map.
    view_->ScrollToSquare(CIntPoint{0, 0}, 1, 0);
    view_->ScrollToSquare(square, 1, 0);
    CIntPoint expected;
    view_->GetFocusPoint(&expected);
    EXPECT_EQ(reached, expected);
}

TEST_F(RankingPaneTest, TheColumnStaysShutWhileTheRankingIsShown) {
    // A valid force normally opens the column. Here it must stay shut, both for this call and for
    // the explicit request below.
    panel_->SetCurrentForce(realms_.a);
    EXPECT_EQ(panel_->SetCommandColumnOpen(1, 0), 0);
    EXPECT_EQ(panel_->IsCommandColumnOpen(), 0);
}

TEST_F(RankingPaneTest, TheOverviewButtonsToggleItsLayersAndTheSavedFlags) {
    // bit is the flag in the saved kFlagData option that belongs to the overview button id.
    struct Case {
        int id;
        std::int32_t bit;
    };
    // A marching army gives the overview a unit mark.
    realms_.AddArmy(0, realms_.a, 10, realms_.cityA, 100, 4, 1)->SetOrderType(38, true);
    panel_->SetCurrentForce(realms_.a);
    // The overview's objects of a layer, shown or hidden: its region
    // colours (base layer 2 + 2 at its corner), its building marks, its
    // unit marks.
    auto layerObjects = [this](int id) {
        std::vector<const CVisualObject*> objects;
        for (const CVisualObject* object : panel_->GetVisualObjectList()->GetObjects()) {
            // The layer is compared without its sign because the region colours have to be found
            // while they are hidden too, when the layer is -4.
            const bool member =
                id == 1011   ? object->x_ == 40 && object->y_ == 71 && std::abs(object->layer_) == 4
                : id == 1012 ? dynamic_cast<const CSmallMapBuildingVO*>(object) != nullptr
                             : dynamic_cast<const CSmallMapUnitVO*>(object) != nullptr;
            if (member) {
                objects.push_back(object);
            }
        }
        return objects;
    };
    for (const Case& c : {Case{1011, 0x200}, Case{1012, 0x400}, Case{1013, 0x800}}) {
        ASSERT_EQ(panel_->IsItemShown(c.id), 1) << c.id;
        // The starting state is read and not assumed. The checks then ask for its opposite after
        // one click and for the same state after two.
        const bool before = panel_->IsItemChecked(c.id) != 0;
        ClickItem(c.id);
        EXPECT_EQ(panel_->IsItemChecked(c.id) != 0, !before) << c.id;
        EXPECT_EQ((options_.Get(GameOption::kFlagData) & c.bit) != 0, !before) << c.id;
        // Collected anew after each click, so no pointer from before the click is used.
        const std::vector<const CVisualObject*> objects = layerObjects(c.id);
        ASSERT_FALSE(objects.empty()) << c.id;
        for (const CVisualObject* object : objects) {
            EXPECT_EQ(object->layer_ > 0, !before) << c.id;
        }
        // The second click checks the way back and restores the flag, so one case does not affect
        // the next.
        ClickItem(c.id);
        EXPECT_EQ((options_.Get(GameOption::kFlagData) & c.bit) != 0, before) << c.id;
        for (const CVisualObject* object : layerObjects(c.id)) {
            EXPECT_EQ(object->layer_ > 0, before) << c.id;
        }
    }
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

TEST_F(MainDlgTest, TheFramePicturesAreDrawnOverTheMap) {
    // The left frame (6063 at the screen's corner) and the right frame (6057
    // at x 624) as 16-bit pictures.
    ASSERT_NE(AddPicture(6063, 16, 40, 30), nullptr);
    ASSERT_NE(AddPicture(6057, 16, 20, 10), nullptr);
    CKeldMainDlg other;
    ASSERT_NE(other.Create(view_, document_), 0);
    other.Draw(0, 0, DibRect{0, 0, 1024, 768});
    CMemDIB* screen = GetBackBuffer();
    ASSERT_NE(screen, nullptr);
    auto screenAt = [screen](int x, int y) { return LoadU16(screen->GetPixelAddress(x, y)); };
    // The 5-5-5 screen keeps no top bit.
    auto pictureAt = [](int width, int x, int y) {
        // Must match the pattern that AddPicture fills 16-bit pictures with. Pixel (3, 2) of the
        // 40 wide picture is number 83: 0x0421 + 83 * 0x1357, cut to 15 bits, gives 0x4956.
        // Neighbouring pixels differ, so a picture shifted by one is noticed.
        return static_cast<std::uint16_t>((0x0421 + (y * width + x) * 0x1357) & 0x7FFF);
    };
    EXPECT_EQ(screenAt(3, 2), pictureAt(40, 3, 2));
    // The last pixel of the 40 by 30 picture, so the whole frame must have been drawn and not just
    // its first rows.
    EXPECT_EQ(screenAt(39, 29), pictureAt(40, 39, 29));
    EXPECT_EQ(screenAt(624 + 5, 7), pictureAt(20, 5, 7));
    EXPECT_EQ(screenAt(624 + 19, 9), pictureAt(20, 19, 9));
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

TEST_F(MainDlgTest, TheMapShowsAndIsPointedAtThroughAFramesClearPixels) {
    // An 8-bit right frame whose pixel n is index n % 7: every seventh clear.
    constexpr int kWidth = 20;
    ASSERT_NE(AddPicture(6057, 8, kWidth, 10), nullptr);
    CKeldMainDlg other;
    ASSERT_NE(other.Create(view_, document_), 0);
    CMemDIB* screen = GetBackBuffer();
    ASSERT_NE(screen, nullptr);
    // The area is filled with this value before the draw. A pixel that still holds it afterwards
    // was left unpainted by the frame.
    constexpr std::uint16_t kUnder = 0x7C00;
    for (int y = 0; y < 10; ++y) {
        for (int x = 624; x < 624 + kWidth; ++x) {
            StoreU16(screen->GetPixelAddress(x, y), kUnder);
        }
    }
    other.Draw(0, 0, DibRect{624, 0, 624 + kWidth, 10});
    const struct {
        int x;
        int y;
        bool clear;
    } cases[] = {{0, 0, true}, {7, 0, true}, {1, 0, false}, {2, 2, true}, {6, 2, false}};
    // The pixel number is y * 20 + x. (2, 2) is 42, a multiple of 7 and so clear, while (6, 2) is
    // 46 with remainder 4 and so painted.
    for (const auto& c : cases) {
        const int sx = 624 + c.x;
        EXPECT_EQ(LoadU16(screen->GetPixelAddress(sx, c.y)) == kUnder, c.clear)
            << c.x << ", " << c.y;
        // The hit test has to agree with the drawing: where the frame is clear it finds no object,
        // so the pointer reaches the map that is seen there.
        EXPECT_EQ(other.GetVisualObjectList()->HitTest(sx, c.y) == nullptr, c.clear)
            << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace maptest
