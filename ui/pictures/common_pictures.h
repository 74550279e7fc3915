#pragma once
// The common pictures: picture slots 0-1309, registered locked and loaded
// once, at the first view switch, from seven archives (palettes 200-307);
// among them the six face caches (1254-1301) and the still cache
// (1302-1309). Every other slot belongs to the view or scene that
// registers it and goes at the next view switch.

#include <array>
#include <span>

#include "framework/picture_bank.h"

inline constexpr int kCommonPictureCount = 1310;

// One archive of the common pictures: its palettes go into consecutive
// palette slots from firstPalette and its pictures into consecutive
// picture slots from firstPicture (-1: none); every picture of the archive
// is drawn with the archive's first palette.
struct CommonArchive {
    const char* name;
    int firstPalette;
    int paletteCount;
    int firstPicture;
    int pictureCount;
};
// In loading order.
inline constexpr CommonArchive kCommonArchives[] = {
    {"G_Common.qv", 200, 67, 0, 491},  {"G_Flag.qv", 267, 4, 491, 52},
    {"G_Name.qv", 271, 2, 543, 372},   {"P_Face.qv", 298, 2, -1, 0},
    {"G_Jinkei.qv", 273, 4, 915, 84},  {"G_MMap.qv", 277, 16, 999, 221},
    {"G_Marker.qv", 293, 5, 1220, 34},
};

// A common picture that is a sheet of equal cells.
struct CommonSheet {
    int slot;
    int columns;
    int rows;
};
// Slot 251: the four states of a plain button side by side.
inline constexpr CommonSheet kCommonSheets[] = {{251, 4, 1}};

// The registration records of slots 0-1309.
const std::array<PictureRegistration, kCommonPictureCount>& CommonPictureTable();

// The common table, registered locked.
[[nodiscard]] bool RegisterCommonPictures();
// The seven archives in order, stopping at the first failure.
[[nodiscard]] bool PreloadCommonArchives();

// What the views (or anything shown full-screen in their place) register
// and load of their own at a view switch.
class IViewPictures {
public:
    virtual ~IViewPictures() = default;
    virtual bool RegisterPictures() = 0;
    virtual bool LoadPictures() = 0;
    // The first archive of its own that the view's last LoadPictures could
    // not read, when the view cannot be used without it; null when the view
    // goes on without whatever it missed.
    virtual const char* GetUnreadableArchive() const { return nullptr; }
    // The archives of its own that the view's last LoadPictures could not
    // read and that it goes on without, their pictures empty.
    virtual std::span<const char* const> GetArchivesGoneWithout() const { return {}; }
};

// At every view switch, after the new view is made and before it shows:
// empties the caches, purges every picture that is not locked, then
// registers and loads the view's pictures, and the common ones until they
// are ready. Whether both steps succeeded.
[[nodiscard]] bool ReloadPicturesForView(IViewPictures& view);

// 1 once a reload for a view succeeded, else 0.
int GetCommonPicturesReady();
// Back to 0, as at start-up.
void ResetCommonPicturesReady();
