#pragma once
// A world for order-dialog tests, over the command phase's stage
// (tests/commands/phase_fixture.h): the player's realm 0 holds city 0 at
// (5, 5) with its ruler and four officers in the garrison (politics 80,
// 70, 60 and 50; the ruler's 40), 1,000 soldiers, funds and food; the
// market rate is 10. The other realm holds city 1 at (30, 30).
//
// RunEntry opens the command phase of the player's realm with city 0
// chosen, gives it the command code's menu item (10000 + code) and runs
// the game tree until control is back with the root: the entry's dialogs
// run modally on the way and take their input from an OrderScript
// (tests/commands/order_dlg_script.h) the test has set up before.
//
//   class TradeTest : public ordertest::OrderDlgTest {};
//   TEST_F(TradeTest, ...) {
//       ordertest::OrderScript script;
//       script.Click<COrderKounyuuDlg>(1000).PickRows({officers[0]}) ...;
//       RunEntry(6);
//       EXPECT_TRUE(script.Done());
//   }
//
// SaveStream gives the world's save stream, for the byte-for-byte
// comparison of a cancelled command; LinkWords every person's link word.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/world/files/save_file.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "tests/commands/order_dlg_script.h"
#include "tests/commands/phase_fixture.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/text/layout_record.h"

namespace ordertest {

// A text in code page 950, as the dialogs show it.
inline std::string Big5(const char* utf8) {
    return platform::Utf8ToCp950(utf8).value_or("");
}
inline std::string Big5(const std::string& utf8) {
    return Big5(utf8.c_str());
}

// The fixed texts of |dialog|'s layout table by control id, the items
// without a text left out: the words its captions and buttons are made
// with.
inline std::map<int, std::string> LayoutTexts(const CKeldDlg& dialog) {
    std::map<int, std::string> texts;
    const LayoutRecord* record = dialog.GetLayoutRecord();
    if (record == nullptr) {
        return texts;
    }
    for (std::uint32_t i = 0; i < record->itemCount; ++i) {
        const std::string_view text = LayoutItemText(*record, &record->items[i]);
        if (!text.empty()) {
            texts[record->items[i].id] = std::string(text);
        }
    }
    return texts;
}

// |written| (control id, the words written out) in code page 950.
inline std::map<int, std::string> Big5Texts(const std::map<int, const char*>& written) {
    std::map<int, std::string> texts;
    for (const auto& [id, text] : written) {
        texts[id] = Big5(text);
    }
    return texts;
}

class OrderDlgTest : public commandstest::PhaseTest {
protected:
    static constexpr int kCommandMenuBase = 10000;
    static constexpr int kOfficerCount = 4;
    static constexpr int kFunds = 5000;
    static constexpr int kFood = 20000;
    static constexpr int kMarketRate = 10;
    static constexpr int kRulerPolitics = 40;
    static constexpr std::array<int, kOfficerCount> kPolitics = {80, 70, 60, 50};

    void SetUp() override {
        PhaseTest::SetUp();
        ruler->SetBaseAbility(kPoliticsAbility, kRulerPolitics);
        ruler->SetAbility(kPoliticsAbility, kRulerPolitics);
        for (int i = 0; i < kOfficerCount; ++i) {
            CPersonData* officer = plain_->AddPerson(10 + i, kStatusOfficer);
            officer->SetBaseAbility(kPoliticsAbility, kPolitics[static_cast<std::size_t>(i)]);
            officer->SetAbility(kPoliticsAbility, kPolitics[static_cast<std::size_t>(i)]);
            home->Garrison().AddOfficer(officer);
            officers.push_back(officer);
        }
        force->SetFunds(kFunds);
        force->SetFood(kFood);
        GetGameState().marketRate = kMarketRate;
    }

    // The phase of the player's realm with |selected| (city 0 when null)
    // chosen runs the command code's menu item; the tree runs until control
    // is back with the root.
    void RunEntry(int code, CMapObjectData* selected = nullptr) {
        ASSERT_NE(StartPhase(force, false), nullptr);
        phase->SetSelectedObject(selected != nullptr ? selected : home);
        phase->OnMenuCommand(kCommandMenuBase + code);
        RunUntilBack();
    }

    // The world as a save writes it.
    std::vector<std::uint8_t> SaveStream() {
        std::vector<std::uint8_t> bytes;
        SaveTablesToBuffer(bytes, "order");
        return bytes;
    }

    // Every person's link word, in table order.
    static std::vector<std::int32_t> LinkWords() {
        std::vector<std::int32_t> words;
        for (int i = 0; i < kPersonCount; ++i) {
            const CPersonData* person = GetPersonData(i);
            words.push_back(person != nullptr ? person->GetLinkWord() : 0);
        }
        return words;
    }

    // The ability index of politics.
    static constexpr int kPoliticsAbility = 3;

    std::vector<CPersonData*> officers;
    fixtures::FixedSaveClock saveClock;
    platform::ScopedService<ISaveClock> useSaveClock{saveClock};
};

}  // namespace ordertest
