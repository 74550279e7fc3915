/*
 * Tests the readers of picture archives: packs of palettes and pictures, bare picture sections and
 * archives with an offset table. A test builds archive bytes, sometimes damages them, writes them
 * to the test folder, registers the image slots to be filled and then calls a reader. Registration
 * comes before the load, since a load into an unregistered slot fails, and it leaves a single
 * pixel of value 9 in the slot, which later tells whether the slot was touched. The last tests
 * check that pictures are drawn straight from the mapped file, how long that mapping lives and how
 * much of it stays in memory.
 */
#include "ui/pictures/picture_archives.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/draw_flags.h"
#include "framework/mem_dib.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/resident_pages.h"
#include "tests/ui/archive_fixture.h"

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;
using fixtures::FlatPicture;
using fixtures::GradePalette;
using fixtures::PatternPicture;

using PictureArchiveTest = ArchiveTest;

// Built once and shared by reference, so a test that needs a damaged palette changes a copy. The
// differing arguments let a palette loaded into the wrong slot show up.
const std::vector<ArchivePalette>& ThreePalettes() {
    static const std::vector<ArchivePalette> palettes = {GradePalette(10), GradePalette(20),
                                                         GradePalette(30)};
    return palettes;
}

// The sizes differ, so a reader that loses its place among the entries gets wrong dimensions as
// well as wrong pixels. The pixels take 6, 16, 5, 7 and 4 bytes, as 8-bit rows are not padded
// here. The last one, 2 x 2, is the one the malformed cases damage.
const std::vector<ArchivePicture>& FivePictures() {
    static const std::vector<ArchivePicture> pictures = {
        PatternPicture(3, 2, 0), PatternPicture(4, 4, 1), PatternPicture(1, 5, 2),
        PatternPicture(7, 1, 3), PatternPicture(2, 2, 4)};
    return pictures;
}

TEST_F(PictureArchiveTest, PackArchiveFillsItsPaletteAndPictureSlotsExactly) {
    Write("G_Pack.qv", fixtures::MakePackArchive(ThreePalettes(), FivePictures()));
    // Six slots for five pictures: slot 5 is there to catch a load that writes one too many.
    // Palette record 203 below plays the same part for the three palettes.
    RegisterSlots(0, {200, 201, 202, 200, 201, 202});
    const PaletteRecord record203 = *GetPaletteRecord(203);

    // The name is found whatever its case in the folder.
    ASSERT_TRUE(LoadPackArchive("g_pack.QV", 200, 0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(PaletteIs(200 + i, ThreePalettes()[static_cast<std::size_t>(i)])) << i;
    }
    EXPECT_EQ(std::memcmp(GetPaletteRecord(203), &record203, sizeof record203), 0);
    for (int i = 0; i < 5; ++i) {
        const ArchivePicture& want = FivePictures()[static_cast<std::size_t>(i)];
        const PixelBuffer* p = GetImageBuffer(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, static_cast<int>(want.width)) << i;
        EXPECT_EQ(p->height, static_cast<int>(want.height)) << i;
        EXPECT_EQ(SlotPixels(i), want.pixels) << i;
        // The load leaves each slot on the palette it was registered with; slot 3, for example,
        // uses palette 200 again.
        EXPECT_EQ(GetImagePalette(i), GetPaletteRecord(200 + i % 3)) << i;
    }
    // The slot after the last picture keeps what it held.
    EXPECT_EQ(SlotPixels(5), std::vector<std::uint8_t>{9});
}

TEST_F(PictureArchiveTest, SkippedPartsAreLeftAlone) {
    Write("G_Pack.qv", fixtures::MakePackArchive(ThreePalettes(), FivePictures()));
    RegisterSlots(0, {200, 201, 202, 200, 201});
    const PaletteRecord record200 = *GetPaletteRecord(200);
    // A palette slot of -1 skips the palettes, while the pictures are still read from slot 0 on.
    ASSERT_TRUE(LoadPackArchive("G_Pack.qv", -1, 0));
    EXPECT_EQ(std::memcmp(GetPaletteRecord(200), &record200, sizeof record200), 0);
    EXPECT_EQ(SlotPixels(4), FivePictures()[4].pixels);

    // A palette archive alone has no picture section to read.
    Write("P_Alone.qv", fixtures::MakePaletteSection(ThreePalettes()));
    RegisterSlots(0, {200});
    // A picture slot of -1 asks for no pictures, so the missing picture section is no error.
    // Palette 2 of the archive lands in 210 + 2 = 212.
    ASSERT_TRUE(LoadPackArchive("P_Alone.qv", 210, -1));
    EXPECT_TRUE(PaletteIs(212, ThreePalettes()[2]));
    EXPECT_EQ(SlotPixels(0), std::vector<std::uint8_t>{9});
}

// Three 16-bit pixels take 6 bytes, and the row is padded to 8. The archive stores the two padding
// bytes, the buffer's stride steps over them, and SlotPixels gives back only the 12 bytes that are
// pixels.
TEST_F(PictureArchiveTest, SixteenBitPicturesUsePaddedRows) {
    ArchivePalette high = GradePalette(1);
    // The depth comes from the palette, not from the picture's entry, so this is what makes the
    // picture a 16-bit one.
    high.bitCount = 16;
    ArchivePicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    Write("G_High.qv", fixtures::MakePackArchive({high}, {picture}));
    RegisterSlots(0, {220});
    ASSERT_TRUE(LoadPackArchive("G_High.qv", 220, 0));
    const PixelBuffer* p = GetImageBuffer(0);
    ASSERT_EQ(p->Depth(), 16);
    EXPECT_EQ(p->stride, 8);
    EXPECT_EQ(SlotPixels(0), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// A refusal must come before the first change: five slots and a palette record are compared with
// their state before the load. Exactly one error is expected, and its text must hold the reason,
// so a case cannot pass by failing some other check.
TEST_F(PictureArchiveTest, MalformedPackArchivesChangeNoSlot) {
    // Each case is refused by its own check, which the reason names.
    struct Case {
        const char* what;
        std::function<std::vector<std::uint8_t>()> make;
        int firstPalette;
        const char* reason;
    };
    // Damages only the last picture, so the four before it are whole. A reader that stored
    // pictures while it was still checking would have filled their slots by the time it met the
    // bad one.
    const auto withLast = [](const std::function<void(ArchivePicture&)>& change) {
        std::vector<ArchivePicture> pictures = FivePictures();
        change(pictures.back());
        return fixtures::MakePackArchive(ThreePalettes(), pictures);
    };
    // Changes the middle palette, so that palette 0 is good and the refusal has to name index 1.
    const auto withPalette = [](std::uint16_t bits) {
        std::vector<ArchivePalette> palettes = ThreePalettes();
        palettes[1].bitCount = bits;
        return fixtures::MakePackArchive(palettes, FivePictures());
    };
    const Case cases[] = {
        // Its pixels are all there: only the bytes left tell.
        {"last entry claims a byte more than remains",
         [&] { return withLast([](ArchivePicture& p) { p.claimedSize = 16 + 4 + 1; }); }, 200,
         "an entry of 21 bytes runs past the 20 bytes left"},
        {"width 0", [&] { return withLast([](ArchivePicture& p) { p.width = 0; }); }, 200,
         "a picture of 0 x 2 pixels"},
        {"height 0", [&] { return withLast([](ArchivePicture& p) { p.height = 0; }); }, 200,
         "a picture of 2 x 0 pixels"},
        {"width over 4096", [&] { return withLast([](ArchivePicture& p) { p.width = 4097; }); },
         200, "a picture of 4097 x 2 pixels"},
        {"entry under 16 bytes",
         [&] { return withLast([](ArchivePicture& p) { p.claimedSize = 12; }); }, 200,
         "an entry of 12 bytes is shorter than its header"},
        {"fewer pixel bytes than the rows need",
         [&] { return withLast([](ArchivePicture& p) { p.pixels.pop_back(); }); }, 200,
         "3 pixel bytes where 2 x 2 needs 4"},
        {"a palette of depth 24", [&] { return withPalette(24); }, 200,
         "palette 1: a palette of depth 24"},
        {"palettes past slot 349",
         [] { return fixtures::MakePackArchive(ThreePalettes(), FivePictures()); }, 348,
         "3 palettes from slot 348 pass slot 349"},
        {"bytes after the last entry shorter than a header",
         [] {
             std::vector<std::uint8_t> bytes =
                 fixtures::MakePackArchive(ThreePalettes(), FivePictures());
             // The picture section starts after the 4-byte palette count and the three palettes.
             // Its first 4 bytes hold its size, and that size counts those 4 bytes too.
             const std::size_t section = 4 + 3 * fixtures::kArchivePaletteSize;
             bytes.insert(bytes.end(), {0, 0, 0, 0, 0, 0});
             // The size is rewritten to take in the 6 extra bytes. Otherwise they would lie
             // outside the section and the check on its tail would not be reached.
             const auto size = static_cast<std::uint32_t>(bytes.size() - section);
             std::memcpy(bytes.data() + section, &size, 4);
             return bytes;
         },
         200, "the last 6 bytes of the section are shorter than an entry's header"},
        {"section size past the file",
         [] {
             std::vector<std::uint8_t> bytes =
                 fixtures::MakePackArchive(ThreePalettes(), FivePictures());
             // The section still claims its full size, now 3 bytes more than the file has left.
             bytes.resize(bytes.size() - 3);
             return bytes;
         },
         200, "a picture section of"},
        {"palette count past the file",
         [] {
             std::vector<std::uint8_t> bytes = fixtures::MakePaletteSection(ThreePalettes());
             // The count is stored low byte first, so this turns 3 palettes into 4 without adding
             // the bytes of a fourth.
             bytes[0] = 4;
             return bytes;
         },
         200, "palettes need more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("G_Bad.qv", c.make());
        // Registered anew for each case, so that a slot changed by one case cannot affect the
        // next.
        RegisterSlots(0, {200, 201, 202, 200, 201});
        const PaletteRecord before = *GetPaletteRecord(201);
        // Made after the file is written and the slots are registered, so that the single error
        // counted below is the load's own.
        fixtures::DiagnosticRecorder recorder;
        EXPECT_FALSE(LoadPackArchive("G_Bad.qv", c.firstPalette, 0));
        const std::vector<std::string> errors = recorder.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().find(c.reason), std::string::npos) << errors.front();
        EXPECT_EQ(std::memcmp(GetPaletteRecord(201), &before, sizeof before), 0);
        for (int slot = 0; slot < 5; ++slot) {
            EXPECT_EQ(SlotPixels(slot), std::vector<std::uint8_t>{9}) << slot;
        }
    }
}

// The start-up's check: an archive passes only when it holds the palettes
// and pictures asked for, each whole; a shortfall is told with its numbers,
// and nothing is loaded either way.
TEST_F(PictureArchiveTest, TheCheckPassesOnlyAnArchiveHoldingWhatIsAskedFor) {
    // The two counts are the least the archive must hold, so asking for fewer than it has passes.
    // When a reason is given, the check must fail with one error containing it.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int palettes;
        int pictures;
        const char* reason;  // null: passes
    };
    std::vector<ArchivePicture> oneNarrow = FivePictures();
    // Picture 2 is 1 x 5, so without its width it is reported as 0 x 5.
    oneNarrow[2].width = 0;
    std::vector<std::uint8_t> cut = fixtures::MakePackArchive(ThreePalettes(), FivePictures());
    cut.resize(cut.size() - 3);
    const Case cases[] = {
        {"all it holds", fixtures::MakePackArchive(ThreePalettes(), FivePictures()), 3, 5, nullptr},
        {"less than it holds", fixtures::MakePackArchive(ThreePalettes(), FivePictures()), 1, 2,
         nullptr},
        {"a palette archive", fixtures::MakePaletteSection(ThreePalettes()), 3, 0, nullptr},
        {"a picture more", fixtures::MakePackArchive(ThreePalettes(), FivePictures()), 3, 6,
         "holds 5 pictures where 6 are drawn"},
        {"a palette more", fixtures::MakePackArchive(ThreePalettes(), FivePictures()), 4, 5,
         "holds 3 palettes where 4 are drawn with"},
        {"well-formed but empty", fixtures::MakePackArchive({}, {}), 0, 1,
         "holds 0 pictures where 1 are drawn"},
        {"a picture of no width", fixtures::MakePackArchive(ThreePalettes(), oneNarrow), 3, 5,
         "picture 2: a picture of 0 x 5 pixels"},
        // The load refuses the whole archive for it.
        {"a picture of no width past those asked for",
         fixtures::MakePackArchive(ThreePalettes(), oneNarrow), 3, 2,
         "picture 2: a picture of 0 x 5 pixels"},
        {"cut short", cut, 3, 5, "a picture section of"},
        {"palettes alone where pictures are drawn", fixtures::MakePaletteSection(ThreePalettes()),
         3, 1, "no picture section"},
    };
    // Once is enough here, as the check is expected to leave the slots and palettes alone; the end
    // of each round verifies that.
    RegisterSlots(0, {200, 201, 202, 200, 201});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("G_Check.qv", c.bytes);
        const PaletteRecord before = *GetPaletteRecord(200);
        fixtures::DiagnosticRecorder recorder;
        EXPECT_EQ(CheckPackArchive("G_Check.qv", c.palettes, c.pictures), c.reason == nullptr);
        const std::vector<std::string> errors = recorder.Errors();
        if (c.reason == nullptr) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors.front().find(c.reason), std::string::npos) << errors.front();
        }
        EXPECT_EQ(std::memcmp(GetPaletteRecord(200), &before, sizeof before), 0);
        EXPECT_EQ(SlotPixels(0), std::vector<std::uint8_t>{9});
    }
    fixtures::DiagnosticRecorder recorder;
    // No file of this name was written. Asking for no palettes and no pictures does not make a
    // missing archive pass.
    EXPECT_FALSE(CheckPackArchive("G_None.qv", 0, 0));
}

TEST_F(PictureArchiveTest, AnUnregisteredSlotAnswersFalse) {
    Write("G_Pack.qv", fixtures::MakePackArchive(ThreePalettes(), FivePictures()));
    // Four slots for five pictures. The load must find the missing slot before it fills the
    // others, which is why slot 0 still holds its 9.
    RegisterSlots(0, {200, 201, 202, 200});
    EXPECT_FALSE(LoadPackArchive("G_Pack.qv", 200, 0));
    EXPECT_EQ(SlotPixels(0), std::vector<std::uint8_t>{9});
    EXPECT_FALSE(LoadPackArchive("G_Missing.qv", 200, 0));
}

TEST_F(PictureArchiveTest, OnePackEntryTakesItsPaletteAndPicture) {
    Write("G_Still.qv", fixtures::MakePackArchive(ThreePalettes(), FivePictures()));
    RegisterSlots(40, {300});
    // The arguments are the palette slot, the image slot, the palette index and the picture index.
    // Here palette 1 goes to record 300 and picture 3 to slot 40.
    ASSERT_TRUE(LoadPackArchiveEntry("G_Still.qv", 300, 40, 1, 3));
    EXPECT_TRUE(PaletteIs(300, ThreePalettes()[1]));
    EXPECT_EQ(SlotPixels(40), FivePictures()[3].pixels);

    // A palette index past the count and a section that ends before the
    // picture leave both unchanged and still succeed.
    RegisterSlots(40, {300});
    const PaletteRecord before = *GetPaletteRecord(300);
    // The archive has palettes 0 to 2 and pictures 0 to 4, so both indexes are one past the end.
    // That counts as nothing to load, not as a failure, so a caller cannot tell from the answer
    // that something was loaded.
    EXPECT_TRUE(LoadPackArchiveEntry("G_Still.qv", 300, 40, 3, 5));
    EXPECT_EQ(std::memcmp(GetPaletteRecord(300), &before, sizeof before), 0);
    EXPECT_EQ(SlotPixels(40), std::vector<std::uint8_t>{9});

    // An entry passed on the way that does not fit refuses the whole read.
    std::vector<ArchivePicture> pictures = FivePictures();
    // Entries have no index in a pack, so the reader steps over 0, 1 and 2 by their sizes to reach
    // 3. A size of 8 is less than the 16-byte header and gives no usable step.
    pictures[1].claimedSize = 8;
    Write("G_Bad.qv", fixtures::MakePackArchive(ThreePalettes(), pictures));
    EXPECT_FALSE(LoadPackArchiveEntry("G_Bad.qv", 300, 40, 1, 3));
    EXPECT_EQ(std::memcmp(GetPaletteRecord(300), &before, sizeof before), 0);
    EXPECT_EQ(SlotPixels(40), std::vector<std::uint8_t>{9});
    // The wanted entry itself is checked like any other.
    pictures = FivePictures();
    pictures[3].width = 0;
    Write("G_Bad.qv", fixtures::MakePackArchive(ThreePalettes(), pictures));
    EXPECT_FALSE(LoadPackArchiveEntry("G_Bad.qv", 300, 40, 1, 3));
    EXPECT_EQ(std::memcmp(GetPaletteRecord(300), &before, sizeof before), 0);
    // Slot 349 is the last palette slot, so 350 is refused even though the archive is good and no
    // picture is asked for.
    EXPECT_FALSE(LoadPackArchiveEntry("G_Still.qv", 350, -1, 0, 0));
}

// The same five pictures are read in two ways: by walking the entries of a bare section, and
// through a table of offsets. Both must give the same result for each index, and both must refuse
// an index past the end.
TEST_F(PictureArchiveTest, BareAndIndexedEntries) {
    Write("G_Bare.qv", fixtures::MakePictureSection(FivePictures()));
    Write("G_Index.qv", fixtures::MakeIndexedArchive(FivePictures()));
    // These archives carry no palette, so the caller passes the header that gives the pictures
    // their depth. A palette record begins with such a header, which is why its address can be
    // passed as bytes.
    auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(5));
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        PixelBuffer bare;
        PixelBuffer indexed;
        ASSERT_TRUE(LoadSequentialArchiveEntry("G_Bare.qv", bare, header, n));
        ASSERT_TRUE(LoadArchiveEntry("G_Index.qv", indexed, header, n));
        for (const PixelBuffer* p : {&bare, &indexed}) {
            EXPECT_EQ(p->width,
                      static_cast<int>(FivePictures()[static_cast<std::size_t>(n)].width));
            // Comparing stride * height bytes works because 8-bit rows are stored without padding,
            // so stride and width are equal here.
            EXPECT_EQ(std::vector<std::uint8_t>(p->bits, p->bits + p->stride * p->height),
                      FivePictures()[static_cast<std::size_t>(n)].pixels);
        }
    }
    PixelBuffer picture;
    EXPECT_FALSE(LoadSequentialArchiveEntry("G_Bare.qv", picture, header, 5));
    EXPECT_FALSE(LoadArchiveEntry("G_Index.qv", picture, header, 5));
    EXPECT_FALSE(LoadArchiveEntry("G_Index.qv", picture, header, -1));
    // A failed read leaves the buffer as empty as it was, so a caller may test the pointer.
    EXPECT_EQ(picture.bits, nullptr);
}

// Entry 3 is asked for in each case. Damage to entry 1 tests the walk towards it, and damage to
// entry 3 tests the checks on the wanted entry itself.
TEST_F(PictureArchiveTest, BareSectionsCheckTheEntriesTheyWalk) {
    struct Case {
        const char* what;
        int changed;
        std::function<void(ArchivePicture&)> change;
    };
    const Case cases[] = {
        {"an entry passed on the way under 16 bytes", 1,
         [](ArchivePicture& p) { p.claimedSize = 8; }},
        {"an entry passed on the way past the section", 1,
         [](ArchivePicture& p) { p.claimedSize = 0x7FFFFFF0u; }},
        {"the entry of width 0", 3, [](ArchivePicture& p) { p.width = 0; }},
        {"the entry with fewer pixel bytes than its rows", 3,
         [](ArchivePicture& p) { p.pixels.pop_back(); }},
    };
    auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(5));
    // The last case below overwrites the depth in this shared record, so it is kept here and put
    // back at the end.
    const PaletteRecord saved = *GetPaletteRecord(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ArchivePicture> pictures = FivePictures();
        c.change(pictures[static_cast<std::size_t>(c.changed)]);
        Write("G_Bare.qv", fixtures::MakePictureSection(pictures));
        PixelBuffer picture;
        fixtures::DiagnosticRecorder recorder;
        EXPECT_FALSE(LoadSequentialArchiveEntry("G_Bare.qv", picture, header, 3));
        EXPECT_FALSE(recorder.Errors().empty());
        EXPECT_EQ(picture.bits, nullptr);
    }
    // A section that claims more bytes than the file holds, and a palette
    // of a depth the pictures cannot have.
    std::vector<std::uint8_t> bytes = fixtures::MakePictureSection(FivePictures());
    // Only the last entry loses a byte, yet entry 0 is refused too: the section's size is held
    // against the file before the walk begins.
    bytes.pop_back();
    Write("G_Bare.qv", bytes);
    PixelBuffer picture;
    EXPECT_FALSE(LoadSequentialArchiveEntry("G_Bare.qv", picture, header, 0));
    Write("G_Bare.qv", fixtures::MakePictureSection(FivePictures()));
    // The file is whole again, so only the depth of 24 can cause this refusal.
    GetPaletteRecord(5)->info.bitCount = 24;
    EXPECT_FALSE(LoadSequentialArchiveEntry("G_Bare.qv", picture, header, 0));
    EXPECT_EQ(picture.bits, nullptr);
    *GetPaletteRecord(5) = saved;
}

TEST_F(PictureArchiveTest, IndexedArchivesCheckCountsAndOffsets) {
    // Overwrites one 32-bit field. The archive begins with a 4-byte count, followed by one 4-byte
    // offset for each entry, so the offset of entry 2 is at 4 + 4 * 2 = 12.
    const auto patch = [](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = fixtures::MakeIndexedArchive(FivePictures());
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    std::vector<ArchivePicture> shortPixels = FivePictures();
    shortPixels[2].pixels.pop_back();
    const std::vector<std::uint8_t> cases[] = {
        patch(0, 0x40000000u),          // a count whose table passes the file
        patch(4 + 4 * 2, 0x7FFFFFF0u),  // an offset past the file
        fixtures::MakeIndexedArchive(shortPixels),
    };
    auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(5));
    for (const std::vector<std::uint8_t>& bytes : cases) {
        Write("G_Index.qv", bytes);
        PixelBuffer picture;
        EXPECT_FALSE(LoadArchiveEntry("G_Index.qv", picture, header, 2));
        EXPECT_EQ(picture.bits, nullptr);
        RegisterSlots(10, {5, 5, 5});
        // For the archives damaged at entry 2, entries 0 and 1 are good. Slot 10 must still keep
        // its 9, so the range is checked to its end before the first slot is filled.
        EXPECT_FALSE(LoadPictureRange(10, "G_Index.qv", 0, 2));
        EXPECT_EQ(SlotPixels(10), std::vector<std::uint8_t>{9});
        CMemDIB dib;
        Write("P_Pal.qv", fixtures::MakePaletteSection(ThreePalettes()));
        // The palette file is whole, so the failure comes from the picture, and the DIB is left
        // without bits.
        EXPECT_FALSE(LoadArchiveEntryWithPalette(&dib, "G_Index.qv", 2, "P_Pal.qv", 0));
        EXPECT_EQ(dib.GetBits(), nullptr);
    }
}

TEST_F(PictureArchiveTest, RangesFillConsecutiveSlots) {
    Write("G_Index.qv", fixtures::MakeIndexedArchive(FivePictures()));
    Write("P_Pal.qv", fixtures::MakePaletteSection(ThreePalettes()));
    // First and last index are both included: entries 1 and 2 go to slots 110 and 111.
    ASSERT_TRUE(LoadPaletteRange(110, "P_Pal.qv", 1, 2));
    EXPECT_TRUE(PaletteIs(110, ThreePalettes()[1]));
    EXPECT_TRUE(PaletteIs(111, ThreePalettes()[2]));
    // With -1 as the last index, the call still succeeds and loads the entry at the first index.
    ASSERT_TRUE(LoadPaletteRange(112, "P_Pal.qv", 0, -1));
    EXPECT_TRUE(PaletteIs(112, ThreePalettes()[0]));
    // Two palettes from slot 349 would need slot 350, one past the last.
    EXPECT_FALSE(LoadPaletteRange(349, "P_Pal.qv", 0, 1));

    RegisterSlots(20, {110, 111, 112});
    ASSERT_TRUE(LoadPictureRange(20, "G_Index.qv", 2, 4));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SlotPixels(20 + i), FivePictures()[static_cast<std::size_t>(2 + i)].pixels);
    }
    ASSERT_TRUE(LoadPictureRange(20, "G_Index.qv", 0, -1));
    EXPECT_EQ(SlotPixels(20), FivePictures()[0].pixels);
    // A slot not registered, or an entry past the count, fails before any
    // slot changes.
    RegisterSlots(20, {110, 111});
    // Slot 22 was registered further up, and registering only 20 and 21 again does not take it
    // away, so it has to be removed by hand.
    UnregisterImage(22);
    EXPECT_FALSE(LoadPictureRange(20, "G_Index.qv", 0, 2));
    // Entry 4 exists and entry 5 does not; slot 20 must not receive the one that does.
    EXPECT_FALSE(LoadPictureRange(20, "G_Index.qv", 4, 5));
    EXPECT_EQ(SlotPixels(20), std::vector<std::uint8_t>{9});
}

TEST_F(PictureArchiveTest, EntryWithPaletteIsATopDownDibWithBlueFirstColours) {
    Write("G_Index.qv", fixtures::MakeIndexedArchive(FivePictures()));
    Write("P_Pal.qv", fixtures::MakePaletteSection(ThreePalettes()));
    CMemDIB dib;
    EXPECT_FALSE(LoadArchiveEntryWithPalette(nullptr, "G_Index.qv", 0, "P_Pal.qv", 0));
    EXPECT_FALSE(LoadArchiveEntryWithPalette(&dib, "G_Index.qv", 5, "P_Pal.qv", 0));
    ASSERT_TRUE(LoadArchiveEntryWithPalette(&dib, "G_Index.qv", 3, "P_Pal.qv", 2));
    const ArchivePicture& want = FivePictures()[3];  // 7 x 1: rows padded in the DIB
    ASSERT_EQ(dib.GetDepth(), 8);
    ASSERT_EQ(dib.GetWidth(), 7);
    EXPECT_TRUE(dib.IsTopDown());
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(*dib.GetPixelAddress(x, 0), want.pixels[static_cast<std::size_t>(x)]);
    }
    // The same DIB is loaded a second time, now with a 3 x 2 picture in place of the 7 x 1.
    ASSERT_TRUE(LoadArchiveEntryWithPalette(&dib, "G_Index.qv", 0, "P_Pal.qv", 2));
    // The archive's rows are 3 bytes and the DIB's are padded to 4. The second row therefore
    // starts at pixel 3 of the archive, where a straight copy of the bytes would show pixel 4.
    EXPECT_EQ(*dib.GetPixelAddress(0, 1), FivePictures()[0].pixels[3]);
    // Red, green and blue differ for entry 40, so swapped channels would show. The blue of 30 is
    // the value palette 2 was made with, which tells it from palettes 0 and 1.
    const RgbQuad c = dib.GetHeader()->colors[40];
    EXPECT_EQ(c.red, 40);
    EXPECT_EQ(c.green, 215);
    EXPECT_EQ(c.blue, 30);
}

// A picture's pixels lie in its archive's mapping: whether |p| draws from
// inside the bytes of the mapping it keeps.
bool LiesInItsMapping(const PixelBuffer& p) {
    const platform::MappedFile* file = p.Mapping();
    // The end of the last row may equal the end of the file, since the last picture of an archive
    // can finish there. The product is widened first so that it is not computed in int.
    return file != nullptr && !p.OwnsBits() && p.bits >= file->data() &&
           p.bits + static_cast<std::ptrdiff_t>(p.stride) * p.height <= file->data() + file->size();
}

// Whether the process maps |file|, or a file it replaced (the lines of
// /proc/self/maps name it, a replaced one with " (deleted)" after).
bool ProcessMaps(const std::filesystem::path& file) {
    std::ifstream maps("/proc/self/maps");
    // The space in front ties the match to the start of the path column. The path is made
    // canonical because the kernel lists resolved paths; this throws if nothing is at that path,
    // so the file, or its replacement, must still be on disk.
    const std::string name = std::string(" ").append(std::filesystem::canonical(file).string());
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t at = line.find(name);
        if (at != std::string::npos &&
            (line.size() == at + name.size() ||
             line.compare(at + name.size(), std::string::npos, " (deleted)") == 0)) {
            return true;
        }
    }
    return false;
}

// What |p| draws into a 16-bit DIB of its size over a grey ground, in the
// draw mode |flags|, keyed or not.
std::vector<std::uint8_t> Drawn(PixelBuffer& p, std::uint32_t flags, bool keyed) {
    CMemDIB dib;
    EXPECT_TRUE(dib.Create(16, p.width, p.height, nullptr, true));
    // In 5-5-5 this is 16 in each of the three channels, a middle grey, so that blending, adding
    // and skipped key pixels all leave a visible difference.
    dib.Fill(0x4210);
    // The flags stay set on the picture afterwards, so each call has to pass the mode it wants.
    p.drawFlags = flags;
    if (keyed) {
        p.BlitKeyed(dib, 0, 0, p.width, p.height, 0, 0);
    } else {
        p.BlitOpaque(dib, 0, 0, p.width, p.height, 0, 0);
    }
    // Leaves out the padding of the DIB's rows: 37 pixels give 74 bytes of a 76-byte row, and the
    // last 2 are not part of the picture.
    const std::size_t rowBytes = static_cast<std::size_t>(p.width) * 2;
    std::vector<std::uint8_t> out;
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* row = dib.GetPixelAddress(0, y);
        out.insert(out.end(), row, row + rowBytes);
    }
    return out;
}

// Pictures of 8 and 16 bits, wide enough for the blits' vector loops and
// their tails; the 16-bit one starts at an odd offset of the file.
struct MixedArchive {
    ArchivePalette high = [] {
        ArchivePalette palette = GradePalette(40);
        palette.bitCount = 16;
        return palette;
    }();
    std::vector<ArchivePicture> pictures = [] {
        ArchivePicture wide;
        wide.width = 37;
        wide.height = 4;
        // A row of 37 pixels is 74 bytes, padded to 76, or 38 values of 16 bits; there are four
        // such rows. The pattern runs on through the padding value.
        for (std::uint32_t i = 0; i < 4 * 38; ++i) {
            // 5-5-5 values with black (the key) now and then; 2 padding
            // bytes end each row.
            const auto v = static_cast<std::uint16_t>(i % 9 == 0 ? 0 : (i * 0x0853) & 0x7FFF);
            // Low byte first: for i = 1 the value 0x0853 is stored as 53, 08.
            wide.pixels.push_back(static_cast<std::uint8_t>(v));
            wide.pixels.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        return std::vector<ArchivePicture>{PatternPicture(37, 5, 7), wide,
                                           PatternPicture(33, 3, 1)};
    }();
};

TEST_F(PictureArchiveTest, PicturesAreDrawnFromTheArchiveWhereTheyLie) {
    const MixedArchive archive;
    Write("G_Mixed.qv",
          fixtures::MakePackArchive({GradePalette(10), archive.high}, archive.pictures));
    RegisterSlots(0, {200, 201, 200});
    ASSERT_TRUE(LoadPackArchive("G_Mixed.qv", 200, 0));
    const platform::MappedFile* file = GetImageBuffer(0)->Mapping();
    ASSERT_NE(file, nullptr);
    // The bytes before the second picture's pixels are the palette count and section size (4 + 4),
    // two palettes of 1064, the first entry's header and its 37 * 5 = 185 pixels, and the second
    // header. The sum is 2353, an odd offset, so 16-bit pixels are read unaligned.
    EXPECT_EQ(GetImageBuffer(1)->bits - file->data(), 8 + 2 * 1064 + 16 + 185 + 16);
    // The plain draw and four effects, three of them with a parameter placed above the low 8 bits
    // of the flags.
    const std::uint32_t modes[] = {0, kDrawAlpha | 100u << 8, kDrawAdditive | 200u << 8,
                                   kDrawScreen, kDrawGrey | 0x2080u << 8};
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        PixelBuffer& mapped = *GetImageBuffer(slot);
        // No copy: every picture reads the one mapping of its archive.
        EXPECT_TRUE(LiesInItsMapping(mapped));
        EXPECT_EQ(mapped.Mapping(), file);
        EXPECT_EQ(
            std::vector<std::uint8_t>(mapped.bits, mapped.bits + mapped.stride * mapped.height),
            archive.pictures[static_cast<std::size_t>(slot)].pixels);
        // It draws what a copy of the same bytes draws, in every mode.
        PixelBuffer copy;
        // The copy shares the header, and so the colours, and differs only in where its bytes lie.
        // A difference in the drawing therefore comes from reading the mapping.
        ASSERT_EQ(copy.Create(mapped.header, mapped.width, mapped.height, mapped.bits, true), 1);
        for (const std::uint32_t mode : modes) {
            for (const bool keyed : {false, true}) {
                EXPECT_EQ(Drawn(mapped, mode, keyed), Drawn(copy, mode, keyed))
                    << "mode " << mode << (keyed ? " keyed" : "");
            }
        }
    }
    // The readers of single entries read where the pictures lie too.
    Write("G_Index.qv", fixtures::MakeIndexedArchive(FivePictures()));
    Write("G_Bare.qv", fixtures::MakePictureSection(FivePictures()));
    auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(200));
    PixelBuffer indexed;
    PixelBuffer bare;
    ASSERT_TRUE(LoadArchiveEntry("G_Index.qv", indexed, header, 4));
    ASSERT_TRUE(LoadSequentialArchiveEntry("G_Bare.qv", bare, header, 4));
    EXPECT_TRUE(LiesInItsMapping(indexed));
    EXPECT_TRUE(LiesInItsMapping(bare));
    RegisterSlots(10, {200, 200});
    ASSERT_TRUE(LoadPictureRange(10, "G_Index.qv", 3, 4));
    // Replaces entry 4, which the range above has just put in slot 11, so the check on slot 11 is
    // about the pack reader. The palette slot of -1 leaves palette 200 alone.
    ASSERT_TRUE(LoadPackArchiveEntry("G_Mixed.qv", -1, 11, 0, 2));
    EXPECT_TRUE(LiesInItsMapping(*GetImageBuffer(10)));
    EXPECT_TRUE(LiesInItsMapping(*GetImageBuffer(11)));
    EXPECT_EQ(SlotPixels(11), archive.pictures[2].pixels);
}

// The pictures left in the bank stay drawable while others are replaced,
// purged or reloaded, and the archive is let go with its last picture.
TEST_F(PictureArchiveTest, AnArchiveStaysMappedWhileAPictureReadsIt) {
    Write("G_View.qv", fixtures::MakePackArchive(ThreePalettes(), FivePictures()));
    Write("G_Kept.qv", fixtures::MakePackArchive(ThreePalettes(), FivePictures()));
    const std::filesystem::path view = folder_ / "G_View.qv";
    RegisterSlots(0, {200, 201, 202, 200, 201});
    // Same contents as the first group, but locked, so that the first purge below spares them.
    RegisterSlots(10, {200, 201, 202, 200, 201}, true);
    ASSERT_TRUE(LoadPackArchive("G_View.qv", 200, 0));
    ASSERT_TRUE(LoadPackArchive("G_Kept.qv", 200, 10));
    ASSERT_TRUE(ProcessMaps(view));

    // A new picture in a slot, an unregistered slot: the others read on.
    RegisterSlots(0, {200});
    UnregisterImage(1);
    for (int slot = 2; slot < 5; ++slot) {
        EXPECT_EQ(SlotPixels(slot), FivePictures()[static_cast<std::size_t>(slot)].pixels);
    }
    // The file is replaced on disk: what is loaded keeps the old bytes, and
    // a reload reads the new file.
    Write("G_View.qv", fixtures::MakePackArchive(ThreePalettes(), {FlatPicture(2, 2, 77)}));
    EXPECT_EQ(SlotPixels(4), FivePictures()[4].pixels);
    // The new file holds one picture, which goes to slot 2. From here on two mappings carry this
    // name: the new one for slot 2 and the replaced one for slots 3 and 4.
    ASSERT_TRUE(LoadPackArchive("G_View.qv", 200, 2));
    EXPECT_EQ(SlotPixels(2), std::vector<std::uint8_t>(4, 77));
    EXPECT_EQ(SlotPixels(3), FivePictures()[3].pixels);

    // The purge of a view switch takes every unlocked picture: the view's
    // archives (the old file and the new) go, the locked pictures read
    // theirs.
    PurgeImages(true);
    // ProcessMaps also matches a replaced file, so this proves that both mappings are gone, not
    // just the new one.
    EXPECT_FALSE(ProcessMaps(view));
    ASSERT_TRUE(ProcessMaps(folder_ / "G_Kept.qv"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SlotPixels(10 + i), FivePictures()[static_cast<std::size_t>(i)].pixels);
    }
    // With false the locked pictures go too, and with them the last readers of the second archive.
    PurgeImages(false);
    EXPECT_FALSE(ProcessMaps(folder_ / "G_Kept.qv"));
}

// The walk over a pack archive's tables touches a page of every picture;
// the reader lets them all go, and a draw brings back only the pages of
// the picture it reads (and the window of neighbours the kernel maps in
// with each page a read faults in, 64 KiB by default).
TEST_F(PictureArchiveTest, OnlyWhatIsDrawnStaysResident) {
    // Each picture is 128 * 128 bytes, which is 16 KiB, so the 64 of them fill 1024 KiB. That is
    // far more than one draw may bring in, even with the fault window on both sides.
    constexpr int kPictures = 64;
    constexpr long kPictureKiB = 16;
    constexpr long kFaultWindowKiB = 64;
    Write("G_Large.qv", fixtures::MakePackArchive(
                            {GradePalette(10)},
                            std::vector<ArchivePicture>(kPictures, PatternPicture(128, 128, 5))));
    RegisterSlots(0, std::vector<int>(kPictures, 200));
    const std::filesystem::path path = folder_ / "G_Large.qv";
    ASSERT_TRUE(LoadPackArchive("G_Large.qv", 200, 0));
    const long loaded = fixtures::ResidentKiB(path);
    // At most one page of 4 KiB may remain, although the load has read the header of each of the
    // 64 entries.
    EXPECT_LE(loaded, 4);
    // The draw must stay between the two measurements, as it is what faults the pages in. The size
    // check shows that it ran over the whole picture, at 2 bytes a pixel.
    EXPECT_EQ(Drawn(*GetImageBuffer(40), 0, false).size(), 128u * 128u * 2u);
    const long drawn = fixtures::ResidentKiB(path);
    EXPECT_GE(drawn - loaded, kPictureKiB);
    // At least the picture's own 16 KiB, and at most 16 + 2 * 64 = 144 KiB, as the window can
    // reach past the picture at either end.
    EXPECT_LE(drawn - loaded, kPictureKiB + 2 * kFaultWindowKiB);
    EXPECT_LT(drawn, kPictures * kPictureKiB / 4);
}

// Every archive cut short anywhere is refused: no picture is left pointing
// past the end of its file.
TEST_F(PictureArchiveTest, EveryTruncatedArchiveIsRefused) {
    // Kept small because the loops write and read a file for each possible length. The two
    // pictures have 6 and 15 pixel bytes.
    const std::vector<ArchivePicture> pictures = {PatternPicture(3, 2, 0), PatternPicture(5, 3, 1)};
    const std::vector<std::uint8_t> pack = fixtures::MakePackArchive({GradePalette(10)}, pictures);
    const std::vector<std::uint8_t> indexed = fixtures::MakeIndexedArchive(pictures);
    const std::vector<std::uint8_t> bare = fixtures::MakePictureSection(pictures);
    auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(200));
    // One recorder spans the three loops. Its errors are not examined; only the answers and the
    // untouched slots and buffers count here.
    fixtures::DiagnosticRecorder recorder;
    // Stops one byte short of the whole archive. One of the cuts falls exactly after the palette,
    // which leaves a well-formed palette archive; it is refused as well, because pictures are
    // asked for.
    for (std::size_t length = 0; length < pack.size(); ++length) {
        Write("G_Cut.qv", std::vector<std::uint8_t>(pack.begin(), pack.begin() + length));
        RegisterSlots(0, {200, 200});
        ASSERT_FALSE(LoadPackArchive("G_Cut.qv", 200, 0)) << length;
        // An index past a whole section succeeds without loading, but a section cut short must
        // fail, even where the cut comes before the wanted entry.
        ASSERT_FALSE(LoadPackArchiveEntry("G_Cut.qv", 200, 1, 0, 1)) << length;
        ASSERT_EQ(SlotPixels(0), std::vector<std::uint8_t>{9}) << length;
        ASSERT_EQ(SlotPixels(1), std::vector<std::uint8_t>{9}) << length;
    }
    for (std::size_t length = 0; length < indexed.size(); ++length) {
        Write("G_Cut.qv", std::vector<std::uint8_t>(indexed.begin(), indexed.begin() + length));
        PixelBuffer picture;
        // Entry 1 is the last one, so a cut anywhere in the file takes away something this read
        // needs: the count, the table or the entry itself.
        ASSERT_FALSE(LoadArchiveEntry("G_Cut.qv", picture, header, 1)) << length;
        ASSERT_EQ(picture.bits, nullptr) << length;
    }
    for (std::size_t length = 0; length < bare.size(); ++length) {
        Write("G_Cut.qv", std::vector<std::uint8_t>(bare.begin(), bare.begin() + length));
        PixelBuffer picture;
        // Here the walk would pass entry 0 first, but the section's claimed size already exceeds
        // what the cut file holds.
        ASSERT_FALSE(LoadSequentialArchiveEntry("G_Cut.qv", picture, header, 1)) << length;
        ASSERT_EQ(picture.bits, nullptr) << length;
    }
}

}  // namespace
