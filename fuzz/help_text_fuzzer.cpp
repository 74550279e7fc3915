// The help page's text preparation on arbitrary bytes: the help texts come
// from the message archive. The first byte is the line count to pad to.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/help/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const int lines = data[0] % 32;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string converted;
    ConvertHelpEscapes(text, &converted);
    std::string padded;
    PadToLines(&padded, converted, lines);
    // Padding only appends newlines.
    if (padded.compare(0, converted.size(), converted) != 0) {
        __builtin_trap();
    }
    return 0;
}
