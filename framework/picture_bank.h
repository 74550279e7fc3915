#pragma once
// The picture bank: every picture the game loads from its picture archives,
// named by a 32-bit picture id, and the table of 350 palettes that its 8-bit
// pictures use. A table lookup, not a cache: a picture lives from its
// registration until it is unregistered or purged.
//
// Picture id bits: 0-15 the slot (0..65534); with bit 31 set, bits 16-23 a
// column and bits 24-30 a row of a sprite sheet (1-based, 0 = the whole
// extent). A registration id with bit 31 set carries the sheet's grid there
// instead: columns in bits 16-23, rows in bits 24-30. A plain id (bit 31
// clear) has bits 16-30 clear.

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "framework/bitmap_info.h"
#include "framework/mem_dib.h"
#include "framework/pixel_buffer.h"

constexpr int kPictureSlotCount = 65535;
constexpr int kPaletteCount = 350;
// The palette record that doubles as the header of 16-bit pictures.
constexpr int kHighColorPalette = 349;

// One palette: a bitmap information header and 256 entries in the order the
// blits read them (red, green, blue, alpha).
struct PaletteRecord {
    BitmapInfoHeader info;
    PaletteEntry colors[256];
};
static_assert(sizeof(PaletteRecord) == 1064);

// Palette record n (0..349), or null outside the table. Loaders write the
// records directly.
PaletteRecord* GetPaletteRecord(int number);

struct PictureRegistration {
    std::int32_t pictureId;
    std::int32_t paletteNumber;
};

// One registered picture.
class CFrmBufElement {
public:
    CFrmBufElement(std::int32_t registrationId, std::int32_t paletteNumber, bool locked)
        : registrationId_(registrationId), paletteNumber_(paletteNumber), locked_(locked) {}
    CFrmBufElement(const CFrmBufElement&) = delete;
    CFrmBufElement& operator=(const CFrmBufElement&) = delete;

    // The cell of |pictureId| in this picture: false for a column or row
    // outside the registered grid.
    bool GetCellRect(std::int32_t pictureId, DibRect* rect) const;
    // Fills |dib| with a copy of the whole picture (all sides 0) or of the
    // given rectangle; null when the DIB cannot be made.
    CMemDIB* MakeDIB(CMemDIB& dib, int x, int y, int width, int height);

    std::int32_t GetRegistrationId() const { return registrationId_; }
    std::int32_t GetPaletteNumber() const { return paletteNumber_; }
    bool IsLocked() const { return locked_; }
    // Filled by the picture loaders.
    PixelBuffer& Buffer() { return buffer_; }

private:
    std::int32_t registrationId_;
    std::int32_t paletteNumber_;
    PixelBuffer buffer_;
    bool locked_;
};

// The bank. One is current at a time: the constructor makes it the bank that
// the plain functions below use, the destructor deletes its own pictures. The game's
// application shell builds a subclass at start-up.
class CFrameBuffer {
public:
    CFrameBuffer();
    virtual ~CFrameBuffer();
    CFrameBuffer(const CFrameBuffer&) = delete;
    CFrameBuffer& operator=(const CFrameBuffer&) = delete;

private:
    friend CFrmBufElement* RegisterImage(const PictureRegistration&, bool);
    friend int UnregisterImage(std::int32_t);
    friend void PurgeImages(bool);

    // Slot to element; the element table holds the same pointers for
    // direct lookups.
    std::map<int, std::unique_ptr<CFrmBufElement>> elements_;
};

namespace picture_bank_detail {
// The slot table, read-only outside the bank's own functions, which alone
// fill it (the current bank's map owns the elements). Bound at compile time,
// so a lookup from a static object's constructor finds it too.
extern const std::array<CFrmBufElement*, kPictureSlotCount>& g_slots;

inline bool IsSheetId(std::int32_t id) {
    return (static_cast<std::uint32_t>(id) & 0x80000000u) != 0;
}
}  // namespace picture_bank_detail

// The slot an id names, or -1 for an id that names none. Inline with the
// lookups below: every sprite's draw checks that its picture is still there.
inline int PictureSlot(std::int32_t pictureId) {
    const std::int64_t slot =
        picture_bank_detail::IsSheetId(pictureId) ? (pictureId & 0xFFFF) : pictureId;
    return slot < kPictureSlotCount ? static_cast<int>(slot) : -1;
}

namespace picture_bank_detail {
// The picture of the id's slot, or null.
inline CFrmBufElement* ElementOf(std::int32_t pictureId) {
    const int slot = PictureSlot(pictureId);
    return slot < 0 ? nullptr : g_slots[slot];
}
}  // namespace picture_bank_detail

// Registers a picture with an empty pixel buffer. Replaces (and deletes) a
// picture already in the slot. Null without a bank, for an id that names no
// slot, a palette number outside 0..349, or when memory runs out.
CFrmBufElement* RegisterImage(const PictureRegistration& registration, bool locked);
// Deletes the picture of the id's slot; always 0.
int UnregisterImage(std::int32_t pictureId);
// Deletes every picture, or with keepLocked every picture not locked.
void PurgeImages(bool keepLocked);

// Lookups: null or false for an empty slot or a cell outside the grid.
inline PixelBuffer* GetImageBuffer(std::int32_t pictureId) {
    CFrmBufElement* element = picture_bank_detail::ElementOf(pictureId);
    return element == nullptr ? nullptr : &element->Buffer();
}
PixelBuffer* GetImage(std::int32_t pictureId, DibRect* cell);
bool GetImageCellRect(std::int32_t pictureId, DibRect* cell);
PaletteRecord* GetImagePalette(std::int32_t pictureId);
CMemDIB* GetImageDIB(std::int32_t pictureId, CMemDIB& dib, int x, int y, int width, int height);
