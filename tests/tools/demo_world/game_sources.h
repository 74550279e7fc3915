#pragma once
// The game's own sources as the demo message tests read them, and the
// demo's records of each kind a message's slots name.

#include <span>
#include <vector>

#include "game/world/records/game_data.h"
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
