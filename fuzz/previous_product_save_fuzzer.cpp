// The previous product's system save and the settings value that names its
// folder. Selector byte 0 picks what the rest becomes: even the save file's
// bytes, odd the value. Every name read stays inside its field and ends on
// a whole character; the folder never keeps the command's '*'.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "game/world/files/previous_product_save.h"
#include "platform/codepage950.h"

namespace {

void CheckName(const char* field, size_t size) {
    const size_t length = strnlen(field, size);
    if (length >= size) {
        __builtin_trap();  // no terminator inside the field
    }
    // Cutting at its own length keeps it whole: it ends on a whole character.
    if (platform::CutAtByteLimit(std::string_view(field, length), length).size() != length) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t selector = data[0];
    ++data;
    --size;
    if (selector % 2 == 0) {
        const auto officers =
            (selector & 2) != 0
                ? ReadPreviousProductSave(fuzz::WriteScratchFile("svd_sys.sav", data, size))
                : ParsePreviousProductSave(std::span<const uint8_t>(data, size));
        if (officers.has_value() != (size >= kPreviousProductReadSize)) {
            __builtin_trap();
        }
        if (officers) {
            for (const PreviousProductOfficer& officer : *officers) {
                CheckName(officer.familyName, sizeof officer.familyName);
                CheckName(officer.givenName, sizeof officer.givenName);
                CheckName(officer.styleName, sizeof officer.styleName);
                CheckName(officer.fourthName, sizeof officer.fourthName);
            }
        }
        return 0;
    }
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    const std::string folder = PreviousProductFolderFromValue(value);
    if (folder.size() > value.size() ||
        (value.find('*') != std::string_view::npos && folder.find('*') != std::string::npos)) {
        __builtin_trap();
    }
    return 0;
}
