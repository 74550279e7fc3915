// The ordinary outcomes of a search: an undiscovered person (63), a hidden
// item (64), money (65), nothing (66), and the empty event 30. Their chances
// grow with the searcher's politics through the ability curve; the person and
// the item are found against the roll the search stored when it began.
#include <algorithm>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/event.h"
#include "game/events/event_makers.h"
#include "game/events/event_screen.h"
#include "game/events/event_support.h"
#include "game/flow/execution/missions.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/units/recruit_value.h"

namespace {

// Ability index shared by the chance formulas and by TryRaiseAbility, so the ability that helps a
// search is also the one it trains.
constexpr int kPolitics = 3;

// Runs the searcher's raw politics through AbilityCurve90. Only the money event uses it, once for
// its chance and once for its amount.
int PoliticsCurve(const CPersonData* person) {
    return AbilityCurve90(person->GetAbility(kPolitics));
}

// The roll the search stored in the order of the actor's unit; none without
// a unit.
bool IsBelowStoredRoll(const CPersonData* actor, int chance) {
    // The roll is read, not drawn, so repeated checks of one search agree. The comparison is
    // strict: a stored 20 passes a chance of 21 but fails a chance of 20.
    const CUnitData* unit = actor->GetLocation();
    return unit != nullptr && unit->GetOrderValue() < chance;
}

// Event 30: plays nothing and sends the search party home.
class CEmptySearchEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    // Does nothing and returns 0, the same value the other outcomes return after their single
    // step.
    int OnStep() override { return 0; }
};

// Event 63: an undiscovered person is found and may be recruited.
class CPersonFoundEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    // Builds the candidate list and then tests the stored roll against a chance that depends on
    // its length. OnStep draws from that same list, so this must have succeeded on the same object
    // first.
    int IsAvailable() override {
        CChiikiBuildingData* target = GetTarget();
        if (target == nullptr || !IsValidData(GetActor())) {
            return 0;
        }
        // Emptied first, because a second check would otherwise append the same persons again and
        // inflate both the count and the chance.
        found_.RemoveAll();
        CKeldDataList held;
        target->Garrison().CopyUnknownPersonList(held);
        for (CGameData* record : held) {
            // The copied list is narrowed by status, so other unknown persons neither raise the
            // chance nor can be drawn.
            if (static_cast<CPersonData*>(record)->GetStatus() ==
                CPersonData::kStatusUndiscovered) {
                found_.AddTail(record);
            }
        }
        return IsBelowStoredRoll(GetActor(), ChanceOf(found_.GetCount(), GetActor()));
    }
    int OnStep() override;

    // The search's chance of finding one of n persons.
    static int ChanceOf(int n, const CPersonData* actor) { return PersonFindChance(n, actor); }

private:
    // Candidates from the latest IsAvailable call, kept as a member so that OnStep picks among
    // exactly the persons that were counted.
    CKeldDataList found_;
};

// Draws one candidate and ends in one of three ways: the player declines and the person becomes
// free, the recruit roll succeeds and the person joins, or it fails and the person becomes free.
// Forces other than the player's skip the dialog and go straight to the roll. The searcher gets a
// try at raising politics in all three.
int CPersonFoundEvent::OnStep() {
    CPersonData* actor = GetActor();
    CForceData* force = GetActorForce();
    CChiikiBuildingData* target = GetTarget();
    CPersonData* ruler = force->GetRuler();
    auto* person = static_cast<CPersonData*>(found_.GetRandom());
    const bool player = force->IsPlayerForce() != 0;
    if (player) {
        EventScreen().ShowStillNarrationFaceA(person, {6249, {target, actor, person, force}}, 8,
                                              kDefaultStyle);
    }
    const int distance = person->AffinityDistance(ruler);
    // Applied before the player decides, so it also counts when the offer is declined. A distance
    // of 0 adds 20, 50 adds 10 and 75 adds 5.
    person->AddLoyaltyTo((50 - distance) / 5 + 10, force);
    if (player) {
        // Any answer other than a confirmation counts as declining. This path returns early, so
        // the recruit roll and the final loyalty setting below are both skipped.
        if (EventScreen().RunZaiyaTouyouDlg(person) != kDialogConfirmed) {
            person->BecomeFree(target, true);
            actor->TryRaiseAbility(kPolitics, false);
            return 0;
        }
        Speak(actor, {6170, {actor, person, ruler}}, kMessagePosition);
    }
    // The loyalty kept when the recruit roll fails; success replaces it below.
    int loyalty = 49;
    if (RollPercent(RecruitSuccessValue(actor, person), 11, 1)) {
        if (player) {
            Speak(person, {6211, {person, actor, ruler, force}}, kMessagePosition);
            Narrate({6250, {person, force}}, 5);
        }
        // The recruit enters the searcher's own unit, not the garrison of the place where the
        // person was found.
        person->JoinUnit(actor->GetLocation(), true, nullptr);
        // Closer affinity gives higher loyalty: a distance of 0 yields 100, 20 yields 90 and 50
        // yields 75.
        loyalty = (50 - distance) / 2 + 75;
    } else {
        person->BecomeFree(target, true);
        if (player) {
            Speak(person, {6227, {person, actor, ruler, force}}, kMessagePosition);
            Narrate({6251, {person, force}}, 6);
        }
    }
    person->SetLoyaltyTo(loyalty, force);
    actor->TryRaiseAbility(kPolitics, false);
    return 0;
}

// Event 64: an item hidden at the place goes to the ruler.
class CItemFoundEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    // CollectItemsAt fills the list and returns the count that sets the chance. OnStep later draws
    // from this list, so the check has to come first.
    int IsAvailable() override {
        if (GetTarget() == nullptr || !IsValidData(GetActor())) {
            return 0;
        }
        const int n = CollectItemsAt(items_, GetTarget(), false);
        return IsBelowStoredRoll(GetActor(), ChanceOf(n, GetActor()));
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CForceData* force = GetActorForce();
        auto* item = static_cast<CItemData*>(items_.GetRandom());
        if (force->IsPlayerForce()) {
            EventScreen().ShowStillNarrationItem(item, {6252, {GetTarget(), actor, item}}, 8,
                                                 kDefaultStyle);
        }
        // The item goes to the force's ruler, not to the searcher, and does so for every force;
        // only the picture and text are reserved for the player.
        item->GiveTo(force->GetRuler());
        actor->TryRaiseAbility(kPolitics, false);
        return 0;
    }

    // The search's chance of finding one of n items.
    static int ChanceOf(int n, const CPersonData* actor) { return ItemFindChance(n, actor); }

private:
    CItemList items_;
};

// Event 65: money, more of it the more politic the searcher.
class CMoneyFoundEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    // Unlike the person and the item, this draws a fresh roll on each call, so two checks may
    // disagree. The chance is half the curve but at least 1: a curve of 60 gives 30, while a curve
    // of 1 halves to 0 and is lifted to 1.
    int IsAvailable() override {
        return IsValidData(GetActor()) &&
               RollPercent(std::max(1, PoliticsCurve(GetActor()) / 2), 11, 1);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        // Two separate statements fix the order of the draws, which a single expression would
        // leave open. Both come before the force check, so the random sequence advances equally
        // with or without a force.
        const int r3 = rnd(3);
        const int r10 = rnd(10);
        // With r3 = 1, r10 = 7 and a curve of 40 the find is 7 + 2 * 40 = 87.
        const int amount = r10 + (r3 + 1) * PoliticsCurve(actor);
        CForceData* force = actor->GetForce();
        if (force == nullptr) {
            return 0;
        }
        if (force->IsPlayerControlled()) {
            Narrate({6253, {GetTarget(), actor}, {amount}}, 5);
        }
        force->AddFunds(amount);
        return 0;
    }
};

// Event 66: nothing is found; only a player's searcher reports it.
class CNothingFoundEvent : public CPersonEvent {
public:
    using CPersonEvent::CPersonEvent;
    int OnStep() override {
        CPersonData* actor = GetActor();
        // This event has no availability check of its own, so a missing actor is handled here and
        // ends the event silently.
        CForceData* force = actor != nullptr ? actor->GetForce() : nullptr;
        if (force == nullptr || !force->IsPlayerControlled()) {
            return 0;
        }
        const CUnitData* unit = actor->GetLocation();
        // Stays null when the actor has no unit, and is handed to the text in that form.
        CGameData* home = unit != nullptr ? unit->GetHome() : nullptr;
        Speak(actor, {6254, {actor, force->GetRuler(), GetTarget(), home}}, kMessagePosition);
        Narrate({6259, {GetTarget(), actor, force}}, 6);
        return 0;
    }
};

}  // namespace

int PersonFoundChance(int n, const CPersonData* actor) {
    return CPersonFoundEvent::ChanceOf(n, actor);
}

int ItemFoundChance(int n, const CPersonData* actor) {
    return CItemFoundEvent::ChanceOf(n, actor);
}

// Gives null for an id outside these five, so the caller can tell that the event belongs
// elsewhere.
CStepProcess* CreateSearchOutcomeEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                       CChiikiBuildingData* target) {
    switch (id) {
        case 30:
            return new CEmptySearchEvent(parent, id, actor, target);
        case 63:
            return new CPersonFoundEvent(parent, id, actor, target);
        case 64:
            return new CItemFoundEvent(parent, id, actor, target);
        case 65:
            return new CMoneyFoundEvent(parent, id, actor, target);
        case 66:
            return new CNothingFoundEvent(parent, id, actor, target);
        default:
            return nullptr;
    }
}
