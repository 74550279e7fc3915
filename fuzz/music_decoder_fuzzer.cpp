// Music files opened from disk: whatever FFmpeg makes of the bytes, an
// opened file's sound is decoded to its end, from its start and from a
// sought place.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "platform/movie/media_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto path = fuzz::WriteScratchFile("music.wma", data + 1, size - 1);
    std::string reason;
    auto decoder =
        platform::movie::MediaDecoder::Open(path, platform::movie::MediaStreams::kSound, &reason);
    if (decoder == nullptr) {
        return 0;
    }
    std::vector<std::uint8_t> pcm;
    std::int64_t time = 0;
    // A bound on the pieces keeps a huge declared length from running long.
    for (int i = 0; i < 4096 && decoder->NextSound(&pcm, &time); ++i) {
    }
    if (decoder->Seek(std::int64_t{data[0]} * platform::movie::kMediaTimePerSecond / 64)) {
        for (int i = 0; i < 4096 && decoder->NextSound(&pcm, &time); ++i) {
        }
    }
    return 0;
}
