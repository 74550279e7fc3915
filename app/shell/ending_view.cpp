/*
 * Holds the ending's pictures and turns left button releases into clicks. A release sets a flag,
 * which the epilogue collects through TakeClick, and also goes to the document. The scene keeps
 * bare pointers to objects on this view's motion list, so emptying the list and destroying the
 * view both make the scene forget them.
 */
#include "app/shell/ending_view.h"

#include "app/shell/keld_doc.h"
#include "app/shell/shell_background.h"
#include "game/world/files/media_manager_service.h"
#include "platform/window/messages.h"
#include "ui/pictures/picture_archives.h"

namespace {

// The palette of each slot from 3000 on.
constexpr int kSlotPalettes[CEndingView::kSlotCount] = {
    0, 0, 0, 1, 0, 0, 0, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 9, 5, 5,  5,
    5, 4, 9, 5, 9, 5, 5, 9, 3, 5, 5, 9, 5, 5, 5, 4, 9, 9, 5, 0, 0, 6, 7, 8, 10,
};

}  // namespace

const std::array<PictureRegistration, CEndingView::kSlotCount>& CEndingView::Slots() {
    static const std::array<PictureRegistration, kSlotCount> slots = [] {
        std::array<PictureRegistration, kSlotCount> made{};
        for (int i = 0; i < kSlotCount; ++i) {
            // Index i pairs slot 3000 + i with its palette: i = 3 gives slot 3003 and palette 1, i
            // = 50 gives slot 3050 and palette 10.
            made[static_cast<std::size_t>(i)] = {kFirstSlot + i, kSlotPalettes[i]};
        }
        return made;
    }();
    return slots;
}

int CEndingView::Redraw() {
    EmptyMotionList();
    return 1;
}

bool CEndingView::RegisterPictures() {
    return RegisterPictureSlots(Slots(), false);
}

bool CEndingView::LoadPictures() {
    return LoadPackArchive("G_Ending.qv", 0, kFirstSlot);
}

void CEndingView::OnActivate(int flag) {
    EmptyMotionList();
    if (flag == 1) {
        ShowShellBackground(*this);
    }
}

// Reading clears the flag, so several releases between two asks count as one click.
bool CEndingView::TakeClick() {
    const bool clicked = clicked_;
    clicked_ = false;
    return clicked;
}

platform::LRESULT CEndingView::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                         platform::LPARAM lParam) {
    if (message != platform::WM_LBUTTONUP) {
        return CKeldView::OnMessage(message, wParam, lParam);
    }
    // A playing movie takes the click first, as it takes every message.
    if (platform::Service<IMediaManager>::Get().OnWindowMessage(message, wParam, lParam)) {
        return 1;
    }
    // Reached only when no movie took the release; one that a movie took neither counts as a click
    // nor reaches the document.
    clicked_ = true;
    if (auto* document = dynamic_cast<CKeldDoc*>(GetDocument())) {
        document->DispatchClick(wParam, lParam);
    }
    return 0;
}

void CEndingView::OnDestroy() {
    scene_.Forget();
    CKeldView::OnDestroy();
}

// The two steps belong together: without Forget, a later move or clear in the scene would work on
// objects no longer on the list.
void CEndingView::EmptyMotionList() {
    GetMotionList()->RemoveAll(true);
    scene_.Forget();
}
