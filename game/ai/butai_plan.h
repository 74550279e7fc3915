#pragma once
// The unit plan: a computer force whose realm hides its information
// re-targets the engaged attacks of its field units whose target has
// become weak or gone, toward its policy targets nearby, else back to the
// building where the unit stands.

#include "game/ai/ai_plan.h"
#include "game/world/lists/unit_list.h"

class CAIButaiPlan : public CAIPlan {
public:
    CAIButaiPlan(CProcess* parent, CGameData* actor);

    // The force's own commandable units in the normal state, and anything
    // hostile on the map to aim at.
    int Start() override;
    // The new order of the first unit (from the head of the list) that
    // gets one; null when none does.
    CProcess* MakeProcess() override;
    bool HasMore() override;
    // The new order for one unit, or null.
    CProcess* Retarget(CUnitData* unit);

    const CKeldDataList& GetUnits() const { return units_; }

private:
    CUnitList units_;
    CMapObjectList targets_;
};
