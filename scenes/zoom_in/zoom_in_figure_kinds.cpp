/*
 * Holds one fixed table of figure kinds, built at compile time, and the rules that pick a position
 * in it. ChooseZoomInFigureKind gives the number of a row, and FindZoomInFigureKind turns such a
 * number into the row with its palette, sprite sources and centre. Rows carry no number of their
 * own, so their order is the contract: the ranges in IsZoomInShipKind and the numbers returned by
 * the choosing code all refer to it.
 */
#include "scenes/zoom_in/zoom_in_figure_kinds.h"

#include "scenes/zoom_in/zoom_in_sprites.h"

namespace {

constexpr ZoomInSpriteSource kNone{};

// Sprites of an attacker kind: stand, advance, attack, shoot (-1: none).
constexpr ZoomInFigureKind Attacker(int palette, int stand, int advance, int attack, int shoot,
                                    int cx, int cy) {
    // The empty braces leave all seven actions at slot -1, so an action not set below has no
    // sprite.
    ZoomInFigureKind kind{palette, {}, cx, cy};
    kind.sprites[0] = {kZoomInAttackerStandSlot, stand};
    kind.sprites[3] = advance < 0 ? kNone : ZoomInSpriteSource{kZoomInAttackerAdvanceSlot, advance};
    kind.sprites[4] = attack < 0 ? kNone : ZoomInSpriteSource{kZoomInAttackerAttackSlot, attack};
    kind.sprites[5] = shoot < 0 ? kNone : ZoomInSpriteSource{kZoomInAttackerShootSlot, shoot};
    return kind;
}

constexpr ZoomInFigureKind Defender(int palette, int stand, int hit, int fall, int cx, int cy) {
    ZoomInFigureKind kind{palette, {}, cx, cy};
    kind.sprites[0] = {kZoomInDefenderStandSlot, stand};
    kind.sprites[1] = {kZoomInDefenderHitSlot, hit};
    kind.sprites[2] = {kZoomInDefenderFallSlot, fall};
    return kind;
}

constexpr ZoomInFigureKind Officer(int palette, int stand, int cx, int cy) {
    ZoomInFigureKind kind{palette, {}, cx, cy};
    kind.sprites[0] = {kZoomInOfficerSlot, stand};
    return kind;
}

constexpr ZoomInFigureKind MountedArchers() {
    // Attack is -1, so this kind shoots but has no attack sprite; action 6, which Attacker cannot
    // fill, is added afterwards.
    ZoomInFigureKind kind = Attacker(67, 84, 85, -1, 86, 36, 50);
    kind.sprites[6] = {kZoomInAttackerRideSlot, 87};
    return kind;
}

// A row's position is its kind number, so inserting or moving one changes what the later numbers
// mean. A forgotten row would still compile and leave the last kind with palette 0 and no sprites.
// Each defender ship stands six rows after the attacker ship with the same palette and centre, for
// example 15 and 21 with palette 73 and (72, 100).
constexpr std::array<ZoomInFigureKind, kZoomInFigureKindCount> kKinds{
    Officer(59, 59, 36, 50),
    Officer(58, 58, 28, 44),
    Attacker(60, 60, 62, 63, -1, 28, 44),
    Attacker(61, 66, 67, 68, -1, 28, 44),
    Attacker(62, 69, 70, 71, -1, 28, 44),
    Attacker(64, 75, 76, 77, -1, 28, 44),
    Attacker(63, 72, 73, 74, -1, 28, 44),
    Attacker(65, 78, 79, 80, -1, 36, 50),
    Attacker(66, 81, 82, 83, -1, 36, 50),
    MountedArchers(),
    Attacker(70, 92, -1, -1, 94, 28, 44),
    Attacker(68, 88, -1, -1, 89, 28, 44),
    Attacker(69, 90, -1, -1, 91, 28, 44),
    Attacker(71, 97, -1, -1, 99, 47, 69),
    Attacker(72, 102, 104, 105, -1, 47, 69),
    Attacker(73, 108, -1, -1, 110, 72, 100),
    Attacker(74, 113, 115, 116, 117, 96, 136),
    Defender(75, 61, 64, 65, 28, 44),
    Defender(76, 93, 95, 96, 28, 44),
    Defender(71, 98, 100, 101, 47, 69),
    Defender(72, 103, 106, 107, 47, 69),
    Defender(73, 109, 111, 112, 72, 100),
    Defender(74, 114, 118, 119, 96, 136),
};

int AttackerOnLand(int sceneKind, int stateTitle, bool topRank) {
    if (sceneKind >= 0 && sceneKind <= 2) {
        // Tested before the title, so a force of official rank 0 gets kind 6 even with title 4, 7
        // or 8.
        if (topRank) {
            return 6;
        }
        switch (stateTitle) {
            case 4:
                return 5;
            case 7:
                return 3;
            case 8:
                return 4;
            default:
                return 2;
        }
    }
    if (sceneKind >= 3 && sceneKind <= 5) {
        return stateTitle == 6 ? 8 : 7;
    }
    if (sceneKind >= 6 && sceneKind <= 8) {
        return 9;
    }
    if (sceneKind == 9 || sceneKind == 10) {
        return 11;
    }
    return sceneKind == 11 ? 12 : 2;
}

}  // namespace

const ZoomInFigureKind* FindZoomInFigureKind(int kind) {
    if (kind < 0 || kind >= kZoomInFigureKindCount) {
        return nullptr;
    }
    return &kKinds[static_cast<std::size_t>(kind)];
}

void GetZoomInCentreOffset(int kind, int* x, int* y) {
    const ZoomInFigureKind* found = FindZoomInFigureKind(kind);
    *x = found != nullptr ? found->centreX : 0;
    *y = found != nullptr ? found->centreY : 0;
}

bool IsZoomInShipKind(int kind) {
    return (kind >= 13 && kind <= 16) || (kind >= 19 && kind <= 22);
}

int ZoomInSideKind(int buildingClass) {
    switch (buildingClass) {
        case 0:
        case 2:
        case 6:
            return 1;
        case 1:
        case 3:
            return 0;
        case 4:
        case 5:
            return 2;
        default:
            return -1;
    }
}

int ChooseZoomInFigureKind(int sceneKind, int vesselIndex, int stateTitle, bool topRank,
                           int buildingClass, bool attacker, bool onWater) {
    // A building class from 0 to 6 settles the kind before water is looked at, so such a battle
    // never shows ships. In scene kind 11, class 4 gives 12 for the attacker and 18 for the
    // defender.
    if (ZoomInSideKind(buildingClass) >= 0) {
        if (!attacker) {
            return 18;
        }
        return sceneKind == 11 ? 12 : 10;
    }
    if (onWater) {
        // Vessel indices not listed below keep 13. Index 22 gives 15 to an attacker and 15 + 6 =
        // 21 to a defender.
        int ship = 13;
        if (vesselIndex == 21 || vesselIndex == 26) {
            ship = 14;
        } else if (vesselIndex == 22) {
            ship = 15;
        } else if (vesselIndex == 23) {
            ship = 16;
        }
        // The defender's ship of each size is six kinds on.
        return attacker ? ship : ship + 6;
    }
    if (!attacker) {
        return 17;
    }
    return AttackerOnLand(sceneKind, stateTitle, topRank);
}
