// The main panel's small map: the diamond of terrain colours, the city
// dots in their owners' colours, the view frame, the click that scrolls the
// map, the blink and the cursor marks.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/visual_object.h"
#include "game/world/records/force_data.h"
#include "game/world/records/square_data.h"
#include "map/objects/map_display_table.h"
#include "map/objects/map_geometry.h"
#include "map/objects/overview_map.h"
#include "map/view/keld_main_dlg.h"
#include "tests/fixtures/small_world.h"
#include "tests/map/main_dlg_fixture.h"
#include "ui/pictures/motion_vo.h"

namespace {

using maptest::MainDlgTest;

constexpr int kLeft = 643;
constexpr int kTop = 31;
constexpr int kTerrainPalette = 106;
constexpr int kForceColourPalette = 249;

std::uint16_t Pixel555(int red, int green, int blue) {
    return static_cast<std::uint16_t>((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3);
}

// Terrain class k: entry k + 1 of palette 106.
std::uint16_t TerrainPixel(int terrainClass) {
    return Pixel555(0x40 + 8 * terrainClass, 0x10 * terrainClass, 0x80);
}

// Force colour c: entry c + 1 of palette 249.
std::uint16_t ForcePixel(int entry) {
    return Pixel555(4 * entry, 0x80, 0x40);
}

// The panel over a width x height map of grass whose palettes and marks the
// tests know.
class SmallMapTest : public MainDlgTest {
protected:
    SmallMapTest(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        world_.emplace(width_, height_);
        PaletteRecord* terrain = GetPaletteRecord(kTerrainPalette);
        for (int k = 0; k < 8; ++k) {
            terrain->colors[k + 1] = {static_cast<std::uint8_t>(0x40 + 8 * k),
                                      static_cast<std::uint8_t>(0x10 * k), 0x80, 128};
        }
        PaletteRecord* forces = GetPaletteRecord(kForceColourPalette);
        for (int k = 0; k < 256; ++k) {
            forces->colors[k] = {static_cast<std::uint8_t>(4 * k), 0x80, 0x40, 128};
        }
        AddPicture(6070, 8, 10, 50);
        AddPicture(6071, 8, 10, 50);
        MainDlgTest::SetUp();
    }

    // The panel's small-map image, or null.
    CMemDIB* Image() const {
        std::vector<CVisualObject*> shown;
        panel_->GetVisualObjectList()->FindByTag(&shown, 25);
        return shown.size() == 1 ? shown.front()->GetSprite()->GetMemDIB() : nullptr;
    }
    static std::uint16_t At(CMemDIB* image, int x, int y) {
        return LoadU16(image->GetPixelAddress(x, y));
    }
    CIntPoint ViewCentre() const {
        CIntPoint centre;
        view_->GetViewCenter(&centre);
        return centre;
    }

    int width_;
    int height_;
    std::optional<fixtures::SmallWorld> world_;
};

class SquareSmallMapTest : public SmallMapTest {
protected:
    SquareSmallMapTest() : SmallMapTest(100, 100) {}
};

class WideSmallMapTest : public SmallMapTest {
protected:
    WideSmallMapTest() : SmallMapTest(100, 50) {}
};

class TallSmallMapTest : public SmallMapTest {
protected:
    TallSmallMapTest() : SmallMapTest(50, 100) {}
};

TEST_F(SquareSmallMapTest, TheDiamondWidensToTheMiddleRowInTheTerrainColour) {
    CMemDIB* image = Image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 320);
    EXPECT_EQ(image->GetHeight(), 160);
    struct Row {
        int row;
        int first;  // -1: empty
        int width;
    };
    const Row rows[] = {{0, -1, 0},   {1, -1, 0},    {2, 158, 4},
                        {80, 2, 316}, {158, 158, 4}, {159, -1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        int first = -1;
        int count = 0;
        for (int x = 0; x < 320; ++x) {
            if (At(image, x, r.row) != 0) {
                first = first < 0 ? x : first;
                ++count;
            }
        }
        EXPECT_EQ(first, r.first);
        EXPECT_EQ(count, r.width);
    }
    EXPECT_EQ(At(image, 2, 80), TerrainPixel(2)) << "grass";
    EXPECT_EQ(At(image, 317, 80), TerrainPixel(2));

    // The image shows at (643, 31), layer 3.
    std::vector<CVisualObject*> shown;
    panel_->GetVisualObjectList()->FindByTag(&shown, 25);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->x_, kLeft);
    EXPECT_EQ(shown.front()->y_, kTop);
    EXPECT_EQ(shown.front()->layer_, 3);
}

TEST_F(WideSmallMapTest, PixelsWithoutASquareOfTheMapStayEmpty) {
    CMemDIB* image = Image();
    ASSERT_NE(image, nullptr);
    // Row 80's left end lies west of a map half as high as it is wide.
    EXPECT_EQ(At(image, 2, 80), 0);
    EXPECT_EQ(At(image, 317, 80), TerrainPixel(2));
}

// On a map twice as high as it is wide, the diamond's pixels east of the
// map lie on points whose square numbers (row x width + column) would name
// real squares of the next rows: every pixel beside the map stays empty.
TEST_F(TallSmallMapTest, NoPixelBesideTheMapTakesTheColourOfAnotherSquare) {
    CMemDIB* image = Image();
    ASSERT_NE(image, nullptr);
    const int across = 32 * (50 + 100);
    const int down = 16 * (50 + 100);
    int beside = 0;
    int coloured = 0;
    for (int t = 0; t < 160; ++t) {
        for (int i = 0; i < 320; ++i) {
            const CIntPoint square = ScreenToSquare(CIntPoint(across * i / 320, down * t / 160));
            if (square.IsOnMap()) {
                continue;
            }
            ++beside;
            if (At(image, i, t) != 0 && coloured++ == 0) {
                ADD_FAILURE() << "pixel (" << i << ", " << t << ") beside the map, at square ("
                              << square.x << ", " << square.y << "), is coloured";
            }
        }
    }
    EXPECT_GT(beside, 0);
    EXPECT_EQ(coloured, 0);
    EXPECT_EQ(At(image, 160, 80), TerrainPixel(2)) << "the middle lies on the map";
}

TEST_F(SquareSmallMapTest, CityDotsTakeTheirOwnersColourInsideADarkRim) {
    CForceData* red = world_->AddForce(0, world_->AddPerson(0, 0));
    red->SetColour(5);
    CForceData* odd = world_->AddForce(1, world_->AddPerson(1, 0));
    odd->SetColour(77);  // wider than the force palette
    world_->AddBuilding(0, red, 0, 50, 50, 100);
    world_->AddBuilding(1, odd, 0, 20, 70, 100);
    // At the map's top corner: the dot's upper half lies above the image.
    world_->AddBuilding(2, nullptr, 0, 0, 0, 100);
    // A facility draws no dot.
    world_->AddBuilding(60, red, 6, 80, 20, 100);
    MapDisplayTable::RefreshAll();
    panel_->Refresh(0);
    CMemDIB* image = Image();
    ASSERT_NE(image, nullptr);
    struct Dot {
        int x;
        int y;
        std::uint16_t colour;
    };
    // (x, y): the square's diamond centre x 320 / 6400, x 160 / 3200.
    const Dot dots[] = {
        {160, 80, ForcePixel(5 + 1)},
        {1600 * 320 / 6400, 1456 * 160 / 3200, ForcePixel(51)},
        {160, 0, ForcePixel(51)},
    };
    const std::uint16_t rim = Pixel555(8, 8, 8);
    for (const Dot& d : dots) {
        SCOPED_TRACE(d.x);
        EXPECT_EQ(At(image, d.x, d.y), d.colour);
        EXPECT_EQ(At(image, d.x - 3, d.y + 2), d.colour);
        EXPECT_EQ(At(image, d.x + 3, d.y + 3), rim);
        EXPECT_EQ(At(image, d.x - 4, d.y + 3), rim);
    }
    EXPECT_EQ(At(image, 160 + 4, 80 + 3), TerrainPixel(2)) << "beside the rim";
    // The facility's square keeps the terrain colour.
    EXPECT_EQ(At(image, 5120 * 320 / 6400, 1616 * 160 / 3200), TerrainPixel(2));
    // Out of range, nothing is drawn and nothing fails.
    panel_->DrawCityDot(-1);
    panel_->DrawCityDot(50);
}

TEST_F(SquareSmallMapTest, AClickScrollsTheMapThereButNotOnATransparentCorner) {
    const CIntPoint before = ViewCentre();
    EXPECT_FALSE(panel_->HitSmallMap(CIntPoint(kLeft + 2, kTop + 2)));
    Click(kLeft + 2, kTop + 2);
    EXPECT_EQ(ViewCentre(), before);
    EXPECT_EQ(panel_->OnSmallMapClick(CIntPoint(kLeft - 1, kTop + 80)), 0) << "outside";

    EXPECT_TRUE(panel_->HitSmallMap(CIntPoint(803, 111)));
    TakeForwarded();
    Click(803, 111);
    EXPECT_EQ(ViewCentre(), CIntPoint(3200, 1600));
    for (const maptest::Forwarded& f : TakeForwarded()) {
        EXPECT_NE(f.message, platform::WM_LBUTTONUP) << "the release was the small map's";
    }

    // The frame marks the part of the map on screen, 1024 x 768 scaled,
    // once the panel is refreshed.
    panel_->Refresh(0);
    std::vector<CVisualObject*> frames;
    panel_->GetVisualObjectList()->FindByTag(&frames, 26);
    ASSERT_EQ(frames.size(), 1u);
    DibRect visible{};
    view_->GetViewRect(&visible);
    EXPECT_EQ(frames.front()->x_, visible.left * 320 / 6400 + kLeft);
    EXPECT_EQ(frames.front()->y_, visible.top * 160 / 3200 + kTop);
    EXPECT_EQ(frames.front()->layer_, 130001);
    CMemDIB* outline = frames.front()->GetSprite()->GetMemDIB();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetWidth(), 52) << "51 rounded up to a multiple of 4";
    EXPECT_EQ(outline->GetHeight(), 38);
    EXPECT_NE(LoadU16(outline->GetPixelAddress(50, 37)), 0);
    EXPECT_EQ(LoadU16(outline->GetPixelAddress(51, 37)), 0);
    EXPECT_EQ(LoadU16(outline->GetPixelAddress(20, 20)), 0);
}

TEST_F(SquareSmallMapTest, AScrollThatFollowsTheCursorMovesTheFrameAlong) {
    // Each scroll leaves one frame, over the part of the map now on screen.
    for (const CIntPoint& centre : {CIntPoint(3200, 1600), CIntPoint(1000, 900)}) {
        SCOPED_TRACE(centre.x);
        view_->ScrollToPixel(centre, 0, 1);
        std::vector<CVisualObject*> frames;
        panel_->GetVisualObjectList()->FindByTag(&frames, 26);
        ASSERT_EQ(frames.size(), 1u);
        DibRect visible{};
        view_->GetViewRect(&visible);
        EXPECT_EQ(frames.front()->x_, visible.left * 320 / 6400 + kLeft);
        EXPECT_EQ(frames.front()->y_, visible.top * 160 / 3200 + kTop);
    }
}

TEST_F(SquareSmallMapTest, ADroppedImageTakesNoClickUntilTheNextRefresh) {
    panel_->Refresh(1);
    EXPECT_EQ(Image(), nullptr);
    EXPECT_FALSE(panel_->HitSmallMap(CIntPoint(803, 111)));
    const CIntPoint before = ViewCentre();
    EXPECT_EQ(panel_->OnSmallMapClick(CIntPoint(803, 111)), 0);
    EXPECT_EQ(ViewCentre(), before);
    panel_->Refresh(0);
    ASSERT_NE(Image(), nullptr);
    EXPECT_EQ(panel_->OnSmallMapClick(CIntPoint(803, 111)), 1);
}

TEST_F(SquareSmallMapTest, BlinksAndTheCursorMarkSitOnTheSquaresSmallMapPoint) {
    media_.voices.clear();
    panel_->BlinkSmallMapSquare(CIntPoint(50, 50), 2);
    EXPECT_EQ(media_.voices, std::vector<int>{2});
    panel_->SetSmallMapCursor(1, CIntPoint(50, 50));
    std::vector<CMotionVO*> blinks;
    std::vector<CMotionVO*> cursors;
    for (CVisualObject* object : panel_->GetVisualObjectList()->GetObjects()) {
        auto* motion = dynamic_cast<CMotionVO*>(object);
        if (motion == nullptr || motion->layer_ != 10000) {
            continue;
        }
        (motion->userFlags_ == CKeldMainDlg::kGroupSmallMapCursor ? cursors : blinks)
            .push_back(motion);
    }
    ASSERT_EQ(blinks.size(), 1u);
    ASSERT_EQ(cursors.size(), 1u);
    // Square (50, 50) is small-map point (803, 111); the marks are 10 x 10.
    EXPECT_EQ(blinks[0]->x_, 803 - 5);
    EXPECT_EQ(blinks[0]->y_, 111 - 5);
    EXPECT_EQ(blinks[0]->GetCyclesLeft(), 2);
    EXPECT_EQ(blinks[0]->GetInterval(), 100);
    EXPECT_EQ(blinks[0]->GetPatternCount(), 5);
    EXPECT_EQ(blinks[0]->GetSprite()->GetDrawFlags(), 64u);
    EXPECT_EQ(cursors[0]->x_, 803 - 5);
    EXPECT_EQ(cursors[0]->y_, 111 - 5 - 1);
    EXPECT_LT(cursors[0]->GetCyclesLeft(), 0) << "endless";

    // The cursor rests on its first pattern, then pulses once and again
    // (its first tick starts its clock).
    std::vector<int> frames;
    for (int step = 0; step < 18; ++step) {
        clock_.Advance(100);
        cursors[0]->Tick();
        frames.push_back(cursors[0]->GetFrame());
    }
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 3, 2, 1, 0};
    EXPECT_EQ(frames, expected);

    // Hiding removes the cursor mark and leaves the blink.
    panel_->SetSmallMapCursor(0, CIntPoint());
    EXPECT_TRUE(GroupObjects(CKeldMainDlg::kGroupSmallMapCursor).empty());
    std::vector<CVisualObject*> all;
    for (CVisualObject* object : panel_->GetVisualObjectList()->GetObjects()) {
        if (object == blinks[0]) {
            all.push_back(object);
        }
    }
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(SquareSmallMapTest, WhileTheRankingShowsAClickAlsoMovesTheOverviewMapsFrame) {
    ASSERT_EQ(panel_->ShowForceRanking(1), 1);
    Click(803, 111);
    ASSERT_EQ(ViewCentre(), CIntPoint(3200, 1600));
    const CSquareData* square = view_->GetSquareAtPoint(CIntPoint(512, 384));
    ASSERT_NE(square, nullptr);
    int x = 0;
    int y = 0;
    COverviewMap::SquareMarkPosition(square->GetPoint().x, square->GetPoint().y, &x, &y);
    // The overview map at (40, 71), base layer 2: its frame is on layer 10.
    std::vector<const CVisualObject*> frames;
    for (const CVisualObject* object : panel_->GetVisualObjectList()->GetObjects()) {
        if (object->layer_ == 2 + 8 && object->GetSprite() != nullptr &&
            object->GetSprite()->GetMemDIB() != nullptr) {
            frames.push_back(object);
        }
    }
    ASSERT_EQ(frames.size(), 1u);
    int width = 0;
    int height = 0;
    frames[0]->GetSize(&width, &height);
    EXPECT_EQ(frames[0]->x_ + width / 2, 40 + x);
    EXPECT_EQ(frames[0]->y_ + height / 2, 71 + y);
}

}  // namespace
