/*
 * Checks the controls of the list dialogs one at a time: phased pictures, row lines, column
 * headers, page tabs, check boxes, buttons, the title plate and the record stills. A test adds
 * numbered source pictures, sets up a control, and then either reads the built bitmap to see which
 * source pixel landed where, or draws and asks DrawChanges whether the screen changed. The source
 * pictures go in before the control that needs them is set up; several tests leave them out on
 * purpose to get a control without a background. ListStillTest adds archives for the faces and
 * stills that come from there.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/dib_rect.h"
#include "framework/text_engine.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/touroku_person_data.h"
#include "tests/framework/screen_rect.h"
#include "tests/ui/archive_fixture.h"
#include "tests/ui/plate_pictures.h"
#include "ui/lists/list_button_ctrls.h"
#include "ui/lists/list_check_box.h"
#include "ui/lists/list_dlg_buttons.h"
#include "ui/lists/list_dlg_still.h"
#include "ui/lists/list_item_ctrl.h"
#include "ui/lists/list_phase_picture.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/still_pictures.h"
#include "ui/pictures/view_range.h"

namespace {

// DrawChanges compares the screen before and after a drawing, so it reports only pixels whose
// value differs. Drawing a colour over itself counts as no change, and nothing is restored
// afterwards; tests that draw repeatedly should move to fresh ground.
class ListControlsTest : public PlateTest {
protected:
    // Whether drawing changed any pixel of the rectangle of the screen.
    template <typename Draw>
    bool DrawChanges(const DibRect& area, Draw draw) {
        // Filled row by row in the order in which the second pass reads it, so one running index
        // is enough. The right and bottom edges are not part of the area.
        std::vector<std::uint16_t> before;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                before.push_back(ScreenAt(x, y));
            }
        }
        draw();
        std::size_t i = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (ScreenAt(x, y) != before[i++]) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(ListControlsTest, ThreePiecePicturesTakeTheSameSliceOfEveryPieceInEachPhase) {
    // Four phases: caps of 2 columns a slice, a middle of 3.
    AddNumbered(293, 8, 16, 1);
    AddNumbered(294, 12, 16, 2);
    AddNumbered(295, 8, 16, 3);
    // The arguments are the left, middle and right pieces, the size of one phase, the number of
    // phases and the draw flags. The phases lie side by side, hence a bitmap of 4 x 20 = 80
    // columns for a picture 20 wide.
    auto picture = BuildPhasedPicture(293, 294, 295, 20, 16, 4, 0);
    ASSERT_NE(picture, nullptr);
    const CMemDIB* dib = picture->GetMemDIB();
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->GetWidth(), 80);
    EXPECT_EQ(picture->GetWidth(), 20);
    EXPECT_EQ(picture->GetFrameCount(), 4);
    struct Case {
        const char* where;
        int x;
        int y;
        int tag;
        int px;
        int py;
    };
    // Column x belongs to phase x / 20. At 41 that is phase 2, column 1, so the left cap gives 2 x
    // 2 + 1 = 5. The middle fills columns 2 to 17 in tiles of 3: column 6 is 4 in, so tile column
    // 1, and column 17 is the first column of a tile that the right cap cuts off.
    const Case cases[] = {
        {"left cap phase 0", 0, 0, 1, 0, 0},     {"left cap phase 2", 41, 3, 1, 5, 3},
        {"middle phase 0", 2, 0, 2, 0, 0},       {"middle tiled", 6, 1, 2, 1, 1},
        {"middle phase 3", 62, 0, 2, 9, 0},      {"middle cut", 17, 0, 2, 0, 0},
        {"right cap phase 0", 19, 0, 3, 1, 0},   {"right cap phase 1", 38, 4, 3, 2, 4},
        {"right cap phase 3", 79, 15, 3, 7, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(At(dib, c.x, c.y), Numbered(c.tag, c.px, c.py));
    }
    // The three pieces may bring different palettes; the built picture takes that of the left one.
    EXPECT_EQ(PaletteTag(dib), 1);
}

TEST_F(ListControlsTest, PiecesWiderThanTheControlStayInTheirPhaseColumn) {
    AddNumbered(350, 64, 8, 1);  // caps of 16 a slice
    AddNumbered(351, 16, 8, 2);
    AddNumbered(352, 64, 8, 3);
    struct Case {
        int width;
        int x;
        int tag;
        int px;
    };
    // Width 20: the left cap takes 16 columns, the right cap the 4 left.
    // Width 12: the left cap alone, cut; no right cap reaches back into the
    // column before.
    const Case cases[] = {
        {20, 20, 1, 16}, {20, 16, 3, 12}, {20, 19, 3, 15}, {20, 79, 3, 63},
        {12, 11, 1, 11}, {12, 12, 1, 16}, {12, 23, 1, 27}, {12, 47, 1, 59},
    };
    // The right cap ends flush with its phase column, so a narrow control shows its right end. At
    // width 20, x 79 is column 19 of phase 3, which is column 15 of the cap's slice: 3 x 16 + 15 =
    // 63. At width 12, x 23 is column 11 of phase 1: 16 + 11 = 27.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " x " << c.x);
        auto picture = BuildPhasedPicture(350, 351, 352, c.width, 8, 4, 0);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(At(picture->GetMemDIB(), c.x, 0), Numbered(c.tag, c.px, 0));
    }

    // Both failures give null instead of an empty picture: pieces that were not added, and a
    // control without width. Callers have to test the result.
    EXPECT_EQ(BuildPhasedPicture(900, 901, 902, 20, 8, 4, 0), nullptr);
    EXPECT_EQ(BuildPhasedPicture(350, 351, 352, 0, 8, 4, 0), nullptr);
}

TEST_F(ListControlsTest, OnePiecePicturesCutEachSliceToTheControl) {
    AddNumbered(380, 6 * 60, 30, 4);
    // With -1 for the middle and right pieces the first picture holds whole phases. Its slices are
    // 60 x 30 and the control 58 x 26, so each slice loses its last 2 columns and 4 rows, while
    // the next phase still starts at source column 60, not 58.
    auto picture = BuildPhasedPicture(380, -1, -1, 58, 26, 6, 64);
    ASSERT_NE(picture, nullptr);
    const CMemDIB* dib = picture->GetMemDIB();
    EXPECT_EQ(dib->GetWidth(), 6 * 58);
    EXPECT_EQ(At(dib, 58, 0), Numbered(4, 60, 0));
    EXPECT_EQ(At(dib, 5 * 58 + 57, 25), Numbered(4, 5 * 60 + 57, 25));
    EXPECT_EQ(picture->GetDrawFlags(), 64U);
}

TEST_F(ListControlsTest, RowLinesNarrowerThan93PixelsHaveNoBackground) {
    // The pieces are present for every width, so a missing background can come only from the
    // width. A cell is 8 pixels: 11 cells make 88, below the limit, and 12 make 96.
    AddNumbered(293, 8, 16, 1);
    AddNumbered(294, 12, 16, 2);
    AddNumbered(295, 8, 16, 3);
    for (int cells : {11, 12, 13, 30}) {
        SCOPED_TRACE(cells);
        CListItemCtrl row;
        row.SetRow(std::string(static_cast<std::size_t>(cells), 'A'), 0, 1);
        EXPECT_EQ(row.GetWidth(), 8 * cells);
        EXPECT_EQ(row.GetHeight(), 24);
        EXPECT_EQ(row.GetBackground() != nullptr, 8 * cells >= 93);
        if (row.GetBackground() != nullptr) {
            EXPECT_EQ(row.GetBackground()->GetMemDIB()->GetWidth(), 4 * 8 * cells);
        }
    }
}

// Having no background must not end the drawing early: two cells are only 16 pixels wide, yet the
// text has to appear.
TEST_F(ListControlsTest, ANarrowRowLineStillDrawsItsCaption) {
    CListItemCtrl row;
    row.SetRow("AB", 0, 1);
    ASSERT_EQ(row.GetBackground(), nullptr);
    EXPECT_TRUE(DrawChanges({100, 100, 140, 116}, [&] { row.Draw(100, 100, kScreen); }));
}

TEST_F(ListControlsTest, RowLinePhaseAndColourFollowFlagsAndPress) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        int frame;  // the state given after SetRow, -1 none
        bool background;
        bool follow;
        int phase;
        int colour;
    };
    // The flags are bits: 1 cursor, 2 selected, 4 disabled, 8 marked. The cursor wins over the
    // selection, so 3 gives phase 1, unless the row does not follow its state: then cursor and
    // press are ignored and 3 gives phase 3. With the background switched off, phase and colour
    // stay at 0 and 7 even for flags 7.
    const Case cases[] = {
        {"plain", 0, -1, true, true, 0, 7},
        {"cursor", 1, -1, true, true, 1, 7},
        {"selected", 2, -1, true, true, 3, 7},
        {"marked", 8, -1, true, true, 3, 7},
        {"disabled", 4, -1, true, true, 0, 15},
        {"cursor over selected", 3, -1, true, true, 1, 7},
        {"hover sets the cursor bit", 0, 1, true, true, 1, 7},
        {"pressed", 2, 3, true, true, 2, 7},
        {"pressed but marked", 10, 3, true, true, 1, 7},
        {"hover after press", 2, 1, true, true, 1, 7},
        {"not following: selected", 3, -1, true, false, 3, 7},
        {"not following: cursor only", 1, -1, true, false, 0, 7},
        {"no background", 7, -1, false, true, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListItemCtrl row;
        row.SetBackgroundShown(c.background);
        row.SetFollowState(c.follow);
        // One cell is 8 pixels, too narrow for a background picture, yet the phases are still
        // worked out. Only SetBackgroundShown(false) holds them at 0.
        row.SetRow("A", c.flags, 1);
        if (c.frame == 1) {
            row.SetFrame(3);  // a press first: hovering must take it away
        }
        if (c.frame >= 0) {
            row.SetFrame(c.frame);
        }
        row.Draw(0, 0, kScreen);
        EXPECT_EQ(row.GetPhaseNow(), c.phase);
        EXPECT_EQ(row.GetCaptionColourNow(), c.colour);
    }
}

TEST_F(ListControlsTest, SetRowKeepsThePressedLookOnlyForSelectedEnabledRows) {
    struct Case {
        std::uint32_t flags;
        bool kept;
    };
    // The press survives only while the new flags have the selected bit and lack the disabled one:
    // 2 and 3 keep it, 0 is not selected, and 6 is selected but disabled. The flags themselves are
    // taken over in every case.
    for (const Case c : {Case{2, true}, Case{3, true}, Case{0, false}, Case{6, false}}) {
        SCOPED_TRACE(c.flags);
        CListItemCtrl row;
        row.SetRow("A", 2, 1);
        row.SetFrame(2);
        ASSERT_TRUE(row.HasPressedLook());
        row.SetRow("A", c.flags, 1);
        EXPECT_EQ(row.HasPressedLook(), c.kept);
        EXPECT_EQ(row.GetRowFlags(), c.flags);
    }
}

TEST_F(ListControlsTest, RowLineHitTestIsCentredOnTheLine) {
    CListItemCtrl row;
    row.SetRow("AAAA", 0, 1);  // 32 x 24: rows -4 to 20
    struct Case {
        int x;
        int y;
        bool hit;
    };
    // The line is 24 high around 16 pixel text, so it reaches (24 - 16) / 2 = 4 above the text's
    // top. Both edges count as hits: x 32 and y 20 are inside, one further is not.
    for (const Case c : {Case{0, -4, true}, Case{0, -5, false}, Case{32, 20, true},
                         Case{0, 21, false}, Case{33, 0, false}, Case{-1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(row.HitTest(c.x, c.y), c.hit);
    }
}

TEST_F(ListControlsTest, TextLineHeightsFollowTheStyle) {
    struct Case {
        int style;
        int line;
        int row;
    };
    // Style 3 is the one where the row is higher than its text line, 28 against 24. Code that lays
    // out rows has to take the height from the row control, not from the text line.
    for (const Case c : {Case{0, 32, 32}, Case{1, 24, 24}, Case{2, 16, 16}, Case{3, 24, 28}}) {
        SCOPED_TRACE(c.style);
        CTextLineButton line;
        line.SetTextAndStyle(300, "", c.style);
        EXPECT_EQ(line.GetWidth(), 300);
        EXPECT_EQ(line.GetHeight(), c.line);
        CListItemCtrl row;
        row.SetRow("A", 0, c.style);
        EXPECT_EQ(row.GetHeight(), c.row);
    }
}

TEST_F(ListControlsTest, HeadersHaveABackgroundOnlyWhenWiderThan16) {
    AddNumbered(332, 16, 24, 1);
    AddNumbered(333, 16, 24, 2);
    AddNumbered(334, 16, 24, 3);
    struct Case {
        int width;
        bool background;
    };
    // The limit itself has no background: 16 gives none and 17 does. The four phases lie side by
    // side, so a header 120 wide gets a bitmap of 480 columns.
    for (const Case c : {Case{8, false}, Case{16, false}, Case{17, true}, Case{120, true}}) {
        SCOPED_TRACE(c.width);
        CListColumnCtrl header;
        header.Set("", c.width, 3, false, CListColumnCtrl::kAscending);
        EXPECT_EQ(header.GetIndex(), 3);
        EXPECT_EQ(header.GetWidth(), c.width);
        EXPECT_EQ(header.GetHeight(), 24);
        EXPECT_EQ(header.GetBackground() != nullptr, c.background);
        if (c.background) {
            EXPECT_EQ(header.GetBackground()->GetMemDIB()->GetWidth(), 4 * c.width);
        }
    }
}

// The header's own pieces are not added and the caption is empty, so the arrow is the only thing
// that can change the screen here.
TEST_F(ListControlsTest, HeaderArrowsShowOutsideThePressedPhases) {
    AddNumbered(336, 8, 8, 4);
    AddNumbered(335, 8, 8, 5);
    struct Case {
        int width;
        int arrow;
        int state;
        bool arrowDrawn;
    };
    // States 2 and 4 hide the arrow, while 0, 1 and 8 leave it visible. A header 16 wide still has
    // room for it: drawn at 100, its arrow covers columns 104 to 111.
    const Case cases[] = {
        {16, CListColumnCtrl::kAscending, 0, true},   {16, CListColumnCtrl::kDescending, 1, true},
        {40, CListColumnCtrl::kAscending, 0, true},   {16, CListColumnCtrl::kNoArrow, 0, false},
        {40, CListColumnCtrl::kDescending, 2, false}, {40, CListColumnCtrl::kAscending, 4, false},
        {40, CListColumnCtrl::kAscending, 8, true},
    };
    int x = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "width " << c.width << " arrow " << c.arrow << " state " << c.state);
        CListColumnCtrl header;
        header.Set("", c.width, 0, false, c.arrow);
        header.SetState(c.state);
        // The arrow's place: 12 in from the right edge, centred down.
        const int ax = x + c.width - 12;
        EXPECT_EQ(DrawChanges({ax, 108, ax + 8, 116}, [&] { header.Draw(x, 100, kScreen); }),
                  c.arrowDrawn);
        // Moves to untouched screen, because an arrow drawn over an equal one would read as no
        // change. The widest header is 40, so the places do not overlap.
        x += 60;
    }
}

// The caption colour and the outline colour (-1 none) it was last drawn
// with.
struct CaptionLook {
    int colour;
    int outline;
};

// The outline colour is packed into the attributes from bit 8 up and means something only while
// the outline bit is set. Without that bit the answer is -1, because 0 is itself a colour, which
// most of the cases below expect.
CaptionLook LookOf(const CTextBase& caption) {
    const std::uint16_t a = caption.GetAttributes();
    return {caption.GetDefaultColor(),
            (a & kRunOutline) != 0 ? (a & kRunEffectColorMask) >> 8 : -1};
}

TEST_F(ListControlsTest, HeaderAndTabCaptionsTakeTheColoursOfTheirPhase) {
    struct Case {
        const char* name;
        bool tab;
        int state;
        bool current;
        int colour;
        int outline;
    };
    // A current tab is not captioned like one held down: both have outline 5, but the text is 13
    // against 7. Down and hover together (state 3) fall back to the normal look, 13 and 0.
    const Case cases[] = {
        {"header normal", false, 0, false, 13, 0}, {"header hover", false, 1, false, 7, 12},
        {"header down", false, 2, false, 13, 0},   {"header disabled", false, 4, false, 13, 0},
        {"tab normal", true, 0, false, 13, 0},     {"tab hover", true, 1, false, 7, 5},
        {"tab down", true, 2, false, 7, 5},        {"tab down hover", true, 3, false, 13, 0},
        {"tab current", true, 0, true, 13, 5},     {"tab current hover", true, 1, true, 7, 5},
        {"tab disabled", true, 4, false, 13, 0},
    };
    CViewRange pages;
    pages.Init(10, 18, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tab has index 1, so a current page of 1 makes it the current tab and 0 does not. The
        // header has no range and ignores this.
        pages.SetCurrent(c.current ? 1 : 0);
        CListColumnCtrl header;
        CListPageCtrl tab;
        // Both controls are driven through their common base, so the state, the drawing and the
        // caption go through the same calls for headers and tabs.
        CListButtonCtrl* button = &header;
        if (c.tab) {
            tab.SetRange(&pages);
            tab.Set("AB", 1, false);
            button = &tab;
        } else {
            header.Set("AB", 40, 1, false, CListColumnCtrl::kNoArrow);
        }
        button->SetState(c.state);
        button->Draw(0, 0, kScreen);
        ASSERT_NE(button->GetCaption(), nullptr);
        const CaptionLook look = LookOf(*button->GetCaption());
        EXPECT_EQ(look.colour, c.colour);
        EXPECT_EQ(look.outline, c.outline);
    }
}

TEST_F(ListControlsTest, RowCaptionsAreDrawnWithAnOutlineAQuarterGlyphIn) {
    CListItemCtrl row;
    // Flag 4 disables the row, hence colour 15. Outline 0 is a real colour here; a caption without
    // an outline would give -1.
    row.SetRow("AB", 4, 1);
    row.Draw(0, 0, kScreen);
    const CaptionLook look = LookOf(row.GetText());
    EXPECT_EQ(look.colour, 15);
    EXPECT_EQ(look.outline, 0);
    // Font 1 is 16 pixels: the caption starts 4 pixels in.
    // The outline reaches one pixel further left.
    EXPECT_FALSE(DrawChanges({200, 200, 203, 216}, [&] { row.Draw(200, 200, kScreen); }));
    EXPECT_TRUE(DrawChanges({204, 200, 220, 216}, [&] { row.Draw(200, 200, kScreen); }));
}

TEST_F(ListControlsTest, HeadersTakeTheAlternatePictures) {
    AddNumbered(3855, 16, 24, 6);
    AddNumbered(3856, 16, 24, 7);
    AddNumbered(3857, 16, 24, 8);
    CListColumnCtrl header;
    header.Set("", 40, 0, true, CListColumnCtrl::kNoArrow);
    ASSERT_NE(header.GetBackground(), nullptr);
    EXPECT_EQ(At(header.GetBackground()->GetMemDIB(), 0, 0), Numbered(6, 0, 0));
    // The normal pieces were not added, so switching back has to leave no background. A header
    // that kept its old picture when the new one cannot be built would fail here.
    header.Set("", 40, 0, false, CListColumnCtrl::kNoArrow);
    EXPECT_EQ(header.GetBackground(), nullptr);
}

TEST_F(ListControlsTest, TabsUseTheirOwnPhaseTableAndLookPressedWhileCurrent) {
    AddNumbered(380, 6 * 58, 26, 1);
    CViewRange pages;
    pages.Init(13, 18, 1);
    // Page 4 is current while the table is checked, because being current would change the drawn
    // phase of tab 2.
    pages.SetCurrent(4);
    CListPageCtrl tab;
    tab.SetRange(&pages);
    tab.Set("", 2, false);
    EXPECT_EQ(tab.GetWidth(), 58);
    EXPECT_EQ(tab.GetHeight(), 26);
    ASSERT_NE(tab.GetBackground(), nullptr);
    EXPECT_EQ(tab.GetBackground()->GetFrameCount(), 6);
    EXPECT_EQ(tab.GetPhaseCount(), 6);
    // Eight states share six phases. Hover and down swap places, state 2 giving phase 3 and state
    // 3 phase 2, while 4 and 5 share phase 4, and 6 and 7 share phase 5.
    const int phases[8] = {0, 1, 3, 2, 4, 4, 5, 5};
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        tab.SetState(index);
        EXPECT_EQ(tab.GetDrawnPhase(), phases[index]);
    }
    tab.SetState(0);
    EXPECT_FALSE(tab.IsCurrent());
    // The tab keeps a pointer to the range and asks it anew: it becomes current with no call on
    // the tab itself. The range therefore has to outlive the tab.
    pages.SetCurrent(2);
    EXPECT_TRUE(tab.IsCurrent());
    // The state is still 0, so phase 3 comes from being current; it is the phase that state 2
    // gives to a tab that is not.
    EXPECT_EQ(tab.GetDrawnPhase(), 3);
    tab.Draw(0, 0, kScreen);
    EXPECT_EQ(tab.GetBackground()->GetFrame(), 3);
}

TEST_F(ListControlsTest, CheckBoxPressAndRelease) {
    struct Case {
        const char* name;
        int initial;
        int pressX;
        int releaseX;
        int pressed;
        int released;
        int answer;
    };
    // The check state is 0 clear, 1 held down, 2 checked, and the box spans x 0 to 15. A release
    // outside puts back the state from before the press and answers 0; one inside toggles it and
    // answers 1. The last case shows that a press outside does not prevent this: only the place of
    // the release decides.
    const Case cases[] = {
        {"checked, released outside", 2, 5, 20, 1, 2, 0},
        {"clear, released outside", 0, 5, -1, 1, 0, 0},
        {"clear, released inside", 0, 5, 15, 1, 2, 1},
        {"checked, released inside", 2, 0, 8, 1, 0, 1},
        {"checked, pressed outside", 2, 16, 3, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListDlgCheckBox box;
        box.Create("", c.initial);
        EXPECT_EQ(box.GetWidth(), 16);
        box.Press(c.pressX, 5);
        EXPECT_EQ(box.GetCheckState(), c.pressed);
        EXPECT_EQ(box.Release(c.releaseX, 5), c.answer);
        EXPECT_EQ(box.GetCheckState(), c.released);
        EXPECT_EQ(box.IsChecked(), c.released == 2);
    }
}

TEST_F(ListControlsTest, CheckBoxTrackingReportsChanges) {
    CListDlgCheckBox box;
    box.Create("", 2);
    // Press is also called while the pointer moves, and it answers whether the look changed: 2 to
    // 1 on entering, no change at the second point inside, and back to 2 once the pointer leaves
    // the box.
    EXPECT_TRUE(box.Press(4, 4));
    EXPECT_FALSE(box.Press(5, 5));
    EXPECT_TRUE(box.Press(40, 5));
    EXPECT_EQ(box.GetCheckState(), 2);
}

TEST_F(ListControlsTest, CheckBoxTextSetsTheCheckState) {
    CListDlgCheckBox box;
    box.Create("", 0);
    // The text stands for the state: the check mark sets it, and another text such as "A" clears
    // it. Setting only the visible mark would not do, since the release below toggles from the
    // stored flag and would then end at 2 instead of 0.
    box.SetText(kCheckMark);
    EXPECT_EQ(box.GetCheckState(), 2);
    // A click inside now clears it: the mark and the flag agree.
    box.Press(3, 3);
    EXPECT_EQ(box.Release(3, 3), 1);
    EXPECT_EQ(box.GetCheckState(), 0);
    box.SetText(kCheckMark);
    box.SetText("A");
    EXPECT_EQ(box.GetCheckState(), 0);
    EXPECT_FALSE(box.IsChecked());
}

TEST_F(ListControlsTest, CheckBoxDrawsTheBoxInThePhaseOfItsState) {
    // Four phases of 16 columns, the width of the box itself, so nothing is cut and column 32 of
    // the built bitmap is column 32 of the source, the start of phase 2.
    AddNumbered(289, 64, 16, 1);
    CListDlgCheckBox box;
    box.Create("", 2);
    ASSERT_NE(box.GetBox(), nullptr);
    EXPECT_EQ(At(box.GetBox()->GetMemDIB(), 32, 0), Numbered(1, 32, 0));
    box.Draw(10, 10, kScreen);
    EXPECT_EQ(box.GetBox()->GetFrame(), 2);
}

TEST_F(ListControlsTest, ListDlgButtonSizesByStyle) {
    AddNumbered(308, 4 * 108, 44, 1);
    AddNumbered(304, 4 * 120, 40, 2);
    AddNumbered(309, 130, 50, 3);
    struct Case {
        int style;
        int width;
        int height;
        bool base;
        int outlineHover;
    };
    // Styles 4 and 7 expect the same size, base picture and hover outline. Styles 0 and 1 have no
    // base picture, even though the pictures for the test are all present.
    const Case cases[] = {{0, 108, 44, false, 10}, {1, 122, 56, false, 12}, {2, 120, 40, true, 9},
                          {3, 120, 40, true, 5},   {4, 120, 40, true, 12},  {7, 120, 40, true, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CListDlgButton button;
        button.Set("OK", 7, c.style);
        EXPECT_EQ(button.GetWidth(), c.width);
        EXPECT_EQ(button.GetHeight(), c.height);
        EXPECT_EQ(button.GetBasePicture() != nullptr, c.base);
        // The text colours are the same in all these styles. The styles differ in the outline of
        // state 1, while state 5 has one look throughout, text 0 and outline 7.
        EXPECT_EQ(button.GetTextColour(0), 13);
        EXPECT_EQ(button.GetTextColour(4), 15);
        EXPECT_EQ(button.GetTextColour(5), 0);
        EXPECT_EQ(button.GetOutlineColour(1), c.outlineHover);
        EXPECT_EQ(button.GetOutlineColour(5), 7);
    }
}

TEST_F(ListControlsTest, ListDlgButton2WidensToItsCaption) {
    struct Case {
        const char* text;
        int style;
        bool fixed;
        int width;
        int expectWidth;
        int expectHeight;
    };
    // Styles 0 and 1 take 12 pixels a character plus 32, styles 2 and 3 take 8 plus 48. Escape
    // sequences do not count: the last caption measures as "OK", 2 x 12 + 32 = 56. A fixed button
    // takes the width it is given, whatever its caption.
    const Case cases[] = {
        {"OK", 0, false, 0, 2 * 12 + 32, 48}, {"Cancel", 1, false, 0, 6 * 12 + 32, 48},
        {"All", 2, false, 0, 3 * 8 + 48, 32}, {"Map", 3, false, 0, 3 * 8 + 48, 32},
        {"Map", 3, true, 150, 150, 32},       {"\x1b[5mOK\x1b[m", 0, false, 0, 56, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CListDlgButton2 button;
        button.Set(c.text, 7, c.style, false, c.fixed, c.width);
        EXPECT_EQ(button.GetWidth(), c.expectWidth);
        EXPECT_EQ(button.GetHeight(), c.expectHeight);
        const int downOutlines[4] = {10, 12, 9, 5};
        EXPECT_EQ(button.GetOutlineColour(2), downOutlines[c.style]);
    }
}

TEST_F(ListControlsTest, ListDlgButton2BuildsFromItsStylesPictures) {
    AddNumbered(3823, 64, 32, 1);
    AddNumbered(3824, 16, 32, 2);
    AddNumbered(3825, 64, 32, 3);
    CListDlgButton2 button;
    // The caption makes the button 3 x 8 + 48 = 72 wide, so phase 1 starts at column 72. A slice
    // of the left piece is 64 / 4 = 16 columns and one of the middle 16 / 4 = 4, which gives
    // source columns 16 and 4 below.
    button.Set("Map", 7, 3, true, false, 0);
    ASSERT_NE(button.GetButtonPicture(), nullptr);
    const CMemDIB* dib = button.GetButtonPicture()->GetMemDIB();
    EXPECT_EQ(dib->GetWidth(), 4 * 72);
    EXPECT_EQ(At(dib, 72, 0), Numbered(1, 16, 0));
    EXPECT_EQ(At(dib, 72 + 16, 0), Numbered(2, 4, 0));
    // Without the fourth argument the style looks for other pictures, which were not added. The
    // button must then drop the picture it had.
    button.Set("Map", 7, 3, false, false, 0);
    EXPECT_EQ(button.GetButtonPicture(), nullptr);
}

TEST_F(ListControlsTest, TitlePlateIsAsWideAsItsTitle) {
    AddNumbered(361, 80, 72, 1);
    AddNumbered(362, 8, 72, 2);
    AddNumbered(363, 80, 72, 3);
    CListDlgTitlePlate plate;
    plate.SetTitle("ABCD", false);
    EXPECT_EQ(plate.GetWidth(), 12 * 4 + 168);
    EXPECT_EQ(plate.GetHeight(), 72);
    ASSERT_NE(plate.GetPlate(), nullptr);
    // The plate has a single phase, so its pieces are used whole. With 216 columns in all, the
    // last is column 79 of the right piece, and the middle is tiled over the 56 between the two
    // caps.
    EXPECT_EQ(At(plate.GetPlate()->GetMemDIB(), 215, 0), Numbered(3, 79, 0));
    EXPECT_TRUE(DrawChanges({0, 0, 216, 72}, [&] { plate.Draw(0, 0, kScreen); }));
}

TEST(ListDlgJinkeiStill, FormationPictures) {
    struct Case {
        int formation;
        std::int32_t picture;
    };
    // The cases stand at both ends of the two runs that have pictures: 0 to 11 start at 983, and
    // 20 to 23 go on at 995. The gap between them, numbers past 23 and negative ones give -1.
    const Case cases[] = {{0, 983},  {11, 994}, {12, -1}, {15, -1}, {19, -1},
                          {20, 995}, {23, 998}, {24, -1}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formation);
        EXPECT_EQ(CListDlgJinkeiStill::FormationPicture(c.formation), c.picture);
    }
}

TEST_F(ListControlsTest, AFormationWithoutAPictureDrawsNotEvenItsFrame) {
    AddNumbered(301, 144, 144, 1);
    AddNumbered(986, 40, 40, 2);
    CJinkeiData none;
    none.SetKind(kKindJinkei);
    none.SetIndex(15);
    CJinkeiData third;
    third.SetKind(kKindJinkei);
    third.SetIndex(3);
    CListDlgJinkeiStill still;
    still.Resize();
    EXPECT_EQ(still.GetWidth(), 144);
    // The frame picture 301 is present, so the unchanged screen comes from the missing formation
    // picture alone.
    still.SetRecord(&none);
    EXPECT_EQ(still.GetPicture(), nullptr);
    EXPECT_FALSE(DrawChanges({100, 100, 244, 244}, [&] { still.Draw(100, 100, kScreen); }));
    // Index 3 leads to picture 983 + 3 = 986, the one added above.
    still.SetRecord(&third);
    ASSERT_NE(still.GetPicture(), nullptr);
    EXPECT_TRUE(DrawChanges({100, 100, 112, 112}, [&] { still.Draw(100, 100, kScreen); }));
    // The same record again keeps its picture; none releases it.
    const CDIB* picture = still.GetPicture();
    still.SetRecord(&third);
    EXPECT_EQ(still.GetPicture(), picture);
    still.SetRecord(nullptr);
    EXPECT_EQ(still.GetPicture(), nullptr);
    EXPECT_EQ(still.GetRecord(), nullptr);
}

TEST_F(ListControlsTest, AStillWithoutItsFrameDrawsNothing) {
    AddNumbered(983, 40, 40, 2);
    CJinkeiData first;
    first.SetKind(kKindJinkei);
    first.SetIndex(0);
    CListDlgJinkeiStill still;
    still.Resize();
    // The reverse of the test before: the formation's picture is found, but frame 301 was not
    // added. Drawing needs both, although GetPicture answers with the first one alone.
    still.SetRecord(&first);
    ASSERT_NE(still.GetPicture(), nullptr);
    EXPECT_FALSE(DrawChanges({100, 100, 244, 244}, [&] { still.Draw(100, 100, kScreen); }));
}

TEST_F(ListControlsTest, FaceStillsTakeTheFrameOfTheirSkin) {
    // The size is set by Resize before there is a record. 88 x 104 is a small face of 64 x 80 with
    // 24 more pixels each way for the frame.
    CListDlgFaceStill still(true);
    still.Resize();
    EXPECT_EQ(still.GetWidth(), 88);
    EXPECT_EQ(still.GetHeight(), 104);
    CJinkeiData notAPerson;
    notAPerson.SetKind(kKindJinkei);
    notAPerson.SetIndex(0);
    still.SetRecord(&notAPerson);
    EXPECT_EQ(still.GetPicture(), nullptr);
}

// A still archive whose still n is (1 + n % 7) x (1 + n / 7), and small
// faces of 64 x 80.
class ListStillTest : public ArchiveTest {
protected:
    ListStillTest() {
        // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(RegisterCommonPictures());
        // The caches outlive a single test. They are emptied before the new archives are written,
        // so no picture of an earlier test is found, and again in the destructor, so that none of
        // these reaches a later one.
        ClearStillCache();
        ClearFaceCaches();
        std::vector<fixtures::ArchivePicture> faces(8, fixtures::FlatPicture(64, 80, 3));
        Write("G_FaceS.qv", fixtures::MakePictureSection(faces));
        std::vector<fixtures::ArchivePalette> palettes;
        std::vector<fixtures::ArchivePicture> pictures;
        for (int n = 0; n < 283; ++n) {
            // The size alone identifies a still, because n % 7 and n / 7 together determine n.
            // Still 76 is 7 x 11, for example.
            palettes.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(n)));
            pictures.push_back(fixtures::FlatPicture(static_cast<std::uint32_t>(1 + n % 7),
                                                     static_cast<std::uint32_t>(1 + n / 7), 5));
        }
        Write("G_Still.qv", fixtures::MakePackArchive(palettes, pictures));
    }
    ~ListStillTest() override {
        ClearStillCache();
        ClearFaceCaches();
    }

    // Item 5 lying somewhere, with the picture number given.
    static void LoadItem(CItemData& item, int pictureNumber) {
        // The picture number travels in one byte of a save record, so a case can use at most 255.
        const std::uint8_t record[CItemData::kSaveRecordSize] = {
            0xFF, 0xFF, 0x00, 0x01, 0, 0, static_cast<std::uint8_t>(pictureNumber), 3, 0xFF, 0xFF};
        CByteCursor cursor(record, sizeof record);
        item.LoadState(cursor, 5);
    }
};

TEST_F(ListStillTest, ItemStillsShowTheStillOfTheItemsPictureNumber) {
    struct Case {
        int pictureNumber;
        int still;
    };
    // The still is 72 plus the picture number, for numbers 0 to 99. 100 is out of range and falls
    // back to still 72 instead of showing nothing.
    for (const Case c : {Case{4, 76}, Case{0, 72}, Case{99, 171}, Case{100, 72}}) {
        SCOPED_TRACE(c.pictureNumber);
        CItemData item;
        LoadItem(item, c.pictureNumber);
        CListDlgItemStill still;
        still.Resize();
        EXPECT_EQ(still.GetWidth(), 144);
        EXPECT_EQ(still.GetHeight(), 144);
        still.SetRecord(&item);
        ASSERT_NE(still.GetPicture(), nullptr);
        EXPECT_EQ(still.GetPicture()->GetWidth(), 1 + c.still % 7);
        EXPECT_EQ(still.GetPicture()->GetHeight(), 1 + c.still / 7);
    }
    CJinkeiData formation;
    formation.SetKind(kKindJinkei);
    formation.SetIndex(3);
    CListDlgItemStill still;
    // A record of another kind gives no picture, even though its index would do as a number.
    still.SetRecord(&formation);
    EXPECT_EQ(still.GetPicture(), nullptr);
}

TEST_F(ListStillTest, StillsShowOnlyRecordsOfTheirOwnKind) {
    AddPicture(986, 8, 40, 40);
    CFixedBuildingData building;
    building.SetKind(kKindFixedBuilding);
    // The indexes are chosen to catch a still that looks at the index and not at the kind:
    // formation 3 has picture 986 and building 12 has a still, so each wrong record would find a
    // picture if its kind were ignored.
    building.SetIndex(3);
    CJinkeiData formation;
    formation.SetKind(kKindJinkei);
    formation.SetIndex(12);
    CTourokuPersonData officer;
    officer.SetKind(kKindTourokuPerson);
    officer.SetIndex(0);
    // The status and the face number are what the empty person below lacks. A registered officer
    // has a kind of its own but still counts as a person for the face still.
    officer.SetStatus(CPersonData::kStatusOfficer);
    officer.SetFace(2);
    CPersonData empty;
    empty.SetKind(kKindPerson);
    empty.SetIndex(4);
    struct Case {
        const char* what;
        CListDlgStill* still;
        const CGameData* record;
        bool picture;
    };
    CListDlgJinkeiStill jinkei;
    CListDlgFixedBuildingStill fixed;
    CListDlgFaceStill face(false);
    const Case cases[] = {
        {"formation still, building 3", &jinkei, &building, false},
        {"building still, formation 12", &fixed, &formation, false},
        {"face still, registered officer", &face, &officer, true},
        {"face still, empty person", &face, &empty, false},
        {"face still, formation", &face, &formation, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.still->SetRecord(c.record);
        EXPECT_EQ(c.still->GetPicture() != nullptr, c.picture);
    }
    // Now each still gets a record of its own kind. Giving the same record again would keep the
    // old picture, but all three last held a different one, so the changed indexes are read.
    // Building 12 shows still 274, which is 1 + 39 = 40 high.
    building.SetIndex(12);
    fixed.SetRecord(&building);
    ASSERT_NE(fixed.GetPicture(), nullptr);
    EXPECT_EQ(fixed.GetPicture()->GetHeight(), 1 + 274 / 7);
    formation.SetIndex(3);
    jinkei.SetRecord(&formation);
    EXPECT_NE(jinkei.GetPicture(), nullptr);
    face.SetRecord(&officer);
    ASSERT_NE(face.GetPicture(), nullptr);
    EXPECT_EQ(face.GetPicture()->GetWidth(), 64);
}

}  // namespace
