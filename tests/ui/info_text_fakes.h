#pragma once
// What the information windows' tests share: texts in code page 950, fake
// message engines that answer "M<id>" for a message (or a text set for it)
// and "L<id>" for a label, and the glyphs and places a text was laid out
// into.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/text_base.h"
#include "game/messages/message_engine.h"
#include "platform/codepage950.h"

namespace keldtest {

inline std::string Cp950(const char* utf8) {
    return *platform::Utf8ToCp950(utf8);
}

class FakeMessages : public IMessageEngines, public IMessageTextSource {
public:
    std::string Format(const char* const*, const int*, std::uint32_t id, int,
                       const CGameData* const*) override {
        auto it = special.find(id);
        return it != special.end() ? it->second : std::string("M").append(std::to_string(id));
    }
    std::string MessageText(std::int32_t id) override {
        return std::string("L").append(std::to_string(id));
    }

    std::map<std::uint32_t, std::string> special;
};

// The glyph entries a text was laid out into.
inline std::vector<int> Glyphs(const CTextBase* text) {
    std::vector<int> out;
    if (text != nullptr) {
        for (const TextRun& run : text->GetRuns()) {
            out.push_back(run.glyph);
        }
    }
    return out;
}

// Where each glyph of a text stands.
inline std::vector<std::pair<int, int>> Runs(const CTextBase* text) {
    std::vector<std::pair<int, int>> out;
    if (text != nullptr) {
        for (const TextRun& run : text->GetRuns()) {
            out.emplace_back(run.x, run.glyph);
        }
    }
    return out;
}

}  // namespace keldtest
