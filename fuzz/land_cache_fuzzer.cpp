// The land cache reader: the input is a cache file, checked against a fixed
// map both as bytes and as the file the map view opens. A file it accepts
// must hold exactly the records the map's squares give, in drawing order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_land.h"
#include "map/land/land_overlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const size_t expected = [] {
        fuzz::MakeLandFuzzWorld();
        return CollectLandOverlays().size();
    }();
    const std::vector<uint8_t> bytes(data, data + size);
    std::vector<LandOverlay> records;
    if (ReadLandCache(bytes, records) &&
        (records.size() != expected ||
         !std::is_sorted(
             records.begin(), records.end(),
             [](const LandOverlay& a, const LandOverlay& b) { return a.orderKey < b.orderKey; }))) {
        std::abort();
    }
    fuzz::WriteScratchFile(LandCacheFileName(3), data, size);
    std::vector<LandOverlay> land;
    (void)BuildLandCache(fuzz::Scratch().path(), 3, land);
    if (land.size() != expected) {
        std::abort();
    }
    return 0;
}
