#include "game/world/records/data_file_texts.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>

#include "game/world/records/fixed_texts.h"
#include "platform/codepage950.h"
#include "platform/diagnostics.h"
#include "platform/file_lookup.h"

namespace {

// The fixed text with its "%s" filled in by the words, in turn.
template <class... Words>
std::string FilledIn(FixedTextId id, const Words&... words) {
    const char* format = FixedTextOf(id);
    const int size = std::snprintf(nullptr, 0, format, words.c_str()...);
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, words.c_str()...);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// The bytes of the UTF-8 character at the start of |text|: 1 for a byte
// that starts none or a character cut short, which then stands alone.
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                                                              : 1;
    if (length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// The folder as the box shows it, in code page 950. A character the code
// page has no place for (or a byte of no UTF-8 character) shows as "?", so
// that the rest of the path still reads as it is; the exact path goes to
// the diagnostics channel, where the player can copy it.
std::string FolderText(const std::filesystem::path& folder) {
    const std::string utf8 = folder.string();
    if (std::optional<std::string> whole = platform::Utf8ToCp950(utf8)) {
        return *whole;
    }
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = CharacterLength(std::string_view(utf8).substr(i));
        const std::optional<std::string> one = platform::Utf8ToCp950(utf8.substr(i, length));
        text += one ? *one : std::string("?");
        i += length;
    }
    platform::ReportError("data",
                          "the data folder's path is shown with \"?\" for what code "
                          "page 950 cannot show; exactly, it is " +
                              utf8);
    return text;
}

}  // namespace

std::string DataFileUnreadableText(const std::filesystem::path& folder, std::string_view file) {
    return FilledIn(FixedTextId::kDataFileUnreadable, FolderText(folder), std::string(file));
}

std::string DataFileDamagedText(const std::filesystem::path& folder, std::string_view file) {
    return FilledIn(FixedTextId::kDataFileDamaged, FolderText(folder), std::string(file));
}

std::string DataFileFaultText(const std::filesystem::path& folder, std::string_view file) {
    const std::optional<std::filesystem::path> found = platform::FindDataFileIn(folder, file);
    std::error_code error;
    if (found && std::filesystem::is_regular_file(*found, error) &&
        std::ifstream(*found, std::ios::binary).is_open()) {
        return DataFileDamagedText(folder, file);
    }
    return DataFileUnreadableText(folder, file);
}

std::string ScenarioUnreadableText(const std::filesystem::path& folder, std::string_view file) {
    return FilledIn(FixedTextId::kScenarioUnreadable, FolderText(folder), std::string(file));
}

std::string DataFolderMissingText(const std::filesystem::path& folder) {
    return FilledIn(FixedTextId::kDataFolderMissing, FolderText(folder));
}
