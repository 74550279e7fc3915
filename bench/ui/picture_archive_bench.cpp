// Loading a pack archive whose picture section holds 4 MB (64 pictures of
// 256 x 256 at 8 bits and one palette) into its slots, beside its peer in
// the same run: reading that file into memory and copying its bytes once.
// The load should reach at least half the peer's rate: one file read, the
// checks of the walk, and one copy into each picture.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "framework/picture_bank.h"
#include "game/world/files/scenario_file.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "ui/pictures/picture_archives.h"

namespace {

constexpr int kPictures = 64;
constexpr int kSide = 256;
constexpr const char* kName = "G_Bench.qv";

// The archive in a scratch data folder and the bank's slots registered.
class BenchArchive {
public:
    BenchArchive() : previous_(GetInstalledDataFolder()) {
        std::vector<fixtures::ArchivePicture> pictures;
        for (int i = 0; i < kPictures; ++i) {
            pictures.push_back(
                fixtures::PatternPicture(kSide, kSide, static_cast<std::uint8_t>(i)));
        }
        bytes_ = fixtures::MakePackArchive({fixtures::GradePalette(1)}, pictures);
        fixtures::WriteArchiveFile(folder_ / kName, bytes_);
        SetInstalledDataFolder(folder_.path());
        for (int slot = 0; slot < kPictures; ++slot) {
            (void)RegisterImage({slot, 200}, false);
        }
    }
    ~BenchArchive() { SetInstalledDataFolder(previous_); }

    std::size_t Size() const { return bytes_.size(); }
    std::filesystem::path Path() const { return folder_ / kName; }

private:
    fixtures::ScratchFolder folder_;
    std::filesystem::path previous_;
    std::vector<std::uint8_t> bytes_;
    CFrameBuffer bank_;
};

void BM_LoadPackArchive(benchmark::State& state) {
    BenchArchive archive;
    for (auto _ : state) {
        if (!LoadPackArchive(kName, 200, 0)) {
            state.SkipWithError("the archive was refused");
            break;
        }
        benchmark::DoNotOptimize(GetImageBuffer(kPictures - 1)->bits);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * archive.Size()));
}
BENCHMARK(BM_LoadPackArchive)->Unit(benchmark::kMillisecond);

void BM_ReadFileAndCopy(benchmark::State& state) {
    BenchArchive archive;
    std::vector<std::uint8_t> copy(archive.Size());
    for (auto _ : state) {
        std::ifstream in(archive.Path(), std::ios::binary);
        std::vector<std::uint8_t> bytes(archive.Size());
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * archive.Size()));
}
BENCHMARK(BM_ReadFileAndCopy)->Unit(benchmark::kMillisecond);

}  // namespace
