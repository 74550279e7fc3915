#pragma once
// The texts of the boxes that end a start the game cannot go on from: a
// data file that cannot be read, or a data folder that is not there. They
// name the folder and the file, in code page 950: a character of the
// folder's path that the code page lacks shows as "?", and the exact path
// goes to the diagnostics channel.

#include <filesystem>
#include <string>
#include <string_view>

// "無法從資料夾 <folder> 讀取 <file>。"
std::string DataFileUnreadableText(const std::filesystem::path& folder, std::string_view file);
// "找不到遊戲資料的資料夾 <folder>。"
std::string DataFolderMissingText(const std::filesystem::path& folder);
