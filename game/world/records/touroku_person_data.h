#pragma once
// A registered officer: a player-made general kept in the registered-officer
// file, one of 100. It is a person record of its own kind that stands for
// person number 700 + its index, with a type number, a related person and a
// biography of its own. One officer can also travel alone in an export file.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "game/world/records/person_data.h"

inline constexpr int kTourokuPersonCount = 100;
// The signature of the registered-officer file and of an export file.
inline constexpr uint32_t kTourokuFileTag = 0x39221211u;

class CTourokuPersonData : public CPersonData {
public:
    // One officer in the registered-officer file and in an export file.
    static constexpr size_t kRecordSize = 231;
    // Tag, record and one padding byte.
    static constexpr size_t kExportFileSize = 236;
    // An export needs more free bytes than this in the target folder.
    static constexpr uint64_t kExportFreeBytes = 236;

    bool IsValid() const override {
        return GetKind() == kKindTourokuPerson && GetIndex() != -1 && !IsEmpty();
    }
    void Clear() override;
    int GetPersonNumber() const override { return GetIndex() + kFirstRegisteredPerson; }

    // Cleared and numbered as place i: key i + 800, face i + 686 and the four
    // name ids i + 700, so the name texts stay as stored.
    void InitAsRegistered(int index);
    // The person's copy; the kind and the own index stay. A registered source
    // also gives its type code, related person and biography.
    void CopyFrom(const CPersonData& other) override;
    // Its own biography.
    std::string BiographyText() const override { return biography_; }
    // Emptied as its own place again.
    void Vacate() override { InitAsRegistered(GetIndex()); }
    CTourokuPersonData* Assign(const CPersonData& other) {
        CopyFrom(other);
        return this;
    }

    // The person table entry of this place (number index + 700); null for a
    // record without a place.
    CPersonData* GetPersonRecord() const;
    // Copies this record into its person entry, which stays a person with its
    // own number.
    void ApplyToPersonSlot() const;

    int GetTypeCode() const { return typeCode_; }
    void SetTypeCode(int code) { typeCode_ = code; }
    // The type number from the two answers of the registration questions
    // (the person's DerivePersonality takes the same answers).
    static int DeriveTypeCode(int a, int b);

    int GetRelatedPerson() const { return relatedPerson_; }
    // Numbers from 800 up become -1 (none).
    void SetRelatedPerson(int number);
    // Null for none.
    CPersonData* GetRelatedPersonRecord() const;

    const char* Biography() const { return biography_; }
    char* BiographyBuffer() { return biography_; }
    // Copies a NUL-terminated text into the biography, cut to 151 bytes and
    // a NUL (never on a lone lead byte); returns the position after the
    // source's NUL.
    const char* ReadBiography(const char* text);

    // The 231-byte stream record. The loader takes kind 17 and the given
    // index and sets the debut year from the birth year; the fields the
    // record does not hold keep their values. False, with nothing read or
    // changed, when the cursor does not hold a whole record.
    [[nodiscard]] bool LoadRecord(CByteCursor& cursor, int index);
    // Values that do not fit their byte or word field are stored as the
    // nearest value that does (a status outside 0..9 as empty).
    void SaveRecord(CByteCursor& cursor) const;

    // Reads one officer from an export file into place `index`; callers pass
    // the record's own place or -1, which means the same. With `apply` the
    // officer is copied into its person entry. False, with the record
    // unchanged and the reason reported, when the file cannot be read, has
    // another tag, is shorter than its record or the index is outside 0..99.
    [[nodiscard]] bool ImportFromFile(const std::filesystem::path& path, bool apply, int index);
    // Writes the export file "<family><given>.QVP" into the registered-officer
    // folder, replacing an older one only when the whole file is written.
    // False when there is no room (narration 7468), the name makes no file
    // name or the write fails.
    [[nodiscard]] bool ExportToFile() const;
    // The export file's name in UTF-8: family and given name with ".QVP",
    // every '/', '\\' and '.' of the names made '_' so the file stays in its
    // folder. Empty when the officer has no name or the name is not code
    // page 950 text.
    std::string ExportFileName() const;

private:
    int typeCode_ = 0;
    int relatedPerson_ = -1;
    char biography_[kRegisteredBiographySize] = {};
};
