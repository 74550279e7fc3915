/*
 * Routes event ids to the factory of their group and offers the same routing to the game flow
 * through CGameEvents, whose methods forward a call or create a source. Among the group factories
 * null means that the id belongs elsewhere, so the next one is asked and the first event made ends
 * the chain. A null left at the end goes to the caller, who must expect it.
 */
#include "game/events/event_makers.h"

#include "game/events/tutorial_event.h"
#include "game/flow/process/process.h"

namespace {

// Ids a historical source accepts whose events only the search or the
// recruit command make.
bool IsSearchOrRecruitId(int32_t id) {
    return id == 2 || id == 3 || id == 4 || id == 6 || id == 7 || id == 9;
}

}  // namespace

CProcess* CreateHistoricalEvent(CProcess* parent, int32_t id) {
    // Refused before the chain runs, since the group factories also serve searches for some of
    // these ids and would get a null actor and target here.
    if (IsSearchOrRecruitId(id)) {
        return nullptr;
    }
    if (CProcess* event = CreateSovereigntyEvent(parent, id)) {
        return event;
    }
    if (CProcess* event = CreateStoryChainEvent(parent, id, nullptr, nullptr)) {
        return event;
    }
    return CreateBattleOrTitleEvent(parent, id, nullptr, nullptr);
}

CStepProcess* CreateSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                CChiikiBuildingData* target) {
    // Ids 2, 3, 6, 7 and 9 go straight to their group; the rest try the player's searches first
    // and the search outcomes after them.
    switch (id) {
        case 2:
        case 3:
            return CreateStoryChainEvent(parent, id, actor, target);
        case 6:
        case 7:
        case 9:
            return CreateBattleOrTitleEvent(parent, id, actor, target);
        default:
            if (CStepProcess* event = CreatePlayerSearchEvent(parent, id, actor, target)) {
                return event;
            }
            return CreateSearchOutcomeEvent(parent, id, actor, target);
    }
}

CProcess* CGameEvents::NewHistoricalEventSource(CProcess* parent, const int32_t* ids,
                                                int32_t count) {
    return new CHistoricalEventSource(parent, ids, count);
}

CProcess* CGameEvents::NewTutorialEventSource(CProcess* parent) {
    return new CTutorialEventSource(parent);
}

CProcess* CGameEvents::NewHistoricalEvent(CProcess* parent, int32_t id) {
    return CreateHistoricalEvent(parent, id);
}

CStepProcess* CGameEvents::NewSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                          CChiikiBuildingData* target) {
    return CreateSearchEvent(parent, id, actor, target);
}

CStepProcess* CGameEvents::NewRecruitEvent(CProcess* parent, CPersonData* recruiter,
                                           CPersonData* person) {
    // The event is made even when its trigger does not hold, so a non-null result does not mean
    // that the battle may start.
    return CreateRecruitEvent(parent, recruiter, person);
}

CStepProcess* CGameEvents::NewTutorialEvent(CProcess* parent, int32_t id) {
    return CreateTutorialEvent(parent, id);
}
