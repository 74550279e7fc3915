#include "map/view/anime_log_data.h"

#include <cstdint>

#include "game/world/files/game_options.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/keld_map_view.h"
#include "platform/codepage950.h"
#include "platform/service.h"

void CAnimeLogData::Set(std::string_view text, int level, CIntPoint square, int forceColour) {
    CopyAnimeText(text_, text);
    level_ = level;
    square_ = square;
    forceColour_ = forceColour;
}

int CAnimeLogData::Execute(MapDisplayTable*, MapVOController* controller) {
    auto* view = dynamic_cast<CKeldMapView*>(controller);
    CKeldMainDlg* panel = view != nullptr ? view->GetMainDlg() : nullptr;
    if (panel == nullptr ||
        level_ > platform::Service<IGameOptions>::Get().Get(GameOption::kGameReport)) {
        return kAnimeDone;
    }
    panel->AddReportLine(GetText(), square_, forceColour_);
    return kAnimeDone;
}

namespace {

constexpr char kEscape = 27;
constexpr std::size_t kLogTextLimit = kAnimeLogTextSize - 1;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The report's number for the engine's: its two underline and emphasis
// styles move to 28 and 27, the others keep their last two digits.
std::string ReportNumber(std::uint64_t n) {
    const std::uint64_t mapped = n == 1 ? 28 : n == 4 ? 27 : n % 100;
    return std::to_string(mapped);
}

// The rewritten body of a sequence whose escape and following byte were
// already taken: |number| (empty for none) and the closing |letter|.
std::string RewriteSequence(std::string_view number, std::uint64_t n, char letter) {
    const bool hasNumber = !number.empty();
    switch (letter) {
        case 'm':
        case 'u':
            return (hasNumber ? ReportNumber(n) : std::string()) + letter;
        case 'b':
        case 's':
            if (hasNumber) {
                return ReportNumber(n) + "m" + kEscape + "[0b";
            }
            return std::string("m") + kEscape + "[b";
        default:
            return {};
    }
}

bool IsRewrittenLetter(char c) {
    return c == 'm' || c == 'u' || c == 'b' || c == 's';
}

}  // namespace

std::string ConvertLogText(std::string_view source) {
    source = source.substr(0, std::min(source.find('\0'), source.size()));
    std::string out;
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (c == kEscape) {
            // ESC, the byte after it, an optional number and its letter: the
            // whole sequence or nothing of it.
            std::size_t j = i + 2;
            while (j < source.size() && IsDigit(source[j])) {
                ++j;
            }
            if (j >= source.size()) {
                break;  // unfinished at the end of the text
            }
            const std::string_view number = source.substr(i + 2, j - (i + 2));
            std::uint64_t n = 0;
            for (const char digit : number) {
                // Only the last two digits and the values 1 and 4 matter.
                n = n >= 1000 ? 1000 + (n * 10 + static_cast<std::uint64_t>(digit - '0')) % 100
                              : n * 10 + static_cast<std::uint64_t>(digit - '0');
            }
            // Another closing byte is not part of the sequence: it is copied
            // as an ordinary character after it.
            const bool rewritten = IsRewrittenLetter(source[j]);
            const std::string sequence =
                rewritten ? std::string(source.substr(i, 2)) + RewriteSequence(number, n, source[j])
                          : std::string(source.substr(i, j - i));
            if (out.size() + sequence.size() > kLogTextLimit) {
                break;
            }
            out += sequence;
            i = rewritten ? j + 1 : j;
            continue;
        }
        const std::size_t width = platform::IsLeadByte(c) ? 2 : 1;
        if (i + width > source.size() || out.size() + width > kLogTextLimit) {
            break;
        }
        out.append(source.substr(i, width));
        i += width;
    }
    // An escape that swallowed a lead byte must not leave it last.
    return std::string(platform::CutAtByteLimit(out, out.size()));
}
