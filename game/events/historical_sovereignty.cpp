// The sovereignty events: the deaths of the first two sovereigns, the
// abdication to the force that holds the sovereign, a ruler proclaiming
// himself after the dynasty's end, and the promotions through the court.
#include "game/events/event_makers.h"

#include "game/events/event.h"
#include "game/events/event_screen.h"
#include "game/events/event_support.h"
#include "game/flow/process/diplomacy_scene.h"
#include "game/flow/turns/world_update_support.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_searches.h"

namespace {

constexpr int kSovereignStill = 23;
constexpr int kCourtMusic = 20;
constexpr int kAbdicationScene = 4;
constexpr int kPromotionScene = 5;
constexpr int kCourtSpeakerKey = 669;
constexpr int kFullStanding = 1000;

// Event 24 and 25: a sovereign of the dynasty dies in the quarter, by chance,
// in games that started while he lived.
class CSovereignDeathEvent : public CEvent {
public:
    // The scenario must have started before startYear-startMonth-01 and the
    // day must have reached year-month-01.
    CSovereignDeathEvent(CProcess* parent, int32_t id, int key, int startYear, int startMonth,
                         int year, int month, uint32_t message)
        : CEvent(parent, id),
          key_(key),
          startYear_(startYear),
          startMonth_(startMonth),
          year_(year),
          month_(month),
          message_(message) {}

    int IsAvailable() override {
        if (IsTutorialScenario() || IsGameFlagSet(0) ||
            IsStartDateOnOrAfter(startYear_, startMonth_, 1) ||
            !IsCurrentDateOnOrAfter(year_, month_, 1) || RollPercent(60, 11, 1)) {
            return 0;
        }
        sovereign_ = GetPersonByKey(key_);
        return sovereign_ != nullptr && sovereign_->GetStatus() != CPersonData::kStatusDead;
    }
    int OnStep() override {
        NarrateOverEventStill(kSovereignStill, {message_}, 2);
        return 0;
    }
    void OnEnd() override { sovereign_->DieQuietly(); }

private:
    int key_;
    int startYear_;
    int startMonth_;
    int year_;
    int month_;
    uint32_t message_;
    CPersonData* sovereign_ = nullptr;
};

// A top force of full standing at the second rank.
bool IsAtThresholdOfThrone(const CForceData* force) {
    return force->GetStanding() >= kFullStanding && force->GetKanshakuIndex() == 1;
}

// Plays the court's music around the diplomacy scene, then restores it.
void RunCourtScene(int form, CForceData* force, const WorldMessage& first,
                   CPersonData* firstSpeaker, const WorldMessage& second,
                   CPersonData* secondSpeaker) {
    IEventScreen& screen = EventScreen();
    const int previous = screen.ChangeBgm(kCourtMusic, true);
    DiplomacyScene().RunGaikouDlg(form, force, first, firstSpeaker, second, secondSpeaker);
    screen.ChangeBgm(previous, true);
}

// Event 20: the sovereign abdicates to the force that holds his city.
class CAbdicationEvent : public CEvent {
public:
    using CEvent::CEvent;

    int IsAvailable() override {
        if (IsTutorialScenario() || !IsHistoricalSetting() || IsGameFlagSet(0)) {
            return 0;
        }
        sovereign_ = GetKeyPerson();
        CCityData* city = GetKeyPersonsStationedCity();
        for (CForceData* force : TopForces()) {
            if (IsAtThresholdOfThrone(force) && IsValidData(city) && city->IsOfForceRuler(force)) {
                force_ = force;
                return 1;
            }
        }
        return 0;
    }
    int OnStep() override {
        CPersonData* ruler = force_->GetRuler();
        if (force_->IsPlayerForce()) {
            Narrate({9062, {force_, sovereign_}}, kMessagePosition);
            RunCourtScene(kAbdicationScene, force_, {9063, {force_, sovereign_}}, sovereign_,
                          {9064, {ruler, sovereign_}}, ruler);
        }
        if (force_->ChooseKokugou(nullptr) != 0) {
            NarrateOverEventStill(kSovereignStill, {9065, {force_, sovereign_}}, 2);
        }
        ShowRankChangeTexts(force_, ServingTest::kAnyServing);
        return 0;
    }
    void OnEnd() override {
        SetGameFlag(0, true);
        SetGameFlag(9, true);
        force_->SetKanshakuIndex(0);
        force_->RewardLoyaltyByRank();
        force_->AddBaseStanding(100);
        EventScreen().RefreshMainMap();
    }

private:
    CPersonData* sovereign_ = nullptr;
    CForceData* force_ = nullptr;
};

// Event 21: after the dynasty's end a ruler of full standing at the second
// rank proclaims himself. No flag: every later one may do the same.
class CProclamationEvent : public CEvent {
public:
    using CEvent::CEvent;

    int IsAvailable() override {
        if (IsTutorialScenario() || !IsHistoricalSetting() || !IsGameFlagSet(0)) {
            return 0;
        }
        for (CForceData* force : TopForces()) {
            if (IsAtThresholdOfThrone(force)) {
                force_ = force;
                return 1;
            }
        }
        return 0;
    }
    int OnStep() override {
        CPersonData* ruler = force_->GetRuler();
        if (force_->IsPlayerControlled()) {
            Narrate({9066, {force_}}, kMessagePosition);
            Speak(ruler, {9067, {ruler}}, kMessagePosition);
        }
        if (force_->ChooseKokugou(nullptr) != 0) {
            NarrateOverEventStill(kSovereignStill, {9068, {force_}}, 2);
        }
        ShowRankChangeTexts(force_, ServingTest::kAnyServing);
        return 0;
    }
    void OnEnd() override {
        force_->SetKanshakuIndex(0);
        force_->RewardLoyaltyByRank();
        EventScreen().RefreshMainMap();
    }

private:
    CForceData* force_ = nullptr;
};

// While the dynasty lasts the court promotes every force that is due, but
// never to the highest rank.
bool QualifiesAtCourt(const CForceData* force) {
    return force->IsInfoHidden() == 0 && !force->HasKokugou9() && force->GetKanshakuIndex() != 1 &&
           IsKanshakuPromotionDue(force);
}

// Events 22 (at court) and 23 (after the dynasty's end): each due force, in
// table order, rises one rank with its own texts. A force no longer due when
// its turn comes is skipped.
class CPromotionEvent : public CEvent {
public:
    using CEvent::CEvent;

    int IsAvailable() override {
        if (IsTutorialScenario() || IsGameFlagSet(0) != AfterDynasty()) {
            return 0;
        }
        for (CForceData* force : TopForces()) {
            if (Qualifies(force)) {
                return 1;
            }
        }
        return 0;
    }
    int OnStep() override {
        for (CForceData* force : TopForces()) {
            if (Qualifies(force)) {
                Promote(force);
            }
        }
        return 0;
    }

private:
    bool AfterDynasty() const { return GetEventId() == 23; }
    bool Qualifies(const CForceData* force) const {
        return AfterDynasty() ? IsKanshakuPromotionDue(force) : QualifiesAtCourt(force);
    }
    void Promote(CForceData* force) {
        force->SetKanshakuIndex(force->GetKanshakuIndex() - 1);
        CPersonData* ruler = force->GetRuler();
        if (AfterDynasty()) {
            if (force->IsPlayerControlled()) {
                Narrate({9072, {force}}, kMessagePosition);
                Speak(ruler, {9073, {ruler, force}}, kMessagePosition);
            }
            Narrate({9074, {force}}, 2);
        } else {
            CPersonData* sovereign = GetKeyPerson();
            if (force->IsPlayerControlled()) {
                Narrate({9069, {force, sovereign}}, kMessagePosition);
                CPersonData* speaker = GetPersonByKey(kCourtSpeakerKey);
                RunCourtScene(kPromotionScene, force, {9070, {speaker, force}}, speaker,
                              {9142, {ruler, sovereign}}, ruler);
            }
            Narrate({9071, {force}}, 2);
        }
        ShowRankChangeTexts(force, ServingTest::kAnyServing);
        force->RewardLoyaltyByRank();
        force->AddBaseStanding(10);
    }
};

}  // namespace

CStepProcess* CreateSovereigntyEvent(CProcess* parent, int32_t id) {
    switch (id) {
        case 20:
            return new CAbdicationEvent(parent, id);
        case 21:
            return new CProclamationEvent(parent, id);
        case 22:
        case 23:
            return new CPromotionEvent(parent, id);
        case 24:
            return new CSovereignDeathEvent(parent, id, 563, 189, 4, 189, 4, 9075);
        case 25:
            return new CSovereignDeathEvent(parent, id, 564, 189, 8, 197, 4, 9076);
        default:
            return nullptr;
    }
}
