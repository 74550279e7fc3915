#pragma once
// The base of the unit route and movement maps: nodes are squares (or cells
// of the sub-grid keyed by their squares), and buildings and units count as
// friend or foe of one force.

#include "game/world/records/game_data_mapping.h"

class CChiikiBuildingData;
class CForceData;

class CUnitMapping : public CGameDataMapping {
public:
    // The force is the source's top force when the source is valid.
    CUnitMapping(int count, CGameData* source, CGameData* target, int limit);
    CUnitMapping(int count, CGameData* source, CGameData* target, int limit, CForceData* force);

    CForceData* GetForce() const { return force_; }
    // The top force of a valid source, else null.
    static CForceData* SourceForce(const CGameData* source);
    // The building does not stand in the way of the force: none, a vacant
    // site, a site under construction, or an owned building that is no
    // obstacle and whose top force the force is not hostile to. Without a
    // force only obstacles stand in the way.
    bool IsPassableBuilding(const CChiikiBuildingData* building) const;

protected:
    // The square of that number.
    CGameData* ObjectOfKey(int key) const override;
    // A square's number; a map object's square's number; else -1.
    int KeyOfObject(const CGameData* object) const override;

private:
    CForceData* force_;
};
