#pragma once
// The readers of the game's picture archives (the ".qv" files of the data
// folder) that fill the picture bank. Three layouts: pack archives (a
// palette section, then a picture section), indexed archives (an entry
// count and a table of absolute entry offsets) and bare picture sections;
// a palette archive is a palette section alone.
//
// Palette section: u32 count n, then n records of 1064 bytes (a 40-byte
// information header whose bit count is the depth of every picture drawn
// with the palette, then 256 entries of red, green, blue and a fourth
// byte). Picture section: u32 size S counting itself, then entries up to S
// bytes. Entry: u32 entry size (with the 16-byte header), u32 width, an
// unused u32, u32 height, then the pixel rows from the top (width bytes a
// row at 8 bits, 4-byte padded rows otherwise). Little-endian.
//
// Pictures are not copied: a picture's pixels are read where they lie in a
// read-only mapping of its archive, which the picture keeps (a purge or a
// new picture in the slot lets it go; the last picture to go unmaps the
// file). An archive is therefore replaced by a new file, never rewritten
// in place while the game runs.
//
// Every reader checks the whole of what it reads before a slot or buffer
// changes: an entry shorter than its header or longer than the bytes left,
// a side of 0 or over 4,096, fewer pixel bytes than its rows need, a depth
// other than 8 or 16, palette slots past the table, offsets and counts
// outside the file are refused with the reason on the diagnostics channel,
// and the reader answers false.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "framework/picture_bank.h"
#include "game/world/files/scenario_file.h"

class CMemDIB;

inline constexpr int kMaxArchivePictureSide = 4096;

// All palettes into consecutive palette slots from |firstPalette| (skipped
// when it is negative) and all pictures into consecutive picture slots from
// |firstPicture| (skipped when it is -1); every picture slot must be
// registered. True when both parts succeeded.
[[nodiscard]] bool LoadPackArchive(std::string_view name, int firstPalette, int firstPicture);
// Whether the pack archive holds at least |paletteCount| palettes, each
// whole, and at least |pictureCount| pictures, each of those it holds whole
// (a picture is checked for the rows it takes at 8 bits, the least any
// picture takes); nothing is loaded. For the start-up, which names a
// damaged archive before anything is drawn from it. False, with the reason
// on the diagnostics channel, when it does not.
[[nodiscard]] bool CheckPackArchive(std::string_view name, int paletteCount, int pictureCount);
// Palette record |paletteIndex| into palette slot |paletteSlot| (skipped
// when negative) and picture |pictureIndex| into |pictureSlot| (skipped when
// -1) of a pack archive. A palette index past the count, or a picture
// section that ends before the picture, leaves that part unchanged and
// counts as success.
[[nodiscard]] bool LoadPackArchiveEntry(std::string_view name, int paletteSlot, int pictureSlot,
                                        int paletteIndex, int pictureIndex);
// Palette record |index| of the file's palette section into |record|; an
// index past the count leaves it unchanged and counts as success.
[[nodiscard]] bool LoadPaletteEntry(std::string_view name, PaletteRecord* record, int index);
// Entry |n| of a bare picture section into |picture|, drawn with the
// palette record |paletteHeader|; false when the section has fewer entries.
[[nodiscard]] bool LoadSequentialArchiveEntry(std::string_view name, PixelBuffer& picture,
                                              std::uint8_t* paletteHeader, int n);
// Entry |index| of an indexed archive into |picture|; false when the index
// is not below the entry count.
[[nodiscard]] bool LoadArchiveEntry(std::string_view name, PixelBuffer& picture,
                                    std::uint8_t* paletteHeader, int index);
// Entry |index| of an indexed archive as an 8-bit top-down DIB whose colour
// table is palette record |paletteIndex| of |paletteName|. False for a null
// DIB, a failed palette read or an entry that cannot be read.
[[nodiscard]] bool LoadArchiveEntryWithPalette(CMemDIB* dib, std::string_view name, int index,
                                               std::string_view paletteName, int paletteIndex);
// Palette records first..last (only first when last is -1) into
// consecutive palette slots from |firstSlot|.
[[nodiscard]] bool LoadPaletteRange(int firstSlot, std::string_view paletteName, int first,
                                    int last);
// Entries first..last (only first when last is -1) of an indexed archive
// into consecutive picture slots from |firstSlot|, each with its slot's
// palette; false when a slot is not registered or an entry is refused.
[[nodiscard]] bool LoadPictureRange(int firstSlot, std::string_view name, int first, int last);

// |count| entries of |width| x |height| 8-bit pixels from entry |first| of
// an archive of entries of that one size (a u32 count, then the entries one
// after another, each a header as above and its rows) into consecutive
// picture slots from |firstSlot|, with the palette of the first slot;
// slots not registered are skipped. False when the file cannot be read or
// an entry is not one of that size and shape or the palette not of 8 bits
// (the other entries still load).
[[nodiscard]] bool LoadFixedEntryRange(int firstSlot, std::string_view name, std::int64_t first,
                                       int count, int width, int height);

// Registers the records in the bank; a locked registration survives the
// purge at view switches. False when one is refused.
[[nodiscard]] bool RegisterPictureSlots(std::span<const PictureRegistration> records, bool locked);
