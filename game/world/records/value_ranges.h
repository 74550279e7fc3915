#pragma once
// The ranges of the counts the records hold, kept when a damaged scenario or
// save is loaded and when counts are summed over many records.

#include <cstddef>
#include <cstdint>
#include <string_view>

class CByteCursor;

// True when the cursor is sound and holds `size` more bytes. Otherwise the
// cursor is failed and the loader must leave its record as it was: a record
// shorter than its layout is refused before any of it is read.
bool HasWholeRecord(CByteCursor& cursor, size_t size);

// A count read from a file (a 32-bit word read as signed) held to
// low..high; a value outside is reported on the diagnostics channel.
int LoadedInRange(int64_t value, int low, int high, std::string_view field);
// How many values LoadedInRange has held to their ranges in this run: a
// load that raised it had to mend the file it read.
uint64_t MendedValueCount();

// A sum taken in 64 bits, held to the int range.
int SaturatedInt(int64_t value);
