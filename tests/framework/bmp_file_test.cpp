/*
 * Checks that DIBs survive being written as BMP data and read back, and that damaged data is
 * refused without touching the DIB. Most tests build a patterned DIB with MakePattern, turn it
 * into a string with Written, patch bytes at fixed header offsets where needed, and read the
 * result through a string stream. Images are compared by ImageRows, which hides the row order,
 * since a DIB may be top-down in memory while the file is bottom-up. The last tests go through
 * real files in a scratch folder and record the messages shown on failure.
 */
#include "framework/bmp_file.h"

#include <gtest/gtest.h>

#include "tests/fixtures/scratch_folder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/mem_dib.h"

namespace {

// A DIB of the given depth whose every byte of pixel data is distinct, with
// a colour table where one exists.
void MakePattern(CMemDIB& dib, int depth, int width, int height) {
    // A failed ASSERT leaves this helper alone; the calling test carries on.
    ASSERT_TRUE(dib.Create(depth, width, height, nullptr, true));
    for (int i = 0; i < dib.GetPaletteSize(); ++i) {
        // The third member is red, so entry 2 becomes {2, 6, 253}. The casts let i * 3 wrap: entry
        // 100 stores 300 - 256 = 44.
        dib.GetHeader()->colors[i] = {static_cast<std::uint8_t>(i),
                                      static_cast<std::uint8_t>(i * 3),
                                      static_cast<std::uint8_t>(255 - i), 0};
    }
    std::uint8_t* bits = dib.GetBits();
    for (std::size_t i = 0; i < dib.GetImageSize(); ++i) {
        // 7 is odd, so the values modulo 256 repeat after 256 bytes and not sooner. The largest
        // image here, 13 x 5 at 24 bits, has 5 rows of 40 bytes, 200 in all.
        bits[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
}

std::string Written(CMemDIB& dib) {
    std::ostringstream out;
    EXPECT_TRUE(dib.Write(out));
    return out.str();
}

// memcpy because header fields such as the one at offset 2 are not aligned for a 32-bit load. The
// bytes are taken in host order, which matches the file on a little-endian machine.
std::uint32_t U32At(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

// Overwrites in place and does not grow the string, so at + 4 must lie within it.
void PutU32At(std::string& s, std::size_t at, std::uint32_t v) {
    std::memcpy(s.data() + at, &v, 4);
}
// The depth at offset 28 is two bytes wide, and a four-byte write there would run into the
// compression field at 30.
void PutU16At(std::string& s, std::size_t at, std::uint16_t v) {
    std::memcpy(s.data() + at, &v, 2);
}

// Every image row, read through the DIB's own addressing (so row order does
// not matter).
std::vector<std::uint8_t> ImageRows(const CMemDIB& dib) {
    std::vector<std::uint8_t> rows;
    // Rounds up to whole bytes and leaves out the row padding: 13 pixels take 2 bytes at 1 bit and
    // 7 at 4 bits. Unused bits in the last byte are still compared.
    const int bytes = (dib.GetWidth() * dib.GetDepth() + 7) / 8;
    for (int y = 0; y < dib.GetHeight(); ++y) {
        const std::uint8_t* p = dib.GetPixelAddress(0, y);
        rows.insert(rows.end(), p, p + bytes);
    }
    return rows;
}

TEST(BmpFile, EveryDepthSurvivesWriteAndRead) {
    for (int depth : {1, 4, 8, 16, 24}) {
        // Positive heights make a top-down source and negative ones a bottom-up source; both must
        // read back as bottom-up with height 5.
        for (int height : {5, -5}) {
            SCOPED_TRACE(::testing::Message() << depth << " bits, height " << height);
            CMemDIB source;
            MakePattern(source, depth, 13, height);
            std::istringstream in(Written(source));
            CMemDIB copy;
            ASSERT_TRUE(copy.Read(in));
            EXPECT_EQ(copy.GetDepth(), depth);
            EXPECT_EQ(copy.GetWidth(), 13);
            EXPECT_EQ(copy.GetHeight(), 5);
            EXPECT_FALSE(copy.IsTopDown());
            EXPECT_EQ(copy.GetPaletteSize(), source.GetPaletteSize());
            // Without a colour table the length is zero and the comparison holds trivially.
            EXPECT_EQ(std::memcmp(copy.GetHeader()->colors, source.GetHeader()->colors,
                                  source.GetPaletteSize() * sizeof(RgbQuad)),
                      0);
            EXPECT_EQ(ImageRows(copy), ImageRows(source));
        }
    }
}

TEST(BmpFile, WritesAFixedHeaderAreaAndBottomUpRows) {
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(24, 3, 2, nullptr, true));  // top-down
    dib.Fill(0x00000000);
    // A 24-bit pixel is stored blue, green, red. The bottom row comes first and takes 9 bytes
    // padded to 12, so this byte is expected at 1078 + 12 + 2 = 1092.
    dib.GetPixelAddress(0, 0)[2] = 0xEE;  // red of the top-left pixel
    const std::string file = Written(dib);
    // 1078 is the 14-byte file header, the 40-byte info header and room for 256 four-byte colours,
    // kept even at 24 bits, where it is zero. The pixels add 2 rows of 12 bytes.
    ASSERT_EQ(file.size(), 1078u + 24u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(U32At(file, 2), 1078u + 24u);
    EXPECT_EQ(U32At(file, 10), 1078u);
    EXPECT_EQ(U32At(file, 14), 40u);
    EXPECT_EQ(U32At(file, 22), 2u);  // height positive
    EXPECT_EQ(file.substr(54, 1024), std::string(1024, '\0'));
    // The top row comes last in the file.
    EXPECT_EQ(static_cast<std::uint8_t>(file[1078 + 12 + 2]), 0xEE);
}

TEST(BmpFile, ATopDownDibReadsTheFileTheRightWayUp) {
    // The file's rows are bottom-up; the DIB takes that order with them.
    CMemDIB source;
    MakePattern(source, 16, 4, 3);
    std::istringstream in(Written(source));
    CMemDIB dib;
    // Depth, size and row order all differ from the file, so Read has to replace each of them.
    ASSERT_TRUE(dib.Create(8, 2, 2, nullptr, true));
    ASSERT_TRUE(dib.IsTopDown());
    ASSERT_TRUE(dib.Read(in));
    EXPECT_FALSE(dib.IsTopDown());
    EXPECT_EQ(ImageRows(dib), ImageRows(source));
}

TEST(BmpFile, ReadsFilesWithAShortColourTable) {
    // Other writers put a table of colours-used entries right after the header.
    CMemDIB source;
    MakePattern(source, 8, 4, 2);
    source.GetHeader()->info.clrUsed = 3;
    std::string file = Written(source);
    // Keeps the two headers and three 4-byte entries, 66 bytes, then joins the rows on directly.
    // The data offset must be patched to match, or the reader would look for the rows at 1078.
    std::string compact = file.substr(0, 54 + 12) + file.substr(1078);
    PutU32At(compact, 10, 54 + 12);
    std::istringstream in(compact);
    CMemDIB copy;
    ASSERT_TRUE(copy.Read(in));
    EXPECT_EQ(copy.GetPaletteSize(), 3);
    // Entry 2 was given red 255 - 2 = 253, so the short table was read from the right place.
    EXPECT_EQ(copy.GetHeader()->colors[2].red, 253);
    EXPECT_EQ(ImageRows(copy), ImageRows(source));
}

TEST(BmpFile, ReadStartsAtTheStreamPosition) {
    CMemDIB source;
    MakePattern(source, 16, 3, 3);
    std::istringstream in("prefix" + Written(source));
    // Skips the 6 bytes of "prefix". The data offset in the header counts from the start of the
    // BMP, so the reader must add the stream position it began at.
    in.seekg(6);
    CMemDIB copy;
    ASSERT_TRUE(copy.Read(in));
    EXPECT_EQ(ImageRows(copy), ImageRows(source));
}

struct Malformed {
    const char* name;
    BmpError error;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*damage)(std::string& file);
};

// Each entry damages a good 8-bit 6 x 4 file of 1078 + 32 = 1110 bytes. Some sizes probe
// narrowing: a width of 65540 cut to 16 bits would look like a valid 4. Others, such as a height
// of 30000, pass the range check and must fail because the rows are not there.
const Malformed kMalformed[] = {
    {"empty", BmpError::kShortFileHeader, [](std::string& f) { f.clear(); }},
    {"cut in file header", BmpError::kShortFileHeader, [](std::string& f) { f.resize(10); }},
    {"wrong type", BmpError::kNotBmp, [](std::string& f) { f[1] = 'X'; }},
    {"cut in info header", BmpError::kShortInfoHeader, [](std::string& f) { f.resize(30); }},
    {"core header", BmpError::kUnsupportedHeaderSize, [](std::string& f) { PutU32At(f, 14, 12); }},
    {"v4 header", BmpError::kUnsupportedHeaderSize, [](std::string& f) { PutU32At(f, 14, 108); }},
    {"zero width", BmpError::kBadWidth, [](std::string& f) { PutU32At(f, 18, 0); }},
    {"negative width", BmpError::kBadWidth, [](std::string& f) { PutU32At(f, 18, 0xFFFFFFFB); }},
    {"width past 16 bits", BmpError::kBadWidth, [](std::string& f) { PutU32At(f, 18, 65536 + 4); }},
    {"huge width", BmpError::kBadWidth, [](std::string& f) { PutU32At(f, 18, 0x7FFFFFFF); }},
    {"top-down", BmpError::kBadHeight, [](std::string& f) { PutU32At(f, 22, 0xFFFFFFFE); }},
    {"zero height", BmpError::kBadHeight, [](std::string& f) { PutU32At(f, 22, 0); }},
    {"height past 16 bits", BmpError::kBadHeight, [](std::string& f) { PutU32At(f, 22, 70000); }},
    {"32 bits", BmpError::kUnsupportedDepth, [](std::string& f) { PutU16At(f, 28, 32); }},
    {"2 bits", BmpError::kUnsupportedDepth, [](std::string& f) { PutU16At(f, 28, 2); }},
    {"0 bits", BmpError::kUnsupportedDepth, [](std::string& f) { PutU16At(f, 28, 0); }},
    {"run-length", BmpError::kCompressed, [](std::string& f) { PutU32At(f, 30, 1); }},
    {"bit fields", BmpError::kCompressed, [](std::string& f) { PutU32At(f, 30, 3); }},
    {"cut in colour table", BmpError::kShortPalette, [](std::string& f) { f.resize(54 + 100); }},
    {"rows over headers", BmpError::kBadDataOffset, [](std::string& f) { PutU32At(f, 10, 20); }},
    {"rows over table", BmpError::kBadDataOffset,
     [](std::string& f) { PutU32At(f, 10, 54 + 512); }},
    {"offset past end", BmpError::kShortPixelData,
     [](std::string& f) { PutU32At(f, 10, 0xFFFFFFF0); }},
    {"cut in rows", BmpError::kShortPixelData, [](std::string& f) { f.resize(f.size() - 1); }},
    {"height beyond data", BmpError::kShortPixelData,
     [](std::string& f) { PutU32At(f, 22, 30000); }},
    {"width beyond data", BmpError::kShortPixelData,
     [](std::string& f) { PutU32At(f, 18, 32767); }},
};

TEST(BmpFile, MalformedFilesAreRefusedAndLeaveTheDibAlone) {
    CMemDIB source;
    MakePattern(source, 8, 6, 4);
    const std::string good = Written(source);
    for (const Malformed& m : kMalformed) {
        SCOPED_TRACE(m.name);
        std::string file = good;
        m.damage(file);

        std::istringstream headerIn(file);
        BmpHeaders headers;
        // Names the exact reason, which Read reduces to false. It uses its own stream because
        // reading moves the position.
        EXPECT_EQ(ReadBmpHeaders(headerIn, &headers), m.error) << BmpErrorText(m.error);

        CMemDIB dib;
        ASSERT_TRUE(dib.Create(16, 2, 2, nullptr, true));
        dib.Fill(0x00FFFFFF);
        // The same pointer, depth, size and pixels afterwards show that Read checks the data
        // before it replaces anything.
        std::uint8_t* bits = dib.GetBits();
        std::istringstream in(file);
        EXPECT_FALSE(dib.Read(in));
        EXPECT_EQ(dib.GetBits(), bits);
        EXPECT_EQ(dib.GetDepth(), 16);
        EXPECT_EQ(dib.GetWidth(), 2);
        EXPECT_TRUE(dib.IsTopDown());
        // White at 5 bits per channel: 0x00FFFFFF was stored as 0x7FFF by Fill.
        EXPECT_EQ(LoadU16(dib.GetPixelAddress(1, 1)), 0x7FFF);
    }
}

TEST(BmpFile, OversizedColoursUsedFallsBackToTheFullTable) {
    CMemDIB source;
    MakePattern(source, 4, 6, 4);
    std::string file = Written(source);
    // Offset 46 holds the colours-used count. A value beyond the 2^4 = 16 entries of a 4-bit image
    // must not set the table size.
    PutU32At(file, 46, 0xFFFFFFFF);
    std::istringstream in(file);
    CMemDIB copy;
    ASSERT_TRUE(copy.Read(in));
    EXPECT_EQ(copy.GetPaletteSize(), 16);
}

class BmpFileOnDisk : public ::testing::Test {
protected:
    // Stands in for the message display and keeps the texts, so tests can count them.
    struct Recorder : IDibMessages {
        void Show(const std::string& text) override { texts.push_back(text); }
        std::vector<std::string> texts;
    };

    // The order of these members matters: dir_ and messages_ refer to members above them, and
    // useRecorder_ is built after the recorder and destroyed before it.
    fixtures::ScratchFolder scratch_;
    const std::filesystem::path& dir_ = scratch_.path();
    Recorder recorder_;
    std::vector<std::string>& messages_ = recorder_.texts;
    platform::ScopedService<IDibMessages> useRecorder_{recorder_};
};

TEST_F(BmpFileOnDisk, SaveAndLoad) {
    CMemDIB source;
    MakePattern(source, 24, 7, 3);
    ASSERT_TRUE(source.SaveToFile(dir_ / "Scene000.bmp"));
    EXPECT_TRUE(messages_.empty());
    // 7 pixels of 3 bytes make 21, padded to 24 per row.
    EXPECT_EQ(std::filesystem::file_size(dir_ / "Scene000.bmp"), 1078u + 24u * 3u);
    CMemDIB copy;
    ASSERT_TRUE(copy.LoadFromFile(dir_ / "Scene000.bmp"));
    EXPECT_EQ(ImageRows(copy), ImageRows(source));
}

TEST_F(BmpFileOnDisk, FailuresAreReported) {
    CMemDIB source;
    MakePattern(source, 8, 2, 2);
    // The parent folder does not exist, so opening the file fails.
    EXPECT_FALSE(source.SaveToFile(dir_ / "missing" / "x.bmp"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "Failed to open file");

    // Loading reports nothing.
    CMemDIB copy;
    EXPECT_FALSE(copy.LoadFromFile(dir_ / "none.bmp"));
    EXPECT_EQ(messages_.size(), 1u);

    // Has no image, since Create was not called. The folder exists this time, and the failure is
    // reported as one of saving, not of opening.
    CMemDIB empty;
    EXPECT_FALSE(empty.SaveToFile(dir_ / "empty.bmp"));
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1], "Failed to save file");
}

}  // namespace
