/*
 * Reads pictures and palettes out of archive files into registered slots, the palette table or a
 * caller's own buffers. A loader maps the file through ArchiveFile, checks counts, offsets and
 * entry sizes against the bytes present, and then creates pictures that share the mapping instead
 * of copying pixels; LoadArchiveEntryWithPalette is the one that copies. Pack archives hold a
 * palette count, the palette records and a picture section; the other layouts are a bare picture
 * section, a table of offsets, and entries of one fixed size. The pack and range loaders check
 * what they are about to load before they change a slot, and they write palettes ahead of pictures
 * because a slot's palette decides its pixel depth. Refusals are reported with the archive's name.
 */
#include "ui/pictures/picture_archives.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/mem_dib.h"
#include "platform/diagnostics.h"
#include "platform/mapped_file.h"

namespace {

constexpr std::string_view kArchiveCategory = "pictures";
constexpr std::uint64_t kEntryHeaderSize = 16;
constexpr std::uint64_t kPaletteRecordSize = sizeof(PaletteRecord);

// The result is false in every case, so that a caller can report and fail in one return statement.
bool RefuseArchive(std::string_view name, const std::string& why) {
    platform::ReportError(kArchiveCategory, std::string(name) + ": " + why);
    return false;
}

// Puts the value together byte by byte, low byte first, so neither the pointer's alignment nor the
// machine's byte order matters: 10 02 00 00 gives 528.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// An archive mapped read-only: its tables are read at the offsets they
// give, and the pictures it fills keep the mapping and are drawn from it.
class ArchiveFile {
public:
    ArchiveFile() = default;
    // Not copyable: a second reader would raise the use count, and the destructor would take it
    // for a picture that keeps the mapping.
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;
    // The walk over the tables touched pages all over the file: when
    // pictures keep the mapping, they bring back only those they are drawn
    // from. A mapping no picture keeps goes with the reader, pages and all.
    ~ArchiveFile() {
        if (mapping_ != nullptr && mapping_.use_count() > 1) {
            mapping_->ReleaseResidentPages();
        }
    }

    // Has to succeed before Size, At or the reads are used, since they go through the mapping
    // without testing it. Only a view of the name is kept, so the caller's text must outlive the
    // reader.
    bool Open(std::string_view name) {
        name_ = name;
        const std::optional<std::filesystem::path> path = GetDataFilePath(name);
        if (!path) {
            return RefuseArchive(name, "not in the data folder");
        }
        std::string error;
        std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(*path, &error);
        if (!mapped) {
            return RefuseArchive(name, error);
        }
        mapping_ = std::make_shared<platform::MappedFile>(std::move(*mapped));
        return true;
    }

    std::uint64_t Size() const { return mapping_->size(); }
    std::string_view Name() const { return name_; }
    const std::shared_ptr<const platform::MappedFile>& Mapping() const { return mapping_; }

    // The |count| bytes from |offset| on; null when they are not all in the
    // file.
    const std::uint8_t* At(std::uint64_t offset, std::uint64_t count) const {
        // Compares the count with what remains instead of adding it to the offset, so a huge
        // offset from a file cannot wrap round. In a file of 100 bytes, 10 bytes from offset 90
        // are found and 11 are not. A count of zero also answers null.
        if (count == 0 || offset > Size() || count > Size() - offset) {
            return nullptr;
        }
        return mapping_->data() + offset;
    }

    // False when the bytes are not all in the file.
    bool Read(std::uint64_t offset, void* out, std::uint64_t count) const {
        const std::uint8_t* bytes = At(offset, count);
        if (bytes == nullptr) {
            return false;
        }
        std::memcpy(out, bytes, count);
        return true;
    }

    bool ReadU32(std::uint64_t offset, std::uint32_t* value) const {
        const std::uint8_t* bytes = At(offset, 4);
        if (bytes == nullptr) {
            return false;
        }
        *value = U32(bytes);
        return true;
    }

private:
    std::shared_ptr<const platform::MappedFile> mapping_;
    std::string_view name_;
};

// The size covers the 16-byte header as well as the pixels, so adding it to an entry's offset
// leads to the next entry of a section.
struct EntryHeader {
    std::uint32_t size = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The word at bytes 8 to 11 is skipped; the height comes after it. The caller must have 16
// readable bytes at the pointer.
EntryHeader ParseEntryHeader(const std::uint8_t* p) {
    return {U32(p), U32(p + 4), U32(p + 12)};
}

// Rows of 8-bit pixels are packed without padding, others are rounded up to 4 bytes. A width of 5
// takes 5 bytes at depth 8, and at depth 16 it takes (80 + 31) / 32 * 4 = 12.
std::uint64_t RowBytes(std::uint32_t width, int depth) {
    return depth == 8 ? width : (static_cast<std::uint64_t>(width) * depth + 31) / 32 * 4;
}

int DepthOf(const PaletteRecord& record) {
    return record.info.bitCount;
}

// Empty when the entry fits in the |left| bytes of its section and holds
// the rows of its picture at |depth|; else why it does not.
std::string CheckEntry(const EntryHeader& entry, std::uint64_t left, int depth) {
    // Tested first because the pixel count further down subtracts the header size from the entry
    // size, which would wrap for a shorter entry.
    if (entry.size < kEntryHeaderSize) {
        return "an entry of " + std::to_string(entry.size) + " bytes is shorter than its header";
    }
    if (entry.size > left) {
        return "an entry of " + std::to_string(entry.size) + " bytes runs past the " +
               std::to_string(left) + " bytes left";
    }
    // Refusing zero sides means that an entry which passes has at least one pixel byte, and the
    // upper limit bounds the sizes later handed on as int.
    if (entry.width == 0 || entry.height == 0 || entry.width > kMaxArchivePictureSide ||
        entry.height > kMaxArchivePictureSide) {
        return "a picture of " + std::to_string(entry.width) + " x " +
               std::to_string(entry.height) + " pixels";
    }
    if (depth != 8 && depth != 16) {
        return "a picture drawn with a palette of depth " + std::to_string(depth);
    }
    // Worked out in 64 bits. A picture of 10 x 4 at depth 8 needs 40 bytes, so its entry must be
    // at least 56 bytes long; a longer entry is accepted too.
    const std::uint64_t needed = RowBytes(entry.width, depth) * entry.height;
    if (entry.size - kEntryHeaderSize < needed) {
        return std::to_string(entry.size - kEntryHeaderSize) + " pixel bytes where " +
               std::to_string(entry.width) + " x " + std::to_string(entry.height) + " needs " +
               std::to_string(needed);
    }
    return {};
}

// Empty when a palette record may be loaded.
std::string CheckPalette(const PaletteRecord& record) {
    const int depth = DepthOf(record);
    if (depth != 8 && depth != 16) {
        return "a palette of depth " + std::to_string(depth);
    }
    return {};
}

// A checked entry ready to go into a picture: its pixels lie in the file
// from |pixels| on.
struct LoadedEntry {
    EntryHeader header;
    std::uint64_t pixels = 0;
};

// Copies no pixels: it proves that they lie in the file and notes their offset. The header must
// have passed CheckEntry, otherwise the subtraction could wrap or ask for zero bytes, which At
// answers with null.
bool ReadEntryPixels(const ArchiveFile& file, std::uint64_t offset, const EntryHeader& header,
                     LoadedEntry* out) {
    if (file.At(offset + kEntryHeaderSize, header.size - kEntryHeaderSize) == nullptr) {
        return RefuseArchive(file.Name(), "the file ends inside an entry");
    }
    out->header = header;
    out->pixels = offset + kEntryHeaderSize;
    return true;
}

// The picture section at |start|: where its first entry lies and the bytes
// its entries take. False (reported) when the file has none there or ends
// before the size the section gives itself.
bool OpenPictureSection(const ArchiveFile& file, std::uint64_t start, std::uint64_t* at,
                        std::uint64_t* left) {
    std::uint32_t size = 0;
    if (!file.ReadU32(start, &size)) {
        return RefuseArchive(file.Name(), "no picture section");
    }
    // The size includes its own 4 bytes. A section at 1,000 that gives its size as 104 has entries
    // from 1,004 on, 100 bytes of them, and needs a file of at least 1,104 bytes. A size of
    // exactly 4 is an empty section. The successful read above guarantees that the subtraction
    // from the file size does not wrap.
    if (size < 4 || size - 4 > file.Size() - start - 4) {
        return RefuseArchive(file.Name(), "a picture section of " + std::to_string(size) +
                                              " bytes where " +
                                              std::to_string(file.Size() - start) + " remain");
    }
    *at = start + 4;
    *left = size - 4;
    return true;
}

// An entry that is not there is kept apart from a damaged section because callers differ:
// LoadPackArchiveEntry accepts kEnded and leaves the picture as it was, while
// LoadSequentialArchiveEntry refuses the archive.
enum class Walk { kFound, kEnded, kRefused };

// Finds entry |n| of the picture section at |start|: its offset, header and
// the bytes the section has left from it. kEnded when the section ends
// first, kRefused (reported) for a section or entry that does not fit.
Walk FindSectionEntry(const ArchiveFile& file, std::uint64_t start, int n, std::uint64_t* offset,
                      EntryHeader* header, std::uint64_t* left) {
    std::uint64_t at = 0;
    std::uint64_t remaining = 0;
    if (!OpenPictureSection(file, start, &at, &remaining)) {
        return Walk::kRefused;
    }
    // The section has no table of offsets, so reaching entry n means stepping over the n entries
    // before it by their sizes. A negative n never enters the loop and answers kEnded, though the
    // section itself has been checked by then.
    for (int i = 0; n >= 0; ++i) {
        if (remaining == 0) {
            return Walk::kEnded;
        }
        std::uint8_t bytes[kEntryHeaderSize];
        if (remaining < kEntryHeaderSize || !file.Read(at, bytes, kEntryHeaderSize)) {
            RefuseArchive(file.Name(),
                          "the last " + std::to_string(remaining) +
                              " bytes of the section are shorter than an entry's header");
            return Walk::kRefused;
        }
        const EntryHeader entry = ParseEntryHeader(bytes);
        // The wanted entry is handed out with its size still unchecked; the caller runs CheckEntry
        // on it with the depth that applies.
        if (i == n) {
            *offset = at;
            *header = entry;
            *left = remaining;
            return Walk::kFound;
        }
        // A size below 16 could stall the walk on the same entry, and one beyond the remaining
        // bytes would make the subtraction below wrap.
        if (entry.size < kEntryHeaderSize || entry.size > remaining) {
            // Called for its wording: one of its first two tests is sure to match here, so the
            // depth of 8 has no effect.
            RefuseArchive(file.Name(), CheckEntry(entry, remaining, 8));
            return Walk::kRefused;
        }
        at += entry.size;
        remaining -= entry.size;
    }
    return Walk::kEnded;
}

// Reads and checks entry |index| of an indexed archive for a picture of
// |depth|.
bool ReadIndexedEntry(const ArchiveFile& file, int index, int depth, LoadedEntry* out) {
    std::uint32_t count = 0;
    if (!file.ReadU32(0, &count)) {
        return RefuseArchive(file.Name(), "no entry count");
    }
    // Each offset takes 4 bytes after the count, so a file of 44 bytes can list at most 10
    // entries. Dividing the file size avoids multiplying a count taken from the file.
    if (count > (file.Size() - 4) / 4) {
        return RefuseArchive(file.Name(),
                             std::to_string(count) + " entries need more offsets than the " +
                                 std::to_string(file.Size()) + " bytes of the file hold");
    }
    if (index < 0 || static_cast<std::uint32_t>(index) >= count) {
        return RefuseArchive(file.Name(),
                             "entry " + std::to_string(index) + " of " + std::to_string(count));
    }
    std::uint32_t offset = 0;
    std::uint8_t bytes[kEntryHeaderSize];
    // Offsets are counted from the start of the file. Entry 3, for example, has its offset stored
    // at byte 16.
    if (!file.ReadU32(4 + 4 * static_cast<std::uint64_t>(index), &offset) ||
        !file.Read(offset, bytes, kEntryHeaderSize)) {
        return RefuseArchive(file.Name(), "entry " + std::to_string(index) + " at offset " +
                                              std::to_string(offset) + " lies outside the file");
    }
    const EntryHeader entry = ParseEntryHeader(bytes);
    // No section size exists in this layout, so the limit for the entry is the end of the file.
    // The header read above has shown that the offset lies inside it.
    const std::string why = CheckEntry(entry, file.Size() - offset, depth);
    if (!why.empty()) {
        return RefuseArchive(file.Name(), why);
    }
    return ReadEntryPixels(file, offset, entry, out);
}

// Reads the palette section at the start of the file: the count, and the
// records from |first| to |last| that it has (none when last < first).
bool ReadPaletteSection(const ArchiveFile& file, int first, int last, std::uint32_t* count,
                        std::vector<PaletteRecord>* records) {
    if (!file.ReadU32(0, count)) {
        return RefuseArchive(file.Name(), "no palette count");
    }
    // The count is checked even when no record is wanted, because callers use it to work out where
    // the picture section starts.
    if (*count > (file.Size() - 4) / kPaletteRecordSize) {
        return RefuseArchive(file.Name(), std::to_string(*count) + " palettes need more than the " +
                                              std::to_string(file.Size()) + " bytes of the file");
    }
    // A range that reaches past the file's count is cut short without a report, so the caller has
    // to look at how many records arrived. A negative first index reads none.
    for (int i = first; i <= last && i >= 0 && static_cast<std::uint32_t>(i) < *count; ++i) {
        PaletteRecord record;
        if (!file.Read(4 + kPaletteRecordSize * static_cast<std::uint64_t>(i), &record,
                       kPaletteRecordSize)) {
            return RefuseArchive(file.Name(), "the file ends inside palette " + std::to_string(i));
        }
        const std::string why = CheckPalette(record);
        if (!why.empty()) {
            return RefuseArchive(file.Name(), "palette " + std::to_string(i) + ": " + why);
        }
        records->push_back(record);
    }
    return true;
}

// Lets a palette record serve as the header bytes that CreateMapped takes. The picture gets the
// address of the record, not a copy made here, so callers pass the slot's own palette record.
std::uint8_t* HeaderOf(PaletteRecord* record) {
    return reinterpret_cast<std::uint8_t*>(record);
}

// The entry's pixels into |picture|, read where they lie in the file.
bool PutEntry(PixelBuffer& picture, std::uint8_t* header, const ArchiveFile& file,
              const LoadedEntry& entry) {
    // Hands over a share of the mapping and the offset of the pixels in it, so the reader can be
    // destroyed while the picture still draws from the file.
    return picture.CreateMapped(header, static_cast<int>(entry.header.width),
                                static_cast<int>(entry.header.height), file.Mapping(), entry.pixels,
                                entry.header.size - kEntryHeaderSize) != 0;
}

}  // namespace

// Loads palettes into consecutive slots from firstPalette and pictures from firstPicture. A
// negative firstPalette skips the palettes and a firstPicture of -1 skips the pictures; the
// palette count is checked in either case, as the picture section lies behind the records.
bool LoadPackArchive(std::string_view name, int firstPalette, int firstPicture) {
    ArchiveFile file;
    if (!file.Open(name)) {
        return false;
    }
    // The whole file, read where it lies.
    const std::uint64_t fileSize = file.Size();
    const std::uint8_t* bytes = file.At(0, fileSize);
    if (bytes == nullptr || fileSize < 4) {
        return RefuseArchive(name, "no palette count");
    }
    const std::uint32_t count = U32(bytes);
    if (count > (fileSize - 4) / kPaletteRecordSize) {
        return RefuseArchive(name, std::to_string(count) + " palettes need more than the " +
                                       std::to_string(fileSize) + " bytes of the file");
    }
    const std::uint8_t* palettes = bytes + 4;
    // Copies the record out, since its place in the file need not suit the alignment of the type.
    const auto paletteAt = [&](std::uint32_t i) {
        PaletteRecord record;
        std::memcpy(&record, palettes + kPaletteRecordSize * i, kPaletteRecordSize);
        return record;
    };
    if (firstPalette >= 0) {
        // Refuses the archive unless its whole run of palettes fits the table: 5 palettes from
        // slot 10 take slots 10 to 14. The sum is made in 64 bits so that a large count cannot
        // wrap.
        if (static_cast<std::uint64_t>(firstPalette) + count > kPaletteCount) {
            return RefuseArchive(name, std::to_string(count) + " palettes from slot " +
                                           std::to_string(firstPalette) + " pass slot " +
                                           std::to_string(kPaletteCount - 1));
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string why = CheckPalette(paletteAt(i));
            if (!why.empty()) {
                return RefuseArchive(name, "palette " + std::to_string(i) + ": " + why);
            }
        }
    }
    // The depth a slot's pictures will have once the palettes are in.
    const auto depthOf = [&](std::int32_t slot) {
        // The table still holds the old palettes at this point, so the slot's record is matched by
        // address against those about to be replaced. With firstPalette 10, a slot drawn with
        // palette record 12 takes its depth from the archive's palette 2; a slot with another
        // palette keeps the depth of that record.
        const PaletteRecord* record = GetImagePalette(slot);
        if (firstPalette >= 0) {
            for (std::uint32_t i = 0; i < count; ++i) {
                if (record == GetPaletteRecord(firstPalette + static_cast<int>(i))) {
                    return DepthOf(paletteAt(i));
                }
            }
        }
        return DepthOf(*record);
    };
    // What one picture will be given, gathered during the checks and applied when the whole
    // section has passed.
    struct Placement {
        PixelBuffer* picture;
        PaletteRecord* palette;
        LoadedEntry entry;
    };
    std::vector<Placement> placements;
    if (firstPicture != -1) {
        std::uint64_t at = 0;
        std::uint64_t left = 0;
        // The section starts right behind the palette records, placed by the count in the file
        // whether or not those palettes are loaded.
        if (!OpenPictureSection(file, 4 + kPaletteRecordSize * count, &at, &left)) {
            return false;
        }
        // Entry n goes to slot firstPicture + n, and the archive decides how many slots are
        // filled. The walk ends well only when the entries use up the section exactly. The slot
        // number is 64 bits wide so that counting on cannot overflow before the range test refuses
        // it.
        for (std::int64_t slot = firstPicture; left > 0; ++slot) {
            if (left < kEntryHeaderSize) {
                return RefuseArchive(
                    name, "the last " + std::to_string(left) +
                              " bytes of the section are shorter than an entry's header");
            }
            PixelBuffer* picture = slot >= 0 && slot < kPictureSlotCount
                                       ? GetImageBuffer(static_cast<std::int32_t>(slot))
                                       : nullptr;
            if (picture == nullptr) {
                return RefuseArchive(name,
                                     "picture slot " + std::to_string(slot) + " is not registered");
            }
            // Read without another bounds test: the section was shown to lie in the file, and at
            // least 16 bytes of it are left.
            const EntryHeader entry = ParseEntryHeader(bytes + at);
            const std::string why =
                CheckEntry(entry, left, depthOf(static_cast<std::int32_t>(slot)));
            if (!why.empty()) {
                return RefuseArchive(name,
                                     "picture " + std::to_string(slot - firstPicture) + ": " + why);
            }
            placements.push_back({picture, GetImagePalette(static_cast<std::int32_t>(slot)),
                                  LoadedEntry{entry, at + kEntryHeaderSize}});
            at += entry.size;
            left -= entry.size;
        }
    }
    // First change to the tables: a refusal up to here leaves them as they were. The palettes go
    // in before the pictures, whose headers are these same records and whose sizes were checked
    // for the new depths.
    if (firstPalette >= 0) {
        for (std::uint32_t i = 0; i < count; ++i) {
            *GetPaletteRecord(firstPalette + static_cast<int>(i)) = paletteAt(i);
        }
    }
    for (const Placement& p : placements) {
        if (!PutEntry(*p.picture, HeaderOf(p.palette), file, p.entry)) {
            return RefuseArchive(name, "a picture's pixels do not lie in the file");
        }
    }
    return true;
}

// Goes through a pack archive with the same kind of checks as the load but changes no slot or
// palette. It needs at least the given numbers of palettes and pictures; surplus ones are no
// error.
bool CheckPackArchive(std::string_view name, int paletteCount, int pictureCount) {
    ArchiveFile file;
    if (!file.Open(name)) {
        return false;
    }
    std::uint32_t count = 0;
    std::vector<PaletteRecord> palettes;
    // Checks the depths of the first paletteCount records. With a count of zero the range is 0 to
    // -1, which reads no record but still yields the count.
    if (!ReadPaletteSection(file, 0, paletteCount - 1, &count, &palettes)) {
        return false;
    }
    if (paletteCount > 0 && count < static_cast<std::uint32_t>(paletteCount)) {
        return RefuseArchive(name, "holds " + std::to_string(count) + " palettes where " +
                                       std::to_string(paletteCount) + " are drawn with");
    }
    if (pictureCount <= 0) {
        return true;
    }
    std::uint64_t at = 0;
    std::uint64_t left = 0;
    if (!OpenPictureSection(file, 4 + kPaletteRecordSize * count, &at, &left)) {
        return false;
    }
    // Every entry, as the load refuses the archive for any one of them.
    std::int64_t pictures = 0;
    for (; left > 0; ++pictures) {
        std::uint8_t bytes[kEntryHeaderSize];
        if (left < kEntryHeaderSize || !file.Read(at, bytes, kEntryHeaderSize)) {
            return RefuseArchive(name, "the last " + std::to_string(left) +
                                           " bytes of the section are shorter than an entry's "
                                           "header");
        }
        const EntryHeader entry = ParseEntryHeader(bytes);
        // Slots are not looked up here, so their depths are unknown. Depth 8 asks for the fewest
        // pixel bytes of the two accepted depths.
        const std::string why = CheckEntry(entry, left, 8);
        if (!why.empty()) {
            return RefuseArchive(name, "picture " + std::to_string(pictures) + ": " + why);
        }
        at += entry.size;
        left -= entry.size;
    }
    if (pictures < pictureCount) {
        return RefuseArchive(name, "holds " + std::to_string(pictures) + " pictures where " +
                                       std::to_string(pictureCount) + " are drawn");
    }
    return true;
}

// Loads one palette, one picture or both from a pack archive. A negative paletteSlot leaves the
// palette out and a pictureSlot of -1 the picture. An index past the end of the palettes or of the
// section is no failure: that slot keeps its contents and the result is still true.
bool LoadPackArchiveEntry(std::string_view name, int paletteSlot, int pictureSlot, int paletteIndex,
                          int pictureIndex) {
    ArchiveFile file;
    if (!file.Open(name)) {
        return false;
    }
    if (paletteSlot >= kPaletteCount) {
        return RefuseArchive(name,
                             "palette slot " + std::to_string(paletteSlot) + " is past the table");
    }
    std::uint32_t count = 0;
    std::vector<PaletteRecord> palette;
    // With no palette wanted, the range -1 to -1 reads no record but still gives the count that
    // places the picture section.
    const int wanted = paletteSlot >= 0 ? paletteIndex : -1;
    if (!ReadPaletteSection(file, wanted, wanted, &count, &palette)) {
        return false;
    }
    PixelBuffer* picture = nullptr;
    PaletteRecord* pictureHeader = nullptr;
    LoadedEntry entry;
    bool found = false;
    if (pictureSlot != -1) {
        picture = pictureSlot >= 0 ? GetImageBuffer(pictureSlot) : nullptr;
        if (picture == nullptr) {
            return RefuseArchive(
                name, "picture slot " + std::to_string(pictureSlot) + " is not registered");
        }
        pictureHeader = GetImagePalette(pictureSlot);
        // When the picture is drawn with the very palette being replaced, its size must be checked
        // at the depth of the incoming record, as the table still holds the old one.
        const bool newPalette = !palette.empty() && pictureHeader == GetPaletteRecord(paletteSlot);
        const int depth = DepthOf(newPalette ? palette.front() : *pictureHeader);
        std::uint64_t offset = 0;
        std::uint64_t left = 0;
        EntryHeader header;
        const Walk walk = FindSectionEntry(file, 4 + kPaletteRecordSize * count, pictureIndex,
                                           &offset, &header, &left);
        if (walk == Walk::kRefused) {
            return false;
        }
        // An ended walk falls through with found still false, so the palette is stored and the
        // picture stays untouched.
        if (walk == Walk::kFound) {
            const std::string why = CheckEntry(header, left, depth);
            if (!why.empty()) {
                return RefuseArchive(name, "picture " + std::to_string(pictureIndex) + ": " + why);
            }
            if (!ReadEntryPixels(file, offset, header, &entry)) {
                return false;
            }
            found = true;
        }
    }
    // Stored once the picture's checks are over, so a refusal there leaves the palette alone, and
    // before PutEntry, which passes on the picture's palette record as its header.
    if (!palette.empty()) {
        *GetPaletteRecord(paletteSlot) = palette.front();
    }
    if (found && !PutEntry(*picture, HeaderOf(pictureHeader), file, entry)) {
        return RefuseArchive(name, "a picture's pixels do not lie in the file");
    }
    return true;
}

bool LoadPaletteEntry(std::string_view name, PaletteRecord* record, int index) {
    ArchiveFile file;
    if (record == nullptr || !file.Open(name)) {
        return false;
    }
    std::uint32_t count = 0;
    std::vector<PaletteRecord> records;
    if (!ReadPaletteSection(file, index, index, &count, &records)) {
        return false;
    }
    // An index past the file's count leaves the caller's record as it was, and the result is still
    // true.
    if (!records.empty()) {
        *record = records.front();
    }
    return true;
}

// Loads entry n of a file that is one picture section from its first byte, with no palettes in
// front. The picture is created with the caller's header and keeps the file mapped.
bool LoadSequentialArchiveEntry(std::string_view name, PixelBuffer& picture,
                                std::uint8_t* paletteHeader, int n) {
    ArchiveFile file;
    if (paletteHeader == nullptr || !file.Open(name)) {
        return false;
    }
    std::uint64_t offset = 0;
    std::uint64_t left = 0;
    EntryHeader header;
    const Walk walk = FindSectionEntry(file, 0, n, &offset, &header, &left);
    // A missing entry is an error here, unlike in LoadPackArchiveEntry. The walk does not report
    // it, so this does; a refused walk has already been reported.
    if (walk == Walk::kEnded) {
        return RefuseArchive(name, "no entry " + std::to_string(n));
    }
    if (walk == Walk::kRefused) {
        return false;
    }
    std::uint16_t depth = 0;
    // The depth is taken from bytes 14 and 15 of the header; copying them asks nothing of the
    // pointer's alignment.
    std::memcpy(&depth, paletteHeader + 14, 2);
    const std::string why = CheckEntry(header, left, depth);
    if (!why.empty()) {
        return RefuseArchive(name, "entry " + std::to_string(n) + ": " + why);
    }
    LoadedEntry entry;
    if (!ReadEntryPixels(file, offset, header, &entry)) {
        return false;
    }
    return PutEntry(picture, paletteHeader, file, entry);
}

bool LoadArchiveEntry(std::string_view name, PixelBuffer& picture, std::uint8_t* paletteHeader,
                      int index) {
    ArchiveFile file;
    if (paletteHeader == nullptr || !file.Open(name)) {
        return false;
    }
    std::uint16_t depth = 0;
    std::memcpy(&depth, paletteHeader + 14, 2);
    LoadedEntry entry;
    // The picture is touched only after the entry has passed its checks at the header's depth.
    return ReadIndexedEntry(file, index, depth, &entry) &&
           PutEntry(picture, paletteHeader, file, entry);
}

// Makes a self-contained 8-bit DIB from an entry of an indexed archive and a palette of another
// archive. Pixels and colours are copied, so the DIB does not depend on the mapping afterwards.
bool LoadArchiveEntryWithPalette(CMemDIB* dib, std::string_view name, int index,
                                 std::string_view paletteName, int paletteIndex) {
    if (dib == nullptr) {
        return false;
    }
    // Zeroed because LoadPaletteEntry also succeeds without writing when the index is past the
    // file's palettes; the colours copied below are then all zero.
    PaletteRecord palette{};
    ArchiveFile file;
    LoadedEntry entry;
    if (!LoadPaletteEntry(paletteName, &palette, paletteIndex) || !file.Open(name) ||
        !ReadIndexedEntry(file, index, 8, &entry)) {
        return false;
    }
    const int width = static_cast<int>(entry.header.width);
    const int height = static_cast<int>(entry.header.height);
    if (!dib->Create(8, width, height, nullptr, true)) {
        return false;
    }
    // The DIB pads its rows to 4 bytes; the entry's rows are width bytes.
    for (int y = 0; y < height; ++y) {
        // For a width of 5 the source rows start at bytes 0, 5 and 10 of the pixels, while the
        // DIB's rows are 8 bytes apart, so one copy of the whole picture would shear it.
        std::memcpy(dib->GetPixelAddress(0, y),
                    file.At(entry.pixels + static_cast<std::uint64_t>(y) * entry.header.width,
                            entry.header.width),
                    entry.header.width);
    }
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& c = palette.colors[i];
        dib->GetHeader()->colors[i] = {c.blue, c.green, c.red, c.alpha};
    }
    return true;
}

bool LoadPaletteRange(int firstSlot, std::string_view paletteName, int first, int last) {
    // A last index of -1 stands for a single palette, the one at first.
    if (last == -1) {
        last = first;
    }
    // The last slot used is firstSlot + (last - first): palettes 3 to 5 from slot 10 fill slots 10
    // to 12. The sum is made in 64 bits so that it cannot overflow.
    if (first < 0 || last < first || firstSlot < 0 ||
        static_cast<std::int64_t>(firstSlot) + (last - first) >= kPaletteCount) {
        return RefuseArchive(paletteName, "palettes " + std::to_string(first) + ".." +
                                              std::to_string(last) + " do not fit from slot " +
                                              std::to_string(firstSlot));
    }
    ArchiveFile file;
    if (!file.Open(paletteName)) {
        return false;
    }
    std::uint32_t count = 0;
    std::vector<PaletteRecord> records;
    if (!ReadPaletteSection(file, first, last, &count, &records)) {
        return false;
    }
    // Fewer records than asked for arrive when the file ends its palettes early; the remaining
    // slots keep what they had and the load still succeeds.
    for (std::size_t i = 0; i < records.size(); ++i) {
        *GetPaletteRecord(firstSlot + static_cast<int>(i)) = records[i];
    }
    return true;
}

// Fills consecutive slots from entries of an indexed archive, with the same meaning of -1 for last
// as in LoadPaletteRange. An entry past the file's count refuses the load here, whereas missing
// palettes are passed over there.
bool LoadPictureRange(int firstSlot, std::string_view name, int first, int last) {
    if (last == -1) {
        last = first;
    }
    if (first < 0 || last < first || firstSlot < 0 ||
        static_cast<std::int64_t>(firstSlot) + (last - first) >= kPictureSlotCount) {
        return RefuseArchive(name, "entries " + std::to_string(first) + ".." +
                                       std::to_string(last) + " do not fit from slot " +
                                       std::to_string(firstSlot));
    }
    ArchiveFile file;
    if (!file.Open(name)) {
        return false;
    }
    // Entries are collected in a first pass and put into their slots in a second, so one that
    // fails its checks leaves the slots unchanged.
    std::vector<LoadedEntry> entries(static_cast<std::size_t>(last - first) + 1);
    for (int i = first; i <= last; ++i) {
        const int slot = firstSlot + (i - first);
        if (GetImageBuffer(slot) == nullptr) {
            return RefuseArchive(name,
                                 "picture slot " + std::to_string(slot) + " is not registered");
        }
        // Each slot may be drawn with a different palette, so the depth is looked up per slot.
        if (!ReadIndexedEntry(file, i, DepthOf(*GetImagePalette(slot)),
                              &entries[static_cast<std::size_t>(i - first)])) {
            return false;
        }
    }
    for (int i = first; i <= last; ++i) {
        const int slot = firstSlot + (i - first);
        if (!PutEntry(*GetImageBuffer(slot), HeaderOf(GetImagePalette(slot)), file,
                      entries[static_cast<std::size_t>(i - first)])) {
            return RefuseArchive(name, "a picture's pixels do not lie in the file");
        }
    }
    return true;
}

// Loads entries that share one size from a file without an offset table, going on past those that
// do not fit. The result is false when an entry was refused or could not be put into its picture,
// but the others are loaded all the same.
bool LoadFixedEntryRange(int firstSlot, std::string_view name, std::int64_t first, int count,
                         int width, int height) {
    ArchiveFile file;
    if (!file.Open(name)) {
        return false;
    }
    const PaletteRecord* palette = GetImagePalette(firstSlot);
    // A first slot without a palette gives depth 0, which the test below refuses for each
    // registered slot.
    const int depth = palette != nullptr ? DepthOf(*palette) : 0;
    // One byte per pixel plus the header. For 24 x 24 pictures an entry is 592 bytes.
    const std::uint64_t entrySize =
        kEntryHeaderSize + static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    bool all = true;
    for (int i = 0; i < count; ++i) {
        PixelBuffer* picture = GetImageBuffer(firstSlot + i);
        if (picture == nullptr) {
            // A slot with no picture registered is passed over and does not count as a failure.
            continue;
        }
        const std::int64_t index = first + i;
        // With entries of 592 bytes, entry 3 starts at 4 + 3 * 592 = 1,780. A negative index would
        // turn into a huge offset in the cast, so the next line tests for it before looking into
        // the file.
        const std::uint64_t offset = 4 + static_cast<std::uint64_t>(index) * entrySize;
        const std::uint8_t* bytes = index >= 0 ? file.At(offset, entrySize) : nullptr;
        const EntryHeader entry = bytes != nullptr ? ParseEntryHeader(bytes) : EntryHeader{};
        // The header must state exactly the expected size and sides, because the offsets are
        // reckoned from them; a different header means that the file has another layout.
        if (bytes == nullptr || entry.size != entrySize ||
            entry.width != static_cast<std::uint32_t>(width) ||
            entry.height != static_cast<std::uint32_t>(height) || depth != 8) {
            RefuseArchive(name, "entry " + std::to_string(index) + " is not a " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " entry of the file");
            all = false;
            continue;
        }
        // The whole run uses the palette record of the first slot as its header, whatever palettes
        // the other slots have.
        if (!PutEntry(*picture, HeaderOf(GetImagePalette(firstSlot)), file,
                      LoadedEntry{entry, offset + kEntryHeaderSize})) {
            all = false;
        }
    }
    return all;
}

// Registers the records in order and stops at the first one refused; those before it stay
// registered. An empty list succeeds.
bool RegisterPictureSlots(std::span<const PictureRegistration> records, bool locked) {
    for (const PictureRegistration& record : records) {
        if (RegisterImage(record, locked) == nullptr) {
            return false;
        }
    }
    return true;
}
