// The program's start played end to end: a new game set up from the start
// menu, saved from the map and loaded again in the next run, and start-up
// picture archives that are damaged or missing.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/front/save_load_dlg.h"
#include "app/front/startup_main_dlg.h"
#include "app/shell/startup_view.h"
#include "app/shell/title_view.h"
#include "commands/phase/command_phase.h"
#include "framework/picture_bank.h"
#include "game/messages/message_engine.h"
#include "game/world/files/save_file.h"
#include "game/world/records/force_data.h"
#include "game/world/records/user_data_paths.h"
#include "map/view/keld_main_dlg.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "ui/dialogs/function_menu_dlg.h"
#include "ui/dialogs/text_entry_frame.h"
#include "ui/dialogs/yes_no_edit_dlg.h"

namespace apptest {
namespace {

TEST_F(EndToEnd, ANewGameIsSetUpStartedSavedAndLoadedAgainInTheNextRun) {
    // ---- The first run: a new game, saved, then the close box. ----
    CForceData* chosen = nullptr;
    int setUpFunds = -1;
    bool saved = false;
    bool playing = false;
    Player first;
    AddTitle(first);
    AddNewGame(first, chosen);
    first.Add(
        "the new game set up", SceneFinished,
        [&] {
            ASSERT_NE(chosen, nullptr);
            setUpFunds = chosen->GetTopForce()->GetFunds();
        },
        1);
    // A new game's play opens with a turn's calendar, whose updates (the
    // officers' pay among them) change the realm's funds before the
    // player's first turn; a loaded one would go on with the world as it
    // stands. The save from the panel's function menu.
    first.Add("the new game playing", TurnWaitsOnTheMap, [&] {
        playing = true;
        ASSERT_NE(chosen, nullptr);
        EXPECT_NE(chosen->IsPlayerForce(), 0);
        EXPECT_EQ(chosen->GetPlayerNumber(), 0);
        EXPECT_NE(chosen->GetTopForce()->GetFunds(), setUpFunds) << "the turn's calendar ran";
        Click(Panel(), CKeldMainDlg::kFunctionButton);
    });
    first.Meets(kNarrations);
    first.Add(
        "the function menu", [] { return Active<CFunctionMenuDlg>() != nullptr; },
        [] { ChooseEntry<CFunctionMenuDlg>(kSaveFunction); });
    first.Add(
        "the save screen",
        [] {
            auto* screen = Active<CSaveLoadDlg>();
            return screen != nullptr && screen->GetMode() == CSaveLoadDlg::kModeSave;
        },
        [] {
            auto& screen = *Active<CSaveLoadDlg>();
            EXPECT_EQ(LayoutOf(&screen), CSaveLoadDlg::kLayoutId);
            ASSERT_EQ(screen.GetPage(), 0);
            Click(screen, CSaveLoadDlg::kFirstSlotId + kSlot);
        });
    first.Add(
        "the note's entry", [] { return Active<CYesNoEditDlg>() != nullptr; },
        [] { PushText(kNote); });
    first.Add(
        "the note typed", [] { return Active<CYesNoEditDlg>() != nullptr; },
        [] { Click(*ActiveDialog(), TextEntryFrame::kAcceptId); });
    first.Add("the game saved", TurnWaitsOnTheMap, [&] {
        saved = !Document()->IsModified();
        PushCloseBox();
    });
    AddCloseBox(first, "after the save");

    EXPECT_EQ(RunProgram(first), 0);
    EXPECT_TRUE(first.Done()) << "taken: " << first.Taken().size();
    EXPECT_TRUE(playing);
    EXPECT_TRUE(saved);
    std::vector<std::uint8_t> stream;
    ASSERT_TRUE(ReadSaveFile(GetSaveSlotPath(kSlot), stream));
    SaveHeader header;
    ASSERT_TRUE(ReadSaveHeader(header, kSlot));
    EXPECT_STREQ(header.name, kNote);
    EndProgram();
    ExpectClosedWithTheQuestion();

    // ---- The second run in the same folders: the save loaded. ----
    logoShown_ = false;
    logoPixel_ = false;
    probeClock_.probe = nullptr;
    std::vector<std::uint8_t> loaded;
    std::vector<std::uint8_t> resumed;
    Player second;
    AddTitle(second);
    AddStartupLoad(second);
    // The world as the load left it, before the play takes a step.
    second.Add(
        "the saved game loaded", SceneFinished, [&] { SaveTablesToBuffer(loaded, kNote); }, 1);
    // The loaded game goes on in the saved turn of the player, no new
    // turn's calendar run over its world.
    second.Add(
        "the loaded game's turn", [] { return TurnWaitsOnTheMap() && WaitingPhase()->IsResumed(); },
        [&] {
            SaveTablesToBuffer(resumed, kNote);
            PushCloseBox();
        });
    AddCloseBox(second, "after the load");

    PlayThrough(second);
    ExpectClosedWithTheQuestion();
    ASSERT_EQ(loaded.size(), stream.size());
    EXPECT_TRUE(loaded == stream) << "the loaded world's save stream is the saved one";
    EXPECT_TRUE(resumed == stream) << "the saved world in the loaded game's turn";
}

// A picture archive of the start-up screens that is empty, missing or cut
// short leaves its pictures out: the title is not waited on, the start menu
// comes and works, the archives beside the damaged one are loaded, and the
// program ends as always. The player's script bounds every wait, so a
// screen that waits for nothing fails the test instead of hanging it.
enum class ArchiveDamage { kEmpty, kMissing, kCut };

struct DamagedStartupArchive {
    const char* file;
    ArchiveDamage damage;
};

void PrintTo(const DamagedStartupArchive& archive, std::ostream* out) {
    static constexpr const char* kDamages[] = {"empty", "missing", "cut"};
    *out << archive.file << " " << kDamages[static_cast<int>(archive.damage)];
}

class EndToEndDamagedArchive : public EndToEnd,
                               public ::testing::WithParamInterface<DamagedStartupArchive> {};

TEST_P(EndToEndDamagedArchive, TheStartMenuComesWithoutItsPicturesAndQuits) {
    const DamagedStartupArchive& archive = GetParam();
    const std::filesystem::path demo(KELD_DEMO_DATA_DIR);
    fixtures::ScratchFolder data;
    LinkDemoDataBut(data.path(), archive.file);
    const std::string whole = fixtures::ReadText(demo / archive.file);
    ASSERT_GT(whole.size(), 64u);
    if (archive.damage == ArchiveDamage::kEmpty) {
        fixtures::WriteText(data / archive.file, "");
    } else if (archive.damage == ArchiveDamage::kCut) {
        fixtures::WriteText(data / archive.file, whole.substr(0, whole.size() / 2));
    }
    // Without the common pictures the game's own box cannot be drawn: the
    // quit question is the system's, answered yes here.
    const bool commonDamaged = std::string_view(archive.file) == "G_Common.qv";
    const bool startDamaged = std::string_view(archive.file) == "G_Start.qv";
    auto inBank = [](std::int32_t picture) {
        const PixelBuffer* buffer = GetImageBuffer(picture);
        return buffer != nullptr && buffer->bits != nullptr;
    };
    Player player;
    // A title with a picture left to show waits for its click, as always.
    player.Add(
        "the title or the start menu",
        [] { return PaneIs<CTitleView>() || Showing(CStartupMainDlg::kLayoutId); },
        [inBank] {
            // One with nothing to show is passed by itself; were it waited
            // on, the start menu would never come.
            if (PaneIs<CTitleView>() && inBank(CTitleView::kBackground)) {
                ClickScreen(512, 384);
            }
        });
    player.Add(
        "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [this, commonDamaged, startDamaged, inBank] {
            EXPECT_TRUE(PaneIs<CStartupView>()) << "the menu stands over the start-up view";
            if (commonDamaged) {
                app_->answer = platform::IDYES;
                questions_ = {FormatMessageText(kQuitMessage)};
            } else {
                EXPECT_TRUE(inBank(0)) << "the common pictures are loaded";
            }
            if (!startDamaged) {
                EXPECT_TRUE(inBank(CStartupMainDlg::kFirstButtonPicture))
                    << "the start-up view's own pictures are loaded";
            }
            Click(*ActiveDialog(), CStartupMainDlg::kQuitId);
        });
    if (!commonDamaged) {
        AddCloseBox(player, "after the menu's quit");
    }
    PlayThrough(player, data.path());
    if (commonDamaged) {
        EXPECT_EQ(asked_, questions_);
    } else {
        ExpectClosedWithTheQuestion();
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartupArchives, EndToEndDamagedArchive,
    ::testing::Values(DamagedStartupArchive{"G_Title.qv", ArchiveDamage::kEmpty},
                      DamagedStartupArchive{"G_Title.qv", ArchiveDamage::kMissing},
                      DamagedStartupArchive{"G_Title.qv", ArchiveDamage::kCut},
                      DamagedStartupArchive{"G_Start.qv", ArchiveDamage::kEmpty},
                      DamagedStartupArchive{"G_LocalS.qv", ArchiveDamage::kMissing},
                      DamagedStartupArchive{"G_Common.qv", ArchiveDamage::kCut}));

}  // namespace
}  // namespace apptest
