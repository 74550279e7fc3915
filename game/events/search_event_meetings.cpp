// The search events of meetings with named persons (31-34, 36-43): hermits,
// sages, healers and wanderers of the scenario, found by their person keys,
// who teach tactics, hand over or take back relics, heal the wounded, win
// over old friends or ask for money. Force flags chain some of them: the
// physician met (event 32, k 1) opens his treatment (37), the journey of
// study (43, k 6) the fourth sage (34), and each wandering visitor (38,
// k 2..5) comes once per force.
#include <array>
#include <string>
#include <vector>

#include "game/events/event_support.h"
#include "game/events/search_event.h"
#include "game/events/search_places.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// Force flags k of the chain.
constexpr int kPhysicianMet = 1;
constexpr int kFirstVisitorFlag = 2;
constexpr int kStudyJourneyMade = 6;

// Valid and outside every realm (status 9).
bool IsUnattached(const CPersonData* person) {
    return IsValidData(person) && person->GetStatus() == CPersonData::kStatusOutside;
}

// The first part of a meeting: the person appears over still 12 and the two
// speak.
void ShowMeeting(CPersonData* person, CPersonData* actor, CGameData* place) {
    NarrateOverEventStill(12, {7758, {person, actor, place}}, kMessagePosition);
    Speak(person, {7759, {person, actor}}, kMessagePosition);
    Narrate({7763, {person, actor}}, kMessagePosition);
    Speak(person, {7764, {person, actor}}, kMessagePosition);
}

// Event 31: a hermit (p501) rallies his old friends to the force.
class CHermitEvent : public CSearchEvent {
public:
    CHermitEvent(CProcess* parent, int32_t id, CPersonData* actor, CChiikiBuildingData* target)
        : CSearchEvent(parent, id, actor, target), hermit_(GetPersonByKey(501)) {}
    int IsAvailable() override {
        return PassesCommonTest() && IsTargetNumber(29) && Chance(Ability(kPolitics), 6) &&
               BaseStanding() > 75 && IsUnattached(hermit_);
    }
    int OnStep() override {
        ShowMeeting(hermit_, GetActor(), GetTarget());
        Narrate({7768, {GetActorForce()}}, kGainSound);
        return 0;
    }
    void OnEnd() override {
        CForceData* force = GetActorForce();
        for (int key : {45, 114, 39, 298, 353, 250, 243}) {
            CPersonData* friendOf = GetPersonByKey(key);
            if (IsValidData(friendOf) && friendOf->GetLoyaltyTo(force) <= 80) {
                friendOf->AddLoyaltyTo(3, force);
            }
        }
        CSearchEvent::OnEnd();
    }

private:
    CPersonData* hermit_;
};

// Event 32: the physician (p498) is met, which opens his treatment.
class CPhysicianEvent : public CSearchEvent {
public:
    CPhysicianEvent(CProcess* parent, int32_t id, CPersonData* actor, CChiikiBuildingData* target)
        : CSearchEvent(parent, id, actor, target), physician_(GetPersonByKey(498)) {}
    int IsAvailable() override {
        return PassesCommonTest() && !GetActorForce()->TestFlagBit16To30(kPhysicianMet) &&
               IsTargetNumber(65) && Chance(Ability(kPolitics), 3) &&
               GetActorForce()->GetStanding() > 50 && IsUnattached(physician_);
    }
    int OnStep() override {
        ShowMeeting(physician_, GetActor(), GetTarget());
        Speak(physician_, {7769, {physician_}}, kSuccessSound);
        return 0;
    }
    void OnEnd() override {
        GetActorForce()->SetFlagBit16To30(kPhysicianMet, true);
        CSearchEvent::OnEnd();
    }

private:
    CPersonData* physician_;
};

// Event 33: the holder of a relic hands it over.
class CRelicGiftEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        const RelicHolder* row = RelicHolderAt(PlaceNumber());
        if (!PassesCommonTest() || row == nullptr || !Chance(Ability(kPolitics), 6) ||
            BaseStanding() <= 75) {
            return 0;
        }
        const CPersonData* holder = GetPersonByKey(row->holderKey);
        return IsValidData(holder) && holder->HasItemIndex(row->item) && IsUnattached(holder);
    }
    int OnStep() override {
        const RelicHolder* row = RelicHolderAt(PlaceNumber());
        CPersonData* holder = GetPersonByKey(row->holderKey);
        CPersonData* actor = GetActor();
        relic_ = GetItemData(row->item);
        ShowMeeting(holder, actor, GetTarget());
        Speak(holder, {7770, {holder}}, kMessagePosition);
        Narrate({7084, {actor}, {}, {relic_->Name()}}, kGainSound);
        return 0;
    }
    void OnEnd() override {
        GetActor()->TakeItem(relic_, false);
        CSearchEvent::OnEnd();
    }

private:
    CItemData* relic_ = nullptr;
};

// Event 34: one of four sages teaches a tactic.
class CSageEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        site_ = SageSiteAt(PlaceNumber());
        if (!PassesCommonTest() || site_ == kNoSage || !Chance(Ability(kPolitics), 8) ||
            BaseStanding() <= 50 || GetActorForce()->GetStanding() >= 1000) {
            return 0;
        }
        return IsSageAvailable() && PickLesson(SageOf(site_).lesson) != kNoTacticToTeach;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* sage = GetPersonByKey(SageOf(site_).personKey);
        ShowMeeting(sage, actor, GetTarget());
        Speak(sage, {7771, {sage, actor}}, kMessagePosition);
        ShowLesson(SageOf(site_).lesson);
        return 0;
    }
    void OnEnd() override {
        LearnLesson(SageOf(site_).lesson);
        CSearchEvent::OnEnd();
    }

private:
    bool IsSageAvailable() const {
        if (!IsLiving(GetPersonByKey(SageOf(site_).personKey))) {
            return false;
        }
        switch (site_) {
            case 0:
            case 1: {
                const CPersonData* ruler = ActorForceRuler();
                return ruler != nullptr &&
                       (ruler == GetPersonByKey(63) || ruler == GetPersonByKey(64)) &&
                       IsGameFlagSet(12) && IsStartDateOnOrAfter(200, 1, 1);
            }
            case 3:
                return IsStartDateOnOrAfter(208, 1, 1) ||
                       GetActorForce()->TestFlagBit16To30(kStudyJourneyMade);
            default:
                return true;
        }
    }

    int site_ = kNoSage;
};

// Event 36: the healer (p497) heals every wounded person of the ruler.
class CHealerEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        if (!IsPlaceOfForce() || !Chance(Ability(kWar), 6) || !PassesCommonTest()) {
            return 0;
        }
        CKeldDataList wounded;
        return GetActorForce()->CollectRulerPersons(wounded, CPersonList::IsInjuredAlive) > 0 &&
               IsLiving(GetPersonByKey(kHealerKey)) && !IsActorKey(60);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* healer = GetPersonByKey(kHealerKey);
        Narrate({7772, {actor, GetTarget()}}, kMessagePosition);
        Speak(healer, {7773, {healer, actor}}, kMessagePosition);
        Narrate({7774, {actor}}, kMessagePosition);
        Speak(healer, {7775, {healer, actor}}, kMessagePosition);
        Narrate({7776, {GetActorForce()}}, kGainSound);
        return 0;
    }
    void OnEnd() override {
        CKeldDataList wounded;
        GetActorForce()->CollectRulerPersons(wounded, CPersonList::IsInjuredAlive);
        for (CGameData* record : wounded) {
            static_cast<CPersonData*>(record)->SetInjury(0, true);
        }
        CSearchEvent::OnEnd();
    }

private:
    static constexpr int kHealerKey = 497;
};

// Event 37: the physician's treatment, which restores the officer's grade.
class CTreatmentEvent : public CSearchEvent {
public:
    CTreatmentEvent(CProcess* parent, int32_t id, CPersonData* actor, CChiikiBuildingData* target)
        : CSearchEvent(parent, id, actor, target), physician_(GetPersonByKey(498)) {}
    int IsAvailable() override {
        return PassesCommonTest() && GetActorForce()->TestFlagBit16To30(kPhysicianMet) &&
               IsTargetNumber(34) && Chance(Ability(kIntelligence), 3) &&
               DirectForceHasFundsAbove(2500) && IsUnattached(physician_) &&
               GetScenarioInfo().scenarioKind != kFreeScenarioKind;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* elder = GetPersonByKey(666);
        CPersonData* pupil = GetPersonByKey(667);
        NarrateOverEventStill(17, {7777, {actor}}, kMessagePosition);
        Speak(elder, {7778}, kMessagePosition);
        Speak(pupil, {7779}, kMessagePosition);
        answer_ = Ask({7780, {actor}, {kFee}});
        if (answer_) {
            Speak(pupil, {7781, {pupil}}, kMessagePosition);
            Speak(elder, {7782, {elder, actor}}, kMessagePosition);
            Narrate({7081, {actor}}, kGainSound);
        } else {
            Speak(elder, {7783, {elder}}, kMessagePosition);
            Narrate({7784}, kLossSound);
        }
        return 0;
    }
    void OnEnd() override {
        if (answer_) {
            GetActor()->SetGrade(7);
            Pay(kFee);
        }
        CSearchEvent::OnEnd();
    }

private:
    static constexpr int kFee = 500;
    CPersonData* physician_;
    bool answer_ = false;
};

// Event 38: a wandering visitor, welcomed or put to the sword.
class CVisitorEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        if (!PassesCommonTest() || !Chance(Ability(kPolitics), 6)) {
            return 0;
        }
        site_ = VisitorSiteAt(PlaceNumber());
        return site_ != kNoVisitor && Visitor() != nullptr && BaseStanding() > 70 &&
               Health() != kHeavyWound;
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* visitor = Visitor();
        Narrate({7785, {actor, visitor, GetTarget()}}, kMessagePosition);
        Speak(visitor, {7786, {visitor, actor}}, kMessagePosition);
        row_ =
            AskChoice({FixedTextOf(FixedTextId::kAllow), FixedTextOf(FixedTextId::kCommandExecute)},
                      {7787, {visitor, actor}});
        if (row_ == 0) {
            Speak(visitor, {7788, {visitor, actor}}, kMessagePosition);
            ShowStandingUp();
            ShowLesson(VisitorOf(site_).lesson);
        } else {
            Speak(visitor, {7789, {visitor, actor}}, kMessagePosition);
            Speak(actor, {7790, {actor, visitor}}, kMessagePosition);
            ShowWounding();
            ShowStandingDown();
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0) {
            LearnLesson(VisitorOf(site_).lesson);
            RaiseStanding(3);
        } else {
            LowerStanding(2);
            Wound();
            GetActor()->SetGrade(1);
            // Looked up again: the flag below is still clear, so this is the
            // visitor the scene showed.
            if (CPersonData* visitor = Visitor()) {
                RemoveVisitor(visitor);
            }
        }
        GetActorForce()->SetFlagBit16To30(kFirstVisitorFlag + site_, true);
        CSearchEvent::OnEnd();
    }

private:
    // The visitor leaves the game. One who serves a realm or is held by one
    // dies instead, so that his realm passes on its rule, its corps and his
    // unit as at any death: clearing his record would leave them led by an
    // empty person. An unattached visitor's relics are not lost with his
    // record: they come to lie where he stayed, as a dead man's do.
    static void RemoveVisitor(CPersonData* visitor) {
        if (visitor->IsServing() || visitor->GetStatus() == CPersonData::kStatusCaptive) {
            visitor->Die(true, false, false);
            return;
        }
        visitor->DropAllItems(false);
        visitor->Vacate();
    }

    // The site's visitor while he has not come to this force and lives.
    CPersonData* Visitor() const {
        if (GetActorForce()->TestFlagBit16To30(kFirstVisitorFlag + site_)) {
            return nullptr;
        }
        CPersonData* person = GetPersonByKey(VisitorOf(site_).personKey);
        return IsLiving(person) ? person : nullptr;
    }

    int site_ = kNoVisitor;
    int row_ = 0;
};

// Events 39 and 40: the wanderer p500 sells a relic (item 76) and later asks
// it back for a lesson.
class CWandererRelicEvent : public CSearchEvent {
public:
    CWandererRelicEvent(CProcess* parent, int32_t id, CPersonData* actor,
                        CChiikiBuildingData* target)
        : CSearchEvent(parent, id, actor, target), wanderer_(GetPersonByKey(500)) {}

protected:
    static constexpr int kRelic = 76;
    static constexpr int kPlace = 172;
    CPersonData* wanderer_;
    int row_ = 1;
};

class CRelicSaleEvent : public CWandererRelicEvent {
public:
    using CWandererRelicEvent::CWandererRelicEvent;
    int IsAvailable() override {
        return PassesCommonTest() && IsTargetNumber(kPlace) && Chance(Ability(kLeadership), 3) &&
               DirectForceHasFundsAbove(1500) && IsUnattached(wanderer_) &&
               wanderer_->HasItemIndex(kRelic);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        Narrate({7791, {actor}}, kMessagePosition);
        Speak(wanderer_, {7792, {wanderer_}, {kPrice}}, kMessagePosition);
        row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kRefuse)},
                         {7907, {}, {kPrice}});
        if (row_ == 0) {
            Speak(wanderer_, {7793, {wanderer_}}, kMessagePosition);
            Narrate({7794, {actor}, {kPrice}}, kGainSound);
        } else {
            Speak(wanderer_, {7795, {wanderer_}}, kMessagePosition);
            Narrate({7796, {actor}, {kRefusalFee}}, kLossSound);
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0) {
            GetActor()->TakeItem(GetItemData(kRelic), false);
            Pay(kPrice);
        } else {
            Pay(kRefusalFee);
        }
        CWandererRelicEvent::OnEnd();
    }

private:
    static constexpr int kPrice = 500;
    static constexpr int kRefusalFee = 100;
};

class CRelicReturnEvent : public CWandererRelicEvent {
public:
    using CWandererRelicEvent::CWandererRelicEvent;
    int IsAvailable() override {
        return PassesCommonTest() && IsTargetNumber(kPlace) && Chance(Ability(kLeadership), 6) &&
               IsUnattached(wanderer_) && PickLesson(kLesson) != kNoTacticToTeach &&
               GetActor()->HasItemIndex(kRelic);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        Narrate({7797, {actor, GetTarget()}}, kMessagePosition);
        Speak(wanderer_, {7798, {wanderer_}}, kMessagePosition);
        row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kRefuse)},
                         {7908});
        if (row_ == 0) {
            Speak(wanderer_, {7799, {wanderer_}}, kMessagePosition);
            Narrate({7800, {actor}}, kLossSound);
        } else {
            Speak(wanderer_, {7801, {wanderer_}}, kMessagePosition);
            ShowLesson(kLesson);
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0) {
            wanderer_->TakeItem(GetItemData(kRelic), false);
        } else {
            LearnLesson(kLesson);
        }
        CWandererRelicEvent::OnEnd();
    }

private:
    static constexpr TacticLesson kLesson = {26, 30, 29, 22, 41};
};

// Event 41: an intruder (p296), ignored or put to the sword.
class CIntruderEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        return PassesCommonTest() && IsPlaceOfForce() && Chance(Ability(kIntelligence), 30) &&
               BaseStanding() < 200 && Health() != kHeavyWound &&
               IsLiving(GetPersonByKey(kIntruderKey));
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* intruder = GetPersonByKey(kIntruderKey);
        Narrate({7802, {actor, GetTarget()}}, kMessagePosition);
        Speak(intruder, {7803, {actor, GetActorForce()}}, kMessagePosition);
        row_ = AskChoice(
            {FixedTextOf(FixedTextId::kIgnore), FixedTextOf(FixedTextId::kCommandExecute)}, {7909});
        if (row_ == 0) {
            Speak(intruder, {7804, {intruder}}, kMessagePosition);
            if (BaseAbility(kIntelligence) < 115) {
                RaisePersonAbility(actor, kIntelligence, 2);
            } else {
                ShowStandingUp();
            }
        } else {
            Speak(intruder, {7805, {intruder, actor}}, kMessagePosition);
            ShowWounding();
            ShowStandingDown();
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0 && BaseAbility(kIntelligence) > 114) {
            RaiseStanding(2);
        } else if (row_ == 1) {
            LowerStanding(2);
            Wound();
        }
        CSearchEvent::OnEnd();
    }

private:
    static constexpr int kIntruderKey = 296;
    int row_ = 0;
};

// Event 42: a wanderer (p296 or p500) asks a fee.
class CWandererFeeEvent : public CSearchEvent {
public:
    using CSearchEvent::CSearchEvent;
    int IsAvailable() override {
        return PassesCommonTest() && Chance(Ability(kIntelligence), 20) && BaseStanding() < 300 &&
               Health() != kHeavyWound && DirectForceHasFundsAbove(3000) &&
               (IsLiving(GetPersonByKey(296)) || IsLiving(GetPersonByKey(500)));
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        CPersonData* first = GetPersonByKey(296);
        CPersonData* second = GetPersonByKey(500);
        if (!IsLiving(second)) {
            visitor_ = first;
        } else if (!IsLiving(first)) {
            visitor_ = second;
        } else {
            visitor_ = Draw(2) == 1 ? first : second;
        }
        fee_ = FeeFor(Ability(kPolitics));
        Narrate({7806, {visitor_, actor, GetTarget()}}, kMessagePosition);
        Speak(visitor_, {7807, {visitor_, actor}, {fee_}}, kMessagePosition);
        row_ = AskChoice({FixedTextOf(FixedTextId::kPromise), FixedTextOf(FixedTextId::kSlay)},
                         {7910, {visitor_}, {fee_}});
        if (row_ == 0) {
            Speak(visitor_, {7810, {visitor_}}, kMessagePosition);
            ShowStandingUp();
        } else {
            Speak(visitor_, {7813, {visitor_}}, kMessagePosition);
            ShowWounding();
            ShowStandingDown();
        }
        return 0;
    }
    void OnEnd() override {
        if (row_ == 0) {
            RaiseStanding(2);
            Pay(fee_);
        } else {
            LowerStanding(2);
            Wound();
        }
        CSearchEvent::OnEnd();
    }

    // 200 less a hundred for each full hundred of politics.
    static int FeeFor(int politics) { return 200 - (politics / 100) * 100; }

private:
    CPersonData* visitor_ = nullptr;
    int fee_ = 0;
    int row_ = 0;
};

// Event 43: a journey of study with p569, offered once a game.
class CStudyWithSageEvent : public CSearchEvent {
public:
    CStudyWithSageEvent(CProcess* parent, int32_t id, CPersonData* actor,
                        CChiikiBuildingData* target)
        : CSearchEvent(parent, id, actor, target), sage_(GetPersonByKey(569)) {}
    int IsAvailable() override {
        if (!PassesCommonTest() || IsGameFlagSet(kFlag) || BaseAbility(kIntelligence) >= 115 ||
            BaseAbility(kPolitics) >= 115 || !IsTargetNumber(96) ||
            !Chance(Ability(kPolitics), 3) || IsCurrentDateOnOrBefore(194, 12, 30) ||
            IsCurrentDateOnOrAfter(208, 1, 1)) {
            return 0;
        }
        return GetActorForce()->GetStanding() > 300 && BaseStanding() < 1000 &&
               DirectForceHasFundsAbove(3000) && IsLiving(sage_);
    }
    int OnStep() override {
        CPersonData* actor = GetActor();
        Narrate({7816, {actor}}, kMessagePosition);
        answer_ = Ask({7817, {actor}, {kCost}});
        if (!answer_) {
            Narrate({7820}, kFailureSound);
            return 0;
        }
        Narrate({7818, {}, {kCost}}, kSuccessSound);
        Speak(sage_, {7819, {actor, sage_}}, kMessagePosition);
        ShowStandingUp();
        RaisePersonAbility(actor, kIntelligence, 2);
        if (ShowLesson(kLesson) == kNoTacticToTeach) {
            RaisePersonAbility(actor, kPolitics, 2);
        }
        return 0;
    }
    void OnEnd() override {
        SetGameFlag(kFlag, true);
        if (answer_) {
            GetActorForce()->SetFlagBit16To30(kStudyJourneyMade, true);
            RaiseStanding(2);
            LearnLesson(kLesson);
        }
        CSearchEvent::OnEnd();
    }

private:
    static constexpr int kFlag = 16;
    static constexpr int kCost = 1000;
    static constexpr TacticLesson kLesson = {10, 25, 22, 29, 41};
    CPersonData* sage_;
    bool answer_ = false;
};

}  // namespace

CStepProcess* CreateMeetingSearchEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                       CChiikiBuildingData* target) {
    switch (id) {
        case 31:
            return new CHermitEvent(parent, id, actor, target);
        case 32:
            return new CPhysicianEvent(parent, id, actor, target);
        case 33:
            return new CRelicGiftEvent(parent, id, actor, target);
        case 34:
            return new CSageEvent(parent, id, actor, target);
        case 36:
            return new CHealerEvent(parent, id, actor, target);
        case 37:
            return new CTreatmentEvent(parent, id, actor, target);
        case 38:
            return new CVisitorEvent(parent, id, actor, target);
        case 39:
            return new CRelicSaleEvent(parent, id, actor, target);
        case 40:
            return new CRelicReturnEvent(parent, id, actor, target);
        case 41:
            return new CIntruderEvent(parent, id, actor, target);
        case 42:
            return new CWandererFeeEvent(parent, id, actor, target);
        case 43:
            return new CStudyWithSageEvent(parent, id, actor, target);
        default:
            return nullptr;
    }
}
