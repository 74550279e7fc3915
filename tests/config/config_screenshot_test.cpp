// The settings program on a real X server: the test starts its own Xvfb,
// runs Config on it, reads the screen back and finds the background and the
// four up pictures where they belong.

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "tests/fixtures/scratch_folder.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the test library.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using fixtures::ScratchFolder;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A child process, ended by its pid when the test is done with it.
class Child {
public:
    ~Child() { End(); }
    void Start(pid_t pid) { pid_ = pid; }
    pid_t pid() const { return pid_; }
    void End() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = 0;
        }
    }

private:
    pid_t pid_ = 0;
};

// How Xvfb started: the display number it chose, or -1 with why not.
struct XvfbStart {
    int display = -1;
    bool missing = false;  // no Xvfb program to run
    std::string error;
};

// How long Xvfb may take to name its display.
constexpr auto kXvfbWait = std::chrono::seconds(10);

XvfbStart StartXvfb(Child& xvfb) {
    XvfbStart result;
    int fds[2];
    if (pipe(fds) != 0) {
        result.error = "cannot make a pipe";
        return result;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        result.error = "cannot fork";
        return result;
    }
    xvfb.Start(pid);
    // Xvfb writes the number and a line end once it accepts connections.
    std::string number;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + kXvfbWait;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{fds[0], POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&readable, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            close(fds[0]);
            result.error = ready == 0 ? "Xvfb named no display within 10 s" : "cannot poll Xvfb";
            return result;
        }
        char c = 0;
        if (read(fds[0], &c, 1) != 1) {
            ended = true;
        } else if (c == '\n') {
            break;
        } else {
            number += c;
        }
    }
    close(fds[0]);
    if (ended) {
        // The pipe closed first: Xvfb could not be run, or ended at start.
        int status = 0;
        waitpid(pid, &status, 0);
        xvfb.Start(0);
        result.missing = WIFEXITED(status) && WEXITSTATUS(status) == 127;
        result.error = result.missing ? "no Xvfb to run" : "Xvfb ended without naming a display";
        return result;
    }
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        result.error = "Xvfb named no display: \"" + number + "\"";
        return result;
    }
    result.display = std::stoi(number);
    return result;
}

class Screen {
public:
    explicit Screen(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~Screen() {
        if (image_ != nullptr) {
            XDestroyImage(image_);
        }
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    bool open() const { return display_ != nullptr; }
    void Grab() {
        if (image_ != nullptr) {
            XDestroyImage(image_);
        }
        image_ = XGetImage(display_, DefaultRootWindow(display_), 0, 0, kScreenWidth, kScreenHeight,
                           AllPlanes, ZPixmap);
    }
    // 0xRRGGBB.
    uint32_t Pixel(int x, int y) const {
        return static_cast<uint32_t>(XGetPixel(image_, x, y)) & 0xFFFFFFu;
    }

private:
    Display* display_;
    XImage* image_ = nullptr;
};

// How many pixels of the picture differ from the screen at (left, top).
int Differences(const Screen& screen, const fs::path& picture, int left, int top,
                const SDL_Rect* only = nullptr) {
    SDL_Surface* loaded = SDL_LoadBMP(picture.c_str());
    if (loaded == nullptr) {
        return -1;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    SDL_Rect area = only != nullptr ? *only : SDL_Rect{0, 0, rgb->w, rgb->h};
    int differences = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
        for (int x = area.x; x < area.x + area.w; ++x) {
            if ((row[x] & 0xFFFFFFu) != screen.Pixel(left + x, top + y)) {
                ++differences;
            }
        }
    }
    SDL_FreeSurface(rgb);
    return differences;
}

TEST(ConfigOnX, ScreenShowsTheBackgroundAndTheFourUpPictures) {
    Child xvfb;
    const XvfbStart started = StartXvfb(xvfb);
    if (started.missing && std::getenv("CI") == nullptr) {
        GTEST_SKIP() << started.error;
    }
    ASSERT_GE(started.display, 0) << started.error;
    const std::string display = ":" + std::to_string(started.display);
    // The connection closes before the server ends (Xlib ends a program
    // whose server goes away under it).
    auto screen = std::make_unique<Screen>(display);
    ASSERT_TRUE(screen->open());

    ScratchFolder scratch;
    Child config;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", scratch.path().c_str(), 1);
        setenv("LC_ALL", "C", 1);
        execl(KELD_CONFIG_PROGRAM, "Config", static_cast<char*>(nullptr));
        _exit(127);
    }
    config.Start(pid);

    // The dialog is centred; nothing is stored, so every switch shows "on".
    const int left = (kScreenWidth - 640) / 2;
    const int top = (kScreenHeight - 480) / 2;
    const fs::path pictures = KELD_CONFIG_PICTURES;
    const struct {
        const char* picture;
        int x;
        int y;
    } buttons[] = {{"IDB_BGM_ON_U.bmp", 222, 321},
                   {"IDB_SOUND_ON_U.bmp", 222, 351},
                   {"IDB_MOVIE_ON_U.bmp", 222, 381},
                   {"IDB_DECIDE_U.bmp", 222, 411}};
    // The background above the buttons (its lower part lies under them).
    const SDL_Rect upper{0, 0, 640, 300};
    int backgroundDiff = -1;
    int buttonDiff = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) != 0) {
            config.Start(0);
            screen.reset();
            FAIL() << "Config ended by itself";
        }
        screen->Grab();
        backgroundDiff = Differences(*screen, pictures / "IDB_BACKGROUND.bmp", left, top, &upper);
        buttonDiff = 0;
        for (const auto& b : buttons) {
            buttonDiff += Differences(*screen, pictures / b.picture, left + b.x, top + b.y);
        }
        if (backgroundDiff == 0 && buttonDiff == 0) {
            break;
        }
    }
    EXPECT_EQ(backgroundDiff, 0);
    EXPECT_EQ(buttonDiff, 0);
    config.End();
    screen.reset();
    xvfb.End();
}

}  // namespace
