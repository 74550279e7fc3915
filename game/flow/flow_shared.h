#pragma once
// Numbers and small tests that several files of the game flow use alike:
// the ability indexes, the message windows' positions, the message ids two
// processes speak, the tactics and formations the stratagems check, and the
// player's side of a record.

#include <cstdint>
#include <vector>

#include "game/world/data_list.h"

class CChiikiBuildingData;
class CForceData;
class CGameData;
class CKeldDataList;
class CMapObjectData;
class CPersonData;
class CUnitData;
class CUnitList;

// A person's abilities, the index of CPersonData::GetAbility.
inline constexpr int kLeadership = 0;
inline constexpr int kWar = 1;
inline constexpr int kIntelligence = 2;
inline constexpr int kPolitics = 3;

// Where the narrations of a diplomatic or personnel outcome stand: a gain,
// a loss, good news and bad news.
inline constexpr int kGainPosition = 5;
inline constexpr int kLossPosition = 6;
inline constexpr int kGoodNewsPosition = 8;
inline constexpr int kBadNewsPosition = 9;

// The relation a force loses with the ruler who refuses its envoy.
inline constexpr int kRefusalCost = 5;
// The envoy's thanks when his gift or terms are taken, and his regrets.
inline constexpr std::uint32_t kThanks = 6285;
inline constexpr std::uint32_t kRegrets = 6307;
// The strategist's line before a request or a prisoner's return.
inline constexpr std::uint32_t kStrategistLine = 7235;

// A garrison in this state (or its place engaged) cannot be worked on.
inline constexpr int kBlockedGarrisonState = 6;
inline constexpr int kMaxMorale = 100;
// The personality that holds back.
inline constexpr int kCautious = 3;
// The person who speaks for a unit without a commander.
inline constexpr int kStandInKey = 670;
// The item parameter that holds its grade.
inline constexpr int kItemGradeParam = 8;
// The fixed-building class of the stone sentinels.
inline constexpr int kStoneSentinelClass = 10;
// The still of a garrison or unit that changes sides.
inline constexpr int kDefectionStill = 26;

// The tactic that sees through deceptions (and guards an area), and the
// formations that shield a unit from them (and lie in ambush).
inline constexpr int kCounterTactic = 22;
inline constexpr int kGuardTactic = 22;
inline constexpr int kShieldingFormation = 7;
inline constexpr int kAmbushFormation = 7;
// The formation a unit stands in when it has none of its own.
inline constexpr int kDefaultFormation = 27;
// The formations of units on water.
inline constexpr int kFirstWaterFormation = 20;
inline constexpr int kLastWaterFormation = 26;
// The tactics' log lines: the pair that holds an ambush, the damage dealt
// and the guard's officer who stopped it.
inline constexpr std::uint32_t kAmbushHoldsPair = 10454;
inline constexpr std::uint32_t kDamageLog = 9793;
inline constexpr std::uint32_t kGuardedLog = 9829;

constexpr bool IsWaterFormation(int index) {
    return index >= kFirstWaterFormation && index <= kLastWaterFormation;
}

// Valid and controlled by a player (the record's own force).
bool IsPlayerControlledForce(const CGameData* record);
// Valid and of a player's realm (the record's top force).
bool IsPlayerRealm(const CGameData* record);
// A regional building or city; false for null.
bool IsPlace(const CMapObjectData* object);
// The force's colour; 0 for an invalid force.
int ColourOf(const CForceData* force);
// The best intelligence among the unit's officers.
int BestIntelligence(const CUnitData* unit);
// The home building of the list's first person; null without one.
CChiikiBuildingData* HomeOfFirst(const CKeldDataList& officers);
// The speaker says the message, when he is valid.
void Say(std::uint32_t id, std::vector<const CGameData*> records, CPersonData* speaker);
// The units of the unit table the predicate accepts.
CUnitList SelectUnits(ListPredicate predicate);
