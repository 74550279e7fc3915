/*
 * Drives the epilogue's scene from outside the view: a drawing call looks the view up afresh,
 * changes its scene inside a view update and then pumps the window's messages, or leaves the
 * pumping to the close of an open bracket. The pump is also where a quit is noticed; quitting_
 * once set stays set, and clicks and officer picks then answer without waiting. Sound and music
 * calls go straight to the media service and need no view.
 */
#include "app/shell/ending_screen.h"

#include "app/shell/ending_view.h"
#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/virtual_window.h"
#include "game/messages/message_engine.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/forces/data_dialogs.h"
#include "game/world/records/data_list.h"
#include "game/world/records/person_data.h"
#include "ui/pictures/still_pictures.h"

namespace {

constexpr int kMusicRepeat = 1;

}  // namespace

// Looked up on each call and never kept, as the first pane may hold another view by the next one;
// the cast then yields null.
CEndingView* CEndingScreen::View() const {
    CGameApp* app = GetTheApp();
    CGameDoc* document = app != nullptr ? app->GetDocument() : nullptr;
    if (document == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CEndingView*>(document->GetViewById(CGameDoc::kFirstPaneId));
}

// depth_ decides who pumps. With BeginUpdate, PlacePicture, MovePicture, EndUpdate, depth_ is 1
// during both changes, so neither pumps, and the single pump comes when EndUpdate brings it back
// to 0.
template <typename ChangeFn>
void CEndingScreen::Change(ChangeFn change) {
    CEndingView* view = View();
    if (view == nullptr) {
        return;
    }
    view->BeginUpdate();
    change(view->GetScene());
    view->EndUpdate();
    if (depth_ == 0) {
        Pump();
    }
}

void CEndingScreen::PlacePicture(int picture, int x, int y, bool outcome) {
    Change([&](CEndingScene& scene) { scene.PlacePicture(picture, x, y, outcome); });
}

void CEndingScreen::PlaceEventStill(int still, int x, int y) {
    if (View() == nullptr) {
        return;
    }
    // A code without a still answers a slot that is none of the stills'.
    const int slot = GetEventStillSlot(still);
    // Placed as an outcome picture, so ClearOutcomePictures takes the still away with the others.
    if (slot >= kFirstStillSlot) {
        PlacePicture(slot, x, y, true);
    }
}

void CEndingScreen::MovePicture(int picture, int x, int y) {
    Change([&](CEndingScene& scene) { scene.MovePicture(picture, x, y); });
}

void CEndingScreen::SetBlend(int picture, int blendWord) {
    Change([&](CEndingScene& scene) { scene.SetBlend(picture, blendWord); });
}

void CEndingScreen::ClearOutcomePictures() {
    Change([](CEndingScene& scene) { scene.ClearOutcomePictures(); });
}

void CEndingScreen::ClearPictures() {
    Change([](CEndingScene& scene) { scene.ClearPictures(); });
}

void CEndingScreen::PlaceLayer(int layer, int picture, int x, int y, int secondX) {
    Change([&](CEndingScene& scene) { scene.PlaceLayer(layer, picture, x, y, secondX); });
}

void CEndingScreen::MoveLayer(int layer, int x, int secondX) {
    Change([&](CEndingScene& scene) { scene.MoveLayer(layer, x, secondX); });
}

void CEndingScreen::ClearLayers() {
    Change([](CEndingScene& scene) { scene.ClearLayers(); });
}

void CEndingScreen::BeginUpdate() {
    if (CEndingView* view = View()) {
        view->BeginUpdate();
        ++depth_;
    }
}

void CEndingScreen::EndUpdate() {
    CEndingView* view = View();
    // An end with no bracket open is ignored, which keeps depth_ from falling below 0.
    if (view == nullptr || depth_ == 0) {
        return;
    }
    --depth_;
    view->EndUpdate();
    if (depth_ == 0) {
        Pump();
    }
}

void CEndingScreen::SetTextLines(const std::array<std::string, 3>& lines) {
    Change([&](CEndingScene& scene) { scene.SetTextLines(lines); });
}

void CEndingScreen::PlaySound(int sound) {
    platform::Service<IMediaManager>::Get().PlaySoundOnChannel(kSoundChannel, sound, 0);
}

void CEndingScreen::StopMusic(int fade) {
    platform::Service<IMediaManager>::Get().StopBgm(fade, 0);
}

void CEndingScreen::PlayMusic(int track) {
    platform::Service<IMediaManager>::Get().PlayBgm(track, kMusicRepeat);
}

std::string CEndingScreen::FormatText(const WorldMessage& text) {
    constexpr int kNumberSlots = CMessageEngine::kSlotsPerGroup;
    const char* texts[kNumberSlots];
    int numbers[kNumberSlots] = {};
    for (std::size_t i = 0; i < kNumberSlots; ++i) {
        // The pointers borrow the message's own strings, which outlive the call below. Slots past
        // its last text get an empty string, so the array holds no unset pointer; texts or numbers
        // beyond kNumberSlots are dropped.
        texts[i] = i < text.texts.size() ? text.texts[i].c_str() : "";
    }
    for (std::size_t i = 0; i < text.numbers.size() && i < kNumberSlots; ++i) {
        numbers[i] = text.numbers[i];
    }
    // A message with no texts or no numbers passes null for that array instead of the filled-up
    // one.
    return FormatMessageTextExV(text.texts.empty() ? nullptr : texts,
                                text.numbers.empty() ? nullptr : numbers, text.id,
                                static_cast<int>(text.records.size()), text.records.data());
}

// Three ends: a dialog that did not run gives the list's first row, a confirmed one the selected
// row, and a cancel or an empty selection null and false. The casts rely on the list holding
// CPersonData records.
bool CEndingScreen::PickOfficer(CPersonData*& result, const CKeldDataList& list, int caption,
                                const std::vector<int>& columns) {
    result = nullptr;
    CKeldDataList selection;
    const int end = quitting_ ? kDialogNotRun
                              : DataDialogs().RunPersonListDlg(list, kSelectOneRow, caption,
                                                               selection, columns);
    if (end == kDialogNotRun) {
        result = list.GetCount() > 0 ? static_cast<CPersonData*>(list.GetHead()) : nullptr;
        return result != nullptr;
    }
    if (end == kDialogConfirmed && selection.GetCount() > 0) {
        result = static_cast<CPersonData*>(selection.GetHead());
    }
    return result != nullptr;
}

bool CEndingScreen::TakeClick() {
    // Pumping comes first, so that a button release still waiting in the queue reaches the view
    // and a quit sets quitting_ before either is looked at.
    Pump();
    CEndingView* view = View();
    if (view == nullptr || quitting_) {
        return true;
    }
    return view->TakeClick();
}

bool CEndingScreen::IsProgramQuitting() {
    if (!quitting_) {
        Pump();
    }
    return quitting_;
}

void CEndingScreen::Pump() {
    platform::Msg message;
    // Zero means the pump took the quit message out of the queue. It is posted again with the same
    // exit code, or the run loop would never see it.
    if (VirtualPumpMessages(&message) == 0) {
        quitting_ = true;
        VwPostQuitMessage(static_cast<int>(message.wParam));
    }
}
