// The turn list of the game state: the forces of the turn cycle in turn
// order, whose head is the force whose turn it is.
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"

CForceData* CGameState::GetPlayerForce() const {
    if (playerForces_.empty()) {
        return nullptr;
    }
    return DowncastIfValid<CForceData>(static_cast<CGameData*>(playerForces_.front()));
}

void CGameState::PushPlayerForce(CForceData* force) {
    if (IsValidData(force)) {
        playerForces_.insert(playerForces_.begin(), force);
    }
}

void CGameState::SetPlayerForces(const CKeldDataList& list) {
    playerForces_.clear();
    for (int i = 0; i < list.GetCount(); ++i) {
        playerForces_.push_back(dynamic_cast<CForceData*>(list.GetAtIndex(i)));
    }
}

CForceData* CGameState::EndPlayerTurn() {
    CForceData* ended = PopPlayerForce();
    if (ended != nullptr) {
        // Flag bit 1 of the force itself marks a force whose turn has ended.
        ended->SetRawFlags(ended->GetFlags() | 2u);
    }
    return GetPlayerForce();
}

CForceData* CGameState::PopPlayerForce() {
    if (playerForces_.empty()) {
        return nullptr;
    }
    CForceData* head = playerForces_.front();
    playerForces_.erase(playerForces_.begin());
    return head;
}
