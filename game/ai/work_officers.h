#pragma once
// The officers a plan sends to work in a building. Of the building's free
// officers, those whose ability (leadership, war, intelligence or politics)
// is at least 35 are ranked by that ability less a share of their ability
// sum; the first half of the free officers in that order are each tried
// once with the ability as the chance, until five are chosen.

class CChiikiBuildingData;
class CPersonList;

// The four abilities, in the persons' order.
enum AIAbility : int {
    kAbilityLeadership = 0,
    kAbilityWar = 1,
    kAbilityIntelligence = 2,
    kAbilityPolitics = 3,
};

// Empties out, then picks the officers (draws on the global stream); the
// count chosen, 0 when the building has no free officer, none able enough
// or every draw failed.
int AIPickWorkOfficers(CPersonList& out, CChiikiBuildingData* building, AIAbility ability);
