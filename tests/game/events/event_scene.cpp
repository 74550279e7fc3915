#include "tests/game/events/event_scene.h"

#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/city_data.h"
#include "game/world/kanshaku_data.h"
#include "game/world/record_lookup.h"
#include "game/world/unit_data.h"
#include "game/world/world_tables.h"

namespace eventtest {

EventScene::EventScene() {
    for (int i = 0; i < kKanshakuCount; ++i) {
        SetRank(i, 0, 100 * (kKanshakuCount - i));
    }
    SetDates(190, 1, 1, 200, 1, 1);
}

CPersonData* EventScene::Person(int key, int status) {
    CPersonData* person = world.AddPerson(nextPerson_++, status);
    person->SetKey(key);
    for (int k = 0; k < 4; ++k) {
        person->SetBaseAbility(k, 50);
    }
    person->RecalcAbilities();
    for (int i = 0; i < kForceCount; ++i) {
        person->SetLoyaltyByte(i, 50);
    }
    person->SetBondGroup(-1);
    // Of an age that neither dies of it nor waits to come of age.
    person->SetBirthYear(170);
    person->SetDebutFromBirth();
    return person;
}

CForceData* EventScene::Force(int i, CPersonData* ruler, int rank, int standing) {
    CForceData* force = world.AddForce(i, ruler);
    force->SetKanshakuIndex(rank);
    force->SetStanding(standing);
    force->SetKokugouIndex(-1);
    Place(i, force, i, 0, i % kAreaCount)->Garrison().AddOfficer(ruler);
    return force;
}

CChiikiBuildingData* EventScene::Place(int number, CForceData* force, int x, int y, int area) {
    CChiikiBuildingData* place = world.AddBuilding(number, force, 0, x, y, 1000);
    if (number < kCityCount) {
        auto* city = static_cast<CCityData*>(place);
        city->SetCity(city);
        city->SetAreaIndex(area);
        if (force != nullptr) {
            force->AddCity(city);
        }
    }
    return place;
}

void EventScene::Serve(CPersonData* person, CForceData* force) {
    person->SetStatus(CPersonData::kStatusOfficer, nullptr);
    GetCityData(force->GetIndex())->Garrison().AddOfficer(person, false);
}

void EventScene::SetRank(int index, int loyalty, int standing) {
    std::vector<uint8_t> bytes(CKanshakuData::kScenarioRecordSize, 0);
    auto put16 = [&bytes](size_t at, int v) {
        bytes[at] = static_cast<uint8_t>(v & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    };
    put16(10, loyalty);
    put16(12, standing);
    CByteCursor cursor(bytes.data(), bytes.size());
    GetKanshakuData(index)->Load(cursor, index);
}

void EventScene::SetDates(int startYear, int startMonth, int startDay, int year, int month,
                          int day) {
    GetScenarioInfo().startDay = CGameState::DayOf(startYear, startMonth, startDay);
    GetGameState().currentDay = CGameState::DayOf(year, month, day);
}

void EventScene::SeedNextRoll(int percent, bool below) {
    SeedSoThat([percent, below] { return (rnd(100) < percent) == below; });
}

void EventScene::SeedSoThat(const std::function<bool()>& draws) {
    for (int seed = 1;; ++seed) {
        game_srand(seed);
        if (draws()) {
            game_srand(seed);
            return;
        }
    }
}

bool EventScene::Run(const flowtest::Host::Make& make) {
    flowtest::Host host(make);
    host.RunUntilBack();
    // An event that ran to its end hands its result to the root; one whose
    // trigger failed was dropped without handing anything back.
    return host.GetResultValue() == CStepProcess::kResultRanToEnd;
}

bool EventScene::PlayHistorical(int32_t id) {
    return Run([id](CProcess* parent) { return CreateHistoricalEvent(parent, id); });
}

std::vector<std::string> EventScene::Ops() const {
    std::vector<std::string> ops;
    for (const fixtures::WorldCall& call : recorder.calls) {
        ops.push_back(call.op);
    }
    return ops;
}

}  // namespace eventtest
