#pragma once
// What plays a movie for the player: the file's decoder, the video surface
// over the owner window's picture, the sound on a stream voice of the
// process's mixer, and the events of the play.
//
// Frames follow the sound: a frame is shown when the voice has played up to
// its time. While the voice has nothing to play (a movie without sound, no
// audio output, a gap in the sound track) the platform clock carries the
// time on. Everything runs on the host's thread: Advance decodes ahead,
// keeps the voice fed and shows the frames that are due.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "Library/VeskMPEG/video_surface.h"
#include "platform/audio/mixer.h"
#include "platform/movie/media_decoder.h"

namespace veskmpeg {

// Events of a play.
inline constexpr int kEventComplete = 1;
// The stream ended on a read or decode error.
inline constexpr int kEventErrorAbort = 3;

class CMovieGraph {
public:
    // Opens the file and its streams; null, with the reason on the "movie"
    // diagnostics channel, when it cannot be played.
    static std::unique_ptr<CMovieGraph> RenderFile(const std::filesystem::path& file);
    ~CMovieGraph();
    CMovieGraph(const CMovieGraph&) = delete;
    CMovieGraph& operator=(const CMovieGraph&) = delete;

    // The video is drawn over |owner|'s picture at |place| (client
    // coordinates: left, top and 640 x 480) while it is shown. Hiding it
    // shows the owner's picture alone again.
    void SetOwner(Hwnd owner, const Rect& place);
    void Hide();
    // Each event is told to |window| as |message| (0: to nobody).
    void SetNotifyWindow(Hwnd window, std::uint32_t message);

    // Volume of the sound, -10000..0 (clamped); false when the movie has no
    // sound to play.
    bool SetVolume(std::int32_t volume);

    void Run();
    void Pause();
    void Stop();
    // Decodes ahead, feeds the voice and shows the frames that are due; at
    // the end (frames shown and the sound played out) queues the event.
    void Advance();
    // Milliseconds until the next frame is due (0: now or unknown).
    std::uint32_t MsToNextFrame();
    // Queues an event and tells the notify window; the graph's own are the
    // end of the stream and its error.
    void Notify(int code);
    // Takes the oldest event; false when none is waiting.
    bool GetEvent(int* code);
    // Presents the owner's picture with the video over it again.
    void Repaint();

    int GetFramesShown() const { return framesShown_; }

private:
    // A frame decoded ahead, converted only when it is shown.
    struct Frame {
        platform::movie::FramePtr picture;
        std::int64_t timeMs = 0;
    };

    CMovieGraph() = default;
    // Media time of the play in milliseconds.
    std::int64_t NowMs();
    // Decodes frames ahead until enough sound is queued.
    void DecodeAhead();
    void PushSound(const std::uint8_t* bytes, std::size_t size);
    // Drops the oldest frame ahead, keeping its picture for the next one.
    void PopFrame();

    std::unique_ptr<platform::movie::MediaDecoder> decoder_;
    std::unique_ptr<platform::audio::Voice> voice_;
    // Bytes pushed into the voice since the start; played = pushed - queued.
    std::uint64_t pushedBytes_ = 0;
    // Sound decoded while the voice was full.
    std::vector<std::uint8_t> heldSound_;
    // Time the platform clock carried on while the voice had nothing.
    std::int64_t dryMs_ = 0;
    std::uint32_t lastTick_ = 0;
    bool running_ = false;

    std::int64_t frameMs_ = 0;
    std::deque<Frame> ahead_;
    // Frames shown or dropped, their pictures released back to the decoder,
    // to be decoded into again rather than allocated anew.
    std::vector<platform::movie::FramePtr> spare_;
    std::size_t framesAheadLimit_ = 2;
    int framesDecoded_ = 0;
    std::int64_t firstFrameMs_ = 0;
    std::int64_t lastDecodedMs_ = 0;
    bool decodedAll_ = false;
    bool ended_ = false;
    std::int64_t lastFrameMs_ = 0;
    int framesShown_ = 0;

    std::unique_ptr<CVideoSurface> surface_;

    Hwnd notifyWindow_ = 0;
    std::uint32_t notifyMessage_ = 0;
    std::deque<int> events_;
};

}  // namespace veskmpeg
