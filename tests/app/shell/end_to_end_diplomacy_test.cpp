// Diplomacy played end to end: the diplomacy commands of an own city's menu
// with an urge to surrender that sends the envoy, and a computer realm's
// urge to submit that the player refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/decisions/order_turn_dlg.h"
#include "commands/diplomacy/order_kankoku_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "game/messages/message_engine.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/user_data_paths.h"
#include "scenes/diplomacy/gaikou_dlg.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tools/demo_world/demo_saves.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace apptest {
namespace {

// The diplomacy group of an own city's menu: the gift, the request and the
// urge to surrender are open to the player from the first turn (the return
// of a captive waits for one of the realm's people taken in play: a
// scenario's captive belongs to no force), and an urge to surrender given
// through the menu sends the envoy on his way to the chosen force.
TEST_F(EndToEnd, TheDiplomacyCommandsAreOpenAndAnUrgeToSurrenderSendsTheEnvoy) {
    constexpr int kFirstDiplomacyCommand = kCommandMenuIdBase + 33;
    constexpr int kLastDiplomacyCommand = kCommandMenuIdBase + 36;
    constexpr int kSurrenderCommand = kLastDiplomacyCommand;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    std::vector<int> open;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city);
    AddCityCommand(player, city, kSurrenderCommand, [&open](const CMenuDlg& menu) {
        const CMenuDlg::BuiltEntry& group = *menu.GetBuiltEntry(menu.GetOpenSubmenu());
        for (const CMenuDlg::BuiltSubEntry& item : group.sub) {
            if (item.enabled != 0) {
                open.push_back(item.command);
            }
        }
    });
    // The force and the officer are picked from their lists.
    for (const int button :
         {COrderKankokuDlg::kForceButtonId, COrderKankokuDlg::kOfficerButtonId}) {
        const bool force = button == COrderKankokuDlg::kForceButtonId;
        player.Add(
            force ? "the surrender dialog" : "the force chosen",
            [force] {
                auto* dialog = Active<COrderKankokuDlg>();
                return dialog != nullptr && (force || dialog->GetForce() != nullptr);
            },
            [button] { Click(*Active<COrderKankokuDlg>(), button); });
        // A list of forces opens on its map; the player turns to the rows.
        player.Add(
            force ? "the forces' list" : "the officers' list",
            [] { return Active<CKeldListDlg>() != nullptr; },
            [] {
                CKeldListDlg& list = *Active<CKeldListDlg>();
                if (list.IsMapViewShown() != 0) {
                    Click(list, CKeldListDlg::kListId);
                }
            });
        player.Add(
            force ? "the forces' rows" : "the officers' rows",
            [] {
                CKeldListDlg* list = Active<CKeldListDlg>();
                return list != nullptr && list->IsMapViewShown() == 0;
            },
            [] { Click(*Active<CKeldListDlg>(), CGameListDlg::kFirstLineId); });
        // A pick of one ends with the click on its row; a list that marks
        // the row waits for its OK.
        player.Add(
            force ? "a force picked" : "an officer picked",
            [] {
                CKeldListDlg* list = Active<CKeldListDlg>();
                return (list != nullptr && list->GetRows().GetCounter(1) == 1) ||
                       Active<COrderKankokuDlg>() != nullptr;
            },
            [] {
                if (CKeldListDlg* list = Active<CKeldListDlg>()) {
                    Click(*list, CKeldListDlg::kOkId);
                }
            });
    }
    CForceData* target = nullptr;
    CPersonData* envoy = nullptr;
    player.Add(
        "the urge ready",
        [] {
            auto* dialog = Active<COrderKankokuDlg>();
            return dialog != nullptr && dialog->GetOfficer() != nullptr &&
                   dialog->IsItemEnabled(COrderDlg::kExecuteId) != 0;
        },
        [&] {
            auto& dialog = *Active<COrderKankokuDlg>();
            target = dialog.GetForce();
            envoy = dialog.GetOfficer();
            Click(dialog, COrderDlg::kExecuteId);
        });
    player.Add(
        "the envoy gone",
        [&] {
            return TurnWaitsOnTheMap() && envoy != nullptr &&
                   envoy->GetLocation() != city->GetUnit();
        },
        [&] {
            EXPECT_EQ(open, (std::vector<int>{kFirstDiplomacyCommand, kFirstDiplomacyCommand + 1,
                                              kLastDiplomacyCommand}))
                << "the gift, the request and the urge are open";
            const CUnitData* party = envoy->GetLocation();
            ASSERT_NE(party, nullptr);
            EXPECT_EQ(party->GetOrderType(), 36);
            EXPECT_EQ(party->GetOrderTargetId(), target->GetTypedId());
            EXPECT_NE(envoy->GetFlags() & CPersonData::kFlagActed, 0u);
            PushCloseBox();
        });
    AddCloseBox(player, "after the urge");

    PlayThrough(player);
    ExpectClosedWithTheQuestion();
}

// ---- A computer realm's envoy answered by the player ----

// The demo's saved game: its first scenario played as the sixth realm, its
// neighbour the fifth arranged to urge it, written as the demo data writes
// it. The player loads from the start menu that save of the realm's game
// started half a year before the scenario's date (envoys wait that long
// after a game's start), and ends the turn with "進行", reading on the
// narrations and the words of the talk with Enter. As the map plays the
// days, the fifth realm's envoy arrives and urges the realm to submit; the
// player refuses in the answer dialog: the refusal is narrated, the realm
// stands on its own, its terms with the fifth realm worse by the defiance,
// and the envoy goes home still the fifth realm's.
TEST_F(EndToEnd, ARealmsUrgeToSubmitIsRefusedInItsDialogAndTheRealmsTermsWorsen) {
    constexpr int kDefianceCost = 10;
    constexpr int kDefianceFreeTerms = 39;
    constexpr std::uint32_t kDefiedMessage = 6550;
    CForceData* realm = GetForceData(demo::kUrgedRealm);
    CForceData* urging = GetForceData(demo::kUrgingRealm);
    CPersonData* envoy = demo::SaveAnUrgeToSubmit(GetSaveSlotPath(kSlot), kNote);
    ASSERT_NE(envoy, nullptr);
    CForceData* const chosen = realm;
    const CPersonData* ruler = nullptr;
    int relation = -1;
    std::vector<std::string> narrated;
    probeClock_.readingsPerMs = 4;
    Player player;
    AddTitle(player);
    AddStartupLoad(player);
    player.Add("the loaded game half a year on", TurnWaitsOnTheMap, [&] {
        ASSERT_NE(chosen->IsPlayerForce(), 0);
        ASSERT_NE(chosen->IsNeighbourForce(urging), 0);
        EXPECT_EQ(GetGameState().currentDay - GetScenarioInfo().startDay, demo::kUrgeDaysBefore);
        ruler = chosen->GetRuler();
    });
    player.Meets(kNarrations);
    AddEndTurn(player, "before the envoy comes");
    // The envoy's talk plays in the realm's hall over the map playing the
    // days; the answer dialog comes in it.
    player.Add(
        "the envoy's talk",
        [&] {
            const auto* talk = Active<CGaikouDlg>();
            return talk != nullptr && talk->GetKind() == kSurrenderTalk;
        },
        [] {}, 1);
    player.Meets(kNarrations | kFoundPerson);
    player.Add(
        "the urge to submit", [&] { return Active<COrderHanteiKankokuDlg>() != nullptr; },
        [&] {
            auto& dialog = *Active<COrderHanteiKankokuDlg>();
            EXPECT_EQ(dialog.GetEnvoy(), envoy);
            relation = urging->GetRelationWith(chosen);
            Click(dialog, COrderDlg::kCancelId);
        });
    player.Meets(kNarrations);
    player.Add(
        "the realm's terms worsened",
        [&] {
            // The pages the narrations show the player on the way.
            if (const auto* narration = Active<CNarrationDlg>()) {
                const std::string page = ShownText(narration->GetPageText());
                if (narrated.empty() || narrated.back() != page) {
                    narrated.push_back(page);
                }
            }
            return urging->GetRelationWith(chosen) < relation;
        },
        [&] {
            // The defiance costs ten, and more the better the terms were.
            EXPECT_EQ(urging->GetRelationWith(chosen),
                      relation - std::max(kDefianceCost, relation - kDefianceFreeTerms));
            const std::string defied = FormatMessageText(kDefiedMessage, 2, urging, chosen);
            EXPECT_NE(std::find(narrated.begin(), narrated.end(), defied), narrated.end())
                << "the refusal narrated";
            EXPECT_NE(chosen->IsTopForce(), 0) << "the realm stands on its own";
            EXPECT_EQ(chosen->GetRuler(), ruler);
            EXPECT_GT(chosen->CountRulerCities(), 0);
            EXPECT_EQ(envoy->GetTopForce(), urging);
            PushCloseBox();
        });
    player.Meets(kNarrations);
    AddCloseBox(player, "after the refusal");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(1);
}

}  // namespace
}  // namespace apptest
