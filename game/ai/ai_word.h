#pragma once
// The computer player's memory between turns: the AI word of force and
// building records (saved with them), read through CParamWord. A force's
// rank and group bits live on its top force; its policy lives in its own
// word. A building's word holds the stationing wants and the threat mark.

#include "game/world/records/param_word.h"

class CGameData;

// Rank priority (bits 0-6), upper group (bit 7), lower group (bit 8) of the
// record's top force; 0 for a record without a valid top force.
int AIGetRankPriority(const CGameData* record);
bool AIIsUpperGroup(const CGameData* record);
bool AIIsLowerGroup(const CGameData* record);
// Bit 24 of the record's own word: a unit whose order aims at the building
// is less than 5 days of march away.
bool AIIsThreatened(const CGameData* record);

// The policy codes of a force's own word (bits 12-15).
enum AIPolicyCode : int {
    kPolicyNone = 0,
    kPolicyDevelopCities = 1,
    kPolicyWarOnForce = 2,
    kPolicyTakeBuilding = 3,
    kPolicyGainArea = 4,
    kPolicyNoFrontier = 5,
    kPolicyDevelopBuildings = 6,
};
inline constexpr int kPolicyCodeCount = 7;

// The record's own word as a value.
inline CParamWord AIWordOf(const CGameData* record) {
    return CParamWord(record->GetParamWord());
}
inline void AIStoreWord(CGameData* record, const CParamWord& word) {
    record->SetParamWord(word.Raw());
}
// The policy code in the record's own word.
inline int AIPolicyCodeOf(const CGameData* record) {
    return AIWordOf(record).GetObjectKind();
}
