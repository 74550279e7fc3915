#pragma once
// A value wrapper over a copy of a record's packed parameter word. Fields
// are read and written through the arithmetic library's bit-field functions,
// so every write is clamped to its field. The word can also hold a reference
// to a force, a city or regional building, or an area (kind and number + 1).
// The fields overlap: each record and plan reads the word through its own
// layout.

#include <cstdint>

#include "game/world/records/game_data.h"

class CAreaData;
class CChiikiBuildingData;
class CForceData;

class CParamWord {
public:
    // Object kinds of the reference.
    enum ObjectKind { kObjectNone = 0, kObjectForce = 2, kObjectBuilding = 3, kObjectArea = 4 };

    explicit CParamWord(uint32_t raw = 0) : word_(raw) {}
    uint32_t Raw() const { return word_; }

    int GetCode() const;
    void SetCode(int v);
    int GetLowValue() const;
    void SetLowValue(int v);
    int GetFlag7() const;
    void SetFlag7(bool on);
    int GetFlag8() const;
    void SetFlag8(bool on);
    int GetFlag11() const;
    void SetFlag11(bool on);
    int GetFlag24() const;
    void SetFlag24(bool on);
    int GetByte2() const;
    void SetByte2(int v);
    // In funds: units of 2,500.
    int GetAmount() const;
    // Rounded up to units of 2,500, at most 150,000.
    void SetAmount(int amount);

    int GetObjectKind() const;
    // Kind into bits 12..15, index + 1 (0 for a negative index) into bits
    // 16..27.
    void SetObjectRef(int kind, int index);
    CForceData* GetForce() const;
    CChiikiBuildingData* GetBuilding() const;
    CAreaData* GetArea() const;
    // The top force of a valid force; anything else clears the reference.
    void SetForceRef(const CForceData* force);
    void SetBuildingRef(const CChiikiBuildingData* building);
    void SetAreaRef(const CAreaData* area);
    // The typed id of the referenced force, building or area; -1 for none.
    TypedId GetObjectTypedId() const;

private:
    int Field(uint32_t mask) const;
    void SetField(uint32_t mask, int v);
    int ObjectNumber() const;

    uint32_t word_;
};
