#pragma once
// The help windows over the running test application: their part pictures
// numbered and every message "m<id>" (or empty, or a text of its own, for
// the ids a test names).

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/messages/message_engine.h"
#include "platform/service.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/shown_text.h"
#include "ui/help/help_base_dlg.h"

namespace helptest {

class IdEngines : public IMessageEngines {
public:
    std::string Format(const char* const*, const int*, uint32_t id, int,
                       const CGameData* const*) override {
        if (const auto text = texts.find(id); text != texts.end()) {
            return text->second;
        }
        return empty.count(id) != 0 ? std::string() : std::string("m").append(std::to_string(id));
    }
    std::set<std::uint32_t> empty;
    std::map<std::uint32_t, std::string> texts;
};

using keldtest::ShownText;

inline std::string Message(std::int32_t id) {
    return std::string("m").append(std::to_string(id));
}

// What a view of a help window shows.
struct View {
    std::string text;
    std::string counter;
    std::vector<int> enabled;       // back, previous, next
    std::vector<std::string> list;  // the shown list buttons' captions
    // The list button in the chosen look, -1 for none.
    int chosen = -1;

    bool operator==(const View&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const View& v) {
    out << "text " << v.text << " counter " << v.counter << " enabled";
    for (const int e : v.enabled) {
        out << ' ' << e;
    }
    out << " list";
    for (const std::string& s : v.list) {
        out << ' ' << s;
    }
    return out << " chosen " << v.chosen;
}

// The view of |d| whose page shows |page|; the chosen look is told by the
// normal state's text colour, 7 against the plain look's 13.
inline View Read(CHelpBaseDlg& d, const CKeldText& page) {
    View v;
    v.text = ShownText(&page);
    v.counter = ShownText(&d.GetCounter());
    for (const int id : {CHelpBaseDlg::kBackId, CHelpBaseDlg::kPrevId, CHelpBaseDlg::kNextId}) {
        v.enabled.push_back(d.IsItemEnabled(id) != 0 ? 1 : 0);
    }
    for (int k = 0; k < CHelpBaseDlg::kListCount; ++k) {
        if (d.IsItemShown(CHelpBaseDlg::kFirstListId + k) != 0) {
            const CKeldTextPartsBtn& button = d.GetListButton(k);
            v.list.push_back(ShownText(button.GetCaption()));
            if (button.GetTextColour(0) == 7) {
                v.chosen = k;
            }
        }
    }
    return v;
}

class HelpDlgTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        AddNumbered(CHelpBaseDlg::kBackgroundPicture, CHelpBaseDlg::kWidth, CHelpBaseDlg::kHeight,
                    6);
        AddNumbered(CHelpBaseDlg::kClosePicture, 448, 48, 4);
        AddNumbered(CHelpBaseDlg::kCloseBoxPicture, 80, 18, 1);
        // The title plates, the page buttons' parts (four phases of 16
        // pixels) and the panels.
        for (std::int32_t part = 144; part <= 164; ++part) {
            AddNumbered(part, 64, 48, 2 + part % 3);
        }
    }

    IdEngines engines_;
    platform::ScopedService<IMessageEngines> useEngines_{engines_};
};

}  // namespace helptest
