#pragma once
// The zoom-in archives and slots of ZoomInArchiveTest, with the fake clock,
// the global random stream seeded, a recorder of the sounds played, the
// scene's object list, the digit pictures of the counter and hit numbers,
// and a real window under SDL's dummy driver to hold a mouse button down.

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <Library/KelCalc/KelCalc.h>

#include "game/world/files/media_manager_service.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"
#include "tests/scenes/zoom_in_fixture.h"
#include "ui/pictures/motion_vo.h"
#include "ui/pictures/picture_archives.h"

class SoundRecorder : public CNullMediaManager {
public:
    void PlaySoundOnChannel(int channel, int id, int loop) override {
        log.push_back("play " + std::to_string(channel) + " " + std::to_string(id) + " " +
                      std::to_string(loop));
    }
    void StopSoundOnChannel(int channel, int) override {
        log.push_back("stop " + std::to_string(channel));
    }
    std::vector<std::string> log;
};

class ZoomInSceneTest : public ZoomInArchiveTest {
protected:
    ZoomInSceneTest() : clockUse_(clock_), mediaUse_(sounds_) {
        game_srand(1234);
        // Counter digits: 0-9 and a second 0 below for the roll's wrap.
        AddPicture(30012, 8, 48, 96 * 11, 127);
        AddPicture(30013, 8, 20, 28 * 10, 128);
        // Arrow, dust, wakes, splash, burst, flash, smoke and spark: 4 x 16
        // strips that every pattern count up to 16 divides.
        EXPECT_TRUE(LoadPictureRange(30023, "G_ZoomIn.qv", 120, 129));
    }
    ~ZoomInSceneTest() override {
        objects_.RemoveAll(true);
        if (window_ != 0) {
            platform::sys::Shutdown();
        }
    }

    // Starts the clocks of objects added since the last tick, then moves
    // the clock on by |ms| and ticks the list once.
    void Step(int ms) {
        objects_.Animate();
        clock_.Advance(static_cast<std::uint32_t>(ms));
        objects_.Animate();
    }

    template <class T>
    std::vector<T*> ObjectsOf() const {
        std::vector<T*> out;
        for (CMotionVO* object : objects_.GetMotionObjects()) {
            if (auto* t = dynamic_cast<T*>(object)) {
                out.push_back(t);
            }
        }
        return out;
    }

    // Presses or releases the left button through SDL, as the player would.
    void HoldButton(bool down) {
        if (window_ == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            platform::WndClass wc;
            wc.proc = platform::sys::DefWindowProc;
            wc.className = "ZOOMIN_TEST";
            ASSERT_TRUE(platform::sys::RegisterClass(wc));
            window_ = platform::sys::CreateWindowEx(0, "ZOOMIN_TEST", "", platform::WS_VISIBLE, 0,
                                                    0, 64, 64, 0, 0, 0, 0);
            ASSERT_NE(window_, 0u);
        }
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(platform::sys::GetSdlWindow(window_));
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        platform::Msg m;
        while (platform::sys::PeekMessage(&m, 0, 0, 0, platform::PM_REMOVE)) {
        }
        ASSERT_EQ(platform::sys::IsMouseButtonDown(), down);
    }

    platform::FakeClock clock_{1000};
    SoundRecorder sounds_;
    CMotionVOList objects_;

private:
    platform::ScopedService<platform::Clock> clockUse_;
    platform::ScopedService<IMediaManager> mediaUse_;
    platform::Hwnd window_ = 0;
};
