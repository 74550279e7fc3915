#pragma once
// The list of scenario files the demo writer wrote into a data folder
// ("DemoScenarios.lst", one name a line), so that a later write under
// other numbers removes the files it wrote before and no one else's.

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

inline constexpr const char* kDemoScenarioList = "DemoScenarios.lst";

// Readies the folder for the scenarios |written|: lists them beside the
// names the list held, removes each listed scenario file that is not among
// them, and then lists |written| alone. Whatever fails after the list's
// first write, here or in the scenarios after, every scenario file of the
// writer's stays listed: a name leaves the list only once its file is gone,
// and the scenarios to come are listed before they exist. A line is
// read without its line end and the blanks about it; a folder without a list
// loses nothing, and a line that is not the bare name of a scenario file of
// the data folder removes nothing. False, with the file and the reason in
// `error`, when the list cannot be written or a file cannot be removed.
[[nodiscard]] bool RemoveScenariosNoLongerWritten(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& written,
                                                  std::string& error);

}  // namespace demo
