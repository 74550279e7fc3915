#pragma once
// CEndingView: the view under the ending's epilogue. It shows the dark
// background; shown at a view switch it registers and loads the ending's
// pictures (slots 3000-3050 from "G_Ending.qv"), and every left click on it
// goes to the game process as notification 2001 with the point. The
// epilogue's pictures, layers and text lines are its scene.

#include <array>
#include <cstdint>

#include "app/shell/ending_scene.h"
#include "framework/picture_bank.h"
#include "ui/pictures/keld_view.h"

class CEndingView : public CKeldView {
public:
    static constexpr int kFirstSlot = 3000;
    static constexpr int kSlotCount = 51;

    // The slots and their palettes.
    static const std::array<PictureRegistration, kSlotCount>& Slots();

    CEndingView() : scene_(*this) {}

    // Empties the motion objects; 1.
    int Redraw() override;
    bool RegisterPictures() override;
    bool LoadPictures() override;
    // Empties the motion objects; shown, the dark background is rebuilt.
    void OnActivate(int flag) override;

    CEndingScene& GetScene() { return scene_; }
    // Whether the left button was released on the view since the last ask.
    bool TakeClick();

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnDestroy() override;

private:
    void EmptyMotionList();

    CEndingScene scene_;
    bool clicked_ = false;
};
