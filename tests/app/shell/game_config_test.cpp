/*
 * Runs the options store against a real ini file in a scratch folder: defaults, clamping, what a
 * save keeps, and the bits packed into FlagData and ArtData. A typical test writes the file's
 * text, loads it, and checks the values, the file or the diagnostics that were reported. Put
 * changes a value in memory only, whereas the position setters write to the file at once. Two
 * tests go through the options service: one with the store installed there, one with nothing
 * installed.
 */
#include "app/shell/game_config.h"

#include <limits.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/diagnostics.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadText;
using fixtures::ScratchFolder;
using fixtures::WriteText;

class RecordingSink : public platform::IDiagnosticSink {
public:
    void Report(const platform::Diagnostic& diagnostic) override { reports.push_back(diagnostic); }
    std::vector<platform::Diagnostic> reports;
};

class GameConfig : public ::testing::Test {
protected:
    // The order of the members matters: the path needs the folder, the store needs the path, and
    // the service needs the sink. They are destroyed in reverse, so the sink is uninstalled before
    // it goes away.
    ScratchFolder scratch;
    fs::path file = scratch / "Keld" / "Keld.ini";
    CGameConfig config{platform::ProfileStore(file)};
    RecordingSink sink;
    platform::ScopedService<platform::IDiagnosticSink> useSink{sink};
};

// The keys stand in the order in which they are saved. FlagData's 7681 is the 0x1E01 that later
// tests expect as its default.
constexpr const char* kDefaultSection =
    "[Configs]\n"
    "MessageSpeed=1\nGameSpeed=1\nGameReport=1\nGameReportDlg=2\nJumpList=0\n"
    "FullScreen=1\nPlayBGM=1\nPlaySound=1\nPlayMovie=1\nSvLdPage=0\n"
    "YNPositionX=-1\nYNPositionY=-1\nKakuninPositionX=-1\nKakuninPositionY=-1\n"
    "AppPositionX=0\nAppPositionY=0\nFlagData=7681\nArtData=0\n";

TEST_F(GameConfig, FirstRunSavesAllEighteenKeysWithTheirDefaults) {
    // The file does not exist yet; that counts as a first run, not as a failure, so nothing is
    // reported.
    config.Load();
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(ReadText(file), kDefaultSection);
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(GameConfig, LoadClampsTheRangedOptionsAndKeepsTheRest) {
    struct Case {
        const char* key;
        const char* stored;
        GameOption option;
        int32_t loaded;
    };
    // SvLdPage is held to 0 to 7, so -3 loads as 0 and 8 as 7. Positions and FlagData are not
    // clamped: -5000 and the largest 32-bit int come back as stored.
    const Case cases[] = {
        {"FullScreen", "5", GameOption::kFullScreen, 1},
        {"SvLdPage", "-3", GameOption::kSvLdPage, 0},
        {"SvLdPage", "8", GameOption::kSvLdPage, 7},
        {"MessageSpeed", "9", GameOption::kMessageSpeed, 2},
        {"GameReportDlg", "-1", GameOption::kGameReportDlg, 0},
        {"PlayMovie", "0", GameOption::kPlayMovie, 0},
        {"YNPositionX", "-5000", GameOption::kYNPositionX, -5000},
        {"AppPositionY", "2147483647", GameOption::kAppPositionY, 2147483647},
        {"FlagData", "-1", GameOption::kFlagData, -1},
        // Missing in effect: not a number, or out of the int range.
        {"GameSpeed", "fast", GameOption::kGameSpeed, 1},
        {"KakuninPositionY", "99999999999", GameOption::kKakuninPositionY, -1},
    };
    for (const Case& c : cases) {
        // A new store for each case, so that no value loaded by the case before can pass for this
        // one's.
        CGameConfig fresh{platform::ProfileStore(file)};
        WriteText(file, std::string("[Configs]\n") + c.key + "=" + c.stored + "\n");
        fresh.Load();
        EXPECT_EQ(fresh.Get(c.option), c.loaded) << c.key << "=" << c.stored;
        // A key absent from the file loads as its default, here 2, unless the case itself stores
        // this option.
        EXPECT_EQ(fresh.Get(GameOption::kGameReportDlg),
                  c.option == GameOption::kGameReportDlg ? c.loaded : 2);
    }
}

TEST_F(GameConfig, UnreadableFileKeepsTheValuesAndIsReported) {
    // A folder at the file's path makes reading fail, which is treated differently from a missing
    // file.
    fs::create_directories(file);
    // 2 differs from JumpList's default of 0, so the check tells a kept value from one reset to
    // its default.
    config.Put(GameOption::kJumpList, 2);
    config.Load();
    EXPECT_EQ(config.Get(GameOption::kJumpList), 2);
    EXPECT_EQ(config.Get(GameOption::kFlagData), 0x1E01);
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].category, "options");
}

TEST_F(GameConfig, FileThatBecomesUnreadableDuringALoadKeepsEveryValue) {
    // Every option stored at a value other than its default, then a long
    // section so that each reading of the file takes a while.
    std::string text = "[Configs]\n";
    for (const GameOptionInfo& info : kGameOptionTable) {
        // A default of 0 is stored as 1 and any other default as 0, so comparing with the default
        // shows whether an option was loaded.
        text += std::string(info.key) + "=" + std::to_string(info.defaultValue == 0 ? 1 : 0) + "\n";
    }
    text += "[Padding]\n";
    const std::string line = "Pad=" + std::string(1000, 'x') + "\n";
    // The padding stops just short of 1,000,000 bytes; the 200,000 appended later take the file to
    // about 1.2 million.
    while (text.size() + line.size() < 1000 * 1000) {
        text += line;
    }
    WriteText(file, text);

    // Once the file has been read through for the first time, it grows
    // past what a settings file may be, so every later reading fails.
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // This event comes when a read-only handle is closed, so the first finished reading triggers
    // it and the grower's own append does not. The watch must be in place before Load, or that
    // reading would be missed.
    ASSERT_GE(inotify_add_watch(watch, file.c_str(), IN_CLOSE_NOWRITE), 0);
    std::thread grower([&] {
        // The buffer is aligned for the event structure and has room for the longest file name.
        // The read blocks until an event arrives.
        alignas(inotify_event) char event[sizeof(inotify_event) + NAME_MAX + 1];
        if (read(watch, event, sizeof event) > 0) {
            std::ofstream(file, std::ios::binary | std::ios::app) << std::string(200 * 1000, 'x');
        }
    });
    config.Load();
    // Joined before the watch is closed, because the thread reads from it.
    grower.join();
    close(watch);

    bool anyLoaded = false;
    bool allLoaded = true;
    for (size_t i = 0; i < kGameOptionTable.size(); ++i) {
        // The cast relies on the table listing the options in the order of the enum.
        const int32_t value = config.Get(static_cast<GameOption>(i));
        const bool loaded = value != kGameOptionTable[i].defaultValue;
        anyLoaded = anyLoaded || loaded;
        allLoaded = allLoaded && loaded;
    }
    // The file usually fails part way; a load that outran the growth is
    // complete and reports nothing.
    if (sink.reports.empty()) {
        EXPECT_TRUE(allLoaded);
    } else {
        EXPECT_FALSE(anyLoaded) << "a failed load keeps every value as it was";
    }
}

TEST_F(GameConfig, SaveKeepsOtherKeysAndSectionsAndReportsAFailure) {
    WriteText(file, "[Window]\nPlayBGM=5\n[Configs]\nMine=3\nPlayBGM=0\n");
    config.Load();
    // The PlayBGM=5 under [Window] is ignored; the value comes from [Configs].
    EXPECT_EQ(config.Get(GameOption::kPlayBGM), 0);
    config.SetPlayMovie(0);
    ASSERT_TRUE(config.Save());
    const std::string text = ReadText(file);
    // Searching backwards from position 0 can match only at the start, so this checks that the old
    // text is still an unchanged prefix and new keys come after it.
    EXPECT_EQ(text.rfind("[Window]\nPlayBGM=5\n[Configs]\nMine=3\nPlayBGM=0\n", 0), 0u) << text;
    EXPECT_NE(text.find("PlayMovie=0\n"), std::string::npos);
    EXPECT_TRUE(sink.reports.empty());

    // A folder in the file's place: nothing is stored, and the caller and the
    // diagnostics channel hear of it.
    fs::remove(file);
    fs::create_directories(file);
    EXPECT_FALSE(config.Save());
    EXPECT_FALSE(config.SetAppPosition(10, 20));
    // One report for the failed Save and one for SetAppPosition, which tries to write without a
    // Save.
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_NE(sink.reports[0].text.find("Keld.ini"), std::string::npos) << sink.reports[0].text;
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(GameConfig, PositionsAreWrittenAtOnceAsAPair) {
    WriteText(file, "[Configs]\nYNPositionX=4\n");
    ASSERT_TRUE(config.SetYNPosition(-7, 300));
    ASSERT_TRUE(config.SetKakuninPosition(1, 2));
    // YNPositionX is replaced where it stood and the other three keys are added after it. The
    // remaining options are not written, as no Save was called.
    EXPECT_EQ(
        ReadText(file),
        "[Configs]\nYNPositionX=-7\nYNPositionY=300\nKakuninPositionX=1\nKakuninPositionY=2\n");
}

TEST_F(GameConfig, SwitchesStoreOneForAnyNonZeroFlag) {
    EXPECT_EQ(config.SetPlayBGM(5), 1);
    EXPECT_EQ(config.SetPlaySound(0), 0);
    EXPECT_EQ(config.SetPlayMovie(-1), 1);
    EXPECT_EQ(config.Get(GameOption::kPlaySound), 0);
}

TEST_F(GameConfig, EndingMarksAreBitsTwoToSixForIndexesZeroToFour) {
    config.Put(GameOption::kFlagData, 0);
    for (int index = 0; index <= 4; ++index) {
        EXPECT_FALSE(config.TestEndingMark(index));
        // The marks add up and the whole flag word is returned: 4 for index 0, 4 + 8 = 12 for
        // index 1, up to 124 = 0x7C for index 4.
        EXPECT_EQ(config.SetEndingMark(index, true), (8 << index) - 4) << index;
        EXPECT_TRUE(config.TestEndingMark(index));
    }
    // Index 2 is bit 4, 0x10, so 0x7C becomes 0x6C.
    EXPECT_EQ(config.SetEndingMark(2, false), 0x7C & ~0x10);
    for (int index : {-1, 5, 31}) {
        // An index out of range returns 0, not the flag word, and changes nothing, as the check
        // after the loop confirms.
        EXPECT_EQ(config.SetEndingMark(index, true), 0) << index;
        EXPECT_FALSE(config.TestEndingMark(index)) << index;
    }
    EXPECT_EQ(config.Get(GameOption::kFlagData), 0x7C & ~0x10);
    EXPECT_EQ(config.SetFlagBits(0x2, true), 0x6E);
}

// The ending sequence marks the options service installed: the realm of
// city 45 + n with bit n + 2, an ending seen with bit 1.
TEST_F(GameConfig, EndingSequenceMarksTheInstalledOptions) {
    platform::ScopedService<IGameOptions> use(config);
    config.Put(GameOption::kFlagData, 0x1000);
    // Index 3 is bit 5, 0x20, added to the 0x1000 already there; that unrelated bit must survive
    // all the calls below.
    EXPECT_EQ(SetConfigFlag(3, true), 0x1020);
    EXPECT_EQ(SetConfigFlag(5, true), 0);
    EXPECT_EQ(SetConfigFlag(-1, true), 0);
    SetEndingFlag(true);
    EXPECT_EQ(config.Get(GameOption::kFlagData), 0x1022);
    EXPECT_EQ(SetConfigFlag(3, false), 0x1002);
    SetEndingFlag(false);
    EXPECT_EQ(config.Get(GameOption::kFlagData), 0x1000);
}

TEST_F(GameConfig, DisplayFlagsThirteenToEighteenAreSetOnlyByOne) {
    config.Put(GameOption::kFlagData, 0);
    for (int bit = 13; bit <= 18; ++bit) {
        EXPECT_EQ(config.SetFlag(bit, 1), 1 << bit) << bit;
        EXPECT_TRUE(config.TestFlag(bit));
        // Any value but 1 clears the flag, even another non-zero one. The result is 0 because no
        // other bit is set.
        EXPECT_EQ(config.SetFlag(bit, 2), 0) << bit;
        EXPECT_FALSE(config.TestFlag(bit));
        // Set again so that the clearing by 0 has something to clear; the word must also be back
        // at 0 for the next bit's check.
        config.SetFlag(bit, 1);
        EXPECT_EQ(config.SetFlag(bit, 0), 0);
    }
    // With all bits set, a false from TestFlag can come only from the range check. Bits 12 and 19
    // lie just outside the range.
    config.Put(GameOption::kFlagData, -1);
    for (int bit : {0, 12, 19}) {
        EXPECT_FALSE(config.TestFlag(bit)) << bit;
        EXPECT_EQ(config.SetFlag(bit, 0), 0) << bit;
    }
    EXPECT_EQ(config.Get(GameOption::kFlagData), -1);
}

TEST_F(GameConfig, SeenMoviesAreTwoToSeventeenOnly) {
    config.Put(GameOption::kArtData, -1);
    EXPECT_FALSE(config.TestArt(1));
    EXPECT_FALSE(config.TestArt(18));
    EXPECT_TRUE(config.TestArt(2));
    EXPECT_TRUE(config.TestArt(17));
    config.Put(GameOption::kArtData, 0);
    // Movie n is bit n - 2: movie 2 gives 1, and movie 17 gives bit 15, 32768.
    EXPECT_EQ(config.SetArt(2, true), 1);
    EXPECT_EQ(config.SetArt(17, true), 1 | (1 << 15));
    EXPECT_EQ(config.SetArt(18, true), 0);
    EXPECT_EQ(config.SetArt(1, true), 0);
    // The refused calls above returned 0 but left the word alone: clearing movie 2 still leaves
    // movie 17's bit.
    EXPECT_EQ(config.SetArt(2, false), 1 << 15);
}

TEST(NullGameOptions, GiveTheDefaultsAndKeepNothing) {
    IGameOptions& options = platform::Service<IGameOptions>::Get();
    EXPECT_EQ(options.Get(GameOption::kFlagData), 0x1E01);
    // Bit 0x80 is not in the default 0x1E01, so the unchanged result shows that the change was
    // dropped.
    EXPECT_EQ(options.SetFlagBits(0x80, true), 0x1E01);
    EXPECT_EQ(options.Get(GameOption::kGameReportDlg), 2);
    EXPECT_FALSE(options.Save());
}

}  // namespace
