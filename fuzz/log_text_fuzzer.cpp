// The log line's text conversion on arbitrary bytes: the texts come from the
// message archive. The converted text must fit its field with its NUL and
// never end on a lone lead byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/anime/anime_data.h"
#include "map/view/anime_log_data.h"
#include "platform/codepage950.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string converted = ConvertLogText(text);
    if (converted.size() >= static_cast<std::size_t>(kAnimeLogTextSize) ||
        converted.find('\0') != std::string::npos ||
        platform::CutAtByteLimit(converted, converted.size()).size() != converted.size()) {
        __builtin_trap();
    }
    std::array<char, kAnimeLogTextSize> field{};
    CopyAnimeText(field, converted);
    if (AnimeTextOf(field) != converted) {
        __builtin_trap();
    }
    return 0;
}
