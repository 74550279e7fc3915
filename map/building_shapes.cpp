#include "map/building_shapes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The families of building kinds: the cities' four lines of growth and the
// four fort lines, each starting at the empty site, then the eleven lines
// of the other buildings (the last stage of each is the one built).
struct Family {
    int first;
    int count;
    bool withSite;
};
constexpr Family kFamilies[] = {
    {0, 5, true},   {5, 5, true},   {10, 5, true},  {15, 4, true},  {19, 5, true},
    {24, 5, true},  {29, 5, true},  {34, 4, true},  {38, 5, false}, {43, 5, false},
    {48, 5, false}, {53, 5, false}, {58, 4, false}, {62, 4, false}, {66, 5, false},
    {71, 5, false}, {76, 5, false}, {81, 5, false}, {86, 5, false},
};
constexpr int kSiteFamilies = 8;

struct FamilyStage {
    int family;
    int stage;
};

FamilyStage PlaceOf(int kind) {
    for (int f = 0; f < static_cast<int>(std::size(kFamilies)); ++f) {
        if (kind >= kFamilies[f].first && kind < kFamilies[f].first + kFamilies[f].count) {
            return {f, kind - kFamilies[f].first};
        }
    }
    return {-1, 0};
}

// The pictures of a kind: one body and one upper part for each kind, small
// towers for the grown cities and forts, and four ground tiles for each
// family of the other buildings.
constexpr int kBodyFirst = kBuildingPictureFirst + 14;
constexpr int kUpperFirst = kBuildingPictureFirst + 161;
constexpr int kTowerFirst = kBuildingPictureFirst;
constexpr int kTowerCount = 14;
constexpr int kSpireFirst = kBuildingPictureFirst + 105;
constexpr int kSpireCount = 56;

// The body's place: its 176 x 94 picture centred on the display point.
constexpr int kBodyDx = -88;
constexpr int kBodyDy = -47;

struct ShapeData {
    std::vector<BuildingPiece> pieces;
    std::vector<CIntPoint> flags;
    std::vector<GuardPoint> guards;
};

ShapeData MakeShape(int kind) {
    ShapeData data;
    const FamilyStage place = PlaceOf(kind);
    const Family& family = kFamilies[place.family];
    if (family.withSite && place.stage == 0) {
        return data;
    }
    const int bodyHeight = 20 + 8 * place.stage;
    if (place.family < kSiteFamilies) {
        // A city or fort: the body, two upper parts per stage and, from the
        // third stage on, three towers along its back.
        data.pieces.push_back({0, 0, 0, kBodyFirst + kind, kBodyDx, kBodyDy, bodyHeight});
        for (int j = 0; j < 2 * place.stage; ++j) {
            data.pieces.push_back(
                {1, 0, 0,
                 (j % 2 == 0 ? kUpperFirst + kind : kSpireFirst + (kind + j) % kSpireCount),
                 -80 + 20 * j, -60 + 4 * (j % 2), bodyHeight + 4 * j});
        }
        if (place.stage >= 3) {
            for (int j = 0; j < 3; ++j) {
                data.pieces.push_back({0, 0, 0, kTowerFirst + (kind + j) % kTowerCount,
                                       -70 + 46 * j, -80, bodyHeight + 12});
            }
        }
        data.flags = {{-60, -70}, {40, -70}};
        data.guards = {{-40, 20, 5, 0}, {40, 20, 5, 0}, {-70, 0, 0, 1}, {70, 0, 0, 1}};
        return data;
    }
    // Another building: four ground tiles round the point, an upper part
    // from the third stage on, and the body. The eleven families share the
    // seven sets of tiles.
    const int tiles =
        kBuildingAddFirst + 4 * ((place.family - kSiteFamilies) % (kBuildingAddCount / 4));
    constexpr CIntPoint kTilePlaces[] = {{-2, 6}, {-86, -38}, {-2, -38}, {-86, 6}};
    for (int j = 0; j < 4; ++j) {
        data.pieces.push_back({0, 0, 1, tiles + j, kTilePlaces[j].x, kTilePlaces[j].y, 0});
    }
    if (place.stage >= 2) {
        data.pieces.push_back({1, 0, 0, kUpperFirst + kind, 0, -3, bodyHeight});
    }
    data.pieces.push_back({0, 0, 0, kBodyFirst + kind, kBodyDx, kBodyDy, bodyHeight});
    if (place.stage >= 1) {
        data.flags = {{30, -60}};
    }
    if (place.stage >= 3) {
        data.guards = {{-30, 16, 4, 0}, {30, 16, 4, 0}};
    }
    return data;
}

struct ShapeTable {
    std::array<ShapeData, kBuildingKindCount> data;
    std::vector<CBuildingShape> shapes;

    ShapeTable() {
        shapes.reserve(kBuildingKindCount);
        for (int kind = 0; kind < kBuildingKindCount; ++kind) {
            ShapeData& d = data[static_cast<size_t>(kind)];
            d = MakeShape(kind);
            shapes.emplace_back(d.pieces.empty() ? nullptr : d.pieces.data(),
                                static_cast<int>(d.pieces.size()));
        }
    }
};

const ShapeTable& Table() {
    static const ShapeTable table;
    return table;
}

bool IsBuildingKind(int kind) {
    return kind >= 0 && kind < kBuildingKindCount;
}

constexpr CIntPoint kInfoOffsets[] = {{12, -128}, {12, -74}};

}  // namespace

CBuildingShape::CBuildingShape(const BuildingPiece* table, int n) : pieces(table), count(n) {
    for (int i = 0; i < n; ++i) {
        highest = std::max(highest, table[i].height);
        lowest = std::min(lowest, table[i].height);
    }
}

const CBuildingShape* GetBuildingShape(int kind) {
    return IsBuildingKind(kind) ? &Table().shapes[static_cast<size_t>(kind)] : nullptr;
}

std::span<const CIntPoint> GetFlagPoints(int kind) {
    if (!IsBuildingKind(kind)) {
        return {};
    }
    return Table().data[static_cast<size_t>(kind)].flags;
}

const CIntPoint* GetInfoOffset(int style) {
    return style >= 0 && style < static_cast<int>(std::size(kInfoOffsets)) ? &kInfoOffsets[style]
                                                                           : nullptr;
}

int GetBuildingStyle(int kind) {
    if (!IsBuildingKind(kind)) {
        return -1;
    }
    return PlaceOf(kind).family < kSiteFamilies ? 0 : 1;
}

std::span<const GuardPoint> GetGuardPoints(int kind) {
    if (!IsBuildingKind(kind)) {
        return {};
    }
    return Table().data[static_cast<size_t>(kind)].guards;
}
