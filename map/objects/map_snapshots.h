#pragma once
// Snapshots: plain copies of what the map shows of a building or a unit,
// taken from the game records when an animation record is built and kept
// inside it. Comparing a snapshot with a display record gives the change
// flags that tell the map's object controller what to rebuild; copying it
// makes it the record's.

#include <array>
#include <cstdint>

#include "game/world/records/geometry.h"

class CChiikiBuildingData;
class CKeldMapBuildingData;
class CKeldMapUnitData;
class CUnitData;

inline constexpr int kSnapshotPartCount = 5;

struct MapBuildingSnapshot {
    int number = 0;
    CIntPoint position;
    int soldiers = 0;
    int morale = 0;
    int16_t durability = 0;
    int16_t maxDurability = 0;
    int forceColour = 0;
    int leaderFace = 0;
    // Zero unless the building is a city; the first is not shown.
    std::array<int, 4> cityValues{};
    int underConstruction = 0;
    int displayFlags = 0;
    int buildingKind = 0;
    std::array<char, 7> shortName{};
    std::array<char, 5> leaderFamilyName{};
    std::array<char, 8> leaderGivenName{};
    int state = 0;
    int value = 0;
    std::array<char, 12> text{};
    CIntRect rect;
    int officerCount = 0;
};

struct MapUnitSnapshot {
    int index = 0;
    CIntPoint position;
    int countClass = 0;
    int soldiers = 0;
    int morale = 0;
    int forceColour = 0;
    int leaderFace = 0;
    int16_t facing = 0;
    int16_t formation = 0;
    int markerBits = 0;
    int displayFlags = 0;
    std::array<int, kSnapshotPartCount> partActions{};
    std::array<int, kSnapshotPartCount> figureKinds{};
    std::array<char, 5> leaderFamilyName{};
    std::array<char, 7> leaderGivenName{};
    int state = 0;
    int value = 0;
    std::array<char, 9> text{};
    std::array<char, 11> unitText{};
};

// Unit change flags.
inline constexpr int kUnitChangeRebuild = 0x1;  // index, or the count class grew
inline constexpr int kUnitChangePosition = 0x2;
inline constexpr int kUnitChangeShrank = 0x4;
inline constexpr int kUnitChangeSoldiers = 0x8;
inline constexpr int kUnitChangeMorale = 0x10;
inline constexpr int kUnitChangeFlag = 0x20;  // force colour or leader face
inline constexpr int kUnitChangeFacing = 0x40;
inline constexpr int kUnitChangeFormation = 0x80;
inline constexpr int kUnitChangeEngaged = 0x100;
inline constexpr int kUnitChangeTerritory = 0x200;
inline constexpr int kUnitChangeActions = 0x400;
inline constexpr int kUnitChangeKinds = 0x800;
inline constexpr int kUnitChangeNames = 0x1000;
inline constexpr int kUnitChangeState = 0x2000;
inline constexpr int kUnitChangeConstructing = 0x4000;

// Building change flags.
inline constexpr int kBuildingChangeRebuild = 0x1;  // number, picture, kind or rectangle
inline constexpr int kBuildingChangePosition = 0x2;
inline constexpr int kBuildingChangeSoldiers = 0x4;
inline constexpr int kBuildingChangeMorale = 0x8;
inline constexpr int kBuildingChangeDurability = 0x10;
inline constexpr int kBuildingChangeFlag = 0x20;  // force colour or leader face
inline constexpr int kBuildingChangeEngaged = 0x40;
inline constexpr int kBuildingChangeConstruction = 0x80;
inline constexpr int kBuildingChangeNames = 0x100;
inline constexpr int kBuildingChangeState = 0x200;

// Formation index 0..27 to figure kind; -1 outside.
int FormationFigureKind(int formation);

// Fills the five figure kinds of the unit and returns its count class (the
// rectangle's width in fifths minus 4).
int ComputeFigureKinds(const CUnitData& unit, std::array<int, kSnapshotPartCount>& kinds);

// Building snapshot: 0 with only the map number stored unless the building
// is valid and has a type; else every field and 1. A null building stores
// nothing and answers 0.
int TakeBuildingSnapshot(MapBuildingSnapshot& snapshot, const CChiikiBuildingData* building);
// Unit snapshot: the index is stored; 0 unless the unit is a valid unit of
// its own (not a garrison); else every field and 1.
int TakeUnitSnapshot(MapUnitSnapshot& snapshot, const CUnitData* unit);

// The snapshot becomes the record's; a unit's settled position becomes the
// snapshot's position too.
void CopyBuildingSnapshot(CKeldMapBuildingData& record, const MapBuildingSnapshot& snapshot);
void CopyUnitSnapshot(CKeldMapUnitData& record, const MapUnitSnapshot& snapshot);

// Take a snapshot and copy it (a building that is not valid or has no type
// leaves the record alone; a unit that gives no snapshot leaves the record
// with its reset values under the unit's index).
void LoadFromBuilding(CKeldMapBuildingData& record, const CChiikiBuildingData* building);
void LoadFromUnit(CKeldMapUnitData& record, const CUnitData* unit);

// What differs between the record and the snapshot.
int BuildingChangeFlags(const CKeldMapBuildingData& record, const MapBuildingSnapshot& snapshot);
int UnitChangeFlags(const CKeldMapUnitData& record, const MapUnitSnapshot& snapshot);
