#include "ui/pictures/keld_view.h"

#include "framework/phased_sprite.h"
#include "framework/screen.h"
#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "game/world/files/media_manager_service.h"
#include "platform/clock.h"
#include "platform/window/system_window.h"

CKeldView::CKeldView() {
    motion_.SetWindow(this);
}

CKeldView::~CKeldView() {
    // Destroyed here, so that this class's own handling of WM_DESTROY runs.
    DestroyWindow();
    motion_.RemoveAll(true);
}

void CKeldView::OnInitialUpdate() {
    SetFramePeriod(kDefaultFramePeriod);
}

std::uint32_t CKeldView::SetFramePeriod(std::uint32_t ms) {
    framePeriod_ = ms;
    nextFrame_ = platform::timeGetTime() + ms;
    if (ms != 0) {
        // The loop's wait ends for the first frame too.
        platform::sys::WakeBy(nextFrame_);
    }
    return nextFrame_;
}

bool CKeldView::FrameTick() {
    if (framePeriod_ == 0) {
        return false;
    }
    const std::uint32_t now = platform::timeGetTime();
    // The whole difference, wrapped: a next frame time still ahead of the
    // clock reads as a negative lateness.
    const std::uint32_t late = now - nextFrame_;
    if (static_cast<std::int32_t>(late) >= 0) {
        const std::uint32_t missed = late / framePeriod_;
        nextFrame_ += framePeriod_ * (missed + 1);
        BeginUpdate();
        OnFrame(missed);
        EndUpdate();
        // Noted now, while the view is shown: a switch asks after it.
        static_cast<void>(HasShownPicture());
    }
    // The loop that ticks the view sleeps until then, unless input comes.
    platform::sys::WakeBy(nextFrame_);
    return true;
}

std::uint32_t CKeldView::MsToNextFrame() const {
    const auto ahead = static_cast<std::int32_t>(nextFrame_ - platform::timeGetTime());
    return framePeriod_ != 0 && ahead > 0 ? static_cast<std::uint32_t>(ahead) : 0;
}

bool CKeldView::HasShownPicture() {
    if (!shownPicture_) {
        const CVisualObjectList* list = GetVisualObjectList();
        shownPicture_ =
            GetBackground() != nullptr || (list != nullptr && !list->GetObjects().empty());
    }
    return shownPicture_;
}

void CKeldView::OnFrame(std::uint32_t) {
    if (GetFadeState() != kFadeNone) {
        StepFade();
    } else {
        motion_.Animate();
    }
}

CVisualObject* CKeldView::AddPicture(std::int32_t pictureId, int x, int y, int layer,
                                     std::uint32_t flags) {
    auto* sprite = new CSprite;
    sprite->AddRef();
    sprite->SetImage(pictureId);
    sprite->SetDrawFlags(flags);
    auto* object = new CVisualObject;
    object->SetSprite(sprite);
    object->x_ = x;
    object->y_ = y;
    object->layer_ = layer;
    motion_.Add(object);
    return object;
}

platform::LRESULT CKeldView::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
    if (platform::Service<IMediaManager>::Get().OnWindowMessage(message, wParam, lParam)) {
        return 1;
    }
    return CGameView::OnMessage(message, wParam, lParam);
}

void CKeldView::OnDestroy() {
    framePeriod_ = 0;
    motion_.RemoveAll(true);
    CGameView::OnDestroy();
}

bool InitPhasedSprite(CPhasedSprite* sprite, std::int32_t pictureId, int rows, int columns,
                      int rowPhase, int columnPhase) {
    if (sprite == nullptr || !sprite->SetImage(pictureId)) {
        return false;
    }
    sprite->SetRowCount(rows);
    sprite->SetColumnCount(columns);
    sprite->SetRowPhase(rowPhase);
    sprite->SetColumnPhase(columnPhase);
    return true;
}

bool SetPhasedSpriteImages(CPhasedSprite2* sprite, const std::int32_t* images, int count) {
    if (sprite == nullptr || images == nullptr) {
        return false;
    }
    return sprite->SetImageList(count, images);
}

namespace {

bool WaitFade(CKeldView* view, int kind, int until) {
    if (view == nullptr || StartFade(kind) == 0) {
        return false;
    }
    while (GetFadeState() != until) {
        if (!view->FrameTick()) {
            StepFade();
            continue;
        }
        // The frame that ends the fade ends the wait: no sleep after it.
        if (GetFadeState() == until) {
            break;
        }
        // Nothing is pumped while the screen fades: asleep until the next
        // frame steps it.
        if (const std::uint32_t ms = view->MsToNextFrame(); ms != 0) {
            platform::Sleep(ms);
        }
    }
    return true;
}

}  // namespace

bool WaitFadeOut(CKeldView* view) {
    return WaitFade(view, kFadeOut, kFadeDark);
}

bool WaitFadeIn(CKeldView* view) {
    return WaitFade(view, kFadeIn, kFadeNone);
}
