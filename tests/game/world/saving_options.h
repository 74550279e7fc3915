#pragma once
// An options service kept in memory for tests: Save copies the values aside
// and Load brings the copy back, as the settings file would.

#include <array>
#include <cstdint>

#include "game/world/files/game_options.h"

namespace world_test {

class SavingOptions : public IGameOptions {
public:
    int32_t Get(GameOption option) const override { return values[static_cast<size_t>(option)]; }
    void Put(GameOption option, int32_t value) override {
        values[static_cast<size_t>(option)] = value;
    }
    bool Save() override {
        saved = values;
        return true;
    }
    bool SavePair(GameOption, GameOption) override { return true; }
    void Load() override { values = saved; }

    std::array<int32_t, kGameOptionCount> values{};
    std::array<int32_t, kGameOptionCount> saved{};
};

}  // namespace world_test
