/*
 * Turns a scenario or tutorial file into the tables of the starting world, in two stages.
 * ReadScenarioFile gathers the records of the listed chunks into one flat stream and hands it over
 * only if all checks pass; LoadWorldFromBuffer then walks that stream with a single cursor and
 * fills the tables. Both depend on the order of kScenarioChunks, since the stream carries no chunk
 * names or lengths. File names are built from a number and a folder kept here, which should be set
 * before names are asked for, as the working folder is searched until then.
 */
#include "game/world/files/scenario_file.h"

#include <cstdio>
#include <optional>

#include "game/storage/byte_cursor.h"
#include "game/world/files/riff_file.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/chikei_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/sakuryaku_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"
#include "platform/file_lookup.h"

// Count times record size is what a chunk adds to the stream. The order must match the loops in
// LoadWorldFromBuffer, and a record size must equal what one load call takes from the cursor: a
// difference of one byte would shift all records behind it.
const std::array<ScenarioChunk, kScenarioChunkCount> kScenarioChunks = {{
    {"head", 1, kScenarioHeadSize},
    {"area", kAreaCount, CAreaData::kScenarioRecordSize},
    {"ciki", kChikeiCount, CChikeiData::kScenarioRecordSize},
    {"fbld", kFixedBuildingCount, CFixedBuildingData::kScenarioRecordSize},
    {"hiho", kHeihouCount, CHeihouData::kScenarioRecordSize},
    {"kans", kKanshakuCount, CKanshakuData::kScenarioRecordSize},
    {"shak", kShakuiCount, CShakuiData::kScenarioRecordSize},
    {"skrk", kSakuryakuCount, CSakuryakuData::kScenarioRecordSize},
    {"kkgu", kKokugouCount, CKokugouData::kScenarioRecordSize},
    {"jnki", kJinkeiCount, CJinkeiData::kScenarioRecordSize},
    {"squa", kSquareCount, CSquareData::kScenarioRecordSize},
    {"bldg", kBuildingCount, CChiikiBuildingData::kScenarioRecordSize},
    {"city", kCityCount, CCityData::kScenarioRecordSize},
    {"forc", kForceCount, CForceData::kScenarioRecordSize},
    {"item", kItemCount, CItemData::kScenarioRecordSize},
    {"unit", kUnitCount, CUnitData::kScenarioRecordSize},
    {"prsn", kPersonCount, CPersonData::kScenarioRecordSize},
}};

namespace {

constexpr std::string_view kScenarioCategory = "scenario";
// The offset of the map width in the scenario head (height follows).
constexpr size_t kHeadMapSizeOffset = 28;

// The local static is built on the first call, so it is ready even for code that runs before main.
// It is returned by reference because SetInstalledDataFolder assigns through it.
std::filesystem::path& DataFolder() {
    static std::filesystem::path folder = ".";
    return folder;
}

// The result is false in all cases, so that a check can report and refuse in one return statement.
bool RefuseScenario(const std::string& path, const std::string& why) {
    platform::ReportError(kScenarioCategory, path + ": " + why);
    return false;
}

// The file of that name in the folder, its case ignored (copied data often
// changes it); a file that is not there keeps the name as given, so that
// opening it names the file that was looked for. No folder (the user folder
// could not be made, or no data folder is set) gives the empty path, which
// every open refuses, rather than a name in the working folder.
std::string FileInFolder(const std::filesystem::path& folder, const char* name) {
    if (folder.empty()) {
        return {};
    }
    if (std::optional<std::filesystem::path> found = platform::FindDataFileIn(folder, name)) {
        return found->string();
    }
    return (folder / name).string();
}

// Low byte first: the bytes 0x2C 0x01 give 0x2C | 0x100 = 300. There is no bounds check, so the
// caller makes sure that offset + 1 lies within the stream.
uint16_t ScenarioU16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

size_t ScenarioStreamSize() {
    size_t total = 0;
    for (const ScenarioChunk& chunk : kScenarioChunks) {
        total += static_cast<size_t>(chunk.count) * chunk.recordSize;
    }
    return total;
}

void SetInstalledDataFolder(const std::filesystem::path& folder) {
    DataFolder() = folder;
}

std::filesystem::path GetInstalledDataFolder() {
    return DataFolder();
}

std::optional<std::filesystem::path> GetDataFilePath(std::string_view name) {
    return platform::FindDataFileIn(GetInstalledDataFolder(), name);
}

std::string ScenarioFileName(int n) {
    if (n < 0) {
        return {};
    }
    char name[32];
    // Numbers in file names start at 1: n = 0 gives D_Sce001.QV and n = 19 gives D_Sce020.QV, both
    // from the data folder, while n = 20 gives D_Sce021.QV from the user's folder.
    std::snprintf(name, sizeof name, "D_Sce%03d.QV", n + 1);
    if (n >= kInstalledScenarioCount) {
        return FileInFolder(GetScenarioFolder(), name);
    }
    return FileInFolder(DataFolder(), name);
}

std::string TutorialFileName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "D_Ttrl%02d.QV", n);
    return FileInFolder(DataFolder(), name);
}

bool ReadScenarioHead(std::vector<uint8_t>* buffer, int n) {
    if (buffer == nullptr) {
        return false;
    }
    CScenarioFile file;
    if (file.Open(ScenarioFileName(n), kMmioRead) == 0) {
        return false;
    }
    std::vector<uint8_t> head;
    int64_t size = file.ReadChunk(MakeFourCC("head"), nullptr, head);
    file.Close();
    // Compared as signed numbers, so that a negative size, the sign of a missing chunk, is refused
    // here too. The caller's buffer is still unchanged at this point.
    if (size < static_cast<int64_t>(kScenarioHeadSize)) {
        return false;
    }
    head.resize(kScenarioHeadSize);
    *buffer = std::move(head);
    return true;
}

bool ReadScenarioFile(const std::string& path, std::vector<uint8_t>& stream) {
    CScenarioFile file;
    if (file.Open(path, kMmioRead) == 0) {
        return RefuseScenario(path, "not a readable scenario file");
    }
    // Collected apart from `stream`, which keeps its old contents on each refusal below.
    std::vector<uint8_t> all;
    all.reserve(ScenarioStreamSize());
    std::vector<uint8_t> data;
    for (const ScenarioChunk& chunk : kScenarioChunks) {
        const size_t need = static_cast<size_t>(chunk.count) * chunk.recordSize;
        int64_t size = file.ReadChunk(MakeFourCC(chunk.id), nullptr, data);
        // Must come before the cast in the next check: a negative size turned into size_t becomes
        // a huge number and would pass as long enough.
        if (size < 0) {
            return RefuseScenario(path, std::string("chunk ") + chunk.id + " missing");
        }
        if (static_cast<size_t>(size) < need) {
            return RefuseScenario(path, std::string("chunk ") + chunk.id + " holds " +
                                            std::to_string(size) + " bytes of its " +
                                            std::to_string(need));
        }
        // Taking exactly `need` bytes keeps surplus at a chunk's end from pushing the next table
        // out of place, and gives the finished stream the exact length LoadWorldFromBuffer asks
        // for.
        all.insert(all.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(need));
    }
    file.Close();
    int width = 0;
    int height = 0;
    // The size can be read at a fixed offset because the head is the first chunk collected.
    ScenarioMapSize(all, width, height);
    if (!MapSizeFits(width, height)) {
        return RefuseScenario(
            path, "map of " + std::to_string(width) + " x " + std::to_string(height) + " squares");
    }
    stream = std::move(all);
    return true;
}

void ScenarioMapSize(const std::vector<uint8_t>& stream, int& width, int& height) {
    width = height = 0;
    // A stream too short for a head gives 0 x 0 instead of a read past its end.
    if (stream.size() >= kScenarioHeadSize) {
        width = ScenarioU16At(stream, kHeadMapSizeOffset);
        height = ScenarioU16At(stream, kHeadMapSizeOffset + 2);
    }
}

void LoadWorldFromBuffer(const std::vector<uint8_t>& stream) {
    if (stream.size() != ScenarioStreamSize()) {
        return;
    }
    CByteCursor cursor(stream.data(), stream.size());
    // Loading the head also brings the cursor to the first area record. If it is refused, the
    // tables below stay as they were.
    if (!GetScenarioInfo().LoadScenarioHead(cursor)) {
        return;
    }
    // Each loop takes up the cursor where the one before left it, and i is both the record's place
    // in its chunk and the table entry that receives it. A loop cannot be moved, dropped or
    // shortened without changing kScenarioChunks to match.
    for (int i = 0; i < kAreaCount; ++i) {
        GetAreaData(i)->LoadScenario(cursor, i);
    }
    for (int i = 0; i < kChikeiCount; ++i) {
        GetChikeiData(i)->LoadScenario(cursor, i);
    }
    for (int i = 0; i < kFixedBuildingCount; ++i) {
        GetFixedBuildingData(i)->LoadScenario(cursor, i);
    }
    for (int i = 0; i < kHeihouCount; ++i) {
        GetHeihouData(i)->Load(cursor, i);
    }
    for (int i = 0; i < kKanshakuCount; ++i) {
        GetKanshakuData(i)->Load(cursor, i);
    }
    for (int i = 0; i < kShakuiCount; ++i) {
        GetShakuiData(i)->Load(cursor, i);
    }
    for (int i = 0; i < kSakuryakuCount; ++i) {
        GetSakuryakuData(i)->Load(cursor, i);
    }
    for (int i = 0; i < kKokugouCount; ++i) {
        GetKokugouData(i)->Load(cursor, i);
    }
    for (int i = 0; i < kJinkeiCount; ++i) {
        GetJinkeiData(i)->Load(cursor, i);
    }
    for (int i = 0; i < kSquareCount; ++i) {
        GetSquareData(i)->LoadScenario(cursor, i);
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        GetBuildingData(i)->LoadScenario(cursor, i);
    }
    for (int i = 0; i < kCityCount; ++i) {
        GetCityData(i)->LoadScenario(cursor, i);
    }
    for (int i = 0; i < kForceCount; ++i) {
        GetForceData(i)->LoadScenario(cursor, i);
    }
    for (int i = 0; i < kItemCount; ++i) {
        GetItemData(i)->Load(cursor, i);
    }
    for (int i = 0; i < kUnitCount; ++i) {
        GetUnitData(i)->LoadScenario(cursor, i);
    }
    for (int i = 0; i < kPersonCount; ++i) {
        GetPersonData(i)->LoadScenario(cursor, i);
    }
}

bool LoadWorldFile(const std::string& path) {
    std::vector<uint8_t> stream;
    if (!ReadScenarioFile(path, stream)) {
        return false;
    }
    LoadWorldFromBuffer(stream);
    return true;
}
