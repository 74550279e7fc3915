#pragma once
// The idle-officer plan, the last of every computer force's turn: the
// officers still free in its buildings train the garrison, five at a time,
// where it can be trained, and otherwise search the building's region one
// by one, the best leader staying behind. The run ends at the first
// building without a free officer.

#include "game/ai/ai_plan.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;

class CAIKanjinPlan : public CAIPlan {
public:
    // At most this many officers train together.
    static constexpr int kMostTraining = 5;

    CAIKanjinPlan(CProcess* parent, CGameData* actor);

    // The actor's buildings at ease that hold an officer; whether any.
    int Start() override;
    bool HasMore() override;
    // The next building's free officers, when the last one's are used up.
    bool CanContinue() override;
    // A training of up to five, or one officer's search.
    CProcess* MakeProcess() override;

    const CKeldDataList& GetBuildings() const { return buildings_; }
    const CPersonList& GetPersons() const { return persons_; }
    CChiikiBuildingData* GetCurrent() const { return current_; }

private:
    CChiikiBuildingList buildings_;
    CChiikiBuildingData* current_ = nullptr;
    CPersonList persons_;
};
