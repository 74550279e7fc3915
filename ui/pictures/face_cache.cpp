/*
 * Finds or loads face pictures in the cache slots and makes windowed copies of them. A request
 * goes through GetFaceSlot, which on a miss picks an entry and fills its slot from the kind's
 * file; FaceCopy then copies the slot's picture into a CFaceDIB, since a later miss may reuse the
 * slot. The crops only move the window over a full copy. All lookups share the six caches behind
 * Caches().
 */
#include "ui/pictures/face_cache.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/picture_bank.h"
#include "game/world/files/registered_files.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/person_data.h"
#include "platform/diagnostics.h"
#include "ui/pictures/bank_pictures.h"
#include "ui/pictures/picture_archives.h"
#include "ui/pictures/picture_cache.h"

namespace {

constexpr const char* kFaceFiles[3] = {"G_FaceL.qv", "G_FaceS.qv", "G_FaceT.qv"};

// Cache kind + 3 x set.
std::array<PictureCache, 6>& Caches() {
    // Built on first use, with each cache cleared, so lookups work even before ClearFaceCaches is
    // called.
    static std::array<PictureCache, 6> caches = [] {
        std::array<PictureCache, 6> all;
        for (PictureCache& c : all) {
            c.Clear();
        }
        return all;
    }();
    return caches;
}

int CacheIndex(FaceKind kind, int set) {
    // Any set other than 1 counts as set 0. Small faces of set 1 are cache 1 + 3 = 4.
    return kind + 3 * (set == 1 ? 1 : 0);
}

std::uint8_t* SlotHeader(int slot) {
    return reinterpret_cast<std::uint8_t*>(GetImagePalette(slot));
}

// Face n of the kind's file into the slot, else face 0; a slot that gets
// neither is emptied rather than left showing another face. Whether face n
// loaded.
bool LoadFaceInto(FaceKind kind, int face, int slot) {
    PixelBuffer* picture = GetImageBuffer(slot);
    if (picture == nullptr) {
        return false;
    }
    if (LoadSequentialArchiveEntry(kFaceFiles[kind], *picture, SlotHeader(slot), face)) {
        return true;
    }
    if (!LoadSequentialArchiveEntry(kFaceFiles[kind], *picture, SlotHeader(slot), 0)) {
        picture->Free();
    }
    return false;
}

int GetFaceSlot(FaceKind kind, int face, int set) {
    PictureCache& cache = Caches()[static_cast<std::size_t>(CacheIndex(kind, set))];
    // Slots run by set, then kind, then entry: small faces of set 1 start at 1254 + 24 + 8 = 1286.
    const int base =
        kFirstFaceSlot + (set == 1 ? kFaceSetSlots : 0) + kind * PictureCache::kEntries;
    int entry = cache.Find(face);
    if (entry < 0) {
        entry = cache.Choose();
        // The result is ignored on purpose of the key: Touch below records the requested face even
        // when face 0 stands in, so asking again is a hit and does not read the file again.
        LoadFaceInto(kind, face, base + entry);
    }
    cache.Touch(entry, face);
    return base + entry;
}

std::unique_ptr<CFaceDIB> FaceCopy(int slot) {
    auto copy = std::make_unique<CFaceDIB>();
    if (!CopyBankPictureInto(slot, *copy)) {
        return nullptr;
    }
    // A new window is empty and would draw nothing, so it is opened to the whole picture.
    copy->SetWindow({0, 0, copy->GetWidth(), copy->GetHeight()});
    return copy;
}

std::unique_ptr<CFaceDIB> FaceCrop(int face, int set, int width, int height) {
    std::unique_ptr<CFaceDIB> copy = CreateLargeFaceDIB(face, set);
    if (copy != nullptr) {
        // A picture that FitFaceBox refuses is still returned, whole and in its own size.
        FitFaceBox(copy.get(), face, width, height);
    }
    return copy;
}

}  // namespace

void ClearFaceCaches() {
    for (PictureCache& cache : Caches()) {
        cache.Clear();
    }
}

int GetLargeFaceSlot(int face, int set) {
    return GetFaceSlot(kLargeFace, face, set);
}

int GetSmallFaceSlot(int face, int set) {
    return GetFaceSlot(kSmallFace, face, set);
}

int GetTinyFaceSlot(int face, int set) {
    return GetFaceSlot(kTinyFace, face, set);
}

int FaceCacheKey(FaceKind kind, int set, int i) {
    return Caches()[static_cast<std::size_t>(CacheIndex(kind, set))].Key(i);
}

int FaceCacheAge(FaceKind kind, int set, int i) {
    return Caches()[static_cast<std::size_t>(CacheIndex(kind, set))].Age(i);
}

// Leaves the cache keys alone: a face cache slot filled this way would still answer for its former
// face.
bool LoadLargeFaceInto(int face, int slot) {
    return LoadFaceInto(kLargeFace, face, slot);
}

bool LoadSmallFaceSheet(int firstFace, int firstSlot, int count) {
    return count > 0 && LoadFixedEntryRange(firstSlot, kFaceFiles[kSmallFace], firstFace, count,
                                            kSmallFaceWidth, kSmallFaceHeight);
}

void CFaceDIB::SetWindow(const DibRect& window) {
    window_ = window;
    // The size is narrowed to 16 bits, so a window side must not exceed 32767.
    width_ = static_cast<std::int16_t>(window.right - window.left);
    height_ = static_cast<std::int16_t>(window.bottom - window.top);
    OnImageChanged();
}

void CFaceDIB::Draw(int x, int y, const DibRect& clip) {
    const CMemDIB* picture = GetMemDIB();
    if (picture == nullptr) {
        return;
    }
    // Only the part of the window that lies on the picture.
    const int left = std::max(window_.left, 0);
    const int top = std::max(window_.top, 0);
    const int right = std::min(window_.right, picture->GetWidth());
    const int bottom = std::min(window_.bottom, picture->GetHeight());
    // True when the window is empty or lies wholly beside the picture.
    if (right <= left || bottom <= top) {
        return;
    }
    // The target moves by as much as was trimmed, so the picture keeps its place in the window. A
    // window from -20 to 76 gives left 0 and right 76: 76 columns drawn from x + 20.
    DrawContent(x + left - window_.left, y + top - window_.top, right - left, bottom - top, left,
                top, clip, false, -1);
}

std::unique_ptr<CFaceDIB> CreateLargeFaceDIB(int face, int set) {
    return FaceCopy(GetLargeFaceSlot(face, set));
}

std::unique_ptr<CFaceDIB> CreateSmallFaceDIB(int face, int set) {
    return FaceCopy(GetSmallFaceSlot(face, set));
}

std::unique_ptr<CFaceDIB> CreateTinyFaceDIB(int face, int set) {
    return FaceCopy(GetTinyFaceSlot(face, set));
}

std::unique_ptr<CFaceDIB> CreatePersonLargeFaceDIB(const CPersonData* person, int set) {
    return person == nullptr ? nullptr : CreateLargeFaceDIB(person->GetFace(), set);
}

std::unique_ptr<CFaceDIB> CreatePersonSmallFaceDIB(const CPersonData* person, int set) {
    return person == nullptr ? nullptr : CreateSmallFaceDIB(person->GetFace(), set);
}

std::unique_ptr<CFaceDIB> CreateLargeFaceCrop(int face, int set) {
    // At the face box's own size the centring terms cancel, so the window starts exactly at the
    // face point.
    return FaceCrop(face, set, kFaceBoxWidth, kFaceBoxHeight);
}

std::unique_ptr<CFaceDIB> CreateLargeFaceSmallCrop(int face, int set) {
    return FaceCrop(face, set, 96, 120);
}

bool FitFaceBox(CFaceDIB* picture, int face, int width, int height) {
    const CMemDIB* dib = picture == nullptr ? nullptr : picture->GetMemDIB();
    // The face box is measured on the large face, so its point would be meaningless on a picture
    // of another size.
    if (dib == nullptr || dib->GetWidth() != kLargeFaceSide || dib->GetHeight() != kLargeFaceSide) {
        return false;
    }
    const CIntPoint point = GetFacePoint(face);
    // Centre the window on the face box; halves go toward zero.
    const int left = (point.x + point.x + kFaceBoxWidth - width) / 2;
    // For a 96 x 120 window at point (20, 10), left is (40 + 160 - 96) / 2 = 52 and top is (20 +
    // 180 - 120) / 2 = 40. Near an edge the window may pass the picture; CFaceDIB::Draw trims it.
    const int top = (point.y + point.y + kFaceBoxHeight - height) / 2;
    picture->SetWindow({left, top, left + width, top + height});
    return true;
}
