/*
 * Plays one music track at a time by handing commands to a worker thread that drives the stream
 * control. A call fills the single command block, wakes the worker and waits for the answer, while
 * the worker runs the command under the lock and copies the result back. The current and the
 * queued track decide what follows when a track ends: the queued one, a repeat or silence. Open
 * must come before other commands, since without a running worker they fail, and Initialize before
 * Play, since it stores the window the graph is built on.
 */
#include "Library/veskwma/wma_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Library/veskwma/report_texts.h"
#include "Library/veskwma/veskwma_report.h"
#include "platform/clock.h"

namespace veskwma {

namespace {

// The worker's wait between looks at the stream while it streams.
constexpr auto kStreamPoll = std::chrono::milliseconds(1500);
// One step of a fading stop.
constexpr std::uint32_t kFadeStepMs = 33;

// The worker also looks for stream events after these commands, so a caller that keeps asking
// IsPlaying can notice a track's end before the 1.5 second wait is over.
bool IsQuery(int code) {
    return code == kCommandIsStreaming || code == kCommandIsPaused || code == kCommandGetPosition ||
           code == kCommandGetVolume;
}

}  // namespace

CWmaPlayer::~CWmaPlayer() {
    EndWorker();
}

int CWmaPlayer::GetStatus() {
    std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
    return status_;
}

// The block holds one command, so calls must come one after another. The caller must not hold the
// lock: the worker needs it to run the command, and both would wait for ever.
int CWmaPlayer::Post(int code, std::intptr_t* param, int* low, int* high) {
    // An inactive worker would not answer, and the wait below would not end.
    if (!worker_.IsActive()) {
        Report().ReportLastErrorIn(TextOf(Text::kThreadInactive));
        std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
        status_ = kStatusFailed;
        return status_;
    }
    {
        std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
        block_ = {code, param != nullptr ? *param : 0, low != nullptr ? *low : 0,
                  high != nullptr ? *high : 0, kStatusOk};
    }
    commandEvent_.Set();
    answerEvent_.Wait();
    std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
    if (param != nullptr) {
        *param = block_.param;
    }
    if (low != nullptr) {
        *low = block_.low;
    }
    if (high != nullptr) {
        *high = block_.high;
    }
    // The command's own status: the worker may change the player's status
    // again while it looks at the stream after answering.
    return block_.status;
}

// With no worker, or when the command fails, the answer is 0, which the callers read as no.
std::intptr_t CWmaPlayer::Ask(int code) {
    std::intptr_t answer = 0;
    return Post(code, &answer) == kStatusOk ? answer : 0;
}

// A fade still running is waited out first, as the worker takes no command until it is over. Join
// is called for an inactive worker too, because a thread whose body has returned still has to be
// joined.
void CWmaPlayer::EndWorker() {
    if (worker_.IsActive()) {
        Post(kCommandStop);
        Post(kCommandQuit);
    }
    worker_.Join();
}

bool CWmaPlayer::Initialize(std::uint32_t window) {
    if (window == 0) {
        return false;
    }
    // A trial graph: the audio output opens.
    CWmaControl trial;
    if (!trial.CreateFilterGraph(window)) {
        return false;
    }
    trial.ReleaseAll();
    window_ = window;
    return true;
}

bool CWmaPlayer::Open() {
    // A worker still running is stopped in order and waited for; a thread
    // cannot be ended safely from outside.
    EndWorker();
    // A signal left from the former worker could wake the new one without a command, or let Post
    // return before its answer.
    commandEvent_.Reset();
    answerEvent_.Reset();
    if (!worker_.Start([this] { WorkerMain(); })) {
        Report().ReportLastErrorIn(TextOf(Text::kThreadCreateFailed));
        std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
        status_ = kStatusFailed;
        return false;
    }
    Post(kCommandStop);
    std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
    status_ = kStatusOk;
    return true;
}

bool CWmaPlayer::Play(const char* name, int repeat) {
    int status = kStatusNull;
    if (name != nullptr) {
        // The track lives on this stack and its address travels in the block's param. That holds
        // because Post waits until the worker is done with it.
        Track track{true, name, repeat};
        Post(kCommandStop);
        Post(kCommandEndStreaming);
        std::intptr_t pair = reinterpret_cast<std::intptr_t>(&track);
        status = Post(kCommandPlay, &pair);
        std::intptr_t volume = volume_;
        const int volumeStatus = Post(kCommandSetVolume, &volume);
        // A file that could not be registered or started fails the play.
        if (status == kStatusOk) {
            status = volumeStatus;
        }
    }
    if (status == kStatusOk) {
        return true;
    }
    // The stop's own commands change status_, so the play's failure is written after them. A null
    // name ends here with kStatusNull.
    Stop(0, kMinVolume);
    std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
    status_ = status;
    return false;
}

// Changes the tracks under the lock without a command; the worker reads them when the present
// track ends. A null name drops the queued track and clears the repeat, so the present track plays
// to its end and no further.
void CWmaPlayer::NextPlay(const char* name, int repeat) {
    std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
    if (name != nullptr) {
        queued_ = {true, name, repeat};
    } else {
        queued_ = {};
        current_.repeat = 0;
    }
    status_ = kStatusOk;
}

// Steps and floor travel in the block's low and high. A paused track still counts as streaming, so
// it takes the fading way too.
void CWmaPlayer::Stop(int steps, int floor) {
    if (Ask(kCommandIsStreaming) == 0) {
        Post(kCommandStop);
        return;
    }
    // Below -10000 the curve would take the logarithm of 0 or less.
    int low = steps;
    int high = std::clamp(floor, kMinVolume, kMaxVolume);
    Post(kCommandFadeStop, nullptr, &low, &high);
}

// Runs on the worker without the lock, so GetStatus and NextPlay need not wait for the fade. With
// 0 steps, an unreadable volume or a floor not below the present volume it goes straight to
// silence.
void CWmaPlayer::FadeAndStop(int steps, int floor) {
    int present = kMinVolume;
    if (control_.GetGraphVolume(&present) && steps != 0 && floor < present) {
        // From the present volume down a logarithmic curve, one level every
        // 33 ms.
        const std::int64_t v = present;
        for (int k = 0; k < steps; ++k) {
            // t falls evenly from v + 10000 and stays above floor + 10000, as k stays below steps.
            // For v = 0, floor = -10000 and 30 steps, k = 0 gives t = 10000 and level 0, k = 15
            // gives t = 5000 and level -693, and k = 29 gives t = 334 and level -3399.
            const std::int64_t t = (v + 10000) - (k * (v - floor)) / steps;
            const double drop = std::log(static_cast<double>(t) * 0.0001) * 10.0 * -100.0;
            control_.SetGraphVolume(static_cast<int>(std::clamp<std::int64_t>(
                v - static_cast<std::int64_t>(std::trunc(drop)), kMinVolume, kMaxVolume)));
            platform::Sleep(kFadeStepMs);
        }
    }
    control_.SetGraphVolume(kMinVolume);
    platform::Sleep(kFadeStepMs);
    control_.Stop();
    control_.ReleaseAll();
}

bool CWmaPlayer::Pause() {
    if (Ask(kCommandIsPaused) != 0) {
        return false;
    }
    return Post(kCommandPause) == kStatusOk;
}

bool CWmaPlayer::Resume() {
    if (Ask(kCommandIsPaused) == 0) {
        return false;
    }
    return Post(kCommandResume) == kStatusOk;
}

int CWmaPlayer::IsPlaying() {
    return static_cast<int>(Ask(kCommandIsStreaming));
}

int CWmaPlayer::IsPausing() {
    return static_cast<int>(Ask(kCommandIsPaused));
}

// A running stream gets the level at once; the stored volume, held to -10000..0, serves the plays
// that follow.
void CWmaPlayer::SetVolume(int volume) {
    if (IsPlaying() != 0) {
        std::intptr_t level = volume;
        Post(kCommandSetVolume, &level);
    }
    volume_ = std::clamp(volume, kMinVolume, kMaxVolume);
}

bool CWmaPlayer::GetVolume(int* volume) {
    if (volume == nullptr) {
        return false;
    }
    if (IsPlaying() != 0) {
        // The answer is not used: the query makes the worker look at the
        // stream's events.
        int scratch = 0;
        std::intptr_t at = reinterpret_cast<std::intptr_t>(&scratch);
        Post(kCommandGetVolume, &at);
    }
    *volume = volume_;
    return true;
}

// Both are read when a file is registered, so a change reaches the next file and not the one
// already playing.
void CWmaPlayer::SetDelayTime(std::int64_t leadIn, std::int64_t tail) {
    leadIn_ = leadIn;
    tail_ = tail;
}

bool CWmaPlayer::GetCurrentPositionTime(std::int64_t* position) {
    if (position == nullptr || IsPlaying() == 0) {
        return false;
    }
    int low = 0;
    int high = 0;
    if (Post(kCommandGetPosition, nullptr, &low, &high) != kStatusOk) {
        return false;
    }
    *position = static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 |
                                          static_cast<std::uint32_t>(low));
    return true;
}

void CWmaPlayer::Terminate() {
    window_ = 0;
    EndWorker();
}

void CWmaPlayer::WorkerMain() {
    streaming_ = false;
    for (;;) {
        bool came = true;
        // Without a stream there is no track end to watch for, so the worker sleeps until a
        // command. A timeout leaves came false and code at -1.
        if (streaming_) {
            came = commandEvent_.WaitFor(kStreamPoll);
        } else {
            commandEvent_.Wait();
        }
        int code = -1;
        if (came) {
            {
                std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
                CommandBlock block = block_;
                code = block.code;
                // RunCommand writes status_ just on failure, so it starts as kStatusOk.
                status_ = kStatusOk;
                RunCommand(block);
                block.status = status_;
                block_ = block;
            }
            answerEvent_.Set();
            if (code == kCommandQuit) {
                break;
            }
            if (fade_.pending) {
                // The caller went on; a command that comes meanwhile waits.
                fade_.pending = false;
                FadeAndStop(fade_.steps, fade_.floor);
            }
        }
        // Events come first, because PollEvent may restart or stop the track whose state
        // CheckStream then reads.
        std::lock_guard<std::recursive_mutex> hold(worker_.Lock());
        if (!came || IsQuery(code)) {
            PollEvent();
        }
        if (streaming_) {
            CheckStream();
        }
    }
}

void CWmaPlayer::RunCommand(CommandBlock& block) {
    switch (block.code) {
        case kCommandPlay: {
            const Track& track = *reinterpret_cast<const Track*>(block.param);
            // Marked as failed and not streaming first, so that each step that fails below needs
            // no handling of its own.
            streaming_ = false;
            status_ = kStatusFailed;
            if (control_.CreateFilterGraph(window_) &&
                control_.RegisterFile(track.name, leadIn_, tail_)) {
                current_ = track;
                // The new voice starts at the stored volume: a muted player
                // must not sound until the volume command that follows.
                control_.SetGraphVolume(volume_);
                if (control_.StartPlay()) {
                    status_ = kStatusOk;
                    streaming_ = true;
                }
            }
            break;
        }
        case kCommandFadeStop:
            // The stream counts as stopped from here on: a track queued
            // while it fades is the next play's, not this one's.
            streaming_ = false;
            current_ = {};
            queued_ = {};
            fade_ = {true, block.low, block.high};
            break;
        case kCommandStop:
            control_.Stop();
            control_.ReleaseAll();
            current_ = {};
            queued_ = {};
            streaming_ = false;
            break;
        case kCommandPause:
            if (control_.GetState() == kStatePlaying && !control_.Pause()) {
                control_.Stop();
                control_.ReleaseAll();
                streaming_ = false;
            }
            break;
        case kCommandResume:
            if (control_.GetState() != kStatePaused) {
                status_ = kStatusNotPaused;
            } else if (!control_.Resume()) {
                status_ = kStatusFailed;
            }
            break;
        case kCommandIsStreaming:
            block.param = streaming_ ? 1 : 0;
            break;
        case kCommandIsPaused:
            block.param = control_.GetState() == kStatePaused ? 1 : 0;
            break;
        case kCommandEndStreaming:
            streaming_ = false;
            break;
        case kCommandGetPosition: {
            std::int64_t current = 0;
            std::int64_t stop = 0;
            if (control_.GetPosition(&current, &stop)) {
                // Position 6442450944 is 0x180000000: low reads as -2147483648 and high as 1.
                // GetCurrentPositionTime makes low unsigned before joining them, since its sign
                // would otherwise fill the high half.
                block.low = static_cast<int>(static_cast<std::uint32_t>(current));
                block.high = static_cast<int>(static_cast<std::uint64_t>(current) >> 32);
            } else {
                status_ = kStatusFailed;
            }
            break;
        }
        case kCommandGetVolume:
            if (!control_.GetGraphVolume(reinterpret_cast<int*>(block.param))) {
                status_ = kStatusFailed;
            }
            break;
        case kCommandSetVolume:
            if (control_.SetGraphVolume(static_cast<int>(block.param))) {
                block.param = 1;
            } else {
                block.param = 0;
                status_ = kStatusFailed;
            }
            break;
        // Quit needs no work here; WorkerMain leaves its loop once it has answered.
        default:
            break;
    }
}

void CWmaPlayer::PollEvent() {
    int event = 0;
    if (!control_.HasGraph() || !control_.GetEvent(&event)) {
        return;
    }
    if (event == kEventComplete) {
        Track next;
        if (SwitchTrack(&next)) {
            if (next.set && next.repeat != 0) {
                control_.StartPlay();
            } else {
                control_.Stop();
            }
        }
    } else if (event == kEventUserAbort || event == kEventErrorAbort) {
        control_.Stop();
    }
}

void CWmaPlayer::CheckStream() {
    switch (control_.GetState()) {
        case kStateNone:
            Report().ReportLastErrorIn(TextOf(Text::kModeNotInitialized));
            control_.Stop();
            control_.ReleaseAll();
            streaming_ = false;
            status_ = kStatusNotRegistered;
            break;
        case kStateStopped: {
            streaming_ = false;
            Track next;
            // A stream that an abort stopped comes here too and goes on with the queued track or a
            // repeat. With neither, the graph is released and status_ becomes kStatusFailed, at a
            // normal end as well.
            if (SwitchTrack(&next) && next.set && next.repeat != 0 && control_.StartPlay()) {
                control_.SetGraphVolume(volume_);
                streaming_ = true;
            } else {
                control_.ReleaseAll();
                status_ = kStatusFailed;
            }
            break;
        }
        default:
            break;
    }
}

// Chooses what plays next and leaves the starting to the caller. False means that there is no
// graph or that the queued file could not be set up; in the second case the queue is already used
// up.
bool CWmaPlayer::SwitchTrack(Track* next) {
    *next = {};
    if (!control_.HasGraph()) {
        return false;
    }
    if (!queued_.set) {
        *next = current_;
        return true;
    }
    // The caller gets a repeat of 1 so that the new track starts in any case, while current_ keeps
    // the repeat asked for. A track queued with repeat 0 thus starts once, and at its end
    // current_.repeat is 0 and it stops.
    current_ = queued_;
    queued_ = {};
    // The level is read before the new file is registered and set again after it, so that a change
    // of track keeps the volume.
    int volume = 0;
    if (!control_.GetGraphVolume(&volume)) {
        volume = 0;
    }
    if (!control_.Stop() || !control_.RegisterFile(current_.name, leadIn_, tail_)) {
        return false;
    }
    control_.SetGraphVolume(volume);
    *next = {true, current_.name, 1};
    return true;
}

}  // namespace veskwma
