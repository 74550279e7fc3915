// The present on a real X server: a virtual frame buffer of its own (started
// here, ended by its process id), SDL's x11 driver, and the window's pixels
// read back through Xlib.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/screen.h"
#include "framework/sprite.h"
#include "framework/text_engine.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"
#include "platform/window/x_server.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/text_fixture.h"
#include "tests/framework/vo_fixture.h"

// Xlib last: its macros (None, Bool, Status) would collide with the names
// above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Whether an OpenGL driver is mapped in this process: the dispatching
// libGL, Mesa's drivers, or the LLVM that llvmpipe compiles with.
bool OpenGlDriverMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        for (const char* name : {"/libGL", "_dri.so", "/libgallium", "/libLLVM"}) {
            if (line.find(name) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

// The X server program, or an empty path when it is not installed.
std::filesystem::path XvfbProgram() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::filesystem::path p = std::filesystem::path(folder) / "Xvfb";
        if (::access(p.c_str(), X_OK) == 0) {
            return p;
        }
    }
    return {};
}

// One Xvfb process, started with -displayfd so that it names its own
// display once it accepts clients.
class XServer {
public:
    enum class Start { kRunning, kNotInstalled, kFailed };

    Start Run(std::string* error) {
        const std::filesystem::path program = XvfbProgram();
        if (program.empty()) {
            *error = "Xvfb is not installed";
            return Start::kNotInstalled;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            *error = "pipe failed";
            return Start::kFailed;
        }
        // Built before the fork: the child only closes, opens and execs.
        const std::string fd = std::to_string(fds[1]);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDERR_FILENO);
            ::execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                    "1280x1024x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            *error = "fork failed";
            return Start::kFailed;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            *error = "Xvfb named no display";
            return Start::kFailed;
        }
        display_ = ":" + number;
        return Start::kRunning;
    }

    // Asks the server to end, and ends it when it has not within 5 s.
    ~XServer() {
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                return;
            }
            ::usleep(10000);
        }
    }

    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// An X server of the test's own, SDL's x11 driver on it, and no session bus
// started for the display.
class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        switch (server_.Run(&error)) {
            case XServer::Start::kRunning:
                break;
            case XServer::Start::kNotInstalled:
                // A build machine must run this test; elsewhere it is optional.
                if (std::getenv("CI") != nullptr) {
                    FAIL() << error << " (CI is set)";
                }
                GTEST_SKIP() << error;
            case XServer::Start::kFailed:
                FAIL() << error;
        }
        display_.emplace("DISPLAY", server_.Display());
        driver_.emplace("SDL_VIDEODRIVER", "x11");
        bus_.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }

    XServer server_;
    std::optional<fixtures::ScopedEnv> display_;
    std::optional<fixtures::ScopedEnv> driver_;
    std::optional<fixtures::ScopedEnv> bus_;
};

class XvfbPresentTest : public XvfbTest {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // SDL's own renderer and window surface: no GL driver is loaded (and
        // unloaded with memory the leak checker would count).
        renderer_.emplace("SDL_RENDER_DRIVER", "software");
        acceleration_.emplace("SDL_FRAMEBUFFER_ACCELERATION", "0");
        ASSERT_EQ(VwInitialize(), 1);
        platform::WndClass wc;
        wc.proc = vwtest::RecordingProc;
        wc.className = vwtest::kRealClass;
        wc.background = platform::kStockBlackBrush;
        ASSERT_NE(VwRegisterClass(&wc), 0u);
        ASSERT_NE(RegisterVOWindowClass(), 0u);
        main_ = VwCreateWindowEx(0, vwtest::kRealClass, "Keld", 0, 0, 0, 1024, 768, 0, 0, 0, 0);
        ASSERT_EQ(main_, 2u);
        VwSetMainWindow(main_);
        real_ = VwCreateRealWindow(0, vwtest::kRealClass, "Keld", 0, 0, 0, 1024, 768, 0, 0, 0, 0);
        ASSERT_NE(real_, 0u);
        VwSetRealMainWnd(real_);
        VwShowWindow(main_, platform::SW_SHOW);
        SetScreenRect({0, 0, 1024, 768});
        SetScreenDepth(16);
        ASSERT_TRUE(CreateBackBuffer());
        TestFonts& fonts = TestFonts::Get();
        ASSERT_EQ(InitTextEngine(fonts.sheets.data(), kSheetWidth, fonts.palettes.data(),
                                 static_cast<int>(fonts.codes.size()), fonts.codes.data(),
                                 BackBufferVariable()),
                  1);
    }

    void TearDown() override {
        if (list_) {
            list_->RemoveAll(true);
        }
        window_.reset();
        DestroyBackBuffer();
        platform::sys::Shutdown();
    }

    std::optional<fixtures::ScopedEnv> renderer_;
    std::optional<fixtures::ScopedEnv> acceleration_;
    platform::Hwnd main_ = 0;
    platform::Hwnd real_ = 0;
    CFrameBuffer bank_;
    RecordingDocument document_;
    std::unique_ptr<CVOWindow> window_;
    CVisualObjectList* list_ = nullptr;
};

TEST_F(XvfbPresentTest, WindowPixelsHoldEachFiveBitFieldInTheTopBitsOfItsChannel) {
    // A bank picture of every 5-5-5 value's neighbourhood.
    CFrmBufElement* picture = RegisterImage({10, kHighColorPalette}, false);
    ASSERT_NE(picture, nullptr);
    picture->Buffer().Create(reinterpret_cast<std::uint8_t*>(GetPaletteRecord(kHighColorPalette)),
                             32, 32, nullptr, true);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            StoreU16(picture->Buffer().WritablePixelAddress(x, y),
                     static_cast<std::uint16_t>((x << 10) | (y << 5) | ((x + y) & 31)));
        }
    }
    window_ = std::make_unique<CVOWindow>();
    window_->SetDocument(&document_);
    ASSERT_TRUE(
        window_->Create(platform::WS_CHILD | platform::WS_VISIBLE, {0, 0, 1024, 768}, main_, 0));
    window_->SetOwnBackground(ColorSprite(1024, 768, 0x00406080u));
    list_ = &document_.ListFor(*window_);
    for (int i = 0; i < 200; ++i) {
        auto* sprite = new CSprite;
        ASSERT_TRUE(sprite->SetImage(10));
        sprite->AddRef();
        auto* object = new CVisualObject;
        object->SetSprite(sprite);
        object->x_ = (i * 97) % 1000;
        object->y_ = (i * 53) % 740;
        list_->Add(object);
    }
    for (int i = 0; i < 6; ++i) {
        auto* text = new FixtureText;
        text->InitText(*platform::Utf8ToCp950("Keld 中文字體 5-5-5"), 7, 0, 0, i % 3);
        text->AddRef();
        auto* object = new CVisualObject;
        object->SetSprite(text);
        object->x_ = 40 + i * 150;
        object->y_ = 600 + (i % 2) * 40;
        object->layer_ = 1;
        list_->Add(object);
    }
    window_->InvalidateAll();
    ASSERT_EQ(PresentScreen(), 1);
    SDL_PumpEvents();
    ASSERT_EQ(PresentAll(), 1);

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(platform::sys::GetSdlWindow(real_), &info)) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    ::Display* x = XOpenDisplay(server_.Display().c_str());
    ASSERT_NE(x, nullptr);
    XSync(x, 0);
    XImage* image = XGetImage(x, info.info.x11.window, 0, 0, 1024, 768, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    int mismatches = 0;
    for (int py = 0; py < 768 && mismatches < 5; ++py) {
        for (int px = 0; px < 1024 && mismatches < 5; ++px) {
            const unsigned long pixel = XGetPixel(image, px, py);
            const int red = static_cast<int>((pixel & image->red_mask) >> 16);
            const int green = static_cast<int>((pixel & image->green_mask) >> 8);
            const int blue = static_cast<int>(pixel & image->blue_mask);
            const std::uint16_t p = LoadU16(GetBackBuffer()->GetPixelAddress(px, py));
            if (red >> 3 != ((p >> 10) & 31) || green >> 3 != ((p >> 5) & 31) ||
                blue >> 3 != (p & 31)) {
                ADD_FAILURE() << "(" << px << ", " << py << "): " << std::hex << pixel << " for "
                              << p;
                ++mismatches;
            }
        }
    }
    XDestroyImage(image);
    XCloseDisplay(x);
}

// An X server without a graphics driver (Xvfb) offers OpenGL only as
// Mesa's software rasterizer, which would rasterize the whole window at
// every present: the window takes SDL's software renderer over the
// window system's own picture instead. A child process finds that out, so
// that no OpenGL driver (some 64 MiB of libraries) stays mapped here.
TEST_F(XvfbTest, AWindowWhoseOpenGlRasterizesInSoftwareTakesSdlsSoftwareRenderer) {
    ASSERT_EQ(SDL_GetHint(SDL_HINT_RENDER_DRIVER), nullptr) << "nothing asked for by name";
    ASSERT_FALSE(OpenGlDriverMapped()) << "an earlier test loaded one";
    platform::WndClass wc;
    wc.proc = platform::sys::DefWindowProc;
    wc.className = "KeldRendererTest";
    ASSERT_TRUE(platform::sys::RegisterClass(wc));
    auto create = [](const char* title, int width, int height) {
        return platform::sys::CreateWindowEx(0, "KeldRendererTest", title, 0, 0, 0, width, height,
                                             0, 0, 0, 0);
    };
    const platform::Hwnd first = create("Keld", 1024, 768);
    ASSERT_NE(first, 0u);
    const platform::Hwnd second = create("Box", 320, 200);
    ASSERT_NE(second, 0u);
    for (const platform::Hwnd window : {first, second}) {
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(platform::sys::GetRenderer(window), &info), 0);
        EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u) << info.name;
        EXPECT_EQ(SDL_GetWindowFlags(platform::sys::GetSdlWindow(window)) & SDL_WINDOW_OPENGL, 0u);
    }
    EXPECT_FALSE(OpenGlDriverMapped());
    platform::sys::Shutdown();
    platform::sys::UnregisterClass("KeldRendererTest");
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

// Xvfb offers no direct way to a graphics driver (no DRI3, DRI2 or
// NVIDIA's GLX): its extensions tell the answer without a child. Any other
// video driver, and a display that cannot be reached, give no connection
// and leave it to the probe.
TEST_F(XvfbTest, AnXServerWithoutAGraphicsDriverIsKnownByItsExtensions) {
    // Held throughout: a server whose only client leaves resets, and
    // refuses the next ones meanwhile.
    const auto server = platform::sys::XServerConnection::Open();
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->RasterizesInSoftware());
    struct Case {
        const char* what;
        const char* name;
        std::optional<std::string> value;
        bool reached;
    };
    for (const Case& c : {Case{"SDL's driver unnamed", "SDL_VIDEODRIVER", std::nullopt, true},
                          Case{"another video driver", "SDL_VIDEODRIVER", "wayland", false},
                          Case{"no display", "DISPLAY", std::nullopt, false},
                          Case{"a display nobody serves", "DISPLAY", ":9876", false}}) {
        fixtures::ScopedEnv change(c.name, c.value);
        EXPECT_EQ(platform::sys::XServerConnection::Open() != nullptr, c.reached) << c.what;
    }
}

// The window geometry the X server holds for |window|: its place on the
// root (no window manager reparents it) and its size.
struct XGeometry {
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    bool operator==(const XGeometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const XGeometry& g) {
    return out << g.width << "x" << g.height << " at (" << g.x << ", " << g.y << ")";
}

XGeometry GeometryOf(::Display* x, ::Window window) {
    XSync(x, 0);
    ::Window root = 0;
    XGeometry g;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(x, window, &root, &g.x, &g.y, &g.width, &g.height, &border, &depth);
    return g;
}

// Where no window manager runs, nobody answers a request for the full
// screen: the window covers the whole display itself (here larger than the
// picture), and takes its place and size back when the full screen ends. A
// manager announces itself with a check window that names itself; one
// named by the root but gone, or not naming itself, is no manager.
TEST_F(XvfbTest, WithoutAWindowManagerTheFullScreenIsTheWindowOverTheDisplay) {
    fixtures::ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
    fixtures::ScopedEnv acceleration("SDL_FRAMEBUFFER_ACCELERATION", "0");
    platform::WndClass wc;
    wc.proc = platform::sys::DefWindowProc;
    wc.className = "KeldFullScreenTest";
    ASSERT_TRUE(platform::sys::RegisterClass(wc));
    const platform::Hwnd window = platform::sys::CreateWindowEx(0, "KeldFullScreenTest", "Keld", 0,
                                                                40, 30, 1024, 768, 0, 0, 0, 0);
    ASSERT_NE(window, 0u);
    SDL_Window* sdl = platform::sys::GetSdlWindow(window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(sdl, &info)) << SDL_GetError();
    const std::unique_ptr<::Display, int (*)(::Display*)> connection(
        XOpenDisplay(server_.Display().c_str()), XCloseDisplay);
    ::Display* x = connection.get();
    ASSERT_NE(x, nullptr);
    const XGeometry placed = GeometryOf(x, info.info.x11.window);
    ASSERT_EQ(placed, (XGeometry{40, 30, 1024, 768}));

    ASSERT_TRUE(platform::sys::IsUnmanagedX11Window(sdl));
    ASSERT_TRUE(platform::sys::SetFullScreen(window, true));
    platform::sys::ShowWindow(window, platform::SW_SHOWNORMAL);
    EXPECT_EQ(GeometryOf(x, info.info.x11.window), (XGeometry{0, 0, 1280, 1024}));
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 1024);
    ASSERT_TRUE(platform::sys::SetFullScreen(window, false));
    EXPECT_EQ(GeometryOf(x, info.info.x11.window), placed);

    // A move and a new size while the window covers the display keep it
    // covering, with the picture in the new size; they take effect when the
    // full screen ends.
    ASSERT_TRUE(platform::sys::SetFullScreen(window, true));
    ASSERT_TRUE(platform::sys::MoveWindow(window, 100, 50, 800, 600, false));
    EXPECT_EQ(GeometryOf(x, info.info.x11.window), (XGeometry{0, 0, 1280, 1024}));
    platform::Rect client;
    ASSERT_TRUE(platform::sys::GetClientRect(window, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);
    ASSERT_TRUE(platform::sys::SetFullScreen(window, false));
    EXPECT_EQ(GeometryOf(x, info.info.x11.window), (XGeometry{100, 50, 800, 600}));
    ASSERT_TRUE(platform::sys::SetFullScreen(window, true));
    EXPECT_EQ(GeometryOf(x, info.info.x11.window), (XGeometry{0, 0, 1280, 1024}));
    ASSERT_TRUE(platform::sys::SetFullScreen(window, false));
    EXPECT_EQ(GeometryOf(x, info.info.x11.window), (XGeometry{100, 50, 800, 600}));
    // A new size alone, or a place alone, keeps the rest of the place the
    // window goes back to, not the display's that it covers.
    ASSERT_TRUE(platform::sys::SetFullScreen(window, true));
    ASSERT_TRUE(platform::sys::SetWindowPos(window, 0, 0, 0, 640, 480,
                                            platform::SWP_NOMOVE | platform::SWP_NOZORDER));
    ASSERT_TRUE(platform::sys::SetFullScreen(window, false));
    EXPECT_EQ(GeometryOf(x, info.info.x11.window), (XGeometry{100, 50, 640, 480}));
    ASSERT_TRUE(platform::sys::SetFullScreen(window, true));
    ASSERT_TRUE(platform::sys::SetWindowPos(window, 0, 120, 60, 0, 0,
                                            platform::SWP_NOSIZE | platform::SWP_NOZORDER));
    ASSERT_TRUE(platform::sys::SetFullScreen(window, false));
    EXPECT_EQ(GeometryOf(x, info.info.x11.window), (XGeometry{120, 60, 640, 480}));
    // Leaving a full screen that is not on changes nothing.
    ASSERT_TRUE(platform::sys::SetFullScreen(window, false));
    EXPECT_EQ(GeometryOf(x, info.info.x11.window), (XGeometry{120, 60, 640, 480}));

    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window root = DefaultRootWindow(x);
    auto name = [&](::Window on, ::Window named) {
        XChangeProperty(x, on, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&named), 1);
        XSync(x, 0);
    };
    const ::Window manager = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
    const ::Window gone = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(x, gone);
    struct Case {
        const char* what;
        ::Window named;
        ::Window naming;
        bool managed;
    };
    for (const Case& c : {Case{"a check window naming itself", manager, manager, true},
                          Case{"a check window naming another", manager, root, false},
                          Case{"a check window that is gone", gone, 0, false}}) {
        SCOPED_TRACE(c.what);
        name(root, c.named);
        if (c.naming != 0) {
            name(c.named, c.naming);
        }
        EXPECT_EQ(platform::sys::IsUnmanagedX11Window(sdl), !c.managed);
    }
    XDeleteProperty(x, root, check);
    // A manager that keeps no check window still owns the screen's selection.
    const std::string screen = "WM_S" + std::to_string(DefaultScreen(x));
    const Atom selection = XInternAtom(x, screen.c_str(), False);
    XSetSelectionOwner(x, selection, manager, CurrentTime);
    XSync(x, 0);
    EXPECT_FALSE(platform::sys::IsUnmanagedX11Window(sdl)) << "the selection's owner";
    XSetSelectionOwner(x, selection, None, CurrentTime);
    XSync(x, 0);
    EXPECT_TRUE(platform::sys::IsUnmanagedX11Window(sdl)) << "the selection let go";
    XDestroyWindow(x, manager);
    platform::sys::Shutdown();
    platform::sys::UnregisterClass("KeldFullScreenTest");
}

}  // namespace
