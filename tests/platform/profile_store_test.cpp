/*
 * Runs ProfileStore on real INI files in a scratch folder, covering reads that fall back, writes
 * that replace the file and writes that must be refused. Tests seed the file as raw text or let
 * the store create it, then check both the store's answers and the bytes on disk, since a wrong
 * rewrite can still read back correctly. Two tests fork a child that opens its own store on the
 * same path. The child reports through its exit status, because a failed expectation there would
 * not reach the parent's results.
 */
#include "platform/profile_store.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadText;
using fixtures::ScopedEnv;
using fixtures::ScratchFolder;
using fixtures::WriteText;
using platform::ProfileStore;

class Profile : public ::testing::Test {
protected:
    // Members are built in this order: the path needs the folder and the store needs the path.
    // GoogleTest builds a new fixture for every test, so no settings carry over from one to the
    // next.
    ScratchFolder scratch;
    fs::path file = scratch.path() / "Keld" / "Keld.ini";
    ProfileStore store{file};

    // Only the settings file itself and its writers' lock file may be left
    // in its folder.
    void ExpectNoTemporaryFiles() {
        // The iterator throws if the folder does not exist, so call this only after the file has
        // been written.
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            const fs::path name = entry.path().filename();
            EXPECT_TRUE(name == "Keld.ini" || name == "Keld.ini.lock") << entry.path();
        }
    }
};

TEST_F(Profile, DefaultFileIsInTheConfigFolder) {
    ScopedEnv config("XDG_CONFIG_HOME", "/srv/config");
    EXPECT_EQ(ProfileStore::DefaultFile(), fs::path("/srv/config/Keld/Keld.ini"));
}

TEST_F(Profile, MissingFileGivesFallbacksWithoutAnError) {
    std::string error;
    // A file that does not exist yet counts as normal: the fallback comes back and the error stays
    // empty. A file that exists but cannot be read must set the error instead.
    EXPECT_EQ(store.GetInt("Configs", "PlayBGM", 7, &error), 7);
    EXPECT_EQ(store.GetString("Configs", "Name", "none", &error), "none");
    EXPECT_EQ(error, "");
}

TEST_F(Profile, WritesCreateFolderFileAndSectionAndReadBack) {
    std::string error;
    ASSERT_TRUE(store.WriteInt("Configs", "PlayBGM", 1, &error)) << error;
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    ASSERT_TRUE(store.WriteInt("Configs", "FlagData", -2147483647 - 1, &error)) << error;
    // The value mixes bytes above 0x7F with 0x5C, the ASCII backslash. It must come back byte for
    // byte, so the store may neither convert the text nor treat the backslash as an escape.
    ASSERT_TRUE(store.WriteString("Configs", "Title", "\xA4\xA4 x \xB3\x5C", &error)) << error;
    ASSERT_TRUE(store.WriteInt("Configs", "PlayBGM", 0, &error)) << error;
    EXPECT_EQ(store.GetInt("Configs", "PlayBGM", 9), 0);
    EXPECT_EQ(store.GetInt("configs", "playbgm", 9), 0);  // names ignore case
    EXPECT_EQ(store.GetInt("Configs", "FlagData", 9), -2147483647 - 1);
    EXPECT_EQ(store.GetString("Configs", "Title", ""), "\xA4\xA4 x \xB3\x5C");
    EXPECT_EQ(store.GetInt("Other", "PlayBGM", 9), 9);
    // PlayBGM was written first and again last, yet it keeps its place as the first key: a rewrite
    // changes the line where it stands and does not append another.
    EXPECT_EQ(ReadText(file),
              "[Configs]\nPlayBGM=0\nFlagData=-2147483648\nTitle=\xA4\xA4 x \xB3\x5C\n");
    ExpectNoTemporaryFiles();
}

TEST_F(Profile, FileNamedWithoutAFolderIsWrittenInTheWorkingFolder) {
    // The working folder belongs to the whole process. The results are kept in locals and checked
    // only after it is put back, so a failing check cannot leave later tests in the scratch
    // folder.
    const fs::path before = fs::current_path();
    fs::current_path(scratch.path());
    // This path has an empty parent, so the writer has no folder to create and must still place
    // its files correctly.
    ProfileStore here("Here.ini");
    std::string error;
    const bool written = here.WriteInt("Configs", "PlayBGM", 1, &error);
    const int read = here.GetInt("Configs", "PlayBGM", 9);
    fs::current_path(before);
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(read, 1);
    EXPECT_EQ(ReadText(scratch.path() / "Here.ini"), "[Configs]\nPlayBGM=1\n");
}

TEST_F(Profile, KeepsWhatItDoesNotKnow) {
    // The seed mixes what a hand-edited file may hold: a key before any section, the same key in
    // two sections, other letter case, blanks round the equals sign, comments and CRLF ends.
    WriteText(file,
              "; written by hand\r\n"
              "top=1\r\n"
              "[Window]\r\n"
              "PlayBGM=5\r\n"
              "\r\n"
              "[CONFIGS]\r\n"
              "  playbgm = 1 \r\n"
              "Unknown=keep me\r\n"
              "# note\r\n"
              "\r\n"
              "[Later]\r\n"
              "x=y\r\n");
    EXPECT_EQ(store.GetInt("Configs", "PlayBGM", 9), 1);
    EXPECT_EQ(store.GetInt("Window", "PlayBGM", 9), 5);
    ASSERT_TRUE(store.WriteInt("Configs", "PlayBGM", 0));
    ASSERT_TRUE(store.WriteInt("Configs", "PlaySound", 1));
    ASSERT_TRUE(store.WriteString("New", "k", "v"));
    // Line ends become LF. The changed key keeps the file's spelling, playbgm, but loses its
    // blanks. The new key goes after the last filled line of its section, before the blank line
    // that parts it from [Later], and the new section goes at the end after a blank line of its
    // own.
    EXPECT_EQ(ReadText(file),
              "; written by hand\n"
              "top=1\n"
              "[Window]\n"
              "PlayBGM=5\n"
              "\n"
              "[CONFIGS]\n"
              "playbgm=0\n"
              "Unknown=keep me\n"
              "# note\n"
              "PlaySound=1\n"
              "\n"
              "[Later]\n"
              "x=y\n"
              "\n"
              "[New]\n"
              "k=v\n");
}

TEST_F(Profile, EveryLineEndReadsAsItIsWritten) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"cr cr lf", "[Configs]\r\r\nVolume=5\r\r\n"},
        {"lone cr", "[Configs]\rVolume=5\r"},
        {"mixed", "[Configs]\nVolume=5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(file, c.text);
        EXPECT_EQ(store.GetInt("Configs", "Volume", 0), 5);
        ASSERT_TRUE(store.WriteInt("Configs", "Volume", 7));
        EXPECT_EQ(store.GetInt("Configs", "Volume", 0), 7);
        std::string written = ReadText(file);
        // Equal first and last positions mean the header stands there once. If a line end hid the
        // header from the writer, it would add a second [Configs], and reading 7 back would not
        // show that.
        EXPECT_EQ(written.find("[Configs]"), written.rfind("[Configs]")) << written;
    }
}

TEST_F(Profile, ValuesThatAreNotWholeIntsGiveTheFallback) {
    struct Case {
        const char* text;
        int expected;
    };
    // The fallback 99 is none of the stored numbers, so it marks a refusal clearly. Blanks round
    // the number and one leading sign are accepted, 2147483647 is the last value that fits, and
    // 0x10 must give neither 0 nor 16.
    const Case cases[] = {
        {"12", 12},         {" -3 ", -3}, {"+5", 5},   {"2147483647", 2147483647},
        {"2147483648", 99}, {"", 99},     {"abc", 99}, {"12x", 99},
        {"0x10", 99},       {"+", 99},    {"1 2", 99},
    };
    for (const Case& c : cases) {
        WriteText(file, std::string("[Configs]\nv=") + c.text + "\n");
        EXPECT_EQ(store.GetInt("Configs", "v", 99), c.expected) << c.text;
    }
}

TEST_F(Profile, RefusesNamesAndValuesAnIniLineCannotHold) {
    WriteText(file, "[Configs]\nPlayBGM=1\n");
    // Each pair would be read back as something else: an equals sign ends the key early, a closing
    // bracket ends the header, a leading bracket or semicolon turns the key into a header or a
    // comment, and a line break splits the line.
    const std::pair<const char*, const char*> names[] = {
        {"Configs", "a=b"}, {"Configs", ""}, {"Con]figs", "k"},  {"Configs", "[k"},
        {"Configs", " k"},  {"", "k"},       {"Configs", "k\n"}, {"Configs", ";k"},
    };
    for (const auto& [section, key] : names) {
        std::string error;
        EXPECT_FALSE(store.WriteInt(section, key, 1, &error)) << section << " " << key;
        EXPECT_FALSE(error.empty());
    }
    // A line break would cut the value short, and a blank at either end is refused rather than
    // silently dropped.
    for (const char* value : {"two\nlines", "cr\r", " lead", "trail "}) {
        EXPECT_FALSE(store.WriteString("Configs", "k", value)) << value;
    }
    EXPECT_EQ(ReadText(file), "[Configs]\nPlayBGM=1\n");
}

TEST_F(Profile, UnreadableFileGivesFallbacksAndRefusesWrites) {
    // A folder where the file should be, and a file far larger than settings.
    fs::create_directories(file);
    std::string error;
    EXPECT_EQ(store.GetInt("Configs", "PlayBGM", 4, &error), 4);
    EXPECT_NE(error.find("Keld.ini"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(store.WriteInt("Configs", "PlayBGM", 1, &error));
    EXPECT_FALSE(error.empty());
    // The refused write must not have put a file in the folder's place.
    EXPECT_TRUE(fs::is_directory(file));

    fs::remove(file);
    // The text is well-formed and stores 1, so getting 4 back shows that the size alone, just over
    // 2 MiB, makes the store refuse it.
    std::string huge = "[Configs]\nPlayBGM=1\n" + std::string(2 * 1024 * 1024, ';');
    WriteText(file, huge);
    error.clear();
    EXPECT_EQ(store.GetInt("Configs", "PlayBGM", 4, &error), 4);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(store.WriteInt("Configs", "PlayBGM", 0));
    EXPECT_EQ(ReadText(file), huge);
}

TEST_F(Profile, FileWithoutReadPermission) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    WriteText(file, "[Configs]\nPlayBGM=1\n");
    fs::permissions(file, fs::perms::none);
    std::string error;
    EXPECT_EQ(store.GetInt("Configs", "PlayBGM", 4, &error), 4);
    EXPECT_NE(error.find("Keld.ini"), std::string::npos) << error;
    // Replacing a file by renaming needs rights on its folder, not on the file itself. So the
    // failed read has to stop the write, or the settings that could not be read would be lost.
    EXPECT_FALSE(store.WriteInt("Configs", "PlayBGM", 0));
    // Gives the test its own read access back, so the content can be compared.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(ReadText(file), "[Configs]\nPlayBGM=1\n");
}

TEST_F(Profile, FailedWriteLeavesTheOldFile) {
    WriteText(file, "[Configs]\nPlayBGM=1\n");
    // In a child whose file-size limit is too small for the new file, the
    // write itself fails.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets
        // the write fail with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is 16 bytes, while the new value alone needs 100, so the new text cannot be
        // written whole.
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        ProfileStore inChild(file);
        std::string error;
        bool written = inChild.WriteString("Configs", "Long", std::string(100, 'x'), &error);
        // Exit status 0 means the write failed and said why. _exit runs no destructors, so the
        // child does not delete the scratch folder that the parent still uses.
        _exit(!written && !error.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False if a signal killed the child, in which case the exit status would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as done";
    EXPECT_EQ(ReadText(file), "[Configs]\nPlayBGM=1\n");
    ExpectNoTemporaryFiles();
}

TEST_F(Profile, SeveralKeysAreWrittenInOneReplacementOrNotAtAll) {
    WriteText(file, "[Other]\nx=1\n[Configs]\nPlayBGM=0\n");
    const platform::ProfileInt values[] = {{"PlaySound", 0}, {"playbgm", 1}, {"PlayMovie", -4}};
    std::string error;
    ASSERT_TRUE(store.WriteInts("Configs", values, &error)) << error;
    // The lower-case playbgm changes the existing line, which keeps its spelling and place. The
    // two new keys follow in the order of the array.
    EXPECT_EQ(ReadText(file), "[Other]\nx=1\n[Configs]\nPlayBGM=1\nPlaySound=0\nPlayMovie=-4\n");
    ExpectNoTemporaryFiles();

    // One key an INI line cannot hold refuses them all.
    const platform::ProfileInt bad[] = {{"PlaySound", 1}, {"a=b", 1}};
    EXPECT_FALSE(store.WriteInts("Configs", bad, &error));
    // PlaySound comes before the bad key in the array and still holds 0, so the good part of a
    // refused set is not written either.
    EXPECT_EQ(store.GetInt("Configs", "PlaySound", 9), 0);
}

// One reading gives every key as GetInt would: the stored whole number,
// else the value given (a key elsewhere, missing, or not a whole number);
// a file that cannot be read changes none.
TEST_F(Profile, SeveralKeysAreReadAsOneByOne) {
    WriteText(file, "[Other]\nPlayBGM=5\n[configs]\nplaybgm=1\nPlaySound=+3\nVolume=x\n");
    // The value in each entry is the fallback on the way in and the result on the way out.
    platform::ProfileInt values[] = {
        {"PlayBGM", 9}, {"PlaySound", 9}, {"Volume", 9}, {"PlayMovie", 9}};
    std::string error;
    ASSERT_TRUE(store.GetInts("Configs", values, &error)) << error;
    for (const platform::ProfileInt& value : values) {
        EXPECT_EQ(value.value, store.GetInt("Configs", value.key, 9)) << value.key;
    }
    EXPECT_EQ(values[0].value, 1);
    EXPECT_EQ(values[1].value, 3);
    EXPECT_EQ(values[2].value, 9);
    EXPECT_EQ(values[3].value, 9);

    fs::remove(file);
    fs::create_directories(file);
    platform::ProfileInt unread[] = {{"PlayBGM", 7}};
    EXPECT_FALSE(store.GetInts("Configs", unread, &error));
    EXPECT_NE(error.find("Keld.ini"), std::string::npos) << error;
    // The 7 that went in is still there, so a caller can fill in its defaults and use them even
    // when the reading fails.
    EXPECT_EQ(unread[0].value, 7);
}

TEST_F(Profile, TwoProcessesWritingDifferentKeysKeepEachOthersValues) {
    // Each process writes its own key many times; without the writers' lock
    // one's read-modify-rename drops the other's latest key now and then.
    constexpr int kRounds = 150;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's store is a separate object in a separate process, so only a lock that works
        // between processes can keep the two writers apart.
        ProfileStore inChild(file);
        bool ok = true;
        for (int i = 1; i <= kRounds; ++i) {
            // The write stands before ok in the expression, so a failed round does not skip the
            // later ones.
            ok = inChild.WriteInt("Configs", "Child", i) && ok;
        }
        _exit(ok ? 0 : 1);
    }
    bool ok = true;
    for (int i = 1; i <= kRounds; ++i) {
        ok = store.WriteInt("Configs", "Parent", i) && ok;
        // Reading back at once catches a value dropped by the child's write, which the parent's
        // next round would otherwise cover up.
        ok = store.GetInt("Configs", "Parent", 0) == i && ok;
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write in the child failed";
    EXPECT_TRUE(ok) << "a write in the parent failed or was lost";
    // Both keys must hold the last round, 150. A lost final write would leave an older number or
    // the fallback 0.
    EXPECT_EQ(store.GetInt("Configs", "Child", 0), kRounds);
    EXPECT_EQ(store.GetInt("Configs", "Parent", 0), kRounds);
}

}  // namespace
