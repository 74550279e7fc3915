/*
 * Gives the end-to-end tests pixel checks on the back buffer, a way to write a changed demo
 * scenario, and stock steps for a scripted player. The pixel checks draw a sprite alone over a
 * chosen ground, one pixel at a time, and compare that with what stands on the screen. A step is a
 * name, a condition to wait for and an act; adding one does nothing yet, and its lambdas run as
 * the test plays. Each act brings up what the next step waits for, so the title goes first, then a
 * new game or a load, and the close question last.
 */
#include "tests/app/shell/end_to_end_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/front/force_menu_dlg.h"
#include "app/front/save_load_btn.h"
#include "app/front/save_load_dlg.h"
#include "app/front/select_scenario_dlg.h"
#include "app/front/startup_all_ok_dlg.h"
#include "app/front/startup_env_dlg.h"
#include "app/front/startup_main_dlg.h"
#include "app/shell/startup_scene.h"
#include "app/shell/startup_view.h"
#include "app/shell/title_view.h"
#include "app/shell/vesk_logo_view.h"
#include "framework/back_buffer.h"
#include "framework/picture_bank.h"
#include "framework/text_engine.h"
#include "framework/visual_object.h"
#include "game/flow/turns/root_process.h"
#include "game/messages/message_engine.h"
#include "game/world/records/force_data.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/fixtures/scenario_writer.h"
#include "tools/demo_world/demo_world.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace apptest {
namespace {

using frontendtest::PicturePixel;
using frontendtest::ScreenPixel;

// The start-up screens' title plate, in the top left corner.
constexpr UncoveredPicture kTitlePlate = {CStartupDlg::kTitlePlatePicture, 0, 0, 0, 2, 2};

// The pixel the object's sprite, drawn alone at its place, puts at (x, y)
// over a ground of |ground|; the screen is left as it was.
std::uint16_t AlonePixel(const CVisualObject& object, int x, int y, std::uint32_t ground) {
    // Kept as the raw 16-bit value, so that it can go back byte for byte below.
    const std::uint16_t saved = ScreenPixel(x, y);
    GetBackBuffer()->FillRect16(x, y, 1, 1, ground);
    int left = 0;
    int top = 0;
    object.GetScreenPos(&left, &top);
    // The clip is one pixel wide and high: the sprite is drawn at its real place, yet nothing but
    // (x, y) changes.
    object.GetSprite()->Draw(left, top, {x, y, x + 1, y + 1});
    const std::uint16_t drawn = ScreenPixel(x, y);
    // Written back low byte first, without a drawing call. Callers read the same point of the
    // screen right after this and must find the game's own pixel there.
    std::uint8_t* p = GetBackBuffer()->GetPixelAddress(x, y);
    p[0] = static_cast<std::uint8_t>(saved & 0xFF);
    p[1] = static_cast<std::uint8_t>(saved >> 8);
    return drawn;
}

}  // namespace

// With no root process or no active child the cast gets null and yields null, so the answer is
// simply false, and this can be polled at any time.
bool SceneFinished() {
    CGameRootProcess* root = Root();
    const auto* scene =
        dynamic_cast<CStartupScene*>(root != nullptr ? root->GetActiveChild() : nullptr);
    return scene != nullptr && scene->GetState() == kStateFinish;
}

// Each picture is judged by one point, which has to be one nothing else is drawn over. A missing
// picture ends the whole check, so those after it in the list go untested.
void ExpectPicturesShown(const char* where, std::initializer_list<UncoveredPicture> pictures) {
    for (const UncoveredPicture& s : pictures) {
        SCOPED_TRACE(std::string(where) + ", picture " + std::to_string(s.picture));
        ASSERT_NE(GetImageBuffer(s.picture), nullptr);
        const std::uint16_t alone = PicturePixel(s.picture, s.flags, s.left, s.top, s.x, s.y);
        // A zero pixel would also match a screen left black, so the point must have a colour of
        // its own for the comparison to prove anything.
        EXPECT_NE(alone, 0) << "a point the picture colours";
        EXPECT_EQ(ScreenPixel(s.x, s.y), alone);
    }
}

// Only the sprite's opaque pixels can be compared, as the others depend on what lies beneath. They
// are found by drawing over black and over white: a pixel that comes out the same both times owes
// nothing to the ground. Every second pixel of every second row is tried, a quarter of the area.
void ExpectDrawnUncovered(const char* what, const CVisualObject* object) {
    SCOPED_TRACE(what);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetSprite(), nullptr);
    EXPECT_GE(object->layer_, 0) << "shown";
    DibRect area{};
    object->GetScreenRect(&area);
    int opaque = 0;
    int differing = 0;
    // Clamped to the screen, since an object may hang over its edge and the pixels are read
    // straight from the back buffer.
    for (int y = std::max(area.top, 0); y < std::min<int>(area.bottom, CKeldDlg::kScreenHeight);
         y += 2) {
        for (int x = std::max(area.left, 0); x < std::min<int>(area.right, CKeldDlg::kScreenWidth);
             x += 2) {
            const std::uint16_t overBlack = AlonePixel(*object, x, y, 0x80000000u);
            if (overBlack != AlonePixel(*object, x, y, 0x80FFFFFFu)) {
                continue;
            }
            ++opaque;
            differing += ScreenPixel(x, y) != overBlack ? 1 : 0;
        }
    }
    // Without this, an object whose sprite is wholly transparent or off the screen would pass with
    // nothing compared.
    EXPECT_GT(opaque, 0) << "the sprite draws something";
    EXPECT_EQ(differing, 0) << "of " << opaque << " pixels it draws";
}

// Tells plate from words by colour alone, row by row: the plate is the row's commonest colour
// where it is opaque, and a second colour in the row counts as words. The first and last rows of
// each are kept, and their middles compared at the end.
void ExpectWordsInsideTheirPlate(const char* what, const CVisualObject* object) {
    SCOPED_TRACE(what);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetSprite(), nullptr);
    // The plate's ends may carry rims of their own colour.
    constexpr int kEnds = 4;
    DibRect area{};
    object->GetScreenRect(&area);
    int plateTop = -1;
    int plateBottom = -1;
    int wordsTop = -1;
    int wordsBottom = -1;
    for (int y = area.top; y < area.bottom; ++y) {
        std::map<std::uint16_t, int> counts;
        std::vector<std::uint16_t> overBlack;
        std::vector<std::uint16_t> overWhite;
        for (int x = area.left + kEnds; x < area.right - kEnds; ++x) {
            overBlack.push_back(AlonePixel(*object, x, y, 0x80000000u));
            overWhite.push_back(AlonePixel(*object, x, y, 0x80FFFFFFu));
            ++counts[overBlack.back()];
        }
        // On a tie the lowest colour value wins, as the map is ordered and the first of equal
        // maxima is returned.
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        // An object no wider than both ends together, eight pixels, leaves no columns to count.
        if (most == counts.end()) {
            continue;
        }
        bool plate = false;
        // The commonest colour must also survive the white ground. In a transparent row it is the
        // black ground itself, which turns white in the second drawing, so that row is no plate.
        for (std::size_t i = 0; i < overBlack.size(); ++i) {
            plate = plate || (overBlack[i] == most->first && overWhite[i] == most->first);
        }
        if (plate) {
            plateTop = plateTop < 0 ? y : plateTop;
            plateBottom = y;
        }
        if (counts.size() > 1) {
            EXPECT_TRUE(plate) << "words in row " << y - area.top << " off the plate";
            wordsTop = wordsTop < 0 ? y : wordsTop;
            wordsBottom = y;
        }
    }
    ASSERT_GE(wordsTop, 0) << "the object draws words";
    // The sums are twice the middles, which avoids halves: a difference of 8 allows the middles to
    // lie 4 rows apart. Words in rows 10-21 on a plate in rows 4-29 give 31 against 33, a
    // difference of 2, one row off centre.
    EXPECT_LE(std::abs((wordsTop + wordsBottom) - (plateTop + plateBottom)), 8)
        << "words in rows " << wordsTop - area.top << "-" << wordsBottom - area.top
        << ", plate in rows " << plateTop - area.top << "-" << plateBottom - area.top;
}

// Rows are counted on the screen, not from the object's top, and only opaque pixels count, by the
// same black and white test. The pair stays {-1, -1} for no object, no sprite or nothing opaque on
// the screen.
std::pair<int, int> DrawnRows(const CVisualObject* object) {
    std::pair<int, int> rows{-1, -1};
    if (object == nullptr || object->GetSprite() == nullptr) {
        return rows;
    }
    DibRect area{};
    object->GetScreenRect(&area);
    for (int y = std::max(area.top, 0); y < std::min<int>(area.bottom, CKeldDlg::kScreenHeight);
         ++y) {
        for (int x = std::max(area.left, 0); x < std::min<int>(area.right, CKeldDlg::kScreenWidth);
             ++x) {
            if (AlonePixel(*object, x, y, 0x80000000u) == AlonePixel(*object, x, y, 0x80FFFFFFu)) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.second = y;
                // One opaque pixel settles the row.
                break;
            }
        }
    }
    return rows;
}

// Matches the sprite by address, not by its picture, and gives the first object that holds it.
CVisualObject* ObjectOf(CKeldDlg& dialog, const CDIB* sprite) {
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() == sprite) {
            return object;
        }
    }
    return nullptr;
}

// The folder must exist and hold none of these names yet: create_symlink throws on a name already
// taken.
void LinkDemoDataBut(const std::filesystem::path& folder, std::string_view file) {
    for (const auto& entry : std::filesystem::directory_iterator(KELD_DEMO_DATA_DIR)) {
        if (entry.path().filename() != file) {
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
        }
    }
}

void WriteArrangedScenario(const std::filesystem::path& folder, int n,
                           const std::function<void()>& arrange) {
    // The scenario's own name is left out of the links so that the write below makes a new file;
    // through a link it would overwrite the shared demo data.
    const std::string name = demo::DemoScenarioFileName(n);
    LinkDemoDataBut(folder, name);
    demo::SetUpDemoScenario(n, demo::DemoShape());
    // Runs between the set-up and the write, so that its changes to the records are in the file.
    arrange();
    EXPECT_TRUE(fixtures::WriteScenarioFile((folder / name).string()));
}

// The background is checked before the click, which sends the title away.
void EndToEnd::AddTitle(Player& player) {
    player.Add("title", PaneIs<CTitleView>, [] {
        ExpectPicturesShown("title", {{CTitleView::kBackground, 0, 0, 0, 0, 0}});
        ClickScreen(512, 384);
    });
}

// |chosen| is filled only when the list's step runs, so it must outlive the play, and only later
// steps may read it. A null |wanted| takes the first row shown.
void EndToEnd::AddNewGame(Player& player, CForceData*& chosen, int scenario,
                          const CForceData* wanted) {
    player.Add(
        "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [] {
            EXPECT_TRUE(PaneIs<CStartupView>()) << "the menu stands over the start-up view";
            Click(*ActiveDialog(), CStartupMainDlg::kFirstButtonId);
        });
    player.Add(
        "scenario chooser", [] { return Showing(CSelectScenarioDlg::kLayoutId); },
        [scenario] {
            ExpectPicturesShown("chooser", {kTitlePlate});
            Click(*ActiveDialog(),
                  CSelectScenarioDlg::kFirstButtonId + demo::DemoScenarioRow(scenario));
        });
    player.Add(
        "force menu", [] { return Showing(CForceMenuDlg::kLayoutId); },
        [] {
            ExpectPicturesShown(
                "force menu",
                {kTitlePlate, {3726, 64, 496, 128, 1004, 600}, {3727, 64, 0, 96, 470, 130}});
            Click(*ActiveDialog(), CForceMenuDlg::kChooseForces);
        });
    // The front end's list opens on its map; the player turns to the rows.
    player.Add(
        "the list of forces on its map",
        [] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return list != nullptr && list->IsMapViewShown() != 0;
        },
        [] { Click(*Active<CKeldListDlg>(), CKeldListDlg::kListId); });
    player.Add(
        "the list of forces",
        [] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return list != nullptr && list->IsMapViewShown() == 0;
        },
        [&chosen, wanted] {
            CKeldListDlg& list = *Active<CKeldListDlg>();
            ASSERT_GT(list.GetRowCount(), 0);
            // This counter is 0 before the click and 1 after it; the step that gives the OK waits
            // for that change.
            ASSERT_EQ(list.GetRows().GetCounter(1), 0) << "no player force before the choice";
            const int first = list.GetRowRange().GetFirst();
            const int lines = std::min(CGameListDlg::kLineCount, list.GetRowCount() - first);
            int line = 0;
            while (wanted != nullptr && line < lines &&
                   list.GetRows().GetRecord(first + line) != wanted) {
                ++line;
            }
            ASSERT_LT(line, lines) << "the force on the list's page";
            chosen = dynamic_cast<CForceData*>(list.GetRows().GetRecord(first + line));
            ASSERT_NE(chosen, nullptr);
            Click(list, CGameListDlg::kFirstLineId + line);
        });
    player.Add(
        "the force marked in the list",
        [] {
            CKeldListDlg* list = Active<CKeldListDlg>();
            return list != nullptr && list->GetRows().GetCounter(1) == 1;
        },
        [] { Click(*Active<CKeldListDlg>(), CKeldListDlg::kOkId); });
    // Waits for the button as well as the menu, so the click is not given while the button is
    // disabled.
    player.Add(
        "the force menu ready to start",
        [] {
            auto* menu = Active<CForceMenuDlg>();
            return menu != nullptr && menu->IsItemEnabled(CForceMenuDlg::kDecide) != 0;
        },
        [] { Click(*ActiveDialog(), CForceMenuDlg::kDecide); });
    player.Add(
        "environment", [] { return Showing(CStartupEnvDlg::kLayoutId); },
        [] {
            ExpectPicturesShown("environment", {kTitlePlate});
            Click(*ActiveDialog(), CStartupEnvDlg::kStartId);
        });
    player.Add(
        "confirmation", [] { return Showing(CStartupAllOKDlg::kLayoutId); },
        [] {
            ExpectPicturesShown("confirmation", {kTitlePlate});
            Click(*ActiveDialog(), CStartupAllOKDlg::kStartId);
        });
}

// The save must lie in kSlot with kNote as its note before the play starts; both are checked
// before the click.
void EndToEnd::AddStartupLoad(Player& player) {
    player.Add(
        "start menu", [] { return Showing(CStartupMainDlg::kLayoutId); },
        [] { Click(*ActiveDialog(), CStartupMainDlg::kFirstButtonId + 1); });
    player.Add(
        "the load screen", [] { return Showing(CSaveLoadDlg::kLayoutId); },
        [] {
            auto& screen = *Active<CSaveLoadDlg>();
            EXPECT_EQ(screen.GetMode(), CSaveLoadDlg::kModeStartupLoad);
            // The click below uses kSlot itself as the button's offset, with no allowance for a
            // page.
            ASSERT_EQ(screen.GetPage(), 0);
            ASSERT_TRUE(screen.IsSlotPresent(kSlot));
            EXPECT_EQ(ShownText(screen.GetSlotButton(kSlot).GetText(CSaveLoadBtn::kNote)), kNote);
            Click(screen, CSaveLoadDlg::kFirstSlotId + kSlot);
        });
}

// Only answers the question: the step before it must push the close box. The act stores into the
// fixture, for checks made after the program has ended.
void EndToEnd::AddCloseBox(Player& player, const char* when) {
    player.Add(
        std::string("the close question ") + when, [] { return Active<CMessageDlg>() != nullptr; },
        [this] {
            // The two questions as this run's message archive words them.
            questions_ = {FormatMessageText(kLeaveChangedGameMessage),
                          FormatMessageText(kQuitMessage)};
            // Set before the click, since the answer starts the closing in which the logo is
            // looked for. The app is tested before its pane because the probe may run when there
            // is no app. Looks made during a fade are passed over, as the logo's pixel would not
            // have its full colour.
            probeClock_.probe = [this] {
                if (logoShown_ || GetTheApp() == nullptr || !PaneIs<CVeskLogoView>() ||
                    GetFadeState() != kFadeNone) {
                    return;
                }
                // The first look that finds the logo settles the result, and later ones return
                // early and cannot overwrite it.
                logoShown_ = true;
                logoPixel_ =
                    ScreenPixel(0, 0) == PicturePixel(CVeskLogoView::kLogoPicture, 0, 0, 0, 0, 0);
            };
            Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
        });
}

}  // namespace apptest
