// Pack files: the tables and every entry decoded; and the big-endian reads
// of the data file underneath at offsets named by the file itself.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "game/storage/pack_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratchFile("input.qv", data, size).string();

    CDataFile file;
    if (file.Open(path.c_str(), CDataFile::kOpenRead)) {
        const uint64_t length = file.GetLength();
        for (uint64_t at = 0; at < 64 && at < length; at += 4) {
            const uint32_t position = file.ReadU32At(at, 1);
            uint8_t buffer[16];
            file.ReadAt(position, buffer, sizeof buffer);
        }
        file.Seek(length);
        file.ReadU32(0);
    }

    CPackFile pack;
    if (!pack.Open(path.c_str(), CDataFile::kOpenRead)) {
        return 0;
    }
    const int count = pack.GetEntryCount() < 64 ? pack.GetEntryCount() : 64;
    std::vector<uint8_t> out;
    for (int i = -1; i <= count; ++i) {
        const uint32_t entrySize = pack.GetEntrySize(i);
        if (entrySize > (1u << 20)) {
            continue;  // larger than any buffer a caller would offer
        }
        out.assign(entrySize, 0);
        if (pack.ReadEntry(i, out.data(), entrySize) > entrySize) {
            __builtin_trap();
        }
    }
    return 0;
}
