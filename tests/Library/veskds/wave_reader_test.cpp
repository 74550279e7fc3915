/*
 * Checks how the wave reader parses RIFF images, from memory and from disk, and how it reads and
 * seeks within the data chunk. Tests describe an image in a WaveSpec, have the fixture turn it
 * into bytes, and compare the reader's answers with the spec. Refusals are tested by changing
 * fields of a spec that is otherwise left alone, or by cutting the finished bytes short.
 */
#include "Library/veskds/wave_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/wave_writer.h"

namespace {

using fixtures::WaveSpec;
using veskds::CWaveReader;

// Multiplying by 7 modulo 256 repeats no value within 256 bytes, so in the short blocks used here
// a byte's value tells its offset: index 37 holds 259 - 256 = 3.
std::vector<uint8_t> Ramp(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7);
    }
    return bytes;
}

TEST(WaveReader, ReadsFormatAndDataPastOtherChunks) {
    WaveSpec spec;
    spec.channels = 2;
    spec.data = Ramp(101);
    // Three bytes is an odd size, and RIFF pads chunks to even length, so the way to the next
    // chunk is 4 bytes, not 3.
    spec.before = {{"LIST", {1, 2, 3}}};
    spec.between = {{"fact", {9, 9, 9, 9}}};
    const std::vector<uint8_t> image = fixtures::WaveImage(spec);
    CWaveReader reader;
    ASSERT_TRUE(reader.OpenMemory(image.data(), image.size()));
    EXPECT_EQ(reader.Format().channels, 2);
    EXPECT_EQ(reader.Format().blockAlign, 4);
    EXPECT_EQ(reader.Format().avgBytesPerSec, 88200u);
    // 16 bytes of fixed fields and the two-byte extra size, with no extra bytes after it.
    EXPECT_EQ(reader.FormatRecord().size(), 18u);
    EXPECT_EQ(reader.FileSize(), static_cast<int>(image.size()));
    ASSERT_EQ(reader.DataSize(), 101);
    std::vector<uint8_t> data(200);
    EXPECT_EQ(reader.Read(data.data(), 200), 101);
    data.resize(101);
    EXPECT_EQ(data, spec.data);
    // At the end, a read starts from the data's start again.
    uint8_t first = 0;
    EXPECT_EQ(reader.Read(&first, 1), 1);
    EXPECT_EQ(first, spec.data[0]);
    EXPECT_TRUE(reader.Close());
    EXPECT_EQ(reader.Read(&first, 1), -1);
}

TEST(WaveReader, SeeksInsideTheDataChunkOnly) {
    WaveSpec spec;
    spec.data = Ramp(40);
    const std::vector<uint8_t> image = fixtures::WaveImage(spec);
    CWaveReader reader;
    ASSERT_TRUE(reader.OpenMemory(image.data(), image.size()));
    EXPECT_EQ(reader.Seek(10, 0), 10);
    EXPECT_EQ(reader.Seek(5, 1), 15);
    // Origin 2 counts back from the end: 40 - 4 = 36.
    EXPECT_EQ(reader.Seek(4, 2), 36);
    EXPECT_EQ(reader.Seek(-1, 0), -1);
    EXPECT_EQ(reader.Seek(41, 0), -1);
    uint8_t b = 0;
    EXPECT_EQ(reader.Read(&b, 1), 1);
    // The two refused seeks left the position at 36.
    EXPECT_EQ(b, spec.data[36]);
}

TEST(WaveReader, ExtraBytesAreReadOnlyWhereTheFmtChunkHoldsThem) {
    WaveSpec spec;
    spec.formatTag = 2;
    spec.data = Ramp(8);
    spec.fmtTail = {4, 0, 0xA1, 0xA2, 0xA3, 0xA4};
    std::vector<uint8_t> image = fixtures::WaveImage(spec);
    CWaveReader reader;
    ASSERT_TRUE(reader.OpenMemory(image.data(), image.size()));
    EXPECT_EQ(reader.Format().extraSize, 4);
    // Little-endian fields: 0x5622 is 22050 samples a second, 0xAC44 is 44100 bytes a second at 2
    // bytes a block. The 18-byte record grows by the 4 extra bytes to 22.
    EXPECT_EQ(reader.FormatRecord(),
              (std::vector<uint8_t>{2, 0, 1, 0,  0x22, 0x56, 0, 0,    0x44, 0xAC, 0,
                                    0, 2, 0, 16, 0,    4,    0, 0xA1, 0xA2, 0xA3, 0xA4}));
    // A format without the extra size field has none.
    spec.fmtTail = {};
    image = fixtures::WaveImage(spec);
    // The same reader is opened again without a Close, so an extra size of 4 kept from the first
    // image would show here.
    ASSERT_TRUE(reader.OpenMemory(image.data(), image.size()));
    EXPECT_EQ(reader.Format().extraSize, 0);
}

TEST(WaveReader, RefusesDamagedImages) {
    auto with = [](auto change) {
        WaveSpec spec;
        spec.data = Ramp(64);
        change(spec);
        return fixtures::WaveImage(spec);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
    };
    std::vector<uint8_t> truncated = with([](WaveSpec&) {});
    // The sizes in the headers still describe the full image, which now ends 10 bytes early.
    truncated.resize(truncated.size() - 10);
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"form AVI", with([](WaveSpec& s) { s.form = "AVI "; })},
        {"no fmt", with([](WaveSpec& s) { s.withFmt = false; })},
        {"short fmt", with([](WaveSpec& s) { s.fmtSize = 14; })},
        {"no data", with([](WaveSpec& s) { s.withData = false; })},
        {"empty data", with([](WaveSpec& s) { s.data.clear(); })},
        {"data beyond the file", with([](WaveSpec& s) { s.dataSize = 0x7FFFFFF0; })},
        {"data just beyond", with([](WaveSpec& s) { s.dataSize = 66; })},
        {"riff beyond the file", with([](WaveSpec& s) { s.riffSize = 5000; })},
        {"chunk beyond riff", with([](WaveSpec& s) {
             s.before = {{"junk", {}}};
             // The RIFF size counts the form type (4), the empty junk chunk (8) and the fmt header
             // (8), which makes 20, so the fmt body lies outside.
             s.riffSize = 20;
         })},
        {"extra beyond fmt", with([](WaveSpec& s) {
             s.formatTag = 2;
             // The extra size claims 9 bytes where one follows.
             s.fmtTail = {9, 0, 1};
         })},
        {"truncated", truncated},
    };
    for (const Case& c : cases) {
        CWaveReader reader;
        EXPECT_FALSE(reader.OpenMemory(c.image.data(), c.image.size())) << c.what;
        EXPECT_FALSE(reader.IsOpen()) << c.what;
        EXPECT_EQ(reader.FileSize(), -1) << c.what;
    }
}

TEST(WaveReader, OpensFilesByTheGamesNameIgnoringCase) {
    fixtures::ScratchFolder scratch;
    WaveSpec spec;
    spec.data = Ramp(10);
    std::filesystem::create_directories(scratch / "SE");
    ASSERT_TRUE(
        fixtures::WriteBytes((scratch / "SE" / "se_g001.wav").string(), fixtures::WaveImage(spec)));
    CWaveReader reader;
    const std::string name = scratch.path().string() + "\\SE\\SE_G001.WAV";
    ASSERT_TRUE(reader.Open(name.c_str()));
    // Name keeps the caller's spelling, not the one found on disk.
    EXPECT_EQ(reader.Name(), name);
    EXPECT_EQ(reader.DataSize(), 10);
    EXPECT_FALSE(reader.Open((scratch.path().string() + "/missing.wav").c_str()));
    EXPECT_FALSE(reader.Open(""));
    EXPECT_FALSE(reader.Open(nullptr));
}

}  // namespace
