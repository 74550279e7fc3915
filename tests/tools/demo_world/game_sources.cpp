/*
 * Supplies message checks with two inputs: source text read from disk and a table of record
 * lookups. The two functions share no state; the first reads the disk anew on each call, while the
 * second hands out one fixed table whose lookups run only when a caller invokes them.
 */
#include "tests/tools/demo_world/game_sources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/sakuryaku_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace demotest {

// Files come in directory iteration order, which is unspecified, and a folder nested in another
// listed one yields its files twice. A folder that doesn't exist throws from the iterator.
std::vector<SourceFile> SourcesIn(std::span<const char* const> folders) {
    std::vector<SourceFile> sources;
    const std::filesystem::path root(KELD_SOURCE_DIR);
    for (const char* folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            // Binary mode keeps line endings as stored, so offsets into the text match the file's
            // bytes.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // Relative to the root with forward slashes on every platform, as in
            // "ui/info/heihou_chip.cpp", the form kComputedVariants uses.
            sources.push_back(
                {std::filesystem::relative(entry.path(), root).generic_string(), text.str()});
        }
    }
    return sources;
}

std::span<const KindRecords> AllKindRecords() {
    // Static storage keeps the returned span valid after the call. The lambdas capture nothing, so
    // they convert to plain function pointers, and each widens its record type to CGameData.
    static constexpr KindRecords kKindRecords[] = {
        {'p', kPersonCount, [](int i) -> const CGameData* { return GetPersonData(i); }},
        {'f', kForceCount, [](int i) -> const CGameData* { return GetForceData(i); }},
        {'u', kUnitCount, [](int i) -> const CGameData* { return GetUnitData(i); }},
        {'b', kChiikiBuildingNumberCount,
         [](int i) -> const CGameData* { return GetChiikiBuildingByIndex(i); }},
        {'i', kItemCount, [](int i) -> const CGameData* { return GetItemData(i); }},
        {'t', kHeihouCount, [](int i) -> const CGameData* { return GetHeihouData(i); }},
        {'x', kFixedBuildingCount,
         [](int i) -> const CGameData* { return GetFixedBuildingData(i); }},
        {'s', kSakuryakuCount, [](int i) -> const CGameData* { return GetSakuryakuData(i); }},
    };
    return kKindRecords;
}

}  // namespace demotest
