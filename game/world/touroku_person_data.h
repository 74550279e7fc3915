#pragma once
// A registered officer: a player-made general kept in the registered-officer
// file, one of 100. It is a person record of its own kind.

#include "game/world/person_data.h"

inline constexpr int kTourokuPersonCount = 100;

class CTourokuPersonData : public CPersonData {
public:
    bool IsValid() const override {
        return GetKind() == kKindTourokuPerson && GetIndex() != -1 && !IsEmpty();
    }
    void Clear() override {
        CPersonData::Clear();
        SetKind(kKindTourokuPerson);
    }
};
