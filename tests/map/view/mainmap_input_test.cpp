// The strategic map's input: edge scrolling under the fake clock, the edge
// bands and modes, clicks notified to the game document, bookmarks, F8,
// scrolling to far points, and the overlay layers in the object list. The
// mouse and keys arrive as the window messages the view handles.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/draw_flags.h"
#include "framework/game_app.h"
#include "framework/picture_bank.h"
#include "framework/sprite.h"
#include "game/flow/process/game_document.h"
#include "game/flow/process/process.h"
#include "game/messages/message_engine.h"
#include "game/storage/byte_cursor.h"
#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/lists/square_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/land/mainmap_overlays.h"
#include "map/land/mainmap_scroll.h"
#include "map/objects/building_shapes.h"
#include "map/objects/keld_map_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_snapshots.h"
#include "map/view/mainmap_view.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "platform/window/cursors.h"
#include "platform/window/messages.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/memory_options.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"

namespace {

using platform::LPARAM;
using platform::WPARAM;

struct Notice {
    int code;
    int value;
    int flags;
};

// Stands in as the active document and keeps the notices sent to it in order. It answers null when
// asked for a CKeldDoc or a view, so code under test has to manage with the plain interface.
class DocumentLog : public IGameDocument {
public:
    CKeldDoc* AsKeldDoc() override { return nullptr; }
    CVOWindow* GetViewById(std::int32_t) const override { return nullptr; }
    int DispatchNotify(int code, int value, int flags) override {
        notices.push_back({code, value, flags});
        return 0;
    }
    int DispatchMenuCommand(int) override { return 0; }
    std::vector<Notice> notices;
};

class VoiceLog : public CNullMediaManager {
public:
    // Returns true so that the caller takes the voice as played; the ids are kept in the order of
    // the calls.
    bool PlayVoice(int id) override {
        voices.push_back(id);
        return true;
    }
    std::vector<int> voices;
};

// Messages by id: "m" and the number.
class IdMessages : public IMessageEngines {
public:
    // The arguments are ignored, so the text shows nothing but which message was asked for: id
    // 8327 becomes "m8327".
    std::string Format(const char* const*, const int*, std::uint32_t id, int,
                       const CGameData* const*) override {
        return std::string("m").append(std::to_string(id));
    }
};

// An application that only notes the texts of its message boxes.
class BoxApp : public CGameApp {
public:
    // Answers OK at once, so the code that opened the box carries on without a user.
    int DoMessageBox(const std::string& text, std::uint32_t, std::uint32_t) override {
        boxes.push_back(text);
        return platform::IDOK;
    }
    std::vector<std::string> boxes;
};

// The view with its message handler within reach.
class InputMapView : public CMainmapView {
public:
    using CMainmapView::OnMessage;
};

constexpr int kMapSide = 40;
// Bit of the kFlagData option that chooses the edge mode. While it is set, resting in the band
// scrolls; while it is clear, the mouse button has to be held there as well.
constexpr std::int32_t kEdgeRestFlag = 0x1000;

// Packs a client point the way mouse messages carry it, with x in the low 16 bits and y in the
// next 16. At(300, 200) is 200 * 65536 + 300 = 13107500. The masks keep a negative x from spilling
// into y.
LPARAM At(int x, int y) {
    return static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF));
}

// Holds the world, the fakes and the view for one test. The constructor does not make the view: a
// test first sets the options it needs and then calls MakeView.
class MainmapInputTest : public ::testing::Test {
protected:
    MainmapInputTest() : clockUse_(clock_), optionsUse_(options_), voicesUse_(voices_) {
        // The last argument 0 leaves a driver alone that the environment already names; otherwise
        // SDL runs without a real display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        world_ = std::make_unique<fixtures::SmallWorld>(kMapSide, kMapSide);
        // Covers the whole map with grass at height level 1. The expected lift of 10 pixels in the
        // overlay tests comes from this level, and a test that wants another lift sets its squares
        // anew.
        for (int y = 0; y < kMapSide; ++y) {
            for (int x = 0; x < kMapSide; ++x) {
                world_->SetSquare(x, y, fixtures::kGrassTerrain, 1);
            }
        }
        SetActiveGameDocument(&document_);
    }
    ~MainmapInputTest() override {
        // The view goes first, while the document, the world and the services it uses are still
        // there. The display records are reset afterwards because they sit in a table outside the
        // fixture and would carry this test's units into the next one.
        view_.reset();
        for (int n = 0; n < MapDisplayTable::kRecordCount; ++n) {
            MapDisplayTable::GetData(n)->Reset();
        }
        SetActiveGameDocument(nullptr);
        SDL_SetModState(KMOD_NONE);
        platform::sys::Shutdown();
    }

    // The view made after the options are set, shown and centred on the
    // map's middle.
    InputMapView& MakeView() {
        // The new view is built before the assignment destroys the old one, so both exist for a
        // moment when a test calls this again. References and objects taken from the earlier view
        // are invalid afterwards.
        view_ = std::make_unique<InputMapView>();
        view_->OnActivate(1);
        static_cast<void>(view_->ScrollToPixel(Middle(), 0, 0));
        // The tests read the scrolling state from the cursor, which belongs to the platform and
        // not to the view. Without this reset a new view would start under the edge cursor an
        // earlier one had left.
        platform::sys::SetCursor(platform::sys::ArrowCursor());
        return *view_;
    }

    static CIntPoint Middle() { return SquareXYToScreenCenter(kMapSide / 2, kMapSide / 2); }

    void Send(std::uint32_t message, WPARAM flags, int x, int y) {
        view_->OnMessage(message, flags, At(x, y));
    }

    // Control is not part of the key message, so it is set in SDL's modifier state around the
    // call. It is cleared again at once, or the next key would also count as pressed with Control.
    void KeyUp(std::uint32_t key, bool control) {
        SDL_SetModState(control ? KMOD_LCTRL : KMOD_NONE);
        view_->OnMessage(platform::WM_KEYUP, key, 1);
        SDL_SetModState(KMOD_NONE);
    }

    DibRect View() const { return view_->CVOWindow::GetViewRect(); }

    // The cursor shown while the edge in this direction scrolls; Waiting below gives the one shown
    // while the pointer is in the band but the button is still missing. Comparing with them tells
    // the view's edge state from outside.
    static std::uintptr_t Scrolling(int direction) {
        return platform::sys::LoadResourceCursor(EdgeCursorId(direction, true));
    }
    static std::uintptr_t Waiting(int direction) {
        return platform::sys::LoadResourceCursor(EdgeCursorId(direction, false));
    }

    // One frame 100 ms after the last.
    void Frame() {
        // The clock moves before the frame is handled, so the view sees the 100 ms as already
        // gone.
        clock_.Advance(100);
        view_->OnFrame(1);
    }

    // Each fake stands before the ScopedService that installs it, so it is built earlier and
    // destroyed later than its registration. Keep this order when adding a service.
    platform::FakeClock clock_{50000};
    platform::ScopedService<platform::Clock> clockUse_;
    fixtures::MemoryOptions options_;
    platform::ScopedService<IGameOptions> optionsUse_;
    VoiceLog voices_;
    platform::ScopedService<IMediaManager> voicesUse_;
    fixtures::ScratchSaves saves_;
    CFrameBuffer bank_;
    std::unique_ptr<fixtures::SmallWorld> world_;
    DocumentLog document_;
    std::unique_ptr<InputMapView> view_;
};

// Follows one pointer rest through its phases: a first step, a pause, then a step on each frame
// until the map ends. No further mouse message is sent after the first, so the frames alone keep
// the scrolling going.
TEST_F(MainmapInputTest, RestingInTheRightBandScrollsPausesThenScrollsEveryFrameToTheLimit) {
    MakeView();
    Send(platform::WM_MOUSEMOVE, 0, 1020, 400);
    ASSERT_EQ(platform::sys::GetCursor(), Scrolling(kEdgeRight));

    const int start = View().left;
    Frame();
    EXPECT_EQ(View().left, start + 160) << "the first step";
    // The pause: nothing until more than 300 ms have passed.
    clock_.Advance(100);
    view_->OnFrame(1);
    clock_.Advance(200);
    view_->OnFrame(1);
    EXPECT_EQ(View().left, start + 160) << "300 ms after the first step";
    clock_.Advance(1);
    view_->OnFrame(1);
    EXPECT_EQ(View().left, start + 320);
    std::vector<int> lefts{View().left};
    // The bound of 40 frames keeps a view that never stops from hanging the test; at 160 pixels a
    // frame it allows 6400 pixels. Normally the loop ends when the cursor turns back to the arrow.
    for (int i = 0; i < 40 && platform::sys::GetCursor() != platform::sys::ArrowCursor(); ++i) {
        Frame();
        lefts.push_back(View().left);
    }
    ASSERT_EQ(platform::sys::GetCursor(), platform::sys::ArrowCursor()) << "never stopped";
    // 160 a frame, the last step at most that, then the frame that found no
    // step turned the cursor back.
    for (size_t i = 1; i + 2 < lefts.size(); ++i) {
        // The index stops two short of the end because the last two differences follow other
        // rules: one may be shorter than 160 and the final one is zero. The two checks after the
        // loop cover them.
        EXPECT_EQ(lefts[i] - lefts[i - 1], 160) << i;
    }
    EXPECT_GT(lefts[lefts.size() - 2], lefts[lefts.size() - 3]);
    EXPECT_EQ(lefts.back(), lefts[lefts.size() - 2]);
    const MapScrollLimits limits = ComputeScrollLimits();
    CIntPoint centre;
    view_->GetViewCenter(&centre);
    // Either end is accepted: the view's right side at the scroll limit, or the centre on a square
    // of the last column. Which one comes first depends on the centre's row on the diamond-shaped
    // map.
    EXPECT_TRUE(View().right >= limits.right || PickSquare(centre).x == kMapSide - 1)
        << "stopped short of the right end at " << View().right;
    const int stopped = View().left;
    // The pointer still rests in the band, yet one more frame must not set the scrolling off
    // again.
    Frame();
    EXPECT_EQ(View().left, stopped);
}

// Tries points around the inner edges of the narrow and the wide band. At x 1000 only the wide
// band is hit, 1020 is in the narrow one too, and 991 is outside both. The table shows that the
// narrow band needs full screen and the resting mode together; either one alone leaves the wide
// band.
TEST_F(MainmapInputTest, BandIsFourPixelsInFullScreenWithTheRestingMode) {
    struct Case {
        bool fullScreen;
        bool restMode;
        int x;
        bool scrolls;
    };
    const Case cases[] = {
        {true, true, 1000, false}, {true, true, 1020, true},  {false, true, 1000, true},
        {false, true, 991, false}, {true, false, 1000, true}, {true, false, 991, false},
    };
    for (const Case& c : cases) {
        // Options are written before MakeView because each case gets a view of its own, made under
        // that case's settings.
        options_.Put(GameOption::kFullScreen, c.fullScreen ? 1 : 0);
        options_.SetFlagBits(kEdgeRestFlag, c.restMode);
        MakeView();
        // In the button mode the button is held.
        Send(platform::WM_MOUSEMOVE, c.restMode ? 0 : platform::MK_LBUTTON, c.x, 400);
        EXPECT_EQ(platform::sys::GetCursor() == Scrolling(kEdgeRight), c.scrolls)
            << c.fullScreen << c.restMode << " x " << c.x;
    }
}

// With the resting mode off, the pointer in the band gives only the waiting cursor. Pressing the
// button turns it into the scrolling one and lets a frame move the view by 160 pixels; releasing
// it goes back to waiting.
TEST_F(MainmapInputTest, ButtonModeScrollsOnlyWhileTheButtonIsHeld) {
    options_.SetFlagBits(kEdgeRestFlag, false);
    MakeView();
    const int start = View().left;
    Send(platform::WM_MOUSEMOVE, 0, 1020, 400);
    EXPECT_EQ(platform::sys::GetCursor(), Waiting(kEdgeRight));
    Frame();
    Frame();
    EXPECT_EQ(View().left, start);

    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 1020, 400);
    EXPECT_EQ(platform::sys::GetCursor(), Scrolling(kEdgeRight));
    Frame();
    EXPECT_EQ(View().left, start + 160);

    Send(platform::WM_LBUTTONUP, 0, 1020, 400);
    EXPECT_EQ(platform::sys::GetCursor(), Waiting(kEdgeRight));
    // Four frames make 400 ms, longer than the 300 ms pause after a first step. The view standing
    // still is therefore due to the released button and not to the pause.
    Frame();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(View().left, start + 160);
    EXPECT_TRUE(document_.notices.empty()) << "a release under an edge cursor is no click";
}

TEST_F(MainmapInputTest, ReleasesAreNotifiedOnlyUnderTheArrow) {
    MakeView();
    Send(platform::WM_MOUSEMOVE, 0, 1020, 400);
    // This release comes under the scrolling cursor and must not reach the document, because a
    // click at the edge belongs to scrolling and not to a square.
    Send(platform::WM_LBUTTONUP, 0, 1020, 400);
    EXPECT_TRUE(document_.notices.empty());

    // Moving inside puts the arrow back, which is what lets the next releases through. Without
    // this move they would be swallowed like the first.
    Send(platform::WM_MOUSEMOVE, 0, 300, 200);
    ASSERT_EQ(platform::sys::GetCursor(), platform::sys::ArrowCursor());
    Send(platform::WM_LBUTTONUP, 0, 300, 200);
    Send(platform::WM_RBUTTONUP, platform::MK_CONTROL, 301, 202);
    ASSERT_EQ(document_.notices.size(), 2u);
    EXPECT_EQ(document_.notices[0].code, 2001);
    // The notice carries the point packed like the message, y above x. Code 2001 stands for the
    // left release and 2003 for the right one, and the key flags are passed on unchanged.
    EXPECT_EQ(document_.notices[0].value, 200 << 16 | 300);
    EXPECT_EQ(document_.notices[0].flags, 0);
    EXPECT_EQ(document_.notices[1].code, 2003);
    EXPECT_EQ(document_.notices[1].value, 202 << 16 | 301);
    EXPECT_EQ(document_.notices[1].flags, static_cast<int>(platform::MK_CONTROL));

    // A release an order dialog forwards reaches the flow as such.
    Send(platform::WM_LBUTTONUP, CMainmapView::kForwardedClick, 310, 210);
    ASSERT_EQ(document_.notices.size(), 3u);
    EXPECT_EQ(document_.notices[2].flags, 12345);
}

// In button mode a release with the forwarded mark is swallowed, unlike in the resting mode tested
// above. The plain release at the same point then gives exactly one notice, so the mark made the
// difference and not the place.
TEST_F(MainmapInputTest, ForwardedReleaseInButtonModeOnlyPutsTheCursorBack) {
    options_.SetFlagBits(kEdgeRestFlag, false);
    MakeView();
    Send(platform::WM_LBUTTONUP, CMainmapView::kForwardedClick, 300, 200);
    EXPECT_TRUE(document_.notices.empty());
    Send(platform::WM_LBUTTONUP, 0, 300, 200);
    EXPECT_EQ(document_.notices.size(), 1u);
}

// Control with a digit stores the view's centre and plays voice 2; the digit alone goes back
// there. The position is compared in pixels, so the return has to be exact and not just to the
// same square.
TEST_F(MainmapInputTest, BookmarkStoresTheCentreAndTheDigitReturnsToIt) {
    MakeView();
    CIntPoint stored;
    view_->GetViewCenter(&stored);
    KeyUp('3', true);
    EXPECT_EQ(voices_.voices, std::vector<int>{2});
    // Scrolls away without remembering, so the focus point checked at the end can only have come
    // from the bookmark key.
    static_cast<void>(view_->ScrollToPixel(SquareXYToScreenCenter(5, 30), 0, 0));
    CIntPoint away;
    view_->GetViewCenter(&away);
    ASSERT_NE(away, stored);
    // An empty bookmark is ignored.
    KeyUp('4', false);
    CIntPoint still;
    view_->GetViewCenter(&still);
    EXPECT_EQ(still, away);
    KeyUp('3', false);
    CIntPoint back;
    view_->GetViewCenter(&back);
    EXPECT_EQ(back, stored);
    CIntPoint focus;
    view_->GetFocusPoint(&focus);
    // Going back to a bookmark also makes it the focus point, as a scroll with remember set would.
    EXPECT_EQ(focus, stored);
}

TEST_F(MainmapInputTest, F8FlipsTheEdgeModeAndItsOptionBit) {
    IdMessages messages;
    platform::ScopedService<IMessageEngines> useMessages(messages);
    // The application is not handed to the view, yet its box log is read below: it only has to be
    // alive while the keys are sent.
    BoxApp app;
    MakeView();
    // The test starts in the resting mode. The first F8 therefore clears the bit, with voice 5 and
    // message 8327, and the second sets it again, with voice 8 and message 8326.
    ASSERT_NE(options_.Get(GameOption::kFlagData) & kEdgeRestFlag, 0);
    KeyUp(platform::VK_F8, false);
    EXPECT_EQ(options_.Get(GameOption::kFlagData) & kEdgeRestFlag, 0);
    EXPECT_EQ(voices_.voices, std::vector<int>{5});
    // Now resting at the edge shows the waiting arrow.
    Send(platform::WM_MOUSEMOVE, 0, 1020, 400);
    EXPECT_EQ(platform::sys::GetCursor(), Waiting(kEdgeRight));
    KeyUp(platform::VK_F8, false);
    EXPECT_NE(options_.Get(GameOption::kFlagData) & kEdgeRestFlag, 0);
    EXPECT_EQ(voices_.voices, (std::vector<int>{5, 8}));
    EXPECT_EQ(app.boxes, (std::vector<std::string>{"m8327", "m8326"}));
    // The same point as before now gives the scrolling cursor, so the key changes the running view
    // and not only the stored option.
    Send(platform::WM_MOUSEMOVE, 0, 1020, 400);
    EXPECT_EQ(platform::sys::GetCursor(), Scrolling(kEdgeRight));
}

// Aims far outside the diamond-shaped map, whose left corner is square (0, 39), top corner (0, 0)
// and right corner (39, 0). The centre is held on the map while the focus point keeps the raw
// coordinates asked for, so the two differ after such a scroll.
TEST_F(MainmapInputTest, ScrollToAFarPointCentresOnTheNearestEdgeSquare) {
    MakeView();
    struct Case {
        CIntPoint point;
        CIntPoint square;
    };
    const Case cases[] = {
        {{-9000, 640}, {0, kMapSide - 1}},
        {{1280, -9000}, {0, 0}},
        {{9000, 640}, {kMapSide - 1, 0}},
    };
    for (const Case& c : cases) {
        // In these calls the return value matches the remember argument: 1 here, and 0 for the
        // scroll at the end that does not remember.
        EXPECT_EQ(view_->ScrollToPixel(c.point, 1, 0), 1);
        CIntPoint centre;
        view_->GetViewCenter(&centre);
        EXPECT_EQ(centre, SquareToScreenCenter(c.square)) << c.point.x << "," << c.point.y;
        CIntPoint focus;
        view_->GetFocusPoint(&focus);
        EXPECT_EQ(focus, c.point);
    }
    // Without remember the focus point stays.
    EXPECT_EQ(view_->ScrollToPixel(Middle(), 0, 0), 0);
    CIntPoint focus;
    view_->GetFocusPoint(&focus);
    EXPECT_EQ(focus, cases[2].point);
}

// Deactivating the view drops its land records and activating it loads them again. Comparing the
// counts shows that the second load neither doubles nor loses records.
TEST_F(MainmapInputTest, AViewShownAgainLoadsItsLandAgain) {
    MakeView();
    const size_t records = view_->GetLandList().size();
    ASSERT_GT(records, 0u);
    view_->OnActivate(0);
    EXPECT_TRUE(view_->GetLandList().empty());
    view_->OnActivate(1);
    EXPECT_EQ(view_->GetLandList().size(), records);
}

// The overlay pictures exist in the bank, so that their objects are made.
class MainmapOverlayTest : public MainmapInputTest {
protected:
    MainmapOverlayTest() {
        // Registers a mesh picture for each kind with each of the 16 corner combinations, so that
        // no range or hover mesh in these tests lacks its picture.
        for (int kind = 0; kind < kRangeKindCount; ++kind) {
            for (int corners = 0; corners < 16; ++corners) {
                AddPicture(MeshPicture(kind, corners), 64, 32);
            }
        }
        // The frames of an animated picture are stacked downwards, so the height is that of one
        // frame times their number. A single target mark is 40 by 20, and half of that is
        // subtracted where the tests work out its corner.
        AddPicture(kTargetMarkPicture, 40, 20 * kTargetMarkFrames);
        for (int picture = 10794; picture <= 10805; ++picture) {
            AddPicture(picture, 32, 16);
        }
        for (const int picture : {1220, 1221, 1238, 1252}) {
            AddPicture(picture, 56, 40 * kMarkerFrames);
        }
    }

    // Registers the id and gives it a buffer of the wanted size with palette record 105 as its
    // header. No pixels are supplied: these tests compare sizes, places and flags but not colours.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void AddPicture(int id, int width, int height) {
        CFrmBufElement* e = RegisterImage({id, 105}, false);
        ASSERT_NE(e, nullptr) << id;
        auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(105));
        e->Buffer().Create(header, width, height, nullptr, true);
    }

    // The pointers belong to the view's motion list, and a redraw or a clear may replace the
    // objects behind them. Call this again after such a step instead of keeping the old result.
    std::vector<CVisualObject*> Tagged(int tag) {
        std::vector<CVisualObject*> found;
        static_cast<void>(view_->GetMotionList()->FindByTag(&found, tag));
        return found;
    }

    CSquareList Squares(std::initializer_list<CIntPoint> points) {
        CSquareList list;
        for (const CIntPoint& p : points) {
            list.AddTail(world_->Square(p.x, p.y));
        }
        return list;
    }
};

TEST_F(MainmapOverlayTest, RangeMarksAreMeshesOfTheirKindAndClearLeavesNone) {
    MakeView();
    // One of the three squares stands at level 3, so its mesh must be lifted by 30 pixels while
    // those at level 1 are lifted by 10.
    world_->SetSquare(20, 21, fixtures::kGrassTerrain, 3);
    view_->SetRangeMarks(Squares({{20, 20}, {20, 21}}), 2);
    // The second call names another square and another kind, and the marks of the first call have
    // to stay: two and one make the three expected.
    view_->SetRangeMarks(Squares({{21, 20}}), 0);
    std::vector<CVisualObject*> marks = Tagged(kTagRangeMark);
    ASSERT_EQ(marks.size(), 3u);
    struct Expected {
        CIntPoint square;
        int picture;
        int lift;
    };
    // Kind 2 on squares without marked neighbours on their corners is not assumed; the numbers are
    // those expected for this layout, 11036 for both squares of kind 2 and 10972 for kind 0.
    const Expected expected[] = {
        {{20, 20}, 11036, 10}, {{20, 21}, 11036, 30}, {{21, 20}, 10972, 10}};
    for (const Expected& e : expected) {
        const CIntPoint box = SquareToScreen(e.square);
        bool seen = false;
        // The marks are matched by position because their order in the list is not part of the
        // rule. The seen flag makes a square without a mark fail instead of passing unnoticed.
        for (CVisualObject* mark : marks) {
            if (mark->x_ == box.x && mark->y_ == box.y - e.lift) {
                seen = true;
                EXPECT_EQ(mark->GetSprite()->GetPictureId(), e.picture);
                EXPECT_EQ(mark->layer_, kLayerRangeMark);
                EXPECT_EQ(mark->GetSprite()->GetDrawFlags(),
                          static_cast<std::uint32_t>(
                              kDrawAlpha | MeshBlendLevel(e.picture == 10972 ? 0 : 2) << 8));
            }
        }
        EXPECT_TRUE(seen) << e.square.x << "," << e.square.y;
    }
    // A redraw makes them again from the list, no more and no fewer.
    view_->Redraw();
    EXPECT_EQ(Tagged(kTagRangeMark).size(), 3u);
    // A square given another kind shows only that kind's mesh, before a
    // redraw and after it.
    view_->SetRangeMarks(Squares({{21, 20}}), 4);
    for (const bool redrawn : {false, true}) {
        if (redrawn) {
            view_->Redraw();
        }
        const CIntPoint box = SquareToScreen(CIntPoint(21, 20));
        std::vector<int> pictures;
        for (CVisualObject* mark : Tagged(kTagRangeMark)) {
            if (mark->x_ == box.x && mark->y_ == box.y - 10) {
                pictures.push_back(mark->GetSprite()->GetPictureId());
            }
        }
        EXPECT_EQ(pictures, std::vector<int>{10988}) << redrawn;
    }

    view_->ClearOverlayLayer23();
    EXPECT_TRUE(Tagged(kTagRangeMark).empty());
    // A redraw builds the marks from the stored kinds. If the clear had removed only the objects,
    // they would come back here.
    view_->Redraw();
    EXPECT_TRUE(Tagged(kTagRangeMark).empty());
    // Every kind is none again: a new mark on the old square takes its new
    // kind only.
    view_->SetRangeMarks(Squares({{20, 20}}), 5);
    ASSERT_EQ(Tagged(kTagRangeMark).size(), 1u);
    EXPECT_EQ(Tagged(kTagRangeMark)[0]->GetSprite()->GetPictureId(), 11052);
}

TEST_F(MainmapOverlayTest, TargetMarksBlinkOutOfStepAndClear) {
    MakeView();
    view_->SetTargetMarks(Squares({{20, 20}, {21, 20}, {22, 20}}));
    std::vector<CVisualObject*> marks = Tagged(kTagTargetMark);
    ASSERT_EQ(marks.size(), 3u);
    std::vector<int> frames;
    for (CVisualObject* mark : marks) {
        EXPECT_EQ(mark->layer_, kLayerTargetMark);
        frames.push_back(mark->GetFrame());
    }
    // The order of the objects is not fixed, so the frames are sorted first. One each of 0, 1 and
    // 2 means that the three marks start at different points of the same blinking cycle.
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    // Centred 4 pixels below the lifted diamond centre of (20, 20).
    const CIntPoint centre = SquareXYToScreenCenter(20, 20);
    bool centred = false;
    for (CVisualObject* mark : marks) {
        // From the centre the mark goes left by 20, half its width. Vertically it goes up 10 for
        // height level 1, down 4, and up 10 for half its height, so its top edge lies 16 pixels
        // above the centre.
        centred |= mark->x_ == centre.x - 20 && mark->y_ == centre.y - 10 + 4 - 10;
    }
    EXPECT_TRUE(centred);
    view_->ClearOverlayLayer31();
    EXPECT_TRUE(Tagged(kTagTargetMark).empty());
    view_->Redraw();
    EXPECT_TRUE(Tagged(kTagTargetMark).empty());
}

TEST_F(MainmapOverlayTest, BordersShowHideAndComeBackTheSameAfterScrolls) {
    // City 0's region, every square with a first-kind line on all four
    // edges; only edges between region squares or toward no square count.
    world_->AddBuilding(0, nullptr, 0, 20, 20, 100);
    for (int y = 15; y < 25; ++y) {
        for (int x = 15; x < 25; ++x) {
            CSquareData* square = world_->SetSquare(x, y, fixtures::kGrassTerrain, 1, 0);
            // The border lines are set through the scenario record: the square is written out,
            // byte 13 becomes 0x0F, one bit for each of the four edges, and the record is loaded
            // back under the same index. The square's other values come back as they were written.
            std::vector<std::uint8_t> bytes = fixtures::SquareScenarioRecord(*square);
            bytes[13] = 0x0F;
            CByteCursor reader(static_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            square->LoadScenario(reader, square->GetIndex());
        }
    }
    MakeView();
    // "FlagData" starts without the borders bit: hidden.
    ASSERT_EQ(view_->IsBordersHidden(), 1);
    EXPECT_TRUE(Tagged(kTagBorderMark).empty());

    view_->SetBordersHidden(0);
    // Showing the borders sets bit 0x100 of the options and hiding them clears it, so the choice
    // is kept in the options and not just in the view.
    EXPECT_NE(options_.Get(GameOption::kFlagData) & 0x100, 0);
    const auto placed = [&] {
        // A multiset keeps equal entries apart, so a mark drawn twice at one place makes the
        // comparison fail. A plain set would hide it.
        std::multiset<std::tuple<int, int, int>> marks;
        for (CVisualObject* mark : Tagged(kTagBorderMark)) {
            EXPECT_EQ(mark->userFlags_, kVOBorderMark);
            EXPECT_EQ(mark->layer_, kLayerBorderMark);
            marks.insert({mark->GetSprite()->GetPictureId(), mark->x_, mark->y_});
        }
        return marks;
    };
    const auto shown = placed();
    std::multiset<std::tuple<int, int, int>> expected;
    for (int y = 15; y < 25; ++y) {
        for (int x = 15; x < 25; ++x) {
            std::vector<BorderMark> marks;
            // The expected marks come from BorderMarksOfSquare itself. The test thus checks that
            // the view places these marks completely and once, not which edges deserve one.
            BorderMarksOfSquare(*world_->Square(x, y), false, &marks);
            for (const BorderMark& m : marks) {
                expected.insert({m.picture, m.position.x, m.position.y});
            }
        }
    }
    // Without this, a region that gave no marks would let the comparison below pass with both
    // sides empty.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(shown, expected);

    // Away and back in steps: marks culled and added by position, never
    // doubled.
    const CIntPoint middle = Middle();
    // The steps are offsets from the middle and not from the previous place, so the last one, (0,
    // 0), brings the view back to where the marks were first counted.
    for (const CIntPoint step :
         {CIntPoint(160, 0), CIntPoint(320, 160), CIntPoint(-160, 320), CIntPoint(0, 0)}) {
        static_cast<void>(
            view_->ScrollToPixel(CIntPoint(middle.x + step.x, middle.y + step.y), 0, 0));
        // Without a document the framework does not redraw by itself.
        view_->Redraw();
    }
    EXPECT_EQ(placed(), expected);

    view_->SetBordersHidden(1);
    EXPECT_TRUE(Tagged(kTagBorderMark).empty());
    EXPECT_EQ(options_.Get(GameOption::kFlagData) & 0x100, 0);
    // Forced on while hidden, then off again.
    view_->ShowBorders(1);
    EXPECT_EQ(placed(), expected);
    view_->ShowBorders(1);
    EXPECT_EQ(placed(), expected);
    view_->EndShowBorders();
    EXPECT_TRUE(Tagged(kTagBorderMark).empty());
}

// Picking goes by objects under the point but reports units, and the include bits choose which
// units count. The own force has to be the player's for the split between own and other units to
// work.
TEST_F(MainmapOverlayTest, PickCollectsEachUnitOnceAsTheIncludeFlagsAllow) {
    CForceData* own = world_->AddForce(0, world_->AddPerson(0, 0));
    CForceData* other = world_->AddForce(1, world_->AddPerson(1, 0));
    fixtures::SmallWorld::MakePlayerForce(own);
    CUnitData* mine = world_->AddUnit(0, own, nullptr, 1000, 20, 20);
    CUnitData* theirs = world_->AddUnit(1, other, nullptr, 1000, 21, 20);
    MakeView();
    // Ties display record 0 to the unit. The objects placed below carry that record as their user
    // data, and this is how a hit leads back to a unit.
    LoadFromUnit(*MapDisplayTable::GetUnitData(0), mine);
    LoadFromUnit(*MapDisplayTable::GetUnitData(1), theirs);
    const DibRect view = View();
    const CIntPoint client(300, 200);
    // Figures of both units under the point, a marker of the first, and an
    // object that is not for picking.
    const auto place = [&](int tag, int unit, std::uint32_t flags) {
        auto* sprite = new CSprite;
        sprite->AddRef();
        // A failed ASSERT leaves only this lambda, before the object is made.
        ASSERT_TRUE(sprite->SetImage(10972));
        auto* object = new CVisualObject;
        object->SetSprite(sprite);
        // The object's corner goes 10 pixels up and left of the point, so the point falls well
        // inside the 64 by 32 picture.
        object->x_ = view.left + client.x - 10;
        object->y_ = view.top + client.y - 10;
        object->layer_ = 30000;
        object->tag_ = tag;
        object->userFlags_ = flags;
        object->userData_ = MapDisplayTable::GetUnitData(unit);
        view_->GetMotionList()->Add(object);
    };
    // The first unit gets two pickable objects under the point, a figure and a marker, and still
    // has to be counted once. The last object has no pick flag and must not matter.
    place(21, 0, 0x200000);
    place(21, 1, 0x200000);
    place(kTagMarker, 0, 0x200000);
    place(21, 0, 0);
    struct Case {
        int include;
        std::vector<const CUnitData*> units;
    };
    // Each bit alone yields its own unit and both together yield two. Bits for subordinates and
    // buildings yield none, although the figures of both units lie under the same point.
    const Case cases[] = {
        {kPickOwnUnits, {mine}},
        {kPickOtherUnits, {theirs}},
        {kPickOwnUnits | kPickOtherUnits, {mine, theirs}},
        {kPickSubordinateUnits | kPickOwnBuildings | kPickOtherBuildings, {}},
    };
    for (const Case& c : cases) {
        CMapObjectList list;
        EXPECT_EQ(view_->CollectMapObjectsAt(&list, client, c.include),
                  static_cast<int>(c.units.size()))
            << c.include;
        for (const CUnitData* unit : c.units) {
            EXPECT_NE(list.Contains(unit), 0) << c.include;
        }
    }
    // Farther than two pixels from every object: nothing.
    CMapObjectList none;
    EXPECT_EQ(view_->CollectMapObjectsAt(&none, CIntPoint(900, 700), 0x3F), 0);
}

// Area 7 is a row of five squares, x 18 to 22 at y 20, and its last square is one level higher.
// Pointing at any part of the area outlines the whole of it with one mesh for each square.
TEST_F(MainmapOverlayTest, HoverAreaOutlinesTheAreaUnderThePointer) {
    for (int x = 18; x < 22; ++x) {
        world_->SetSquare(x, 20, fixtures::kGrassTerrain, 1, 7);
    }
    world_->SetSquare(22, 20, fixtures::kGrassTerrain, 2, 7);
    MakeView();
    const DibRect view = View();
    // Turns a square's centre on the map into a point in the window by taking off the view's
    // origin. It uses the view rectangle read above, so it holds only while the view does not
    // scroll.
    const auto clientOf = [&](int x, int y) {
        const CIntPoint centre = SquareXYToScreenCenter(x, y);
        return CIntPoint(centre.x - view.left, centre.y - view.top);
    };
    const CIntPoint inArea = clientOf(19, 20);
    // Off until enabled.
    Send(platform::WM_MOUSEMOVE, 0, inArea.x, inArea.y);
    EXPECT_TRUE(Tagged(kTagHoverArea).empty());

    view_->EnableHoverArea();
    Send(platform::WM_MOUSEMOVE, 0, inArea.x, inArea.y);
    std::set<std::pair<int, int>> places;
    for (CVisualObject* mesh : Tagged(kTagHoverArea)) {
        EXPECT_EQ(mesh->GetSprite()->GetPictureId(), MeshPicture(kHoverAreaMeshKind, 0));
        EXPECT_EQ(mesh->layer_, kLayerRangeMark);
        places.insert({mesh->x_, mesh->y_});
    }
    std::set<std::pair<int, int>> expected;
    for (int x = 18; x < 23; ++x) {
        const CIntPoint box = SquareToScreen(CIntPoint(x, 20));
        // The raised square at x 22 has its mesh lifted by 20 pixels and the four others by 10,
        // following their height levels.
        expected.insert({box.x, box.y - (x == 22 ? 20 : 10)});
    }
    EXPECT_EQ(places, expected);

    // Another square of the same area changes nothing; a square of no area
    // clears the outline.
    const CIntPoint same = clientOf(21, 20);
    Send(platform::WM_MOUSEMOVE, 0, same.x, same.y);
    EXPECT_EQ(Tagged(kTagHoverArea).size(), 5u);
    const CIntPoint outside = clientOf(19, 25);
    Send(platform::WM_MOUSEMOVE, 0, outside.x, outside.y);
    EXPECT_TRUE(Tagged(kTagHoverArea).empty());
    Send(platform::WM_MOUSEMOVE, 0, inArea.x, inArea.y);
    EXPECT_EQ(Tagged(kTagHoverArea).size(), 5u);
    view_->DisableHoverArea();
    EXPECT_TRUE(Tagged(kTagHoverArea).empty());
}

// SetMarkers sorts the given units by force into two lists, while a third list is filled
// separately. The second unit is in both calls and so has to carry two different markers at once.
TEST_F(MainmapOverlayTest, UnitMarkersByListAtTheDisplayPoint) {
    CForceData* own = world_->AddForce(0, world_->AddPerson(0, 0));
    CForceData* other = world_->AddForce(1, world_->AddPerson(1, 0));
    fixtures::SmallWorld::MakePlayerForce(own);
    CUnitData* mine = world_->AddUnit(0, own, nullptr, 1000, 20, 20);
    CUnitData* theirs = world_->AddUnit(1, other, nullptr, 1000, 21, 20);
    MakeView();
    LoadFromUnit(*MapDisplayTable::GetUnitData(0), mine);
    LoadFromUnit(*MapDisplayTable::GetUnitData(1), theirs);
    CMapObjectList both;
    both.AddTail(mine);
    both.AddTail(theirs);
    view_->SetMarkers(both, 0, 0);
    CMapObjectList again;
    again.AddTail(theirs);
    view_->AddToMarkerList3(again);
    struct Expected {
        int unit;
        int picture;
        CIntPoint offset;
    };
    const Expected expected[] = {
        {0, 1221, {-28, -36}},  // own: list 1
        {1, 1220, {-28, -36}},  // another force: list 2
        {1, 1238, {-16, -48}},  // list 3
    };
    std::vector<CVisualObject*> markers = Tagged(kTagMarker);
    // The markers already shown stay when a list grows: list 3's addition
    // shows the first two again as well.
    ASSERT_GE(markers.size(), 3u);
    for (const Expected& e : expected) {
        const CKeldMapData* display = MapDisplayTable::GetUnitData(e.unit);
        const platform::Point point = display->GetScreenPoint();
        bool seen = false;
        for (CVisualObject* marker : markers) {
            // A marker is recognised by the display record it points to and by its picture. The
            // record alone would not do, since the second unit has two markers.
            if (marker->userData_ == display && marker->GetSprite()->GetPictureId() == e.picture) {
                // The offset is taken from the unit's own screen point, so height and position
                // need no separate sum here. For lists 1 and 2 the -28 is half the marker's width
                // of 56.
                seen = true;
                EXPECT_EQ(marker->x_, point.x + e.offset.x);
                EXPECT_EQ(marker->y_, point.y + e.offset.y);
                EXPECT_EQ(marker->layer_, kLayerMarker);
            }
        }
        EXPECT_TRUE(seen) << e.unit << " " << e.picture;
    }
    view_->ClearOverlayLayer33();
    EXPECT_TRUE(Tagged(kTagMarker).empty());
    view_->Redraw();
    EXPECT_TRUE(Tagged(kTagMarker).empty());
}

// Fixed-building types made valid from their own scenario values for one
// test, and put back as they were when it ends.
class ScopedFixedTypes {
public:
    // Saves a type's validity and its values before loading them back, since the load itself makes
    // the type valid. Kinds without a record are skipped. Give each kind once: for {3, 3} the
    // second entry would be saved as valid and leave the type valid at the end.
    explicit ScopedFixedTypes(std::initializer_list<int> kinds) {
        for (const int kind : kinds) {
            CFixedBuildingData* type = GetFixedBuildingData(kind);
            if (type == nullptr) {
                continue;
            }
            Saved saved{type, kind, IsValidData(type),
                        fixtures::FixedBuildingScenarioRecord(*type)};
            CByteCursor cursor(saved.bytes.data(), saved.bytes.size());
            type->LoadScenario(cursor, kind);
            saved_.push_back(std::move(saved));
        }
    }
    // A type that was not valid before is cleared; one that was is loaded again from the saved
    // bytes.
    ~ScopedFixedTypes() {
        for (Saved& saved : saved_) {
            if (!saved.wasValid) {
                saved.type->Clear();
                continue;
            }
            CByteCursor cursor(saved.bytes.data(), saved.bytes.size());
            saved.type->LoadScenario(cursor, saved.kind);
        }
    }

private:
    struct Saved {
        CFixedBuildingData* type;
        int kind;
        bool wasValid;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Saved> saved_;
};

TEST_F(MainmapOverlayTest, BuildingMarkersByListAtTheirTypesOffsets) {
    // Must be a named object, so that the types stay valid until the test ends. The kinds are
    // those of the three buildings added below.
    const ScopedFixedTypes types({0, 3, 12});
    // Land of height level 2 under the buildings and their markers.
    for (int y = 14; y < 26; ++y) {
        for (int x = 12; x < 28; ++x) {
            world_->SetSquare(x, y, fixtures::kGrassTerrain, 2);
        }
    }
    CForceData* own = world_->AddForce(0, world_->AddPerson(0, 0));
    CForceData* other = world_->AddForce(1, world_->AddPerson(1, 0));
    fixtures::SmallWorld::MakePlayerForce(own);
    CChiikiBuildingData* mine = world_->AddBuilding(60, own, 3, 20, 20, 100);
    CChiikiBuildingData* theirs = world_->AddBuilding(61, other, 12, 24, 20, 100);
    CChiikiBuildingData* untouched = world_->AddBuilding(62, other, 0, 16, 20, 100);
    MakeView();
    CMapObjectList both;
    both.AddTail(mine);
    both.AddTail(theirs);
    struct Case {
        int flag;
        const CChiikiBuildingData* building;
        int picture;
        CIntPoint offset;
    };
    // On flat land of height level 2 the lift is 10 everywhere.
    const Case cases[] = {
        {1, mine, 1220, {-45, -54}},    // list 1, column A of type 3
        {1, theirs, 1220, {-25, -30}},  // list 2, column A of type 12
        {0, mine, 1252, {-30, -34}},    // list 4, column B of type 3
        {0, theirs, 1238, {-10, -34}},  // list 3, column B of type 12
    };
    // Both values of the flag run on the same view, so the markers of the first round are cleared
    // before the second. Left in place, they would break the count of two.
    for (const int flag : {1, 0}) {
        view_->ClearMarkersAndRefresh();
        view_->SetMarkers(both, flag, 1);
        // The listed buildings are marked changed, every other one as left
        // out.
        const int mineMarks = MapDisplayTable::GetData(60)->GetDisplayFlags();
        const int untouchedMarks = MapDisplayTable::GetData(62)->GetDisplayFlags();
        EXPECT_EQ(mineMarks & (kDisplayMarkA | kDisplayMarkB), kDisplayMarkA) << flag;
        EXPECT_EQ(untouchedMarks & (kDisplayMarkA | kDisplayMarkB), kDisplayMarkB) << flag;
        // One marker for each building, however the redraw adds them.
        std::vector<CVisualObject*> markers = Tagged(kTagMarker);
        EXPECT_EQ(markers.size(), 2u) << flag;
        for (const Case& c : cases) {
            if (c.flag != flag) {
                continue;
            }
            const CIntPoint centre = SquareToScreenCenter(c.building->GetSquare()->GetPoint());
            const CKeldMapData* display = MapDisplayTable::GetData(c.building->GetNumber());
            bool seen = false;
            for (CVisualObject* marker : markers) {
                // Markers of the other building are passed over, so the picture and the offset are
                // compared for the right one only.
                if (marker->userData_ != display) {
                    continue;
                }
                seen = true;
                EXPECT_EQ(marker->GetSprite()->GetPictureId(), c.picture) << flag;
                EXPECT_EQ(marker->x_, centre.x + c.offset.x) << c.picture;
                // The offset from the table and the lift of 10 add up: for type 3 with flag 1 the
                // marker's top lies 54 + 10 = 64 pixels above the square's centre, and its left
                // side 45 pixels to the left.
                EXPECT_EQ(marker->y_, centre.y + c.offset.y - 10) << c.picture;
                EXPECT_EQ(marker->layer_, kLayerMarker);
            }
            EXPECT_TRUE(seen) << flag << " " << c.picture;
        }
    }
    // A marker picks the building it marks.
    std::vector<CVisualObject*> markers = Tagged(kTagMarker);
    ASSERT_FALSE(markers.empty());
    const DibRect view = View();
    // Two pixels inside the marker's corner, turned into window coordinates. These are the markers
    // of the last round, with flag 0.
    const CIntPoint client(markers[0]->x_ + 2 - view.left, markers[0]->y_ + 2 - view.top);
    CMapObjectList picked;
    EXPECT_GE(view_->CollectMapObjectsAt(&picked, client, 0x3F), 1);
    EXPECT_TRUE(picked.Contains(mine) != 0 || picked.Contains(theirs) != 0);
    // The third building was never given a marker and stands elsewhere, so a pick through the
    // marker must not bring it in.
    EXPECT_EQ(picked.Contains(untouched), 0);
}

TEST_F(MainmapOverlayTest, ForwardedMoveWhileRestingScrollsOnlyShowsTheCursor) {
    for (int x = 18; x < 22; ++x) {
        world_->SetSquare(x, 20, fixtures::kGrassTerrain, 1, 7);
    }
    MakeView();
    view_->EnableHoverArea();
    const DibRect view = View();
    const CIntPoint centre = SquareXYToScreenCenter(19, 20);
    const CIntPoint client(centre.x - view.left, centre.y - view.top);
    // The point lies in area 7 and the outline is enabled, so an ordinary move would draw it. The
    // second move repeats the point without the mark and does draw, which shows that the mark
    // alone held it back.
    Send(platform::WM_MOUSEMOVE, CMainmapView::kForwardedClick, client.x, client.y);
    EXPECT_TRUE(Tagged(kTagHoverArea).empty()) << "a forwarded move stops at its cursor";
    Send(platform::WM_MOUSEMOVE, 0, client.x, client.y);
    EXPECT_FALSE(Tagged(kTagHoverArea).empty());
}

TEST_F(MainmapOverlayTest, PreviewAtThePointerFollowsItsLookAndLeavesNoCopies) {
    const CBuildingShape* shape = GetBuildingShape(PreviewBuildingKind(3));
    ASSERT_NE(shape, nullptr);
    // Pictures big enough to reach from beyond the view's corner into it.
    std::set<std::pair<int, int>> offsets;
    for (int i = 0; i < shape->count; ++i) {
        const BuildingPiece& piece = shape->pieces[i];
        // At 400 by 400 a piece placed above and left of the corner still reaches into the view.
        // With small pictures it would lie outside and not be added, as the next test shows.
        AddPicture(piece.picture, 400, 400);
        // Pieces marked as overlay or ground are not part of the preview, so their offsets are
        // left out of what is expected. Their pictures are registered all the same.
        if (piece.overlay == 0 && piece.ground == 0) {
            offsets.insert({piece.dx, piece.dy});
        }
    }
    ASSERT_FALSE(offsets.empty());
    MakeView();
    // The pointer rests at the view's top-left corner (client (0, 0)).
    const DibRect view = View();
    std::set<std::pair<int, int>> expected;
    for (const auto& [dx, dy] : offsets) {
        // A piece stands at the pointer plus its own offset, raised by 16 pixels. The pointer is
        // at the window's corner, so the view's top-left takes its place in the sum.
        expected.insert({view.left + dx, view.top + dy - 16});
    }
    // Collects the places in a set, where two pieces at one place become one. That is why the
    // number of objects is compared separately below.
    const auto shown = [&](std::uint32_t look) {
        std::set<std::pair<int, int>> found;
        for (CVisualObject* piece : Tagged(kTagPreviewAtPointer)) {
            EXPECT_EQ(piece->GetSprite()->GetDrawFlags(), look);
            EXPECT_EQ(piece->layer_, kLayerPreview);
            found.insert({piece->x_, piece->y_});
        }
        return found;
    };
    view_->ShowBuildingPreview(3);
    EXPECT_EQ(shown(kPreviewLook), expected);
    const size_t pieces = Tagged(kTagPreviewAtPointer).size();
    // Pressing changes the look and not the place: the same positions have to come back with the
    // other draw flags, in the same number as before.
    view_->SetPreviewPressed(1);
    EXPECT_EQ(shown(kPreviewPressedLook), expected);
    EXPECT_EQ(Tagged(kTagPreviewAtPointer).size(), pieces) << "the old look is gone";
    view_->SetPreviewPressed(0);
    EXPECT_EQ(shown(kPreviewLook), expected);
    // A reset keeps what is drawn until the next draw, which then has no
    // kind to draw.
    view_->ResetBuildingPreview();
    EXPECT_EQ(Tagged(kTagPreviewAtPointer).size(), pieces);
    // The reset left the drawn pieces in the list, so they have to be removed by this separate
    // call.
    view_->ClearPreviewAtPointer();
    EXPECT_TRUE(Tagged(kTagPreviewAtPointer).empty());
}

// Covers the two places a preview can stand, at the pointer and on a chosen square, which are
// tagged and cleared independently. The small 32 by 32 pictures make the one at the pointer fall
// outside the view.
TEST_F(MainmapOverlayTest, BuildingPreviewsAtThePointerAndOnASquare) {
    const CBuildingShape* shape = GetBuildingShape(PreviewBuildingKind(0));
    ASSERT_NE(shape, nullptr);
    std::vector<const BuildingPiece*> drawn;
    for (int i = 0; i < shape->count; ++i) {
        const BuildingPiece& piece = shape->pieces[i];
        AddPicture(piece.picture, 32, 32);
        if (piece.overlay == 0 && piece.ground == 0) {
            drawn.push_back(&piece);
        }
    }
    ASSERT_FALSE(drawn.empty());
    world_->SetSquare(20, 20, fixtures::kGrassTerrain, 2);
    MakeView();
    const auto places = [&](int tag, std::uint32_t look) {
        std::set<std::pair<int, int>> found;
        for (CVisualObject* piece : Tagged(tag)) {
            EXPECT_EQ(piece->layer_, kLayerPreview);
            EXPECT_EQ(piece->GetSprite()->GetDrawFlags(), look);
            found.insert({piece->x_, piece->y_});
        }
        return found;
    };

    view_->ShowBuildingPreview(0);
    // The pointer rests at the view's top-left corner (client (0, 0)): the
    // building drawn there stands above the view, and a piece that does not
    // meet the view is not added.
    const DibRect view = View();
    for (const BuildingPiece* piece : drawn) {
        // States the condition the test rests on. A piece's top is at view.top - 16 + dy and its
        // bottom 32 lower, so dy must be at most -16 for it to end at or above the view's edge.
        ASSERT_LE(view.top - 16 + piece->dy + 32, view.top) << "a piece reaches into the view";
    }
    EXPECT_TRUE(Tagged(kTagPreviewAtPointer).empty());
    // Pressing draws the preview again in its other look, and the pieces must still be left out
    // because they are still outside the view.
    view_->SetPreviewPressed(1);
    EXPECT_TRUE(Tagged(kTagPreviewAtPointer).empty());

    view_->PlaceBuildingPreview(world_->Square(20, 20));
    const CIntPoint centre = SquareXYToScreenCenter(20, 20);
    std::set<std::pair<int, int>> onSquare;
    for (const BuildingPiece* piece : drawn) {
        // Square (20, 20) was set to height level 2 above, and the pieces on it are raised by 10
        // pixels. The 16 pixels used at the pointer do not apply here.
        onSquare.insert({centre.x + piece->dx, centre.y - 10 + piece->dy});
    }
    EXPECT_EQ(places(kTagPreviewOnSquare, kPreviewLook), onSquare);
    // A redraw makes both again.
    view_->Redraw();
    EXPECT_EQ(places(kTagPreviewOnSquare, kPreviewLook), onSquare);

    view_->ClearBuildingPreview();
    EXPECT_TRUE(Tagged(kTagPreviewOnSquare).empty());
    view_->ClearPreviewAtPointer();
    EXPECT_TRUE(Tagged(kTagPreviewAtPointer).empty());
    // The objects are already gone, so this redraw checks that the view has also forgotten what to
    // draw. A kept kind or square would bring the pieces back.
    view_->Redraw();
    EXPECT_TRUE(Tagged(kTagPreviewAtPointer).empty());
    EXPECT_TRUE(Tagged(kTagPreviewOnSquare).empty());
}

}  // namespace
