#pragma once
// The set of the 41 tactics that a person knows, a force grants, or a city,
// regional building or fixed-building type can use. Six bytes of bits:
// tactic t is bit (t mod 8) of byte t / 8; the seven bits above tactic 40
// are never touched. Its owners load and save the six bytes inside their
// own records.

#include <cstdint>

class CByteCursor;

class CHeihouSet {
public:
    static constexpr int kTacticCount = 41;
    static constexpr int kByteCount = 6;

    CHeihouSet() = default;
    virtual ~CHeihouSet() = default;
    CHeihouSet(const CHeihouSet&) = default;
    CHeihouSet& operator=(const CHeihouSet&) = default;

    void Clear();
    // Bit t; false for t outside 0..40.
    bool Has(int t) const;
    // Sets or clears bit t; returns the byte number of the bit (0..5), and
    // 0 without any change for t outside 0..40.
    int Set(int t, bool on);
    // Byte i for i in 0..5, else 0.
    uint8_t GetByte(int i) const;
    void Assign(const CHeihouSet& other) { *this = other; }

    // The six bytes at the cursor.
    void LoadBits(CByteCursor& cursor);
    void SaveBits(CByteCursor& cursor) const;

    friend bool operator==(const CHeihouSet& a, const CHeihouSet& b);

private:
    uint8_t bits_[kByteCount] = {};
};
