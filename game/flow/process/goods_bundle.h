#pragma once
// The goods of a gift, a request or an exchange between forces: funds, food,
// soldiers and one item. The diplomacy commands keep the terms of the one
// being executed in a single global bundle.

#include <cstdint>

class CForceData;
class CItemData;

// a * b / c, taken in 64 bits and held to the int range: 32767 when c is 0.
// When a is more than 10000 times a positive c, a is divided by c first, so
// the remainder of that division is dropped before the multiplication.
int ScaleValue(int a, int b, int c);

class CGoodsBundle {
public:
    static constexpr int kMaxGold = 1000000;
    static constexpr int kMaxFood = 1000000;
    static constexpr int kMaxTroops = 60000;

    void Clear() { Set(0, 0, 0, nullptr); }
    void Set(int gold, int food, int troops, CItemData* item);
    void Assign(const CGoodsBundle& other) { *this = other; }

    // Sums (taken in 64 bits, so they never wrap) held to the limits; the
    // item stays.
    void Add(const CGoodsBundle& a, const CGoodsBundle& b);
    void AddFrom(const CGoodsBundle& other) { Add(*this, other); }
    // Differences, never below 0; the item stays.
    void Subtract(const CGoodsBundle& a, const CGoodsBundle& b);
    void SubtractFrom(const CGoodsBundle& other) { Subtract(*this, other); }
    // Each value becomes max(other's value, v).
    void MaxWith(const CGoodsBundle& other, int v);
    // Each value becomes v's value held within lo's and hi's.
    void Clamp(const CGoodsBundle& v, const CGoodsBundle& lo, const CGoodsBundle& hi);
    // No goods above 0 and no valid item.
    bool IsEmpty() const;
    // Each value becomes ScaleValue(other's value, b, c).
    void Scale(const CGoodsBundle& other, int b, int c);
    void ScaleBy(int b, int c) { Scale(*this, b, c); }
    // Gold and food become the force's funds and food.
    void TakeFromForce(const CForceData& force);

    int GetGold() const { return gold_; }
    int GetFood() const { return food_; }
    int GetTroops() const { return troops_; }
    CItemData* GetItem() const { return item_; }

private:
    int32_t gold_ = 0;
    int32_t food_ = 0;
    int32_t troops_ = 0;
    CItemData* item_ = nullptr;
};

// The terms of the diplomacy command being executed; empty at start.
CGoodsBundle& DiplomacyGoods();
