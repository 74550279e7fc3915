/*
 * Plays a slide list as a modal dialog: the first slide goes up while the items are made, each
 * frame tick moves one slide on, and the tick after the last slide closes the dialog. There are
 * two ways out. EndShow goes straight to the base class's close, while OnClose obeys the skip
 * switch and records a cancel.
 */
#include "scenes/effects/slide_show_dlg.h"

#include "framework/phased_sprite.h"
#include "framework/visual_object.h"
#include "game/world/files/media_manager_service.h"
#include "platform/window/messages.h"

namespace {

LayoutRecord g_slideShowLayout = FullScreenLayoutRecord(CSlideShowDlg::kLayoutId, "CSlideShowDlg");

}  // namespace

CSlideShowDlg::CSlideShowDlg(const SlideList* list)
    : CKeldDlg(&g_slideShowLayout, 0), list_(list) {}

int CSlideShowDlg::CreateItems() {
    CKeldDlg::CreateItems();
    sprite_ = new CPhasedSprite;
    sprite_->AddRef();
    slideObject_ = new CVisualObject;
    slideObject_->SetSprite(sprite_);
    ShowSlide(0);
    // The position is worked out once, from slide 0, so ShowSlide has to come first; later slides
    // keep this corner whatever their size.
    slideObject_->x_ = (kScreenWidth - sprite_->GetWidth()) / 2;
    slideObject_->y_ = (kScreenHeight - sprite_->GetHeight()) / 2;
    slideObject_->layer_ = 0;
    slideObject_->SetFrame(CVisualObject::kNoFrame);
    GetVisualObjectList()->Add(slideObject_);
    return 1;
}

void CSlideShowDlg::ShowSlide(int index) {
    const Slide slide = list_ != nullptr ? list_->GetSlide(index) : kDefaultSlide;
    sprite_->SetImage(slide.pictureId);
    sprite_->SetDrawFlags(slide.drawFlags);
    sprite_->SetRowCount(1);
    // One sprite serves the whole list, so both branches set the column count and phase; otherwise
    // a strip's cell would carry over into a following whole picture.
    if (slide.cellCount > 1) {
        sprite_->SetColumnCount(slide.cellCount);
        sprite_->SetColumnPhase(slide.cell);
    } else {
        sprite_->SetColumnCount(1);
        sprite_->SetColumnPhase(0);
    }
    SetFramePeriod(slide.durationMs);
    if (slide.voice != -1) {
        platform::Service<IMediaManager>::Get().PlayVoice(slide.voice);
    }
}

void CSlideShowDlg::OnFrame() {
    // With four slides, ticks 1 to 3 show slides 1 to 3 and tick 4 ends the show, so the last
    // slide also gets its full period.
    ++index_;
    const int count = list_ != nullptr ? list_->GetCount() : 0;
    if (index_ >= count) {
        EndShow();
        return;
    }
    BeginUpdate();
    // Invalidated before and after the change, because the old and the new picture may cover
    // different areas.
    slideObject_->Invalidate();
    ShowSlide(index_);
    slideObject_->Invalidate();
    EndUpdate();
}

void CSlideShowDlg::OnClose() {
    if (skipAllowed_ != 0) {
        cancelled_ = 1;
        CKeldDlg::OnClose();
    }
}

platform::LRESULT CSlideShowDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                           platform::LPARAM lParam) {
    if (message == platform::WM_KEYDOWN || message == platform::WM_LBUTTONDOWN) {
        // The input counts as handled even when skipping is off and OnClose does nothing.
        OnClose();
        return 0;
    }
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

int RunSlideShow(const SlideList* list) {
    if (list == nullptr) {
        return 0;
    }
    CSlideShowDlg dialog(list);
    dialog.DoModal();
    return dialog.GetCancelled();
}
