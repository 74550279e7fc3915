// BMP files read from memory into a DIB, and written back when accepted.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "framework/mem_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CMemDIB dib;
    if (dib.Read(in)) {
        std::ostringstream out;
        if (!dib.Write(out)) {
            __builtin_trap();  // a DIB that was read must write
        }
    }
    return 0;
}
