/*
 * Moves registered officers, registered items and face points between the user's files and memory.
 * The officer and item loaders read a bounded start of the file, check its leading tag and its
 * length, and change their table only after that. Officers then travel on from their slots into
 * the person table, where bond groups are handed down from parent to child. Saving goes the other
 * way, building the whole file image in memory before one atomic write. Face points stay in a byte
 * buffer that GetFacePoint reads and that is empty until allocated or loaded.
 */
#include "game/world/registered_files.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/item_data.h"
#include "game/world/registered_item_texts.h"
#include "game/world/touroku_person_data.h"
#include "game/world/user_data_paths.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"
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

std::vector<uint8_t> g_facePoints;

// Up to `limit` bytes from the start of the file; false when it does not open.
bool ReadFileStart(const std::filesystem::path& path, size_t limit, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        return false;
    }
    bytes.resize(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    // Trims the buffer to what was really read. A short file still returns true, so a caller that
    // needs a full one must compare the size.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return true;
}

// Reads through a cursor of its own, which is why the loaders skip the four tag bytes again on
// theirs.
uint32_t FileTag(const std::vector<uint8_t>& bytes) {
    CByteCursor cursor(bytes.data(), bytes.size());
    return ReadU32(cursor);
}

// The face folder's file, else the working folder's.
bool ReadFacePointFile(std::vector<uint8_t>& bytes) {
    // A file in the face folder that opens but is empty still counts as found, and the working
    // folder is then not tried.
    return ReadFileStart(GetFaceFilePath(kFacePointFileName), kFacePointBytesLimit, bytes) ||
           ReadFileStart(std::filesystem::path(kFacePointFileName), kFacePointBytesLimit, bytes);
}

}  // namespace

// False has two outcomes. With a missing or wrongly tagged file the slots are cleared and copied
// into the persons; with a file that is too short, slots and persons stay as they were.
bool LoadTourokuPersonFile() {
    std::vector<uint8_t> bytes;
    const std::string path = GetTPrsnFilePath(kTourokuFileName);
    const bool opened = ReadFileStart(path, kTourokuRecordsSize, bytes);
    const bool tagged = opened && FileTag(bytes) == kTourokuFileTag;
    if (opened && !tagged) {
        platform::ReportError("registered officers", path + " is not a registered-officer file");
    }
    // Must come before ResetTourokuPersons, so that a truncated file cannot cost the officers
    // already in memory.
    if (tagged && bytes.size() < kTourokuRecordsSize) {
        platform::ReportError("registered officers",
                              path + " holds " + std::to_string(bytes.size()) +
                                  " bytes, fewer than its " + std::to_string(kTourokuPersonCount) +
                                  " officers need");
        return false;
    }
    ResetTourokuPersons();
    if (tagged) {
        CByteCursor cursor(bytes.data(), bytes.size());
        cursor.Skip(4);
        for (int i = 0; i < kTourokuPersonCount; ++i) {
            CTourokuPersonData* place = GetTourokuPersonData(i);
            place->InitAsRegistered(i);
            (void)place->LoadRecord(cursor, i);  // every record is there
        }
    }
    CopyRegisteredOfficersIntoPersons();
    return tagged;
}

bool SaveTourokuPersonFile() {
    const std::string path = GetTPrsnFilePath(kTourokuFileName);
    if (path.empty()) {
        return false;
    }
    // Checked before any writing starts, so a full disk ends in a message to the player and no
    // write is attempted.
    if (GetPathFreeBytes(path) < kTourokuSaveFreeBytes) {
        WorldMessages().ShowNarration({kNoRoomForOfficers}, kMessagePosition, kDefaultStyle);
        return false;
    }
    // The cursor writes straight into the string's memory, so the string must have its full size
    // now and must not be resized until the last record is saved.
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
    // The whole table is copied before bond groups are looked at, because a parent may sit in a
    // later slot than the child.
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        GetTourokuPersonData(i)->ApplyToPersonSlot();
    }
    for (int number = kFirstRegisteredPerson; number < kPersonCount; ++number) {
        CPersonData* person = GetPersonData(number);
        // A bond group of -1 means not yet set. Persons already reached through an earlier
        // ancestor are passed over here.
        if (!IsValidData(person) || person->GetBondGroup() != -1) {
            continue;
        }
        const CPersonData* parent = person->GetParent();
        if (!IsValidData(parent)) {
            // Without a valid parent the person founds a line and its own number becomes the
            // group. If q names p as parent and p has none, both end up with group p.
            person->SetBondGroup(number);
            PassBondGroupDownLine(number, number);
        } else if (parent->IsRegisteredSlot()) {
            // A registered parent still at -1 has no group to give yet. The child waits until the
            // line's founder is handled and passes the group down.
            if (parent->GetBondGroup() != -1) {
                PassBondGroupDownLine(parent->GetBondGroup(), parent->GetPersonNumber());
            }
        } else {
            // The parent lies outside the registered slots, so its group is taken as it stands.
            // Starting from the parent gives the same group to its other registered children as
            // well.
            PassBondGroupDownLine(parent->GetBondGroup(), parent->GetPersonNumber());
        }
    }
}

// Walks down the family from number with a work list and overwrites the group of every registered
// descendant; number itself is changed only if it turns up as a descendant. The reached marks let
// a person enter the list once, so parent links that form a loop still come to an end.
void PassBondGroupDownLine(int value, int number) {
    bool reached[kPersonCount - kFirstRegisteredPerson] = {};
    std::vector<int> lines = {number};
    while (!lines.empty()) {
        const int ancestor = lines.back();
        lines.pop_back();
        for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
            CPersonData* person = GetPersonData(n);
            if (!reached[n - kFirstRegisteredPerson] && person->GetParentNumber() == ancestor) {
                reached[n - kFirstRegisteredPerson] = true;
                person->SetBondGroup(value);
                lines.push_back(n);
            }
        }
    }
}

bool IsTourokuKeyInUse(int key) {
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        const CTourokuPersonData* place = GetTourokuPersonData(i);
        // Empty slots are passed over so that a key left in one does not count as used.
        if (!place->IsEmpty() && place->GetKey() == key) {
            return true;
        }
    }
    return false;
}

bool LoadRegisteredItemFile() {
    std::vector<uint8_t> bytes;
    const std::string path = GetTItemFilePath(kRegisteredItemFileName);
    if (!ReadFileStart(path, kRegisteredItemFileSize, bytes)) {
        return false;
    }
    if (FileTag(bytes) != kRegisteredItemFileTag) {
        platform::ReportError("registered items", path + " is not a registered-item file");
        return false;
    }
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
        // The records in the file carry on from the first registered item: record 0 goes to
        // kFirstRegisteredItem, record 1 to the one after it.
        const int index = kFirstRegisteredItem + i;
        (void)GetItemData(index)->LoadRegisteredRecord(cursor, index);  // every record is there
    }
    return true;
}

// The file is read for its size alone. Afterwards GetFacePoint answers 0,0 for every face in range
// until LoadFacePoints brings in the real values.
bool AllocateFacePoints() {
    std::vector<uint8_t> bytes;
    if (!ReadFacePointFile(bytes)) {
        return false;
    }
    g_facePoints.assign(bytes.size(), 0);
    return true;
}

bool LoadFacePoints() {
    std::vector<uint8_t> bytes;
    if (!ReadFacePointFile(bytes)) {
        return false;
    }
    // Replaces the buffer in one step after a successful read; a failed read leaves the earlier
    // points in place.
    g_facePoints = std::move(bytes);
    return true;
}

void FreeFacePoints() {
    g_facePoints.clear();
    // Clearing alone keeps the vector's capacity, so this asks for the memory to be given back.
    g_facePoints.shrink_to_fit();
}

CIntPoint GetFacePoint(int index) {
    // Each point takes two bytes, and the division drops an odd last byte: 7 bytes hold 3 points,
    // so index 2 reads bytes 4 and 5 while index 3 gets the default point.
    if (index < 0 || static_cast<size_t>(index) >= g_facePoints.size() / 2) {
        return {};
    }
    const size_t at = 2 * static_cast<size_t>(index);
    return {g_facePoints[at], g_facePoints[at + 1]};
}
