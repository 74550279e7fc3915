/*
 * Holds the option table and builds the switch, bit and position setters on the primitives of
 * IGameOptions. A setter puts the new value in memory and reads it back, so its answer is what the
 * implementation really kept. Only the position setters also write to the store; after the others
 * the caller must call Save. Range checks keep each group of marks inside its own bits of the
 * shared words.
 */
#include "game/world/files/game_options.h"

namespace {

constexpr int kFirstEndingMark = 0;
constexpr int kLastEndingMark = 4;
constexpr int kFirstDisplayFlag = 13;
constexpr int kLastDisplayFlag = 18;
constexpr int kFirstArtMovie = 2;
constexpr int kLastArtMovie = 17;
constexpr int32_t kEndingSeenBit = 0x2;

// Shifting an unsigned 1 keeps even bit 31 well defined; n must lie in 0 to 31, which the callers'
// range checks ensure.
int32_t Bit(int n) {
    return static_cast<int32_t>(uint32_t{1} << n);
}

// Put drops the value, so a setter answers with the default: SetPlayBGM(0) gives 1 here.
class NullGameOptions : public IGameOptions {
public:
    int32_t Get(GameOption option) const override { return GameOptionInfoOf(option).defaultValue; }
    void Put(GameOption, int32_t) override {}
    bool Save() override { return false; }
    bool SavePair(GameOption, GameOption) override { return false; }
    void Load() override {}
};

}  // namespace

// Rows must follow the order of GameOption, because GameOptionInfoOf uses the enumerator as the
// index. In unclamped rows the limits 0, 0 do not apply.
const std::array<GameOptionInfo, kGameOptionCount> kGameOptionTable = {{
    {"MessageSpeed", 1, true, 0, 2},
    {"GameSpeed", 1, true, 0, 2},
    {"GameReport", 1, true, 0, 2},
    {"GameReportDlg", 2, true, 0, 2},
    {"JumpList", 0, true, 0, 2},
    {"FullScreen", 1, true, 0, 1},
    {"PlayBGM", 1, true, 0, 1},
    {"PlaySound", 1, true, 0, 1},
    {"PlayMovie", 1, true, 0, 1},
    {"SvLdPage", 0, true, 0, 7},
    {"YNPositionX", -1, false, 0, 0},
    {"YNPositionY", -1, false, 0, 0},
    {"KakuninPositionX", -1, false, 0, 0},
    {"KakuninPositionY", -1, false, 0, 0},
    {"AppPositionX", 0, false, 0, 0},
    {"AppPositionY", 0, false, 0, 0},
    // Bits 0, 9, 10, 11 and 12.
    {"FlagData", 0x1E01, false, 0, 0},
    {"ArtData", 0, false, 0, 0},
}};

int32_t IGameOptions::SetSwitch(GameOption option, int32_t flag) {
    Put(option, flag != 0 ? 1 : 0);
    return Get(option);
}

// Changes only the masked bits. Ending mark 3 on the default 0x1E01 adds 0x20 and gives 0x1E21.
int32_t IGameOptions::SetBits(GameOption option, int32_t mask, bool on) {
    const int32_t word = Get(option);
    Put(option, on ? (word | mask) : (word & ~mask));
    return Get(option);
}

bool IGameOptions::TestEndingMark(int index) const {
    if (index < kFirstEndingMark || index > kLastEndingMark) {
        return false;
    }
    // Marks 0 to 4 fall on bits 2 to 6, just above the ending-seen bit 1.
    return (Get(GameOption::kFlagData) & (4 << index)) != 0;
}

int32_t IGameOptions::SetEndingMark(int index, bool on) {
    if (index < kFirstEndingMark || index > kLastEndingMark) {
        return 0;
    }
    return SetFlagBits(4 << index, on);
}

bool IGameOptions::TestFlag(int bit) const {
    if (bit < kFirstDisplayFlag || bit > kLastDisplayFlag) {
        return false;
    }
    return (Get(GameOption::kFlagData) & Bit(bit)) != 0;
}

int32_t IGameOptions::SetFlag(int bit, int32_t value) {
    if (bit < kFirstDisplayFlag || bit > kLastDisplayFlag) {
        return 0;
    }
    return SetFlagBits(Bit(bit), value == 1);
}

bool IGameOptions::TestArt(int movie) const {
    if (movie < kFirstArtMovie || movie > kLastArtMovie) {
        return false;
    }
    // Movies 2 to 17 use bits 0 to 15: movie 5 is bit 3, mask 0x8.
    return (Get(GameOption::kArtData) & Bit(movie - kFirstArtMovie)) != 0;
}

int32_t IGameOptions::SetArt(int movie, bool on) {
    if (movie < kFirstArtMovie || movie > kLastArtMovie) {
        return 0;
    }
    return SetArtBits(Bit(movie - kFirstArtMovie), on);
}

// Both values must be put first, since SavePair receives only the keys.
bool IGameOptions::SetPosition(GameOption x, GameOption y, int32_t xValue, int32_t yValue) {
    Put(x, xValue);
    Put(y, yValue);
    return SavePair(x, y);
}

bool IGameOptions::SetYNPosition(int32_t x, int32_t y) {
    return SetPosition(GameOption::kYNPositionX, GameOption::kYNPositionY, x, y);
}

bool IGameOptions::SetKakuninPosition(int32_t x, int32_t y) {
    return SetPosition(GameOption::kKakuninPositionX, GameOption::kKakuninPositionY, x, y);
}

bool IGameOptions::SetAppPosition(int32_t x, int32_t y) {
    return SetPosition(GameOption::kAppPositionX, GameOption::kAppPositionY, x, y);
}

template <>
IGameOptions& platform::Service<IGameOptions>::Null() {
    static NullGameOptions options;
    return options;
}

int32_t SetConfigFlag(int n, bool on) {
    return platform::Service<IGameOptions>::Get().SetEndingMark(n, on);
}

void SetEndingFlag(bool on) {
    platform::Service<IGameOptions>::Get().SetFlagBits(kEndingSeenBit, on);
}
