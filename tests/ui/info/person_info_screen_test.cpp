// A person information window on the screen of the running program (SDL's
// dummy video driver) with the demo data's fonts and pictures: the name
// plate shows the officer's name, his large face shows, Down keys pushed
// into SDL's queue move the focus down the record column, and the radar
// chart shows through the grid laid over it.

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "game/world/records/data_list.h"
#include "game/world/records/person_data.h"
#include "platform/service.h"
#include "platform/window/sdl_window.h"
#include "tests/ui/info_window_fixture.h"
#include "ui/info/person_info_dlg.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/radar_picture.h"
#include "ui/pictures/still_pictures.h"
#include "ui/text/font_files.h"

using namespace platform;
using infotest::InfoWindowTest;

namespace {

// A view with no pictures of its own.
class BareView : public IViewPictures {
public:
    bool RegisterPictures() override { return true; }
    bool LoadPictures() override { return true; }
};

void PushDown() {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(sys::GetSdlWindow(VwGetRealMainWnd()));
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_DOWN;
        e.key.keysym.sym = SDLK_DOWN;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

std::uint16_t PixelAt(int x, int y) {
    std::uint16_t pixel = 0;
    std::memcpy(&pixel, GetBackBuffer()->GetPixelAddress(x, y), 2);
    return pixel;
}

// The distinct colours inside the rectangle.
std::size_t Colours(const DibRect& rect) {
    std::vector<std::uint16_t> seen;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const std::uint16_t p = PixelAt(x, y);
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) {
                seen.push_back(p);
            }
        }
    }
    return seen.size();
}

class PersonInfoScreenTest : public InfoWindowTest {
protected:
    void SetUp() override {
        InfoWindowTest::SetUp();
        previousFolder_ = GetInstalledDataFolder();
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ASSERT_TRUE(LoadFonts());
        ResetCommonPicturesReady();
        BareView view;
        ASSERT_TRUE(ReloadPicturesForView(view));
    }
    void TearDown() override {
        ClearFaceCaches();
        ClearStillCache();
        ResetCommonPicturesReady();
        SetInstalledDataFolder(previousFolder_);
        InfoWindowTest::TearDown();
    }

private:
    std::filesystem::path previousFolder_;
};

TEST_F(PersonInfoScreenTest, TheNamePlateShowsTheNameAndDownMovesTheFocus) {
    realms_.rulerA->SetFamilyNameText(infotest::Cp950("中文").c_str());
    realms_.rulerA->SetGivenNameText(infotest::Cp950("字").c_str());
    CKeldDataList list;
    list.AddTail(realms_.rulerA);
    list.AddTail(realms_.rulerB);
    list.AddTail(realms_.commander);
    infotest::Scripted<CPersonInfoDlg> dialog(realms_.rulerA, &list);
    std::vector<int> focus;
    std::vector<std::pair<int, int>> plateRuns;
    std::vector<int> face;
    std::size_t plateColours = 0;
    std::size_t blankColours = 0;
    DibRect plate{};
    dialog.script.push_back([&](auto& d) {
        CVisualObject* object = d.FindObjectOf(&d.GetNamePlate());
        ASSERT_NE(object, nullptr);
        object->GetRect(&plate);
        ASSERT_NE(d.SetFocusItem(CInfoDlg::kFirstRowId), 0);
        focus.push_back(d.GetFocusItemId());
        PushDown();
    });
    dialog.script.push_back([&](auto& d) {
        focus.push_back(d.GetFocusItemId());
        PushDown();
    });
    dialog.script.push_back([&](auto& d) {
        focus.push_back(d.GetFocusItemId());
        plateRuns = infotest::Runs(&d.GetNamePlate());
        if (const CVisualObject* object = d.GetLargeFace()) {
            face = {object->x_, object->y_, object->layer_};
        }
        plateColours = Colours(plate);
        d.SetNamePlateText("");
        PresentScreen();
    });
    dialog.script.push_back([&](auto& d) {
        blankColours = Colours(plate);
        Send(d, WM_COMMAND, CInfoDlg::kCloseId);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    // The officer's large face from the demo faces.
    EXPECT_EQ(face, (std::vector<int>{94, 118, 3}));
    EXPECT_EQ(focus, (std::vector<int>{2000, 2001, 2002}));
    CKeldPartsPlateText probe;
    probe.SetText(realms_.rulerA->FullNameWithCourtesy(), 12 * 16 + 4, 28, 0, 90, 91, 92);
    // Three glyphs where the plate places them.
    const std::vector<std::pair<int, int>> probeRuns = infotest::Runs(&probe);
    ASSERT_EQ(probeRuns.size(), 3u);
    ASSERT_EQ(plateRuns.size(), 3u);
    for (std::size_t i = 0; i < plateRuns.size(); ++i) {
        EXPECT_EQ(plateRuns[i].first, probeRuns[i].first);
        EXPECT_GE(plateRuns[i].second, 0);
    }
    // The glyphs bring the text's colour and its shadow onto the plate.
    EXPECT_GT(plateColours, blankColours);
    EXPECT_GT(plate.right - plate.left, 12 * 16);
}

// The biography's box on the status page and the strip right of it, as far
// as a line of forty glyphs would reach.
constexpr DibRect kBiographyAndRight{180, 640, 180 + 4 + 40 * 16,
                                     640 + CPersonInfoDlg::kBiographyHeight};

std::vector<std::uint16_t> PixelsIn(const DibRect& rect) {
    std::vector<std::uint16_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            pixels.push_back(PixelAt(x, y));
        }
    }
    return pixels;
}

// A person whose biography is one line longer than its box, then the next
// person: in the box and right of it the screen shows what it shows when
// the window opens on the next person, nothing of the first's text.
TEST_F(PersonInfoScreenTest, TheNextPersonLeavesNothingOfALongBiographyBehind) {
    std::string longLine;
    for (int k = 0; k < 40; ++k) {
        longLine += infotest::Cp950("中");
    }
    // The next person's biography is his own (the stand-in's label).
    realms_.rulerB->SetKey(realms_.rulerA->GetKey() + 1);
    infotest::BiographySource source(*realms_.rulerA, longLine);
    platform::ScopedService<IMessageTextSource> use(source);
    CKeldDataList list;
    list.AddTail(realms_.rulerA);
    list.AddTail(realms_.rulerB);
    const auto shownOpeningOn = [&](CPersonData* first, bool stepOn) {
        std::vector<std::uint16_t> pixels;
        infotest::Scripted<CPersonInfoDlg> dialog(first, &list);
        dialog.script.push_back([&](auto&) { PresentScreen(); });
        if (stepOn) {
            dialog.script.push_back([&](auto& d) {
                Send(d, WM_COMMAND, CInfoDlg::kFirstRowId + 1);
                PresentScreen();
            });
        }
        dialog.script.push_back([&](auto& d) {
            EXPECT_EQ(d.GetShownRecord(), realms_.rulerB);
            pixels = PixelsIn(kBiographyAndRight);
            Send(d, WM_COMMAND, CInfoDlg::kCloseId);
        });
        EXPECT_EQ(dialog.DoModal(), 2);
        return pixels;
    };
    const std::vector<std::uint16_t> stepped = shownOpeningOn(realms_.rulerA, true);
    const std::vector<std::uint16_t> alone = shownOpeningOn(realms_.rulerB, false);
    ASSERT_FALSE(alone.empty());
    EXPECT_TRUE(stepped == alone) << "glyphs of the first biography stay in or right of its box";
}

// The large radar chart over its ground with the demo's pictures: the
// diamond's own colours where the abilities reach (the grid laid over the
// chart leaves it in sight), the ground where a low ability cuts it and
// round the diamond.
TEST_F(PersonInfoScreenTest, TheRadarChartShowsTheDiamondCutToTheAbilities) {
    // Leadership, war and politics full, intelligence the lowest.
    const int abilities[4] = {115, 115, 1, 115};
    for (int k = 0; k < 4; ++k) {
        realms_.rulerA->SetAbility(k, abilities[k]);
    }
    CKeldDataList list;
    list.AddTail(realms_.rulerA);
    infotest::Scripted<CPersonInfoDlg> dialog(realms_.rulerA, &list);
    constexpr int kChartX = 431;
    constexpr int kChartY = 156;
    // Points of the chart, off the grid's lines: near the centre, near the
    // top corner, near the bottom corner (cut away) and outside the diamond.
    constexpr std::array<std::array<int, 2>, 4> kPoints = {{{84, 77}, {82, 12}, {82, 148}, {5, 5}}};
    std::array<std::uint16_t, 4> shown{};
    dialog.script.push_back([&](auto&) { PresentScreen(); });
    dialog.script.push_back([&](auto& d) {
        for (std::size_t i = 0; i < kPoints.size(); ++i) {
            shown[i] = PixelAt(kChartX + kPoints[i][0], kChartY + kPoints[i][1]);
        }
        Send(d, WM_COMMAND, CInfoDlg::kCloseId);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    const int r = RadarRadius(1);
    const std::unique_ptr<CMemDIB> full = BuildRadarPicture(r, r, r, r, 1);
    ASSERT_EQ(full->GetWidth(), 2 * r + 1);
    const auto diamond = [&full](const std::array<int, 2>& point) {
        const std::uint8_t* p = full->GetPixelAddress(point[0], point[1]);
        return static_cast<std::uint16_t>((p[2] >> 3) << 10 | (p[1] >> 3) << 5 | p[0] >> 3);
    };
    EXPECT_EQ(shown[0], diamond(kPoints[0])) << "near the centre";
    EXPECT_EQ(shown[1], diamond(kPoints[1])) << "the full leadership";
    EXPECT_NE(shown[2], diamond(kPoints[2])) << "the low intelligence cuts the diamond";
    EXPECT_EQ(shown[2], shown[3]) << "the cut shows the ground round the diamond";
}

// With more persons than its rows, the record column shows its every row
// and its scroll bar inside the frame drawn round them (the demo's frame
// pictures), none below its bottom.
TEST_F(PersonInfoScreenTest, TheRecordColumnsRowsAndScrollBarLieInsideTheirFrame) {
    CKeldDataList list;
    CPersonData* const persons[] = {realms_.rulerA, realms_.rulerB, realms_.commander};
    for (int k = 0; k < 24; ++k) {
        list.AddTail(persons[k % 3]);
    }
    infotest::Scripted<CPersonInfoDlg> dialog(realms_.rulerA, &list);
    DibRect frame{};
    std::vector<std::pair<int, DibRect>> parts;
    dialog.script.push_back([&](auto& d) {
        // The frame: the one picture at the column frame's place.
        for (CVisualObject* object : d.GetVisualObjectList()->GetObjects()) {
            if (object->x_ == 872 && object->y_ == 72) {
                object->GetRect(&frame);
            }
        }
        for (int id = CInfoDlg::kFirstRowId; id < CInfoDlg::kFirstRowId + CInfoDlg::kMaxRows;
             ++id) {
            if (CVisualObject* row = d.GetItemVisual(id)) {
                parts.push_back({id, {}});
                row->GetRect(&parts.back().second);
            }
        }
        CVisualObject* bar = d.GetItemVisual(CInfoDlg::kScrollBarId);
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(d.IsItemShown(CInfoDlg::kScrollBarId), 0);
        parts.push_back({CInfoDlg::kScrollBarId, {}});
        bar->GetRect(&parts.back().second);
        Send(d, WM_COMMAND, CInfoDlg::kCloseId);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    ASSERT_GT(frame.bottom, frame.top) << "the column's frame";
    EXPECT_EQ(parts.size(), 19u) << "eighteen rows and the scroll bar";
    for (const auto& [id, rect] : parts) {
        EXPECT_GE(rect.left, frame.left) << id;
        EXPECT_LE(rect.right, frame.right) << id;
        EXPECT_GE(rect.top, frame.top) << id;
        EXPECT_LE(rect.bottom, frame.bottom) << id;
    }
}

}  // namespace
