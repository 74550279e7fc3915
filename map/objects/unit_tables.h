#pragma once
// The fixed tables of a unit on the strategic map, by unit kind 0..19: the
// figure class and size, how the small soldier figures of a group stand
// (by the display record's size class 0..6 and the figure class), where the
// flag sits by facing direction, and which sound the unit makes marching,
// striking, being hit and falling.

#include "game/world/records/geometry.h"

inline constexpr int kUnitKindCount = 20;
// The size classes the layouts cover. A display record may hold a class
// outside them (a unit without soldiers has class -4): the lookups take the
// nearest class, so the unit still shows.
inline constexpr int kFigureSizeClassCount = 7;
inline constexpr int kFacingCount = 8;
// The situations of GetUnitSound.
enum UnitSoundSituation : int {
    kUnitSoundMarch = 0,
    kUnitSoundStrike = 1,
    kUnitSoundHit = 2,
    kUnitSoundFall = 3,
};

// The figure class (0..2) of the kind; but when that class is 0 and the
// first kind's class is 2, the result is 2 (a big unit's escort stands in
// the big layout). A kind outside 0..19 counts as class 0.
int GetFigureClass(int kind, int firstKind);

// The number of offsets in layout list |list| (0 the unit's first part, 1
// its other parts) of (size class, GetFigureClass (kind, first kind)); 0
// for a list other than 0 or 1.
int GetFigureCount(int sizeClass, int list, int kind, int firstKind);

// The offset |index| of that list; false when the kind lies outside 0..19
// or the index is not below GetFigureCount.
bool GetFigureOffset(CIntPoint& out, int sizeClass, int kind, int list, int index, int firstKind);

// (width, height) of the kind's figure in pixels; (0, 0) for a kind outside
// 0..19.
CIntPoint GetFigureSize(int kind);

// Moves (x, y) from the figure's point to its flag's and steps the layer:
// kinds 16..19 by their tables (kind 19 by variant: 0, or 1 for any other
// value), the other kinds centred above the figure with the plain flag's
// size, the layer left alone. False (nothing changed) when the kind lies
// outside 0..19 or the direction outside 0..7.
bool GetFlagAnchor(int& x, int& y, int& layer, int kind, int direction, int variant);

// The sound of the kind in the situation, -1 for none or when the kind or
// the situation lies outside its range. A sound with recordings that follow
// each other gives one of them, drawn on the global random stream. |extra|
// (when given) receives the table's extra value (0 when there is none).
int GetUnitSound(int kind, int situation, int* extra = nullptr);
