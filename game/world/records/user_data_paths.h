#pragma once
// Where the user's own files live: the user data folder in the documents
// folder and its subfolders for saves, user scenarios, registered officers,
// registered items, face points and the system report. Every call makes the
// folders it names where they are missing. A folder that cannot be made (no
// documents folder, a file in the way) gives the empty path, on which every
// open and every free-space check fails, and is reported once per call on
// the diagnostics channel.

#include <cstdint>
#include <string>
#include <string_view>

// <documents>/Vesk/Keld Rm, without a trailing slash.
std::string UserDataFolder();
// The named subfolder of the user data folder.
std::string GetUserDataSubfolder(std::string_view name);
std::string GetSaveFolder();
std::string GetScenarioFolder();
std::string GetRegisteredPersonFolder();
std::string GetRegisteredItemFolder();
std::string GetFaceFolder();
std::string GetSupportFolder();

// A file of the subfolder; empty when the folder cannot be made.
std::string GetSaveFilePath(std::string_view name);
std::string GetScenarioFilePath(std::string_view name);
std::string GetTPrsnFilePath(std::string_view name);
std::string GetTItemFilePath(std::string_view name);
std::string GetFaceFilePath(std::string_view name);
std::string GetSupportFilePath(std::string_view name);

// "D_Sav%03d.QV": the file name of a save slot.
std::string SaveSlotFileName(int slot);
// That file in the save folder.
std::string GetSaveSlotPath(int slot);

// Free bytes on the file system that holds the path (statvfs of its nearest
// existing folder), saturating at 0xFFFFFFFF; 0 for the empty path or when
// the query fails, so that a save there is refused.
uint32_t GetPathFreeBytes(const std::string& path);
