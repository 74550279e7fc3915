/*
 * Builds RIFF files byte by byte from three small helpers and checks the reader and writer classes
 * against them. Chunk wraps data in an id and a size, Form wraps chunks in the outer header, and
 * the results are either written to disk for a reader to open or compared with what a writer left
 * there. The fixture gives the tests a path inside a scratch folder. Writers must be closed before
 * the bytes are compared, since Close also reports whether the write succeeded.
 */
#include "game/world/files/riff_file.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "tests/fixtures/file_size_limit.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

using fixtures::ReadText;
using fixtures::ScratchFolder;
using fixtures::WriteText;

// Lowest byte first, as RIFF sizes are stored: 18 becomes 12 00 00 00 in hex.
std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) {
        s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
    return s;
}

// The size counts the data alone. Odd data gets a zero pad byte that the size leaves out, so "abc"
// takes 12 bytes in the file but states 3.
std::string Chunk(const std::string& id, const std::string& data) {
    std::string s = id + Le32(static_cast<uint32_t>(data.size())) + data;
    if (data.size() % 2 != 0) {
        s += '\0';
    }
    return s;
}

std::string Form(const std::string& type, const std::string& chunks) {
    // The form size covers the four-byte type and the chunks, but not "RIFF" or the size field
    // itself.
    return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + type + chunks;
}

class Riff : public ::testing::Test {
protected:
    ScratchFolder scratch;
    std::string path = (scratch / "f.QV").string();
};

TEST_F(Riff, WritesStandardRiffBytesWithPadAndSizes) {
    CScenarioFile file;
    ASSERT_EQ(file.Open(path, kMmioCreate | kMmioReadWrite), 1);
    EXPECT_EQ(file.WriteChunk("head", "abc", 3), 3);
    EXPECT_EQ(file.WriteChunk("area", "wxyz", 4), 4);
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(ReadText(path), Form("QVSC", Chunk("head", "abc") + Chunk("area", "wxyz")));
}

TEST_F(Riff, FindsChunksByIdWhereverTheyStand) {
    // "oddx" holds one byte plus its pad, so a search that forgot the pad would step to the wrong
    // place and miss "head".
    WriteText(path, Form("QVSV", Chunk("wrld", "12") + Chunk("oddx", "x") + Chunk("head", "h")));
    CSaveFile file;
    ASSERT_EQ(file.Open(path, kMmioRead), 1);
    std::vector<uint8_t> data;
    EXPECT_EQ(file.ReadChunk(MakeFourCC("head"), nullptr, data), 1);
    EXPECT_EQ(data, std::vector<uint8_t>{'h'});
    // "wrld" stands before the chunk just read, so each search has to start again from the front
    // of the form.
    EXPECT_EQ(file.ReadChunk(MakeFourCC("wrld"), nullptr, data), 2);
    EXPECT_EQ(file.ReadChunk(MakeFourCC("city"), nullptr, data), -1);
    EXPECT_EQ(file.Close(), 1);
}

TEST_F(Riff, RefusesOtherFormsAndDamagedHeaders) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"other form type", Form("QVSC", Chunk("head", "h"))},
        {"empty file", ""},
        {"not RIFF", "RIFX" + Le32(4) + "QVSV"},
        {"form longer than the file", "RIFF" + Le32(100) + "QVSV"},
        {"form without its type", "RIFF" + Le32(2) + "QV"},
    };
    for (const Case& c : cases) {
        WriteText(path, c.bytes);
        CSaveFile file;
        EXPECT_EQ(file.Open(path, kMmioRead), 0) << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
    }
    CSaveFile missing;
    EXPECT_EQ(missing.Open((scratch / "none.QV").string(), kMmioRead), 0);
    EXPECT_EQ(missing.Open("", kMmioRead), 0);
}

TEST_F(Riff, ChunkReachingPastItsFormIsNotFound) {
    // The second chunk claims more bytes than the form holds.
    std::string chunks = Chunk("head", "h") + "wrld" + Le32(50) + "ab";
    WriteText(path, Form("QVSV", chunks));
    CSaveFile file;
    ASSERT_EQ(file.Open(path, kMmioRead), 1);
    std::vector<uint8_t> data;
    EXPECT_EQ(file.ReadChunk(MakeFourCC("wrld"), nullptr, data), -1);
    EXPECT_EQ(file.ReadChunk(MakeFourCC("head"), nullptr, data), 1);
}

TEST_F(Riff, ListsNestChunks) {
    CRiffFile writer;
    ASSERT_EQ(writer.OpenForm(path, kMmioCreate | kMmioReadWrite, MakeFourCC("TEST")), 1);
    ASSERT_EQ(writer.CreateList("lst1"), 1);
    EXPECT_EQ(writer.WriteChunk("data", "12345", 5), 5);
    EXPECT_EQ(writer.Close(), 1);
    // The list's size is its type (4) plus one chunk: 8 of header, 5 of data and 1 of pad, 18 in
    // total.
    std::string list = "LIST" + Le32(4 + 14) + "lst1" + Chunk("data", "12345");
    EXPECT_EQ(ReadText(path), Form("TEST", list));

    CRiffFile reader;
    ASSERT_EQ(reader.OpenForm(path, kMmioRead, MakeFourCC("TEST")), 1);
    ASSERT_EQ(reader.FindChunk(MakeFourCC("lst1"), kMmioFindList, nullptr), 1);
    EXPECT_EQ(reader.FindChunk(MakeFourCC("data"), 0x99, nullptr), 0);
}

TEST_F(Riff, FailedWriteKeepsTheOldFile) {
    WriteText(path, "old save");
    bool refused = fixtures::RunWithFileSizeLimit(64, [&] {
        CSaveFile file;
        if (file.Open(path, kMmioCreate | kMmioReadWrite) != 1) {
            // False here makes the test fail, so a failed open cannot pass for a refused write.
            return false;
        }
        std::string big(500, 'b');
        // The result is ignored on purpose: 500 bytes cannot fit under the 64-byte limit, and
        // Close has to report it.
        file.WriteChunk("head", big.data(), big.size());
        return file.Close() == 0;
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadText(path), "old save");
}

TEST_F(Riff, PlainFileOperationsAreBounded) {
    WriteText(path, "0123456789");
    CMmioFile file;
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 4), -1);
    ASSERT_EQ(file.Open(path, kMmioRead), 1);
    EXPECT_EQ(file.Seek(8, SEEK_SET), 8);
    // Two bytes remain after offset 8, so the read is cut short instead of failing.
    EXPECT_EQ(file.Read(buffer, 16), 2);
    EXPECT_EQ(file.Seek(-1, SEEK_SET), -1);
    // Offset 10, the end itself, is a valid position; 11 is not.
    EXPECT_EQ(file.Seek(1, SEEK_END), -1);
    EXPECT_EQ(file.Seek(0, SEEK_END), 10);
    EXPECT_EQ(file.Write("x", 1), -1) << "a file opened for reading is not written";
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(ReadText(path), "0123456789");
}

}  // namespace
