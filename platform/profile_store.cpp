#include "platform/profile_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/error_out.h"
#include "platform/user_folders.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A settings file is a few hundred bytes; anything far larger is not ours.
constexpr uintmax_t kMaxFileSize = 1024 * 1024;

std::string_view Trim(std::string_view s) {
    size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<unsigned char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<unsigned char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The lines of the file, without their line ends. An absent file reads as
// no lines; any other failure is an error.
bool ReadLines(const fs::path& file, std::vector<std::string>& lines, std::string* error) {
    lines.clear();
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        return true;
    }
    if (ec) {
        SetError(error, "cannot read " + file.string() + ": " + ec.message());
        return false;
    }
    if (status.type() != fs::file_type::regular) {
        SetError(error, "cannot read " + file.string() + ": not a regular file");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, "cannot read " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxFileSize) {
            SetError(error, "cannot read " + file.string() + ": larger than a settings file");
            return false;
        }
    }
    if (in.bad()) {
        SetError(error, "cannot read " + file.string() + ": read error");
        return false;
    }
    // A line ends at "\n", "\r\n" or a lone "\r": every "\r" ends a line, so
    // what is read is what a rewrite (which ends each line with "\n") keeps.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.emplace_back(text.data() + start, end - start);
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return true;
}

// "[name]" gives name.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
        return std::nullopt;
    }
    return Trim(line.substr(1, line.size() - 2));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
        return std::nullopt;
    }
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// Where a key sits in the lines: the index of its line, or, when the
// section exists without the key, the index after the section's last
// non-blank line.
struct Position {
    bool sectionFound = false;
    std::optional<size_t> keyLine;
    size_t insertAt = 0;
};

Position Find(const std::vector<std::string>& lines, std::string_view section,
              std::string_view key) {
    Position position;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto name = SectionName(lines[i])) {
            if (inSection) {
                // The first section of that name is the one in use.
                break;
            }
            inSection = EqualNoCase(*name, section);
            if (inSection) {
                position.sectionFound = true;
                position.insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (!Trim(lines[i]).empty()) {
            position.insertAt = i + 1;
        }
        if (auto entry = ParseKeyLine(lines[i]); entry && EqualNoCase(entry->key, key)) {
            position.keyLine = i;
            return position;
        }
    }
    return position;
}

// The value of |key| in |section| of the file's |lines|.
std::optional<std::string_view> ValueIn(const std::vector<std::string>& lines,
                                        std::string_view section, std::string_view key) {
    Position position = Find(lines, section, key);
    if (!position.keyLine) {
        return std::nullopt;
    }
    return ParseKeyLine(lines[*position.keyLine])->value;
}

std::optional<std::string> Lookup(const fs::path& file, std::string_view section,
                                  std::string_view key, std::string* error) {
    std::vector<std::string> lines;
    if (!ReadLines(file, lines, error)) {
        return std::nullopt;
    }
    const std::optional<std::string_view> value = ValueIn(lines, section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

// A whole number in the int range, with an optional plus sign.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end || begin == end) {
        return std::nullopt;
    }
    return value;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool ValidName(std::string_view name, bool isSection) {
    if (name.empty() || name != Trim(name) || HasLineBreak(name)) {
        return false;
    }
    if (isSection) {
        return name.find(']') == std::string_view::npos;
    }
    return name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';' &&
           name.front() != '#';
}

// How long a writer waits for another to finish its replacement. A writer
// holds the lock only from its read to its rename.
constexpr auto kLockWait = std::chrono::seconds(5);

// The writers' lock: an exclusive flock on "<file>.lock" beside the settings
// file, held from reading the file to renaming the new one into place, so
// the game and the settings program never write over each other's keys. The
// lock file stays; removing it could let two writers lock different files.
class WriterLock {
public:
    ~WriterLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    bool Take(const fs::path& file, std::string* error) {
        if (!CreateParentFolder(file, error)) {
            return false;
        }
        const std::string path = file.string() + ".lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            SetError(error, "cannot open " + path + ": " + std::strerror(errno));
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                SetError(error, "cannot lock " + path + ": " + std::strerror(errno));
                return false;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                SetError(error, "cannot lock " + path + ": another writer keeps it");
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

private:
    int fd_ = -1;
};

// Sets `key` to `value` in the lines, adding the key, or the section and the
// key, where they are missing.
void SetLine(std::vector<std::string>& lines, std::string_view section, std::string_view key,
             std::string_view value) {
    Position position = Find(lines, section, key);
    if (position.keyLine) {
        std::string& line = lines[*position.keyLine];
        // Keep the key as it is spelt in the file.
        std::string spelt(ParseKeyLine(line)->key);
        line = spelt + "=" + std::string(value);
        return;
    }
    std::string entry = std::string(key) + "=" + std::string(value);
    if (position.sectionFound) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position.insertAt), entry);
        return;
    }
    if (!lines.empty() && !Trim(lines.back()).empty()) {
        lines.emplace_back();
    }
    std::string header(1, '[');
    header.append(section).append(1, ']');
    lines.push_back(std::move(header));
    lines.push_back(entry);
}

struct Entry {
    std::string_view key;
    std::string value;
};

// Sets every entry in one replacement of the file: all of them are stored or
// none is.
bool Store(const fs::path& file, std::string_view section, const std::vector<Entry>& entries,
           std::string* error) {
    if (!ValidName(section, true)) {
        SetError(error, "a section or key name that an INI line cannot hold");
        return false;
    }
    for (const Entry& entry : entries) {
        if (!ValidName(entry.key, false)) {
            SetError(error, "a section or key name that an INI line cannot hold");
            return false;
        }
        if (entry.value != Trim(entry.value) || HasLineBreak(entry.value)) {
            SetError(error, "a value with a line break or with spaces at an end");
            return false;
        }
    }
    WriterLock lock;
    if (!lock.Take(file, error)) {
        return false;
    }
    std::vector<std::string> lines;
    if (!ReadLines(file, lines, error)) {
        return false;
    }
    for (const Entry& entry : entries) {
        SetLine(lines, section, entry.key, entry.value);
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return WriteFileAtomically(file, text, error);
}

}  // namespace

std::optional<fs::path> ProfileStore::DefaultFile() {
    auto config = ConfigFolder();
    if (!config) {
        return std::nullopt;
    }
    return *config / "Keld" / "Keld.ini";
}

int ProfileStore::GetInt(std::string_view section, std::string_view key, int fallback,
                         std::string* error) const {
    auto text = Lookup(file_, section, key, error);
    return text ? ParseInt(*text).value_or(fallback) : fallback;
}

bool ProfileStore::GetInts(std::string_view section, std::span<ProfileInt> values,
                           std::string* error) const {
    std::vector<std::string> lines;
    if (!ReadLines(file_, lines, error)) {
        return false;
    }
    for (ProfileInt& value : values) {
        if (const auto text = ValueIn(lines, section, value.key)) {
            value.value = ParseInt(*text).value_or(value.value);
        }
    }
    return true;
}

std::string ProfileStore::GetString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::string* error) const {
    auto text = Lookup(file_, section, key, error);
    return text ? *text : std::string(fallback);
}

bool ProfileStore::WriteInt(std::string_view section, std::string_view key, int value,
                            std::string* error) {
    return Store(file_, section, {{key, std::to_string(value)}}, error);
}

bool ProfileStore::WriteInts(std::string_view section, std::span<const ProfileInt> values,
                             std::string* error) {
    std::vector<Entry> entries;
    entries.reserve(values.size());
    for (const ProfileInt& value : values) {
        entries.push_back({value.key, std::to_string(value.value)});
    }
    return Store(file_, section, entries, error);
}

bool ProfileStore::WriteString(std::string_view section, std::string_view key,
                               std::string_view value, std::string* error) {
    return Store(file_, section, {{key, std::string(value)}}, error);
}

}  // namespace platform
