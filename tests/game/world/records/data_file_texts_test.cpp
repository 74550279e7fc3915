#include "game/world/records/data_file_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage950.h"
#include "platform/diagnostics.h"
#include "platform/service.h"
#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

class DiagnosticTexts : public platform::IDiagnosticSink {
public:
    void Report(const platform::Diagnostic& d) override { texts.push_back(d.text); }
    std::vector<std::string> texts;
};

std::string Cp950(const std::string& utf8) {
    return platform::Utf8ToCp950(utf8).value_or("(not code page 950)");
}

// The box names the folder in code page 950 whatever its path holds: what
// the code page lacks shows as "?", the rest as it is, and then the exact
// path is told on the diagnostics channel; a path the code page can show
// is shown whole and nothing is told.
TEST(DataFileTexts, TheFolderIsNamedInCodePage950WithTheExactPathToldWhenItCannotBe) {
    struct Case {
        std::string folder;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/p/遊戲/data", "/home/p/遊戲/data"},
        {"/home/zoë/data", "/home/zo?/data"},
        {"/資料/zoë/遊戲", "/資料/zo?/遊戲"},
        {"/d/\xF0\x9F\x8E\xAEx", "/d/?x"},
        // Bytes of no UTF-8 character, one "?" each; the byte after a cut
        // character is kept.
        {"/d/a\xFF\xFE.b", "/d/a??.b"},
        {"/d/\xC3(", "/d/?("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        DiagnosticTexts diagnostics;
        platform::ScopedService<platform::IDiagnosticSink> use(diagnostics);
        EXPECT_EQ(DataFileUnreadableText(c.folder, "G_Main.qv"),
                  Cp950(std::string("無法從資料夾 ") + c.shown + " 讀取 G_Main.qv。"));
        EXPECT_EQ(DataFolderMissingText(c.folder),
                  Cp950(std::string("找不到遊戲資料的資料夾 ") + c.shown + "。"));
        const bool exact = c.folder == c.shown;
        if (exact) {
            EXPECT_TRUE(diagnostics.texts.empty());
        } else {
            ASSERT_EQ(diagnostics.texts.size(), 2u);
            for (const std::string& text : diagnostics.texts) {
                EXPECT_NE(text.find(c.folder), std::string::npos) << text;
            }
        }
    }
}

// A file found wanting is named damaged when it is in the folder and opens
// (its name matched ignoring case, as the game looks it up), and as one
// that cannot be read when it is not there or is no file.
TEST(DataFileTexts, AFileThatIsThereIsDamagedAndOneThatIsNotCannotBeRead) {
    const fixtures::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    fixtures::WriteBytes((folder / "g_main.QV").string(), {1, 2, 3});
    std::filesystem::create_directory(folder / "G_Land.qv");
    struct Case {
        const char* file;
        bool damaged;
    };
    const Case cases[] = {{"G_Main.qv", true}, {"G_Mask.qv", false}, {"G_Land.qv", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(DataFileFaultText(folder, c.file),
                  c.damaged ? Cp950("資料夾 " + folder.string() + " 中的 " + c.file + " 已損壞。")
                            : Cp950("無法從資料夾 " + folder.string() + " 讀取 " + c.file + "。"));
    }
}

// The chooser's line of an unreadable scenario's folder holds a folder
// that fits whole; a longer one shows its end behind "…", from the start
// of a folder where one starts in what fits, never from the second byte of
// a character, and the whole path is told on the diagnostics channel.
TEST(DataFileTexts, AScenariosFolderTooLongForItsLineShowsItsEnd) {
    // Lines of 24 bytes: "資料夾 " and " 中的" leave 12 for the folder.
    constexpr std::size_t kLine = 24;
    struct Case {
        const char* folder;
        const char* shown;
    };
    const Case cases[] = {
        {"/d/short", "/d/short"},
        {"/d/abcdefghi", "/d/abcdefghi"},
        {"/a/bcdefgh/ijkl", "…/ijkl"},
        {"/a/bcdefghijklmnop", "…ghijklmnop"},
        {"/資料/遊戲資料夾x", "…戲資料夾x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        DiagnosticTexts diagnostics;
        platform::ScopedService<platform::IDiagnosticSink> use(diagnostics);
        const std::string text = ScenarioUnreadableText(c.folder, "D_Sce003.qv", kLine);
        EXPECT_EQ(text, Cp950(std::string("資料夾 ") + c.shown +
                              " 中的\nD_Sce003.qv 無法讀取，不能選擇。"));
        EXPECT_LE(text.find('\n'), kLine);
        if (std::string_view(c.folder) == c.shown) {
            EXPECT_TRUE(diagnostics.texts.empty());
        } else {
            ASSERT_EQ(diagnostics.texts.size(), 1u);
            EXPECT_NE(diagnostics.texts[0].find(c.folder), std::string::npos);
        }
    }
}

}  // namespace
