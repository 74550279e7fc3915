// The strategic map's land beside memcpy of a 1024 x 768 16-bit screen
// (1,572,864 bytes) in the same run, on a 100 x 100 map of hills whose
// squares each take two spills of their neighbours' ground, with 60 unit
// figures in view: a full redraw (all the land painted, then the view's
// objects drawn), one step of a diagonal 160-pixel scroll (the last frame
// moved, two strips painted, the view drawn), and the repaint of the view
// alone. Each reports the screen's bytes per iteration, so that its rate
// reads directly against memcpy's: at least 1 %, 3 % and 25 %. Each also
// times memcpy itself just before its own loop and reports the ratio as
// pct_of_memcpy: the median copy over the median iteration, both in the
// thread's processor time, so that load on a shared machine moves neither
// much.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/square_data.h"
#include "map/land/ground_pictures.h"
#include "map/land/land_overlay.h"
#include "map/land/map_picture_tables.h"
#include "map/view/mainmap_view.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"
#include "ui/pictures/motion_vo.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::size_t kScreenBytes = static_cast<std::size_t>(kWidth) * kHeight * 2;
constexpr int kMapSide = 100;
constexpr int kPeriod = 64;
constexpr int kUnitFigures = 60;
constexpr int kUnitPicture = 5000;

PixelBuffer& AddPicture(int id, int palette, int width, int height) {
    CFrmBufElement* e = RegisterImage({id, palette}, false);
    auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(palette));
    e->Buffer().Create(header, width, height, nullptr, true);
    return e->Buffer();
}

// Two of the eight neighbours, a different pair for neighbouring squares.
int TwoBleeds(int x, int y) {
    static constexpr int kPairs[] = {0x11, 0x22, 0x44, 0x88, 0x41, 0x82, 0x14, 0x28};
    return kPairs[(x + 3 * y) % 8];
}

class DrawnMap {
public:
    DrawnMap() : world_(kMapSide, kMapSide) {
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<std::uint8_t>(i);
            GetPaletteRecord(kSeasonPaletteSlot)->colors[i] = {
                v, static_cast<std::uint8_t>(v * 3), static_cast<std::uint8_t>(v * 7), 128};
            GetPaletteRecord(104)->colors[i] = {v, 0, 0, 128};
        }
        for (int y = 0; y < kMapSide; ++y) {
            for (int x = 0; x < kMapSide; ++x) {
                const int terrain = (x / 4 + y / 5) % 3 == 0 ? 0 : fixtures::kGrassTerrain;
                CSquareData* square = world_.SetSquare(x, y, terrain, 1 + (x + y) % 2);
                std::vector<std::uint8_t> bytes = fixtures::SquareScenarioRecord(*square);
                bytes[6] = static_cast<std::uint8_t>((x * 5 + y) % 16);  // corners
                bytes[7] = static_cast<std::uint8_t>(TwoBleeds(x, y));
                bytes[10] = static_cast<std::uint8_t>((x + y) % 4);  // style
                CByteCursor reader(static_cast<const std::uint8_t*>(bytes.data()), bytes.size());
                square->LoadScenario(reader, square->GetIndex());
            }
        }
        AddLandPictures();
        screen_.Create(16, kWidth, kHeight, nullptr, true);
        previousBackBuffer_ = GetBackBuffer();
        SetBackBuffer(&screen_);
        view_ = std::make_unique<CMainmapView>();
    }

    ~DrawnMap() {
        view_.reset();
        SetBackBuffer(previousBackBuffer_);
    }

    void ShowAt(int left, int top) {
        view_->SetViewRect({left, top, left + kWidth, top + kHeight});
    }
    // Figures of units over the view, as the object controller adds them.
    void AddUnits(int left, int top) {
        for (int i = 0; i < kUnitFigures; ++i) {
            auto* sprite = new CSprite;
            sprite->AddRef();
            sprite->SetImage(kUnitPicture);
            auto* object = new CVisualObject;
            object->SetSprite(sprite);
            object->x_ = left + i % 10 * 100;
            object->y_ = top + i / 10 * 120;
            object->layer_ = 30000 + i;
            object->tag_ = 21;
            view_->GetMotionList()->Add(object);
        }
    }
    CMainmapView& View() { return *view_; }

    void DrawView() {
        DibRect view;
        view_->GetViewRect(&view);
        const DibRect clip{0, 0, kWidth, kHeight};
        for (CVisualObject* object : view_->GetMotionList()->GetObjects()) {
            object->Draw(0, 0, clip, view);
        }
    }

private:
    void AddLandPictures() {
        std::set<int> textures;
        std::set<int> masks;
        for (const LandOverlay& r : CollectLandOverlays()) {
            textures.insert(GroundPicture(r.terrain, r.height, r.cornerFlags, r.landStyle));
            masks.insert(LandMaskPicture(r));
        }
        for (const int id : textures) {
            PixelBuffer& b =
                AddPicture(id, kSeasonPaletteSlot, kPeriod + kTextureOverhang, kPeriod);
            for (int y = 0; y < b.height; ++y) {
                for (int x = 0; x < b.width; ++x) {
                    *b.WritablePixelAddress(x, y) =
                        static_cast<std::uint8_t>(1 + (x % kPeriod + y + id) % 250);
                }
            }
        }
        for (const int id : masks) {
            const bool own = id < kLandMaskOntoWaterBase && (id - kMaskPictureFirst) % 9 == 0;
            PixelBuffer& b = AddPicture(id, 104, kLandMaskWidth, 32);
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const int dx = x < 32 ? 31 - x : x - 32;
                    const int dy = y < 16 ? 15 - y : y - 16;
                    const bool inside = dx + 2 * dy < 32;
                    // A spill marks half the pixels of the diamond's outer band
                    // (pairs of columns, shifted a column a row), weights 40 to 71.
                    const bool spill = inside && dx + 2 * dy >= 20 && (x + y + id) % 4 < 2;
                    *b.WritablePixelAddress(x, y) =
                        static_cast<std::uint8_t>(own ? (inside ? 1 : 0) : (spill ? 40 + dx : 0));
                }
            }
        }
        PixelBuffer& outside = AddPicture(kOutsidePicture, 98, 384, 192);
        std::memset(outside.bits, 7, static_cast<std::size_t>(outside.stride) * outside.height);
        PixelBuffer& unit = AddPicture(kUnitPicture, 0, 48, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 48; ++x) {
                *unit.WritablePixelAddress(x, y) =
                    static_cast<std::uint8_t>((x - 24) * (x - 24) < 400 ? 5 : 0);
            }
        }
    }

    fixtures::ScratchSaves saves_;
    CFrameBuffer bank_;
    fixtures::SmallWorld world_;
    CMemDIB screen_;
    CMemDIB* previousBackBuffer_ = nullptr;
    std::unique_ptr<CMainmapView> view_;
};

// Times the iterations of a benchmark and memcpy of the screen's bytes
// beside them.
class MemcpyRatio {
public:
    MemcpyRatio() : from_(kScreenBytes, 0x5A), to_(kScreenBytes) {
        constexpr int kCopies = 200;
        copies_.reserve(kCopies);
        std::memcpy(to_.data(), from_.data(), kScreenBytes);
        for (int i = 0; i < kCopies; ++i) {
            const double start = Now();
            std::memcpy(to_.data(), from_.data(), kScreenBytes);
            benchmark::DoNotOptimize(to_.data());
            benchmark::ClobberMemory();
            copies_.push_back(Now() - start);
        }
    }

    template <typename Step>
    void Time(Step&& step) {
        const double start = Now();
        step();
        iterations_.push_back(Now() - start);
    }

    void Report(benchmark::State& state) {
        if (!iterations_.empty()) {
            state.counters["pct_of_memcpy"] = 100.0 * Median(copies_) / Median(iterations_);
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
    }

private:
    // The thread's processor time in seconds.
    static double Now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    static double Median(std::vector<double> values) {
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

    std::vector<std::uint8_t> from_;
    std::vector<std::uint8_t> to_;
    std::vector<double> copies_;
    std::vector<double> iterations_;
};

constexpr int kStartLeft = 1600;
constexpr int kStartTop = 600;

void BM_Memcpy(benchmark::State& state) {
    std::vector<std::uint8_t> from(kScreenBytes, 0x5A);
    std::vector<std::uint8_t> to(kScreenBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kScreenBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_Memcpy);

void BM_FullRedraw(benchmark::State& state) {
    DrawnMap map;
    MemcpyRatio ratio;
    int n = 0;
    for (auto _ : state) {
        ratio.Time([&] {
            // A jump to a view that does not overlap the last: all the land
            // again.
            const int left = kStartLeft + (n % 2) * (kWidth + 200);
            ++n;
            map.ShowAt(left, kStartTop);
            map.View().Redraw();
            map.AddUnits(left, kStartTop);
            map.DrawView();
            benchmark::ClobberMemory();
        });
    }
    ratio.Report(state);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_DiagonalScrollStep(benchmark::State& state) {
    DrawnMap map;
    map.ShowAt(kStartLeft, kStartTop);
    map.View().Redraw();
    MemcpyRatio ratio;
    int step = 0;
    for (auto _ : state) {
        ratio.Time([&] {
            // Back and forth along the diagonal, 160 pixels each way a step.
            const int n = step % 8 < 4 ? step % 8 + 1 : 7 - step % 8;
            ++step;
            map.ShowAt(kStartLeft + 160 * n, kStartTop + 160 * n);
            map.View().Redraw();
            map.AddUnits(kStartLeft + 160 * n, kStartTop + 160 * n);
            map.DrawView();
            benchmark::ClobberMemory();
        });
    }
    ratio.Report(state);
}
BENCHMARK(BM_DiagonalScrollStep)->Unit(benchmark::kMillisecond);

void BM_RepaintVisibleMap(benchmark::State& state) {
    DrawnMap map;
    map.ShowAt(kStartLeft, kStartTop);
    map.View().Redraw();
    map.AddUnits(kStartLeft, kStartTop);
    MemcpyRatio ratio;
    for (auto _ : state) {
        ratio.Time([&] {
            map.DrawView();
            benchmark::ClobberMemory();
        });
    }
    ratio.Report(state);
}
BENCHMARK(BM_RepaintVisibleMap)->Unit(benchmark::kMillisecond);

}  // namespace
