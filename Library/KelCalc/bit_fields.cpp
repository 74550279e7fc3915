// Bit fields named by their mask: a run of adjacent set bits in a word.
#include "Library/KelCalc/KelCalc.h"

namespace {

uint32_t LowestBit(uint32_t mask) {
    // Negation flips the bits above the lowest set one, so only that bit survives: 0x00F0 gives
    // 0x0010.
    return mask & (0u - mask);
}

int FieldValue(uint32_t v, uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    // Dividing shifts the field down: 0x1234 with mask 0x00F0 is 0x30 / 0x10 = 3.
    return static_cast<int>((v & mask) / LowestBit(mask));
}

uint32_t StoreField(uint32_t v, uint32_t mask, int n) {
    // Reading the mask through itself gives the field's maximum: 15 for 0x00F0, so 20 is stored as
    // 15.
    int clamped = min(max(n, 0), FieldValue(mask, mask));
    return (v & ~mask) | (static_cast<uint32_t>(clamped) * LowestBit(mask));
}

}  // namespace

int get_bit_data(unsigned short v, unsigned short mask) {
    return FieldValue(v, mask);
}
int get_bit_data(uint32_t v, uint32_t mask) {
    return FieldValue(v, mask);
}

void set_bit_data(unsigned short& v, unsigned short mask, int n) {
    v = static_cast<unsigned short>(StoreField(v, mask, n));
}

void set_bit_data(uint32_t& v, uint32_t mask, int n) {
    v = StoreField(v, mask, n);
}
