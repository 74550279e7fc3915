// Clamped integer arithmetic. Sums, differences and products that the game
// lets wrap are taken in unsigned 32-bit arithmetic, so that a wrap is a
// defined result rather than undefined behaviour.
#include "Library/KelCalc/KelCalc.h"

namespace {

// Result of all three muldiv overloads for a zero divisor; it fits in 16 bits, so the unsigned
// short form returns it unchanged.
constexpr int kDivideByZero = 0x7FFF;

// Reads the 32 bits as two's complement: 4294967295 becomes -1.
int Wrap(uint32_t v) {
    return static_cast<int>(v);
}

// a / b truncated toward zero; the one quotient that overflows (the
// smallest int by -1) wraps back to itself instead of trapping.
int Divide(int a, int b) {
    // Negating in unsigned gives the ordinary quotient for other values too: 7 by -1 is -7.
    if (b == -1) {
        return Wrap(0u - static_cast<uint32_t>(a));
    }
    // b must not be 0 here; muldiv, kajuu and rate each test their divisor before calling.
    return a / b;
}

// Keeps the low 32 bits of the product: 100000 * 100000 gives 1410065408.
int Product(int a, int b) {
    return Wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace

int muldiv(int a, int b, int c) {
    if (c == 0) {
        return kDivideByZero;
    }
    // The product has already wrapped when it is divided, so muldiv(100000, 100000, 100000) is
    // 14100, not 100000.
    return Divide(Product(a, b), c);
}

unsigned short muldiv(unsigned short a, unsigned short b, unsigned short c) {
    if (c == 0) {
        return kDivideByZero;
    }
    // Without the casts both operands would promote to int, and 65535 * 65535 overflows int; it
    // fits in uint32_t.
    uint32_t product = static_cast<uint32_t>(a) * static_cast<uint32_t>(b);
    // The narrowing drops the high bits: 1000 * 1000 / 10 is 100000, returned as 34464.
    return static_cast<unsigned short>(product / c);
}

uint32_t muldiv(uint32_t a, uint32_t b, uint32_t c) {
    if (c == 0) {
        return kDivideByZero;
    }
    // The mask keeps 16 bits although the return type has 32: muldiv(70000u, 1u, 1u) is 4464.
    return (a * b / c) & 0xFFFFu;
}

int rmul(int a, int b) {
    return muldiv(a, b, 100);
}
unsigned short rmul(unsigned short a, unsigned short b) {
    // The cast selects the unsigned short overload; a plain int 100 would make the call ambiguous.
    return muldiv(a, b, static_cast<unsigned short>(100));
}
uint32_t rmul(uint32_t a, uint32_t b) {
    return muldiv(a, b, 100u);
}

int limadd(int a, int b, int limit) {
    // A sum that wraps negative passes the limit test: 2147483647 + 1 with limit 100 returns
    // -2147483648.
    int sum = Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    return sum < limit ? sum : limit;
}

short limadd(short a, short b, short limit) {
    // Added in int, so 30000 + 10000 is compared as 40000 and gives way to the limit.
    int sum = a + b;
    return static_cast<short>(sum < limit ? sum : limit);
}

unsigned short limadd(unsigned short a, unsigned short b, unsigned short limit) {
    int sum = a + b;
    return static_cast<unsigned short>(sum < limit ? sum : limit);
}

uint32_t limadd(uint32_t a, uint32_t b, uint32_t limit) {
    uint32_t sum = a + b;
    return sum < limit ? sum : limit;
}

int limsub(int a, int b) {
    // A difference too large for int wraps negative and so gives 0, as for 2147483647 and -1.
    int difference = Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    return difference > 0 ? difference : 0;
}

short limsub(short a, short b) {
    // The difference is kept in 16 bits: one that overflows reads as negative.
    short difference = static_cast<short>(a - b);
    return difference > 0 ? difference : static_cast<short>(0);
}

unsigned short limsub(unsigned short a, unsigned short b) {
    // Comparing before subtracting keeps a smaller a from wrapping to a large value.
    return a > b ? static_cast<unsigned short>(a - b) : static_cast<unsigned short>(0);
}

uint32_t limsub(uint32_t a, uint32_t b) {
    return a > b ? a - b : 0u;
}

int min(int a, int b) {
    return a < b ? a : b;
}
short min(short a, short b) {
    return a < b ? a : b;
}
unsigned short min(unsigned short a, unsigned short b) {
    return a < b ? a : b;
}
uint32_t min(uint32_t a, uint32_t b) {
    return a < b ? a : b;
}

int max(int a, int b) {
    return a > b ? a : b;
}
short max(short a, short b) {
    return a > b ? a : b;
}
unsigned short max(unsigned short a, unsigned short b) {
    return a > b ? a : b;
}
uint32_t max(uint32_t a, uint32_t b) {
    return a > b ? a : b;
}

int minmax(int v, int lo, int hi) {
    return min(max(v, lo), hi);
}
short minmax(short v, short lo, short hi) {
    return min(max(v, lo), hi);
}
unsigned short minmax(unsigned short v, unsigned short lo, unsigned short hi) {
    return min(max(v, lo), hi);
}
uint32_t minmax(uint32_t v, uint32_t lo, uint32_t hi) {
    return min(max(v, lo), hi);
}

int kajuu(int a, int wa, int b, int wb) {
    // The sum can be 0 with nonzero weights, such as 5 and -5, so the sum is tested and not each
    // weight.
    int weights = Wrap(static_cast<uint32_t>(wa) + static_cast<uint32_t>(wb));
    if (weights == 0) {
        return 0;
    }
    // For 10 with weight 3 and 20 with weight 1: (30 + 20) / 4 is 12, the fraction dropped.
    int sum = Wrap(static_cast<uint32_t>(Product(a, wa)) + static_cast<uint32_t>(Product(b, wb)));
    return Divide(sum, weights);
}

int sqr(int n) {
    // Zero must leave here: the first Newton step would make e 0 and the next would divide by it.
    if (n <= 0) {
        return 0;
    }
    // A power of two near the root to start from, then Newton steps down.
    int e = 1;
    int m = n;
    // For n = 100 the pair (e, m) runs (1, 100), (2, 50), (4, 25), (8, 12), (16, 6). The e it ends
    // on is never below the floored root, so the steps only have to go down: 16, 11, 10.
    while (e < m) {
        m /= 2;
        e *= 2;
    }
    for (;;) {
        int next = (e + n / e) / 2;
        // Stop at the first step that does not go down. Waiting for two equal values could loop
        // forever: for n = 3 the steps alternate between 1 and 2.
        if (next >= e) {
            return e;
        }
        e = next;
    }
}

int figures(int n) {
    // Negated in unsigned because the smallest int has no positive counterpart; it counts as
    // 2147483648, ten digits.
    uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

int rate(int a, int b) {
    int total = Wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    // The zero total, as for 5 and -5, must be caught before the division.
    if (total == 0 || a == b) {
        return 50;
    }
    // rate(1, 2) is 100 / 3 = 33; rate(1, 1000) divides to 0 and is raised to 1.
    return minmax(Divide(Product(a, 100), total), 1, 100);
}

int calc_nisa(int a, int b) {
    // A gap wider than int wraps negative.
    return Wrap(static_cast<uint32_t>(max(a, b)) - static_cast<uint32_t>(min(a, b)));
}
