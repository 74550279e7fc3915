// The registration hub and the face chooser under SDL's dummy driver: the
// hub's buttons by the officers in use, its results (change with Shift and
// Control), its count line and hover help; the chooser's start by its
// argument, its paging with wrap-around, the used faces, its results and
// the registration faces of the demo data on the screen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/front/make_new_main_dlg.h"
#include "app/front/select_kao_dlg.h"
#include "framework/back_buffer.h"
#include "framework/picture_bank.h"
#include "framework/visual_object_list.h"
#include "game/world/files/scenario_file.h"
#include "tests/app/registration_fixture.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/face_cache.h"

namespace {

using registrationtest::RegistrationTest;
using registrationtest::ShownMessage;

// Adds nothing to RegistrationTest except a suite name. The helpers used below (Officer,
// AddNumbered, Command, ResetWorld and the reset of the registered persons) come in through that
// base.
class RegistrationHub : public RegistrationTest {};

// Reads the three state-dependent buttons straight after Create. Officers 664 and 665 alone open
// only delete, while one officer from 900 on also opens change and export. With 665 and 900
// together the count is 2, so officers that cannot be changed are still counted.
TEST_F(RegistrationHub, ChangeDeleteAndExportFollowTheOfficersInUse) {
    struct Case {
        std::vector<int> keys;
        bool change, remove, exportOne;
        const char* count;
    };
    const Case cases[] = {
        {{}, false, false, false, "    0"},
        {{664, 665}, false, true, false, "    2"},
        {{665, 900}, true, true, true, "    2"},
        {{901}, true, true, true, "    1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The fixture is set up once for the whole test, so officers of the previous row must be
        // cleared here. Otherwise the fourth row would still count the two officers of the third.
        ResetTourokuPersons();
        ResetWorld();
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            // The first argument runs 0, 7, 14, so the officers do not stand side by side. The hub
            // therefore has to find them by key and not by counting from the start.
            Officer(static_cast<int>(i) * 7, c.keys[i]);
        }
        CMakeNewMainDlg dialog;
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_NE(dialog.IsItemEnabled(CMakeNewMainDlg::kCreate), 0);
        EXPECT_EQ(dialog.IsItemEnabled(CMakeNewMainDlg::kChange) != 0, c.change);
        EXPECT_EQ(dialog.IsItemEnabled(CMakeNewMainDlg::kDelete) != 0, c.remove);
        // Comparing with 0 first turns the int answer into a bool, so any non-zero answer counts
        // as enabled.
        EXPECT_EQ(dialog.IsItemEnabled(CMakeNewMainDlg::kExport) != 0, c.exportOne);
        // 已登錄武將數 %5d/100
        EXPECT_EQ(dialog.GetCountText(),
                  std::string("\xa4w\xb5n\xbf\xfd\xaaZ\xb1N\xbc\xc6 ") + c.count + "/100");
    }
}

// The emblem turns through the eight cells of its strip, showing one at a
// time.
TEST_F(RegistrationHub, TheEmblemShowsOneCellOfItsStrip) {
    // The strip is 8 x 40 = 320 pixels wide and 48 high, so an object showing the whole of it
    // would fail the width check of 40 below.
    AddNumbered(CMakeNewMainDlg::kEmblemPicture, 8 * 40, 48, 3);
    CMakeNewMainDlg dialog;
    ASSERT_NE(dialog.Create(), 0);
    int shown = 0;
    for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        // Objects without a sprite are allowed in the list, so the pointer is tested before its
        // picture id is asked.
        if (object->GetSprite() != nullptr &&
            object->GetSprite()->GetPictureId() == CMakeNewMainDlg::kEmblemPicture) {
            DibRect rect{};
            object->GetRect(&rect);
            EXPECT_EQ(rect.right - rect.left, 40);
            EXPECT_EQ(rect.bottom - rect.top, 48);
            ++shown;
        }
    }
    // Guards the loop as well: with no emblem in the list, the size checks above would not run at
    // all.
    EXPECT_EQ(shown, 1);
}

// A button answers its id less 1000. The exception is change (1001), which answers 8 when Shift
// and Control are held together; one of the two keys alone still gives 1, and delete (1002)
// ignores both.
TEST_F(RegistrationHub, EachButtonAnswersItsIndexAndChangeWithShiftAndControlShifts) {
    // Officer 900 is needed to enable change, delete and export; on an empty world those three are
    // disabled.
    Officer(0, 900);
    struct Case {
        int id;
        SDL_Keymod mods;
        int result;
    };
    // The combined rows mix left and right keys on purpose: left Shift with right Control must
    // count as both held.
    const Case cases[] = {
        {1000, KMOD_NONE, 0},
        {1001, KMOD_NONE, 1},
        {1001, KMOD_LSHIFT, 1},
        {1001, KMOD_LCTRL, 1},
        {1001, static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_RCTRL), 8},
        {1002, static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_LCTRL), 2},
        {1003, KMOD_NONE, 3},
        {1004, KMOD_NONE, 4},
        {1005, KMOD_NONE, 5},
        {1006, KMOD_NONE, 6},
        {1007, KMOD_NONE, 7},
        {CStartupDlg::kCloseId, KMOD_NONE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(static_cast<int>(c.mods));
        // The step has to be queued before RunRegistrationHub, which returns only once the dialog
        // has ended. The modifier state is set inside the step, directly before the command that
        // reads it.
        modalsteps::Push<CMakeNewMainDlg>([c](CMakeNewMainDlg& d) {
            SDL_SetModState(c.mods);
            Command(d, c.id);
        });
        EXPECT_EQ(RunRegistrationHub(), c.result);
        // SDL keeps the modifier state globally, so it is cleared before the next row and before
        // later tests.
        SDL_SetModState(KMOD_NONE);
    }
    // OnClose answers 7, the same as button 1007, whereas the close id in the table answers -1.
    // Callers can tell the two ways out apart.
    modalsteps::Push<CMakeNewMainDlg>([](CMakeNewMainDlg& d) { d.OnClose(); });
    EXPECT_EQ(RunRegistrationHub(), 7) << "cancel returns";
}

TEST_F(RegistrationHub, HoverHelpExplainsEachButtonByItsState) {
    // With 664 as the only officer, delete is enabled while change and export are not, so one
    // dialog shows both kinds of help text.
    Officer(0, 664);
    CMakeNewMainDlg dialog;
    ASSERT_NE(dialog.Create(), 0);
    struct Case {
        int id;
        int message;  // mod 100
    };
    // 1001 and 1003 disabled.
    const Case cases[] = {{1000, 19}, {1001, 20}, {1002, 23}, {1003, 22}, {1004, 25},
                          {1005, 26}, {1006, 17}, {1007, 17}, {-1, 17}};
    // A reference to the dialog's own line: it is read again after each hover call and shows the
    // current text.
    const CKeldExplanationItem& line = dialog.GetExplanation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        dialog.ShowHoverExplanation(c.id);
        EXPECT_EQ(ShownMessage(line), c.message);
    }
    // The pointer over "刪除登錄武將", then over the empty screen.
    VwSendMessage(dialog.GetSafeHwnd(), platform::WM_MOUSEMOVE, 0, platform::MakeLParam(200, 280));
    EXPECT_EQ(ShownMessage(line), 23);
    VwSendMessage(dialog.GetSafeHwnd(), platform::WM_MOUSEMOVE, 0, platform::MakeLParam(700, 500));
    EXPECT_EQ(ShownMessage(line), 17);
}

// ---- Face chooser -----------------------------------------------------------------

class FaceChooser : public RegistrationTest {
protected:
    // The start-up view's slots of the registration faces.
    void RegisterFaceSlots() {
        // Picture ids run up from kRegistrationFaceSlot by face index, which lets Page turn an id
        // back into an index by subtraction.
        for (int k = 0; k < kRegistrationFaceCount; ++k) {
            ASSERT_NE(AddPicture(kRegistrationFaceSlot + k, 8, 64, 80), nullptr);
        }
    }
    void TearDown() override {
        // A chooser left open would carry its page into the next test.
        if (IsFaceChooserOpen()) {
            // This dialog is not created. It is built only so that its OnClose can end the visit,
            // and it must do so before the base tears down the fixture.
            CSelectKaoDlg closing(1);
            closing.OnClose();
        }
        RegistrationTest::TearDown();
    }

    // The face slot cell |i| shows.
    static std::int32_t CellPicture(CSelectKaoDlg& dialog, int i) {
        // Cells lie in rows of eight, 104 pixels apart across and 128 down. Cell 13 is column 5 of
        // row 1, so x = 116 + 5 x 104 = 636 and y = 120 + 128 = 248.
        const int x = 116 + i % 8 * 104;
        const int y = 120 + i / 8 * 128;
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            // The layer is part of the match, so an object of another layer at the same corner is
            // not taken for the portrait.
            if (object->x_ == x && object->y_ == y && object->layer_ == 1) {
                return object->GetSprite()->GetPictureId();
            }
        }
        // No portrait in the cell. Page then yields a negative index, which cannot equal a value
        // from Run, so the comparison fails instead of passing unnoticed.
        return -1;
    }
    // The face indices of the 32 cells.
    static std::vector<int> Page(CSelectKaoDlg& dialog) {
        std::vector<int> page;
        for (int i = 0; i < CSelectKaoDlg::kCells; ++i) {
            page.push_back(CellPicture(dialog, i) - kRegistrationFaceSlot);
        }
        return page;
    }
    static std::vector<int> Run(int first) {
        std::vector<int> page;
        for (int i = 0; i < CSelectKaoDlg::kCells; ++i) {
            // The expected page wraps after face 99: Run(90) is 90 to 99 followed by 0 to 21, 32
            // entries in all.
            page.push_back((first + i) % 100);
        }
        return page;
    }
};

TEST_F(FaceChooser, AVisitStartsAtTheFirstFaceOrAtSeventyAndPagesWrap) {
    RegisterFaceSlots();
    struct Case {
        int argument;
        int presses;
        int command;
        int first;
    };
    // Turning back wraps as well: 0 - 32 = -32 becomes 68, and a second press gives 36.
    const Case cases[] = {
        {1, 0, 0, 0},
        {0, 0, 0, 70},
        // 70 + 10 x 32 = 390: the page from 90, then wrapping past 99.
        {0, 10, CSelectKaoDlg::kNextPage, 90},
        {0, 11, CSelectKaoDlg::kNextPage, 22},
        {1, 1, CSelectKaoDlg::kPreviousPage, 68},
        {1, 2, CSelectKaoDlg::kPreviousPage, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        {
            // The dialog lives in an inner block, so the check that the visit is over runs after
            // its destructor.
            CSelectKaoDlg dialog(c.argument);
            ASSERT_NE(dialog.Create(), 0);
            EXPECT_TRUE(IsFaceChooserOpen());
            for (int i = 0; i < c.presses; ++i) {
                Command(dialog, c.command);
            }
            EXPECT_EQ(GetFaceChooserPageStart(), c.first);
            EXPECT_EQ(Page(dialog), Run(c.first));
            // Stop ends the visit. Without it the next row would go on from this page and its own
            // argument would be ignored.
            Command(dialog, CSelectKaoDlg::kStop);
            EXPECT_EQ(dialog.GetResult(), CSelectKaoDlg::kStopped);
        }
        EXPECT_FALSE(IsFaceChooserOpen());
    }
}

// The answer is the face index, not the cell: after one page from 70 the page starts at 102 - 100
// = 2, so cell 31 answers 33. Stop answers 100, one past the last index.
TEST_F(FaceChooser, APickAnswersItsFaceIndexAndStopAnswersOneHundred) {
    struct Case {
        int argument;
        int pages;
        int id;
        int result;
    };
    const Case cases[] = {
        {1, 0, 1000, 0},
        {1, 0, 1031, 31},
        {0, 0, 1005, 75},
        {0, 1, 1031, 33},
        {1, 0, CSelectKaoDlg::kStop, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Page turns are queued ahead of the pick, one step each, because steps run in the order
        // they were pushed.
        for (int i = 0; i < c.pages; ++i) {
            modalsteps::Push<CSelectKaoDlg>(
                [](CSelectKaoDlg& d) { Command(d, CSelectKaoDlg::kNextPage); });
        }
        modalsteps::Push<CSelectKaoDlg>([c](CSelectKaoDlg& d) { Command(d, c.id); });
        EXPECT_EQ(RunFaceChooser(c.argument), c.result);
        EXPECT_FALSE(IsFaceChooserOpen());
    }
}

// Unlike a pick or stop, the close id answers -1 and leaves the visit open, and with it the page
// reached.
TEST_F(FaceChooser, ThePageOutlivesARunClosedAnotherWay) {
    modalsteps::Push<CSelectKaoDlg>([](CSelectKaoDlg& d) { Command(d, CSelectKaoDlg::kNextPage); });
    modalsteps::Push<CSelectKaoDlg>([](CSelectKaoDlg& d) { Command(d, CStartupDlg::kCloseId); });
    EXPECT_EQ(RunFaceChooser(1), -1);
    EXPECT_TRUE(IsFaceChooserOpen());
    // The argument of the next run is not asked: the page goes on at 32.
    modalsteps::Push<CSelectKaoDlg>([](CSelectKaoDlg& d) { Command(d, 1000); });
    // A fresh visit with argument 0 would start at 70 and cell 0 would answer 70, so 32 shows that
    // the kept page was used. This pick then ends the visit.
    EXPECT_EQ(RunFaceChooser(0), 32);
    EXPECT_FALSE(IsFaceChooserOpen());
}

TEST_F(FaceChooser, AUsedFaceShowsItsOfficersNameAndCannotBePicked) {
    // Face number 686 + k is face index k, so these officers take cells 5, 6 and 7 of the first
    // page. 685 lies just below the range and must mark no cell.
    Officer(3, 900, 686 + 5, "ab", "cd");
    Officer(4, 901, 686 + 6, "\xb1i", "\xa4T");  // 張三: 4 bytes as well
    Officer(5, 902, 686 + 7, "x", "");
    Officer(6, 903, 685);  // not a registration face
    CSelectKaoDlg dialog(1);
    ASSERT_NE(dialog.Create(), 0);
    struct Case {
        int cell;
        bool used;
        std::size_t glyphs;
        int captionX;
    };
    // Caption x follows (64 - 8 x bytes) / 2 + 32, counted in bytes and not in glyphs. Four bytes
    // give 16 + 32 = 48 for both "abcd" and the two-glyph name; one byte gives 28 + 32 = 60; an
    // empty caption gives 64.
    const Case cases[] = {
        {5, true, 4, 48},  {6, true, 2, 48},  {7, true, 1, (64 - 8) / 2 + 32},
        {0, false, 0, 64}, {8, false, 0, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const int id = CSelectKaoDlg::kFirstFaceButton + c.cell;
        EXPECT_EQ(dialog.GetUser(c.cell) != nullptr, c.used);
        EXPECT_EQ(dialog.IsItemEnabled(id) == 0, c.used);
        const CKeldTextBtn& button = dialog.GetFaceButton(c.cell);
        // A cell may have no caption object at all, which counts as zero glyphs here.
        EXPECT_EQ(button.GetCaption() != nullptr ? button.GetCaption()->GetRuns().size() : 0u,
                  c.glyphs);
        EXPECT_EQ(button.GetCaptionX(), c.captionX);
        EXPECT_EQ(button.GetCaptionY(), 112);
        dialog.ShowHoverExplanation(id);
        EXPECT_EQ(ShownMessage(dialog.GetExplanation()), c.used ? 86 : 32);
    }
    dialog.ShowHoverExplanation(CSelectKaoDlg::kNextPage);
    EXPECT_EQ(ShownMessage(dialog.GetExplanation()), 32);
    // The used face cannot be chosen; a free one can.
    EXPECT_EQ(dialog.GetUser(-1), nullptr);
    // Four pages on, the start is 4 x 32 = 128, which wraps to 28.
    Command(dialog, CSelectKaoDlg::kNextPage);
    Command(dialog, CSelectKaoDlg::kNextPage);
    Command(dialog, CSelectKaoDlg::kNextPage);
    Command(dialog, CSelectKaoDlg::kNextPage);
    // Page 28: face 5 is in cell 77.
    EXPECT_EQ(GetFaceChooserPageStart(), 28);
    // Cell 5 now shows face 33, which no officer has. The button that was disabled on the first
    // page must be enabled again, so the state follows the face and not the cell.
    EXPECT_NE(dialog.IsItemEnabled(CSelectKaoDlg::kFirstFaceButton + 5), 0);
    Command(dialog, CSelectKaoDlg::kStop);
}

// The 32 cells over the demo data show the generator's small portraits of
// faces 686 to 717, each as the face cache loads the same face.
TEST_F(FaceChooser, OverTheDemoDataTheFirstPageShowsTheRegistrationPortraits) {
    // Kept so that the folder can be put back at the end; it is global and later tests read it.
    const std::filesystem::path previous = GetInstalledDataFolder();
    SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    ASSERT_TRUE(RegisterCommonPictures());
    ASSERT_TRUE(PreloadCommonArchives());
    // Portraits cached by an earlier test are dropped, so that both drawings compared below come
    // from the demo data.
    ClearFaceCaches();
    // The start-up view's slots for the registration faces, in the faces'
    // palette.
    const int facePalette = CommonPictureTable()[kFirstFaceSlot].paletteNumber;
    for (int k = 0; k < kRegistrationFaceCount; ++k) {
        ASSERT_NE(RegisterImage({kRegistrationFaceSlot + k, facePalette}, false), nullptr);
    }
    {
        // The block destroys the dialog before the pictures its cells show are unregistered.
        CSelectKaoDlg dialog(1);
        ASSERT_NE(dialog.Create(), 0);
        CMemDIB& screen = *GetBackBuffer();
        const auto at = [&](int x, int y) {
            std::uint16_t pixel = 0;
            // Copies the pixel's two bytes out of the buffer, which needs no cast of the address
            // to a 16-bit pointer.
            std::memcpy(&pixel, screen.GetPixelAddress(x, y), sizeof(pixel));
            return pixel;
        };
        std::vector<std::uint16_t> shown;
        std::uint16_t previousGround = 0xFFFF;
        for (int i = 0; i < CSelectKaoDlg::kCells; ++i) {
            const int x = 116 + i % 8 * 104;
            const int y = 120 + i / 8 * 128;
            // The whole screen is drawn anew for each cell, because the comparison below paints
            // over the cell it has just checked.
            dialog.BeginUpdate();
            dialog.InvalidateAll();
            dialog.EndUpdate();
            // The portrait's ground at its corner, and its middle.
            shown = {at(x + 1, y + 1), at(x + 32, y + 40)};
            // Wipes the portrait just sampled, so the second pair of samples can come only from
            // the face drawn alone.
            screen.FillRect16(x, y, kSmallFaceWidth, kSmallFaceHeight, 0x80000000u);
            const std::unique_ptr<CFaceDIB> alone = CreateSmallFaceDIB(686 + i, 0);
            ASSERT_NE(alone, nullptr) << i;
            alone->Draw(x, y, {x, y, x + kSmallFaceWidth, y + kSmallFaceHeight});
            EXPECT_EQ(shown, (std::vector<std::uint16_t>{at(x + 1, y + 1), at(x + 32, y + 40)}))
                << "face " << 686 + i;
            // Compares with the cell before it only. It catches a chooser, or a cache, that gives
            // neighbouring cells one and the same portrait.
            EXPECT_NE(shown[0], previousGround) << "each face has a ground of its own";
            previousGround = shown[0];
        }
        Command(dialog, CSelectKaoDlg::kStop);
    }
    for (int k = 0; k < kRegistrationFaceCount; ++k) {
        UnregisterImage(kRegistrationFaceSlot + k);
    }
    ClearFaceCaches();
    SetInstalledDataFolder(previous);
}

}  // namespace
