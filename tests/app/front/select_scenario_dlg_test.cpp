// The scenario chooser run modally over scenario files in a scratch data
// folder and user folder: which scenarios each page offers, the page row,
// the shown scenario following the pointer, and the results.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/front/select_scenario_dlg.h"
#include "game/world/files/game_options.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/fixed_texts.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/ui/shown_text.h"

using namespace frontendtest;
using modalsteps::Push;

namespace {

namespace fs = std::filesystem;

// Bit the tests raise through options_.SetFlagBits to stand for a seen ending. With it clear, the
// second page leaves out 12, 14, 16, 17 and 19 even though their files exist.
constexpr std::int32_t kEndingSeen = 0x2;

// Scenario n starts on day 400 + 30n and city c belongs to (n + c) mod 7;
// city 49 of every scenario to no one.
std::vector<std::uint8_t> Head(int n) {
    // The head starts all zero, and only the start day and the owner bytes are filled. The owners
    // end at byte 32 + 49 = 81, so kScenarioHeadSize must stay above that or the writes below
    // leave the vector.
    std::vector<std::uint8_t> head(kScenarioHeadSize, 0);
    const int day = 400 + 30 * n;
    // The day is stored low byte first. Scenario 4 starts on day 520, which is 0x208, so byte 24
    // holds 0x08 and byte 25 holds 0x02.
    head[24] = static_cast<std::uint8_t>(day & 0xFF);
    head[25] = static_cast<std::uint8_t>(day >> 8);
    for (int city = 0; city < 50; ++city) {
        // Scenario 4 gives city 10 the owner (4 + 10) % 7 = 0. The 60 of city 49 lies outside the
        // 0 to 6 the others can get, and the map shows no marker for it.
        head[32 + static_cast<std::size_t>(city)] =
            static_cast<std::uint8_t>(city == 49 ? 60 : (n + city) % 7);
    }
    return head;
}

// Fixture for modal runs of the chooser. A test writes scenario files, queues its steps with Push
// and PushUntil, and only then calls RunScenarioChooser, during which the steps run in order.
// Steps may therefore capture test locals by reference, but what they collect can be checked only
// after the call returns.
class SelectScenarioDlgTest : public FrontEndDlgTest {
protected:
    void SetUp() override {
        FrontEndDlgTest::SetUp();
        // The data folder and the current page outlive a single dialog, so both are set here
        // before a test writes files or opens the chooser. Otherwise a page left by an earlier run
        // would decide what is shown first.
        SetInstalledDataFolder(scratch_.path() / "data");
        CSelectScenarioDlg::SetCurrentPage(0);
        for (std::int32_t id : {3639, 3720, 3721, 3723, 3724}) {
            AddNumbered(id, 120, 40, id % 9 + 1);
        }
        // Owner v's marker picture is 3739 + v, which lets the tests tell a city's owner from the
        // picture id of its marker.
        for (int v = 0; v < 10; ++v) {
            AddNumbered(3739 + v, 8, 8, v % 9 + 1);
        }
        // Scenario n takes text 2n as its title and 2n + 1 as its description, so scenario 4 uses
        // texts 8 and 9. Thirty pairs cover three pages of ten.
        for (int n = 0; n < 30; ++n) {
            engines_.texts[static_cast<std::uint32_t>(2 * n)] =
                std::string("S").append(std::to_string(n));
            engines_.texts[static_cast<std::uint32_t>(2 * n + 1)] = "line\nof " + std::to_string(n);
        }
    }
    void TearDown() override {
        // Puts back the state shared between tests before the base fixture is torn down, so that
        // no later test looks for scenarios in this scratch folder.
        SetInstalledDataFolder(".");
        CSelectScenarioDlg::SetCurrentPage(0);
        FrontEndDlgTest::TearDown();
    }

    // Writes scenarios first to last, both included. A failed write ends this helper with a
    // recorded failure, but the calling test goes on.
    void WriteScenarios(int first, int last) {
        for (int n = first; n <= last; ++n) {
            const fs::path path = ScenarioFileName(n);
            // The folder comes from ScenarioFileName, and the scratch folder starts without it, so
            // it is made before the file is written.
            fs::create_directories(path.parent_path());
            ASSERT_TRUE(fixtures::WriteRiffFile(path.string(), "QVSC", {{"head", Head(n)}}));
        }
    }

    // The scenario numbers the current page's buttons offer, hidden ones
    // left out.
    static std::vector<int> Offered(CSelectScenarioDlg& dialog) {
        std::vector<int> numbers;
        for (int i = 0; i < CSelectScenarioDlg::kPageSize; ++i) {
            const int id = CSelectScenarioDlg::kFirstButtonId + i;
            // A damaged scenario has a shown but disabled button, so both checks are needed to
            // count just those that can be chosen. The number is read from the entry at that
            // place, because button ids start again at kFirstButtonId on each page.
            if (dialog.IsItemShown(id) != 0 && dialog.IsItemEnabled(id) != 0) {
                numbers.push_back(dialog.GetEntry(CSelectScenarioDlg::GetCurrentPage(), i).number);
            }
        }
        return numbers;
    }

    static std::pair<int, int> FramePlace(CSelectScenarioDlg& dialog) {
        const CVisualObject* frame = dialog.GetPageRow().GetFrame();
        // A missing frame gives (-1, -1), so the comparison in the test fails plainly instead of
        // reading through a null pointer.
        return frame != nullptr ? std::pair{frame->x_, frame->y_} : std::pair{-1, -1};
    }

    // Must be declared before documents_, whose initializer asks it for its path. Members are
    // destroyed in reverse order, so the folder also outlasts the environment setting that names
    // it.
    fixtures::ScratchFolder scratch_;
    fixtures::ScopedEnv documents_{"XDG_DOCUMENTS_DIR", scratch_.path().string()};
    FiguresView view_;
    // The document points to the view and the active document points to the document, so these
    // three must keep this order.
    ViewDocument document_{&view_};
    ActiveDocument active_{&document_};
};

TEST_F(SelectScenarioDlgTest, BeforeAnEndingTheExtraScenariosAreAbsentAndTwoTabsShow) {
    WriteScenarios(0, 19);
    std::vector<int> first;
    std::vector<int> second;
    Push<CSelectScenarioDlg>([&](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(dialog.GetPageCount(), 2);
        EXPECT_EQ(dialog.GetPageRow().GetCount(), 2);
        // With two tabs the frames stand at x 36 and 206. With three they stand at 36, 168 and
        // 300, so click points depend on the page count.
        EXPECT_EQ(FramePlace(dialog), std::pair(36, 120));
        first = Offered(dialog);
        // The second tab: its frame stands at (206, 120), 120 x 40.
        keldtest::PushClick(206 + 60, 120 + 20);
    });
    // The click is handled after the step that pushed it, so the next step may read the dialog
    // only once the page has really changed.
    PushUntil<CSelectScenarioDlg>(
        [](CSelectScenarioDlg&) { return CSelectScenarioDlg::GetCurrentPage() == 1; });
    Push<CSelectScenarioDlg>([&](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(FramePlace(dialog), std::pair(206, 120));
        second = Offered(dialog);
        // The selection is a place on the page, not a scenario number: on this page place 0 is
        // scenario 10.
        EXPECT_EQ(dialog.GetSelected(), 0);
        dialog.NotifyCommand(CSelectScenarioDlg::kBackId);
    });
    EXPECT_EQ(RunScenarioChooser(), 30);
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Files 10 to 19 were all written, so the five numbers absent here are held back by the
    // missing ending mark alone.
    EXPECT_EQ(second, (std::vector<int>{10, 11, 13, 15, 18}));
    // The page is kept for the next visit.
    EXPECT_EQ(CSelectScenarioDlg::GetCurrentPage(), 1);
}

TEST_F(SelectScenarioDlgTest, AfterAnEndingEveryScenarioIsOfferedAndAThirdPageComesWithUserFiles) {
    options_.SetFlagBits(kEndingSeen, true);
    WriteScenarios(0, 19);
    // Numbers from 20 upwards fill the third page. Leaving out 20 to 22 shows that the page needs
    // no unbroken run of files.
    WriteScenarios(23, 24);
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(dialog.GetPageCount(), 3);
        EXPECT_EQ(FramePlace(dialog), std::pair(36, 120));
        keldtest::PushClick(300 + 60, 120 + 20);
    });
    PushUntil<CSelectScenarioDlg>(
        [](CSelectScenarioDlg&) { return CSelectScenarioDlg::GetCurrentPage() == 2; });
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(FramePlace(dialog), std::pair(300, 120));
        EXPECT_EQ(Offered(dialog), (std::vector<int>{23, 24}));
        // Tab 1 again: all ten of the second page.
        keldtest::PushClick(168 + 60, 120 + 20);
    });
    PushUntil<CSelectScenarioDlg>(
        [](CSelectScenarioDlg&) { return CSelectScenarioDlg::GetCurrentPage() == 1; });
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(Offered(dialog), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
        // Place 7 on the second page is scenario 10 + 7 = 17, and the chooser returns that number
        // rather than the place.
        dialog.NotifyCommand(CSelectScenarioDlg::kFirstButtonId + 7);
    });
    EXPECT_EQ(RunScenarioChooser(), 17);
}

TEST_F(SelectScenarioDlgTest, PointingAtAScenarioShowsItsTitleDescriptionAndOwnersWithoutAClick) {
    WriteScenarios(0, 9);
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(dialog.GetSelected(), 0);
        EXPECT_EQ(dialog.GetTitleObject()->GetSprite(), dialog.GetTitlePicture(0));
        // City 3 of scenario 0 belongs to (0 + 3) % 7 = 3, hence picture 3742.
        EXPECT_EQ(dialog.GetOwnerMap().GetMarker(3)->GetSprite()->GetPictureId(), 3739 + 3);
        EXPECT_EQ(dialog.GetOwnerMap().GetMarker(49), nullptr) << "no owner, no marker";
        // Button 1004 spans y 348-383.
        PushPointer(100, 360);
    });
    PushUntil<CSelectScenarioDlg>(
        [](CSelectScenarioDlg& dialog) { return dialog.GetSelected() == 4; });
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(dialog.GetTitleObject()->GetSprite(), dialog.GetTitlePicture(4));
        EXPECT_EQ(dialog.GetDescriptionObject()->GetSprite(), dialog.GetDescriptionPicture(4));
        for (int city : {0, 3, 10}) {
            SCOPED_TRACE(city);
            // For scenario 4 the owners of cities 0, 3 and 10 are 4, 0 and 0, so the pictures are
            // 3743, 3739 and 3739.
            EXPECT_EQ(dialog.GetOwnerMap().GetMarker(city)->GetSprite()->GetPictureId(),
                      3739 + (4 + city) % 7);
        }
        // Year 131 (day 520), month 6.
        const ScenarioEntry& entry = dialog.GetEntry(0, 4);
        EXPECT_EQ(entry.StartYear(), 131);
        EXPECT_EQ(entry.StartMonth(), 6);
        // A title glyph is 12 wide for each byte. The seven bytes of "1316 S4" and four further
        // bytes make 11, so the picture is 132 wide.
        EXPECT_EQ(dialog.GetTitlePicture(4)->GetWidth(),
                  12 * static_cast<int>(std::string("1316 S4").size() + 4));
        dialog.OnClose();
    });
    EXPECT_EQ(RunScenarioChooser(), 30) << "pointing chose nothing; cancel is back";
    // The whole run leaves one 1 and then one 0 in the view; moving to another scenario adds no
    // entry.
    EXPECT_EQ(view_.extras, (std::vector<int>{1, 0}));
}

// The map's extra part, and with it the last-added city's marker, shows
// once the first ending has been seen.
TEST_F(SelectScenarioDlgTest, TheMapsExtraPartFollowsTheFirstEndingMark) {
    WriteScenarios(0, 0);
    for (const bool seen : {false, true}) {
        SCOPED_TRACE(seen);
        // Both rounds read the same scenario file, so the mark alone decides whether the marker
        // appears. It is set before the run because each run opens a new dialog.
        options_.SetEndingMark(0, seen);
        Push<CSelectScenarioDlg>([seen](CSelectScenarioDlg& dialog) {
            EXPECT_EQ(dialog.GetOwnerMap().GetMarker(CStartupCityMap::kExtraCity) != nullptr, seen);
            dialog.NotifyCommand(CSelectScenarioDlg::kBackId);
        });
        EXPECT_EQ(RunScenarioChooser(), 30);
    }
}

TEST_F(SelectScenarioDlgTest, ThePageTabUnderThePointerExplainsItsPage) {
    options_.SetFlagBits(kEndingSeen, true);
    WriteScenarios(0, 0);
    // One file numbered 20 is enough to bring the third tab. The second page has no files here,
    // yet its tab still explains itself.
    WriteScenarios(20, 20);
    struct Case {
        int x, y;
        std::int32_t message;
    };
    // Tabs 2, 0 and 1 (frames 120 x 40 from their points).
    for (const Case& c : {Case{360, 140, 8299}, Case{96, 140, 7967}, Case{228, 140, 7968}}) {
        SCOPED_TRACE(c.message);
        Push<CSelectScenarioDlg>([c](CSelectScenarioDlg&) { PushPointer(c.x, c.y); });
        // Pointing does not turn the page, so the step waits for the explanation itself before the
        // dialog is left.
        PushUntil<CSelectScenarioDlg>(
            [c](CSelectScenarioDlg& dialog) { return dialog.IsExplanationShown(c.message, 1); });
        Push<CSelectScenarioDlg>(
            [](CSelectScenarioDlg& dialog) { dialog.NotifyCommand(CSelectScenarioDlg::kBackId); });
        EXPECT_EQ(RunScenarioChooser(), 30);
    }
}

TEST_F(SelectScenarioDlgTest, EveryWayOutAnswersItsResult) {
    WriteScenarios(0, 4);
    struct Case {
        int command;
        int result;
    };
    // Result 0 is a real choice, the first scenario, so a caller must tell the ways out by 30 and
    // -1 and not by testing for zero.
    for (const Case& c : {Case{1000, 0}, Case{1003, 3}, Case{1010, 30}, Case{1071, -1}}) {
        SCOPED_TRACE(c.command);
        Push<CSelectScenarioDlg>([c](CSelectScenarioDlg& dialog) {
            // An empty place answers nothing.
            dialog.NotifyCommand(1009);
            dialog.NotifyCommand(c.command);
        });
        EXPECT_EQ(RunScenarioChooser(), c.result);
    }
}

TEST_F(SelectScenarioDlgTest, APageWithoutReadableScenariosShowsNoButtons) {
    // Scenario 2's file is there but its head is short.
    WriteScenarios(0, 1);
    // Forty bytes end in the middle of the owner bytes, which run from 32 to 81.
    ASSERT_TRUE(fixtures::WriteRiffFile(ScenarioFileName(2), "QVSC",
                                        {{"head", std::vector<std::uint8_t>(40, 0)}}));
    // Opens straight on the second page, for which no file was written.
    CSelectScenarioDlg::SetCurrentPage(1);
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_TRUE(Offered(dialog).empty());
        EXPECT_EQ(dialog.GetSelected(), 0);
        // With nothing to show, the selection still reads 0 but its title picture is null, so a
        // selection does not prove that a picture exists.
        EXPECT_EQ(dialog.GetTitlePicture(0), nullptr);
        keldtest::PushClick(36 + 60, 120 + 20);
    });
    PushUntil<CSelectScenarioDlg>(
        [](CSelectScenarioDlg&) { return CSelectScenarioDlg::GetCurrentPage() == 0; });
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(Offered(dialog), (std::vector<int>{0, 1}));
        dialog.NotifyCommand(CSelectScenarioDlg::kBackId);
    });
    EXPECT_EQ(RunScenarioChooser(), 30);
}

// A scenario whose file was cut short is listed where it stands, as
// damaged: the player sees it is there, and a click on it chooses nothing.
TEST_F(SelectScenarioDlgTest, AScenarioCutShortIsListedAsDamagedAndCannotBeChosen) {
    WriteScenarios(0, 3);
    const fs::path cut = ScenarioFileName(2);
    // Halving the finished file leaves it in place under its own name, so the scenario is found
    // but cannot be read whole.
    fs::resize_file(cut, fs::file_size(cut) / 2);
    // Being constexpr, this can be used by value in the lambda below without a capture.
    constexpr int damaged = CSelectScenarioDlg::kFirstButtonId + 2;
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(dialog.GetEntry(0, 2).number, 2);
        EXPECT_NE(dialog.IsItemShown(damaged), 0);
        EXPECT_EQ(dialog.IsItemEnabled(damaged), 0);
        EXPECT_EQ(keldtest::ShownText(dialog.GetButton(damaged).GetCaption()),
                  FixedTextOf(FixedTextId::kScenarioDamaged));
        EXPECT_EQ(Offered(dialog), (std::vector<int>{0, 1, 3}));
        // The rows start at y 180 and are 42 apart, so this clicks at y 282, inside row 2.
        keldtest::PushClick(200, 180 + 42 * 2 + 18);
    });
    // No wait is needed, as the click should change nothing. Had it chosen the scenario, the run
    // would return 2 instead of kBackResult.
    Push<CSelectScenarioDlg>(
        [](CSelectScenarioDlg& dialog) { dialog.NotifyCommand(CSelectScenarioDlg::kBackId); });
    EXPECT_EQ(RunScenarioChooser(), CSelectScenarioDlg::kBackResult);
}

// Pointing at a damaged scenario's row shows, in place of the scenario
// shown before, why it cannot be chosen, naming the folder on a line of its
// own and the file on the next, and a map without owners; the next
// scenario pointed at shows again.
TEST_F(SelectScenarioDlgTest, PointingAtADamagedScenarioShowsWhyItCannotBeChosen) {
    WriteScenarios(0, 3);
    const fs::path cut = ScenarioFileName(2);
    fs::resize_file(cut, fs::file_size(cut) / 2);
    const std::string word = FixedTextOf(FixedTextId::kScenarioDamaged);
    // "資料夾 <folder> 中的", then "<file> 無法讀取，不能選擇。", a byte
    // of the text a glyph's width.
    const std::size_t folderLine = cut.parent_path().string().size() + 12;
    const std::size_t fileLine = cut.filename().string().size() + 19;
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(dialog.GetSelected(), 0);
        EXPECT_NE(dialog.GetOwnerMap().GetMarker(3), nullptr);
        // Button 1002 spans y 264-299.
        PushPointer(100, 280);
    });
    PushUntil<CSelectScenarioDlg>(
        [](CSelectScenarioDlg& dialog) { return dialog.GetSelected() == 2; });
    Push<CSelectScenarioDlg>([&](CSelectScenarioDlg& dialog) {
        const CSprite* title = dialog.GetTitlePicture(2);
        const CSprite* description = dialog.GetDescriptionPicture(2);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(dialog.GetTitleObject()->GetSprite(), title);
        EXPECT_EQ(dialog.GetDescriptionObject()->GetSprite(), description);
        // The row's word as the title, why as the two-line description.
        EXPECT_EQ(title->GetWidth(), 12 * static_cast<int>(word.size()));
        // The picture is as wide as its longer line at 8 for each byte. Which line that is depends
        // on the scratch folder's path, so the larger is taken.
        EXPECT_EQ(description->GetWidth(), 8 * static_cast<int>(std::max(folderLine, fileLine)));
        EXPECT_EQ(description->GetHeight(), 40);
        // Scenario 0 had put markers on the map, so each city is checked to prove that none of
        // them remains for the damaged one.
        for (int city = 0; city < CStartupCityMap::kCityCount; ++city) {
            // A marker taken off the map lies on no layer that is drawn.
            const CVisualObject* marker = dialog.GetOwnerMap().GetMarker(city);
            EXPECT_TRUE(marker == nullptr || marker->layer_ < 0) << city;
        }
        // Pointing selects the damaged row so that its reason can be shown, but this does not
        // enable its button.
        EXPECT_EQ(dialog.IsItemEnabled(CSelectScenarioDlg::kFirstButtonId + 2), 0);
        // Button 1003 spans y 306-341.
        PushPointer(100, 320);
    });
    PushUntil<CSelectScenarioDlg>(
        [](CSelectScenarioDlg& dialog) { return dialog.GetSelected() == 3; });
    Push<CSelectScenarioDlg>([](CSelectScenarioDlg& dialog) {
        EXPECT_EQ(dialog.GetDescriptionObject()->GetSprite(), dialog.GetDescriptionPicture(3));
        // The markers come back with a readable scenario: city 0 of scenario 3 belongs to (3 + 0)
        // % 7 = 3.
        EXPECT_EQ(dialog.GetOwnerMap().GetMarker(0)->GetSprite()->GetPictureId(), 3739 + 3);
        dialog.NotifyCommand(CSelectScenarioDlg::kBackId);
    });
    EXPECT_EQ(RunScenarioChooser(), CSelectScenarioDlg::kBackResult);
}

}  // namespace
