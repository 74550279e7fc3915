#pragma once
// The settings dialog: one real window of 640 x 480 without a caption,
// centred, showing the background picture and the picture buttons of the
// three switches (music, sound effects, movies: one of each on/off pair is
// shown) and the decide button. A click on a shown switch flips it unless
// the game runs; decide writes the three switches in one replacement of the
// settings file and ends the dialog. Escape and the close box end it without
// writing; Enter does nothing.

#include <array>
#include <filesystem>
#include <string>

#include "config/hover_bitmap_button.h"
#include "platform/instance_lock.h"
#include "platform/profile_store.h"
#include "platform/window/messages.h"

inline constexpr int kConfigClientWidth = 640;
inline constexpr int kConfigClientHeight = 480;

class CConfigDlg {
public:
    // The button slots, in order.
    enum Slot {
        kMusicOn,
        kMusicOff,
        kSoundOn,
        kSoundOff,
        kMovieOn,
        kMovieOff,
        kDecide,
        kSlotCount
    };

    // `lock` (may be null) is the program's own single-instance lock, on
    // which a second instance asks this one to come forward.
    // `notSavedText` comes before the reason when the switches cannot be
    // written.
    CConfigDlg(platform::ProfileStore store, std::filesystem::path pictures, std::string title,
               std::string gameRunningText, std::string notSavedText, platform::InstanceLock* lock);
    ~CConfigDlg();
    CConfigDlg(const CConfigDlg&) = delete;
    CConfigDlg& operator=(const CConfigDlg&) = delete;

    // Creates and shows the window with the stored switches. False, with the
    // reason, when the window or a picture cannot be made.
    bool OnInitDialog(std::string* error);
    // One pass over the waiting messages (and forward requests); false once
    // the dialog has ended.
    bool Step();
    // Steps until the dialog ends.
    void RunModal();

    platform::Hwnd hwnd() const { return hwnd_; }
    bool ended() const { return ended_; }
    const CHoverBitmapButton& button(int slot) const { return buttons_[slot]; }
    // The focused slot, or CHoverBitmapButton::kNoFocus.
    int focus() const { return focus_; }
    // How many times another instance asked this one to come forward.
    int forwardRequests() const { return forwardRequests_; }

private:
    static platform::LRESULT Proc(platform::Hwnd window, uint32_t message, platform::WPARAM wParam,
                                  platform::LPARAM lParam);
    platform::LRESULT Handle(uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam);
    void OnPaint();
    void OnMouseMove(int x, int y);
    void OnButtonDown(int x, int y);
    void OnButtonUp(int x, int y);
    void OnCommand(int id);
    void Toggle(int& value, Slot on, Slot off);
    void OnDecide();
    void ShowSwitches();
    void End();
    int SlotAt(int x, int y) const;

    platform::ProfileStore store_;
    std::filesystem::path pictures_;
    std::string title_;
    std::string gameRunningText_;
    std::string notSavedText_;
    platform::InstanceLock* lock_;

    platform::Hwnd hwnd_ = 0;
    SDL_Texture* background_ = nullptr;
    std::array<CHoverBitmapButton, kSlotCount> buttons_;
    int music_ = 1;
    int sound_ = 1;
    int movie_ = 1;
    int focus_ = CHoverBitmapButton::kNoFocus;
    int pressed_ = CHoverBitmapButton::kNoFocus;
    bool ended_ = false;
    int forwardRequests_ = 0;
};
