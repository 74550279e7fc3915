/*
 * Keeps the options as an array of integers indexed by GameOption and moves them to and from the
 * settings store by the keys of kGameOptionTable. Load fills the array, Get and Put touch memory
 * only, and a changed value reaches the file when Save or SavePair is called. The table's rows
 * must stand in the order of the enum.
 */
#include "app/shell/game_config.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/diagnostics.h"

namespace {

size_t IndexOf(GameOption option) {
    return static_cast<size_t>(option);
}

}  // namespace

CGameConfig::CGameConfig(platform::ProfileStore store) : store_(std::move(store)) {
    for (size_t i = 0; i < values_.size(); ++i) {
        values_[i] = kGameOptionTable[i].defaultValue;
    }
}

void CGameConfig::Load() {
    // One reading of the file for every key; a file that cannot be read
    // leaves the values as they were.
    std::array<platform::ProfileInt, kGameOptionCount> loaded;
    // Each key starts out with the value now in memory, which is what stays when the file lacks
    // that key.
    for (size_t i = 0; i < loaded.size(); ++i) {
        loaded[i] = {kGameOptionTable[i].key, values_[i]};
    }
    std::string error;
    if (!store_.GetInts(platform::kConfigsSection, loaded, &error)) {
        platform::ReportError("options", "cannot load the options: " + error);
        return;
    }
    for (size_t i = 0; i < loaded.size(); ++i) {
        const GameOptionInfo& info = kGameOptionTable[i];
        // Only options marked as clamped are forced into range: with a range of 0 to 5, a stored 9
        // becomes 5.
        values_[i] =
            info.clamped ? std::clamp(loaded[i].value, info.min, info.max) : loaded[i].value;
    }
}

int32_t CGameConfig::Get(GameOption option) const {
    return values_[IndexOf(option)];
}

void CGameConfig::Put(GameOption option, int32_t value) {
    values_[IndexOf(option)] = value;
}

bool CGameConfig::Save() {
    std::vector<platform::ProfileInt> values;
    values.reserve(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) {
        values.push_back({kGameOptionTable[i].key, values_[i]});
    }
    return Write(values);
}

// Writes the two values as they stand in memory, so Put must come before; changes to other options
// stay unsaved.
bool CGameConfig::SavePair(GameOption first, GameOption second) {
    const platform::ProfileInt values[] = {{GameOptionInfoOf(first).key, Get(first)},
                                           {GameOptionInfoOf(second).key, Get(second)}};
    return Write(values);
}

bool CGameConfig::Write(std::span<const platform::ProfileInt> values) {
    std::string error;
    if (!store_.WriteInts(platform::kConfigsSection, values, &error)) {
        platform::ReportError("options", "cannot save the options: " + error);
        return false;
    }
    return true;
}
