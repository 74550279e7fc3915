#pragma once
// The game's options object: the 18 options of section "Configs" of the
// settings file, kept in memory and written through the settings store. It
// is the options service the game code reaches (game/world/files/game_options.h).

#include <array>
#include <cstdint>

#include "game/world/files/game_options.h"
#include "platform/profile_store.h"

class CGameConfig : public IGameOptions {
public:
    // The defaults; nothing is read until Load.
    explicit CGameConfig(platform::ProfileStore store);

    // Reads every option, keeping the value in memory where the key is
    // missing or not a number, and clamps the first ten to their ranges. A
    // file that cannot be read leaves the values as they were and is reported.
    void Load() override;

    int32_t Get(GameOption option) const override;
    void Put(GameOption option, int32_t value) override;
    // Writes the 18 keys in one replacement of the file; a failure is
    // reported and leaves the file as it was.
    bool Save() override;
    bool SavePair(GameOption first, GameOption second) override;

private:
    bool Write(std::span<const platform::ProfileInt> values);

    platform::ProfileStore store_;
    std::array<int32_t, kGameOptionCount> values_{};
};
