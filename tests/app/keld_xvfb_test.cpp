// The built program on a real X server of the test's own: Keld opens one
// 1024 x 768 window titled "Keld" on the demo data, and a second Keld ends
// with status 0 without a window of its own.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/data_folder.h"
#include "tests/fixtures/scratch_folder.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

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
    // The exit status once the process ended by itself, waiting |limit| at
    // most; nullopt while it runs.
    std::optional<int> WaitExit(std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = 0;
};

// Starts Xvfb, which names its display on a pipe once it takes clients; -1
// with the reason in |error| when it does not.
int StartXvfb(Child& xvfb, std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "cannot make a pipe";
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        *error = "cannot fork";
        return -1;
    }
    xvfb.Start(pid);
    std::string number;
    for (;;) {
        pollfd readable{fds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, 30000);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        char c = 0;
        if (ready <= 0 || read(fds[0], &c, 1) != 1) {
            close(fds[0]);
            *error = "Xvfb named no display (is it installed?)";
            return -1;
        }
        if (c == '\n') {
            break;
        }
        number += c;
    }
    close(fds[0]);
    return number.empty() ? -1 : std::stoi(number);
}

pid_t RunKeld(const std::string& display, const std::string& scratch) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
        setenv("KELD_LOG_LEVEL", "off", 1);
        const std::string data = BuiltDemoDataFolder().string();
        execl(KELD_PROGRAM, "Keld", "--data", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

struct TopWindow {
    std::string name;
    int width;
    int height;
};

// The named top-level windows of the display, as the clients made them.
std::vector<TopWindow> NamedWindows(Display* display) {
    std::vector<TopWindow> found;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return found;
    }
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            XWindowAttributes attributes{};
            XGetWindowAttributes(display, children[i], &attributes);
            found.push_back({name, attributes.width, attributes.height});
            XFree(name);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

TEST(KeldOnX, OpensOneWindowTitledKeldAndASecondStartEndsWithoutOne) {
    Child xvfb;
    std::string error;
    const int number = StartXvfb(xvfb, &error);
    if (number < 0) {
        GTEST_SKIP() << error;
    }
    const std::string display = ":" + std::to_string(number);
    Display* x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr);
    fixtures::ScratchFolder scratch;

    Child first;
    first.Start(RunKeld(display, scratch.path().string()));
    std::vector<TopWindow> windows;
    for (int tries = 0; tries < 1500 && windows.empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_FALSE(first.WaitExit(std::chrono::seconds(0))) << "Keld ended";
        windows = NamedWindows(x);
    }
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].name, "Keld");
    EXPECT_EQ(windows[0].width, 1024);
    EXPECT_EQ(windows[0].height, 768);

    Child second;
    second.Start(RunKeld(display, scratch.path().string()));
    EXPECT_EQ(second.WaitExit(std::chrono::seconds(60)), 0);
    EXPECT_EQ(NamedWindows(x).size(), 1u);
    EXPECT_FALSE(first.WaitExit(std::chrono::seconds(0))) << "the first game runs on";
    XCloseDisplay(x);
}

}  // namespace
