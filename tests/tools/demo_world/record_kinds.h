#pragma once
// The kinds of record an argument of a message may be, read from the types
// its code declares: a parameter, a local variable (an auto one through
// what it is given), a member, a field of another record, what a function
// returns, an element of a table, a cast. The kinds are the letters the
// demo texts name their slots with ("p" a person, "f" a force, "u" a unit,
// "b" a building, "i" an item, "t" a tactic, "x" a building type, "s" a
// stratagem, "a" an area); a record the engine files in no slot has none.
// A record declared as one of any kind (CGameData) is read through what it
// is given: its value, what the function called returns (a table's
// functions for a call through a field), the records of a typed list's
// table (its head, an element of a range for); where nothing names one,
// its kind is unreadable: it may be one its text cannot name. A parameter
// of any kind is followed to its callers by the call scan
// (message_call_scan.h).

#include <string>

#include "tests/tools/demo_world/cpp_source_index.h"

namespace demotest {

struct RecordKinds {
    std::string letters;
    // What could not be read; the letters are then empty.
    std::string unreadable;
};

RecordKinds KindsOf(const SourceIndex& index, const CodeExpression& record);

}  // namespace demotest
