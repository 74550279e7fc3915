/*
 * Checks how the platform finds the user's folders from environment variables, the user-dirs.dirs
 * file and defaults under HOME, and how it creates the program's data folders. The fixture points
 * HOME and TMPDIR into a scratch folder and removes the XDG variables, so the results do not
 * depend on who runs the tests. Individual tests then set variables or write files on top of that.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ScopedEnv;
using fixtures::ScratchFolder;
using fixtures::WriteText;

class UserFolders : public ::testing::Test {
protected:
    ScratchFolder scratch;
    // Must follow scratch, whose path it uses. The variables below are destroyed first, so the
    // environment is restored before the folder is removed.
    fs::path home = scratch.path() / "home";
    ScopedEnv homeEnv{"HOME", home.string()};
    ScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", std::nullopt};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", std::nullopt};
    // With XDG_RUNTIME_DIR removed, the runtime folder falls back to this one.
    ScopedEnv tmpEnv{"TMPDIR", scratch.path().string()};
};

TEST_F(UserFolders, DefaultsUnderHome) {
    EXPECT_EQ(platform::HomeFolder(), home);
    EXPECT_EQ(platform::DocumentsFolder(), home / "Documents");
    EXPECT_EQ(platform::ConfigFolder(), home / ".config");
    EXPECT_EQ(platform::RuntimeFolder(), scratch.path());
    EXPECT_EQ(platform::UserDataFolder(), home / "Documents" / "Vesk" / "Keld Rm");
}

TEST_F(UserFolders, EnvironmentMovesEachFolderAndRelativePathsAreIgnored) {
    {
        ScopedEnv docs("XDG_DOCUMENTS_DIR", "/srv/docs");
        ScopedEnv config("XDG_CONFIG_HOME", "/srv/config");
        ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/4242");
        EXPECT_EQ(platform::DocumentsFolder(), fs::path("/srv/docs"));
        EXPECT_EQ(platform::ConfigFolder(), fs::path("/srv/config"));
        EXPECT_EQ(platform::RuntimeFolder(), fs::path("/run/user/4242"));
    }
    // Two relative paths and an empty value: all three count as not set, so the defaults come
    // back.
    ScopedEnv docs("XDG_DOCUMENTS_DIR", "docs");
    ScopedEnv config("XDG_CONFIG_HOME", "");
    ScopedEnv runtime("XDG_RUNTIME_DIR", "run");
    EXPECT_EQ(platform::DocumentsFolder(), home / "Documents");
    EXPECT_EQ(platform::ConfigFolder(), home / ".config");
    EXPECT_EQ(platform::RuntimeFolder(), scratch.path());
}

TEST_F(UserFolders, DocumentsFromUserDirsFile) {
    struct Case {
        const char* file;
        fs::path expected;
    };
    // $HOME is replaced only as a whole name: $HOME/My Papers becomes a folder under home, while
    // $HOMEWORK/x is not taken as home followed by WORK/x. A missing closing quote or a relative
    // path gives the default.
    const Case cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/My Papers\"\n",
         home / "My Papers"},
        {"XDG_DOCUMENTS_DIR=\"/data/papers\"\n", "/data/papers"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", home},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Unclosed\n", home / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", home / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", home / "Documents"},
        {"", home / "Documents"},
    };
    for (const Case& c : cases) {
        // The file is rewritten for each case within one process, so DocumentsFolder has to read
        // it anew and may not keep an earlier answer.
        WriteText(home / ".config" / "user-dirs.dirs", c.file);
        EXPECT_EQ(platform::DocumentsFolder(), c.expected) << c.file;
    }
    // The environment still wins over the file.
    ScopedEnv docs("XDG_DOCUMENTS_DIR", "/srv/docs");
    EXPECT_EQ(platform::DocumentsFolder(), fs::path("/srv/docs"));
}

TEST_F(UserFolders, CreatesTheUserDataFoldersAndCanDoItAgain) {
    std::string error;
    ASSERT_TRUE(platform::CreateUserDataFolders(&error)) << error;
    // The second call finds the folders already there, which must count as success.
    ASSERT_TRUE(platform::CreateUserDataFolders(&error)) << error;
    fs::path root = home / "Documents" / "Vesk" / "Keld Rm";
    for (const char* name : {"Savedata", "Scedata", "TPrsn", "TItem", "Face", "Support"}) {
        EXPECT_TRUE(fs::is_directory(root / name)) << name;
    }
}

TEST_F(UserFolders, ReportsAFolderThatCannotBeMade) {
    // A file where the documents folder should be.
    WriteText(home / "Documents", "not a folder");
    std::string error;
    EXPECT_FALSE(platform::CreateUserDataFolders(&error));
    // The error has to name the path that failed, so that the user can tell which folder is in the
    // way.
    EXPECT_NE(error.find("Documents"), std::string::npos) << error;

    // A file where one subfolder should be.
    fs::remove(home / "Documents");
    WriteText(home / "Documents" / "Vesk" / "Keld Rm" / "Face", "");
    error.clear();
    EXPECT_FALSE(platform::CreateUserDataFolders(&error));
    EXPECT_NE(error.find("Face"), std::string::npos) << error;
    // The error text is optional; without it the failure still shows in the result.
    EXPECT_FALSE(platform::CreateUserDataFolders());
}

}  // namespace
