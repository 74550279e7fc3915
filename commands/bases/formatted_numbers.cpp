/*
 * Fills number formats through a 64-byte stack buffer, so a longer text is cut at 63 bytes.
 */
#include "commands/bases/formatted_numbers.h"

#include <cstdio>

#include "game/world/records/person_data.h"

namespace {

// Longer than any value text the dialogs show.
constexpr int kTextBytes = 64;

}  // namespace

std::string FormatNumbers(const char* format, int a) {
    char text[kTextBytes];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

std::string FormatNumbers(const char* format, int a, int b) {
    char text[kTextBytes];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string PersonParamText(const CPersonData* person, int param) {
    if (!IsValidData(person)) {
        return {};
    }
    // Short numbers are padded on the left to three places: 7 gives two spaces and 7.
    return FormatNumbers("%3d", person->GetParam(param));
}
