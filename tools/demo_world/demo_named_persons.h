#pragma once
// The persons the game's events and commands find by their keys who stand
// outside the realms: the wanderer, the hermits, sages, physician and
// healers the searching officer meets (296, 496-501, 566-569), the
// physician's two speakers (666, 667), the bandits' chief (668), the
// court's speaker (669), the soldier who speaks for a tactic's user (670),
// the merchant who speaks in the search and road events and gives the
// city commands' advice (671), and the two officers a won last tutorial
// registers (664, 665). The demo world holds each of them in every
// scenario, out of play (status 9) in the person records from
// kFirstNamedPersonNumber on, named from the name tables by his key like
// every demo person, with his key for his face number and a portrait of
// his own in the face files.

#include <iterator>

namespace demo {

inline constexpr int kDemoNamedPersonKeys[] = {296, 496, 497, 498, 500, 501, 566, 567, 568,
                                               569, 664, 665, 666, 667, 668, 669, 670, 671};
// Their records lie in the block 650..699 that the officer editor's parent
// and partner lists and the age tests leave out, so that no list offers
// them as persons of the world.
inline constexpr int kFirstNamedPersonNumber = 650;
static_assert(kFirstNamedPersonNumber + std::size(kDemoNamedPersonKeys) <= 700);

// Whether the face number is one of theirs.
constexpr bool IsNamedPersonFace(int face) {
    for (const int key : kDemoNamedPersonKeys) {
        if (key == face) {
            return true;
        }
    }
    return false;
}

}  // namespace demo
