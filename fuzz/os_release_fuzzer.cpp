// The os-release text: whatever it holds, the name is one value of it, never
// longer than the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os_release.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string name = platform::OsReleaseName(text);
    if (name.size() > size || (!name.empty() && text.find(name) == std::string_view::npos)) {
        __builtin_trap();
    }
    return 0;
}
