/*
 * Tests the picture bank through its free functions: pictures are registered under a slot, looked
 * up whole or by grid cell, given a palette, copied into bitmaps, and removed again by purge or
 * unregister. Most tests run on a bank fixture, while the lifetime tests make their own banks,
 * because the free functions work on whichever bank is current. That shared state makes order
 * matter: registering needs a live bank, and a newer bank takes over from an older one.
 */
#include "framework/picture_bank.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/diagnostics.h"
#include "tests/framework/bank_fixture.h"

namespace {

// A sheet id: registration grid or lookup cell.
std::int32_t SheetId(int slot, int column, int row) {
    // The slot fills the low 16 bits, the column starts at bit 16 and the row at bit 24, so slot 7
    // with column 4 and row 3 is kSheet | 0x03040007. When registering, the two numbers give the
    // size of the grid; in a lookup they pick a cell, counted from 1.
    return kSheet | row << 24 | column << 16 | slot;
}

// One lookup and its outcome; the rectangle is compared only if the cell should be found.
struct CellCase {
    std::int32_t id;
    bool found;
    DibRect cell;
};

// Asks both lookups about the same id, so they cannot disagree on what exists. The rectangle
// starts at -1, a value no expected cell uses, so a lookup that succeeds without filling it in
// fails.
void ExpectCell(const CellCase& c) {
    DibRect r{-1, -1, -1, -1};
    EXPECT_EQ(GetImageCellRect(c.id, &r), c.found) << std::hex << c.id;
    EXPECT_EQ(GetImage(c.id, &r) != nullptr, c.found) << std::hex << c.id;
    if (c.found) {
        EXPECT_EQ(r.left, c.cell.left) << std::hex << c.id;
        EXPECT_EQ(r.top, c.cell.top) << std::hex << c.id;
        EXPECT_EQ(r.right, c.cell.right) << std::hex << c.id;
        EXPECT_EQ(r.bottom, c.cell.bottom) << std::hex << c.id;
    }
}

using PictureBankTest = BankTest;

TEST_F(PictureBankTest, SheetCellsAreSpreadOverTheGrid) {
    // Four columns of 100 / 4 = 25 pixels and three rows of 90 / 3 = 30, so cell (2, 2) is {25,
    // 30, 50, 60}. A 0 leaves that direction undivided: column 3 with row 0 spans the full height.
    ASSERT_NE(AddPicture(SheetId(7, 4, 3), 16, 100, 90), nullptr);
    ASSERT_NE(AddPicture(SheetId(8, 3, 1), 16, 10, 4), nullptr);
    ASSERT_NE(AddPicture(9, 16, 20, 20), nullptr);
    const CellCase cases[] = {
        {SheetId(7, 2, 2), true, {25, 30, 50, 60}},
        {SheetId(7, 3, 0), true, {50, 0, 75, 90}},
        {7, true, {0, 0, 100, 90}},
        {SheetId(7, 0, 0), true, {0, 0, 100, 90}},
        {SheetId(7, 4, 3), true, {75, 60, 100, 90}},
        {SheetId(7, 5, 1), false, {}},
        {SheetId(7, 1, 4), false, {}},
        // Ten pixels in three columns: cells start at 0, 3 and 6.
        {SheetId(8, 1, 0), true, {0, 0, 3, 4}},
        {SheetId(8, 2, 1), true, {3, 0, 6, 4}},
        {SheetId(8, 3, 1), true, {6, 0, 9, 4}},
        // A picture without a grid has only its whole extent.
        {SheetId(9, 0, 0), true, {0, 0, 20, 20}},
        {SheetId(9, 1, 0), false, {}},
        {SheetId(9, 0, 1), false, {}},
        // Empty and invalid slots.
        {10, false, {}},
        {SheetId(0xFFFF, 0, 0), false, {}},
        {65535, false, {}},
        {7 | 1 << 16, false, {}},
    };
    for (const CellCase& c : cases) {
        ExpectCell(c);
    }
}

// The last argument locks a picture. Purging with true spares only the locked one; purging with
// false takes that too.
TEST_F(PictureBankTest, PurgeKeepsLockedPicturesOnlyWhenAsked) {
    AddPicture(1, 16, 4, 4, 0, true);
    AddPicture(2, 16, 4, 4, 0, false);
    AddPicture(SheetId(3, 2, 2), 8, 4, 4, 0, false);
    PurgeImages(true);
    EXPECT_NE(GetImageBuffer(1), nullptr);
    EXPECT_EQ(GetImageBuffer(2), nullptr);
    EXPECT_EQ(GetImageBuffer(3), nullptr);
    PurgeImages(false);
    EXPECT_EQ(GetImageBuffer(1), nullptr);
}

TEST_F(PictureBankTest, UnregisterEmptiesTheSlot) {
    AddPicture(4, 16, 4, 4);
    // Only the slot part of the id counts here: the picture was added without a grid, yet an id
    // with a cell removes it. The second call finds the slot empty and answers 0 just the same.
    EXPECT_EQ(UnregisterImage(SheetId(4, 1, 1)), 0);
    EXPECT_EQ(GetImageBuffer(4), nullptr);
    EXPECT_EQ(UnregisterImage(4), 0);
}

// The 8-bit picture uses palette 5 and the 16-bit one the shared high-colour record. Entry i must
// be the grey (i, i, i) with 0x80 in its fourth byte. An empty slot has no palette, and indexes
// outside the table give null.
TEST_F(PictureBankTest, FreshPalettesAreGreyRampsUnderAnEightBitHeader) {
    AddPicture(1, 8, 4, 4, 5);
    AddPicture(2, 16, 4, 4);
    const PaletteRecord* grey = GetImagePalette(1);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey, GetPaletteRecord(5));
    EXPECT_EQ(grey->info.size, 40u);
    EXPECT_EQ(grey->info.width, 0);
    EXPECT_EQ(grey->info.height, 0);
    EXPECT_EQ(grey->info.planes, 1);
    EXPECT_EQ(grey->info.bitCount, 8);
    EXPECT_EQ(grey->info.clrUsed, 0u);
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = grey->colors[i];
        ASSERT_TRUE(e.red == i && e.green == i && e.blue == i && e.alpha == 0x80) << i;
    }
    const PaletteRecord* high = GetImagePalette(2);
    ASSERT_EQ(high, GetPaletteRecord(kHighColorPalette));
    EXPECT_EQ(high->info.bitCount, 16);
    EXPECT_EQ(GetImagePalette(3), nullptr);
    EXPECT_EQ(GetPaletteRecord(350), nullptr);
    EXPECT_EQ(GetPaletteRecord(-1), nullptr);
}

TEST_F(PictureBankTest, RegisteringOverAPictureReplacesItAndKeepsTheNewOne) {
    CFrmBufElement* first = AddPicture(12, 16, 8, 8);
    CFrmBufElement* second = AddPicture(SheetId(12, 2, 2), 16, 6, 6);
    ASSERT_NE(second, nullptr);
    // The old pointer is only compared, never followed, since its picture is gone by now.
    ASSERT_NE(first, second);
    EXPECT_EQ(GetImageBuffer(12), &second->Buffer());
    DibRect cell;
    ASSERT_TRUE(GetImageCellRect(SheetId(12, 2, 2), &cell));
    // The new grid applies at once: 6 pixels in two columns put the second cell at 3, where the
    // old 8-pixel width would have given 4.
    EXPECT_EQ(cell.left, 3);
    // The replaced picture is gone for good: purging leaves nothing behind.
    PurgeImages(false);
    EXPECT_EQ(GetImageBuffer(12), nullptr);
}

// Keeps a copy of each report, so the test can count and read them after the calls have returned.
class DiagnosticRecorder : public platform::IDiagnosticSink {
public:
    void Report(const platform::Diagnostic& d) override { reports.push_back(d); }
    std::vector<platform::Diagnostic> reports;
};

TEST_F(PictureBankTest, RegistrationsThatNameNoSlotOrPaletteAreRefused) {
    DiagnosticRecorder recorder;
    platform::ScopedService<platform::IDiagnosticSink> use(recorder);
    // The first two name a valid slot with a palette outside the table; the other three name no
    // usable slot, by the reserved value 0xFFFF or by high bits without the sheet flag.
    const PictureRegistration refused[] = {
        {1, 350}, {1, -1}, {65535, 0}, {1 << 16, 0}, {SheetId(0xFFFF, 1, 1), 0}};
    for (const PictureRegistration& r : refused) {
        EXPECT_EQ(RegisterImage(r, false), nullptr) << std::hex << r.pictureId;
    }
    EXPECT_EQ(GetImageBuffer(1), nullptr);
    // Five refusals but two reports: a null result does not mean that a diagnostic was sent.
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].category, "bank");
}

TEST_F(PictureBankTest, ImageDibCopiesThePictureOrARectangle) {
    AddPicture(3, 16, 6, 5);
    CMemDIB whole;
    // Width and height of 0 ask for the whole picture. On success the function returns the bitmap
    // it was given; for an empty slot it returns null.
    ASSERT_EQ(GetImageDIB(3, whole, 0, 0, 0, 0), &whole);
    EXPECT_EQ(whole.GetWidth(), 6);
    EXPECT_EQ(whole.GetHeight(), 5);
    EXPECT_EQ(LoadU16(whole.GetPixelAddress(4, 3)), LoadU16(GetImageBuffer(3)->PixelAddress(4, 3)));
    CMemDIB part;
    ASSERT_EQ(GetImageDIB(3, part, 2, 1, 3, 2), &part);
    EXPECT_EQ(part.GetWidth(), 3);
    // Pixel (0, 0) of the part must be pixel (2, 1) of the picture, so a copy that ignored the
    // offset would show.
    EXPECT_EQ(LoadU16(part.GetPixelAddress(0, 0)), LoadU16(GetImageBuffer(3)->PixelAddress(2, 1)));
    EXPECT_EQ(GetImageDIB(4, part, 0, 0, 0, 0), nullptr);
}

TEST(PictureBankLifetime, NothingRegistersWithoutABankAndTheBankEmptiesItsSlots) {
    EXPECT_EQ(RegisterImage({1, 0}, false), nullptr);
    {
        CFrameBuffer bank;
        // The picture is locked, but a lock does not carry it past the end of its bank.
        ASSERT_NE(RegisterImage({1, 0}, true), nullptr);
    }
    EXPECT_EQ(GetImageBuffer(1), nullptr);
    CFrameBuffer bank;
    EXPECT_EQ(GetImageBuffer(1), nullptr);
}

TEST(PictureBankLifetime, AnEarlierBankGoesWithoutEmptyingTheCurrentOne) {
    auto earlier = std::make_unique<CFrameBuffer>();
    ASSERT_NE(RegisterImage({1, 0}, false), nullptr);
    CFrameBuffer current;
    // Making the second bank has already emptied the slots that were filled under the first.
    EXPECT_EQ(GetImageBuffer(1), nullptr);
    ASSERT_NE(RegisterImage({1, 0}, false), nullptr);
    ASSERT_NE(RegisterImage({2, 0}, false), nullptr);
    // The older bank's destructor must see that it is no longer the current one. If it cleared the
    // slots or the current bank regardless, the lookups or the registration below would fail.
    earlier.reset();
    EXPECT_NE(GetImageBuffer(1), nullptr);
    EXPECT_NE(GetImageBuffer(2), nullptr);
    EXPECT_NE(RegisterImage({3, 0}, false), nullptr);
}

}  // namespace
