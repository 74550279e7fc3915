/*
 * Plays an effect as a modal slide show built from a fixed table of slides. The bank slots are
 * registered first, then filled, shown and released once the dialog returns. The slides, the list
 * and the dialog are locals of one function, so they last through the modal run, which adds up to
 * 3 x 500 + 8 x 125 = 2500 ms.
 */
#include "scenes/effects/dynamic_effect_show.h"

#include "framework/picture_bank.h"
#include "scenes/effects/dynamic_effects.h"
#include "scenes/effects/slide_show_dlg.h"

namespace {

constexpr int kPictures = 4;
constexpr int kFullScreenKind = 26;
constexpr int kFullScreenEffect = 17;
constexpr int kOtherEffect = 18;
constexpr std::uint32_t kLongSlideMs = 500;
constexpr std::uint32_t kFadeSlideMs = 125;
constexpr std::array<int, 8> kFadeLevels = {223, 191, 159, 127, 95, 63, 31, 0};

}  // namespace

int DynamicEffectOfKind(int kind) {
    return kind == kFullScreenKind ? kFullScreenEffect : kOtherEffect;
}

std::array<Slide, kDynamicEffectSlideCount> MakeDynamicEffectSlides(int sound) {
    std::array<Slide, kDynamicEffectSlideCount> slides{};
    // Slots 30000 to 30002, one slide each. Only slide 0 carries the sound, so it is not started
    // again by the next pictures.
    for (int i = 0; i < 3; ++i) {
        slides[static_cast<std::size_t>(i)] = {kDynamicEffectFirstSlot + i, 0, 1, 0, kLongSlideMs,
                                               i == 0 ? sound : -1};
    }
    // Slides 3 to 10 all show slot 30003 and differ in level alone: slide 3 takes kFadeLevels[0],
    // 223, which gives the flags 0xDF02.
    for (int i = 3; i < kDynamicEffectSlideCount; ++i) {
        const int level = kFadeLevels[static_cast<std::size_t>(i - 3)];
        slides[static_cast<std::size_t>(i)] = {kDynamicEffectFirstSlot + 3,
                                               0,
                                               1,
                                               static_cast<std::uint32_t>(level) << 8 | 2,
                                               kFadeSlideMs,
                                               -1};
    }
    return slides;
}

void PlayDynamicEffect(int kind) {
    for (int i = 0; i < kPictures; ++i) {
        RegisterImage({kDynamicEffectFirstSlot + i, kDynamicEffectPaletteSlot}, false);
    }
    const int effect = DynamicEffectOfKind(kind);
    // A picture that does not load leaves its slide blank; the show still
    // runs its time.
    static_cast<void>(
        LoadDynamicEffect(effect, kDynamicEffectFirstSlot, kDynamicEffectPaletteSlot));
    const DynEffEntry* entry = GetDynEffEntry(effect);
    const std::array<Slide, kDynamicEffectSlideCount> slides =
        MakeDynamicEffectSlides(entry != nullptr ? entry->sound : -1);
    const SlideList list(slides.data(), kDynamicEffectSlideCount);
    CSlideShowDlg show(&list);
    show.SetSkipAllowed(false);
    static_cast<void>(show.DoModal());
    // The slots stay registered until DoModal has returned, since the slides name them by number.
    for (int i = 0; i < kPictures; ++i) {
        UnregisterImage(kDynamicEffectFirstSlot + i);
    }
}
