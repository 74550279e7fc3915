#pragma once
// The diplomacy scene's pictures: the bank slots its hall loop, figures and
// flames are drawn from, the archive entries that fill them (by the hall
// and by the sex and rank of who stands in it), and the cache of one phased
// sprite per slot that the figures copy (sharing the picture). UI thread
// only: the cache serves the one scene that runs.

#include <span>

#include "framework/picture_bank.h"

class CPhasedSprite;

inline constexpr int kGaikouHallLoopSlot = 30000;
inline constexpr int kGaikouRulerSpeakSlot = 30001;
inline constexpr int kGaikouRulerStandSlot = 30002;
inline constexpr int kGaikouRulerSpeakShadowSlot = 30003;
inline constexpr int kGaikouRulerStandShadowSlot = 30004;
inline constexpr int kGaikouStrategistSlot = 30005;
inline constexpr int kGaikouStrategistShadowSlot = 30006;
inline constexpr int kGaikouEnvoyStandSlot = 30007;
inline constexpr int kGaikouEnvoyBowSlot = 30008;
inline constexpr int kGaikouEnvoyStandShadowSlot = 30009;
inline constexpr int kGaikouEnvoyBowShadowSlot = 30010;
inline constexpr int kGaikouGuard1Slot = 30011;
inline constexpr int kGaikouGuard1ShadowSlot = 30012;
inline constexpr int kGaikouGuard2Slot = 30013;
inline constexpr int kGaikouGuard2ShadowSlot = 30014;
inline constexpr int kGaikouFlameSlot = 30015;
inline constexpr int kGaikouSecondFlameSlot = 30016;
inline constexpr int kGaikouFirstSlot = kGaikouHallLoopSlot;
inline constexpr int kGaikouLastSlot = kGaikouSecondFlameSlot;
inline constexpr int kGaikouSlotCount = kGaikouLastSlot - kGaikouFirstSlot + 1;

// The palette slots of the figures' own pictures and of their reflections,
// filled from palette records 0 and 1.
inline constexpr int kGaikouFigurePalette = 108;
inline constexpr int kGaikouShadowPalette = 109;

inline constexpr char kGaikouPictureArchive[] = "G_Gaikou.qv";
inline constexpr char kGaikouPaletteArchive[] = "P_Gaikou.qv";

// Patterns in one row: 10 for every slot but the two flames (8).
int GaikouSlotPatterns(int slot);

// The 17 slots with their palette slots, as the scene registers them.
std::span<const PictureRegistration> GaikouSlotRegistrations();

// Who stands in the hall, which decides the pictures.
struct GaikouCast {
    bool rulersHall = false;  // the ruler alone in his own hall
    bool rulerMale = true;
    bool envoyIsRuler = false;
    bool envoyMale = true;
    bool strategistMale = true;
};

// The archive entry slot |slot| shows for the cast; -1 when the hall has
// none (the slot is then left without a picture).
int GaikouSlotEntry(int slot, const GaikouCast& cast);

// Loads both palette records, then every slot's entry for the cast and its
// cached sprite. A slot whose picture cannot be read keeps no sprite; true
// when every slot the hall uses was loaded.
bool LoadGaikouPictures(const GaikouCast& cast);

// The cached sprite of |slot|, or null (always null outside 30000-30016).
CPhasedSprite* GetSceneSprite(int slot);
// Replaces the cached sprite of |slot| by one of its picture cut into one
// row of |columns| patterns; the entry stays empty when the bank has no
// picture there. Nothing outside the scene's slots.
void CreateSceneSprite(int slot, int columns);
// Deletes every cached sprite.
void FreeSceneSprites();
// A new copy of the cached sprite of |slot| sharing its picture, holding
// one reference for the caller; null when there is none.
CPhasedSprite* CopySceneSprite(int slot);
