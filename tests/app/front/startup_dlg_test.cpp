// The front end's dialog base and its widgets on SDL's dummy video driver:
// the system buttons and explanation line by the behind-view flag, the
// close button's result, the view behind ticking with the dialog's frames,
// the city map's markers, the choice row's frame, centring and highlight,
// the front-end texts, and the registered officers' placement.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/front/registered_placement.h"
#include "app/front/startup_choice_list.h"
#include "app/front/startup_city_map.h"
#include "app/front/startup_dlg.h"
#include "app/front/startup_text.h"
#include "framework/visual_object.h"
#include "game/flow/process/game_document.h"
#include "game/flow/process/process.h"
#include "game/messages/message_engine.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/pictures/keld_view.h"
#include "ui/text/keld_text.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::Scripted;

namespace {

// Message n is n / 100 letters (at most 50): the lines' lengths tell the
// messages apart.
class LengthEngines : public IMessageEngines {
public:
    // The cap is reached at id 5000 and an id below 100 gives an empty string. So 800 yields 8
    // letters, while 7956 would yield 79 and is cut to 50. The arguments are ignored, so a test
    // learns which message was asked for but not what was filled into it.
    std::string Format(const char* const*, const int*, uint32_t id, int,
                       const CGameData* const*) override {
        return std::string(std::min<uint32_t>(id / 100, 50), 'a');
    }
};

using frontendtest::ActiveDocument;
using frontendtest::FiguresView;
using frontendtest::ViewDocument;

// Base for the dialog, city map and choice row tests. SetUp registers the pictures before a test
// body builds a dialog, and the scoped service keeps the length-coded message engine installed for
// the whole life of the fixture.
class StartupDlgTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        for (std::int32_t id : {3622, 3623, 3624, 251, 252}) {
            AddNumbered(id, 40, 32, 1);
        }
    }
    // The full screen, no items of its own.
    LayoutRecord FullScreen() {
        // The record is built from the member items_, which stays empty and outlives the dialogs
        // that the test bodies create as locals.
        LayoutRecord record = Record(items_);
        record.left = 0;
        record.top = 0;
        record.right = 1024;
        record.bottom = 768;
        return record;
    }

    std::vector<LayoutItem> items_;
    LengthEngines engines_;
    // Declared after engines_ on purpose: members are built in order and destroyed in reverse, so
    // the engine exists before it is installed and is still there when it is uninstalled.
    ScopedService<IMessageEngines> installEngines_{engines_};
};

// Replaces the close hook with a counter, so a test can tell that the hook ran and how often,
// apart from the result the dialog ends with.
class TestStartupDlg : public CStartupDlg {
public:
    using CStartupDlg::CStartupDlg;
    int closeHooks = 0;

protected:
    void OnCloseButton() override { ++closeHooks; }
};

// Builds the dialog once for each value of the flag and compares places taken from the table. The
// flag moves the two buttons and the explanation line, while the title, its plate, the layers and
// the frame period are expected to be the same both times.
TEST_F(StartupDlgTest, SystemButtonsAndExplanationStandByTheBehindViewFlag) {
    struct Case {
        int behind;
        int helpX, helpY, closeX, closeY;
        int explanationY;
    };
    for (const Case& c : {Case{1, 920, 8, 968, 8, 731}, Case{0, 945, 5, 981, 22, 735}}) {
        SCOPED_TRACE(c.behind);
        LayoutRecord record = FullScreen();
        TestStartupDlg dialog(&record, c.behind);
        dialog.SetTitleText("Title");
        ASSERT_NE(dialog.Create(), 0);
        const CVisualObject* help = dialog.GetItemVisual(CStartupDlg::kHelpId);
        const CVisualObject* close = dialog.GetItemVisual(CStartupDlg::kCloseId);
        ASSERT_NE(help, nullptr);
        ASSERT_NE(close, nullptr);
        // The comparison is by address: the item must draw with the dialog's own button sprite,
        // not with another one that merely looks the same.
        EXPECT_EQ(help->GetSprite(), &dialog.GetSysButton(CStartupDlg::kHelpId));
        EXPECT_EQ(close->GetSprite(), &dialog.GetSysButton(CStartupDlg::kCloseId));
        EXPECT_EQ(std::make_pair(help->x_, help->y_), std::make_pair(c.helpX, c.helpY));
        EXPECT_EQ(std::make_pair(close->x_, close->y_), std::make_pair(c.closeX, c.closeY));
        EXPECT_EQ(dialog.GetTrackedSysBtn(0), help);
        const CVisualObject* line = dialog.GetExplanationObject();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(std::make_pair(line->x_, line->y_), std::make_pair(0, c.explanationY));
        EXPECT_EQ(line->layer_, CStartupDlg::kExplanationLayer);
        // The default explanation, 7956: 50 letters.
        EXPECT_EQ(dialog.GetExplanation().GetStoredText(), std::string(50, 'a'));
        EXPECT_EQ(dialog.GetFramePeriod(), 50u);
        const CVisualObject* title = nullptr;
        const CVisualObject* plate = nullptr;
        // The title and its plate are not asked for by item id here, so they are picked out of the
        // object list: the title by the address of its sprite, the plate by its picture number. An
        // object may have no sprite, hence the null test before the picture number is read.
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            if (object->GetSprite() == &dialog.GetTitle()) {
                title = object;
            } else if (object->GetSprite() != nullptr &&
                       object->GetSprite()->GetPictureId() == CStartupDlg::kTitlePlatePicture) {
                plate = object;
            }
        }
        ASSERT_NE(title, nullptr);
        ASSERT_NE(plate, nullptr);
        // The plate fills the corner at (0, 0) on layer 2 and the title stands on it at (48, 16)
        // on layer 4.
        EXPECT_EQ(std::make_tuple(title->x_, title->y_, title->layer_), std::make_tuple(48, 16, 4));
        EXPECT_EQ(std::make_tuple(plate->x_, plate->y_, plate->layer_), std::make_tuple(0, 0, 2));
        EXPECT_EQ(dialog.GetTitle().GetDefaultColor(), 7);
    }
}

TEST_F(StartupDlgTest, WithoutTheTitleFlagThereIsNoPlateAndNoTitle) {
    LayoutRecord record = FullScreen();
    TestStartupDlg dialog(&record, 1);
    // The flag is cleared before Create, and the object list is then searched for what Create must
    // have left out.
    dialog.SetTitleFlag(0);
    ASSERT_NE(dialog.Create(), 0);
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        EXPECT_NE(object->GetSprite(), &dialog.GetTitle());
        // Fatal on purpose, because the next line dereferences the sprite.
        ASSERT_NE(object->GetSprite(), nullptr);
        EXPECT_NE(object->GetSprite()->GetPictureId(), CStartupDlg::kTitlePlatePicture);
    }
}

// Shows that a repeated request is skipped rather than repainted. The explanation's identity is
// the pair of message id and flag, so changing either one has to paint again.
TEST_F(StartupDlgTest, TheSameExplanationAndFlagTwiceChangesNothingTheSecondTime) {
    LayoutRecord record = FullScreen();
    TestStartupDlg dialog(&record, 1);
    ASSERT_NE(dialog.Create(), 0);
    CKeldExplanationItem& line = dialog.GetExplanation();
    dialog.SetExplanation(800, 0);
    // Message 800 is 8 letters long and the line holds one run for each letter. Flag 0 paints in
    // colour 2; flag 1, further down, in colour 7.
    EXPECT_EQ(line.GetRuns().size(), 8u);
    EXPECT_EQ(line.GetDefaultColor(), 2);
    // Anything repainted would replace this.
    line.SetTextColoured("xyz", 1);
    dialog.SetExplanation(800, 0);
    // Still the three runs of "xyz": had the second request painted, there would be 8 again.
    EXPECT_EQ(line.GetRuns().size(), 3u);
    // Another flag is another request.
    dialog.SetExplanation(800, 1);
    EXPECT_EQ(line.GetRuns().size(), 8u);
    EXPECT_EQ(line.GetDefaultColor(), 7);
}

// The script first sets the result to 3 and then sends the close command, so the final -1 can only
// have been written by the closing itself and is not a leftover or a default.
TEST_F(StartupDlgTest, TheCloseButtonEndsTheRunWithMinusOneAfterTheCloseHook) {
    LayoutRecord record = FullScreen();
    Scripted<TestStartupDlg> dialog(&record, 1);
    dialog.script.push_back([](auto& d) { d.SetResult(3); });
    dialog.script.push_back(
        [](auto& d) { VwSendMessage(d.GetSafeHwnd(), WM_COMMAND, CStartupDlg::kCloseId, 0); });
    dialog.DoModal();
    // Staying below the idle limit shows that the close command ended the modal loop, not the
    // limit that stops a script which hangs.
    EXPECT_LT(dialog.idles, Scripted<TestStartupDlg>::kIdleLimit);
    EXPECT_EQ(dialog.GetResult(), -1);
    EXPECT_EQ(dialog.closeHooks, 1);
}

TEST_F(StartupDlgTest, TheViewBehindTicksWithTheFramesAndTakesTheFigureCalls) {
    // A period passes before each frame, however fast the frames come.
    platform::FakeClock clock(1000);
    platform::ScopedService<platform::Clock> useClock(clock);
    FiguresView view;
    // With a period of 1 and a clock that moves 2 before each frame, the view is due at each
    // OnFrame call. The result therefore depends on the flag and not on the speed of the machine.
    view.SetFramePeriod(1);
    ViewDocument document(&view);
    // Makes the document the active one for this scope; the dialog finds the view through it, as
    // the GetStartupView check shows.
    ActiveDocument active(&document);
    for (int behind : {1, 0}) {
        SCOPED_TRACE(behind);
        // The count starts again for each flag, while modes and extras are left to collect over
        // both rounds.
        view.frames = 0;
        LayoutRecord record = FullScreen();
        TestStartupDlg dialog(&record, behind);
        ASSERT_EQ(dialog.GetStartupView(), &view);
        ASSERT_NE(dialog.Create(), 0);
        for (int i = 0; i < 3; ++i) {
            clock.Advance(2);
            dialog.OnFrame();
        }
        // Frames reach the view only when the dialog was built with the flag set.
        EXPECT_EQ(view.frames > 0, behind == 1);
        dialog.SetFigureMode(4);
        dialog.SetExtraFigure(1);
    }
    // One entry from each round: the figure calls are passed on whatever the flag is, unlike the
    // frames.
    EXPECT_EQ(view.modes, (std::vector<int>{4, 4}));
    EXPECT_EQ(view.extras, (std::vector<int>{1, 1}));
}

// Covers an active view that is not one of the figure-taking kind, and then no active document at
// all. The calls have no result to compare; the test holds if they return without harm.
TEST_F(StartupDlgTest, WithoutAStartupViewTheFramesAndFigureCallsDoNothingElse) {
    CKeldView plain;
    ViewDocument document(&plain);
    ActiveDocument active(&document);
    LayoutRecord record = FullScreen();
    TestStartupDlg dialog(&record, 1);
    EXPECT_EQ(dialog.GetStartupView(), &plain);
    ASSERT_NE(dialog.Create(), 0);
    dialog.OnFrame();
    dialog.SetFigureMode(2);
    dialog.SetExtraFigure(0);
    // Stacked over the first active document until the end of the test, so a dialog built from
    // here on finds no view and must accept that.
    ActiveDocument none(nullptr);
    TestStartupDlg alone(&record, 1);
    EXPECT_EQ(alone.GetStartupView(), nullptr);
}

// ---- City map -----------------------------------------------------------------

class CityMapTest : public StartupDlgTest {
protected:
    // Registers the map, its extra part and fifty marker pictures, one for each value from 0 to
    // 49. A value v is drawn with picture kFirstMarker + v, so 50 is the first value without a
    // picture.
    void SetUp() override {
        StartupDlgTest::SetUp();
        AddNumbered(CStartupCityMap::kBasePicture, 64, 64, 2);
        AddNumbered(CStartupCityMap::kExtraPicture, 16, 16, 3);
        for (int v = 0; v < 50; ++v) {
            AddNumbered(CStartupCityMap::kFirstMarker + v, 8, 8, 4);
        }
    }
};

TEST_F(CityMapTest, MarkersShowTheirValuesPictureAtTheCitysPlaceAndHideOutOfRange) {
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        LayoutRecord record = FullScreen();
        TestStartupDlg dialog(&record, 1);
        ASSERT_NE(dialog.Create(), 0);
        // Fifty cities with value 7, then the edges: 50 is one too high, -1 one too low, and 49
        // the last value that has a picture.
        std::vector<std::int32_t> values(50, 7);
        values[1] = 50;
        values[2] = -1;
        values[3] = 49;
        CStartupCityMap map;
        // A missing dialog or missing values make Setup refuse and return false.
        EXPECT_FALSE(map.Setup(nullptr, values.data(), 100, 200, 5, extra));
        EXPECT_FALSE(map.Setup(&dialog, nullptr, 100, 200, 5, extra));
        ASSERT_TRUE(map.Setup(&dialog, values.data(), 100, 200, 5, extra));
        const CVisualObject* city0 = map.GetMarker(0);
        ASSERT_NE(city0, nullptr);
        // City 0 lies at (386, 14) on the map, so with the map at (100, 200) its marker stands at
        // (486, 214). Setup was given layer 5 and the markers go one above it.
        EXPECT_EQ(std::make_tuple(city0->x_, city0->y_, city0->layer_),
                  std::make_tuple(100 + 386, 200 + 14, 6));
        EXPECT_EQ(city0->GetSprite()->GetPictureId(), 3739 + 7);
        // A value out of range at Setup leaves no marker object at all. This differs from a marker
        // that exists and loses its value later, which is kept and hidden.
        EXPECT_EQ(map.GetMarker(1), nullptr);
        EXPECT_EQ(map.GetMarker(2), nullptr);
        EXPECT_EQ(map.GetMarker(3)->GetSprite()->GetPictureId(), 3739 + 49);
        // The extra city shows only with the extra part.
        const CVisualObject* city45 = map.GetMarker(CStartupCityMap::kExtraCity);
        // Accepts both a missing marker and a hidden one, since a negative layer means not shown.
        EXPECT_EQ(city45 != nullptr && city45->layer_ >= 0, extra == 1);
        int extraParts = 0;
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            // The extra part belongs at (344, 214) on the map, which is (444, 414) on the screen.
            // Counting the matches also catches a part that was added twice.
            extraParts += object->GetSprite()->GetPictureId() == CStartupCityMap::kExtraPicture &&
                                  object->x_ == 444 && object->y_ == 414
                              ? 1
                              : 0;
        }
        EXPECT_EQ(extraParts, extra);

        // Later values replace the picture and hide a shown marker.
        values[0] = 50;
        values[3] = 0;
        map.Update(values.data());
        // Layer -1 hides the marker while the object stays in place, so a later valid value can
        // show it again.
        EXPECT_EQ(map.GetMarker(0)->layer_, -1);
        EXPECT_EQ(map.GetMarker(3)->GetSprite()->GetPictureId(), 3739);
        EXPECT_EQ(map.GetMarker(3)->layer_, 6);
        values[0] = 2;
        map.SetValues(values.data());
        EXPECT_EQ(map.GetMarker(0)->layer_, 6);
        // The same object as at the beginning: the marker was brought back, not built anew, so
        // pointers to it hold across updates.
        EXPECT_EQ(map.GetMarker(0), city0);
    }
}

// ---- Choice row -----------------------------------------------------------------

class ChoiceListTest : public StartupDlgTest {
protected:
    static constexpr std::int32_t kFrame = 3724;
    void SetUp() override {
        StartupDlgTest::SetUp();
        AddNumbered(kFrame, 100, 40, 5);
    }
    // Runs after the test body's local row has been destroyed and before the base fixture is taken
    // down.
    void TearDown() override {
        // A bare list leaves its objects to its owner.
        list_.RemoveAll(true);
        StartupDlgTest::TearDown();
    }
    static std::pair<int, int> Place(const CVisualObject* object) {
        return {object->x_, object->y_};
    }
    // The cast is to a reference, so a sprite that is not a text throws std::bad_cast instead of
    // giving a null that would have to be tested.
    static const CKeldText& Text(const CVisualObject* object) {
        return dynamic_cast<const CKeldText&>(*object->GetSprite());
    }
    CVisualObjectList list_;
};

// Three choices cover the three shapes: main with suffix, suffix alone because the main text is
// empty, and main alone because the suffix is null.
TEST_F(ChoiceListTest, TextsCentreInTheFramePlaceAndASuffixAloneTakesASixteenPixelLine) {
    const char* mains[] = {"ab", "", "abcd"};
    const char* suffixes[] = {"x", "xyz", nullptr};
    const ChoicePoint points[] = {{80, 175}, {200, 175}, {320, 175}};
    CStartupChoiceList row;
    EXPECT_FALSE(row.Build(nullptr, mains, points, kFrame, 0, 3, suffixes));
    EXPECT_FALSE(row.Build(&list_, mains, points, kFrame, 0, 0, suffixes));
    // Choice 7 does not exist in a row of three, so the selection falls back to 0 and the frame
    // goes to the first point.
    ASSERT_TRUE(row.Build(&list_, mains, points, kFrame, 7, 3, suffixes));
    EXPECT_EQ(row.GetSelected(), 0);
    EXPECT_EQ(Place(row.GetFrame()), std::make_pair(80, 175));
    EXPECT_EQ(row.GetFrame()->layer_, 6);
    // Main and suffix: 24 + 8 wide, main at the centre of the 100 x 40 frame.
    EXPECT_EQ(Place(row.GetMainText(0)), std::make_pair(80 + (100 - 32) / 2, 175 + 8));
    // The suffix follows the 24 pixels of "ab" and sits 8 lower, so that its 16-pixel line ends
    // level with the 24-pixel main line: 183 + 24 = 191 + 16 = 207.
    EXPECT_EQ(Place(row.GetSuffixText(0)), std::make_pair(80 + 34 + 24, 175 + 8 + 8));
    EXPECT_EQ(Text(row.GetMainText(0)).GetFont(), 0);
    EXPECT_EQ(Text(row.GetSuffixText(0)).GetFont(), 1);
    EXPECT_EQ(row.GetMainText(0)->layer_, 7);
    DibRect hit;
    row.GetHitArea(0)->GetRect(&hit);
    EXPECT_EQ(hit.right - hit.left, 32);
    EXPECT_EQ(hit.bottom - hit.top, 24);
    EXPECT_EQ(row.GetHitArea(0)->layer_, 8);
    // A suffix alone: 24 wide, centred on a 16-pixel line.
    EXPECT_EQ(row.GetMainText(1), nullptr);
    // Three letters of 8 pixels are 24 wide: (100 - 24) / 2 = 38 across and (40 - 16) / 2 = 12
    // down, which gives (238, 187). The hit area covers just this text.
    EXPECT_EQ(Place(row.GetSuffixText(1)), std::make_pair(200 + (100 - 24) / 2, 175 + 12));
    row.GetHitArea(1)->GetRect(&hit);
    EXPECT_EQ(std::make_tuple(hit.left, hit.top, hit.right - hit.left, hit.bottom - hit.top),
              std::make_tuple(238, 187, 24, 16));
    EXPECT_EQ(row.GetSuffixText(2), nullptr);
}

TEST_F(ChoiceListTest, ClicksMoveTheFrameOnlyToAnotherChoiceAndHoverRecolours) {
    const char* mains[] = {"ab", "cd"};
    const ChoicePoint points[] = {{80, 175}, {200, 175}};
    CStartupChoiceList row;
    // Opens with choice 1 selected and without suffixes, so the first click below lands on the
    // choice that is already selected.
    ASSERT_TRUE(row.Build(&list_, mains, points, kFrame, 1, 2, nullptr));
    // Choice 0's texts span (118, 183)-(142, 207); choice 1's (238, 183)-(262, 207).
    EXPECT_EQ(row.HitTest(117, 190, false), -1);
    EXPECT_EQ(row.HitTest(118, 183, false), 0);
    EXPECT_EQ(row.HitTest(240, 206, false), 1);
    EXPECT_EQ(row.GetHighlighted(), -1);

    // False means the selection did not change, both for the selected choice and for a click
    // beside the choices. Only the click on choice 0 returns true and moves the frame.
    EXPECT_FALSE(row.Click(240, 190));
    EXPECT_EQ(Place(row.GetFrame()), std::make_pair(200, 175));
    EXPECT_FALSE(row.Click(10, 10));
    EXPECT_TRUE(row.Click(120, 190));
    EXPECT_EQ(row.GetSelected(), 0);
    EXPECT_EQ(Place(row.GetFrame()), std::make_pair(80, 175));

    // With true as the last argument the hit choice takes colour 6 and the one left behind goes
    // back to 22. A miss clears the highlight as well.
    EXPECT_EQ(row.HitTest(120, 190, true), 0);
    EXPECT_EQ(Text(row.GetMainText(0)).GetDefaultColor(), 6);
    EXPECT_EQ(row.HitTest(240, 190, true), 1);
    EXPECT_EQ(Text(row.GetMainText(0)).GetDefaultColor(), 22);
    EXPECT_EQ(Text(row.GetMainText(1)).GetDefaultColor(), 6);
    EXPECT_EQ(row.HitTest(10, 10, true), -1);
    EXPECT_EQ(Text(row.GetMainText(1)).GetDefaultColor(), 22);
    EXPECT_EQ(row.GetHighlighted(), -1);
}

// ---- Texts ----------------------------------------------------------------------

TEST(StartupTextTest, TheTableHoldsFiftyFourTextsAndNothingOutside) {
    // "%2d:未使用"
    EXPECT_EQ(StartupText(34), "%2d:\xa5\xbc\xa8\xcf\xa5\xce");
    // "選擇劇本", "作成"
    EXPECT_EQ(StartupText(0), "\xbf\xef\xbe\xdc\xbc\x40\xa5\xbb");
    // The last of the 54 texts. Index 54 and index -1, on either side of the table, give an empty
    // string.
    EXPECT_EQ(StartupText(53), "\xa7\x40\xa6\xa8");
    EXPECT_EQ(StartupText(13), " ");
    EXPECT_EQ(StartupText(36), "if");
    EXPECT_EQ(StartupText(54), "");
    EXPECT_EQ(StartupText(-1), "");
    for (int i = 0; i < kStartupTextCount; ++i) {
        EXPECT_FALSE(StartupText(i).empty()) << i;
    }
}

// ---- Registered officers' placement -----------------------------------------------

TEST(RegisteredPlacementTest, ServingAndFreeOfficersJoinTheirListsAndLeaveThemAgain) {
    fixtures::SmallWorld world;
    CChiikiBuildingData* city = world.AddBuilding(0, nullptr, -1, 5, 5, 100);
    CUnitData& garrison = city->Garrison();
    CPersonData* serving = world.AddPerson(700, kStatusOfficer);
    CPersonData* free = world.AddPerson(701, kStatusFree);
    CPersonData* captive = world.AddPerson(702, kStatusCaptive);
    CPersonData* homeless = world.AddPerson(703, kStatusOfficer);
    for (CPersonData* person : {serving, free, captive}) {
        person->SetLocation(&garrison);
    }
    homeless->SetLocation(nullptr);
    // Both lists are emptied after the locations are set, so whatever they hold afterwards was put
    // there by PlaceRegisteredPersons.
    garrison.Officers().clear();
    garrison.FreePersons().clear();

    PlaceRegisteredPersons();
    EXPECT_EQ(garrison.Officers(), (std::vector<CPersonData*>{serving}));
    EXPECT_EQ(garrison.FreePersons(), (std::vector<CPersonData*>{free}));
    // The placement remembers the list joined: 1 for the officers, 2 for the free persons, 0 for
    // neither. The captive has a place but not a fitting status, the homeless officer a status but
    // no place.
    EXPECT_EQ(GetRegisteredPlacement(700), 1);
    EXPECT_EQ(GetRegisteredPlacement(701), 2);
    EXPECT_EQ(GetRegisteredPlacement(702), 0);
    EXPECT_EQ(GetRegisteredPlacement(703), 0);

    // A placed officer who became free meanwhile leaves the list he joined.
    serving->SetStatus(kStatusFree);
    // Removal has to go by the remembered placement. Going by the present status would look for
    // person 700 among the free persons and leave him with the officers.
    UnplaceRegisteredPersons();
    EXPECT_TRUE(garrison.Officers().empty());
    EXPECT_TRUE(garrison.FreePersons().empty());
    EXPECT_EQ(GetRegisteredPlacement(700), 0);
    EXPECT_EQ(GetRegisteredPlacement(701), 0);
}

}  // namespace
