#pragma once
// The view behind the front end's dialogs: two background parts, two
// animated strips, a top and a bottom band, nine figures that the start
// menu and the set-up dialogs place by mode, and an extra figure they show
// or hide. A left release on the view tells the document where (the same
// click notification as the title's).

#include <array>
#include <cstdint>

#include "app/front/startup_dlg.h"
#include "ui/pictures/keld_view.h"

class CMotionVO;
class CVisualObject;

class CStartupView : public CKeldView, public IStartupFigures {
public:
    static constexpr int kFigureCount = 9;
    static constexpr int kFigureModeCount = 9;
    static constexpr int kFigureLayer = 2;
    static constexpr int kExtraFigureLayer = 2;
    static constexpr int kHiddenLayer = -1;
    static constexpr std::int32_t kExtraFigurePicture = 3638;
    // The slots the view registers: the registration faces and the front
    // end's four archives.
    static constexpr std::int32_t kFirstSlot = 3500;
    static constexpr std::int32_t kLastSlot = 3927;

    // Slots 3500-3927, unlocked.
    bool RegisterPictures() override;
    // "G_Start.qv" from palette 0 and picture 3600, "G_LocalS.qv" at
    // palette 50 and picture 3652.
    bool LoadPictures() override;
    // Empties the motion objects and builds the screen: the pictures, the
    // strips and the nine figures (hidden), and the extra figure (hidden).
    int Redraw() override;
    // Empties the motion objects; shown, the dark background is rebuilt.
    void OnActivate(int flag) override;

    void SetFigureMode(int mode) override;
    void SetExtraFigure(int flag) override;

    // The figure objects (null before the screen is built) and the extra
    // figure's object.
    const CMotionVO* GetFigure(int i) const { return figures_[static_cast<std::size_t>(i)]; }
    const CVisualObject* GetExtraFigure() const { return extraFigure_; }

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // The motion objects go with the window, and the view forgets them.
    void OnDestroy() override;

private:
    // The objects of the screen are gone with the motion objects.
    void ForgetObjects();

    std::array<CMotionVO*, kFigureCount> figures_{};
    CVisualObject* extraFigure_ = nullptr;
};

// The palette slot the view registers for picture slot |slot| (3500-3927):
// the registration faces take the face palette, each archive's pictures
// the first palette of its archive.
std::int32_t StartupViewPalette(std::int32_t slot);
