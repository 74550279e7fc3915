// The built program on a real X server of the test's own: Keld opens one
// 1024 x 768 window titled "Keld" on the demo data, and a second Keld ends
// with status 0 without a window of its own.
//
// Skipped where Xvfb is not installed. The children are killed and reaped
// on every way out of the test, and die with the test's process if it
// crashes; every wait is on a condition, with limits far beyond a slow
// machine's needs.

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/shell/data_folder.h"
#include "tests/fixtures/scratch_folder.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

constexpr auto kPollStep = std::chrono::milliseconds(50);
// Limits of the waits: only a hung child reaches them.
constexpr auto kStartLimit = std::chrono::seconds(120);
constexpr auto kEndLimit = std::chrono::seconds(30);

// The program's path from the folders of PATH; empty when none holds it.
std::string FindOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// An argument or environment list for exec, made before the fork: the child
// only execs.
class CStrings {
public:
    explicit CStrings(std::vector<std::string> strings) : strings_(std::move(strings)) {
        for (std::string& s : strings_) {
            pointers_.push_back(s.data());
        }
        pointers_.push_back(nullptr);
    }
    char* const* get() const { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

// This process's environment with |overrides| ("NAME=value") in place of
// the variables they name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> result = overrides;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable = *entry;
        const std::string_view name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const std::string& o : overrides) {
            replaced = replaced || std::string_view(o).substr(0, o.find('=')) == name;
        }
        if (!replaced) {
            result.emplace_back(variable);
        }
    }
    return result;
}

// A child process. The guard ends it on every path: |endSignal| first and,
// should it outlive a generous wait, SIGKILL; either way it is reaped.
class Child {
public:
    explicit Child(int endSignal) : endSignal_(endSignal) {}
    ~Child() { End(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Forks and execs |program|; the child dies with the test's process.
    // |closeFd|, the test's own end of a pipe, is closed in the child.
    bool Start(const std::string& program, const CStrings& arguments, const CStrings& environment,
               int closeFd = -1) {
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) {
                _exit(126);
            }
            if (closeFd >= 0) {
                close(closeFd);
            }
            execve(program.c_str(), arguments.get(), environment.get());
            _exit(127);
        }
        pid_ = pid > 0 ? pid : 0;
        return pid > 0;
    }

    // The exit status once the process has ended by itself within |limit|
    // (-1 for a signal); nullopt while it runs.
    std::optional<int> WaitExit(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (pid_ <= 0) {
                return status_;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return status_;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(kPollStep);
        }
    }
    bool Running() { return pid_ > 0 && !WaitExit(std::chrono::milliseconds(0)); }

    void End() {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, endSignal_);
        if (endSignal_ != SIGKILL && WaitExit(kEndLimit)) {
            return;
        }
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
    }

private:
    int endSignal_;
    pid_t pid_ = 0;
    std::optional<int> status_;
};

// Starts Xvfb, which writes its display number on a pipe once it takes
// clients; -1 with the reason in |error| when it does not.
int StartXvfb(const std::string& program, Child& xvfb, std::string* error) {
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "cannot make a pipe";
        return -1;
    }
    const CStrings arguments({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                              "1280x1024x24", "-nolisten", "tcp"});
    const CStrings environment(EnvironmentWith({}));
    const bool started = xvfb.Start(program, arguments, environment, fds[0]);
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        *error = "cannot fork";
        return -1;
    }
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{fds[0], POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(kPollStep.count()));
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            continue;
        }
        char c = 0;
        if (ready < 0 || read(fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        *error = "Xvfb named no display";
        return -1;
    }
    return std::stoi(number);
}

void StartKeld(Child& keld, const std::string& display, const std::string& scratch) {
    const CStrings arguments({"Keld", "--data", BuiltDemoDataFolder().string()});
    const CStrings environment(EnvironmentWith({
        "DISPLAY=" + display,
        "SDL_VIDEODRIVER=x11",
        "SDL_AUDIODRIVER=dummy",
        "XDG_CONFIG_HOME=" + scratch,
        "XDG_RUNTIME_DIR=" + scratch,
        "KELD_LOG_LEVEL=off",
    }));
    ASSERT_TRUE(keld.Start(KELD_PROGRAM, arguments, environment));
}

struct TopWindow {
    std::string name;
    int width;
    int height;
};

// A window may go between the listing and the question about it.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

// The named top-level windows of the display that are shown, as the clients
// made them.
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
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                found.push_back({name, attributes.width, attributes.height});
            }
            XFree(name);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

TEST(KeldOnX, OpensOneWindowTitledKeldAndASecondStartEndsWithoutOne) {
    const std::string program = FindOnPath("Xvfb");
    if (program.empty()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    // Declared so that they go in reverse: the games, the connection, then
    // the server.
    Child xvfb(SIGTERM);
    std::string error;
    const int number = StartXvfb(program, xvfb, &error);
    ASSERT_GE(number, 0) << error;
    const std::string display = ":" + std::to_string(number);
    XSetErrorHandler(IgnoreXErrors);
    const DisplayConnection x(XOpenDisplay(display.c_str()));
    ASSERT_NE(x, nullptr);
    const fixtures::ScratchFolder scratch;

    Child first(SIGKILL);
    StartKeld(first, display, scratch.path().string());
    std::vector<TopWindow> windows;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (windows.empty() && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(first.Running()) << "Keld ended";
        std::this_thread::sleep_for(kPollStep);
        windows = NamedWindows(x.get());
    }
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].name, "Keld");
    // A first start is in full screen: the window covers the whole display
    // (no window manager runs here to make it so), the picture scaled in it.
    EXPECT_EQ(windows[0].width, 1280);
    EXPECT_EQ(windows[0].height, 1024);

    Child second(SIGKILL);
    StartKeld(second, display, scratch.path().string());
    EXPECT_EQ(second.WaitExit(kStartLimit), 0);
    EXPECT_EQ(NamedWindows(x.get()).size(), 1u);
    EXPECT_TRUE(first.Running()) << "the first game runs on";
}

}  // namespace
