#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/flow/process/game_mode.h"
#include "game/flow/turns/play_process.h"
#include "game/flow/turns/world_updates.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/flow_stand_ins.h"
#include "tests/game/flow/recording_messages.h"
#include "tests/game/flow/world_update_scene.h"

namespace {

// The calendar on a turn that opens a year runs every group of world
// updates, each leaving a trace of its own: the coalition's end (per turn),
// a player's rebel leaving (monthly), the training offer (quarterly), a
// debut (yearly), and the turn's end clearing the acted mark that the
// training offer set.
class CalendarUpdates : public flowtest::WorldUpdateScene {
protected:
    static constexpr uint32_t kCoalitionEnds = 9129;
    static constexpr uint32_t kRebelLeaves = 6067;
    static constexpr uint32_t kTrainingOffer = 6154;
    static constexpr uint32_t kDebut = 6151;

    CalendarUpdates() {
        SetGameMode(kGameModeNone);
        realm_ = Realm(0, 0);
        realm_->SetPlayerControlled(true);
        home_ = City(kTrainingPlaces[2].city, realm_);
        Station(GetPersonData(0), home_);
        trainee_ = Person(10, kStatusOfficer);
        Station(trainee_, home_);
        flowtest::LoadTactic(kTrainingPlaces[2].tactic);
        CForceData* other = Realm(1, 1);
        Station(GetPersonData(1), City(5, other));

        CChiikiBuildingData* camp = world_.AddBuilding(60, realm_, 0, 10, 1, kGarrisonSoldiers);
        camp->SetCity(home_);
        CPersonData* rebel = Person(11, kStatusOfficer);
        Station(rebel, camp);
        rebel->SetAmbition(15);
        rebel->SetLoyaltyTo(0, realm_);

        child_ = Person(12, kStatusWaiting, 15);
        child_->SetParentNumber(10);
        child_->SetLocation(&GetCityData(5)->Garrison());
    }
    ~CalendarUpdates() override { SetGameMode(kGameModeNone); }

    // The calendar on the date, a year and more after the start, with a
    // coalition about to run out.
    void RunCalendarOn(int month, int day) {
        SetDate(kStartYear + 1, month, day);
        GetScenarioInfo().startDay = GetGameState().currentDay - 400;
        GetScenarioInfo().coalitionCounter = 1;
        child_->SetDebutYear(kStartYear + 1);
        messages_.yesNo = {true};
        messages_.personLists = {{kDialogConfirmed, {1}}};
        flowtest::Host host([](CProcess* parent) { return new CCalendarProcess(parent); });
        host.RunUntilBack();
        ASSERT_EQ(host.returns, 1);
    }

    // The traces in the order they were left.
    std::vector<uint32_t> Traces() const {
        std::vector<uint32_t> traces;
        for (uint32_t id : messages_.Ids()) {
            if (id == kCoalitionEnds || id == kRebelLeaves || id == kTrainingOffer ||
                id == kDebut) {
                traces.push_back(id);
            }
        }
        return traces;
    }

    CForceData* realm_ = nullptr;
    CCityData* home_ = nullptr;
    CPersonData* trainee_ = nullptr;
    CPersonData* child_ = nullptr;
    flowtest::RecordingMessages flowMessages_;
    platform::ScopedService<IFlowMessages> useFlowMessages_{flowMessages_};
    flowtest::FlowStandIns standIns_;
};

TEST_F(CalendarUpdates, TheFirstDayOfAYearRunsEveryGroupInOrder) {
    RunCalendarOn(1, 1);
    EXPECT_EQ(Traces(),
              (std::vector<uint32_t>{kCoalitionEnds, kRebelLeaves, kTrainingOffer, kDebut}));
    // The training offer marked the trainee as having acted; the turn's end
    // came after it.
    EXPECT_NE(trainee_->GetFlags() & CPersonData::kFlagInTraining, 0u);
    EXPECT_EQ(trainee_->GetFlags() & CPersonData::kFlagActed, 0u);
}

TEST_F(CalendarUpdates, AnotherDayRunsOnlyTheTurnsGroups) {
    RunCalendarOn(1, 11);
    EXPECT_EQ(Traces(), (std::vector<uint32_t>{kCoalitionEnds}));
    EXPECT_EQ(child_->GetStatus(), kStatusWaiting);
}

}  // namespace
