#include "scenes/zoom_in/zoom_in_scene_params.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage950.h"

std::string_view ZoomInNameOf(const std::array<char, kZoomInNameSize>& field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    return {field.data(), static_cast<std::size_t>(end - field.begin())};
}

std::array<char, kZoomInNameSize> MakeZoomInNameText(std::string_view name,
                                                     std::string_view suffix) {
    std::string joined(name);
    joined += suffix;
    // One byte stays for the terminator; a character that does not fit
    // whole is left out.
    const std::string_view cut = platform::CutAtByteLimit(joined, kZoomInNameSize - 1);
    std::array<char, kZoomInNameSize> out{};
    std::memcpy(out.data(), cut.data(), cut.size());
    return out;
}
