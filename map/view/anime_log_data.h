#pragma once
// The log record: a report line for the main panel, its text converted
// from the message engine's escape sequences to the report's when queued.

#include <array>
#include <string>
#include <string_view>

#include "game/world/records/geometry.h"
#include "map/anime/anime_data.h"

inline constexpr int kAnimeLogTextSize = 120;

class CAnimeLogData : public CAnimeData {
public:
    CAnimeLogData() : CAnimeData(kAnimeLog) {}
    ~CAnimeLogData() override = default;

    // |text| already converted (ConvertLogText); |square| in squares.
    void Set(std::string_view text, int level, CIntPoint square, int forceColour);

    std::string_view GetText() const { return AnimeTextOf(text_); }
    int GetForceColour() const { return forceColour_; }
    int GetLevel() const { return level_; }
    CIntPoint GetSquare() const { return square_; }

    // A report line on the map view's main panel when the level is within
    // the option "GameReport"; nothing without a panel. Answers kAnimeDone.
    int Execute(MapDisplayTable* table, MapVOController* controller) override;

private:
    std::array<char, kAnimeLogTextSize> text_{};
    int forceColour_ = -1;
    int level_ = 0;
    CIntPoint square_;
};

// The report's form of a message text, at most kAnimeLogTextSize - 1 bytes:
// copying stops at a NUL. After ESC and the byte that follows it, a number
// n and its closing letter are rewritten: "m" and "u" keep the letter with
// n' (28 for 1, 27 for 4, else n % 100; nothing without n), "b" and "s"
// become "m" followed by ESC "[0b" (ESC "[b" without n). A sequence that
// does not fit whole is left out, and the text never ends on a lone lead
// byte.
std::string ConvertLogText(std::string_view source);
