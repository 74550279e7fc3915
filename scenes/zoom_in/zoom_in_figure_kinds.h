#pragma once
// The 23 kinds of figure the zoom-in battle scene shows (officers, the
// attacker's troops and ships, the defender's), the sprites each kind has
// for each action, and the choice of a kind from the game situation.

#include <array>

inline constexpr int kZoomInFigureKindCount = 23;
// Actions: 0 stand, 1 hit, 2 fall, 3 advance, 4 attack, 5 shoot, 6 ride.
inline constexpr int kZoomInActionCount = 7;

struct ZoomInSpriteSource {
    int slot = -1;     // picture slot; -1: no sprite for the action
    int picture = -1;  // entry of "G_ZoomIn.qv"
};

struct ZoomInFigureKind {
    int palette;  // record of "P_ZoomIn.qv"
    std::array<ZoomInSpriteSource, kZoomInActionCount> sprites;
    // The point arrows, bursts and numbers aim at, from the figure's position.
    int centreX;
    int centreY;
};

// Null outside 0..22.
const ZoomInFigureKind* FindZoomInFigureKind(int kind);
// (0, 0) for a kind outside 0..22.
void GetZoomInCentreOffset(int kind, int* x, int* y);
// Ships: attacker kinds 13..16, defender kinds 19..22.
bool IsZoomInShipKind(int kind);

// The side kind of a building class: 0, 2 and 6 give 1; 1 and 3 give 0; 4
// and 5 give 2; anything else (a field unit's -1 too) gives -1.
int ZoomInSideKind(int buildingClass);

// The figure kind of one side of a battle. |vesselIndex| is the record
// index of the unit's vessel, |stateTitle| that of the attacker's top force
// (-1 for the defender), |topRank| whether that force holds official rank 0.
int ChooseZoomInFigureKind(int sceneKind, int vesselIndex, int stateTitle, bool topRank,
                           int buildingClass, bool attacker, bool onWater);
