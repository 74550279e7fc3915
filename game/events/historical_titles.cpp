// The titles, encounters and alliances of single rulers: events 6 to 13.
#include <algorithm>
#include <vector>

#include "game/events/event.h"
#include "game/events/event_makers.h"
#include "game/events/event_screen.h"
#include "game/events/event_support.h"
#include "game/flow/turns/world_update_support.h"
#include "game/world/files/special_force.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// Event 7 walks the abilities by index, 0 to 3, both when it announces the raises and when it
// applies them.
constexpr int kAbilityCount = 4;
// Limits only the raise that event 7 announces; its OnEnd hands AddBaseAbility a flat 5.
constexpr int kAbilityCap = 100;

// Serving, not the ruler, in the force's realm.
bool ServesUnder(const CPersonData* person, const CForceData* force) {
    // The realm test comes first, so the status is read only for a person who has passed it.
    return ServesInRealm(person, force) && person->GetStatus() != CPersonData::kStatusRuler;
}

// The serving persons of the force's realm but its ruler.
std::vector<CPersonData*> OfficersOf(const CForceData* force) {
    // CKeldDataList yields plain CGameData records, so the cast below relies on
    // CollectServingPersons putting nothing but persons in the list. The result is a separate
    // vector, so callers can change officers while walking it.
    CKeldDataList list;
    force->CollectServingPersons(list);
    std::vector<CPersonData*> officers;
    for (CGameData* record : list) {
        auto* person = static_cast<CPersonData*>(record);
        if (person->GetStatus() != CPersonData::kStatusRuler) {
            officers.push_back(person);
        }
    }
    return officers;
}

// Every valid city of the area is ruled by the force's ruler.
bool RulesArea(const CForceData* force, int area) {
    // Invalid cities are skipped rather than counted against the force, so one valid city held by
    // another ruler is enough to fail, while an area without a valid city passes.
    for (int i = 0; i < kCityCount; ++i) {
        const CCityData* city = GetCityData(i);
        if (IsValidData(city) && city->GetAreaIndex() == area && !city->IsOfForceRuler(force)) {
            return false;
        }
    }
    return true;
}

// An invalid city counts as not held here, whereas RulesArea passes over it.
bool RulesCity(const CForceData* force, int number) {
    const CCityData* city = GetCityData(number);
    return IsValidData(city) && city->IsOfForceRuler(force);
}

// Both tactics are needed; knowing one of the two gives false. The events use this to leave out
// the text about tactics when there is nothing new to teach.
bool KnowsBoth(const CPersonData* person, int a, int b) {
    return person->KnowsTactic(a) && person->KnowsTactic(b);
}

// Event 6: a strong player's realm searching building 86 raises the hidden
// realm at city 45, unless an army stands on the city's squares.
class CBouhouraiEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    const char* GetDebugName() override { return "Event Bouhourai"; }
    // Two forces are looked at: the actor's own must be under the player's control, while standing
    // and unruled areas are read from GetActorForce. A standing of 700 passes and 699 fails, and
    // at least two areas must still be outside the realm. The army scan stands last because it is
    // the longest test.
    int IsAvailable() override {
        if (IsTutorialScenario() || IsGameFlagSet(kSpecialForceFlag) || !IsValidData(GetActor())) {
            return 0;
        }
        const CForceData* direct = GetActor()->GetForce();
        const CForceData* force = GetActorForce();
        return IsValidData(direct) && direct->IsPlayerControlled() && IsTargetNumber(86) &&
               IsValidData(force) && force->GetStanding() >= 700 && CountAreasNotRuled(force) > 1 &&
               !IsArmyAtHiddenCity();
    }
    // Only tells the event. The flag, the new realm and the standing change in OnEnd.
    int OnStep() override {
        Narrate({7432}, kMessagePosition);
        PlayMovieOnce(10);
        Speak(GetActor(), {9085}, kMessagePosition);
        Narrate({9086}, 8);
        Narrate({9053, {GetActorForce()}}, 5);
        return 0;
    }
    void OnEnd() override {
        // IsAvailable refuses while this flag is set, so the event does not come up a second time.
        SetGameFlag(kSpecialForceFlag, true);
        ActivateSpecialForce();
        GetActorForce()->AddBaseStanding(10);
        EventScreen().RefreshMainMap();
        // Follows the activation, so that no adjacency worked out before the hidden realm appeared
        // stays in use.
        InvalidateAllAdjacency();
        CPersonEvent::OnEnd();
    }

private:
    static bool IsArmyAtHiddenCity() {
        // Starts past the building numbers, so only the map objects after them are looked up as
        // units. Garrisons and units without a military order do not block the event, nor does a
        // unit that stands on no building.
        for (int n = kChiikiBuildingNumberCount; n < kMapObjectNumberCount; ++n) {
            const CUnitData* unit = GetUnitByMapIndex(n);
            if (IsValidData(unit) && !unit->IsGarrison() && unit->HasMilitaryOrder()) {
                const CChiikiBuildingData* building = unit->GetCurrentBuilding();
                if (building != nullptr && building->GetNumber() == kSpecialForceCity) {
                    return true;
                }
            }
        }
        return false;
    }
};

// Event 7: the ruler of the highest rank visits building 82.
class CHouzenEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    const char* GetDebugName() override { return "Event Houzen"; }
    // The force is validated before it is asked for anything. Rank index 0 is the highest, and the
    // visitor must be a ruler himself, not one of his officers.
    int IsAvailable() override {
        CForceData* force = GetActorForce();
        return !IsTutorialScenario() && !IsGameFlagSet(7) && IsValidData(force) &&
               force->IsPlayerForce() && IsTargetNumber(82) && IsValidRuler(GetActor()) &&
               force->GetKanshakuIndex() == 0;
    }
    int OnStep() override {
        CForceData* force = GetActorForce();
        CPersonData* actor = GetActor();
        Narrate({7433}, kMessagePosition);
        PlayMovieOnce(11);
        Narrate({9087, {force}}, 2);
        ShowRankChangeTexts(force, ServingTest::kBeyondRuler);
        for (int k = 0; k < kAbilityCount; ++k) {
            const int base = actor->GetBaseAbility(k);
            // The announced raise stops at the cap. A base of 97 gives min(5, 3) = 3 and the text
            // shows 97 + 3 = 100; a base of 100 gives 0 and the line is left out.
            const int raise = std::min(5, kAbilityCap - base);
            if (raise > 0) {
                Narrate({9146, {actor}, {k, raise, base + raise}}, 5);
            }
        }
        return 0;
    }
    void OnEnd() override {
        CForceData* force = GetActorForce();
        CPersonData* actor = GetActor();
        SetGameFlag(7, true);
        force->AddBaseStanding(50);
        AddLoyaltyOfServing(force, 10);
        for (int k = 0; k < kAbilityCount; ++k) {
            actor->AddBaseAbility(k, 5);
        }
        // Runs once after the loop, when the four base values are final, so the abilities derived
        // from them are not worked out from a half-raised set.
        actor->RecalcAbilities();
        CPersonEvent::OnEnd();
    }
};

// Event 8: ruler 36 is raised to the second rank once he holds city 38.
class CKanchuuOuEvent : public CEvent {
public:
    using CEvent::CEvent;
    const char* GetDebugName() override { return "Event KanchuuOu"; }
    // Stores the realm in force_, which OnStep and OnEnd use without a check of their own. They
    // must therefore run only after this has returned nonzero.
    int IsAvailable() override {
        // Flag 0 bars this event but is required by event 9, so the two are never available in the
        // same state of the game.
        if (IsTutorialScenario() || !IsHistoricalSetting() || IsGameFlagSet(0) ||
            IsGameFlagSet(8) || GetDaysElapsed() < 30) {
            return 0;
        }
        CPersonData* ruler = GetPersonByKey(36);
        if (!IsValidRuler(ruler)) {
            return 0;
        }
        force_ = ruler->GetTopForce();
        // The rank is read only from a valid force. The 0 used otherwise is one of the two ranks
        // refused below, so an invalid realm cannot slip through on it.
        const int rank = IsValidData(force_) ? force_->GetKanshakuIndex() : 0;
        // Ranks 0 and 1 are left out because OnEnd sets rank 1: a realm at 0 would be lowered by
        // it and one at 1 would gain nothing.
        return IsValidData(force_) && force_->GetStanding() >= 600 && rank != 0 && rank != 1 &&
               RulesCity(force_, 38);
    }
    int OnStep() override {
        // The opening text and the movie are for the player's own realm; for another realm only
        // the news and the rank change are told.
        if (force_->IsPlayerForce()) {
            Narrate({7434}, kMessagePosition);
            PlayMovieOnce(12);
        }
        Narrate({9088}, 2);
        ShowRankChangeTexts(force_, ServingTest::kBeyondRuler);
        return 0;
    }
    void OnEnd() override {
        SetGameFlag(8, true);
        force_->AddBaseStanding(20);
        // Set before RewardLoyaltyByRank, so that the reward goes by the new rank and not the old
        // one.
        force_->SetKanshakuIndex(1);
        force_->RewardLoyaltyByRank();
    }

private:
    CForceData* force_ = nullptr;
};

// Event 9: the last sovereign found at building 95 is protected or put to
// death. Either way his line's story ends.
class CSanyouKouEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    const char* GetDebugName() override { return "Event SanyouKou"; }
    // Finds the sovereign as a side effect and keeps him for OnEnd, which needs him if the choice
    // is execution.
    int IsAvailable() override {
        CForceData* force = GetActorForce();
        if (IsTutorialScenario() || !IsGameFlagSet(0) || IsGameFlagSet(9) || !IsTargetNumber(95) ||
            !IsValidData(force) || !force->IsPlayerForce() || force->TestFlagBit16To30(0)) {
            return 0;
        }
        sovereign_ = GetPersonByKey(565);
        const CPersonData* ruler = force->GetRuler();
        return IsLiving(sovereign_) && force->GetStanding() >= 700 &&
               CountAreasNotRuled(force) > 1 &&
               (force->GetKanshakuIndex() != 0 || (ruler != nullptr && ruler->IsFamilyLiu()));
    }
    int OnStep() override {
        CForceData* force = GetActorForce();
        // Answer 0 is protection and anything else is execution. The answer is kept in choice_,
        // because OnEnd must apply the same branch that was told here.
        choice_ = AskChoice2(
            {FixedTextOf(FixedTextId::kProtect), FixedTextOf(FixedTextId::kCommandExecute)}, 9089,
            {force});
        if (choice_ == 0) {
            Narrate({7435}, kMessagePosition);
            PlayMovieOnce(13);
            // Only the choice of state title is made here; OnEnd sets it. A return of 0 puts
            // title_ back to -1, whatever the call left in it, and OnEnd then leaves the state
            // title alone.
            if (force->ChooseKokugou(&title_) == 0) {
                title_ = -1;
            }
            Narrate({9090, {force}}, 2);
            ShowRankChangeTexts(force, ServingTest::kBeyondRuler);
            // Announces the loss of relations that OnEnd applies, using the same condition:
            // another top force already holding rank 0.
            if (AnyOtherTopForce(
                    [](const CForceData* other) { return other->GetKanshakuIndex() == 0; })) {
                Narrate({9091, {force}}, 6);
            }
        } else {
            Narrate({9092, {force}}, 3);
            // One steadfast officer is enough for the text, so the loop stops at the first; OnEnd
            // goes through them all.
            for (const CPersonData* officer : OfficersOf(force)) {
                if (IsSteadfast(officer)) {
                    Narrate({9093, {force}}, 6);
                    break;
                }
            }
            if (AnyOtherTopForce(RuledByLiu)) {
                Narrate({9094, {force}}, 6);
            }
        }
        return 0;
    }
    void OnEnd() override {
        CForceData* force = GetActorForce();
        SetGameFlag(9, true);
        // Mirrors the two branches of OnStep. Protection brings standing, loyalty and rank 0 at
        // the price of relations with other holders of rank 0; execution costs loyalty among the
        // steadfast and relations with realms under a Liu ruler.
        if (choice_ == 0) {
            if (title_ >= 0) {
                force->SetKokugouIndex(title_);
            }
            force->AddBaseStanding(20);
            AddLoyaltyOfServing(force, 10);
            for (CForceData* other : TopForces()) {
                // The realm's own top force is left out, so it never loses relations with itself.
                // Each other holder of rank 0 costs 40.
                if (other != force->GetTopForce() && other->GetKanshakuIndex() == 0) {
                    force->SubRelationWith(other, 40);
                }
            }
            // As in event 8, the rank is set first, so that the loyalty reward goes by the new
            // one.
            force->SetKanshakuIndex(0);
            force->RewardLoyaltyByRank();
        } else {
            sovereign_->DieQuietly();
            for (CPersonData* officer : OfficersOf(force)) {
                if (IsSteadfast(officer)) {
                    officer->SubLoyalty(20);
                }
            }
            for (CForceData* other : TopForces()) {
                if (other != force->GetTopForce() && RuledByLiu(other)) {
                    force->SubRelationWith(other, 40);
                }
            }
        }
        CPersonEvent::OnEnd();
    }

private:
    static bool IsSteadfast(const CPersonData* person) {
        // Both ends count: honour 11 and 15 are steadfast, 10 and 16 are not.
        return person->GetHonour() >= 11 && person->GetHonour() <= 15;
    }
    // A force without a ruler counts as not ruled by a Liu.
    static bool RuledByLiu(const CForceData* force) {
        const CPersonData* ruler = force->GetRuler();
        return ruler != nullptr && ruler->IsFamilyLiu();
    }
    // Takes a lambda or a plain function such as RuledByLiu. The actor's own top force is skipped
    // before the test runs, so the answer is about rivals only.
    template <class Test>
    bool AnyOtherTopForce(Test test) const {
        for (const CForceData* other : TopForces()) {
            if (other != GetActorForce()->GetTopForce() && test(other)) {
                return true;
            }
        }
        return false;
    }

    CPersonData* sovereign_ = nullptr;
    int choice_ = 0;
    // -1 means that no state title was chosen; 0 and above is an index for SetKokugouIndex.
    int title_ = -1;
};

// Event 10: person 45's realm of state title 1 rules area 12 while city 15
// stands against it.
class CSuishiNoHyouEvent : public CEvent {
public:
    using CEvent::CEvent;
    const char* GetDebugName() override { return "Event Suishi-No-Hyou"; }
    // The realm is found through person 45, who must serve in it without being its ruler. Should
    // he be missing, force_ becomes null, and no member of it is called before the validity test.
    int IsAvailable() override {
        if (IsTutorialScenario() || !IsHistoricalSetting() || IsGameFlagSet(10)) {
            return 0;
        }
        const CPersonData* minister = GetPersonByKey(45);
        force_ = minister != nullptr ? minister->GetTopForce() : nullptr;
        if (!IsValidData(force_) || force_->GetKokugouIndex() != 1 ||
            !ServesUnder(minister, force_)) {
            return 0;
        }
        const CCityData* rival = GetCityData(15);
        // The city must have a force of its own; one that belongs to nobody does not count as
        // standing against the realm.
        return IsValidData(rival) && rival->GetForce() != nullptr &&
               !rival->IsOfForceRuler(force_) && RulesArea(force_, 12);
    }
    int OnStep() override {
        const bool player = force_->IsPlayerForce() != 0;
        if (player) {
            Narrate({7436}, kMessagePosition);
            PlayMovieOnce(14);
        }
        Narrate({9095}, 2);
        ShowRankChangeTexts(force_, ServingTest::kBeyondRuler);
        // The tactics are given to the player's realm only, so the text about them is limited to
        // it as well, and is dropped when all already know both.
        if (player && AnyLacksTactics()) {
            Narrate({9096}, 5);
        }
        return 0;
    }
    void OnEnd() override {
        SetGameFlag(10, true);
        force_->AddBaseStanding(10);
        AddLoyaltyOfServing(force_, 15);
        if (force_->IsPlayerForce()) {
            // The grant needs no test for tactics already known, since setting a known one again
            // changes nothing.
            for (CPersonData* person : ServingPersons()) {
                person->SetTacticKnown(11, true);
                person->SetTacticKnown(15, true);
            }
        }
    }

private:
    // Unlike OfficersOf, this does not filter by status, so a ruler found in the list is taught
    // too.
    std::vector<CPersonData*> ServingPersons() const {
        CKeldDataList list;
        force_->CollectServingPersons(list);
        std::vector<CPersonData*> persons;
        for (CGameData* record : list) {
            persons.push_back(static_cast<CPersonData*>(record));
        }
        return persons;
    }
    // One person lacking either tactic gives true; an empty list gives false.
    bool AnyLacksTactics() const {
        for (const CPersonData* person : ServingPersons()) {
            if (!KnowsBoth(person, 11, 15)) {
                return true;
            }
        }
        return false;
    }

    CForceData* force_ = nullptr;
};

// The first key has a second use: that person's top force is the realm in which the other four are
// looked for.
constexpr int kFiveGeneralKeys[] = {2, 1, 9, 4, 23};

// Event 11: five officers of person 2's realm are named its five generals.
class CGokoShougunEvent : public CEvent {
public:
    using CEvent::CEvent;
    const char* GetDebugName() override { return "Event GokoShougun"; }
    int IsAvailable() override {
        if (IsTutorialScenario() || !IsHistoricalSetting() || IsGameFlagSet(11) ||
            GetDaysElapsed() < 30) {
            return 0;
        }
        const CPersonData* first = GetPersonByKey(kFiveGeneralKeys[0]);
        force_ = first != nullptr ? first->GetTopForce() : nullptr;
        if (!IsValidData(force_) || !force_->IsPlayerForce()) {
            return 0;
        }
        // The list is built anew on each call. Without the clear, a pass that stopped at the third
        // general would leave two entries behind, and the next one would add five more.
        generals_.clear();
        for (int key : kFiveGeneralKeys) {
            CPersonData* general = GetPersonByKey(key);
            // One missing person, one in another realm or one who rules refuses the whole event.
            // When the loop ends, generals_ therefore holds five non-null officers, in the order
            // of the keys, for OnStep and OnEnd.
            if (general == nullptr || !general->BelongsToForce(force_) ||
                general->GetStatus() == CPersonData::kStatusRuler) {
                return 0;
            }
            generals_.push_back(general);
        }
        return 1;
    }
    int OnStep() override {
        Narrate({7437}, kMessagePosition);
        PlayMovieOnce(15);
        Narrate({9097, {force_}}, 2);
        Narrate({9053, {force_}}, 5);
        Narrate({9098, {force_}}, 5);
        // The text about the tactics appears as soon as one of the five lacks 21 or 28.
        if (!std::all_of(generals_.begin(), generals_.end(),
                         [](const CPersonData* general) { return KnowsBoth(general, 21, 28); })) {
            Narrate({9099}, 5);
        }
        return 0;
    }
    void OnEnd() override {
        SetGameFlag(11, true);
        force_->AddBaseStanding(15);
        for (CPersonData* general : generals_) {
            general->AddLoyalty(200);
            general->SetTacticKnown(21, true);
            general->SetTacticKnown(28, true);
        }
    }

private:
    CForceData* force_ = nullptr;
    std::vector<CPersonData*> generals_;
};

// Event 12: ruler 63 of a player realm that holds area 10 and city 21, with
// officer 91, while persons 567 and 568 live.
class CRulerAndOfficerEvent : public CEvent {
public:
    using CEvent::CEvent;
    // Two dates are tested: the scenario must have begun by the end of 199 and the present day
    // must not be past the end of 209. A scenario that begins in 200 never gets this event,
    // however early it is played. The ruler, officer and realm found here are kept for OnEnd.
    int IsAvailable() override {
        if (IsTutorialScenario() || !IsHistoricalSetting() || IsGameFlagSet(12) ||
            !IsStartDateOnOrBefore(199, 12, 30) || !IsCurrentDateOnOrBefore(209, 12, 30)) {
            return 0;
        }
        ruler_ = GetPersonByKey(63);
        // The ruler is checked before his top force is asked for, and the realm before the
        // officer's service and the holdings are tested.
        if (!IsValidRuler(ruler_)) {
            return 0;
        }
        force_ = ruler_->GetTopForce();
        officer_ = GetPersonByKey(91);
        return IsValidData(force_) && force_->IsPlayerForce() && ServesInRealm(officer_, force_) &&
               IsLiving(GetPersonByKey(567)) && IsLiving(GetPersonByKey(568)) &&
               RulesArea(force_, 10) && RulesCity(force_, 21);
    }
    int OnStep() override {
        Narrate({7438}, kMessagePosition);
        PlayMovieOnce(16);
        Narrate({9100}, 2);
        Narrate({9053, {force_}}, 5);
        // Tells of the worse relations with person 60, which OnEnd brings about under the same
        // condition.
        if (IsValidRuler(GetPersonByKey(60))) {
            Narrate({9102}, 6);
        }
        return 0;
    }
    void OnEnd() override {
        SetGameFlag(12, true);
        ruler_->AddGrade(3);
        officer_->AddGrade(3);
        force_->AddBaseStanding(20);
        // Looked up and tested again instead of being kept from OnStep, so relations are lowered
        // only if he is still a valid ruler at this moment.
        CPersonData* rival = GetPersonByKey(60);
        if (IsValidRuler(rival)) {
            force_->SubRelationWith(rival->GetTopForce(), 25);
        }
    }

private:
    CPersonData* ruler_ = nullptr;
    CPersonData* officer_ = nullptr;
    CForceData* force_ = nullptr;
};

// Event 13: person 538 leaves a friendly realm (of person 62's bond group)
// to join ruler 36.
class CJoinsRulerEvent : public CEvent {
public:
    // Persons and realms are found on construction, not in IsAvailable as in the other events of
    // this kind. Of the top forces, the first whose ruler shares a bond group with person 62 is
    // taken and later matches are not looked at; other_ stays null when there is none.
    CJoinsRulerEvent(CProcess* parent, int32_t id)
        : CEvent(parent, id),
          ruler_(GetPersonByKey(36)),
          joiner_(GetPersonByKey(538)),
          force_(ruler_ != nullptr ? ruler_->GetTopForce() : nullptr) {
        const std::vector<CForceData*> forces = TopForces();
        topForces_ = static_cast<int>(forces.size());
        const CPersonData* marker = GetPersonByKey(62);
        for (CForceData* force : forces) {
            const CPersonData* other = force->GetRuler();
            if (other != nullptr && other->IsInSameBondGroup(marker)) {
                other_ = force;
                break;
            }
        }
    }
    // At least three top forces must exist, so a third realm stands beside the two concerned.
    // Their relation must be above 70: 71 passes, 70 does not. It is asked for last, after both
    // realms have been found valid.
    int IsAvailable() override {
        return !IsTutorialScenario() && IsHistoricalSetting() && !IsGameFlagSet(13) &&
               IsCurrentDateOnOrBefore(209, 12, 30) && IsValidRuler(ruler_) &&
               IsValidData(force_) && IsValidData(other_) && topForces_ > 2 &&
               ServesUnder(joiner_, other_) && force_->GetRelationWith(other_) > 70;
    }
    int OnStep() override {
        const bool player = force_->IsPlayerForce() != 0;
        if (player) {
            Narrate({7439}, kMessagePosition);
            PlayMovieOnce(17);
        }
        Narrate({9103}, 2);
        Narrate({9104, {other_}}, 2);
        // The text is left out only if ruler and joiner both know both tactics, since OnEnd
        // teaches the two of them.
        if (player && !(KnowsBoth(ruler_, 13, 1) && KnowsBoth(joiner_, 13, 1))) {
            Narrate({9105}, 5);
        }
        return 0;
    }
    void OnEnd() override {
        SetGameFlag(13, true);
        force_->AddRelationWith(other_, 20);
        if (force_->IsPlayerForce()) {
            for (CPersonData* person : {ruler_, joiner_}) {
                person->SetTacticKnown(13, true);
                person->SetTacticKnown(1, true);
            }
        }
        // The old unit must be remembered before the removal, because afterwards the joiner no
        // longer leads to it.
        CUnitData* oldUnit = joiner_->GetLocation();
        joiner_->RemoveFromLocation();
        joiner_->SetStatus(CPersonData::kStatusOfficer, nullptr);
        if (oldUnit != nullptr) {
            // The unit left behind is put in order. If officers remain, it chooses a leader again;
            // if he was the last one, a field unit is annihilated, while an empty garrison stays
            // as it is.
            if (!oldUnit->Officers().empty()) {
                oldUnit->ChooseLeader(true);
            } else if (!oldUnit->IsGarrison()) {
                oldUnit->Annihilate(true, nullptr, nullptr);
            }
        }
        CUnitData* unit = ruler_->GetLocation();
        // A ruler away on a mission does not take the joiner along: with a home to go to, the
        // joiner enters the garrison there. Otherwise he is added to the unit the ruler is in.
        if (unit != nullptr && (unit->GetFlags() & CUnitData::kFlagMission) != 0 &&
            unit->GetHome() != nullptr) {
            unit = &unit->GetHome()->Garrison();
        }
        if (unit != nullptr) {
            unit->AddOfficer(joiner_, false);
        }
    }

private:
    // Members are initialised in the order of declaration, and force_ is worked out from ruler_.
    // Moving force_ above ruler_ would make the constructor read a pointer not yet set.
    CPersonData* ruler_;
    CPersonData* joiner_;
    CForceData* force_;
    CForceData* other_ = nullptr;
    int topForces_ = 0;
};

}  // namespace

// Actor and target are passed on only for 6, 7 and 9, which start from a person visiting a
// building; the others find their persons by key. An id outside 6 to 13 gives a null pointer,
// which the caller must expect.
CStepProcess* CreateTitleEvent(CProcess* parent, int32_t id, CPersonData* actor,
                               CChiikiBuildingData* target) {
    switch (id) {
        case 6:
            return new CBouhouraiEvent(parent, id, actor, target);
        case 7:
            return new CHouzenEvent(parent, id, actor, target);
        case 8:
            return new CKanchuuOuEvent(parent, id);
        case 9:
            return new CSanyouKouEvent(parent, id, actor, target);
        case 10:
            return new CSuishiNoHyouEvent(parent, id);
        case 11:
            return new CGokoShougunEvent(parent, id);
        case 12:
            return new CRulerAndOfficerEvent(parent, id);
        case 13:
            return new CJoinsRulerEvent(parent, id);
        default:
            return nullptr;
    }
}
