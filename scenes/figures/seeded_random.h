#pragma once
// Cosmetic randomness that does not disturb the game: a draw from the
// game's one random stream under a seed of the caller's, with the stream's
// own seed put back afterwards. The same seed always gives the same draw,
// and the game's sequence is the same whether or not the map draws.

// rnd(n) drawn with the stream seeded by |seed|.
int RandomWithSeed(int seed, int n);

// Seeds the stream for its scope and puts the previous seed back at its
// end. Not re-entrant: nothing else draws from the stream meanwhile.
class SeededRandomScope {
public:
    explicit SeededRandomScope(int seed);
    ~SeededRandomScope();
    SeededRandomScope(const SeededRandomScope&) = delete;
    SeededRandomScope& operator=(const SeededRandomScope&) = delete;

private:
    int saved_;
};
