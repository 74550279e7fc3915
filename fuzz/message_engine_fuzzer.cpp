// The message engine over an archive. Selector byte 0: an odd value takes the
// rest as entry 0 itself (the message table and its byte code) and packs it;
// an even value takes the rest as the whole archive file.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "game/messages/message_engine.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/pack_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    static const bool worldReady = [] {
        ResetWorld();
        return true;
    }();
    (void)worldReady;

    std::vector<uint8_t> archive;
    if (data[0] & 1) {
        archive = fixtures::BuildPackFileFromData({std::vector<uint8_t>(data + 1, data + size)});
    } else {
        archive.assign(data + 1, data + size);
    }
    const std::string path =
        fuzz::WriteScratchFile("M_Msg.qv", archive.data(), archive.size()).string();

    CMessageEngine engine(path.c_str());
    if (!engine.Open(2, 100, 0x10000)) {
        return 0;
    }
    // The start-up's look at the archive walks its whole table.
    static_cast<void>(engine.FindArchiveFault());
    static_cast<void>(engine.FindStrayMessages());
    const char* texts[5] = {"\xa4\x40", "abc", "", "\xa4", "x"};
    const int numbers[5] = {-1, 0, 7, 2147483647, -2147483647 - 1};
    for (uint32_t id = 0; id < 8; ++id) {
        engine.SetTextArguments(texts);
        engine.SetNumberArguments(numbers);
        const char* text = engine.FormatMessage(id);
        if (std::strlen(text) > CMessageEngine::kOutputLimit) {
            __builtin_trap();
        }
        engine.EvaluateMessage(id);
    }
    return 0;
}
