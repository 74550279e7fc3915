/*
 * Builds a wide 8-bit sprite sheet, one column per phase, by joining a left, a middle and a right
 * part picture. For each phase FindPart picks the matching column of each part and CopyCellColumns
 * copies it in, the middle being repeated to fill the gap. A missing part leaves its area at 0.
 * Bad sizes or a failed bitmap give a result without a sprite, which callers must expect.
 */
#include "ui/parts_sheet.h"

#include <algorithm>
#include <cstring>

#include "framework/dib_rect.h"
#include "framework/picture_bank.h"
#include "ui/ui_shared.h"

namespace {

// Column |column| of part picture |id|, a sheet of |columns| columns: its
// picture and rectangle, or no picture.
struct PartColumn {
    const PixelBuffer* picture = nullptr;
    DibRect cell{0, 0, 0, 0};
    int Width() const { return cell.right - cell.left; }
};

// Gives no picture for id -1, an absent image, a depth other than 8 bits or a sheet with fewer
// pixels than columns. Example: a sheet 100 wide with 3 columns has cells of 33, column 2 covers
// 66 to 99, and the last pixel column is unused.
PartColumn FindPart(std::int32_t id, int columns, int column) {
    PartColumn part;
    DibRect sheet;
    const PixelBuffer* picture = id == -1 ? nullptr : GetImage(id, &sheet);
    if (picture == nullptr || picture->Depth() != 8) {
        return part;
    }
    const int width = (sheet.right - sheet.left) / columns;
    if (width < 1) {
        return part;
    }
    part.picture = picture;
    part.cell = {sheet.left + column * width, sheet.top, sheet.left + (column + 1) * width,
                 sheet.bottom};
    return part;
}

// Copies |width| columns of every row of |cell| in |picture| to (x, 0) of
// the 8-bit |dib|, from column |from| of the cell; rows past either end
// are left out.
void CopyCellColumns(CMemDIB& dib, const PixelBuffer& picture, const DibRect& cell, int from, int x,
                     int width) {
    const int rows = std::min(cell.bottom - cell.top, dib.GetHeight());
    for (int row = 0; row < rows && width > 0; ++row) {
        const std::uint8_t* source = picture.PixelAddress(cell.left + from, cell.top + row);
        std::uint8_t* target = dib.GetPixelAddress(x, row);
        if (source != nullptr && target != nullptr) {
            std::memcpy(target, source, static_cast<std::size_t>(width));
        }
    }
}

}  // namespace

PartsSheet BuildPartsSheet(const std::int32_t (&parts)[3], int phases, int width, int height,
                           std::int32_t palettePicture) {
    PartsSheet result;
    // The product is taken in long long, so a huge phase count cannot overflow and slip past the
    // limit.
    if (width < 1 || height < 1 || phases < 1 ||
        static_cast<long long>(phases) * width > CMemDIB::kMaxSide) {
        return result;
    }
    auto* dib = new CMemDIB;
    if (!dib->Create(8, phases * width, height, nullptr, true)) {
        delete dib;
        return result;
    }
    dib->Fill(0);
    for (int k = 0; k < phases; ++k) {
        const int x = k * width;
        const PartColumn left = FindPart(parts[0], phases, k);
        const PartColumn middle = FindPart(parts[1], phases, k);
        const PartColumn right = FindPart(parts[2], phases, k);
        // End parts wider than the cell are cut to its width.
        const int leftWidth = left.picture != nullptr ? std::min(left.Width(), width) : 0;
        const int rightWidth = right.picture != nullptr ? std::min(right.Width(), width) : 0;
        if (left.picture != nullptr) {
            CopyCellColumns(*dib, *left.picture, left.cell, 0, x, leftWidth);
            result.lastUsed = parts[0];
        }
        if (middle.picture != nullptr) {
            // Example: width 50 with ends of 10 and a middle of 12 places copies at 10, 22 and 34,
            // the last cut to 6. The loop ends because FindPart gives no cell narrower than 1.
            for (int at = leftWidth; at < width - rightWidth; at += middle.Width()) {
                CopyCellColumns(*dib, *middle.picture, middle.cell, 0, x + at,
                                std::min(middle.Width(), width - rightWidth - at));
            }
            result.lastUsed = parts[1];
        }
        if (right.picture != nullptr) {
            // A right part that is too wide loses its left side, so its outer edge stays whole.
            CopyCellColumns(*dib, *right.picture, right.cell, right.Width() - rightWidth,
                            x + width - rightWidth, rightWidth);
            result.lastUsed = parts[2];
        }
    }
    // Without a palette picture, the last part found supplies the colours: right before middle
    // before left.
    const std::int32_t paletteId = palettePicture != -1 ? palettePicture : result.lastUsed;
    if (const PaletteRecord* palette = paletteId == -1 ? nullptr : GetImagePalette(paletteId)) {
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& from = palette->colors[i];
            // The bitmap's colour table stores blue first.
            dib->GetHeader()->colors[i] = {from.blue, from.green, from.red, from.alpha};
        }
    }
    dib->AddRef();
    result.sprite = std::make_unique<CPhasedSprite>();
    result.sprite->SetMemDIB(dib);
    result.sprite->SetRowCount(1);
    result.sprite->SetColumnCount(phases);
    result.sprite->SetDrawFlags(kPaletteKeyedFlags);
    return result;
}
