#pragma once
// The game's own sources as the demo message tests read them, and the
// demo's records of each kind a message's slots name.

#include <span>
#include <string_view>
#include <vector>

#include "game/world/records/game_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/world_tables.h"
#include "tests/tools/demo_world/message_id_scan.h"

namespace demotest {

// The folders whose code formats messages (the computer player and the
// storage format none), and those whose headers lie between them (an id
// followed through a class of the computer player reaches the flow's).
inline constexpr const char* kCodeFolders[] = {"game/flow",     "game/world", "game/events",
                                               "game/messages", "ui",         "app",
                                               "map",           "commands",   "scenes"};
inline constexpr const char* kBetweenFolders[] = {"game/ai", "game/storage", "framework"};
// Message ids below this are the record name tables and parameter labels,
// which the demo fills from the record tables themselves.
inline constexpr int kFirstMessageId = 2410;
inline constexpr int kMessageIdEnd = 11264;

// Messages the code computes from a base and a figure it works out at run
// time: where, how, and the ids it reaches from each base (count ids, step
// apart). Each of them needs a text of its own.
struct ComputedVariants {
    std::string_view where;
    std::string_view expression;
    int count;
    int step = 1;
};
inline constexpr ComputedVariants kComputedVariants[] = {
    // The music hall's 23 tracks and the gallery's 3 pages of 5 movies.
    {"app/front/bgm_dlg.cpp", "CBGMDlg::kFirstTrackMessage + k", 23},
    {"app/front/gallery_dlg.cpp", "kFirstMovieMessage + MovieIndexAt(i)", 15},
    // The four posts of the pre-ending appointments, the final tutorial's
    // three advisers, the coalition's four ends.
    {"game/events/pre_ending_sequence.cpp", "7479 + static_cast<uint32_t>(post)", 4},
    {"game/events/tutorial_final.cpp", "9438 + static_cast<uint32_t>(i)", 3},
    // The tutorial's three hints of a group.
    {"game/flow/turns/day_end.cpp", "group.firstText + static_cast<uint32_t>(i)", 3},
    {"game/world/forces/coalition.cpp",
     "kFirstTargetNews + static_cast<uint32_t>(type - kTooFewMembers)", 4},
    // The records' texts by index: the fixed buildings' three special
    // kinds, the items' descriptions, the formations' names and
    // descriptions, the ranks', titles' and noble ranks' names and
    // descriptions, the tactics' chips.
    {"game/world/records/fixed_building_data.cpp", "kSpecialMessage + kind", 3},
    {"game/world/records/item_data.cpp", "kDescriptionMessage + index", kFirstRegisteredItem},
    {"game/world/records/jinkei_data.cpp", "kNameMessage + 3 * index", kJinkeiCount, 3},
    {"game/world/records/jinkei_data.cpp", "kSecondNameMessage + 3 * index", kJinkeiCount, 3},
    {"game/world/records/jinkei_data.cpp", "kDescriptionMessage + 3 * index", kJinkeiCount, 3},
    {"game/world/records/kanshaku_data.cpp", "kDescriptionMessage + GetIndex()", kKanshakuCount},
    {"game/world/records/kokugou_data.cpp", "kNameMessage + 2 * index", kKokugouCount, 2},
    {"game/world/records/kokugou_data.cpp", "kSubNameMessage + 2 * index", kKokugouCount, 2},
    {"game/world/records/kokugou_data.cpp", "kDescriptionMessage + GetIndex()", kKokugouCount},
    {"game/world/records/shakui_data.cpp", "kNameMessage + 2 * index", kShakuiCount, 2},
    {"game/world/records/shakui_data.cpp", "kSubNameMessage + 2 * index", kShakuiCount, 2},
    // The last noble rank stands for none and has no description.
    {"game/world/records/shakui_data.cpp", "kDescriptionMessage + index", kShakuiCount - 1},
    {"ui/info/heihou_chip.cpp", "kNameMessage + tactic", kHeihouCount},
};

// The game's sources in the folders, from the source root.
std::vector<SourceFile> SourcesIn(std::span<const char* const> folders);

// The records a kind of slot names, by table index, in the world loaded.
struct KindRecords {
    char letter;
    int count;
    const CGameData* (*at)(int index);
};
std::span<const KindRecords> AllKindRecords();

}  // namespace demotest
