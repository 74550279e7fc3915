/*
 * Holds a registered officer and moves it between memory, a fixed-size stream record and a
 * single-officer export file. The stream has no field markers, so LoadRecord and SaveRecord must
 * handle the same fields with the same widths in the same order. Import checks the file completely
 * before it resets the record, then loads it and, if asked, copies it into the person table.
 * Export writes the tag followed by the output of SaveRecord. The small helpers above the class
 * code settle how missing or out-of-range values are stored and read back.
 */
#include "game/world/records/touroku_person_data.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/name_text.h"
#include "game/world/records/user_data_paths.h"
#include "game/world/records/value_ranges.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"
#include "platform/atomic_file.h"
#include "platform/codepage950.h"
#include "platform/diagnostics.h"

namespace {

constexpr int kCategoryCount = 9;
constexpr int kNoPersonNumber = 800;
constexpr uint32_t kNoRoomForExport = 7468;
constexpr int kExportStyle = 165;

// A stored person number: 800 and up (0xFFFF included) is none.
int PersonNumberOrNone(uint32_t number) {
    return number < kNoPersonNumber ? static_cast<int>(number) : -1;
}

// The stored form of a person number: none is 0xFFFF.
uint32_t StoredPersonNumber(int number) {
    return number >= 0 && number < kNoPersonNumber ? static_cast<uint32_t>(number) : 0xFFFFu;
}

// The stored forms of byte and word fields: values outside the field's
// range become its nearest end instead of wrapping round.
uint32_t ByteField(int value) {
    // 300 is stored as 255, where a plain cut to a byte would give 44; -5 is stored as 0.
    return static_cast<uint32_t>(std::clamp(value, 0, 0xFF));
}
uint32_t WordField(int value) {
    return static_cast<uint32_t>(std::clamp(value, 0, 0xFFFF));
}

// A stored status: anything outside 0..9 reads back as empty.
uint32_t StoredStatus(int status) {
    return status >= 0 && status <= kStatusOutside ? static_cast<uint32_t>(status) : 0xFFu;
}

// A stored name text of `size` bytes, terminated within its field.
std::string ReadNameField(CByteCursor& cursor, size_t size) {
    // One byte longer than the largest field and zeroed, so a field filled to its last byte still
    // ends in a NUL. The size passed in must not exceed kExtraNameSize.
    char stored[CPersonData::kExtraNameSize + 1] = {};
    ReadBytes(cursor, stored, size);
    return stored;
}

void WriteNameField(CByteCursor& cursor, const char* text, size_t size) {
    // Zeroed so that the bytes behind a short text are written as zeros and not as leftover
    // memory. The size must be at least 1, or the size - 1 below wraps round.
    char field[CPersonData::kExtraNameSize] = {};
    // Cut to leave the terminator inside the field.
    std::memcpy(field, text, strnlen(text, size - 1));
    WriteBytes(cursor, field, size);
}

}  // namespace

void CTourokuPersonData::Clear() {
    CPersonData::Clear();
    SetKind(kKindTourokuPerson);
    typeCode_ = 0;
    relatedPerson_ = -1;
    std::memset(biography_, 0, sizeof biography_);
}

void CTourokuPersonData::InitAsRegistered(int index) {
    Clear();
    SetIndex(index);
    // Place 5 gets key 805, face 691 and name id 705.
    SetKey(index + 800);
    SetFace(index + 686);
    const int nameId = index + kFirstRegisteredPerson;
    SetNameIds(nameId, nameId, nameId, nameId);
}

void CTourokuPersonData::CopyFrom(const CPersonData& other) {
    // Saved before the base copy so that the record keeps its own place in the table whatever that
    // copy does to the index.
    const int index = GetIndex();
    CPersonData::CopyFrom(other);
    SetKind(kKindTourokuPerson);
    SetIndex(index);
    // From a plain person there is nothing to take for these three, so the type code, related
    // person and biography keep their previous values.
    if (const auto* registered = dynamic_cast<const CTourokuPersonData*>(&other)) {
        typeCode_ = registered->typeCode_;
        relatedPerson_ = registered->relatedPerson_;
        std::memcpy(biography_, registered->biography_, sizeof biography_);
    }
}

CPersonData* CTourokuPersonData::GetPersonRecord() const {
    const int index = GetIndex();
    // Places 0..99 map to persons 700..799; an index of -1 would otherwise point at person 699,
    // who is no registered officer.
    return index >= 0 && index < kTourokuPersonCount ? GetPersonData(GetPersonNumber()) : nullptr;
}

void CTourokuPersonData::ApplyToPersonSlot() const {
    CPersonData* person = GetPersonRecord();
    if (person == nullptr) {
        return;
    }
    // The entry stays a person, numbered by its place in the table even when
    // the world's reset left it unnumbered.
    person->Assign(*this);
    person->SetKind(kKindPerson);
    person->SetIndex(GetPersonNumber());
}

// The first answer picks the band and the second splits it: (12, 11) gives 0, (12, 10) gives 1,
// (8, 10) gives 2, (8, 11) gives 3. Below 6 the second answer does not matter, so (3, 11) gives 4.
int CTourokuPersonData::DeriveTypeCode(int a, int b) {
    if (a > 10) {
        return b <= 10 ? 1 : 0;
    }
    if (a < 6) {
        return 4;
    }
    return b > 10 ? 3 : 2;
}

void CTourokuPersonData::SetRelatedPerson(int number) {
    // The cast turns a negative number into a huge one: -1 becomes 4294967295, which is above the
    // limit and so comes back as -1.
    relatedPerson_ = PersonNumberOrNone(static_cast<uint32_t>(number));
}

CPersonData* CTourokuPersonData::GetRelatedPersonRecord() const {
    return relatedPerson_ >= 0 ? GetPersonData(relatedPerson_) : nullptr;
}

const char* CTourokuPersonData::ReadBiography(const char* text) {
    return CopyNameText(biography_, sizeof biography_, text);
}

bool CTourokuPersonData::LoadRecord(CByteCursor& cursor, int index) {
    // Checked before the first setter, which is what keeps the record unchanged on failure and
    // lets the reads below go without checks of their own.
    if (!HasWholeRecord(cursor, kRecordSize)) {
        return false;
    }
    SetKind(kKindTourokuPerson);
    SetIndex(index);
    SetKey(ReadU16(cursor));
    SetFace(ReadU16(cursor));
    SetParentNumber(PersonNumberOrNone(ReadU16(cursor)));
    relatedPerson_ = PersonNumberOrNone(ReadU16(cursor));
    for (int k = 0; k < kCategoryCount; ++k) {
        SetCategoryExp(k, ReadU16(cursor));
    }
    // The byte counts years from 130, so 40 means the year 170.
    SetBirthYear(ReadU8(cursor) + 130);
    // Stored as war, intelligence, politics, leadership.
    for (int k : {1, 2, 3, 0}) {
        // The record holds one value per ability. It sets both the base and the current one, so a
        // current value that differed from its base is not kept across a save and load.
        const int value = ReadU8(cursor);
        SetBaseAbility(k, value);
        SetAbility(k, value);
    }
    SetFemale(ReadU8(cursor) == 1);
    typeCode_ = ReadU8(cursor);
    SetPersonality(ReadU8(cursor));
    SetHonour(ReadU8(cursor));
    SetAmbition(ReadU8(cursor));
    SetGrade(ReadU8(cursor));
    const int status = ReadU8(cursor);
    // Catches the 0xFF that StoredStatus writes, along with any other byte above 9.
    SetStatus(status <= kStatusOutside ? status : kStatusEmpty);
    for (int k = 0; k < kCategoryCount; ++k) {
        SetCategoryTalent(k, ReadU8(cursor) == 1);
    }
    Tactics().LoadBits(cursor);
    SetFamilyNameText(ReadNameField(cursor, kShortNameSize).c_str());
    SetGivenNameText(ReadNameField(cursor, kShortNameSize).c_str());
    SetCourtesyNameText(ReadNameField(cursor, kShortNameSize).c_str());
    SetExtraNameText(ReadNameField(cursor, kExtraNameSize).c_str());
    char biography[kRegisteredBiographySize] = {};
    ReadBytes(cursor, biography, sizeof biography);
    // The stored text may fill its field without a NUL, and ReadBiography copies up to one, so the
    // last byte is forced.
    biography[sizeof biography - 1] = '\0';
    ReadBiography(biography);
    // The debut year is not stored; it has to be derived after the birth year is set.
    SetDebutFromBirth();
    return true;
}

void CTourokuPersonData::SaveRecord(CByteCursor& cursor) const {
    WriteU16(cursor, WordField(GetKey()));
    WriteU16(cursor, WordField(GetFace()));
    WriteU16(cursor, StoredPersonNumber(GetParentNumber()));
    WriteU16(cursor, StoredPersonNumber(relatedPerson_));
    for (int k = 0; k < kCategoryCount; ++k) {
        WriteU16(cursor, WordField(GetCategoryExp(k)));
    }
    WriteU8(cursor, ByteField(RawBirthYear()));
    // The same order as in LoadRecord; changing one loop alone would swap abilities between
    // officers' files and the game.
    for (int k : {1, 2, 3, 0}) {
        WriteU8(cursor, ByteField(GetBaseAbility(k)));
    }
    WriteU8(cursor, IsFemale() ? 1u : 0u);
    WriteU8(cursor, ByteField(typeCode_));
    WriteU8(cursor, ByteField(GetPersonality()));
    WriteU8(cursor, ByteField(GetHonour()));
    WriteU8(cursor, ByteField(GetAmbition()));
    WriteU8(cursor, ByteField(GetGrade()));
    WriteU8(cursor, StoredStatus(GetStatus()));
    for (int k = 0; k < kCategoryCount; ++k) {
        WriteU8(cursor, HasCategoryTalent(k) ? 1u : 0u);
    }
    Tactics().SaveBits(cursor);
    WriteNameField(cursor, FamilyName(), kShortNameSize);
    WriteNameField(cursor, GivenName(), kShortNameSize);
    WriteNameField(cursor, CourtesyName(), kShortNameSize);
    WriteNameField(cursor, ExtraName(), kExtraNameSize);
    WriteBytes(cursor, biography_, sizeof biography_);
}

bool CTourokuPersonData::ImportFromFile(const std::filesystem::path& path, bool apply, int index) {
    // With -1 the record's own index is used, and the range check below then also refuses a record
    // that has no place.
    const int place = index == -1 ? GetIndex() : index;
    if (place < 0 || place >= kTourokuPersonCount) {
        platform::ReportError("officer import", "place " + std::to_string(index) +
                                                    " is outside 0.." +
                                                    std::to_string(kTourokuPersonCount - 1));
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::ReportError("officer import", path.string() + " cannot be read");
        return false;
    }
    // The tag and the record; the padding byte behind them is not needed.
    std::vector<uint8_t> bytes(4 + kRecordSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short file ends the read with the end and fail flags but not the bad flag, so the count
    // tells it apart from a real read error.
    const auto got = static_cast<size_t>(in.gcount());
    if (in.bad()) {
        platform::ReportError("officer import", path.string() + " cannot be read");
        return false;
    }
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), got);
    // The tag is tested before the length, so a short file with a different tag is reported as not
    // being an officer file.
    if (ReadU32(cursor) != kTourokuFileTag) {
        platform::ReportError("officer import", path.string() + " is not an officer file");
        return false;
    }
    if (got < bytes.size()) {
        platform::ReportError("officer import", path.string() + " holds " + std::to_string(got) +
                                                    " bytes, fewer than an officer needs");
        return false;
    }
    // The first change to the record; every failure has returned by now. The reset clears what the
    // stream does not hold, and LoadRecord then replaces the place's key and face with the stored
    // ones.
    InitAsRegistered(place);
    (void)LoadRecord(cursor, place);  // the whole record is there
    if (apply) {
        ApplyToPersonSlot();
    }
    return true;
}

std::string CTourokuPersonData::ExportFileName() const {
    // File names leave the game's own text: the desktop shows them in UTF-8,
    // where no byte of a two-byte character can be taken for a separator.
    std::optional<std::string> stem =
        platform::Cp950ToUtf8(std::string(FamilyName()) + GivenName());
    if (!stem || stem->empty()) {
        return {};
    }
    // Family name "A." and given name "B/C" give A_B_C.QVP. The extension is added afterwards so
    // that its own dot survives.
    std::replace_if(
        stem->begin(), stem->end(), [](char c) { return c == '/' || c == '\\' || c == '.'; }, '_');
    return *stem + ".QVP";
}

bool CTourokuPersonData::ExportToFile() const {
    const std::string name = ExportFileName();
    if (name.empty()) {
        platform::ReportError("officer export", "the officer's name makes no file name");
        return false;
    }
    const std::string path = GetTPrsnFilePath(name);
    if (path.empty()) {
        return false;
    }
    // Exactly 236 free bytes are still refused; 237 are enough.
    if (GetPathFreeBytes(path) <= kExportFreeBytes) {
        WorldMessages().ShowNarration({kNoRoomForExport}, kMessagePosition, kExportStyle);
        return false;
    }
    // The tag and record fill 4 + 231 = 235 bytes, and the zero fill supplies the padding byte at
    // the end.
    std::string bytes(kExportFileSize, '\0');
    CByteCursor cursor(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    WriteU32(cursor, kTourokuFileTag);
    SaveRecord(cursor);
    std::string error;
    if (!platform::WriteFileAtomically(path, bytes, &error)) {
        platform::ReportError("officer export", error);
        return false;
    }
    return true;
}
