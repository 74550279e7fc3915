// The noble-rank dialog, run modally as the player meets it: the tentative
// ranks its buttons give, what the table and counters show, and what it
// hands back on execute or leaves alone on cancel.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/personnel/order_shakui_dlg.h"
#include "framework/back_buffer.h"
#include "framework/dialog.h"
#include "framework/dib_color.h"
#include "framework/text_engine.h"
#include "framework/virtual_window.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/storage/byte_cursor.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/typed_list.h"
#include "platform/codepage950.h"
#include "platform/window/messages.h"
#include "tests/commands/personnel_dlgs_fixture.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/text/font_files.h"
#include "ui/text/keld_text_btn.h"

namespace commandstest {
namespace {

constexpr int kAppoint = COrderShakuiDlg::kAppointButtonId;
constexpr int kFill = COrderShakuiDlg::kFillButtonId;
constexpr int kPromote = COrderShakuiDlg::kPromoteButtonId;
constexpr int kDismiss = COrderShakuiDlg::kDismissButtonId;
constexpr int kNoRank = -1;
constexpr int kHighTroops = 20000;
constexpr int kLowTroops = 10000;
constexpr int kLeadershipIndex = 0;
constexpr int kPoliticsIndex = 3;

int ExplanationOf(COrderDlg& dialog, int id) {
    auto* button = dynamic_cast<CKeldTextBtn*>(dialog.GetItemObject(id));
    return button != nullptr ? button->GetExplanationId() : -1;
}

class ShakuiDlgTest : public PersonnelDlgTest {
protected:
    void SetUp() override {
        PersonnelDlgTest::SetUp();
        // The page buttons are clickable only with their pictures.
        ASSERT_NE(AddPicture(COrderDlgCGButton::kPictureNarrow, 8, 160, 24), nullptr);
        ASSERT_NE(AddPicture(COrderDlgCGButton::kPictureWide, 8, 160, 24), nullptr);
        // Ranks 0-3 command many troops, the rest few; the stipend falls
        // with the index.
        for (int index = 0; index < 30; ++index) {
            LoadRank(index, index < 4 ? kHighTroops : kLowTroops, 1000 - 10 * index);
        }
    }

    // Noble rank |index| as the scenario gives it.
    static void LoadRank(int index, int troops, int stipend, int mask = 0, int bonus = 0) {
        std::vector<uint8_t> bytes;
        const auto put16 = [&bytes](int v) {
            bytes.push_back(static_cast<uint8_t>(v & 0xFF));
            bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        };
        put16(troops & 0xFFFF);
        put16(troops >> 16);
        for (int v : {index, 0, 0, 0, stipend, mask, bonus}) {
            put16(v);
        }
        CByteCursor cursor(bytes.data(), bytes.size());
        GetShakuiData(index)->Load(cursor, index);
    }

    // An officer of the ruler's city with a present rank and abilities.
    CPersonData* Officer(int n, int rank, int leadership = 50, int politics = 50) {
        CPersonData* person = AddOfficer(n);
        for (int k = 0; k < 4; ++k) {
            const int value = k == kLeadershipIndex ? leadership
                              : k == kPoliticsIndex ? politics
                                                    : 50;
            person->SetBaseAbility(k, value);
            person->SetAbility(k, value);
        }
        person->SetShakui(rank, false);
        return person;
    }

    static CShakuiList Ranks(std::initializer_list<int> indexes) {
        CShakuiList list;
        for (int index : indexes) {
            list.AddTail(GetShakuiData(index));
        }
        return list;
    }

    static CPersonList Persons(const std::vector<CPersonData*>& persons) {
        CPersonList list;
        for (CPersonData* person : persons) {
            list.AddTail(person);
        }
        return list;
    }

    // The rank each officer of the result list is given: -1 for none.
    static std::map<const CPersonData*, int> Given(const COrderShakuiDlg& dialog) {
        std::map<const CPersonData*, int> given;
        for (CGameData* record : dialog.GetResultList()) {
            given[static_cast<const CPersonData*>(record)] =
                ShakuiIndexOfLink(record->GetLinkWord());
        }
        return given;
    }

    // The officers' noble-rank words.
    static std::vector<int> RankWords(const std::vector<CPersonData*>& persons) {
        std::vector<int> words;
        for (const CPersonData* person : persons) {
            words.push_back(person->GetShakuiIndex());
        }
        return words;
    }
};

TEST_F(ShakuiDlgTest, ChangeKindFollowsTheStipends) {
    LoadRank(40, kLowTroops, 500);
    LoadRank(41, kLowTroops, 500);
    struct Case {
        std::string name;
        int tentative;
        int present;
        int kind;
    };
    const Case cases[] = {
        {"unchanged", 3, 3, CShakuiTable::kNoMark},
        {"none either way", kNoRank, 76, CShakuiTable::kNoMark},
        {"a first rank", 5, kNoRank, CShakuiTable::kPromotion},
        {"the rank taken", 76, 5, CShakuiTable::kDemotion},
        {"a rank of a higher stipend", 2, 9, CShakuiTable::kPromotion},
        {"a rank of a lower stipend", 9, 2, CShakuiTable::kDemotion},
        {"another rank of the same stipend", 40, 41, CShakuiTable::kNoMark},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShakuiChangeKind(c.tentative, c.present), c.kind) << c.name;
    }
}

TEST_F(ShakuiDlgTest, TheLinkWordNamesTheRankByItsTypedId) {
    EXPECT_EQ(ShakuiLinkOf(GetShakuiData(7)), MakeTypedId(kKindShakui, 7));
    EXPECT_EQ(ShakuiLinkOf(nullptr), kNoNobleRankLink);
    EXPECT_EQ(ShakuiIndexOfLink(MakeTypedId(kKindShakui, 7)), 7);
    EXPECT_EQ(ShakuiIndexOfLink(kNoNobleRankLink), kNoRank);
    EXPECT_EQ(ShakuiIndexOfLink(0), kNoRank);
    EXPECT_EQ(ShakuiIndexOfLink(MakeTypedId(kKindPerson, 7)), kNoRank);
}

TEST_F(ShakuiDlgTest, ButtonsExplainWhyTheyCannotBeUsed) {
    struct Case {
        std::string name;
        std::vector<int> present;  // the officers' present ranks
        std::initializer_list<int> ranks;
        bool fill;
        int fillExplanation;
        bool promote;
        int promoteExplanation;
        bool dismiss;
        int dismissExplanation;
    };
    const Case cases[] = {
        {"a vacant rank and an officer without one",
         {kNoRank, 10},
         {5, 10},
         true,
         8306,
         true,
         8307,
         true,
         8308},
        {"no vacant rank", {kNoRank, 10}, {10}, false, 8305, false, 8305, true, 8308},
        {"everybody holds one", {5, 10}, {5, 8, 10}, false, 8274, true, 8307, true, 8308},
        {"nobody can go higher", {5, 10}, {5, 10, 12}, false, 8274, false, 8305, true, 8308},
        {"nobody holds one", {kNoRank, kNoRank}, {5, 10}, true, 8306, false, 8274, false, 8274},
    };
    int n = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPersonData*> persons;
        for (int rank : c.present) {
            persons.push_back(Officer(n++, rank));
        }
        COrderShakuiDlg dialog(Persons(persons), Ranks(c.ranks));
        ordertest::OrderScript script;
        script.Check<COrderShakuiDlg>("buttons", [&](COrderShakuiDlg& d) {
            EXPECT_EQ(Usable(d, kFill), c.fill);
            EXPECT_EQ(ExplanationOf(d, kFill), c.fillExplanation);
            EXPECT_EQ(Usable(d, kPromote), c.promote);
            EXPECT_EQ(ExplanationOf(d, kPromote), c.promoteExplanation);
            EXPECT_EQ(Usable(d, kDismiss), c.dismiss);
            EXPECT_EQ(ExplanationOf(d, kDismiss), c.dismissExplanation);
            EXPECT_FALSE(Usable(d, COrderDlg::kExecuteId)) << "nothing changed yet";
            EXPECT_EQ(ExplanationOf(d, COrderDlg::kExecuteId), 7951);
        });
        script.Click<COrderShakuiDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
    }
}

// Every fixed caption the dialog shows, read from its controls against the
// words written out: a wrong byte in a caption's table shows another
// character than the one meant.
TEST_F(ShakuiDlgTest, TheCaptionsAndHeadersReadAsWritten) {
    struct Case {
        const char* where;
        int id;
        int column;  // a header of the table, or -1 for a control of its own
        const char* text;
    };
    const Case cases[] = {
        {"appoint", kAppoint, -1, "個別任命"},
        {"fill", kFill, -1, "空缺任命"},
        {"promote", kPromote, -1, "右進任命"},
        {"dismiss", kDismiss, -1, "全卸任"},
        {"promotions", COrderShakuiDlg::kPromotionCaptionId, -1, "右進"},
        {"demotions", COrderShakuiDlg::kDemotionCaptionId, -1, "左遷"},
        {"count", COrderShakuiDlg::kLabelId, -1, "武將"},
        {"header 0", COrderShakuiDlg::kTableId, 0, "武將"},
        {"header 1", COrderShakuiDlg::kTableId, 1, "爵位"},
        {"header 2", COrderShakuiDlg::kTableId, 2, "指揮"},
        {"header 3", COrderShakuiDlg::kTableId, 3, "統率"},
        {"header 4", COrderShakuiDlg::kTableId, 4, "武力"},
        {"header 5", COrderShakuiDlg::kTableId, 5, "智力"},
        {"header 6", COrderShakuiDlg::kTableId, 6, "政治"},
    };
    COrderShakuiDlg dialog(Persons({Officer(20, kNoRank)}), Ranks({5}));
    ordertest::OrderScript script;
    script.Check<COrderShakuiDlg>("captions", [&](COrderShakuiDlg& d) {
        for (const Case& c : cases) {
            std::string shown;
            if (c.column >= 0) {
                auto* table = dynamic_cast<CKeldParamTable*>(d.GetItemObject(c.id));
                ASSERT_NE(table, nullptr);
                shown = keldtest::ShownText(table->GetHeader(c.column));
            } else if (auto* button = dynamic_cast<CKeldTextBtn*>(d.GetItemObject(c.id))) {
                shown = keldtest::ShownText(button->GetCaption());
            } else {
                shown = Text(d, c.id);
            }
            EXPECT_EQ(shown, Big5(c.text)) << c.where;
        }
    });
    script.Click<COrderShakuiDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
}

TEST_F(ShakuiDlgTest, AnExecutedFillGivesTheVacantRanksInOrder) {
    struct Case {
        std::string name;
        int officialRank;
        // Ruler, then officers 0..4 (leadership 90 down to 50; officer 4
        // the best politician, but of the smallest sum of abilities).
        std::vector<int> given;
    };
    const Case cases[] = {
        // Under the top official rank the ruler is left out and ranks 0-3
        // go first, to the four best; the low rank to the best politician.
        {"under the top official rank", 0, {kNoRank, 0, 1, 2, 3, 20}},
        // Otherwise the ruler is one of the officers: the high ranks by
        // leadership, the low one by intelligence and politics.
        {"under another official rank", 3, {0, 1, 2, 3, kNoRank, 20}},
    };
    int n = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        force->SetKanshakuIndex(c.officialRank);
        ruler->SetShakui(kNoRank, false);
        for (int k = 0; k < 4; ++k) {
            ruler->SetBaseAbility(k, 100);
            ruler->SetAbility(k, 100);
        }
        std::vector<CPersonData*> persons = {ruler};
        for (int i = 0; i < 5; ++i) {
            persons.push_back(Officer(n++, kNoRank, 90 - 10 * i, i == 4 ? 99 : 50));
            if (i == 4) {
                persons.back()->SetAbility(1, 1);
            }
        }
        COrderShakuiDlg dialog(Persons(persons), Ranks({0, 1, 2, 3, 20}));
        ordertest::OrderScript script;
        script.Click<COrderShakuiDlg>(kFill).Click<COrderShakuiDlg>(COrderDlg::kExecuteId);
        ASSERT_EQ(dialog.DoModal(), 1);
        EXPECT_TRUE(script.Done());
        const std::map<const CPersonData*, int> given = Given(dialog);
        for (std::size_t i = 0; i < persons.size(); ++i) {
            const auto found = given.find(persons[i]);
            EXPECT_EQ(found == given.end() ? kNoRank : found->second, c.given[i]) << "person " << i;
            if (c.given[i] != kNoRank) {
                EXPECT_EQ(persons[i]->GetLinkWord(), MakeTypedId(kKindShakui, c.given[i]));
            }
        }
        EXPECT_EQ(RankWords(persons), std::vector<int>(persons.size(), kNoRank))
            << "the records change only in the command's process";
        ruler->SetLinkWord(0);
    }
}

TEST_F(ShakuiDlgTest, AFillThenAPromotionLeavesNoRankWithTwoHolders) {
    // The holder of a present rank comes first by his present rank, but the
    // newcomer's tentative rank is better: walking the present order would
    // hand the holder the newcomer's rank.
    CPersonData* holder = Officer(20, 10);
    CPersonData* newcomer = Officer(21, kNoRank);
    COrderShakuiDlg dialog(Persons({holder, newcomer}), Ranks({5, 8, 10}));
    ordertest::OrderScript script;
    script.Click<COrderShakuiDlg>(kFill)
        .Check<COrderShakuiDlg>("promotion possible",
                                [&](COrderShakuiDlg& d) { EXPECT_TRUE(Usable(d, kPromote)); })
        .Click<COrderShakuiDlg>(kPromote)
        .Click<COrderShakuiDlg>(COrderDlg::kExecuteId);
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_TRUE(script.Done());
    const std::map<const CPersonData*, int> given = Given(dialog);
    EXPECT_EQ(given, (std::map<const CPersonData*, int>{{holder, 8}, {newcomer, 5}}));
}

TEST_F(ShakuiDlgTest, DismissingEverybodyThenCancellingChangesNoRecord) {
    CPersonData* first = Officer(20, 3);
    CPersonData* second = Officer(21, 12);
    CPersonData* third = Officer(22, kNoRank);
    const std::vector<CPersonData*> persons = {first, second, third};
    third->SetLinkWord(12345);
    const std::vector<uint8_t> stream = SaveStream();
    const std::vector<int32_t> links = LinkWords();
    const std::vector<int> words = RankWords(persons);
    {
        COrderShakuiDlg dialog(Persons(persons), Ranks({3, 12}));
        ordertest::OrderScript script;
        script.Click<COrderShakuiDlg>(kDismiss)
            .Check<COrderShakuiDlg>("dismissed",
                                    [&](COrderShakuiDlg& d) {
                                        EXPECT_EQ(d.GetChanged().GetCount(), 2);
                                        EXPECT_EQ(Text(d, 1104), "2");
                                        EXPECT_EQ(Text(d, 1103), "0");
                                        EXPECT_TRUE(Usable(d, COrderDlg::kExecuteId));
                                    })
            .Click<COrderShakuiDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(RankWords(persons), words);
    EXPECT_EQ(LinkWords(), links);
    EXPECT_EQ(SaveStream(), stream);
}

TEST_F(ShakuiDlgTest, ElevenChangedOfficersMakeTwoPages) {
    std::vector<CPersonData*> persons;
    for (int i = 0; i < 11; ++i) {
        persons.push_back(Officer(20 + i, kNoRank));
    }
    COrderShakuiDlg dialog(Persons(persons), Ranks({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    ordertest::OrderScript script;
    script.Click<COrderShakuiDlg>(kFill)
        .Check<COrderShakuiDlg>("page 1",
                                [&](COrderShakuiDlg& d) {
                                    EXPECT_EQ(Text(d, 1102), "1/2");
                                    EXPECT_EQ(Text(d, 1106), Big5("11名"));
                                    EXPECT_TRUE(Usable(d, 1005));
                                    EXPECT_FALSE(Usable(d, 1004));
                                    EXPECT_EQ(d.GetTable().GetMark(9), CShakuiTable::kPromotion);
                                })
        .Click<COrderShakuiDlg>(1005)
        .Check<COrderShakuiDlg>("page 2",
                                [&](COrderShakuiDlg& d) {
                                    EXPECT_EQ(Text(d, 1102), "2/2");
                                    EXPECT_FALSE(Usable(d, 1005));
                                    EXPECT_TRUE(Usable(d, 1004));
                                    EXPECT_NE(Cell(d, 1, 0), "");
                                    EXPECT_EQ(Cell(d, 1, 1), "");
                                    EXPECT_EQ(d.GetTable().GetMark(1), CShakuiTable::kNoMark);
                                })
        .Click<COrderShakuiDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
}

// The appointment of one officer: the officer list's line of |person|, then
// the rank list's line of |rank| (null: OK without a rank).
void Appoint(ordertest::OrderScript& script, CPersonData* person, CShakuiData* rank) {
    PersonnelDlgTest::PickOne(script, person);
    PersonnelDlgTest::PickOne(script, rank);
}

TEST_F(ShakuiDlgTest, AppointingOneOfficerMovesTheRankOrGivesItBack) {
    struct Case {
        std::string name;
        // Appointments of the loop: officer (0 first, 1 second), rank.
        std::vector<std::pair<int, int>> appointments;
        bool keep;                       // OK ends the loop; else cancel
        std::vector<int> changed;        // officers of the changed list
        std::vector<std::string> ranks;  // their rank cells, in table order
        std::vector<int> marks;
    };
    const std::string none = Big5("無");
    const Case cases[] = {
        {"another officer's rank moves to him",
         {{1, 5}},
         true,
         {1, 0},
         {"M5005", none},
         {CShakuiTable::kPromotion, CShakuiTable::kDemotion}},
        {"a rank given and taken back", {{0, 7}, {0, 5}}, true, {}, {}, {}},
        {"a cancelled loop", {{1, 5}}, false, {}, {}, {}},
    };
    int n = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPersonData* officer[2] = {Officer(n, 5, 80), Officer(n + 1, kNoRank, 60)};
        n += 2;
        COrderShakuiDlg dialog(Persons({officer[0], officer[1]}), Ranks({5, 7}));
        ordertest::OrderScript script;
        script.Click<COrderShakuiDlg>(kAppoint);
        for (const auto& [who, rank] : c.appointments) {
            Appoint(script, officer[who], GetShakuiData(rank));
        }
        script.Click<CKeldListDlg>(c.keep ? CKeldListDlg::kOkId : CKeldListDlg::kCancelId);
        script.Check<COrderShakuiDlg>("after", [&](COrderShakuiDlg& d) {
            ASSERT_EQ(d.GetChanged().GetCount(), static_cast<int>(c.changed.size()));
            for (std::size_t row = 0; row < c.changed.size(); ++row) {
                EXPECT_EQ(d.GetChanged().GetAtIndex(static_cast<int>(row)),
                          officer[c.changed[row]]);
                EXPECT_EQ(Cell(d, 1, static_cast<int>(row)), c.ranks[row]);
                EXPECT_EQ(d.GetTable().GetMark(static_cast<int>(row)), c.marks[row]);
            }
            EXPECT_EQ(Usable(d, COrderDlg::kExecuteId), !c.changed.empty());
        });
        script.Click<COrderShakuiDlg>(COrderDlg::kCancelId);
        EXPECT_EQ(dialog.DoModal(), 2);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(officer[0]->GetShakuiIndex(), 5) << "the words come back after the loop";
        EXPECT_EQ(officer[1]->GetShakuiIndex(), kNoRank);
        officer[0]->SetShakui(kNoRank, false);
    }
}

// A quit in the appointment loop, in its officer list or in the rank list
// after an officer, ends the loop and the dialog at once instead of showing
// the officer list again; the quit stays for the program's own loop and
// nobody is appointed.
TEST_F(ShakuiDlgTest, AQuitInTheAppointmentLoopEndsItAndTheDialog) {
    int n = 40;
    for (const bool inRankList : {false, true}) {
        SCOPED_TRACE(inRankList ? "in the rank list" : "in the officer list");
        CPersonData* officer = Officer(n++, kNoRank);
        COrderShakuiDlg dialog(Persons({officer}), Ranks({5}));
        ordertest::OrderScript script;
        script.Click<COrderShakuiDlg>(kAppoint);
        if (inRankList) {
            PickOne(script, officer);
        }
        script.Quit<CKeldListDlg>();
        EXPECT_EQ(dialog.DoModal(), CDialog::kQuitResult);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(officer->GetShakuiIndex(), kNoRank);
        EXPECT_EQ(dialog.GetChanged().GetCount(), 0);
        platform::Msg quit{};
        EXPECT_NE(
            VwPeekMessage(&quit, 0, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE), 0);
    }
}

TEST_F(ShakuiDlgTest, MarksStandRightOfTheNames) {
    COrderShakuiDlg dialog(Persons({Officer(20, kNoRank)}), Ranks({5}));
    ordertest::OrderScript script;
    script.Check<COrderShakuiDlg>("marks", [](COrderShakuiDlg& d) {
        EXPECT_EQ(d.GetTable().MarkX(), 80 + 3);
        for (int row : {0, 1, 9}) {
            EXPECT_EQ(CShakuiTable::MarkY(row), 40 + 20 * row);
        }
    });
    script.Click<COrderShakuiDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
}

// What the text engine draws into while a ScopedTextDrawing lasts.
CMemDIB* g_textTarget = nullptr;

// Texts draw into the back buffer for the scope, with the glyphs of the
// fonts the toolkit holds (none loaded: a text shows only its pictures).
// The engine found is put back after, the empty one included.
class ScopedTextDrawing {
public:
    ScopedTextDrawing() : previous_(GetTextEngine()) {
        g_textTarget = GetBackBuffer();
        EXPECT_EQ(InitTextEngine(FontSheet(0), kFontSheetWidth, FontPalettes(), 0, &kNoCode,
                                 &g_textTarget),
                  1);
    }
    ~ScopedTextDrawing() {
        RestoreTextEngine(previous_);
        g_textTarget = nullptr;
    }
    ScopedTextDrawing(const ScopedTextDrawing&) = delete;
    ScopedTextDrawing& operator=(const ScopedTextDrawing&) = delete;

private:
    static constexpr std::uint16_t kNoCode = 0;
    TextEngine previous_;
};

// The marks as the player sees them: the pictures of the private
// characters FA CD (up) and FA CE (down), three pixels right of the first
// column's edge on the rows of the promoted and the demoted officer.
TEST_F(ShakuiDlgTest, TheMarksAreDrawnOnTheScreen) {
    constexpr int kUpMark = 0xCD - 0xB0;
    constexpr int kFont = 1;
    constexpr int kSide = 16;
    for (const int mark : {kUpMark, kUpMark + 1}) {
        CFrmBufElement* picture = AddPicture(PrivateCharacterPicture(kFont, mark), 8, kSide, kSide);
        ASSERT_NE(picture, nullptr);
        // A solid square of a light grey for the up mark, a darker one for
        // the down mark (the bank's palettes are grey ramps).
        const auto grey = static_cast<std::uint8_t>(mark == kUpMark ? 0xC0 : 0x60);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                *picture->Buffer().WritablePixelAddress(x, y) = grey;
            }
        }
    }
    const TextEngine before = GetTextEngine();
    std::optional<ScopedTextDrawing> drawing(std::in_place);
    CPersonData* officer[2] = {Officer(20, 5, 80), Officer(21, kNoRank, 60)};
    COrderShakuiDlg dialog(Persons({officer[0], officer[1]}), Ranks({5, 7}));
    ordertest::OrderScript script;
    script.Click<COrderShakuiDlg>(kAppoint);
    Appoint(script, officer[1], GetShakuiData(5));
    script.Click<CKeldListDlg>(CKeldListDlg::kOkId);
    script.Check<COrderShakuiDlg>("drawn", [](COrderShakuiDlg& d) {
        ASSERT_EQ(d.GetTable().GetMark(0), CShakuiTable::kPromotion);
        ASSERT_EQ(d.GetTable().GetMark(1), CShakuiTable::kDemotion);
        CVisualObject* table = d.GetItemVisual(COrderShakuiDlg::kTableId);
        ASSERT_NE(table, nullptr);
        int tableX = 0;
        int tableY = 0;
        table->GetScreenPos(&tableX, &tableY);
        // The colour of the square whose top left corner is there, or
        // nothing when its pixels differ.
        const auto square = [](int left, int top) -> std::optional<std::uint16_t> {
            std::optional<std::uint16_t> colour;
            for (int y = top; y < top + kSide; ++y) {
                for (int x = left; x < left + kSide; ++x) {
                    std::uint16_t pixel = 0;
                    std::memcpy(&pixel, GetBackBuffer()->GetPixelAddress(x, y), sizeof pixel);
                    if (colour.has_value() && *colour != pixel) {
                        return std::nullopt;
                    }
                    colour = pixel;
                }
            }
            return colour;
        };
        const int x = tableX + 80 + 3;
        const auto up = square(x, tableY + 40);
        const auto down = square(x, tableY + 40 + 20);
        ASSERT_TRUE(up.has_value());
        ASSERT_TRUE(down.has_value());
        // Each row its own mark, not the other's.
        EXPECT_EQ(*up, PackRGB555(0xC0, 0xC0, 0xC0));
        EXPECT_EQ(*down, PackRGB555(0x60, 0x60, 0x60));
        // Not a pixel further left or higher, and not on the unmarked row.
        EXPECT_NE(square(x - 1, tableY + 40), up);
        EXPECT_NE(square(x, tableY + 39), up);
        const auto unmarked = square(x, tableY + 40 + 2 * 20);
        EXPECT_NE(unmarked, up);
        EXPECT_NE(unmarked, down);
    });
    script.Click<COrderShakuiDlg>(COrderDlg::kCancelId);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(script.Done());
    // The later tests of the program find the text engine as this one did.
    drawing.reset();
    const TextEngine& after = GetTextEngine();
    EXPECT_EQ(after.sheetBits, before.sheetBits);
    EXPECT_EQ(after.sheetWidth, before.sheetWidth);
    EXPECT_EQ(after.palettes, before.palettes);
    EXPECT_EQ(after.codeCount, before.codeCount);
    EXPECT_EQ(after.codeTable, before.codeTable);
    EXPECT_EQ(after.target, before.target);
}

}  // namespace
}  // namespace commandstest
