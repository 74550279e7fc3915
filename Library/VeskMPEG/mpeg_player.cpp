#include "Library/VeskMPEG/mpeg_player.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/codepage950.h"
#include "platform/diagnostics.h"
#include "platform/file_lookup.h"
#include "platform/window/system_window.h"

namespace veskmpeg {

namespace {

namespace sys = platform::sys;

// File names longer than this many characters are refused.
constexpr std::size_t kMaxNameCharacters = 259;
// The sound is turned up this long after the play starts, so that the
// voice's first moments play silently while the pictures already run.
constexpr std::uint32_t kSoundDelayMs = 100;
// An aborted play holds its paused picture this long before it ends.
constexpr std::uint32_t kAbortHoldMs = 500;
// The longest wait of the library's own pump, so that the sound stays fed
// and input is taken while a frame lasts long.
constexpr std::uint32_t kMaxWaitMs = 20;

// The file a game path names (code page 950 bytes with backslashes); the
// reason goes to the diagnostics when there is none.
std::optional<std::filesystem::path> FindMovie(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return std::nullopt;
    }
    std::size_t characters = 0;
    for (std::string_view rest(name); !rest.empty(); ++characters) {
        rest.remove_prefix(platform::IsLeadByte(rest[0]) && rest.size() > 1 ? 2 : 1);
    }
    if (characters > kMaxNameCharacters) {
        platform::ReportError(
            "movie", "name of " + std::to_string(characters) + " characters is too long: " + name);
        return std::nullopt;
    }
    std::string error;
    std::optional<std::filesystem::path> file = platform::FindDataFile(name, &error);
    if (!file) {
        platform::ReportError("movie", error);
    }
    return file;
}

}  // namespace

Rect CentredVideo(int clientWidth, int clientHeight) {
    const int left = (clientWidth - kVideoWidth) / 2;
    const int top = (clientHeight - kVideoHeight) / 2;
    return {left, top, left + kVideoWidth, top + kVideoHeight};
}

void CMpegPlayer::Play(Hwnd window, const char* name, bool abortable, bool sound) {
    // A play started from the loop function of a running one would drop
    // the running graph with its sound still going; it is refused.
    if (playing_) {
        return;
    }
    abortRequest_ = false;
    running_ = false;
    soundDue_ = false;
    playing_ = true;
    host_ = window;
    if (Build(name, sound)) {
        RunLoop(abortable);
    }
    TearDown();
}

bool CMpegPlayer::Build(const char* name, bool sound) {
    const std::optional<std::filesystem::path> file = FindMovie(name);
    if (!file) {
        platform::ReportError("movie", std::string("no movie file ") + (name ? name : "(null)"));
        return false;
    }
    graph_ = CMovieGraph::RenderFile(*file);
    Rect client;
    if (graph_ == nullptr || !sys::GetClientRect(host_, &client)) {
        return false;
    }
    graph_->SetOwner(host_, CentredVideo(client.right - client.left, client.bottom - client.top));
    graph_->SetNotifyWindow(host_, kNotifyMessage);
    // The sound starts silent. A movie whose volume cannot be set (one
    // without sound) plays silently on the clock, and so does the next one
    // until the host sets a volume again.
    bool withSound = sound;
    if (!graph_->SetVolume(platform::audio::kSilentVolume)) {
        volume_ = platform::audio::kSilentVolume;
        withSound = false;
    }
    // Raising the window activates it, and the keyboard focus follows
    // activation. The host's window procedure runs meanwhile and may end
    // the play (MPEGMovieExit): nothing of it is touched after that.
    sys::ShowWindow(host_, platform::SW_SHOWNORMAL);
    sys::UpdateWindow(host_);
    sys::SetForegroundWindow(host_);
    if (!playing_ || graph_ == nullptr) {
        return false;
    }
    graph_->Run();
    running_ = true;
    // The pictures run meanwhile; the loop turns the sound up when it is due.
    // The volume is the one stored now: a later change waits for the next
    // play.
    volume_ = std::clamp(volume_, platform::audio::kSilentVolume, 0);
    soundVolume_ = volume_;
    soundDue_ = withSound;
    soundAt_ = platform::timeGetTime() + kSoundDelayMs;
    return true;
}

std::uint32_t CMpegPlayer::MsToNextStep() {
    std::uint32_t ms = std::clamp(graph_->MsToNextFrame(), std::uint32_t{1}, kMaxWaitMs);
    if (soundDue_) {
        const auto ahead = static_cast<std::int32_t>(soundAt_ - platform::timeGetTime());
        ms = std::min(ms, static_cast<std::uint32_t>(std::max(ahead, 1)));
    }
    return ms;
}

bool CMpegPlayer::TurnSoundUpWhenDue() {
    if (!soundDue_ || static_cast<std::int32_t>(platform::timeGetTime() - soundAt_) < 0) {
        return true;
    }
    soundDue_ = false;
    return graph_->SetVolume(soundVolume_);
}

void CMpegPlayer::RunLoop(bool abortable) {
    while (playing_) {
        if (abortable && abortRequest_) {
            graph_->Pause();
            running_ = false;
            platform::Sleep(kAbortHoldMs);
            playing_ = false;
            break;
        }
        // A sound that cannot be turned up ends the play as a failed start.
        if (!TurnSoundUpWhenDue()) {
            break;
        }
        graph_->Advance();
        // The loop function and the window procedures may end the play
        // (MPEGMovieExit, MPEGMovieCheckFinish): nothing of it is touched
        // after them in this round.
        if (loop_ != nullptr) {
            // The host's pass may wait for messages: until the next frame
            // at the latest, and as long as the sound stays fed.
            sys::WakeBy(platform::timeGetTime() + MsToNextStep());
            loop_();
            continue;
        }
        platform::Msg msg;
        if (sys::PeekMessage(&msg, 0, 0, 0, platform::PM_REMOVE)) {
            if (msg.message == platform::WM_QUIT) {
                // The host's own loop must see it too.
                sys::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            sys::TranslateMessage(&msg);
            sys::DispatchMessage(&msg);
            continue;
        }
        platform::Sleep(MsToNextStep());
    }
}

void CMpegPlayer::TearDown() {
    running_ = false;
    abortRequest_ = false;
    playing_ = false;
    if (graph_ == nullptr) {
        return;
    }
    // Moved out first: whatever the graph's teardown sets off finds no play.
    std::unique_ptr<CMovieGraph> graph = std::move(graph_);
    graph->Stop();
    graph->Hide();
    graph->SetNotifyWindow(0, 0);
}

void CMpegPlayer::CheckFinish() {
    int code = 0;
    while (playing_ && graph_ != nullptr && graph_->GetEvent(&code)) {
        // A stream that stopped on an error ends the play as its end does:
        // otherwise a movie that cannot be aborted would never end.
        if (code == kEventComplete || code == kEventErrorAbort) {
            TearDown();
            return;
        }
    }
}

void CMpegPlayer::Pause() {
    if (playing_ && running_ && graph_ != nullptr) {
        graph_->Pause();
        running_ = false;
    }
}

void CMpegPlayer::ReStart() {
    if (playing_ && !running_ && graph_ != nullptr) {
        graph_->Run();
        running_ = true;
    }
}

void CMpegPlayer::NotifyOwnerMessage(Hwnd window, std::uint32_t message) {
    if (graph_ != nullptr && window == host_ &&
        (message == platform::WM_PAINT || message == platform::WM_ACTIVATE ||
         message == platform::WM_ACTIVATEAPP)) {
        graph_->Repaint();
    }
}

void CMpegPlayer::SetSoundVolume(int volume) {
    volume_ = std::clamp(volume, platform::audio::kSilentVolume, 0);
}

}  // namespace veskmpeg
