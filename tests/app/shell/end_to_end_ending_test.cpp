// The ending played end to end: the last stand's turn ends the rival realm,
// and the epilogue over the ending view asks the player for the officers of
// the great posts, each picked in a list as the player clicks it; keys and
// clicks given as one of its windows gives way to the next choose nothing
// in the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/ending_view.h"
#include "game/messages/message_engine.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_held_input.h"
#include "tests/app/shell/end_to_end_map.h"
#include "tools/demo_world/demo_world.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace apptest {
namespace {

constexpr std::uint32_t kOfficersQuestion = 7483;
constexpr std::uint32_t kChooseTitleNarration = 6065;
// The narration that asks for the marshal, and the one for the protector.
constexpr std::uint32_t kMarshalNarration = 7480;
constexpr std::uint32_t kProtectorNarration = 7481;
constexpr int kPostCount = 4;
// The frame the conquest's pages stand in.
constexpr int kConquestFrame = 3045;

// The list of persons over the ending view, none of |taken| among its rows.
CKeldListDlg* PersonListWithout(const std::array<CPersonData*, kPostCount>& taken) {
    CKeldListDlg* list = Active<CKeldListDlg>();
    if (list == nullptr || !PaneIs<CEndingView>() || list->GetRowCount() < 2 ||
        dynamic_cast<CPersonData*>(list->GetRows().GetRecord(0)) == nullptr) {
        return nullptr;
    }
    for (int row = 0; row < list->GetRowCount(); ++row) {
        if (std::find(taken.begin(), taken.end(), list->GetRows().GetRecord(row)) != taken.end()) {
            return nullptr;
        }
    }
    return list;
}

// The person parameters each post's list shows after the names, in order.
const std::array<std::vector<int>, kPostCount> kPostParams = {{
    {27, 30, 106, 110, 162, 28, 29, 83, 11},
    {27, 106, 110, 162, 28, 29, 30, 83, 11},
    {27, 28, 106, 110, 162, 29, 30, 83, 11},
    {30, 27, 28, 29, 162, 83, 81, 11},
}};

// The captions of the person parameters.
std::vector<std::string> ParamCaptions(const CGameData& person, const std::vector<int>& params) {
    std::vector<std::string> captions;
    for (int param : params) {
        std::string caption;
        person.ParamLabelText(param, caption);
        captions.push_back(caption);
    }
    return captions;
}

// The captions of a person list's headers after the names' column.
std::vector<std::string> HeaderCaptions(CKeldListDlg& list) {
    std::vector<int> shown;
    for (int column = 1; column < list.GetColumnCount(); ++column) {
        shown.push_back(list.GetColumnCode(column));
    }
    return ParamCaptions(*list.GetRows().GetRecord(0), shown);
}

// The list of state titles over the ending view.
CKeldDlg* StateTitleList() {
    CKeldListDlg* list = Active<CKeldListDlg>();
    return list != nullptr && PaneIs<CEndingView>() && list->GetRowCount() > 0 &&
                   dynamic_cast<CPersonData*>(list->GetRows().GetRecord(0)) == nullptr
               ? list
               : nullptr;
}

// A narration stands, has shown its first frame and reads |text|.
bool NarrationReads(const std::string& text) {
    const auto* narration = Active<CNarrationDlg>();
    return narration != nullptr && narration->IsReady() &&
           ShownText(narration->GetPageText()) == text;
}

// What a message box shows of a text: no spaces or line breaks.
std::string Shown(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

class EndToEndEnding : public EndToEnd {
protected:
    // The last stand, played as the first realm: "進行" ends the turn whose
    // days take the rival ruler, and the ending begins over its view; the
    // state title is the first of its list, and the player says yes to it.
    static void AddUpToTheEnding(Player& player, CForceData*& chosen) {
        AddTitle(player);
        AddNewGame(player, chosen, demo::kLastStandScenario, GetForceData(0));
        player.Add("the last stand", TurnWaitsOnTheMap, [] {});
        player.Meets(kNarrations);
        AddEndTurn(player, "of the last stand");
    }
    void AddUpToTheStateTitle(Player& player) {
        AddUpToTheEnding(player, chosen_);
        player.Add(
            "the state titles over the ending view",
            [] { return PaneIs<CEndingView>() && Active<CKeldListDlg>() != nullptr; },
            [] { Click(*Active<CKeldListDlg>(), CGameListDlg::kFirstLineId); });
        player.Meets(kNarrations | kFoundPerson);
        player.Add(
            "the state title's question", [] { return Active<CMessageDlg>() != nullptr; },
            [] { Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId); });
    }
    // After the posts: the conquest chosen for the epilogue and yes to its
    // question; the window closed while its pages stand.
    static void AddToTheEnd(Player& player) {
        player.Add(
            "the choice of the epilogue", [] { return Active<CSelectDlg>() != nullptr; },
            [] { Click(*Active<CSelectDlg>(), CSelectDlg::kFirstButtonId); });
        player.Meets(kNarrations);
        player.Add(
            "the epilogue's question", [] { return Active<CMessageDlg>() != nullptr; },
            [] { Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId); });
        AddClose(player, "over the conquest's pages", [] {
            auto* view = dynamic_cast<CEndingView*>(FirstPane());
            return view != nullptr && ActiveDialog() == nullptr &&
                   view->GetScene().FindPicture(kConquestFrame) != nullptr;
        });
    }
    // The realm the player plays, once the new game's list gave it.
    CForceData* chosen_ = nullptr;
    // The close box, and yes to its question.
    static void AddClose(Player& player, const std::string& when, std::function<bool()> ready) {
        player.Add("the close box " + when, std::move(ready), [] { PushCloseBox(); });
        player.Meets(kNarrations);
        player.Add(
            "the close question " + when, [] { return Active<CMessageDlg>() != nullptr; },
            [] { Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId); });
    }
};

// The last stand's ending: after the state title, each post's list shows
// the realm's people under the parameters the post asks for, and the player
// clicks its second row, never the list's head; each chosen officer leaves
// the lists that follow. The question that
// asks for the player's yes names the four the player chose. The player
// says yes, chooses the conquest, and closes the window while its pages
// stand: the program ends.
TEST_F(EndToEndEnding, ThePostsGoToTheOfficersThePlayerClicksInTheirLists) {
    std::array<CPersonData*, kPostCount> posts{};
    std::array<CPersonData*, kPostCount> heads{};
    probeClock_.readingsPerMs = 4;
    Player player;
    AddUpToTheStateTitle(player);
    for (int post = 0; post < kPostCount; ++post) {
        player.Add(
            "the list of post " + std::to_string(post),
            [&posts] { return PersonListWithout(posts) != nullptr; },
            [&posts, &heads, post] {
                CKeldListDlg& list = *PersonListWithout(posts);
                ASSERT_EQ(list.GetRowRange().GetFirst(), 0);
                EXPECT_EQ(HeaderCaptions(list),
                          ParamCaptions(*list.GetRows().GetRecord(0), kPostParams[post]))
                    << post;
                heads[post] = static_cast<CPersonData*>(list.GetRows().GetRecord(0));
                posts[post] = static_cast<CPersonData*>(list.GetRows().GetRecord(1));
                Click(list, CGameListDlg::kFirstLineId + 1);
            });
        player.Meets(kNarrations);
    }
    player.Add(
        "the question of the posts", [] { return Active<CMessageDlg>() != nullptr; },
        [&posts, &heads] {
            for (int post = 0; post < kPostCount; ++post) {
                ASSERT_NE(posts[post], nullptr);
                EXPECT_NE(posts[post], heads[post]) << post;
            }
            EXPECT_EQ(ShownText(Active<CMessageDlg>()->GetMessage()),
                      Shown(FormatMessageText(kOfficersQuestion, kPostCount, posts[0], posts[1],
                                              posts[2], posts[3])));
            Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
        });
    player.Meets(kNarrations);
    AddToTheEnd(player);
    PlayThrough(player);
}

// Input given as one window of the ending gives way to the next chooses
// nothing there: a Return pressed on the narration that asks for the state
// title, held while a click moves it on, repeating and released over the
// titles' list; the same Return into the marshal's list; the right button
// pressed on the protector's narration as it closes, released over his
// list. Each window stands on, and the Return or click the player then
// gives it chooses as ever.
TEST_F(EndToEndEnding, InputGivenAsAWindowGivesWayChoosesNothingInTheNext) {
    std::array<CPersonData*, kPostCount> posts{};
    CForceData* chosen = nullptr;
    probeClock_.readingsPerMs = 4;
    Player player;
    AddUpToTheEnding(player, chosen);
    AddReturnHeldInto(
        player, "the state title",
        [&chosen] {
            return chosen != nullptr && NarrationReads(FormatMessageText(kChooseTitleNarration, 1,
                                                                         chosen->GetTopForce()));
        },
        kNarrations | kFoundPerson, StateTitleList,
        [](CKeldDlg& list) { Click(list, CGameListDlg::kFirstLineId); });
    player.Meets(kNarrations | kFoundPerson);
    player.Add(
        "the state title's question", [] { return Active<CMessageDlg>() != nullptr; },
        [] { Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId); });
    const auto postList = [&posts] { return static_cast<CKeldDlg*>(PersonListWithout(posts)); };
    const auto clickSecondRow = [&posts](int post) {
        return [&posts, post](CKeldDlg& dialog) {
            auto& list = dynamic_cast<CKeldListDlg&>(dialog);
            posts[post] = static_cast<CPersonData*>(list.GetRows().GetRecord(1));
            Click(list, CGameListDlg::kFirstLineId + 1);
        };
    };
    player.Add(
        "the chancellor's list", [postList] { return postList() != nullptr; },
        [postList, clickSecondRow] { clickSecondRow(0)(*postList()); });
    player.Meets(kNarrations);
    AddReturnHeldInto(
        player, "the marshal", [] { return NarrationReads(FormatMessageText(kMarshalNarration)); },
        0, postList, clickSecondRow(1));
    AddRightButtonReleasedInto(
        player, "the protector",
        [] { return NarrationReads(FormatMessageText(kProtectorNarration)); },
        [] { keldtest::PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN); }, postList,
        CGameListDlg::kFirstLineId, clickSecondRow(2));
    player.Add(
        "the heir's list", [postList] { return postList() != nullptr; },
        [postList, &posts] {
            auto& list = dynamic_cast<CKeldListDlg&>(*postList());
            posts[3] = static_cast<CPersonData*>(
                list.GetRows().GetRecord(list.GetRowRange().GetFirst() + list.GetFocusedLine()));
            keldtest::PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
        });
    player.Meets(kNarrations);
    player.Add(
        "the question of the posts", [] { return Active<CMessageDlg>() != nullptr; },
        [&posts] {
            EXPECT_EQ(ShownText(Active<CMessageDlg>()->GetMessage()),
                      Shown(FormatMessageText(kOfficersQuestion, kPostCount, posts[0], posts[1],
                                              posts[2], posts[3])))
                << "the officers the player chose, and none else";
            Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
        });
    player.Meets(kNarrations);
    AddToTheEnd(player);
    PlayThrough(player);
}

// Return given on the list of state titles, and at once again and held as
// the title's question opens, repeating and released once it stands,
// answers nothing there: the question stands on, and the player's click
// answers it.
TEST_F(EndToEndEnding, AReturnGivenAgainOnTheTitlesAnswersNotTheirQuestion) {
    probeClock_.readingsPerMs = 4;
    Player player;
    AddUpToTheEnding(player, chosen_);
    player.Add(
        "the state titles: Return, and Return again held",
        [] { return StateTitleList() != nullptr; },
        [] {
            PushReturn(KeyHeld::kPress);
            PushReturn(KeyHeld::kRelease);
            PushReturn(KeyHeld::kPress);
        });
    player.Meets(kNarrations | kFoundPerson);
    // The question answered yes.
    AddReturnReleasedOn(
        player, "the state title's question", [] { return Active<CMessageDlg>(); },
        [](CKeldDlg& question) { Click(question, CMessageDlg::kFirstButtonId); });
    AddClose(player, "over the ruler's words",
             [] { return PaneIs<CEndingView>() && ActiveDialog() == nullptr; });
    PlayThrough(player);
}

// The window is closed while the ruler's words stand over the ending view,
// before the officers are chosen: the lists and questions that follow end
// unanswered as the program quits, and the epilogue ends with them instead
// of asking again and again: the program ends.
TEST_F(EndToEndEnding, TheWindowClosedBeforeThePostsEndsTheProgram) {
    probeClock_.readingsPerMs = 4;
    Player player;
    AddUpToTheStateTitle(player);
    AddClose(player, "over the ruler's words",
             [] { return PaneIs<CEndingView>() && ActiveDialog() == nullptr; });
    PlayThrough(player);
}

}  // namespace
}  // namespace apptest
