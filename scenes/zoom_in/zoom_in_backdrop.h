#pragma once
// The painted field of the zoom-in battle scene: the screen captured when
// the scene started is darkened, then the ground under each side, the
// edge between them (or one joined piece when the two squares are drawn as
// one field) and the buildings are laid over it, each a picture of
// "G_ZoomIn.qv" with the palette of the same index from "P_ZoomIn.qv".

class CMemDIB;
class CSquareData;

// What the field shows of a square: its terrain class (shallows count as
// grass), its height and its detail, which picks a variant of a piece.
struct ZoomInGround {
    int terrainClass = -1;
    int height = 0;
    int detail = 0;
};
// Nothing known (class -1) for a null square.
ZoomInGround ZoomInGroundOf(const CSquareData* square);

// A picture and where it goes; picture -1: nothing is drawn.
struct ZoomInPiece {
    int picture = -1;
    int x = 0;
    int y = 0;
    bool operator==(const ZoomInPiece&) const = default;
};

// |season| 0..3 as the game calendar counts them.
ZoomInPiece GroundPiece(const ZoomInGround& ground, int sideKind, bool attacker, int season);
ZoomInPiece JoinedPiece(const ZoomInGround& attacker, const ZoomInGround& defender);
ZoomInPiece EdgePiece(const ZoomInGround& ground, bool attacker);
ZoomInPiece BuildingPiece(int sideKind, bool attacker);

struct ZoomInBackdrop {
    ZoomInGround attacker;
    ZoomInGround defender;
    int attackerSideKind = -1;
    int defenderSideKind = -1;
    bool adjacent = false;
    int season = 0;
};

// Darkens |background| and draws the pieces into it in order: the
// defender's ground, the attacker's, the joined piece or the two edges
// (the defender's first), the defender's building, the attacker's. False
// at the first piece that cannot be read, with the pieces before it drawn.
[[nodiscard]] bool ComposeBackdrop(CMemDIB& background, const ZoomInBackdrop& backdrop);
