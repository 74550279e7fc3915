// The zoom-in record running its scene modally over the records gathered
// after it, with the scene's small fixture archives and a recorder of the
// narration windows the group's messages open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/anime/anime_arena.h"
#include "map/anime/anime_message_data.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_scene_records.h"
#include "platform/service.h"
#include "tests/scenes/zoom_in_dlg_fixture.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/message_windows.h"

namespace {

// Runs a zoom-in scene over a hand-built group of records and checks which narration it opens and
// in which message list mode. Narrations takes the place of the message windows and logs a
// narration's text together with the mode in force at that moment. The fixture installs it as the
// window service, gathers the records in group_ and deletes them at tear-down. The zoom record
// stays outside the group, so the test deletes it itself.
class Narrations : public IMessageWindows {
public:
    void RunNarration(const std::string& text, int, int) override {
        shown.push_back(text + " mode " + std::to_string(GetMessageListMode()));
    }
    void RunPersonMessage(const std::string&, CPersonData*, int, int, int) override {}
    void RunNamedMessage(const std::string&, int, const std::string&, int, int,
                         const std::string&) override {}
    void RunStillNarration(int, int, const std::string&, int, int) override {}
    int RunSelectDlg(const std::vector<std::string>&, const std::string&,
                     const SelectCheck&) override {
        return -1;
    }
    bool AskYesNo(const std::string&) override { return false; }

    std::vector<std::string> shown;
};

class AnimeZoomInSceneTest : public ZoomInDlgTest {
protected:
    void SetUp() override {
        ZoomInDlgTest::SetUp();
        AnimeArenaReset();
    }
    void TearDown() override {
        // Tear-down undoes the set-up in reverse: the records first, then the arena, then the base
        // fixture.
        for (CAnimeData* record : group_) {
            record->Delete();
        }
        AnimeArenaReset();
        ZoomInDlgTest::TearDown();
    }

    void AddNotify(int code) {
        auto* notify = new CAnimeNotifyData;
        ASSERT_NE(notify, nullptr);
        notify->Set(code, 0);
        group_.push_back(notify);
    }
    void AddNarration(const char* text) {
        auto* message = new CAnimeMessageData;
        ASSERT_NE(message, nullptr);
        message->Set(text, "", -1, 0, 0, 0, "", -1);
        group_.push_back(message);
    }

    Narrations windows_;
    // Declared after windows_, so it is destroyed first and the service does not outlast the
    // object it refers to.
    platform::ScopedService<IMessageWindows> windowsUse_{windows_};
    std::vector<CAnimeData*> group_;
};

TEST_F(AnimeZoomInSceneTest, TheSceneReadsTheGroupAndShowsItsMessageOutsideListMode) {
    AddNotify(kNotifyZoomInCue13);
    AddNarration("charge");
    AddNotify(kNotifyZoomInEnd);

    auto* zoom = new CAnimeZoomInData;
    ASSERT_NE(zoom, nullptr);
    ZoomInSceneParams* params = zoom->MakeParams();
    ASSERT_NE(params, nullptr);
    *params = Params(0, 2, 17, ZoomInSceneParams::kWounded);

    // List mode is on before the scene starts. The logged "mode 0" shows that the scene turns it
    // off for its messages, and the 1 read afterwards that it is put back.
    const int previous = SetMessageListMode(1);
    zoom->RunScene(group_);
    EXPECT_EQ(GetMessageListMode(), 1);
    SetMessageListMode(previous);

    EXPECT_EQ(windows_.shown, std::vector<std::string>{"charge mode 0"});
    // The block points at the group only while the scene runs.
    EXPECT_EQ(zoom->GetParams()->records, nullptr);
    zoom->Delete();
}

}  // namespace
