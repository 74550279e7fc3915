// Checks the one-way folder graph of the project.
//
//   check_layers --root DIR     every #include of the source folders against
//                               the table of folder edges in
//                               DIR/docs/CODINGSTYLE.md: "..." and <...> of
//                               the project's folders, and <...> of the
//                               outside libraries the table names
//   check_layers --dot FILE     the target graph written by cmake --graphviz
//                               has no cycle
//   check_layers --names DIR DOC  every path and name the document DIR/DOC
//                               writes in backquotes exists in the tree
//
// Prints each fault on its own line and exits 1 when there is one.
//
// The table: the rows of the style guide's table whose first cell is a
// folder in backquotes; the second cell lists, in backquotes, the folders its
// files may include (besides their own). Folders below them are allowed
// too: an edge allows everything its target may include. A file belongs to
// the longest folder of the table that holds it. A big folder is split into
// subfolders with rows of their own (`game/world/records`), which name the
// subfolders below them; the folder's own row names its subfolders, so an
// edge to the folder reaches all of them. A file in a subfolder without a
// row of a folder that has such rows fails, and so does a file deeper than
// the build takes files from: a row's own folder and one subfolder down,
// only its own folder for a subfolder row. Tests and benchmarks
// (`tests/<folder>`, `bench/<folder>`) are held to the same places for the
// folder they mirror. An outside library is named
// in angle brackets (`<SDL2>`); only the folder whose own row names it may
// include its headers, an edge to that folder does not pass it on.
//
// The names of a document (fenced code blocks aside), by their shape:
//   `game/flow/process/process.h`, `tests/fixtures/`   a path (it holds a '/' or ends
//       in .h, .cpp, .md, .sh, .txt or .cmake): the file or folder exists
//   `CMainmapView`, `platform::ScopedService`  a type (a capital, then a small
//       letter somewhere; namespaces dropped): a header defines it as a
//       class, struct or enum, or names it with `using`
//   `CCommandPhase::OnNotify`, `CKeldDoc::StepProcess()`  a member: a header
//       that defines the type names the member
//   `MakeCommandEntry()`                        a function: a header declares it
//   `kStepFrames`, `WM_LBUTTONUP`               a constant: a header names it
// Anything else (folders without a '/', words, commands) is not checked.
// Headers are every .h of the source folders; comments in them do not count.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

// The texts between pairs of `delimiter` (backquotes, double quotes).
std::vector<std::string> Quoted(const std::string& text, char delimiter = '`') {
    std::vector<std::string> names;
    size_t open = text.find(delimiter);
    while (open != std::string::npos) {
        const size_t close = text.find(delimiter, open + 1);
        if (close == std::string::npos) {
            break;
        }
        names.push_back(text.substr(open + 1, close - open - 1));
        open = text.find(delimiter, close + 1);
    }
    return names;
}

struct Include {
    std::string file;  // "" when the line includes nothing
    bool angled = false;
};

// The file named by an `#include "..."` or `#include <...>` line.
Include IncludedFile(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') {
        return {};
    }
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) {
        return {};
    }
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) {
        return {};
    }
    const bool angled = line[at] == '<';
    const size_t close = line.find(angled ? '>' : '"', at + 1);
    if (close == std::string::npos) {
        return {};
    }
    return {line.substr(at + 1, close - at - 1), angled};
}

// The outside libraries a row may name, and how their headers begin.
const std::map<std::string, std::vector<std::string>>& OutsideLibraries() {
    static const std::map<std::string, std::vector<std::string>> libraries = {
        {"<SDL2>", {"SDL.h", "SDL_", "SDL2/"}},
        {"<FFmpeg>",
         {"libavcodec/", "libavdevice/", "libavfilter/", "libavformat/", "libavutil/",
          "libswresample/", "libswscale/"}},
        {"<FreeType>", {"ft2build.h", "freetype/"}},
        {"<X11>", {"X11/"}},
    };
    return libraries;
}

// The outside library whose header `file` is, or "".
std::string OutsideLibraryOf(const std::string& file) {
    for (const auto& [library, prefixes] : OutsideLibraries()) {
        for (const std::string& prefix : prefixes) {
            if (file.compare(0, prefix.size(), prefix) == 0) {
                return library;
            }
        }
    }
    return "";
}

// The table of the style guide: folder -> folders it may include directly.
bool ReadTable(const fs::path& guide, Graph& edges, std::vector<std::string>& faults) {
    std::ifstream in(guide);
    if (!in) {
        faults.push_back("cannot read " + guide.string());
        return false;
    }
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("<!-- folder edges -->", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) {
            continue;
        }
        if (line.empty() || line[0] != '|') {
            if (!edges.empty()) {
                break;
            }
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|')) {
            cells.push_back(cell);
        }
        if (cells.size() < 2) {
            continue;
        }
        const std::vector<std::string> folder = Quoted(cells[0]);
        if (folder.size() != 1) {
            continue;
        }
        std::set<std::string>& targets = edges[folder[0]];
        for (const std::string& target : Quoted(cells[1])) {
            targets.insert(target);
        }
    }
    if (edges.empty()) {
        faults.push_back(guide.string() + ": no folder table after <!-- folder edges -->");
        return false;
    }
    for (const auto& [folder, targets] : edges) {
        for (const std::string& target : targets) {
            if (target[0] == '<') {
                if (!OutsideLibraries().count(target)) {
                    faults.push_back("table: " + folder + " names " + target +
                                     ", an outside library the check does not know");
                }
                continue;
            }
            if (!edges.count(target)) {
                faults.push_back("table: " + folder + " names " + target +
                                 ", which has no row of its own");
            }
        }
    }
    return faults.empty();
}

// Each cycle found once, as "a -> b -> a".
std::vector<std::string> Cycles(const Graph& graph) {
    std::vector<std::string> cycles;
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        auto it = graph.find(node);
        if (it != graph.end()) {
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    std::string text;
                    auto from = std::find(path.begin(), path.end(), next);
                    for (; from != path.end(); ++from) {
                        text += *from + " -> ";
                    }
                    cycles.push_back(text + next);
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& entry : graph) {
        if (state[entry.first] == 0) {
            visit(entry.first);
        }
    }
    return cycles;
}

std::set<std::string> Reachable(const Graph& graph, const std::string& from) {
    std::set<std::string> seen;
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
        const std::string node = todo.back();
        todo.pop_back();
        auto it = graph.find(node);
        if (it == graph.end()) {
            continue;
        }
        for (const std::string& next : it->second) {
            if (seen.insert(next).second) {
                todo.push_back(next);
            }
        }
    }
    return seen;
}

// The longest folder of the table that holds `path` (relative, '/'), or "".
std::string OwningFolder(const Graph& table, const std::string& path) {
    std::string best;
    for (const auto& entry : table) {
        const std::string& folder = entry.first;
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/' && folder.size() > best.size()) {
            best = folder;
        }
    }
    return best;
}

// Whether a row of the table is a subfolder of `folder`.
bool HasSubfolderRow(const Graph& table, const std::string& folder) {
    for (const auto& entry : table) {
        if (entry.first.size() > folder.size() &&
            entry.first.compare(0, folder.size(), folder) == 0 &&
            entry.first[folder.size()] == '/') {
            return true;
        }
    }
    return false;
}

// Whether `folder` is a subfolder of a bigger folder's library: the row of
// the folder above names it.
bool IsSubfolderRow(const Graph& table, const std::string& folder) {
    const std::string above = fs::path(folder).parent_path().generic_string();
    const auto row = table.find(above);
    return row != table.end() && row->second.count(folder) != 0;
}

// Why the build never sees the file at `path` (relative, '/') of the row
// `folder`, or "". A folder's library takes its own files and those one
// subfolder down, its test program and benchmark the mirrors of these; a
// subfolder with a row of its own is that level, so its files lie in it.
std::string PlaceFault(const Graph& table, const std::string& folder, const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.generic_string() == folder) {
        return "";
    }
    // A folder split into subfolders of its own rows keeps every file in one
    // of them, so a new subfolder cannot slip past.
    if (HasSubfolderRow(table, folder)) {
        return "its folder has no row in the table";
    }
    if (IsSubfolderRow(table, folder)) {
        return "nothing builds a file this deep: " + folder +
               " is a subfolder of its library, which takes only its own files";
    }
    if (parent.parent_path().generic_string() == folder) {
        return "";
    }
    return "nothing builds a file this deep: " + folder +
           " takes its own files and those one subfolder down";
}

// The source folders of the tree: every top-level folder but build trees and
// hidden ones.
std::set<std::string> SourceRoots(const fs::path& root) {
    std::set<std::string> roots;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name[0] != '.' && name.rfind("build", 0) != 0) {
            roots.insert(name);
        }
    }
    return roots;
}

int CheckIncludes(const fs::path& root) {
    std::vector<std::string> faults;
    Graph table;
    if (ReadTable(root / "docs" / "CODINGSTYLE.md", table, faults)) {
        for (const std::string& cycle : Cycles(table)) {
            faults.push_back("table: cycle " + cycle);
        }
    }
    if (!faults.empty()) {
        for (const std::string& fault : faults) {
            std::cout << fault << '\n';
        }
        return 1;
    }
    // A file in a folder without a row fails, so a new folder cannot slip
    // past.
    const std::set<std::string> sourceRoots = SourceRoots(root);
    for (const std::string& top : sourceRoots) {
        for (const auto& file : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = file.path().extension().string();
            if (!file.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
                continue;
            }
            const std::string rel = fs::relative(file.path(), root).generic_string();
            const std::string folder = OwningFolder(table, rel);
            if (folder.empty()) {
                // Tests, benchmarks and fuzz targets sit outside the table,
                // apart from the fixtures they share; a test or benchmark is
                // built with the folder it mirrors, so it lies where that
                // folder's files may.
                if (top == "tests" || top == "bench") {
                    const std::string mirror = rel.substr(top.size() + 1);
                    const std::string mirrored = OwningFolder(table, mirror);
                    const std::string fault =
                        mirrored.empty() ? "" : PlaceFault(table, mirrored, mirror);
                    if (!fault.empty()) {
                        faults.push_back(rel + ": " + fault);
                    }
                } else if (top != "fuzz" && top != "tools") {
                    faults.push_back(rel + ": its folder has no row in the table");
                }
                continue;
            }
            const std::string placeFault = PlaceFault(table, folder, rel);
            if (!placeFault.empty()) {
                faults.push_back(rel + ": " + placeFault);
                continue;
            }
            const std::set<std::string> allowed = Reachable(table, folder);
            const std::set<std::string>& ownRow = table.at(folder);
            std::ifstream in(file.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                const Include include = IncludedFile(line);
                const std::string& included = include.file;
                if (include.angled) {
                    const std::string library = OutsideLibraryOf(included);
                    if (!library.empty()) {
                        if (!ownRow.count(library)) {
                            faults.push_back(rel + ":" + std::to_string(number) + ": " + folder +
                                             " may not include " + included + " (from " + library +
                                             ", which its row does not name)");
                        }
                        continue;
                    }
                    // Angle brackets of the system's headers; a path into the
                    // project's own folders is checked like a quoted one.
                    const size_t slash = included.find('/');
                    if (slash == std::string::npos ||
                        !sourceRoots.count(included.substr(0, slash))) {
                        continue;
                    }
                }
                if (included.find('/') == std::string::npos) {
                    continue;  // a file beside it
                }
                const std::string target = OwningFolder(table, included);
                if (target == folder || allowed.count(target)) {
                    continue;
                }
                faults.push_back(
                    rel + ":" + std::to_string(number) + ": " + folder + " may not include " +
                    included +
                    (target.empty() ? " (a folder outside the table)" : " (from " + target + ")"));
            }
        }
    }
    for (const std::string& fault : faults) {
        std::cout << fault << '\n';
    }
    return faults.empty() ? 0 : 1;
}

// cmake --graphviz writes nodes as `"node3" [ label = "game_world" ...` and
// edges as `"node3" -> "node0"`.
int CheckTargetGraph(const fs::path& dot) {
    std::ifstream in(dot);
    if (!in) {
        std::cout << "cannot read " << dot.string() << '\n';
        return 1;
    }
    std::map<std::string, std::string> labels;
    std::vector<std::pair<std::string, std::string>> edges;
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> quoted = Quoted(line, '"');
        if (quoted.size() >= 2 && line.find("->") != std::string::npos) {
            edges.emplace_back(quoted[0], quoted[1]);
        } else if (quoted.size() >= 2 && line.find("label") != std::string::npos) {
            labels[quoted[0]] = quoted[1];
        }
    }
    Graph graph;
    for (const auto& [from, to] : edges) {
        // gtest_discover_tests makes each test program name itself; that is
        // no cycle between targets.
        if (labels[from] != labels[to]) {
            graph[labels[from]].insert(labels[to]);
        }
    }
    const std::vector<std::string> cycles = Cycles(graph);
    for (const std::string& cycle : cycles) {
        std::cout << "target cycle: " << cycle << '\n';
    }
    return cycles.empty() ? 0 : 1;
}

// --- The names of a document ------------------------------------------------------

bool IsIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifierChar(char c) {
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// An identifier of a line of code.
struct Word {
    std::string text;
    size_t end;  // the index after it
};

std::vector<Word> Words(const std::string& line) {
    std::vector<Word> words;
    size_t at = 0;
    while (at < line.size()) {
        if (!IsIdentifierStart(line[at]) || (at > 0 && IsIdentifierChar(line[at - 1]))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < line.size() && IsIdentifierChar(line[end])) {
            ++end;
        }
        words.push_back({line.substr(at, end - at), end});
        at = end;
    }
    return words;
}

// What the headers of the tree define and name.
struct HeaderIndex {
    // Type -> the headers that define it.
    std::map<std::string, std::set<std::string>> types;
    // Header -> the identifiers of its code.
    std::map<std::string, std::set<std::string>> words;
    // Identifiers followed by '(' somewhere.
    std::set<std::string> called;
    std::set<std::string> all;
};

// Whether the name after class, struct or enum starts a definition: it is
// followed (past `final`) by '{', a single ':' or the end of the line (a
// base list or brace on the next line); a ';' or anything else makes it a
// declaration or a use.
bool DefinesType(const std::string& line, const Word& name) {
    size_t at = line.find_first_not_of(" \t", name.end);
    if (at != std::string::npos && line.compare(at, 5, "final") == 0 &&
        (at + 5 == line.size() || !IsIdentifierChar(line[at + 5]))) {
        at = line.find_first_not_of(" \t", at + 5);
    }
    if (at == std::string::npos || line[at] == '{') {
        return true;
    }
    return line[at] == ':' && (at + 1 == line.size() || line[at + 1] != ':');
}

// The name after class, struct or enum at `at`, past the attributes
// (`[[...]]`, `alignas(...)`, `__attribute__((...))`) before it; empty when
// none follows on the line.
Word TypeNameAfter(const std::string& line, size_t at) {
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos) {
            return {};
        }
        if (line.compare(at, 2, "[[") == 0) {
            const size_t close = line.find("]]", at);
            if (close == std::string::npos) {
                return {};
            }
            at = close + 2;
            continue;
        }
        const bool parenthesised =
            line.compare(at, 7, "alignas") == 0 || line.compare(at, 13, "__attribute__") == 0;
        if (!parenthesised) {
            break;
        }
        at = line.find('(', at);
        int depth = 0;
        while (at != std::string::npos && at < line.size()) {
            depth += line[at] == '(' ? 1 : line[at] == ')' ? -1 : 0;
            ++at;
            if (depth == 0) {
                break;
            }
        }
        if (depth != 0) {
            return {};
        }
    }
    size_t end = at;
    while (end < line.size() && IsIdentifierChar(line[end])) {
        ++end;
    }
    if (end == at || !IsIdentifierStart(line[at])) {
        return {};
    }
    return {line.substr(at, end - at), end};
}

void IndexHeader(const std::string& rel, std::istream& in, HeaderIndex& index) {
    std::set<std::string>& own = index.words[rel];
    std::string line;
    while (std::getline(in, line)) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        const std::vector<Word> words = Words(line);
        for (size_t i = 0; i < words.size(); ++i) {
            const Word& word = words[i];
            own.insert(word.text);
            index.all.insert(word.text);
            const size_t next = line.find_first_not_of(" \t", word.end);
            if (next != std::string::npos && line[next] == '(') {
                index.called.insert(word.text);
            }
            const bool keyword =
                word.text == "class" || word.text == "struct" || word.text == "enum";
            if (keyword) {
                const Word name = TypeNameAfter(line, word.end);
                if (!name.text.empty() && name.text != "class" && DefinesType(line, name)) {
                    index.types[name.text].insert(rel);
                }
            }
            if (word.text == "using" && i + 1 < words.size()) {
                const size_t after = line.find_first_not_of(" \t", words[i + 1].end);
                if (after != std::string::npos && line[after] == '=') {
                    index.types[words[i + 1].text].insert(rel);
                }
            }
        }
    }
}

HeaderIndex IndexHeaders(const fs::path& root) {
    HeaderIndex index;
    for (const std::string& top : SourceRoots(root)) {
        for (const auto& file : fs::recursive_directory_iterator(root / top)) {
            if (file.is_regular_file() && file.path().extension() == ".h") {
                std::ifstream in(file.path());
                IndexHeader(fs::relative(file.path(), root).generic_string(), in, index);
            }
        }
    }
    return index;
}

bool IsPathShaped(const std::string& text) {
    if (text.empty() ||
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                               "0123456789_./-") != std::string::npos) {
        return false;
    }
    if (text.find('/') != std::string::npos) {
        return true;
    }
    for (const char* ext : {".h", ".cpp", ".md", ".sh", ".txt", ".cmake"}) {
        const std::string suffix = ext;
        if (text.size() > suffix.size() &&
            text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

// `a::B::c()` as {"a", "B", "c"}, with `call` set; empty when the text is not
// a name.
std::vector<std::string> NameParts(std::string text, bool& call) {
    call = text.size() > 2 && text.compare(text.size() - 2, 2, "()") == 0;
    if (call) {
        text.resize(text.size() - 2);
    }
    std::vector<std::string> parts;
    size_t at = 0;
    while (true) {
        const size_t sep = text.find("::", at);
        const std::string part = text.substr(at, sep == std::string::npos ? sep : sep - at);
        if (part.empty() || !IsIdentifierStart(part[0]) ||
            !std::all_of(part.begin(), part.end(), IsIdentifierChar)) {
            return {};
        }
        parts.push_back(part);
        if (sep == std::string::npos) {
            return parts;
        }
        at = sep + 2;
    }
}

bool IsTypeShaped(const std::string& name) {
    return name[0] >= 'A' && name[0] <= 'Z' &&
           std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsConstantShaped(const std::string& name) {
    if (name.size() > 1 && name[0] == 'k' && name[1] >= 'A' && name[1] <= 'Z') {
        return true;
    }
    return name[0] >= 'A' && name[0] <= 'Z' &&
           std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The fault of one name in backquotes, or "".
std::string NameFault(const fs::path& root, const HeaderIndex& index, const std::string& text) {
    if (IsPathShaped(text)) {
        return fs::exists(root / text) ? "" : "no such file or folder";
    }
    bool call = false;
    std::vector<std::string> parts = NameParts(text, call);
    // Namespaces are written in small letters.
    while (parts.size() > 1 && parts[0][0] >= 'a' && parts[0][0] <= 'z') {
        parts.erase(parts.begin());
    }
    if (parts.empty() || parts.size() > 2) {
        return "";
    }
    const std::string& name = parts[0];
    if (parts.size() == 2) {
        if (!IsTypeShaped(name)) {
            return "";
        }
        const auto type = index.types.find(name);
        if (type == index.types.end()) {
            return "no header defines " + name;
        }
        for (const std::string& header : type->second) {
            if (index.words.at(header).count(parts[1])) {
                return "";
            }
        }
        return "no header that defines " + name + " names " + parts[1];
    }
    if (call) {
        return index.called.count(name) ? "" : "no header declares " + name + "()";
    }
    if (IsConstantShaped(name)) {
        return index.all.count(name) ? "" : "no header names " + name;
    }
    if (IsTypeShaped(name)) {
        return index.types.count(name) ? "" : "no header defines " + name;
    }
    return "";
}

int CheckNames(const fs::path& root, const std::string& document) {
    std::ifstream in(root / document);
    if (!in) {
        std::cout << "cannot read " << (root / document).string() << '\n';
        return 1;
    }
    const HeaderIndex index = IndexHeaders(root);
    int faults = 0;
    std::string line;
    int number = 0;
    bool fenced = false;
    while (std::getline(in, line)) {
        ++number;
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, 3, "```") == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced) {
            continue;
        }
        for (const std::string& text : Quoted(line)) {
            const std::string fault = NameFault(root, index, text);
            if (!fault.empty()) {
                std::cout << document << ":" << number << ": `" << text << "`: " << fault << '\n';
                ++faults;
            }
        }
    }
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--root") {
        return CheckIncludes(argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "--dot") {
        return CheckTargetGraph(argv[2]);
    }
    if (argc == 4 && std::string(argv[1]) == "--names") {
        return CheckNames(argv[2], argv[3]);
    }
    std::cerr << "usage: check_layers --root DIR | --dot FILE | --names DIR DOC\n";
    return 2;
}
