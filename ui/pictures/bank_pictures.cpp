/*
 * Builds drawables from bank slots, either bound to the slot by SetImage or holding a memory DIB
 * filled from it; every failure comes back as null or false.
 */
#include "ui/pictures/bank_pictures.h"

#include <new>

#include "framework/picture_bank.h"

std::unique_ptr<CDIB> CreateBankSprite(int slot) {
    auto sprite = std::make_unique<CDIB>();
    if (!sprite->SetImage(slot)) {
        return nullptr;
    }
    return sprite;
}

bool CopyBankPictureInto(int slot, CDIB& into) {
    const PixelBuffer* picture = GetImageBuffer(slot);
    if (picture == nullptr || picture->bits == nullptr) {
        return false;
    }
    auto* dib = new (std::nothrow) CMemDIB;
    if (dib == nullptr) {
        return false;
    }
    // Taken before the copy, so that Release can drop the DIB on failure; on success the reference
    // stays with the DIB given to |into|.
    dib->AddRef();
    if (GetImageDIB(slot, *dib, 0, 0, 0, 0) == nullptr) {
        dib->Release();
        return false;
    }
    into.SetMemDIB(dib);
    return true;
}

std::unique_ptr<CDIB> CreateBankPictureCopy(int slot) {
    auto copy = std::make_unique<CDIB>();
    if (!CopyBankPictureInto(slot, *copy)) {
        return nullptr;
    }
    return copy;
}
