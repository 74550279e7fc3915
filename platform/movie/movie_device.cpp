#include "platform/movie/movie_device.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"

namespace platform::movie {

namespace {

// Pixels of the frames kept for backwards play: 64 MiB at two bytes a pixel,
// all decoded inside Play and held while the movie plays, so that a long
// video played backwards cannot take the game's memory; of a longer video
// only the first frames play back.
constexpr std::size_t kMaxReversedPixels = std::size_t{32} << 20;
// Sound beyond about a second ahead of the mixer is dropped: a file without
// video frames between its sound packets would queue all of it.
constexpr std::size_t kMaxQueuedBytes = platform::audio::kMixRate * 4;

std::uint32_t g_nextDeviceId = 1;

}  // namespace

MovieDevice::~MovieDevice() {
    if (window_ != 0) {
        platform::sys::RemovePresentOverlay(window_, this);
    }
    // The renderer frees its textures when it goes first.
    if (texture_ != nullptr && window_ != 0 &&
        platform::sys::GetRenderer(window_) == textureRenderer_) {
        SDL_DestroyTexture(texture_);
    }
}

std::unique_ptr<MovieDevice> MovieDevice::Open(const std::filesystem::path& file) {
    std::string reason;
    std::unique_ptr<MediaDecoder> decoder = MediaDecoder::Open(file, MediaStreams::kVideo, &reason);
    if (decoder == nullptr) {
        platform::ReportError("movie", reason);
        return nullptr;
    }
    if (!decoder->GetSoundProblem().empty()) {
        platform::ReportWarning("movie", "no sound: " + decoder->GetSoundProblem());
    }
    std::unique_ptr<MovieDevice> device(new MovieDevice);
    if (decoder->HasSound()) {
        if (platform::Service<platform::IAudioOutput>::Get().Open()) {
            device->sound_ = std::make_unique<platform::audio::Voice>(platform::audio::PcmFormat{},
                                                                      kMaxQueuedBytes, true);
        } else {
            platform::ReportWarning("movie", "no sound: the sound output cannot be opened");
        }
    }
    device->width_ = decoder->GetWidth();
    device->height_ = decoder->GetHeight();
    device->destination_ = {0, 0, device->width_, device->height_};
    // A frame rate of a damaged header could hold the last frame for ages.
    device->frameMs_ = std::clamp<std::int64_t>(decoder->GetFrameMs(), 0, kMaxFrameMs);
    device->decoder_ = std::move(decoder);
    device->deviceId_ = g_nextDeviceId++;
    return device;
}

bool MovieDevice::IsAviAvailable() {
    return MediaDecoder::CanRead("avi");
}

void MovieDevice::SetWindow(Hwnd window, const Rect& place, bool visible) {
    if (window != window_) {
        if (window_ != 0) {
            platform::sys::RemovePresentOverlay(window_, this);
        }
        window_ = window;
        if (window_ != 0) {
            platform::sys::AddPresentOverlay(window_, this);
        }
    }
    place_ = place;
    visible_ = visible;
}

bool MovieDevice::SetDestination(const Rect& rect) {
    if (rect.right <= 0 || rect.bottom <= 0) {
        return false;
    }
    // Origin and size, as the device takes it.
    destination_ = rect;
    return true;
}

bool MovieDevice::SetSpeed(int speed) {
    if (speed <= 0) {
        return false;
    }
    speed_ = speed;
    return true;
}

bool MovieDevice::Rewind() {
    pendingTime_ = -1;
    lastFileMs_ = 0;
    lastDecodedMs_ = 0;
    return decoder_->Seek(0);
}

bool MovieDevice::DecodeNextFrame(std::int64_t* timeMs) {
    const bool decoded =
        (flags_ & kPlayBackwards) != 0 || sound_ == nullptr
            ? decoder_->NextVideoFrame(&pending_, timeMs, nullptr)
            // Sound that does not fit the voice's second is dropped.
            : decoder_->NextVideoFrame(&pending_, timeMs,
                                       [this](const std::uint8_t* bytes, std::size_t size) {
                                           sound_->Push(bytes, size);
                                       });
    if (!decoded) {
        return false;
    }
    // A damaged frame rate or time stamp far ahead would hold the picture
    // until then, and the play would never end: each frame follows the one
    // before by at most the longest step allowed (and goes back at most a
    // day), so the frames after a long step move up.
    std::int64_t step = 0;
    if (__builtin_sub_overflow(*timeMs, lastFileMs_, &step)) {
        step = *timeMs > lastFileMs_ ? kMaxFrameMs : -kMaxFileTimeMs;
    }
    lastFileMs_ = *timeMs;
    *timeMs = lastDecodedMs_ + std::clamp(step, -kMaxFileTimeMs, kMaxFrameMs);
    lastDecodedMs_ = *timeMs;
    return true;
}

bool MovieDevice::Play(Hwnd notify, std::uint32_t flags) {
    notify_ = notify;
    flags_ = flags;
    if (!Rewind()) {
        platform::ReportError("movie", "cannot seek to the start");
        return false;
    }
    reversed_.clear();
    reversedTimes_.clear();
    reversedAt_ = 0;
    if ((flags & kPlayBackwards) != 0) {
        std::int64_t time = 0;
        const std::size_t frameLimit = kMaxReversedPixels / (static_cast<std::size_t>(width_) *
                                                             static_cast<std::size_t>(height_));
        while (reversed_.size() < frameLimit && DecodeNextFrame(&time)) {
            reversed_.push_back(pending_);
            reversedTimes_.push_back(time);
        }
        std::reverse(reversed_.begin(), reversed_.end());
        std::reverse(reversedTimes_.begin(), reversedTimes_.end());
        const std::int64_t last = reversedTimes_.empty() ? 0 : reversedTimes_.front();
        for (std::int64_t& t : reversedTimes_) {
            t = last - t;
        }
    }
    if (sound_ != nullptr) {
        sound_->Clear();
        sound_->Play(false);
    }
    framesShown_ = 0;
    playing_ = true;
    startTick_ = platform::timeGetTime();
    Step();
    return true;
}

void MovieDevice::Step() {
    bool restarted = false;
    while (playing_) {
        const std::int64_t now =
            static_cast<std::int64_t>(platform::ElapsedMs(startTick_, platform::timeGetTime())) *
            speed_ / kNormalSpeed;
        bool more = true;
        if ((flags_ & kPlayBackwards) != 0) {
            while (reversedAt_ < reversed_.size() && reversedTimes_[reversedAt_] <= now) {
                shownTime_ = reversedTimes_[reversedAt_];
                frame_ = reversed_[reversedAt_++];
                frameChanged_ = true;
                ++framesShown_;
            }
            more = reversedAt_ < reversed_.size() || now < shownTime_ + frameMs_;
        } else {
            for (;;) {
                if (pendingTime_ < 0 && !DecodeNextFrame(&pendingTime_)) {
                    // The last frame keeps its time on the screen.
                    pendingTime_ = -1;
                    more = framesShown_ > 0 && now < shownTime_ + frameMs_;
                    break;
                }
                if (pendingTime_ > now) {
                    break;
                }
                frame_.swap(pending_);
                shownTime_ = pendingTime_;
                pendingTime_ = -1;
                frameChanged_ = true;
                ++framesShown_;
            }
        }
        if (more) {
            break;
        }
        // The end: once round again when repeating (a file without frames
        // stops here), else the notification.
        if ((flags_ & kPlayRepeat) != 0 && !restarted && framesShown_ > 0) {
            restarted = true;
            if ((flags_ & kPlayBackwards) != 0) {
                reversedAt_ = 0;
            } else {
                Rewind();
            }
            startTick_ = platform::timeGetTime();
            continue;
        }
        playing_ = false;
        if (notify_ != 0) {
            platform::sys::PostMessage(notify_, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, deviceId_);
        }
    }
    if (frameChanged_) {
        Show();
    }
}

void MovieDevice::Show() {
    if (window_ != 0 && visible_) {
        platform::sys::ShowPicture(window_);
    }
}

void MovieDevice::DrawOverlay(SDL_Renderer* renderer) {
    if (!visible_ || frame_.empty()) {
        return;
    }
    if (texture_ == nullptr || textureRenderer_ != renderer) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB555, SDL_TEXTUREACCESS_STREAMING,
                                     width_, height_);
        textureRenderer_ = renderer;
        frameChanged_ = true;
        if (texture_ == nullptr) {
            platform::ReportError("movie", std::string("frame texture failed: ") + SDL_GetError());
            return;
        }
    }
    if (frameChanged_) {
        SDL_UpdateTexture(texture_, nullptr, frame_.data(), width_ * 2);
        frameChanged_ = false;
    }
    SDL_Rect to{place_.left + destination_.left, place_.top + destination_.top, destination_.right,
                destination_.bottom};
    if ((flags_ & kPlayFullScreen) != 0) {
        SDL_RenderGetLogicalSize(renderer, &to.w, &to.h);
        to.x = 0;
        to.y = 0;
    }
    SDL_RenderCopy(renderer, texture_, nullptr, &to);
}

}  // namespace platform::movie
