#pragma once
// What the officers of a unit gain from raising or destroying a structure.

class CChiikiBuildingData;
class CUnitData;

// Experience category of the field works, and of destroying a structure.
inline constexpr int kFieldWorkExpCategory = 6;
inline constexpr int kAssaultExpCategory = 5;
// The ability the merit may raise, and the one the field works build with.
inline constexpr int kLeadershipAbility = 0;

// One officer of the unit, drawn at random, tries to raise his leadership;
// then every officer earns 3 experience in the category and tries to learn
// tactic 20 at stone sentinels, else tactic 19. Nothing for a unit without
// officers.
void GiveStructureMerit(CUnitData* unit, const CChiikiBuildingData* structure, int category);
