// The search events on the road: petitioners, bandits and wild beasts met
// while searching (44-53, 55, 56). Most let the player choose how the
// officer deals with the matter; the outcome moves the force's standing, may
// wound the officer and may bring funds or soldiers.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/event_support.h"
#include "game/events/search_event.h"
#include "game/events/search_places.h"
#include "game/flow/execution_support.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/scenario_info.h"
#include "game/world/world_searches.h"

namespace {

constexpr int kSuccessSound = 8;
constexpr int kFailureSound = 9;
constexpr int kGainSound = 5;
constexpr int kHeavyWound = 2;
constexpr int kGlobalStream = 11;

std::vector<std::string> TextArgs(const char* text) {
    return {text};
}

// A choice item built from a format with one number.
std::string ItemWithNumber(const char* format, int n) {
    char item[64];
    std::snprintf(item, sizeof item, format, n);
    return item;
}

bool IsSeason(int a, int b) {
    const int season = GetGameState().GetSeason();
    return season == a || season == b;
}

// The other party of a quarrel or bribe: a merchant or an official.
const char* PickParty() {
    return rnd(2, static_cast<RANDOM_KIND>(kGlobalStream), 1) == 0
               ? FixedTextOf(FixedTextId::kMerchant)
               : FixedTextOf(FixedTextId::kOfficial);
}

// Event 44: the people of the place ask relief after a calamity.
class CReliefEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        if (!IsPlaceOfForce() || !PassesCommonTest() || !Chance(Ability(kPolitics), 20) ||
            BaseStanding() >= 250 || !DirectForceHasFundsAbove(3000)) {
            return 0;
        }
        return GetDirectForce()->GetFood() > 3000;
    }
    int OnStep() override {
        // The calamity of the season.
        static constexpr std::array<FixedTextId, 4> kCalamities = {
            FixedTextId::kDrought, FixedTextId::kFlood, FixedTextId::kPoorHarvest,
            FixedTextId::kPlague};
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        const auto calamity =
            TextArgs(FixedTextOf(kCalamities[static_cast<size_t>(GetGameState().GetSeason() & 3)]));
        Narrate({7821, {actor, GetTarget()}, {}, calamity}, kMessagePosition);
        Speak(merchant, {7822, {merchant, actor}, {}, calamity}, kMessagePosition);
        money_ = std::max(0, 120 - BaseAbility(kPolitics)) * 4;
        food_ = std::max(0, 120 - BaseAbility(kIntelligence)) * 6;
        row_ = AskChoice({ItemWithNumber(FixedTextOf(FixedTextId::kGiveFundsFormat), money_),
                          ItemWithNumber(FixedTextOf(FixedTextId::kGiveFoodFormat), food_),
                          FixedTextOf(FixedTextId::kIgnore)},
                         {7911});
        if (row_ == 2) {
            Speak(merchant, {7823, {merchant, actor, GetActorForce()}}, kMessagePosition);
            ShowStandingDown();
        } else {
            Speak(merchant, {7746, {merchant, actor}}, kMessagePosition);
            Narrate({7756, {GetActorForce()}, {}, calamity}, kGainSound);
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0) {
            RaiseStanding(2);
            Pay(money_);
        } else if (row_ == 1) {
            RaiseStanding(2);
            GetActorForce()->SubFood(food_);
        } else {
            LowerStanding(2);
        }
        CSearchEvent::OnEnd();
    }

private:
    int money_ = 0;
    int food_ = 0;
    int row_ = 2;
};

// Event 45: volunteers offer to join the place's garrison.
class CVolunteersEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        return PassesCommonTest() && IsPlaceOfForce() && Chance(Ability(kLeadership), 6) &&
               BaseStanding() < 300 && GetActorForce()->GetTotalSoldiers() < 20000 &&
               IsSeason(0, 2);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        Narrate({7745, {actor, GetTarget()}}, kMessagePosition);
        soldiers_ = Ability(kLeadership) * 20;
        Speak(merchant, {7824, {merchant, actor, GetActorForce()}, {soldiers_}}, kMessagePosition);
        row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kRefuse)},
                         {7912, {}, {soldiers_}});
        if (row_ == 0) {
            Speak(merchant, {7826, {merchant, actor}}, kMessagePosition);
            Narrate({7825, {actor, GetTarget()}, {soldiers_}}, kGainSound);
        } else {
            Speak(merchant, {7827, {merchant, actor}}, kMessagePosition);
            Narrate({7828, {merchant, actor}}, kMessagePosition);
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0) {
            GetTargetBuilding()->AddGarrisonSoldiers(soldiers_);
        }
        CSearchEvent::OnEnd();
    }

private:
    int soldiers_ = 0;
    int row_ = 1;
};

// Event 46: a quarrel the officer settles by force (war) or by wits
// (politics); either has at least an even chance.
class CQuarrelEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        return PassesCommonTest() && IsPlaceOfForce() && Chance(Ability(kPolitics), 15) &&
               BaseStanding() < 200 && IsSeason(1, 3);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        CForceData* force = GetActorForce();
        const auto party = TextArgs(PickParty());
        Narrate({7745, {actor, GetTarget()}}, kMessagePosition);
        Speak(merchant, {7829, {merchant, actor}, {}, party}, kMessagePosition);
        const int row =
            AskChoice({FixedTextOf(FixedTextId::kSettleByForce),
                       FixedTextOf(FixedTextId::kSettleByWits), FixedTextOf(FixedTextId::kRefuse)},
                      {7913, {}, {}, party});
        if (row == 2) {
            success_ = false;
            Speak(merchant, {7832, {merchant, actor, force}, {}, party}, kMessagePosition);
            ShowStandingDown();
            return 0;
        }
        success_ = Roll(std::max(Ability(row == 0 ? kWar : kPolitics), 50));
        if (success_) {
            Narrate({7830, {actor, GetTarget()}, {}, party}, kSuccessSound);
            Speak(merchant, {7746, {merchant, actor}}, kMessagePosition);
            ShowStandingUp();
        } else {
            Narrate({7831, {actor, GetTarget()}, {}, party}, kFailureSound);
            Speak(merchant, {7747, {merchant, actor, force}}, kMessagePosition);
            ShowStandingDown();
        }
        return 0;
    }
    void OnEnd() override {
        if (success_) {
            RaiseStanding(2);
        } else {
            LowerStanding(2);
        }
        CSearchEvent::OnEnd();
    }

private:
    bool success_ = false;
};

// Event 47: a merchant or an official offers a bribe.
class CBribeEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        return PassesCommonTest() && IsPlaceOfForce() && Chance(Ability(kIntelligence), 15) &&
               BaseStanding() < 70;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        const auto giver = TextArgs(PickParty());
        Narrate({7833, {actor, GetTarget()}, {}, giver}, kMessagePosition);
        Speak(merchant, {7834, {merchant, actor}, {kOffer}, giver}, kMessagePosition);
        row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kAskMore),
                          FixedTextOf(FixedTextId::kRefuse)},
                         {7914, {}, {kOffer}});
        if (row_ == 2) {
            Speak(merchant, {7837, {merchant, actor, GetActorForce()}, {}, giver},
                  kMessagePosition);
            ShowStandingUp();
            return 0;
        }
        if (row_ == 0) {
            Speak(merchant, {7835, {merchant, actor}}, kMessagePosition);
            gain_ = kOffer;
        } else {
            gain_ = Ability(kPolitics) * 2 + kOffer;
            Speak(merchant, {7836, {merchant, actor}, {gain_}}, kMessagePosition);
        }
        AnnounceFundsGained(nullptr, GetActorForce(), gain_, kGainSound);
        ShowStandingDown();
        return 0;
    }
    void OnEnd() override {
        if (row_ == 2) {
            RaiseStanding(2);
        } else {
            GainFunds(gain_);
            LowerStanding(2);
        }
        CSearchEvent::OnEnd();
    }

private:
    static constexpr int kOffer = 50;
    int row_ = 2;
    int gain_ = 0;
};

// Event 48: goods offered to the officer, or money asked for them.
class CGoodsOfferEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        return PassesCommonTest() && Chance(Ability(kPolitics), 15) && IsPlaceOfForce() &&
               BaseStanding() < 250;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        CForceData* force = GetActorForce();
        amount_ = 0;
        Narrate({7838, {actor, GetTarget()}}, kMessagePosition);
        Speak(merchant, {7839}, kMessagePosition);
        row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kAskMoney),
                          FixedTextOf(FixedTextId::kRefuse)},
                         {7915});
        if (row_ == 0) {
            Speak(merchant, {7840, {merchant, actor, force}}, kMessagePosition);
            ShowStandingUp();
        } else if (row_ == 1) {
            Speak(merchant, {7841, {merchant, force}}, kMessagePosition);
            amount_ = Ability(kPolitics) * 2 + 10;
            AnnounceFundsGained(nullptr, force, amount_, kGainSound);
            ShowStandingDown();
        } else {
            Speak(merchant, {7842, {merchant, force}}, kMessagePosition);
            ShowStandingDown();
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0) {
            RaiseStanding(2);
        } else {
            LowerStanding(2);
            GainFunds(amount_);
        }
        CSearchEvent::OnEnd();
    }

private:
    int amount_ = 0;
    int row_ = 2;
};

// Event 49: a petition, granted, refused or punished.
class CPetitionEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        return PassesCommonTest() && IsPlaceOfForce() && Chance(Ability(kPolitics), 34) &&
               BaseStanding() < 250 && IsSeason(0, 2);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        NarrateOverEventStill(16, {7843, {actor, GetTarget()}}, kMessagePosition);
        Speak(merchant, {7844, {merchant, actor}}, kMessagePosition);
        row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kRefuse),
                          FixedTextOf(FixedTextId::kCommandExecute)},
                         {7916});
        if (row_ == 0) {
            Speak(merchant, {7845, {merchant, actor}}, kMessagePosition);
            ShowStandingUp();
        } else if (row_ == 1) {
            Speak(merchant, {7846, {merchant, actor}}, kMessagePosition);
            Narrate({7847, {merchant, actor}}, kMessagePosition);
        } else {
            Speak(merchant, {7848, {merchant, actor}}, kMessagePosition);
            Narrate({7849, {actor}}, 3);
            ShowStandingDown();
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0) {
            RaiseStanding(2);
        } else if (row_ == 2) {
            LowerStanding(4);
        }
        CSearchEvent::OnEnd();
    }

private:
    int row_ = 1;
};

// Event 50: a dispute to settle, which may wound the officer.
class CDisputeEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        if (!IsPlaceOfForce() || !PassesCommonTest() || !Chance(Ability(kPolitics), 8) ||
            BaseStanding() >= 260 || Health() == kHeavyWound || GetDirectForce() == nullptr) {
            return 0;
        }
        return GetDirectForce()->GetFunds() != kMaxForceStores && IsSeason(1, 3);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        CForceData* force = GetActorForce();
        Narrate({7745, {actor, GetTarget()}}, kMessagePosition);
        Speak(merchant, {7850, {merchant, actor}}, kMessagePosition);
        row_ =
            AskChoice({FixedTextOf(FixedTextId::kSettleByForce),
                       FixedTextOf(FixedTextId::kSettleByWits), FixedTextOf(FixedTextId::kRefuse)},
                      {7917});
        success_ = false;
        if (row_ == 2) {
            Speak(merchant, {7748, {merchant, actor, force}}, kMessagePosition);
            ShowStandingDown();
            return 0;
        }
        success_ = Roll(std::max(Ability(row_ == 0 ? kWar : kPolitics), 50));
        if (success_) {
            Narrate({7851, {actor, GetTarget()}}, kSuccessSound);
            Speak(merchant, {7749, {merchant, actor}}, kMessagePosition);
            Speak(merchant, {7746, {merchant, actor}}, kMessagePosition);
            AnnounceFundsGained(nullptr, force, kFee, kGainSound);
            ShowStandingUp();
        } else {
            Narrate({7852, {actor, GetTarget()}}, kFailureSound);
            Speak(merchant, {7747, {merchant, actor, force}}, kMessagePosition);
            ShowStandingDown();
            ShowWounding();
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 2) {
            LowerStanding(2);
        } else if (success_) {
            RaiseStanding(2);
            GainFunds(kFee);
        } else {
            LowerStanding(2);
            Wound();
        }
        CSearchEvent::OnEnd();
    }

private:
    static constexpr int kFee = 200;
    int row_ = 2;
    bool success_ = false;
};

// The bandits' still: the river and sea bands have their own.
int BanditStill(int banditClass) {
    return banditClass == 2 || banditClass == 4 ? 14 : 13;
}

// Event 51: bandits to subdue, or to appease with money.
class CBanditAppeasementEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        return PassesCommonTest() && IsPlaceOfForce() && Chance(Ability(kLeadership), 25) &&
               BaseStanding() < 260 && Health() != kHeavyWound && DirectForceHasFundsAbove(2000);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        CForceData* force = GetActorForce();
        const auto bandits = TextArgs(GetBanditName());
        NarrateOverEventStill(BanditStill(GetBanditClass()),
                              {7750, {actor, GetTarget()}, {}, bandits}, kMessagePosition);
        Speak(merchant, {7751, {merchant, actor}}, kMessagePosition);
        success_ = false;
        bribe_ = std::max(0, 120 - BaseAbility(kPolitics)) * 6;
        row_ = AskChoice({FixedTextOf(FixedTextId::kSubdue),
                          ItemWithNumber(FixedTextOf(FixedTextId::kAppeaseFormat), bribe_),
                          FixedTextOf(FixedTextId::kRefuse)},
                         {7918});
        if (row_ == 0) {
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
        return GetDirectForce()->GetFunds() != kMaxForceStores;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        CForceData* force = GetActorForce();
        const auto bandits = TextArgs(GetBanditName());
        reward_ = 0;
        NarrateOverEventStill(BanditStill(GetBanditClass()),
                              {7854, {actor, GetTarget()}, {}, bandits}, kMessagePosition);
        Speak(merchant, {7751, {merchant, actor}}, kMessagePosition);
        const int row = AskChoice(
            {FixedTextOf(FixedTextId::kSubdue), FixedTextOf(FixedTextId::kIgnore)}, {7919});
        if (row == 1) {
            outcome_ = kIgnored;
            Speak(merchant, {7748, {merchant, actor, force}}, kMessagePosition);
            ShowStandingDown();
        } else if (Roll(Ability(kLeadership))) {
            outcome_ = kSucceeded;
            Narrate({7752, {actor, GetTarget()}, {}, bandits}, kSuccessSound);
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
        if (!PassesCommonTest() || !IsPlaceOfForce() || !Chance(Ability(kWar), 4) ||
            BaseStanding() >= 260 || Health() == kHeavyWound || GetDirectForce() == nullptr) {
            return 0;
        }
        const CForceData* direct = GetDirectForce();
        feud_ = BanditFeudAt(PlaceNumber());
        return direct->GetFunds() != kMaxForceStores && direct->GetOwnSoldiers() != 60000 &&
               feud_ != nullptr;
    }
    int OnStep() override;
    void OnEnd() override {
        if (row_ == 2) {
            LowerStanding(2);
        } else if (success_) {
            RaiseStanding(2);
            if (rulerBonus_) {
                GainFunds(kFavour);
            }
            GetTargetBuilding()->AddGarrisonSoldiers(soldiers_);
        } else {
            LowerStanding(2);
            Wound();
        }
        CSearchEvent::OnEnd();
    }

private:
    // The persons who settle a feud of these bands without fail.
    bool IsKnownToTheBands() const {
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
    CChiikiBuildingData* place = GetTargetBuilding();
    const auto band = TextArgs(feud_->band);
    rulerBonus_ =
        ActorForceRuler() != nullptr && ActorForceRuler() == GetPersonByKey(feud_->rulerKey);
    NarrateOverEventStill(feud_->still, {7856, {actor, place}, {}, band}, kMessagePosition);
    Speak(chief, {7857, {chief}, {}, band}, kMessagePosition);
    row_ =
        AskChoice({FixedTextOf(FixedTextId::kArbitrateByForce),
                   FixedTextOf(FixedTextId::kArbitrateInPeace), FixedTextOf(FixedTextId::kIgnore)},
                  {7920, {}, {}, band});
    if (row_ == 2) {
        ShowStandingDown();
        return 0;
    }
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
    soldiers_ = Ability(kWar) * (rulerBonus_ ? 25 : 15);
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
        const CChiikiBuildingData* place = GetTargetBuilding();
        return PassesCommonTest() &&
               TigerEntryOfArea(place != nullptr ? place->GetAreaIndex() : -1) != 0 &&
               Chance(Ability(kWar), 20) && BaseStanding() < 260 && Health() != kHeavyWound;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* merchant = Merchant();
        const auto tiger = TextArgs(FixedTextOf(FixedTextId::kTiger));
        NarrateOverEventStill(15, {7867, {actor, GetTarget()}, {}, tiger}, kMessagePosition);
        Speak(merchant, {7868, {merchant, actor}, {}, tiger}, kMessagePosition);
        success_ = false;
        row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kRefuse)},
                         {7921});
        if (row_ == 1) {
            Speak(merchant, {7748, {merchant, actor, GetActorForce()}}, kMessagePosition);
            ShowStandingDown();
        } else if (Roll(std::max(Ability(kWar), 20))) {
            success_ = true;
            Narrate({7869, {actor}, {}, tiger}, kSuccessSound);
            Speak(merchant, {7746, {merchant, actor}}, kMessagePosition);
            ShowStandingUp();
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
        if (beast_ != kNoBeast && IsGameFlagSet(BeastOf(beast_).gameFlag)) {
            beast_ = kNoBeast;
        }
        return beast_ != kNoBeast && Health() != kHeavyWound;
    }
    int OnStep() override;
    void OnEnd() override {
        SetGameFlag(BeastOf(beast_).gameFlag, true);
        if (row_ == 0 && success_) {
            RaiseStanding(2);
        } else if (row_ == 0) {
            if (GetScenarioInfo().scenarioKind != kFreeScenarioKind) {
                GetActor()->SubGrade(1);
            }
            Wound();
        }
        CSearchEvent::OnEnd();
    }

private:
    // Games of this kind keep the officers' grades.
    static constexpr int kFreeScenarioKind = 1;
    int beast_ = kNoBeast;
    int row_ = 1;
    bool success_ = false;
};

int CBeastEvent::OnStep() {
    CPersonData* actor = GetActor();
    const Beast& beast = BeastOf(beast_);
    const auto name = TextArgs(FixedTextOf(beast.name));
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
    if (tactic != kNoTacticToTeach) {
        actor->SetTacticKnown(tactic, true);
    }
    return 0;
}

}  // namespace

CStepProcess* CreateRoadSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                    CChiikiBuildingData* target) {
    switch (id) {
        case 44:
            return new CReliefEvent(parent, id, actor, target);
        case 45:
            return new CVolunteersEvent(parent, id, actor, target);
        case 46:
            return new CQuarrelEvent(parent, id, actor, target);
        case 47:
            return new CBribeEvent(parent, id, actor, target);
        case 48:
            return new CGoodsOfferEvent(parent, id, actor, target);
        case 49:
            return new CPetitionEvent(parent, id, actor, target);
        case 50:
            return new CDisputeEvent(parent, id, actor, target);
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
