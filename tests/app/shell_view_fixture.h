#pragma once
// What the shell views' tests share: an application whose document is the
// game's, with a 1024 x 768 back buffer under the dummy video driver, a
// picture bank, a scratch data folder for the views' archives, and the view
// switch done as the main frame does it (hide and tell the old view, reload
// the pictures, start the clock, show and tell the new one).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/keld_doc.h"
#include "framework/back_buffer.h"
#include "framework/dib.h"
#include "framework/game_app.h"
#include "framework/game_frame.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "framework/screen.h"
#include "game/flow/process/process.h"
#include "game/world/files/scenario_file.h"
#include "platform/window/system_window.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/one_view_app.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/keld_view.h"

namespace shelltest {

using ShellApp = OneViewApp<CKeldDoc, CKeldView>;

// The views' dark background in the back buffer's 5-5-5 pixels.
inline constexpr std::uint16_t kDarkPixel = 1 << 10 | 1 << 5 | 1;

// An archive of |count| pictures of |width| x |height|, each flat in index
// (its number + 1), with |palettes| palettes (palette n: GradePalette(n)).
inline std::vector<std::uint8_t> FlatArchive(int palettes, int count, std::uint32_t width,
                                             std::uint32_t height) {
    std::vector<fixtures::ArchivePalette> p;
    for (int i = 0; i < palettes; ++i) {
        p.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(i)));
    }
    std::vector<fixtures::ArchivePicture> pictures;
    for (int i = 0; i < count; ++i) {
        pictures.push_back(
            fixtures::FlatPicture(width, height, static_cast<std::uint8_t>(i % 250 + 1)));
    }
    return fixtures::MakePackArchive(p, pictures);
}

class ShellViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        previousFolder_ = GetInstalledDataFolder();
        SetInstalledDataFolder(data_.path());
        ResetCommonPicturesReady();
        CGameFrame::SetDisplayMode(false, 0, 0, 1024, 768, 16);
        ASSERT_TRUE(app_->InitInstance());
    }
    void TearDown() override {
        app_->ExitInstance();
        app_.reset();
        platform::sys::Shutdown();
        ResetCommonPicturesReady();
        SetInstalledDataFolder(previousFolder_);
    }

    void WriteArchive(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(fixtures::WriteArchiveFile(data_ / name, bytes));
    }

    CKeldDoc* Doc() { return dynamic_cast<CKeldDoc*>(app_->GetDocument()); }

    // Shows a new view of the class in the first pane; the old one is told
    // it is hidden and goes.
    template <typename View>
    View* Show() {
        auto made = std::make_unique<View>();
        View* view = made.get();
        std::unique_ptr<CGameView> old;
        if (!app_->GetMainFrame()->ReplaceFirstPane(std::move(made), old)) {
            ADD_FAILURE() << "the view cannot be made";
            return nullptr;
        }
        if (auto* keld = dynamic_cast<CKeldView*>(old.get())) {
            keld->OnActivate(0);
        }
        // Without the common archives the reload answers false; the view's
        // own pictures are loaded all the same.
        (void)ReloadPicturesForView(*view);
        view->OnInitialUpdate();
        view->OnActivate(1);
        old.reset();
        return view;
    }

    // Draws the whole first pane into the back buffer.
    void DrawAll(CKeldView* view) {
        view->BeginUpdate();
        view->InvalidateAll();
        view->EndUpdate();
    }

    static std::uint16_t PixelAt(int x, int y) {
        const CMemDIB* screen = GetBackBuffer();
        const std::uint8_t* p = screen->GetPixelAddress(x, y);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }

    // The background registered for the first pane.
    CDIB* Background() { return Doc()->GetBackground(CGameDoc::kFirstPaneId); }

    // Puts a small light background in place of the view's, so that a
    // later show can be seen to build its own again.
    void ReplaceBackground() {
        auto* other = new CDIB;
        other->SetColorRect(8, 8, 0x80FFFFFFu);
        other->AddRef();
        Doc()->SetBackground(other, CGameDoc::kFirstPaneId);
    }

    fixtures::ScratchFolder data_;
    CFrameBuffer bank_;
    std::unique_ptr<ShellApp> app_ = std::make_unique<ShellApp>();

private:
    std::filesystem::path previousFolder_;
};

// A parent process that counts the steps its child hands back to it.
class StepCountingParent : public CProcess {
public:
    void Step() override { ++steps; }
    int steps = 0;
};

}  // namespace shelltest
