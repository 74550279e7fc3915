#pragma once
// An index of a body of C++ sources, read without a compiler
// (cpp_code_text.h): each file's code, the files it sees through its
// includes, its function definitions, calls, class bodies, aggregates
// written out and assignments to fields; over all files the named
// constants with the classes they belong to, the structs' data members and
// the functions by name.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tests/tools/demo_world/message_id_scan.h"

namespace demotest {

// Deeper than any chain of names in the code; stops a cycle of assignments.
inline constexpr int kDeepestChain = 16;

// A named constant: "kName".
bool IsConstantName(std::string_view s);

// A function's parameter as written.
struct Parameter {
    std::string_view type;
    std::string_view name;
    bool hasDefault = false;
};

// A function definition: its name, parameters and body.
struct Function {
    int file = 0;
    std::string_view name;
    std::vector<Parameter> parameters;
    std::size_t bodyBegin = 0;  // its {
    std::size_t bodyEnd = 0;    // its }
    bool returnsWorldMessage = false;
    bool variadic = false;
};

// A named constant's definition: its file, the class or struct it belongs
// to (empty at namespace scope) and its value as written.
struct Constant {
    int file = 0;
    std::string_view owner;
    std::string_view expression;
};

// A class or struct body.
struct Scope {
    std::string_view name;
    std::size_t open = 0;
    std::size_t close = 0;
};

// A struct's data members, in order.
struct Struct {
    int file = 0;
    std::vector<std::string_view> fields;
};

// An aggregate written out: its type's name and its braced list.
struct Aggregate {
    std::string_view type;
    std::size_t open = 0;
    bool table = false;  // a list of elements rather than one
};

// A name followed by ( (or WorldMessage by {).
struct CallSite {
    std::string_view name;
    std::size_t open = 0;  // its ( or {
};

// A source file and what it holds.
struct File {
    std::string path;
    std::string code;
    std::vector<std::string> includes;
    std::vector<int> functions;  // by body start
    std::vector<CallSite> calls;
    std::vector<Aggregate> aggregates;
    std::vector<Scope> scopes;
    std::unordered_set<std::string_view> calledOrDeclared;
};

class SourceIndex {
public:
    explicit SourceIndex(const std::vector<SourceFile>& sources);

    // The innermost function whose body holds the position; -1 for none.
    int Enclosing(int f, std::size_t position) const;
    // A definition can be what a call in file |caller| names when both see
    // a header that declares the name (or it is in the caller's own file).
    bool CanCall(int caller, const Function& function);
    // The definitions a constant's name means in a file: those of the class
    // it is qualified with; else those of the file and its own header; else
    // those the file sees; else all (a member reached through a base
    // class's header).
    std::vector<const Constant*> ConstantDefinitions(std::string_view qualified, int f) const;
    // The value of a constant expression: figures and named constants with
    // + - *; none for anything else.
    std::optional<long> ConstantValue(std::string_view e, int f, int depth) const;
    // The two files are one class's: the same folder and name.
    bool SameStem(int a, int b) const;
    // Where an expression of file f's code stands in it; kNoPosition for
    // one the code does not hold.
    std::size_t PositionOf(int f, std::string_view e) const;
    // The function's body, its braces included.
    std::string_view BodyOf(const Function& function) const;
    // The class whose member the function is ("Owner::Name", or the class
    // body that holds it); empty for a free function.
    std::string_view OwnerOf(int function) const;
    // The class and its base classes, nearest first.
    std::vector<std::string_view> ClassAndBases(std::string_view name) const;

    std::vector<File> files;
    // visible[a][b]: file a is b or includes it, directly or not.
    std::vector<std::vector<bool>> visible;
    std::vector<Function> functions;
    std::unordered_map<std::string_view, std::vector<int>> byName;
    std::map<std::string_view, std::vector<Struct>> structs;
    // ".field = value" and "->field = value" (assignments and designated
    // initializers): the file and where the value starts.
    std::unordered_map<std::string_view, std::vector<std::pair<int, std::size_t>>> fieldAssignments;

private:
    void MarkVisible(int from, int file);
    void IndexFile(int f);
    // A definition: a name after a type (or a qualified name) and before
    // its body or a constructor's initializers.
    void IndexFunction(int f, std::size_t nameBegin, std::size_t open);
    // A declaration's parameters given defaults ("int sound = kX"), which
    // its definition need not repeat for its callers to leave them out.
    void IndexDeclaredDefaults(std::string_view name, std::string_view list);
    void ApplyDeclaredDefaults();
    // kName = value, kName[] = {...}, kName{...}, and enumerators.
    void IndexConstants(int f);
    // Class and struct bodies, and the data members of structs.
    void IndexStructs(int f);
    // The class or struct whose body holds the position; empty for none.
    std::string_view OwnerAt(int f, std::size_t position) const;
    // The data members one declaration of a struct's body adds.
    static void AddFields(std::string_view declaration, Struct& shape);
    // Objects and tables written as braced lists after a declared name:
    // "Type name = {...}", "Type name[] = {...}", "Type name{...}" and the
    // standard containers' "std::array<Type, n> name = {...}".
    void IndexAggregates(int f);
    void IndexFieldAssignments(int f);

    std::unordered_map<std::string, int> paths_;
    // By function name, the defaults of each declaration that gives some.
    std::unordered_map<std::string_view, std::vector<std::vector<bool>>> declaredDefaults_;
    std::unordered_map<std::string_view, std::vector<Constant>> constants_;
    std::map<std::pair<int, const Function*>, bool> reachable_;
};

}  // namespace demotest
