#pragma once
// The characters a text control shows, read back from its laid-out runs.

#include <string>

#include "framework/text_base.h"
#include "framework/text_engine.h"

namespace keldtest {

// The visible characters of |text|, in order: spaces, line breaks and
// escapes show none.
inline std::string ShownText(const CTextBase* text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    for (const TextRun& run : text->GetRuns()) {
        if (run.glyph < 0 || (run.attributes & kRunPicture) != 0) {
            continue;
        }
        // A double-byte character's code keeps its lead byte low.
        const int code = GetGlyphCacheEntry(run.glyph).code;
        out.push_back(static_cast<char>(code & 0xFF));
        if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
        }
    }
    return out;
}

inline std::string ShownText(const CTextBase& text) {
    return ShownText(&text);
}

}  // namespace keldtest
