// The two story chains: the ruler who holds the sovereign falls to his own
// officer (events 0, 1 and the closings 14, 15, 16), and the three visits to
// building 138 for person 45 (events 2, 3 and the closing 18).
#include "game/events/event_makers.h"

#include <algorithm>

#include "game/events/event.h"
#include "game/events/event_screen.h"
#include "game/events/event_support.h"
#include "game/flow/turns/world_update_support.h"
#include "game/world/forces/coalition.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// Two chains of scripted events, each moved forward by numbered game flags. A caller builds an
// event by its id; IsAvailable tests flags, people and places, OnStep shows the texts and movies,
// and OnEnd changes the world and sets the flags that stop the event from coming again. In the
// first chain flag 1 marks the beginning and flag 2 the end, whichever of events 1, 14, 15 or 16
// brings it. In the second, flag 3 must already be set, flag 4 marks the first visit and flag 5
// the end. Several OnEnd methods use people looked up earlier by the same object, so IsAvailable
// has to succeed first.
constexpr int kHolderKey = 68;
constexpr int kSuccessorKey = 3;
constexpr int kSecondOfficerKey = 171;
constexpr int kFaithfulKey = 266;
constexpr int kSoughtKey = 45;
constexpr int kVisitorKey = 36;
constexpr int kVisitPlace = 138;
constexpr int kHighLoyalty = 95;
constexpr int kLoyaltyFloor = 96;
constexpr int kLoyaltyCeiling = 80;
constexpr int kJoinedLoyalty = 150;
constexpr int kChainMovieStart = 4;

// The holder of the sovereign (key 68) rules, and officers 3 and 171 serve
// him.
struct FirstChainCast {
    CPersonData* holder = GetPersonByKey(kHolderKey);
    CPersonData* successor = GetPersonByKey(kSuccessorKey);
    CPersonData* second = GetPersonByKey(kSecondOfficerKey);

    // Null when the holder has no record. The events test IsValidRuler on the holder before they
    // call OfficersServe, so the officers are compared with a realm that exists.
    CForceData* HolderForce() const { return holder != nullptr ? holder->GetTopForce() : nullptr; }
    bool OfficersServe() const {
        return ServesInRealm(successor, HolderForce()) && ServesInRealm(second, HolderForce());
    }
};

// Event 0: the chain begins while the holder keeps the sovereign's city and
// his two officers are not yet devoted, or his standing is not full.
class CChainBeginsEvent : public CEvent {
public:
    using CEvent::CEvent;
    const char* GetDebugName() override { return "Event Renkan-No-Kei1"; }
    int IsAvailable() override {
        // Flag 0 is set when the sovereign abdicates (event 20), which shuts this event out for
        // good; flag 1 keeps it from starting twice.
        if (IsTutorialScenario() || !IsHistoricalSetting() || IsGameFlagSet(0) ||
            IsGameFlagSet(1) || !IsCurrentDateOnOrAfter(192, 4, 1)) {
            return 0;
        }
        FirstChainCast cast;
        if (!IsValidRuler(cast.holder) || !cast.OfficersServe()) {
            return 0;
        }
        CForceData* force = cast.HolderForce();
        const CCityData* city = GetKeyPersonsStationedCity();
        if (!IsValidData(city) || !city->IsOfForceRuler(force)) {
            return 0;
        }
        // Both officers must be below 95 to count as doubtful. With loyalties 94 and 97 and a
        // standing of 1000 the event stays away; at a standing of 999 it comes whatever their
        // loyalty.
        const bool doubtful =
            cast.successor->GetLoyalty() < kHighLoyalty && cast.second->GetLoyalty() < kHighLoyalty;
        return doubtful || force->GetStanding() < 1000;
    }
    int OnStep() override {
        Narrate({7426}, kMessagePosition);
        PlayMovieOnce(kChainMovieStart);
        return 0;
    }
    void OnEnd() override { SetGameFlag(1, true); }
};

// Event 1: the holder dies and officer 3 takes his place.
class CHolderFallsEvent : public CEvent {
public:
    using CEvent::CEvent;
    const char* GetDebugName() override { return "Event Renkan-No-Kei2a"; }
    int IsAvailable() override {
        // Flag 1 set and flag 2 clear means the chain is open: event 0 has run and no ending has.
        if (IsTutorialScenario() || IsGameFlagSet(0) || !IsGameFlagSet(1) || IsGameFlagSet(2)) {
            return 0;
        }
        if (!IsValidRuler(cast_.holder) || !cast_.OfficersServe()) {
            return 0;
        }
        const CCityData* city = GetKeyPersonsStationedCity();
        return IsValidData(city) && city->HasSameRulerAs(cast_.holder);
    }
    int OnStep() override {
        Narrate({7427}, kMessagePosition);
        PlayMovieOnce(kChainMovieStart + 1);
        WorldMessages().ShowStillNarrationFaceB(cast_.holder->GetFace(), {7098, {cast_.holder}}, 4,
                                                kDefaultStyle);
        Narrate({9077}, 2);
        return 0;
    }
    void OnEnd() override;

private:
    // Looked up when the event is built, then shared by all three steps. OnStep and OnEnd use the
    // pointers without a null test and rely on the checks in IsAvailable.
    FirstChainCast cast_;
};

void CHolderFallsEvent::OnEnd() {
    CPersonData* holder = cast_.holder;
    CPersonData* successor = cast_.successor;
    // The realm and the unit are read while the holder is still alive and in place. The steps
    // below take him out of his location, yet the merge, the choice of a new unit leader and the
    // loyalty changes still need both.
    CForceData* realm = holder->GetTopForce();
    CUnitData* holderUnit = holder->GetLocation();
    // Flag 2 also closes events 14, 15 and 16, so only one ending can follow.
    SetGameFlag(2, true);

    // His sworn companions die with him.
    if (holderUnit != nullptr) {
        // The loop walks its own copy of the officer list, so deaths that alter the unit's list
        // cannot upset it. The holder is skipped because his death is carried out step by step
        // below.
        const std::vector<CPersonData*> officers = holderUnit->Officers();
        for (CPersonData* officer : officers) {
            if (officer != holder && officer->IsInSameBondGroup(holder)) {
                officer->Die(true, true, true);
            }
        }
    }
    holder->RemoveFromLocation();
    holder->SetStatus(CPersonData::kStatusDead, nullptr);
    holder->SetLocation(nullptr);
    successor->TakeAllItemsOf(holder, true);
    NotifyOtherMapUnits(holder->GetTypedId(), holder, false);
    // News goes out only while a coalition's turns are running and this realm leads it or is its
    // target; an ordinary member causes none.
    if (GetScenarioInfo().coalitionCounter > 0 &&
        (realm->IsCoalitionLeader() || realm->IsCoalitionTarget())) {
        AnnounceCoalitionChange(realm);
    }

    // The successor rules.
    successor->SetStatus(CPersonData::kStatusRuler, nullptr);
    successor->SetShakui(-1, true);
    CForceData* successorForce = successor->GetForce();
    CPersonData* previous = successorForce->GetLeader();
    successorForce->SetLeader(successor);
    // The old leader steps down to officer unless he is dead or is the successor himself. If he
    // was the holder, his status is already dead by now, and this test keeps him from being turned
    // back into an officer.
    if (IsValidData(previous) && previous->GetStatus() != CPersonData::kStatusDead &&
        previous != successor) {
        previous->SetStatus(CPersonData::kStatusOfficer, nullptr);
    }
    // Done after the successor has become ruler, so the unit picks its leader with his new status
    // in place.
    CUnitData* successorUnit = successor->GetLocation();
    if (successorUnit != nullptr) {
        successorUnit->ChooseLeader(false);
    }
    if (holderUnit != nullptr && holderUnit != successorUnit) {
        if (successorForce != realm) {
            CForceData::Merge(realm, successorForce);
        }
        // The holder has already left, so this looks at who remains. Remaining officers get a new
        // leader; an empty unit is destroyed unless it is a garrison, which stays as it is.
        if (!holderUnit->Officers().empty()) {
            holderUnit->ChooseLeader(true);
        } else if (!holderUnit->IsGarrison()) {
            holderUnit->Annihilate(true, nullptr, holder);
        }
    }

    // The realm's loyalty after the deed.
    CKeldDataList persons;
    realm->CollectRulerPersons(persons);
    for (CGameData* record : persons) {
        auto* person = static_cast<CPersonData*>(record);
        // The first matching branch wins. Persons 171 and 266 are raised to at least 96, even if
        // 266 were also bound to the holder. The listed keys and the holder's sworn companions are
        // cut to at most 80, so 90 becomes 80 and 70 stays. Everyone else but the successor loses
        // half the affinity distance to him: a distance of 30 costs 15.
        const int key = person->GetKey();
        if (key == kSecondOfficerKey || key == kFaithfulKey) {
            person->SetLoyalty(std::max(person->GetLoyalty(), kLoyaltyFloor));
        } else if (key == 69 || key == 236 || key == 392 || key == 160 || key == 417 || key == 42 ||
                   key == 292 || person->IsInSameBondGroup(holder)) {
            person->SetLoyalty(std::min(person->GetLoyalty(), kLoyaltyCeiling));
        } else if (person != successor) {
            person->SubLoyalty(person->AffinityDistance(successor) / 2);
        }
    }
}

// Events 14, 15 and 16 close the chain without the killing: the holder is
// gone or no longer rules (14), his officers no longer both serve him (15),
// or nothing else happened (16).
class CChainClosesEvent : public CEvent {
public:
    using CEvent::CEvent;
    const char* GetDebugName() override {
        switch (GetEventId()) {
            case 14:
                return "Event Renkan-No-Kei2b";
            case 15:
                return "Event Renkan-No-Kei2c";
            default:
                return "Event Renkan-No-Kei2d";
        }
    }
    int IsAvailable() override {
        if (IsTutorialScenario() || !IsGameFlagSet(1) || IsGameFlagSet(2)) {
            return 0;
        }
        FirstChainCast cast;
        // Events 14 and 15 exclude each other through IsValidRuler. Event 16 asks for nothing
        // beyond the open chain, so its test also passes wherever 1, 14 or 15 would; it works as a
        // last resort only if those are tried before it.
        switch (GetEventId()) {
            case 14:
                return !IsGameFlagSet(0) && !IsValidRuler(cast.holder);
            case 15:
                return !IsGameFlagSet(0) && IsValidRuler(cast.holder) && !cast.OfficersServe();
            default:
                return 1;
        }
    }
    int OnStep() override {
        switch (GetEventId()) {
            case 14:
                Narrate({9078}, 2);
                break;
            case 15:
                Narrate({9079}, 2);
                break;
            default:
                // Without a key person the text is left out, but OnEnd still closes the chain.
                if (CPersonData* sovereign = GetKeyPerson()) {
                    Narrate({9080, {sovereign}}, 2);
                }
                break;
        }
        return 0;
    }
    void OnEnd() override { SetGameFlag(2, true); }
};

// Events 2 and 3: ruler 36 of a player force, with officers 2 and 1 serving
// him, visits building 138 while person 45 waits there.
class CVisitEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    const char* GetDebugName() override {
        return GetEventId() == 2 ? "Event Sanko-No-Rei1" : "Event Sanko-No-Rei2a";
    }
    int IsAvailable() override {
        const bool firstVisit = GetEventId() == 2;
        // Comparing flag 4 with firstVisit serves both events: event 2 needs the flag clear and
        // event 3 needs it set. Event 3 also needs flag 5 clear.
        if (IsTutorialScenario() || !IsActorKey(kVisitorKey) || !IsTargetNumber(kVisitPlace) ||
            !IsGameFlagSet(3) || IsGameFlagSet(4) == firstVisit ||
            (!firstVisit && IsGameFlagSet(5))) {
            return 0;
        }
        CForceData* force = GetActorForce();
        // Stored for OnEnd, which changes this person without looking him up again.
        sought_ = GetPersonByKey(kSoughtKey);
        return IsValidRuler(GetActor()) && IsValidData(sought_) &&
               sought_->GetStatus() == CPersonData::kStatusOutside && IsValidData(force) &&
               force->IsPlayerForce() && ServesInRealm(GetPersonByKey(2), force) &&
               ServesInRealm(GetPersonByKey(1), force);
    }
    int OnStep() override {
        if (GetEventId() == 2) {
            Narrate({7428}, kMessagePosition);
            PlayMovieOnce(6);
        } else {
            Narrate({7429}, kMessagePosition);
            PlayMovieOnce(7);
            Narrate({9082}, 2);
            Narrate({9053, {GetActorForce()}}, 5);
        }
        return 0;
    }
    // The first visit only sets its flag. The second makes person 45 an officer at loyalty 150,
    // places him in the visitor's unit if there is one, and adds 10 to the realm's base standing.
    // The base class's own ending runs last in both cases.
    void OnEnd() override {
        if (GetEventId() == 2) {
            SetGameFlag(4, true);
        } else {
            SetGameFlag(5, true);
            sought_->SetStatus(CPersonData::kStatusOfficer, nullptr);
            sought_->StampStatusYear();
            sought_->SetShakui(-1, true);
            if (CUnitData* unit = GetActor()->GetLocation()) {
                unit->AddOfficer(sought_, false);
            }
            sought_->SetLoyalty(kJoinedLoyalty);
            GetActorForce()->AddBaseStanding(10);
        }
        CPersonEvent::OnEnd();
    }

private:
    CPersonData* sought_ = nullptr;
};

// Event 18: a year after the chain began without its end, person 45 leaves.
class CVisitsLapseEvent : public CEvent {
public:
    using CEvent::CEvent;
    const char* GetDebugName() override { return "Event Sanko-No-Rei2b"; }
    int IsAvailable() override {
        // Flag 4 is not tested, so the chain lapses whether or not the first visit took place.
        // Flag 5 rules it out once person 45 has joined.
        if (IsTutorialScenario() || !IsGameFlagSet(3) || IsGameFlagSet(5) ||
            GetGameState().IsWithinYearOfStamp()) {
            return 0;
        }
        sought_ = GetPersonByKey(kSoughtKey);
        return IsValidData(sought_) && sought_->GetStatus() == CPersonData::kStatusOutside;
    }
    int OnStep() override {
        CPersonData* visitor = GetPersonByKey(kVisitorKey);
        // The visitor speaks only if he still rules and belongs to a player; the closing narration
        // follows either way.
        if (IsValidRuler(visitor) && visitor->IsPlayerForce()) {
            Speak(visitor, {9083}, kMessagePosition);
        }
        Narrate({9084}, 2);
        return 0;
    }
    void OnEnd() override {
        // Setting both flags shuts every door: flag 4 stops event 2, and flag 5 stops event 3 and
        // this event.
        SetGameFlag(4, true);
        SetGameFlag(5, true);
        sought_->SetStatus(CPersonData::kStatusUndiscovered, nullptr);
    }

private:
    CPersonData* sought_ = nullptr;
};

}  // namespace

// The actor and target matter only to events 2 and 3. An id outside both chains gives nullptr,
// which the caller must expect.
CStepProcess* CreateStoryChainEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                    CChiikiBuildingData* target) {
    switch (id) {
        case 0:
            return new CChainBeginsEvent(parent, id);
        case 1:
            return new CHolderFallsEvent(parent, id);
        case 14:
        case 15:
        case 16:
            return new CChainClosesEvent(parent, id);
        case 18:
            return new CVisitsLapseEvent(parent, id);
        case 2:
        case 3:
            return new CVisitEvent(parent, id, actor, target);
        default:
            return nullptr;
    }
}
