#pragma once
// The demo's tutorial worlds: the demo scenarios' map with every city
// held, thinned where its buildings crowd so that every city's, building's
// and army's plate stands clear of the others at each lesson's start, its
// people given the keys the tutorials' scripts look up, each arranged so
// that its lesson can be played to its end. The lessons' texts name city
// 28 and its neighbour 27 (and tutorial 5's goal, city 11) by the names the
// map shows.
//
// Tutorials 0 to 4 are played by the realm of city 28, its ruler keyed
// 36, with the officers keyed 1, 2, 670 and 39 (39 waits free in city 28 in
// tutorial 1, with the free persons keyed 9, 20 and 121, for the player to
// recruit); the neighbouring realm of city 27 is ruled by the person keyed
// 74. Tutorial 1's city 28 is short of order, commerce and farming;
// tutorial 2's of soldiers and walls, and its neighbour stands on
// middling terms with it; in tutorial 3 the neighbour's armies under the
// persons keyed 234, 24 and 167 march on city 28; in tutorial 4 the
// buildings 90, 135 and 136 are vacant sites beside city 28. Tutorial 5 is
// played by the realm of city 12, its ruler keyed 60 and its officers keyed
// 43, 44, 157, 106, 6 and the speakers of its closing lines, against the
// realm of city 11. Tutorials 2 to 5 begin half a year before their
// deadlines, 0 and 1 (which have none) on the day 2 to 4 begin.

#include <filesystem>
#include <span>
#include <string>

#include "tools/demo_world/demo_message_texts.h"

namespace demo {

inline constexpr int kDemoTutorialCount = 6;

// The file name tutorial n is written under ("D_Ttrl%02d.QV" with n).
std::string DemoTutorialFileName(int n);

// The tutorial chooser's texts, by rising id: each tutorial's name and
// description.
std::span<const DemoMessageText> DemoTutorialChooserTexts();

// Writes the six tutorials into the folder, which exists. The world in
// memory is left as the last tutorial's. False, with the reason in
// `error`, when a file cannot be written.
[[nodiscard]] bool WriteDemoTutorials(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
