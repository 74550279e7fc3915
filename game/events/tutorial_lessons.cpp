// Tutorials 0 to 2 (events 67 to 69): the first lesson, the growth of a
// city and the strength of its garrison.
#include "game/events/tutorial_event.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_searches.h"

namespace {

// The growth and garrison goals of the later lessons are read from the record of this city, and
// each lesson scrolls to it before its first narration.
constexpr int kTutorialCity = 28;

// Validity is tested before the record is used, so an invalid person simply counts as not in the
// force. The force itself is not tested here.
bool InForce(const CPersonData* person, const CForceData* force) {
    return IsValidData(person) && person->BelongsToForce(force);
}

// The abort checks use this as the validity test for person 36 too, which is why they have no
// separate IsValidData for that record.
bool IsRuler(const CPersonData* person) {
    return IsValidData(person) && person->GetStatus() == CPersonData::kStatusRuler;
}

// A lesson without a goal to measure. Step 0 introduces, step 1 teaches and parks the counter at
// 2, and the player's command phases carry it on from there to the success step 4. Step 5 is the
// failure ending, entered only from the abort check.
class CTutorial0 : public CTutorialEvent {
public:
    CTutorial0(CProcess* parent, int32_t id)
        : CTutorialEvent(parent, id),
          p36_(GetPersonByKey(36)),
          p2_(GetPersonByKey(2)),
          p1_(GetPersonByKey(1)),
          city_(GetCityData(kTutorialCity)) {}

    const char* GetDebugName() override { return "Event Tutorial0"; }
    int IsAvailable() override { return IsTutorialGame(0) ? 1 : 0; }

    // More than a query: when person 1 or 2 no longer serves in the force of person 36, it also
    // shows the failure message. Invalid records, or a person 36 who is no ruler, end the lesson
    // without that message. The validity tests come first because the service tests work on those
    // records.
    int IsAborted() override {
        if (!IsValidData(p2_) || !IsValidData(p1_) || !IsValidData(city_) || !IsRuler(p36_)) {
            return 1;
        }
        if (!ServesInForceOf(p2_, p36_) || !ServesInForceOf(p1_, p36_)) {
            ShowFailureGone(p36_);
            return 1;
        }
        return 0;
    }

    int OnStep() override {
        // The check stands before the switch so that a failed lesson goes to its failure step
        // instead of playing whatever step was due.
        if (IsAborted() != 0) {
            JumpTo(5);
        }
        switch (step_) {
            case 0:
                return Introduction();
            case 1:
                return Lesson();
            case 2:
            // The waiting steps: the lesson does nothing here while the hints of the player's
            // command phases raise the counter, from 2 through 3 until step 4 ends the tutorial as
            // a success.
            case 3:
                return 0;
            case 4:
                return FinishTutorial(1);
            case 5:
                return FinishTutorial(0);
            default:
                return Over();
        }
    }

private:
    int Introduction() {
        ScrollToBuilding(city_);
        Narrate(9617);
        Narrate(9627);
        Narrate(9281);
        Say(p36_, 9287);
        Narrate(9283);
        Say(p36_, 9288);
        Narrate(9285);
        Say(p36_, 9289);
        Narrate(9286);
        return Advance();
    }

    // The counter moves on with the player's command phases, not here.
    int Lesson() {
        Narrate(9290);
        Narrate(9292);
        Say(p36_, 9301);
        Narrate(9293);
        Say(p36_, 9302);
        Narrate(9295);
        Say(p36_, 9303);
        Narrate(9299);
        Say(p36_, 9304);
        Narrate(9300);
        JumpTo(2);
        return 0;
    }

    CPersonData* p36_;
    CPersonData* p2_;
    CPersonData* p1_;
    CCityData* city_;
};

// Four goals in a row, one per step: win person 39, raise farming, raise two more city parameters,
// win person 9. Each goal method is run again on every visit to its step. kTutorialInstructed
// parts the visit that explains the goal from the later ones, which judge the progress and either
// advance, comment or ask again.
class CTutorial1 : public CTutorialEvent {
public:
    CTutorial1(CProcess* parent, int32_t id)
        : CTutorialEvent(parent, id),
          p36_(GetPersonByKey(36)),
          p39_(GetPersonByKey(39)),
          p1_(GetPersonByKey(1)),
          p9_(GetPersonByKey(9)),
          p20_(GetPersonByKey(20)),
          p121_(GetPersonByKey(121)),
          city_(GetCityData(kTutorialCity)) {}

    const char* GetDebugName() override { return "Event Tutorial1"; }
    int IsAvailable() override { return IsTutorialGame(1) ? 1 : 0; }

    int IsAborted() override {
        if (!IsValidData(p39_) || !IsValidData(p1_) || !IsValidData(city_) || !IsRuler(p36_)) {
            return 1;
        }
        // Winning person 39 is the goal of step 0, so his absence from the force counts as a loss
        // only from step 1 on. Without the step test the lesson would fail before it began.
        if (step_ >= 1 && !ServesInForceOf(p39_, p36_)) {
            ShowFailureLost(p36_);
            return 1;
        }
        if (!ServesInForceOf(p1_, p36_)) {
            ShowFailureGone(p36_);
            return 1;
        }
        return 0;
    }

    int OnStep() override {
        if (IsAborted() != 0) {
            JumpTo(5);
        }
        switch (step_) {
            case 0:
                return RecruitGuide();
            case 1:
                return RaiseFarming();
            case 2:
                return RaiseTradeAndRepairs();
            case 3:
                return RecruitOfficer();
            case 4:
                return FinishTutorial(1);
            case 5:
                return FinishTutorial(0);
            default:
                return 0;
        }
    }

private:
    int RecruitGuide() {
        // Set on every visit, before any branch, so the instruction fits the current step
        // whichever way the method returns.
        SetInstruction(9160);
        if (!TestFlag(kTutorialInstructed)) {
            ScrollToBuilding(city_);
            Narrate(9618);
            Narrate(9613);
            Narrate(9158);
            Say(p36_, 9161);
            Say(p39_, 9162);
            Say(p36_, 9163);
            return Instructed();
        }
        // The goal is judged only on visits after the instruction. Until person 39 is in the
        // tutorial force the step repeats its reminder and question and returns without advancing.
        if (InForce(p39_, GetTutorialForce())) {
            Narrate(9521);
            Say(p36_, 9164);
            Say(p39_, 9165);
            return Advance();
        }
        Say(p36_, 9166);
        Ask(9152);
        return 0;
    }

    // Reached at the first visit, the goal moves on without a word.
    int RaiseFarming() {
        SetInstruction(9169);
        const int value = city_->GetParam(50);
        // The goal is tested before the flag, unlike in the steps around this one. The closing
        // words are spoken only if the task was ever given.
        if (value >= 500) {
            if (TestFlag(kTutorialInstructed)) {
                Narrate(9522);
                Say(p36_, 9172);
                Say(p39_, 9173);
            }
            return Advance();
        }
        if (!TestFlag(kTutorialInstructed)) {
            Narrate(9167);
            Say(p36_, 9170);
            Say(p39_, 9171);
            return Instructed();
        }
        // Nearly there: 482 to 499 brings two encouraging lines and no question. A value of 490
        // lands here, while 481 falls through to AskAgain.
        if (value >= 482) {
            Say(p39_, 9176);
            Say(p1_, 9177);
        } else {
            Say(p39_, 9178);
            AskAgain();
        }
        return 0;
    }

    int RaiseTradeAndRepairs() {
        SetInstruction(9181);
        if (!TestFlag(kTutorialInstructed)) {
            Narrate(9179);
            Say(p36_, 9184);
            Say(p39_, 9185);
            return Instructed();
        }
        const int a = city_->GetParam(51);
        const int b = city_->GetParam(53);
        // Both parameters must reach 200 in the same visit. As the flag is tested first, a city
        // that already meets the goal still gets the instruction and advances on a later visit.
        if (a >= 200 && b >= 200) {
            Narrate(9523);
            Say(p36_, 9186);
            Say(p39_, 9187);
            return Advance();
        }
        if (a < 200 && b >= 200) {
            Say(p39_, 9188);
            Say(p36_, 9189);
            Narrate(9182);
        } else if (a >= 200) {
            Say(p39_, 9190);
            Say(p36_, 9191);
            Narrate(9183);
        } else if (a > 181 || b > 175) {
            Say(p39_, 9192);
        } else {
            Say(p39_, 9193);
            AskAgain();
        }
        return 0;
    }

    int RecruitOfficer() {
        SetInstruction(9208);
        CForceData* force = GetTutorialForce();
        // Person 9 is the goal itself and is tested before the flag, so the lesson also closes
        // when he joined before the task was given. Only the praise is left out then.
        if (InForce(p9_, force)) {
            if (TestFlag(kTutorialInstructed)) {
                Narrate(9524);
                Say(p36_, 9212);
                Say(p39_, 9213);
            }
            Narrate(9216);
            Say(p39_, 9622);
            return Over();
        }
        if (!TestFlag(kTutorialInstructed)) {
            Narrate(9206);
            Say(p36_, 9210);
            Say(p39_, 9211);
            return Instructed();
        }
        // Person 20 or 121 has joined but person 9 has not: the words now depend on whether person
        // 9 is free or still undiscovered. With another status the visit passes in silence.
        if (InForce(p20_, force) || InForce(p121_, force)) {
            // An invalid record is given the empty status, which matches neither branch below, so
            // GetStatus is not called on it.
            const int status = IsValidData(p9_) ? p9_->GetStatus() : CPersonData::kStatusEmpty;
            if (status == CPersonData::kStatusFree) {
                Narrate(9209);
            } else if (status == CPersonData::kStatusUndiscovered) {
                Say(p39_, 9214);
            }
        } else if (city_->GetParam(36) > 0) {
            Narrate(9209);
        } else {
            Say(p39_, 9215);
            AskAgain();
        }
        return 0;
    }

    CPersonData* p36_;
    CPersonData* p39_;
    CPersonData* p1_;
    CPersonData* p9_;
    CPersonData* p20_;
    CPersonData* p121_;
    CCityData* city_;
};

// Four goals on the strength of the city, in order: soldiers, morale, durability and the relation
// with a neighbouring force. It works by visits like the lesson before it, but also runs against a
// date, and passing that date leads to the same failure step as an abort.
class CTutorial2 : public CTutorialEvent {
public:
    CTutorial2(CProcess* parent, int32_t id)
        : CTutorialEvent(parent, id),
          p36_(GetPersonByKey(36)),
          force_(TopForceOf(p36_)),
          p39_(GetPersonByKey(39)),
          p1_(GetPersonByKey(1)),
          neighbour_(TopForceOf(GetPersonByKey(74))),
          city_(GetCityData(kTutorialCity)) {
        // The deadline that OnStep tests through IsDateReached on every pass, whatever the step.
        SetDate(207, 7, 1);
    }

    const char* GetDebugName() override { return "Event Tutorial2"; }
    // The conjunction binds tighter than the conditional, so both the tutorial game and a valid
    // force of person 36 are needed for a 1.
    int IsAvailable() override { return IsTutorialGame(2) && IsValidData(force_) ? 1 : 0; }

    int IsAborted() override {
        if (!IsValidData(p39_) || !IsValidData(city_) || !IsRuler(p36_)) {
            return 1;
        }
        if (!ServesInForceOf(p39_, p36_)) {
            ShowFailureLost(p36_);
            return 1;
        }
        return 0;
    }

    // An abort closes as a failure, like that of every other tutorial; the
    // deadline counts only while nothing aborted.
    int OnStep() override {
        if (IsAborted() != 0 || IsDateReached()) {
            JumpTo(5);
        }
        switch (step_) {
            case 0:
                return RaiseSoldiers();
            case 1:
                return TrainGarrison();
            case 2:
                return RepairWalls();
            case 3:
                return ImproveRelations();
            case 4:
                return FinishTutorial(1);
            case 5:
                return FinishTutorial(0);
            default:
                return 0;
        }
    }

private:
    int RaiseSoldiers() {
        SetInstruction(9196);
        // The first visit always explains the task, even if the city already has 18000 soldiers;
        // the count is read only afterwards.
        if (!TestFlag(kTutorialInstructed)) {
            ScrollToBuilding(city_);
            Narrate(9619);
            Narrate(9614);
            Narrate(9194);
            Say(p36_, 9197);
            Say(p39_, 9198);
            return Instructed();
        }
        const int soldiers = city_->GetSoldiers();
        if (soldiers >= 18000) {
            Narrate(9525);
            Say(p36_, 9199);
            Say(p39_, 9200);
            return Advance();
        }
        // From 11201 to 17999 the officers comment on the progress. At 11200 or fewer the player
        // is asked again.
        if (soldiers >= 11201) {
            Say(p39_, 9203);
            Say(p36_, 9204);
        } else {
            Say(p39_, 9205);
            AskAgain();
        }
        return 0;
    }

    // A garrison trained to the full at the first visit moves on at once.
    int TrainGarrison() {
        SetInstruction(9219);
        const int morale = city_->GetMorale();
        if (!TestFlag(kTutorialInstructed)) {
            // The first visit skips the task only at 100, while later visits accept 95. With a
            // morale of 97 the task is explained once and then passes on the next visit.
            if (morale >= 100) {
                return Advance();
            }
            Narrate(9217);
            Say(p36_, 9220);
            Say(p39_, 9221);
            return Instructed();
        }
        if (morale >= 95) {
            Narrate(9526);
            Say(p36_, 9222);
            Say(p39_, 9223);
            return Advance();
        }
        if (morale >= 80) {
            Say(p39_, 9224);
        } else {
            Say(p39_, 9225);
            AskAgain();
        }
        return 0;
    }

    int RepairWalls() {
        SetInstruction(9530);
        const int durability = city_->GetDurability();
        if (durability >= 500) {
            if (TestFlag(kTutorialInstructed)) {
                Narrate(9531);
                Say(p36_, 9534);
                Say(p39_, 9535);
            }
            return Advance();
        }
        if (!TestFlag(kTutorialInstructed)) {
            Narrate(9528);
            Say(p36_, 9532);
            Say(p39_, 9533);
            return Instructed();
        }
        // From 484 to 499 the walls are nearly done and nobody asks again; 483 still leads to the
        // question.
        if (durability >= 484) {
            Say(p39_, 9536);
            Say(p1_, 9537);
        } else {
            Say(p39_, 9538);
            AskAgain();
        }
        return 0;
    }

    int ImproveRelations() {
        SetInstruction(9389);
        if (!TestFlag(kTutorialInstructed)) {
            Narrate(9387);
            Say(p1_, 9390);
            Say(p39_, 9391);
            return Instructed();
        }
        // The neighbour is not part of the abort check, so its validity is tested at each use. An
        // invalid one can't meet the goal and ends in the plain reminder at the bottom.
        if (IsValidData(neighbour_) && neighbour_->GetRelationBandWith(force_) >= 4) {
            Narrate(9527);
            Say(p36_, 9392);
            Say(p39_, 9393);
            Narrate(9386);
            Say(p1_, 9623);
            return Over();
        }
        if (IsValidData(neighbour_) && neighbour_->GetRelationWith(force_) == 78) {
            Say(p39_, 9395);
            Ask(kTutorialContinueText);
        } else {
            Say(p39_, 9394);
        }
        return 0;
    }

    CPersonData* p36_;
    // Must stay declared after p36_: members are initialised in the order of declaration, and this
    // one is computed from p36_.
    CForceData* force_;
    CPersonData* p39_;
    CPersonData* p1_;
    CForceData* neighbour_;
    CCityData* city_;
};

}  // namespace

// Event ids 67, 68 and 69 stand for tutorials 0, 1 and 2. Any other id gives a null pointer, which
// the caller has to expect.
CStepProcess* CreateTutorialLesson(CProcess* parent, int32_t id) {
    switch (id) {
        case 67:
            return new CTutorial0(parent, id);
        case 68:
            return new CTutorial1(parent, id);
        case 69:
            return new CTutorial2(parent, id);
        default:
            return nullptr;
    }
}
