/*
 * Checks that the path functions place files under the user's documents folder, make the subfolder
 * on the way and report free disk space. The fixture points the documents variable at a scratch
 * folder, so the paths land there. A folder that cannot be made gives an empty path, which the
 * free space query answers with 0.
 */
#include "game/world/records/user_data_paths.h"

#include <gtest/gtest.h>

#include "tests/fixtures/fixed_disk_space.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ScopedEnv;
using fixtures::ScratchFolder;

class UserDataPaths : public ::testing::Test {
protected:
    ScratchFolder scratch;
    // Uses scratch, so it must be declared after it.
    ScopedEnv documents{"XDG_DOCUMENTS_DIR", scratch.path().string()};
    fs::path root = scratch / "Vesk" / "Keld Rm";
};

TEST_F(UserDataPaths, SubfolderFilesAreMadeOnDemand) {
    struct Case {
        std::string (*path)(std::string_view);
        const char* folder;
    } cases[] = {
        {GetSaveFilePath, "Savedata"}, {GetScenarioFilePath, "Scedata"},
        {GetTPrsnFilePath, "TPrsn"},   {GetTItemFilePath, "TItem"},
        {GetFaceFilePath, "Face"},     {GetSupportFilePath, "Support"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.path("x.QV"), (root / c.folder / "x.QV").string());
        EXPECT_TRUE(fs::is_directory(root / c.folder)) << c.folder;
    }
}

TEST_F(UserDataPaths, SaveSlotNames) {
    EXPECT_EQ(GetSaveSlotPath(0), (root / "Savedata" / "D_Sav000.QV").string());
    EXPECT_EQ(GetSaveSlotPath(39), (root / "Savedata" / "D_Sav039.QV").string());
}

TEST_F(UserDataPaths, FolderThatCannotBeMadeGivesTheEmptyPath) {
    fs::create_directories(root);
    // A plain file takes the name the folder needs, so making the folder fails although its parent
    // exists.
    fixtures::WriteText(root / "Savedata", "a file in the way");
    EXPECT_EQ(GetSaveSlotPath(1), "");
    EXPECT_EQ(GetPathFreeBytes(GetSaveSlotPath(1)), 0u);
}

TEST_F(UserDataPaths, FreeBytesSaturateAt32Bits) {
    // The low 32 bits of 2 to the power 40 are zero, so plain truncation would report 0 bytes
    // instead of the maximum.
    fixtures::FixedDiskSpace disk(uint64_t{1} << 40);
    platform::ScopedService<platform::IDiskSpace> use(disk);
    EXPECT_EQ(GetPathFreeBytes("/some/file"), 0xFFFFFFFFu);
    disk.SetBytes(0x30000);
    EXPECT_EQ(GetPathFreeBytes("/some/file"), 0x30000u);
    EXPECT_EQ(GetPathFreeBytes(""), 0u);
}

TEST(UserDataPathsReal, FreeBytesOfARealFolder) {
    ScratchFolder scratch;
    // The file itself was not created; its folder is enough to measure the disk.
    EXPECT_GT(GetPathFreeBytes((scratch / "D_Sav000.QV").string()), 0u);
}

}  // namespace
