// The list dialogs' frame as the dialog builds it from the demo pictures,
// in the game's look and the front end's: its pieces join into one
// bordered panel, with nothing sticking out past the panel's outline; and
// the close and help buttons carry their marks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "game/world/files/scenario_file.h"
#include "tests/framework/bank_fixture.h"
#include "tests/framework/objects_dialog.h"
#include "tests/tools/demo_world/demo_picture_loading.h"
#include "ui/lists/list_dlg_frame.h"

namespace {

class DemoListFrame : public BankTest {
protected:
    DemoListFrame() : previous_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ResetCommonPicturesReady();
    }
    ~DemoListFrame() override {
        ResetCommonPicturesReady();
        SetInstalledDataFolder(previous_);
    }

    // The common pictures, then the front end's archives over them.
    static void LoadBothLooks() {
        BareView view;
        ASSERT_TRUE(ReloadPicturesForView(view));
        for (const demo::FrontEndArchive& archive : demo::kFrontEndArchives) {
            LoadFrontEndArchive(archive);
        }
    }

    std::filesystem::path previous_;
};

// The frame's pieces, the button bar with them, drawn in the dialog's
// order, join into a panel whose outline lies 16 pixels left, right and
// below the frame rectangle and 8 above it: every pixel inside the
// outline is drawn, none outside it (the bar reaches 24 pixels right of
// the rectangle); each row of the panel away from its left and right
// bands is one colour, and so is each column away from its top and bottom
// bands, so no piece shows a seam, a stripe or a block of its own; and
// the rim differs from the inside.
TEST_F(DemoListFrame, ThePiecesJoinIntoOnePanel) {
    LoadBothLooks();
    struct Case {
        const char* what;
        ListFrameRect frame;
        bool alternate;
    };
    const Case cases[] = {
        {"list of nine rows", {144, 163, 880, 605}, false},
        {"narrow list of fifteen rows", {300, 15, 660, 601}, false},
        {"map view", {56, 24, 968, 744}, false},
        {"front end's map view", {56, 30, 968, 738}, true},
        {"front end's list", {144, 163, 880, 605}, true},
    };
    constexpr int kBand = 24;
    constexpr int kAround = 48;
    const DibRect screen{0, 0, 1024, 768};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectsDialog dialog;
        BuildFrame(dialog, c.frame, c.alternate, 348);
        ASSERT_NE(FindListFramePiece(dialog, ListFramePiece::kMainFill), nullptr);
        ASSERT_NE(FindListFramePiece(dialog, ListFramePiece::kButtonBar), nullptr);
        // Drawn over two grounds: a pixel is drawn where both show the same.
        const auto drawOn = [&](std::uint32_t ground) {
            screen_.Fill(ground);
            for (CVisualObject* object : dialog.objects.GetObjects()) {
                object->GetSprite()->Draw(object->x_, object->y_, screen);
            }
            std::vector<std::uint16_t> shown;
            for (int y = 0; y < 768; ++y) {
                for (int x = 0; x < 1024; ++x) {
                    shown.push_back(ScreenAt(x, y));
                }
            }
            return shown;
        };
        const std::vector<std::uint16_t> first = drawOn(0x1234);
        const std::vector<std::uint16_t> second = drawOn(0x4321);
        const auto drawn = [&](int x, int y) {
            const auto at = static_cast<std::size_t>(y * 1024 + x);
            return first[at] == second[at];
        };
        const int left = c.frame.left - 16;
        const int top = c.frame.top - 8;
        const int right = c.frame.right + 16;
        const int bottom = c.frame.bottom + 16;
        int strays = 0;
        int holes = 0;
        for (int y = std::max(top - kAround, 0); y < std::min(bottom + kAround, 768); ++y) {
            for (int x = std::max(left - kAround, 0); x < std::min(right + kAround, 1024); ++x) {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                strays += !inside && drawn(x, y) ? 1 : 0;
                holes += inside && !drawn(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(strays, 0) << "pixels drawn outside the outline";
        EXPECT_EQ(holes, 0) << "pixels left undrawn inside the outline";
        // The rows and columns that show more than one colour.
        std::vector<int> patchyRows;
        for (int y = top; y < bottom; ++y) {
            std::set<std::uint16_t> row;
            for (int x = left + kBand; x < right - kBand; ++x) {
                row.insert(ScreenAt(x, y));
            }
            if (row.size() != 1) {
                patchyRows.push_back(y);
            }
        }
        std::vector<int> patchyColumns;
        for (int x = left; x < right; ++x) {
            std::set<std::uint16_t> column;
            for (int y = top + kBand; y < bottom - kBand; ++y) {
                column.insert(ScreenAt(x, y));
            }
            if (column.size() != 1) {
                patchyColumns.push_back(x);
            }
        }
        EXPECT_EQ(patchyRows, std::vector<int>{});
        EXPECT_EQ(patchyColumns, std::vector<int>{});
        const int middle = (top + bottom) / 2;
        EXPECT_NE(ScreenAt(left, middle), ScreenAt((left + right) / 2, middle));
        EXPECT_NE(ScreenAt(right - 1, middle), ScreenAt((left + right) / 2, middle));
    }
}

// The close and help buttons drawn from their own pictures: the list's,
// in both looks, the progress log's, the start-up dialogs' over the
// start-up view and on a screen of their own, and the dialogs' close box:
// each of their four looks shows a mark that stands out from its plate,
// and close and help show different marks.
TEST_F(DemoListFrame, CloseAndHelpButtonsCarryTheirMarks) {
    LoadBothLooks();
    const int pairs[][2] = {{353, 354}, {3832, 3833}, {305, 306}, {3624, 3623}, {251, 252}};
    for (const auto& pair : pairs) {
        std::set<std::vector<bool>> marks;
        for (const int slot : pair) {
            SCOPED_TRACE(slot);
            const PixelBuffer* picture = GetImageBuffer(slot);
            ASSERT_NE(picture, nullptr);
            const int cell = picture->width / 4;
            for (int look = 0; look < 4; ++look) {
                const std::uint8_t plate = *picture->PixelAddress(look * cell + 2, 2);
                std::vector<bool> ink;
                int inked = 0;
                for (int y = 2; y < picture->height - 2; ++y) {
                    for (int x = look * cell + 2; x < (look + 1) * cell - 2; ++x) {
                        ink.push_back(*picture->PixelAddress(x, y) != plate);
                        inked += ink.back() ? 1 : 0;
                    }
                }
                EXPECT_GE(inked, 12) << "look " << look << " carries no mark";
                if (look == 0) {
                    marks.insert(ink);
                }
            }
        }
        EXPECT_EQ(marks.size(), 2u) << "close and help show the same mark";
    }
}

}  // namespace
