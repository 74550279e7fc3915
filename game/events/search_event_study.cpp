// The search events of study, training and trade: the capital's offer of an
// office (57), the study journeys to twelve sites (58), the relic sites (59),
// the training grounds (60) and the merchant's investments (61).
#include <algorithm>

#include "game/events/amount_entry_service.h"
#include "game/events/event_support.h"
#include "game/events/search_event.h"
#include "game/events/search_places.h"
#include "game/flow/execution/city_commands.h"
#include "game/flow/execution/execution_support.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"

namespace {

// Event 57: the capital asks an officer of a low-ranked force whose ruler
// holds the seal (item 81) for a gift toward an office.
class COfficeOfferEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    // Both conditions on the person and the place must hold, and flag 20 must still be clear.
    // OnEnd sets that flag only when the gift is accepted, so a refusal leaves the offer open for
    // a later visit.
    int IsAvailable() override {
        if (!PassesCommonTest() || !IsTargetNumber(kCapital) || !IsPlaceOfForce() ||
            GetActor()->GetStatus() == CPersonData::kStatusRuler ||
            !DirectForceHasFundsAbove(25000) || GetActorForce()->GetKanshakuIndex() > 2 ||
            IsGameFlagSet(kFlag)) {
            return 0;
        }
        const CItemData* seal = GetItemData(kSeal);
        // The item record is checked before its holder is read. An invalid record gives a null
        // holder, which the return below has to turn into "not available" through IsValidData.
        CPersonData* holder = IsValidData(seal) ? seal->GetHolder() : nullptr;
        return IsValidData(holder) && ActorForceRuler() != nullptr &&
               GetActorForce()->IsRulerOf(holder);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CForceData* force = GetActorForce();
        Narrate({7876, {actor}}, kMessagePosition);
        // The answer is only remembered here. The payment, the flag and the standing all wait for
        // OnEnd, so the scene and its effects must agree on this one field.
        answer_ = Ask({7877, {actor, force}, {kGift}});
        if (answer_) {
            NarrateOverEventStill(0, {7878, {actor, force}}, kSuccessSound);
            Narrate({7755, {force}}, kMessagePosition);
            ShowStandingUp();
        } else {
            Narrate({7879, {actor, force}}, kMessagePosition);
        }
        return 0;
    }
    void OnEnd() override {
        if (answer_) {
            SetGameFlag(kFlag, true);
            Pay(kGift);
            RaiseStanding(5);
        }
        CSearchEvent::OnEnd();
    }

private:
    static constexpr int kCapital = 5;
    static constexpr int kFlag = 20;
    static constexpr int kSeal = 81;
    // Used both in the question and in the payment, so the amount asked and the amount paid stay
    // equal. It must stay well under the 25000 that IsAvailable asks for.
    static constexpr int kGift = 10000;
    bool answer_ = false;
};

// The lesson at a site (58, 59): accepted, the force pays, its standing
// rises, the site is marked and the actor learns the group's tactic and
// ability.
class CSiteLessonEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;

protected:
    // The half of the lesson that belongs in OnStep; ApplyLessonOf is the other half and runs from
    // OnEnd. Both must be given the same group, or the lesson shown would differ from the one
    // learned.
    void ShowLessonOf(const StudyGroup& group) const {
        ShowStandingUp();
        ShowLesson(group.lesson);
        // The ability gain of 2 is asked for during the scene and is not repeated in
        // ApplyLessonOf. Calling this method twice for one visit would therefore ask for it twice.
        RaisePersonAbility(GetActor(), group.ability, 2);
    }
    // The caller passes the flag already offset by its site, and the fee it quoted in its
    // question. Setting the flag is what makes IsAvailable turn the same site down from then on.
    void ApplyLessonOf(const StudyGroup& group, int flag, int fee, int standing) const {
        SetGameFlag(flag, true);
        LearnLesson(group.lesson);
        Pay(fee);
        RaiseStanding(standing);
    }
    // Starts as a refusal, so an event that ends before its question was answered charges nothing
    // and marks no site.
    bool answer_ = false;
    // Filled by IsAvailable in the derived classes and read again by OnStep and OnEnd. The test
    // must therefore have succeeded on this same object before the scene runs; the initial 0 is a
    // real index, not a "no site" mark.
    int site_ = 0;
};

// Event 58: a journey of study to one of twelve sites.
class CStudyJourneyEvent : public CSiteLessonEvent {
public:
    using CSiteLessonEvent::CSiteLessonEvent;
    int IsAvailable() override {
        site_ = StudySiteAt(PlaceNumber());
        // Standing must lie strictly between 80 and 1000. The check against kNoStudySite has to
        // come before the flag test, because the flag number is computed from site_ and would be
        // meaningless for the "none" value.
        return PassesCommonTest() && Chance(Ability(kIntelligence), 4) &&
               DirectForceHasFundsAbove(4000) && BaseStanding() > 80 && BaseStanding() < 1000 &&
               site_ != kNoStudySite && !IsGameFlagSet(kFirstFlag + site_);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        const std::vector<std::string> site = {StudySiteName(site_)};
        Narrate({7880, {actor, GetTarget()}, {}, site}, kMessagePosition);
        answer_ = Ask({7881, {actor}, {kFee}, site});
        if (answer_) {
            NarrateOverEventStill(1, {7882, {actor, GetTarget()}, {}, site}, kSuccessSound);
            ShowLessonOf(StudyGroupOf(site_));
        } else {
            Narrate({7883, {actor}, {}, site}, kMessagePosition);
        }
        return 0;
    }
    void OnEnd() override {
        if (answer_) {
            // The group is looked up again from site_, which has not changed since OnStep, so it
            // is the one whose lesson was shown. Site 3, for example, marks flag 24, costs 1500
            // and raises standing by 2.
            ApplyLessonOf(StudyGroupOf(site_), kFirstFlag + site_, kFee, 2);
        }
        CSiteLessonEvent::OnEnd();
    }

private:
    // Site indices are added to this base. Index 11 gives flag 32, the last one free: index 12
    // would give 33, which CRelicSiteEvent already uses for its first site.
    static constexpr int kFirstFlag = 21;
    static constexpr int kFee = 1500;
};

// Event 59: the holder of a relic visits the site of its first owner.
class CRelicSiteEvent : public CSiteLessonEvent {
public:
    using CSiteLessonEvent::CSiteLessonEvent;
    // Unlike the study journey, this event has no ability test and no lower limit on standing; the
    // actor must have the site's own item instead.
    int IsAvailable() override {
        site_ = RelicSiteAt(PlaceNumber());
        // The order matters: site_ is compared with kNoRelicSite before it is used for the flag
        // number and before RelicSiteOf looks up the item.
        return PassesCommonTest() && DirectForceHasFundsAbove(3500) && BaseStanding() < 1000 &&
               site_ != kNoRelicSite && !IsGameFlagSet(kFirstFlag + site_) &&
               GetActor()->HasItemIndex(RelicSiteOf(site_).item);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        const CItemData* item = GetItemData(RelicSiteOf(site_).item);
        const std::vector<std::string> site = {RelicSiteName(site_)};
        Narrate({7884, {actor, GetTarget(), item}, {}, site}, kMessagePosition);
        answer_ = Ask({7885, {actor}, {kFee}, site});
        if (answer_) {
            NarrateOverEventStill(1, {7886, {actor, item}, {}, site}, kSuccessSound);
            ShowLessonOf(RelicGroupOf(site_));
        } else {
            Narrate({7887, {actor, item}, {}, site}, kMessagePosition);
        }
        return 0;
    }
    void OnEnd() override {
        if (answer_) {
            // The relic's lesson raises standing by 1, against 2 for a study journey, and marks
            // flag 33 plus the site index.
            ApplyLessonOf(RelicGroupOf(site_), kFirstFlag + site_, kFee, 1);
        }
        CSiteLessonEvent::OnEnd();
    }

private:
    static constexpr int kFirstFlag = 33;
    static constexpr int kFee = 1000;
};

// Event 60: drills at a training ground raise the experience of its category.
class CTrainingGroundEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        category_ = TrainingCategoryAt(PlaceNumber());
        // A place without a training category is turned away here, so the experience lookup below
        // always gets a real category.
        if (!PassesCommonTest() || !Chance(Ability(kLeadership), 5) ||
            !DirectForceHasFundsAbove(2500) || GetDirectForce()->GetOwnSoldiers() <= 10000 ||
            category_ == kNoTraining) {
            return 0;
        }
        // The limit looks at the experience before the drill. An officer at 599 still qualifies,
        // and the whole gain is then handed to AddCategoryExp in OnEnd.
        return GetActor()->GetCategoryExp(category_) < 600;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        const std::vector<std::string> name = {TacticCategoryName(category_)};
        Narrate({7888, {GetTarget()}, {}, name}, kMessagePosition);
        row_ = AskChoice({FixedTextOf(FixedTextId::kAgree), FixedTextOf(FixedTextId::kGiveUp)},
                         {7889, {actor}, {kFee}, name});
        if (row_ == 0) {
            // Integer division drops the remainder: leadership 75 gives 18 and 76 gives 19. The
            // result is stored so that the message below and the experience added in OnEnd come
            // from the same figure.
            gain_ = Ability(kLeadership) / 4;
            NarrateOverEventStill(category_ == kNavy ? 3 : 2,
                                  {7890, {actor, GetTarget()}, {}, name}, kSuccessSound);
            // The steps at 19 and 9 correspond to leadership 76 and 36. Leadership 80 gives a gain
            // of 20 and message 7891, 50 gives 12 and 7892, and 30 gives 7 and 7893.
            const uint32_t outcome = gain_ >= 19 ? 7891 : gain_ >= 9 ? 7892 : 7893;
            Narrate({outcome, {actor}, {}, name}, kGainSound);
        } else {
            Narrate({7894, {actor, GetTarget()}, {}, name}, kMessagePosition);
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0) {
            GetActor()->AddCategoryExp(category_, gain_);
            Pay(kFee);
        }
        CSearchEvent::OnEnd();
    }

private:
    static constexpr int kNavy = 4;
    static constexpr int kFee = 500;
    int category_ = kNoTraining;
    // Row 1 is giving up, so without an answer OnEnd neither adds experience nor takes the fee.
    int row_ = 1;
    int gain_ = 0;
};

// Event 61: the merchant offers a share in the place's goods.
class CInvestmentEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        goods_ = GoodsAt(PlaceNumber());
        if (!PassesCommonTest() || !Chance(Ability(kPolitics), 12) || BaseStanding() <= 50 ||
            !DirectForceHasFundsAbove(1000)) {
            return 0;
        }
        const CForceData* direct = GetDirectForce();
        // Neither store may be at its limit, whichever of the two the goods pay in. The flag bit
        // is the one OnEnd sets after a beheading, so it closes these goods to the actor's force
        // while other goods stay open.
        return direct->GetFunds() != kMaxForceStores && direct->GetFood() != kMaxForceStores &&
               goods_ != kNoGoods && !GetActorForce()->TestFlagBit16To30(kFirstFlag + goods_);
    }
    int OnStep() override;
    void OnEnd() override;

private:
    int EnterAmount() const;

    static constexpr int kFirstFlag = 7;
    static constexpr int kMinimum = 100;
    int goods_ = kNoGoods;
    int row_ = 1;
    int amount_ = 0;
    int return_ = 0;
    int foodGain_ = 0;
    bool success_ = false;
};

int CInvestmentEvent::EnterAmount() const {
    // At most a fifth of the funds can be staked: 5000 allows 1000. IsAvailable asks for more than
    // 1000, so the range normally reaches at least 200.
    const int maximum = GetDirectForce()->GetFunds() / 5;
    int value = kMinimum;
    int result = kDialogNotRun;
    // The player must confirm an amount; a dialog that cannot run at all
    // leaves its initial value.
    do {
        result = AmountEntry().RunCalcDlg(FixedTextOf(FixedTextId::kFunds), kMinimum, maximum,
                                          kMinimum, value);
    } while (result != kDialogConfirmed && result != kDialogNotRun);
    // std::clamp requires that its lower bound does not exceed its upper one. The inner max keeps
    // that true if funds have shrunk: 400 would give a maximum of 80, which is lifted to 100.
    return std::clamp(value, kMinimum, std::max(kMinimum, maximum));
}

int CInvestmentEvent::OnStep() {
    CPersonData* actor = GetActor();
    CPersonData* merchant = Merchant();
    CForceData* force = GetActorForce();
    const std::vector<std::string> goods = {GoodsName(goods_)};
    NarrateOverEventStill(4 + goods_, {7895, {actor, GetTarget()}, {}, goods}, kMessagePosition);
    Speak(merchant, {7896, {merchant, actor}, {}, goods}, kMessagePosition);
    // The order of the items fixes the meaning of row_ here and in OnEnd: 0 invests, 1 refuses and
    // 2 beheads the merchant.
    row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kRefuse),
                      FixedTextOf(FixedTextId::kBeheadMerchant)},
                     {7922});
    if (row_ == 0) {
        Narrate({7897, {actor}}, kMessagePosition);
        amount_ = EnterAmount();
        Speak(merchant, {7898, {merchant, actor}, {amount_}}, kMessagePosition);
        Narrate({7899, {}, {}, goods}, kMessagePosition);
        // Politics below 20 counts as 20 for the roll, but the return below uses the real value.
        success_ = Roll(std::max(Ability(kPolitics), 20));
        if (success_) {
            Speak(merchant, {7900, {merchant, actor}}, kSuccessSound);
            // The return includes the stake. Staking 1000 with politics 70 gives 1500 + 280 =
            // 1780. Multiplying before halving keeps the half share of an odd stake, so 101 gives
            // 151 and not 101.
            return_ = amount_ * 3 / 2 + Ability(kPolitics) * 4;
            if (GoodsPayInFood(goods_)) {
                // The whole return is converted at the market rate, without taking off the stake,
                // because the stake is paid in funds and the gain comes in food.
                foodGain_ = GetMarketRate() * return_;
                AnnounceFoodGained(nullptr, GetDirectForce(), foodGain_, kGainSound);
            } else {
                // Only the profit is announced, 780 in the example of 1000 staked and 1780
                // returned. OnEnd books the two parts separately and reaches the same difference.
                AnnounceFundsGained(nullptr, GetDirectForce(), return_ - amount_, kGainSound);
            }
        } else {
            Speak(merchant, {7901, {merchant, actor}}, kFailureSound);
            Narrate({7902, {actor}, {amount_}}, kLossSound);
        }
    } else if (row_ == 1) {
        Speak(merchant, {7903, {merchant, actor}}, kMessagePosition);
        Narrate({7904, {}, {}, goods}, kMessagePosition);
    } else {
        Speak(merchant, {7905, {merchant, force}}, kMessagePosition);
        Narrate({7757, {force}}, kMessagePosition);
        Narrate({7906, {force}, {}, goods}, kLossSound);
    }
    return 0;
}

void CInvestmentEvent::OnEnd() {
    CForceData* direct = GetDirectForce();
    if (row_ == 0 && direct != nullptr) {
        // The stake is taken whether the venture succeeded or failed, and before the return is
        // added. In the other order a nearly full treasury could have the return cut at the limit
        // and then still lose the stake.
        direct->SubFunds(amount_);
        if (success_ && GoodsPayInFood(goods_)) {
            direct->AddFood(foodGain_, kMaxForceStores);
        } else if (success_) {
            direct->AddFunds(return_, kMaxForceStores);
        }
    } else if (row_ == 2) {
        // Beheading costs 5 standing and sets the bit that IsAvailable tests for these goods. The
        // bit belongs to the actor's force, not to the direct force that pays for investments.
        LowerStanding(5);
        GetActorForce()->SetFlagBit16To30(kFirstFlag + goods_, true);
    }
    CSearchEvent::OnEnd();
}

}  // namespace

CStepProcess* CreateStudySearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                     CChiikiBuildingData* target) {
    // Each id builds its own event class, all with the same arguments. An id outside 57 to 61
    // gives null, which the caller must be ready for.
    switch (id) {
        case 57:
            return new COfficeOfferEvent(parent, id, actor, target);
        case 58:
            return new CStudyJourneyEvent(parent, id, actor, target);
        case 59:
            return new CRelicSiteEvent(parent, id, actor, target);
        case 60:
            return new CTrainingGroundEvent(parent, id, actor, target);
        case 61:
            return new CInvestmentEvent(parent, id, actor, target);
        default:
            return nullptr;
    }
}
