// The settings file: whatever it holds, values read from it are whole, and a
// value the store says it wrote reads back as written.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include "platform/profile_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::WriteScratchFile("Keld.ini", data, size);
    platform::ProfileStore store(file);
    store.GetInt("Configs", "Volume", 3);
    store.GetString("Configs", "Name", "none");
    store.GetString("Window", "PlayBGM", "");
    if (store.WriteInt("Configs", "Volume", 7) && store.GetInt("Configs", "Volume", 3) != 7) {
        __builtin_trap();
    }
    if (store.WriteString("Other", "Key", "v a l") &&
        store.GetString("Other", "Key", "") != "v a l") {
        __builtin_trap();
    }
    if (store.GetInt("Configs", "Volume", 3) != 7) {
        __builtin_trap();  // a later write keeps the earlier one
    }
    return 0;
}
