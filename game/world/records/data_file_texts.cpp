#include "game/world/records/data_file_texts.h"

#include <cstdio>

#include "game/world/records/fixed_texts.h"
#include "platform/codepage950.h"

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

std::string FolderText(const std::filesystem::path& folder) {
    const std::string utf8 = folder.string();
    return platform::Utf8ToCp950(utf8).value_or(utf8);
}

}  // namespace

std::string DataFileUnreadableText(const std::filesystem::path& folder, std::string_view file) {
    return FilledIn(FixedTextId::kDataFileUnreadable, FolderText(folder), std::string(file));
}

std::string DataFolderMissingText(const std::filesystem::path& folder) {
    return FilledIn(FixedTextId::kDataFolderMissing, FolderText(folder));
}
