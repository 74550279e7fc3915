/*
 * Moves registered officers, registered items and face points between the user's files and the
 * game's tables. The three loaders share ReadFileStart, which tells a missing file from an
 * unreadable one, and the officer and item loaders check tag and length before they change a
 * table. Officers go from the file into their registered places and from there into the person
 * slots, after which bond groups are settled along family lines. Face points live in one buffer
 * here, which must be loaded before GetFacePoint can return anything but (0, 0).
 */
#include "game/world/files/registered_files.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/item_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "platform/atomic_file.h"
#include "platform/diagnostics.h"

namespace {

constexpr std::string_view kTourokuFileName = "D_TPrsn.QV";
constexpr std::string_view kRegisteredItemFileName = "D_TItem.qv";
constexpr std::string_view kFacePointFileName = "D_FacPnt.qv";
constexpr uint32_t kNoRoomForOfficers = 7467;
// Face numbers are 16-bit: a longer face-point file holds nothing any face
// can ask for.
constexpr size_t kFacePointBytesLimit = 2 * 65536;

// Two bytes per face, x then y. Empty until AllocateFacePoints or LoadFacePoints succeeds, and
// again after FreeFacePoints.
std::vector<uint8_t> g_facePoints;

// The preset officers: the key of the person each copies, the key of his
// related person and the person whose biography he takes.
struct Preset {
    int key;
    int relatedKey;
    int biographyPerson;
};
constexpr Preset kPresetA{664, 4, 664};
constexpr Preset kPresetB{665, 45, 665};

enum class FileRead { kRead, kMissing, kFailed };

// Up to `limit` bytes from the start of the file. kMissing only when nothing
// is there; a file that is there but cannot be read (a folder, no
// permission, a read error) is kFailed, with the reason in `error`.
FileRead ReadFileStart(const std::filesystem::path& path, size_t limit, std::vector<uint8_t>& bytes,
                       std::string& error) {
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    // Tested before `code`, because a missing file can set the error code as well and would
    // otherwise count as a failure.
    if (path.empty() || status.type() == std::filesystem::file_type::not_found) {
        return FileRead::kMissing;
    }
    if (code || !std::filesystem::is_regular_file(status)) {
        error = path.string() + " is not a file that can be read";
        return FileRead::kFailed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + " cannot be opened";
        return FileRead::kFailed;
    }
    bytes.resize(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    // Cuts the buffer to what was read. A file shorter than `limit` still counts as read, so
    // callers that need a full file must check the size.
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = path.string() + " cannot be read";
        return FileRead::kFailed;
    }
    return FileRead::kRead;
}

uint32_t FileTag(const std::vector<uint8_t>& bytes) {
    // This cursor is thrown away, so the loaders step over the tag again on their own cursor.
    CByteCursor cursor(bytes.data(), bytes.size());
    return ReadU32(cursor);
}

// The face folder's file, else the working folder's; a file that is there
// but cannot be read is reported.
bool ReadFacePointFile(std::vector<uint8_t>& bytes) {
    for (const std::filesystem::path& path :
         {std::filesystem::path(GetFaceFilePath(kFacePointFileName)),
          std::filesystem::path(kFacePointFileName)}) {
        std::string error;
        const FileRead read = ReadFileStart(path, kFacePointBytesLimit, bytes, error);
        if (read == FileRead::kRead) {
            return true;
        }
        if (read == FileRead::kFailed) {
            // The next folder is still tried after this report, so the function can report an
            // error and yet return true.
            platform::ReportError("face points", error);
        }
    }
    return false;
}

bool PresetTourokuPerson(CTourokuPersonData* slot, const Preset& preset) {
    if (slot == nullptr) {
        return false;
    }
    // `key` is looked up to find a person number, while `biographyPerson` is used directly to form
    // the message id. The lookup comes before the first change, so a missing person leaves the
    // slot as it was.
    const int number = GetPersonNumberByKey(preset.key);
    if (number < 0) {
        platform::ReportError(
            "registered officers",
            "no person has key " + std::to_string(preset.key) + " to preset from");
        return false;
    }
    // The copy comes first; the calls after it replace parts of what was copied.
    slot->CopyFrom(*GetPersonData(number));
    slot->SetStatus(kStatusWaiting);
    slot->SetTypeCode(1);
    slot->SetRelatedPerson(GetPersonNumberByKey(preset.relatedKey));
    slot->ReadBiography(MessageText(BiographyMessageId(preset.biographyPerson)).c_str());
    return true;
}

}  // namespace

TourokuFileLoad LoadTourokuPersonFile() {
    std::vector<uint8_t> bytes;
    std::string error;
    const std::string path = GetTPrsnFilePath(kTourokuFileName);
    // An empty path counts as missing, so it ends in kNoOfficers with the places emptied, not in
    // kUnreadable.
    const FileRead read = ReadFileStart(path, kTourokuRecordsSize, bytes, error);
    if (read == FileRead::kFailed) {
        platform::ReportError("registered officers", error);
        return TourokuFileLoad::kUnreadable;
    }
    const bool present = read == FileRead::kRead;
    // A file in the officers' place without their tag is damaged, not empty:
    // refusing it keeps a later save from writing nothing over the officers.
    if (present && FileTag(bytes) != kTourokuFileTag) {
        platform::ReportError("registered officers", path + " is not a registered-officer file");
        return TourokuFileLoad::kUnreadable;
    }
    if (present && bytes.size() < kTourokuRecordsSize) {
        platform::ReportError("registered officers",
                              path + " holds " + std::to_string(bytes.size()) +
                                  " bytes, fewer than its " + std::to_string(kTourokuPersonCount) +
                                  " officers need");
        return TourokuFileLoad::kUnreadable;
    }
    // The first change to the places. The refusals above have returned by now, so a refused file
    // leaves the officers in memory untouched.
    ResetTourokuPersons();
    if (present) {
        CByteCursor cursor(bytes.data(), bytes.size());
        cursor.Skip(4);
        for (int i = 0; i < kTourokuPersonCount; ++i) {
            CTourokuPersonData* place = GetTourokuPersonData(i);
            place->InitAsRegistered(i);
            (void)place->LoadRecord(cursor, i);  // every record is there
        }
    }
    CopyRegisteredOfficersIntoPersons();
    return present ? TourokuFileLoad::kLoaded : TourokuFileLoad::kNoOfficers;
}

bool SaveTourokuPersonFile() {
    const std::string path = GetTPrsnFilePath(kTourokuFileName);
    if (path.empty()) {
        return false;
    }
    // Exactly 23,205 free bytes is enough; one fewer shows the message and writes nothing.
    if (GetPathFreeBytes(path) < kTourokuSaveFreeBytes) {
        WorldMessages().ShowNarration({kNoRoomForOfficers}, kMessagePosition, kDefaultStyle);
        return false;
    }
    // Sized and zeroed in advance: 4 + 23,200 = 23,204 bytes, whatever length the records take.
    // The cursor below writes straight into this string, so it must not be resized while the
    // cursor is in use.
    std::string bytes(4 + kTourokuBodySize, '\0');
    CByteCursor cursor(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    WriteU32(cursor, kTourokuFileTag);
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        GetTourokuPersonData(i)->SaveRecord(cursor);
    }
    std::string error;
    if (!platform::WriteFileAtomically(path, bytes, &error)) {
        platform::ReportError("registered officers", error);
        return false;
    }
    return true;
}

void CopyRegisteredOfficersIntoPersons() {
    // Copies the whole set before the bond groups are worked out, since a parent may sit in a
    // higher slot than his child.
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        GetTourokuPersonData(i)->ApplyToPersonSlot();
    }
    for (int number = kFirstRegisteredPerson; number < kPersonCount; ++number) {
        CPersonData* person = GetPersonData(number);
        // Also skips a person whose group was passed down to him on an earlier turn of this loop.
        if (!IsValidData(person) || person->GetBondGroup() != -1) {
            continue;
        }
        const CPersonData* parent = person->GetParent();
        if (!IsValidData(parent)) {
            // A person with no valid parent founds a group under his own number. If 705 has no
            // parent and 703 is his child, 703 is left alone on his own turn, then 705 takes group
            // 705 and passes it to 703.
            person->SetBondGroup(number);
            PassBondGroupDownLine(number, number);
        } else if (parent->IsRegisteredSlot()) {
            // A parent still without a group is left for his own turn, which hands the group down.
            // Two persons who are each other's parent both stay at -1.
            if (parent->GetBondGroup() != -1) {
                PassBondGroupDownLine(parent->GetBondGroup(), parent->GetPersonNumber());
            }
        } else {
            // The group goes to the parent's whole registered line, not just this person, and
            // replaces any group those descendants already had.
            PassBondGroupDownLine(parent->GetBondGroup(), parent->GetPersonNumber());
        }
    }
}

std::vector<int> RegisteredDescendants(int number,
                                       const std::function<bool(const CPersonData&)>& counts) {
    constexpr int kPlaces = kPersonCount - kFirstRegisteredPerson;
    // Marks places already in the line, by person number less 700, so nobody is added twice.
    std::array<bool, kPlaces> inLine{};
    std::vector<int> line;
    // A generation at a time, at most as many as there are places: each one
    // that adds nobody ends the line, and a ring adds nobody the second time
    // round.
    for (int generation = 0; generation < kPlaces; ++generation) {
        const std::size_t before = line.size();
        for (int i = 0; i < kPlaces; ++i) {
            const CPersonData* person = GetPersonData(kFirstRegisteredPerson + i);
            const int parent = person->GetParentNumber() - kFirstRegisteredPerson;
            // A parent below 700 gives a negative index, so the range is tested before the array
            // is read. The line is followed through registered persons alone; a descendant reached
            // through someone below 700 is not found.
            const bool parentInLine =
                person->GetParentNumber() == number ||
                (parent >= 0 && parent < kPlaces && inLine[static_cast<std::size_t>(parent)]);
            // A person refused by `counts` is not marked, so his children cannot join through him.
            // He is asked about again in the next pass, so `counts` must give the same answer each
            // time.
            if (inLine[static_cast<std::size_t>(i)] || !parentInLine ||
                (counts && !counts(*person))) {
                continue;
            }
            inLine[static_cast<std::size_t>(i)] = true;
            // Order follows discovery, not number. If 700 is the child of 701 and 701 the child of
            // 10, starting from 10 adds 701 in the first pass and 700 in the second, and the third
            // ends the search. In a ring the starting person himself can be added.
            line.push_back(kFirstRegisteredPerson + i);
        }
        if (line.size() == before) {
            break;
        }
    }
    return line;
}

void PassBondGroupDownLine(int value, int number) {
    for (const int n : RegisteredDescendants(number)) {
        GetPersonData(n)->SetBondGroup(value);
    }
}

bool IsTourokuKeyInUse(int key) {
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        const CTourokuPersonData* place = GetTourokuPersonData(i);
        // Emptiness is tested first, so a key still held by an empty place does not count as used.
        if (!place->IsEmpty() && place->GetKey() == key) {
            return true;
        }
    }
    return false;
}

bool PresetTourokuPersonA(CTourokuPersonData* slot) {
    return PresetTourokuPerson(slot, kPresetA);
}

bool PresetTourokuPersonB(CTourokuPersonData* slot) {
    return PresetTourokuPerson(slot, kPresetB);
}

bool LoadRegisteredItemFile() {
    std::vector<uint8_t> bytes;
    std::string error;
    const std::string path = GetTItemFilePath(kRegisteredItemFileName);
    const FileRead read = ReadFileStart(path, kRegisteredItemFileSize, bytes, error);
    if (read != FileRead::kRead) {
        // A missing file is normal and returns false silently; one that is there but unreadable is
        // reported too.
        if (read == FileRead::kFailed) {
            platform::ReportError("registered items", error);
        }
        return false;
    }
    if (FileTag(bytes) != kRegisteredItemFileTag) {
        platform::ReportError("registered items", path + " is not a registered-item file");
        return false;
    }
    // Checked before the first item is touched, so a short file cannot leave some items replaced
    // and others not.
    if (bytes.size() < kRegisteredItemFileSize) {
        platform::ReportError("registered items", path + " holds " + std::to_string(bytes.size()) +
                                                      " bytes, fewer than its " +
                                                      std::to_string(kRegisteredItemCount) +
                                                      " items need");
        return false;
    }
    CByteCursor cursor(bytes.data(), bytes.size());
    cursor.Skip(4);
    for (int i = 0; i < kRegisteredItemCount; ++i) {
        // Record 3 of the file fills item 103.
        const int index = kFirstRegisteredItem + i;
        (void)GetItemData(index)->LoadRegisteredRecord(cursor, index);  // every record is there
    }
    return true;
}

bool AllocateFacePoints() {
    std::vector<uint8_t> bytes;
    if (!ReadFacePointFile(bytes)) {
        return false;
    }
    // The file's contents are used here for their length alone; each point reads (0, 0) until
    // LoadFacePoints.
    g_facePoints.assign(bytes.size(), 0);
    return true;
}

bool LoadFacePoints() {
    std::vector<uint8_t> bytes;
    if (!ReadFacePointFile(bytes)) {
        return false;
    }
    // Replaced only after a successful read, so a failed load keeps the points held before.
    g_facePoints = std::move(bytes);
    return true;
}

void FreeFacePoints() {
    g_facePoints.clear();
    // Clearing alone keeps the capacity; this asks for the memory to be given back.
    g_facePoints.shrink_to_fit();
}

CIntPoint GetFacePoint(int index) {
    // The halved size leaves out an odd last byte: 7 bytes hold points 0 to 2. An empty buffer
    // holds none, so each index gives (0, 0).
    if (index < 0 || static_cast<size_t>(index) >= g_facePoints.size() / 2) {
        return {};
    }
    const size_t at = 2 * static_cast<size_t>(index);
    return {g_facePoints[at], g_facePoints[at + 1]};
}
