/*
 * Pins down the results of the KelCalc integer helpers with values worked out by hand, including
 * truncation, wraparound, limits and zero divisors. The tests call the functions directly, and the
 * argument types select the overload: plain literals take the int form, while U16{}, short{} and
 * the u suffix take the others, so dropping one would test a different form. The square root is
 * also swept over ranges of input and checked against its definition. No state is shared, so the
 * tests can run in any order.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "Library/KelCalc/KelCalc.h"

namespace {

using U16 = unsigned short;

TEST(Muldiv, DivisionByZeroGives32767InEveryForm) {
    EXPECT_EQ(muldiv(7, 9, 0), 32767);
    EXPECT_EQ(muldiv(U16{7}, U16{9}, U16{0}), U16{32767});
    EXPECT_EQ(muldiv(7u, 9u, 0u), 32767u);
    EXPECT_EQ(rmul(5, 0), 0);
    // The expected values agree with a * b / 100: 50 * 40 / 100 = 20 and 200 * 150 / 100 = 300.
    EXPECT_EQ(rmul(U16{50}, U16{40}), U16{20});
    EXPECT_EQ(rmul(200u, 150u), 300u);
}

TEST(Muldiv, IntTable) {
    struct Case {
        int a, b, c, expected;
    };
    // 7 * 9 / 2 is 31.5, and both 31 and -31 are expected, so the quotient is cut toward zero
    // instead of rounded down. 40000 * 40000 = 1.6e9 still fits an int.
    const Case cases[] = {
        {7, 9, 2, 31},  {-7, 9, 2, -31},      {7, -9, -2, 31}, {100, 30, 100, 30},
        {0, 5, 3, 0},   {1, 1, 3, 0},         {-1, 1, 3, 0},   {40000, 40000, 40000, 40000},
        {-5, 3, 7, -2}, {32767, 2, 2, 32767},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(muldiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(Muldiv, UnsignedFormsReturnTheLow16BitsOfTheQuotient) {
    // 60000 * 60000 = 3.6e9 still fits an unsigned 32-bit product.
    EXPECT_EQ(muldiv(U16{60000}, U16{60000}, U16{1000}), U16{3600000 & 0xFFFF});
    // The product 120000 needs more than 16 bits, so it has to be formed in a wider type before
    // dividing by 3.
    EXPECT_EQ(muldiv(U16{60000}, U16{2}, U16{3}), U16{40000});
    EXPECT_EQ(muldiv(100000u, 10u, 1u), 1000000u & 0xFFFFu);
    EXPECT_EQ(muldiv(65536u, 1u, 1u), 0u);
    EXPECT_EQ(muldiv(65535u, 1u, 1u), 65535u);
    // The 32-bit product wraps before the division.
    EXPECT_EQ(muldiv(0x10000u, 0x10000u, 1u), 0u);
}

TEST(Muldiv, OverflowingOperandsDoNotTrap) {
    // Outside what the game passes; only a defined result is asked for.
    (void)muldiv(std::numeric_limits<int>::min(), 1, -1);
    (void)muldiv(100000, 100000, 7);
    (void)kajuu(std::numeric_limits<int>::max(), 2, 1, 1);
    (void)rate(std::numeric_limits<int>::max(), 1);
    (void)limsub(std::numeric_limits<int>::min(), 1);
    (void)calc_nisa(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

TEST(Limadd, Table) {
    EXPECT_EQ(limadd(3, 4, 10), 7);
    EXPECT_EQ(limadd(6, 4, 10), 10);     // equal to the limit gives the limit
    EXPECT_EQ(limadd(-50, 4, 10), -46);  // no lower bound
    EXPECT_EQ(limadd(short{30000}, short{30000}, short{32767}), short{32767});
    // The sum is compared before it is narrowed: -60000 is below the limit 0 and then becomes 5536
    // as a short. Narrowing first would give 5536, above the limit, and return 0.
    EXPECT_EQ(limadd(short{-30000}, short{-30000}, short{0}), static_cast<short>(-60000));
    EXPECT_EQ(limadd(U16{60000}, U16{60000}, U16{65535}), U16{65535});
    EXPECT_EQ(limadd(U16{1}, U16{2}, U16{65535}), U16{3});
    EXPECT_EQ(limadd(10u, 20u, 25u), 25u);
    // The 32-bit sums wrap and then compare below the limit.
    EXPECT_EQ(limadd(0xFFFFFFFFu, 2u, 100u), 1u);
    EXPECT_EQ(limadd(std::numeric_limits<int>::max(), 1, 0), std::numeric_limits<int>::min());
}

TEST(Limsub, Table) {
    EXPECT_EQ(limsub(10, 3), 7);
    EXPECT_EQ(limsub(3, 10), 0);
    EXPECT_EQ(limsub(-3, -10), 7);
    EXPECT_EQ(limsub(5, 5), 0);
    EXPECT_EQ(limsub(short{30000}, short{-30000}), short{0});  // 16-bit overflow reads negative
    EXPECT_EQ(limsub(short{100}, short{-100}), short{200});
    EXPECT_EQ(limsub(U16{3}, U16{10}), U16{0});
    EXPECT_EQ(limsub(U16{60000}, U16{1}), U16{59999});
    EXPECT_EQ(limsub(3u, 10u), 0u);
    EXPECT_EQ(limsub(0xFFFFFFFFu, 1u), 0xFFFFFFFEu);
}

TEST(MinMax, EveryFormAndReversedBounds) {
    EXPECT_EQ(min(3, -4), -4);
    EXPECT_EQ(max(3, -4), 3);
    EXPECT_EQ(min(short{-3}, short{4}), short{-3});
    EXPECT_EQ(max(U16{65535}, U16{4}), U16{65535});
    EXPECT_EQ(min(0xFFFFFFFFu, 1u), 1u);  // unsigned compare
    EXPECT_EQ(max(0xFFFFFFFFu, 1u), 0xFFFFFFFFu);
    EXPECT_EQ(minmax(5, 0, 10), 5);
    EXPECT_EQ(minmax(-5, 0, 10), 0);
    EXPECT_EQ(minmax(50, 0, 10), 10);
    EXPECT_EQ(minmax(5, 20, 10), 10);  // lo above hi: hi
    EXPECT_EQ(minmax(short{-5}, short{-3}, short{3}), short{-3});
    EXPECT_EQ(minmax(U16{9}, U16{20}, U16{10}), U16{10});
    EXPECT_EQ(minmax(7u, 1u, 5u), 5u);
}

TEST(Kajuu, WeightedMean) {
    EXPECT_EQ(kajuu(10, 0, 20, 0), 0);
    EXPECT_EQ(kajuu(10, 1, 20, 1), 15);
    EXPECT_EQ(kajuu(10, 2, 20, 1), 13);
    EXPECT_EQ(kajuu(-10, 1, -21, 1), -15);  // truncated toward zero
    EXPECT_EQ(kajuu(10, 1, 30, -1), 0);     // weights cancel
}

TEST(Sqr, Table) {
    struct Case {
        int n, root;
    };
    // 46340 squared is 2147395600, the largest square an int can hold, so one less gives 46339 and
    // the largest int still gives 46340. Negative input gives 0.
    const Case cases[] = {{0, 0},
                          {1, 1},
                          {2, 1},
                          {3, 1},
                          {4, 2},
                          {8, 2},
                          {9, 3},
                          {15, 3},
                          {16, 4},
                          {99, 9},
                          {100, 10},
                          {2147395600, 46340},
                          {2147395599, 46339},
                          {2147483647, 46340},
                          {-5, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(sqr(c.n), c.root) << c.n;
    }
}

TEST(Sqr, FloorOfTheRootAroundEverySquareAndAllSmallValues) {
    for (int n = 0; n <= 70000; ++n) {
        int r = sqr(n);
        ASSERT_LE(static_cast<int64_t>(r) * r, n) << n;
        ASSERT_GT(static_cast<int64_t>(r + 1) * (r + 1), n) << n;
    }
    // r stops at 46340 so that r * r + 1 still fits the int cast. Values this small are exact in a
    // double, which makes the truncated std::sqrt a usable reference.
    for (int64_t r = 2; r <= 46340; ++r) {
        for (int64_t n : {r * r - 1, r * r, r * r + 1}) {
            ASSERT_EQ(sqr(static_cast<int>(n)), static_cast<int>(std::sqrt(static_cast<double>(n))))
                << n;
        }
    }
}

TEST(Figures, Table) {
    EXPECT_EQ(figures(0), 1);
    EXPECT_EQ(figures(9), 1);
    EXPECT_EQ(figures(10), 2);
    EXPECT_EQ(figures(-123), 3);
    EXPECT_EQ(figures(std::numeric_limits<int>::max()), 10);
    // The smallest int has no positive counterpart in int, yet its 10 digits must still be
    // counted.
    EXPECT_EQ(figures(std::numeric_limits<int>::min()), 10);
}

// The values follow 100 * a / (a + b), cut to an integer: 200 / 3 gives 66. A sum of zero gives
// 50, which avoids the division.
TEST(Rate, Table) {
    EXPECT_EQ(rate(0, 0), 50);
    EXPECT_EQ(rate(3, 3), 50);
    EXPECT_EQ(rate(1, 999), 1);  // 0 raised to the floor
    EXPECT_EQ(rate(5, 0), 100);
    EXPECT_EQ(rate(1, 3), 25);
    EXPECT_EQ(rate(2, 1), 66);
    EXPECT_EQ(rate(-5, 5), 50);  // a + b = 0
}

TEST(CalcNisa, IsTheDistance) {
    EXPECT_EQ(calc_nisa(3, 10), 7);
    EXPECT_EQ(calc_nisa(10, 3), 7);
    EXPECT_EQ(calc_nisa(-4, 4), 8);
    EXPECT_EQ(calc_nisa(5, 5), 0);
}

}  // namespace
