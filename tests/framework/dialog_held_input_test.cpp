// Input the player gave before a modal dialog stood, as SDL reports it: a
// key held down from an earlier window and its repeats, a release that
// ends a press made before, a click made while the dialog was being built.
// None of it reaches the dialog; what the player gives once it stands does.

#include <SDL.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/framework/dialog_fixture.h"
#include "tests/framework/sdl_events.h"

using namespace platform;
using namespace dialogtest;
using keldtest::KeyHeld;

namespace {

constexpr int kOkId = 11;
constexpr int kOkX = 60;
// What a run the script ends itself returns.
constexpr int kScriptEnd = 7;

void PushSdlKey(SDL_Keycode key, KeyHeld held) {
    keldtest::PushHeldKey(key, SDL_GetScancodeFromKey(key), held);
}

// The left button over the OK button (the dialog stands at (100, 100)).
void PushSdlButtonOnOk(bool down) {
    keldtest::PushButton(100 + kOkX + kItemWidth / 2, 100 + 10 + kItemHeight / 2, SDL_BUTTON_LEFT,
                         down);
}

void PushSdlReturnRepeating() {
    for (int i = 0; i < 3; ++i) {
        PushSdlKey(SDLK_RETURN, KeyHeld::kRepeat);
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
                                    [] { PushSdlKey(SDLK_RETURN, KeyHeld::kPress); },
                                    nullptr,
                                    [] {
                                        PushSdlReturnRepeating();
                                        PushSdlKey(SDLK_RETURN, KeyHeld::kRelease);
                                    },
                                    {},
                                    kScriptEnd},
                      HeldInputCase{"AReturnPressedWhileTheDialogIsBuilt",
                                    nullptr,
                                    [] { PushSdlKey(SDLK_RETURN, KeyHeld::kPress); },
                                    [] {
                                        PushSdlReturnRepeating();
                                        PushSdlKey(SDLK_RETURN, KeyHeld::kRelease);
                                    },
                                    {},
                                    kScriptEnd},
                      HeldInputCase{"AnEscapeHeldFromBeforeIsReleased",
                                    [] { PushSdlKey(SDLK_ESCAPE, KeyHeld::kPress); },
                                    nullptr,
                                    [] { PushSdlKey(SDLK_ESCAPE, KeyHeld::kRelease); },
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
                                        PushSdlKey(SDLK_RETURN, KeyHeld::kPress);
                                        PushSdlReturnRepeating();
                                        PushSdlKey(SDLK_RETURN, KeyHeld::kRelease);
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
                                        PushSdlKey(SDLK_ESCAPE, KeyHeld::kPress);
                                        PushSdlKey(SDLK_ESCAPE, KeyHeld::kRelease);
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
    inner.script.push_back([](TestDialog&) { PushSdlKey(SDLK_ESCAPE, KeyHeld::kPress); });
    inner.script.push_back([](TestDialog& d) { d.EndModalLoop(5); });
    outer.script.push_back([&](TestDialog&) { innerResult = inner.DoModal(); });
    outer.script.push_back([](TestDialog&) { PushSdlKey(SDLK_ESCAPE, KeyHeld::kRelease); });
    outer.script.push_back([](TestDialog&) {});
    outer.script.push_back([](TestDialog& d) { d.EndModalLoop(kScriptEnd); });
    EXPECT_EQ(outer.DoModal(), kScriptEnd);
    EXPECT_EQ(innerResult, 5);
    // And one pressed and released on this one once it stands again closes it.
    outer.script.push_back([](TestDialog&) {
        PushSdlKey(SDLK_ESCAPE, KeyHeld::kPress);
        PushSdlKey(SDLK_ESCAPE, KeyHeld::kRelease);
    });
    outer.script.push_back([](TestDialog&) {});
    outer.script.push_back([](TestDialog& d) { d.EndModalLoop(kScriptEnd); });
    EXPECT_EQ(outer.DoModal(), 2);
}

}  // namespace
