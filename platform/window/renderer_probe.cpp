/*
 * Asks a forked child which renderer SDL makes there, and hands its one-byte answer back through a
 * pipe. One static record holds the child's process id and the pipe's read end; starting fills it,
 * and both taking the answer and ending the question reap the child and reset it, so a later start
 * can ask again. The start has to come before this process opens video, and the taking before its
 * first renderer is made.
 */
#include "platform/window/renderer_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/diagnostics.h"

namespace platform::sys {
namespace {

constexpr int kProbeAnswerWaitMs = 10000;
constexpr char kRasterizedInSoftware = 's';
constexpr char kRasterizedInHardware = 'h';
// Also what a child sends when it gets no video, window or renderer; the parent then keeps SDL's
// choice, without a warning.
constexpr char kNoRendererAnswer = '?';

struct RendererProbe {
    pid_t child = -1;
    // The read end of the pipe the child answers on.
    int answer = -1;
};

// A child id above 0 marks a question as running; the other functions test that before they touch
// the pipe.
RendererProbe& Probe() {
    static RendererProbe probe;
    return probe;
}

// Whether |renderer| draws through OpenGL that the processor rasterizes.
bool DrawsThroughSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Six characters are compared, so "opengles2" passes as well as "opengl".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
        info.name == nullptr || std::string_view(info.name).substr(0, 6) != "opengl") {
        return false;
    }
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(name));
    for (const std::string_view rasterizer : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
        if (text.find(rasterizer) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// The child's whole life. It ends without cleaning anything up: the files,
// exit handlers and SDL state it shares with its parent stay the parent's.
[[noreturn]] void AnswerAsChild(int fd) {
    char answer = kNoRendererAnswer;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // Never shown, and without a name: no one looking for the
        // program's windows takes it for one.
        SDL_Window* window = SDL_CreateWindow(nullptr, 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (renderer != nullptr) {
            answer = DrawsThroughSoftwareOpenGl(renderer) ? kRasterizedInSoftware
                                                          : kRasterizedInHardware;
        }
    }
    static_cast<void>(::write(fd, &answer, 1));
    ::_exit(0);
}

// Waits without a time limit, so callers first kill the child or have read its answer, after which
// it only has to exit. A wait cut short by a signal is repeated, or the child would stay a zombie.
void ReapProbe(RendererProbe& probe) {
    ::close(probe.answer);
    while (::waitpid(probe.child, nullptr, 0) < 0 && errno == EINTR) {
    }
    probe = {};
}

}  // namespace

void StartRendererProbe() {
    RendererProbe& probe = Probe();
    // The hint also counts once window creation has set it to "software", so a later video start
    // does not ask again.
    if (probe.child > 0 || SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) {
        return;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string_view asked = driver != nullptr ? driver : "";
    if (asked == "dummy" || asked == "offscreen") {
        return;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        ReportWarning("window", "no pipe for the renderer's probe; SDL's choice stands");
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        AnswerAsChild(ends[1]);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        ReportWarning("window", "no process for the renderer's probe; SDL's choice stands");
        return;
    }
    probe.child = child;
    probe.answer = ends[0];
}

bool TakeRendererProbe() {
    RendererProbe& probe = Probe();
    if (probe.child <= 0) {
        return false;
    }
    pollfd ready{probe.answer, POLLIN, 0};
    int count = 0;
    do {
        count = ::poll(&ready, 1, kProbeAnswerWaitMs);
    } while (count < 0 && errno == EINTR);
    char answer = kNoRendererAnswer;
    // A child that dies silently closes the last write end: poll still reports 1, but read returns
    // 0, which counts as no answer.
    const bool answered = count == 1 && ::read(probe.answer, &answer, 1) == 1;
    if (!answered) {
        ::kill(probe.child, SIGKILL);
        ReportWarning("window", "the renderer's probe did not answer; SDL's choice stands");
    }
    ReapProbe(probe);
    // Only 's' gives true; 'h' and '?' both leave the choice to SDL.
    return answered && answer == kRasterizedInSoftware;
}

void EndRendererProbe() {
    RendererProbe& probe = Probe();
    if (probe.child > 0) {
        ::kill(probe.child, SIGKILL);
        ReapProbe(probe);
    }
}

}  // namespace platform::sys
