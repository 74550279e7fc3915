/*
 * Checks a reader of packed entries by building small files, opening them and comparing the
 * decoded bytes. Values below 256 are literals mapped through the file's symbol table; from 256 up
 * a value gives a back reference of distance value minus 256, followed by a length value to which
 * 3 is added. Damaged references and oversized entries are refused with 0, whereas data that
 * merely ends early still returns the entry's size and raises the cut-short flag. Most tests write
 * the bit stream by hand, and one round trip uses the fixture's encoder.
 */
#include "game/storage/pack_file.h"

#include <gtest/gtest.h>

#include "tests/fixtures/scratch_folder.h"

#include <filesystem>
#include <string>
#include <vector>

#include "game/storage/heap_block.h"
#include "tests/fixtures/pack_writer.h"

namespace {

namespace fs = std::filesystem;
using fixtures::BitsFromString;
using fixtures::BuildPackFile;
using fixtures::PackEntry;

class PackFileTest : public ::testing::Test {
protected:
    // Gives every file a new number, so a test can write another one while a pack still has an
    // earlier one open.
    std::string Write(const std::vector<uint8_t>& bytes) {
        const std::string name = std::string("f").append(std::to_string(files_++)).append(".qv");
        std::string path = (dir_ / name).string();
        EXPECT_TRUE(fixtures::WriteBytes(path, bytes));
        return path;
    }

    // Symbol k outputs 255 - k, so a wrong code shows as a wrong byte.
    static fixtures::SymbolTable Reversed() {
        fixtures::SymbolTable t{};
        for (int k = 0; k < 256; ++k) {
            t[k] = static_cast<uint8_t>(255 - k);
        }
        return t;
    }

    fixtures::ScratchFolder scratch_;
    // Refers into scratch_, which therefore has to be declared first and outlive it.
    const fs::path& dir_ = scratch_.path();
    int files_ = 0;
};

TEST_F(PackFileTest, BitStringsDecodeToTheirValues) {
    struct Case {
        const char* bits;
        int value;
    };
    // A code is n one-bits, a zero, then n + 1 payload bits added to a base of 2^(n+1) - 2. The
    // last row has six ones and payload 1111100, which is 124; with base 126 that makes 250. The
    // rows take the lowest and highest value of the first three code lengths, where an error in
    // the base would show.
    const Case cases[] = {
        {"0 0", 0},
        {"0 1", 1},
        {"1 0 0 0", 2},
        {"1 0 1 1", 5},
        {"1 1 0 0 0 0", 6},
        {"1 1 0 1 1 1", 13},
        {"1 1 1 0 0 0 0 0", 14},
        {"1 1 1 1 1 1 0 1 1 1 1 1 0 0", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        CPackFile pack;
        ASSERT_EQ(
            pack.Open(Write(BuildPackFile(Reversed(), {{1, BitsFromString(c.bits)}})).c_str(), 1),
            1);
        ASSERT_EQ(pack.GetEntryCount(), 1);
        uint8_t out = 0;
        EXPECT_EQ(pack.ReadEntry(0, &out, 1), 1u);
        EXPECT_EQ(out, 255 - c.value);
    }
}

TEST_F(PackFileTest, BackReferenceOfDistanceOneRepeatsTheLastByte) {
    // Literal 2, then value 257 (distance 1) with length value 0: three more.
    fixtures::BitWriter bits;
    // The literal 2 comes out as 255 - 2 = 253. At distance 1 each copied byte is the one just
    // written, so the copy must go byte by byte; a block copy would read output not yet filled.
    bits.PutValue(2);
    bits.PutValue(257);
    bits.PutValue(0);
    CPackFile pack;
    ASSERT_EQ(pack.Open(Write(BuildPackFile(Reversed(), {{4, bits.Bytes()}})).c_str(), 1), 1);
    std::vector<uint8_t> out(4, 0);
    EXPECT_EQ(pack.ReadEntry(0, out.data(), 4), 4u);
    EXPECT_EQ(out, std::vector<uint8_t>(4, 253));
}

TEST_F(PackFileTest, BackReferenceIsCutAtTheEntrySize) {
    fixtures::BitWriter bits;
    bits.PutValue(7);
    bits.PutValue(257);
    bits.PutValue(100);  // 103 bytes asked, 2 fit
    CPackFile pack;
    ASSERT_EQ(pack.Open(Write(BuildPackFile(Reversed(), {{3, bits.Bytes()}})).c_str(), 1), 1);
    std::vector<uint8_t> out(3, 0);
    EXPECT_EQ(pack.ReadEntry(0, out.data(), 3), 3u);
    EXPECT_EQ(out, std::vector<uint8_t>(3, 248));
}

TEST_F(PackFileTest, IndexesOutsideTheTableAndEmptyEntries) {
    fixtures::BitWriter bits;
    bits.PutValue(1);
    CPackFile pack;
    ASSERT_EQ(pack.Open(Write(BuildPackFile(Reversed(), {{0, {}}, {1, bits.Bytes()}})).c_str(), 1),
              1);
    ASSERT_EQ(pack.GetEntryCount(), 2);
    // The filler 9 shows that reading the zero-size entry leaves the buffer alone.
    uint8_t out[4] = {9, 9, 9, 9};
    EXPECT_EQ(pack.ReadEntry(0, out, 4), 0u);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(pack.ReadEntry(2, out, 4), 0u);
    EXPECT_EQ(pack.ReadEntry(-1, out, 4), 0u);
    EXPECT_EQ(pack.ReadEntry(1, out, 4), 1u);
    EXPECT_EQ(out[0], 254);
}

TEST_F(PackFileTest, FirstEntryAtTheTableStartMeansNoEntries) {
    // The entry count follows from where entry 0's data starts: the table begins at 276 with 12
    // bytes per entry, so a start of 276 leaves room for none.
    std::vector<uint8_t> file = BuildPackFile(Reversed(), {});
    CPackFile pack;
    ASSERT_EQ(pack.Open(Write(file).c_str(), 1), 1);
    EXPECT_EQ(pack.GetEntryCount(), 0);
    uint8_t out = 0;
    EXPECT_EQ(pack.ReadEntry(0, &out, 1), 0u);
}

TEST_F(PackFileTest, EncodedDataDecodesToTheInput) {
    std::vector<std::vector<uint8_t>> entries;
    std::string text;
    for (int i = 0; i < 300; ++i) {
        // The repeated sentence offers long matches, while the number, which cycles through 13
        // values, keeps breaking them up.
        text += "The river crossing at dawn " + std::to_string(i * 7 % 13) + ". ";
    }
    entries.emplace_back(text.begin(), text.end());
    entries.emplace_back(5000, 0x41);  // one long overlapping run
    std::vector<uint8_t> noisy;
    uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed seed makes the noise identical on each run. The top byte is taken because the
        // low bits of such a generator repeat after short periods.
        x = x * 1103515245u + 12345u;
        noisy.push_back(static_cast<uint8_t>(x >> 24));
    }
    entries.push_back(noisy);
    // A two-byte pattern repeats at distance 2, then a different byte ends the run.
    entries.push_back({0xA4, 0x40, 0xA4, 0x40, 0xA4, 0x40, 0x01});
    // For an empty entry the expected return of 0 equals its size, so here 0 is not a sign of
    // failure.
    entries.emplace_back();

    CPackFile pack;
    ASSERT_EQ(pack.Open(Write(fixtures::BuildPackFileFromData(entries)).c_str(), 1), 1);
    ASSERT_EQ(pack.GetEntryCount(), static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<uint8_t> out(entries[i].size());
        EXPECT_EQ(pack.GetEntrySize(static_cast<int>(i)), entries[i].size());
        EXPECT_EQ(
            pack.ReadEntry(static_cast<int>(i), out.data(), static_cast<uint32_t>(out.size())),
            entries[i].size());
        EXPECT_EQ(out, entries[i]);
    }
    // The entry table was read through a temporary block that is gone again.
    EXPECT_EQ(CHeapBlock::GetAllocatedBlockCount(), 0);
    EXPECT_FALSE(CHeapBlock::IsSharedHeapCreated());
}

TEST_F(PackFileTest, CorruptEntriesAreRefused) {
    struct Case {
        const char* name;
        uint32_t size;
        std::vector<uint32_t> values;
        int prefixOnes = 0;  // then a code prefix of this many one-bits and a zero
    };
    // The first row asks for distance 2 when only one byte has been written. Distance 0 is tried
    // both with and without earlier output, since it would copy a byte from itself.
    const std::vector<Case> cases = {
        {"reference before the start", 4, {5, 258, 0}},
        {"reference from nothing", 4, {256, 0}},
        {"distance zero", 4, {5, 256, 0}},
        {"code longer than 31 bits", 8, {'A'}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::BitWriter bits;
        for (uint32_t v : c.values) {
            bits.PutValue(v);
        }
        for (int k = 0; k < c.prefixOnes; ++k) {
            bits.PutBit(1);
        }
        // The first of these nine zeros ends the prefix. The result must be 0 rather than the
        // entry's size of 8, so an overlong code counts as corruption and not as a file that ended
        // early.
        if (c.prefixOnes > 0) {
            bits.PutBits(0, 9);
        }
        CPackFile pack;
        ASSERT_EQ(pack.Open(Write(BuildPackFile(Reversed(), {{c.size, bits.Bytes()}})).c_str(), 1),
                  1);
        std::vector<uint8_t> out(c.size, 0);
        EXPECT_EQ(pack.ReadEntry(0, out.data(), c.size), 0u);
    }
}

TEST_F(PackFileTest, EntriesThatDoNotFitAreRefused) {
    fixtures::BitWriter bits;
    bits.PutValue(3);
    bits.PutValue(257);
    bits.PutValue(5);
    // Both entries decode to 9 bytes: one literal and 5 + 3 copied. The patch below hits the
    // big-endian data offset, the second word of entry 1's 12-byte record. Entry 0 stays intact,
    // so the file still opens and the bad offset matters only when entry 1 is read.
    std::vector<uint8_t> file = BuildPackFile(Reversed(), {{9, bits.Bytes()}, {9, bits.Bytes()}});
    // Entry 1's data beyond the end of the file.
    fixtures::PutU32BE(file, 276 + 12 + 4, static_cast<uint32_t>(file.size() + 1));
    CPackFile pack;
    ASSERT_EQ(pack.Open(Write(file).c_str(), 1), 1);
    std::vector<uint8_t> out(9, 0);
    EXPECT_EQ(pack.ReadEntry(1, out.data(), 9), 0u);
    // Larger than the caller's buffer.
    EXPECT_EQ(pack.ReadEntry(0, out.data(), 8), 0u);
    // Earlier refusals leave the pack usable: the same entry decodes once the buffer is large
    // enough.
    EXPECT_EQ(pack.ReadEntry(0, out.data(), 9), 9u);
    EXPECT_EQ(out, std::vector<uint8_t>(9, 252));
}

TEST_F(PackFileTest, TruncatedDataLeavesTheRestOfTheOutput) {
    fixtures::BitWriter bits;
    bits.PutValue(0);
    bits.PutValue(1);
    std::vector<uint8_t> file = BuildPackFile(Reversed(), {{6, bits.Bytes()}});
    CPackFile pack;
    ASSERT_EQ(pack.Open(Write(file).c_str(), 1), 1);
    // The filler 7 is not a value these literals produce (255 and 254), so it marks output that
    // was never reached.
    std::vector<uint8_t> out(6, 7);
    EXPECT_EQ(pack.ReadEntry(0, out.data(), 6), 6u);
    // The padding bits decode as value 0 once more; then the file ends.
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[1], 254);
    EXPECT_EQ(out[5], 7);
    // The read tells it was cut short; a whole entry read after it does not.
    EXPECT_TRUE(pack.LastEntryCutShort());
    // The buffer of 2 is smaller than the entry's 6, so the call is refused; the flag describes
    // the latest read and must drop even then.
    EXPECT_EQ(pack.ReadEntry(0, out.data(), 2), 0u);
    EXPECT_FALSE(pack.LastEntryCutShort());
}

// A file that ends inside a back reference, after its distance (where its
// length is read, or part way through it), is cut short as well: nothing of
// the reference is copied and the rest of the output stays as it was.
TEST_F(PackFileTest, AFileCutInsideABackReferenceIsCutShort) {
    struct Case {
        const char* name;
        int prefixOnes;  // one-bits of the length's code the file still holds
    };
    // Literal 14 (8 bits) and distance value 257 (16 bits) fill three
    // bytes, so the file ends where the length would begin, or after a
    // byte of a long length's prefix.
    for (const Case& c : {Case{"before the length", 0}, Case{"inside the length", 8}}) {
        SCOPED_TRACE(c.name);
        fixtures::BitWriter bits;
        bits.PutValue(14);
        bits.PutValue(257);
        // With 0 ones this writes no bits at all; with 8 it adds the byte 0xFF, a prefix whose
        // closing zero never arrives.
        bits.PutBits((1u << c.prefixOnes) - 1, c.prefixOnes);
        CPackFile pack;
        ASSERT_EQ(pack.Open(Write(BuildPackFile(Reversed(), {{6, bits.Bytes()}})).c_str(), 1), 1);
        std::vector<uint8_t> out(6, 7);
        EXPECT_EQ(pack.ReadEntry(0, out.data(), 6), 6u);
        EXPECT_TRUE(pack.LastEntryCutShort());
        // Only the literal 14 was output, as 255 - 14 = 241.
        EXPECT_EQ(out, (std::vector<uint8_t>{241, 7, 7, 7, 7, 7}));
    }
}

TEST_F(PackFileTest, BrokenFilesDoNotOpen) {
    CPackFile pack;
    EXPECT_EQ(pack.Open(nullptr, 1), 0);
    EXPECT_EQ(pack.Open((dir_ / "missing.qv").string().c_str(), 1), 0);
    // Entry 0's data offset occupies bytes 280 to 283, so a file of 283 bytes stops one byte short
    // of it.
    EXPECT_EQ(pack.Open(Write(std::vector<uint8_t>(283, 0)).c_str(), 1), 0);

    std::vector<uint8_t> file = BuildPackFile(Reversed(), {{1, BitsFromString("00")}});
    std::vector<uint8_t> tableBeyondFile = file;
    // This start implies a thousand entries, a table of 12000 bytes that the file does not hold.
    fixtures::PutU32BE(tableBeyondFile, 280, 276 + 12 * 1000);
    EXPECT_EQ(pack.Open(Write(tableBeyondFile).c_str(), 1), 0);
    std::vector<uint8_t> startInsideHeader = file;
    // A start below 276 lies before the table and would give a negative entry count.
    fixtures::PutU32BE(startInsideHeader, 280, 100);
    EXPECT_EQ(pack.Open(Write(startInsideHeader).c_str(), 1), 0);
    EXPECT_EQ(pack.GetEntryCount(), 0);
    EXPECT_FALSE(pack.IsOpen());

    // The failed opens above must leave the object able to open a good file.
    ASSERT_EQ(pack.Open(Write(file).c_str(), 1), 1);
    pack.Close();
    EXPECT_EQ(pack.GetEntryCount(), 0);
    uint8_t out = 0;
    EXPECT_EQ(pack.ReadEntry(0, &out, 1), 0u);
}

}  // namespace
