// One frame of a map crowded with marching units: 20,000 soldier figures
// (800 units of five parts of five), each ticked once with a step due, so
// that every one sways, jitters its facing and steps its pattern; drawing
// is not part of it. Beside it the copy of the figures' 512-byte blocks. A
// frame should take at most 50 times the copy.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "framework/picture_bank.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "tests/scenes/map_fakes.h"

namespace {

constexpr int kUnits = 800;
constexpr int kFiguresPerPart = 5;
constexpr int kFigures = kUnits * IMapObjectDisplay::kPartCount * kFiguresPerPart;
// Longer than any figure's interval (100 ms and up to 100 more for the
// swaying ones), so that every figure steps in every frame.
constexpr std::uint32_t kFrameMs = 200;

struct alignas(64) Block {
    std::byte bytes[kMapUnitBlockSize];
};

// Pictures of figure kind 0 standing, all eight directions.
void AddFigurePictures() {
    constexpr int kWidth = 128;
    constexpr int kHeight = 16;
    for (int direction = 0; direction < kFigureDirectionCount; ++direction) {
        CFrmBufElement* e =
            RegisterImage({FigurePicture(0, 0) + direction, kHighColorPalette}, false);
        auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(kHighColorPalette));
        e->Buffer().Create(header, kWidth, kHeight, nullptr, true);
    }
}

// The figures live in blocks of their own size, as many as the frame
// needs (more than the map-unit pool holds).
class MarchingMap {
public:
    MarchingMap() : clockUse_(clock_), blocks_(kFigures) {
        game_srand(99);
        AddFigurePictures();
        map_.figureCount = kFiguresPerPart;
        units_ = std::make_unique<scenetest::FakeMapObject[]>(kUnits);
        for (int u = 0; u < kUnits; ++u) {
            scenetest::FakeMapObject& unit = units_[u];
            unit.mapNumber = IMapObjectDisplay::kFirstUnitMapNumber + u;
            unit.unitPoint = {40 + u % 40 * 24, 40 + u / 40 * 30};
            unit.facing = u % 8;
            unit.percentage = 70;
            // Marching in motion row 1: parts jitter their facing.
            unit.actionCode = 5;
            for (int part = 0; part < IMapObjectDisplay::kPartCount; ++part) {
                unit.figureKinds[part] = 0;
            }
        }
        figures_.reserve(kFigures);
        for (int i = 0; i < kFigures; ++i) {
            const int unit = i / (IMapObjectDisplay::kPartCount * kFiguresPerPart);
            const int part = i / kFiguresPerPart % IMapObjectDisplay::kPartCount;
            auto* figure = ::new (&blocks_[static_cast<std::size_t>(i)])
                CMapUnitMotionVO(map_, &units_[unit], part, i % kFiguresPerPart);
            figure->SetUp();
            figure->userFlags_ |= CMapUnitMotionVO::kMarching;
            figures_.push_back(figure);
        }
    }

    ~MarchingMap() {
        for (CMapUnitMotionVO* figure : figures_) {
            figure->~CMapUnitMotionVO();
        }
    }

    void Frame() {
        clock_.Advance(kFrameMs);
        for (CMapUnitMotionVO* figure : figures_) {
            benchmark::DoNotOptimize(figure->Tick());
        }
    }

private:
    CFrameBuffer bank_;
    platform::FakeClock clock_{1000};
    platform::ScopedService<platform::Clock> clockUse_;
    scenetest::FakeMapVOController map_;
    std::unique_ptr<scenetest::FakeMapObject[]> units_;
    std::vector<Block> blocks_;
    std::vector<CMapUnitMotionVO*> figures_;
};

void BM_MarchingFiguresFrame(benchmark::State& state) {
    MarchingMap map;
    for (auto _ : state) {
        map.Frame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MarchingFiguresFrame)->Unit(benchmark::kMicrosecond);

void BM_CopyFigureBlocks(benchmark::State& state) {
    std::vector<Block> from(kFigures);
    std::vector<Block> to(kFigures);
    std::memset(from.data(), 0x5A, from.size() * sizeof(Block));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(Block));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFigureBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
