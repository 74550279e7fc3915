#include "platform/movie/media_decoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/audio/mixer.h"

namespace platform::movie {

namespace {

// Larger videos are refused.
constexpr int kMaxSide = 4096;
// Sound outside these rates is damaged; it would be stretched or squeezed
// thousands of times over.
constexpr int kMinSourceRate = 4000;
constexpr int kMaxSourceRate = 192000;
// How far before a seek's target decoding starts.
constexpr std::int64_t kSeekPreroll = kMediaTimePerSecond / 4;
constexpr std::size_t kMixFrameBytes = 2 * sizeof(std::int16_t);
constexpr AVRational kMediaTimeBase{1, static_cast<int>(kMediaTimePerSecond)};
// Media times read from a file are trusted up to here, which leaves room to
// add two of them without overflow.
constexpr std::int64_t kMaxMediaTime = INT64_MAX / 2;

// |time| in |base| as media time; -1 when unknown or out of range (a damaged
// file's time, or av_rescale_q's INT64_MIN on overflow).
std::int64_t ToMediaTime(std::int64_t time, AVRational base) {
    if (time == AV_NOPTS_VALUE) {
        return -1;
    }
    const std::int64_t media = av_rescale_q(time, base, kMediaTimeBase);
    return media >= 0 && media <= kMaxMediaTime ? media : -1;
}

// |a| + |b| for |a| >= 0, held inside 0..INT64_MAX.
std::int64_t AddSaturated(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > INT64_MAX - b) {
        return INT64_MAX;
    }
    return std::max<std::int64_t>(a + b, 0);
}

AVCodecContext* OpenCodec(AVStream* stream) {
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

}  // namespace

std::string MediaErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct MediaDecoder::Context {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    SwsContext* scaler = nullptr;
    // The pixel format and size the scaler converts from: the stream's at
    // its start. Frames of another are skipped.
    AVPixelFormat scaledFormat = AV_PIX_FMT_NONE;
    int scaledWidth = 0;
    int scaledHeight = 0;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // The end of the file was read and the decoders were told.
    bool flushed = false;
    // The resampler gave up what it held back after the end.
    bool resamplerDrained = false;
    // Media time of the next converted sound frame; -1 until a decoded
    // frame says where the sound is.
    std::int64_t soundTime = -1;
    // Sound before this media time is dropped (the target of a seek).
    std::int64_t soundFrom = 0;
    // The last seek's target while nothing was read since: a seek there
    // again would find the same state, and is skipped.
    std::int64_t seekedTo = -1;
    // The media time of the file's first decoded sound (an encoder's priming
    // goes before it); sound times are counted from it.
    std::int64_t origin = 0;
    std::vector<std::uint8_t> converted;
    // The sound the resampler was made for.
    AVSampleFormat soundFormat = AV_SAMPLE_FMT_NONE;
    int soundRate = 0;
    int soundChannels = 0;

    ~Context() {
        swr_free(&resampler);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_close_input(&format);
    }

    // Opens the resampler into the mixer's format; the reason when it cannot.
    std::string OpenSound() {
        if (audio->sample_rate < kMinSourceRate || audio->sample_rate > kMaxSourceRate) {
            return "sample rate " + std::to_string(audio->sample_rate) + " is out of range";
        }
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        soundFormat = audio->sample_fmt;
        soundRate = audio->sample_rate;
        soundChannels = audio->ch_layout.nb_channels;
        int error = swr_alloc_set_opts2(
            &resampler, &stereo, AV_SAMPLE_FMT_S16, static_cast<int>(platform::audio::kMixRate),
            &audio->ch_layout, audio->sample_fmt, audio->sample_rate, 0, nullptr);
        // A mono track plays at full level on both sides, as a mono voice of
        // the mixer does (the default mix lowers it by 3 dB): mono music and
        // movie sound keep the level of the game's mono sound effects.
        const double bothSides[] = {1.0, 1.0};
        if (error >= 0 && audio->ch_layout.nb_channels == 1) {
            error = swr_set_matrix(resampler, bothSides, 1);
        }
        if (error < 0 || swr_init(resampler) < 0) {
            swr_free(&resampler);
            return "no converter for the sound: " + MediaErrorText(error);
        }
        return {};
    }
};

MediaDecoder::MediaDecoder() : context_(std::make_unique<Context>()) {}

MediaDecoder::~MediaDecoder() = default;

std::unique_ptr<MediaDecoder> MediaDecoder::Open(const std::filesystem::path& file,
                                                 MediaStreams streams, std::string* reason,
                                                 int* code) {
    int unused = 0;
    if (code == nullptr) {
        code = &unused;
    }
    // FFmpeg's own messages would go to standard error; the reasons that
    // matter are told to the caller.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    std::unique_ptr<MediaDecoder> decoder(new MediaDecoder);
    Context& c = *decoder->context_;
    int error = avformat_open_input(&c.format, file.c_str(), nullptr, nullptr);
    if (error < 0) {
        *reason = "cannot open " + file.string() + ": " + MediaErrorText(error);
        *code = error;
        return nullptr;
    }
    error = avformat_find_stream_info(c.format, nullptr);
    if (error < 0) {
        *reason = file.string() + ": no stream information: " + MediaErrorText(error);
        *code = error;
        return nullptr;
    }
    c.packet = av_packet_alloc();
    c.frame = av_frame_alloc();
    if (c.packet == nullptr || c.frame == nullptr) {
        *reason = file.string() + ": out of memory";
        *code = AVERROR(ENOMEM);
        return nullptr;
    }
    if (streams == MediaStreams::kVideo) {
        c.videoStream = av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (c.videoStream < 0) {
            *reason = file.string() + ": no video stream";
            *code = AVERROR_STREAM_NOT_FOUND;
            return nullptr;
        }
        c.video = OpenCodec(c.format->streams[c.videoStream]);
        if (c.video == nullptr || c.video->width <= 0 || c.video->height <= 0 ||
            c.video->width > kMaxSide || c.video->height > kMaxSide) {
            *reason = file.string() + ": the video cannot be decoded";
            *code = AVERROR_DECODER_NOT_FOUND;
            return nullptr;
        }
        // The scaler asserts (and aborts the process) on a format it does
        // not know, so a damaged header's format is refused before it is
        // asked.
        if (sws_isSupportedInput(c.video->pix_fmt) <= 0) {
            *reason = file.string() + ": no converter for its pixel format";
            *code = AVERROR_DECODER_NOT_FOUND;
            return nullptr;
        }
        // The 5-5-5 converter is made when NextVideoFrame first needs it: a
        // caller that takes the pictures as decoded never does.
        c.scaledFormat = c.video->pix_fmt;
        c.scaledWidth = c.video->width;
        c.scaledHeight = c.video->height;
    }
    c.audioStream = av_find_best_stream(c.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (c.audioStream >= 0) {
        c.audio = OpenCodec(c.format->streams[c.audioStream]);
    }
    std::string problem;
    if (c.audio == nullptr) {
        problem = c.audioStream >= 0 ? "the sound cannot be decoded" : "no sound stream";
    } else {
        problem = c.OpenSound();
    }
    if (!problem.empty()) {
        avcodec_free_context(&c.audio);
        if (streams == MediaStreams::kSound) {
            *reason = file.string() + ": " + problem;
            *code = c.audioStream >= 0 ? AVERROR_DECODER_NOT_FOUND : AVERROR_STREAM_NOT_FOUND;
            return nullptr;
        }
        // A video without sound is not a problem.
        if (c.audioStream >= 0) {
            decoder->soundProblem_ = problem;
        }
    }
    if (streams == MediaStreams::kSound) {
        decoder->FindOrigin();
    }
    return decoder;
}

bool MediaDecoder::CanRead(const char* container) {
    return av_find_input_format(container) != nullptr;
}

bool MediaDecoder::HasVideo() const {
    return context_->video != nullptr;
}

int MediaDecoder::GetWidth() const {
    return HasVideo() ? context_->video->width : 0;
}

int MediaDecoder::GetHeight() const {
    return HasVideo() ? context_->video->height : 0;
}

std::int64_t MediaDecoder::GetFrameMs() const {
    if (!HasVideo()) {
        return 0;
    }
    const AVRational rate = context_->format->streams[context_->videoStream]->avg_frame_rate;
    return rate.num > 0 && rate.den > 0 ? std::int64_t{1000} * rate.den / rate.num : 0;
}

bool MediaDecoder::HasSound() const {
    return context_->audio != nullptr;
}

std::int64_t MediaDecoder::GetDuration() const {
    return ToMediaTime(context_->format->duration, AV_TIME_BASE_Q);
}

bool MediaDecoder::Seek(std::int64_t time) {
    Context& c = *context_;
    time = std::max<std::int64_t>(time, 0);
    if (time == c.seekedTo) {
        return true;
    }
    // The container seeks to a key point at or before the target, and a
    // little earlier still: a decoder starting afresh gives nothing for its
    // first frames. The sound before the target is dropped as it is decoded.
    const std::int64_t from = AddSaturated(AddSaturated(c.origin, time), -kSeekPreroll);
    if (av_seek_frame(c.format, -1, av_rescale_q(from, kMediaTimeBase, AV_TIME_BASE_Q),
                      AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(c.format, -1, 0, AVSEEK_FLAG_BACKWARD) < 0) {
        return false;
    }
    if (c.video != nullptr) {
        avcodec_flush_buffers(c.video);
    }
    if (c.audio != nullptr) {
        avcodec_flush_buffers(c.audio);
        // What the resampler holds back belongs to the old place.
        swr_init(c.resampler);
    }
    c.flushed = false;
    c.resamplerDrained = false;
    c.soundTime = -1;
    c.soundFrom = time;
    c.seekedTo = time;
    error_ = 0;
    return true;
}

void MediaDecoder::FindOrigin() {
    Context& c = *context_;
    std::vector<std::uint8_t> pcm;
    std::int64_t time = 0;
    if (NextSound(&pcm, &time)) {
        c.origin = time;
    }
    Seek(0);
}

bool MediaDecoder::ReadPacket() {
    Context& c = *context_;
    const int read = av_read_frame(c.format, c.packet);
    c.seekedTo = -1;
    if (read < 0) {
        if (read != AVERROR_EOF) {
            error_ = read;
        }
        c.flushed = true;
        if (c.video != nullptr) {
            avcodec_send_packet(c.video, nullptr);
        }
        if (c.audio != nullptr) {
            avcodec_send_packet(c.audio, nullptr);
        }
        return false;
    }
    return true;
}

void MediaDecoder::ConvertSound(const AVFrame* input, const SoundSink& sink) {
    Context& c = *context_;
    if (input != nullptr &&
        (input->format != c.soundFormat || input->sample_rate != c.soundRate ||
         input->ch_layout.nb_channels != c.soundChannels || input->nb_samples <= 0)) {
        // A damaged file changed its sound mid-stream; the resampler would
        // read past the frame.
        return;
    }
    if (input != nullptr && c.soundTime < 0) {
        const std::int64_t pts =
            ToMediaTime(input->best_effort_timestamp, c.format->streams[c.audioStream]->time_base);
        c.soundTime = pts < 0 ? 0 : pts - c.origin;
    }
    if (c.soundTime < 0) {
        c.soundTime = 0;
    }
    const int capacity = swr_get_out_samples(c.resampler, input != nullptr ? input->nb_samples : 0);
    if (capacity <= 0) {
        return;
    }
    c.converted.resize(static_cast<std::size_t>(capacity) * kMixFrameBytes);
    std::uint8_t* planes[] = {c.converted.data()};
    const int frames = swr_convert(
        c.resampler, planes, capacity,
        input != nullptr ? const_cast<const std::uint8_t**>(input->extended_data) : nullptr,
        input != nullptr ? input->nb_samples : 0);
    if (frames <= 0) {
        return;
    }
    const std::int64_t time = c.soundTime;
    c.soundTime = AddSaturated(c.soundTime,
                               av_rescale(frames, kMediaTimePerSecond, platform::audio::kMixRate));
    std::int64_t skip = 0;
    if (time < c.soundFrom) {
        skip = std::min<std::int64_t>(
            frames, av_rescale(c.soundFrom - time, platform::audio::kMixRate, kMediaTimePerSecond));
    }
    if (skip < frames) {
        sink(c.converted.data() + skip * kMixFrameBytes,
             static_cast<std::size_t>(frames - skip) * kMixFrameBytes);
    }
}

void FreeFrame::operator()(AVFrame* frame) const {
    av_frame_free(&frame);
}

bool MediaDecoder::DecodeVideo(std::int64_t* timeMs, const SoundSink& sound) {
    Context& c = *context_;
    if (c.video == nullptr) {
        return false;
    }
    for (;;) {
        const int got = avcodec_receive_frame(c.video, c.frame);
        if (got == 0 && (c.frame->width != c.scaledWidth || c.frame->height != c.scaledHeight ||
                         c.frame->format != c.scaledFormat)) {
            // A damaged file changed the picture mid-stream; a converter
            // made for the stream would read past the frame.
            av_frame_unref(c.frame);
            continue;
        }
        if (got == 0) {
            const AVRational base = c.format->streams[c.videoStream]->time_base;
            const std::int64_t pts = c.frame->best_effort_timestamp;
            *timeMs = pts == AV_NOPTS_VALUE ? 0 : av_rescale_q(pts, base, AVRational{1, 1000});
            return true;
        }
        if (got != AVERROR(EAGAIN) || c.flushed) {
            DrainSound(sound);
            return false;
        }
        if (!ReadPacket()) {
            continue;
        }
        if (c.packet->stream_index == c.videoStream) {
            avcodec_send_packet(c.video, c.packet);
        } else if (c.packet->stream_index == c.audioStream && c.audio != nullptr && sound &&
                   avcodec_send_packet(c.audio, c.packet) == 0) {
            while (avcodec_receive_frame(c.audio, c.frame) == 0) {
                ConvertSound(c.frame, sound);
                av_frame_unref(c.frame);
            }
        }
        av_packet_unref(c.packet);
    }
}

void MediaDecoder::DrainSound(const SoundSink& sound) {
    Context& c = *context_;
    if (!c.flushed || c.audio == nullptr || !sound || c.resamplerDrained) {
        return;
    }
    // The sound decoder was told the end with the video's; what it and the
    // resampler hold back is the last of the sound.
    while (avcodec_receive_frame(c.audio, c.frame) == 0) {
        ConvertSound(c.frame, sound);
        av_frame_unref(c.frame);
    }
    c.resamplerDrained = true;
    ConvertSound(nullptr, sound);
}

bool MediaDecoder::NextVideoFrame(std::vector<std::uint16_t>* pixels, std::int64_t* timeMs,
                                  const SoundSink& sound) {
    Context& c = *context_;
    if (!DecodeVideo(timeMs, sound)) {
        return false;
    }
    if (c.scaler == nullptr) {
        c.scaler = sws_getContext(c.scaledWidth, c.scaledHeight, c.scaledFormat, c.scaledWidth,
                                  c.scaledHeight, AV_PIX_FMT_RGB555LE, SWS_POINT, nullptr, nullptr,
                                  nullptr);
        if (c.scaler == nullptr) {
            av_frame_unref(c.frame);
            error_ = AVERROR(ENOMEM);
            return false;
        }
    }
    // The converter writes every pixel: the buffer is not cleared first.
    pixels->resize(static_cast<std::size_t>(c.scaledWidth) * c.scaledHeight);
    std::uint8_t* planes[] = {reinterpret_cast<std::uint8_t*>(pixels->data())};
    int strides[] = {c.scaledWidth * 2};
    sws_scale(c.scaler, c.frame->data, c.frame->linesize, 0, c.scaledHeight, planes, strides);
    av_frame_unref(c.frame);
    return true;
}

bool MediaDecoder::NextVideoPicture(FramePtr* picture, std::int64_t* timeMs,
                                    const SoundSink& sound) {
    if (!DecodeVideo(timeMs, sound)) {
        return false;
    }
    if (*picture == nullptr) {
        picture->reset(av_frame_alloc());
        if (*picture == nullptr) {
            av_frame_unref(context_->frame);
            return false;
        }
    }
    av_frame_unref(picture->get());
    av_frame_move_ref(picture->get(), context_->frame);
    return true;
}

bool MediaDecoder::NextSound(std::vector<std::uint8_t>* pcm, std::int64_t* time) {
    Context& c = *context_;
    pcm->clear();
    if (c.audio == nullptr) {
        return false;
    }
    struct Piece {
        Context& c;
        std::vector<std::uint8_t>* pcm;
        std::int64_t first = -1;
    } piece{c, pcm};
    // One pointer captured: the function holds it without an allocation.
    const SoundSink append = [p = &piece](const std::uint8_t* bytes, std::size_t size) {
        if (p->first < 0) {
            // The sink gets the part after the seek target, which ends at
            // the converter's running time.
            p->first = p->c.soundTime - av_rescale(static_cast<std::int64_t>(size / kMixFrameBytes),
                                                   kMediaTimePerSecond, platform::audio::kMixRate);
        }
        p->pcm->insert(p->pcm->end(), bytes, bytes + size);
    };
    while (pcm->empty()) {
        const int got = avcodec_receive_frame(c.audio, c.frame);
        if (got == 0) {
            ConvertSound(c.frame, append);
            av_frame_unref(c.frame);
            continue;
        }
        if (got == AVERROR_EOF || (got == AVERROR(EAGAIN) && c.flushed)) {
            if (c.resamplerDrained) {
                return false;
            }
            // What the resampler held back comes out last.
            c.resamplerDrained = true;
            ConvertSound(nullptr, append);
            continue;
        }
        if (got != AVERROR(EAGAIN)) {
            error_ = got;
            return false;
        }
        if (!ReadPacket()) {
            if (error_ != 0) {
                return false;
            }
            continue;
        }
        // A damaged packet is skipped; the decoder goes on at the next one.
        if (c.packet->stream_index == c.audioStream) {
            avcodec_send_packet(c.audio, c.packet);
        }
        av_packet_unref(c.packet);
    }
    *time = piece.first;
    return true;
}

}  // namespace platform::movie
