#include "game/flow/process/goods_bundle.h"

#include <algorithm>
#include <limits>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"

namespace {

// What a scaling by zero gives, as the game's multiply-then-divide does.
constexpr int kScaledByZero = 32767;
// Above this many times the divisor the value is divided first.
constexpr int kDivideFirstRatio = 10000;

// a + b held to the cap; the sum is taken in 64 bits so that it never
// wraps before it is compared.
int AddCapped(int a, int b, int cap) {
    return static_cast<int>(
        std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int>::min(), cap));
}

}  // namespace

int ScaleValue(int a, int b, int c) {
    if (c == 0) {
        return kScaledByZero;
    }
    // Large values are divided first, as the game always did; both ways are
    // taken in 64 bits and held to the int range so that nothing wraps.
    const int64_t scaled = c > 0 && c < a / kDivideFirstRatio ? static_cast<int64_t>(b) * (a / c)
                                                              : static_cast<int64_t>(a) * b / c;
    return static_cast<int>(std::clamp<int64_t>(scaled, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

void CGoodsBundle::Set(int gold, int food, int troops, CItemData* item) {
    gold_ = gold;
    food_ = food;
    troops_ = troops;
    item_ = item;
}

void CGoodsBundle::Add(const CGoodsBundle& a, const CGoodsBundle& b) {
    gold_ = AddCapped(a.gold_, b.gold_, kMaxGold);
    food_ = AddCapped(a.food_, b.food_, kMaxFood);
    troops_ = AddCapped(a.troops_, b.troops_, kMaxTroops);
}

void CGoodsBundle::Subtract(const CGoodsBundle& a, const CGoodsBundle& b) {
    gold_ = limsub(a.gold_, b.gold_);
    food_ = limsub(a.food_, b.food_);
    troops_ = limsub(a.troops_, b.troops_);
}

void CGoodsBundle::MaxWith(const CGoodsBundle& other, int v) {
    gold_ = std::max(other.gold_, v);
    food_ = std::max(other.food_, v);
    troops_ = std::max(other.troops_, v);
}

void CGoodsBundle::Clamp(const CGoodsBundle& v, const CGoodsBundle& lo, const CGoodsBundle& hi) {
    gold_ = minmax(v.gold_, lo.gold_, hi.gold_);
    food_ = minmax(v.food_, lo.food_, hi.food_);
    troops_ = minmax(v.troops_, lo.troops_, hi.troops_);
}

bool CGoodsBundle::IsEmpty() const {
    return gold_ <= 0 && food_ <= 0 && troops_ <= 0 && !IsValidData(item_);
}

void CGoodsBundle::Scale(const CGoodsBundle& other, int b, int c) {
    gold_ = ScaleValue(other.gold_, b, c);
    food_ = ScaleValue(other.food_, b, c);
    troops_ = ScaleValue(other.troops_, b, c);
}

void CGoodsBundle::TakeFromForce(const CForceData& force) {
    gold_ = force.GetFunds();
    food_ = force.GetFood();
}

CGoodsBundle& DiplomacyGoods() {
    static CGoodsBundle goods;
    return goods;
}
