// What the game program installs for its run: the system report written
// while the game starts, the maker's logo as the last screen of a close,
// and the epilogue's screen over the ending view.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ending_view.h"
#include "app/vesk_logo_view.h"
#include "game/events/ending_screen.h"
#include "platform/user_folders.h"
#include "tests/app/keld_app_fixture.h"

namespace apptest {
namespace {

// Gives the position of the first log line equal to the entry, or -1 when there is none. As -1
// lies below every real position, a caller comparing two results must first check that the earlier
// one was found.
int IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    const auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}

TEST_F(KeldAppTest, TheSystemReportIsWrittenAsTheGameStartsBeforeTheScreen) {
    ASSERT_TRUE(Start());
    const int written = IndexOf(log_, "system report written");
    ASSERT_GE(written, 0);
    // A missing window entry would give -1 and fail here too, since written is at least 0 by now.
    EXPECT_LT(written, IndexOf(log_, "screen, window shown"));
    const auto user = platform::UserDataFolder();
    ASSERT_TRUE(user.has_value());
    const std::string report = fixtures::ReadText(*user / "Support" / "kelduser.txt");
    // rfind from position 0 can match only at the very start, so this tests the prefix and leaves
    // the rest of the report free to vary.
    EXPECT_EQ(report.rfind("Keld System Check\r\n\r\n", 0), 0u) << report;
}

TEST_F(KeldAppTest, YesToTheCloseBoxShowsTheMakersLogoForTwoSecondsBeforeTheRunEnds) {
    ASSERT_TRUE(Start());
    app_->answer = platform::IDYES;
    TickingClock ticking;
    platform::ScopedService<platform::Clock> useTicking(ticking);
    const std::uint32_t before = ticking.NowMs();

    VwSendMessage(app_->Frame()->GetSafeHwnd(), platform::WM_CLOSE, 0, 0);
    EXPECT_NE(dynamic_cast<CVeskLogoView*>(app_->FirstPane()), nullptr);
    EXPECT_GE(ticking.NowMs() - before, CLogoProcess::kShowMs + 1);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(KeldAppTest, TheEpiloguesScreenDrawsOnTheEndingViewOnlyWhileItIsShown) {
    ASSERT_TRUE(Start());
    IEndingScreen& screen = platform::Service<IEndingScreen>::Get();
    // With no ending view up, the picture must not be kept for later: after the switch, the new
    // view's scene is checked for 3001.
    screen.PlacePicture(3001, 5, 6, false);
    EXPECT_TRUE(screen.TakeClick()) << "no ending view: every page counts as clicked";

    ASSERT_TRUE(app_->Frame()->SwitchView<CEndingView>());
    auto* view = dynamic_cast<CEndingView*>(app_->FirstPane());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetScene().FindPicture(3001), nullptr) << "placed before the view was shown";
    screen.PlacePicture(3001, 5, 6, false);
    EXPECT_NE(view->GetScene().FindPicture(3001), nullptr);
    // The same call gave true without the view; now it must wait for a click, and none has been
    // sent.
    EXPECT_FALSE(screen.TakeClick());
}

}  // namespace
}  // namespace apptest
