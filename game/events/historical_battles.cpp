// The great battles (events 4 and 5), the coalition (26, 27) and the titles,
// encounters and alliances of single rulers (6 to 13).
#include "game/events/event_makers.h"

CStepProcess* CreateBattleOrTitleEvent(CProcess*, int32_t, CPersonData*, CChiikiBuildingData*) {
    return nullptr;
}

CStepProcess* CreateRecruitEvent(CProcess*, CPersonData*, CPersonData*) {
    return nullptr;
}
