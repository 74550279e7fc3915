#pragma once
// What the tests of the front end's chooser, music hall and gallery share:
// their runners run modally on SDL's dummy video driver, driven by timed
// steps and SDL input; numbered pictures in the front end's slots; message
// texts by id; the options in memory; the music, sound and movies asked of
// the media manager recorded; and a start-up view behind the dialogs that
// records its extra figure.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/front/startup_dlg.h"
#include "framework/back_buffer.h"
#include "framework/sprite.h"
#include "game/flow/process/game_document.h"
#include "game/flow/process/process.h"
#include "game/messages/message_engine.h"
#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"
#include "platform/service.h"
#include "tests/fixtures/memory_options.h"
#include "tests/ui/modal_steps.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/pictures/keld_view.h"

namespace frontendtest {

// The texts of the ids a test sets; "#id" for the others.
class TextEngines : public IMessageEngines {
public:
    std::string Format(const char* const*, const int*, uint32_t id, int,
                       const CGameData* const*) override {
        auto it = texts.find(id);
        return it != texts.end() ? it->second : "#" + std::to_string(id);
    }
    std::map<std::uint32_t, std::string> texts;
};

// What was asked of the media manager, one line a call, and whether music
// plays as the manager would have it.
class MediaLog : public CNullMediaManager {
public:
    bool ApplySettings(bool showErrors) override {
        log.push_back(
            std::string("apply:") + (showErrors ? "1" : "0") + " bgm:" +
            std::to_string(platform::Service<IGameOptions>::Get().Get(GameOption::kPlayBGM)));
        return true;
    }
    bool PlayBgm(int id, int repeat) override {
        log.push_back("play:" + std::to_string(id) + ":" + std::to_string(repeat));
        playing = id;
        return true;
    }
    bool StopBgm(int steps, int floor) override {
        log.push_back("stop:" + std::to_string(steps) + ":" + std::to_string(floor));
        playing = -1;
        return true;
    }
    bool PlayMovie(int movie, int abortable, int darken) override {
        log.push_back("movie:" + std::to_string(movie) + ":" + std::to_string(abortable) + ":" +
                      std::to_string(darken));
        return true;
    }
    std::vector<std::string> log;
    int playing = -1;
};

// The start-up view behind the dialogs: it counts its frames and records
// what the dialogs ask of it.
class FiguresView : public CKeldView, public IStartupFigures {
public:
    void OnFrame(std::uint32_t) override { ++frames; }
    void SetFigureMode(int mode) override { modes.push_back(mode); }
    void SetExtraFigure(int flag) override { extras.push_back(flag); }
    int frames = 0;
    std::vector<int> modes;
    std::vector<int> extras;
};

class ViewDocument : public IGameDocument {
public:
    explicit ViewDocument(CVOWindow* view) : view_(view) {}
    CKeldDoc* AsKeldDoc() override { return nullptr; }
    CVOWindow* GetViewById(std::int32_t viewId) const override {
        return viewId == kFirstPaneViewId ? view_ : nullptr;
    }
    // No process runs under it: nothing takes a notification or command.
    int DispatchNotify(int, int, int) override { return 0; }
    int DispatchMenuCommand(int) override { return 0; }

private:
    CVOWindow* view_;
};

// Makes |document| the active one for a scope.
class ActiveDocument {
public:
    explicit ActiveDocument(IGameDocument* document) : previous_(GetActiveGameDocument()) {
        SetActiveGameDocument(document);
    }
    ~ActiveDocument() { SetActiveGameDocument(previous_); }
    ActiveDocument(const ActiveDocument&) = delete;
    ActiveDocument& operator=(const ActiveDocument&) = delete;

private:
    IGameDocument* previous_;
};

// The pointer moved to (x, y) with no button down.
inline void PushPointer(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = keldtest::MainSdlWindowId();
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// A step on a dialog of class D that waits (taking further ticks) until
// |done| answers true: input pushed by an earlier step has arrived.
template <class D>
void PushUntil(std::function<bool(D&)> done) {
    modalsteps::Steps().push_back([done = std::move(done)](CKeldDlg& dialog) {
        auto* d = dynamic_cast<D*>(&dialog);
        return d != nullptr && done(*d);
    });
}

inline std::uint16_t ScreenPixel(int x, int y) {
    const std::uint8_t* p = GetBackBuffer()->GetPixelAddress(x, y);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The pixel picture |picture| drawn with |flags| at (left, top) puts at
// (x, y) over a black screen; the screen is left as it was.
inline std::uint16_t PicturePixel(std::int32_t picture, std::uint32_t flags, int left, int top,
                                  int x, int y) {
    const std::uint16_t saved = ScreenPixel(x, y);
    GetBackBuffer()->FillRect16(x, y, 1, 1, 0x80000000u);
    CSprite alone;
    alone.SetImage(picture);
    alone.SetDrawFlags(flags);
    alone.Draw(left, top, {x, y, x + 1, y + 1});
    const std::uint16_t drawn = ScreenPixel(x, y);
    std::uint8_t* p = GetBackBuffer()->GetPixelAddress(x, y);
    p[0] = static_cast<std::uint8_t>(saved & 0xFF);
    p[1] = static_cast<std::uint8_t>(saved >> 8);
    return drawn;
}

struct Slot {
    std::int32_t first;
    int count;
    int width;
    int height;
};

// The pictures the three dialogs and their base draw, numbered 1-9 by turns
// so that neighbours differ.
inline constexpr Slot kFrontEndSlots[] = {
    {3620, 1, 1024, 128},  // bottom band
    {3622, 1, 400, 64},    // title plate
    {3623, 2, 160, 40},    // help and close, four looks
    {3626, 1, 416, 56},    // back, four looks
    {3627, 6, 1952, 36},   // tutorial buttons, four looks
    {3661, 6, 160, 120},   // tutorial stills
    {3722, 1, 320, 32},    // still frame
    {3725, 1, 400, 300},   // tutorial panel
    {3867, 23, 2048, 64},  // track buttons, four looks
    {3890, 1, 384, 96},    // music emblem, four frames
    {3891, 1, 96, 600},    // music hall's side
    {3892, 1, 1024, 12},   // gallery's lower rule
    {3893, 1, 600, 72},    // title ornament
    {3894, 1, 480, 24},    // music hall's rule
    {3895, 1, 288, 40},    // page buttons, four looks
    // Movie buttons, four looks each as wide as its place on the page.
    {3896, 1, 4 * 552, 120},
    {3897, 1, 4 * 428, 120},
    {3898, 1, 4 * 396, 120},
    {3899, 1, 4 * 436, 120},
    {3900, 1, 4 * 624, 120},
    {3901, 1, 4 * 552, 120},
    {3902, 1, 4 * 428, 120},
    {3903, 1, 4 * 396, 120},
    {3904, 1, 4 * 436, 120},
    {3905, 1, 4 * 624, 120},
    {3906, 1, 4 * 552, 120},
    {3907, 1, 4 * 428, 120},
    {3908, 1, 4 * 396, 120},
    {3909, 1, 4 * 436, 120},
    {3910, 1, 4 * 624, 120},
    {3911, 1, 1024, 40},   // gallery's top rule
    {3912, 15, 320, 240},  // thumbnails
    {3927, 1, 96, 24},     // track marker, four frames
};

class FrontEndDlgTest : public modalsteps::ModalStepsTest {
protected:
    void SetUp() override {
        ModalStepsTest::SetUp();
        int tag = 0;
        for (const Slot& slot : kFrontEndSlots) {
            for (int i = 0; i < slot.count; ++i) {
                AddNumbered(slot.first + i, slot.width, slot.height, tag % 9 + 1);
                ++tag;
            }
        }
    }
    // The tag AddNumbered gave |picture|.
    static int TagOf(std::int32_t picture) {
        int tag = 0;
        for (const Slot& slot : kFrontEndSlots) {
            if (picture >= slot.first && picture < slot.first + slot.count) {
                return (tag + picture - slot.first) % 9 + 1;
            }
            tag += slot.count;
        }
        return 0;
    }

    TextEngines engines_;
    platform::ScopedService<IMessageEngines> useEngines_{engines_};
    fixtures::MemoryOptions options_;
    platform::ScopedService<IGameOptions> useOptions_{options_};
    MediaLog media_;
    platform::ScopedService<IMediaManager> useMedia_{media_};
};

}  // namespace frontendtest
