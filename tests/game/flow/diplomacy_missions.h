#pragma once
// The scene of the diplomacy missions' tests: the three realms of
// DiplomacyWorld, A's envoy ready to set out, the talks, the messages and the
// map screen recorded; helpers to build the realms anew, issue each mission,
// let its party arrive with a chosen roll and bring it home.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/execution/diplomacy.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/order_data.h"
#include "tests/fixtures/world_recorder.h"
#include "tests/game/flow/diplomacy_scene_recorder.h"
#include "tests/game/flow/diplomacy_world.h"
#include "tests/game/flow/flow_host.h"
#include "tests/game/flow/map_screen_recorder.h"

namespace flowtest {

// Pre-drawn rolls that a computer's answer refuses and accepts.
inline constexpr int kRefusingRoll = 99;
inline constexpr int kAcceptingRoll = 0;

// Runs the process made by `make` under a host until control is back.
inline int RunDiplomacyProcess(const Host::Make& make) {
    Host host(make);
    host.RunUntilBack();
    return host.returns;
}

// Every unit record is in use: no party can be formed.
inline void UseEveryUnitRecord() {
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitData* unit = GetUnitData(i);
        unit->SetIndex(i);
        unit->SetState(kUnitNormal);
    }
}

// The person was let go home: serving his realm again, he travels as a
// one-person party to one of its buildings.
inline void ExpectSentHome(const CPersonData* person, const CForceData* realm) {
    EXPECT_EQ(person->GetStatus(), kStatusOfficer);
    EXPECT_EQ(person->GetTopForce(), realm);
    const CUnitData* party = person->GetLocation();
    ASSERT_NE(party, nullptr);
    EXPECT_NE(party->GetFlags() & CUnitData::kFlagMission, 0u);
    EXPECT_EQ(party->GetOrderType(), kRecallCode);
    ASSERT_NE(party->GetHome(), nullptr);
    EXPECT_EQ(party->GetHome()->GetTopForce(), realm);
}

// A's envoy (officer 3 of city 0) goes to B's ruler; the talks are recorded.
class DiplomacyMissions : public ::testing::Test {
public:
    DiplomacyMissions() { StartDay(); }

    // The three realms built anew (the whole world is reset), as the test
    // began.
    void Rebuild() {
        w = DiplomacyWorld();
        StartDay();
    }
    // A's envoy may set out again, as on a new turn.
    void ReadyEnvoy() { w.envoy->SetFlagMask(CPersonData::kFlagActed, false); }

    // Issues the mission made by `make`; the party formed, or null.
    template <class Make>
    CUnitData* Issue(Make make) {
        CUnitData* slot = FindFreeUnitData();
        RunDiplomacyProcess([&](CProcess* parent) -> CProcess* { return make(parent); });
        return slot != nullptr && slot->IsValid() ? slot : nullptr;
    }
    // The party has arrived and its roll is r: the mission is carried out.
    template <class P>
    void Arrive(CUnitData* party, int r) {
        party->SetDaysToArrival(0);
        party->SetOrderValue(r);
        RunDiplomacyProcess(
            [party](CProcess* parent) { return new P(parent, party, kCommandModeStaged); });
    }
    // The party walks home and merges there.
    void ComeHome(CUnitData* party) {
        ASSERT_EQ(party->GetOrderType(), kRecallCode);
        party->SetDaysToArrival(0);
        RunDiplomacyProcess([party](CProcess* parent) {
            return new CRecallProcess(parent, party, kCommandModeStaged);
        });
    }
    // A gift of the goods to B; a request to B for an alliance against X's
    // city.
    CUnitData* IssueGift(int gold, int food, CItemData* item) {
        CGoodsBundle goods;
        goods.Set(gold, food, 0, item);
        return Issue(
            [&](CProcess* parent) { return new CZouteiProcess(parent, envoys, w.b, goods); });
    }
    CUnitData* IssueRequest() {
        return Issue(
            [&](CProcess* parent) { return new CYouseiProcess(parent, envoys, w.b, w.cityX); });
    }
    // B is asked to give back the prisoner; B is urged to submit.
    CUnitData* IssueReturn(CPersonData* prisoner) {
        return Issue(
            [&](CProcess* parent) { return new CHenkanProcess(parent, envoys, w.b, prisoner); });
    }
    CUnitData* IssueSurrender() {
        return Issue([&](CProcess* parent) { return new CKankokuProcess(parent, envoys, w.b); });
    }
    // The message ids of the recorded calls of one operation.
    std::vector<uint32_t> IdsOf(const std::string& op) const {
        std::vector<uint32_t> ids;
        for (const fixtures::WorldCall& call : messages.CallsOf(op)) {
            ids.push_back(call.id);
        }
        return ids;
    }

    DiplomacyWorld w;
    fixtures::WorldRecorder messages;
    MapScreenRecorder screen;
    DiplomacySceneRecorder talks{messages};
    CPersonList envoys;

private:
    // The first day of year 200, A's envoy ready to set out.
    void StartDay() {
        GetGameState().currentDay = CGameState::DayOf(200, 1, 1);
        envoys.RemoveAll();
        envoys.AddTail(w.envoy);
    }
};

}  // namespace flowtest
