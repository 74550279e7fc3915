#pragma once
// A search by an officer of a player's force for the search events' tests:
// the ruler (key 10) and his force 0 holding city 0, the searching officer
// (key 11) serving there, the merchant (key 671), and the searched place,
// owned by the force unless said otherwise. The number-entry dialog answers
// from a script and is recorded with the other calls.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/events/amount_entry_service.h"
#include "game/events/event_makers.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "tests/game/events/event_scene.h"

namespace eventtest {

class AmountEntryScript : public IAmountEntry {
public:
    explicit AmountEntryScript(fixtures::WorldRecorder& world) : world_(world) {}
    int RunCalcDlg(const char* /*caption*/, int minimum, int maximum, int initial,
                   int& value) override {
        world_.Note("RunCalcDlg", {}, {minimum, maximum, initial}, {});
        if (answers.empty()) {
            ADD_FAILURE() << "the amount dialog ran past its script";
            value = initial;
            return kDialogNotRun;
        }
        const auto [result, amount] = answers.front();
        answers.pop_front();
        value = amount;
        return result;
    }
    // End codes and amounts, one per run.
    std::deque<std::pair<int, int>> answers;

private:
    fixtures::WorldRecorder& world_;
    platform::ScopedService<IAmountEntry> scope_{*this};
};

struct SearchStage {
    explicit SearchStage(int placeNumber, bool owned = true, int area = -1) {
        ruler = scene.Person(10, CPersonData::kStatusRuler);
        force = scene.Force(0, ruler);
        force->SetPlayerControlled(true);
        force->SetBaseStanding(500);
        force->SetStanding(500);
        force->SetFunds(50000);
        force->SetFood(50000);
        actor = scene.Person(11);
        scene.Serve(actor, force);
        merchant = scene.Person(671, CPersonData::kStatusFree);
        place = scene.Place(placeNumber, owned ? force : nullptr, 9, 9, area);
    }
    // Force 1, a corps of the force holding city 1 with the funds, led by a
    // new commander (key 12) who becomes the searcher.
    CForceData* SearchFromCorps(int funds) {
        CPersonData* commander = scene.world.AddPerson(40, CPersonData::kStatusCommander);
        commander->SetKey(12);
        CForceData* corps = scene.world.AddForce(1, nullptr);
        corps->SetLeader(commander);
        corps->SetTopForce(force);
        corps->SetFunds(funds);
        CChiikiBuildingData* city = scene.Place(1, corps, 1, 0, 1);
        city->Garrison().AddOfficer(commander);
        actor = commander;
        return corps;
    }
    void SetAbility(int k, int value) {
        actor->SetBaseAbility(k, value);
        actor->RecalcAbilities();
    }
    // Makes and runs the event of the id for the search; true when it played.
    bool Run(int id) {
        return scene.Run(
            [this, id](CProcess* parent) { return CreateSearchEvent(parent, id, actor, place); });
    }
    std::vector<std::string> Script() const { return scene.Script(); }

    EventScene scene;
    AmountEntryScript amounts{scene.recorder};
    CPersonData* ruler;
    CForceData* force;
    CPersonData* actor;
    CPersonData* merchant;
    CChiikiBuildingData* place;
};

// Item record |index|, held by the person.
inline CItemData* GiveItem(CPersonData* person, int index) {
    CItemData* item = GetItemData(index);
    item->SetIndex(index);
    item->SetState(CItemData::kStateHeld);
    person->TakeItem(item, false);
    return item;
}

}  // namespace eventtest
