#pragma once
// The movie device under the movie window: it stands in for the media
// control interface's AVI device. It opens a video file, decodes it with
// FFmpeg into 16-bit 5-5-5 frames and shows the current frame over the real
// window's picture (a present overlay) inside its playback rectangle, at
// the destination rectangle there. Play is stepped from the message pump:
// Step shows the frames that are due by the program's clock. At the end of
// play the device posts MM_MCINOTIFY (code 1, its device id) to the window
// it was told to notify. Sound plays on a stream voice of the process's
// mixer.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/movie/media_decoder.h"
#include "platform/window/messages.h"
#include "platform/window/present.h"

namespace platform::movie {

inline constexpr std::uint32_t MM_MCINOTIFY = 0x3B9;
// The notification code of play that reached its end.
inline constexpr std::uint32_t MCI_NOTIFY_SUCCESSFUL = 1;

// Flags of Play.
inline constexpr std::uint32_t kPlayRepeat = 1;
inline constexpr std::uint32_t kPlayBackwards = 2;
inline constexpr std::uint32_t kPlayFullScreen = 4;

// The normal speed.
inline constexpr int kNormalSpeed = 1000;

class MovieDevice : public platform::sys::IPresentOverlay {
public:
    // Opens a file with a video stream; null, with the reason on the
    // "movie" diagnostics channel, when it cannot be played.
    static std::unique_ptr<MovieDevice> Open(const std::filesystem::path& file);
    // Whether AVI files can be read at all.
    static bool IsAviAvailable();
    ~MovieDevice() override;
    MovieDevice(const MovieDevice&) = delete;
    MovieDevice& operator=(const MovieDevice&) = delete;

    std::uint32_t GetDeviceId() const { return deviceId_; }
    int GetVideoWidth() const { return width_; }
    int GetVideoHeight() const { return height_; }

    // The playback window: a rectangle of |window|'s client area, shown or
    // hidden. The frame is drawn there while it is shown.
    void SetWindow(Hwnd window, const Rect& place, bool visible);
    bool IsWindowVisible() const { return visible_; }
    // The frame's place inside the playback window (origin and size);
    // (0, 0, video width, video height) until set. False for an empty one.
    bool SetDestination(const Rect& rect);
    const Rect& GetDestination() const { return destination_; }
    // Play speed, kNormalSpeed for normal; false for 0 or less.
    bool SetSpeed(int speed);

    // Plays from the start (the end, backwards); the end is told to
    // |notify|. False when the file cannot be read.
    bool Play(Hwnd notify, std::uint32_t flags);
    bool IsPlaying() const { return playing_; }
    // Shows the frames that are due; at the end of play starts again
    // (repeat) or posts the notification and stops.
    void Step();

    // The frame shown now (5-5-5 pixels, rows top-down), empty before the
    // first; and how many frames were shown since Play.
    const std::vector<std::uint16_t>& GetFrame() const { return frame_; }
    int GetFramesShown() const { return framesShown_; }

    void DrawOverlay(SDL_Renderer* renderer) override;

private:
    MovieDevice() = default;
    // Decodes up to the next video frame; false at the end of the file.
    bool DecodeNextFrame(std::int64_t* timeMs);
    bool Rewind();
    // The window shows the new frame at once.
    void Show();

    std::unique_ptr<MediaDecoder> decoder_;
    // The sound, decoded ahead of the frames by up to a second.
    std::unique_ptr<platform::audio::Voice> sound_;
    std::uint32_t deviceId_ = 0;
    int width_ = 0;
    int height_ = 0;
    Hwnd window_ = 0;
    Hwnd notify_ = 0;
    Rect place_{0, 0, 0, 0};
    bool visible_ = false;
    Rect destination_{0, 0, 0, 0};
    int speed_ = kNormalSpeed;
    std::uint32_t flags_ = 0;
    bool playing_ = false;
    std::uint32_t startTick_ = 0;
    // Frames and their times, decoded ahead for backwards play.
    std::vector<std::vector<std::uint16_t>> reversed_;
    std::vector<std::int64_t> reversedTimes_;
    std::size_t reversedAt_ = 0;
    std::vector<std::uint16_t> pending_;
    std::int64_t pendingTime_ = -1;
    // The time the file gives the frame decoded last, and the time it is
    // played at.
    std::int64_t lastFileMs_ = 0;
    std::int64_t lastDecodedMs_ = 0;
    // When the frame shown now came due, and how long a frame lasts.
    std::int64_t shownTime_ = 0;
    std::int64_t frameMs_ = 0;
    std::vector<std::uint16_t> frame_;
    bool frameChanged_ = false;
    int framesShown_ = 0;
    SDL_Renderer* textureRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace platform::movie
