#pragma once
// The message ids a body of C++ sources hands to the message engine, found
// by following each id back from where it is formatted to where it is
// written. The places a message is formatted: the formatting functions, a
// WorldMessage (built, returned, held in a field or passed as a parameter),
// and every function whose integer parameter reaches one of these (found
// over and over until no new one turns up). From there an id is followed
// through literals, named constants and enumerators of the file or the
// headers it includes, the file's own macros, conditional choices, a base
// plus or minus a constant, local variables and members and what is
// assigned to them, constant tables and the fields of struct tables, and
// functions without arguments that return one.
//
// A base plus a figure worked out at run time ("kFirst + side") is a message
// the code computes: the scan reports the expression, where it is and its
// bases, and counts the bases among the ids.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace demotest {

// A source file: its path from the source root and its text.
struct SourceFile {
    std::string path;
    std::string text;
};

struct ComputedMessageIds {
    std::string where;
    std::string expression;
    std::set<int> bases;
};

struct MessageIdScan {
    // Each id in the range with a file that names it.
    std::map<int, std::string> ids;
    // By file, then expression.
    std::vector<ComputedMessageIds> computed;
};

// The message ids in [first, end) the sources hand to the message engine.
MessageIdScan ScanMessageIds(const std::vector<SourceFile>& sources, int first, int end);

}  // namespace demotest
