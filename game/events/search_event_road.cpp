// The search events on the road: the people of the place met while
// searching, with a calamity, volunteers, a quarrel, a bribe, an offer of
// goods, a petition or a dispute (44-50). Most let the player choose how the
// officer deals with the matter; the outcome moves the force's standing, may
// wound the officer and may bring funds or soldiers.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/events/event_support.h"
#include "game/events/search_event.h"
#include "game/flow/execution/execution_support.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"

namespace {

// The other party of a quarrel or bribe: a merchant or an official.
const char* PickParty() {
    return CSearchEvent::Draw(2) == 0 ? FixedTextOf(FixedTextId::kMerchant)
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
            TextArg(FixedTextOf(kCalamities[static_cast<size_t>(GetGameState().GetSeason() & 3)]));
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
            GetTarget()->AddGarrisonSoldiers(soldiers_);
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
        const auto party = TextArg(PickParty());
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
        const auto giver = TextArg(PickParty());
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
        default:
            return nullptr;
    }
}
