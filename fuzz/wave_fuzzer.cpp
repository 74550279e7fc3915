// WAVE images through the reader and into a sound: whatever the bytes, the
// reader stays inside the image and a sound it accepts holds its whole data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Library/veskds/ds_sound.h"
#include "Library/veskds/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veskds::CWaveReader reader;
    if (reader.OpenMemory(data, size)) {
        if (reader.DataStart() < 0 || reader.DataSize() <= 0 ||
            static_cast<size_t>(reader.DataStart()) + static_cast<size_t>(reader.DataSize()) >
                size) {
            std::abort();
        }
        std::vector<uint8_t> bytes(static_cast<size_t>(reader.DataSize()));
        if (reader.Read(bytes.data(), reader.DataSize()) != reader.DataSize()) {
            std::abort();
        }
        reader.Seek(reader.DataSize() / 2, 0);
        reader.Seek(-1, 1);
        reader.RewindFile();
        std::vector<uint8_t> whole(size + 1);
        if (reader.ReadFile(whole.data(), static_cast<int>(size) + 1) != static_cast<int>(size)) {
            std::abort();
        }
        reader.Close();
    }
    veskds::CDSSound sound;
    if (sound.LoadMemory(data, size) &&
        sound.Buffer()->Size() < static_cast<size_t>(sound.SilenceLength())) {
        std::abort();
    }
    return 0;
}
