// The fixture of the end-to-end tests: the whole program run over the demo
// data (or a scratch copy of it with a scenario arranged for the test, and
// saves written before the run by the game's own writer) with a fake
// clock and a scratch user folder, played by a Player; the front end's
// steps every run takes (the title, a new game, a load, the close box); and
// the checks on what the screen shows.

#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "framework/pump_pass_hook.h"
#include "game/world/files/save_file.h"
#include "game/world/files/scenario_file.h"
#include "platform/service.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/app/shell/end_to_end_player.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/ui/shown_text.h"
#include "ui/pictures/common_pictures.h"

class CDIB;
class CForceData;
class CKeldDlg;
class CTextBase;
class CVisualObject;

namespace apptest {

// The note typed for the save.
constexpr const char* kNote = "e2enote";
constexpr int kSlot = 1;
constexpr std::uint32_t kLeaveChangedGameMessage = 7930;
constexpr std::uint32_t kQuitMessage = 7931;

// The application, which also notes the questions it asks before the
// game's own box asks them.
class E2EApp : public TestApp {
public:
    using TestApp::TestApp;
    int DoMessageBox(const std::string& text, std::uint32_t type, std::uint32_t helpId) override {
        asked.push_back(text);
        return TestApp::DoMessageBox(text, type, helpId);
    }
    std::vector<std::string> asked;
};

// The start-up scene has finished and the play it leads to has not begun:
// the world is as the new game's set-up or the load left it. Which play
// follows, the screens after it show.
bool SceneFinished();

// A picture that must show at a point nothing covers.
struct UncoveredPicture {
    std::int32_t picture;
    std::uint32_t flags;
    int left, top;
    int x, y;
};

void ExpectPicturesShown(const char* where, std::initializer_list<UncoveredPicture> pictures);

using keldtest::ShownText;

// The object is drawn and nothing covers it: wherever its sprite hides what
// lies under it (the same pixel over black and over white), the screen
// shows that pixel. Looked at every other pixel of its place.
void ExpectDrawnUncovered(const char* what, const CVisualObject* object);

// The words the object draws stand inside the plate it draws under them,
// about its middle: drawn alone, every row where something differs from
// the row's most common pixel (the words, a few columns in from the ends)
// is a row whose most common pixel the plate covers, and the rows of the
// words are centred on the plate's within 4 pixels.
void ExpectWordsInsideTheirPlate(const char* what, const CVisualObject* object);

// The first and the last screen row where the object, drawn alone, hides
// what lies under it; {-1, -1} when it hides nothing.
std::pair<int, int> DrawnRows(const CVisualObject* object);

// The object of |dialog| that shows |sprite|; null when none does.
CVisualObject* ObjectOf(CKeldDlg& dialog, const CDIB* sprite);

// Fills |folder| with links to the demo data's files but |file|.
void LinkDemoDataBut(const std::filesystem::path& folder, std::string_view file);

// Fills |folder| with the demo data, its scenario |n| built as the demo's
// writer builds it, then changed by |arrange| before the project's scenario
// writer writes it.
void WriteArrangedScenario(const std::filesystem::path& folder, int n,
                           const std::function<void()>& arrange);

// The generator's seed when the process starts: every run, and the set-up
// before it, plays the world this seed deals, whatever ran before it in the
// same process.
constexpr int kStartSeed = 1;

class EndToEnd : public KeldAppTest {
protected:
    void SetUp() override {
        KeldAppTest::SetUp();
        savedSeed_ = game_grand();
        game_srand(kStartSeed);
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        WriteSettings("PlayMovie=0\nFullScreen=0\n");
    }
    void TearDown() override {
        VwSetPumpPassHook({});
        probeClock_.probe = nullptr;
        KeldAppTest::TearDown();
        game_srand(savedSeed_);
    }

    // One run of the program to its end: its exit status. The run plays the
    // world the start's seed deals, whatever the test's set-up drew.
    int RunProgram(Player& player,
                   const std::filesystem::path& data = std::filesystem::path(KELD_DEMO_DATA_DIR)) {
        game_srand(kStartSeed);
        SetInstalledDataFolder(data);
        app_ = std::make_unique<E2EApp>(data, Settings(), log_);
        started_ = app_->InitInstance();
        EXPECT_TRUE(started_) << "status " << app_->GetStartStatus();
        if (!started_) {
            return -1;
        }
        VwSetPumpPassHook([&player] { player.OnPass(); });
        // A run that outlasts the player's bound has failed its test; the
        // bound's exception ends it here, and what it leaves goes as any
        // run's does.
        int status = -1;
        try {
            status = app_->Run();
        } catch (const fixtures::RunawayLoop&) {
        }
        VwSetPumpPassHook({});
        started_ = false;
        return status;
    }
    // What the program leaves behind goes as the end of a process takes it.
    void EndProgram() {
        asked_ = static_cast<E2EApp&>(*app_).asked;
        app_.reset();
        platform::sys::Shutdown();
        ResetCommonPicturesReady();
    }

    // The program played to its end by |player| over the |data| folder: a
    // clean exit with every step taken, then what it leaves behind goes.
    void PlayThrough(Player& player, const std::filesystem::path& data =
                                         std::filesystem::path(KELD_DEMO_DATA_DIR)) {
        EXPECT_EQ(RunProgram(player, data), 0);
        EXPECT_TRUE(player.Done()) << "taken: " << player.Taken().size();
        EndProgram();
    }

    // The title shows its picture and goes on at a click.
    static void AddTitle(Player& player);
    // The start menu's new game on the demo scenario of number |scenario|
    // (the chooser's row of that scenario) with |wanted|
    // (the first force of the list when null) chosen as the player's, up to
    // the confirmation's start.
    static void AddNewGame(Player& player, CForceData*& chosen, int scenario = 0,
                           const CForceData* wanted = nullptr);
    // The start menu's load, and on the load screen the save of |kSlot|
    // under its note |kNote|.
    static void AddStartupLoad(Player& player);
    // The close box's question answered yes; the logo is looked for while
    // the close waits for it.
    void AddCloseBox(Player& player, const char* when);
    // The close question was the last the program asked; |endedTurns| end-turn
    // questions came before it.
    void ExpectClosedWithTheQuestion(std::size_t endedTurns = 0) {
        ASSERT_EQ(asked_.size(), endedTurns + 1);
        ASSERT_EQ(questions_.size(), 2u);
        EXPECT_TRUE(asked_.back() == questions_[0] || asked_.back() == questions_[1])
            << asked_.back();
        EXPECT_TRUE(logoShown_) << "the logo shows while the close waits";
        EXPECT_TRUE(logoPixel_) << "the logo's picture on the screen";
    }

    ProbeClock probeClock_;
    platform::ScopedService<platform::Clock> useProbeClock_{probeClock_};
    fixtures::FixedSaveClock saveClock_;
    platform::ScopedService<ISaveClock> useSaveClock_{saveClock_};
    std::vector<std::string> asked_;
    std::vector<std::string> questions_;
    bool logoShown_ = false;
    bool logoPixel_ = false;
    int savedSeed_ = 0;
};

}  // namespace apptest
