// Tutorial 5 (event 72): a whole campaign against the clock, its closing
// lines, and the two registered officers that reward a won campaign.
#include <iterator>

#include "game/events/tutorial_event.h"
#include "game/world/files/registered_files.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"

namespace {

constexpr int kCampaignCity = 11;
constexpr int kFirstClosingStep = 8;
constexpr int kLastClosingStep = 20;
constexpr uint32_t kExtensionQuestion = 9516;
constexpr int kTourokuFullCount = 99;

// The closing lines of steps 8 to 20: speaker key and message.
struct ClosingLine {
    int speakerKey;
    uint32_t text;
};
constexpr ClosingLine kClosingLines[] = {
    {168, 9503}, {166, 9504}, {7, 9505},   {24, 9506}, {76, 9507}, {78, 9508}, {37, 9509},
    {47, 9510},  {106, 9511}, {157, 9512}, {44, 9513}, {43, 9514}, {60, 9515},
};
static_assert(std::size(kClosingLines) == kLastClosingStep - kFirstClosingStep + 1);

struct RewardOfficer {
    int key;
    bool (*preset)(CTourokuPersonData* slot);
};
constexpr RewardOfficer kRewardOfficers[] = {
    {664, PresetTourokuPersonA},
    {665, PresetTourokuPersonB},
};

class CTutorial5 : public CTutorialEvent {
public:
    CTutorial5(CProcess* parent, int32_t id)
        : CTutorialEvent(parent, id),
          p60_(GetPersonByKey(60)),
          p43_(GetPersonByKey(43)),
          stepSpeakers_{GetPersonByKey(44), GetPersonByKey(157), GetPersonByKey(106)},
          p6_(GetPersonByKey(6)),
          city_(GetCityData(kCampaignCity)),
          force_(TopForceOf(p60_)) {
        if (TestFlag(kTutorialExtended)) {
            SetDate(199, 6, 1);
        } else {
            SetDate(198, 12, 1);
        }
    }

    const char* GetDebugName() override { return "Event Tutorial5"; }
    int IsAvailable() override { return IsTutorialGame(5) ? 1 : 0; }

    int IsAborted() override {
        if (!IsValidData(force_) || !IsValidData(p60_) ||
            p60_->GetStatus() != CPersonData::kStatusRuler) {
            return 1;
        }
        if (!IsValidData(p43_) || !p43_->IsServing() || !force_->IsRulerOf(p43_)) {
            Say(p60_, 9518);
            return 1;
        }
        return 0;
    }

    // Taking the city wins even after an abort; an abort fails the tutorial,
    // which closes at once.
    int OnStep() override {
        if (IsValidData(city_) && IsValidData(force_) && city_->IsOfForceRuler(force_)) {
            JumpTo(7);
        } else if (IsAborted() != 0) {
            JumpTo(5);
        } else if (IsDateReached() && !Extend()) {
            JumpTo(6);
        }
        if (step_ >= kFirstClosingStep) {
            return ClosingLineStep();
        }
        switch (step_) {
            case 0:
                return Opening();
            case 1:
            case 2:
            case 3:
                return Advice();
            case 4:
                return Buildings();
            case 5:
                return FinishTutorial(0);
            case 6:
                return FinishTutorial(1);
            case 7:
                return Victory();
            default:
                return 0;
        }
    }

private:
    // The deadline moves once, when the player asks for more time.
    bool Extend() {
        if (TestFlag(kTutorialExtended) || !AskYesNoMessage(kExtensionQuestion)) {
            return false;
        }
        SetFlag(kTutorialExtended);
        SetDate(199, 6, 1);
        return true;
    }

    // The person, or p43 when he is not of the player's force.
    CPersonData* SpeakerOr43(CPersonData* person) const {
        return IsValidData(person) && force_->IsRulerOf(person) ? person : p43_;
    }

    int Opening() {
        SetInstruction(9435);
        if (TestFlag(kTutorialInstructed)) {
            return Advance();
        }
        ScrollToBuilding(city_);
        Narrate(9433);
        Say(p60_, 9436);
        Say(p43_, 9437);
        return Instructed();
    }

    int Advice() {
        if (TestFlag(kTutorialInstructed)) {
            return Advance();
        }
        SetFlag(kTutorialInstructed);
        const int i = step_ - 1;
        Say(SpeakerOr43(stepSpeakers_[i]), 9438 + static_cast<uint32_t>(i));
        return 0;
    }

    int Buildings() {
        if (TestFlag(kTutorialInstructed) || HoldsFinishedBuildingOfCity()) {
            MoveCounterTo(kFirstClosingStep);
            return 1;
        }
        SetFlag(kTutorialInstructed);
        Say(SpeakerOr43(p6_), 9441);
        return 0;
    }

    bool HoldsFinishedBuildingOfCity() const {
        CKeldDataList buildings;
        force_->CollectRulerBuildings(buildings);
        for (CGameData* record : buildings) {
            if (static_cast<const CChiikiBuildingData*>(record)->GetCity() == city_) {
                return true;
            }
        }
        return false;
    }

    int ClosingLineStep() {
        if (step_ > kLastClosingStep) {
            return 0;
        }
        const ClosingLine& line = kClosingLines[step_ - kFirstClosingStep];
        CPersonData* speaker = GetPersonByKey(line.speakerKey);
        if (!IsValidData(speaker) || !speaker->IsServing() || !force_->IsRulerOf(speaker)) {
            speaker = p43_;
        }
        Say(speaker, line.text);
        ++step_;
        GetGameState().CountEvent();
        return 0;
    }

    int Victory() {
        Narrate(9442);
        // A file that is there but cannot be read gives no reward: writing
        // the table back would replace the player's officers with nothing.
        if (LoadTourokuPersonFile() == TourokuFileLoad::kUnreadable) {
            return Over();
        }
        if (TestFlag(kTutorialExtended) || IsTourokuKeyInUse(664) || IsTourokuKeyInUse(665)) {
            return Over();
        }
        if (CountUsedTourokuPersons() >= kTourokuFullCount) {
            Narrate(9443);
            return Over();
        }
        int given = 0;
        for (const RewardOfficer& officer : kRewardOfficers) {
            CTourokuPersonData* slot = FindFreeTourokuPersonData();
            if (slot == nullptr || !officer.preset(slot)) {
                continue;
            }
            CPersonData* person = slot->GetPersonRecord();
            if (person == nullptr) {
                continue;
            }
            slot->ApplyToPersonSlot();
            person->SetStatus(CPersonData::kStatusWaiting, nullptr);
            person->RecalcAbilities();
            ++given;
        }
        // The reward is told only when an officer was given, and the file
        // is left as it is when none was.
        if (given == 0) {
            return Over();
        }
        Narrate(9517);
        // The save writes atomically; a file it could not write keeps the
        // officers the player had, and the lost reward is reported.
        if (!SaveTourokuPersonFile()) {
            platform::ReportWarning("tutorial", "the rewarded officers could not be saved");
        }
        return Over();
    }

    CPersonData* p60_;
    CPersonData* p43_;
    CPersonData* stepSpeakers_[3];
    CPersonData* p6_;
    CCityData* city_;
    CForceData* force_;
};

}  // namespace

CStepProcess* CreateTutorialFinal(CProcess* parent, int32_t id) {
    return id == 72 ? new CTutorial5(parent, id) : nullptr;
}
