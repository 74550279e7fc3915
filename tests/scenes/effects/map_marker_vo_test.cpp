// The map's number, wave and formation-range objects over fixture pictures
// of the picture bank, ticked under a fake clock on a fake map.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "framework/sprite.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "scenes/effects/jinkei_shikai_vo.h"
#include "scenes/effects/map_up_down_number_vo.h"
#include "scenes/effects/range_sprite.h"
#include "scenes/figures/taiki_nami_vo.h"
#include "tests/fixtures/small_world.h"
#include "tests/framework/bank_fixture.h"
#include "tests/scenes/map_fakes.h"

namespace {

// Sector s uses palette 30 + s, clear of palette 7 of the number strip, so that every sector can
// carry a colour of its own.
constexpr int kSectorPalette = 30;

// The number strip's pixel in cell c of row r: tells both apart.
std::uint8_t StripPixel(int cell, int row) {
    // The 1 added keeps every pixel different from 0, the value the screen is cleared to. The
    // largest, cell 11 in row 3, is 11 x 16 + 3 + 1 = 180 and fits the byte.
    return static_cast<std::uint8_t>(cell * 16 + row + 1);
}

// A sector picture of 16 x 1 in a palette of its own: sector s marks pixel
// (s, 0), and its palette's entry 1 has red s x 8, which tells the sector
// that a fan took as its base.
void FillSector(CFrmBufElement& e, int s) {
    for (int x = 0; x < kSectorCount; ++x) {
        *e.Buffer().WritablePixelAddress(x, 0) = static_cast<std::uint8_t>(x == s ? 1 : 0);
    }
    // SectorsOf divides this red by 8 to get the sector back; sector 15 gives 120, well inside a
    // byte.
    GetPaletteRecord(kSectorPalette + s)->colors[1].red = static_cast<std::uint8_t>(s * 8);
}

// Fills the picture bank with the number strip, the three wave pictures and the sixteen sectors,
// and puts a fake clock in place of the real one. The objects read the time themselves, so a test
// moves them only by advancing clock_ and ticking.
class MapMarkerTest : public BankTest {
protected:
    MapMarkerTest() : clockUse_(clock_) {
        // The strip: 12 cells of 12 x 20 in four rows (colour sets 0 and 1).
        CFrmBufElement* strip = AddPicture(kNumberStripPicture, 8, 12 * 12, 4 * 20, 7);
        // EXPECT and not ASSERT, because the fatal form returns from its function and cannot be
        // used in a constructor.
        EXPECT_NE(strip, nullptr);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 144; ++x) {
                *strip->Buffer().WritablePixelAddress(x, y) = StripPixel(x / 12, y / 20);
            }
        }
        for (int size = 0; size < 3; ++size) {
            // Eight cells of 20, 21 or 22 pixels, so the three wave pictures differ in width.
            EXPECT_NE(AddPicture(kFirstWavePicture + size, 8, 8 * (20 + size), 10), nullptr);
        }
        for (int s = 0; s < kSectorCount; ++s) {
            CFrmBufElement* e =
                AddPicture(kFirstSectorPicture + s, 8, kSectorCount, 1, kSectorPalette + s);
            EXPECT_NE(e, nullptr);
            FillSector(*e, s);
        }
    }

    // A tick 125 ms later; what the object answered.
    static int TickLater(platform::FakeClock& clock, CMotionVO& object, std::uint32_t ms = 125) {
        // The clock goes first: the object compares the time at its tick with that of its last
        // step.
        clock.Advance(ms);
        return object.Tick();
    }

    // Declared before clockUse_, which refers to it: members are built in this order and destroyed
    // in the reverse one.
    platform::FakeClock clock_{5000};
    platform::ScopedService<platform::Clock> clockUse_;
    scenetest::FakeMapVOController map_;
};

// ---- Numbers -------------------------------------------------------------------

TEST_F(MapMarkerTest, PlusTwelveIsCutFromThePlusCellAndTheDigitCells) {
    struct Case {
        const char* text;
        int colourSet;
        int row;
        std::vector<int> cells;
    };
    // A digit is its own cell number, plus is cell 10 and minus cell 11. Each colour set has two
    // rows, the first for plus and the second for minus: "-305" in set 1 comes from row 2 x 1 + 1
    // = 3, "+7" from row 2.
    for (const Case& c : {Case{"+12", 0, 0, {10, 1, 2}}, Case{"-305", 1, 3, {11, 3, 0, 5}},
                          Case{"+7", 1, 2, {10, 7}}}) {
        CMemDIB* dib = BuildNumberPicture(c.colourSet, c.text);
        ASSERT_NE(dib, nullptr) << c.text;
        EXPECT_EQ(dib->GetWidth(), 12 * static_cast<int>(c.cells.size())) << c.text;
        EXPECT_EQ(dib->GetHeight(), 20) << c.text;
        EXPECT_EQ(dib->GetDepth(), 8);
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            // The first and last pixel of each cell: together they show that the whole 12 x 20
            // cell was copied and that no neighbour slipped in.
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{11, 19}}) {
                EXPECT_EQ(*dib->GetPixelAddress(12 * static_cast<int>(i) + x, y),
                          StripPixel(c.cells[i], c.row))
                    << c.text << " cell " << i;
            }
        }
        // The picture belongs to the caller, who has to release it.
        dib->Release();
    }
}

TEST_F(MapMarkerTest, ANumberWithoutItsStripIsNotMade) {
    // Without the strip, Init answers false and leaves an object that can still be deleted.
    UnregisterImage(kNumberStripPicture);
    auto* number = new CMapUpDownNumberVO;
    EXPECT_FALSE(number->Init(0, "+3", {200, 100}, 100000, 1, 0));
    delete number;
    EXPECT_EQ(BuildNumberPicture(0, "+3"), nullptr);
}

struct MoveCase {
    const char* name;
    int direction;
    int startY;  // the picture's top, from the point's y
    int step;
};

class NumberMoveTest : public MapMarkerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(NumberMoveTest, ANumberMovesEightTicksOfFourPixelsThenGoes) {
    const MoveCase& c = GetParam();
    auto* number = new CMapUpDownNumberVO;
    ASSERT_TRUE(number->Init(0, "+12", {200, 100}, 100000, c.direction, 0));
    map_.AddVO(number, 0x20000100);
    // "+12" is three cells of 12 pixels, so half of its 36 is taken off to centre it on x 200.
    EXPECT_EQ(number->x_, 200 - 18);
    // Half of the height of 20 is taken off as well. The rising number starts at 100 + 16 - 10 =
    // 106 and is at 106 - 7 x 4 = 78 after its seventh tick.
    EXPECT_EQ(number->y_, 100 + c.startY - 10);
    EXPECT_EQ(number->layer_, 100000);
    // The map ticks it in the frame it was added: its clock starts.
    ASSERT_EQ(number->Tick(), 1);
    for (int tick = 1; tick < 8; ++tick) {
        ASSERT_EQ(TickLater(clock_, *number), 1) << tick;
        EXPECT_EQ(number->y_, 100 + c.startY - 10 + tick * c.step) << tick;
    }
    // The eighth tick, one second after the start, ends it.
    EXPECT_EQ(TickLater(clock_, *number), 0);
    delete number;
}

INSTANTIATE_TEST_SUITE_P(Directions, NumberMoveTest,
                         ::testing::Values(MoveCase{"Rising", 5, 16, -4},
                                           MoveCase{"Sinking", -2, -16, 4},
                                           MoveCase{"Still", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapMarkerTest, ALateFrameMakesTheStepsItMissedAndNoMoreThanEight) {
    auto* number = new CMapUpDownNumberVO;
    ASSERT_TRUE(number->Init(0, "+5", {200, 100}, 100000, 1, 0));
    map_.AddVO(number, 0x20000100);
    const int top = number->y_;
    ASSERT_EQ(number->Tick(), 1);
    // Three intervals passed in one frame: three steps up.
    ASSERT_EQ(TickLater(clock_, *number, 3 * 125), 1);
    EXPECT_EQ(number->y_, top - 3 * 4);
    // Of the eight steps three are used up, so a late frame does not lengthen the number's life.
    EXPECT_EQ(number->GetStepsLeft(), 5);
    // Far more than the five left: it ends all the same.
    EXPECT_EQ(TickLater(clock_, *number, 20 * 125), 0);
    // Twenty intervals against five steps: the count stops at 0 and does not go negative.
    EXPECT_EQ(number->GetStepsLeft(), 0);
    delete number;
}

TEST_F(MapMarkerTest, ADelayedNumberStaysHiddenAndStillUntilItsDelayIsOver) {
    auto* number = new CMapUpDownNumberVO;
    ASSERT_TRUE(number->Init(1, "-4", {300, 200}, 100000, -4, 2000));
    map_.AddVO(number, 0x20000100);
    const int top = number->y_;
    // Fifteen ticks of 125 ms reach 1,875 ms, the last one short of the delay of 2,000.
    for (int i = 0; i < 15; ++i) {
        ASSERT_EQ(TickLater(clock_, *number), 1);
        EXPECT_EQ(number->y_, top);
    }
    // Strip pixels are never 0, so on a cleared screen a 0 at the number's corner means that
    // nothing was drawn there.
    screen_.Fill(0);
    number->Draw(0, 0, DibRect{0, 0, 1024, 768}, DibRect{0, 0, 0, 0});
    EXPECT_EQ(ScreenAt(number->x_, number->y_), 0);
    // 2,000 ms after the start it shows, and the steps begin: eight of them.
    clock_.Advance(125);
    // The number shows by the time alone: no tick comes between the clock's advance and this draw.
    number->Draw(0, 0, DibRect{0, 0, 1024, 768}, DibRect{0, 0, 0, 0});
    EXPECT_NE(ScreenAt(number->x_, number->y_), 0);
    int ticks = 0;
    // The limit of 20 stops the loop if the number did not end. The first call is made at the
    // 2,000 ms mark itself; seven calls answer 1 and the eighth answers 0.
    while (number->Tick() == 1 && ticks < 20) {
        ++ticks;
        clock_.Advance(125);
    }
    EXPECT_EQ(ticks, 7);
    delete number;
}

// ---- Waves ---------------------------------------------------------------------

TEST_F(MapMarkerTest, AShipsWaveSitsAtTheOffsetOfItsSize) {
    struct Case {
        int figureKind;
        bool made;
        platform::Point offset;
        std::int32_t picture;
    };
    // Kinds 16 and 17 share the smallest wave, 18 and 19 have one each, and any other kind tried
    // here gets none.
    const Case cases[] = {{16, true, {-29, -14}, 5643}, {17, true, {-29, -14}, 5643},
                          {18, true, {-58, -30}, 5644}, {19, true, {-82, -30}, 5645},
                          {15, false, {}, -1},          {0, false, {}, -1},
                          {-1, false, {}, -1}};
    for (const Case& c : cases) {
        scenetest::FakeMapObject ship;
        // The first figure's kind decides the wave.
        ship.figureKinds[0] = c.figureKind;
        ship.point = {400, 300};
        auto* wave = new CTaikiNamiVO;
        ASSERT_EQ(wave->Init(&ship), c.made) << c.figureKind;
        if (c.made) {
            EXPECT_EQ(wave->x_, 400 + c.offset.x) << c.figureKind;
            EXPECT_EQ(wave->y_, 300 + c.offset.y) << c.figureKind;
            EXPECT_EQ(wave->layer_, 300 + 20000);
            EXPECT_EQ(wave->tag_, 21);
            EXPECT_EQ(wave->GetSprite()->GetPictureId(), c.picture);
            EXPECT_EQ(wave->GetPatternCount(), 8);
            EXPECT_EQ(wave->GetInterval(), 125);
            EXPECT_EQ(wave->GetSprite()->GetDrawFlags(), kDrawAdditive | 83u << 8);
            // It follows the ship; a ship that changes kind loses it.
            ship.point = {500, 320};
            EXPECT_EQ(wave->FollowAnchor(0), 1);
            EXPECT_EQ(wave->x_, 500 + c.offset.x);
            EXPECT_EQ(wave->layer_, 320 + 20000);
            // Kind 3 has no wave, and the answer 0 tells that the object is to go.
            ship.figureKinds[0] = 3;
            EXPECT_EQ(wave->FollowAnchor(0), 0);
        }
        delete wave;
    }
}

TEST_F(MapMarkerTest, AWaveWithoutARecordGoes) {
    auto* wave = new CTaikiNamiVO;
    EXPECT_FALSE(wave->Init(nullptr));
    // After a failed Init there is no record to follow; the answer is 0 and nothing is read
    // through the null pointer.
    EXPECT_EQ(wave->FollowAnchor(0), 0);
    delete wave;
}

// ---- Range sprites -------------------------------------------------------------

// The sectors a range sprite shows, and the sector it was based on.
std::vector<int> SectorsOf(CSprite* sprite, int* base) {
    std::vector<int> sectors;
    const CMemDIB* dib = sprite->GetMemDIB();
    for (int s = 0; s < kSectorCount; ++s) {
        // Each sector picture marks only its own column, so a non-zero pixel in column s means
        // that sector s was merged into the fan.
        if (*dib->GetPixelAddress(s, 0) != 0) {
            sectors.push_back(s);
        }
    }
    *base = dib->GetHeader()->colors[1].red / 8;
    return sectors;
}

TEST_F(MapMarkerTest, ARangeSpriteIsAFanOfTwiceItsRangeAroundTheFacing) {
    struct Case {
        int range;
        int direction;
        int base;
        std::vector<int> sectors;
    };
    // The fan starts at sector 2 x direction - range + 1, counted round the sixteen, and takes 2 x
    // range sectors. Range 2 facing 0 starts at -1, which is 15, and goes on with 0, 1 and 2;
    // range 3 facing 4 starts at 6 and ends at 11. Range 8 takes the whole circle.
    const Case cases[] = {{2, 0, 15, {0, 1, 2, 15}},
                          {1, 0, 0, {0, 1}},
                          {1, 7, 14, {14, 15}},
                          {3, 4, 6, {6, 7, 8, 9, 10, 11}},
                          {8, 2, 13, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}};
    for (const Case& c : cases) {
        CSprite* sprite = BuildViewArcSprite(c.range, c.direction);
        ASSERT_NE(sprite, nullptr) << c.range << " " << c.direction;
        int base = -1;
        EXPECT_EQ(SectorsOf(sprite, &base), c.sectors) << c.range << " " << c.direction;
        EXPECT_EQ(base, c.base) << c.range << " " << c.direction;
        EXPECT_EQ(sprite->GetDrawFlags(), kDrawPaletteAlpha);
        // The only reference is the caller's, so the Release below frees the sprite.
        EXPECT_EQ(sprite->GetRefCount(), 1);
        sprite->Release();
    }
}

TEST_F(MapMarkerTest, ARangeOrDirectionOutsideItsValuesGivesNoSprite) {
    // Range 9 would need 18 of the 16 sectors and range 0 none; directions run from 0 to 7.
    for (const auto& [range, direction] :
         {std::pair{9, 0}, std::pair{0, 0}, std::pair{2, 8}, std::pair{2, -1}}) {
        EXPECT_EQ(BuildViewArcSprite(range, direction), nullptr) << range << " " << direction;
    }
    // The fan of range 2 facing 0 needs sector 1. With one sector missing the whole sprite is
    // refused, and no fan with a gap is given.
    UnregisterImage(kFirstSectorPicture + 1);
    EXPECT_EQ(BuildViewArcSprite(2, 0), nullptr);
}

// ---- Formation ranges ------------------------------------------------------

class FormationRangeTest : public MapMarkerTest {
protected:
    FormationRangeTest() {
        for (const auto& [index, coneWidth] : {std::pair{3, 2}, std::pair{4, 3}, std::pair{5, 0}}) {
            fixtures::FormationValues values;
            values.coneWidth = coneWidth;
            world_.SetFormation(index, values);
        }
        unit_.formation = 3;
        unit_.facing = 0;
        unit_.point = {400, 300};
    }

    static std::vector<int> Sectors(const CJinkeiShikaiVO& range) {
        int base = -1;
        return SectorsOf(dynamic_cast<CSprite*>(range.GetSprite()), &base);
    }

    fixtures::SmallWorld world_;
    scenetest::FakeMapObject unit_;
};

TEST_F(FormationRangeTest, TheRangeIsCentredOnTheUnitAndDrawnAdditive) {
    auto* range = new CJinkeiShikaiVO;
    ASSERT_TRUE(range->Init(&unit_));
    EXPECT_EQ(Sectors(*range), (std::vector<int>{0, 1, 2, 15}));
    EXPECT_EQ(range->GetSprite()->GetDrawFlags(), kDrawAdditive | 128u << 8);
    // The picture is 16 x 1, so half its width is 8 and half its height rounds down to 0; that is
    // why y stays at the unit's 300.
    EXPECT_EQ(range->x_, 400 - kSectorCount / 2);
    EXPECT_EQ(range->y_, 300);
    EXPECT_EQ(range->layer_, 300 + 20000);
    EXPECT_EQ(range->tag_, 21);
    EXPECT_EQ(range->GetInterval(), 125);
    delete range;
}

TEST_F(FormationRangeTest, ATurnOrAFormationChangeRebuildsTheRangeAtTheNextFrame) {
    auto* range = new CJinkeiShikaiVO;
    ASSERT_TRUE(range->Init(&unit_));
    const CDIB* first = range->GetSprite();
    // Nothing changed: the picture stays.
    unit_.point = {420, 310};
    EXPECT_EQ(range->FollowAnchor(0), 1);
    // The same pointer as before: the unit's move changed position and layer without building a
    // new picture.
    EXPECT_EQ(range->GetSprite(), first);
    EXPECT_EQ(range->layer_, 310 + 20000);
    // Facing 2 with range 2 starts the fan at 2 x 2 - 2 + 1 = 3. Formation 4 below widens the
    // range to 3, and the start goes back to 2.
    unit_.facing = 2;
    EXPECT_EQ(range->FollowAnchor(0), 1);
    EXPECT_EQ(Sectors(*range), (std::vector<int>{3, 4, 5, 6}));
    unit_.formation = 4;
    EXPECT_EQ(range->FollowAnchor(0), 1);
    EXPECT_EQ(Sectors(*range), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // BuildViewArcSprite gives its sprites kDrawPaletteAlpha, so the additive flags have to be set
    // again after each rebuild.
    EXPECT_EQ(range->GetSprite()->GetDrawFlags(), kDrawAdditive | 128u << 8);
    delete range;
}

TEST_F(FormationRangeTest, AFormationWithoutARangeShowsNone) {
    // Formation 5 exists with a cone width of 0; -1 is no valid index, and 28 is one that this
    // fixture gives no values.
    for (const int formation : {5, 28, -1}) {
        unit_.formation = formation;
        auto* range = new CJinkeiShikaiVO;
        EXPECT_FALSE(range->Init(&unit_)) << formation;
        EXPECT_EQ(range->GetSprite(), nullptr) << formation;
        delete range;
    }
    auto* range = new CJinkeiShikaiVO;
    EXPECT_FALSE(range->Init(nullptr));
    EXPECT_EQ(range->FollowAnchor(0), 0);
    delete range;
}

}  // namespace
