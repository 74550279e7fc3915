#pragma once
// One FFmpeg decoder for the process's media: the movie devices read their
// frames and sound through it, the music library its sound. A file is
// demuxed with libavformat and decoded with libavcodec; pictures come out as
// 16-bit 5-5-5 pixels (libswscale) or as decoded, for the caller to convert;
// sound in the mixer's primary format (platform/audio/mixer.h: kMixRate Hz,
// stereo, signed 16-bit; libswresample).
// Times are in units of 100 ns (media time).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;

namespace platform::movie {

// A decoded frame, owned (av_frame_free).
struct FreeFrame {
    void operator()(AVFrame* frame) const;
};
using FramePtr = std::unique_ptr<AVFrame, FreeFrame>;

// What a file must hold to be opened.
enum class MediaStreams {
    // A video stream, with its sound when it has any that can be decoded.
    kVideo,
    // A sound stream; video is ignored.
    kSound,
};

// Media time of one second.
inline constexpr std::int64_t kMediaTimePerSecond = 10'000'000;
// The players' bounds on a file's frame times, so that a damaged frame rate
// or time stamp can neither hold a frame for ages nor overflow the sums made
// of them: a frame time is kept within a day either way, and no frame is held
// longer than ten seconds, however far its successor's time stamp or the
// stream's frame rate says.
inline constexpr std::int64_t kMaxFileTimeMs = std::int64_t{24} * 60 * 60 * 1000;
inline constexpr std::int64_t kMaxFrameMs = 10'000;

class MediaDecoder {
public:
    // Receives decoded sound in the mixer's format.
    using SoundSink = std::function<void(const std::uint8_t* bytes, std::size_t size)>;

    // Null, with the reason in |reason| (and FFmpeg's code in |code| when
    // given, AVERROR_STREAM_NOT_FOUND or AVERROR_DECODER_NOT_FOUND when no
    // stream would do), when the file cannot be opened or lacks a stream of
    // |streams| that can be decoded.
    static std::unique_ptr<MediaDecoder> Open(const std::filesystem::path& file,
                                              MediaStreams streams, std::string* reason,
                                              int* code = nullptr);
    // Whether files of a container format ("avi", "asf") can be read at all.
    static bool CanRead(const char* container);
    ~MediaDecoder();
    MediaDecoder(const MediaDecoder&) = delete;
    MediaDecoder& operator=(const MediaDecoder&) = delete;

    bool HasVideo() const;
    int GetWidth() const;
    int GetHeight() const;
    // How long a frame lasts by the stream's average rate; 0 when unknown.
    std::int64_t GetFrameMs() const;
    bool HasSound() const;
    // Why a video's sound cannot be played (empty when it can or there is
    // none); the video plays silently.
    const std::string& GetSoundProblem() const { return soundProblem_; }
    // The file's length in media time; -1 when the file does not say or
    // says more than half the range of media time (a damaged length).
    std::int64_t GetDuration() const;

    // Decodes up to the next video frame: its 5-5-5 pixels (rows top-down)
    // into |pixels| and its time in milliseconds. Sound met on the way goes
    // to |sound| when one is given, and at the end of the file the last of
    // it. False at the end of the file.
    bool NextVideoFrame(std::vector<std::uint16_t>* pixels, std::int64_t* timeMs,
                        const SoundSink& sound);
    // As NextVideoFrame, but the frame is handed out as decoded (the
    // stream's pixel format and size; |picture| is allocated when null) for
    // the caller to convert when and into what it needs.
    bool NextVideoPicture(FramePtr* picture, std::int64_t* timeMs, const SoundSink& sound);
    // Decodes the next piece of sound into |pcm| (replacing its contents)
    // with the media time of its first frame. False at the end of the file
    // or at a damaged part that cannot be read on (GetError tells which).
    bool NextSound(std::vector<std::uint8_t>* pcm, std::int64_t* time);
    // The FFmpeg code of the read or decode error that ended the file early
    // (for NextSound, NextVideoFrame and NextVideoPicture alike; for
    // NextVideoFrame also the 5-5-5 converter that could not be made); 0
    // after a clean end.
    int GetError() const { return error_; }

    // Goes to |time| (media time, clamped at 0): decoding goes on from the
    // first frame at or after it. False when the file cannot be sought.
    bool Seek(std::int64_t time);

private:
    struct Context;

    MediaDecoder();
    // Converts a decoded sound frame (null: what the converter holds back
    // at the end) and hands the part at or after the seek target to |sink|.
    void ConvertSound(const AVFrame* input, const SoundSink& sink);
    // Decodes up to the next video frame, left in the context's frame with
    // its time in milliseconds; false at the end of the file.
    bool DecodeVideo(std::int64_t* timeMs, const SoundSink& sound);
    // At the end of the file: hands what the sound decoder and the
    // resampler hold back to |sound|, once.
    void DrainSound(const SoundSink& sound);
    // Finds where the sound starts and goes back there.
    void FindOrigin();
    // Reads the next packet; false at the end of the file (the decoders are
    // then flushed) or at a read error.
    bool ReadPacket();

    std::unique_ptr<Context> context_;
    std::string soundProblem_;
    int error_ = 0;
};

// FFmpeg's text of one of its error codes.
std::string MediaErrorText(int code);

}  // namespace platform::movie
