// Input the player gave before a modal dialog stood, as SDL reports it: a
// key held down from an earlier window and its repeats, a release that
// ends a press made before, a click made while the dialog was being built.
// None of it reaches the dialog; what the player gives once it stands does.

#include <SDL.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/window/sdl_window.h"
#include "tests/framework/dialog_fixture.h"

using namespace platform;
using namespace dialogtest;

namespace {

constexpr int kOkId = 11;
constexpr int kOkX = 60;
// What a run the script ends itself returns.
constexpr int kScriptEnd = 7;

Uint32 DialogSdlWindow() {
    return SDL_GetWindowID(sys::GetSdlWindow(VwGetRealMainWnd()));
}

enum class Held { kDown, kRepeat, kUp };

void PushSdlKey(SDL_Keycode key, Held held) {
    SDL_Event e{};
    e.type = held == Held::kUp ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.windowID = DialogSdlWindow();
    e.key.state = held == Held::kUp ? SDL_RELEASED : SDL_PRESSED;
    e.key.repeat = held == Held::kRepeat ? 1 : 0;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// The left button over the OK button (the dialog stands at (100, 100)).
void PushSdlButtonOnOk(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = DialogSdlWindow();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = 100 + kOkX + kItemWidth / 2;
    e.button.y = 100 + 10 + kItemHeight / 2;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void PushSdlReturnRepeating() {
    for (int i = 0; i < 3; ++i) {
        PushSdlKey(SDLK_RETURN, Held::kRepeat);
    }
}

struct HeldInputCase {
    const char* name;
    // Pushed before the run, while the dialog is being built, and at its
    // first idle step once it stands.
    std::function<void()> before;
    std::function<void()> whileBuilt;
    std::function<void()> standing;
    std::vector<int> commands;
    int result;
};

void PrintTo(const HeldInputCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogHeldInputTest : public DialogTest,
                            public ::testing::WithParamInterface<HeldInputCase> {};

TEST_P(DialogHeldInputTest, OnlyWhatIsPressedOnceTheDialogStandsReachesIt) {
    const HeldInputCase& c = GetParam();
    std::vector<DialogItem> items = {Item(kItemButton, kOkId, kOkX),
                                     Item(kItemButton, kOkId + 1, kOkX + 50)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    if (c.whileBuilt) {
        dialog.onStart = [&c](TestDialog&) { c.whileBuilt(); };
    }
    if (c.before) {
        c.before();
    }
    dialog.script.push_back([&c](TestDialog&) {
        if (c.standing) {
            c.standing();
        }
    });
    // Passes enough for whatever was pushed to arrive.
    for (int i = 0; i < 3; ++i) {
        dialog.script.push_back([](TestDialog&) {});
    }
    dialog.script.push_back([](TestDialog& d) { d.EndModalLoop(kScriptEnd); });
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.commands, c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogHeldInputTest,
    ::testing::Values(HeldInputCase{"AReturnHeldFromBeforeRepeatsAndIsReleased",
                                    [] { PushSdlKey(SDLK_RETURN, Held::kDown); },
                                    nullptr,
                                    [] {
                                        PushSdlReturnRepeating();
                                        PushSdlKey(SDLK_RETURN, Held::kUp);
                                    },
                                    {},
                                    kScriptEnd},
                      HeldInputCase{"AReturnPressedWhileTheDialogIsBuilt",
                                    nullptr,
                                    [] { PushSdlKey(SDLK_RETURN, Held::kDown); },
                                    [] {
                                        PushSdlReturnRepeating();
                                        PushSdlKey(SDLK_RETURN, Held::kUp);
                                    },
                                    {},
                                    kScriptEnd},
                      HeldInputCase{"AnEscapeHeldFromBeforeIsReleased",
                                    [] { PushSdlKey(SDLK_ESCAPE, Held::kDown); },
                                    nullptr,
                                    [] { PushSdlKey(SDLK_ESCAPE, Held::kUp); },
                                    {},
                                    kScriptEnd},
                      HeldInputCase{"AClickPressedWhileTheDialogIsBuilt",
                                    nullptr,
                                    [] { PushSdlButtonOnOk(true); },
                                    [] { PushSdlButtonOnOk(false); },
                                    {},
                                    kScriptEnd},
                      HeldInputCase{"AReturnPressedOnceItStands",
                                    nullptr,
                                    nullptr,
                                    [] {
                                        PushSdlKey(SDLK_RETURN, Held::kDown);
                                        PushSdlReturnRepeating();
                                        PushSdlKey(SDLK_RETURN, Held::kUp);
                                    },
                                    {kOkId},
                                    kScriptEnd},
                      HeldInputCase{"AClickOnceItStands",
                                    nullptr,
                                    nullptr,
                                    [] {
                                        PushSdlButtonOnOk(true);
                                        PushSdlButtonOnOk(false);
                                    },
                                    {kOkId},
                                    kScriptEnd},
                      HeldInputCase{"AnEscapeOnceItStands",
                                    nullptr,
                                    nullptr,
                                    [] {
                                        PushSdlKey(SDLK_ESCAPE, Held::kDown);
                                        PushSdlKey(SDLK_ESCAPE, Held::kUp);
                                    },
                                    {},
                                    2}),
    [](const ::testing::TestParamInfo<HeldInputCase>& info) { return info.param.name; });

// A repeat of Enter presses nothing, even where no press of the key came
// before it: the pointer brought the focus to the button while the key was
// held.
TEST_F(DialogTest, ARepeatOfEnterPressesNothing) {
    std::vector<DialogItem> items = {Item(kItemButton, kOkId, kOkX)};
    DialogTemplate t = Template(items);
    TestDialog dialog(&t);
    ASSERT_NE(dialog.Create(), 0);
    ASSERT_EQ(dialog.GetFocusItemId(), kOkId);
    Send(dialog, WM_KEYDOWN, VK_RETURN, static_cast<LPARAM>((KF_REPEAT << 16) | 1u));
    EXPECT_TRUE(dialog.pressed.empty());
    Send(dialog, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
    EXPECT_TRUE(dialog.commands.empty());
}

// A key pressed while a dialog stood over this one and released after it
// closed was meant for that dialog: the one under it stands again and does
// not take the release.
TEST_F(DialogTest, AnEscapeReleasedAfterTheDialogOverThisOneClosedLeavesThisOne) {
    std::vector<DialogItem> outerItems = {Item(kItemButton, kOkId, kOkX)};
    std::vector<DialogItem> innerItems = {Item(kItemButton, kOkId + 1, kOkX + 50)};
    DialogTemplate outerTemplate = Template(outerItems);
    DialogTemplate innerTemplate = Template(innerItems);
    innerTemplate.viewId = outerTemplate.viewId + 1;
    TestDialog outer(&outerTemplate);
    TestDialog inner(&innerTemplate);
    int innerResult = 0;
    inner.script.push_back([](TestDialog&) { PushSdlKey(SDLK_ESCAPE, Held::kDown); });
    inner.script.push_back([](TestDialog& d) { d.EndModalLoop(5); });
    outer.script.push_back([&](TestDialog&) { innerResult = inner.DoModal(); });
    outer.script.push_back([](TestDialog&) { PushSdlKey(SDLK_ESCAPE, Held::kUp); });
    outer.script.push_back([](TestDialog&) {});
    outer.script.push_back([](TestDialog& d) { d.EndModalLoop(kScriptEnd); });
    EXPECT_EQ(outer.DoModal(), kScriptEnd);
    EXPECT_EQ(innerResult, 5);
    // And one pressed and released on this one once it stands again closes it.
    outer.script.push_back([](TestDialog&) {
        PushSdlKey(SDLK_ESCAPE, Held::kDown);
        PushSdlKey(SDLK_ESCAPE, Held::kUp);
    });
    outer.script.push_back([](TestDialog&) {});
    outer.script.push_back([](TestDialog& d) { d.EndModalLoop(kScriptEnd); });
    EXPECT_EQ(outer.DoModal(), 2);
}

}  // namespace
