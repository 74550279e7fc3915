#pragma once
// A player's command phase on the strategic map: a 40 x 40 map with two
// realms far apart (realm 0, the player's, in city 0 at (5, 5); realm 1 in
// city 1 at (30, 30)), each ruler in his city's garrison; a message engine
// that writes "M<id>" and the indexes of its records, a message API that
// notes what it shows, and a document that keeps a modified flag. A root
// probe links the phase at its first step. Tests drive the modal dialogs
// the phase runs with an ordertest::OrderScript.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "commands/phase/command_phase.h"
#include "commands/sorties/order_shingun_dlg.h"
#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "game/flow/process/game_mode.h"
#include "game/messages/message_engine.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_snapshots.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/game/flow/probe.h"
#include "tests/game/flow/recording_messages.h"
#include "tests/map/main_map_fixture.h"

namespace commandstest {

class NumberedMessages : public IMessageEngines {
public:
    std::string Format(const char* const*, const int*, std::uint32_t id, int count,
                       const CGameData* const* records) override {
        // Appended: "M" + std::to_string(id) inserts in front, which GCC's
        // optimiser takes for a copy past any object and warns of.
        std::string text = std::string("M").append(std::to_string(id));
        for (int i = 0; i < count && records != nullptr && records[i] != nullptr; ++i) {
            text.append(" ").append(std::to_string(records[i]->GetIndex()));
        }
        return text;
    }
};

class ModifiedDocument : public maptest::ViewDocument {
public:
    bool IsGameModified() const override { return modified; }
    void SetGameModified(bool value) override { modified = value; }
    bool modified = false;
};

class PhaseTest : public maptest::MainMapTest {
protected:
    // The picture of the figures a click picks.
    static constexpr std::int32_t kPickPicture = 10972;
    // The view's point where the tests click an object on the map.
    static constexpr CIntPoint kMapClick{300, 200};

    PhaseTest() : MainMapTest(40) {}

    void SetUp() override {
        MainMapTest::SetUp();
        document.view = view_;
        SetActiveGameDocument(&document);
        CCommandPhase::ResetFirstTurnMarker();
        ruler = plain_->AddPerson(0, kStatusRuler);
        force = plain_->AddForce(0, ruler);
        home = plain_->AddBuilding(0, force, 0, 5, 5, 1000);
        home->Garrison().AddOfficer(ruler);
        otherRuler = plain_->AddPerson(1, kStatusRuler);
        other = plain_->AddForce(1, otherRuler);
        otherHome = plain_->AddBuilding(1, other, 0, 30, 30, 1000);
        otherHome->Garrison().AddOfficer(otherRuler);
        force->SetPlayerControlled(true);
    }
    void TearDown() override {
        root.reset();
        (void)TakeRequestedGameMode();
        CCommandPhase::ResetFirstTurnMarker();
        MainMapTest::TearDown();
        EXPECT_EQ(flowtest::g_live, 0);
    }

    // A new root whose first step links a phase of the force; runs until the
    // phase waits (or `limit` steps).
    CCommandPhase* StartPhase(CForceData* of, bool resumed, int limit = 10) {
        root.reset();
        phase = nullptr;
        root = std::make_unique<flowtest::Probe>(nullptr, "root");
        root->onStep = [this, of, resumed](flowtest::Probe& p) {
            if (p.steps == 1) {
                phase = new CCommandPhase(&p, of, resumed);
                p.SetNextProcess(phase, 1);
            }
        };
        for (int i = 0; i < limit; ++i) {
            root->Run();
            if (phase != nullptr && phase->GetState() == CCommandPhase::kStateWaiting) {
                break;
            }
        }
        return phase;
    }

    // The view's client point of a map pixel.
    CIntPoint Client(const CIntPoint& mapPixel) const {
        const DibRect view = view_->CVOWindow::GetViewRect();
        return CIntPoint(mapPixel.x - view.left, mapPixel.y - view.top);
    }

    // A figure of the object's display record that a click at the client
    // point picks, as the map draws one.
    void ShowPickable(CMapObjectData* object, const CIntPoint& client) {
        CKeldMapData* record = nullptr;
        int tag = 0;
        if (auto* unit = dynamic_cast<CUnitData*>(object)) {
            CKeldMapUnitData* shown = MapDisplayTable::GetUnitData(unit->GetIndex());
            LoadFromUnit(*shown, unit);
            record = shown;
            tag = IMapObjectDisplay::kUnitDisplay;
        } else {
            auto* building = static_cast<CChiikiBuildingData*>(object);
            CKeldMapBuildingData* shown = MapDisplayTable::GetBuildingData(building->GetIndex());
            LoadFromBuilding(*shown, building);
            record = shown;
            tag = IMapObjectDisplay::kBuildingDisplay;
        }
        auto* sprite = new CSprite;
        sprite->AddRef();
        AddPicture(kPickPicture, 8, 20, 20);
        ASSERT_TRUE(sprite->SetImage(kPickPicture));
        auto* figure = new CVisualObject;
        figure->SetSprite(sprite);
        const DibRect view = view_->CVOWindow::GetViewRect();
        figure->x_ = view.left + client.x - 10;
        figure->y_ = view.top + client.y - 10;
        figure->layer_ = 30000;
        figure->tag_ = tag;
        figure->userFlags_ = 0x200000;
        figure->userData_ = record;
        view_->GetMotionList()->Add(figure);
    }

    // A click of the target dialog on the object's figure, put at the view's
    // point kMapClick first, as SDL input.
    void ClickOnMap(COrderShingunDlg& dialog, CMapObjectData* object) {
        ShowPickable(object, kMapClick);
        platform::Point at{kMapClick.x, kMapClick.y};
        VwClientToScreen(dialog.GetSafeHwnd(), &at);
        ordertest::PushClickAt(at.x, at.y);
    }

    // Two clicks on the object in the target dialog: the first shows the
    // way, the second confirms. |seen| counts the dialog's runs.
    void PickOnMap(ordertest::OrderScript& script, CMapObjectData* object, int* seen = nullptr) {
        for (int i = 0; i < 2; ++i) {
            script.On<COrderShingunDlg>(i == 0 ? "show the way" : "confirm",
                                        [this, object, seen, i](COrderShingunDlg& d) {
                                            if (i == 0 && seen != nullptr) {
                                                ++*seen;
                                            }
                                            ClickOnMap(d, object);
                                            return true;
                                        });
        }
    }

    // Runs the root until control is back with it (at most three runs).
    void RunUntilBack() {
        for (int i = 0; i < 3 && root->steps < 2; ++i) {
            root->Run();
        }
    }

    // The narrations shown, as "text position style".
    std::vector<std::string> Narrations() const {
        std::vector<std::string> shown;
        for (const flowtest::MessageCall& call : flowMessages.calls) {
            if (call.op == "ShowNarration") {
                shown.push_back(call.text + " " + std::to_string(call.numbers[0]) + " " +
                                std::to_string(call.numbers[1]));
            }
        }
        return shown;
    }

    CIntPoint ScreenCentreOf(const CMapObjectData* object) const {
        return SquareToScreenCenter(object->GetSquare()->GetPoint());
    }

    NumberedMessages messages;
    platform::ScopedService<IMessageEngines> useMessages{messages};
    flowtest::RecordingMessages flowMessages;
    platform::ScopedService<IFlowMessages> useFlowMessages{flowMessages};
    ModifiedDocument document;
    CPersonData* ruler = nullptr;
    CForceData* force = nullptr;
    CChiikiBuildingData* home = nullptr;
    CPersonData* otherRuler = nullptr;
    CForceData* other = nullptr;
    CChiikiBuildingData* otherHome = nullptr;
    std::unique_ptr<flowtest::Probe> root;
    CCommandPhase* phase = nullptr;
};

}  // namespace commandstest
