/*
 * Turns command, event, item and building codes into still numbers, and those into bank slots
 * through one shared cache. The slot getters all end in GetStillSlot, which loads on a miss, and
 * the sprite makers wrap the slot they get. A later miss may fill the same slot with another
 * still, so a slot number should not be kept for long.
 */
#include "ui/pictures/still_pictures.h"

#include "ui/pictures/bank_pictures.h"
#include "ui/pictures/picture_archives.h"
#include "ui/pictures/picture_cache.h"

namespace {

constexpr const char* kStillFile = "G_Still.qv";
constexpr int kCommandStillCount = 45;
// The ranges adjoin: 27 event stills fill 45 to 71, items 72 to 171, item window pictures 172 to
// 271, and the buildings start at 272.
constexpr int kFirstEventStill = 45;
constexpr int kFirstItemStill = 72;
constexpr int kFirstItemInfoStill = 172;
constexpr int kItemStillCount = 100;

// Building codes 6 to 16.
constexpr int kFixedBuildingStills[11] = {276, 281, 282, 277, 278, 279, 274, 275, 272, 273, 280};

PictureCache& Cache() {
    static PictureCache cache = [] {
        PictureCache c;
        c.Clear();
        return c;
    }();
    return cache;
}

std::unique_ptr<CDIB> StillSprite(int slot) {
    // A negative slot comes from a building code without a still.
    return slot < 0 ? nullptr : CreateBankSprite(slot);
}

}  // namespace

void ClearStillCache() {
    // Drops the keys and ages only; the bank slots are not touched, and the next request for a
    // still loads it again.
    Cache().Clear();
}

int GetStillSlot(int still) {
    PictureCache& cache = Cache();
    int entry = cache.Find(still);
    if (entry < 0) {
        entry = cache.Choose();
        (void)LoadPackArchiveEntry(kStillFile, kFirstStillPalette + entry, kFirstStillSlot + entry,
                                   still, still);
    }
    // Needed on hits and misses alike: it makes the entry the youngest, and after a miss it also
    // records the key, without which the next Find would miss again.
    cache.Touch(entry, still);
    return kFirstStillSlot + entry;
}

int StillCacheKey(int i) {
    // i must be 0 to 7, as it indexes the entries directly.
    return Cache().Key(i);
}

int CommandStillNumber(int code) {
    return code >= 0 && code < kCommandStillCount ? code : 0;
}

int ItemStillNumber(int n) {
    return kFirstItemStill + (n >= 0 && n < kItemStillCount ? n : 0);
}

int ItemInfoStillNumber(int n) {
    return kFirstItemInfoStill + (n >= 0 && n < kItemStillCount ? n : 0);
}

int EventStillNumber(int code) {
    return code >= 0 && code < kEventStillCount ? kFirstEventStill + code : -1;
}

int FixedBuildingStillNumber(int code) {
    // Code 8 reads index 2, still 282.
    return code >= 6 && code <= 16 ? kFixedBuildingStills[code - 6] : -1;
}

int GetCommandStillSlot(int code) {
    return GetStillSlot(CommandStillNumber(code));
}

int GetEventStillSlot(int code) {
    const int still = EventStillNumber(code);
    return still < 0 ? 0 : GetStillSlot(still);
}

int GetItemStillSlot(int n) {
    return GetStillSlot(ItemStillNumber(n));
}

int GetItemInfoStillSlot(int n) {
    return GetStillSlot(ItemInfoStillNumber(n));
}

int GetFixedBuildingStillSlot(int code) {
    // A code without a still asks for nothing: looking up -1 would answer
    // an empty entry whose slot may still show another still.
    const int still = FixedBuildingStillNumber(code);
    return still < 0 ? -1 : GetStillSlot(still);
}

std::unique_ptr<CDIB> CreateCommandStillSprite(int code) {
    return StillSprite(GetCommandStillSlot(code));
}

std::unique_ptr<CDIB> CreateItemStillSprite(int n) {
    return StillSprite(GetItemStillSlot(n));
}

std::unique_ptr<CDIB> CreateItemInfoStillSprite(int n) {
    return StillSprite(GetItemInfoStillSlot(n));
}

std::unique_ptr<CDIB> CreateFixedBuildingStillSprite(int code) {
    return StillSprite(GetFixedBuildingStillSlot(code));
}
