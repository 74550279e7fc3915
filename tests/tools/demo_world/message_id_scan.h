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
//
// Each place a message is made with its arguments is read as the calls
// that reach it (message_call_scan.h).

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace demotest {

class SourceIndex;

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

// An expression of the code as written: its file and the function whose
// body holds it (-1 for none), indices into the source index.
struct CodeExpression {
    std::string_view text;
    int file = 0;
    int function = -1;
};

// A message made with its arguments, as one caller makes it: where it is
// made (a formatting call, a WorldMessage written out or braced), the ids
// that reach it from this caller, each record passed, and how many number
// and text slots are given. Where the message's id or arguments are the
// parameters of the function that makes it, each caller of that function
// makes one call of its own, with what it passes there; so does a record of
// any kind (CGameData) that is such a parameter, which its caller names the
// kind of. A record pushed into a list under a condition may be missing: the
// list is one call with every record, and one more without each such
// record, which |leftOut| names. |unreadable| says what the scan could not
// follow; the call is then incomplete.
struct MessageCall {
    int file = 0;
    std::size_t at = 0;
    // The calls its arguments are followed through, innermost first: file
    // and position.
    std::vector<std::pair<int, std::size_t>> callers;
    // The id as the outermost caller writes it, its file, and the ids it
    // is.
    std::string idText;
    int idFile = 0;
    std::set<int> ids;
    std::vector<CodeExpression> records;
    std::vector<CodeExpression> leftOut;
    int numbers = 0;
    int texts = 0;
    std::string unreadable;
};

struct MessageIdScan {
    // Each id in the range with a file that names it.
    std::map<int, std::string> ids;
    // By file, then expression.
    std::vector<ComputedMessageIds> computed;
    // Every message made with its arguments, by caller.
    std::vector<MessageCall> calls;
};

// The message ids in [first, end) the sources hand to the message engine.
MessageIdScan ScanMessageIds(const std::vector<SourceFile>& sources, int first, int end);
// The same over an index of the sources, which the calls' expressions name.
MessageIdScan ScanMessageIds(SourceIndex& index, int first, int end);

}  // namespace demotest
