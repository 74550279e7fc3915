/*
 * Finds the file that a code page 950 name means on a case-sensitive file system. The name's
 * backslashes become slashes, the result is converted to UTF-8, and its components are then
 * followed one folder at a time, with the folder listed only where the exact spelling is missing.
 * The steps must run in that order, since lead bytes can be told apart only before the conversion.
 * Two small helpers adjust the slashes of a path in place.
 */
#include "platform/file_lookup.h"

#include <system_error>
#include <vector>

#include "platform/codepage950.h"
#include "platform/error_out.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

unsigned char Fold(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// ASCII letters match in either case; every byte of a UTF-8 character is
// 0x80 or above and matches only exactly.
bool SameUtf8NameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Empty and "." parts are dropped, so "Sub//./a.bmp" gives "Sub" and "a.bmp", and an empty name
// gives no parts at all.
std::vector<std::string_view> Components(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view part = name.substr(start, end - start);
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::string ToFolderSeparators(std::string_view name) {
    std::string out(name);
    for (size_t i = 0; i < out.size(); ++i) {
        if (IsLeadByte(out[i])) {
            // Steps over the second byte of the character: in A4 5C 5C the first 5C stays and the
            // next one becomes '/'.
            ++i;
        } else if (out[i] == '\\') {
            out[i] = '/';
        }
    }
    return out;
}

namespace {

// Walks the components of `separated` (a UTF-8 name with '/' separators)
// down from `folder`, each matched ignoring ASCII case where no exact match
// is there.
std::optional<fs::path> FindComponents(const fs::path& folder, std::string_view separated,
                                       std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        SetError(error, "no such folder: " + folder.string());
        return std::nullopt;
    }
    std::vector<std::string_view> parts = Components(separated);
    if (parts.empty()) {
        SetError(error, "an empty file name");
        return std::nullopt;
    }
    fs::path current = folder;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        // Refused before it is joined to the path, even where the name as a whole would come back
        // inside the folder, as in "Sub/../a.bmp".
        if (part == "..") {
            SetError(error, "a file name that leaves its folder: " + std::string(separated));
            return std::nullopt;
        }
        fs::path exact = current / part;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        std::optional<fs::path> found;
        // The error code keeps a folder that cannot be listed from throwing; the loop just ends,
        // and with nothing found the name is reported as missing.
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            // Of several spellings, the first in byte order, so that the
            // answer does not depend on the order the folder lists them.
            if (SameUtf8NameNoCase(it->path().filename().native(), part) &&
                (!found || it->path() < *found)) {
                found = it->path();
            }
        }
        if (!found) {
            SetError(error, "no file " + std::string(separated) + " in " + folder.string());
            return std::nullopt;
        }
        // The next component is looked up under the spelling on disk, not the one in the name.
        current = *found;
    }
    return current;
}

}  // namespace

std::optional<fs::path> FindDataFileIn(const fs::path& folder, std::string_view name,
                                       std::string* error) {
    std::string reason;
    const std::optional<std::string> utf8 = Cp950ToUtf8(ToFolderSeparators(name), &reason);
    if (!utf8) {
        SetError(error, "not a code page 950 name: " + reason);
        return std::nullopt;
    }
    return FindComponents(folder, *utf8, error);
}

std::optional<fs::path> FindDataFile(std::string_view name, std::string* error) {
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) {
        // The leading separator yields an empty component, which is dropped, so "\media\a.wav" is
        // walked from the root as "media", then "a.wav".
        return FindDataFileIn("/", name, error);
    }
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec) {
        SetError(error, "no working folder: " + ec.message());
        return std::nullopt;
    }
    return FindDataFileIn(here, name, error);
}

void EnsureTrailingSlash(std::string& path) {
    if (path.empty()) {
        // A slash added to an empty path would turn it into the root folder.
        return;
    }
    const char last = path.back();
    if (last != '/' && last != '\\') {
        path += '/';
    }
}

void SlashesToBackslashes(std::string& path) {
    for (char& c : path) {
        // The second byte of a Big5 character is 0x40 or above, so 0x2F can be matched byte by
        // byte without skipping pairs.
        if (c == '/') {
            c = '\\';
        }
    }
}

}  // namespace platform
