// The ending: the epilogue dialog's sequence over a recording surface, its
// pages timed on the fake clock, and the ending process around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "game/events/ending_process.h"
#include "game/events/pre_ending_dlg.h"
#include "game/flow/process/front_end.h"
#include "game/flow/process/game_mode.h"
#include "game/world/files/game_options.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/clock.h"
#include "platform/codepage950.h"
#include "tests/game/events/demo_texts.h"
#include "tests/game/events/ending_screen_recorder.h"
#include "tests/game/events/event_scene.h"
#include "tests/game/flow/command_scene.h"
#include "tests/game/world/saving_options.h"

namespace {

using Ids = std::vector<uint32_t>;

// A text as the player reads it: not the engine's error text, which a
// message given too few records formats to, nor a slot the archive left
// unfilled.
void ExpectReadsAsWords(const std::string& text, uint32_t id) {
    EXPECT_EQ(text.find("ErrorCode["), std::string::npos) << id << " " << text;
    static const std::regex kSlot(R"(\{[a-z][0-9]\})");
    EXPECT_FALSE(std::regex_search(text, kSlot)) << id << " " << text;
}

class Ending : public ::testing::Test {
protected:
    Ending() {
        ruler = scene.Person(100, CPersonData::kStatusRuler);
        winner = scene.Force(1, ruler);
        winner->SetPlayerControlled(true);
        // A realm with a title chooses none.
        winner->SetKokugouIndex(0);
    }
    ~Ending() override { TakeRequestedGameMode(); }

    // n officers serving the winner, keys 101 on.
    std::vector<CPersonData*> Officers(int n) {
        std::vector<CPersonData*> officers;
        for (int i = 0; i < n; ++i) {
            officers.push_back(scene.Person(101 + i));
            scene.Serve(officers.back(), winner);
        }
        return officers;
    }

    // The epilogue picked (row 0 conquest, 1 prosperity) and confirmed.
    void PickEpilogue(int row) {
        scene.recorder.selectRows.push_back(row);
        scene.recorder.yesNo.push_back(true);
    }

    // Frames of the dialog, the clock moving 50 ms after each, until `done`
    // holds after a frame (at most `limit` frames); the clock at that frame.
    uint32_t FramesUntil(CPreEndingDlg& dialog, const std::function<bool()>& done,
                         int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            const uint32_t now = clock.NowMs();
            dialog.OnFrame();
            if (done()) {
                return now;
            }
            clock.Advance(CPreEndingDlg::kFramePeriodMs);
        }
        ADD_FAILURE() << "the dialog never got there";
        return clock.NowMs();
    }

    // The ids of the world's texts and questions, in order.
    Ids WorldIds() const {
        Ids ids;
        for (const fixtures::WorldCall& call : scene.recorder.calls) {
            if (call.id != 0) {
                ids.push_back(call.id);
            }
        }
        return ids;
    }

    eventtest::EventScene scene;
    eventtest::EndingScreenRecorder screen;
    world_test::SavingOptions options;
    platform::ScopedService<IGameOptions> useOptions{options};
    platform::FakeClock clock{1000};
    platform::ScopedService<platform::Clock> useClock{clock};
    CPersonData* ruler = nullptr;
    CForceData* winner = nullptr;
};

TEST_F(Ending, AnnouncementChoosesTheNextStateAndItsWaitNeverPages) {
    struct Case {
        int serving;
        uint32_t text;
        size_t records;
        int next;
    };
    for (const Case& c : {Case{4, 7477, 1, 3}, Case{5, 7478, 2, 2}}) {
        scene.recorder.calls.clear();
        screen.texts[c.text] = "one\ntwo\nthree\nfour\nfive";
        CPreEndingDlg dialog;
        dialog.OnInitDialog();
        dialog.SetServingCount(c.serving);
        scene.recorder.calls.clear();
        screen.lines.clear();
        dialog.AnnounceAppointments();
        ASSERT_EQ(scene.recorder.calls.size(), 1u);
        const fixtures::WorldCall& said = scene.recorder.calls[0];
        EXPECT_EQ(said.op, "ShowPersonMessage");
        EXPECT_EQ(said.id, c.text);
        ASSERT_EQ(said.records.size(), c.records);
        EXPECT_EQ(said.records[0], ruler);
        EXPECT_EQ(said.subjects.at(0), ruler);
        EXPECT_EQ(dialog.GetState(), CPreEndingDlg::kWaitState);
        EXPECT_EQ(dialog.GetNextState(), c.next);

        // A click ends the wait at the next state, though the text has
        // more than one page.
        screen.clickAlways = false;
        screen.clicks = 1;
        dialog.OnFrame();
        EXPECT_EQ(dialog.GetState(), c.next) << c.serving;
        EXPECT_TRUE(screen.LinesStartingWith("text").empty());
        screen.clickAlways = true;
    }
}

TEST_F(Ending, SetUpMarksTheGalleryAndOpensTheReign) {
    // The winner rules cities 46 and 49; another realm holds 45.
    scene.Place(46, winner, 2, 2);
    scene.Place(49, winner, 3, 2);
    CForceData* other = scene.Force(2, scene.Person(200, CPersonData::kStatusRuler));
    scene.Place(45, other, 4, 2);
    Officers(2);
    CPreEndingDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetWinningForce(), winner);
    EXPECT_EQ(dialog.GetRuler(), ruler);
    EXPECT_EQ(dialog.GetServingCount(), 3);
    for (int mark = 0; mark < 5; ++mark) {
        EXPECT_EQ(options.TestEndingMark(mark), mark == 1 || mark == 4) << mark;
    }
    EXPECT_EQ(screen.lines,
              (std::vector<std::string>{"stop music 30", "picture 3047 0,0", "music 21"}));
    ASSERT_EQ(scene.recorder.calls.size(), 1u);
    const fixtures::WorldCall& opening = scene.recorder.calls[0];
    EXPECT_EQ(opening.op, "ShowStillNarrationEventStill");
    EXPECT_EQ(opening.id, 7473u);
    EXPECT_EQ(opening.numbers, std::vector<int>{200});
    EXPECT_EQ(opening.values, (std::vector<int>{18, kMessagePosition, 26}));
}

TEST_F(Ending, HiddenForcesCountOnlyValidOnes) {
    EXPECT_EQ(CPreEndingDlg::CountHiddenForces(), 0);
    CForceData* other = scene.Force(2, scene.Person(200, CPersonData::kStatusRuler));
    other->SetInfoHidden(true);
    winner->SetInfoHidden(true);
    EXPECT_EQ(CPreEndingDlg::CountHiddenForces(), 2);
    other->Clear();
    EXPECT_EQ(CPreEndingDlg::CountHiddenForces(), 1);
}

TEST_F(Ending, FourServingPersonsSkipTheOfficersAndEndOnTheLastText) {
    Officers(3);
    PickEpilogue(0);
    CPreEndingDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(WorldIds(), (Ids{7473, 7477, 7490, 7491, 7492, 7538}));
    EXPECT_EQ(screen.FormattedIds(), (Ids{7477, 7493, 7495}));
    EXPECT_EQ(screen.LinesStartingWith("pick"), std::vector<std::string>{});
    EXPECT_EQ(dialog.GetState(), CPreEndingDlg::kEndState);
    // The last text tells of the year eighteen years on.
    EXPECT_EQ(scene.recorder.calls.back().numbers, std::vector<int>{200 + 18});
    EXPECT_EQ(screen.LinesStartingWith("stop music"), std::vector<std::string>{"stop music 30"});
    // The conquest's first picture fades in over 64 frames and ends fully shown.
    EXPECT_EQ(screen.blends, 64);
    EXPECT_EQ(screen.lastBlend, std::make_pair(3000, 254 * 256 + 2));
}

TEST_F(Ending, PagesEndAfterTheirReadingTimeUnlessPaused) {
    Officers(3);
    // 30 bytes on the first page; the second holds four.
    screen.texts[7493] = std::string(30, 'x') + "\n\n\nnext";
    screen.clickAlways = false;
    const auto pages = [this] { return screen.LinesStartingWith("text").size(); };
    for (int speed : {0, 1, 2}) {
        options.Put(GameOption::kMessageSpeed, speed);
        PickEpilogue(0);
        screen.lines.clear();
        // Paused, the announcement too waits for its click.
        screen.clicks = speed == 2 ? 1 : 0;
        CPreEndingDlg dialog;
        dialog.OnInitDialog();
        const uint32_t shown = FramesUntil(dialog, [&] { return pages() == 1; });
        EXPECT_EQ(dialog.GetNextState(), 9);
        if (speed != 2) {
            const uint32_t second = FramesUntil(dialog, [&] { return pages() == 2; });
            EXPECT_EQ(second - shown, 3000u) << speed;
            const uint32_t next = FramesUntil(dialog, [&] { return dialog.GetState() == 9; });
            EXPECT_EQ(next - second, 400u) << speed;
        } else {
            for (int i = 0; i < 400; ++i) {
                dialog.OnFrame();
                clock.Advance(CPreEndingDlg::kFramePeriodMs);
            }
            EXPECT_EQ(pages(), 1u);
            EXPECT_EQ(dialog.GetState(), CPreEndingDlg::kWaitState);
            screen.clicks = 2;
            FramesUntil(
                dialog, [&] { return dialog.GetState() == 9; }, 3);
            EXPECT_EQ(pages(), 2u);
        }
    }
}

// A realm that holds all it needs for the first three sections of the
// conquest and has a worthy heir; section 4 meets a force hiding its
// information.
class EndingWithOfficers : public Ending {
protected:
    EndingWithOfficers() {
        officers = Officers(5);
        CPersonData* chancellor = officers[0];
        CPersonData* marshal = officers[1];
        CPersonData* protector = officers[2];
        CPersonData* heir = officers[3];
        Ability(chancellor, 3, 90);
        Ability(heir, 3, 75);
        Ability(marshal, 0, 80);
        Ability(protector, 0, 80);
        Ability(protector, 1, 95);
        chancellor->SetAffinity(10);
        heir->SetAffinity(20);
        // 300,000 soldiers in five units.
        for (int i = 0; i < 5; ++i) {
            scene.world.AddUnit(300 + i, winner, nullptr, 60000, 3, 3);
        }
        for (int number : {17, 18, 19, 20}) {
            static_cast<CCityData*>(scene.Place(number, nullptr, number, 5))->SetPublicOrder(500);
        }
        for (int number : {48, 49}) {
            scene.Place(number, winner, number, 6);
        }
        scene.Force(2, scene.Person(200, CPersonData::kStatusRuler))->SetInfoHidden(true);
        screen.picks = {chancellor, marshal, protector, heir};
        scene.recorder.yesNo.push_back(true);
    }

    // What the prosperity needs in each of its four sections.
    void ProsperThroughout() {
        // Section 5: walls and the officers' strategy.
        for (int number : {0, 25, 43}) {
            scene.Place(number, nullptr, number, 7);
        }
        for (int number : {1, 0, 18, 25, 43}) {
            GetCityData(number)->SetDurability(400);
        }
        for (int i = 0; i < 3; ++i) {
            officers[static_cast<size_t>(i)]->SetCategoryExp(6, 200);
        }
        // Section 6: standing, and a chancellor close to the ruler.
        winner->SetStanding(1000);
        ruler->SetAffinity(12);
        // Section 7: cities 46 and 47.
        for (int number : {46, 47}) {
            scene.Place(number, winner, number, 8);
        }
        // Section 8: order in five cities, and fifteen treasures.
        for (int number : {15, 29, 16, 40, 23}) {
            static_cast<CCityData*>(scene.Place(number, nullptr, number, 9))->SetPublicOrder(800);
        }
        for (int i = 0; i < 15; ++i) {
            CItemData* item = GetItemData(i);
            item->SetIndex(i);
            item->SetState(CItemData::kStateHeld);
            item->SetValues(11 + i % 2, 0, 0, -1);
            item->SetHolder(officers[0]);
        }
    }

    // The chancellor, marshal, protector and heir, by name.
    static constexpr const char* kCourtNames[] = {"張文遠", "李安平", "趙子明", "陳仲德"};
    void NameTheCourt() {
        for (std::size_t i = 0; i < std::size(kCourtNames); ++i) {
            // The family name is the first character, three bytes in UTF-8.
            const std::string name = kCourtNames[i];
            officers[i]->SetFamilyNameText(
                platform::Utf8ToCp950(name.substr(0, 3)).value_or("").c_str());
            officers[i]->SetGivenNameText(
                platform::Utf8ToCp950(name.substr(3)).value_or("").c_str());
        }
    }

    static void Ability(CPersonData* person, int k, int value) {
        person->SetBaseAbility(k, value);
        person->RecalcAbilities();
    }

    std::vector<CPersonData*> officers;
};

TEST_F(EndingWithOfficers, ConquestEndsWithTheWorthyHeirAndTheFinalTextOfSection4) {
    PickEpilogue(0);
    CPreEndingDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(screen.FormattedIds(),
              (Ids{7478, 7493, 7494, 7498, 7499, 7502, 7503, 7506, 7508, 7527, 7528}));
    // The final text 43 ("+").
    EXPECT_EQ(scene.recorder.calls.back().id, 7532u);
    EXPECT_EQ(dialog.GetPost(CPreEndingDlg::kHeir), officers[3]);
    // The choice: four posts of the five officers, the chosen leaving the
    // list, the heir's columns led by politics.
    EXPECT_EQ(screen.LinesStartingWith("pick"),
              (std::vector<std::string>{"pick 7937 of 5 first 102", "pick 7937 of 4 first 102",
                                        "pick 7937 of 3 first 103", "pick 7937 of 2 first 104"}));
    EXPECT_EQ(screen.pickColumns.back().front(), 30);
    // Each section's picture stands in its frame; a success's set clears them.
    const std::vector<std::string> outcomes = screen.LinesStartingWith("outcome");
    ASSERT_GE(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0], "outcome 3050 240,176");
    EXPECT_EQ(outcomes[1], "outcome 3022 256,192");
    EXPECT_EQ(screen.LinesStartingWith("clear outcomes").size(), 4u);
    // The curtain came down to its place, a pixel at a time.
    EXPECT_EQ(screen.pictureMoves, 384);
    EXPECT_EQ(screen.lastMoveY, 0);
    EXPECT_EQ(screen.updates, 0);
}

TEST_F(EndingWithOfficers, ConquestWithTheTacticsOfItsOfficersEndsOnFinalText42) {
    GetForceData(2)->SetInfoHidden(false);
    // Sixty tactics among the three officers.
    for (int tactic = 0; tactic < 20; ++tactic) {
        flowtest::LoadTactic(tactic);
        for (int i = 0; i < 3; ++i) {
            officers[static_cast<size_t>(i)]->SetTacticKnown(tactic, true);
        }
    }
    PickEpilogue(0);
    CPreEndingDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(screen.FormattedIds(),
              (Ids{7478, 7493, 7494, 7498, 7499, 7502, 7503, 7506, 7507, 7527, 7528}));
    EXPECT_EQ(scene.recorder.calls.back().id, 7531u);
    EXPECT_EQ(dialog.GetFinalStep(), '*');
}

// The conquest's first section weighs the realm's soldiers and reserve
// soldiers wherever they stand: those holding its cities and sites count
// as those in the field do, and below 300,000 the realm is weak.
TEST_F(EndingWithOfficers, TheSoldiersHoldingTheRealmsPlacesKeepItFromWeakness) {
    for (int i = 0; i < 5; ++i) {
        GetUnitData(300 + i)->SetSoldiers(0, kMaxUnitSoldiers);
    }
    // Cities 48 and 49 hold 1,000 soldiers each.
    CChiikiBuildingData* fort = scene.Place(60, winner, 10, 6);
    struct Case {
        int city;         // soldiers holding the winner's city
        int fort;         // soldiers holding its fort
        int fortReserve;  // reserve soldiers there
        uint32_t text;
    } cases[] = {
        {298000, 0, 0, 7494},
        {297999, 0, 0, 7496},
        {48000, 200000, 50000, 7494},
        {48000, 200000, 49999, 7496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.city << " " << c.fort << " " << c.fortReserve);
        GetCityData(1)->SetGarrisonSoldiers(c.city, 0);
        fort->SetGarrisonSoldiers(c.fort, 0);
        fort->SetGarrisonReserveSoldiers(c.fortReserve, 0);
        screen.formatted.clear();
        screen.picks = {officers[0], officers[1], officers[2], officers[3]};
        scene.recorder.yesNo = {true};
        PickEpilogue(0);
        CPreEndingDlg dialog;
        dialog.DoModal();
        const Ids texts = screen.FormattedIds();
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[2], c.text);
    }
}

TEST_F(EndingWithOfficers, CancellingAPostStepsBackToThePreviousOne) {
    CPersonData* chancellor = officers[0];
    CPersonData* marshal = officers[1];
    screen.picks = {nullptr, chancellor, nullptr, officers[4], marshal, officers[2], officers[3]};
    PickEpilogue(0);
    CPreEndingDlg dialog;
    dialog.OnInitDialog();
    FramesUntil(dialog, [&] { return dialog.GetState() == 3; });
    // The first cancel starts the choice again; the second puts the
    // chancellor (101) back at the head of the list, and his post is chosen
    // afresh. The lists keep the order of parameter 27 otherwise, the heir's
    // that of parameter 30.
    EXPECT_EQ(screen.LinesStartingWith("pick"),
              (std::vector<std::string>{"pick 7937 of 5 first 102", "pick 7937 of 5 first 102",
                                        "pick 7937 of 4 first 102", "pick 7937 of 5 first 101",
                                        "pick 7937 of 4 first 101", "pick 7937 of 3 first 101",
                                        "pick 7937 of 2 first 101"}));
    EXPECT_EQ(dialog.GetPost(CPreEndingDlg::kChancellor), officers[4]);
    EXPECT_EQ(dialog.GetPost(CPreEndingDlg::kMarshal), marshal);
}

// The program quits while the epilogue asks for a choice: every dialog then
// ends unanswered (each question no, the epilogue's choice its first row,
// the lists their first rows), so the choice would come again for ever.
// The epilogue ends at its next frame instead, wherever it asked.
TEST_F(EndingWithOfficers, AQuitEndsTheEpilogueWhereverItAsks) {
    for (const int asking : {2, 3, CPreEndingDlg::kWaitState}) {
        scene.recorder.yesNo.clear();
        screen.picks = {officers[0], officers[1], officers[2], officers[3]};
        CPreEndingDlg dialog;
        dialog.OnInitDialog();
        dialog.SetState(asking);
        screen.quitting = true;
        FramesUntil(
            dialog, [&] { return dialog.GetState() == CPreEndingDlg::kEndState; }, 5);
        EXPECT_FALSE(dialog.OnFrame()) << asking;
        screen.quitting = false;
    }
}

// In the demo's words the epilogue's questions name what they confirm: the
// four officers chosen for their posts, and the kind of epilogue chosen.
TEST_F(EndingWithOfficers, TheQuestionsNameWhatTheyConfirm) {
    eventtest::DemoTexts texts;
    NameTheCourt();
    struct Case {
        int row;
        int nextState;
        const char* epilogue;
    };
    for (const Case& c : {Case{0, 4, "稱霸大陸型"}, Case{1, 20, "繁榮國內型"}}) {
        SCOPED_TRACE(c.epilogue);
        scene.recorder.calls.clear();
        screen.picks = {officers[0], officers[1], officers[2], officers[3]};
        scene.recorder.yesNo = {true};
        PickEpilogue(c.row);
        CPreEndingDlg dialog;
        dialog.OnInitDialog();
        FramesUntil(dialog, [&] { return dialog.GetState() == c.nextState; });
        const std::vector<fixtures::WorldCall> questions = scene.recorder.CallsOf("AskYesNo");
        ASSERT_EQ(questions.size(), 2u);
        // The posts in their order: chancellor, marshal, protector, heir.
        const std::string posts = eventtest::DemoTexts::Of(questions[0]);
        ExpectReadsAsWords(posts, questions[0].id);
        std::size_t previous = 0;
        for (const char* name : kCourtNames) {
            const std::size_t at = posts.find(name);
            EXPECT_NE(at, std::string::npos) << posts;
            EXPECT_GE(at, previous) << posts;
            previous = at == std::string::npos ? previous : at;
        }
        const std::string epilogue = eventtest::DemoTexts::Of(questions[1]);
        ExpectReadsAsWords(epilogue, questions[1].id);
        EXPECT_NE(epilogue.find(c.epilogue), std::string::npos) << epilogue;
    }
}

// In the demo's words the epilogue tells of the court the player chose:
// every page and final text reads as words, with the records it speaks of;
// a page or final text given an officer of the four posts names that officer;
// the pages that open with their year run forward; and a realm told it
// weakened is not told at the end that all under heaven is at peace. The
// paths end on final texts of their own.
TEST_F(EndingWithOfficers, TheEpiloguesTextsNameTheCourtAndKeepToTheirPath) {
    eventtest::DemoTexts texts;
    NameTheCourt();
    struct Case {
        const char* path;
        int epilogue;
        int protectorWar;
        int heirPolitics;
        bool prosper;
        uint32_t finalText;
    };
    const Case cases[] = {
        {"conquest up to a hidden realm", 0, 95, 75, false, 7532},
        {"conquest with a weak protector", 0, 50, 75, false, 7535},
        {"the same, with an unworthy heir", 0, 50, 60, false, 7537},
        {"prosperity behind ruined walls", 1, 95, 75, false, 7535},
        {"prosperity throughout", 1, 95, 75, true, 7533},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Ability(officers[2], 1, c.protectorWar);
        Ability(officers[3], 3, c.heirPolitics);
        if (c.prosper) {
            ProsperThroughout();
        }
        screen.formatted.clear();
        scene.recorder.calls.clear();
        screen.picks = {officers[0], officers[1], officers[2], officers[3]};
        scene.recorder.yesNo = {true};
        PickEpilogue(c.epilogue);
        CPreEndingDlg dialog;
        dialog.DoModal();
        ASSERT_FALSE(scene.recorder.calls.empty());
        fixtures::WorldCall last = scene.recorder.calls.back();
        EXPECT_EQ(last.id, c.finalText);
        std::vector<fixtures::WorldCall> shown;
        for (const WorldMessage& page : screen.formatted) {
            fixtures::WorldCall call;
            call.id = page.id;
            call.records = page.records;
            call.numbers = page.numbers;
            shown.push_back(call);
        }
        shown.push_back(last);
        int year = 0;
        bool weakened = false;
        for (const fixtures::WorldCall& call : shown) {
            const std::string text = eventtest::DemoTexts::Of(call);
            ExpectReadsAsWords(text, call.id);
            for (std::size_t post = 0; post < std::size(kCourtNames); ++post) {
                if (std::ranges::find(call.records, officers[post]) != call.records.end()) {
                    EXPECT_NE(text.find(kCourtNames[post]), std::string::npos)
                        << call.id << " " << text;
                }
            }
            const std::size_t digits = text.find_first_not_of("0123456789");
            if (digits > 0 && digits != std::string::npos && text.compare(digits, 3, "年") == 0) {
                const int opened = std::stoi(text.substr(0, digits));
                EXPECT_GE(opened, year) << call.id << " " << text;
                year = opened;
            }
            weakened = weakened || text.find("衰弱") != std::string::npos;
        }
        const std::string ending = eventtest::DemoTexts::Of(last);
        if (weakened) {
            EXPECT_EQ(ending.find("太平"), std::string::npos) << ending;
        }
    }
}

TEST_F(EndingWithOfficers, ProsperityThatSucceedsThroughoutEndsOnFinalText44) {
    ProsperThroughout();
    PickEpilogue(1);
    CPreEndingDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(screen.FormattedIds(),
              (Ids{7478, 7510, 7511, 7515, 7516, 7519, 7520, 7523, 7524, 7527, 7528}));
    EXPECT_EQ(scene.recorder.calls.back().id, 7533u);
    // The strips are laid with their second copies where the epilogue puts
    // them; scrolling, each copy follows its strip 1024 pixels to the right.
    EXPECT_EQ(screen.LinesStartingWith("layer"),
              (std::vector<std::string>{"layer 0 3007 0,240 1536", "layer 1 3008 0,384 1768",
                                        "layer 2 3009 0,0 1104"}));
    ASSERT_EQ(screen.layerX.size(), 3u);
    for (const auto& [layer, x] : screen.layerX) {
        EXPECT_EQ(x.second - x.first, 1024) << layer;
        EXPECT_LE(x.first, 0) << layer;
        EXPECT_GT(x.first, -1024) << layer;
    }
    // Each success shows its picture in its frame; the first waits 5 s
    // between the two.
    EXPECT_EQ(screen.LinesStartingWith("picture 30"),
              (std::vector<std::string>{
                  "picture 3047 0,0", "picture 3003 0,0", "picture 3045 0,0", "picture 3046 0,648",
                  "picture 3018 256,192", "picture 3041 240,176", "picture 3019 256,192",
                  "picture 3042 240,176", "picture 3020 256,192", "picture 3043 240,176",
                  "picture 3021 256,192", "picture 3044 240,176", "picture 3035 0,0",
                  "picture 3048 0,-384", "picture 3045 0,0", "picture 3046 0,648"}));
}

// Front end and movie library of the ending process.
class EndingFrontEnd : public IFlowFrontEnd {
public:
    void SwitchView(FlowView view) override {
        views.push_back(view);
        flagsAtSwitch.push_back(platform::Service<IGameOptions>::Get().Get(GameOption::kFlagData));
    }
    bool IsMoviePlaying() override {
        ++movieAsks;
        return movieAsks < 3;
    }
    int SetMessageListMode(int mode) override { return mode; }
    void ClearProgressLog() override {}

    std::vector<FlowView> views;
    std::vector<int32_t> flagsAtSwitch;
    int movieAsks = 0;
};

TEST_F(Ending, ProcessShowsTheEpilogueThenTheMovieAndTheLogo) {
    Officers(3);
    PickEpilogue(1);
    EndingFrontEnd frontEnd;
    platform::ScopedService<IFlowFrontEnd> useFrontEnd(frontEnd);
    flowtest::Host host([](CProcess* parent) { return CreateEndingProcess(parent); });
    host.RunUntilBack();
    EXPECT_EQ(frontEnd.views, (std::vector<FlowView>{FlowView::Ending, FlowView::Movie}));
    // The ending's mark is set once the epilogue is over.
    EXPECT_EQ(frontEnd.flagsAtSwitch, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(scene.recorder.calls.back().op, "PlayMovie");
    EXPECT_EQ(scene.recorder.calls.back().values.at(0), CEndingProcess::kEndingMovie);
    // It waited while the movie played.
    EXPECT_EQ(frontEnd.movieAsks, 3);
    EXPECT_EQ(TakeRequestedGameMode(), kGameModeLogo);
}

// With no screen and no message API the epilogue runs through to its end
// instead of asking for a yes nobody can give.
TEST(EndingHeadless, EpilogueRunsThroughWithoutScreenOrMessages) {
    fixtures::SmallWorld world;
    CForceData* force = world.AddForce(1, world.AddPerson(0, CPersonData::kStatusRuler));
    force->SetPlayerControlled(true);
    force->SetKokugouIndex(0);
    platform::FakeClock clock;
    platform::ScopedService<platform::Clock> useClock(clock);
    CPreEndingDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(dialog.GetState(), CPreEndingDlg::kEndState);
    EXPECT_EQ(dialog.GetFinalStep(), CPreEndingDlg::kLastFinalText);
}

}  // namespace
