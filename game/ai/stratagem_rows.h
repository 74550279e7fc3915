#pragma once
// What each stratagem plan varies: its targets and their order, where its
// agents come from and how they are judged, and the process it sends.

#include <cstdint>

#include "game/ai/work_officers.h"
#include "game/world/records/data_list.h"

class CCityData;
class CCommandProcess;
class CForceData;
class CGameData;
class CPersonData;
class CProcess;

struct AIStratagemRow {
    int code;
    // The targets are the policy target's: no policy target, no targets.
    bool usesPolicyTarget;
    RecordClass targetClass;
    // Fills out (emptied) with the targets in the order they are tried; the
    // count. The policy target is null for the plans that do not use it.
    int (*collect)(CKeldDataList& out, CForceData* actor, CForceData* policyTarget);
    // A staging city's garrison needs this many soldiers.
    int stagingSoldiers;
    // The key ability of the agents and their order (kSortAscending,
    // kSortDescending, -1 as collected).
    AIAbility ability;
    int agentOrder;
    // The city an agent must stand near to act on the target; null when
    // the plan has no nearness test.
    CCityData* (*cityOf)(CGameData* target);
    // The agent's own city must also be the target's or border it.
    bool bordersOwnCity;
    // The chance an agent needs (inclusive).
    int threshold;
    // The command's success value of the agent against the target (and the
    // second target, where the command has one).
    int (*value)(const CPersonData* agent, CGameData* target, CGameData* second);
    // The execution process of the officers against the target(s); null
    // when the records are not of the command's kinds.
    CCommandProcess* (*make)(CProcess* parent, const CKeldDataList& officers, CGameData* target,
                             CGameData* second);
};

// The row of the code 25..32.
const AIStratagemRow& AIStratagemRowOf(int code);
