#pragma once
// Slide lists: the short full-screen picture sequences the slide-show
// dialog steps through, one slide per frame. Two fixed four-slide banners
// open the force turns (A, when the turn order is set) and the execution
// of the turn's commands (B, from the map's animation queue); the season
// change plays a ten-slide list of its own.

#include <cstdint>

struct Slide {
    std::int32_t pictureId;  // -1: none
    std::int32_t cell;
    // 0 or 1: the whole picture; more: one row of that many cells.
    std::int32_t cellCount;
    std::uint32_t drawFlags;
    // The frame period while the slide is shown.
    std::uint32_t durationMs;
    std::int32_t voice;  // -1: none
};
static_assert(sizeof(Slide) == 24);

// What a slide index outside the list gives: no picture.
inline constexpr Slide kDefaultSlide{-1, 0, 1, 0, 0, 0};

class SlideList {
public:
    // The table stays the caller's; it must outlive the list.
    SlideList(const Slide* slides, int count) : slides_(slides), count_(count) {}
    virtual ~SlideList() = default;

    // Slide i, or kDefaultSlide outside 0 .. count - 1 or without a table.
    Slide GetSlide(int i) const;
    int GetCount() const { return count_; }

private:
    const Slide* slides_;
    int count_;
};

// The banners of the force turn (A) and of the commands' execution (B),
// made on first use and kept until exit.
const SlideList* GetBannerA();
const SlideList* GetBannerB();
// The season change's slides.
const SlideList* GetSeasonChangeSlides();
