/*
 * Checks that an atomic write leaves either the complete new contents or the untouched old file,
 * and that free space can be asked for paths not made yet. The write tests share a fixture whose
 * target folder does not exist at first.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include "platform/disk_space.h"
#include "tests/fixtures/file_size_limit.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::ReadText;
using fixtures::ScratchFolder;
using fixtures::WriteText;

class AtomicFile : public ::testing::Test {
protected:
    ScratchFolder scratch;
    fs::path file = scratch / "Savedata" / "D_Sav000.QV";

    // A temporary file left beside the target fails here. An empty folder would pass, so the tests
    // read the file first.
    void ExpectOnlyTheFile() {
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            EXPECT_EQ(entry.path(), file);
        }
    }
};

TEST_F(AtomicFile, CreatesFolderAndFileThenReplacesIt) {
    std::string error;
    // The length is given because the text holds a NUL: 5 + 1 + 1 bytes, where a plain literal
    // would end after "first".
    ASSERT_TRUE(platform::WriteFileAtomically(file, std::string_view("first\0x", 7), &error))
        << error;
    EXPECT_EQ(ReadText(file), std::string("first\0x", 7));
    ASSERT_TRUE(platform::WriteFileAtomically(file, "2nd", &error)) << error;
    EXPECT_EQ(ReadText(file), "2nd");
    ExpectOnlyTheFile();
}

TEST_F(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    WriteText(file, "old contents");
    // 1000 bytes cannot fit under a limit of 64.
    bool refused = fixtures::RunWithFileSizeLimit(64, [&] {
        std::string error;
        return !platform::WriteFileAtomically(file, std::string(1000, 'n'), &error) &&
               !error.empty();
    });
    EXPECT_TRUE(refused) << "the failed write was reported as done";
    EXPECT_EQ(ReadText(file), "old contents");
    ExpectOnlyTheFile();
}

TEST_F(AtomicFile, RefusesWhenTheFolderCannotBeMade) {
    WriteText(scratch / "Savedata", "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically(file, "x", &error));
    EXPECT_NE(error.find("Savedata"), std::string::npos) << error;
}

TEST(DiskSpace, AsksTheNearestExistingFolder) {
    ScratchFolder scratch;
    uint64_t free = platform::FreeBytes(scratch.path());
    EXPECT_GT(free, 0u);
    // A file and folders that do not exist yet are on the same disk.
    uint64_t later = platform::FreeBytes(scratch / "a" / "b" / "file.QV");
    EXPECT_GT(later, 0u);
    // Larger minus smaller, since unsigned values would wrap; other programs may use the disk
    // between the two readings.
    EXPECT_LT(later > free ? later - free : free - later, uint64_t{1} << 30);
    EXPECT_EQ(platform::FreeBytes(""), 0u);
}

}  // namespace
