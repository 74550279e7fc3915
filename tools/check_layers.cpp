// Checks the one-way folder graph of the project.
//
//   check_layers --root DIR     every #include of the source folders against
//                               the table of folder edges in
//                               DIR/docs/CODINGSTYLE.md: "..." and <...> of
//                               the project's folders, and <...> of the
//                               outside libraries the table names
//   check_layers --dot FILE     the target graph written by cmake --graphviz
//                               has no cycle
//
// Prints each fault on its own line and exits 1 when there is one.
//
// The table: the rows of the style guide's table whose first cell is a
// folder in backquotes; the second cell lists, in backquotes, the folders its
// files may include (besides their own). Folders below them are allowed
// too: an edge allows everything its target may include. A file belongs to
// the longest folder of the table that holds it. An outside library is named
// in angle brackets (`<SDL2>`); only the folder whose own row names it may
// include its headers, an edge to that folder does not pass it on.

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
    // Every top-level folder but build trees and hidden ones: a file in a
    // folder without a row fails, so a new folder cannot slip past.
    std::set<std::string> sourceRoots;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name[0] != '.' && name.rfind("build", 0) != 0) {
            sourceRoots.insert(name);
        }
    }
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
                // apart from the fixtures they share.
                if (top != "tests" && top != "bench" && top != "fuzz" && top != "tools") {
                    faults.push_back(rel + ": its folder has no row in the table");
                }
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--root") {
        return CheckIncludes(argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "--dot") {
        return CheckTargetGraph(argv[2]);
    }
    std::cerr << "usage: check_layers --root DIR | --dot FILE\n";
    return 2;
}
