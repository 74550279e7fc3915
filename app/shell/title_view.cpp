/*
 * Shows the title picture with two animated strips and waits for a click to end it. The process's
 * step calls the switch function it was given and then waits; a left release on the view goes to
 * the document, and a click notification reaching the process moves it to its finishing state. The
 * next step then hands control to the parent. A failed switch takes the same way out, so a missing
 * title cannot hold up the program.
 */
#include "app/shell/title_view.h"

#include <utility>

#include "app/front/front_end_looks.h"
#include "app/shell/keld_doc.h"
#include "app/shell/main_frame.h"
#include "app/shell/shell_background.h"
#include "framework/phased_sprite.h"
#include "game/world/files/media_manager_service.h"
#include "platform/diagnostics.h"
#include "ui/pictures/picture_archives.h"

namespace {

constexpr PictureRegistration kTitleSlots[] = {{CTitleView::kBackground, 0},
                                               {CTitleView::kUpperStrip, 0},
                                               {CTitleView::kLowerStrip, 0},
                                               {CTitleView::kBand, 0}};

struct TitleStrip {
    std::int32_t picture;
    int x;
    int y;
    std::uint32_t flags;
};

constexpr TitleStrip kTitleStrips[] = {{CTitleView::kUpperStrip, 428, 12, 2},
                                       {CTitleView::kLowerStrip, 296, 530, 1}};

}  // namespace

bool CTitleView::RegisterPictures() {
    return RegisterPictureSlots(kTitleSlots, false);
}

bool CTitleView::LoadPictures() {
    return LoadPackArchive("G_Title.qv", 0, kBackground);
}

int CTitleView::Redraw() {
    CMotionVOList* list = GetMotionList();
    // Emptying the list first keeps a repeated redraw from stacking a second set of pictures and
    // strips on the old one.
    list->RemoveAll(true);
    AddPicture(kBackground, 0, 0, 0, 0);
    AddPicture(kBand, 224, 680, 1, 0);
    for (const TitleStrip& strip : kTitleStrips) {
        auto* sprite = new CPhasedSprite;
        // This reference is either handed to the motion object below or released when there is no
        // object, so each path out of the loop body must settle it exactly once.
        sprite->AddRef();
        // A strip whose picture is missing shows nothing.
        static_cast<void>(InitPhasedSprite(sprite, strip.picture, 1, kStripFrames, 0, 0));
        auto* object = new CMotionVO(0, -1);
        if (object == nullptr) {
            // The motion objects' pool is spent: the strip is left out.
            sprite->Release();
            continue;
        }
        object->SetPatternGrid(kStripFrames, 1);
        // The object takes over the reference.
        object->InitSprite(sprite, kStripFrames, 1, strip.x, strip.y);
        object->layer_ = kStripLayer;
        object->userFlags_ = strip.flags;
        object->SetInterval(kStripIntervalMs);
        list->Add(object);
    }
    return 1;
}

// A buffer can exist without pixels, so both are tested.
bool CTitleView::HasPicture() {
    const PixelBuffer* background = GetImageBuffer(kBackground);
    return background != nullptr && background->bits != nullptr;
}

// Without a frame there is nothing to switch, and that counts as success. Otherwise the picture is
// looked at only after the switch has succeeded.
bool CTitleView::ShowOn(CMainFrame* frame) {
    return frame == nullptr || (frame->SwitchView<CTitleView>() && HasPicture());
}

// The list is emptied for every flag, but only flag 1 puts the shell background back.
void CTitleView::OnActivate(int flag) {
    GetMotionList()->RemoveAll(true);
    if (flag == 1) {
        ShowShellBackground(*this);
    }
}

platform::LRESULT CTitleView::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                        platform::LPARAM lParam) {
    if (message != platform::WM_LBUTTONUP) {
        return CKeldView::OnMessage(message, wParam, lParam);
    }
    // The release is consumed even when the document is of another type; the click is then
    // dropped.
    if (auto* document = dynamic_cast<CKeldDoc*>(GetDocument())) {
        document->DispatchClick(wParam, lParam);
    }
    return 0;
}

CTitleProcess::CTitleProcess(CProcess* parent, SwitchToTitle switchToTitle)
    : CProcess(parent), switchToTitle_(std::move(switchToTitle)) {}

void CTitleProcess::Step() {
    switch (state_) {
        case kStateWaiting:
            return;
        case kStateFinish2:
            SetNextProcess(GetParent(), 0);
            return;
        default:
            if (!switchToTitle_()) {
                platform::ReportError("title", "no title picture to show; the title is passed");
                state_ = kStateFinish2;
                return;
            }
            state_ = kStateWaiting;
            return;
    }
}

// Only the waiting state sleeps until input; the others answer 0, so the step that finishes is not
// held back.
std::uint32_t CTitleProcess::IdleMs() const {
    return state_ == kStateWaiting ? kIdleUntilInput : 0;
}

void CTitleProcess::OnNotify(int code, int, int) {
    if (code != CKeldDoc::kClickNotification) {
        return;
    }
    platform::Service<IMediaManager>::Get().PlaySoundOnChannel(0, kClickSound, 0);
    state_ = kStateFinish2;
}
