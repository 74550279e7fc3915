/*
 * Checks and clamps numbers at the edge of the records: size before a read, range after it, and
 * sums before they are narrowed to int. Mended values are counted for the whole run, so a loader
 * compares the count before and after.
 */
#include "game/world/records/value_ranges.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/storage/byte_cursor.h"
#include "platform/diagnostics.h"

namespace {

uint64_t g_mendedValues = 0;

}  // namespace

// Success reads nothing and leaves the cursor where it was; surplus bytes are allowed.
bool HasWholeRecord(CByteCursor& cursor, size_t size) {
    if (cursor.Ok() && cursor.Remaining() >= size) {
        return true;
    }
    if (cursor.Ok()) {
        cursor.Skip(cursor.Remaining() + 1);  // fails the cursor
    }
    return false;
}

// Needs low <= high. With 0..100, 130 becomes 100 and -5 becomes 0.
int LoadedInRange(int64_t value, int low, int high, std::string_view field) {
    if (value >= low && value <= high) {
        return static_cast<int>(value);
    }
    const int held = static_cast<int>(std::clamp<int64_t>(value, low, high));
    ++g_mendedValues;
    platform::ReportWarning("load", std::string(field) + " " + std::to_string(value) +
                                        " is outside " + std::to_string(low) + ".." +
                                        std::to_string(high) + "; " + std::to_string(held) +
                                        " is kept");
    return held;
}

uint64_t MendedValueCount() {
    return g_mendedValues;
}

// A sum of 3000000000 gives 2147483647 where a plain cast would turn negative.
int SaturatedInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}
