// A one-person party sent on a mission.
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"

// The person is taken from his former location before he joins as officer, so that he is not held
// in two places; a null person is skipped.
void CUnitData::SetUpMissionUnit(CForceData* force, CChiikiBuildingData* home, CPersonData* person,
                                 CSquareData* square, int soldiers) {
    StartAfresh(force, home);
    if (person != nullptr) {
        person->RemoveFromLocation();
        AddOfficer(person);
    }
    SetLeaderFlags();
    SetSoldiers(soldiers, kMaxUnitSoldiers);
    MoveToSquare(square);
    SetFlags(kFlagMission, true);
}
