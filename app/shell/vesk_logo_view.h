#pragma once
// The maker's logo: a view showing one picture over the dark background,
// and the process of mode 7 that shows it for two seconds in silence. The
// close confirmation runs the process to completion, so the logo is also
// the last screen before the program ends. The logo cannot be skipped.

#include <cstdint>
#include <functional>

#include "game/flow/process/process.h"
#include "platform/clock.h"
#include "ui/pictures/keld_view.h"

class CVeskLogoView : public CKeldView {
public:
    static constexpr std::int32_t kLogoPicture = 3000;

    // The logo's slot, unlocked.
    bool RegisterPictures() override;
    // "G_VLogo.qv": palettes from slot 0, the picture into the logo's slot.
    bool LoadPictures() override;
    // Empties the motion objects and shows the logo at (0, 0) on layer 0.
    int Redraw() override;
    // Empties the motion objects; shown, the dark background is rebuilt
    // (and with it the logo).
    void OnActivate(int flag) override;
};

class CLogoProcess : public CProcess {
public:
    // How long the logo stays after its view is shown (the fade-in comes on
    // top): until the stopwatch passes this.
    static constexpr std::uint32_t kShowMs = 1999;
    static constexpr std::int32_t kStateShowing = 1002;
    static constexpr std::int32_t kStateDone = 1003;

    // Switches the main frame to the logo view (with its fades); the
    // answer is not checked, as the logo is the last word either way. An
    // empty one switches nothing (a document without a frame).
    using SwitchToLogo = std::function<bool()>;

    // Every sound and the music stop at once. Without a parent the process
    // is a root that a caller runs to completion.
    CLogoProcess(CProcess* parent, SwitchToLogo switchToLogo);

    void Step() override;
    // While the logo shows: the time left until the step that ends it.
    std::uint32_t IdleMs() const override;

    std::int32_t GetState() const { return state_; }

private:
    SwitchToLogo switchToLogo_;
    std::int32_t state_ = kStateStart;
    platform::TickStopwatch shown_;
};
