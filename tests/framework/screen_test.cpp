// The screen: the back buffer, presents held by the lock, the five-step
// fade, and what the real window shows after a present.

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/sprite.h"
#include "platform/window/present.h"
#include "platform/window/sdl_window.h"
#include "tests/framework/vo_fixture.h"

namespace {

using ScreenTest = VoTest;

TEST_F(ScreenTest, NewBackBufferIsBottomUpAndFilled) {
    CMemDIB* buffer = GetBackBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetWidth(), 1024);
    EXPECT_EQ(buffer->GetHeight(), 768);
    EXPECT_EQ(buffer->GetDepth(), 16);
    EXPECT_FALSE(buffer->IsTopDown());
    // 0x0421 is 1 in each of the three 5-bit channels: nearly black, yet different from the 0 of a
    // dark screen.
    EXPECT_EQ(ScreenAt(0, 0), 0x0421);
    EXPECT_EQ(ScreenAt(1023, 767), 0x0421);
}

TEST_F(ScreenTest, DarkenShiftsEachChannelInsideItsField) {
    struct Case {
        std::uint16_t pixel;
        int shift;
        std::uint16_t darkened;
    };
    // 0xFFFF loses its unused top bit and each channel goes from 31 to 15, giving 0x3DEF. A plain
    // shift of 0x7C00 by 2 would push red bits into green (0x1F00); kept in its field, red is 7,
    // or 0x1C00.
    const Case cases[] = {
        {0xFFFF, 1, 0x3DEF}, {0x7FFF, 5, 0x0000}, {0x7FFF, 0, 0x7FFF},
        {0x7C00, 2, 0x1C00}, {0x03E0, 4, 0x0020}, {0x001F, 3, 0x0003},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DarkenPixel(c.pixel, c.shift), c.darkened)
            << std::hex << c.pixel << " " << c.shift;
    }
}

// The lock is a count, and the two nested guards bring it to 2. Presents asked for meanwhile
// aren't lost: they are made up for when the count returns to 0.
TEST_F(ScreenTest, LockHoldsPresentsBackUntilTheLastUnlock) {
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    CVisualObjectList& list = document_.ListFor(window);
    {
        ScreenLockGuard outer;
        {
            ScreenLockGuard inner;
            window.BeginUpdate();
            list.Add(ColorObject(10, 10, 5, 5, kRed));
            window.EndUpdate();
            // The call reports 1 even though the lock holds the present back, so its result
            // doesn't tell that anything was drawn.
            EXPECT_EQ(PresentScreen(), 1);
        }
        EXPECT_EQ(GetScreenLock(), 1);
        // ScreenAt reads the back buffer, so the fill colour here means that the repaint itself
        // waits, not just the upload to the window.
        EXPECT_EQ(ScreenAt(12, 12), 0x0421) << "nothing shows while the lock is held";
    }
    EXPECT_EQ(GetScreenLock(), 0);
    EXPECT_EQ(ScreenAt(12, 12), 0x7C00);

    list.Add(ColorObject(30, 10, 5, 5, kRed));
    // There is no lock to match this one. The count must not go below 0, or a later lock would no
    // longer hold presents back.
    UnlockScreen();
    EXPECT_EQ(GetScreenLock(), 0) << "an unlock at 0 stays at 0";
    EXPECT_EQ(ScreenAt(32, 12), 0x7C00) << "and presents";
}

// Walks the fade through its whole cycle: lit, fading out, dark, fading in, lit. StartFade accepts
// just the direction that fits the state, and StepFade returns 1 for each of five steps and 0 on
// the call after them.
TEST_F(ScreenTest, FadeOutEndsBlackAndFadeInRestores) {
    CVOWindow& window = MakeWindow(0, 0, 1024, 768);
    window.SetOwnBackground(ColorSprite(1024, 768, kWhite));
    window.InvalidateAll();
    PresentScreen();
    ASSERT_EQ(ScreenAt(500, 500), 0x7FFF);

    EXPECT_EQ(StartFade(kFadeIn), 0) << "a fade-in needs the dark state";
    EXPECT_EQ(GetFadeState(), kFadeNone);
    ASSERT_EQ(StartFade(kFadeOut), 1);
    EXPECT_EQ(StartFade(kFadeOut), 0);
    for (int shift = 1; shift <= 5; ++shift) {
        EXPECT_EQ(StepFade(), 1);
        // A channel of 31 goes 15, 7, 3, 1, 0, so white is shown as 0x3DEF, 0x1CE7, 0x0C63, 0x0421
        // and then 0.
        EXPECT_EQ(ScreenAt(500, 500), DarkenPixel(0x7FFF, shift)) << "step " << shift;
    }
    EXPECT_EQ(ScreenAt(0, 767), 0) << "a fade-out ends black";
    EXPECT_EQ(StepFade(), 0);
    EXPECT_EQ(GetFadeState(), kFadeDark);

    // While dark, changes show nothing.
    document_.ListFor(window).Add(ColorObject(10, 10, 5, 5, kRed));
    // The update succeeds while dark, but the window keeps its dirty rectangles instead of
    // spending them on a picture nobody sees.
    EXPECT_EQ(window.EndUpdate(), 1);
    EXPECT_EQ(ScreenAt(12, 12), 0);
    EXPECT_NE(window.GetDirtyCount(), 0) << "the change waits for the fade-in";

    ASSERT_EQ(StartFade(kFadeIn), 1);
    // The fade-in mirrors the fade-out from shift 4, as shift 5 is the black already on screen.
    // Its last step, shift 0, is the full picture.
    for (int shift = 4; shift >= 0; --shift) {
        EXPECT_EQ(StepFade(), 1);
        EXPECT_EQ(ScreenAt(500, 500), DarkenPixel(0x7FFF, shift)) << "shift " << shift;
    }
    EXPECT_EQ(StepFade(), 0);
    EXPECT_EQ(GetFadeState(), kFadeNone);
    // The red object added while dark is part of the picture that the fade-in brought up.
    EXPECT_EQ(ScreenAt(12, 12), 0x7C00);
}

// DarkenAtOnce reaches the dark state with no steps between. It works from the lit state and
// returns 0 when the screen is dark already or a fade is running.
TEST_F(ScreenTest, DarkenAtOnceShowsTheFadeOutsEndAndLeavesTheFadeInAsItWas) {
    CVOWindow& window = MakeWindow(0, 0, 1024, 768);
    window.SetOwnBackground(ColorSprite(1024, 768, kWhite));
    window.InvalidateAll();
    PresentScreen();

    ASSERT_EQ(DarkenAtOnce(), 1);
    EXPECT_EQ(GetFadeState(), kFadeDark);
    EXPECT_EQ(ScreenAt(500, 500), 0) << "black, as after the fade-out's last step";
    EXPECT_EQ(DarkenAtOnce(), 0) << "dark already";
    EXPECT_EQ(StartFade(kFadeOut), 0);

    ASSERT_EQ(StartFade(kFadeIn), 1);
    EXPECT_EQ(DarkenAtOnce(), 0) << "refused while fading";
    for (int shift = 4; shift >= 0; --shift) {
        EXPECT_EQ(StepFade(), 1);
        EXPECT_EQ(ScreenAt(500, 500), DarkenPixel(0x7FFF, shift)) << "shift " << shift;
    }
    EXPECT_EQ(StepFade(), 0);
    EXPECT_EQ(GetFadeState(), kFadeNone);
}

TEST_F(ScreenTest, ADarkScreenIsLitAtOnceOnlyWhenAFadeInWouldShowNothingButItsEnd) {
    // A channel of 1 is black at every step of a fade-in but the last; one
    // dot of 2 (blue here) shows at the step before.
    struct Case {
        const char* name;
        std::uint32_t dot;
        bool lit;
    };
    // Colours lose their low three bits on the way to 5-5-5: 0x08 becomes 1 and 0x10 becomes 2. At
    // shift 1, the step before the last, 1 is already 0 but 2 is still 1, so a single such dot
    // calls for the real fade.
    const Case cases[] = {
        {"all at 1", 0x00080808u, true},
        {"one dot at 2", 0x00100808u, false},
        {"one white dot", kWhite, false},
    };
    std::int32_t viewId = 0;
    for (const Case& c : cases) {
        // Each case's window covers the one before it.
        CVOWindow& window = MakeWindow(0, 0, 1024, 768, ++viewId);
        window.SetOwnBackground(ColorSprite(1024, 768, 0x00080808u));
        document_.ListFor(window).Add(ColorObject(700, 600, 1, 1, c.dot));
        window.InvalidateAll();
        // Refused while lit, so the darkening below starts from the normal state.
        EXPECT_EQ(LightAtOnceIfBlack(), 0) << c.name << ": the screen is not dark";
        ASSERT_EQ(DarkenAtOnce(), 1) << c.name;
        ASSERT_EQ(ScreenAt(500, 500), 0) << c.name;

        EXPECT_EQ(LightAtOnceIfBlack(), c.lit ? 1 : 0) << c.name;
        if (c.lit) {
            EXPECT_EQ(GetFadeState(), kFadeNone) << c.name;
            EXPECT_EQ(ScreenAt(500, 500), 0x0421) << c.name << ": the fade-in's end";
        } else {
            EXPECT_EQ(GetFadeState(), kFadeDark) << c.name;
            EXPECT_EQ(ScreenAt(500, 500), 0) << c.name << ": still dark";
            EXPECT_EQ(ScreenAt(700, 600), 0) << c.name;
            ASSERT_EQ(StartFade(kFadeIn), 1) << c.name << ": the fade-in as before";
            // Runs the fade to its end, since the next case's DarkenAtOnce would be refused while
            // one is still going.
            while (StepFade() != 0) {
            }
        }
    }
}

TEST_F(ScreenTest, ANewBackBufferStartsLitAfterAScreenLeftDark) {
    ASSERT_EQ(StartFade(kFadeOut), 1);
    while (StepFade() != 0) {
    }
    ASSERT_EQ(GetFadeState(), kFadeDark);
    // Making a back buffer also resets the fade. Were the state still dark, presents would leave
    // the new buffer's changes unseen until a fade-in.
    ASSERT_TRUE(CreateBackBuffer());
    EXPECT_EQ(GetFadeState(), kFadeNone);
    CVOWindow& window = MakeWindow(0, 0, 200, 100);
    document_.ListFor(window).Add(ColorObject(10, 10, 5, 5, kRed));
    window.InvalidateAll();
    PresentScreen();
    EXPECT_EQ(ScreenAt(12, 12), 0x7C00) << "what changes shows at once";
}

// What the renderer shows, as 5-5-5 pixels.
std::vector<std::uint16_t> ShownPixels(platform::Hwnd real, int width, int height) {
    SDL_Renderer* renderer = platform::sys::GetRenderer(real);
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(width) * height);
    // The null rectangle reads the whole target, and the row pitch is two bytes a pixel. The top
    // bit of RGB555 has no meaning, so callers mask with 0x7FFF before comparing.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB555, pixels.data(), width * 2) !=
        0) {
        // ASSERT macros return from a void function and can't be used here; the failure is
        // recorded and the pixels come back as they are.
        ADD_FAILURE() << SDL_GetError();
    }
    return pixels;
}

TEST_F(ScreenTest, PresentedPixelsEqualTheBackBuffer) {
    ASSERT_NE(AddPicture(10, 64, 48), nullptr);
    CVOWindow& window = MakeWindow(0, 0, 1024, 768);
    window.SetOwnBackground(ColorSprite(1024, 768, 0x00336699u));
    CVisualObjectList& list = document_.ListFor(window);
    for (int i = 0; i < 12; ++i) {
        auto* sprite = new CSprite;
        ASSERT_TRUE(sprite->SetImage(10));
        sprite->AddRef();
        auto* object = new CVisualObject;
        object->SetSprite(sprite);
        // The steps of 83 and 61 exceed the picture's 64 x 48, so the twelve sprites don't
        // overlap, and the last, at (913, 671), still lies wholly on the screen.
        object->x_ = i * 83;
        object->y_ = i * 61;
        list.Add(object);
    }
    window.InvalidateAll();
    ASSERT_EQ(PresentScreen(), 1);
    std::vector<std::uint16_t> shown = ShownPixels(real_, 1024, 768);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            ASSERT_EQ(shown[static_cast<std::size_t>(y) * 1024 + x] & 0x7FFF, ScreenAt(x, y))
                << x << ", " << y;
        }
    }

    // A later present uploads only its rectangle and the rest stays shown.
    window.BeginUpdate();
    list.GetObjects().front()->SetPosition(500, 300);
    // EndUpdate presents by itself; no call to PresentScreen is needed before the window is read
    // again.
    window.EndUpdate();
    shown = ShownPixels(real_, 1024, 768);
    // (510, 300) lies inside the sprite's new place and must be fresh; the far corner below wasn't
    // touched and must still show the first upload.
    EXPECT_EQ(shown[300 * 1024 + 510] & 0x7FFF, ScreenAt(510, 300));
    EXPECT_EQ(shown[767 * 1024 + 1023] & 0x7FFF, ScreenAt(1023, 767));
    EXPECT_EQ(PresentAll(), 1);
}

TEST_F(ScreenTest, FarApartChangesRepaintAndShowOnlyTheirOwnRectangles) {
    // A lower window with a background and an upper one without, both over
    // the whole screen: a change in either repaints both, bottom to top.
    CVOWindow& lower = MakeWindow(0, 0, 1024, 768, 1);
    lower.SetOwnBackground(ColorSprite(1024, 768, 0x00336699u));
    CVOWindow& upper = MakeWindow(0, 0, 1024, 768, 2);
    CVisualObjectList& lowerList = document_.ListFor(lower);
    CVisualObjectList& upperList = document_.ListFor(upper);
    // Where a change is made: an object added to either window's list, or a
    // rectangle of the screen (a window gone).
    enum Where { kLower, kUpper, kScreen };
    struct Change {
        Where where;
        DibRect rect;
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
        int repainted;
    };
    // Far-apart changes cost just their own areas: two 20 x 20 squares are 2 * 400 pixels, where
    // one box around both would be 1000 x 740. Rectangles that overlap or lie 10 pixels apart are
    // joined: 100 to 150 by 20 rows is 50 * 20. Nine separate changes are too many to keep apart
    // and end as one box, 810 * 10.
    const Case cases[] = {
        {"opposite corners",
         {{kLower, {10, 10, 30, 30}}, {kUpper, {990, 730, 1010, 750}}},
         2 * 400},
        {"opposite corners of one window",
         {{kLower, {10, 10, 30, 30}}, {kLower, {990, 730, 1010, 750}}},
         2 * 400},
        {"top and bottom strips",
         {{kUpper, {0, 0, 1024, 24}}, {kUpper, {0, 744, 1024, 768}}},
         2 * 1024 * 24},
        {"overlapping", {{kLower, {100, 100, 120, 120}}, {kUpper, {110, 110, 130, 130}}}, 30 * 30},
        {"closer than the gap",
         {{kLower, {100, 200, 120, 220}}, {kUpper, {130, 200, 150, 220}}},
         50 * 20},
        {"a screen rectangle far away",
         {{kLower, {10, 10, 30, 30}}, {kScreen, {500, 400, 510, 410}}},
         400 + 100},
        {"more than the list holds",
         {{kLower, {0, 0, 10, 10}},
          {kUpper, {100, 0, 110, 10}},
          {kLower, {200, 0, 210, 10}},
          {kUpper, {300, 0, 310, 10}},
          {kLower, {400, 0, 410, 10}},
          {kUpper, {500, 0, 510, 10}},
          {kLower, {600, 0, 610, 10}},
          {kUpper, {700, 0, 710, 10}},
          {kScreen, {800, 0, 810, 10}}},
         810 * 10},
    };
    constexpr std::uint16_t kStale = 0x1234;
    std::uint32_t color = 0x00000010u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left pending, so that the count below comes from this
        // case's changes alone. Objects of earlier cases stay in the lists.
        lower.InvalidateAll();
        upper.InvalidateAll();
        ASSERT_EQ(PresentScreen(), 1);
        // What is neither repainted nor uploaded keeps a colour that no
        // window draws.
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                // Written straight into the buffer, past the windows, so nothing is marked dirty
                // by it.
                StoreU16(GetBackBuffer()->GetPixelAddress(x, y), kStale);
            }
        }
        {
            // One present, when the lock goes, shows every change.
            ScreenLockGuard hold;
            for (const Change& change : c.changes) {
                const DibRect& r = change.rect;
                if (change.where == kScreen) {
                    // Marks a part of the screen without belonging to a window's list, and must be
                    // repainted from the windows like the others.
                    MergeScreenDirtyRect(r);
                    continue;
                }
                // Moves the colour on for each object, so neighbouring changes aren't drawn alike.
                color += 0x00081018u;
                (change.where == kLower ? lowerList : upperList)
                    .Add(ColorObject(r.left, r.top, r.right - r.left, r.bottom - r.top, color));
            }
        }

        int repainted = 0;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                repainted += ScreenAt(x, y) != kStale ? 1 : 0;
            }
        }
        EXPECT_EQ(repainted, c.repainted);
        // Read before the full repaint below, which would replace what this present showed.
        const std::vector<std::uint16_t> shown = ShownPixels(real_, 1024, 768);

        // Shown is what a repaint of the whole screen makes: the stale
        // colour was never uploaded.
        lower.InvalidateAll();
        upper.InvalidateAll();
        ASSERT_EQ(PresentScreen(), 1);
        int differ = 0;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                // The window's earlier contents are compared with a back buffer painted afresh. A
                // stale pixel that had been uploaded, or a change that hadn't, would differ here.
                differ += (shown[static_cast<std::size_t>(y) * 1024 + x] & 0x7FFF) != ScreenAt(x, y)
                              ? 1
                              : 0;
            }
        }
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(ScreenTest, FirstPresentOfAPartShowsTheWholePicture) {
    CVOWindow& window = MakeWindow(0, 0, 1024, 768);
    // Drops what the new window had marked, leaving a single 10 x 10 rectangle to present. Both
    // pixels checked below lie outside it, so they are right only if the first upload covers the
    // whole buffer.
    window.ResetDirty();
    window.AddDirtyRect({10, 10, 20, 20});
    ASSERT_EQ(PresentScreen(), 1);
    const std::vector<std::uint16_t> shown = ShownPixels(real_, 1024, 768);
    EXPECT_EQ(shown[0] & 0x7FFF, ScreenAt(0, 0)) << "a new texture holds no garbage";
    EXPECT_EQ(shown[767 * 1024 + 1023] & 0x7FFF, ScreenAt(1023, 767));
}

TEST_F(ScreenTest, OnlyA16BitBackBufferIsMadeOrShown) {
    CMemDIB* before = GetBackBuffer();
    for (int depth : {1, 4, 8, 24, 32}) {
        SetScreenDepth(depth);
        EXPECT_FALSE(CreateBackBuffer()) << depth;
        // A refused depth must not destroy the buffer in use: the pointer is the same after each
        // attempt.
        EXPECT_EQ(GetBackBuffer(), before) << "the old buffer stays";
    }
    // Puts the depth back to the one the existing buffer was made with.
    SetScreenDepth(16);

    CMemDIB eight;
    ASSERT_TRUE(eight.Create(8, 64, 64, nullptr, true));
    std::ptrdiff_t step = 0;
    // The step from row to row is signed, because the rows of a bottom-up DIB run backwards in
    // memory.
    const std::uint8_t* origin = eight.GetRowAddress(0, 0, 64, 64, &step);
    EXPECT_FALSE(platform::sys::PresentPicture(real_, {origin, step, 64, 64, 8}, {0, 0, 64, 64}))
        << "two bytes a pixel would be read from a one-byte picture";
}

TEST_F(ScreenTest, WithoutTheRealWindowNothingIsShown) {
    CVOWindow& window = MakeWindow(0, 0, 100, 100);
    window.InvalidateAll();
    VwSetRealMainWnd(0);
    EXPECT_EQ(PresentScreen(), 0);
    EXPECT_EQ(PresentAll(), 0);
    // With the window back, the missing back buffer is the one reason left for the next PresentAll
    // to return 0.
    VwSetRealMainWnd(real_);
    DestroyBackBuffer();
    EXPECT_EQ(PresentAll(), 0);
    EXPECT_EQ(GetBackBuffer(), nullptr);
}

}  // namespace
