#pragma once
// The common shape of the smaller reference records: a record of one fixed
// kind that is valid when it has its kind, an index and is not empty, and
// whose Clear sets its kind again. Like every record it is built with kind 0
// and no index; its loader gives it both.

#include "game/world/game_data.h"

template <int Kind>
class CKindRecord : public CGameData {
public:
    static constexpr int kKind = Kind;

    bool IsValid() const override { return GetKind() == Kind && GetIndex() != -1 && !IsEmpty(); }
    void Clear() override {
        CGameData::Clear();
        SetKind(Kind);
    }
};
