/*
 * Loads the map squares and answers questions about their terrain, closed sides, buildings and
 * place on the map. A square stores no coordinates: they are derived from its index and the
 * current map width, so the map size must be set before any position, neighbour or distance is
 * asked for. Its building is likewise kept as a number and looked up at each call. Positions come
 * in two scales, whole squares and the finer sub-grid, and the building test uses the finer one.
 */
#include "game/world/records/square_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint8_t kNoneByte = 0xFF;
constexpr uint16_t kNoneWord = 0xFFFF;
constexpr int kAllSidesClosed = 0xFF;
constexpr int kSideBitCount = 4;
constexpr int kLastParamCode = 12;

// A stored byte whose 0xFF means none.
int ByteOrNone(uint8_t stored, int none) {
    return stored == kNoneByte ? none : stored;
}

}  // namespace

void CSquareData::Clear() {
    CKindRecord::Clear();
    terrain_ = height_ = pictureA_ = pictureB_ = pictureC_ = 0;
    // Building 0 is a real number, so an empty square needs -1.
    building_ = -1;
    valueD_ = valueE_ = 0;
    flags_ = 0;
    sideBits_ = 0;
}

void CSquareData::LoadScenario(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    // The 14-byte record is three 16-bit words followed by eight bytes; each read moves the
    // cursor, so the number must be read even though it is dropped.
    ReadU16(cursor);  // the record number; the index is the table position
    flags_ = ReadU16(cursor);
    const uint16_t building = ReadU16(cursor);
    building_ = building == kNoneWord ? -1 : building;
    pictureA_ = ReadU8(cursor);
    pictureC_ = ReadU8(cursor);
    height_ = ByteOrNone(ReadU8(cursor), -1);
    terrain_ = ByteOrNone(ReadU8(cursor), -1);
    pictureB_ = ByteOrNone(ReadU8(cursor), -1);
    valueD_ = ByteOrNone(ReadU8(cursor), -1);
    // Here a stored 0xFF becomes 0, unlike the bytes above, where it becomes -1.
    valueE_ = ByteOrNone(ReadU8(cursor), 0);
    sideBits_ = ReadU8(cursor);
}

void CSquareData::SetFlags(uint16_t mask, bool on) {
    // Bits outside the mask keep their state: flags 0x0801 with mask 0x0800 switched off leave
    // 0x0001.
    flags_ = static_cast<uint16_t>(on ? (flags_ | mask) : (flags_ & ~mask));
}

int CSquareData::GetTerrainClass() const {
    switch (terrain_) {
        case 0:
            return kForest;
        case 2:
        case 4:
        case 7:
            return kEarth;
        case 6:
            return kSwamp;
        case 10:
        case 15:
        case 16:
            return kWater;
        case 11:
            return kBridge;
        case 1:
        case 13:
        case 14:
            return kRock;
        case 9:
        case 12:
            return kShallows;
        default:
            // This also takes in terrain -1, which loading gives to a square without a terrain
            // type.
            return kGrass;
    }
}

CChiikiBuildingData* CSquareData::GetBuilding() const {
    return building_ >= 0 && building_ < kChiikiBuildingNumberCount
               ? GetChiikiBuildingByIndex(building_)
               : nullptr;
}

CCityData* CSquareData::GetCity() const {
    const CChiikiBuildingData* building = GetBuilding();
    return building != nullptr ? building->GetCity() : nullptr;
}

CChiikiBuildingData* CSquareData::GetBuildingCovering() const {
    CChiikiBuildingData* building = GetBuilding();
    // The validity test must stay first, since the two calls after it use the pointer. Being named
    // as the square's building is not enough: its rectangle must also contain the square's centre
    // cell.
    if (!IsValidData(building) || building->IsVacant() ||
        !building->GetRect().ContainsPoint(GetSubGridCentre())) {
        return nullptr;
    }
    return building;
}

bool CSquareData::IsInCityTerritory(const CCityData* city) const {
    if (!IsValidData(city)) {
        return false;
    }
    const auto& squares = city->TerritorySquares();
    // Squares are compared by address, so the answer holds for the squares of the table and not
    // for a copy of one.
    return std::find(squares.begin(), squares.end(), this) != squares.end();
}

int CSquareData::GetFlagField(uint16_t mask) const {
    return get_bit_data(flags_, mask);
}

bool CSquareData::IsSideClosed(int d) const {
    // The sides begin at bit 1, because bit 0 marks a work site: direction 0 tests 0x0002 and
    // direction 7 tests 0x0100.
    return IsValidDirection(d) && (flags_ & (1u << (d + 1))) != 0;
}

bool CSquareData::IsFullyClosed() const {
    // The eight side bits 0x01FE shifted down by one give 0xFF when every side is closed.
    return GetFlagField(kFlagSides) == kAllSidesClosed;
}

bool CSquareData::IsSideBitLow(int n) const {
    return n >= 0 && n < kSideBitCount && (sideBits_ & (1u << n)) != 0;
}

bool CSquareData::IsSideBitHigh(int n) const {
    // The byte holds two groups of four bits: n = 2 tests 0x04 in the low group and 0x40 in the
    // high one.
    return n >= 0 && n < kSideBitCount && (sideBits_ & (1u << (kSideBitCount + n))) != 0;
}

void CSquareData::GetGridPoint(CIntPoint& out) const {
    const int width = GetMapWidth();
    const int index = GetIndex();
    // A width of 0 would divide by zero below. The fallback (0, 0) is also the point of square 0,
    // so callers cannot tell the two apart.
    if (width <= 0 || index < 0) {
        out = CIntPoint(0, 0);
        return;
    }
    // On a map 200 wide, square 1403 lies at x = 3, y = 7; the same index gives another point once
    // the width changes.
    out = CIntPoint(index % width, index / width);
}

void CSquareData::GetGridXY(int& x, int& y) const {
    const CIntPoint p = GetPoint();
    x = p.x;
    y = p.y;
}

CIntPoint CSquareData::GetPoint() const {
    CIntPoint p;
    GetGridPoint(p);
    return p;
}

CIntPoint CSquareData::GetSubGridCentre() const {
    CIntPoint p = GetPoint();
    SquareToSubGrid(p);
    return p;
}

void CSquareData::GetSubGridRect(CIntRect& out) const {
    const CIntPoint p = GetPoint();
    out = CIntRect(p.x, p.y, p.x + 1, p.y + 1);
    ScaleRectBy5(out);
}

CSquareData* CSquareData::GetNeighbourInDirection(int d, int n) const {
    CIntPoint p = GetPoint();
    // The step moves p itself, so the lookup below takes the point reached and not the starting
    // one.
    if (!StepInDirectionOnMap(p, d, n)) {
        return nullptr;
    }
    return GetSquareAt(p);
}

bool CSquareData::IsNeighbourOf(const CSquareData* square) const {
    if (!IsValidData(square)) {
        return false;
    }
    const CIntPoint a = GetPoint();
    const CIntPoint b = square->GetPoint();
    const int dx = std::abs(a.x - b.x);
    const int dy = std::abs(a.y - b.y);
    // Diagonal squares count as neighbours; the last test keeps a square from being its own
    // neighbour.
    return dx <= 1 && dy <= 1 && (dx != 0 || dy != 0);
}

bool CSquareData::IsNotHigherThan(const CSquareData* square) const {
    // Equal heights pass. A square without a height holds -1, so it passes against any valid
    // square whose height is -1 or more.
    return IsValidData(square) && square->height_ >= height_;
}

int CSquareData::DistanceTo(const CSquareData* square) const {
    return IsValidData(square) ? Distance(GetPoint(), square->GetPoint()) : -1;
}

int CSquareData::FineDistanceTo(const CSquareData* square) const {
    // This measures between centre cells, so the result is in sub-grid cells and not in squares as
    // in DistanceTo.
    return IsValidData(square) ? Distance(GetSubGridCentre(), square->GetSubGridCentre()) : -1;
}

bool CSquareData::IsOpenForRocks() const {
    // A square with some sides closed still passes; it is refused when all eight are.
    return !IsWater() && !IsFullyClosed() && GetBuildingCovering() == nullptr;
}

int CSquareData::GetParam(int code) const {
    switch (code) {
        case 0:
            return GetIndex();
        case 1:
            return terrain_;
        case 2:
            return GetTerrainClass();
        case 3:
            return height_;
        case 4:
            return pictureA_;
        case 5:
            return pictureB_;
        case 6:
            return pictureC_;
        case 7:
            return building_;
        case 8:
            return valueD_;
        case 9:
            return valueE_;
        case 10:
            return GetFlagField(kFlagSides);
        case 11:
            return HasClosedSide() ? 1 : 0;
        case 12:
            return flags_;
        default:
            return 0;
    }
}

int CSquareData::GetParamText(std::string& text, int code) const {
    // Two numbers of at most 11 characters, the comma and the terminator come to 24, so even
    // extreme coordinates fit; the hexadecimal form needs 11.
    char buf[24];
    switch (code) {
        case 0: {
            const CIntPoint p = GetPoint();
            std::snprintf(buf, sizeof buf, "%03d,%03d", p.x, p.y);
            return SetParamText(text, buf);
        }
        case 2:
            return SetParamText(text, TerrainClassName(GetTerrainClass()));
        case 11:
            return SetParamText(text, MarkText(GetParam(code)));
        default:
            // Known codes without a case of their own are shown as raw hexadecimal, so a building
            // of -1 reads 0xffffffff.
            if (code < 0 || code > kLastParamCode) {
                text.clear();
                return 0;
            }
            std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(GetParam(code)));
            return SetParamText(text, buf);
    }
}
