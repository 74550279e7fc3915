// The search events played in the demo world as the player meets them: an
// officer of a player's realm searches a place of the first scenario, each
// event of the search list and each answer of its questions, and every text
// the event shows reads in the demo data's words, with the records it
// names, and every line is spoken by a person with a portrait.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/search_event.h"
#include "game/messages/message_engine.h"
#include "game/world/files/after_load_steps.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "platform/service.h"
#include "tests/game/events/search_stage.h"
#include "tests/tools/demo_world/demo_data_test.h"
#include "tools/demo_world/demo_named_persons.h"
#include "tools/demo_world/demo_world.h"

namespace {

using eventtest::EventScene;

// Starts a demo scenario, plays search events in it and checks the texts they show and the persons
// who speak them. A Case names the event, the place, the answers and the state to play it in;
// DemoSearch sets up the realm and the searcher. ShownTexts stands between the event and the
// scene's recorder, so a text is formatted while the event is still running and is then passed on
// to be answered. The order matters: the scenario is started first, then the world is changed,
// then seeds are tried until the event plays. Only afterwards are the collected texts judged.
class DemoSearchEvents : public DemoDataTest {};

// A text as the player reads it when it is shown, in UTF-8.
std::string TextOf(const WorldMessage& message) {
    // The formatter gets this array without a count, so there are five slots whatever the message
    // holds: two texts fill slots 0 and 1 and the rest stay empty strings, not null. Texts past
    // the fifth are dropped.
    std::array<const char*, 5> texts{"", "", "", "", ""};
    for (std::size_t k = 0; k < message.texts.size() && k < texts.size(); ++k) {
        // Borrows the characters from the message, which outlives the formatting below.
        texts[k] = message.texts[k].c_str();
    }
    std::array<int, 5> numbers{};
    for (std::size_t k = 0; k < message.numbers.size() && k < numbers.size(); ++k) {
        numbers[k] = message.numbers[k];
    }
    const std::string text =
        FormatMessageTextExV(texts.data(), numbers.data(), message.id,
                             static_cast<int>(message.records.size()), message.records.data());
    return platform::Cp950ToUtf8(text).value_or("?");
}

struct ShownText {
    uint32_t id;
    std::string text;
    // The speaker of a spoken line, null for a narration.
    bool spoken = false;
    // Also null when a spoken line was handed an invalid person; `spoken` tells that case from a
    // narration.
    const CPersonData* speaker = nullptr;
};

// Reads every text as the events show it (a person an event removes is
// still in the game while his lines are shown), then hands it on to the
// recorder, which answers the questions.
class ShownTexts : public IWorldMessages {
public:
    // Keeps a reference only, so the recorder has to outlive this object.
    explicit ShownTexts(IWorldMessages& recorder) : recorder_(recorder) {}

    void ShowNarration(const WorldMessage& text, int position, int style) override {
        Read(text);
        recorder_.ShowNarration(text, position, style);
    }
    // The recorder gets the person as passed, even an invalid one; only the copy kept in `shown`
    // has an invalid speaker turned to null.
    void ShowPersonMessage(const WorldMessage& text, CPersonData* person, int position, int a,
                           int b) override {
        Read(text, true, person);
        recorder_.ShowPersonMessage(text, person, position, a, b);
    }
    void ShowStillNarrationEventStill(int still, const WorldMessage& text, int position,
                                      int style) override {
        Read(text);
        recorder_.ShowStillNarrationEventStill(still, text, position, style);
    }
    void ShowStillNarrationFaceB(int face, const WorldMessage& text, int position,
                                 int style) override {
        Read(text);
        recorder_.ShowStillNarrationFaceB(face, text, position, style);
    }
    // Only the window's wording is read; the list's wording goes to the recorder unread.
    void ShowNarrationOrQueue(const WorldMessage& window, const WorldMessage& list, int kind,
                              CGameData* square, CGameData* object, int position,
                              int style) override {
        Read(window);
        recorder_.ShowNarrationOrQueue(window, list, kind, square, object, position, style);
    }
    void QueueMapMessageInListMode(const WorldMessage& text, int kind, CGameData* square,
                                   CGameData* object) override {
        Read(text);
        recorder_.QueueMapMessageInListMode(text, kind, square, object);
    }
    void QueueMapPairMessage(const WorldMessage& text, CPersonData* speaker, CGameData* object,
                             int colour, int side) override {
        Read(text, true, speaker);
        recorder_.QueueMapPairMessage(text, speaker, object, colour, side);
    }
    // The question is read before the recorder takes the next answer from its yes-no list, so it
    // is kept whichever way it is answered.
    bool AskYesNo(const WorldMessage& text, int position) override {
        Read(text);
        return recorder_.AskYesNo(text, position);
    }
    // Only the caption is read. The rows to choose from are passed on without being looked at.
    int RunSelectDlg(const std::vector<std::string>& items, const WorldMessage& caption,
                     int options) override {
        Read(caption);
        return recorder_.RunSelectDlg(items, caption, options);
    }
    void PauseMapSounds() override { recorder_.PauseMapSounds(); }
    void ResumeMapSounds() override { recorder_.ResumeMapSounds(); }

    // In the order shown. The test empties it before each seed, so in the end it holds the texts
    // of the last attempt alone.
    std::vector<ShownText> shown;

private:
    // Formats at once instead of keeping the message, because the records it points to may change
    // as the event goes on.
    void Read(const WorldMessage& text, bool spoken = false, const CPersonData* speaker = nullptr) {
        shown.push_back({text.id, TextOf(text), spoken, IsValidData(speaker) ? speaker : nullptr});
    }

    IWorldMessages& recorder_;
    // Declared last, so it is built once the members above are ready and is destroyed before them.
    platform::ScopedService<IWorldMessages> installed_{*this};
};

// Faces from 0 up to the demo's person count, less one, pass by number; a higher one has to belong
// to a named person. The person is dereferenced unchecked, so callers rule out null first.
bool HasPortrait(const CPersonData* person) {
    return person->GetFace() < demo::DemoShape().persons ||
           demo::IsNamedPersonFace(person->GetFace());
}

// Every person the events name by key is in each demo scenario, out of
// play, named and with a portrait.
TEST_F(DemoSearchEvents, EveryScenarioHoldsThePersonsTheEventsName) {
    for (const int n : demo::kDemoScenarioNumbers) {
        SCOPED_TRACE("scenario " + std::to_string(n));
        ASSERT_TRUE(StartScenario(n));
        for (const int key : demo::kDemoNamedPersonKeys) {
            const CPersonData* person = GetPersonByKey(key);
            // Fatal, as the checks after it dereference the person.
            ASSERT_TRUE(IsValidData(person)) << key;
            EXPECT_EQ(person->GetStatus(), CPersonData::kStatusOutside) << key;
            // A lead byte opens a two-byte character of code page 950. An empty name begins with
            // the zero terminator and a Latin one with an ASCII letter, and both fail here.
            EXPECT_TRUE(platform::IsLeadByte(person->FamilyName()[0])) << key;
            EXPECT_TRUE(HasPortrait(person)) << key;
        }
    }
}

// The first scenario with its first realm's player searching |placeNumber|
// (handed to that realm when nobody holds it, else searched by its own
// realm's officer), the searcher's four abilities at 100.
struct DemoSearch {
    // A constructor can't use the fatal ASSERT macros, so a failure is noted with EXPECT and the
    // constructor returns early, leaving `actor` null for the caller to test.
    explicit DemoSearch(int placeNumber) {
        EXPECT_TRUE(StartScenario(0));
        place = GetChiikiBuildingByIndex(placeNumber);
        EXPECT_NE(place, nullptr) << placeNumber;
        if (place == nullptr) {
            return;
        }
        force = place->GetTopForce();
        if (!IsValidData(force)) {
            force = GetForceData(0);
            // Numbers below kCityCount are cities, which is what makes the downcast valid; a place
            // with a higher number only has its garrison's force set.
            if (placeNumber < kCityCount) {
                force->AddCity(static_cast<CCityData*>(place));
            }
            place->SetGarrisonForce(force);
        }
        force->SetPlayerControlled(true);
        force->SetPlayerNumber(0);
        force->SetFunds(100000);
        force->SetFood(100000);
        // Not the person of key 60, whom the healer's event passes by.
        for (int n = 0; n < kPersonCount && actor == nullptr; ++n) {
            // The loop's condition on `actor` ends the search at the first officer that fits.
            CPersonData* person = GetPersonData(n);
            if (IsValidData(person) && person->GetStatus() == CPersonData::kStatusOfficer &&
                person->GetTopForce() == force && person->GetKey() != 60) {
                actor = person;
            }
        }
        EXPECT_NE(actor, nullptr);
        if (actor == nullptr) {
            return;
        }
        for (int k = 0; k < 4; ++k) {
            actor->SetBaseAbility(k, 100);
        }
        actor->RecalcAbilities();
    }
    // Const covers only the pointers held here; the realm's record itself is changed. Needs a
    // valid `force`.
    void Standing(int base, int standing) const {
        force->SetBaseStanding(base);
        force->SetStanding(standing);
    }
    // The realm's garrisons and units thinned to 100 soldiers each.
    void ThinTheRanks() const {
        for (int number = 0; number < kChiikiBuildingNumberCount; ++number) {
            CChiikiBuildingData* p = GetChiikiBuildingByIndex(number);
            if (p != nullptr && p->GetTopForce() == force) {
                p->SetGarrisonSoldiers(100, 0);
            }
        }
        for (int i = 0; i < kUnitCount; ++i) {
            CUnitData* unit = GetUnitData(i);
            // Garrison units are passed over, since the loop above deals with garrisons through
            // their places.
            if (IsValidData(unit) && !unit->IsGarrison() && unit->GetTopForce() == force) {
                unit->SetSoldiers(100, 100);
                unit->SetReserveSoldiers(0, 0);
            }
        }
    }

    CChiikiBuildingData* place = nullptr;
    CForceData* force = nullptr;
    // Found last, so when it is set, `place` and `force` are set too and a single check covers all
    // three.
    CPersonData* actor = nullptr;
};

struct Case {
    int id;
    int place;
    // The answers, in the order asked: rows of choices, yes (1) or no (0).
    std::vector<int> rows;
    // Like the rows, these must be used up exactly: the test fails if an answer is left over.
    std::vector<int> yes;
    // The force's base standing and standing.
    int baseStanding = 60;
    // Make has no parameter for it, so the cases it builds all play with 500.
    int standing = 500;
    // Today's month (the season: 1 spring, 4 summer) and year.
    int month = 1;
    int year = demo::kDemoStartYear;
    // Runs after the standing and the date are set, so it can override them. Empty when the case
    // needs nothing more.
    std::function<void(DemoSearch&)> arrange;
};

using Arrange = std::function<void(DemoSearch&)>;

// The month comes before the year, so a case that sets the year or an arrangement has to spell out
// the month as well.
Case Make(int id, int place, std::vector<int> rows, std::vector<int> yes, int baseStanding = 60,
          int month = 1, int year = demo::kDemoStartYear, Arrange arrange = {}) {
    Case c;
    c.id = id;
    c.place = place;
    c.rows = std::move(rows);
    c.yes = std::move(yes);
    c.baseStanding = baseStanding;
    c.month = month;
    c.year = year;
    c.arrange = std::move(arrange);
    return c;
}

// Gives 70 cases: 17 listed singly, 13 for each of two rows, and 9 for each of three rows. An
// event with a choice or a question is listed once per answer, so each branch is played.
std::vector<Case> Cases() {
    constexpr int kYear = demo::kDemoStartYear;
    // Captures the numbers by value, as the returned function outlives this call. The person is
    // looked up only when the case is arranged, because the scenario is started after this list is
    // built.
    const auto holds = [](int key, int item) -> Arrange {
        return [key, item](DemoSearch&) { eventtest::GiveItem(GetPersonByKey(key), item); };
    };
    // The searcher isn't known until DemoSearch has picked him, so he is taken from the argument
    // when the case runs.
    const auto actorHolds = [](int item) -> Arrange {
        return [item](DemoSearch& s) { eventtest::GiveItem(s.actor, item); };
    };
    const auto forceFlag = [](int k) -> Arrange {
        return [k](DemoSearch& s) { s.force->SetFlagBit16To30(k, true); };
    };
    const Arrange highRank = [](DemoSearch& s) {
        s.force->SetKanshakuIndex(0);
        eventtest::GiveItem(s.actor, 81);
    };
    std::vector<Case> cases = {
        Make(31, 29, {}, {}, 90),
        Make(32, 65, {}, {}, 90),
        Make(33, 124, {}, {}, 90, 1, kYear, holds(496, 73)),
        Make(33, 125, {}, {}, 90, 1, kYear, holds(497, 74)),
        Make(34, 11, {}, {}, 90),
        Make(34, 15, {}, {}, 90, 1, kYear, forceFlag(6)),
        Make(36, 60, {}, {}, 60, 1, kYear, [](DemoSearch& s) { s.actor->SetInjury(7, true); }),
        Make(37, 34, {}, {1}, 60, 1, kYear, forceFlag(1)),
        Make(37, 34, {}, {0}, 60, 1, kYear, forceFlag(1)),
        Make(43, 96, {}, {1}, 60, 1, 200),
        Make(43, 96, {}, {0}, 60, 1, 200),
        Make(57, 5, {}, {1}, 60, 1, kYear, highRank),
        Make(57, 5, {}, {0}, 60, 1, kYear, highRank),
        Make(58, 110, {}, {1}, 90),
        Make(58, 110, {}, {0}, 90),
        Make(59, 30, {}, {1}, 60, 1, kYear, actorHolds(28)),
        Make(59, 30, {}, {0}, 60, 1, kYear, actorHolds(28)),
    };
    for (const int row : {0, 1}) {
        // The wandering visitors at their four sites, each let be or beheaded.
        for (const int site : {23, 29, 13, 40}) {
            cases.push_back(Make(38, site, {row}, {}, 90));
        }
        cases.push_back(Make(39, 172, {row}, {}, 60, 1, kYear, holds(500, 76)));
        cases.push_back(Make(40, 172, {row}, {}, 60, 1, kYear, actorHolds(76)));
        for (const int id : {41, 42, 52, 55}) {
            cases.push_back(Make(id, 60, {row}, {}));
        }
        cases.push_back(
            Make(45, 60, {row}, {}, 60, 1, kYear, [](DemoSearch& s) { s.ThinTheRanks(); }));
        cases.push_back(Make(56, 73, {row}, {}));
        // Training: the realm's own units outnumber 10,000.
        cases.push_back(Make(60, 62, {row}, {}, 60, 1, kYear,
                             [](DemoSearch& s) { s.place->SetGarrisonSoldiers(20000, 0); }));
    }
    // The encounters with three answers, in a season they come in.
    for (const int row : {0, 1, 2}) {
        for (const int id : {44, 46, 47, 48, 49, 50, 51, 53, 61}) {
            // Event 53 is played at place 70 and event 61 at place 53, the others at 60. Below,
            // events 46 and 50 get month 4 and the rest month 1.
            const int place = id == 53 ? 70 : id == 61 ? 53 : 60;
            cases.push_back(Make(id, place, {row}, {}, 60, id == 46 || id == 50 ? 4 : 1));
        }
    }
    return cases;
}

TEST_F(DemoSearchEvents, EverySearchEventReadsInTheDemosWordsAndFacesItsSpeakers) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(testing::Message()
                     << "event " << c.id << " at " << c.place << " rows "
                     << testing::PrintToString(c.rows) << " yes " << testing::PrintToString(c.yes));
        // Declared before the two helpers that refer to its recorder, so it is destroyed after
        // them.
        EventScene scene;
        eventtest::AmountEntryScript amounts(scene.recorder);
        ShownTexts texts(scene.recorder);
        // Starts the scenario for this case, so it has to come before the standing, the date and
        // the arrangement, which all edit the loaded records.
        DemoSearch search(c.place);
        ASSERT_NE(search.actor, nullptr);
        search.Standing(c.baseStanding, c.standing);
        GetGameState().currentDay = CGameState::DayOf(c.year, c.month, 1);
        if (c.arrange) {
            c.arrange(search);
        }
        // The first seed under which the trigger's chance passes.
        bool played = false;
        // Tries seeds 1 to 4999 at most, so an event that can't start fails the case instead of
        // looping forever. The world isn't set up again between seeds.
        for (int seed = 1; seed < 5000 && !played; ++seed) {
            scene.recorder.calls.clear();
            texts.shown.clear();
            // Refills the answers in full for each attempt, so that none depends on what an
            // earlier one used.
            scene.recorder.selectRows.assign(c.rows.begin(), c.rows.end());
            scene.recorder.yesNo.assign(c.yes.begin(), c.yes.end());
            amounts.answers = {{kDialogConfirmed, 100}};
            // Seeding right before the run makes the outcome repeatable.
            game_srand(seed);
            played = scene.Run([&](CProcess* parent) {
                return CreateSearchEvent(parent, c.id, search.actor, search.place);
            });
        }
        ASSERT_TRUE(played);
        // A leftover row means the event asked less than the case expects and so took another
        // path.
        EXPECT_TRUE(scene.recorder.selectRows.empty()) << "every row answered";
        EXPECT_TRUE(scene.recorder.yesNo.empty()) << "every question answered";
        for (const ShownText& shown : texts.shown) {
            EXPECT_EQ(shown.text.find("ErrorCode"), std::string::npos) << shown.text;
            // For a text with id 1234, a result beginning with "#1234" counts as having no
            // wording.
            EXPECT_FALSE(shown.text.starts_with("#" + std::to_string(shown.id)))
                << "no text of its own: " << shown.text;
            if (!shown.spoken) {
                continue;
            }
            if (shown.speaker == nullptr) {
                // Not fatal, so the remaining texts are still checked; the `continue` keeps the
                // null speaker from being dereferenced below.
                ADD_FAILURE() << shown.id << " is spoken by nobody";
                continue;
            }
            EXPECT_TRUE(HasPortrait(shown.speaker))
                << shown.id << " face " << shown.speaker->GetFace();
        }
        // Without this, an event that shows nothing would pass, as the loop above would have
        // nothing to check.
        EXPECT_FALSE(texts.shown.empty());
    }
}

}  // namespace
