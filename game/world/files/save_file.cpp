/*
 * Turns the world's tables into one byte stream of fixed size and back, and keeps that stream on
 * disk as the chunks of a RIFF save. Saving fills the stream first and then cuts it up by the
 * chunk table; reading joins the chunks in table order and checks the values before the stream is
 * handed on. Loading also needs the scenario the game began from: it is loaded first and the save
 * is laid over it. The checks that can refuse a save come before the world is reset, so a refused
 * file does not replace the running game.
 */
#include "game/world/files/save_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/storage/byte_cursor.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/riff_file.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/value_ranges.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "platform/diagnostics.h"

// The order and sizes here are the layout of the stream, which has no marks between its parts.
// They must agree with what SaveTablesToBuffer writes and LoadTablesFromBuffer reads, and add up
// to kSaveStreamSize; a record that grows in one place only would shift all that follows it.
const std::array<SaveChunk, kSaveChunkCount> kSaveChunks = {{
    {"head", kSaveHeaderSize},
    {"wrld", kSaveWorldValuesSize},
    {"bldg", kBuildingCount* CChiikiBuildingData::kSaveRecordSize},
    {"city", kCityCount* CCityData::kSaveRecordSize},
    {"forc", kForceCount* CForceData::kSaveRecordSize},
    {"item", kItemCount* CItemData::kSaveRecordSize},
    {"prsn", kPersonCount* CPersonData::kSaveRecordSize},
    {"unit", kUnitCount* CUnitData::kSaveRecordSize},
    {"turk", (kPersonCount - kFirstRegisteredPerson) * CPersonData::kRegisteredTextsSize},
    {"trki", kRegisteredItemCount* CItemData::kRegisteredBlockSize},
}};

namespace {

constexpr std::string_view kReportCategory = "save";
constexpr size_t kNameFieldSize = 41;
// Of the save name only this much is taken into the header record.
constexpr size_t kNameReadSize = 37;
constexpr size_t kRulerNameSize = 10;
constexpr size_t kTurnListSize = 50;
// Marks an empty place in the turn list, and also stands for the colour and emblem when there is
// no ruler.
constexpr uint8_t kNoForce = 255;
// Offsets in the world values.
constexpr size_t kMapSizeOffset = 20;
// Four flag words take 16 bytes, and the event day and carried word 4 more, which puts the map
// size at 20. Width and height take 4 and the four single bytes another 4, so the turn list begins
// at 28. Both offsets must follow any change to the world values.
constexpr size_t kTurnListOffset = 28;
// The last day a save can hold: the last of the year the game ends in
// (it ends at that year's first turn). Dates only move forward from the
// start day.
constexpr int64_t kLastReachableDay =
    (int64_t{CGameState::kYearLimit} - CGameState::YearOfDays(0) + 1) * 360 - 1;
// The last year a save's time shows in its four places.
constexpr unsigned kLastSaveYear = 9999;

class SystemSaveClock : public ISaveClock {
public:
    std::tm LocalNow() override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local;
    }
};

// Returns false so that a caller can report and fail in one statement.
bool Refuse(const std::string& path, const std::string& why) {
    platform::ReportError(kReportCategory, path + ": " + why);
    return false;
}

// The text and its terminating zero, cut to the field without splitting a
// double-byte character.
void WriteField(CByteCursor& c, const std::string& text, size_t size) {
    std::vector<uint8_t> field(size, 0);
    // One byte is kept back for the terminating zero. A ruler name field of 10 bytes thus holds at
    // most 9, or four double-byte characters.
    const std::string_view kept = platform::CutAtByteLimit(text, size - 1);
    std::memcpy(field.data(), kept.data(), kept.size());
    WriteBytes(c, field.data(), field.size());
}

// A text field read from a file: zero-terminated within its size, and a
// character its end cut in two is dropped.
void ReadField(CByteCursor& c, char* field, size_t fieldSize, size_t readSize) {
    // The caller must keep readSize within fieldSize, since the bytes are read straight into the
    // field.
    std::memset(field, 0, fieldSize);
    ReadBytes(c, field, readSize);
    // The length is bounded because the file need not hold a terminating zero.
    const std::string_view kept =
        platform::CutAtByteLimit(std::string_view(field, strnlen(field, readSize)), fieldSize - 1);
    // Clears whatever stood behind the first zero as well, and leaves at least one zero at the end
    // of the field.
    std::memset(field + kept.size(), 0, fieldSize - kept.size());
}

// The day stamp was saved in its low 16 bits: the latest day up to today
// with those bits (none when every such day lies ahead).
int32_t RestoreDayStamp(uint16_t stamp, int32_t today) {
    // This is how -1, no day, looks when cut to 16 bits.
    if (stamp == 0xFFFF) {
        return -1;
    }
    // The masked difference is how many days ago the stamp was, from 0 to 65535. With today 70000
    // and stamp 4000, 66000 masked is 464, which gives day 69536, or 65536 + 4000. With today 100
    // and stamp 200 the result is negative, so no day is returned.
    int32_t day = today - ((today - stamp) & 0xFFFF);
    return day < 0 ? -1 : day;
}

uint16_t U16At(const std::vector<uint8_t>& bytes, size_t offset) {
    // Low byte first: the bytes 2C 01 (hex) give 300. The caller makes sure that both bytes exist.
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::string SavedScenarioPath(const SaveHeader& header) {
    return header.scenarioKind == CScenarioInfo::kKindTutorial
               ? TutorialFileName(header.scenarioNumber)
               : ScenarioFileName(header.scenarioNumber);
}

// Reads the fields in the order and widths in which SaveTablesToBuffer writes them, so the two
// must change together. The data must hold kSaveHeaderSize bytes. Values are taken as they stand;
// HeaderOutOfRange judges them.
void ParseHeader(const uint8_t* data, SaveHeader& h) {
    CByteCursor c(data, kSaveHeaderSize);
    h.version = ReadU32(c);
    h.scenarioWord = ReadU32(c);
    h.currentDay = ReadU32(c);
    h.startDay = ReadU16(c);
    h.face = ReadU16(c);
    h.year = ReadU16(c);
    h.scenarioNumber = ReadU8(c);
    h.scenarioKind = ReadU8(c);
    h.difficulty = ReadU8(c);
    h.scenarioMode = ReadU8(c);
    h.playerForceCount = ReadU8(c);
    h.month = ReadU8(c);
    h.day = ReadU8(c);
    h.hour = ReadU8(c);
    h.minute = ReadU8(c);
    h.colour = ReadU8(c);
    h.emblem = ReadU8(c);
    ReadField(c, h.name, sizeof h.name, kNameReadSize);
    // The field takes 41 bytes in the file but only 37 were read; without skipping the other 4 the
    // ruler's name would start too early.
    c.Skip(kNameFieldSize - kNameReadSize);
    ReadField(c, h.rulerName, sizeof h.rulerName, sizeof h.rulerName);
    ReadField(c, h.title, sizeof h.title, sizeof h.title);
}

// Why a header's values cannot be a save of this game; empty when they can.
std::string HeaderOutOfRange(const SaveHeader& h) {
    // The current day is a signed day counter saved in 32 bits.
    const int64_t today = static_cast<int32_t>(h.currentDay);
    // The start day is unsigned, so a negative current day fails here too: FFFFFFFF (hex) in the
    // file is read as -1.
    if (today < h.startDay || today > kLastReachableDay) {
        return "current day " + std::to_string(today) + " outside " + std::to_string(h.startDay) +
               " .. " + std::to_string(kLastReachableDay);
    }
    // Each part is checked on its own; the day is not compared with the length of its month.
    if (h.year > kLastSaveYear || h.month < 1 || h.month > 12 || h.day < 1 || h.day > 31 ||
        h.hour > 23 || h.minute > 59) {
        char time[64];
        std::snprintf(time, sizeof time, "saved at %u/%u/%u %u:%02u", h.year, h.month, h.day,
                      h.hour, h.minute);
        return time;
    }
    if (h.playerForceCount > kForceCount) {
        return std::to_string(h.playerForceCount) + " players";
    }
    if (h.difficulty > 1 || h.scenarioMode > 1) {
        return "difficulty " + std::to_string(h.difficulty) + ", event mode " +
               std::to_string(h.scenarioMode);
    }
    return {};
}

}  // namespace

// The clock is a function-local static, so the returned reference stays valid after the call.
template <>
ISaveClock& platform::Service<ISaveClock>::Null() {
    static SystemSaveClock clock;
    return clock;
}

void SaveTablesToBuffer(std::vector<uint8_t>& buffer, const std::string& name) {
    // Sets the full size at once and clears old content, so the cursor has a fixed range to write
    // into.
    buffer.assign(kSaveStreamSize, 0);
    CByteCursor c(buffer.data(), buffer.size());
    const CGameState& state = GetGameState();
    const CScenarioInfo& info = GetScenarioInfo();
    const std::tm now = platform::Service<ISaveClock>::Get().LocalNow();

    // Save header.
    CForceData* turn = state.GetPlayerForce();
    CPersonData* ruler = IsValidData(turn) ? turn->GetRuler() : nullptr;
    // From here a null ruler covers both cases, no valid force and no valid ruler. A ruler that is
    // not null therefore means that turn can be used for the colour below.
    if (!IsValidData(ruler)) {
        ruler = nullptr;
    }
    WriteU32(c, CGameState::kDataVersion);
    WriteU32(c, info.scenarioWord);
    WriteU32(c, static_cast<uint32_t>(state.currentDay));
    WriteU16(c, static_cast<uint32_t>(info.startDay));
    WriteU16(c, static_cast<uint32_t>(ruler != nullptr ? ruler->GetFace() : kNoRulerFace));
    // tm_year counts from 1900 and tm_mon from 0, so a year of 100 is written as 2000 and a month
    // of 0 as 1.
    WriteU16(c, static_cast<uint32_t>(now.tm_year + 1900));
    WriteU8(c, static_cast<uint32_t>(info.scenarioNumber));
    WriteU8(c, static_cast<uint32_t>(info.scenarioKind));
    WriteU8(c, static_cast<uint32_t>(state.difficulty));
    WriteU8(c, static_cast<uint32_t>(state.scenarioMode));
    WriteU8(c, static_cast<uint32_t>(CountPlayerForces()));
    WriteU8(c, static_cast<uint32_t>(now.tm_mon + 1));
    WriteU8(c, static_cast<uint32_t>(now.tm_mday));
    WriteU8(c, static_cast<uint32_t>(now.tm_hour));
    WriteU8(c, static_cast<uint32_t>(now.tm_min));
    WriteU8(c, ruler != nullptr ? static_cast<uint32_t>(turn->GetColour()) : kNoForce);
    WriteU8(c, ruler != nullptr ? static_cast<uint32_t>(ruler->GetEmblem()) : kNoForce);
    WriteField(c, name, kNameFieldSize);
    WriteField(c, ruler != nullptr ? ruler->FullNameText() : std::string(), kRulerNameSize);
    // Written as it stands, at the full size of the array, which must match the title field that
    // ParseHeader reads.
    WriteBytes(c, info.title, sizeof info.title);

    // World values.
    for (int i = 0; i < 4; ++i) {
        WriteU32(c, state.GetFlagWord(i));
    }
    // Only the low 16 bits are kept, and -1 becomes FFFF (hex); RestoreDayStamp rebuilds the day
    // from the current day.
    WriteU16(c, static_cast<uint32_t>(state.eventDayStamp) & 0xFFFF);
    WriteU16(c, static_cast<uint32_t>(state.carriedWord));
    WriteU16(c, static_cast<uint32_t>(GetMapWidth()));
    WriteU16(c, static_cast<uint32_t>(GetMapHeight()));
    WriteU8(c, static_cast<uint32_t>(state.marketRate));
    WriteU8(c, static_cast<uint32_t>(state.carriedByte));
    WriteU8(c, static_cast<uint32_t>(state.cityCount));
    WriteU8(c, static_cast<uint32_t>(info.coalitionCounter));
    const std::vector<CForceData*>& turns = state.GetPlayerForces();
    // The list has a fixed length: places past the last player force are filled with kNoForce, and
    // forces beyond the fiftieth are left out.
    for (size_t i = 0; i < kTurnListSize; ++i) {
        CForceData* force = i < turns.size() ? turns[i] : nullptr;
        WriteU8(c, IsValidData(force) ? static_cast<uint32_t>(force->GetIndex()) : kNoForce);
    }

    // The tables follow in the order of kSaveChunks, each by rising index. The loader passes its
    // own loop index to each record, so the position in the stream decides which record is which.
    for (int i = 0; i < kBuildingCount; ++i) {
        GetBuildingData(i)->SaveState(c);
    }
    for (int i = 0; i < kCityCount; ++i) {
        GetCityData(i)->SaveState(c);
    }
    for (int i = 0; i < kForceCount; ++i) {
        GetForceData(i)->SaveState(c);
    }
    for (int i = 0; i < kItemCount; ++i) {
        GetItemData(i)->SaveState(c);
    }
    for (int i = 0; i < kPersonCount; ++i) {
        GetPersonData(i)->SaveState(c);
    }
    for (int i = 0; i < kUnitCount; ++i) {
        GetUnitData(i)->SaveState(c);
    }
    // The texts of registered persons form a chunk of their own behind the units, apart from the
    // person records above.
    for (int i = kFirstRegisteredPerson; i < kPersonCount; ++i) {
        GetPersonData(i)->SaveRegisteredTexts(c);
    }
    for (int i = 0; i < kRegisteredItemCount; ++i) {
        GetItemData(kFirstRegisteredItem + i)->SaveRegisteredItemBlock(c);
    }
}

void LoadTablesFromBuffer(const std::vector<uint8_t>& buffer) {
    // The wrong size would put every later field out of place, so nothing is changed. The caller
    // gets no sign of this.
    if (buffer.size() != kSaveStreamSize) {
        return;
    }
    CByteCursor c(buffer.data(), buffer.size());
    CGameState& state = GetGameState();
    CScenarioInfo& info = GetScenarioInfo();

    SaveHeader header;
    ParseHeader(buffer.data(), header);
    // ParseHeader works with a cursor of its own, so this one still has to pass the header.
    c.Skip(kSaveHeaderSize);
    // Only the values that belong to the game go back; the save time, save name and ruler details
    // merely describe the save.
    state.dataVersion = header.version;
    info.scenarioWord = header.scenarioWord;
    state.currentDay = static_cast<int32_t>(header.currentDay);
    info.startDay = header.startDay;
    info.scenarioNumber = header.scenarioNumber;
    info.scenarioKind = header.scenarioKind;
    state.difficulty = header.difficulty;
    state.scenarioMode = header.scenarioMode;
    info.SetTitle(std::string(header.title, strnlen(header.title, sizeof header.title)));

    for (int i = 0; i < 4; ++i) {
        state.SetFlagWord(i, ReadU32(c));
    }
    // Needs the current day, which must therefore be set from the header before this.
    state.eventDayStamp = RestoreDayStamp(ReadU16(c), state.currentDay);
    state.carriedWord = ReadU16(c);
    const int width = ReadU16(c);
    const int height = ReadU16(c);
    SetMapSize(width, height);
    state.marketRate = ReadU8(c);
    state.carriedByte = ReadU8(c);
    state.cityCount = ReadU8(c);
    info.coalitionCounter = ReadU8(c);
    // Kept aside until the force records are loaded, because the list is rebuilt only from forces
    // that are valid then.
    uint8_t turnList[kTurnListSize];
    ReadBytes(c, turnList, sizeof turnList);

    for (int i = 0; i < kBuildingCount; ++i) {
        GetBuildingData(i)->LoadState(c, i);
    }
    for (int i = 0; i < kCityCount; ++i) {
        GetCityData(i)->LoadState(c, i);
    }
    for (int i = 0; i < kForceCount; ++i) {
        GetForceData(i)->LoadState(c, i);
    }
    for (int i = 0; i < kItemCount; ++i) {
        GetItemData(i)->LoadState(c, i);
    }
    for (int i = 0; i < kPersonCount; ++i) {
        GetPersonData(i)->LoadState(c, i);
    }
    for (int i = 0; i < kUnitCount; ++i) {
        GetUnitData(i)->LoadState(c, i);
    }
    for (int i = kFirstRegisteredPerson; i < kPersonCount; ++i) {
        GetPersonData(i)->LoadRegisteredTexts(c);
    }
    for (int i = 0; i < kRegisteredItemCount; ++i) {
        // A block the item refuses leaves the item's texts empty.
        (void)GetItemData(kFirstRegisteredItem + i)->LoadRegisteredItemBlock(c);
    }

    CKeldDataList turns;
    // Keeps the saved order and passes over empty places and forces that are not valid. Indexes
    // outside the force table are turned away earlier, in ReadSaveFile.
    for (uint8_t index : turnList) {
        CForceData* force = index == kNoForce ? nullptr : GetForceData(index);
        if (IsValidData(force)) {
            turns.AddTail(force);
        }
    }
    state.SetPlayerForces(turns);
}

std::string AutoSavePath(int slot) {
    char name[32];
    // Two digits at least: slot 3 gives D_Auto03.QV.
    std::snprintf(name, sizeof name, "D_Auto%02d.QV", slot);
    return GetSaveFilePath(name);
}

bool WriteSaveFile(const std::string& path, const std::string& name) {
    // Checked before anything is built, and the player is told as well as the log.
    if (GetPathFreeBytes(path) < kSaveFreeBytesNeeded) {
        WorldMessages().ShowNarration(WorldMessage{kDiskFullMessage}, kMessagePosition,
                                      kDefaultStyle);
        return Refuse(path, "too little free space");
    }
    std::vector<uint8_t> buffer;
    SaveTablesToBuffer(buffer, name);
    CSaveFile file;
    // This only starts the form in memory; the old save stays on disk until Close.
    if (file.Open(path, kMmioCreate | kMmioReadWrite) == 0) {
        return Refuse(path, "cannot be created");
    }
    size_t offset = 0;
    for (const SaveChunk& chunk : kSaveChunks) {
        // WriteChunk can return -1, so the size is cast to a signed type; against an unsigned
        // size, -1 would count as a huge number and pass.
        if (file.WriteChunk(chunk.id, buffer.data() + offset, chunk.size) <
            static_cast<int64_t>(chunk.size)) {
            file.Abandon();
            return Refuse(path, std::string("chunk ") + chunk.id + " not written");
        }
        offset += chunk.size;
    }
    // The file is put in place only here, so a failure at this point also means that the game was
    // not saved.
    return file.Close() == 1;
}

bool SaveGame(int slot, const std::string& name) {
    return WriteSaveFile(GetSaveSlotPath(slot), name);
}

bool AutoSave() {
    // The slot changes every ten days and starts over after the last one: days 20 to 29 all give 2
    // before the remainder is taken. The save gets no name.
    return WriteSaveFile(AutoSavePath((GetDaysElapsed() / 10) % kAutoSaveSlotCount), "");
}

bool ReadSaveFile(const std::string& path, std::vector<uint8_t>& stream) {
    CSaveFile file;
    if (file.Open(path, kMmioRead) == 0) {
        return Refuse(path, "not a readable save file");
    }
    std::vector<uint8_t> all;
    all.reserve(kSaveStreamSize);
    std::vector<uint8_t> data;
    for (const SaveChunk& chunk : kSaveChunks) {
        // Each chunk is looked up by its id from the start of the form, so their order in the file
        // is free, while the stream always gets the table's order.
        int64_t size = file.ReadChunk(MakeFourCC(chunk.id), nullptr, data);
        if (size < 0) {
            return Refuse(path, std::string("chunk ") + chunk.id + " missing");
        }
        // Must match exactly, not just be large enough, since later parts are found by fixed
        // offsets.
        if (static_cast<size_t>(size) != chunk.size) {
            return Refuse(path, std::string("chunk ") + chunk.id + " holds " +
                                    std::to_string(size) + " bytes, not " +
                                    std::to_string(chunk.size));
        }
        all.insert(all.end(), data.begin(), data.end());
    }
    file.Close();
    SaveHeader header;
    ParseHeader(all.data(), header);
    // Only older versions are refused; an equal or higher number goes on to the other checks.
    if (header.version < CGameState::kDataVersion) {
        return Refuse(path, "version older than the game's");
    }
    const int width = U16At(all, kSaveHeaderSize + kMapSizeOffset);
    const int height = U16At(all, kSaveHeaderSize + kMapSizeOffset + 2);
    if (!MapSizeFits(width, height)) {
        return Refuse(
            path, "map of " + std::to_string(width) + " x " + std::to_string(height) + " squares");
    }
    if (const std::string why = HeaderOutOfRange(header); !why.empty()) {
        return Refuse(path, why);
    }
    bool listed[kForceCount] = {};
    for (size_t i = 0; i < kTurnListSize; ++i) {
        uint8_t index = all[kSaveHeaderSize + kTurnListOffset + i];
        // An empty place does not end the list, so the places behind it are still checked. This
        // test must come before the range test, which would otherwise refuse the mark itself.
        if (index == kNoForce) {
            continue;
        }
        if (index >= kForceCount) {
            return Refuse(path, "turn list names force " + std::to_string(index));
        }
        if (listed[index]) {
            return Refuse(path, "turn list names force " + std::to_string(index) + " twice");
        }
        listed[index] = true;
    }
    // Handed over only when every check has passed; on a refusal the caller's stream is unchanged.
    stream = std::move(all);
    return true;
}

bool ReadSaveHeaderAt(SaveHeader& header, const std::string& path) {
    // Cleared first and filled only at the end, so after a failure the caller holds an empty
    // header and not a half-read one.
    header = SaveHeader{};
    CSaveFile file;
    if (file.Open(path, kMmioRead) == 0) {
        return false;
    }
    std::vector<uint8_t> data;
    int64_t size = file.ReadChunk(MakeFourCC("head"), nullptr, data);
    file.Close();
    // Also catches the -1 of a missing chunk, before ParseHeader reads a full header from the
    // data.
    if (size != static_cast<int64_t>(kSaveHeaderSize)) {
        return false;
    }
    SaveHeader read;
    ParseHeader(data.data(), read);
    if (read.version < CGameState::kDataVersion) {
        return false;
    }
    // A header no save of this game can have shows as damaged, like one
    // that cannot be read.
    if (const std::string why = HeaderOutOfRange(read); !why.empty()) {
        return Refuse(path, "header: " + why);
    }
    header = read;
    return true;
}

bool ReadSaveHeader(SaveHeader& header, int slot) {
    return ReadSaveHeaderAt(header, GetSaveSlotPath(slot));
}

bool LoadSaveFile(const std::string& path, bool* mended) {
    SaveHeader header;
    if (!ReadSaveHeaderAt(header, path)) {
        return Refuse(path, "no save header of this game");
    }
    std::vector<uint8_t> save;
    if (!ReadSaveFile(path, save)) {
        return false;
    }
    std::vector<uint8_t> scenario;
    // The header's kind and number choose the scenario file, which must be readable for the save
    // to load.
    if (!ReadScenarioFile(SavedScenarioPath(header), scenario)) {
        return Refuse(path, "its scenario cannot be loaded");
    }
    int width = 0;
    int height = 0;
    ScenarioMapSize(scenario, width, height);
    // The save's records will be laid over this scenario's map, so both must have the same size.
    if (width != U16At(save, kSaveHeaderSize + kMapSizeOffset) ||
        height != U16At(save, kSaveHeaderSize + kMapSizeOffset + 2)) {
        return Refuse(path, "map size differs from its scenario's");
    }
    // No refusal comes after this point: the old world is dropped, the scenario fills the new one,
    // and the save then overwrites what it holds.
    ResetWorld();
    LoadWorldFromBuffer(scenario);
    // Taken after the scenario has loaded, so that only values mended while reading the save are
    // reported.
    const uint64_t mendedBefore = MendedValueCount();
    LoadTablesFromBuffer(save);
    // The caller may pass null when it does not ask; on a refused save the flag is not written.
    if (mended != nullptr) {
        *mended = MendedValueCount() != mendedBefore;
    }
    RunAfterLoadSteps(false);
    return true;
}

bool LoadSavedGame(int slot, bool* mended) {
    return LoadSaveFile(GetSaveSlotPath(slot), mended);
}
