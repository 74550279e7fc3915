/*
 * Keeps the pictures of the current bank and finds them by id. The bank's map owns each element
 * while a flat slot table repeats the pointers for fast lookup, so code that adds or removes an
 * element has to update both. A lookup takes the slot from the id, reads the table, and then,
 * where a cell is wanted, cuts it from the picture using the grid in the registration id. The
 * palettes lie in a table of their own that pictures refer to by number, and building a bank
 * resets them all.
 */
#include "framework/picture_bank.h"

#include <array>
#include <new>
#include <string>

#include "platform/diagnostics.h"

namespace {

CFrameBuffer* g_pictureBank = nullptr;
// Direct lookups by slot; the bank's map owns the elements.
std::array<CFrmBufElement*, kPictureSlotCount> g_pictureSlots{};
std::array<PaletteRecord, kPaletteCount> g_palettes{};

// The shift is done unsigned because a sheet id is negative as a signed number. Id 0x83020005
// names slot 5, column 2, row 3; the row mask 0x7F leaves out the sheet bit.
int CellColumn(std::int32_t id) {
    return (static_cast<std::uint32_t>(id) >> 16) & 0xFF;
}
int CellRow(std::int32_t id) {
    return (static_cast<std::uint32_t>(id) >> 24) & 0x7F;
}

void InitPalettes() {
    for (int n = 0; n < kPaletteCount; ++n) {
        PaletteRecord& record = g_palettes[n];
        record.info = {};
        record.info.size = 40;
        record.info.planes = 1;
        record.info.bitCount = n == kHighColorPalette ? 16 : 8;
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<std::uint8_t>(i);
            // A grey ramp, opaque at 0x80 (128), stands in each record until a loader writes its
            // own colours.
            record.colors[i] = {v, v, v, 0x80};
        }
    }
}

}  // namespace

// With constinit the build fails if this binding would ever need code at start-up.
constinit const std::array<CFrmBufElement*, kPictureSlotCount>& picture_bank_detail::g_slots =
    g_pictureSlots;

PaletteRecord* GetPaletteRecord(int number) {
    if (number < 0 || number >= kPaletteCount) {
        return nullptr;
    }
    return &g_palettes[number];
}

bool CFrmBufElement::GetCellRect(std::int32_t pictureId, DibRect* rect) const {
    DibRect cell{0, 0, buffer_.width, buffer_.height};
    if (picture_bank_detail::IsSheetId(pictureId)) {
        const int column = CellColumn(pictureId);
        const int row = CellRow(pictureId);
        const int columns =
            picture_bank_detail::IsSheetId(registrationId_) ? CellColumn(registrationId_) : 0;
        const int rows =
            picture_bank_detail::IsSheetId(registrationId_) ? CellRow(registrationId_) : 0;
        // A plain registration counts as 0 columns and 0 rows, so a non-zero column or row is
        // refused here and the divisions below never divide by zero.
        if (column > columns || row > rows) {
            return false;
        }
        if (column != 0) {
            // Multiplying before dividing spreads the remainder between the cells: with width 10
            // and 4 columns, column 3 starts at 10 * 2 / 4 = 5 and ends at 5 + 2 = 7.
            cell.left = buffer_.width * (column - 1) / columns;
            cell.right = cell.left + buffer_.width / columns;
        }
        if (row != 0) {
            cell.top = buffer_.height * (row - 1) / rows;
            cell.bottom = cell.top + buffer_.height / rows;
        }
    }
    *rect = cell;
    return true;
}

// For 8-bit pictures the whole copy ignores the buffer's draw flags, while the rectangle copy is
// drawn with them.
CMemDIB* CFrmBufElement::MakeDIB(CMemDIB& dib, int x, int y, int width, int height) {
    if (x == 0 && y == 0 && width == 0 && height == 0) {
        return buffer_.CopyToMemDIB(dib);
    }
    return buffer_.CopyRectToMemDIB(dib, x, y, width, height);
}

CFrameBuffer::CFrameBuffer() {
    g_pictureBank = this;
    PurgeImages(false);
    // Pictures of an earlier bank stay owned by that bank, but ids no longer reach them.
    g_pictureSlots.fill(nullptr);
    InitPalettes();
}

CFrameBuffer::~CFrameBuffer() {
    // Only this bank's pictures go: a bank that is no longer current leaves
    // the current one's slots alone.
    for (const auto& [slot, element] : elements_) {
        if (g_pictureSlots[slot] == element.get()) {
            g_pictureSlots[slot] = nullptr;
        }
    }
    elements_.clear();
    // No earlier bank becomes current again; registration then returns null until another is
    // built.
    if (g_pictureBank == this) {
        g_pictureBank = nullptr;
    }
}

CFrmBufElement* RegisterImage(const PictureRegistration& registration, bool locked) {
    // An id of -1 has the sheet bit set and low bits 65535, one past the last slot, so it is
    // refused here.
    const int slot = PictureSlot(registration.pictureId);
    if (g_pictureBank == nullptr || slot < 0) {
        return nullptr;
    }
    if (GetPaletteRecord(registration.paletteNumber) == nullptr) {
        platform::ReportWarning("bank", "picture " + std::to_string(registration.pictureId) +
                                            " refused: palette number " +
                                            std::to_string(registration.paletteNumber) +
                                            " is outside 0..349");
        return nullptr;
    }
    std::unique_ptr<CFrmBufElement> element(new (std::nothrow) CFrmBufElement(
        registration.pictureId, registration.paletteNumber, locked));
    if (element == nullptr) {
        return nullptr;
    }
    CFrmBufElement* raw = element.get();
    // The picture that held the slot goes; the table then names the new one.
    g_pictureBank->elements_[slot] = std::move(element);
    g_pictureSlots[slot] = raw;
    return raw;
}

// Only the slot part of the id counts: the id of a single cell removes the whole sheet, locked or
// not.
int UnregisterImage(std::int32_t pictureId) {
    const int slot = PictureSlot(pictureId);
    if (g_pictureBank != nullptr && slot >= 0) {
        g_pictureSlots[slot] = nullptr;
        g_pictureBank->elements_.erase(slot);
    }
    return 0;
}

void PurgeImages(bool keepLocked) {
    if (g_pictureBank == nullptr) {
        return;
    }
    auto& elements = g_pictureBank->elements_;
    for (auto it = elements.begin(); it != elements.end();) {
        if (keepLocked && it->second->IsLocked()) {
            ++it;
            continue;
        }
        // The slot is cleared first because erasing destroys the node that holds its number.
        g_pictureSlots[it->first] = nullptr;
        it = elements.erase(it);
    }
}

// The buffer returned is that of the whole picture; the caller must apply the cell's offset
// itself. The cell is left unchanged on failure.
PixelBuffer* GetImage(std::int32_t pictureId, DibRect* cell) {
    CFrmBufElement* element = picture_bank_detail::ElementOf(pictureId);
    if (element == nullptr || !element->GetCellRect(pictureId, cell)) {
        return nullptr;
    }
    return &element->Buffer();
}

bool GetImageCellRect(std::int32_t pictureId, DibRect* cell) {
    return GetImage(pictureId, cell) != nullptr;
}

PaletteRecord* GetImagePalette(std::int32_t pictureId) {
    CFrmBufElement* element = picture_bank_detail::ElementOf(pictureId);
    return element == nullptr ? nullptr : GetPaletteRecord(element->GetPaletteNumber());
}

// The id's column and row are ignored here: the rectangle is measured from the corner of the whole
// picture.
CMemDIB* GetImageDIB(std::int32_t pictureId, CMemDIB& dib, int x, int y, int width, int height) {
    CFrmBufElement* element = picture_bank_detail::ElementOf(pictureId);
    return element == nullptr ? nullptr : element->MakeDIB(dib, x, y, width, height);
}
