#pragma once
// Helpers of the record tests: a fresh world, and the byte forms of records
// written through their own save writers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"

namespace records_test {

// The code page 950 bytes of a text written in UTF-8 in the test source.
inline std::string Big5(const char* utf8) {
    return platform::Utf8ToCp950(utf8).value_or(std::string());
}

// Resets the world and gives it a 100 x 100 map.
inline void FreshWorld() {
    ResetWorld();
    SetMapSize(100, 100);
}

// The save form of a record, written by its SaveState.
template <class Record>
std::vector<uint8_t> SaveForm(const Record& record, size_t size) {
    std::vector<uint8_t> bytes(size, 0xCD);
    CByteCursor cursor(bytes.data(), bytes.size());
    record.SaveState(cursor);
    EXPECT_TRUE(cursor.Ok());
    EXPECT_EQ(cursor.Remaining(), 0u);
    return bytes;
}

template <class Record>
void LoadSaveForm(Record& record, const std::vector<uint8_t>& bytes, int index) {
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    record.LoadState(cursor, index);
    EXPECT_TRUE(cursor.Ok());
    EXPECT_EQ(cursor.Remaining(), 0u);
}

template <class Record>
void LoadScenarioForm(Record& record, const std::vector<uint8_t>& bytes, int index) {
    ASSERT_FALSE(bytes.empty());
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    record.LoadScenario(cursor, index);
    EXPECT_TRUE(cursor.Ok());
    EXPECT_EQ(cursor.Remaining(), 0u);
}

// A field of a stored record as the file holds it: `size` bytes at
// `offset`, little-endian, and the value the record's layout puts there.
struct StoredField {
    size_t offset;
    size_t size;
    uint32_t value;
};

// Checks every field against the bytes: a save writer and its reader that
// agree with each other but not with the file layout fail here.
inline void ExpectStoredFields(const std::vector<uint8_t>& bytes,
                               std::initializer_list<StoredField> fields) {
    for (const StoredField& f : fields) {
        ASSERT_LE(f.offset + f.size, bytes.size()) << "offset " << f.offset;
        uint32_t value = 0;
        for (size_t i = 0; i < f.size; ++i) {
            value |= static_cast<uint32_t>(bytes[f.offset + i]) << (8 * i);
        }
        EXPECT_EQ(value, f.value) << "offset " << f.offset;
    }
}

// Makes person n a valid officer (status 3) with the given leader flag.
inline CPersonData* MakePerson(int n, bool leader = true) {
    CPersonData* person = GetPersonData(n);
    person->Clear();
    person->SetIndex(n);
    person->SetStatus(CPersonData::kStatusOfficer);
    if (leader) {
        person->SetFlagMask(CPersonData::kFlagUnitLeader, true);
    }
    return person;
}

// Makes unit i a valid field unit in state 1.
inline CUnitData* MakeUnit(int i) {
    CUnitData* unit = GetUnitData(i);
    unit->Clear();
    unit->SetIndex(i);
    unit->SetState(kUnitNormal);
    return unit;
}

}  // namespace records_test
