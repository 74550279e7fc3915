// How persons join and leave a unit, who leads it, how a field unit or a
// party is set up, and the unit's return to its empty form.

#include <algorithm>
#include <climits>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"

namespace {

// A new leader of a garrison (narration, log line) and of a field unit.
constexpr uint32_t kGarrisonLeaderNarration = 7350;
constexpr uint32_t kGarrisonLeaderList = 9795;
constexpr uint32_t kFieldLeaderNarration = 7414;
constexpr uint32_t kFieldLeaderList = 9869;

// Takes out each entry equal to person and keeps the others in their order; a person who is not
// listed changes nothing. Only pointers are compared, so the record itself is not read.
void RemoveFrom(std::vector<CPersonData*>& list, const CPersonData* person) {
    list.erase(std::remove(list.begin(), list.end(), person), list.end());
}

void SetLeaderFlag(CPersonData* person, bool on) {
    person->SetFlagMask(CPersonData::kFlagUnitLeader, on);
}

bool HasLeaderFlag(const CPersonData* person) {
    return (person->GetFlags() & CPersonData::kFlagUnitLeader) != 0;
}

bool LeadsByStatus(const CPersonData* person) {
    return person->GetStatus() == kStatusRuler || person->GetStatus() == kStatusCommander;
}

}  // namespace

// The leader flag works as a request here: asLeader, the status of ruler or commander, or a flag
// the person already carries makes AddOfficer try SetLeader first. If SetLeader refuses, the
// person still joins, as a plain officer at the back. The answer is 0 only for an invalid person.
int CUnitData::AddOfficer(CPersonData* person, bool asLeader) {
    if (!IsValidData(person)) {
        return 0;
    }
    if (asLeader || LeadsByStatus(person)) {
        SetLeaderFlag(person, true);
    }
    if (HasLeaderFlag(person)) {
        const int result = SetLeader(person);
        if (result != 0) {
            return result;
        }
        // Reached only when the present leader keeps the lead. A refused commander drops to
        // officer, so the unit does not hold a second one beside its leader; a refused ruler keeps
        // the status.
        if (person->GetStatus() == kStatusCommander) {
            person->SetStatus(kStatusOfficer);
        }
    }
    // Taking the person out before the push keeps each officer listed once; one who is already
    // here moves to the back.
    RemoveFrom(officers_, person);
    SetLeaderFlag(person, false);
    officers_.push_back(person);
    person->SetLocation(this);
    return 1;
}

void CUnitData::AddOfficers(const std::vector<CPersonData*>& persons) {
    // The list may be this unit's own officer list, which AddOfficer
    // reorders.
    const std::vector<CPersonData*> joining = persons;
    for (CPersonData* person : joining) {
        if (person == nullptr) {
            continue;
        }
        // A flag brought along from a former unit would count as a claim to lead in AddOfficer.
        // With it cleared, only a ruler or commander can take the lead while the list joins.
        SetLeaderFlag(person, false);
        AddOfficer(person, false);
    }
}

void CUnitData::RemoveOfficer(CPersonData* person) {
    if (IsValidData(person)) {
        // Only the list changes. The person's leader flag and location stay as they were, and no
        // successor is picked; that is ChooseLeader's work.
        RemoveFrom(officers_, person);
    }
}

void CUnitData::RemoveCaptive(CPersonData* person) {
    if (IsValidData(person)) {
        RemoveFrom(captives_, person);
    }
}

void CUnitData::RemoveFreePerson(CPersonData* person) {
    if (IsValidData(person)) {
        RemoveFrom(freePersons_, person);
    }
}

void CUnitData::RemoveUnknownPerson(CPersonData* person) {
    if (IsValidData(person)) {
        RemoveFrom(unknownPersons_, person);
    }
}

bool CUnitData::IsOfficer(const CPersonData* person) const {
    // Null is ruled out before the search, so an empty entry in the list can't pass for a match.
    return person != nullptr &&
           std::find(officers_.begin(), officers_.end(), person) != officers_.end();
}

CPersonData* CUnitData::GetFirstOfficer() const {
    return officers_.empty() ? nullptr : officers_.front();
}

CPersonData* CUnitData::GetRandomOfficer() const {
    CKeldDataList list;
    CopyOfficerList(list);
    return static_cast<CPersonData*>(list.GetRandom());
}

int CUnitData::CopyCaptiveList(CKeldDataList& list) const {
    list.RemoveAll();
    for (CPersonData* captive : captives_) {
        list.AddTail(captive);
    }
    return list.GetCount();
}

int CUnitData::CopyUnknownPersonList(CKeldDataList& list) const {
    list.RemoveAll();
    for (CPersonData* person : unknownPersons_) {
        list.AddTail(person);
    }
    return list.GetCount();
}

void CUnitData::AddCaptives(const std::vector<CPersonData*>& persons) {
    // The list may be this unit's own captive list.
    const std::vector<CPersonData*> joining = persons;
    for (CPersonData* person : joining) {
        AddCaptive(person);
    }
}

void CUnitData::AddFreePerson(CPersonData* person) {
    // Unlike AddOfficer, this does not take the person out of the list first: adding someone twice
    // gives two entries, and RemoveFreePerson then drops both.
    if (person != nullptr) {
        freePersons_.push_back(person);
        person->SetLocation(this);
    }
}

void CUnitData::AddUnknownPerson(CPersonData* person) {
    if (person != nullptr) {
        unknownPersons_.push_back(person);
        person->SetLocation(this);
    }
}

// Puts the person at the front of the officers with the leader flag. A ruler who leads gives way
// to nobody else, a commander only to a ruler, any other leader to anyone valid. A refusal returns
// 0 before anything is changed; a displaced leader stays in the unit as an officer.
int CUnitData::SetLeader(CPersonData* person) {
    if (!IsValidData(person)) {
        return 0;
    }
    CPersonData* former = GetLeader();
    if (former != nullptr && former != person) {
        if (former->GetStatus() == kStatusRuler) {
            return 0;
        }
        if (former->GetStatus() == kStatusCommander) {
            if (person->GetStatus() != kStatusRuler) {
                return 0;
            }
            former->SetStatus(kStatusOfficer);
        }
        SetLeaderFlag(former, false);
    }
    // Removed first, then inserted at the front, so the person is listed once and GetFirstOfficer
    // answers the new leader.
    RemoveFrom(officers_, person);
    SetLeaderFlag(person, true);
    officers_.insert(officers_.begin(), person);
    person->SetLocation(this);
    return 1;
}

// Position alone decides: the front entry gets the flag and the rest lose it. A null in front
// still uses up the first place, and then no one is flagged.
void CUnitData::SetLeaderFlags() {
    bool first = true;
    for (CPersonData* officer : officers_) {
        if (officer != nullptr) {
            SetLeaderFlag(officer, first);
        }
        first = false;
    }
}

// A ruler or commander goes before everyone else, and with several of them the last in the list is
// taken. Otherwise the highest UnitLeaderKey wins and the earlier officer keeps a tie: keys 40,
// 70, 70 choose the second. Without a valid officer nothing is announced or set.
void CUnitData::ChooseLeader(bool announce) {
    CPersonData* former = GetLeader();
    CPersonData* candidate = nullptr;
    bool byStatus = false;
    int bestKey = INT_MIN;
    const std::vector<CPersonData*> officers = officers_;
    for (CPersonData* officer : officers) {
        if (!IsValidData(officer)) {
            continue;
        }
        if (LeadsByStatus(officer)) {
            candidate = officer;
            byStatus = true;
            continue;
        }
        SetLeaderFlag(officer, false);
        if (byStatus) {
            continue;
        }
        const int key = officer->UnitLeaderKey();
        if (candidate == nullptr || key > bestKey) {
            candidate = officer;
            bestKey = key;
        }
    }
    if (candidate == nullptr) {
        return;
    }
    SetLeader(candidate);
    // News is shown only for a real change of leader in a player's unit, and not for a party on a
    // mission.
    if (!announce || candidate == former || IsPlayerControlled() == 0 ||
        (flags_ & kFlagMission) != 0) {
        return;
    }
    const bool garrison = IsGarrison();
    const WorldMessage window = garrison ? WorldMessage(kGarrisonLeaderNarration, {candidate, this})
                                         : WorldMessage(kFieldLeaderNarration, {candidate});
    const WorldMessage list = garrison ? WorldMessage(kGarrisonLeaderList, {candidate, this})
                                       : WorldMessage(kFieldLeaderList, {candidate});
    WorldMessages().ShowNarrationOrQueue(window, list, kNewsEntry, GetSquare(), GetTopForce(),
                                         kMessagePosition, kDefaultStyle);
}

bool CUnitData::LeaveForce() {
    if (!IsValidData(force_)) {
        return false;
    }
    force_->RemoveUnit(this);
    return true;
}

// Clear runs first, so that the state, force and home set after it hold. An invalid force is
// stored but not told about the unit.
void CUnitData::StartAfresh(CForceData* force, CChiikiBuildingData* home) {
    Clear();
    SetState(kUnitNormal);
    force_ = force;
    if (IsValidData(force)) {
        force->AddUnit(this);
    }
    home_ = home;
}

void CUnitData::SetUpUnit(CForceData* force, CChiikiBuildingData* home,
                          const std::vector<CPersonData*>& officers, int formation,
                          CSquareData* square, int soldiers) {
    StartAfresh(force, home);
    // The list may be one of the persons' own unit lists: walk a copy.
    const std::vector<CPersonData*> persons = officers;
    for (CPersonData* person : persons) {
        if (person != nullptr) {
            person->RemoveFromLocation();
        }
    }
    // The persons have left their old places by now. AddOfficers clears their flags and
    // SetLeaderFlags below marks whoever ends up in front: the first one named, unless a ruler or
    // commander was moved ahead.
    AddOfficers(persons);
    formation_ = formation;
    SetLeaderFlags();
    // Capacity is asked only once officers and formation are in place. With room for 5000, a
    // request for 8000 gives 5000.
    soldiers = std::min(soldiers, GetTroopCapacity());
    SetSoldiers(soldiers, kMaxUnitSoldiers);
    // A unit without soldiers takes no morale from its home or its standing score.
    if (soldiers > 0) {
        morale_ = IsValidData(home) ? home->GetMorale() : GetStandingScore();
    }
    MoveToSquare(square);
}

void CUnitData::SetUpPartyUnit(CForceData* force, CChiikiBuildingData* home,
                               const std::vector<CPersonData*>& officers, CSquareData* square,
                               int soldiers) {
    SetUpUnit(force, home, officers, -1, square, soldiers);
    // Set last, because SetUpUnit starts the unit afresh with Clear.
    SetFlags(kFlagMission, true);
}

void CUnitData::ResetUnit() {
    stateDays_ = 0;
    SetSoldiers(0, kMaxUnitSoldiers);
    SetReserveSoldiers(0, kMaxUnitSoldiers);
    morale_ = 0;
    SetOrderType(-1, true);
    // Only the unit's own pointer is dropped; taking the unit off the force's side is left to
    // LeaveForce.
    force_ = nullptr;
    daysToArrival_ = 0;
    // A garrison belongs to its building, so it keeps home, formations and site object and goes
    // back to normal duty. Any other unit loses these too and becomes unused.
    if (IsGarrison()) {
        flags_ = kFlagGarrison;
        SetState(kUnitNormal);
        return;
    }
    flags_ = 0;
    formation_ = -1;
    waterFormation_ = -1;
    home_ = nullptr;
    siteObject_ = nullptr;
    SetState(kUnitUnused);
}
