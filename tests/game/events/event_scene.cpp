/*
 * Builds small game worlds for event tests, runs events in them and turns the recorded calls into
 * text that a test can compare. The constructor sets ranks and dates, then Person, Force and Place
 * add records; Serve relies on the city that Force has placed. Random outcomes are fixed by
 * seeding the global stream right before the operation under test, since a draw in between would
 * shift the result. Run and PlayHistorical drive a process until control is back, and Ops and
 * Script read the calls left in the recorder.
 */
#include "tests/game/events/event_scene.h"

#include <memory>
#include <string>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/city_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace eventtest {

// The standing asked falls as the index grows: with nine ranks, 900 for rank 0 down to 100 for
// rank 8.
EventScene::EventScene() {
    for (int i = 0; i < kKanshakuCount; ++i) {
        SetRank(i, 0, 100 * (kKanshakuCount - i));
    }
    SetDates(190, 1, 1, 200, 1, 1);
}

// The record's number comes from a running counter and has no tie to the key, so a test can choose
// its keys freely.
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
    // Derived from the birth year, so it has to follow SetBirthYear.
    person->SetDebutFromBirth();
    return person;
}

// The force's index is also the number of its city, which lets Serve find the garrison from the
// force alone.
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
    // Numbers below kCityCount are cities, and only for those does the cast hold. For other
    // buildings the area is ignored and the force's city list stays as it was.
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

// Fills a zeroed scenario record and passes it through the record's own Load. The values are
// stored low byte first: a standing of 500 (0x01F4) puts F4 at offset 12 and 01 at offset 13.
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

// The condition makes a single draw, so just the first rnd(100) after the seeding is controlled.
void EventScene::SeedNextRoll(int percent, bool below) {
    SeedSoThat([percent, below] { return (rnd(100) < percent) == below; });
}

// Seeds are tried from 1 upwards without a limit, so some seed must satisfy `draws`; a condition
// that none can meet would keep the test from ending.
void EventScene::SeedSoThat(const std::function<bool()>& draws) {
    for (int seed = 1;; ++seed) {
        game_srand(seed);
        if (draws()) {
            // The trial has used up draws, so the same seed is set again for the operation to
            // repeat them from the start.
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

namespace {

// The list id appears only when it is not 0, and the music only when it is not the default style.
// Id 7139 with list 9730, sound 5 and default music gives "7139|9730/5".
std::string Text(const fixtures::WorldCall& call, int sound, int music) {
    std::string line = std::to_string(call.id);
    if (call.listId != 0) {
        line.append("|").append(std::to_string(call.listId));
    }
    line.append("/").append(std::to_string(sound));
    if (music != kDefaultStyle) {
        line.append("/music ").append(std::to_string(music));
    }
    return line;
}

// The positions read from `values` must match the order in which the recorders note them. Face A
// and the item note {sound, music} and are read from v[0] and v[1]; the still and face B forms
// have their sound in v[1] and music in v[2].
std::string ScriptLine(const fixtures::WorldCall& call) {
    const std::vector<int>& v = call.values;
    const std::string& op = call.op;
    if (op == "ShowNarration") {
        return Text(call, v[0], v[1]);
    }
    if (op == "ShowNarrationOrQueue") {
        return Text(call, v[1], v[2]);
    }
    if (op == "ShowPersonMessage") {
        // Passing the default style keeps the music part out of the line.
        return "said " + Text(call, v[0], kDefaultStyle);
    }
    if (op == "ShowStillNarrationEventStill") {
        return "still " + std::to_string(v[0]) + " " + Text(call, v[1], v[2]);
    }
    if (op == "ShowStillNarrationFaceB") {
        return "face " + Text(call, v[1], v[2]);
    }
    if (op == "ShowStillNarrationFaceA") {
        return "face A " + Text(call, v[0], v[1]);
    }
    if (op == "ShowStillNarrationItem") {
        return "item " + Text(call, v[0], v[1]);
    }
    if (op == "PlayMovie") {
        return "movie " + std::to_string(v[0]);
    }
    if (op == "PlayMovieOrQueue") {
        return "movie or queue " + std::to_string(v[0]);
    }
    if (op == "ChangeBgm") {
        return "music " + std::to_string(v[0]);
    }
    if (op == "RunGaikouDlg") {
        return "scene " + std::to_string(v[0]) + " " + std::to_string(call.id) + "/" +
               std::to_string(v[1]);
    }
    if (op == "RefreshMainMap") {
        return "refresh";
    }
    if (op == "AskYesNo") {
        return "ask " + std::to_string(call.id);
    }
    if (op == "RunSelectDlg") {
        return "choose " + std::to_string(call.id);
    }
    if (op == "RunZaiyaTouyouDlg") {
        return "recruit dialog";
    }
    // An op without a form of its own still yields a line, so an unexpected call shows up in the
    // comparison instead of vanishing.
    return op + " " + std::to_string(call.id);
}

}  // namespace

std::vector<std::string> EventScene::Script() const {
    std::vector<std::string> lines;
    for (const fixtures::WorldCall& call : recorder.calls) {
        lines.push_back(ScriptLine(call));
    }
    return lines;
}

}  // namespace eventtest
