#pragma once
// The factories from event id to event, and their installation into the game
// flow's event sources.

#include <cstdint>

#include "game/flow/process/event_sources.h"
#include "platform/service.h"

class CChiikiBuildingData;
class CPersonData;
class CProcess;
class CStepProcess;

// The historical event of an id 0..29, made with the parent; null for an id
// without a historical event.
CProcess* CreateHistoricalEvent(CProcess* parent, int32_t id);
// The search event of an id, for the actor searching the target; null for an
// id without a search event.
CStepProcess* CreateSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                CChiikiBuildingData* target);
// The battle the recruit command may set off (event 4): the recruiter and the
// officer he would recruit.
CStepProcess* CreateRecruitEvent(CProcess* parent, CPersonData* recruiter, CPersonData* person);

// The factories of each group of events (null for an id of another group).
CStepProcess* CreateSovereigntyEvent(CProcess* parent, int32_t id);
CStepProcess* CreateStoryChainEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                    CChiikiBuildingData* target);
CStepProcess* CreateBattleOrTitleEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                       CChiikiBuildingData* target);
CStepProcess* CreateTitleEvent(CProcess* parent, int32_t id, CPersonData* actor,
                               CChiikiBuildingData* target);
CStepProcess* CreateCoalitionEvent(CProcess* parent, int32_t id);
CStepProcess* CreateSearchOutcomeEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                       CChiikiBuildingData* target);

// The player's search events of the common shape (study, training and trade,
// encounters on the road, meetings with named persons).
CStepProcess* CreatePlayerSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                      CChiikiBuildingData* target);

// The chances of the searches that find a person or an item among n, for
// the searching officer: the stored roll must lie below them.
int PersonFoundChance(int n, const CPersonData* actor);
int ItemFoundChance(int n, const CPersonData* actor);

// The events' makers for the game flow. The running game keeps one installed
// while it plays; tests install it with a scope.
class CGameEvents : public IGameEvents {
public:
    CProcess* NewHistoricalEventSource(CProcess* parent, const int32_t* ids,
                                       int32_t count) override;
    CProcess* NewTutorialEventSource(CProcess* parent) override;
    CProcess* NewHistoricalEvent(CProcess* parent, int32_t id) override;
    CStepProcess* NewSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                 CChiikiBuildingData* target) override;
    CStepProcess* NewRecruitEvent(CProcess* parent, CPersonData* recruiter,
                                  CPersonData* person) override;
    CStepProcess* NewTutorialEvent(CProcess* parent, int32_t id) override;
};

// Installs the events' makers for its lifetime.
class CGameEventsInstallation {
public:
    CGameEventsInstallation() = default;

private:
    CGameEvents events_;
    platform::ScopedService<IGameEvents> scope_{events_};
};
