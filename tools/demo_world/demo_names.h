#pragma once
// The demo archive's names: the name texts of every reference record kind
// (areas, terrains, regional buildings and cities, fixed building types,
// tactics, items, official and noble ranks, state titles, formations) and
// the column label of every parameter code of every record kind, in UTF-8.

#include <map>
#include <string>

namespace demo {

// Message id -> text, for the name and label messages.
std::map<int, std::string> DemoNameTexts();

// Message id -> parameter label, for the label message of every parameter
// code of every record kind.
std::map<int, std::string> DemoLabelTexts();

}  // namespace demo
