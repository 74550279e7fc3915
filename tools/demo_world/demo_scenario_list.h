#pragma once
// The list of scenario files the demo writer wrote into a data folder
// ("DemoScenarios.lst", one name a line), so that a later write under
// other numbers removes the files it wrote before and no one else's.

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

inline constexpr const char* kDemoScenarioList = "DemoScenarios.lst";

// Removes each scenario file the folder's list names that is not among
// |written|; a folder without a list loses nothing, and a line that is not
// the bare name of a scenario file of the data folder removes nothing.
// False, with the file and the reason in `error`, when a file cannot be
// removed.
[[nodiscard]] bool RemoveScenariosNoLongerWritten(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& written,
                                                  std::string& error);

// Writes the list of |written| into the folder. False, with the reason in
// `error`, when it cannot be written.
[[nodiscard]] bool WriteDemoScenarioList(const std::filesystem::path& folder,
                                         const std::vector<std::string>& written,
                                         std::string& error);

}  // namespace demo
