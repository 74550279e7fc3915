/*
 * Chooses the pictures and positions that make up the battle field and draws them over a darkened
 * background. ZoomInGroundOf first reduces a square to a class, a height and a detail;
 * GroundPiece, JoinedPiece, EdgePiece and BuildingPiece turn those values and the side kinds into
 * pieces without touching the image. ComposeBackdrop then lines up six pieces in drawing order and
 * hands them to DrawPiece, where an empty piece counts as success and is passed over.
 */
#include "scenes/zoom_in/zoom_in_backdrop.h"

#include "framework/draw_flags.h"
#include "framework/mem_dib.h"
#include "game/world/records/square_data.h"
#include "scenes/zoom_in/zoom_in_sprites.h"
#include "ui/pictures/picture_archives.h"

namespace {

constexpr std::uint32_t kDarkColour = 0x80221910u;
constexpr int kDarkAlpha = 217;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A range test on the class numbers: it holds only while the land classes stay next to each other
// in CSquareData, from kForest to kSwamp.
bool IsLand(int terrainClass) {
    return terrainClass >= CSquareData::kForest && terrainClass <= CSquareData::kSwamp;
}

bool IsWideDetail(int detail) {
    return detail == 3 || detail == 4;
}

// Each result is even because GroundPiece adds 1 for the defender's picture. Forest starts at 10,
// plus 2 or 4 for seasons 2 and 3, plus 6 above height 3: height 4 in season 2 gives 18, so the
// defender gets 19.
int AttackerGroundPicture(const ZoomInGround& g, int season) {
    switch (g.terrainClass) {
        case CSquareData::kForest: {
            const bool high = g.height > 3;
            if (season == 2) {
                return high ? 18 : 12;
            }
            if (season == 3) {
                return high ? 20 : 14;
            }
            return high ? 16 : 10;
        }
        case CSquareData::kEarth:
            return g.height > 3 ? 8 : 6;
        case CSquareData::kGrass:
            return season == 2 ? 2 : season == 3 ? 4 : 0;
        case CSquareData::kSwamp:
            return g.detail == 1 ? 24 : 22;
        case CSquareData::kWater:
            return IsWideDetail(g.detail) ? 28 : 26;
        case CSquareData::kBridge:
            return IsWideDetail(g.detail) ? 32 : 30;
        // An unlisted class gets the same picture as grass outside seasons 2 and 3.
        default:
            return 0;
    }
}

bool DrawPiece(CMemDIB& background, const ZoomInPiece& piece) {
    if (piece.picture == -1) {
        return true;
    }
    CMemDIB picture;
    if (!LoadArchiveEntryWithPalette(&picture, kZoomInPictureArchive, piece.picture,
                                     kZoomInPaletteArchive, piece.picture)) {
        return false;
    }
    picture.SetDrawFlags(kDrawPaletteAlpha);
    picture.BlitTo(background, piece.x, piece.y, picture.GetWidth(), picture.GetHeight(), 0, 0, -1);
    return true;
}

}  // namespace

ZoomInGround ZoomInGroundOf(const CSquareData* square) {
    if (square == nullptr) {
        return {};
    }
    int terrainClass = square->GetTerrainClass();
    // Mapping here keeps shallows out of the later choices; left alone, they would take the
    // default ground picture in every season instead of the seasonal grass.
    if (terrainClass == CSquareData::kShallows) {
        terrainClass = CSquareData::kGrass;
    }
    // The square's land style (its picture value B) picks the variant of
    // its terrain picture on the map; the field's pieces follow it. (Value
    // A holds the raised corners, which shape slopes, not variants.)
    return {terrainClass, square->GetHeight(), square->GetPictureB()};
}

ZoomInPiece GroundPiece(const ZoomInGround& ground, int sideKind, bool attacker, int season) {
    // For side kinds 1 and 2 the attacker's picture comes from BuildingPiece, last in the order,
    // so no ground is drawn. The defender's counterparts, 50 and 52, are returned below as ground
    // and so lie beneath the other pieces.
    if (attacker && (sideKind == 1 || sideKind == 2)) {
        return {};
    }
    if (!attacker && sideKind == 1) {
        return {50, 144, 0};
    }
    if (!attacker && sideKind == 2) {
        return {52, 144, 24};
    }
    const int picture = AttackerGroundPicture(ground, season);
    return attacker ? ZoomInPiece{picture, 24, 104} : ZoomInPiece{picture + 1, 144, 104};
}

// Pairs without a rule, such as land against land or a bridge on the attacker's side, give an
// empty piece, and nothing is laid over the two grounds.
ZoomInPiece JoinedPiece(const ZoomInGround& attacker, const ZoomInGround& defender) {
    const bool attackerLand = IsLand(attacker.terrainClass);
    const bool attackerWater = attacker.terrainClass == CSquareData::kWater;
    const bool defenderLand = IsLand(defender.terrainClass);
    const bool defenderWater = defender.terrainClass == CSquareData::kWater;
    if (attackerLand && defenderWater) {
        return defender.detail == 3 ? ZoomInPiece{39, 120, 200} : ZoomInPiece{35, 72, 184};
    }
    if (attackerLand && defender.terrainClass == CSquareData::kBridge) {
        return {defender.detail == 3 ? 43 : 42, 176, 176};
    }
    if (attackerWater && defenderLand) {
        return attacker.detail == 3 ? ZoomInPiece{40, 160, 192} : ZoomInPiece{36, 120, 168};
    }
    // Both details count here: 3 against 3 gives 38, 3 against another 41, another against 3 gives
    // 37, and neither 34, all at the same place.
    if (attackerWater && defenderWater) {
        if (attacker.detail == 3) {
            return {defender.detail == 3 ? 38 : 41, 64, 104};
        }
        return {defender.detail == 3 ? 37 : 34, 64, 104};
    }
    return {};
}

ZoomInPiece EdgePiece(const ZoomInGround& ground, bool attacker) {
    const int x = 144;
    const int y = attacker ? 184 : 144;
    if (IsLand(ground.terrainClass)) {
        return {attacker ? 44 : 45, x, y};
    }
    switch (ground.terrainClass) {
        case CSquareData::kWater:
            return {attacker ? 46 : 47, x, y};
        case CSquareData::kBridge:
            if (attacker) {
                return {46, x, y};
            }
            return {ground.detail == 3 ? 49 : 48, x, y};
        default:
            return {};
    }
}

// Side kind 0 has a building on either side; kinds 1 and 2 have one here for the attacker only,
// since GroundPiece already supplies the defender's picture.
ZoomInPiece BuildingPiece(int sideKind, bool attacker) {
    if (attacker) {
        switch (sideKind) {
            case 0:
                return {55, 80, 168};
            case 1:
                return {51, 0, 152};
            case 2:
                return {53, 24, 192};
            default:
                return {};
        }
    }
    return sideKind == 0 ? ZoomInPiece{54, 200, 120} : ZoomInPiece{};
}

bool ComposeBackdrop(CMemDIB& background, const ZoomInBackdrop& b) {
    background.AlphaFillRect(0, 0, kScreenWidth, kScreenHeight, kDarkColour, kDarkAlpha);
    const ZoomInPiece middle[] = {
        b.adjacent ? JoinedPiece(b.attacker, b.defender) : EdgePiece(b.defender, false),
        b.adjacent ? ZoomInPiece{} : EdgePiece(b.attacker, true)};
    const ZoomInPiece pieces[] = {GroundPiece(b.defender, b.defenderSideKind, false, b.season),
                                  GroundPiece(b.attacker, b.attackerSideKind, true, b.season),
                                  middle[0],
                                  middle[1],
                                  BuildingPiece(b.defenderSideKind, false),
                                  BuildingPiece(b.attackerSideKind, true)};
    for (const ZoomInPiece& piece : pieces) {
        if (!DrawPiece(background, piece)) {
            return false;
        }
    }
    return true;
}
