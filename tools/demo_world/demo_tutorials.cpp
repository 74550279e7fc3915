#include "tools/demo_world/demo_tutorials.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/lists/square_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/scenario_writer.h"
#include "tests/fixtures/small_world.h"
#include "tools/demo_world/demo_world.h"

namespace demo {
namespace {

// A camp, the work the sites are kept clear for.
constexpr int kCampBuildingType = 6;

// The cities the scripts name: the lessons' city and its neighbour; and
// the city the last tutorial's realm plays from, beside its goal, city 11.
constexpr int kLessonCity = 28;
constexpr int kNeighbourCity = 27;
constexpr int kLastTutorialHome = 12;
constexpr int kLastTutorialGoal = 11;
constexpr int kLastTutorial = 5;
// The lessons whose first view keeps every plate clear of the hint box at
// its place beside an open command menu as well: the first three. The
// later lessons' worlds stay as their plays were arranged on, which any
// building moved would change.
constexpr int kLastLessonClearOfTheMenuBox = 2;

struct StartDate {
    int year;
    int month;
    int day;
};
// Half a year before each tutorial's deadline (tutorials 0 and 1 have
// none, and begin with the others of the realm).
constexpr std::array<StartDate, kDemoTutorialCount> kStartDates = {{
    {207, 1, 1},
    {207, 1, 1},
    {207, 1, 1},
    {207, 1, 1},
    {207, 1, 1},
    {198, 6, 1},
}};

// The keys of the lessons' realm's officers; in tutorial 1 the last one
// waits free in the city, the first of those the player may recruit. The
// third keeps his own key (kOwnKey): the key the lessons' enemy speaks by
// stays the soldier's it belongs to.
constexpr int kOwnKey = -1;
constexpr std::array<int, 4> kLessonOfficerKeys = {1, 2, kOwnKey, 39};
constexpr std::size_t kLessonThirdOfficer = 2;
constexpr std::array<int, 4> kRecruitKeys = {39, 9, 20, 121};
// The leaders of the armies that march on city 28 in tutorial 3.
constexpr std::array<int, 3> kAttackerKeys = {234, 24, 167};
// The last tutorial's officers and the speakers of its closing lines, as
// many as its realm has officers.
constexpr std::array<int, 13> kLastTutorialKeys = {43, 44, 157, 106, 6,  168, 166,
                                                   7,  24, 76,  78,  37, 47};

// Gives |person| the key; whoever held it takes the person's old key, so
// every key stays one person's.
void GiveKey(CPersonData& person, int key) {
    const int old = person.GetKey();
    for (int n = 0; n < kPersonCount; ++n) {
        CPersonData* holder = GetPersonData(n);
        if (IsValidData(holder) && holder != &person && holder->GetKey() == key) {
            holder->SetKey(old);
        }
    }
    person.SetKey(key);
}

CForceData* RealmOfCity(int c) {
    return GetCityData(c)->GetForce();
}

// The persons of |status| in index order; officers only in a garrison of
// |realm|.
std::vector<CPersonData*> PersonsOf(int status, const CForceData* realm) {
    std::vector<CPersonData*> persons;
    for (int n = 0; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        if (!IsValidData(person) || person->GetStatus() != status) {
            continue;
        }
        const CUnitData* at = person->GetLocation();
        if (status != kStatusOfficer ||
            (at != nullptr && at->IsGarrison() && at->GetForce() == realm)) {
            persons.push_back(person);
        }
    }
    return persons;
}

// The keys go to the persons in order, as far as there are persons; one
// of kOwnKey leaves its person his own.
void GiveKeys(const std::vector<CPersonData*>& persons, std::span<const int> keys) {
    for (std::size_t i = 0; i < keys.size() && i < persons.size(); ++i) {
        if (keys[i] != kOwnKey) {
            GiveKey(*persons[i], keys[i]);
        }
    }
}

CIntPoint CentreOf(const CMapObjectData& object) {
    CIntPoint at;
    object.GetCenterSquare(at);
    return at;
}

// The squares of every city's and building's area, by square index.
std::vector<bool> AreaSquares() {
    std::vector<bool> taken(kSquareCount, false);
    CSquareList squares;
    const auto mark = [&](const CMapObjectData* object) {
        if (!IsValidData(object)) {
            return;
        }
        object->CollectSquares(squares);
        for (const CGameData* square : squares) {
            taken[static_cast<std::size_t>(square->GetIndex())] = true;
        }
    };
    for (int c = 0; c < kCityCount; ++c) {
        mark(GetCityData(c));
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        mark(GetBuildingData(i));
    }
    return taken;
}

// Land off the map's edge, in no city's or building's area and on no
// other site, where no army stands.
bool IsOpenLand(const CIntPoint& p, const std::vector<bool>& areas) {
    if (p.x <= 0 || p.y <= 0 || p.x >= GetMapWidth() - 1 || p.y >= GetMapHeight() - 1) {
        return false;
    }
    const CSquareData* square = GetSquareAtXY(p.x, p.y);
    if (square == nullptr || square->IsWater() ||
        areas[static_cast<std::size_t>(square->GetIndex())] ||
        square->GetBuildingNumber() >= kFirstBuildingNumber) {
        return false;
    }
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() && CentreOf(*unit) == p) {
            return false;
        }
    }
    return true;
}

// Where the map shows an object's info plate, on the map's picture: the
// map draws the middle of square (x, y) 32 x (x - y) pixels across and
// 16 x (x + y) + 26 down, lifted 10 pixels a level of land. A unit (its
// figures stand at the middle of its area, up and left of its square's)
// hangs its plate (76 x 47) above and left of there; a building's (76 x 55, a city's 116 at the
// widest, with every mark; a barrier's 33 high) stands higher over the tall pictures of the cities,
// ports, passes and forts than over the others; a vacant site shows none.
struct PlateBox {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr int kUnitPlateType = -2;
constexpr int kLastTallType = 5;
constexpr int kLastWalledType = 9;

std::optional<PlateBox> PlateAt(const CIntPoint& p, int type) {
    const int x = 32 * (p.x - p.y);
    const int y = 16 * (p.x + p.y) + 26 - 10 * GetSquareAtXY(p.x, p.y)->GetHeight();
    if (type == kUnitPlateType) {
        return PlateBox{x - 3, y - 111, x + 73, y - 64};
    }
    if (type < 0) {
        return std::nullopt;
    }
    const int top = y + (type <= kLastTallType ? -128 : -74);
    const int width = type == 0 ? 116 : 76;
    const int height = type > kLastWalledType ? 33 : 55;
    return PlateBox{x + 12, top, x + 12 + width, top + height};
}

// Where a unit on |p| shows its figures and the flag over them, which a
// click on the unit meets.
PlateBox FiguresAt(const CIntPoint& p) {
    const int x = 32 * (p.x - p.y);
    const int y = 16 * (p.x + p.y) + 26 - 10 * GetSquareAtXY(p.x, p.y)->GetHeight();
    return PlateBox{x - 34, y - 75, x + 34, y - 1};
}

// Where the map draws the pictures of a city or building of the type on
// |p|, whose every part takes a click: from the walls' left end to the
// right end of a grown city's last roof, from a tower's top to the ground
// tiles' foot; a vacant site draws none.
std::optional<PlateBox> BodyAt(const CIntPoint& p, int type) {
    if (type < 0) {
        return std::nullopt;
    }
    const int x = 32 * (p.x - p.y);
    const int y = 16 * (p.x + p.y) + 26 - 10 * GetSquareAtXY(p.x, p.y)->GetHeight();
    return PlateBox{x - 88, y - 80, x + 128, y + 50};
}

// Whether the box (with the estimates' margin) lies over part of the
// diamond the map draws for square |p|, 64 x 32 about its middle.
bool OverSquare(const PlateBox& box, const CIntPoint& p) {
    constexpr int kMargin = 12;
    const int x = 32 * (p.x - p.y);
    const int y = 16 * (p.x + p.y) + 26 - 10 * GetSquareAtXY(p.x, p.y)->GetHeight();
    const int nearX = std::clamp(x, box.left - kMargin, box.right + kMargin);
    const int nearY = std::clamp(y, box.top - kMargin, box.bottom + kMargin);
    return std::abs(nearX - x) * 16 + std::abs(nearY - y) * 32 < 512;
}

// With a margin, for what the estimate leaves out: the land under a
// plate's object may lie a level higher than the square's middle.
bool Overlap(const PlateBox& a, const PlateBox& b) {
    constexpr int kMargin = 12;
    return a.left - kMargin < b.right && b.left < a.right + kMargin && a.top - kMargin < b.bottom &&
           b.top < a.bottom + kMargin;
}

// Whether |holds| holds for every object the map shows but |besides|,
// each given with its plate type: the cities, the buildings and the units
// in the field.
template <class Holds>
bool EveryShownObjectBut(const CGameData* besides, const Holds& holds) {
    const auto shown = [&](const CMapObjectData* object, int type) {
        return !IsValidData(object) || object == besides || holds(*object, type);
    };
    for (int c = 0; c < kCityCount; ++c) {
        if (!shown(GetCityData(c), GetCityData(c)->GetTypeIndex())) {
            return false;
        }
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        if (!shown(GetBuildingData(i), GetBuildingData(i)->GetTypeIndex())) {
            return false;
        }
    }
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison() && !shown(unit, kUnitPlateType)) {
            return false;
        }
    }
    return true;
}

// Whether a plate of the type (a building type, or kUnitPlateType) on |p|
// stands clear of every plate the map shows but |besides|'s: the cities',
// the buildings' and the units' in the field; a unit's figures clear of
// those plates and of the cities' and buildings' pictures too, so that a
// click on them meets the unit alone.
bool PlateClearAt(const CIntPoint& p, int type, const CGameData* besides) {
    const std::optional<PlateBox> plate = PlateAt(p, type);
    if (!plate) {
        return true;
    }
    // A unit's figures; for a building's plate, unused.
    const bool ofUnit = type == kUnitPlateType;
    const PlateBox figures = ofUnit ? FiguresAt(p) : *plate;
    const auto clearOf = [&](const CMapObjectData& object, int its) {
        const std::optional<PlateBox> other = PlateAt(CentreOf(object), its);
        if (other && (Overlap(*plate, *other) || (ofUnit && Overlap(figures, *other)))) {
            return false;
        }
        const std::optional<PlateBox> body =
            ofUnit && its != kUnitPlateType ? BodyAt(CentreOf(object), its) : std::nullopt;
        return !body || !Overlap(figures, *body);
    };
    return EveryShownObjectBut(besides, clearOf);
}

// The squares of the patch |half| squares each way around |at|.
std::vector<CIntPoint> PatchAround(const CIntPoint& at, int half) {
    std::vector<CIntPoint> patch;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            patch.emplace_back(at.x + dx, at.y + dy);
        }
    }
    return patch;
}

// Whether every square of |patch| lies in sight: no city's or building's
// picture or plate but |besides|'s over it, nor an army's figures or plate.
bool PatchInSight(const std::vector<CIntPoint>& patch, const CGameData* besides) {
    const auto clearOf = [&](const CMapObjectData& object, int its) {
        const CIntPoint at = CentreOf(object);
        const std::optional<PlateBox> plate = PlateAt(at, its);
        const std::optional<PlateBox> body =
            its == kUnitPlateType ? std::optional<PlateBox>(FiguresAt(at)) : BodyAt(at, its);
        return std::none_of(patch.begin(), patch.end(), [&](const CIntPoint& p) {
            return (plate && OverSquare(*plate, p)) || (body && OverSquare(*body, p));
        });
    };
    return EveryShownObjectBut(besides, clearOf);
}

// Whether a unit on |p| keeps its figures and plate off the patch every
// other army in the field stands on, |half| squares each way around it.
bool OffTheArmiesPatches(const CIntPoint& p, int half) {
    const std::optional<PlateBox> plate = PlateAt(p, kUnitPlateType);
    const PlateBox figures = FiguresAt(p);
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (!IsValidData(unit) || unit->IsGarrison()) {
            continue;
        }
        for (const CIntPoint& square : PatchAround(CentreOf(*unit), half)) {
            if ((plate && OverSquare(*plate, square)) || OverSquare(figures, square)) {
                return false;
            }
        }
    }
    return true;
}

// Whether no square next to the patch |half| squares each way around |at|
// belongs to a building or site but |besides|, so that the site pick
// shades a row of squares between the patch and any other site.
bool ApartFromTheSites(const CIntPoint& at, int half, const CGameData* besides) {
    for (const CIntPoint& p : PatchAround(at, half + 1)) {
        const CSquareData* square = GetSquareAtXY(p.x, p.y);
        const int number = square != nullptr ? square->GetBuildingNumber() : -1;
        if (number >= kFirstBuildingNumber &&
            (besides == nullptr || number != besides->GetNumber())) {
            return false;
        }
    }
    return true;
}

// The centre of the nearest patch of open land |half| squares each way
// around it, two squares or more out from |centre|, so that it lies
// beside the city or building there and not in its area, where a plate of
// the type stands clear of every other and of each box of |avoid|. A patch
// wider than one square is ground a lesson shows the player and has him
// click (the site he builds on, the ground an army stands on): it lies in
// sight and apart from every site, and a unit's figures and plate on it
// keep off the other armies' ground.
std::optional<CIntPoint> OpenPatchNear(const CIntPoint& centre, int half, int plate,
                                       const CGameData* besides = nullptr,
                                       std::span<const PlateBox> avoid = {}) {
    constexpr int kNearest = 2;
    constexpr int kFarthest = 9;
    const std::vector<bool> areas = AreaSquares();
    const auto isOpen = [&](const CIntPoint& at) {
        const std::vector<CIntPoint> patch = PatchAround(at, half);
        for (const CIntPoint& p : patch) {
            if (!IsOpenLand(p, areas)) {
                return false;
            }
        }
        if (half > 0 && (!PatchInSight(patch, besides) || !ApartFromTheSites(at, half, besides) ||
                         (plate == kUnitPlateType && !OffTheArmiesPatches(at, half)))) {
            return false;
        }
        const std::optional<PlateBox> its = PlateAt(at, plate);
        return PlateClearAt(at, plate, besides) &&
               (!its || std::none_of(avoid.begin(), avoid.end(),
                                     [&](const PlateBox& box) { return Overlap(*its, box); }));
    };
    for (int ring = kNearest; ring <= kFarthest; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                const CIntPoint at(centre.x + dx, centre.y + dy);
                if (std::max(std::abs(dx), std::abs(dy)) == ring && isOpen(at)) {
                    return at;
                }
            }
        }
    }
    return std::nullopt;
}

// The square's record names the building (or the city's region) it lies
// in; its other bytes stay as they are.
void SetSquareBuilding(const CIntPoint& p, int number) {
    CSquareData* square = GetSquareAtXY(p.x, p.y);
    std::vector<uint8_t> bytes = fixtures::SquareScenarioRecord(*square);
    constexpr std::size_t kBuildingWord = 4;
    bytes[kBuildingWord] = static_cast<uint8_t>(number & 0xFF);
    bytes[kBuildingWord + 1] = static_cast<uint8_t>((number >> 8) & 0xFF);
    CByteCursor reader(bytes.data(), bytes.size());
    square->LoadScenario(reader, square->GetIndex());
}

// The region of the nearest city, as the map's squares are dealt out.
int RegionOf(const CIntPoint& p) {
    int nearest = -1;
    int best = 0;
    for (int c = 0; c < kCityCount; ++c) {
        const CIntPoint at = CentreOf(*GetCityData(c));
        const int d = std::abs(p.x - at.x) + std::abs(p.y - at.y);
        if (nearest < 0 || d < best) {
            best = d;
            nearest = c;
        }
    }
    return nearest;
}

// Regional building |number| becomes a vacant site of |city|, nobody's,
// over the 3 x 3 patch around |at|: each of its squares names the site and
// carries the site flags, so that any work, square or oriented, may be
// built there. The square it leaves goes back to its region.
void MoveSiteTo(int number, CCityData* city, const CIntPoint& at) {
    constexpr uint16_t kSiteFlags = CSquareData::kFlagWorkSite | CSquareData::kFlagEastWestSite |
                                    CSquareData::kFlagNorthSouthSite;
    CChiikiBuildingData* site = GetBuildingData(number - kFirstBuildingNumber);
    const CIntPoint left = CentreOf(*site);
    SetSquareBuilding(left, RegionOf(left));
    const int index = site->GetIndex();
    site->Clear();
    site->SetIndex(index);
    site->Garrison().SetIndex(index);
    site->SetBuildingType(-1);
    site->SetGarrisonForce(nullptr);
    site->SetCenterSquare(at.x, at.y);
    site->UpdateRect();
    site->SetCity(city);
    site->SetDurability(0);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const CIntPoint p(at.x + dx, at.y + dy);
            SetSquareBuilding(p, number);
            GetSquareAtXY(p.x, p.y)->SetFlags(kSiteFlags, true);
        }
    }
}

// The building moves to |at|, on one square, as it stood; the square it
// leaves goes back to its region.
void MoveBuildingTo(CChiikiBuildingData& building, const CIntPoint& at) {
    const CIntPoint left = CentreOf(building);
    SetSquareBuilding(left, RegionOf(left));
    SetSquareBuilding(at, building.GetNumber());
    building.SetCenterSquare(at.x, at.y);
    building.UpdateRect();
}

// Thins the demo map's crowded corners: a building whose plate would lie
// over another's moves to open land near its city where it stands clear.
// A port stays on its water, and the one beside it moves instead.
void ThinThePlates() {
    constexpr int kPortType = 1;
    for (int i = 0; i < kBuildingCount; ++i) {
        CChiikiBuildingData* building = GetBuildingData(i);
        if (!IsValidData(building) || building->GetTypeIndex() == kPortType ||
            PlateClearAt(CentreOf(*building), building->GetTypeIndex(), building)) {
            continue;
        }
        const CMapObjectData* city = building->GetCity();
        const std::optional<CIntPoint> at = OpenPatchNear(
            CentreOf(IsValidData(city) ? *city : *building), 0, building->GetTypeIndex(), building);
        if (at) {
            MoveBuildingTo(*building, *at);
        }
    }
}

// Where the panel's command explanation box, in which a lesson's hints
// show, lies over the map's picture while the player's turn waits: the
// 1024 x 768 view centres on the middle of the square of |city|, the
// realm's ruler's, and the box stands 80 down its left edge, 172 x 116;
// while a command menu is open, 280 to the right of there (with |menu|).
std::vector<PlateBox> HintBoxesOver(const CIntPoint& city, bool menu) {
    constexpr int kMenuOpenShift = 280;
    const int x = 32 * (city.x - city.y) - 512;
    const int y = 16 * (city.x + city.y) + 16 - 384;
    std::vector<PlateBox> boxes = {PlateBox{x, y + 80, x + 172, y + 196}};
    if (menu) {
        boxes.push_back(PlateBox{x + kMenuOpenShift, y + 80, x + kMenuOpenShift + 172, y + 196});
    }
    return boxes;
}

// What an army marching on |city| keeps its plate out of, so that the
// hint box, where it stands while the turn waits, hides it neither where
// it starts nor on its way: the box and all the map above and left of it,
// from where the army would come down and right under the box.
PlateBox HintBoxWayTo(const CIntPoint& city) {
    constexpr int kFarOff = -100000;
    const PlateBox box = HintBoxesOver(city, false).front();
    return PlateBox{kFarOff, kFarOff, box.right, box.bottom};
}

// A building whose plate the hint box would hide, at its places of
// HintBoxesOver, as the lesson's turns wait on |city| moves to open land
// near its own city where the box leaves its plate in sight and the
// armies' figures stand clear of it, so that the lesson's first view
// names every place it shows.
void ClearTheHintBox(const CMapObjectData& city, bool menu) {
    constexpr int kPortType = 1;
    const std::vector<PlateBox> boxes = HintBoxesOver(CentreOf(city), menu);
    std::vector<PlateBox> avoid = boxes;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit) && !unit->IsGarrison()) {
            avoid.push_back(FiguresAt(CentreOf(*unit)));
        }
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        CChiikiBuildingData* building = GetBuildingData(i);
        if (!IsValidData(building) || building->GetTypeIndex() == kPortType) {
            continue;
        }
        const std::optional<PlateBox> plate =
            PlateAt(CentreOf(*building), building->GetTypeIndex());
        if (!plate || std::none_of(boxes.begin(), boxes.end(),
                                   [&](const PlateBox& box) { return Overlap(*plate, box); })) {
            continue;
        }
        const CMapObjectData* home = building->GetCity();
        const std::optional<CIntPoint> at =
            OpenPatchNear(CentreOf(IsValidData(home) ? *home : *building), 0,
                          building->GetTypeIndex(), building, avoid);
        if (at) {
            MoveBuildingTo(*building, *at);
        }
    }
}

// |leader| of |realm| leads an army out of |home| on |at| against |target|.
void MarchOn(CForceData* realm, CPersonData* leader, CChiikiBuildingData* home, const CIntPoint& at,
             const CMapObjectData& target, int soldiers) {
    int slot = 0;
    while (slot < kUnitCount && !GetUnitData(slot)->IsEmpty()) {
        ++slot;
    }
    if (slot == kUnitCount) {
        return;
    }
    CUnitData* army = fixtures::SmallWorld::AddUnit(slot, realm, leader, soldiers, at.x, at.y);
    army->SetHome(home);
    army->SetOrderType(CUnitData::kCommandAttack, true);
    army->SetOrderTargetId(target.GetTypedId());
    leader->SetLocation(army);
}

// The persons of the keys join the city's garrison from wherever they
// serve, so that those who speak in a lesson stand where the player sees
// them; the garrisons they leave and join choose their leaders again.
void GatherInCity(CCityData* city, const std::vector<int>& keys) {
    CUnitData& garrison = city->Garrison();
    for (const int key : keys) {
        CPersonData* person = GetPersonByKey(key);
        if (!IsValidData(person) || !person->IsServing() || person->GetLocation() == &garrison) {
            continue;
        }
        CUnitData* left = person->GetLocation();
        person->RemoveFromLocation();
        garrison.AddOfficers({person});
        if (left != nullptr) {
            left->ChooseLeader(false);
        }
    }
    garrison.ChooseLeader(false);
}

// A free person the lesson asks for is won over whenever the ruler goes
// to him himself: wholly loyal to the realm already, of the
// ruler's own affinity, and of no honour that holds him back.
void ReadyToJoin(CPersonData& person, const CForceData* realm) {
    constexpr int kWhollyLoyal = 100;
    person.SetLoyaltyTo(kWhollyLoyal, realm);
    person.SetAffinity(realm->GetRuler()->GetAffinity());
    person.SetHonour(0);
}

// The lessons' realm and its neighbour with their people keyed; the
// lesson's own arrangement of city 28 and its neighbourhood.
void ArrangeLesson(int n) {
    CCityData* city = GetCityData(kLessonCity);
    CForceData* realm = RealmOfCity(kLessonCity);
    CForceData* neighbour = RealmOfCity(kNeighbourCity);
    GiveKey(*realm->GetRuler(), 36);
    GiveKey(*neighbour->GetRuler(), 74);
    const std::vector<CPersonData*> officers = PersonsOf(kStatusOfficer, realm);
    // The third officer's own key, once the others are keyed; the ruler's,
    // gathered all the same, when the realm has no third.
    const auto third = [&officers] {
        return officers.size() > kLessonThirdOfficer ? officers[kLessonThirdOfficer]->GetKey() : 36;
    };
    constexpr int kTutorialOfRecruits = 1;
    if (n == kTutorialOfRecruits) {
        // The person keyed 39 waits free in the city with the others.
        GiveKeys(officers, std::span(kLessonOfficerKeys).first(kLessonOfficerKeys.size() - 1));
        GatherInCity(city, {36, 1, 2, third()});
        std::vector<CPersonData*> recruits = PersonsOf(kStatusFree, nullptr);
        recruits.resize(std::min(recruits.size(), kRecruitKeys.size()));
        for (CPersonData* person : recruits) {
            person->SetFreeAt(city);
        }
        GiveKeys(recruits, kRecruitKeys);
        // The two the lesson asks for, the first and the last it names.
        constexpr std::size_t kAskedFor[] = {0, 1};
        for (const std::size_t i : kAskedFor) {
            if (i < recruits.size()) {
                ReadyToJoin(*recruits[i], realm);
            }
        }
        // Order, commerce and farming short of the lesson's goals.
        city->SetPublicOrder(460);
        city->SetCommerce(150);
        city->SetFarming(150);
        return;
    }
    GiveKeys(officers, kLessonOfficerKeys);
    GatherInCity(city, {36, 1, 2, third(), 39});
    switch (n) {
        case 2:
            // Soldiers and walls short of the lesson's goals, with men
            // enough to draft for the first in a few turns; the neighbour
            // on middling terms.
            city->SetGarrisonSoldiers(10000, 0);
            city->SetConscriptable(12000);
            city->SetDurability(400);
            fixtures::SmallWorld::SetRelation(realm, neighbour, 60);
            return;
        case 3: {
            // One army beside the city, two more sent out from the
            // neighbour's city behind it, each on open land with none of the cities' or the
            // buildings' areas next to it, its plate out of the hint box's
            // way as it comes.
            CCityData* base = GetCityData(kNeighbourCity);
            const std::vector<CPersonData*> leaders = PersonsOf(kStatusOfficer, neighbour);
            const PlateBox hintBoxWay = HintBoxWayTo(CentreOf(*city));
            for (std::size_t i = 0; i < kAttackerKeys.size() && i < leaders.size(); ++i) {
                GiveKey(*leaders[i], kAttackerKeys[i]);
                const std::optional<CIntPoint> at =
                    OpenPatchNear(CentreOf(i == 0 ? *city : *base), 1, kUnitPlateType, nullptr,
                                  std::span<const PlateBox>(&hintBoxWay, 1));
                if (at) {
                    MarchOn(neighbour, leaders[i], base, *at, *city, 6000);
                }
            }
            return;
        }
        case 4: {
            // The three sites to build on, beside the city.
            for (const int number : {136, 135, 90}) {
                if (const std::optional<CIntPoint> at =
                        OpenPatchNear(CentreOf(*city), 1, kCampBuildingType,
                                      GetBuildingData(number - kFirstBuildingNumber))) {
                    MoveSiteTo(number, city, *at);
                }
            }
            // The neighbour's city held by a garrison the city's army
            // overcomes in a few turns.
            CCityData* target = GetCityData(kNeighbourCity);
            target->SetGarrisonSoldiers(1000, 0);
            target->SetDurability(200);
            return;
        }
        default:
            return;
    }
}

// The last tutorial's realm and its officers keyed; its goal, the city
// beside its home, held by a garrison its realm's army can overcome in a
// few turns of siege, well before the deadline.
void ArrangeLastTutorial() {
    CForceData* realm = RealmOfCity(kLastTutorialHome);
    GiveKey(*realm->GetRuler(), 60);
    GiveKeys(PersonsOf(kStatusOfficer, realm), kLastTutorialKeys);
    CCityData* goal = GetCityData(kLastTutorialGoal);
    goal->SetGarrisonSoldiers(5000, 0);
    goal->SetDurability(600);
}

// Each city and building shows a name of its own.
void NameTheRecords() {
    for (int c = 0; c < kCityCount; ++c) {
        GetCityData(c)->SetNameNumber(c);
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        GetBuildingData(i)->SetNameNumber(i);
    }
}

// The people are as old at the tutorial's start as at the demo world's.
void AgeThePeople(int years) {
    for (int n = 0; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        if (IsValidData(person)) {
            person->SetBirthYear(person->GetBirthYear() + years);
            person->SetDebutFromBirth();
        }
    }
}

// The name and the description of tutorial i, at 60 + 2i and 61 + 2i.
constexpr DemoMessageText kChooserTexts[] = {
    {60, "基本操作"},   {61, "認識畫面與遊戲的進行，\n主公與軍師會一步一步說明。"},
    {62, "內政"},       {63, "登庸在野的人才，\n提高城市的治安、商業與農業。"},
    {64, "軍備與外交"}, {65, "徵兵、訓練、修補城牆，\n並與鄰國改善關係。"},
    {66, "防守戰"},     {67, "出兵迎擊來犯的敵軍，\n守住城池並處置俘虜。"},
    {68, "攻城戰"},     {69, "建設據點、使用火攻，\n攻下鄰國的城池。"},
    {70, "實戰演練"},   {71, "在期限之內攻下目標城市，\n完成的話可以獲得登錄武將。"},
};

// The tutorial worlds' shape: the demo scenarios' map, on which the
// cities lie far enough apart that each city's plate and its sites' stand
// clear of the next city's, every city held, and fewer people.
DemoWorldShape TutorialShape() {
    DemoWorldShape shape = DemoShape();
    shape.realms = 8;
    shape.cities = kCityCount;
    shape.persons = 120;
    return shape;
}

// Builds tutorial n's world in memory, as the demo data writes it: the
// scenario kind of a tutorial, n its number, the game's day at its start.
void SetUpDemoTutorial(int n) {
    BuildDemoWorld(TutorialShape());
    ThinThePlates();
    if (n == kLastTutorial) {
        ClearTheHintBox(*GetCityData(kLastTutorialHome), false);
        ArrangeLastTutorial();
    } else {
        ClearTheHintBox(*GetCityData(kLessonCity), n <= kLastLessonClearOfTheMenuBox);
        ArrangeLesson(n);
    }
    NameTheRecords();
    const StartDate& start = kStartDates[static_cast<std::size_t>(n)];
    AgeThePeople(start.year - kDemoStartYear);
    CScenarioInfo& info = GetScenarioInfo();
    info.scenarioKind = CScenarioInfo::kKindTutorial;
    info.scenarioNumber = n;
    info.startDay = CGameState::DayOf(start.year, start.month, start.day);
    GetGameState().currentDay = info.startDay;
}

}  // namespace

std::span<const DemoMessageText> DemoTutorialChooserTexts() {
    return kChooserTexts;
}

std::string DemoTutorialFileName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "D_Ttrl%02d.QV", n);
    return name;
}

bool WriteDemoTutorials(const std::filesystem::path& folder, std::string& error) {
    for (int n = 0; n < kDemoTutorialCount; ++n) {
        SetUpDemoTutorial(n);
        const std::filesystem::path tutorial = folder / DemoTutorialFileName(n);
        if (!fixtures::WriteScenarioFile(tutorial.string())) {
            error = "cannot write " + tutorial.string();
            return false;
        }
    }
    return true;
}

}  // namespace demo
