/*
 * Turns the system save of an earlier product into officer records for import.
 * FindPreviousProductSave derives the path from the settings value, ReadPreviousProductSave loads
 * the start of that file, and ParsePreviousProductSave cuts the bytes into officers. The reader
 * passes on however many bytes it got, because the parser makes the length check for both.
 * Failures come back as nullopt, and nothing is kept between calls.
 */
#include "game/world/files/previous_product_save.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "game/world/records/name_text.h"
#include "platform/diagnostics.h"
#include "platform/file_lookup.h"
#include "platform/profile_store.h"

namespace {

constexpr std::string_view kCategory = "previous product";

// A stored name of `size` bytes into a record field: up to the stored
// terminator, or the whole stored field when it has none, then cut to the
// record's field.
void ReadName(const uint8_t* stored, size_t size, char* field, size_t fieldSize) {
    // The spare zero byte ends a name stored without a terminator. This holds while `size` is at
    // most kExtraNameSize; a larger one would lose the terminator or overrun the buffer.
    char text[CPersonData::kExtraNameSize + 1] = {};
    std::memcpy(text, stored, size);
    CopyNameText(field, fieldSize, text);
}

}  // namespace

std::optional<PreviousProductOfficers> ParsePreviousProductSave(std::span<const uint8_t> bytes) {
    // This one check covers the whole loop below, which reads records without further bounds
    // tests: 24 + 100 * 148 = 14,824 bytes.
    if (bytes.size() < kPreviousProductReadSize) {
        platform::ReportError(kCategory, "system save holds " + std::to_string(bytes.size()) +
                                             " bytes, fewer than the " +
                                             std::to_string(kPreviousProductReadSize) +
                                             " of its header and officers");
        return std::nullopt;
    }
    PreviousProductOfficers officers;
    for (int i = 0; i < kPreviousProductRecordCount; ++i) {
        // Record 2 starts at 24 + 2 * 148 = 320.
        const uint8_t* record = bytes.data() + kPreviousProductHeaderSize +
                                static_cast<size_t>(i) * kPreviousProductRecordSize;
        PreviousProductOfficer& officer = officers[static_cast<size_t>(i)];
        ReadName(record + 0, 5, officer.familyName, sizeof officer.familyName);
        ReadName(record + 5, 5, officer.givenName, sizeof officer.givenName);
        ReadName(record + 10, 5, officer.styleName, sizeof officer.styleName);
        ReadName(record + 15, 11, officer.fourthName, sizeof officer.fourthName);
        // The bytes are kept as stored and decoded by the officer's accessors: birth year 81 reads
        // as 181, and hidden values 0x35 as 3 and 5 with the female bit set. Unused records are
        // returned too, so callers must ask IsUsed.
        officer.birthYear = record[36];
        officer.war = record[37];
        officer.intelligence = record[38];
        officer.politics = record[39];
        officer.fourthAbility = record[40];
        officer.hiddenValues = record[52];
        officer.personality = record[54];
    }
    return officers;
}

std::optional<PreviousProductOfficers> ReadPreviousProductSave(const std::filesystem::path& file) {
    std::error_code code;
    // With the error code passed in, a missing file or a failed query gives false here instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, code)) {
        platform::ReportError(kCategory, file.string() + " is not a file that can be read");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        platform::ReportError(kCategory, file.string() + " cannot be opened");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(kPreviousProductReadSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short file sets the end and fail bits but not the bad bit, so it passes here. The count
    // below then lets the parser report its true length.
    if (in.bad()) {
        platform::ReportError(kCategory, file.string() + " cannot be read");
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(in.gcount()));
    return ParsePreviousProductSave(bytes);
}

std::string PreviousProductFolderFromValue(std::string_view value) {
    const std::string text = platform::ToFolderSeparators(value);
    const size_t star = text.find('*');
    if (star == std::string::npos) {
        std::string folder = text;
        // "dir/" names the same folder as "dir"; the root stays "/".
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return folder;
    }
    // Searches backwards from the star, so slashes after it do not count: "C:/Prod/unins.exe
    // -f*.isu" gives "C:/Prod".
    const size_t slash = text.rfind('/', star);
    return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

std::optional<std::filesystem::path> FindPreviousProductSave() {
    const std::optional<std::filesystem::path> settings = platform::ProfileStore::DefaultFile();
    if (!settings) {
        return std::nullopt;
    }
    std::string error;
    const std::string value = platform::ProfileStore(*settings).GetString(
        kPreviousProductSection, kPreviousProductFolderKey, "", &error);
    if (!error.empty()) {
        // An error is reported but does not end the search; the value returned with it is still
        // tried.
        platform::ReportError(kCategory, error);
    }
    const std::string folder = PreviousProductFolderFromValue(value);
    if (folder.empty()) {
        return std::nullopt;
    }
    return platform::FindDataFile(folder + "/" + kPreviousProductSaveName);
}
