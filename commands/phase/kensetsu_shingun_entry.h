#pragma once
// The march of a construction unit on the map (menu 10052): a destination
// or the square it works on, then the construction policy, which sets only
// whether it may retreat on its own; its other settings stay its own.

#include <cstdint>

#include "commands/phase/unit_order_entries.h"

class CKensetsuShingunEntry : public CUnitOrderEntry {
public:
    CKensetsuShingunEntry(CCommandPhase* phase, CForceData* actor, CUnitData* unit);

    // The target step uses the square the unit works on when its order
    // names no building; the other steps are the unit orders' own.
    void Step() override;

protected:
    int32_t ReadyMessageId() const override { return 6045; }
    // A building the current order names; a square target is kept in the
    // order's target square instead.
    CMapObjectData* CurrentTarget() const override;
    void SelectCandidates(CMapObjectList& list) const override;
    int32_t AfterTarget(int32_t step) override;
};
