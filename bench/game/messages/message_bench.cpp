// Throughput of the pack-file decoder and of message formatting.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/messages/message_engine.h"
#include "game/storage/pack_file.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/pack_writer.h"

namespace {

namespace fs = std::filesystem;

// Writes the bytes under a fixed name in the system's temporary folder and returns the path. The
// benchmarks open their archive by that path and remove the file after closing it.
std::string ScratchFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (fs::temp_directory_path() / name).string();
    fixtures::WriteBytes(path, bytes);
    return path;
}

// Text-like data with the repeats of a message table.
std::vector<uint8_t> SampleText(size_t size) {
    static const char* words[] = {"\xa4\x40", "river ",   "crossing ", "\xa5\x5f\xa4\xe8",
                                  "army ",    "at dawn ", "\xa8\x73",  "gate ",
                                  "of the ",  "north "};
    std::vector<uint8_t> out;
    // The fixed seed makes equal sizes give equal bytes, so runs decode the same data. The
    // unsigned product wraps modulo 2^32.
    uint32_t x = 7;
    while (out.size() < size) {
        x = x * 1103515245u + 12345u;
        // The index comes from the upper half because the low bits of such a generator repeat
        // after short cycles. From the seed 7, x becomes 3429651764, its upper half is 52332, and
        // 52332 % 10 picks "crossing ".
        const char* w = words[(x >> 16) % 10];
        out.insert(out.end(), w, w + std::char_traits<char>::length(w));
    }
    // The last word may run past the size; cutting it keeps the entry as long as the buffer that
    // BM_DecodeEntry reads it into.
    out.resize(size);
    return out;
}

// The archive is built and opened once, before the loop, so an iteration is one read of entry 0
// into the same buffer.
void BM_DecodeEntry(benchmark::State& state) {
    const auto size = static_cast<size_t>(state.range(0));
    std::string path =
        ScratchFile("keld_bench_decode.qv", fixtures::BuildPackFileFromData({SampleText(size)}));
    CPackFile pack;
    if (!pack.Open(path.c_str(), CDataFile::kOpenRead)) {
        state.SkipWithError("cannot open the archive");
        return;
    }
    std::vector<uint8_t> out(size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pack.ReadEntry(0, out.data(), static_cast<uint32_t>(out.size())));
    }
    // The rate counts decoded bytes, not the archive's size on disk.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    pack.Close();
    fs::remove(path);
}
BENCHMARK(BM_DecodeEntry)->Arg(64 << 10)->Arg(640 << 10);

// Answers without any world tables: a number parameter is its own code, and a text is four fixed
// bytes followed by the code in decimal, so code 2 gives five bytes.
class BenchRecord : public CGameData {
public:
    explicit BenchRecord(int kind) {
        SetKind(kind);
        SetIndex(1);
    }
    bool IsValid() const override { return true; }
    int GetParam(int code) const override { return code; }
    int GetParamText(std::string& text, int code) const override {
        text = "\xb1\x69\xa5\xbb" + std::to_string(code);
        return static_cast<int>(text.size());
    }
};

void BM_FormatMessage(benchmark::State& state) {
    using fixtures::MessageCode;
    // The first message mixes parameters, literal text, a call and a comparison with two branches,
    // so one formatting covers more than copying text.
    std::vector<MessageCode> messages = {
        MessageCode()
            .Param(1, 0)
            .Text("\xa6\x62")
            .Param(31, 2)
            .Text(" took the gate of ")
            .Param(41, 0)
            .Call(1)
            .If()
            .Arg(121)
            .Compare('>')
            .Number(100)
            .Open()
            .Text(" with a large army")
            .Close()
            .Else()
            .Open()
            .Text(" with a few men")
            .Close()
            .Text(".")
            .End(),
        MessageCode().Text(" on day ").Arg(121).End(),
    };
    std::string path = ScratchFile("keld_bench_format.qv", fixtures::BuildMessageArchive(messages));
    CMessageEngine engine(path.c_str());
    if (!engine.Open(0, 4096, 0x100000)) {
        state.SkipWithError("cannot open the engine");
        return;
    }
    BenchRecord person(kKindPerson), force(kKindForce), building(kKindBuilding);
    const CGameData* records[] = {&person, &force, &building};
    const int numbers[5] = {250, 0, 0, 0, 0};
    for (auto _ : state) {
        // Set inside the loop, so its cost counts towards each formatted message.
        engine.SetNumberArguments(numbers);
        benchmark::DoNotOptimize(engine.SetArguments(0, 3, records));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    engine.Close();
    fs::remove(path);
}
BENCHMARK(BM_FormatMessage);

}  // namespace
