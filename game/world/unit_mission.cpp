// A one-person party sent on a mission.
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"

void CUnitData::SetUpMissionUnit(CForceData* force, CChiikiBuildingData* home, CPersonData* person,
                                 CSquareData* square, int soldiers) {
    StartAfresh(force, home);
    if (person != nullptr) {
        // He must leave his old unit before joining this one, because RemoveFromLocation finds the
        // list to take him from by his present location and status.
        person->RemoveFromLocation();
        AddOfficer(person);
    }
    SetLeaderFlags();
    SetSoldiers(soldiers, kMaxUnitSoldiers);
    MoveToSquare(square);
    SetFlags(kFlagMission, true);
}
