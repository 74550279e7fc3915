#pragma once
// Saved games: RIFF form "QVSV" with ten chunks of fixed size (162,142
// bytes in all), the save header, the world values and the saved state of
// every table. Saves replace the old file only once the new one is written
// in full; loads check the whole save and the scenario it was started from
// before anything in the world changes.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/service.h"

inline constexpr int kSaveChunkCount = 10;
inline constexpr size_t kSaveHeaderSize = 112;
inline constexpr size_t kSaveWorldValuesSize = 78;
inline constexpr size_t kSaveStreamSize = 162050;
inline constexpr int kSaveSlotCount = 40;
inline constexpr int kAutoSaveSlotCount = 5;
// Free bytes a save needs on its disk.
inline constexpr uint32_t kSaveFreeBytesNeeded = 0x30000;
// The face number shown for a save without a ruler.
inline constexpr int kNoRulerFace = 686;
// Message of the refused save on a full disk.
inline constexpr int kDiskFullMessage = 7470;

struct SaveChunk {
    char id[5];
    size_t size;
};
// The chunks in file order.
extern const std::array<SaveChunk, kSaveChunkCount> kSaveChunks;

// The save header as the load dialog keeps it, one per slot.
struct SaveHeader {
    uint32_t version = 0;
    uint32_t scenarioWord = 0;
    uint32_t currentDay = 0;
    uint16_t startDay = 0;
    uint16_t face = 0;
    uint16_t year = 0;
    uint8_t scenarioNumber = 0;
    uint8_t scenarioKind = 0;
    uint8_t difficulty = 0;
    uint8_t scenarioMode = 0;
    uint8_t playerForceCount = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t colour = 0;
    uint8_t emblem = 0;
    char name[41] = {};
    char rulerName[10] = {};
    char title[32] = {};
};

// The local time a save records. A service so that tests can fix it; the
// system's local time answers while none is installed.
class ISaveClock {
public:
    virtual ~ISaveClock() = default;
    virtual std::tm LocalNow() = 0;
};
template <>
ISaveClock& platform::Service<ISaveClock>::Null();

// The whole world into a 162,050-byte stream (resized to fit).
void SaveTablesToBuffer(std::vector<uint8_t>& buffer, const std::string& name);
// The save stream back into the world (normally just reset and loaded with
// the save's scenario). The stream must have been checked (ReadSaveFile).
void LoadTablesFromBuffer(const std::vector<uint8_t>& buffer);

// Writes the world to the file: false, the old file untouched, when the
// disk has too little space (message 7470 is shown) or the write fails.
[[nodiscard]] bool WriteSaveFile(const std::string& path, const std::string& name);
[[nodiscard]] bool SaveGame(int slot, const std::string& name);
// Auto-save slot (days elapsed / 10) mod 5, "D_Auto%02d.QV"; false when
// the save is refused. Its caller reports the failure on the diagnostics
// channel and goes on with the turn.
[[nodiscard]] bool AutoSave();
std::string AutoSavePath(int slot);

// Reads and checks a save: all ten chunks present and exactly of their
// size, a known version, a header in range (as ReadSaveHeader checks it),
// a map of sensible size and a turn list naming each force at
// most once. False, with the reason on the diagnostics channel, otherwise.
[[nodiscard]] bool ReadSaveFile(const std::string& path, std::vector<uint8_t>& stream);
// The slot's header: false for a missing file or header, a version below
// the game's, or values no save of this game has (a current day outside
// the start day to the last day a game reaches, a time of saving that is no
// time, more players than forces, a difficulty or event mode other than 0
// and 1); those last are reported.
[[nodiscard]] bool ReadSaveHeader(SaveHeader& header, int slot);
[[nodiscard]] bool ReadSaveHeaderAt(SaveHeader& header, const std::string& path);
// Loads the slot: the save and its scenario (for a tutorial's save, its
// tutorial file) are read and checked first; false, the world untouched,
// when either is refused or their map sizes differ. Then the world is reset,
// the scenario and the save loaded and the after-load steps run. |mended|,
// when given, tells whether values of the save itself had to be held to
// their ranges; the scenario's own values, held as every load of it holds
// them, say nothing about the save.
[[nodiscard]] bool LoadSavedGame(int slot, bool* mended = nullptr);
[[nodiscard]] bool LoadSaveFile(const std::string& path, bool* mended = nullptr);
