/*
 * Shows a full-screen list of 23 music tracks and plays the one chosen. Creating the items fades
 * out the music, remembers the music option and switches it on, so that a track sounds even when
 * the player has music off. Choosing a track moves the marker, recolours two buttons and starts
 * the track. Each way out leads to RestoreMusic, which puts the option back and restarts the front
 * end's music if it was on.
 */
#include "app/bgm_dlg.h"

#include <cstdio>
#include <string>

#include "app/app_shared.h"
#include "app/front_end_layouts.h"
#include "app/front_end_looks.h"
#include "game/messages/message_engine.h"
#include "game/world/game_options.h"
#include "game/world/media_manager_service.h"
#include "platform/service.h"
#include "ui/keld_view.h"

namespace {

constexpr int kBgmRows = 12;

// Twelve rows to a column, the left at x 0 and the right at x 512. Track 13 is in the right
// column's second row: 84 + 42 * 1 = 126.
constexpr LayoutItem Track(int k) {
    return MakeLayoutItem(kButtonFlags, 0, 0, CBGMDlg::kFirstTrackId + k, k < kBgmRows ? 0 : 512,
                          84 + 42 * (k % kBgmRows), 512, 64);
}

LayoutRecord& BgmLayout() {
    static LayoutItem items[] = {
        Track(0),  Track(1),
        Track(2),  Track(3),
        Track(4),  Track(5),
        Track(6),  Track(7),
        Track(8),  Track(9),
        Track(10), Track(11),
        Track(12), Track(13),
        Track(14), Track(15),
        Track(16), Track(17),
        Track(18), Track(19),
        Track(20), Track(21),
        Track(22), MakeLayoutItem(kButtonFlags, 0, 0, CBGMDlg::kBackId, 856, 672, 104, 56),
    };
    static LayoutRecord record = FullScreenLayout(CBGMDlg::kLayoutId, CKeldDlg::kStylePopup, items,
                                                  FrontEndCaptions(CBGMDlg::kLayoutId));
    return record;
}

constexpr ButtonColours kNormalColours = {{7, 22, 22, 15, 15}, {0, 19, 19, 8, 2}};
constexpr ButtonColours kSelectedColours = {{22, 22, 22, 15, 15}, {19, 19, 19, 8, 2}};

struct BgmPlaced {
    std::int32_t picture;
    int x;
    int y;
};
constexpr BgmPlaced kBgmPictures[] = {
    {3893, 100, 0}, {3894, 265, 88}, {3891, 0, 0}, {3620, 0, 640}};

// The caption's place inside a track button: the left column's and the
// right column's.
constexpr int kCaptionXLeft = 18;
constexpr int kCaptionXRight = 252;
constexpr int kBgmCaptionY = 19;

// The marker is placed on the screen, not inside a button: 102 is 18 below the first row's 84, and
// its step must equal the 42 between the rows.
constexpr int kMarkerXLeft = 18;
constexpr int kMarkerXRight = 762;
constexpr int kMarkerY = 102;
constexpr int kMarkerStep = 42;

// The number is padded to two places, so track 0 begins with a blank, then 1, and lines up with
// the tracks from 10 on. The messages must follow each other in track order.
std::string TrackLabel(int k) {
    char number[16];
    std::snprintf(number, sizeof number, "%2d ", k + 1);
    return number + FormatMessageText(static_cast<std::uint32_t>(CBGMDlg::kFirstTrackMessage + k));
}

bool IsTrack(int id) {
    return id >= CBGMDlg::kFirstTrackId && id < CBGMDlg::kFirstTrackId + CBGMDlg::kTrackCount;
}

}  // namespace

CBGMDlg::CBGMDlg() : CStartupDlg(&BgmLayout(), 1) {}

CBGMDlg::~CBGMDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// An id that is neither the back button's nor a track's makes at() throw.
CKeldTextBtn& CBGMDlg::GetButton(int id) {
    return id == kBackId ? back_ : tracks_.at(static_cast<std::size_t>(id - kFirstTrackId));
}

CDIB* CBGMDlg::GetItemImage(int id) {
    if (IsTrack(id)) {
        return &tracks_[static_cast<std::size_t>(id - kFirstTrackId)];
    }
    if (id == kBackId) {
        return &back_;
    }
    return CStartupDlg::GetItemImage(id);
}

int CBGMDlg::CreateItems() {
    IMediaManager& media = Media();
    media.StopBgm(kMusicFadeSteps, 0);
    // The option has to be read before it is switched on below. musicTaken_ tells RestoreMusic
    // that there is something to put back.
    musicWasOn_ = Options().Get(GameOption::kPlayBGM) != 0 ? 1 : 0;
    musicTaken_ = true;
    Options().SetPlayBGM(1);
    media.ApplySettings(false);

    SetTitleText(FormatMessageText(static_cast<std::uint32_t>(kTitleMessage)));
    SetDefaultExplanation(kExplanation);
    CStartupDlg::CreateItems();

    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i].SetImage(kBgmPictures[i].picture);
        pictures_[i].SetDrawFlags(kPictureDrawFlags);
        AddVisualObject(&pictures_[i], kBgmPictures[i].x, kBgmPictures[i].y, 0, 0);
    }
    for (int k = 0; k < kTrackCount; ++k) {
        CKeldTextBtn& button = tracks_[static_cast<std::size_t>(k)];
        button.SetText(TrackLabel(k), -1, 0, kButtonFill);
        SetButtonColours(button, kNormalColours);
        button.SetImage(kFirstTrackPicture + k);
        button.SetDrawFlags(kPictureDrawFlags);
        button.SetCaptionPosition(k < kBgmRows ? kCaptionXLeft : kCaptionXRight, kBgmCaptionY);
    }
    // A picture the bank lacks shows nothing.
    static_cast<void>(InitPhasedSprite(&emblem_, kEmblemPicture, 1, 4, 0, 0));
    AddVisualObject(&emblem_, 512, 546, 0, 0);
    back_.SetImage(kBackPicture);
    SetStartupColours(back_);

    // This reference passes to the motion object when one is made; otherwise it is released here,
    // or the sprite would leak.
    auto* marker = new CPhasedSprite;
    marker->AddRef();
    static_cast<void>(InitPhasedSprite(marker, kMarkerPicture, 1, 4, 0, 0));
    // The object takes the sprite's reference; a full pool shows no marker.
    marker_ =
        AddMotionObject(marker, 4, 1, kMarkerXLeft, kMarkerY, kMarkerLayer, 0, CMotionVO::kFrozen);
    if (marker_ == nullptr) {
        marker->Release();
    }
    return 1;
}

void CBGMDlg::ChooseTrack(int id) {
    Media().StopBgm(kMusicFadeSteps, 0);
    const int track = id - kFirstTrackId;
    BeginUpdate();
    if (marker_ != nullptr) {
        // Track 14 is in row 2 of its column, so the marker goes to y = 2 * 42 + 102 = 186.
        marker_->SetPosition(id < kRightColumnId ? kMarkerXLeft : kMarkerXRight,
                             track % kBgmRows * kMarkerStep + kMarkerY);
        marker_->SetInterval(kMarkerIntervalMs);
    }
    // The former track is recoloured first and the new one second, so that choosing the same track
    // again leaves it in the selected colours.
    for (auto [index, colours] :
         {std::pair{selected_, &kNormalColours}, std::pair{track, &kSelectedColours}}) {
        SetButtonColours(tracks_[static_cast<std::size_t>(index)], *colours);
        if (CVisualObject* object = GetItemVisual(kFirstTrackId + index)) {
            object->Invalidate();
        }
    }
    EndUpdate();
    selected_ = track;
    Media().PlayBgm(selected_, 1);
}

// Does its work once, however many ways out call it, and nothing when CreateItems did not take the
// music. The option is put back before ApplySettings, which is what passes it on to the media
// manager.
void CBGMDlg::RestoreMusic() {
    if (!musicTaken_ || restored_) {
        return;
    }
    restored_ = true;
    IMediaManager& media = Media();
    media.StopBgm(kMusicFadeSteps, 0);
    Options().SetPlayBGM(musicWasOn_);
    media.ApplySettings(false);
    if (musicWasOn_ != 0) {
        media.PlayBgm(kFrontEndMusic, 1);
    }
}

void CBGMDlg::ExplainItem(int id) {
    SetExplanation(IsTrack(id) ? kTrackExplanation : kExplanation, 1);
}

void CBGMDlg::FocusItemEnter() {
    CStartupDlg::FocusItemEnter();
    ExplainItem(GetFocusItemId());
}

// The base handles the message first, so the explanation under the mouse is the one that stays.
platform::LRESULT CBGMDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                     platform::LPARAM lParam) {
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    if (message == platform::WM_MOUSEMOVE) {
        ExplainItem(ItemIdAt(lParam));
    }
    return result;
}

void CBGMDlg::OnClose() {
    RestoreMusic();
    SetResult(kBackResult);
    CStartupDlg::OnClose();
}

// Restores the music without setting a result, unlike OnClose.
void CBGMDlg::OnCloseButton() {
    RestoreMusic();
}

platform::LRESULT CBGMDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (IsTrack(id)) {
        ChooseTrack(id);
        return 1;
    }
    if (id == kBackId) {
        OnClose();
        return 1;
    }
    return CStartupDlg::OnCommand(wParam, lParam);
}

int RunBgmDlg() {
    CBGMDlg dialog;
    dialog.DoModal();
    // A run the program's quit cut short left without its restoring.
    dialog.RestoreMusic();
    return dialog.GetResult();
}
