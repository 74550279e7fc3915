/*
 * Reads the rank and group bits from the word of a record's top force, and the threat bit from the
 * record's own word.
 */
#include "game/ai/ai_word.h"

#include "game/world/records/game_data.h"

namespace {

CParamWord TopWord(const CGameData* record) {
    const CGameData* top = IsValidData(record) ? record->GetTopForce() : nullptr;
    // The default word reads as 0, so callers need no check.
    return IsValidData(top) ? AIWordOf(top) : CParamWord();
}

}  // namespace

int AIGetRankPriority(const CGameData* record) {
    return TopWord(record).GetLowValue();
}

bool AIIsUpperGroup(const CGameData* record) {
    return TopWord(record).GetFlag7() != 0;
}

bool AIIsLowerGroup(const CGameData* record) {
    return TopWord(record).GetFlag8() != 0;
}

bool AIIsThreatened(const CGameData* record) {
    return IsValidData(record) && AIWordOf(record).GetFlag24() != 0;
}
