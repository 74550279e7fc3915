#pragma once
// Sort keys and predicates of the computer player's plans for the data
// lists (the item is the record under test; the reference forms say which
// query they read).

struct ListContext;

// Person keys.
int AIKeyMaxAbility(ListContext* context);
int AIKeyAbilityKey(ListContext* context);
// Intelligence plus the years in the current status, at most 10.
int AIKeyIntelligenceYears(ListContext* context);
// An ability less min(sum of the four / 46, 10).
int AIKeyLeadershipLessSum(ListContext* context);
int AIKeyWarLessSum(ListContext* context);
int AIKeyIntelligenceLessSum(ListContext* context);
int AIKeyPoliticsLessSum(ListContext* context);
// Building key.
int AIKeyGarrisonLeaderLeadership(ListContext* context);
// Unit keys.
int AIKeyUnitBestLeadership(ListContext* context);
int AIKeyUnitBestIntelligence(ListContext* context);

// Person, ListQueryRef (a city): the person's home building lies in the
// city or in a neighbour city of it.
int AIIsNearCity(ListContext* context);
// Unit, ListQueryRef (lo, hi, a force or none): the unit's order target
// exists, is of the force's ruler when the force is valid, and lies lo..hi
// days of march away at the unit's formation speed.
int AIIsOrderTargetInReach(ListContext* context);
// Building: its garrison is free (display state 1).
int AIIsGarrisonFree(ListContext* context);
// Building, ListQueryRef (a force): on the force's frontier.
int AIIsOnFrontierOf(ListContext* context);
// Building, ListQueryRef (a force): its frontier mask holds both the
// realm and the frontier bit.
int AIIsInnerFrontierOf(ListContext* context);
// Force, ListQueryRef (a force): a hostile target of the reference.
int AIIsHostileForceOf(ListContext* context);
// Unit, ListQueryRef (a force): commandable and attacking (order 38) a
// force, unit, building or city of the reference's ruler or realm.
int AIIsAttackingForce(ListContext* context);
// Building, ListQueryRef (a force): a usable neighbour building is held by
// the reference's ruler.
int AIBordersForce(ListContext* context);
// Building, ListQueryRef (a building): the reference is one of its
// neighbours.
int AIIsNeighbourOfBuilding(ListContext* context);
