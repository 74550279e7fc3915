/*
 * Scans os-release text line by line for a display name, taking the text from the first of two
 * fixed paths that opens.
 */
#include "platform/os_release.h"

#include <fstream>
#include <iterator>

namespace platform {

std::string OsReleaseName(std::string_view osRelease) {
    std::string pretty;
    std::string name;
    while (!osRelease.empty()) {
        const std::size_t end = osRelease.find('\n');
        const std::string_view line = osRelease.substr(0, end);
        // On a last line without a newline, npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        osRelease.remove_prefix(end == std::string_view::npos ? osRelease.size() : end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);
        // The size check keeps a lone quote from matching itself as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        if (key == "PRETTY_NAME") {
            pretty = value;
        } else if (key == "NAME") {
            name = value;
        }
    }
    // An empty PRETTY_NAME counts as absent; of repeated keys, the last one holds.
    return pretty.empty() ? name : pretty;
}

std::string SystemOsReleaseName() {
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file, std::ios::binary);
        // A file that opens ends the search, even if it yields no name.
        if (in) {
            return OsReleaseName(std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    return {};
}

}  // namespace platform
