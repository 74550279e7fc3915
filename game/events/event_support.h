#pragma once
// Operations the events share: the game settings that block them, their
// texts, movies and record changes.

#include <cstdint>
#include <vector>

#include "game/world/records/world_messages.h"

class CForceData;
class CPersonData;

// Game flag n of the game state (the events' progress).
bool IsGameFlagSet(int n);
// The person is valid and rules a realm / is valid and not dead.
bool IsValidRuler(const CPersonData* person);
bool IsLiving(const CPersonData* person);
// The person is valid and serves (status 0..3) in the force's realm.
bool ServesInRealm(const CPersonData* person, const CForceData* force);

// The new game's history setting is the historical one ("史實").
bool IsHistoricalSetting();

// A narration of the message, without a change of music.
void Narrate(const WorldMessage& text, int sound);
// The message spoken by the person (his face, name and force).
void Speak(CPersonData* speaker, const WorldMessage& text, int sound);
// A narration over an event still 0..26.
void NarrateOverEventStill(int still, const WorldMessage& text, int sound);
// Plays the movie (skippable once seen) and marks it seen.
void PlayMovieOnce(int movie);

// Which persons of a realm make message 9054 follow a change of its title
// or rank: any serving person (the sovereignty events ask the list of them,
// which holds the ruler himself) or more than one (the rulers' own events
// count them).
enum class ServingTest { kAnyServing, kBeyondRuler };
// The texts after a change of a force's title or rank: message 9053 and,
// when the test holds, message 9054.
void ShowRankChangeTexts(CForceData* force, ServingTest test);
// The force's realm has serving persons beyond its ruler.
bool HasServingBeyondRuler(const CForceData* force);
// Every serving person of the force's realm but the ruler gains loyalty.
void AddLoyaltyOfServing(CForceData* force, int amount);

// The valid top forces in table order.
std::vector<CForceData*> TopForces();
// The number of areas holding a city the force's ruler does not rule.
int CountAreasNotRuled(const CForceData* force);

// Raises a base ability k (0 leadership, 1 war, 2 intelligence, 3 politics)
// by up to `amount` below the cap of 100, recomputes the abilities and
// reports the raise (messages 7139 and 9730 with the numbers {k, raise, new
// value}); returns the raise, 0 (nothing shown) at the cap.
int RaisePersonAbility(CPersonData* person, int k, int amount);

// A force at an official rank below the highest is due for promotion: at the
// lowest rank as soon as a city lies outside its rule, otherwise when its
// standing reaches the requirement of the next higher rank.
bool IsKanshakuPromotionDue(const CForceData* force);
