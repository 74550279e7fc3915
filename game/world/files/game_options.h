#pragma once
// The options service: the game's 18 lasting options ("Configs" of the
// settings file) as game code reads and sets them. The application's options
// object implements it over the settings store; with none installed the game
// sees the defaults and nothing it sets is kept.
//
// Operations on the bit words ("FlagData", "ArtData") are written once, here,
// over the four primitives an implementation gives: read a value, keep a
// value, save all, save a pair of keys at once.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/service.h"

// The options in key order, which is also the order of saving.
enum class GameOption : int {
    kMessageSpeed,
    kGameSpeed,
    kGameReport,
    kGameReportDlg,
    kJumpList,
    kFullScreen,
    kPlayBGM,
    kPlaySound,
    kPlayMovie,
    kSvLdPage,
    kYNPositionX,
    kYNPositionY,
    kKakuninPositionX,
    kKakuninPositionY,
    kAppPositionX,
    kAppPositionY,
    kFlagData,
    kArtData,
};

inline constexpr int kGameOptionCount = 18;

struct GameOptionInfo {
    std::string_view key;
    int32_t defaultValue;
    // Loaded values are clamped to min..max when `clamped`.
    bool clamped;
    int32_t min;
    int32_t max;
};

// The key, default and load range of each option, in key order.
extern const std::array<GameOptionInfo, kGameOptionCount> kGameOptionTable;

inline const GameOptionInfo& GameOptionInfoOf(GameOption option) {
    return kGameOptionTable[static_cast<size_t>(option)];
}

class IGameOptions {
public:
    virtual ~IGameOptions() = default;

    virtual int32_t Get(GameOption option) const = 0;
    // Keeps the value in memory; Save makes it last.
    virtual void Put(GameOption option, int32_t value) = 0;
    // Writes all 18 values at once; whether they were stored.
    virtual bool Save() = 0;
    // Writes the two values at once (a remembered position).
    virtual bool SavePair(GameOption first, GameOption second) = 0;
    // Reads the saved values back, replacing those in memory.
    virtual void Load() = 0;

    // The switches: store 1 when `flag` is not 0, else 0; the stored value.
    int32_t SetPlayBGM(int32_t flag) { return SetSwitch(GameOption::kPlayBGM, flag); }
    int32_t SetPlaySound(int32_t flag) { return SetSwitch(GameOption::kPlaySound, flag); }
    int32_t SetPlayMovie(int32_t flag) { return SetSwitch(GameOption::kPlayMovie, flag); }

    // Sets (on) or clears `mask` in "FlagData" / "ArtData"; the new word.
    int32_t SetFlagBits(int32_t mask, bool on) { return SetBits(GameOption::kFlagData, mask, on); }
    int32_t SetArtBits(int32_t mask, bool on) { return SetBits(GameOption::kArtData, mask, on); }

    // Ending marks 0-4: bit 4 << index of "FlagData". Other indexes test
    // false and set nothing (answering 0); the setter answers the new word.
    bool TestEndingMark(int index) const;
    int32_t SetEndingMark(int index, bool on);

    // The display choices on bits 13-18 of "FlagData": a value of 1 sets the
    // bit, any other value clears it. Other bits test false and set nothing
    // (answering 0); the setter answers the new word.
    bool TestFlag(int bit) const;
    int32_t SetFlag(int bit, int32_t value);

    // Movies 2-17 seen: bit movie - 2 of "ArtData". Other movies test false
    // and set nothing (answering 0); the setter answers the new word.
    bool TestArt(int movie) const;
    int32_t SetArt(int movie, bool on);

    // Keep the pair and write both keys at once; whether they were stored.
    bool SetYNPosition(int32_t x, int32_t y);
    bool SetKakuninPosition(int32_t x, int32_t y);
    bool SetAppPosition(int32_t x, int32_t y);

private:
    int32_t SetSwitch(GameOption option, int32_t flag);
    int32_t SetBits(GameOption option, int32_t mask, bool on);
    bool SetPosition(GameOption x, GameOption y, int32_t xValue, int32_t yValue);
};

// With none installed: the defaults, and nothing set is kept or saved.
template <>
IGameOptions& platform::Service<IGameOptions>::Null();

// The marks the ending sequence leaves in the options service's "FlagData":
// SetConfigFlag (n, on) is the ending mark n (0-4, set when the winner holds
// city 45 + n; the new word, or 0 and nothing changed for another n), and
// SetEndingFlag (on) bit 1, set once an ending has been seen.
int32_t SetConfigFlag(int n, bool on);
void SetEndingFlag(bool on);
