/*
 * Checks what the drawables paint, which points they report as hit, and how they hold pictures,
 * frames and memory DIBs. The fixture supplies a picture bank and screen_, the back buffer that
 * Draw writes to. Most drawing tests build the wanted screen first, from screen_ as it stands,
 * then draw and compare whole screens, so a stray pixel outside the target fails too. Pictures are
 * put in the bank before a sprite is given their id, and the last tests take or replace them
 * behind the sprite's back.
 */
#include "framework/sprite.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/dib_color.h"
#include "framework/draw_flags.h"
#include "framework/phased_sprite.h"
#include "tests/framework/bank_fixture.h"
#include "tests/framework/screen_rect.h"

namespace {

class SpriteTest : public BankTest {
protected:
    // The screen as it should be after copying (sx, sy, w, h) of a 16-bit
    // bank picture to (dx, dy): an opaque copy keeps every bit, a keyed one
    // skips black and clears bit 15.
    std::vector<std::uint32_t> ExpectCopy(const PixelBuffer& picture, int dx, int dy, int w, int h,
                                          int sx, int sy, bool keyed) {
        // Starts from a copy of the current screen, so this must be called before the draw under
        // test; pixels the loop skips keep the background.
        CMemDIB expected;
        expected.CopyFrom(screen_);
        // Nothing is clipped here: the caller passes a rectangle already cut to the clip, the cell
        // and the screen.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint16_t v = LoadU16(picture.PixelAddress(sx + x, sy + y));
                if (!keyed) {
                    StoreU16(expected.GetPixelAddress(dx + x, dy + y), v);
                } else if ((v & 0x7FFF) != 0) {
                    StoreU16(expected.GetPixelAddress(dx + x, dy + y), v & 0x7FFF);
                }
            }
        }
        return Pixels(expected);
    }
};

// Reports its own destruction through a flag, since a deleted sprite can't be asked. The flag must
// outlive the sprite.
class CountedSprite : public CSprite {
public:
    explicit CountedSprite(bool* gone) : gone_(gone) {}
    ~CountedSprite() override { *gone_ = true; }

private:
    bool* gone_;
};

TEST_F(SpriteTest, ReleaseDeletesOnlyACountedSprite) {
    bool gone = false;
    CountedSprite owned(&gone);
    // A sprite that never had AddRef called lives on the stack here, so Release must not delete
    // it. It returns -1, yet the count still reads 0 afterwards.
    EXPECT_EQ(owned.Release(), -1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(owned.GetRefCount(), 0);

    bool sharedGone = false;
    // The count starts at 0 and two AddRef calls make it 2; the first Release leaves 1 and the
    // second reaches 0 and deletes the sprite, which must therefore come from new.
    auto* shared = new CountedSprite(&sharedGone);
    shared->AddRef();
    shared->AddRef();
    EXPECT_EQ(shared->Release(), 1);
    EXPECT_FALSE(sharedGone);
    EXPECT_EQ(shared->Release(), 0);
    EXPECT_TRUE(sharedGone);
}

TEST_F(SpriteTest, OpaqueDrawCopiesTheCellInsideTheClip) {
    AddPicture(kSheet | 2 << 24 | 2 << 16 | 5, 16, 40, 30);
    CDIB dib;
    ASSERT_TRUE(dib.SetImage(kSheet | 2 << 24 | 2 << 16 | 5));  // cell (20, 15)-(40, 30)
    EXPECT_EQ(dib.GetWidth(), 20);
    EXPECT_EQ(dib.GetHeight(), 15);
    // The 20 x 15 cell at (100, 200) loses 4 columns and 3 rows to the clip's corner (104, 203).
    // That leaves 16 x 12 pixels, read from (20 + 4, 15 + 3) = (24, 18) in the sheet.
    const auto expected = ExpectCopy(*GetImageBuffer(5), 104, 203, 16, 12, 24, 18, false);
    dib.Draw(100, 200, {104, 203, 500, 500});
    EXPECT_EQ(Pixels(screen_), expected);
}

TEST_F(SpriteTest, DrawsStayInsideTheBackBuffer) {
    AddPicture(5, 16, 40, 30);
    CDIB dib;
    ASSERT_TRUE(dib.SetImage(5));
    // The clip is larger than the screen, so the buffer's own bounds must cut: of 40 columns from
    // x 1000, 24 fit before 1024, and of 30 rows from y -10, the lower 20 remain, starting at
    // source row 10.
    const auto expected = ExpectCopy(*GetImageBuffer(5), 1000, 0, 24, 20, 0, 10, false);
    dib.Draw(1000, -10, {-100, -100, 2000, 2000});
    EXPECT_EQ(Pixels(screen_), expected);
}

TEST_F(SpriteTest, TransparentDrawSkipsTheKey) {
    AddPicture(6, 16, 30, 20);
    // Make a few pixels black, which the keyed draw leaves out.
    StoreU16(GetImageBuffer(6)->WritablePixelAddress(3, 4), 0);
    // Has bit 15 set and no colour bits. It must be skipped like 0, so the key test has to ignore
    // bit 15.
    StoreU16(GetImageBuffer(6)->WritablePixelAddress(7, 1), 0x8000);
    CSprite sprite;
    ASSERT_TRUE(sprite.SetImage(6));
    const auto expected = ExpectCopy(*GetImageBuffer(6), 50, 60, 30, 20, 0, 0, true);
    sprite.Draw(50, 60, kScreen);
    EXPECT_EQ(Pixels(screen_), expected);

    // A hidden sprite and an empty one draw nothing.
    const auto before = Pixels(screen_);
    sprite.SetDrawFlags(kDrawHidden);
    sprite.Draw(0, 0, kScreen);
    CSprite empty;
    // A colour rectangle is painted by a plain CDIB but not by a CSprite, which needs a picture.
    empty.SetColorRect(10, 10, 0x800000FF);
    empty.Draw(0, 0, kScreen);
    // A drawable whose picture was not found has no colour either.
    CDIB missing;
    missing.SetColorRect(10, 10, 0x800000FF);
    // The failed call also drops the colour rectangle set just before, so the draw below leaves
    // the screen alone.
    EXPECT_FALSE(missing.SetImage(99));
    missing.Draw(0, 0, kScreen);
    EXPECT_EQ(Pixels(screen_), before);
}

TEST_F(SpriteTest, MemoryDibDrawsWithItsKey) {
    auto* dib = new CMemDIB;
    dib->Create(16, 4, 2, nullptr, true);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // One pixel, (1, 0), holds the key; drawn at (10, 20) it falls on screen pixel (11,
            // 20).
            StoreU16(dib->GetPixelAddress(x, y), x == 1 && y == 0 ? 0x0007 : 0x1234);
        }
    }
    // SetMemDIB takes over a reference from the caller instead of adding one, so each call is
    // preceded by an AddRef.
    dib->AddRef();
    CSprite sprite;
    sprite.SetColorKey(0x0007);
    sprite.SetMemDIB(dib);
    EXPECT_EQ(sprite.GetWidth(), 4);
    // Read before the draw, as the value that must show through the keyed pixel.
    const std::uint16_t under = ScreenAt(11, 20);
    sprite.Draw(10, 20, kScreen);
    EXPECT_EQ(ScreenAt(10, 20), 0x1234);
    EXPECT_EQ(ScreenAt(11, 20), under);
    EXPECT_EQ(ScreenAt(13, 21), 0x1234);
    // The opaque draw copies the keyed pixel as well.
    CDIB opaque;
    // The sprite still holds its reference, so the second holder needs one of its own.
    dib->AddRef();
    opaque.SetMemDIB(dib);
    opaque.Draw(10, 20, kScreen);
    EXPECT_EQ(ScreenAt(11, 20), 0x0007);
}

TEST_F(SpriteTest, SettingTheHeldDibAgainDropsTheHandedOverReference) {
    auto* dib = new CMemDIB;
    dib->Create(16, 4, 2, nullptr, true);
    dib->AddRef();
    CDIB holder;
    holder.SetMemDIB(dib);
    // The count goes 1, then 2 here. Setting the same DIB again must release the surplus
    // reference, back to 1, or the DIB would never be deleted.
    dib->AddRef();
    holder.SetMemDIB(dib);
    EXPECT_EQ(holder.GetMemDIB(), dib);
    EXPECT_EQ(dib->GetRefCount(), 1);
}

struct FillCase {
    const char* name;
    std::uint32_t flags;
    // How a reference DIB is painted: 0 untouched, 1 opaque, 2 alpha, 3 stipple.
    int paint;
};

TEST_F(SpriteTest, ColourRectanglesFollowTheirBlendMode) {
    const std::uint32_t color = 0x80204060;
    // The alpha value sits above the low 8 bits of the flags. 255 is painted as a plain fill, 100
    // blends, and 256 (1 << 16 is 256 << 8) gives a stipple. The additive and screen modes paint
    // no colour rectangle.
    const FillCase cases[] = {
        {"plain", 0, 1},
        {"alpha 255", kDrawAlpha | 255u << 8, 1},
        {"alpha 100", kDrawAlpha | 100u << 8, 2},
        {"alpha 256", kDrawAlpha | 1u << 16, 3},
        {"additive", kDrawAdditive, 0},
        {"screen", kDrawScreen, 0},
    };
    for (const FillCase& c : cases) {
        // Each case needs a fresh background, as the one before has painted on it.
        MakeBackground(screen_, 16, 1024, 768);
        CMemDIB expected;
        expected.CopyFrom(screen_);
        switch (c.paint) {
            case 1:
                expected.FillRect16(30, 40, 50, 20, color);
                break;
            case 2:
                expected.AlphaFillRect(30, 40, 50, 20, color, 100);
                break;
            case 3:
                expected.StippleRect16(30, 40, 50, 20, color);
                break;
            default:
                break;
        }
        CDIB rect;
        rect.SetColorRect(60, 20, color);
        rect.SetDrawFlags(c.flags);
        // The rectangle spans x 20 to 80; the clip starts at 30, which leaves the 50 x 20 area at
        // (30, 40) painted above.
        rect.Draw(20, 40, {30, 0, 80, 768});
        EXPECT_EQ(Pixels(screen_), Pixels(expected)) << c.name;
    }
}

TEST_F(SpriteTest, HitTestsReadTheCellPixels) {
    // 8-bit pixels n % 7: index 0 is the key.
    AddPicture(kSheet | 1 << 24 | 2 << 16 | 8, 8, 14, 3);
    CSprite sprite;
    ASSERT_TRUE(sprite.SetImage(kSheet | 1 << 24 | 2 << 16 | 8));  // right cell (7, 0)-(14, 3)
    // Points of the cell, clear ones (index 0) among them, and points outside.
    const std::pair<int, int> points[] = {{0, 0}, {1, 0}, {0, 1},  {6, 2},
                                          {5, 2}, {7, 0}, {-1, 0}, {0, 3}};
    for (const auto& [x, y] : points) {
        const bool inside = x >= 0 && x < 7 && y >= 0 && y < 3;
        // Rows are 14 pixels wide and the cell starts at column 7, so the pixel number is y * 14 +
        // 7 + x. Point (0, 1) gives 21, index 0, a miss; (6, 2) gives 41, index 6, a hit.
        const bool clear = (y * 14 + 7 + x) % 7 == 0;
        EXPECT_EQ(sprite.HitTest(x, y), inside && !clear) << x << "," << y;
    }
    // With the rectangle test on, the clear pixel (0, 0) counts as well, but the right edge at x 7
    // stays outside.
    sprite.SetRectHit(true);
    EXPECT_TRUE(sprite.HitTest(0, 0));
    EXPECT_TRUE(sprite.HitTest(6, 2));
    EXPECT_FALSE(sprite.HitTest(7, 2));
    // Hiding wins over the rectangle test, even at a pixel that isn't clear.
    sprite.SetDrawFlags(kDrawHidden);
    EXPECT_FALSE(sprite.HitTest(1, 0));

    // A sprite showing a memory DIB is never hit; a plain drawable is hit
    // on its rectangle, both edges included.
    CSprite fromDib;
    auto* dib = new CMemDIB;
    dib->Create(16, 4, 4, nullptr, true);
    dib->AddRef();
    fromDib.SetMemDIB(dib);
    EXPECT_FALSE(fromDib.HitTest(1, 1));
    CDIB plain;
    plain.SetColorRect(10, 5, 0);
    EXPECT_TRUE(plain.HitTest(10, 5));
    EXPECT_FALSE(plain.HitTest(11, 5));
}

TEST_F(SpriteTest, ButtonHitsOnePixelBeyondAndCyclesSixteenStates) {
    AddPicture(9, 8, 12, 6);
    CButtonSprite button;
    ASSERT_TRUE(button.SetImage(9));
    // The picture is 12 x 6, so (12, 6) lies one pixel past its last column and row; 13 is too
    // far, and there is no such margin on the left.
    EXPECT_TRUE(button.HitTest(12, 6));
    EXPECT_TRUE(button.HitTest(0, 0));  // a clear pixel is still a hit
    EXPECT_FALSE(button.HitTest(13, 6));
    EXPECT_FALSE(button.HitTest(-1, 0));
    // State and frame are one counter here. SetFrame(-1) steps to the next one and returns it:
    // from 15 it wraps to 0, then goes to 1.
    EXPECT_EQ(button.SetState(15), 0);
    EXPECT_EQ(button.SetFrame(-1), 0);
    EXPECT_EQ(button.SetFrame(-1), 1);
    EXPECT_EQ(button.GetFrame(), 1);
    EXPECT_EQ(button.GetFrameCount(), 16);
}

TEST_F(SpriteTest, PhasedSpriteCutsFramesRowByRow) {
    AddPicture(10, 16, 64, 32);
    CPhasedSprite sprite;
    ASSERT_TRUE(sprite.SetImage(10));
    ASSERT_TRUE(sprite.SetRowCount(2));
    // Two rows and four columns cut 64 x 32 into eight frames of 16 x 16. Frame 5 is row 5 / 4 =
    // 1, column 5 % 4 = 1, so its cell starts at (16, 16).
    ASSERT_TRUE(sprite.SetColumnCount(4));
    EXPECT_EQ(sprite.GetFrameCount(), 8);
    EXPECT_EQ(sprite.GetWidth(), 16);
    EXPECT_EQ(sprite.SetFrame(5), 5);
    DibRect cell;
    ASSERT_TRUE(sprite.GetImageRect(&cell));
    EXPECT_EQ(cell.left, 16);
    EXPECT_EQ(cell.top, 16);
    EXPECT_EQ(cell.right, 32);
    EXPECT_EQ(cell.bottom, 32);
    const auto expected = ExpectCopy(*GetImageBuffer(10), 300, 400, 16, 16, 16, 16, true);
    sprite.Draw(300, 400, kScreen);
    EXPECT_EQ(Pixels(screen_), expected);

    EXPECT_EQ(sprite.SetFrame(7), 7);
    // -1 means the next frame, and after the last one, 7, that is 0. An explicit 8 is refused
    // instead of wrapped.
    EXPECT_EQ(sprite.SetFrame(-1), 0);
    EXPECT_EQ(sprite.GetFrame(), 0);
    EXPECT_EQ(sprite.SetFrame(8), CDIB::kNoFrame);

    // 40 rows don't fit in a height of 32, and 0 rows can't divide it. A refused count leaves the
    // earlier layout in force, as the two checks below show.
    EXPECT_FALSE(sprite.SetRowCount(40));
    EXPECT_FALSE(sprite.SetRowCount(0));
    EXPECT_EQ(sprite.GetHeight(), 16);
    EXPECT_EQ(sprite.GetFrameCount(), 8);
}

TEST_F(SpriteTest, PhasedSpriteWithoutCountsShowsNothing) {
    AddPicture(10, 16, 64, 32);
    CPhasedSprite sprite;
    // The picture is found, but with no row or column count set there is no frame to cut from it.
    ASSERT_TRUE(sprite.SetImage(10));
    const auto before = Pixels(screen_);
    sprite.Draw(0, 0, kScreen);
    EXPECT_EQ(Pixels(screen_), before);
}

TEST_F(SpriteTest, PictureListSwitchesPictures) {
    AddPicture(20, 16, 8, 8);
    AddPicture(21, 16, 8, 8);
    // A marker that tells picture 21 from 20 on the screen; it is neither black nor uses bit 15,
    // so a keyed draw keeps it as it is.
    StoreU16(GetImageBuffer(21)->WritablePixelAddress(0, 0), 0x7C00);
    CPhasedSprite2 sprite;
    const std::int32_t missing[] = {30, 20};
    // One id that isn't in the bank fails the whole list, though 20 exists; an empty list fails
    // too.
    EXPECT_FALSE(sprite.SetImageList(2, missing));
    EXPECT_FALSE(sprite.SetImageList(0, missing));
    // The id -1 is accepted as a blank entry and counts as a frame.
    const std::int32_t ids[] = {20, 21, -1};
    ASSERT_TRUE(sprite.SetImageList(3, ids));
    EXPECT_EQ(sprite.GetFrameCount(), 3);
    EXPECT_EQ(sprite.SetFrame(1), 1);
    EXPECT_EQ(sprite.GetPictureId(), 21);
    sprite.Draw(0, 0, kScreen);
    EXPECT_EQ(ScreenAt(0, 0), 0x7C00);
    EXPECT_EQ(sprite.SetFrame(3), CDIB::kNoFrame);
    // The refused SetFrame(3) left frame 1 in place, so the next one is 2.
    EXPECT_EQ(sprite.SetFrame(-1), 2);
    const auto before = Pixels(screen_);
    sprite.Draw(100, 0, kScreen);  // entry -1 shows nothing
    EXPECT_EQ(Pixels(screen_), before);
    EXPECT_EQ(sprite.SetFrame(-1), 0);
}

TEST_F(SpriteTest, PurgedPictureIsNeitherDrawnNorHit) {
    AddPicture(kSheet | 1 << 24 | 2 << 16 | 11, 8, 16, 8);
    CSprite sprite;
    ASSERT_TRUE(sprite.SetImage(kSheet | 1 << 24 | 2 << 16 | 11));
    CPhasedSprite2 list;
    const std::int32_t ids[] = {11};
    ASSERT_TRUE(list.SetImageList(1, ids));
    // Proves that the point is a hit beforehand, so the miss further down can be put down to the
    // purge.
    ASSERT_TRUE(sprite.HitTest(1, 0));
    PurgeImages(false);
    const auto before = Pixels(screen_);
    sprite.Draw(0, 0, kScreen);
    list.Draw(0, 0, kScreen);
    EXPECT_EQ(Pixels(screen_), before);
    EXPECT_FALSE(sprite.HitTest(1, 0));
    DibRect cell;
    EXPECT_FALSE(sprite.GetImageRect(&cell));
}

TEST_F(SpriteTest, PictureRegisteredOverTheShownOneIsNeitherDrawnNorHit) {
    AddPicture(12, 16, 8, 8);
    CSprite sprite;
    ASSERT_TRUE(sprite.SetImage(12));
    ASSERT_TRUE(sprite.HitTest(1, 0));
    // The slot now holds a new picture with a cell the sprite could show:
    // the sprite must not read the buffer that went with the old one.
    AddPicture(12, 16, 8, 8);
    DibRect cell;
    // The rectangle is available again because the slot is filled, so a valid rectangle alone
    // doesn't prove that the sprite's picture is still the one it was given.
    ASSERT_TRUE(sprite.GetImageRect(&cell));
    EXPECT_FALSE(sprite.HitTest(1, 0));
    const auto before = Pixels(screen_);
    sprite.Draw(0, 0, kScreen);
    EXPECT_EQ(Pixels(screen_), before);
    // Setting the picture again shows the new one.
    ASSERT_TRUE(sprite.SetImage(12));
    EXPECT_TRUE(sprite.HitTest(1, 0));
    sprite.Draw(0, 0, kScreen);
    EXPECT_NE(Pixels(screen_), before);
}

}  // namespace
