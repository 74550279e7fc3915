#include "tools/demo_world/demo_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <system_error>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/small_world.h"
#include "tools/demo_world/demo_named_persons.h"
#include "tools/demo_world/demo_reference_tables.h"
#include "tools/demo_world/demo_scenario_list.h"

namespace demo {
namespace {

using fixtures::SmallWorld;

// Terrain types of the squares (see the terrain table).
constexpr int kForest = fixtures::kForestTerrain;
constexpr int kGrass = fixtures::kGrassTerrain;
constexpr int kWater = fixtures::kWaterTerrain;
constexpr int kRoad = 4;
constexpr int kBridge = 11;

// Building types by index: city, port, pass, camp.
constexpr int kCityType = 0;
constexpr int kPortType = 1;
constexpr int kPassType = 2;
constexpr int kCampType = 6;
constexpr int kVacantSite = -1;

// The title that hides a realm's information.
constexpr int kHidingTitle = 4;
constexpr int kHostile = 30;
constexpr int kAbilityCount = 4;
constexpr int kItemKindCount = 13;
constexpr uint32_t kWorldSeed = 1907;
// Grades run 0..7; a higher one lives longer.
constexpr int kHighestGrade = 7;
// A person debuts (comes of age) in the year he turns 15.
constexpr int kDebutAge = 14;

class Draw {
public:
    Draw() : engine_(kWorldSeed) {}
    // lo..hi inclusive, the same on every library.
    int Between(int lo, int hi) {
        return lo + static_cast<int>(engine_() % static_cast<uint32_t>(hi - lo + 1));
    }

private:
    std::mt19937 engine_;
};

struct Layout {
    int side = 0;
    int columns = 0;
    int rows = 0;
    int seaRow = 0;  // the first row of sea
    int river = 0;   // the river's column
    std::vector<int> cityX;
    std::vector<int> cityY;
    std::vector<int> cityArea;
};

Layout PlanLayout(const DemoWorldShape& shape) {
    Layout layout;
    layout.side = shape.side;
    layout.rows = static_cast<int>(std::lround(std::sqrt(kCityCount / 1.5)));
    layout.columns = (kCityCount + layout.rows - 1) / layout.rows;
    layout.seaRow = shape.side * 9 / 10;
    layout.river = shape.side / 2;
    for (int c = 0; c < kCityCount; ++c) {
        const int col = c % layout.columns;
        const int row = c / layout.columns;
        int x = shape.side * (2 * col + 1) / (2 * layout.columns);
        if (std::abs(x - layout.river) < 3) {
            x += x < layout.river ? -3 : 3;
        }
        layout.cityX.push_back(x);
        layout.cityY.push_back(layout.seaRow * (2 * row + 1) / (2 * layout.rows));
        // Areas split the map into vertical bands, then rows.
        const int bands = std::max(1, shape.areas / 2);
        const int band = std::min(bands - 1, col * bands / layout.columns);
        const int half = shape.areas >= 2 ? row * 2 / layout.rows : 0;
        layout.cityArea.push_back(std::min(shape.areas - 1, band + bands * half));
    }
    return layout;
}

// The ground rises and falls by one level at most between squares that
// share a corner, and stands at the water's level beside the water: the
// corners that the map bytes raise (SetLandBytes) then join every square to
// its neighbours, with no step higher than a raised corner.
void LevelTheLand(SmallWorld& world, int side) {
    const auto index = [side](int x, int y) { return static_cast<size_t>(y * side + x); };
    const auto inside = [side](int x, int y) { return x >= 0 && y >= 0 && x < side && y < side; };
    std::vector<int> level(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int h = world.Square(x, y)->GetHeight();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (inside(x + dx, y + dy) &&
                        world.Square(x + dx, y + dy)->GetTerrain() == kWater) {
                        h = 0;
                    }
                }
            }
            level[index(x, y)] = h;
        }
    }
    // Each pass lowers a square to one above its lowest neighbour; the
    // levels only fall, so the passes end.
    for (bool lowered = true; lowered;) {
        lowered = false;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (!inside(x + dx, y + dy)) {
                            continue;
                        }
                        const int cap = level[index(x + dx, y + dy)] + 1;
                        if (level[index(x, y)] > cap) {
                            level[index(x, y)] = cap;
                            lowered = true;
                        }
                    }
                }
            }
        }
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const CSquareData* square = world.Square(x, y);
            if (square->GetHeight() != level[index(x, y)]) {
                world.SetSquare(x, y, square->GetTerrain(), level[index(x, y)],
                                square->GetBuildingNumber(), square->GetFlags());
            }
        }
    }
}

// Land, forest, the river and the sea; every land square in the territory
// of its nearest city; roads along the rows and columns of cities, bridges
// where they cross the river.
void BuildMap(SmallWorld& world, const Layout& layout, Draw& draw) {
    const int side = layout.side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int nearest = -1;
            int best = side * side;
            for (size_t c = 0; c < layout.cityX.size(); ++c) {
                const int d = std::abs(x - layout.cityX[c]) + std::abs(y - layout.cityY[c]);
                if (d < best) {
                    best = d;
                    nearest = static_cast<int>(c);
                }
            }
            int terrain = draw.Between(0, 5) == 0 ? kForest : kGrass;
            if (y >= layout.seaRow || x == layout.river) {
                terrain = kWater;
                nearest = -1;
            }
            world.SetSquare(x, y, terrain, terrain == kWater ? 0 : draw.Between(0, 2), nearest);
        }
    }
    const auto road = [&](int x, int y) {
        CSquareData* square = world.Square(x, y);
        if (y >= layout.seaRow) {
            return;
        }
        world.SetSquare(x, y, x == layout.river ? kBridge : kRoad, 0, square->GetBuildingNumber());
    };
    for (int row = 0; row < layout.rows; ++row) {
        const int y = layout.cityY[static_cast<size_t>(row * layout.columns)];
        for (int x = layout.cityX.front();
             x <= layout.cityX[static_cast<size_t>(layout.columns - 1)]; ++x) {
            road(x, y);
        }
    }
    for (int col = 0; col < layout.columns; ++col) {
        const int x = layout.cityX[static_cast<size_t>(col)];
        for (int y = layout.cityY.front(); y <= layout.cityY.back(); ++y) {
            road(x, y);
        }
    }
    LevelTheLand(world, side);
}

// The map bytes the strategic map draws from, agreeing with the squares:
// a corner is raised where a neighbour that shares it stands higher; the
// ground of a neighbour of another terrain spills over the edge between
// them; the land style varies from square to square; a bridge carries its
// flag and its picture (0 on a road along a row, 1 along a column); and a
// square marks the edges where its city's region meets another city's
// (first kind) or the water (second kind).
void SetLandBytes(SmallWorld& world, int side) {
    constexpr uint16_t kBridgeFlag = 0x200;
    constexpr int kCornerTop = 1;
    constexpr int kCornerBottom = 2;
    constexpr int kCornerLeft = 4;
    constexpr int kCornerRight = 8;
    constexpr size_t kFlagsByte = 2;
    constexpr size_t kCornerByte = 6;
    constexpr size_t kBleedByte = 7;
    constexpr size_t kStyleByte = 10;
    constexpr size_t kBridgeByte = 12;
    constexpr size_t kBorderByte = 13;
    const auto at = [&](int x, int y) -> CSquareData* {
        return x >= 0 && y >= 0 && x < side && y < side ? world.Square(x, y) : nullptr;
    };
    const auto isLand = [](const CSquareData* s) {
        return s != nullptr && s->GetTerrain() != kWater;
    };
    struct Corner {
        int flag;
        int neighbours[3][2];
    };
    static constexpr Corner kCorners[] = {
        {kCornerTop, {{-1, 0}, {0, -1}, {-1, -1}}},
        {kCornerBottom, {{1, 0}, {0, 1}, {1, 1}}},
        {kCornerLeft, {{-1, 0}, {0, 1}, {-1, 1}}},
        {kCornerRight, {{0, -1}, {1, 0}, {1, -1}}},
    };
    struct Bleed {
        int flag;
        int dx;
        int dy;
    };
    static constexpr Bleed kEdgeBleeds[] = {
        {0x10, 1, 0}, {0x20, -1, 0}, {0x40, 0, 1}, {0x80, 0, -1}};
    // Border edges: 0 toward (x, y - 1), 1 (x + 1, y), 2 (x, y + 1), 3 (x - 1, y).
    static constexpr int kEdges[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    std::vector<std::vector<uint8_t>> records;
    records.reserve(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const CSquareData* square = at(x, y);
            std::vector<uint8_t> bytes = fixtures::SquareScenarioRecord(*square);
            int corners = 0;
            int bleeds = 0;
            int border = 0;
            if (isLand(square)) {
                for (const Corner& corner : kCorners) {
                    for (const auto& d : corner.neighbours) {
                        const CSquareData* n = at(x + d[0], y + d[1]);
                        if (isLand(n) && n->GetHeight() > square->GetHeight()) {
                            corners |= corner.flag;
                        }
                    }
                }
            }
            for (const Bleed& bleed : kEdgeBleeds) {
                const CSquareData* n = at(x + bleed.dx, y + bleed.dy);
                if (isLand(n) && n->GetTerrain() != square->GetTerrain()) {
                    bleeds |= bleed.flag;
                }
            }
            const int region = square->GetBuildingNumber();
            for (int j = 0; j < 4; ++j) {
                const CSquareData* n = at(x + kEdges[j][0], y + kEdges[j][1]);
                if (region < 0 || n == nullptr) {
                    continue;
                }
                if (n->GetBuildingNumber() < 0) {
                    border |= 0x10 << j;
                } else if (n->GetBuildingNumber() != region) {
                    border |= 1 << j;
                }
            }
            uint16_t flags = square->GetFlags();
            int bridge = 0;
            if (square->GetTerrain() == kBridge) {
                flags |= kBridgeFlag;
                const CSquareData* left = at(x - 1, y);
                bridge = left != nullptr && left->GetTerrain() == kRoad ? 0 : 1;
            }
            bytes[kFlagsByte] = static_cast<uint8_t>(flags & 0xFF);
            bytes[kFlagsByte + 1] = static_cast<uint8_t>(flags >> 8);
            bytes[kCornerByte] = static_cast<uint8_t>(corners);
            bytes[kBleedByte] = static_cast<uint8_t>(bleeds);
            bytes[kStyleByte] = static_cast<uint8_t>((x * 7 + y * 3) % 4);
            bytes[kBridgeByte] = static_cast<uint8_t>(bridge);
            bytes[kBorderByte] = static_cast<uint8_t>(border);
            records.push_back(std::move(bytes));
        }
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::vector<uint8_t>& bytes = records[static_cast<size_t>(y) * side + x];
            CSquareData* square = at(x, y);
            CByteCursor reader(bytes.data(), bytes.size());
            square->LoadScenario(reader, square->GetIndex());
        }
    }
}

// The force of city c, -1 for nobody's. The forces' cities are spread
// evenly over the city records; among them, contiguous blocks belong to the
// realms in order, then to the corps.
int OwnerOfCity(int c, const DemoWorldShape& shape) {
    const int rank = c * shape.cities / kCityCount;
    if ((c + 1) * shape.cities / kCityCount == rank) {
        return -1;
    }
    return rank * (shape.realms + 1) / shape.cities;
}

struct Site {
    int type;
    int dx;
    int dy;
};

// The sites around a city, in the order they are built: a pass and a camp,
// a port where the coast or the river is near, a vacant site. A port on the
// river stands four squares up it from the city, so that its plate stands
// clear of the camp's on the river and of the units that go out of the
// city.
std::vector<Site> SitesOf(int x, int y, const Layout& layout) {
    constexpr int kRiverPortUp = -4;
    std::vector<Site> sites = {{kPassType, 3, 0}, {kCampType, -3, 0}};
    if (layout.seaRow - y <= layout.seaRow / (2 * layout.rows) + 2) {
        sites.push_back({kPortType, 0, layout.seaRow - 1 - y});
    } else if (std::abs(layout.river - x) <= layout.side / 10) {
        sites.push_back({kPortType, layout.river + (x < layout.river ? -1 : 1) - x, kRiverPortUp});
    }
    sites.push_back({kVacantSite, 0, -3});
    return sites;
}

// Every city and regional building bears a name of its own: record n of
// each table takes name n (and sub-name n) of the archive's names.
void NameThePlaces() {
    for (int c = 0; c < kCityCount; ++c) {
        GetCityData(c)->SetNameNumber(c);
        GetCityData(c)->SetSubNameNumber(c);
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        GetBuildingData(i)->SetNameNumber(i);
        GetBuildingData(i)->SetSubNameNumber(i);
    }
}

// The persons the events and commands name by key (demo_named_persons.h):
// out of play, so that no realm takes them in and age does not end them,
// each of a grade, born before the first year of play.
void AddNamedPersons(SmallWorld& world) {
    constexpr int kBirthYear = kDemoStartYear - 40;
    constexpr int kGrade = 4;
    constexpr int kAbility = 60;
    int n = kFirstNamedPersonNumber;
    for (const int key : kDemoNamedPersonKeys) {
        CPersonData* person = world.AddPerson(n++, kStatusOutside);
        person->SetNameIds(key, key, key, key);
        person->SetKey(key);
        person->SetFace(key);
        for (int k = 0; k < kAbilityCount; ++k) {
            person->SetBaseAbility(k, kAbility);
        }
        person->RecalcAbilities();
        person->SetGrade(kGrade);
        person->SetParentNumber(-1);
        person->SetBondGroup(person->GetIndex());
        person->SetBirthYear(kBirthYear);
        person->SetDebutFromBirth();
    }
}

// The funds a unit pays as it sets out in formation |i|: the land
// formations (0-19) cost from 100 up by their number, the ships (21-26)
// less; the plain ship (20) and "no formation" (27), which a unit without
// a choice takes, cost nothing.
int FormationUpkeep(int i) {
    constexpr int kFirstShip = 20;
    constexpr int kNoFormation = 27;
    if (i < kFirstShip) {
        return 100 + 10 * i;
    }
    return i == kNoFormation ? 0 : 20 * (i - kFirstShip);
}

}  // namespace

DemoWorldShape DemoShape() {
    return DemoWorldShape{};
}

DemoWorldShape SmallDemoShape() {
    DemoWorldShape shape;
    shape.side = 60;
    shape.realms = 4;
    shape.cities = 8;
    shape.areas = 2;
    shape.persons = 56;
    shape.items = 4;
    return shape;
}

void BuildDemoWorld(const DemoWorldShape& shape) {
    Draw draw;
    SmallWorld world(shape.side, shape.side);
    FillReferenceTables(shape.areas);
    // Every formation stands its five officers on the 3 x 3 board (cells
    // 0-2 the vanguard, 3-5 the centre, 6-8 the rear), the commander
    // first; the formations differ in their shapes.
    static constexpr std::array<std::array<int, 5>, 6> kFormationShapes = {{
        {4, 1, 3, 5, 7},
        {7, 0, 2, 4, 6},
        {4, 0, 2, 6, 8},
        {1, 0, 2, 4, 7},
        {1, 0, 2, 3, 5},
        {7, 1, 4, 6, 8},
    }};
    for (int i = 0; i < kJinkeiCount; ++i) {
        const auto& cells = kFormationShapes[static_cast<size_t>(i) % kFormationShapes.size()];
        fixtures::FormationValues values;
        values.slots.assign(cells.begin(), cells.end());
        values.upkeep = FormationUpkeep(i);
        world.SetFormation(i, values);
    }
    const Layout layout = PlanLayout(shape);
    BuildMap(world, layout, draw);

    // Persons: realms' rulers, the corps' commander, officers, the children
    // who come of age during play, then free persons and undiscovered ones.
    // Every third officer of a force is a child of its ruler (of the
    // commander, in the corps), of his bond group; each person is born a
    // generation after his parent, the serving ones over forty-five years,
    // and each has a grade.
    const int corps = shape.realms;
    const int firstWaiting = shape.persons * 65 / 100;
    const int firstFree = shape.persons * 8 / 10;
    const int firstUndiscovered = shape.persons * 9 / 10;
    const auto forceOf = [&](int n) { return n <= corps ? n : n % (shape.realms + 1); };
    const auto parentOf = [&](int n) {
        if (n >= firstWaiting && n < firstFree) {
            // The children spread over the serving persons, rulers first.
            return (n - firstWaiting) * 5 % firstWaiting;
        }
        const bool child = n > corps && n < firstWaiting && (n / (shape.realms + 1)) % 3 == 1;
        return child ? forceOf(n) : -1;
    };
    for (int n = 0; n < shape.persons; ++n) {
        const int status = n < shape.realms        ? kStatusRuler
                           : n == corps            ? kStatusCommander
                           : n < firstWaiting      ? kStatusOfficer
                           : n < firstFree         ? kStatusWaiting
                           : n < firstUndiscovered ? kStatusFree
                                                   : kStatusUndiscovered;
        CPersonData* person = world.AddPerson(n, status);
        person->SetNameIds(n, n, n, n);
        person->SetKey(n);
        person->SetFace(n);
        for (int k = 0; k < kAbilityCount; ++k) {
            person->SetBaseAbility(k, draw.Between(k == 0 ? 30 : 20, 100));
        }
        person->RecalcAbilities();
        person->SetHonour(draw.Between(0, 15));
        person->SetAmbition(draw.Between(0, 15));
        person->SetAffinity(draw.Between(0, 149));
        person->SetPersonality(draw.Between(0, 3));
        person->SetGrade(draw.Between(1, kHighestGrade));
        const int parent = parentOf(n);
        person->SetParentNumber(parent);
        person->SetBondGroup(parent >= 0 ? GetPersonData(parent)->GetBondGroup() : n);
        int birth = kDemoStartYear - (n <= corps ? draw.Between(35, 55) : draw.Between(16, 60));
        if (status == kStatusWaiting) {
            // Of age between the first year of play and the twenty-fifth,
            // at least sixteen years after his parent.
            birth = std::max(kDemoStartYear - kDebutAge + draw.Between(1, 25),
                             GetPersonData(parent)->GetBirthYear() + 16);
        } else if (parent >= 0) {
            birth = std::min(kDemoStartYear - 16,
                             GetPersonData(parent)->GetBirthYear() + draw.Between(18, 30));
        }
        person->SetBirthYear(birth);
        person->SetDebutFromBirth();
    }

    // Forces: the realms, the last under the hiding title, and the corps
    // under realm 0.
    for (int f = 0; f <= shape.realms; ++f) {
        CForceData* force = world.AddForce(f, f < corps ? GetPersonData(f) : nullptr);
        if (f == corps) {
            force->SetLeader(GetPersonData(corps));
            force->SetTopForce(GetForceData(0));
        }
        force->SetFunds(draw.Between(10000, 30000));
        force->SetFood(draw.Between(100000, 300000));
        force->SetColour(f);
    }
    for (int f = 0; f < shape.realms; ++f) {
        CForceData* force = GetForceData(f);
        force->SetStanding(draw.Between(100, 600));
        force->SetBaseStanding(draw.Between(10, 60));
        force->SetKanshakuIndex(f % 3);
        for (int g = f + 1; g < shape.realms; ++g) {
            SmallWorld::SetRelation(force, GetForceData(g), g == f + 1 ? kHostile : 50);
        }
    }
    GetForceData(shape.realms - 1)->SetKokugouIndex(kHidingTitle);

    // Every city record of the scenario is a city: the forces' cities, the
    // others nobody's. The scenario holds regional buildings up to number
    // kLastScenarioBuilding + 50, so exactly that many are built, taking the
    // cities' sites in turn; every third one is nobody's.
    for (int c = 0; c < kCityCount; ++c) {
        const int f = OwnerOfCity(c, shape);
        CForceData* owner = f >= 0 ? GetForceData(f) : nullptr;
        const int x = layout.cityX[static_cast<size_t>(c)];
        const int y = layout.cityY[static_cast<size_t>(c)];
        auto* city = static_cast<CCityData*>(world.AddBuilding(
            c, owner, kCityType, x, y, draw.Between(owner != nullptr ? 3000 : 500, 12000)));
        city->SetCity(city);
        if (owner != nullptr) {
            owner->AddCity(city);
        }
        city->SetAreaIndex(layout.cityArea[static_cast<size_t>(c)]);
        city->SetCivilPopulation(draw.Between(80000, 400000));
        city->SetConscriptable(draw.Between(2000, 20000));
        city->SetPublicOrder(draw.Between(300, 900));
        city->SetMaxCommerce(1000);
        city->SetMaxFarming(1000);
        city->SetCommerce(draw.Between(200, 800));
        city->SetFarming(draw.Between(200, 800));
        city->SetMaxDurability(1000);
        city->SetDurability(draw.Between(600, 1000));
        // Every city keeps a market, so food can be bought and sold there
        // from the first turn on.
        city->SetCityFlags(CCityData::kFlagTradePermanent, true);
    }
    int building = kFirstBuildingNumber;
    const int lastBuilding = kFirstBuildingNumber + kLastScenarioBuilding;
    for (size_t round = 0; building <= lastBuilding; ++round) {
        for (int c = 0; c < kCityCount && building <= lastBuilding; ++c) {
            const int x = layout.cityX[static_cast<size_t>(c)];
            const int y = layout.cityY[static_cast<size_t>(c)];
            const std::vector<Site> sites = SitesOf(x, y, layout);
            // Past its own sites a city gets vacant sites further out.
            const Site site = round < sites.size()
                                  ? sites[round]
                                  : Site{kVacantSite, 0, static_cast<int>(round) * 2};
            CCityData* city = GetCityData(c);
            CForceData* holder =
                site.type == kVacantSite || building % 3 == 0 ? nullptr : city->GetForce();
            const int bx = std::clamp(x + site.dx, 0, shape.side - 1);
            const int by = std::clamp(y + site.dy, 0, layout.seaRow - 1);
            CChiikiBuildingData* b =
                world.AddBuilding(building, holder, site.type, bx, by,
                                  holder != nullptr ? draw.Between(500, 3000) : 0);
            b->SetCity(city);
            // A vacant site stands empty: nothing built, so a force may
            // build there.
            if (site.type == kVacantSite) {
                b->SetDurability(0);
            }
            ++building;
        }
    }
    NameThePlaces();
    // The buildings have their squares now: the map bytes follow them.
    SetLandBytes(world, layout.side);

    // Rulers and the commander in their first city; officers in turn in the
    // garrisons of their force's cities, every fourth leading a field unit
    // beside its city; free and undiscovered persons in the cities.
    std::vector<std::vector<CCityData*>> citiesOf(static_cast<size_t>(shape.realms + 1));
    for (int c = 0; c < kCityCount; ++c) {
        if (OwnerOfCity(c, shape) >= 0) {
            citiesOf[static_cast<size_t>(OwnerOfCity(c, shape))].push_back(GetCityData(c));
        }
    }
    int unit = 0;
    for (int n = 0; n < shape.persons; ++n) {
        CPersonData* person = GetPersonData(n);
        if (n >= firstFree) {
            CCityData* city = GetCityData(n % kCityCount);
            person->SetStatusAt(city, n < firstUndiscovered ? kStatusFree : kStatusUndiscovered);
            continue;
        }
        if (n >= firstWaiting) {
            // A child waits in the place where his parent serves.
            person->SetStatusAt(GetPersonData(parentOf(n))->GetLocationHome(), kStatusWaiting);
            continue;
        }
        const int f = forceOf(n);
        const std::vector<CCityData*>& cities = citiesOf[static_cast<size_t>(f)];
        CCityData* home = cities[static_cast<size_t>(n / (shape.realms + 1)) % cities.size()];
        if (n > corps && n % 4 == 0 && unit < kUnitCount) {
            const int x = layout.cityX[static_cast<size_t>(home->GetIndex())];
            const int y = layout.cityY[static_cast<size_t>(home->GetIndex())];
            CUnitData* field = world.AddUnit(unit++, GetForceData(f), person,
                                             draw.Between(2000, 8000), x + 2, y + 2);
            field->SetHome(home);
            field->SetMorale(draw.Between(60, 100));
            person->SetLocation(field);
        } else {
            person->SetStatusAt(home, person->GetStatus());
        }
        // Loyalty is kept toward the realm, a corps' people's too.
        person->SetLoyaltyByte(GetForceData(f)->GetTopForceIndex(), draw.Between(60, 100));
    }

    for (int i = 0; i < shape.items && i < kItemCount; ++i) {
        CItemData* item = GetItemData(i);
        item->SetIndex(i);
        item->SetValues(i % kItemKindCount, 10 + 5 * i, 1 + i % 5, -1);
        item->SetHolder(GetPersonData(i % shape.realms));
        item->SetState(CItemData::kStateHeld);
    }

    AddNamedPersons(world);

    CScenarioInfo& info = GetScenarioInfo();
    info.scenarioNumber = 0;
    info.scenarioKind = 0;
    info.startDay = CGameState::DayOf(kDemoStartYear, 1, 1);
    // The chooser's map shows each city in its first owner's colour.
    for (int c = 0; c < kCityCount; ++c) {
        const CForceData* owner = GetCityData(c)->GetForce();
        info.cityColours[c] = owner != nullptr ? static_cast<uint8_t>(owner->GetColour()) : 255;
    }
    GetGameState().currentDay = info.startDay;
}

namespace {

// The war front's unit of a realm: its first field unit.
CUnitData* FirstFieldUnitOf(const CForceData* realm) {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() && unit->GetForce() == realm) {
            return unit;
        }
    }
    return nullptr;
}

// Whether a city or a building stands on the square.
bool BuildingOn(const CIntPoint& p) {
    for (int c = 0; c < kCityCount; ++c) {
        CIntPoint b;
        GetCityData(c)->GetCenterSquare(b);
        if (IsValidData(GetCityData(c)) && b == p) {
            return true;
        }
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        CIntPoint b;
        GetBuildingData(i)->GetCenterSquare(b);
        if (IsValidData(GetBuildingData(i)) && b == p) {
            return true;
        }
    }
    return false;
}

// Whether a unit in the field stands on a square for which |near| holds.
template <class Near>
bool FieldUnitWhere(Near near) {
    for (int i = 0; i < kUnitCount; ++i) {
        CIntPoint u;
        GetUnitData(i)->GetCenterSquare(u);
        if (IsValidData(GetUnitData(i)) && !GetUnitData(i)->IsGarrison() && near(u)) {
            return true;
        }
    }
    return false;
}

// The first land square at one of |offsets| from |unit|'s where no building
// stands and |crowded| does not hold; (-1, -1) when there is none.
template <class Crowded>
CIntPoint FreeSquareAt(const CUnitData& unit, std::span<const CIntPoint> offsets, Crowded crowded) {
    CIntPoint at;
    unit.GetCenterSquare(at);
    for (const CIntPoint& d : offsets) {
        const CIntPoint p(at.x + d.x, at.y + d.y);
        const CSquareData* square = GetSquareAtXY(p.x, p.y);
        if (square != nullptr && !square->IsWater() && !BuildingOn(p) && !crowded(p)) {
            return p;
        }
    }
    return CIntPoint(-1, -1);
}

// A plate the map draws over a map object, in map pixels.
struct Plate {
    int left;
    int top;
    int right;
    int bottom;
};

// Where a plate hangs from the middle of its object's square, and its size.
struct PlateShape {
    int dx;
    int dy;
    int width;
    int height;
};

// The map draws the middle of square (x, y) 32 x (x - y) pixels across and
// 16 x (x + y) down, 10 pixels higher for each level of its ground. A
// unit's plate (76 x 47) hangs above its flag; a city's (55 high, up to
// 116 wide with its marks), a port's or a pass's (76 x 55) above its
// walls; a camp's (76 x 55) above its lower ones.
constexpr PlateShape kUnitPlate{-4, -105, 76, 47};
constexpr PlateShape kCityPlate{12, -128, 116, 55};
constexpr PlateShape kWalledPlate{12, -128, 76, 55};
constexpr PlateShape kCampPlate{12, -74, 76, 55};
// A unit's facing moves its flag, and its plate, by a few pixels: plates
// closer than this are taken to meet.
constexpr int kPlateMargin = 6;

Plate PlateOn(const CIntPoint& square, const PlateShape& shape) {
    const CSquareData* ground = GetSquareAtXY(square.x, square.y);
    const int level = ground != nullptr ? ground->GetHeight() : 0;
    const int x = 32 * (square.x - square.y) + shape.dx;
    const int y = 16 * (square.x + square.y) - 10 * level + shape.dy;
    return {x, y, x + shape.width, y + shape.height};
}

bool PlatesMeet(const Plate& a, const Plate& b) {
    return a.left < b.right + kPlateMargin && b.left < a.right + kPlateMargin &&
           a.top < b.bottom + kPlateMargin && b.top < a.bottom + kPlateMargin;
}

// Whether a unit's plate on |p| would meet the plate of a city, of a
// building (a vacant site shows none) or of another unit in the field than
// |self|, wherever they stand.
bool PlateMeetsAnotherAt(const CIntPoint& p, const CUnitData* self) {
    const Plate plate = PlateOn(p, kUnitPlate);
    for (int n = 0; n < kChiikiBuildingNumberCount; ++n) {
        const CChiikiBuildingData* building = GetChiikiBuildingByIndex(n);
        if (building == nullptr || !IsValidData(building) ||
            building->GetFixedBuildingType() == nullptr) {
            continue;
        }
        CIntPoint at;
        building->GetCenterSquare(at);
        const int type = building->GetTypeIndex();
        const PlateShape& shape = type == kCityType   ? kCityPlate
                                  : type == kCampType ? kCampPlate
                                                      : kWalledPlate;
        if (PlatesMeet(plate, PlateOn(at, shape))) {
            return true;
        }
    }
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        CIntPoint at;
        unit->GetCenterSquare(at);
        if (unit != self && IsValidData(unit) && !unit->IsGarrison() &&
            PlatesMeet(plate, PlateOn(at, kUnitPlate))) {
            return true;
        }
    }
    return false;
}

// Two squares apart on a diagonal: down the screen first, then beside.
constexpr CIntPoint kApart[] = {{2, 2}, {2, -2}, {-2, 2}, {-2, -2}};
// The same, beside on the screen first: neither unit's flag and figures
// then stand on the other's plate, as they do on the one below.
constexpr CIntPoint kApartInARow[] = {{2, -2}, {-2, 2}, {2, 2}, {-2, -2}};

// A land square at one of |offsets| from |unit|'s, where no building
// stands and where |self|'s plate would stand clear of every other plate
// on the map; (-1, -1) when there is none.
CIntPoint FreeSquareApart(const CUnitData& unit, const CUnitData* self,
                          std::span<const CIntPoint> offsets) {
    return FreeSquareAt(unit, offsets, [self](const CIntPoint& p) {
        return FieldUnitWhere([&p](const CIntPoint& u) { return u == p; }) ||
               PlateMeetsAnotherAt(p, self);
    });
}

// Two more officers of the unit's realm out of its cities' garrisons join
// the unit; its three officers are bold and strong and know the tactic.
// Where they stand in the unit its formation says when the game loads.
void ManTheUnit(CUnitData& unit, int tactic) {
    std::vector<CPersonData*> officers = {unit.GetLeader()};
    for (int n = 0; n < kPersonCount && officers.size() < 3; ++n) {
        CPersonData* person = GetPersonData(n);
        const CUnitData* at = IsValidData(person) ? person->GetLocation() : nullptr;
        if (person->GetStatus() == kStatusOfficer && at != nullptr && at->IsGarrison() &&
            at->GetForce() == unit.GetForce()) {
            person->SetLocation(&unit);
            officers.push_back(person);
        }
    }
    constexpr int kBold = 0;
    constexpr int kWar = 1;
    for (size_t i = 0; i < officers.size(); ++i) {
        CPersonData* officer = officers[i];
        officer->SetPersonality(kBold);
        officer->SetBaseAbility(kWar, 95 - 5 * static_cast<int>(i));
        officer->RecalcAbilities();
        officer->SetOwnTacticIndex(tactic);
    }
}

// The realm's ruler leaves the garrison where he rules for a small guard of
// his own on |at|, based at |home|, with orders to attack |target|: weak at arms and riding
// in the vanguard (the guard's formation puts its leader there), he is
// taken when his guard is beaten. Null when no unit record is free.
CUnitData* SendTheRulerOut(CForceData& realm, const CIntPoint& at, const CUnitData& target,
                           int soldiers, CChiikiBuildingData* home) {
    int slot = 0;
    while (slot < kUnitCount && !GetUnitData(slot)->IsEmpty()) {
        ++slot;
    }
    CPersonData* ruler = realm.GetRuler();
    if (slot == kUnitCount || ruler == nullptr) {
        return nullptr;
    }
    CUnitData* guard = SmallWorld::AddUnit(slot, &realm, ruler, soldiers, at.x, at.y);
    guard->SetHome(home);
    guard->SetOrderType(CUnitData::kCommandAttack, true);
    guard->SetOrderTargetId(target.GetTypedId());
    constexpr int kLeaderInTheVanguard = 4;
    guard->SetFormationIndex(kLeaderInTheVanguard);
    ruler->SetLocation(guard);
    constexpr int kWar = 1;
    constexpr int kFeebleWar = 10;
    ruler->SetBaseAbility(kWar, kFeebleWar);
    ruler->RecalcAbilities();
    return guard;
}

// A second unit of |first|'s force on |at|, led by an officer out of the
// realm's garrisons, based where |first| is and holding the way back
// there like it: strong enough to beat a guard at one blow, its officer
// knowing no tactic (a tactic's blows beat a unit without taking anyone).
// Null when no unit record or officer is free.
CUnitData* RaiseAnotherUnit(const CUnitData& first, const CIntPoint& at) {
    constexpr int kSoldiers = 8000;
    int slot = 0;
    while (slot < kUnitCount && !GetUnitData(slot)->IsEmpty()) {
        ++slot;
    }
    CPersonData* leader = nullptr;
    for (int n = 0; n < kPersonCount && leader == nullptr; ++n) {
        CPersonData* person = GetPersonData(n);
        if (!IsValidData(person) || person->GetStatus() != kStatusOfficer) {
            continue;
        }
        const CUnitData* garrison = person->GetLocation();
        if (garrison != nullptr && garrison->IsGarrison() &&
            garrison->GetForce() == first.GetForce()) {
            leader = person;
        }
    }
    if (slot == kUnitCount || leader == nullptr) {
        return nullptr;
    }
    CUnitData* unit = SmallWorld::AddUnit(slot, first.GetForce(), leader, kSoldiers, at.x, at.y);
    unit->SetHome(first.GetHome());
    unit->SetOrderType(CUnitData::kCommandMarch, true);
    unit->SetOrderTargetId(first.GetHome()->GetTypedId());
    leader->SetLocation(unit);
    leader->SetOwnTacticIndex(-1);
    return unit;
}

}  // namespace

void MakeWarFront() {
    // The first realm's tactic: volleys, which it may use on a unit or a
    // garrison alike. The second realm's: steadfastness, which keeps its
    // unit from being routed; a unit whose officers know no tactic never
    // comes to tactics or challenges at all, and this one has no tactic of
    // its own to use, so its vanguard is always free to challenge.
    constexpr int kVolleys = 9;
    constexpr int kSteadfast = 22;
    CUnitData* front = FirstFieldUnitOf(GetForceData(0));
    CUnitData* enemy = FirstFieldUnitOf(GetForceData(1));
    if (front == nullptr || enemy == nullptr) {
        return;
    }
    // The units stand two squares apart, near enough to meet in the first
    // days and far enough that the map shows each one's plate on its own.
    const CIntPoint facing = FreeSquareApart(*front, enemy, kApart);
    if (facing.x < 0) {
        return;
    }
    enemy->SetCenterSquare(facing.x, facing.y);
    enemy->SetOrderType(CUnitData::kCommandAttack, true);
    enemy->SetOrderTargetId(front->GetTypedId());
    // A unit in the field is on the map while it has orders: the first
    // realm's holds the way back to its city unless it goes out against the
    // ruler's guard below.
    front->SetOrderType(CUnitData::kCommandMarch, true);
    front->SetOrderTargetId(front->GetHome()->GetTypedId());
    ManTheUnit(*front, kVolleys);
    ManTheUnit(*enemy, kSteadfast);
    // The second realm's ruler rides out near them with a guard too small
    // to hold. The first realm's unit, in the formation that takes captives
    // (its leader in the rear, the others in the vanguard), goes out against
    // the guard (with no enemy beside it, the way back would take it into
    // its city on the first day): it beats it in the first days and holds
    // him for the player to judge. The first realm's second unit, in the
    // same formation, stands two squares from the guard, which rides out
    // against it: the two meet on the first day, so the second unit takes
    // him when the player sends it against the guard and the first unit
    // against the army.
    constexpr int kCaptureFormation = 1;
    constexpr int kGuardSoldiers = 1000;
    front->SetFormationIndex(kCaptureFormation);
    if (const CIntPoint flank = FreeSquareApart(*front, nullptr, kApart); flank.x >= 0) {
        CForceData& second = *GetForceData(1);
        CUnitData* guard = SendTheRulerOut(second, flank, *front, kGuardSoldiers,
                                           second.GetRuler()->GetLocationHome());
        if (guard != nullptr) {
            front->SetOrderType(CUnitData::kCommandAttack, true);
            front->SetOrderTargetId(guard->GetTypedId());
        }
        if (const CIntPoint by =
                guard != nullptr ? FreeSquareApart(*guard, nullptr, kApart) : CIntPoint(-1, -1);
            by.x >= 0) {
            if (CUnitData* captor = RaiseAnotherUnit(*front, by)) {
                captor->SetFormationIndex(kCaptureFormation);
                guard->SetOrderTargetId(captor->GetTypedId());
            }
        }
    }
    // The enemy in the formation whose vanguard challenges most, all three
    // in it, and the stronger in numbers, so the fighting lasts some days.
    constexpr int kChallengingFormation = 3;
    constexpr int kEnemySoldiers = 20000;
    enemy->SetFormationIndex(kChallengingFormation);
    enemy->SetSoldiers(kEnemySoldiers, kMaxUnitSoldiers);
    // The first realm stands highest: the lesser realms beside it court it
    // with gifts.
    constexpr int kLeadingStanding = 500;
    GetForceData(0)->SetBaseStanding(kLeadingStanding);
    GetForceData(0)->SetStanding(kLeadingStanding);
}

namespace {

// Every realm but the first two and the hidden one has submitted to the
// first: it stands as a corps under it, its ruler as the corps' commander,
// and its people keep toward the first realm the loyalty they kept toward
// their own.
void SubmitToTheFirstRealm(int realms) {
    CForceData* first = GetForceData(0);
    for (int f = 2; f < realms - 1; ++f) {
        CForceData* realm = GetForceData(f);
        for (int n = 0; n < kPersonCount; ++n) {
            CPersonData* person = GetPersonData(n);
            if (IsValidData(person) && person->GetLoyaltyByte(f) != 0) {
                person->SetLoyaltyByte(0, person->GetLoyaltyByte(f));
            }
        }
        realm->SetTopForce(first);
        realm->GetLeader()->SetStatus(kStatusCommander);
    }
}

// The second realm hands every city, field unit and building to the first
// but one building, which is not a city, and its people there serve the
// first; that one is returned.
CChiikiBuildingData* HandOverAllButOneBuilding() {
    CForceData* first = GetForceData(0);
    CForceData* second = GetForceData(1);
    for (int n = 0; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        if (IsValidData(person) && person != second->GetRuler() && person->GetLoyaltyByte(1) != 0) {
            person->SetLoyaltyByte(0, person->GetLoyaltyByte(1));
        }
    }
    for (int c = 0; c < kCityCount; ++c) {
        CCityData* city = GetCityData(c);
        if (IsValidData(city) && city->GetForce() == second) {
            second->RemoveCity(city);
            first->AddCity(city);
            city->SetGarrisonForce(first);
        }
    }
    CChiikiBuildingData* kept = nullptr;
    for (int i = 0; i < kBuildingCount; ++i) {
        CChiikiBuildingData* building = GetBuildingData(i);
        if (!IsValidData(building) || building->GetForce() != second) {
            continue;
        }
        if (kept == nullptr && !building->IsVacant()) {
            kept = building;
        } else {
            building->SetGarrisonForce(first);
        }
    }
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() && unit->GetForce() == second) {
            second->RemoveUnit(unit);
            first->AddUnit(unit);
        }
    }
    return kept;
}

// In the city where each realm's ruler holds court the first two officers
// of its garrison know the field works' tactics, the first one, the second
// both: the construction dialog's officer list marks them, and the player
// who builds there may raise stone sentinels.
void TeachTheWorks(int realms) {
    constexpr int kBuilders = 2;
    for (int f = 0; f < realms; ++f) {
        const CPersonData* ruler = GetForceData(f)->GetRuler();
        const CUnitData* court = ruler->GetLocation();
        int taught = 0;
        for (int n = 0; n < kPersonCount && taught < kBuilders; ++n) {
            CPersonData* person = GetPersonData(n);
            if (!IsValidData(person) || person->GetStatus() != kStatusOfficer ||
                person->GetLocation() != court) {
                continue;
            }
            person->SetTacticKnown(kCheaperWorksTactic, true);
            person->SetTacticKnown(kStoneSentinelTactic, taught > 0);
            ++taught;
        }
    }
}

}  // namespace

void MakeLastStand(const DemoWorldShape& shape) {
    constexpr int kVolleys = 9;
    constexpr int kCaptureFormation = 1;
    constexpr int kGuardSoldiers = 500;
    CUnitData* front = FirstFieldUnitOf(GetForceData(0));
    if (front == nullptr) {
        return;
    }
    SubmitToTheFirstRealm(shape.realms);
    CChiikiBuildingData* kept = HandOverAllButOneBuilding();
    front->SetFormationIndex(kCaptureFormation);
    ManTheUnit(*front, kVolleys);
    CForceData& second = *GetForceData(1);
    // Two squares from it, near enough to meet it on the first day and
    // far enough that each one's plate stands on its own, beside it on the
    // screen where the land allows.
    const CIntPoint near = FreeSquareApart(*front, nullptr, kApartInARow);
    CUnitData* guard = near.x >= 0 && kept != nullptr
                           ? SendTheRulerOut(second, near, *front, kGuardSoldiers, kept)
                           : nullptr;
    if (guard == nullptr) {
        return;
    }
    // The first realm's unit has orders to attack the guard: the fighting
    // begins with the first day.
    front->SetOrderType(CUnitData::kCommandAttack, true);
    front->SetOrderTargetId(guard->GetTypedId());
    CScenarioInfo& info = GetScenarioInfo();
    for (int c = 0; c < kCityCount; ++c) {
        const CForceData* owner = GetCityData(c)->GetForce();
        info.cityColours[c] = owner != nullptr ? static_cast<uint8_t>(owner->GetColour()) : 255;
    }
}

void SetUpDemoScenario(int n, const DemoWorldShape& shape) {
    BuildDemoWorld(shape);
    TeachTheWorks(shape.realms);
    if (n == kWarFrontScenario) {
        MakeWarFront();
    } else if (n == kLastStandScenario) {
        MakeLastStand(shape);
    }
    const int row = std::max(DemoScenarioRow(n), 0);
    CScenarioInfo& info = GetScenarioInfo();
    info.scenarioNumber = n;
    info.startDay = CGameState::DayOf(kDemoScenarioYears[row], kDemoScenarioMonths[row],
                                      kDemoScenarioDays[row]);
    GetGameState().currentDay = info.startDay;
}

std::string DemoScenarioFileName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "D_Sce%03d.QV", n + 1);
    return name;
}

bool WriteDemoData(const std::filesystem::path& folder, const DemoWorldShape& shape,
                   std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = "cannot make " + folder.string() + ": " + made.message();
        return false;
    }
    if (!WriteDemoMessageArchives(folder, shape.persons, error)) {
        return false;
    }
    // A folder this writer filled when the scenarios stood under other
    // numbers keeps none of those: the chooser would list them beside the
    // demo's. Scenario files it did not write stay, and the ones it writes
    // are listed before they are written.
    std::vector<std::string> written;
    for (const int n : kDemoScenarioNumbers) {
        written.push_back(DemoScenarioFileName(n));
    }
    if (!RemoveScenariosNoLongerWritten(folder, written, error)) {
        return false;
    }
    for (const int n : kDemoScenarioNumbers) {
        SetUpDemoScenario(n, shape);
        const std::filesystem::path scenario = folder / DemoScenarioFileName(n);
        if (!fixtures::WriteScenarioFile(scenario.string())) {
            error = "cannot write " + scenario.string();
            return false;
        }
    }
    return true;
}

}  // namespace demo
