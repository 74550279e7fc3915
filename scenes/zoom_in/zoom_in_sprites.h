#pragma once
// The zoom-in battle scene's pictures: the picture slots its figures and
// effects are drawn from, the cache of one phased sprite per slot that the
// objects copy (sharing the picture), and the loaders of "G_ZoomIn.qv"
// with the palettes of "P_ZoomIn.qv". The scene registers the slots with
// their palette slots before anything here loads them. UI thread only: the
// cache serves the one scene that runs.

class CMotionVO;
class CPhasedSprite;

inline constexpr int kZoomInCounterDigitsSlot = 30012;
inline constexpr int kZoomInHitDigitsSlot = 30013;
inline constexpr int kZoomInOfficerSlot = 30014;
inline constexpr int kZoomInAttackerStandSlot = 30015;
inline constexpr int kZoomInAttackerAdvanceSlot = 30016;
inline constexpr int kZoomInAttackerAttackSlot = 30017;
inline constexpr int kZoomInAttackerShootSlot = 30018;
inline constexpr int kZoomInAttackerRideSlot = 30019;
inline constexpr int kZoomInDefenderStandSlot = 30020;
inline constexpr int kZoomInDefenderHitSlot = 30021;
inline constexpr int kZoomInDefenderFallSlot = 30022;
inline constexpr int kZoomInArrowSlot = 30023;
inline constexpr int kZoomInDustSlot = 30024;
inline constexpr int kZoomInSmallDustSlot = 30025;
inline constexpr int kZoomInAttackerWakeSlot = 30026;
inline constexpr int kZoomInDefenderWakeSlot = 30027;
inline constexpr int kZoomInSplashSlot = 30028;
inline constexpr int kZoomInBurstSlot = 30029;
inline constexpr int kZoomInFlashSlot = 30030;
inline constexpr int kZoomInSmokeSlot = 30031;
inline constexpr int kZoomInSparkSlot = 30032;
// The cache holds one entry for each slot from the officers' to the spark's.
inline constexpr int kZoomInFirstCachedSlot = kZoomInOfficerSlot;
inline constexpr int kZoomInLastCachedSlot = kZoomInSparkSlot;

inline constexpr char kZoomInPictureArchive[] = "G_ZoomIn.qv";
inline constexpr char kZoomInPaletteArchive[] = "P_ZoomIn.qv";

// The cached sprite of |slot|, or null (always null outside the cached
// slots).
CPhasedSprite* GetZoomInSprite(int slot);
// Replaces the cached sprite of |slot| by one of its picture cut into one
// column of |patterns| rows; the entry stays empty when the picture is
// missing, so a later request tries again. Nothing outside the cached slots.
void LoadZoomInSprite(int slot, int patterns);
// Deletes every cached sprite (the scene does when it ends).
void ClearZoomInSprites();
// A new copy of the cached sprite of |slot| (loaded with |patterns| rows
// when missing) sharing its picture, holding one reference for the caller;
// null when there is no sprite.
CPhasedSprite* CopyZoomInSprite(int slot, int patterns);

// Palette record |paletteIndex| of "P_ZoomIn.qv" into |paletteSlot| and
// entry |pictureIndex| of "G_ZoomIn.qv" into |pictureSlot| (with the
// slot's palette); false at the first that cannot be read.
[[nodiscard]] bool LoadZoomInPicture(int paletteSlot, int pictureSlot, int pictureIndex,
                                     int paletteIndex);
// The palette record into the slot's own palette, the picture into the
// slot, then the cached sprite; false when any of them fails.
[[nodiscard]] bool LoadZoomInSpriteFromArchive(int slot, int patterns, int pictureIndex,
                                               int paletteIndex);
// Every sprite of a figure kind (8 patterns each) with the kind's palette;
// false for a kind outside 0..22 or at the first failure.
[[nodiscard]] bool LoadFigureSprites(int figureKind);

// Shows a copy of |slot|'s cached sprite on |object| as one column of
// |patterns| rows at (x, y), stepping through them in order from the first,
// on |layer|; false (and the object unchanged) without a sprite.
bool InitZoomInSprite(CMotionVO* object, int slot, int patterns, int x, int y, int layer);
