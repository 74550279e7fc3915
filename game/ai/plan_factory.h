#pragma once
// The computer player's plan factory: one plan class per plan type.

#include <cstdint>

class CAIPlan;
class CProcess;
class CGameData;

// A new plan of the type's class made with the parent and the actor, owned
// by the caller; null for a type whose class is not part of the program.
CAIPlan* CreateAIPlan(int32_t type, CProcess* parent, CGameData* actor);

// The army and trade plans' part of the factory; null for every other type.
CAIPlan* CreateArmyPlan(int32_t type, CProcess* parent, CGameData* actor);

// The domestic, personnel, delegation, move and idle plans' part of the
// factory; null for every other type.
CAIPlan* CreateCivilPlan(int32_t type, CProcess* parent, CGameData* actor);

// The search, recruit, headhunt, captive and diplomacy plans' part of the
// factory; null for every other type.
CAIPlan* CreateMissionPlan(int32_t type, CProcess* parent, CGameData* actor);

// The stratagem plans' part of the factory; null for every other type.
CAIPlan* CreateStratagemPlan(int32_t type, CProcess* parent, CGameData* actor);
