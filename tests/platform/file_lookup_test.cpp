#include "platform/file_lookup.h"

#include <gtest/gtest.h>

#include "platform/codepage950.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ScratchFolder;
using fixtures::WriteText;
using platform::FindDataFileIn;
using platform::ToFolderSeparators;

TEST(FileLookup, BackslashesBecomeSeparatorsButNotInsideCharacters) {
    EXPECT_EQ(ToFolderSeparators("Data\\Sub\\File.qv"), "Data/Sub/File.qv");
    EXPECT_EQ(ToFolderSeparators("\xB3\x5C\\x"), "\xB3\x5C/x");
    EXPECT_EQ(ToFolderSeparators("a/b"), "a/b");
    EXPECT_EQ(ToFolderSeparators(""), "");
}

// A code page 950 name as the file system spells it.
fs::path OnDisk(const char* cp950) {
    return platform::Cp950ToUtf8(cp950).value_or("");
}

// The game's names are code page 950 and the files' names UTF-8: 許 (0xB3
// 0x5C, whose second byte is a backslash) and 0xA4 0x41 (whose second byte
// is 'A') name files spelled in UTF-8 on disk.
class Lookup : public ::testing::Test {
protected:
    ScratchFolder scratch;
    fs::path root = scratch.path();

    void SetUp() override {
        WriteText(root / "Data" / "Sub" / "G_Map.QV", "m");
        WriteText(root / "Data" / OnDisk("\xB3\x5C.txt"), "big5");
        WriteText(root / "Data" / OnDisk("\xA4\x41"), "trail A");
    }
};

TEST_F(Lookup, FindsEachComponentIgnoringCase) {
    struct Case {
        const char* name;
        fs::path expected;
    };
    const Case cases[] = {
        {"Data\\Sub\\G_Map.QV", root / "Data" / "Sub" / "G_Map.QV"},
        {"data\\SUB\\g_map.qv", root / "Data" / "Sub" / "G_Map.QV"},
        {"DATA/sub/G_MAP.qv", root / "Data" / "Sub" / "G_Map.QV"},
        {"\\Data\\\\.\\Sub\\g_map.qv", root / "Data" / "Sub" / "G_Map.QV"},
        {"data\\sub", root / "Data" / "Sub"},
        {"DATA\\\xB3\x5C.TXT", root / "Data" / OnDisk("\xB3\x5C.txt")},
        {"data\\\xA4\x41", root / "Data" / OnDisk("\xA4\x41")},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(FindDataFileIn(root, c.name, &error), c.expected) << c.name << ": " << error;
    }
}

TEST_F(Lookup, SecondBytesOfCharactersMatchOnlyExactly) {
    // 0xA4 0x61 is another character than 0xA4 0x41, though 0x61 is 'a'.
    EXPECT_EQ(FindDataFileIn(root, "Data\\\xA4\x61"), std::nullopt);
    // A file named by the raw code page 950 bytes is not the one the name
    // means.
    WriteText(root / "Data" / "\xA4\xA4", "raw");
    EXPECT_EQ(FindDataFileIn(root, "Data\\\xA4\xA4"), std::nullopt);
}

TEST_F(Lookup, AnExactMatchWinsElseTheFirstSpellingInByteOrder) {
    WriteText(root / "Data" / "sub" / "x", "");
    EXPECT_EQ(FindDataFileIn(root, "Data\\sub"), root / "Data" / "sub");
    EXPECT_EQ(FindDataFileIn(root, "Data\\Sub"), root / "Data" / "Sub");
    EXPECT_EQ(FindDataFileIn(root, "Data\\SUB"), root / "Data" / "Sub");
}

TEST_F(Lookup, MissingFoldersAndFilesAndEscapesFail) {
    struct Case {
        fs::path folder;
        const char* name;
        const char* inError;
    };
    const Case cases[] = {
        {root / "gone", "G_Map.QV", "gone"},
        {root, "Data\\Nope\\G_Map.QV", "Nope"},
        {root, "Data\\Sub\\G_Map.QV\\more", "more"},
        {root, "Data\\..\\..\\etc\\passwd", "leaves"},
        {root, "", "empty"},
        {root, "\\.\\", "empty"},
        {root, "Data\\\xA4", "code page 950"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(FindDataFileIn(c.folder, c.name, &error), std::nullopt) << c.name;
        EXPECT_NE(error.find(c.inError), std::string::npos) << c.name << ": " << error;
    }
}

// The media libraries' names are code page 950 and the files' names UTF-8:
// 許 (0xB3 0x5C, whose second byte is a backslash) and 音效 (0xAD 0xB5 0xAE
// 0xC4) name the folder and file spelled in UTF-8 on disk.
TEST(FileLookup, DataFilesAreFoundByTheirConvertedNamesIgnoringCase) {
    ScratchFolder scratch;
    const fs::path folder = scratch.path() / "\xE8\xA8\xB1";
    const fs::path file = folder /
                          "\xE9\x9F\xB3\xE6\x95\x88"
                          "A.Wav";
    WriteText(file, "x");
    const std::string base = scratch.path().string();
    const char* names[] = {
        "\\\xB3\x5C\\\xAD\xB5\xAE\xC4"
        "A.Wav",
        "\\\xB3\x5C\\\xAD\xB5\xAE\xC4"
        "a.WAV",
        "/\xB3\x5C/\xAD\xB5\xAE\xC4"
        "a.wav",
    };
    for (const char* name : names) {
        std::string error;
        EXPECT_EQ(platform::FindDataFile(base + name, &error), file) << name << ": " << error;
    }
    // A file named by the raw code page 950 bytes is not the one the name
    // means, and bytes that are no code page 950 text are refused with the
    // reason.
    WriteText(scratch.path() / "\xA4\xA4", "raw");
    std::string error;
    EXPECT_EQ(platform::FindDataFile(base + "/\xA4\xA4", &error), std::nullopt);
    EXPECT_NE(error.find("no file"), std::string::npos) << error;
    EXPECT_EQ(platform::FindDataFile(base + "/\xA4", &error), std::nullopt);
    EXPECT_NE(error.find("code page 950"), std::string::npos) << error;
}

TEST(FileLookup, TrailingSlashAndBackslashes) {
    struct Case {
        const char* in;
        const char* slashed;
        const char* back;
    } cases[] = {
        {"a/b", "a/b/", "a\\b\\"},
        {"a/b/", "a/b/", "a\\b\\"},
        {"a\\b\\", "a\\b\\", "a\\b\\"},
        {"x", "x/", "x\\"},
    };
    for (const Case& c : cases) {
        std::string p = c.in;
        platform::EnsureTrailingSlash(p);
        EXPECT_EQ(p, c.slashed);
        platform::SlashesToBackslashes(p);
        EXPECT_EQ(p, c.back);
    }
}

}  // namespace
