// The screen's speed beside memcpy of the same bytes in the same run: the
// full-screen upload to the real window (on SDL's dummy driver; beside
// memcpy of the bytes it writes too), the whole present there and, where an
// X display is set (DISPLAY), the whole present as the game takes it under
// X, through the renderer SDL picks there; and the repaint of 768 keyed
// 32 x 32 sprites that cover the screen.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/document.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/screen.h"
#include "framework/sprite.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "framework/vo_window.h"
#include "platform/window/present.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::size_t kScreenBytes = static_cast<std::size_t>(kWidth) * kHeight * 2;

class ListDocument : public CDocument, public IViewDocument {
public:
    CDIB* GetBackground(std::int32_t) override { return nullptr; }
    CVisualObjectList* FindObjectList(std::int32_t) override { return &list; }
    void OnViewRectChanged(const DibRect&, std::int32_t) override {}
    void ReleaseViewId(std::int32_t) override {}
    CVisualObjectList list;
};

// The real window, the main window and one full-screen visual-object window
// showing 32 x 24 sprites of a 32 x 32 picture with clear pixels.
class Screen {
public:
    // On the video driver the environment asks for, else the dummy one.
    Screen() : Screen(nullptr) {}
    // On |driver| whatever the environment asks for.
    explicit Screen(const char* driver) {
        if (driver != nullptr) {
            setenv("SDL_VIDEODRIVER", driver, 1);
        }
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        VwInitialize();
        platform::WndClass wc;
        wc.proc = VwDefWindowProc;
        wc.className = "VESK_KELDWINDOW";
        VwRegisterClass(&wc);
        RegisterVOWindowClass();
        main_ =
            VwCreateWindowEx(0, "VESK_KELDWINDOW", "Keld", 0, 0, 0, kWidth, kHeight, 0, 0, 0, 0);
        VwSetMainWindow(main_);
        real_ =
            VwCreateRealWindow(0, "VESK_KELDWINDOW", "Keld", 0, 0, 0, kWidth, kHeight, 0, 0, 0, 0);
        VwSetRealMainWnd(real_);
        VwShowWindow(main_, platform::SW_SHOW);
        SetScreenRect({0, 0, kWidth, kHeight});
        SetScreenDepth(16);
        CreateBackBuffer();

        CFrmBufElement* picture = RegisterImage({10, kHighColorPalette}, false);
        picture->Buffer().Create(
            reinterpret_cast<std::uint8_t*>(GetPaletteRecord(kHighColorPalette)), 32, 32, nullptr,
            true);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool clear = (x + y) % 5 == 0;
                StoreU16(picture->Buffer().WritablePixelAddress(x, y),
                         clear ? 0 : static_cast<std::uint16_t>(0x0421 * ((x ^ y) & 31) + 1));
            }
        }
        window_.SetDocument(&document_);
        window_.Create(platform::WS_CHILD | platform::WS_VISIBLE, {0, 0, kWidth, kHeight}, main_,
                       0);
        document_.list.SetWindow(&window_);
        for (int y = 0; y < kHeight; y += 32) {
            for (int x = 0; x < kWidth; x += 32) {
                auto* sprite = new CSprite;
                sprite->SetImage(10);
                sprite->AddRef();
                auto* object = new CVisualObject;
                object->SetSprite(sprite);
                object->x_ = x;
                object->y_ = y;
                document_.list.Add(object);
            }
        }
    }
    ~Screen() {
        document_.list.RemoveAll(true);
        window_.DestroyWindow();
        DestroyBackBuffer();
        platform::sys::Shutdown();
    }

    CVOWindow& Window() { return window_; }
    platform::Hwnd Real() const { return real_; }
    std::size_t ObjectCount() const { return document_.list.GetObjects().size(); }

private:
    CFrameBuffer bank_;
    ListDocument document_;
    CVOWindow window_;
    platform::Hwnd main_ = 0;
    platform::Hwnd real_ = 0;
};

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

// The upload's own peer where the texture is in the window's 32-bit format
// (the software renderer's, which the dummy driver has): the upload widens
// each 5-5-5 pixel into four bytes, so it writes twice the bytes memcpy of
// the screen does. This copies as many bytes as the upload writes.
void BM_MemcpyOfTheWidenedBytes(benchmark::State& state) {
    constexpr std::size_t kWidenedBytes = kScreenBytes * 2;
    std::vector<std::uint8_t> from(kWidenedBytes, 0x5A);
    std::vector<std::uint8_t> to(kWidenedBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kWidenedBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kWidenedBytes));
}
BENCHMARK(BM_MemcpyOfTheWidenedBytes);

// Lock, copy of the back buffer's rows (bottom-up) and unlock.
void BM_FullScreenUpload(benchmark::State& state) {
    Screen screen;
    CMemDIB* buffer = GetBackBuffer();
    std::ptrdiff_t step = 0;
    const std::uint8_t* origin = buffer->GetRowAddress(0, 0, kWidth, kHeight, &step);
    const platform::sys::PictureRows rows{origin, step, kWidth, kHeight};
    for (auto _ : state) {
        if (!platform::sys::UploadPicture(screen.Real(), rows, {0, 0, kWidth, kHeight})) {
            state.SkipWithError("no upload");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_FullScreenUpload);

// The upload, then the render copy and present: on the dummy driver the
// software renderer converts the 5-5-5 texture to the window's format here.
void BM_FullScreenPresent(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        if (PresentAll() != 1) {
            state.SkipWithError("no present");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_FullScreenPresent);

// The same present through the renderer SDL picks on an X display (OpenGL
// where it has it): what a changed screen costs the game there. Its label
// names the renderer. Without DISPLAY it is skipped; tools/bench_ratios.sh
// runs it on an Xvfb display of its own.
void BM_FullScreenPresentUnderX(benchmark::State& state) {
    const char* display = getenv("DISPLAY");
    if (display == nullptr || *display == 0) {
        state.SkipWithError(
            "skipped: DISPLAY is not set (tools/bench_ratios.sh gives it an Xvfb display where "
            "Xvfb is installed)");
        return;
    }
    const char* before = getenv("SDL_VIDEODRIVER");
    const std::string asked = before != nullptr ? before : "";
    {
        Screen screen("x11");
        SDL_RendererInfo info{};
        SDL_Renderer* renderer = platform::sys::GetRenderer(screen.Real());
        if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
            state.SetLabel(info.name);
        }
        for (auto _ : state) {
            if (PresentAll() != 1) {
                state.SkipWithError(
                    ("no present on the X display " + std::string(display)).c_str());
                break;
            }
        }
    }
    if (asked.empty()) {
        unsetenv("SDL_VIDEODRIVER");
    } else {
        setenv("SDL_VIDEODRIVER", asked.c_str(), 1);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_FullScreenPresentUnderX);

void BM_RepaintKeyedSprites(benchmark::State& state) {
    Screen screen;
    state.counters["sprites"] = static_cast<double>(screen.ObjectCount());
    for (auto _ : state) {
        screen.Window().InvalidateAll();
        RedrawBackBuffer();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_RepaintKeyedSprites);

}  // namespace
