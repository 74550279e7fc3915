/*
 * Keeps the slide tables of two banners and of the season change and hands each out as a shared
 * list. The lists point into constant tables, and GetSlide returns a copy of an entry, so callers
 * cannot alter them.
 */
#include "scenes/effects/slide_list.h"

#include "framework/draw_flags.h"

namespace {

// The level goes into the second byte, above the mode bits: 128 adds 0x8000.
constexpr std::uint32_t Additive(std::uint32_t level) {
    return kDrawAdditive | level << 8;
}

constexpr std::uint32_t kBannerDrawFlags = Additive(128);
constexpr int kBannerCells = 3;

constexpr Slide kBannerA[] = {
    {6073, 0, kBannerCells, kBannerDrawFlags, 125, 10},
    {6073, 1, kBannerCells, kBannerDrawFlags, 125, -1},
    {6073, 2, kBannerCells, kBannerDrawFlags, 125, -1},
    {6075, 0, 0, kDrawPaletteAlpha, 1000, -1},
};

constexpr Slide kBannerB[] = {
    {6074, 0, kBannerCells, kBannerDrawFlags, 125, 11},
    {6074, 1, kBannerCells, kBannerDrawFlags, 125, -1},
    {6074, 2, kBannerCells, kBannerDrawFlags, 125, -1},
    {6076, 0, 0, kDrawPaletteAlpha, 1000, -1},
};

// The season's wipe: three pictures, the last held and faded out, then two
// empty slides over which the emblem shimmers.
constexpr std::int32_t kWipeLast = 10971;
constexpr std::uint32_t kWipeDrawFlags = Additive(163);
// CSeasonChangeAnimeDlg counts on these positions: entry 4 is where it shows the emblem and entry
// 9, the last, is where it shimmers. Adding or removing an entry means changing kSwitchSlide and
// kShimmerSlide too. The fade lowers the level by 41 each time: 163, 122, 81, 40.
constexpr Slide kSeasonChange[] = {
    {10968, 0, 0, kWipeDrawFlags, 100, 0},    {10969, 0, 0, kWipeDrawFlags, 100, 0},
    {10970, 0, 0, kWipeDrawFlags, 100, 0},    {kWipeLast, 0, 0, kWipeDrawFlags, 50, 0},
    {kWipeLast, 0, 0, kWipeDrawFlags, 50, 0}, {kWipeLast, 0, 0, Additive(122), 100, 0},
    {kWipeLast, 0, 0, Additive(81), 100, 0},  {kWipeLast, 0, 0, Additive(40), 100, 0},
    {kWipeLast, 0, 0, kDrawHidden, 100, 0},   {kWipeLast, 0, 0, kDrawHidden, 100, 0},
};

// Takes the length from the array's type, so a count cannot drift from its table.
template <std::size_t N>
constexpr int CountOf(const Slide (&)[N]) {
    return static_cast<int>(N);
}

}  // namespace

// An index outside the list, or a list without slides, gives the default slide.
Slide SlideList::GetSlide(int i) const {
    if (slides_ == nullptr || i < 0 || i >= count_) {
        return kDefaultSlide;
    }
    return slides_[i];
}

// The list is made on the first call and lives until the program ends, so callers must not delete
// it.
const SlideList* GetBannerA() {
    static const SlideList list(kBannerA, CountOf(kBannerA));
    return &list;
}

const SlideList* GetBannerB() {
    static const SlideList list(kBannerB, CountOf(kBannerB));
    return &list;
}

const SlideList* GetSeasonChangeSlides() {
    static const SlideList list(kSeasonChange, CountOf(kSeasonChange));
    return &list;
}
