#pragma once
// The front end's own texts: the labels, prompts and formats the start-up
// dialogs share, by number.

#include <string>
#include <string_view>

inline constexpr int kStartupTextCount = 54;
// The texts of the two predefined officers' access sets: a fourth name, a
// family name and one given name for the first; a fourth name, a family
// name and either of two given names for the second.
inline constexpr int kFirstAccessText = 39;

// Text |index| (0..53); the empty text for any other index.
std::string_view StartupText(int index);

// The date line of a scenario the set-up screens show: its start year and
// month, then its name ("%d年%d月 %s").
std::string ScenarioDateLine(int year, int month, std::string_view name);
