#pragma once
// The texts of the boxes of a data file the game finds wanting (one that
// cannot be read, one that is there but damaged) and of a data folder that
// is not there. They name the folder and the file, in code page 950: a
// character of the folder's path that the code page lacks shows as "?", and
// the exact path goes to the diagnostics channel.

#include <filesystem>
#include <string>
#include <string_view>

// "無法從資料夾 <folder> 讀取 <file>。"
std::string DataFileUnreadableText(const std::filesystem::path& folder, std::string_view file);
// "資料夾 <folder> 中的 <file> 已損壞。"
std::string DataFileDamagedText(const std::filesystem::path& folder, std::string_view file);
// The text for a data file the game found wanting: that it is damaged when
// the file is in the folder and opens for reading (what it holds is then
// what is wrong), else that it cannot be read.
std::string DataFileFaultText(const std::filesystem::path& folder, std::string_view file);
// Why the scenario chooser cannot offer a scenario whose file is there but
// cannot be read: "資料夾 <folder> 中的\n<file> 無法讀取，不能選擇。"
std::string ScenarioUnreadableText(const std::filesystem::path& folder, std::string_view file);
// "找不到遊戲資料的資料夾 <folder>。"
std::string DataFolderMissingText(const std::filesystem::path& folder);
