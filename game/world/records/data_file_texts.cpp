#include "game/world/records/data_file_texts.h"

#include <initializer_list>

#include "game/world/records/fixed_texts.h"
#include "platform/codepage950.h"

namespace {

// The fixed text with each "%s" in turn replaced by the next word.
std::string FilledIn(FixedTextId id, std::initializer_list<std::string_view> words) {
    const std::string_view format = FixedTextOf(id);
    std::string text;
    auto word = words.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.substr(i, 2) == "%s" && word != words.end()) {
            text += *word++;
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

std::string FolderText(const std::filesystem::path& folder) {
    const std::string utf8 = folder.string();
    return platform::Utf8ToCp950(utf8).value_or(utf8);
}

}  // namespace

std::string DataFileUnreadableText(const std::filesystem::path& folder, std::string_view file) {
    return FilledIn(FixedTextId::kDataFileUnreadable, {FolderText(folder), file});
}

std::string DataFolderMissingText(const std::filesystem::path& folder) {
    return FilledIn(FixedTextId::kDataFolderMissing, {FolderText(folder)});
}
