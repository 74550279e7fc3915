// A realm's ruler or a corps' commander is replaced, and a force that can no
// longer stand on its own is merged into another of the same ruler.
#include <algorithm>

#include "game/world/forces/data_dialogs.h"
#include "game/world/forces/force_cleanup.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

// Finds out whether a realm lacks a proper ruler or a corps a proper commander, and picks the
// replacement by sorting candidates on a packed integer key. ReplaceLeaderIfNeeded is the entry
// that tests for a new ruler first and for a new leader second. A successor may come from another
// corps of the realm, in which case that corps is merged into the top force. Merging moves units,
// cities, buildings, funds and food before the emptied force is reset, so the order of its steps
// matters.
constexpr uint32_t kLeaderAppointedNarration = 7097;
constexpr uint32_t kLeaderAppointedList = 9796;
constexpr uint32_t kChooseSuccessorNarration = 7089;
constexpr int kChooseSuccessorCaption = 7090;
constexpr uint32_t kSuccessorSpeech = 7091;
constexpr uint32_t kSuccessionNarration = 7096;
constexpr uint32_t kSuccessionList = 9721;
constexpr uint32_t kMergedNarration = 7088;
constexpr uint32_t kMergedList = 9720;
// These announcements use the position's value as their style.
constexpr int kPositionStyle = 165;

constexpr int kRankOrderUnit = 1000;

// The fame class of the persons whose names carry weight in a succession.
int FameClass(int key) {
    switch (key) {
        case 3:
        case 4:
        case 66:
            return 1;
        case 36:
        case 61:
        case 64:
            return 2;
        case 5:
        case 27:
        case 32:
        case 38:
        case 60:
        case 62:
        case 63:
        case 74:
            return 3;
        case 68:
        case 520:
        case 530:
            return 4;
        default:
            return 0;
    }
}

int AbilitySum(const CPersonData* person) {
    // Limited to 12 bits so that the sum can't spill into the fields packed above it.
    return person->GetAbilitySum() & 0xFFF;
}

// 77 - the noble rank's index, 0 without a rank.
int RankStep(const CPersonData* person) {
    const int rank = person->GetShakuiIndex();
    return rank >= 0 && rank < kNoShakui ? kNoShakui - rank : 0;
}

int RankOrder(const CPersonData* person) {
    const CShakuiData* rank = person->GetShakui();
    // Integer division drops the remainder, so an order value of 4500 counts as 4.
    return IsValidData(rank) ? rank->GetOrderValue() / kRankOrderUnit : 0;
}

int PlayerSuccessorKey(ListContext* context) {
    const CPersonData* person = static_cast<const CPersonData*>(context->item);
    // A lower status value sorts first, then the higher rank step, then the ability sum. Status 2,
    // step 5 and abilities 300 give 8 << 20 | 5 << 12 | 300, or 8409388, and no rank can outweigh
    // a difference in status.
    return (10 - person->GetStatus()) << 20 | (RankStep(person) & 0xFF) << 12 | AbilitySum(person);
}

// Works only with SortByKeyWithQuery, because the context is read as a ListQueryRef whose ref is
// the ruler being succeeded. From the top, the key holds child, sibling, age within the bond
// group, fame class and ability sum. A child with abilities 200 gets 33554632 and beats a bonded
// sibling aged 40 with fame 3 and abilities 400, who gets 19411344.
int ComputerSuccessorKey(ListContext* context) {
    const CPersonData* person = static_cast<const CPersonData*>(context->item);
    const CPersonData* ruler =
        static_cast<const CPersonData*>(static_cast<ListQueryRef*>(context)->ref);
    int key = 0;
    if (person->IsChildOf(ruler)) {
        key |= 1 << 25;
    }
    if (person->IsSiblingOf(ruler)) {
        key |= 1 << 24;
    }
    if (person->IsInSameBondGroup(ruler)) {
        // Clamped to eight bits, since a larger age would run into the sibling flag. Among bonded
        // candidates the elder comes first.
        key |= (std::clamp(person->GetAge(), 0, 0xFF)) << 16;
    }
    return key | FameClass(person->GetKey()) << 12 | AbilitySum(person);
}

// Puts a ruler first, then the present leader, then someone who already is a commander. Rank
// order, rank step and ability 0 decide only between persons equal in those flags, so a fit leader
// is not displaced by a better officer.
int CommanderKey(ListContext* context) {
    const CPersonData* person = static_cast<const CPersonData*>(context->item);
    int key = 0;
    if (person->GetStatus() == kStatusRuler) {
        key |= 1 << 26;
    }
    const CForceData* force = person->GetForce();
    if (force != nullptr && force->GetLeader() == person) {
        key |= 1 << 25;
    }
    if (person->GetStatus() == kStatusCommander) {
        key |= 1 << 24;
    }
    return key | (RankOrder(person) & 0xFF) << 16 | (RankStep(person) & 0xFF) << 8 |
           (person->GetAbility(0) & 0xFF);
}

}  // namespace

bool CForceData::NeedsNewRuler() const {
    // A corps has no ruler of its own to lose; its commander is checked by LeaderNeedsReplacing.
    if (!IsTopForce()) {
        return false;
    }
    const CPersonData* ruler = leader_;
    if (!IsValidData(ruler)) {
        return true;
    }
    // A captured ruler keeps the realm although his status has changed, provided that he still
    // belongs to this force.
    if (ruler->GetStatus() != kStatusRuler && !ruler->IsCapturedRuler()) {
        return true;
    }
    return ruler->GetForce() != this;
}

bool CForceData::HasSeveralChiefs() const {
    CKeldDataList persons;
    CollectOwnServingPersons(persons);
    const auto chiefs = std::count_if(persons.begin(), persons.end(), [](CGameData* record) {
        const int status = static_cast<CPersonData*>(record)->GetStatus();
        return status == kStatusRuler || status == kStatusCommander;
    });
    return chiefs > 1;
}

// More than a query: a top force with a valid leader but several chiefs is put right here by
// reappointing its ruler, and false is returned. For a corps nothing is changed, and true asks the
// caller to appoint someone.
bool CForceData::LeaderNeedsReplacing() {
    if (!IsTopForce() || !IsValidData(leader_)) {
        // A corps leader who is a commander of this very force is fit, so only surplus chiefs can
        // call for a new appointment. Any other corps leader must be replaced.
        if (IsValidData(leader_) && leader_->GetStatus() == kStatusCommander &&
            leader_->GetForce() == this) {
            return HasSeveralChiefs();
        }
        return true;
    }
    if (HasSeveralChiefs()) {
        AppointLeader(GetRuler());
    }
    return false;
}

CPersonData* CForceData::ReplaceLeaderIfNeeded() {
    // Tested first, so the leader check below meets a top force only when its leader is valid.
    if (NeedsNewRuler()) {
        return ChooseSuccessor();
    }
    if (LeaderNeedsReplacing()) {
        CKeldDataList persons;
        CollectOwnServingPersons(persons);
        return AutoAppointLeader(persons);
    }
    return nullptr;
}

void CForceData::AppointLeader(CPersonData* person) {
    if (!IsValidData(person)) {
        return;
    }
    // Compared while leader_ is still the old one; confirming the present leader makes no news.
    if (person != leader_ && IsPlayerForce() != 0) {
        WorldMessages().ShowNarrationOrQueue(
            {kLeaderAppointedNarration, {person}}, {kLeaderAppointedList, {person}}, kNewsEntry,
            person->GetMapSquare(), GetTopForce(), kMessagePosition, kPositionStyle);
    }
    CKeldDataList persons;
    CollectOwnServingPersons(persons);
    for (CGameData* record : persons) {
        CPersonData* other = static_cast<CPersonData*>(record);
        // Demotes the appointee as well if he was a commander. He is raised again below, which
        // leaves him as the only one of that status among those collected. A ruler is untouched by
        // both steps.
        if (other->GetStatus() == kStatusCommander) {
            other->SetStatus(kStatusOfficer, this);
        }
    }
    if (person->GetStatus() != kStatusRuler) {
        person->SetStatus(kStatusCommander, this);
    }
    if (CUnitData* unit = person->GetLocation()) {
        unit->AddOfficer(person);
    }
    leader_ = person;
}

CPersonData* CForceData::AutoAppointLeader(const CKeldDataList& list) {
    if (list.GetCount() == 0) {
        return nullptr;
    }
    CKeldDataList sorted;
    // The sort works on a copy because the caller's list is const.
    sorted.Copy(list);
    sorted.SortByKey(CommanderKey, kSortDescending);
    CPersonData* person = static_cast<CPersonData*>(sorted.GetAtIndex(0));
    AppointLeader(person);
    return person;
}

CPersonData* CForceData::ChooseSuccessor() {
    CKeldDataList persons;
    // Candidates come from the whole realm and not just from this force, which is why
    // TakeOverAsRuler has to handle a person from another corps.
    CollectServingPersons(persons);
    return IsPlayerForce() != 0 ? PlayerChoosesSuccessor(persons) : AutoChooseSuccessor(persons);
}

CPersonData* CForceData::PlayerChoosesSuccessor(const CKeldDataList& list) {
    if (list.GetCount() == 0) {
        return nullptr;
    }
    WorldMessages().ShowNarration({kChooseSuccessorNarration, {this}}, kMessagePosition,
                                  kDefaultStyle);
    CKeldDataList sorted;
    sorted.Copy(list);
    sorted.SortByKey(PlayerSuccessorKey, kSortDescending);
    CPersonData* picked = nullptr;
    if (DataDialogs().PickPerson(picked, sorted, kChooseSuccessorCaption, kSelectOneRow) &&
        IsValidData(picked)) {
        TakeOverAsRuler(picked);
        return picked;
    }
    // Without a valid pick the choice is made automatically, so the realm is not left without a
    // ruler while candidates exist.
    return AutoChooseSuccessor(list);
}

CPersonData* CForceData::AutoChooseSuccessor(const CKeldDataList& list) {
    if (list.GetCount() == 0) {
        return nullptr;
    }
    CKeldDataList sorted;
    sorted.Copy(list);
    ListQueryRef query;
    // Must come before TakeOverAsRuler, as kinship is measured against the outgoing ruler.
    query.InitUnbounded(GetRuler());
    sorted.SortByKeyWithQuery(ComputerSuccessorKey, query, kSortDescending);
    CPersonData* person = static_cast<CPersonData*>(sorted.GetAtIndex(0));
    TakeOverAsRuler(person);
    return person;
}

void CForceData::TakeOverAsRuler(CPersonData* person) {
    if (!IsValidData(person)) {
        return;
    }
    // Fetched before anything changes, for the messages and for the comparison with the corps
    // leader.
    CPersonData* old = GetRuler();
    CForceData* top = GetTopForce();
    IWorldMessages& messages = WorldMessages();
    messages.ShowPersonMessage({kSuccessorSpeech, {person, old, top}}, person, kMessagePosition, 0,
                               1);
    messages.ShowNarrationOrQueue({kSuccessionNarration, {person, old}},
                                  {kSuccessionList, {person, old}}, kNewsEntry,
                                  person->GetMapSquare(), this, kMessagePosition, kPositionStyle);
    // The status has to be set before Merge, which recognises the new leader of the top force by
    // it.
    person->SetStatus(kStatusRuler, top);
    person->SetShakui(kNoShakui, true);
    CForceData* corps = person->GetForce();
    if (corps != nullptr) {
        CPersonData* corpsLeader = corps->GetLeader();
        // The displaced commander becomes an officer. The old ruler is spared this step, and so is
        // the successor if he led the corps himself.
        if (IsValidData(corpsLeader) && corpsLeader != old && corpsLeader != person) {
            corpsLeader->SetStatus(kStatusOfficer, corps);
        }
        corps->leader_ = person;
    }
    if (CUnitData* unit = person->GetLocation()) {
        unit->AddOfficer(person);
    }
    // If the successor's corps is the top force, the assignment above already made him its leader.
    // Otherwise Merge hands the leadership over and resets the corps.
    if (corps != nullptr && corps != top) {
        Merge(top, corps);
    }
    // Runs after the leadership has changed, because the new ruler is the one affinity is measured
    // against.
    top->LoyaltyShockOnNewRuler();
    NotifyOtherMapUnits(person->GetTypedId(), nullptr, false);
}

void CForceData::LoyaltyShockOnNewRuler() {
    const CPersonData* ruler = GetRuler();
    CKeldDataList persons;
    CollectRulerPersons(persons);
    for (CGameData* record : persons) {
        CPersonData* person = static_cast<CPersonData*>(record);
        if (person != ruler) {
            // Integer division: a distance of 15 costs 7 loyalty, and a distance of 1 costs
            // nothing.
            person->SubLoyalty(person->AffinityDistance(ruler) / 2);
        }
    }
}

bool CForceData::NoCitiesOrNoPersons() const {
    return CountRulerCities() == 0 || CountServingPersons() == 0;
}

// A force without persons of its own should merge even if it has cities. One with persons but no
// city should merge only if its ruler has another force, so a realm's last force stays.
bool CForceData::ShouldMerge() const {
    if (CountOwnServingPersons() == 0) {
        return true;
    }
    if (CountOwnCities() != 0) {
        return false;
    }
    return CountRulerForces() > 1;
}

void CForceData::Merge(CForceData* into, CForceData* from) {
    // Merging a force into itself would end in resetting it, so that case is refused here.
    if (!IsValidData(from) || into == nullptr || into == from) {
        return;
    }
    CForceData* intoTop = into->GetTopForce();
    if (from->IsPlayerForce() != 0) {
        WorldMessages().ShowNarrationOrQueue(
            {kMergedNarration, {intoTop}}, {kMergedList, {intoTop}}, kNewsEntry,
            into->GetRulerHomeSquare(), intoTop, kMessagePosition, kPositionStyle);
    }
    CKeldDataList persons;
    from->CollectOwnServingPersons(persons);
    for (CGameData* record : persons) {
        CPersonData* person = static_cast<CPersonData*>(record);
        // The ruler brings the leadership with him, while commanders step down so that the
        // receiving force does not gain a second chief.
        if (person->GetStatus() == kStatusRuler) {
            into->leader_ = person;
        } else if (person->GetStatus() == kStatusCommander) {
            person->SetStatus(kStatusOfficer, from);
        }
    }
    // Copied first because the member list is emptied before the units are handed over; looping
    // over it directly would move none. The cities below are handled the same way.
    const std::vector<CUnitData*> units = from->units_;
    from->units_.clear();
    for (CUnitData* unit : units) {
        into->AddUnit(unit);
    }
    const std::vector<CCityData*> cities = from->cities_;
    from->cities_.clear();
    for (CCityData* city : cities) {
        into->AddCity(city);
    }
    CKeldDataList buildings;
    from->CollectOwnHeldBuildings(buildings);
    for (CGameData* record : buildings) {
        static_cast<CChiikiBuildingData*>(record)->SetGarrisonForce(into);
    }
    ReplaceHomeForce(from, into);
    // Funds and food must be read before ResetFields clears the source force.
    into->AddFunds(from->GetFunds());
    into->AddFood(from->GetFood());
    ClearForceReferences(from);
    from->ResetFields();
    // Comes last, after the receiving force has taken over the cities and buildings.
    InvalidateForceAdjacency(into);
}
