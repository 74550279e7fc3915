#include "game/flow/process/goods_bundle.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"

namespace {

CGoodsBundle Goods(int gold, int food, int troops) {
    CGoodsBundle goods;
    goods.Set(gold, food, troops, nullptr);
    return goods;
}

void ExpectGoods(const CGoodsBundle& goods, int gold, int food, int troops) {
    EXPECT_EQ(goods.GetGold(), gold);
    EXPECT_EQ(goods.GetFood(), food);
    EXPECT_EQ(goods.GetTroops(), troops);
}

TEST(ScaleValue, MultipliesBeforeDividingExceptForLargeValuesAndNeverWraps) {
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {20000, 3, 1, 60000},             // divided first: 1 < 20000 / 10000
        {5, 3, 0, 32767},                 // by zero
        {30001, 3, 2, 45000},             // divided first, as the game always did
        {19999, 3, 2, 29998},             // multiplied first
        {100000, 100000, 20, 500000000},  // the product needs 64 bits
        {2000000000, 3, 2, INT_MAX},      // held to the int range
        {-2000000000, 3, 1, INT_MIN},
        {7, -3, 2, -10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleValue(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(GoodsBundle, SumsAreHeldToTheLimitsAndDifferencesToZero) {
    CGoodsBundle goods;
    goods.Add(Goods(900000, 900000, 50000), Goods(900000, 10, 50000));
    ExpectGoods(goods, 1000000, 900010, 60000);
    goods.SubtractFrom(Goods(2000000, 10, 1));
    ExpectGoods(goods, 0, 900000, 59999);
    goods.Subtract(Goods(5, 5, 5), Goods(6, 5, 4));
    ExpectGoods(goods, 0, 0, 1);
    // Sums beyond the int range reach the limits instead of wrapping below them.
    goods.Add(Goods(INT_MAX, 2000000000, INT_MAX), Goods(1, 2000000000, INT_MAX));
    ExpectGoods(goods, 1000000, 1000000, 60000);
}

TEST(GoodsBundle, MaxClampAndScaleWorkOnEachValue) {
    CGoodsBundle goods;
    goods.MaxWith(Goods(-5, 3, 10), 0);
    ExpectGoods(goods, 0, 3, 10);
    goods.Clamp(Goods(50, 50, 50), Goods(0, 60, 0), Goods(40, 100, 100));
    ExpectGoods(goods, 40, 60, 50);
    goods.ScaleBy(3, 2);
    ExpectGoods(goods, 60, 90, 75);
    CGoodsBundle scaled;
    scaled.Scale(goods, 1, 0);
    ExpectGoods(scaled, 32767, 32767, 32767);
}

TEST(GoodsBundle, AnItemAloneIsNotEmpty) {
    fixtures::SmallWorld world;
    EXPECT_TRUE(Goods(0, -1, 0).IsEmpty());
    EXPECT_FALSE(Goods(0, 0, 1).IsEmpty());
    CItemData* item = GetItemData(3);
    item->SetIndex(3);
    item->SetState(CItemData::kStateAtPlace);
    CGoodsBundle goods;
    goods.Set(0, 0, 0, item);
    EXPECT_FALSE(goods.IsEmpty());
    goods.AddFrom(Goods(1, 1, 1));
    EXPECT_EQ(goods.GetItem(), item);
    goods.Clear();
    EXPECT_TRUE(goods.IsEmpty());
}

TEST(GoodsBundle, TakesTheForceStoresAndKeepsTheRest) {
    // The shared diplomacy store outlives a test; a gift run before this
    // one may have left goods in it.
    DiplomacyGoods().Clear();
    fixtures::SmallWorld world;
    CForceData* force = world.AddForce(0, world.AddPerson(1, kStatusRuler));
    force->SetFunds(1200);
    force->SetFood(3400);
    CGoodsBundle goods = Goods(1, 2, 3);
    goods.TakeFromForce(*force);
    ExpectGoods(goods, 1200, 3400, 3);
    CGoodsBundle copy;
    copy.Assign(goods);
    ExpectGoods(copy, 1200, 3400, 3);
    ExpectGoods(DiplomacyGoods(), 0, 0, 0);
}

}  // namespace
