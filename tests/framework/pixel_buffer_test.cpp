/*
 * Exercises a picture buffer from set-up to use: how its rows are laid out, who holds its pixels
 * (borrowed, copied or mapped from a file), and what is copied or drawn from it into a DIB. The
 * tests start from a TestPicture, whose buffer borrows that object's header and pixel vectors, so
 * edits through Set8, Set16 or SetPalette are seen by the buffer at once. Drawing results are
 * compared as whole pixel lists taken with Pixels, so a stray write elsewhere in the DIB fails the
 * test too.
 */
#include "framework/pixel_buffer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Library/VeskGrpX/VeskGrpX.h"
#include "framework/bitmap_info.h"
#include "framework/mem_dib.h"
#include "platform/mapped_file.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/raster_pictures.h"

namespace {

// 8-bit rows are exactly as long as the picture is wide, while 16-bit rows are padded to 4-byte
// units: (16 * 13 + 31) / 32 * 4 = 28 for 26 bytes of pixels.
TEST(PixelBuffer, StrideByDepth) {
    TestPicture p8(8, 13, 2);
    EXPECT_EQ(p8.buffer.stride, 13);
    TestPicture p16(16, 13, 2);
    EXPECT_EQ(p16.buffer.stride, 28);
    EXPECT_EQ(p16.buffer.PixelAddress(2, 1), p16.pixels.data() + 28 + 4);
    // A coordinate equal to the width or height is already outside, even though x = 13 would still
    // land on the row's two padding bytes.
    EXPECT_EQ(p16.buffer.PixelAddress(13, 0), nullptr);
    EXPECT_EQ(p16.buffer.PixelAddress(0, 2), nullptr);
}

TEST(PixelBuffer, CreateBorrowsOrCopies) {
    TestPicture p(16, 4, 2);
    PixelBuffer b;
    ASSERT_EQ(b.Create(p.header.data(), 4, 2, p.pixels.data(), false), 1);
    EXPECT_EQ(b.bits, p.pixels.data());
    EXPECT_FALSE(b.OwnsBits());
    // Changed after the borrow, so the copy made next has to carry the new byte.
    p.pixels[3] = 0x77;
    ASSERT_EQ(b.Create(p.header.data(), 4, 2, p.pixels.data(), true), 1);
    EXPECT_NE(b.bits, p.pixels.data());
    EXPECT_TRUE(b.OwnsBits());
    EXPECT_EQ(b.bits[3], 0x77);
    b.Free();
    EXPECT_EQ(b.bits, nullptr);
    EXPECT_EQ(b.width, 0);
    // A missing header and a negative width are both refused, and neither leaves pixels behind.
    EXPECT_EQ(b.Create(nullptr, 4, 2, nullptr, true), 0);
    EXPECT_EQ(b.Create(p.header.data(), -4, 2, nullptr, true), 0);
    EXPECT_EQ(b.bits, nullptr);
}

TEST(PixelBuffer, MappedPixelsKeepTheirFileAndStayInsideIt) {
    fixtures::ScratchFolder folder;
    std::vector<std::uint8_t> bytes(3 + 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    std::ofstream(folder / "pixels", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(folder / "pixels");
    ASSERT_TRUE(mapped);
    auto file = std::make_shared<platform::MappedFile>(std::move(*mapped));
    TestPicture p(16, 4, 2);
    PixelBuffer b;
    // 4 x 2 pixels of 16 bits are 16 bytes: an entry of 16 bytes from
    // offset 3 ends with the file. Its rows must fit its own length, which
    // must lie in the file.
    struct Case {
        std::size_t offset;
        std::size_t length;
    };
    // The file has 19 bytes. The first three entries are one byte short of the 16 the rows need,
    // wherever they lie; 3 + 17 ends at 20, and 20 starts past the end.
    for (const Case c : {Case{4, 15}, Case{3, 15}, Case{0, 15}, Case{3, 17}, Case{20, 0}}) {
        EXPECT_EQ(b.CreateMapped(p.header.data(), 4, 2, file, c.offset, c.length), 0)
            << c.offset << " + " << c.length;
        EXPECT_EQ(b.bits, nullptr);
        EXPECT_EQ(b.Mapping(), nullptr);
        EXPECT_TRUE(b.MappedBytes().empty());
    }
    ASSERT_EQ(b.CreateMapped(p.header.data(), 4, 2, file, 3, 16), 1);
    EXPECT_EQ(b.MappedBytes().data(), file->data() + 3);
    EXPECT_EQ(b.MappedBytes().size(), 16u);
    EXPECT_EQ(b.bits, file->data() + 3);
    EXPECT_EQ(b.Mapping(), file.get());
    EXPECT_FALSE(b.OwnsBits());
    EXPECT_EQ(b.WritablePixelAddress(0, 0), nullptr) << "nothing writes into an archive";
    // The buffer alone keeps the mapping.
    file.reset();
    // Row 1 starts 8 bytes into the entry and pixel 3 lies 6 further, hence 14. With the low byte
    // first the value is 120 | 127 << 8 = 0x7F78.
    EXPECT_EQ(LoadU16(b.PixelAddress(3, 1)), bytes[3 + 14] | bytes[3 + 15] << 8);
    // Any new contents let it go.
    ASSERT_EQ(b.Create(p.header.data(), 4, 2, nullptr, true), 1);
    EXPECT_EQ(b.Mapping(), nullptr);
    EXPECT_TRUE(b.MappedBytes().empty());
    EXPECT_EQ(b.WritablePixelAddress(3, 1), b.PixelAddress(3, 1));
}

TEST(PixelBuffer, EightBitCopyGetsAMaskedPalette) {
    TestPicture p(8, 5, 3);
    FillPattern(p, 8);
    p.buffer.drawFlags = 0x8002;
    CMemDIB dib;
    ASSERT_EQ(p.buffer.CopyToMemDIB(dib), &dib);
    EXPECT_EQ(p.buffer.drawFlags, 0x8002u);
    EXPECT_EQ(dib.GetDepth(), 8);
    EXPECT_TRUE(dib.IsTopDown());
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = p.buffer.Palette()[i];
        const RgbQuad& q = dib.GetHeader()->colors[i];
        // Just the top five bits of a channel survive: entry 1 is 37, 91, 242 in the picture and
        // 32, 88, 240 in the DIB. Its fourth byte is dropped.
        EXPECT_EQ(q.red, e.red & 0xF8);
        EXPECT_EQ(q.green, e.green & 0xF8);
        EXPECT_EQ(q.blue, e.blue & 0xF8);
        EXPECT_EQ(q.reserved, 0);
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(*dib.GetPixelAddress(x, y), *p.buffer.PixelAddress(x, y));
        }
    }
}

TEST(PixelBuffer, SixteenBitCopyAndRectangle) {
    TestPicture p(16, 5, 3);
    FillPattern(p, 16);
    CMemDIB dib;
    ASSERT_EQ(p.buffer.CopyToMemDIB(dib), &dib);
    EXPECT_EQ(dib.GetDepth(), 16);
    EXPECT_EQ(LoadU16(dib.GetPixelAddress(4, 2)), LoadU16(p.buffer.PixelAddress(4, 2)));

    CMemDIB part;
    // The rectangle is x, y, width, height and reaches the picture's last column and row, so (0,
    // 0) and (2, 1) of the part are (2, 1) and (4, 2) of the picture.
    ASSERT_EQ(p.buffer.CopyRectToMemDIB(part, 2, 1, 3, 2), &part);
    EXPECT_EQ(part.GetWidth(), 3);
    EXPECT_EQ(part.GetHeight(), 2);
    EXPECT_EQ(LoadU16(part.GetPixelAddress(0, 0)), LoadU16(p.buffer.PixelAddress(2, 1)));
    EXPECT_EQ(LoadU16(part.GetPixelAddress(2, 1)), LoadU16(p.buffer.PixelAddress(4, 2)));
}

TEST(PixelBuffer, PaletteCopyIsUnmasked) {
    TestPicture p(8, 2, 2);
    // Each value has bits that the 0xF8 mask of CopyToMemDIB would drop (0x13 would become 0x10),
    // so a masked copy can't pass.
    p.SetPalette(9, 0x13, 0x57, 0x9B, 0x40);
    CMemDIB dib;
    ASSERT_TRUE(dib.Create(8, 2, 2, nullptr, true));
    p.buffer.CopyPaletteTo(dib);
    const RgbQuad& q = dib.GetHeader()->colors[9];
    EXPECT_EQ(q.blue, 0x9B);
    EXPECT_EQ(q.green, 0x57);
    EXPECT_EQ(q.red, 0x13);
    EXPECT_EQ(q.reserved, 0x40);
}

TEST(PixelBuffer, CutOutClearsUnderNonZeroIndices) {
    TestPicture p(8, 3, 2);
    p.Set8(0, 0, 5);
    p.Set8(2, 1, 1);
    CMemDIB dib;
    MakeBackground(dib, 16, 4, 3);
    const std::vector<std::uint32_t> before = Pixels(dib);
    p.buffer.CutOut(dib, 1, 1, 3, 2, 0, 0);
    std::vector<std::uint32_t> expected = before;
    // The picture lies at (1, 1) in a DIB 4 pixels wide: its dot (0, 0) clears (1, 1) and its dot
    // (2, 1) clears (3, 2).
    expected[1 * 4 + 1] = 0;
    expected[2 * 4 + 3] = 0;
    EXPECT_EQ(Pixels(dib), expected);
    // 2 + 3 is more than the width of 4. The whole call does nothing; a clipped one would have
    // cleared (2, 1).
    p.buffer.CutOut(dib, 2, 1, 3, 2, 0, 0);  // past the right edge: refused
    EXPECT_EQ(Pixels(dib), expected);
}

TEST(PixelBuffer, OutlineGoesToTheFrameBlit) {
    for (int depth : {8, 16}) {
        TestPicture p(depth, 5, 5);
        if (depth == 8) {
            p.SetPalette(3, 200, 100, 50, 128);
            p.Set8(2, 2, 3);
        } else {
            p.Set16(2, 2, 0x1234);
        }
        CMemDIB dib;
        MakeBackground(dib, 16, 6, 6);
        CMemDIB expected;
        ASSERT_TRUE(expected.CopyFrom(dib));
        const std::vector<std::uint32_t> before = Pixels(dib);
        p.buffer.DrawOutline(dib, 1, 1, 5, 5, 0, 0, 200, 0x80F8F8A0, 1);
        const BlitSurface d = MakeDestSurface(expected, 1, 1);
        const BlitSurface s = MakeSourceSurface(p.buffer, 0, 0);
        // The reference is drawn by the blit for the picture's depth, on a copy of the same
        // background and with the same colour and strength arguments.
        depth == 8 ? VBMPFrameBlt2(&d, &s, 5, 5, 200, 0, 0x80F8F8A0, 1)
                   : FrameBlt2(&d, &s, 5, 5, 200, 0, 0x80F8F8A0, 1);
        EXPECT_EQ(Pixels(dib), Pixels(expected));
        // Without this, two calls that both drew nothing would pass as equal.
        EXPECT_NE(Pixels(dib), before);
    }
}

}  // namespace
