// The ordinary outcomes of a search.
#include "game/events/event_makers.h"

CStepProcess* CreateSearchOutcomeEvent(CProcess*, int32_t, CPersonData*, CChiikiBuildingData*) {
    return nullptr;
}
