/*
 * Keeps a set of tactics as single bits, with Has and Set splitting a number the same way and
 * ignoring those out of range.
 */
#include "game/world/records/heihou_set.h"

#include <cstring>

#include "game/storage/byte_cursor.h"

void CHeihouSet::Clear() {
    std::memset(bits_, 0, sizeof bits_);
}

bool CHeihouSet::Has(int t) const {
    if (t < 0 || t >= kTacticCount) {
        return false;
    }
    return (bits_[t / 8] >> (t % 8)) & 1;
}

int CHeihouSet::Set(int t, bool on) {
    if (t < 0 || t >= kTacticCount) {
        return 0;
    }
    // Tactic 10 is bit 2 of byte 1, so its mask is 4.
    const uint8_t bit = static_cast<uint8_t>(1u << (t % 8));
    if (on) {
        bits_[t / 8] |= bit;
    } else {
        bits_[t / 8] &= static_cast<uint8_t>(~bit);
    }
    return t / 8;
}

uint8_t CHeihouSet::GetByte(int i) const {
    return (i >= 0 && i < kByteCount) ? bits_[i] : 0;
}

void CHeihouSet::LoadBits(CByteCursor& cursor) {
    ReadBytes(cursor, bits_, sizeof bits_);
}

void CHeihouSet::SaveBits(CByteCursor& cursor) const {
    WriteBytes(cursor, bits_, sizeof bits_);
}

bool operator==(const CHeihouSet& a, const CHeihouSet& b) {
    // Compares whole bytes, so the seven spare bits count as loaded too.
    return std::memcmp(a.bits_, b.bits_, sizeof a.bits_) == 0;
}
