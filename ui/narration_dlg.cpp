/*
 * Shows a narration text page by page in a frame, optionally with a voice and its own music. The
 * constructor splits the text into the store from NarrationPageStore, and ShowPage reads it back
 * from there, so the pages must not be replaced while the dialog is open. Timer ticks count wait_
 * down and turn the page at zero, but not while musicWait_ says the music is still awaited.
 * Clicks, OK and close also move on. OnDestroy brings back the music that was interrupted.
 */
#include "ui/narration_dlg.h"

#include <algorithm>
#include <iterator>

#include "framework/game_app.h"
#include "framework/text_measure.h"
#include "framework/virtual_window.h"
#include "game/world/game_options.h"
#include "game/world/media_manager_service.h"
#include "platform/clock.h"
#include "ui/text_pages.h"
#include "ui/ui_shared.h"

namespace {

constexpr std::uint32_t kNarrationStyle = CKeldDlg::kStylePopup | 0x00800000u;

// Shared by the first two constructors. It has no items, since the dialog's content consists of
// visual objects added in CreateItems.
LayoutRecord g_narrationRecord = {
    300, "CNarrationDlg",        kNarrationStyle,         0,      0, 0, nullptr, 0,
    0,   CKeldDlg::kScreenWidth, CKeldDlg::kScreenHeight, nullptr};

constexpr std::int32_t kNarrationMarkerPictures[] = {453, 454, 455, 456, 457, 458, 459};

// The frame reaches this far left of and above the text.
constexpr int kNarrationFrameLeft = 80;
constexpr int kNarrationFrameTop = 40;
// The frame is sized from the text less this on each side.
constexpr int kFrameInset = 32;
constexpr int kMarkerRight = 8;
constexpr int kMarkerUp = 46;
constexpr int kFrameLayer = 0;
constexpr int kMarkerLayer = 3;
constexpr int kPageLayer = 4;

constexpr int kFadeSteps = 30;
constexpr std::uint32_t kEffectFadeMs = 250;

// The one test for a real track number, used both to start the music and to restore it, so that
// other values, negative ones included, leave the music alone.
bool PlaysMusic(int music) {
    return music >= 0 && music < kBgmCount;
}

// Speed 0 gives 2000 ms a page and speed 1 gives 4000; other settings start from kNoWait. The
// result is raised to kMinWaitMs if it is lower.
int WaitFromOption() {
    int wait = CNarrationDlg::kNoWait;
    switch (platform::Service<IGameOptions>::Get().Get(GameOption::kMessageSpeed)) {
        case 0:
            wait = 2000;
            break;
        case 1:
            wait = 4000;
            break;
        default:
            break;
    }
    return std::max(wait, CNarrationDlg::kMinWaitMs);
}

}  // namespace

int NarrationWindowHeight(std::string_view text) {
    return CountTextLines(text) * CNarrationDlg::kLineHeight + 112;
}

CNarrationDlg::CNarrationDlg(std::string_view text, int sound)
    : CNarrationDlg(&g_narrationRecord, text, sound) {}

CNarrationDlg::CNarrationDlg(std::string_view text, int sound, int placement, int shift)
    : CKeldDlg(&g_narrationRecord, 0), sound_(sound) {
    SplitAndPlace(text, placement, shift);
}

CNarrationDlg::CNarrationDlg(LayoutRecord* record, std::string_view text, int sound)
    : CKeldDlg(record, 0), sound_(sound) {
    SplitAndPlace(text, 0, 0);
}

CNarrationDlg::~CNarrationDlg() {
    // The window goes while the sprites its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Takes the width of the widest page and the height of the tallest, so one rectangle fits all
// pages and the frame need not move when the page turns. Placement 1 lowers the centred text by
// half of shift plus 32: a shift of 100 moves it down (100 + 32) / 2 = 66.
void CNarrationDlg::SplitAndPlace(std::string_view text, int placement, int shift) {
    CTextPageStore& store = NarrationPageStore();
    pageCount_ =
        SplitTextPages(text, kNarrationPageLines, kNarrationPageCount, kNarrationPageBytes, &store);
    int width = 0;
    int height = 0;
    for (int i = 0; i < pageCount_; ++i) {
        const std::string& page = store.pages[static_cast<std::size_t>(i)];
        width = std::max(width, GetTextWidthChars(page, true) * kGlyphWidth);
        height = std::max(height, CountTextLines(page) * kLineHeight);
    }
    textRect_.left = (kScreenWidth - width) / 2;
    textRect_.right = textRect_.left + width;
    textRect_.top = (kScreenHeight - height) / 2;
    textRect_.bottom = textRect_.top + height;
    if (placement == 1) {
        const int down = (shift + kFrameInset) / 2;
        textRect_.top += down;
        textRect_.bottom += down;
    }
}

// Call it before the window is created, as CreateItems is what starts the music. hold_ stays set
// even if another track is chosen afterwards.
void CNarrationDlg::SetBgm(int music) {
    music_ = music;
    if (music == kHoldMusic) {
        hold_ = 1;
    }
}

// ---- Opening -------------------------------------------------------------------

int CNarrationDlg::CreateItems() {
    CKeldDlg::CreateItems();
    const int width = textRect_.right - textRect_.left;
    const int height = textRect_.bottom - textRect_.top;
    frame_.Create(width - kFrameInset, height - kFrameInset);
    AddVisualObject(&frame_, textRect_.left - kNarrationFrameLeft,
                    textRect_.top - kNarrationFrameTop, kFrameLayer, 0);
    // The first page is put into pageText_ before that object is added to the window; later pages
    // replace the text in the same object.
    ShowPage(0);
    AddPageText(textRect_.left, textRect_.top, kPageLayer);
    // A sound number outside 0 to kLastSound means no voice.
    if (sound_ >= 0 && sound_ <= kLastSound) {
        Media().PlayVoice(sound_);
    }
    SetFramePeriod(kFramePeriodMs);
    AddPageMarker(kNarrationMarkerPictures, static_cast<int>(std::size(kNarrationMarkerPictures)),
                  textRect_.right + kMarkerRight, textRect_.bottom - kMarkerUp);
    // Cleared first, so that without music the pages run on the timer alone.
    musicWait_ = 0;
    if (PlaysMusic(music_) && GetTheApp() != nullptr) {
        StartMusic();
    }
    return 1;
}

void CNarrationDlg::AddPageText(int x, int y, int layer) {
    AddVisualObject(&pageText_, x, y, layer, 0);
}

void CNarrationDlg::AddPageMarker(const std::int32_t* pictures, int count, int x, int y) {
    // A picture that is missing leaves the marker blank; it still runs.
    static_cast<void>(marker_.SetImageList(count, pictures));
    AddMotionObject(&marker_, count, 1, x, y, kMarkerLayer, 0, kMarkerIntervalMs);
}

// Saves the running effects and the current track's state, then switches tracks. The saving has to
// come before StopAllSounds and ChangeBgm, or there would be nothing left to restore. The two
// pauses block the caller for 2 * 250 = 500 ms.
void CNarrationDlg::StartMusic() {
    IMediaManager& media = Media();
    media.SaveSoundState(&soundState_);
    // The effects fade out in two steps before the music takes over.
    media.SetSoundVolume(50);
    platform::Sleep(kEffectFadeMs);
    media.SetSoundVolume(25);
    platform::Sleep(kEffectFadeMs);
    media.StopAllSounds();
    // Back to full once the effects have stopped, so that later ones are not left at 25.
    media.SetSoundVolume(100);
    int position = 0;
    // When the query fails, the saved position keeps its earlier value; the volume below works the
    // same way.
    if (media.GetBgmPosition(&position)) {
        savedPositionMs_ = position;
    }
    int volume = 0;
    if (media.GetBgmVolume(&volume)) {
        savedVolume_ = volume;
    }
    savedRepeat_ = media.GetBgmRepeat();
    // ChangeBgm hands back the track it replaced, which RestoreMusic plays again.
    previousMusic_ = media.ChangeBgm(music_, 0);
    musicWait_ = 1;
}

// ---- Pages ---------------------------------------------------------------------

void CNarrationDlg::ShowPage(int page) {
    // Each page starts with a fresh wait, read from the options anew, so a changed message speed
    // applies from the next page. A page number out of range shows the first page.
    wait_ = WaitFromOption();
    const CTextPageStore& store = NarrationPageStore();
    const std::string& text = page >= 0 && page < kNarrationPageCount
                                  ? store.pages[static_cast<std::size_t>(page)]
                                  : store.pages[0];
    pageText_.InitText(std::string_view(text), textColor_, 0, 0, 0);
}

// Returns 1 when there is no further page, and then the caller closes the dialog. Example with
// three pages: the calls return 0, 0, 1. Holding currentPage_ at pageCount_ makes further calls
// return 1 as well.
int CNarrationDlg::NextPage() {
    ++currentPage_;
    if (currentPage_ >= pageCount_) {
        currentPage_ = pageCount_;
        return 1;
    }
    BeginUpdate();
    ShowPage(currentPage_);
    InvalidateAll();
    EndUpdate();
    return 0;
}

// ---- Pacing and input ------------------------------------------------------------

platform::LRESULT CNarrationDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                           platform::LPARAM lParam) {
    switch (message) {
        case platform::WM_CREATE: {
            const platform::LRESULT result = CKeldDlg::OnMessage(message, wParam, lParam);
            VwSetTimer(GetSafeHwnd(), kTimerId, kTimerPeriodMs, nullptr);
            return result;
        }
        case platform::WM_TIMER:
            OnTimer();
            return 0;
        case platform::WM_LBUTTONUP:
            OnLButtonUp();
            break;
        default:
            break;
    }
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

void CNarrationDlg::OnTimer() {
    // The countdown goes on during the music, so when the music ends after the page's time is up,
    // the next tick turns the page.
    wait_ = std::max(wait_ - kTimerPeriodMs, 0);
    if (wait_ > 0 || musicWait_ != 0) {
        return;
    }
    if (NextPage() == 1) {
        // Names the base class to get past this class's OnClose, which would ask for another page
        // first.
        CDialog::OnClose();
    }
}

void CNarrationDlg::OnLButtonUp() {
    // Clicks are ignored until the first frame has been drawn, and also while a held track is
    // still being waited for.
    if (ready_ == 0 || (hold_ != 0 && musicWait_ != 0)) {
        return;
    }
    // The next tick moves on; the music itself goes on.
    wait_ = 0;
    musicWait_ = 0;
}

void CNarrationDlg::OnOK() {
    if (NextPage() == 1) {
        CKeldDlg::OnOK();
    }
}

// Closing turns one page at a time and ends the dialog only after the last; a held track blocks it
// until its wait is over.
void CNarrationDlg::OnClose() {
    if (hold_ != 0 && musicWait_ != 0) {
        return;
    }
    if (NextPage() == 1) {
        CKeldDlg::OnClose();
    }
}

void CNarrationDlg::OnFrame() {
    ready_ = 1;
    CKeldDlg::OnFrame();
}

void CNarrationDlg::OnIdle() {
    if (musicWait_ != 0) {
        // The wait ends by polling: once the track has stopped, musicWait_ drops to 0 and is not
        // set again, so the remaining pages run on the timer.
        musicWait_ = Media().IsBgmPlaying() ? 1 : 0;
    }
    CKeldDlg::OnIdle();
}

std::uint32_t CNarrationDlg::IdleWaitMs() {
    // Keeps the idle calls coming while music is awaited, since OnIdle is where its end is
    // noticed.
    return musicWait_ != 0 ? 1 : CKeldDlg::IdleWaitMs();
}

// ---- Closing ---------------------------------------------------------------------

void CNarrationDlg::OnDestroy() {
    VwKillTimer(GetSafeHwnd(), kTimerId);
    ready_ = 0;
    if (PlaysMusic(music_)) {
        RestoreMusic();
    }
    CKeldDlg::OnDestroy();
}

void CNarrationDlg::RestoreMusic() {
    IMediaManager& media = Media();
    musicWait_ = 0;
    if (!media.IsBgmPlaying()) {
        media.FadeBgmDown(kFadeSteps, 0);
    }
    // Silence comes before PlayBgm so that the old track rises through the fade instead of
    // starting at its former volume. The delay is set before playing too, as it carries the saved
    // position.
    media.SetBgmVolume(0);
    // The previous music resumes where it was.
    media.SetBgmDelay(savedPositionMs_, -1);
    media.PlayBgm(previousMusic_, savedRepeat_);
    media.FadeBgmUp(kFadeSteps, savedVolume_);
    media.SetBgmVolume(savedVolume_);
    // Looping effects start again, one-shot ones are dropped.
    media.RestoreSoundState(soundState_);
}
