/*
 * Fills a stratagem from its scenario record and answers parameter queries about it. The record
 * holds no name: the name is looked up among the tactics at each query, so the tactic table must
 * be loaded by then.
 */
#include "game/world/records/sakuryaku_data.h"

#include <string>

#include "game/storage/byte_cursor.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Stratagem i uses the name of tactic i + 35.
constexpr int kFirstStratagemTactic = 35;

}  // namespace

void CSakuryakuData::Clear() {
    CGameData::Clear();
    for (int& v : values_) {
        v = 0;
    }
}

void CSakuryakuData::Load(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    ReadU16(cursor);  // the record number; the index is the table position
    for (int& v : values_) {
        v = ReadU16(cursor);
    }
}

std::string CSakuryakuData::TacticNameText() const {
    const CHeihouData* tactic = GetHeihouData(GetIndex() + kFirstStratagemTactic);
    return IsValidData(tactic) ? tactic->Name() : std::string();
}

int CSakuryakuData::GetParam(int code) const {
    return code == 0 || code == 1 ? GetIndex() : 0;
}

int CSakuryakuData::GetParamText(std::string& text, int code) const {
    if (code == 0 || code == 1) {
        text = std::to_string(GetIndex());
        return 1;
    }
    // The answer is 1 even when the tactic is not valid and the text comes back empty; GetParam
    // has no number for this code and gives 0.
    if (code == 2) {
        text = TacticNameText();
        return 1;
    }
    return 0;
}
