#pragma once
// Clamped integer arithmetic, masked bit fields and the one random-number
// generator of the process. Every function is a free function in the global
// namespace, exported from libKelCalc.so under its overloaded name.
//
// "unsigned long" of the original 32-bit interface is uint32_t here: the
// arithmetic of those overloads stays 32-bit on every platform.
//
// The generator keeps one process-wide seed (1 when the library is loaded).
// It is not guarded: call it from one thread only.

#include <cstdint>

#define KELCALC_API __attribute__((visibility("default")))

// Selects the stream of a draw: RANDOM_GLOBAL draws from the global stream,
// every other value makes a keyed draw that depends only on its key and
// leaves the global stream as it was.
enum RANDOM_KIND : int32_t {
    RANDOM_KEYED = 0,
    RANDOM_GLOBAL = 11,
};

// a * b / c with the product taken in 32 bits; 32767 when c is 0. The
// unsigned forms return only the low 16 bits of the quotient.
KELCALC_API int muldiv(int a, int b, int c);
KELCALC_API unsigned short muldiv(unsigned short a, unsigned short b, unsigned short c);
KELCALC_API uint32_t muldiv(uint32_t a, uint32_t b, uint32_t c);

// b percent of a: muldiv(a, b, 100).
KELCALC_API int rmul(int a, int b);
KELCALC_API unsigned short rmul(unsigned short a, unsigned short b);
KELCALC_API uint32_t rmul(uint32_t a, uint32_t b);

// a + b, but never more than limit (no lower bound). The 32-bit sums wrap.
KELCALC_API int limadd(int a, int b, int limit);
KELCALC_API short limadd(short a, short b, short limit);
KELCALC_API unsigned short limadd(unsigned short a, unsigned short b, unsigned short limit);
KELCALC_API uint32_t limadd(uint32_t a, uint32_t b, uint32_t limit);

// a - b when that is above 0, else 0.
KELCALC_API int limsub(int a, int b);
KELCALC_API short limsub(short a, short b);
KELCALC_API unsigned short limsub(unsigned short a, unsigned short b);
KELCALC_API uint32_t limsub(uint32_t a, uint32_t b);

KELCALC_API int min(int a, int b);
KELCALC_API short min(short a, short b);
KELCALC_API unsigned short min(unsigned short a, unsigned short b);
KELCALC_API uint32_t min(uint32_t a, uint32_t b);

KELCALC_API int max(int a, int b);
KELCALC_API short max(short a, short b);
KELCALC_API unsigned short max(unsigned short a, unsigned short b);
KELCALC_API uint32_t max(uint32_t a, uint32_t b);

// min(max(v, lo), hi): hi when lo > hi.
KELCALC_API int minmax(int v, int lo, int hi);
KELCALC_API short minmax(short v, short lo, short hi);
KELCALC_API unsigned short minmax(unsigned short v, unsigned short lo, unsigned short hi);
KELCALC_API uint32_t minmax(uint32_t v, uint32_t lo, uint32_t hi);

// Weighted mean (a * wa + b * wb) / (wa + wb); 0 when the weights sum to 0.
KELCALC_API int kajuu(int a, int wa, int b, int wb);
// floor(sqrt(n)) for n >= 0; 0 for a negative n.
KELCALC_API int sqr(int n);
// Number of decimal digits of n without its sign; 1 for 0.
KELCALC_API int figures(int n);
// a's share of a + b in percent, clamped to 1..100; 50 when a + b = 0 or a = b.
KELCALC_API int rate(int a, int b);
// max(a, b) - min(a, b).
KELCALC_API int calc_nisa(int a, int b);

// The value of the bit field named by mask (a run of adjacent set bits):
// (v & mask) / lowest set bit of mask; 0 when mask is 0.
KELCALC_API int get_bit_data(unsigned short v, unsigned short mask);
KELCALC_API int get_bit_data(uint32_t v, uint32_t mask);
// Writes n, clamped to the field's range, into the field named by mask; the
// other bits keep their values. A zero mask leaves v unchanged.
KELCALC_API void set_bit_data(unsigned short& v, unsigned short mask, int n);
KELCALC_API void set_bit_data(uint32_t& v, uint32_t mask, int n);

// One step of the global stream: 0..32767.
KELCALC_API int game_rand();
KELCALC_API void game_srand(int seed);
// The global seed, without stepping it.
KELCALC_API int game_grand();

// A draw in 0..range-1 (0 without stepping anything when range < 2). With
// RANDOM_GLOBAL it steps the global stream once; any other kind draws from
// the key alone and leaves the global seed as it was.
KELCALC_API int rnd(int range, RANDOM_KIND kind = RANDOM_GLOBAL, int key = 0);
// 1 when rnd(100, kind, key) < percent, else 0; always makes the draw.
KELCALC_API int kakuritsu(int percent, RANDOM_KIND kind = RANDOM_GLOBAL, int key = 0);
