/*
 * Exercises a file wrapper against real files in a scratch folder: creating, reading back at
 * offsets, and sharing between several open objects. Open answers 1 or 0, while reads and writes
 * answer the number of bytes moved, so a short or refused transfer shows in the count. The integer
 * readers take a flag that selects big-endian when 1 and little-endian when 0.
 */
#include "game/storage/data_file.h"

#include <gtest/gtest.h>

#include "tests/fixtures/scratch_folder.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class DataFileTest : public ::testing::Test {
protected:
    fixtures::ScratchFolder scratch_;
    // Built from scratch_, so it must stay declared after it: members are initialized in
    // declaration order.
    std::string path_ = (scratch_ / "data_file_test.bin").string();
};

TEST_F(DataFileTest, WritesAndReadsBackInBothByteOrders) {
    {
        CDataFile file;
        ASSERT_EQ(file.Open(path_.c_str(), CDataFile::kOpenCreate | CDataFile::kOpenReadWrite), 1);
        const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
        EXPECT_EQ(file.Write(bytes, sizeof bytes), sizeof bytes);
        EXPECT_EQ(file.GetFileName(), path_);
    }
    CDataFile file;
    ASSERT_EQ(file.Open(path_.c_str(), CDataFile::kOpenRead), 1);
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.ReadU32(1), 0x12345678u);
    EXPECT_EQ(file.ReadU32At(0, 0), 0x78563412u);
    EXPECT_EQ(file.ReadU32At(2, 1), 0x56789ABCu);
    // Past the end: what is missing reads as 0.
    EXPECT_EQ(file.ReadU32At(4, 1), 0x9ABC0000u);
    uint8_t out[4] = {};
    // Offset 5 of a 6-byte file leaves one byte to deliver out of the four asked for.
    EXPECT_EQ(file.ReadAt(5, out, 4), 1u);
    EXPECT_EQ(file.Write(out, 1), 0u);  // opened read only
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Read(out, 1), 0u);
}

TEST_F(DataFileTest, OpeningFailures) {
    CDataFile file;
    EXPECT_EQ(file.Open(nullptr, CDataFile::kOpenRead), 0);
    EXPECT_EQ(file.Open(path_.c_str(), CDataFile::kOpenRead), 0);

    CDataFile writer;
    ASSERT_EQ(writer.Open(path_.c_str(), CDataFile::kOpenCreate | CDataFile::kOpenReadWrite), 1);
    // Read and write is exclusive: a second writer waits its turn.
    EXPECT_EQ(file.Open(path_.c_str(), CDataFile::kOpenReadWrite), 0);
    // Readers may share the file with the writer; only the second read-write open is turned away.
    EXPECT_EQ(file.Open(path_.c_str(), CDataFile::kOpenRead), 1);
    writer.Close();
    EXPECT_EQ(file.Open(path_.c_str(), CDataFile::kOpenReadWrite), 1);
}

TEST_F(DataFileTest, RefusedCreatorLeavesTheHoldersBytesAndAFreeOneEmptiesTheFile) {
    const uint32_t kCreate = CDataFile::kOpenCreate | CDataFile::kOpenReadWrite;
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    CDataFile holder;
    ASSERT_EQ(holder.Open(path_.c_str(), kCreate), 1);
    ASSERT_EQ(holder.Write(bytes, sizeof bytes), sizeof bytes);

    CDataFile second;
    // Creating empties an existing file, so a refused creator must fail before truncation or the
    // holder would lose its six bytes.
    EXPECT_EQ(second.Open(path_.c_str(), kCreate), 0);
    EXPECT_EQ(fs::file_size(path_), sizeof bytes);
    EXPECT_EQ(holder.GetLength(), sizeof bytes);

    holder.Close();
    ASSERT_EQ(second.Open(path_.c_str(), kCreate), 1);
    EXPECT_EQ(second.GetLength(), 0u);
}

}  // namespace
