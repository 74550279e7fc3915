#pragma once
// A unit's route over every square of the map, from a unit or building (or
// a square) to a square. Terrain, obstacles, hostile buildings and other
// units make squares dearer; squares near the straight line between start
// and goal are cheaper, so routes are short, avoid enemies and look
// straight.

#include "game/world/records/unit_mapping.h"

class CMapObjectData;
class CSquareData;

class CUnitSquareMapping : public CUnitMapping {
public:
    // Without a valid target square the map has no nodes and its route is
    // empty.
    // From the object's centre square to the square, for the object's force.
    CUnitSquareMapping(CMapObjectData* object, CSquareData* target);
    // From one square to another, for no force.
    CUnitSquareMapping(CSquareData* start, CSquareData* goal);

protected:
    // Terrain (from the shared cache when it fits), then structures, units
    // and the straight-line band.
    void InitNodes(MappingNode* nodes, int count) override;
    void FindNodes(MappingNodeList& list, int& first, const CGameData* object) override;
    // Right, down, left, up.
    void GetNeighbours(MappingNodeList& list, int i) override;
    // The least cost; among equal costs the node nearest the start-goal
    // line. The first candidate counts as far away as the node count.
    int PickBest(const MappingNodeList& list) override;

private:
    CUnitSquareMapping(CGameData* source, CSquareData* target, CForceData* force);
    void SetTerrainSteps(MappingNode* nodes, int count);
    void AddStructureSteps();
    void AddUnitSteps();
    void AddStraightLineBand();
    // The distance of square (x, y) from the line through start and goal;
    // from the start square when the two are one.
    double DistanceToLine(int x, int y) const;
    // step + n, at most 250; an impassable step stays.
    void RaiseStep(int node, int n);

    double startX_ = -1.0;
    double startY_ = -1.0;
    double goalX_ = -1.0;
    double goalY_ = -1.0;
    double lineLength_ = 0.0;
};

// Frees the shared terrain cache of the unit square maps. Whatever changes
// the squares or the structures on the map calls it, and so does every
// reset of the world.
void FreeUnitSquareNodeCache();
