#pragma once
// A stratagem, one of 7. Its kind is set only when it is loaded: clearing
// leaves the kind as it was.

#include "game/world/game_data.h"

class CSakuryakuData : public CGameData {
public:
    static constexpr int kKind = kKindSakuryaku;

    bool IsValid() const override {
        return GetKind() == kKindSakuryaku && GetIndex() != -1 && !IsEmpty();
    }
};
