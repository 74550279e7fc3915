// Code page 950 conversions, cuts and comparisons on arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage950.h"

namespace {

// The text splits into whole characters: it never ends inside one.
bool EndsOnCharacterBoundary(std::string_view text) {
    // A lead byte always counts for two, so a text cut after one overshoots: for "A\xA4", i goes
    // 0, 1, 3 and differs from the size 2.
    size_t i = 0;
    while (i < text.size()) {
        i += platform::IsLeadByte(text[i]) ? 2 : 1;
    }
    return i == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto utf8 = platform::Cp950ToUtf8(text)) {
        platform::Utf8ToCp950(*utf8);
    }
    platform::Utf8ToCp950(text);
    // On empty input the limit 1 exceeds the text, which covers a limit past the end.
    for (size_t limit : {size_t{0}, size_t{1}, size / 2, size}) {
        const std::string_view cut = platform::CutAtByteLimit(text, limit);
        if (cut.size() > limit || text.substr(0, cut.size()) != cut ||
            !EndsOnCharacterBoundary(cut)) {
            __builtin_trap();
        }
    }
    // An odd size gives the second half the extra byte, and the split may fall inside a character.
    const std::string_view a = text.substr(0, size / 2);
    const std::string_view b = text.substr(size / 2);
    const int ab = platform::CompareBig5(a, b);
    const int ba = platform::CompareBig5(b, a);
    // Swapping the arguments must flip the sign, and equality must hold both ways.
    if ((ab < 0) != (ba > 0) || (ab == 0) != (ba == 0)) {
        __builtin_trap();
    }
    return 0;
}
