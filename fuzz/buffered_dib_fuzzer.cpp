// Buffered backgrounds opened from memory: four leading bytes choose the
// buffer (width, height, depth) and the moves made once a file is accepted;
// the rest is the BMP file. An accepted background must keep its buffered
// rectangle inside the picture whatever it is asked to move.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "framework/buffered_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    static constexpr int kDepths[] = {8, 16, 24};
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    const int depth = kDepths[data[2] % 3];
    std::istringstream file(std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
    CBufferedDIB dib;
    if (!dib.Init(width, height, depth) || !dib.Open(file)) {
        return 0;
    }
    unsigned seed = data[3];
    for (int i = 0; i < 8; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int dx = static_cast<int>((seed >> 8) % 41) - 20;
        const int dy = static_cast<int>((seed >> 16) % 41) - 20;
        dib.ScrollBy(dx, dy);
        const DibRect r = dib.GetBufferedRect();
        if (r.left < 0 || r.top < 0 || r.right > dib.GetWidth() || r.bottom > dib.GetHeight() ||
            r.right - r.left != width || r.bottom - r.top != height) {
            __builtin_trap();  // the buffer left the picture
        }
    }
    return 0;
}
