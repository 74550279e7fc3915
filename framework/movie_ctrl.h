#pragma once
// CMovieCtrl: a virtual child window that plays an AVI file on the movie
// device (platform/movie). The device draws the video over the real
// window's picture in a playback rectangle that this window keeps over
// itself. Mouse input over the window is reported to the parent as
// WM_COMMAND (code << 16 | 100, 1 when over the video); the end of play
// reaches the main frame as MM_MCINOTIFY and comes back here through
// OnMciNotify, which tells the parent (code 7) and plays again when the
// parent answers nonzero.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/wnd.h"

namespace platform::movie {
class MovieDevice;
}

inline constexpr const char* kMovieCtrlClass = "MovieCtrl";
// Registers the class (saved bits, double clicks, arrow cursor); true when
// it is there with this procedure.
bool RegisterMovieCtrlClass();
void UnregisterMovieCtrlClass();

class CMovieCtrl : public CWnd {
public:
    // The control id of every movie window.
    static constexpr int kControlId = 100;
    // Movie style (the low 16 bits of the creation style).
    static constexpr std::uint32_t kStyleCenter = 0x1;
    static constexpr std::uint32_t kStylePlayOnOpen = 0x4;
    // Options.
    static constexpr std::uint32_t kOptionFullScreen = 0x2;
    static constexpr std::uint32_t kOptionRepeat = 0x4;
    static constexpr std::uint32_t kOptionBackwards = 0x8;
    static constexpr std::uint32_t kOptionDestination = 0x10;
    static constexpr std::uint32_t kOptionSpeed = 0x20;
    static constexpr std::uint32_t kOptionStretch = 0x40;
    // Notification codes.
    static constexpr int kLeftDown = 1;
    static constexpr int kLeftUp = 2;
    static constexpr int kRightDown = 3;
    static constexpr int kLeftDoubleClick = 5;
    static constexpr int kMouseMove = 6;
    static constexpr int kPlayEnded = 7;

    CMovieCtrl();
    // Closes the device it still holds.
    ~CMovieCtrl() override;

    bool Create(std::uint32_t style, const platform::Rect& rect, platform::Hwnd parent,
                std::uintptr_t id);
    // Opens a file (code page 950 name, backslashes allowed), up to 5
    // attempts; places the video and plays it with kStylePlayOnOpen.
    bool Open(const std::string& fileName);
    bool Play();
    // Closes the device; always 1.
    int Close();
    // Returns the previous options; |destination| (origin and size) is kept
    // when given.
    std::uint32_t SetOptions(std::uint32_t options, const platform::Rect* destination, int speed);
    bool PutDestination();
    // The video's place in the playback rectangle (origin and size).
    void GetVideoRect(platform::Rect* rect) const;
    void CenterVideo(const platform::Rect& client);
    // Resizes the window to the video: flags 2 grows up and down equally,
    // 4 left and right equally.
    void FitWindowToVideo(std::uint32_t flags);
    platform::LRESULT NotifyParent(int code, platform::LPARAM lParam);
    // The end of play of |device|: true when it was this movie's.
    bool OnMciNotify(std::uint32_t code, std::uint32_t device);
    // Whether AVI files can be played at all.
    static bool IsAviAvailable();

    bool IsOpen() const { return device_ != nullptr; }
    std::uint32_t GetDeviceId() const;
    // The playback rectangle in this window's client coordinates.
    const platform::Rect& GetPlaybackRect() const { return playback_; }
    platform::movie::MovieDevice* GetDevice() const { return device_.get(); }

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnSize(std::uint32_t type, int width, int height) override;

private:
    // Tells the device where the playback rectangle lies on the real window.
    void PlacePlayback(bool visible);

    platform::Rect playback_{0, 0, 0, 0};
    std::uint32_t movieStyle_ = 0;
    std::unique_ptr<platform::movie::MovieDevice> device_;
    std::uint32_t options_ = 1;
    platform::Rect destination_{0, 0, 0, 0};
    int speed_ = 1000;
};
