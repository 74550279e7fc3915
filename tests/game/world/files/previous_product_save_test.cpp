// The previous product's system save: its fields from their places, short
// files refused, names without a terminator kept within their fields, and
// the folder the settings name.

#include "game/world/files/previous_product_save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/profile_store.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/previous_product_save_writer.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

using fixtures::PreviousProductRecord;

// Building the string from the iterator range keeps zero bytes, so a binary save keeps its full
// length when written out as text.
std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(PreviousProductSave, FieldsComeFromTheirPlaces) {
    PreviousProductRecord first;
    first.family = "\xb1\x69";  // 張
    first.given = "\xad\xb8";   // 飛
    first.style = "\xaf\x71";
    first.fourth = "fourth";
    // Birth years are stored less 100, so the 90 written here reads back as 190.
    first.birthYear = 90;
    first.war = 80;
    first.intelligence = 31;
    first.politics = 42;
    first.fourthAbility = 60;
    // Value 93 is the high half of the byte and value 94 the low half: 0xC7 splits into 12 and 7.
    // The sex is bit 5, which lies inside the high half, so it is not independent of value 93: 12
    // has that bit clear, while the 2 of 0x2C has it set.
    first.hiddenValues = 0xC7;  // 93 = 12, 94 = 7, bit 5 clear
    // The answers take three bits each from the top: 0xD4 is 110 101 00 in binary, giving 6 and 5,
    // and 0x1C is 000 111 00, giving 0 and 7.
    first.personality = 0xD4;   // a = 6, b = 5
    PreviousProductRecord last;
    last.family = "x";
    last.given = "y";
    last.hiddenValues = 0x2C;  // 93 = 2, 94 = 12, bit 5: female
    last.personality = 0x1C;   // a = 0, b = 7
    // The first and the last place are both filled, so a wrong start or a wrong record length
    // would show at one end or the other.
    std::vector<PreviousProductRecord> records(100);
    records[0] = first;
    records[99] = last;
    records[50].family = "only";  // no given name: not used

    const auto officers = ParsePreviousProductSave(fixtures::PreviousProductSave(records));
    ASSERT_TRUE(officers.has_value());
    const PreviousProductOfficer& a = (*officers)[0];
    EXPECT_STREQ(a.familyName, "\xb1\x69");
    EXPECT_STREQ(a.givenName, "\xad\xb8");
    EXPECT_STREQ(a.styleName, "\xaf\x71");
    EXPECT_STREQ(a.fourthName, "fourth");
    EXPECT_EQ(a.GetBirthYear(), 190);
    EXPECT_EQ(a.war, 80);
    EXPECT_EQ(a.intelligence, 31);
    EXPECT_EQ(a.politics, 42);
    EXPECT_EQ(a.fourthAbility, 60);
    EXPECT_EQ(a.GetHiddenValue93(), 12);
    EXPECT_EQ(a.GetHiddenValue94(), 7);
    EXPECT_FALSE(a.IsFemale());
    EXPECT_EQ(a.GetPersonalityAnswerA(), 6);
    EXPECT_EQ(a.GetPersonalityAnswerB(), 5);
    EXPECT_TRUE(a.IsUsed());

    const PreviousProductOfficer& z = (*officers)[99];
    EXPECT_EQ(z.GetHiddenValue93(), 2);
    EXPECT_EQ(z.GetHiddenValue94(), 12);
    EXPECT_TRUE(z.IsFemale());
    EXPECT_EQ(z.GetPersonalityAnswerA(), 0);
    EXPECT_EQ(z.GetPersonalityAnswerB(), 7);
    EXPECT_TRUE(z.IsUsed());
    EXPECT_FALSE((*officers)[50].IsUsed());
    EXPECT_FALSE((*officers)[1].IsUsed());
}

TEST(PreviousProductSave, FilesShorterThanTheRecordsAreRefused) {
    struct Case {
        size_t size;
        bool read;
    };
    // The limit is 24 + 100 * 148 = 14824 bytes: one byte less is refused with a single error, and
    // bytes beyond it are ignored. The third size, 14676, holds 99 whole records, which is still
    // not accepted.
    for (const Case c : {Case{1, false}, Case{24, false}, Case{24 + 99 * 148, false},
                         Case{14823, false}, Case{14824, true}, Case{20000, true}}) {
        SCOPED_TRACE(c.size);
        PreviousProductRecord one;
        one.family.append("a");
        one.given.append("b");
        fixtures::DiagnosticRecorder diagnostics;
        const auto officers =
            ParsePreviousProductSave(fixtures::PreviousProductSave({one}, c.size));
        EXPECT_EQ(officers.has_value(), c.read);
        EXPECT_EQ(diagnostics.Errors().size(), c.read ? 0u : 1u);
    }
}

TEST(PreviousProductSave, NamesWithoutTerminatorStayInTheirFields) {
    struct Case {
        std::string stored;
        std::string family;
    };
    const Case cases[] = {
        {"abcde", "abcd"},
        // Two characters and the lead byte of a third: the lead byte goes.
        {"\xb1\x69\xad\xb8\xaf", "\xb1\x69\xad\xb8"},
        // One byte and two characters: the second would not fit whole.
        {"a\xb1\x69\xad\xb8", "a\xb1\x69"},
        {"abc", "abc"},
    };
    // A short name keeps at most 4 bytes and the fourth name at most 10, which leaves room for the
    // terminator the readers rely on. The cut also respects two-byte characters: in the third row
    // 4 bytes would end on the lead byte 0xAD, so 3 are kept.
    for (const Case& c : cases) {
        PreviousProductRecord record;
        record.family = c.stored;
        record.given = "given";
        record.style = "style";
        record.fourth = "0123456789A";
        const auto officers = ParsePreviousProductSave(fixtures::PreviousProductSave({record}));
        ASSERT_TRUE(officers.has_value());
        const PreviousProductOfficer& officer = (*officers)[0];
        EXPECT_EQ(std::string(officer.familyName), c.family);
        EXPECT_STREQ(officer.givenName, "give");
        EXPECT_STREQ(officer.styleName, "styl");
        EXPECT_STREQ(officer.fourthName, "0123456789");
    }
}

TEST(PreviousProductSave, TheFolderComesFromTheUninstallValue) {
    struct Case {
        std::string value;
        std::string folder;
    };
    const Case cases[] = {
        {"C:\\Games\\Old\\Uninst.exe -f*x", "C:/Games/Old"},
        {"C:\\A\\B*\\C\\D", "C:/A"},
        {"/home/p/old", "/home/p/old"},
        {"/home/p/old//", "/home/p/old"},
        {"Uninst.exe *", ""},
        {"", ""},
        // The second byte of a character is not a separator.
        {"/g/\xa5\x5c\\run *", "/g/\xa5\x5c"},
    };
    // With a star in the value, the text from the first star on is dropped and then the last path
    // part: "C:\A\B*\C\D" becomes "C:\A\B" and then "C:/A". The cut must come first, or the
    // separators behind the star would count. Without a star the value is itself the folder and
    // loses only its closing slashes. A command with no separator before the star names no folder.
    for (const Case& c : cases) {
        EXPECT_EQ(PreviousProductFolderFromValue(c.value), c.folder) << c.value;
    }
}

class PreviousProductSaveLookup : public ::testing::Test {
protected:
    void SetValue(const std::string& value) {
        // The default file is found through XDG_CONFIG_HOME, which the fixture points into the
        // scratch folder, so the user's own settings are not touched.
        platform::ProfileStore store(*platform::ProfileStore::DefaultFile());
        ASSERT_TRUE(store.WriteString(kPreviousProductSection, kPreviousProductFolderKey, value));
    }

    // This member has to stay first, as the two below take their paths from it when they are
    // initialised.
    fixtures::ScratchFolder scratch_;
    fixtures::ScopedEnv config_{"XDG_CONFIG_HOME", (scratch_.path() / "config").string()};
    std::filesystem::path game_ = scratch_.path() / "Old Game";
};

TEST_F(PreviousProductSaveLookup, TheSaveIsFoundInTheNamedFolderIgnoringCase) {
    std::filesystem::create_directories(game_);
    EXPECT_FALSE(FindPreviousProductSave().has_value());  // no settings at all
    SetValue("");
    EXPECT_FALSE(FindPreviousProductSave().has_value());
    SetValue(game_.string());
    EXPECT_FALSE(FindPreviousProductSave().has_value());  // no file there

    PreviousProductRecord record;
    record.family = "a";
    record.given = "b";
    record.war = 77;
    fixtures::WriteText(game_ / "SVD_Sys.SAV", AsText(fixtures::PreviousProductSave({record})));
    // Both forms of the setting must lead to the same file: the bare folder, and an uninstall
    // command whose last part and star are stripped. The path found has the spelling on disk, not
    // that of the name searched for.
    for (const std::string& value : {game_.string(), (game_ / "UNWISE.EXE *uninst").string()}) {
        SetValue(value);
        const auto found = FindPreviousProductSave();
        ASSERT_TRUE(found.has_value()) << value;
        EXPECT_EQ(*found, game_ / "SVD_Sys.SAV");
        const auto officers = ReadPreviousProductSave(*found);
        ASSERT_TRUE(officers.has_value());
        EXPECT_EQ((*officers)[0].war, 77);
    }
}

TEST_F(PreviousProductSaveLookup, UnreadableFilesAreReported) {
    // A folder under the save's name exists but cannot be read as a file. It and the missing file
    // below each give no officers and one error, two in all.
    std::filesystem::create_directories(game_ / "svd_sys.sav");
    fixtures::DiagnosticRecorder diagnostics;
    EXPECT_FALSE(ReadPreviousProductSave(game_ / "svd_sys.sav").has_value());
    EXPECT_FALSE(ReadPreviousProductSave(game_ / "missing.sav").has_value());
    EXPECT_EQ(diagnostics.Errors().size(), 2u);
}

}  // namespace
