#pragma once
// Scenario and tutorial files: RIFF form "QVSC" with seventeen chunks, the
// scenario head and every table of the starting world in the scenario
// layout of its records. A file is read and checked whole (every chunk
// there and long enough for all its records; a longer chunk is read for its
// records and the rest ignored; a map of sensible size) before anything in
// the world changes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kScenarioChunkCount = 17;
inline constexpr size_t kScenarioHeadSize = 82;
// Scenarios 0..19 are installed in the data folder; the others are the
// user's own, in the user scenario folder.
inline constexpr int kInstalledScenarioCount = 20;

struct ScenarioChunk {
    char id[5];
    int count;
    size_t recordSize;
};
// The chunks in file and loading order.
extern const std::array<ScenarioChunk, kScenarioChunkCount> kScenarioChunks;
// The bytes of all records, the scenario head included.
size_t ScenarioStreamSize();

// The folder of the installed scenarios and tutorials (the game's data
// folder); the working folder until the program sets it.
void SetInstalledDataFolder(const std::filesystem::path& folder);
std::filesystem::path GetInstalledDataFolder();
// The one lookup of the game's data files: a name of the game's data
// ("G_Common.qv", "Sub\\File.EXT") in the installed data folder, its case
// ignored; nullopt when the folder holds no such file. The fonts, the
// picture archives and the shell find their files through it.
std::optional<std::filesystem::path> GetDataFilePath(std::string_view name);

// Scenario n (0-based): "D_Sce%03d.QV" with n + 1, in the data folder for n
// below 20, else in the user scenario folder. Empty for n < 0.
std::string ScenarioFileName(int n);
// Tutorial n: "D_Ttrl%02d.QV" with n itself, in the data folder.
std::string TutorialFileName(int n);

// The scenario head of scenario n (for the new-game screens' list): false
// for a null buffer, a missing file or a head chunk shorter than 82 bytes.
[[nodiscard]] bool ReadScenarioHead(std::vector<uint8_t>* buffer, int n);

// Reads and checks a scenario file: the records of the seventeen chunks
// back to back in `stream`. False, with the reason on the diagnostics
// channel, for a file that cannot be read, a chunk missing or too short, or
// a map of width or height 0 or more squares than the square table holds.
[[nodiscard]] bool ReadScenarioFile(const std::string& path, std::vector<uint8_t>& stream);
// The map size a checked stream's head gives.
void ScenarioMapSize(const std::vector<uint8_t>& stream, int& width, int& height);
// Loads a checked stream into the world tables (normally just reset).
void LoadWorldFromBuffer(const std::vector<uint8_t>& stream);
// Reads and checks the file, then loads it; false (the world untouched)
// when the file is refused.
[[nodiscard]] bool LoadWorldFile(const std::string& path);
