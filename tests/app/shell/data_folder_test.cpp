#include "app/shell/data_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/media/media_manager.h"
#include "app/media/sound_device.h"
#include "framework/game_doc.h"
#include "framework/mem_dib.h"
#include "game/messages/message_engine.h"
#include "game/world/files/scenario_file.h"
#include "platform/codepage950.h"
#include "platform/file_lookup.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ScopedEnv;

TEST(DataFolder, TheOptionThenTheVariableThenTheBuiltDemoData) {
    struct Case {
        const char* option;
        std::optional<std::string> variable;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/data/option", "/data/variable", "/data/option"},
        {"", "/data/variable", "/data/variable"},
        {"", "", BuiltDemoDataFolder()},
        {"", std::nullopt, BuiltDemoDataFolder()},
        {"relative", std::nullopt, "relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ScopedEnv variable("KELD_DATA", c.variable);
        EXPECT_EQ(FindDataFolder(c.option), c.expected);
    }
    EXPECT_EQ(BuiltDemoDataFolder().filename(), "demo_data");
}

// A code page 950 name as the file system spells it.
fs::path SpelledOnDisk(const char* cp950) {
    return platform::Cp950ToUtf8(cp950).value_or("");
}

// A 16-bit picture of 64 x 48 as a BMP file.
std::string BackgroundBytes() {
    CMemDIB picture;
    std::ostringstream bytes;
    EXPECT_TRUE(picture.Create(16, 64, -48, nullptr, true) && picture.Write(bytes));
    return bytes.str();
}

// A message archive of one text.
std::string ArchiveBytes() {
    std::vector<fixtures::MessageCode> texts(1);
    texts[0].Text("text").End();
    const std::vector<std::uint8_t> archive = fixtures::BuildMessageArchive(texts);
    return {archive.begin(), archive.end()};
}

// Every way the program looks a data file up goes through the one lookup:
// a name in code page 950 finds the file its characters name on disk, in
// UTF-8 and in another case. 許 (0xB3 0x5C) has a backslash for its second
// byte. The scenario and message-archive names are the game's own, all
// ASCII: those files are found in another case.
TEST(DataFileLookups, EachFindsTheFileTheGamesNameMeans) {
    struct Case {
        const char* what;
        // The file as the disk spells it, inside the data folder.
        fs::path onDisk;
        std::string bytes;
        // Whether the lookup, asked for the game's name, reached |file| in
        // |folder|.
        std::function<bool(const fs::path& folder, const fs::path& file)> finds;
    };
    const std::vector<Case> cases = {
        {"pictures, fonts and faces", SpelledOnDisk("G_\xB3\x5C.qv"), "x",
         [](const fs::path& folder, const fs::path& file) {
             SetInstalledDataFolder(folder);
             return GetDataFilePath("g_\xB3\x5C.QV") == file;
         }},
        {"the media manager's sounds", fs::path("se") / SpelledOnDisk("\xB3\x5C.wav"), "x",
         [](const fs::path& folder, const fs::path& file) {
             const CSoundDevice device(folder);
             return device.FindDataFile("SE\\\xB3\x5C.WAV") == file;
         }},
        {"the media manager's movies", fs::path("movie") / SpelledOnDisk("\xB3\x5C.mpg"), "x",
         [](const fs::path& folder, const fs::path& file) {
             std::string path;
             return FindOnCdRom(folder, &path, "MOVIE\\\xB3\x5C.MPG") && path == file.string();
         }},
        {"the media libraries' files", fs::path("bgm") / SpelledOnDisk("\xB3\x5C.wma"), "x",
         [](const fs::path& folder, const fs::path& file) {
             return platform::FindDataFile(folder.string() + "\\BGM\\\xB3\x5C.WMA") == file;
         }},
        {"the views' backgrounds", SpelledOnDisk("\xB3\x5C.bmp"), BackgroundBytes(),
         [](const fs::path& folder, const fs::path&) {
             CGameDoc document;
             return document.CreateBackground(32, 24, 16, folder.string() + "\\\xB3\x5C.BMP", 1) !=
                    nullptr;
         }},
        {"the scenarios", "d_sce001.qv", "x",
         [](const fs::path& folder, const fs::path& file) {
             SetInstalledDataFolder(folder);
             return ScenarioFileName(0) == file.string();
         }},
        {"the message archives", "m_msg.qv", ArchiveBytes(),
         [](const fs::path& folder, const fs::path&) {
             fixtures::WriteText(folder / "M_RTDN.QV", ArchiveBytes());
             MessageEngines engines;
             std::string error;
             return OpenMessageEngines(folder, engines, error) && engines.gameText != nullptr &&
                    engines.biography != nullptr;
         }},
    };
    const fs::path installed = GetInstalledDataFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScratchFolder data;
        fixtures::WriteText(data.path() / c.onDisk, c.bytes);
        EXPECT_TRUE(c.finds(data.path(), data.path() / c.onDisk));
        // Nothing is found under another name.
        fs::remove(data.path() / c.onDisk);
        EXPECT_FALSE(c.finds(data.path(), data.path() / c.onDisk)) << "with the file gone";
    }
    SetInstalledDataFolder(installed);
}

}  // namespace
