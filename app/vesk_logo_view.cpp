/*
 * Draws a single logo picture after emptying the view's motion list, and separately runs a timed
 * process that hands over to its parent. The process silences sound and music when built, calls
 * its callback on the first step, waits out the show time, then requests the parent on that and
 * later steps.
 */
#include "app/vesk_logo_view.h"

#include <utility>

#include "app/app_shared.h"
#include "app/shell_background.h"
#include "game/world/media_manager_service.h"
#include "ui/picture_archives.h"

namespace {

constexpr PictureRegistration kLogoSlots[] = {{CVeskLogoView::kLogoPicture, 0}};

}  // namespace

bool CVeskLogoView::RegisterPictures() {
    return RegisterPictureSlots(kLogoSlots, false);
}

bool CVeskLogoView::LoadPictures() {
    return LoadPackArchive("G_VLogo.qv", 0, kLogoPicture);
}

int CVeskLogoView::Redraw() {
    GetMotionList()->RemoveAll(true);
    AddPicture(kLogoPicture, 0, 0, 0, 0);
    return 1;
}

void CVeskLogoView::OnActivate(int flag) {
    GetMotionList()->RemoveAll(true);
    if (flag == 1) {
        ShowShellBackground(*this);
    }
}

CLogoProcess::CLogoProcess(CProcess* parent, SwitchToLogo switchToLogo)
    : CProcess(parent), switchToLogo_(std::move(switchToLogo)) {
    IMediaManager& media = platform::Service<IMediaManager>::Get();
    media.StopAllSounds();
    media.StopBgm(kMusicFadeSteps, 0);
}

std::uint32_t CLogoProcess::IdleMs() const {
    if (state_ != kStateShowing) {
        return 0;
    }
    const std::uint32_t elapsed = shown_.Elapsed();
    // Step needs elapsed to exceed kShowMs, hence the extra 1: at elapsed equal to kShowMs this
    // still asks for 1 ms, and 0 comes just when Step can move on.
    return elapsed > kShowMs ? 0 : kShowMs + 1 - elapsed;
}

void CLogoProcess::Step() {
    switch (state_) {
        case kStateShowing:
            if (shown_.Elapsed() > kShowMs) {
                state_ = kStateDone;
            }
            return;
        case kStateDone:
            state_ = kStateFinish2;
            SetNextProcess(GetParent(), 0);
            return;
        case kStateFinish2:
            SetNextProcess(GetParent(), 0);
            return;
        default:
            if (switchToLogo_) {
                switchToLogo_();
            }
            state_ = kStateShowing;
            // The clock starts after the callback, so time spent switching does not shorten the
            // showing.
            shown_.Start();
            return;
    }
}
