// The zoom-in scene over the demo's pictures, as the player would see it:
// the darkened field with its figures in the back buffer, and the windows
// it hid shown again when it ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "framework/mem_dib.h"
#include "framework/screen.h"
#include "framework/virtual_window.h"
#include "game/world/files/scenario_file.h"
#include "platform/window/messages.h"
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"
#include "tests/scenes/zoom_in_dlg_fixture.h"

namespace {

std::uint16_t Pixel(const CMemDIB* dib, int x, int y) {
    const std::uint8_t* p = dib != nullptr ? dib->GetPixelAddress(x, y) : nullptr;
    return p != nullptr ? static_cast<std::uint16_t>(p[0] | p[1] << 8) : 0xFFFF;
}

TEST_F(ZoomInDlgTest, OverTheDemoPicturesTheFieldIsDarkenedWithItsFiguresAndHiddenWindowsReturn) {
    SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    // A bright screen behind the scene.
    GetBackBuffer()->Fill(0x80F0F0F0u);
    const platform::Hwnd other =
        VwCreateWindowEx(0, "DefaultClass", nullptr, platform::WS_CHILD | platform::WS_VISIBLE, 0,
                         0, 10, 10, VwGetMainWindow(), 0, 0, 0);
    ASSERT_NE(other, 0u);
    ASSERT_TRUE(VwIsWindowVisible(other));

    zoomintest::FakeRecords records(
        {zoomintest::SceneRecord::Notify(13), zoomintest::SceneRecord::Notify(18)});
    ZoomInSceneParams params = Params(0, 2, 17, ZoomInSceneParams::kSuccess);
    params.records = &records;
    auto dialog = std::make_unique<zoomintest::Probe>(params);
    dialog->pressAtClose = false;
    std::uint16_t before = 0;
    bool hiddenMeanwhile = false;
    bool sampled = false;
    int figuresSeen = 0;
    int figuresChecked = 0;
    std::uint16_t field = 0;
    std::uint16_t shown = 0;
    dialog->onFrame = [&](zoomintest::Probe& d) {
        if (d.GetPhase() == CZoomInDlg::kDarken && before == 0) {
            before = Pixel(d.GetBackgroundPicture(), 1000, 400);
            hiddenMeanwhile = !VwIsWindowVisible(other);
        }
        const std::uint32_t setUp = d.PhaseTime(CZoomInDlg::kSetUp);
        if (sampled || setUp == 0 || platform::timeGetTime() - setUp < 1500) {
            return;
        }
        sampled = true;
        field = Pixel(d.GetBackgroundPicture(), 1000, 400);
        shown = Pixel(GetBackBuffer(), 1000, 400);
        for (const ZoomInFigureLink* l = d.GetDefenders().get(); l != nullptr; l = l->next.get()) {
            const CZoomInUnitMotionVO& f = *l->figure;
            const int x = f.x_ + f.GetSprite()->GetWidth() / 2;
            const int y = f.y_ + f.GetSprite()->GetHeight() / 2;
            ++figuresChecked;
            if (Pixel(GetBackBuffer(), x, y) != Pixel(d.GetBackgroundPicture(), x, y)) {
                ++figuresSeen;
            }
        }
    };
    dialog->DoModal();
    EXPECT_FALSE(VwIsWindowVisible(other));
    dialog.reset();
    ASSERT_TRUE(sampled);
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(VwIsWindowVisible(other));
    // The field outside the pieces is the screen darkened, and the back
    // buffer shows it with the cover gone.
    EXPECT_NE(field, before);
    EXPECT_LT(field & 0x1F, before & 0x1F);
    EXPECT_EQ(shown, field);
    // The defenders stand over the field.
    EXPECT_EQ(figuresChecked, 45);
    EXPECT_GT(figuresSeen, 40);
    VwDestroyWindow(other);
}

}  // namespace
