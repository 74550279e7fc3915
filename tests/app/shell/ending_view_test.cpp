// The ending view and the epilogue's screen over it: the view's slots and
// archive, its dark background, its clicks as notifications; the scene's
// pictures, layers and text lines as objects of the view, the sounds and
// music, the officers' list, the clicks and the quit.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/shell/ending_screen.h"
#include "app/shell/ending_view.h"
#include "app/shell/movie_view.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "game/events/pre_ending_dlg.h"
#include "game/flow/turns/root_process.h"
#include "game/messages/message_engine.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "platform/clock.h"
#include "platform/window/messages.h"
#include "tests/app/shell_view_fixture.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/small_world.h"
#include "tests/fixtures/world_recorder.h"
#include "ui/pictures/still_pictures.h"

namespace {

using shelltest::ShellViewTest;

using shelltest::kDarkPixel;

// Notes every notification that reaches it as the deepest process.
class NotifyProbe : public CProcess {
public:
    explicit NotifyProbe(CProcess* parent) : CProcess(parent) {}
    void Step() override {}
    // Entries keep their order of arrival, so a test can match notes[i] with the i-th click it
    // sent.
    void OnNotify(int code, int value, int flags) override {
        notes.push_back({code, value, flags});
    }
    struct Note {
        int code;
        int value;
        int flags;
    };
    std::vector<Note> notes;
};

// The archive has to be on disk before the view is shown, since the view loads its slots on being
// shown. That is why SetUp writes it and each test calls Show itself.
class EndingViewTest : public ShellViewTest {
protected:
    void SetUp() override {
        ShellViewTest::SetUp();
        // Eleven palette records give indexes 0 to 10, the highest one the slot table below refers
        // to. The pictures are 16 by 8, which the pixel checks rely on.
        WriteArchive("G_Ending.qv", shelltest::FlatArchive(11, CEndingView::kSlotCount, 16, 8));
    }

    // A probe made the root's active child, so that notifications reach it.
    NotifyProbe* AddProbe() {
        CProcess& root = Doc()->GetRootProcess();
        auto* probe = new NotifyProbe(&root);
        // The reference is taken before the root gets the probe; the tests go on reading notes
        // through the raw pointer afterwards.
        probe->AddRef();
        root.SetActiveChild(probe);
        return probe;
    }

    static void Click(CEndingView* view, int x, int y, unsigned flags = 0) {
        // The point travels as y in the high half and x in the low half; the mask keeps a negative
        // x from spilling into y. The message is sent, not posted, so the view has handled it when
        // this returns and no pumping is needed.
        VwSendMessage(view->GetSafeHwnd(), platform::WM_LBUTTONUP, flags,
                      static_cast<platform::LPARAM>(y << 16 | (x & 0xFFFF)));
    }
};

TEST_F(EndingViewTest, ShownItRegistersAndLoadsTheEndingsSlotsWithTheirPalettes) {
    CEndingView* view = Show<CEndingView>();
    ASSERT_NE(view, nullptr);
    for (int slot = 3000; slot <= 3050; ++slot) {
        ASSERT_NE(GetImageBuffer(slot), nullptr) << slot;
        EXPECT_EQ(GetImageBuffer(slot)->width, 16) << slot;
    }
    // The palettes do not rise with the slots: 3022 uses record 9, while the later 3027 uses
    // record 4. The samples cover each record except 5.
    const struct {
        int slot;
        int palette;
    } palettes[] = {{3000, 0}, {3003, 1}, {3007, 2}, {3022, 9}, {3027, 4},
                    {3034, 3}, {3047, 6}, {3048, 7}, {3049, 8}, {3050, 10}};
    for (const auto& c : palettes) {
        EXPECT_EQ(GetImagePalette(c.slot), GetPaletteRecord(c.palette)) << c.slot;
    }
    // The slot just past the last one stays empty, so the registration ends at 3050.
    EXPECT_EQ(GetImageBuffer(3051), nullptr);
}

TEST_F(EndingViewTest, ShownItHasTheDarkBackgroundAndHiddenItKeepsNoObjects) {
    CEndingView* view = Show<CEndingView>();
    ASSERT_NE(view, nullptr);
    CDIB* background = Background();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetWidth(), 1024);
    EXPECT_EQ(background->GetHeight(), 768);
    EXPECT_EQ(background->GetFillColor(), 0x80080808u);
    DrawAll(view);
    EXPECT_EQ(PixelAt(512, 384), kDarkPixel);

    // Something has to be on show first, or the empty list after hiding would prove nothing.
    view->GetScene().PlacePicture(3047, 0, 0, false);
    // OnActivate(0) hides the view. Both the motion list and the scene's own lookup must drop the
    // picture; otherwise FindPicture would hand out an object that is no longer in the list.
    view->OnActivate(0);
    EXPECT_TRUE(view->GetMotionList()->GetObjects().empty());
    EXPECT_EQ(view->GetScene().FindPicture(3047), nullptr) << "the scene forgets them too";
    // The background is swapped while the view is hidden, so the size and colour checked below
    // come from the view building its own again, not from a leftover.
    ReplaceBackground();
    view->OnActivate(1);
    ASSERT_NE(Background(), nullptr);
    EXPECT_EQ(Background()->GetWidth(), 1024) << "shown again, it builds its background again";
    EXPECT_EQ(Background()->GetFillColor(), 0x80080808u);
}

TEST_F(EndingViewTest, AClickIsNotification2001WithItsPoint) {
    CEndingView* view = Show<CEndingView>();
    ASSERT_NE(view, nullptr);
    NotifyProbe* probe = AddProbe();
    // The points include both extreme corners of the 1024 by 768 view, and one click carries a key
    // flag to show that the flags are passed on.
    const struct {
        int x;
        int y;
        unsigned flags;
    } clicks[] = {{300, 200, 0}, {0, 0, platform::MK_SHIFT}, {1023, 767, 0}};
    for (const auto& c : clicks) {
        Click(view, c.x, c.y, c.flags);
    }
    ASSERT_EQ(probe->notes.size(), 3u);
    EXPECT_EQ(probe->notes[0].code, 2001);
    // For (300, 200) the value is 200 * 65536 + 300 = 13107500, the same packing as in the mouse
    // message.
    EXPECT_EQ(probe->notes[0].value, 200 << 16 | 300);
    EXPECT_EQ(probe->notes[1].value, 0);
    EXPECT_EQ(probe->notes[1].flags, static_cast<int>(platform::MK_SHIFT));
    EXPECT_EQ(probe->notes[2].value, 767 << 16 | 1023);
    // Three clicks were made but only one can be taken: the view remembers that it was clicked,
    // not how often.
    EXPECT_TRUE(view->TakeClick());
    EXPECT_FALSE(view->TakeClick()) << "a click is taken once";
}

// Takes every message, as while a movie plays.
class MovieTakesAll : public CNullMediaManager {
public:
    // Returning true marks the message as handled, so the view neither notifies the processes nor
    // remembers the click.
    bool OnWindowMessage(uint32_t, uintptr_t, intptr_t) override { return true; }
};

TEST_F(EndingViewTest, WhileAMovieTakesTheMessagesAClickGoesNowhere) {
    CEndingView* view = Show<CEndingView>();
    ASSERT_NE(view, nullptr);
    NotifyProbe* probe = AddProbe();
    // Declared before the scoped service, so that on leaving the test the service is uninstalled
    // before the object it refers to is destroyed. The other tests here keep the same order.
    MovieTakesAll movie;
    platform::ScopedService<IMediaManager> useMovie(movie);
    Click(view, 300, 200);
    EXPECT_TRUE(probe->notes.empty());
    EXPECT_FALSE(view->TakeClick());
}

// Notes the sounds and the music.
class SoundLog : public CNullMediaManager {
public:
    // Each call becomes one line of text with its arguments in order, so a test can compare order
    // and values in a single vector.
    void PlaySoundOnChannel(int channel, int id, int loop) override {
        log.push_back("sound " + std::to_string(channel) + " " + std::to_string(id) + " " +
                      std::to_string(loop));
    }
    bool StopBgm(int steps, int floor) override {
        log.push_back("stop music " + std::to_string(steps) + " " + std::to_string(floor));
        return true;
    }
    bool PlayBgm(int id, int repeat) override {
        log.push_back("music " + std::to_string(id) + " " + std::to_string(repeat));
        return true;
    }
    std::vector<std::string> log;
};

// The screen is never given the view: it is default-constructed and works on whichever ending view
// is on show. Tests therefore act through screen_ and check the result through view_ and its
// scene.
class EndingScreenTest : public EndingViewTest {
protected:
    void SetUp() override {
        EndingViewTest::SetUp();
        view_ = Show<CEndingView>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use view_
        // without checking it again.
        ASSERT_NE(view_, nullptr);
    }
    CEndingScene& Scene() { return view_->GetScene(); }
    // Returns a snapshot of the pointers in list order, front drawn first. It does not follow
    // later changes, so call it again after placing or clearing something.
    std::vector<CVisualObject*> Objects() {
        const auto& list = view_->GetMotionList()->GetObjects();
        return {list.begin(), list.end()};
    }

    CEndingScreen screen_;
    CEndingView* view_ = nullptr;
};

TEST_F(EndingScreenTest, PicturesAreObjectsOfTheViewShownOnceEachAndStackedInOrder) {
    // The last argument marks an outcome picture: ClearOutcomePictures below removes 3050 and
    // 3022, placed with true, and leaves 3047, placed with false.
    screen_.PlacePicture(3047, 0, 0, false);
    screen_.PlacePicture(3050, 240, 176, true);
    screen_.PlacePicture(3022, 256, 192, true);
    screen_.PlacePicture(3047, 8, 4, false);
    const std::vector<CVisualObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 3u) << "a picture on show moves instead";
    // Placing 3047 a second time changed its position to (8, 4) but not its place in the stack: it
    // is still the lowest.
    EXPECT_EQ(objects[0], Scene().FindPicture(3047));
    EXPECT_EQ(objects[2], Scene().FindPicture(3022));
    EXPECT_EQ(objects[0]->x_, 8);
    EXPECT_EQ(objects[0]->y_, 4);
    EXPECT_EQ(objects[2]->GetSprite()->GetPictureId(), 3022);

    screen_.MovePicture(3050, 100, 50);
    EXPECT_EQ(Scene().FindPicture(3050)->x_, 100);
    screen_.MovePicture(3001, 1, 1);
    EXPECT_EQ(Objects().size(), 3u) << "moving a picture not on show places nothing";
    // The blend value reaches the sprite's draw flags unchanged: 128 * 256 + 2 = 32770.
    screen_.SetBlend(3047, 128 * 256 + 2);
    EXPECT_EQ(Scene().FindPicture(3047)->GetSprite()->GetDrawFlags(), 128u * 256 + 2);

    screen_.ClearOutcomePictures();
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_NE(Scene().FindPicture(3047), nullptr);
    EXPECT_EQ(Scene().FindPicture(3050), nullptr);
}

TEST_F(EndingScreenTest, AnEventStillIsPlacedAsAnOutcomePicture) {
    // Code 25 has a still; 27 and -1 have none and are skipped without an error.
    screen_.PlaceEventStill(25, 256, 192);
    screen_.PlaceEventStill(27, 0, 0);
    screen_.PlaceEventStill(-1, 0, 0);
    const std::vector<CVisualObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 1u) << "codes without a still place nothing";
    EXPECT_EQ(objects[0], Scene().FindPicture(GetEventStillSlot(25)));
    EXPECT_EQ(objects[0]->x_, 256);
    // PlaceEventStill takes no outcome argument, yet its picture goes with the outcome pictures.
    screen_.ClearOutcomePictures();
    EXPECT_TRUE(Objects().empty());
    // The still cache is not part of the view or the screen, so it is emptied by hand, after the
    // object showing the still is gone.
    ClearStillCache();
}

TEST_F(EndingScreenTest, LayersAreTwoCopiesMovedTogetherAndClearedWithThePictures) {
    screen_.PlacePicture(3003, 0, 0, false);
    // The arguments are layer, slot, the first copy's x, the shared y and the second copy's x:
    // here the copies stand at (0, 240) and (1536, 240).
    screen_.PlaceLayer(0, 3007, 0, 240, 1536);
    screen_.PlaceLayer(2, 3009, 5, 0, 1104);
    // These pointers stay good through MoveLayer, which moves the objects in place, but not once
    // the layer is placed again.
    auto copies = Scene().GetLayer(0);
    ASSERT_NE(copies[0], nullptr);
    EXPECT_EQ(copies[0]->GetSprite()->GetPictureId(), 3007);
    EXPECT_EQ(copies[1]->x_, 1536);
    EXPECT_EQ(copies[1]->y_, 240);
    // One picture and two layers of two copies each: 1 + 2 * 2 = 5.
    EXPECT_EQ(Objects().size(), 5u);
    EXPECT_EQ(Objects().front(), Scene().FindPicture(3003)) << "placed first, drawn under";

    screen_.BeginUpdate();
    // A move takes an x for each copy and no y, so the height given when the layer was placed
    // stays.
    screen_.MoveLayer(0, -1, 1023);
    screen_.EndUpdate();
    EXPECT_EQ(copies[0]->x_, -1);
    EXPECT_EQ(copies[1]->x_, 1023);
    EXPECT_EQ(copies[0]->y_, 240);

    // Placing a layer again replaces its copies.
    screen_.PlaceLayer(0, 3008, 0, 384, 1768);
    // The old pair is removed first; if the new one were merely added, there would be seven
    // objects. The pointers in copies are out of date from here on.
    EXPECT_EQ(Objects().size(), 5u);
    screen_.ClearLayers();
    EXPECT_EQ(Objects().size(), 1u);
    screen_.PlaceLayer(1, 3008, 0, 384, 1768);
    // ClearPictures takes the layers along, while ClearLayers above left the picture standing.
    screen_.ClearPictures();
    EXPECT_TRUE(Objects().empty());
    // Moving a layer that has been cleared does nothing, and neither does placing one at index 3;
    // layers 0, 1 and 2 are the ones placed above.
    screen_.MoveLayer(1, 3, 4);
    screen_.PlaceLayer(3, 3008, 0, 0, 0);
    EXPECT_TRUE(Objects().empty());
}

TEST_F(EndingScreenTest, TheThreeTextLinesStandAboveThePictures) {
    // The lines are set before the picture on purpose: the picture still ends up at the front of
    // the list, so the text layer decides the stacking and not the order of the calls.
    screen_.SetTextLines({"a", "b", "c"});
    screen_.PlacePicture(3047, 0, 0, false);
    const std::vector<CVisualObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects.front(), Scene().FindPicture(3047));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Scene().GetLineObject(i)->layer_, CEndingScene::kTextLayer);
        // The lines are 32 pixels apart: kLineY, kLineY + 32 and kLineY + 64.
        EXPECT_EQ(Scene().GetLineObject(i)->y_, CEndingScene::kLineY + 32 * i);
    }
    screen_.SetTextLines({});
    EXPECT_EQ(Objects().size(), 4u) << "the lines are kept and emptied";
    EXPECT_EQ(Scene().GetTextLines()[1], "");
    screen_.SetTextLines({"x"});
    EXPECT_EQ(Scene().GetTextLines()[0], "x");
    // Unlike the layers, the three line objects survive ClearPictures, so 4 - 1 = 3 remain.
    screen_.ClearPictures();
    EXPECT_EQ(Objects().size(), 3u);
}

TEST_F(EndingScreenTest, ThePicturesAreDrawnOverTheBackground) {
    screen_.PlacePicture(3047, 100, 100, false);
    DrawAll(view_);
    // The 16 by 8 picture covers x 100 to 115 and y 100 to 107, so (104, 104) lies inside it and
    // (90, 90) outside.
    EXPECT_NE(PixelAt(104, 104), kDarkPixel);
    EXPECT_EQ(PixelAt(90, 90), kDarkPixel);
}

TEST_F(EndingScreenTest, SoundsAndMusicGoToTheMediaManager) {
    SoundLog sounds;
    platform::ScopedService<IMediaManager> useSounds(sounds);
    // The screen fills in the rest: channel 0 without a loop for a sound, a floor of 0 for
    // stopping the music, and a repeat of 1 for playing it.
    screen_.PlaySound(9);
    screen_.StopMusic(60);
    screen_.PlayMusic(21);
    EXPECT_EQ(sounds.log,
              (std::vector<std::string>{"sound 0 9 0", "stop music 60 0", "music 21 1"}));
}

TEST_F(EndingScreenTest, ClicksAreTheViewsOnceEach) {
    EXPECT_FALSE(screen_.TakeClick());
    // Posted this time, not sent: the click waits in the queue until TakeClick pumps the messages,
    // which is what this test is about.
    VwPostMessage(view_->GetSafeHwnd(), platform::WM_LBUTTONUP, 0, 10 << 16 | 10);
    EXPECT_TRUE(screen_.TakeClick()) << "the ask pumps the messages";
    EXPECT_FALSE(screen_.TakeClick());
}

TEST_F(EndingScreenTest, WithoutTheEndingViewNothingIsDrawnAndEveryPageCountsAsClicked) {
    CMovieView* movie = Show<CMovieView>();
    ASSERT_NE(movie, nullptr);
    screen_.PlacePicture(3047, 0, 0, false);
    screen_.SetTextLines({"a", "b", "c"});
    screen_.BeginUpdate();
    screen_.EndUpdate();
    EXPECT_TRUE(movie->GetMotionList()->GetObjects().empty());
    // With no ending view no click could ever arrive, so answering true keeps a page from waiting
    // for one.
    EXPECT_TRUE(screen_.TakeClick());
}

TEST_F(EndingScreenTest, ChangesOutsideABracketPumpTheMessagesInsideOneItsEndDoes) {
    // A fade's frames change only a picture's blend.
    screen_.PlacePicture(3000, 0, 0, false);
    screen_.BeginUpdate();
    // The quit is posted inside the bracket: SetBlend leaves it unread in the queue, and EndUpdate
    // is the call that finds it.
    platform::sys::PostQuitMessage(0);
    screen_.SetBlend(3000, 4 * 256 + 2);
    EXPECT_FALSE(screen_.IsQuitting());
    screen_.EndUpdate();
    EXPECT_TRUE(screen_.IsQuitting());

    // A second screen is needed because screen_ already knows of the quit. It sees the same single
    // quit, so the first screen must have left it in the queue.
    CEndingScreen other;
    other.SetBlend(3000, 8 * 256 + 2);
    EXPECT_TRUE(other.IsQuitting());
    platform::Msg message;
    // The quit is still queued; it is drained here so that it does not reach the next test in this
    // process.
    while (platform::sys::PeekMessage(&message, 0, 0, 0, platform::PM_REMOVE)) {
    }
}

// The quit of |code| is the one message left in the queue, for the run loop.
void ExpectTheQuitLeftForTheRunLoop(unsigned code) {
    // The first read removes the quit and the second must find nothing, which also catches a quit
    // put back twice. The queue is left empty for the next test.
    platform::Msg message;
    ASSERT_TRUE(platform::sys::PeekMessage(&message, 0, 0, 0, platform::PM_REMOVE));
    EXPECT_EQ(message.message, platform::WM_QUIT);
    EXPECT_EQ(message.wParam, code);
    EXPECT_FALSE(platform::sys::PeekMessage(&message, 0, 0, 0, platform::PM_REMOVE));
}

TEST_F(EndingScreenTest, AQuitEndsThePagesAndStaysForTheRunLoop) {
    // A code other than 0 shows that the exit code survives being taken out and put back.
    platform::sys::PostQuitMessage(4);
    EXPECT_TRUE(screen_.TakeClick());
    EXPECT_TRUE(screen_.IsQuitting());
    // Asking again must neither lose the quit nor add another one; the helper below checks that
    // exactly one is left.
    EXPECT_TRUE(screen_.TakeClick());
    ExpectTheQuitLeftForTheRunLoop(4);
}

// A quit that a dialog's loop put back in the queue is seen by the ask,
// and stays there for the run loop.
TEST_F(EndingScreenTest, TheAskWhetherTheProgramQuitsSeesAQuitLeftInTheQueue) {
    EXPECT_FALSE(screen_.IsProgramQuitting());
    platform::sys::PostQuitMessage(3);
    EXPECT_TRUE(screen_.IsProgramQuitting());
    // Asked twice, because the first ask could have swallowed the message.
    EXPECT_TRUE(screen_.IsProgramQuitting());
    ExpectTheQuitLeftForTheRunLoop(3);
}

// A person list that answers as scripted and notes what it was asked.
class ScriptedDialogs : public IDataDialogs {
public:
    bool PickPerson(CPersonData*&, const CKeldDataList&, int, int) override { return false; }
    int RunKokugouListDlg(const CKeldDataList&, int, int, CKeldDataList&) override {
        return kDialogNotRun;
    }
    int RunPersonListDlg(const CKeldDataList& persons, int mode, int caption,
                         CKeldDataList& selection, std::span<const int> columns) override {
        // The columns are copied, since the span only refers to the caller's memory and the tests
        // read them after the call has returned.
        asked.push_back({persons.GetCount(), mode, caption, {columns.begin(), columns.end()}});
        // The row is added whatever the dialog's result is, so a test can script a dialog that was
        // not confirmed but still has a row selected.
        if (pick != nullptr) {
            selection.AddTail(pick);
        }
        return end;
    }
    int RunForceListDlg(const CKeldDataList&, int, int, int, CKeldDataList&) override {
        return kDialogNotRun;
    }

    struct Ask {
        int count;
        int mode;
        int caption;
        std::vector<int> columns;
    };
    std::vector<Ask> asked;
    int end = kDialogConfirmed;
    CPersonData* pick = nullptr;
};

TEST_F(EndingScreenTest, OfficersArePickedInThePersonList) {
    fixtures::SmallWorld world;
    CPersonData* first = world.AddPerson(1, 1);
    CPersonData* second = world.AddPerson(2, 1);
    CKeldDataList list;
    list.AddTail(first);
    list.AddTail(second);
    ScriptedDialogs dialogs;
    platform::ScopedService<IDataDialogs> useDialogs(dialogs);
    // A row counts only if the dialog was confirmed: confirmed without a row, and a row with
    // result 0, both give false and a null officer.
    const struct {
        int end;
        CPersonData* pick;
        bool picked;
        CPersonData* result;
    } cases[] = {
        {kDialogConfirmed, second, true, second},
        {kDialogConfirmed, nullptr, false, nullptr},
        {0, second, false, nullptr},
        // No list dialog can run: the first row, so the epilogue goes on.
        {kDialogNotRun, nullptr, true, first},
    };
    for (const auto& c : cases) {
        dialogs.end = c.end;
        dialogs.pick = c.pick;
        // Starting from a person, not null, shows that PickOfficer also clears the result when
        // nobody is picked.
        CPersonData* result = second;
        EXPECT_EQ(screen_.PickOfficer(result, list, 7487, {1, 2}), c.picked) << c.end;
        EXPECT_EQ(result, c.result) << c.end;
    }
    // The dialog was asked in all four cases, including the one where it answers that it cannot
    // run.
    ASSERT_EQ(dialogs.asked.size(), 4u);
    EXPECT_EQ(dialogs.asked[0].count, 2);
    EXPECT_EQ(dialogs.asked[0].mode, kSelectOneRow);
    EXPECT_EQ(dialogs.asked[0].caption, 7487);
    EXPECT_EQ(dialogs.asked[0].columns, (std::vector<int>{1, 2}));
}

// Formats a message as its id and arguments.
class EchoEngines : public IMessageEngines {
public:
    // Entries 0 and 4 are read, so a non-null array must hold at least five. The expected strings
    // below show the unused ones filled in: "190,0" for {190} and "name|" for {"name"}.
    std::string Format(const char* const* texts, const int* numbers, uint32_t id, int count,
                       const CGameData* const*) override {
        std::string out = std::to_string(id) + " records " + std::to_string(count);
        if (texts != nullptr) {
            out += " text " + std::string(texts[0]) + "|" + texts[4];
        }
        if (numbers != nullptr) {
            out += " numbers " + std::to_string(numbers[0]) + "," + std::to_string(numbers[4]);
        }
        return out;
    }
};

TEST_F(EndingScreenTest, TextsAreFormattedWithTheirRecordsNumbersAndTexts) {
    EchoEngines engines;
    platform::ScopedService<IMessageEngines> useEngines(engines);
    fixtures::SmallWorld world;
    CPersonData* person = world.AddPerson(1, 1);
    // The count is of records passed, so the same person given twice counts as 2. No texts were
    // given, so their pointer is null and that part is left out.
    EXPECT_EQ(screen_.FormatText({7473, {person, person}, {190}}), "7473 records 2 numbers 190,0");
    EXPECT_EQ(screen_.FormatText({7477, {}, {}, {"name"}}), "7477 records 0 text name|");
    EXPECT_EQ(screen_.FormatText({7478}), "7478 records 0");
}

TEST_F(EndingScreenTest, TheEpilogueRunsThroughOnTheViewItsPagesEndingOnTheirReadingTime) {
    fixtures::SmallWorld world;
    fixtures::WorldRecorder recorder;
    fixtures::MemoryOptions options;
    platform::ScopedService<IGameOptions> useOptions(options);
    platform::FakeClock clock(1000);
    platform::ScopedService<platform::Clock> useClock(clock);
    EchoEngines engines;
    platform::ScopedService<IMessageEngines> useEngines(engines);
    // The dialog finds its screen through this service, so the fixture's screen must be installed
    // before DoModal.
    platform::ScopedService<IEndingScreen> useScreen(screen_);
    CPersonData* ruler = world.AddPerson(100, CPersonData::kStatusRuler);
    CForceData* winner = world.AddForce(1, ruler);
    winner->SetPlayerControlled(true);
    winner->SetKokugouIndex(0);
    // The conquest epilogue, confirmed.
    recorder.selectRows.push_back(0);
    // Both answers have to be queued before DoModal, which runs the whole epilogue before it
    // returns.
    recorder.yesNo.push_back(true);

    CPreEndingDlg dialog;
    dialog.DoModal();
    EXPECT_EQ(dialog.GetState(), CPreEndingDlg::kEndState);
    // The conquest's frames and scrolling layers stand on the view.
    EXPECT_NE(Scene().FindPicture(3045), nullptr);
    EXPECT_NE(Scene().GetLayer(0)[0], nullptr);
    // Layer 0 still holds its picture after the dialog has ended, so finishing the epilogue does
    // not clear the scene.
    EXPECT_EQ(Scene().GetLayer(0)[0]->GetSprite()->GetPictureId(), 3004);
    // Nobody clicked: every page waited its reading time on the clock.
    EXPECT_GT(clock.NowMs() - 1000, 7'000u);
}

}  // namespace
