#pragma once
// The files of the user data folder that enter every new game: the
// registered officers ("D_TPrsn.QV", persons 700..799), the registered items
// ("D_TItem.qv", items 100..119) and the face points ("D_FacPnt.qv", a pair of
// coordinates per face picture).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/world/records/geometry.h"
#include "game/world/records/item_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/touroku_person_data.h"

inline constexpr uint32_t kRegisteredItemFileTag = 0x39720911u;
// Tag and 100 officer records.
inline constexpr size_t kTourokuRecordsSize =
    4 + kTourokuPersonCount * CTourokuPersonData::kRecordSize;
// The officers' body with its zero fill, behind the tag.
inline constexpr size_t kTourokuBodySize = 23200;
// The registered-officer save needs this many free bytes.
inline constexpr uint64_t kTourokuSaveFreeBytes = 23205;
// Tag and 20 registered-item records.
inline constexpr size_t kRegisteredItemFileSize =
    4 + kRegisteredItemCount * CItemData::kRegisteredRecordSize;

// What loading the registered-officer file came to.
enum class TourokuFileLoad {
    // The 100 places hold the file's officers and persons 700..799 their copies.
    kLoaded,
    // No file: the places are empty and persons 700..799 are overwritten by
    // them.
    kNoOfficers,
    // The file is there but cannot be read, has another signature or is
    // shorter than its 100 records: reported, and the places and persons are
    // as they were, so a later save does not replace the player's officers
    // with empty ones.
    kUnreadable,
};
// Empties the 100 registered places, fills them from "D_TPrsn.QV" and
// copies them into persons 700..799.
[[nodiscard]] TourokuFileLoad LoadTourokuPersonFile();
// Replaces "D_TPrsn.QV" with the 100 places. False when there is no room
// (message 7467) or the write fails; the old file is then as it was.
[[nodiscard]] bool SaveTourokuPersonFile();
// Persons 700..799 become copies of the registered places, and each one
// without a bond group takes his line's.
void CopyRegisteredOfficersIntoPersons();
// The persons 700..799 descended from person `number`, each once; `counts`
// (when given) leaves a person out, and his line below him with him. A ring
// of parent words (a damaged file) ends like any other line: no line is
// longer than the places.
std::vector<int> RegisteredDescendants(
    int number, const std::function<bool(const CPersonData&)>& counts = nullptr);
// Bond group `value` goes to every person 700..799 descended from person
// `number`.
void PassBondGroupDownLine(int value, int number);
// One of the places in use holds the key.
bool IsTourokuKeyInUse(int key);
// The two preset officers: the slot copies the person with key 664 (A) or
// 665 (B) and waits (status 7) with type code 1, related to the person with
// key 4 (A) or 45 (B), with the biography of person 664 or 665. False, with
// nothing done, for a null slot or when no person has the key.
bool PresetTourokuPersonA(CTourokuPersonData* slot);
bool PresetTourokuPersonB(CTourokuPersonData* slot);

// Items 100..119 from "D_TItem.qv" when it is there with its signature. False,
// with nothing changed, for a missing file, another signature or a file
// shorter than its 20 records.
[[nodiscard]] bool LoadRegisteredItemFile();

// The face-point file, looked for in the face folder, then in the working
// folder. Allocating keeps a zeroed buffer of the file's size; loading also
// reads the file. Both are false when no file can be read.
[[nodiscard]] bool AllocateFacePoints();
[[nodiscard]] bool LoadFacePoints();
void FreeFacePoints();
// Point i = (byte 2i, byte 2i + 1) for 0 <= i < size / 2; (0, 0) otherwise.
CIntPoint GetFacePoint(int index);
