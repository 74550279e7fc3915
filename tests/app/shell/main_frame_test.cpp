// The main frame: view switches with their fades and pictures, the wheel
// handed to the window under the cursor, and the idle pass that steps the
// game before the shown view's frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/dib.h"
#include "framework/mem_dib.h"
#include "framework/pump_pass_hook.h"
#include "framework/wnd.h"
#include "game/world/records/data_file_texts.h"
#include "map/land/map_picture_tables.h"
#include "map/view/mainmap_view.h"
#include "tests/app/keld_app_fixture.h"
#include "tests/app/shell/end_to_end_player.h"
#include "tests/ui/shown_text.h"
#include "ui/dialogs/message_dlg.h"

namespace apptest {
namespace {

// One frame of a noting view: its view, when it came, the fade state it
// found and the brightness it left in the back buffer (a five-bit channel).
struct NotedFrame {
    std::string view;
    std::uint32_t time;
    int fadeState;
    int level;
    bool operator==(const NotedFrame&) const = default;
};

// The channel of the back buffer's first pixel.
int BackBufferLevel() {
    CMemDIB* buffer = GetBackBuffer();
    if (buffer == nullptr) {
        return -1;
    }
    std::uint16_t pixel = 0;
    std::memcpy(&pixel, buffer->GetPixelAddress(0, 0), sizeof pixel);
    return pixel & 0x1F;
}

// A view that notes what a switch does to it. Shown, it fills the screen
// with white, whose channels tell each fade step apart (31 halves to 15,
// 7, 3, 1 and 0).
class NotingView : public CKeldView {
public:
    static std::vector<std::string>& Notes() {
        static std::vector<std::string> notes;
        return notes;
    }
    static std::vector<NotedFrame>& Frames() {
        static std::vector<NotedFrame> frames;
        return frames;
    }
    virtual std::string Name() const { return "noting"; }
    // The colour of the background it shows.
    virtual std::uint32_t Color() const { return 0x80F8F8F8u; }
    bool RegisterPictures() override {
        Notes().push_back("register");
        return true;
    }
    bool LoadPictures() override {
        Notes().push_back("load");
        return true;
    }
    void OnInitialUpdate() override {
        Notes().push_back("initial update");
        CKeldView::OnInitialUpdate();
    }
    void OnActivate(int flag) override {
        Notes().push_back("activate " + std::to_string(flag));
        if (flag == 1) {
            auto* white = new CDIB;
            white->SetColorRect(1024, 768, Color());
            // The document takes over this reference.
            white->AddRef();
            dynamic_cast<CGameDoc*>(GetDocument())->SetBackground(white, CGameDoc::kFirstPaneId);
        }
    }
    void OnFrame(std::uint32_t missed) override {
        Notes().push_back("frame");
        const int state = GetFadeState();
        CKeldView::OnFrame(missed);
        Frames().push_back({Name(), platform::timeGetTime(), state, BackBufferLevel()});
    }
};

class OtherView : public NotingView {
public:
    std::string Name() const override { return "other"; }
};

// Views with nothing to show but black: the shell's dark background (each
// channel 1, black at every fade step but the last), or black itself.
class DarkView : public NotingView {
public:
    std::string Name() const override { return "dark"; }
    std::uint32_t Color() const override { return 0x80080808u; }
};

class BlackView : public NotingView {
public:
    std::string Name() const override { return "black"; }
    std::uint32_t Color() const override { return 0x80000000u; }
};

// A window that notes the wheel turns it gets.
class WheelTarget : public CWnd {
public:
    static constexpr const char* kClass = "KeldTestWheelTarget";
    std::vector<platform::LPARAM> wheels;

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override {
        if (message == platform::WM_MOUSEWHEEL) {
            wheels.push_back(lParam);
            return 1;
        }
        return CWnd::OnMessage(message, wParam, lParam);
    }
};

class MainFrameTest : public KeldAppTest {
protected:
    void SetUp() override {
        KeldAppTest::SetUp();
        NotingView::Notes().clear();
        NotingView::Frames().clear();
        ASSERT_TRUE(Start());
    }
};

TEST_F(MainFrameTest, SwitchingToTheShownClassFadesNothingAndLoadsNothing) {
    ASSERT_TRUE(app_->Frame()->SwitchView<NotingView>());
    CVOWindow* shown = app_->FirstPane();
    NotingView::Notes().clear();

    EXPECT_TRUE(app_->Frame()->SwitchView<NotingView>());
    EXPECT_EQ(app_->FirstPane(), shown);
    EXPECT_TRUE(NotingView::Notes().empty());
    EXPECT_EQ(GetFadeState(), kFadeNone);
}

TEST_F(MainFrameTest, ASwitchFadesOutReplacesTheViewLoadsItsPicturesAndFadesIn) {
    ASSERT_TRUE(app_->Frame()->SwitchView<NotingView>());
    auto* first = dynamic_cast<NotingView*>(app_->FirstPane());
    ASSERT_NE(first, nullptr);
    NotingView::Notes().clear();

    ASSERT_TRUE(app_->Frame()->SwitchView<OtherView>());
    auto* second = dynamic_cast<OtherView*>(app_->FirstPane());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->viewId_, CGameDoc::kFirstPaneId);
    EXPECT_EQ(app_->Frame()->GetActiveView(), second);
    EXPECT_EQ(GetFadeState(), kFadeNone);

    // The old view's frames step the fade out; then it is hidden, the new
    // one gets its pictures, its clock, its showing, and fades in.
    const std::vector<std::string>& notes = NotingView::Notes();
    const auto at = [&](const std::string& note) {
        return std::find(notes.begin(), notes.end(), note) - notes.begin();
    };
    ASSERT_LT(at("frame"), at("activate 0"));
    EXPECT_LT(at("activate 0"), at("register"));
    EXPECT_LT(at("register"), at("load"));
    EXPECT_LT(at("load"), at("initial update"));
    EXPECT_LT(at("initial update"), at("activate 1"));
    EXPECT_NE(std::find(notes.begin() + at("activate 1"), notes.end(), "frame"), notes.end())
        << "the new view's frames step the fade in";
    EXPECT_EQ(GetCommonPicturesReady(), 0) << "the fixture has no common pictures";
}

TEST_F(MainFrameTest, TheFirstSwitchGoesStraightToTheFadeInAndALaterOneFadesOutFirst) {
    const std::uint32_t t = platform::timeGetTime();
    // The new view's five steps and the frame that finds them done.
    const auto fadeIn = [](const std::string& view, std::uint32_t t) {
        return std::vector<NotedFrame>{{view, t + 100, kFadeIn, 1},  {view, t + 200, kFadeIn, 3},
                                       {view, t + 300, kFadeIn, 7},  {view, t + 400, kFadeIn, 15},
                                       {view, t + 500, kFadeIn, 31}, {view, t + 600, kFadeIn, 31}};
    };
    // The first view has shown nothing: the screen is dark at once, and
    // the fade-in follows.
    ASSERT_TRUE(app_->Frame()->SwitchView<NotingView>());
    EXPECT_EQ(NotingView::Frames(), fadeIn("noting", t));
    EXPECT_EQ(platform::timeGetTime(), t + 600);

    // A view that has shown its picture fades it out at its own frames
    // before the next one fades in.
    NotingView::Frames().clear();
    ASSERT_TRUE(app_->Frame()->SwitchView<OtherView>());
    std::vector<NotedFrame> expected = {
        {"noting", t + 700, kFadeOut, 15}, {"noting", t + 800, kFadeOut, 7},
        {"noting", t + 900, kFadeOut, 3},  {"noting", t + 1000, kFadeOut, 1},
        {"noting", t + 1100, kFadeOut, 0}, {"noting", t + 1200, kFadeOut, 0}};
    for (const NotedFrame& frame : fadeIn("other", t + 1200)) {
        expected.push_back(frame);
    }
    EXPECT_EQ(NotingView::Frames(), expected);
    EXPECT_EQ(GetFadeState(), kFadeNone);
}

TEST_F(MainFrameTest, AViewWithNothingButBlackToShowIsLitAtOnceAndOneWithAPictureFadesIn) {
    // The five steps of a fade (in or out) and the frame that finds them
    // done, at the levels of white.
    const auto fade = [](const std::string& view, std::uint32_t t, int kind,
                         std::vector<int> levels) {
        std::vector<NotedFrame> frames;
        for (int level : levels) {
            t += 100;
            frames.push_back({view, t, kind, level});
        }
        return frames;
    };
    const std::vector<int> fadeOutLevels = {15, 7, 3, 1, 0, 0};
    const std::vector<int> fadeInLevels = {1, 3, 7, 15, 31, 31};
    struct Case {
        const char* name;
        ViewClass view;
        // Its one channel, shown at once.
        int level;
    };
    const Case cases[] = {
        {"dark", ViewClassOf<DarkView>(), 1},
        {"black", ViewClassOf<BlackView>(), 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(app_->Frame()->SwitchView<NotingView>()) << c.name;
        NotingView::Frames().clear();
        const std::uint32_t t = platform::timeGetTime();

        // The white view fades out as ever; no frame fades the black one in.
        ASSERT_TRUE(app_->Frame()->SwitchView(c.view)) << c.name;
        EXPECT_EQ(NotingView::Frames(), fade("noting", t, kFadeOut, fadeOutLevels)) << c.name;
        EXPECT_EQ(platform::timeGetTime(), t + 600) << c.name;
        EXPECT_EQ(GetFadeState(), kFadeNone) << c.name;
        EXPECT_EQ(BackBufferLevel(), c.level) << c.name;

        // Its background has been shown: it fades out at its frames, black
        // throughout, and the next view, with a picture, fades in.
        NotingView::Frames().clear();
        ASSERT_TRUE(app_->Frame()->SwitchView<OtherView>()) << c.name;
        std::vector<NotedFrame> expected = fade(c.name, t + 600, kFadeOut, {0, 0, 0, 0, 0, 0});
        for (const NotedFrame& frame : fade("other", t + 1200, kFadeIn, fadeInLevels)) {
            expected.push_back(frame);
        }
        EXPECT_EQ(NotingView::Frames(), expected) << c.name;
        EXPECT_EQ(GetFadeState(), kFadeNone) << c.name;
    }
}

TEST_F(MainFrameTest, SwitchingAwayFromAViewWhoseClockIsStoppedCompletes) {
    ASSERT_TRUE(app_->Frame()->SwitchView<NotingView>());
    auto* first = dynamic_cast<CKeldView*>(app_->FirstPane());
    ASSERT_NE(first, nullptr);
    first->SetFramePeriod(0);

    ASSERT_TRUE(app_->Frame()->SwitchView<OtherView>());
    EXPECT_NE(dynamic_cast<OtherView*>(app_->FirstPane()), nullptr);
    EXPECT_EQ(GetFadeState(), kFadeNone);
}

TEST_F(MainFrameTest, AViewThatCannotBeMadeLeavesTheOldViewAndTheScreenDark) {
    CVOWindow* shown = app_->FirstPane();
    const ViewClass broken{&typeid(OtherView),
                           []() -> std::unique_ptr<CKeldView> { return nullptr; }};
    EXPECT_FALSE(app_->Frame()->SwitchView(broken));
    EXPECT_EQ(app_->FirstPane(), shown);
    EXPECT_EQ(GetFadeState(), kFadeDark);
}

// A view that cannot be used without an archive it could not read (the
// map without its panel's) ends the run with a box naming the file and the
// data folder, and is never shown nor faded in; a view that goes on without
// its pictures does not end the run.
class UnreadableArchiveView : public NotingView {
public:
    std::string Name() const override { return "unreadable"; }
    bool LoadPictures() override { return false; }
    const char* GetUnreadableArchive() const override { return "G_Main.qv"; }
};

class EmptyPicturesView : public NotingView {
public:
    std::string Name() const override { return "empty"; }
    bool LoadPictures() override { return false; }
};

TEST_F(MainFrameTest, AViewThatCannotGoOnWithoutAnArchiveEndsTheRunNamingIt) {
    ASSERT_TRUE(app_->Frame()->SwitchView<EmptyPicturesView>());
    EXPECT_FALSE(QuitPosted());
    EXPECT_EQ(Find(log_, "system box:"), -1);
    NotingView::Notes().clear();
    NotingView::Frames().clear();

    EXPECT_FALSE(app_->Frame()->SwitchView<UnreadableArchiveView>());
    // The file is in the folder: the view found it damaged.
    EXPECT_TRUE(Contains(
        log_, "system box: Keld: 資料夾 " + data_.path().string() + " 中的 G_Main.qv 已損壞。"));
    // The empty view faded out; the new one never started, showed nor lit.
    const std::vector<std::string>& notes = NotingView::Notes();
    EXPECT_EQ(std::ranges::count(notes, "register"), 1);
    EXPECT_EQ(std::ranges::count(notes, "initial update"), 0);
    EXPECT_EQ(std::ranges::count(notes, "activate 1"), 0);
    for (const NotedFrame& frame : NotingView::Frames()) {
        EXPECT_EQ(frame.view, "empty");
    }
    EXPECT_EQ(GetFadeState(), kFadeDark);
    EXPECT_TRUE(QuitPosted());
    // The quit taken above, again, so that the run ends whatever it did.
    platform::sys::PostQuitMessage(0);
    EXPECT_EQ(app_->Run(), CKeldApp::kExitNoData);
    started_ = false;
}

// The strategic map itself over the demo data with one archive cut short
// after the start: one that only adds pictures (the figures') leaves those
// empty and the map is shown with its land loaded, the game's box saying
// once a run that the file is damaged; one the map cannot be drawn without
// (the ground's) ends the run with the box naming it.
TEST_F(KeldAppTest, TheStrategicMapWithAnArchiveCutShortGoesOnOrEndsTheRunAsTheArchiveMatters) {
    struct Case {
        const char* cut;
        bool shown;
    };
    const Case cases[] = {{"G_UnitS.qv", true}, {"G_LLand.qv", false}};
    const std::filesystem::path demo(KELD_DEMO_DATA_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(demo)) {
        if (!std::filesystem::exists(data_ / entry.path().filename())) {
            std::filesystem::create_symlink(entry.path(), data_ / entry.path().filename());
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        ASSERT_TRUE(Start());
        const std::filesystem::path file = data_ / c.cut;
        std::filesystem::remove(file);
        std::filesystem::copy_file(demo / c.cut, file);
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        log_.clear();

        // The player reads the game's box and closes it.
        std::vector<std::string> boxes;
        const auto addBox = [&boxes](Player& player) {
            player.Add(
                "the game's box", [] { return Active<CMessageDlg>() != nullptr; },
                [&boxes] {
                    CMessageDlg& box = *Active<CMessageDlg>();
                    boxes.push_back(keldtest::ShownText(box.GetMessage()));
                    Click(box, CMessageDlg::kFirstButtonId);
                });
        };
        Player player;
        addBox(player);
        VwSetPumpPassHook([&player] { player.OnPass(); });
        EXPECT_EQ(app_->Frame()->SwitchView<CMainmapView>(), c.shown);
        EXPECT_EQ(QuitPosted(), !c.shown);
        if (c.shown) {
            EXPECT_EQ(Find(log_, "system box:"), -1);
            // The box's glyphs, without the blanks between them.
            std::string told = DataFileDamagedText(data_.path(), c.cut);
            std::erase(told, ' ');
            EXPECT_EQ(boxes, std::vector<std::string>{told});
            // Back on the map, it is not told again.
            Player again;
            addBox(again);
            VwSetPumpPassHook([&again] { again.OnPass(); });
            ASSERT_TRUE(app_->Frame()->SwitchView<EmptyPicturesView>());
            ASSERT_TRUE(app_->Frame()->SwitchView<CMainmapView>());
            EXPECT_FALSE(again.Done()) << "a second box";
            const PixelBuffer* ground = GetImageBuffer(kGroundPictureFirst);
            ASSERT_NE(ground, nullptr);
            EXPECT_NE(ground->bits, nullptr) << "the land is loaded";
            const PixelBuffer* figure = GetImageBuffer(kMapViewPictureFirst);
            ASSERT_NE(figure, nullptr);
            EXPECT_EQ(figure->bits, nullptr) << "the cut archive's pictures are empty";
        } else {
            EXPECT_TRUE(boxes.empty()) << "the run ends at once";
            EXPECT_TRUE(Contains(log_, "system box: Keld: 資料夾 " + data_.path().string() +
                                           " 中的 " + c.cut + " 已損壞。"));
        }
        VwSetPumpPassHook({});
        app_->ExitInstance();
        started_ = false;
        app_.reset();
        platform::sys::Shutdown();
        std::filesystem::remove(file);
        std::filesystem::create_symlink(demo / c.cut, file);
    }
}

TEST_F(MainFrameTest, AWheelTurnGoesToTheWindowUnderTheCursorUnlessItIsDisabled) {
    platform::WndClass wc;
    wc.proc = CWnd::WindowProc;
    wc.className = WheelTarget::kClass;
    VwRegisterClass(&wc);
    WheelTarget target;
    const platform::Hwnd frame = app_->Frame()->GetSafeHwnd();
    ASSERT_TRUE(target.Create(WheelTarget::kClass, platform::WS_CHILD | platform::WS_VISIBLE,
                              {100, 100, 200, 200}, frame, 77));
    platform::Point screen{5, 6};
    VwClientToScreen(target.GetSafeHwnd(), &screen);
    const platform::WPARAM notch = static_cast<platform::WPARAM>(120) << 16;

    VwSendMessage(frame, platform::WM_MOUSEWHEEL, notch, platform::MakeLParam(screen.x, screen.y));
    ASSERT_EQ(target.wheels.size(), 1u);
    EXPECT_EQ(target.wheels[0], platform::MakeLParam(5, 6)) << "in the target's own coordinates";
    EXPECT_EQ(app_->Frame()->ownWheels, 0);

    VwEnableWindow(target.GetSafeHwnd(), 0);
    VwSendMessage(frame, platform::WM_MOUSEWHEEL, notch, platform::MakeLParam(screen.x, screen.y));
    EXPECT_EQ(target.wheels.size(), 1u);
    EXPECT_EQ(app_->Frame()->ownWheels, 1) << "a disabled window's turn reaches the frame";
    target.DestroyWindow();
}

TEST_F(MainFrameTest, EachIdlePassTicksTheShownView) {
    ASSERT_TRUE(app_->Frame()->SwitchView<NotingView>());
    NotingView::Notes().clear();
    EXPECT_TRUE(IdleUntil([] {
        const auto& notes = NotingView::Notes();
        return std::find(notes.begin(), notes.end(), "frame") != notes.end();
    }));
}

}  // namespace
}  // namespace apptest
