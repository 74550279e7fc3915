/*
 * Fills the state titles from the scenario, answers the parameter queries about them and ties them
 * to areas. Load keeps the person and the areas as plain indices, with -1 for none, and the
 * getters look the records up at each call, so titles can be read before those tables.
 * LinkKokugouToAreas works the other way and needs titles and areas loaded first. Who holds a
 * title is not stored here: IsFree and parameter 7 search for the holder each time.
 */
#include "game/world/records/kokugou_data.h"

#include "game/storage/byte_cursor.h"
#include "game/world/records/area_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/param_table.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kPersonNumberLimit = 1000;
// Codes 4 and 5 stand for area links 0 and 1, so code minus 4 is the link number.
constexpr int kFirstAreaCode = 4;

constexpr ParamRun kKokugouParamRuns[] = {
    {0, 0, 1, 1}, {1, 1, 4, 2},  {2, 2, 5, 0}, {3, 3, 3, 1},
    {4, 5, 2, 1}, {6, 6, 28, 0}, {7, 7, 8, 2},
};

const std::array<ParamDesc, CKokugouData::kParamCount>& KokugouParamTable() {
    static const auto table =
        MakeParamTable<CKokugouData::kParamCount>(CKokugouData::kLabelMessage, kKokugouParamRuns);
    return table;
}

// Only the upper bound needs a test, because the value comes from an unsigned 16-bit read.
int AreaOrNone(int area) {
    return area < kAreaCount ? area : -1;
}

}  // namespace

void CKokugouData::Clear() {
    CKindRecord::Clear();
    name_[0] = subName_[0] = '\0';
    valueA_ = valueB_ = 0;
    person_ = -1;
    areas_[0] = areas_[1] = -1;
}

void CKokugouData::Load(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    // The read has to stay although its value is dropped: it moves the cursor over the first of
    // the six 16-bit values that make up the 12-byte record.
    ReadU16(cursor);  // the record number; the index is the table position
    valueA_ = ReadU16(cursor);
    valueB_ = ReadU16(cursor);
    // Names and sub-names alternate in the message table, hence the step of 2: title 3 takes
    // messages 5251 and 5252.
    CopyMessageName(name_, kNameMessage + 2 * index);
    CopyMessageName(subName_, kSubNameMessage + 2 * index);
    const int person = ReadU16(cursor);
    // Number 999 is the last one kept; 1000 and above become -1, no person.
    person_ = person < kPersonNumberLimit ? person : -1;
    areas_[0] = AreaOrNone(ReadU16(cursor));
    areas_[1] = AreaOrNone(ReadU16(cursor));
}

std::string CKokugouData::DescriptionText() const {
    return MessageText(kDescriptionMessage + GetIndex());
}

CPersonData* CKokugouData::GetPerson() const {
    return GetPersonData(person_);
}

std::string CKokugouData::PersonNameText() const {
    const CPersonData* person = GetPerson();
    return IsValidData(person) ? person->FullNameText() : std::string();
}

int CKokugouData::GetAreaIndex(int k) const {
    return k >= 0 && k < kAreaLinkCount ? areas_[k] : -1;
}

CAreaData* CKokugouData::GetArea(int k) const {
    return GetAreaData(GetAreaIndex(k));
}

bool CKokugouData::IsOpenTitle() const {
    const int index = GetIndex();
    // Titles 4 to 9 and 19 are the ones left out.
    return (index >= 0 && index <= 3) || (index >= 10 && index <= 18);
}

bool CKokugouData::IsFree() const {
    return !IsKokugouTaken(GetIndex());
}

int CKokugouData::GetParam(int code) const {
    switch (code) {
        case 0:
            return GetIndex();
        case 1:
        case 6:
            // Counts down as the index goes up, so title 0 gives 20 and title 19 gives 1.
            return kKokugouCount - GetIndex();
        case 2:
            return kParamNone;
        case 3:
            return person_;
        case 4:
        case 5:
            return GetAreaIndex(code - kFirstAreaCode);
        case 7: {
            const CForceData* force = FindForceByKokugou(GetIndex());
            // Counted down like codes 1 and 6: the holder with the lowest top force index gets the
            // highest value.
            return IsValidData(force) ? kForceCount - force->GetTopForceIndex() : kParamNone;
        }
        default:
            return 0;
    }
}

int CKokugouData::GetParamText(std::string& text, int code) const {
    switch (code) {
        case 0:
        case 1:
            return SetParamText(text, name_);
        case 2:
            return SetParamText(text, subName_);
        case 3:
            text = PersonNameText();
            return static_cast<int>(text.size());
        case 4:
        case 5: {
            const CAreaData* area = GetArea(code - kFirstAreaCode);
            return SetParamText(text, IsValidData(area) ? area->Name() : "");
        }
        case 6:
            text = DescriptionText();
            return static_cast<int>(text.size());
        case 7: {
            const CForceData* force = FindForceByKokugou(GetIndex());
            text = IsValidData(force) ? force->RulerNameText() : std::string();
            return static_cast<int>(text.size());
        }
        default:
            text.clear();
            return 0;
    }
}

void CKokugouData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(KokugouParamTable(), code, desc);
}

int CKokugouData::GetSortCode(int code) const {
    // Code 6 is the long description, which sorts by code 0, the index; other codes sort as
    // themselves.
    return code == 6 ? 0 : code;
}

const char* KokugouNameByIndex(int index) {
    const CKokugouData* title = GetKokugouData(index);
    return IsValidData(title) ? title->Name() : "";
}

void LinkKokugouToAreas() {
    for (int i = 0; i < kKokugouCount; ++i) {
        CKokugouData* title = GetKokugouData(i);
        title->SetIndex(i);
        for (int k = 0; k < CKokugouData::kAreaLinkCount; ++k) {
            // A link that leads to no valid area is skipped without notice, so running this before
            // the areas are loaded would leave them without their titles.
            if (CAreaData* area = DowncastIfValid<CAreaData>(title->GetArea(k))) {
                area->SetKokugou(title);
            }
        }
    }
}
