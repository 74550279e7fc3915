// The search events in the wild: bandits to subdue, appease or reward
// (51, 52), bandit bands at feud (53), a tiger (55) and the three beasts met
// once a game (56). A lost fight wounds the officer.
#include <algorithm>
#include <string>
#include <vector>

#include "game/events/event_support.h"
#include "game/events/search_event.h"
#include "game/events/search_places.h"
#include "game/flow/execution/execution_support.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_searches.h"

namespace {

// The bandits' still: the river and sea bands have their own.
int BanditStill(int banditClass) {
    // Classes 2 and 4 share still 14; every other value, including an unexpected one, falls back
    // to 13.
    return banditClass == 2 || banditClass == 4 ? 14 : 13;
}

// Event 51: bandits to subdue, or to appease with money.
class CBanditAppeasementEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    // The fund limit of 2000 covers the dearest bribe OnStep can ask from an officer whose
    // politics is not negative: 120 * 6 = 720.
    int IsAvailable() override {
        return PassesCommonTest() && IsPlaceOfForce() && Chance(Ability(kLeadership), 25) &&
               BaseStanding() < 260 && Health() != kHeavyWound && DirectForceHasFundsAbove(2000);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        CForceData* force = GetActorForce();
        const auto bandits = TextArg(GetBanditName());
        NarrateOverEventStill(BanditStill(GetBanditClass()),
                              {7750, {actor, GetTarget()}, {}, bandits}, kMessagePosition);
        Speak(merchant, {7751, {merchant, actor}}, kMessagePosition);
        success_ = false;
        // The bribe falls as politics rises and uses the base ability, unlike the roll below.
        // Politics 70 costs 50 * 6 = 300, and from 120 upwards the max keeps the price at 0
        // instead of letting it turn negative.
        bribe_ = std::max(0, 120 - BaseAbility(kPolitics)) * 6;
        // The price is shown in the menu item itself, so it must be worked out before the
        // question. Rows 0, 1 and 2 are read again by OnEnd in this order.
        row_ = AskChoice({FixedTextOf(FixedTextId::kSubdue),
                          ItemWithNumber(FixedTextOf(FixedTextId::kAppeaseFormat), bribe_),
                          FixedTextOf(FixedTextId::kRefuse)},
                         {7918});
        if (row_ == 0) {
            // Leadership under 50 is rolled as 50, so even a weak leader keeps that chance. The
            // outcome is stored because OnEnd must not roll again.
            success_ = Roll(std::max(Ability(kLeadership), 50));
            if (success_) {
                Narrate({7752, {actor, GetTarget()}, {}, bandits}, kSuccessSound);
                Speak(merchant, {7746, {merchant, actor}}, kMessagePosition);
                ShowStandingUp();
            } else {
                Narrate({7753, {actor, GetTarget()}}, kFailureSound);
                Speak(merchant, {7747, {merchant, actor, force}}, kMessagePosition);
                ShowStandingDown();
                ShowWounding();
            }
        } else if (row_ == 1) {
            Narrate({7853, {actor, GetTarget()}, {bribe_}, bandits}, kSuccessSound);
            Speak(merchant, {7746, {merchant, actor}}, kMessagePosition);
            ShowStandingUp();
        } else {
            Speak(merchant, {7748, {merchant, actor, force}}, kMessagePosition);
            ShowStandingDown();
        }
        return 0;
    }
    // Subduing the bandits earns 2 standing, paying them earns 1 and costs the bribe. Failing and
    // refusing both lose 2, but a wound comes only from a lost fight.
    void OnEnd() override {
        if (row_ == 0 && success_) {
            RaiseStanding(2);
        } else if (row_ == 0) {
            LowerStanding(2);
            Wound();
        } else if (row_ == 1) {
            RaiseStanding(1);
            Pay(bribe_);
        } else {
            LowerStanding(2);
        }
        CSearchEvent::OnEnd();
    }

private:
    int bribe_ = 0;
    // Row 2 is the refusal, so an end without an answer is booked like one and lowers standing by
    // 2.
    int row_ = 2;
    bool success_ = false;
};

// Event 52: bandits to put down for a reward.
class CBanditRewardEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        if (!PassesCommonTest() || !IsPlaceOfForce() || !Chance(Ability(kLeadership), 34) ||
            Health() == kHeavyWound || GetDirectForce() == nullptr) {
            return 0;
        }
        // A treasury at its limit has no room for the reward, so the event is not offered. The
        // null check above must come first, as the direct force is read here.
        return GetDirectForce()->GetFunds() != kMaxForceStores;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        CForceData* force = GetActorForce();
        const auto bandits = TextArg(GetBanditName());
        reward_ = 0;
        NarrateOverEventStill(BanditStill(GetBanditClass()),
                              {7854, {actor, GetTarget()}, {}, bandits}, kMessagePosition);
        Speak(merchant, {7751, {merchant, actor}}, kMessagePosition);
        const int row = AskChoice(
            {FixedTextOf(FixedTextId::kSubdue), FixedTextOf(FixedTextId::kIgnore)}, {7919});
        // Row 1 ignores the plea and is handled before any roll. Otherwise leadership is rolled as
        // it stands, without the floor of 50 that event 51 grants.
        if (row == 1) {
            outcome_ = kIgnored;
            Speak(merchant, {7748, {merchant, actor, force}}, kMessagePosition);
            ShowStandingDown();
        } else if (Roll(Ability(kLeadership))) {
            outcome_ = kSucceeded;
            Narrate({7752, {actor, GetTarget()}, {}, bandits}, kSuccessSound);
            // Leadership decides the fight, but intelligence sets the reward: 80 gives 80 * 2 + 50
            // = 210. It is kept in a field so that OnEnd pays the sum that was announced.
            reward_ = Ability(kIntelligence) * 2 + 50;
            Speak(merchant, {7749, {merchant, actor}}, kMessagePosition);
            Narrate({7855, {actor}, {reward_}}, kGainSound);
        } else {
            outcome_ = kFailed;
            Narrate({7753, {actor, GetTarget()}}, kFailureSound);
            Speak(merchant, {7747, {merchant, actor, force}}, kMessagePosition);
            ShowStandingDown();
            ShowWounding();
        }
        return 0;
    }
    // Success brings money and no standing. Failure and ignoring the plea both cost 2 standing,
    // and failure also wounds the actor.
    void OnEnd() override {
        if (outcome_ == kSucceeded) {
            GainFunds(reward_);
        } else if (outcome_ == kFailed) {
            LowerStanding(2);
            Wound();
        } else {
            LowerStanding(2);
        }
        CSearchEvent::OnEnd();
    }

private:
    static constexpr int kSucceeded = 0;
    static constexpr int kFailed = 1;
    static constexpr int kIgnored = 2;
    int reward_ = 0;
    int outcome_ = kIgnored;
};

// Event 53: two bandit bands at feud, and their chief asks an arbiter.
class CBanditFeudEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        // The direct force is checked for null here because its funds and soldiers are read below.
        if (!PassesCommonTest() || !IsPlaceOfForce() || !Chance(Ability(kWar), 4) ||
            BaseStanding() >= 260 || Health() == kHeavyWound || GetDirectForce() == nullptr) {
            return 0;
        }
        const CForceData* direct = GetDirectForce();
        // The entry is kept for OnStep, which reads the band, the ruler's key and the still from
        // it without a further check. The null test in the return is what makes that possible.
        feud_ = BanditFeudAt(PlaceNumber());
        // Success can bring both funds and soldiers, so a force already at either limit is passed
        // over.
        return direct->GetFunds() != kMaxForceStores && direct->GetOwnSoldiers() != 60000 &&
               feud_ != nullptr;
    }
    int OnStep() override;
    void OnEnd() override {
        // Ignoring the feud must be tested first: success_ is false in that case too, and the last
        // branch would add a wound to the lost standing.
        if (row_ == 2) {
            LowerStanding(2);
        } else if (success_) {
            RaiseStanding(2);
            if (rulerBonus_) {
                GainFunds(kFavour);
            }
            GetTarget()->AddGarrisonSoldiers(soldiers_);
        } else {
            LowerStanding(2);
            Wound();
        }
        CSearchEvent::OnEnd();
    }

private:
    // The persons who settle a feud of these bands without fail.
    bool IsKnownToTheBands() const {
        // OnStep turns a match into a roll of 100 instead of one based on war. Only the actor is
        // compared, not the ruler of the force.
        return IsActorKey(62) || IsActorKey(36) || IsActorKey(4) || IsActorKey(3);
    }

    static constexpr int kChiefKey = 668;
    static constexpr int kFavour = 1000;
    const BanditFeud* feud_ = nullptr;
    bool rulerBonus_ = false;
    bool success_ = false;
    int soldiers_ = 0;
    int row_ = 2;
};

int CBanditFeudEvent::OnStep() {
    CPersonData* actor = GetActor();
    CPersonData* chief = GetPersonByKey(kChiefKey);
    CForceData* force = GetActorForce();
    CChiikiBuildingData* place = GetTarget();
    const auto band = TextArg(feud_->band);
    // The null test is needed because both sides may be null: a force without a ruler would
    // otherwise match a person key that finds nobody. The result raises the soldier gain and adds
    // the 1000 funds in OnEnd.
    rulerBonus_ =
        ActorForceRuler() != nullptr && ActorForceRuler() == GetPersonByKey(feud_->rulerKey);
    NarrateOverEventStill(feud_->still, {7856, {actor, place}, {}, band}, kMessagePosition);
    Speak(chief, {7857, {chief}, {}, band}, kMessagePosition);
    row_ =
        AskChoice({FixedTextOf(FixedTextId::kArbitrateByForce),
                   FixedTextOf(FixedTextId::kArbitrateInPeace), FixedTextOf(FixedTextId::kIgnore)},
                  {7920, {}, {}, band});
    // Leaving here keeps success_ false and soldiers_ at 0. The other two rows are not told apart
    // any further: arbitrating by force and in peace lead to the same roll and the same results.
    if (row_ == 2) {
        ShowStandingDown();
        return 0;
    }
    // Everyone else rolls war with a floor of 50, so war 30 counts as 50 and war 85 as 85.
    success_ = Roll(IsKnownToTheBands() ? 100 : std::max(Ability(kWar), 50));
    if (!success_) {
        Narrate({7753, {actor, place}}, kFailureSound);
        Speak(chief, {7861, {chief}}, kMessagePosition);
        ShowStandingDown();
        ShowWounding();
        return 0;
    }
    Narrate({7858, {actor, place}, {}, band}, kSuccessSound);
    Speak(chief, {7859, {chief, actor, force}}, kMessagePosition);
    if (rulerBonus_) {
        AnnounceFundsGained(nullptr, force, kFavour, kGainSound);
    }
    // War 80 brings 80 * 15 = 1200 soldiers, or 80 * 25 = 2000 when the ruler is the one this feud
    // favours.
    soldiers_ = Ability(kWar) * (rulerBonus_ ? 25 : 15);
    // The message tells only what fits: a gain of 1200 with room for 500 is announced as 500, and
    // a full place gets no message. soldiers_ itself stays uncut and is what OnEnd passes to the
    // place.
    const int room = place->GetSoldierCap() - place->GetSoldiers();
    if (room > 0) {
        Narrate({7754, {actor, place}, {std::min(soldiers_, room)}}, kGainSound);
    }
    ShowStandingUp();
    return 0;
}

// Event 55: a tiger troubles the people of the place.
class CTigerEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        const CChiikiBuildingData* place = GetTarget();
        // Without a place, area -1 is looked up, so that no method is called on a null pointer. An
        // entry of 0 means that no tiger is found in the area.
        return PassesCommonTest() &&
               TigerEntryOfArea(place != nullptr ? place->GetAreaIndex() : -1) != 0 &&
               Chance(Ability(kWar), 20) && BaseStanding() < 260 && Health() != kHeavyWound;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        const auto tiger = TextArg(FixedTextOf(FixedTextId::kTiger));
        NarrateOverEventStill(15, {7867, {actor, GetTarget()}, {}, tiger}, kMessagePosition);
        Speak(merchant, {7868, {merchant, actor}, {}, tiger}, kMessagePosition);
        success_ = false;
        row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kRefuse)},
                         {7921});
        // Refusing skips the roll. A promise rolls war with a floor of 20, so war 12 counts as 20.
        if (row_ == 1) {
            Speak(merchant, {7748, {merchant, actor, GetActorForce()}}, kMessagePosition);
            ShowStandingDown();
        } else if (Roll(std::max(Ability(kWar), 20))) {
            success_ = true;
            Narrate({7869, {actor}, {}, tiger}, kSuccessSound);
            Speak(merchant, {7746, {merchant, actor}}, kMessagePosition);
            ShowStandingUp();
            // The war point is asked for during the scene, while standing waits for OnEnd. OnEnd
            // must not raise war again.
            RaisePersonAbility(actor, kWar, 1);
        } else {
            Narrate({7870, {actor, GetTarget()}, {}, tiger}, kFailureSound);
            ShowStandingDown();
            ShowWounding();
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0 && success_) {
            RaiseStanding(1);
        } else {
            // Refusing and failing cost the same 2 standing; the inner test reserves the wound for
            // an actor who went to fight.
            LowerStanding(2);
            if (row_ == 0) {
                Wound();
            }
        }
        CSearchEvent::OnEnd();
    }

private:
    int row_ = 1;
    bool success_ = false;
};

// Event 56: one of three beasts, each met once in a game, fought or fled.
class CBeastEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        if (!PassesCommonTest() || !Chance(Ability(kWar), 8)) {
            return 0;
        }
        beast_ = BeastAt(PlaceNumber());
        // A beast already met is turned into kNoBeast, so one test below covers both "none here"
        // and "already met". The first half of the condition keeps BeastOf from being asked for
        // the "none" value.
        if (beast_ != kNoBeast && IsGameFlagSet(BeastOf(beast_).gameFlag)) {
            beast_ = kNoBeast;
        }
        return beast_ != kNoBeast && Health() != kHeavyWound;
    }
    int OnStep() override;
    void OnEnd() override {
        // The flag is set before the outcome is looked at, so fleeing or losing uses up the
        // encounter just as winning does. This relies on IsAvailable having left a real beast in
        // beast_.
        SetGameFlag(BeastOf(beast_).gameFlag, true);
        if (row_ == 0 && success_) {
            RaiseStanding(2);
        } else if (row_ == 0) {
            // A lost fight also takes one grade from the actor, except in the free scenario kind.
            // The wound follows in both cases.
            if (GetScenarioInfo().scenarioKind != kFreeScenarioKind) {
                GetActor()->SubGrade(1);
            }
            Wound();
        }
        CSearchEvent::OnEnd();
    }

private:
    int beast_ = kNoBeast;
    // Row 1 is fleeing, which costs neither standing, grade nor health in OnEnd.
    int row_ = 1;
    bool success_ = false;
};

int CBeastEvent::OnStep() {
    CPersonData* actor = GetActor();
    const Beast& beast = BeastOf(beast_);
    const auto name = TextArg(FixedTextOf(beast.name));
    NarrateOverEventStill(15, {7871, {actor, GetTarget()}, {}, name}, kMessagePosition);
    row_ = AskChoice({FixedTextOf(FixedTextId::kFight), FixedTextOf(FixedTextId::kFlee)},
                     {7872, {actor}, {}, name});
    success_ = false;
    if (row_ == 1) {
        Narrate({7875, {actor}, {}, name}, kFailureSound);
        return 0;
    }
    // Only an officer who knows tactic 1 or 28 stands a chance.
    int chance = 0;
    if (actor->KnowsTactic(1) || actor->KnowsTactic(28)) {
        chance = Ability(kWar) >= 10 ? Ability(kWar) / 5 : 10;
    }
    success_ = Roll(chance);
    if (!success_) {
        Narrate({7874, {actor}, {}, name}, kFailureSound);
        ShowWounding();
        return 0;
    }
    Narrate({7873, {actor}, {}, name}, kSuccessSound);
    ShowStandingUp();
    RaisePersonAbility(actor, kWar, 2);
    // The beast's lesson is learned in the scene itself.
    const int tactic = ShowLesson(beast.lesson);
    // A lesson may have no tactic to teach, and the "none" value must not reach SetTacticKnown as
    // if it were a tactic number. OnEnd does not teach it later, so this is the only place where
    // the tactic is recorded.
    if (tactic != kNoTacticToTeach) {
        actor->SetTacticKnown(tactic, true);
    }
    return 0;
}

}  // namespace

CStepProcess* CreateWildSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                    CChiikiBuildingData* target) {
    // Id 54 is not handled here and gives null like any other unknown id, so the caller must check
    // the result before using it.
    switch (id) {
        case 51:
            return new CBanditAppeasementEvent(parent, id, actor, target);
        case 52:
            return new CBanditRewardEvent(parent, id, actor, target);
        case 53:
            return new CBanditFeudEvent(parent, id, actor, target);
        case 55:
            return new CTigerEvent(parent, id, actor, target);
        case 56:
            return new CBeastEvent(parent, id, actor, target);
        default:
            return nullptr;
    }
}
