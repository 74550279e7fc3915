#include "platform/movie/movie_device.h"

#include <SDL.h>

#include <algorithm>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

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
// Larger videos are refused.
constexpr int kMaxSide = 4096;
constexpr int kSampleRate = 22050;
// Sound tracks outside these rates are damaged; they would be stretched or
// squeezed thousands of times over.
constexpr int kMinSourceRate = 4000;
constexpr int kMaxSourceRate = 192000;
// Sound beyond about a second ahead of the device is dropped: a file
// without video frames between its sound packets would queue all of it.
constexpr std::uint32_t kMaxQueuedBytes = kSampleRate * 4;

std::uint32_t g_nextDeviceId = 1;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

struct MovieDevice::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    SwsContext* scaler = nullptr;
    // The pixel format the scaler converts from.
    AVPixelFormat scaledFormat = AV_PIX_FMT_NONE;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    bool flushed = false;
    SDL_AudioDeviceID sound = 0;

    ~Decoder() {
        if (sound != 0) {
            SDL_CloseAudioDevice(sound);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        swr_free(&resampler);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_close_input(&format);
    }

    static AVCodecContext* OpenCodec(AVStream* stream) {
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (codec == nullptr) {
            return nullptr;
        }
        AVCodecContext* context = avcodec_alloc_context3(codec);
        if (context == nullptr || avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
            avcodec_open2(context, codec, nullptr) < 0) {
            avcodec_free_context(&context);
            return nullptr;
        }
        context->pkt_timebase = stream->time_base;
        return context;
    }

    // Opens the sound device and the resampler; a file plays silently when
    // either fails.
    void OpenSound() {
        if (audio->sample_rate < kMinSourceRate || audio->sample_rate > kMaxSourceRate) {
            platform::ReportWarning(
                "movie",
                "no sound: sample rate " + std::to_string(audio->sample_rate) + " is out of range");
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            platform::ReportWarning("movie", std::string("no sound: ") + SDL_GetError());
            return;
        }
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        sound = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (sound == 0 ||
            swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kSampleRate,
                                &audio->ch_layout, audio->sample_fmt, audio->sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(resampler) < 0) {
            platform::ReportWarning("movie", std::string("no sound: ") + SDL_GetError());
            if (sound != 0) {
                SDL_CloseAudioDevice(sound);
                sound = 0;
            }
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            swr_free(&resampler);
            return;
        }
        SDL_PauseAudioDevice(sound, 0);
    }

    void QueueSound(const AVFrame& samples) {
        if (sound == 0 || resampler == nullptr ||
            SDL_GetQueuedAudioSize(sound) >= kMaxQueuedBytes) {
            return;
        }
        const int outSamples = swr_get_out_samples(resampler, samples.nb_samples);
        if (outSamples <= 0) {
            return;
        }
        std::vector<std::uint8_t> out(static_cast<std::size_t>(outSamples) * 4);
        std::uint8_t* planes[] = {out.data()};
        const int converted = swr_convert(resampler, planes, outSamples,
                                          const_cast<const std::uint8_t**>(samples.extended_data),
                                          samples.nb_samples);
        if (converted > 0) {
            SDL_QueueAudio(sound, out.data(), static_cast<std::uint32_t>(converted) * 4);
        }
    }

    void DecodeSound(const AVPacket* from) {
        if (avcodec_send_packet(audio, from) < 0) {
            return;
        }
        while (avcodec_receive_frame(audio, frame) == 0) {
            QueueSound(*frame);
            av_frame_unref(frame);
        }
    }
};

MovieDevice::MovieDevice() : decoder_(std::make_unique<Decoder>()) {}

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
    // FFmpeg's own messages would go to standard error; the reasons that
    // matter are reported here.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    std::unique_ptr<MovieDevice> device(new MovieDevice);
    Decoder& d = *device->decoder_;
    int error = avformat_open_input(&d.format, file.c_str(), nullptr, nullptr);
    if (error < 0) {
        platform::ReportError("movie", "cannot open " + file.string() + ": " + AvError(error));
        return nullptr;
    }
    error = avformat_find_stream_info(d.format, nullptr);
    if (error < 0) {
        platform::ReportError("movie",
                              file.string() + ": no stream information: " + AvError(error));
        return nullptr;
    }
    d.videoStream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (d.videoStream < 0) {
        platform::ReportError("movie", file.string() + ": no video stream");
        return nullptr;
    }
    d.video = Decoder::OpenCodec(d.format->streams[d.videoStream]);
    if (d.video == nullptr || d.video->width <= 0 || d.video->height <= 0 ||
        d.video->width > kMaxSide || d.video->height > kMaxSide) {
        platform::ReportError("movie", file.string() + ": the video cannot be decoded");
        return nullptr;
    }
    // The scaler asserts (and aborts the process) on a format it does not
    // know, so a damaged header's format is refused before it is asked.
    if (sws_isSupportedInput(d.video->pix_fmt) <= 0) {
        platform::ReportError("movie", file.string() + ": no converter for its pixel format");
        return nullptr;
    }
    d.scaler =
        sws_getContext(d.video->width, d.video->height, d.video->pix_fmt, d.video->width,
                       d.video->height, AV_PIX_FMT_RGB555LE, SWS_POINT, nullptr, nullptr, nullptr);
    d.scaledFormat = d.video->pix_fmt;
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (d.scaler == nullptr || d.packet == nullptr || d.frame == nullptr) {
        platform::ReportError("movie", file.string() + ": no converter for its pixel format");
        return nullptr;
    }
    d.audioStream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (d.audioStream >= 0) {
        d.audio = Decoder::OpenCodec(d.format->streams[d.audioStream]);
        if (d.audio != nullptr) {
            d.OpenSound();
        }
    }
    device->width_ = d.video->width;
    device->height_ = d.video->height;
    device->destination_ = {0, 0, device->width_, device->height_};
    const AVRational rate = d.format->streams[d.videoStream]->avg_frame_rate;
    device->frameMs_ = rate.num > 0 && rate.den > 0 ? std::int64_t{1000} * rate.den / rate.num : 0;
    device->deviceId_ = g_nextDeviceId++;
    return device;
}

bool MovieDevice::IsAviAvailable() {
    return av_find_input_format("avi") != nullptr;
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
    Decoder& d = *decoder_;
    if (av_seek_frame(d.format, -1, 0, AVSEEK_FLAG_BACKWARD) < 0) {
        return false;
    }
    avcodec_flush_buffers(d.video);
    if (d.audio != nullptr) {
        avcodec_flush_buffers(d.audio);
    }
    d.flushed = false;
    pendingTime_ = -1;
    return true;
}

bool MovieDevice::DecodeNextFrame(std::int64_t* timeMs) {
    Decoder& d = *decoder_;
    for (;;) {
        const int got = avcodec_receive_frame(d.video, d.frame);
        if (got == 0 && (d.frame->width != width_ || d.frame->height != height_ ||
                         d.frame->format != d.scaledFormat)) {
            // A damaged file changed the picture mid-stream; the scaler
            // would read past the frame.
            av_frame_unref(d.frame);
            continue;
        }
        if (got == 0) {
            const AVRational base = d.format->streams[d.videoStream]->time_base;
            const std::int64_t pts = d.frame->best_effort_timestamp;
            *timeMs = pts == AV_NOPTS_VALUE ? 0 : av_rescale_q(pts, base, AVRational{1, 1000});
            pending_.assign(static_cast<std::size_t>(width_) * height_, 0);
            std::uint8_t* planes[] = {reinterpret_cast<std::uint8_t*>(pending_.data())};
            int strides[] = {width_ * 2};
            sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, height_, planes, strides);
            av_frame_unref(d.frame);
            return true;
        }
        if (got != AVERROR(EAGAIN) || d.flushed) {
            return false;
        }
        if (av_read_frame(d.format, d.packet) < 0) {
            d.flushed = true;
            avcodec_send_packet(d.video, nullptr);
            continue;
        }
        if (d.packet->stream_index == d.videoStream) {
            avcodec_send_packet(d.video, d.packet);
        } else if (d.packet->stream_index == d.audioStream && d.audio != nullptr &&
                   (flags_ & kPlayBackwards) == 0) {
            d.DecodeSound(d.packet);
        }
        av_packet_unref(d.packet);
    }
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
    if (decoder_->sound != 0) {
        SDL_ClearQueuedAudio(decoder_->sound);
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
