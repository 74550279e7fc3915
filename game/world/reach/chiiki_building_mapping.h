#pragma once
// Routes between regional buildings, over the buildings' own adjacency: the
// computer player's way from one building to another.

#include "game/world/lists/game_data_around.h"
#include "game/world/records/game_data_mapping.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingMapping : public CGameDataMapping {
public:
    // The route from source to target (null: every building reached).
    CChiikiBuildingMapping(CGameData* source, CGameData* target);

protected:
    // Entering a building costs 10, one of the costly list 100; buildings
    // 176-178 and invalid ones are never entered.
    void InitNodes(MappingNode* nodes, int count) override;
    // The adjacent buildings that can be entered, in adjacency order.
    void GetNeighbours(MappingNodeList& list, int i) override;
    CGameData* ObjectOfKey(int key) const override;
    // A regional building's number; -1 for any other record.
    int KeyOfObject(const CGameData* object) const override;

private:
    CChiikiBuildingAround around_;
    CChiikiBuildingList adjacent_;
};
