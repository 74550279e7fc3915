/*
 * Holds a city's state and works out what follows from it: income, harvest, its share of new
 * conscripts, its name and the buildings attached to it. LoadScenario fills a record from the
 * scenario table, while SaveState and LoadState carry the changing part through a save, so those
 * two must keep the same field order. Every load sets the index and the name numbers before the
 * name texts, because the texts are chosen from them and from the start date. The growth and
 * collection methods walk the global record tables and skip entries that are not valid.
 */
#include "game/world/records/city_data.h"

#include <algorithm>
#include <cstdint>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/param_table.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/value_ranges.h"
#include "game/world/records/world_tables.h"

namespace {

// A city index, not a name number; both name loaders compare it with GetIndex().
constexpr int kRenamedCity = 23;

// Built once, on the first call, and shared by every city afterwards. Labels follow the code, so
// code 10 gets label 765.
const std::array<ParamDesc, CChiikiBuildingData::kParamCount>& CityParamTable() {
    static const auto table = [] {
        std::array<ParamDesc, CChiikiBuildingData::kParamCount> rows{};
        // The building table's widths, with the city's labels and two
        // columns of its own.
        CBuildingData building;
        for (int code = 0; code < CChiikiBuildingData::kParamCount; ++code) {
            building.GetParamDesc(code, rows[code]);
            rows[code].label = 755 + code;
        }
        // These overrides must come after the loop, which fills each whole row from the building
        // table and would overwrite them.
        rows[10].width = 2;
        rows[10].align = 1;
        rows[13].width = 4;
        rows[13].align = 2;
        return rows;
    }();
    return table;
}

}  // namespace

bool CCityData::IsValid() const {
    return GetKind() == kKindCity && GetIndex() != -1 && !IsEmpty();
}

// The base is cleared first so that the values set here are the ones that remain. An area of -1
// means none, since 0 is a usable area number. The city is linked to itself, so a test on
// GetCity() matches the city's own record as well as its buildings.
void CCityData::Clear() {
    CChiikiBuildingData::Clear();
    SetKind(kKindCity);
    population_ = conscriptable_ = publicOrder_ = maxDurability_ = 0;
    commerce_ = farming_ = maxCommerce_ = maxFarming_ = scenarioValue_ = 0;
    flags_ = 0;
    scenarioPair_[0] = scenarioPair_[1] = 0;
    area_ = -1;
    SetCity(this);
}

void CCityData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(CityParamTable(), code, desc);
}

void CCityData::GetScenarioPair(int& first, int& second) const {
    first = scenarioPair_[0];
    second = scenarioPair_[1];
}

void CCityData::SetScenarioPair(int first, int second) {
    scenarioPair_[0] = first;
    scenarioPair_[1] = second;
}

// Civilians and conscriptable men are stored apart, and both count as population here. The sum is
// taken in 64 bits before being held to int.
int CCityData::GetPopulation() const {
    return SaturatedInt(int64_t{population_} + conscriptable_);
}

// Commerce and farming run 0..1000 in play, but a scenario or save may
// hold any 16-bit value; the products are taken in 64 bits so that such a
// value gives a number, not an overflow, and the result is held to int.
int CCityData::GetIncome(int days) const {
    // With s = 400 and commerce 500: 1000 * 500 * 6 / 1000 = 3000, then 3000 * 2000 / 2500 = 2400
    // for 90 days, or 800 for 30. The factor 2500 - c makes each further point of commerce worth
    // less, but income still rises throughout 0..1000.
    const int64_t s = sqr(GetPopulation());
    const int64_t c = commerce_;
    const int64_t value = ((s + 600) * c * 6 / 1000) * (2500 - c) / 2500;
    return muldiv(SaturatedInt(value), days, 90);
}

int CCityData::GetHarvest(int days) const {
    // Same shape as GetIncome, but the result is for 360 days. With s = 300 and farming 1000: 600
    // * 1000 / 10 = 60000, then 60000 * 3000 / 4000 = 45000 for 360 days, or 3750 for 30.
    const int64_t s = sqr(GetPopulation());
    const int64_t f = farming_;
    const int64_t value = ((s + 300) * f / 10) * (4000 - f) / 4000;
    return muldiv(SaturatedInt(value), days, 360);
}

// Nine city indexes map one to one onto categories 0 to 8. Any other city gives -1, which callers
// must test before using the result as an index.
int CCityData::GetTrainingCategory() const {
    switch (GetIndex()) {
        case 0:
            return 2;
        case 3:
            return 0;
        case 8:
            return 7;
        case 14:
            return 6;
        case 17:
            return 8;
        case 20:
            return 1;
        case 25:
            return 4;
        case 36:
            return 5;
        case 42:
            return 3;
        default:
            return -1;
    }
}

// Names and sub-names alternate in the message table: number 3 gives message 661 here and 662 in
// LoadSubNameText. The index, the name number and the start date must be set before the call. For
// the renamed city from 212 on, the name number is ignored.
void CCityData::LoadNameText() {
    if (GetIndex() == kRenamedCity && IsStartDateOnOrAfter(212, 1, 1)) {
        SetNameText(FixedTextOf(FixedTextId::kJianye));
        return;
    }
    SetNameText(MessageText(655 + 2 * GetNameNumber()).c_str());
}

void CCityData::LoadSubNameText() {
    if (GetIndex() == kRenamedCity && IsStartDateOnOrAfter(212, 1, 1)) {
        // The renamed city gets a single space in place of a sub-name, under the same condition as
        // in LoadNameText, so the two texts change together.
        SetSubNameText(" ");
        return;
    }
    SetSubNameText(MessageText(656 + 2 * GetSubNameNumber()).c_str());
}

// The mask may hold several bits, and bits outside it keep their state. Flags 5 with mask 4
// switched off become 1.
void CCityData::SetCityFlags(uint32_t mask, bool on) {
    flags_ = on ? (flags_ | mask) : (flags_ & ~mask);
}

// Like the other add and subtract methods below, this returns the new stored value, not the amount
// that was really added.
int CCityData::AddConscriptable(int n) {
    conscriptable_ = limadd(conscriptable_, n, kMaxConscriptable);
    return conscriptable_;
}

int CCityData::SubConscriptable(int n) {
    conscriptable_ = limsub(conscriptable_, n);
    return conscriptable_;
}

int CCityData::AddCivilPopulation(int n) {
    population_ = limadd(population_, n, kMaxPopulation);
    return population_;
}

int CCityData::SubCivilPopulation(int n) {
    population_ = limsub(population_, n);
    return population_;
}

int CCityData::AddPublicOrder(int n) {
    publicOrder_ = limadd(publicOrder_, n, kMaxCityValue);
    return publicOrder_;
}

int CCityData::AddCommerce(int n) {
    commerce_ = limadd(commerce_, n, kMaxCityValue);
    return commerce_;
}

int CCityData::AddFarming(int n) {
    farming_ = limadd(farming_, n, kMaxCityValue);
    return farming_;
}

int CCityData::IsKeyPersonCity() const {
    if (GetGameState().TestGameFlag(0)) {
        return 0;
    }
    for (int key = 563; key <= 565; ++key) {
        for (int n = 0; n < kPersonCount; ++n) {
            const CPersonData* person = GetPersonData(n);
            if (IsValidData(person) && person->GetKey() == key &&
                person->GetStatus() != kStatusDead) {
                // The first key with a living holder settles the answer, even when that person is
                // elsewhere. If 563 is dead and 564 lives in another city, the result is 0 and 565
                // is never looked at.
                return person->GetStationedCity() == this ? 1 : 0;
            }
        }
    }
    return 0;
}

// Works out one pool for the whole world and returns this city's part, in proportion to public
// order. A negative order stands for the city's own; another value lets a caller ask what a
// different order would yield.
int CCityData::GetConscriptGrowth(int order) const {
    int64_t civil = 0;
    int64_t troops = 0;
    int orderSum = 0;
    for (int i = 0; i < kCityCount; ++i) {
        const CCityData* city = GetCityData(i);
        if (IsValidData(city)) {
            civil += city->GetCivilPopulation();
            // Conscriptable men count on the troop side here, although GetPopulation counts them
            // as population. The cast makes the whole sum 64-bit.
            troops += int64_t{city->GetGarrisonReserveSoldiers()} + city->GetConscriptable() +
                      city->GetSoldiers();
            orderSum += city->GetPublicOrder();
        }
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        const CBuildingData* building = GetBuildingData(i);
        if (IsValidData(building)) {
            troops += int64_t{building->GetSoldiers()} + building->GetGarrisonReserveSoldiers();
        }
    }
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitData* unit = GetUnitData(i);
        if (IsValidData(unit)) {
            troops += int64_t{unit->GetReserveSoldiers()} + unit->GetSoldiers();
        }
    }
    // The surplus of civilians over troops is rounded up to steps of 100000. With 2000000
    // civilians and 450000 troops, 1550000 gives 16 steps and a pool of 2000000 * 16 / 1000 =
    // 32000; order 500 out of a sum of 10000 then receives 1600. When troops outnumber civilians,
    // the pool is held at 0.
    const int64_t pool = std::max<int64_t>(0, civil * ((civil - troops + 99999) / 100000) / 1000);
    if (order < 0) {
        order = publicOrder_;
    }
    return muldiv(SaturatedInt(pool), order, orderSum);
}

namespace {

// The valid regional buildings whose city is the given one and that the
// selector takes, cities first, through the filter into the list.
template <class Select>
int CollectAttached(const CCityData* city, CKeldDataList& list, ListPredicate filter, bool append,
                    Select select) {
    // Candidates are gathered in a separate list with the same accepted class, so the caller's
    // list is touched only once, by FilterFrom, which applies the filter and the append choice
    // together.
    CKeldDataList source(list.GetAcceptedClass());
    for (int number = 0; number < kChiikiBuildingCount; ++number) {
        CChiikiBuildingData* building = GetChiikiBuildingByIndex(number);
        if (IsValidData(building) && building->GetCity() == city && select(building)) {
            source.AddTail(building);
        }
    }
    // Without a filter every record is taken. The answer is the list's count
    // even when nothing was added to what append kept.
    list.FilterFrom(source, filter, append);
    return list.GetCount();
}

}  // namespace

int CCityData::CollectBuildings(CKeldDataList& list, ListPredicate filter, bool append) const {
    return CollectAttached(this, list, filter, append,
                           [](const CChiikiBuildingData*) { return true; });
}

int CCityData::CollectStandingBuildings(CKeldDataList& list, ListPredicate filter,
                                        bool append) const {
    // This test runs before the caller's filter, so the filter never sees vacant, unfinished or
    // obstacle records.
    return CollectAttached(this, list, filter, append, [](const CChiikiBuildingData* building) {
        return !building->IsVacant() && !building->IsUnderConstruction() && !building->IsObstacle();
    });
}

int CCityData::CountAttachedBuildings() const {
    CKeldDataList list;
    return CollectBuildings(list);
}

// Replaces whatever text held. The separator goes in only once there is text before it, so none
// leads or trails. The cast holds because CollectAttached adds nothing but CChiikiBuildingData
// records.
void CCityData::AttachedBuildingsText(std::string& text) const {
    text.clear();
    CKeldDataList list;
    CollectBuildings(list);
    for (const CGameData* record : list) {
        if (!text.empty()) {
            text += FixedTextOf(FixedTextId::kSeparatingDot);
        }
        text += static_cast<const CChiikiBuildingData*>(record)->Name();
    }
}

// Returns 0 and changes nothing when the city has no valid force, otherwise 1. The removal itself
// is left to the force.
int CCityData::RemoveFromOwner() {
    CForceData* owner = GetForce();
    if (!IsValidData(owner)) {
        return 0;
    }
    owner->RemoveCity(this);
    return 1;
}

// Only public order above 300 counts. A population of 200000 with order 800 gives 200000 * 500 /
// 1000 = 100000, then 20.
int CCityData::GetStandingContribution() const {
    return muldiv(GetPopulation(), limsub(publicOrder_, 300), 1000) / 5000;
}

void CCityData::LoadScenario(CByteCursor& cursor, int index) {
    // Tested before anything is set, so a short record leaves the city as it was.
    if (!HasWholeRecord(cursor, kScenarioRecordSize)) {
        return;
    }
    SetKind(kKindCity);
    SetIndex(index);
    // The garrison is a unit record inside the city and carries the city's index, so both must be
    // set together.
    Garrison().SetKind(kKindUnit);
    Garrison().SetIndex(index);
    flags_ = ReadU32(cursor);
    // The signed cast turns words above the int range into negative numbers, which the lower bound
    // of 0 then catches.
    population_ =
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxPopulation, "city population");
    conscriptable_ = LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxConscriptable,
                                   "city conscriptable");
    SetGarrisonSoldiers(LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxConscriptable,
                                      "garrison soldiers"),
                        kMaxConscriptable);
    // This word is not kept, but it must be read to bring the cursor to the name number.
    ReadU16(cursor);
    SetNameNumber(ReadU16(cursor));
    LoadNameText();
    SetSubNameNumber(ReadU16(cursor));
    LoadSubNameText();
    const int area = ReadU16(cursor);
    // A number outside the area table becomes -1, the same "none" that Clear sets.
    area_ = area < kAreaCount ? area : -1;
    scenarioPair_[0] = ReadU16(cursor);
    scenarioPair_[1] = ReadU16(cursor);
    SetGarrisonForce(GetForceData(ReadU16(cursor)));
    publicOrder_ = LoadedInRange(ReadU16(cursor), 0, kMaxCityValue, "city public order");
    maxCommerce_ = ReadU16(cursor);
    maxFarming_ = ReadU16(cursor);
    commerce_ = LoadedInRange(ReadU16(cursor), 0, kMaxCityValue, "city commerce");
    farming_ = LoadedInRange(ReadU16(cursor), 0, kMaxCityValue, "city farming");
    SetDurabilityWord(ReadU16(cursor));
    maxDurability_ = ReadU16(cursor);
    // Read into variables first because C++ does not fix the order in which call arguments are
    // evaluated; two reads inside the call could swap x and y.
    const int x = ReadU16(cursor);
    const int y = ReadU16(cursor);
    SetCenterSquare(x, y);
    scenarioValue_ = ReadU16(cursor);
    Tactics().LoadBits(cursor);
}

// Any change to the order or width of a field here needs the same change in LoadState. The area,
// the scenario pair and the commerce and farming maxima are not written here.
void CCityData::SaveState(CByteCursor& cursor) const {
    WriteU32(cursor, GetParamWord());
    WriteU32(cursor, flags_);
    WriteU32(cursor, static_cast<uint32_t>(GetCivilPopulation()));
    WriteU32(cursor, static_cast<uint32_t>(GetConscriptable()));
    SaveGarrisonHead(cursor);
    WriteU16(cursor, static_cast<uint32_t>(GetPublicOrder()));
    WriteU16(cursor, GetDurabilityWord());
    WriteU16(cursor, static_cast<uint32_t>(GetMaxDurability()));
    WriteU16(cursor, static_cast<uint32_t>(GetCommerce()));
    WriteU16(cursor, static_cast<uint32_t>(GetFarming()));
    WriteU16(cursor, static_cast<uint32_t>(GetPeriodFlags()));
    // Both name numbers take one byte here, against two in the scenario, so they must stay within
    // 0..255 to come back unchanged.
    WriteU8(cursor, static_cast<uint32_t>(GetNameNumber()));
    WriteU8(cursor, static_cast<uint32_t>(GetSubNameNumber()));
    SaveGarrisonTail(cursor);
}

// Sets neither the kind nor the area, scenario pair and commerce and farming maxima, so the record
// must already hold them.
void CCityData::LoadState(CByteCursor& cursor, int index) {
    if (!HasWholeRecord(cursor, kSaveRecordSize)) {
        return;
    }
    SetIndex(index);
    Garrison().SetIndex(index);
    const uint32_t word = ReadU32(cursor);
    // The word is read for every data version to keep the cursor in step, but versions below
    // kParamWordVersion get 0 instead of its content.
    SetParamWord(GetGameState().dataVersion >= kParamWordVersion ? word : 0);
    flags_ = ReadU32(cursor);
    SetCivilPopulation(
        LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxPopulation, "city population"));
    SetConscriptable(LoadedInRange(static_cast<int32_t>(ReadU32(cursor)), 0, kMaxConscriptable,
                                   "city conscriptable"));
    LoadGarrisonHead(cursor, kMaxConscriptable);
    SetPublicOrder(LoadedInRange(ReadU16(cursor), 0, kMaxCityValue, "city public order"));
    SetDurabilityWord(ReadU16(cursor));
    SetMaxDurability(ReadU16(cursor));
    SetCommerce(LoadedInRange(ReadU16(cursor), 0, kMaxCityValue, "city commerce"));
    SetFarming(LoadedInRange(ReadU16(cursor), 0, kMaxCityValue, "city farming"));
    SetPeriodFlags(ReadU16(cursor));
    SetNameNumber(ReadU8(cursor));
    LoadNameText();
    SetSubNameNumber(ReadU8(cursor));
    LoadSubNameText();
    LoadGarrisonTail(cursor);
}
