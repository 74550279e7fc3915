#pragma once
// The world updates the calendar runs at fixed points of its cycle: every
// turn of ten days (two groups, one after the every-turn events and one at
// the turn's end), at the opening of a month, of a quarter and of a year.
// Each group runs its steps in a fixed order over the world tables; chances
// draw from the global stream, and everything the player sees goes through
// the flow's and the world's services, so the groups also run headless.
// The steps are declared here too, so that each can be run on its own.

class CCityData;
class CForceData;
class CGameData;
class CPersonData;
class CUnitData;

// Defections of surrounded units, salaries, the persons' and the cities'
// turn flags, garrison drill, alliance terms, the coalition counter, the
// market rate, wandering free officers, offers of service, captive escapes.
void RunPerTurnUpdates();

// The acted flags of units and persons, the key-person holder check and the
// standing of every top force.
void RunTurnEndUpdates();

// Free persons founding a force, then garrison rebellions.
void RunMonthlyUpdates();

// Training parties sent and brought back, deaths of old age; then, unless the
// game has ended, the drift of loyalties and relations, population growth,
// taxes and the harvest.
void RunQuarterlyUpdates();

// Waiting persons entering the game.
void RunYearlyUpdates();

// --- Per turn -----------------------------------------------------------------

// Food per unit of funds by month (row 0 is month 1); the market rate of a
// turn is one of its month's five values.
inline constexpr int kMarketRateTable[12][5] = {
    {10, 8, 9, 6, 7},    {9, 8, 6, 5, 7},     {8, 7, 5, 6, 7},      {7, 6, 5, 6, 5},
    {6, 5, 6, 5, 6},     {6, 5, 5, 5, 6},     {15, 13, 11, 14, 12}, {15, 10, 12, 11, 9},
    {14, 10, 12, 11, 9}, {13, 10, 11, 12, 9}, {12, 10, 11, 9, 8},   {11, 8, 7, 10, 9},
};

// Garrisons and deployed units cut off among hostile realms may go over to
// the strongest of them.
void CheckSurroundedDefections();
// The unit goes over to the force with its officers who follow, its stores
// and (a garrison) its building.
void DefectUnit(CUnitData* unit, CForceData* force);
// The acting force seizes a share of the unit's realm's stores.
void SeizeForceStoresOnMap(CUnitData* unit, CForceData* force, bool report, CGameData* square);
// Every force pays its officers' salaries; paid officers may grow more loyal,
// unpaid ones less.
void PayOfficers();
// Free persons staying in a garrison may ask its realm to take them on.
void OfferService();
// At most three captives held in garrisons escape, the ablest tried first.
void EscapeCaptives();

// --- Monthly --------------------------------------------------------------------

// The founder value of a person: a fixed value for the founder keys (500
// down to 486), else his ambition.
int FounderValue(const CPersonData* person);
// A free person with followers nearby founds a force in a city without one
// (at most one a month).
void FoundFreePersonsForce();
// Officers of each garrison may rebel: in a city they break away as a new
// force, elsewhere they leave.
void RunGarrisonRebellions();

// --- Quarterly ------------------------------------------------------------------

// The training places: city number and tactic number of each pair.
struct TrainingPlace {
    int city;
    int tactic;
};
inline constexpr TrainingPlace kTrainingPlaces[9] = {
    {3, 0}, {20, 3}, {0, 6}, {42, 9}, {25, 12}, {36, 15}, {14, 19}, {8, 23}, {17, 27},
};
// Days a training party stays away.
inline constexpr int kTrainingDays = 91;

// A training party from the city is under way.
bool HasTraineeUnderWay(const CCityData* city);
// The player's training cities offer a tactic to officers who may learn it.
void OfferTraining();
// Parties about to come home from training: the trainee learns the tactic.
void FinishTraining();
// The percent chance of the person dying of old age this quarter.
int DeathChance(const CPersonData* person);
void DieOfOldAge();
// Loyalties toward foreign realms move one step toward 50.
void DriftLoyalties();
// Relations between realms move toward their middle band.
void DriftRelations();
// Conscriptable and civil population of every city grow with public order.
void GrowPopulation();
void CollectTaxes();
// Only in month 7.
void CollectHarvest();

// --- Yearly ---------------------------------------------------------------------

// The person's loyalty toward every force as it stands at his debut.
void SetDebutLoyalties(CPersonData* person);
void SetDebutLoyalty(CPersonData* person, CForceData* force);
// Waiting persons whose debut year has come enter the game near a parent or
// relative.
void DebutWaitingPersons();
