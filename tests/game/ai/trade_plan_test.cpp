/*
 * Checks when the plan trades food for a force, in which direction and how much. Each test sets
 * the stock, the market rate or the city flags, calls Start to learn whether there is work and
 * which cities are targets, and, where an amount matters, takes a process from MakeProcess. The
 * class of that process tells a sale from a purchase, and a sale carries a negative amount.
 * Amounts are capped by what the executing officers can handle, so expectations are built from
 * their limit.
 */
#include "game/ai/baibai_plan.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/flow/execution/city_commands.h"
#include "game/flow/execution/command_process.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/game_state.h"
#include "tests/game/ai/sortie_scene.h"

namespace {

// A trades at city 0, whose building 50 borders B; two officers of
// politics 100 serve there. The market gives 10 food for one unit of funds.
class TradeTest : public ::testing::Test, public armytest::SortieScene {
protected:
    TradeTest() {
        // The rate lives in the global game state. GoogleTest constructs the fixture anew for each
        // test, so this puts 10 back after a test that stored another rate.
        GetGameState().marketRate = 10;
        city0->SetCityFlags(CCityData::kFlagTradePermanent, true);
        for (int n = 10; n < 12; ++n) {
            Station(city0, n)->SetAbility(3, 100);
        }
    }
    void SetStock(int funds, int food) {
        a->SetFunds(funds);
        a->SetFood(food);
    }
};

TEST_F(TradeTest, SellsFoodWhenFundsRunShortAndBuysFoodWhenFoodDoes) {
    // The amounts are those before the officers' cap. At rate 10, selling 22,000 of 30,000 food
    // leaves 8,000. Buying 10,000 food costs 1,000 of 3,000 funds and buying 4,000 costs 400 of
    // 2,400, so both purchases leave 2,000 funds.
    struct Case {
        const char* name;
        int funds, food;
        bool starts;
        int sold;    // food
        int bought;  // food
    } cases[] = {
        {"short of funds: sell the surplus", 2400, 30000, true, 22000, 0},
        {"short of food: buy with the funds to spare", 3000, 5000, true, 0, 10000},
        {"funds not below the shortfall: nothing", 4000, 12000, true, 0, 0},
        {"short of funds without food to spare: buy what funds allow", 2400, 8000, true, 0, 4000},
        {"less than 3,000 food's worth: nothing", 2490, 8200, true, 0, 0},
        {"stocked: no start", 5000, 20000, false, 0, 0},
    };
    for (const Case& c : cases) {
        SetStock(c.funds, c.food);
        CAIBaibaiPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start() != 0, c.starts) << c.name;
        if (!c.starts) {
            continue;
        }
        std::unique_ptr<CProcess> process(plan.MakeProcess());
        auto* trade = dynamic_cast<CTradeCommandProcess*>(process.get());
        // Start can report work and the plan still make no trade. The cast gives null when there
        // is no process as well as when it is of another kind.
        if (c.sold == 0 && c.bought == 0) {
            EXPECT_EQ(trade, nullptr) << c.name << ": " << (trade ? trade->GetAmount() : 0);
            continue;
        }
        ASSERT_NE(trade, nullptr) << c.name;
        if (c.sold > 0) {
            ASSERT_NE(dynamic_cast<CBaikyakuProcess*>(trade), nullptr) << c.name;
            EXPECT_EQ(-trade->GetAmount(), std::min(c.sold, GetMaxSale(ExecutingOfficers())))
                << c.name;
        } else {
            ASSERT_NE(dynamic_cast<CKounyuuProcess*>(trade), nullptr) << c.name;
            EXPECT_EQ(trade->GetAmount(), std::min(c.bought, GetMaxPurchase(ExecutingOfficers())))
                << c.name;
        }
    }
}

// The fixture has already stored 10, so the 0 has to be set in the test body. Used as it stands, a
// rate of 0 would value the missing funds at no food at all.
TEST_F(TradeTest, AStoredRateBelowOneTradesAtOneAsTheMarketDoes) {
    // At rate 1 the missing 4,000 funds are worth 4,000 food.
    GetGameState().marketRate = 0;
    SetStock(1000, 30000);
    CAIBaibaiPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    std::unique_ptr<CProcess> process(plan.MakeProcess());
    auto* sale = dynamic_cast<CBaikyakuProcess*>(process.get());
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(-sale->GetAmount(), std::min(4000, GetMaxSale(ExecutingOfficers())));
}

TEST_F(TradeTest, TheOfficersLimitCapsTheAmountEvenBelowThreeThousand) {
    for (int n = 10; n < 12; ++n) {
        GetPersonData(n)->SetAbility(3, 35);
    }
    SetStock(2400, 30000);
    CAIBaibaiPlan plan(nullptr, a);
    ASSERT_EQ(plan.Start(), 1);
    std::unique_ptr<CProcess> process;
    // MakeProcess may return null, so it gets up to 50 tries, with Start run again after each one,
    // the successful one included.
    for (int attempt = 0; attempt < 50 && process == nullptr; ++attempt) {
        process.reset(plan.MakeProcess());
        plan.Start();
    }
    auto* sale = dynamic_cast<CBaikyakuProcess*>(process.get());
    ASSERT_NE(sale, nullptr);
    const int most = GetMaxSale(ExecutingOfficers());
    // A limit of 3,000 or more would prove nothing here. The same stock calls for 22,000 food in
    // the table above, so only the officers can bring the sale below 3,000.
    ASSERT_LT(most, 3000) << "one officer of politics 35 is drawn";
    EXPECT_EQ(-sale->GetAmount(), most);
}

TEST_F(TradeTest, InnerMarketsComeFirstAndEachCityTradesOnce) {
    // City 2 stands alone on row 2: no building of it borders anyone.
    CCityData* city2 = static_cast<CCityData*>(world.AddBuilding(2, a, -1, 0, 2, 5000));
    city2->SetCityFlags(CCityData::kFlagTradePresent, true);
    Station(city2, 20);
    // Borders are cached, so they must be dropped after the new city is placed and before a plan
    // looks at them.
    InvalidateAllAdjacency();
    SetStock(2400, 30000);
    {
        CAIBaibaiPlan plan(nullptr, a);
        // Start answers 1 although two cities are targets: the result is not their count.
        ASSERT_EQ(plan.Start(), 1);
        ASSERT_EQ(plan.GetTargets().GetCount(), 2);
        EXPECT_EQ(plan.GetTargets().GetHead(), city2);
    }
    city2->SetCityFlags(CCityData::kFlagFoodTraded, true);
    {
        CAIBaibaiPlan plan(nullptr, a);
        ASSERT_EQ(plan.Start(), 1);
        EXPECT_EQ(plan.GetTargets().GetCount(), 1);
        EXPECT_EQ(plan.GetTargets().GetHead(), city0);
    }
    city0->SetCityFlags(CCityData::kFlagTradePermanent, false);
    // City 2 still carries its traded flag from above, so taking the market from city 0 leaves no
    // target even though funds are still short.
    CAIBaibaiPlan plan(nullptr, a);
    EXPECT_EQ(plan.Start(), 0) << "no market left";
}

}  // namespace
