/*
 * Shows a paged list of movies, with a thumbnail for the selected one, and plays the movie whose
 * button is pressed. Each button is enabled according to the art flag of its movie in the game
 * options. Page and selection are kept outside the dialog, so a reopened gallery comes back where
 * it was left. Opening and changing the page run the same chain: SetUpPage enables the buttons and
 * settles the selection, MakeThumbnails reads the enabled states, and ShowSelection puts up the
 * matching thumbnail. That order is needed, because each step uses what the one before it stored.
 */
#include "app/gallery_dlg.h"

#include <string>

#include "app/app_shared.h"
#include "app/front_end_layouts.h"
#include "app/front_end_looks.h"
#include "app/startup_text.h"
#include "framework/virtual_window.h"
#include "game/messages/message_engine.h"
#include "game/world/game_options.h"
#include "game/world/media_manager_service.h"
#include "platform/service.h"

namespace {

// The items must keep the order of the caption table, since captions are matched by position: five
// movies, three page buttons, then back. The movie rows are 120 high but start 96 apart, so
// neighbours overlap by 24.
LayoutRecord& GalleryLayout() {
    static LayoutItem items[] = {
        MakeLayoutItem(kButtonFlags, 0, 0, 1000, 0, 90, 552, 120),
        MakeLayoutItem(kButtonFlags, 0, 0, 1001, 0, 186, 428, 120),
        MakeLayoutItem(kButtonFlags, 0, 0, 1002, 0, 282, 396, 120),
        MakeLayoutItem(kButtonFlags, 0, 0, 1003, 0, 378, 436, 120),
        MakeLayoutItem(kButtonFlags, 0, 0, 1004, 0, 474, 624, 120),
        MakeLayoutItem(kButtonFlags, 0, kGroupRadio, 1005, 400, 631, 72, 40),
        MakeLayoutItem(kButtonFlags, 0, kGroupRadio, 1006, 480, 631, 72, 40),
        MakeLayoutItem(kButtonFlags, 0, kGroupRadio, 1007, 560, 631, 72, 40),
        MakeLayoutItem(kButtonFlags, 0, 0, CGalleryDlg::kBackId, 856, 672, 104, 56),
    };
    static LayoutRecord record = FullScreenLayout(CGalleryDlg::kLayoutId, CKeldDlg::kStylePopup,
                                                  items, FrontEndCaptions(CGalleryDlg::kLayoutId));
    return record;
}

constexpr ButtonColours kMovieColours = {{7, 22, 22, 15, 15}, {0, 19, 19, 8, 2}};
constexpr ButtonColours kPageColours = {{18, 18, 18, 8, 18}, {0, 0, 0, 18, 0}};
constexpr int kMovieCaptionX = 128;
constexpr int kMovieCaptionY = 48;
constexpr int kPageCaption = 1;
constexpr int kHeadingText = 37;
constexpr int kHeadingColour = 18;

struct GalleryPlaced {
    std::int32_t picture;
    int x;
    int y;
    int layer;
};
constexpr GalleryPlaced kTopPicture = {3893, 210, 0, 0};
constexpr GalleryPlaced kFramePictures[] = {{3892, 0, 618, 2}, {3911, 0, 0, 2}, {3620, 0, 640, 2}};

// The ending stands last, in the place after the event movies.
constexpr int kLastEventPlace = 18;
constexpr int kEndingMovie = 3;
constexpr int kFirstEventMovie = 4;

// Kept for the program's run.
int g_page = 0;
int g_selection = 0;

// Position in the whole gallery, counted from 0 across the pages. It picks the title message,
// button picture and thumbnail, whereas MovieOf gives the number used for the art flag and for
// playing.
int MovieIndexAt(int index) {
    return g_page * CGalleryDlg::kMoviesPerPage + index;
}

bool IsMovieButton(int id) {
    return id >= CGalleryDlg::kFirstMovieId &&
           id < CGalleryDlg::kFirstMovieId + CGalleryDlg::kMoviesPerPage;
}

}  // namespace

int CGalleryDlg::MovieOf(int page, int index) {
    // With five movies a page, page 0 index 0 gives movie 4 and page 2 index 3 gives 17. Page 2
    // index 4 gives 18, the place of the ending, and is turned into movie 3.
    const int n = page * kMoviesPerPage + index + kFirstEventMovie;
    return n == kLastEventPlace ? kEndingMovie : n;
}

int CGalleryDlg::GetStoredPage() {
    return g_page;
}

int CGalleryDlg::GetStoredSelection() {
    return g_selection;
}

CGalleryDlg::CGalleryDlg() : CStartupDlg(&GalleryLayout(), 1) {}

CGalleryDlg::~CGalleryDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Tests the ids from the highest down, so each test needs just a lower bound. An id outside the
// buttons makes at() throw instead of reaching a wrong control.
CKeldTextBtn& CGalleryDlg::GetButton(int id) {
    if (id == kBackId) {
        return back_;
    }
    if (id >= kFirstPageId) {
        return pages_.at(static_cast<std::size_t>(id - kFirstPageId));
    }
    return movies_.at(static_cast<std::size_t>(id - kFirstMovieId));
}

// Hands the dialog the member control that draws each button; other ids are left to the base
// class.
CDIB* CGalleryDlg::GetItemImage(int id) {
    if (id >= kFirstMovieId && id <= kBackId) {
        return &GetButton(id);
    }
    return CStartupDlg::GetItemImage(id);
}

int CGalleryDlg::CreateItems() {
    SetTitleText(FormatMessageText(static_cast<std::uint32_t>(kTitleMessage)));
    SetDefaultExplanation(kExplanation);
    CStartupDlg::CreateItems();

    SetUpPage(false);
    pictures_[0].SetImage(kTopPicture.picture);
    AddVisualObject(&pictures_[0], kTopPicture.x, kTopPicture.y, kTopPicture.layer, 0);
    // No thumbnail is on show yet; the null keeps MakeThumbnails from trying to remove one.
    shownThumbnail_ = nullptr;
    MakeThumbnails();
    ShowSelection();
    for (std::size_t i = 0; i < std::size(kFramePictures); ++i) {
        // Slot 0 already holds the top picture, so the frame pictures start at slot 1.
        CSprite& picture = pictures_[i + 1];
        picture.SetImage(kFramePictures[i].picture);
        picture.SetDrawFlags(kPictureDrawFlags);
        AddVisualObject(&picture, kFramePictures[i].x, kFramePictures[i].y, kFramePictures[i].layer,
                        0);
    }

    for (CKeldTextBtn& page : pages_) {
        page.SetImage(kPagePicture);
        SetButtonColours(page, kPageColours);
        page.SetCaptionPosition(kPageCaption, kPageCaption);
    }
    back_.SetImage(kBackPicture);
    SetStartupColours(back_);
    heading_.InitText(StartupText(kHeadingText), kHeadingColour, 0, 0, 0);
    AddVisualObject(&heading_, 18, 77, 4, 0);

    // The stored page may not be the first, so its button has to be checked on opening too.
    CheckPageButton();
    return 1;
}

void CGalleryDlg::CheckPageButton() {
    for (int page = 0; page < kPageCount; ++page) {
        if (page == g_page) {
            CheckItem(kFirstPageId + page);
        } else {
            UncheckItem(kFirstPageId + page);
        }
    }
}

void CGalleryDlg::OnStart() {
    CStartupDlg::OnStart();
    // The dialog base focused its first item; the page chose another.
    SetFocusItem(focusAfterSetUp_);
}

// Fills the movie buttons for the stored page and decides the selection and the focus. Opening
// passes false to keep the stored selection; a page change passes true to move to the first open
// movie.
void CGalleryDlg::SetUpPage(bool reset) {
    int firstOpen = -1;
    for (int i = 0; i < kMoviesPerPage; ++i) {
        CKeldTextBtn& button = movies_[static_cast<std::size_t>(i)];
        // A movie that is not open keeps its place and picture but gets an empty title and a
        // disabled button.
        const bool open = Options().TestArt(MovieOf(g_page, i));
        if (open) {
            button.SetText(
                FormatMessageText(static_cast<std::uint32_t>(kFirstMovieMessage + MovieIndexAt(i))),
                -1, 0, kButtonFill);
            SetButtonColours(button, kMovieColours);
            button.SetCaptionPosition(kMovieCaptionX, kMovieCaptionY);
            if (firstOpen == -1) {
                firstOpen = i;
            }
        } else {
            button.SetText("", -1, 0, kButtonFill);
        }
        EnableItem(kFirstMovieId + i, open);
        button.SetImage(kFirstButtonPicture + MovieIndexAt(i));
        button.SetDrawFlags(kPictureDrawFlags);
        if (CVisualObject* object = GetItemVisual(kFirstMovieId + i)) {
            object->Invalidate();
        }
    }
    // If just indexes 2 and 4 are open, a reset selects 2. With none open the selection falls back
    // to 0, which keeps it a valid index for the thumbnail arrays.
    if (g_selection > kMoviesPerPage - 1 || g_selection < 0 || reset) {
        g_selection = firstOpen != -1 ? firstOpen : 0;
    }
    // A disabled movie cannot take the focus, so the current page's button gets it. This also
    // covers a kept selection whose movie is not open.
    focusAfterSetUp_ = IsItemEnabled(kFirstMovieId + g_selection) != 0 ? kFirstMovieId + g_selection
                                                                       : kFirstPageId + g_page;
}

void CGalleryDlg::MakeThumbnails() {
    // The object on show draws from one of the sprites cleared below, so it is taken off the list
    // first.
    if (shownThumbnail_ != nullptr) {
        shownThumbnail_->Invalidate();
        GetVisualObjectList()->Remove(shownThumbnail_, true);
        shownThumbnail_ = nullptr;
    }
    for (int i = 0; i < kMoviesPerPage; ++i) {
        const auto n = static_cast<std::size_t>(i);
        hasThumbnail_[n] = IsItemEnabled(kFirstMovieId + i) != 0;
        thumbnails_[n].SetMemDIB(nullptr);
        if (hasThumbnail_[n]) {
            thumbnails_[n].SetImage(kFirstThumbnail + MovieIndexAt(i));
            thumbnails_[n].SetDrawFlags(kPictureDrawFlags);
        }
    }
}

// Swaps the sprite of the thumbnail object already on show, adds an object when there is none, and
// removes it when the selected movie is closed. At most one thumbnail is thus up at a time.
void CGalleryDlg::ShowSelection() {
    const auto n = static_cast<std::size_t>(g_selection);
    if (IsItemEnabled(kFirstMovieId + g_selection) != 0 && hasThumbnail_[n]) {
        if (shownThumbnail_ != nullptr) {
            shownThumbnail_->Invalidate();
            shownThumbnail_->SetSprite(&thumbnails_[n]);
        } else {
            shownThumbnail_ =
                AddVisualObject(&thumbnails_[n], kThumbnailX, kThumbnailY, kThumbnailLayer, 0);
        }
    } else if (shownThumbnail_ != nullptr) {
        shownThumbnail_->Invalidate();
        GetVisualObjectList()->Remove(shownThumbnail_, true);
        shownThumbnail_ = nullptr;
    }
}

void CGalleryDlg::PointAt(int id) {
    const bool open = IsMovieButton(id) && IsItemEnabled(id) != 0;
    // Mouse moves come in a steady stream, so the thumbnail is redrawn just when the selection
    // really changes. Pointing at something else leaves the last selection and its thumbnail in
    // place.
    if (open && id - kFirstMovieId != g_selection) {
        g_selection = id - kFirstMovieId;
        BeginUpdate();
        ShowSelection();
        EndUpdate();
    }
    SetExplanation(open ? kMovieExplanation : kExplanation, 1);
}

void CGalleryDlg::FocusItemEnter() {
    CStartupDlg::FocusItemEnter();
    PointAt(GetFocusItemId());
}

platform::LRESULT CGalleryDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                         platform::LPARAM lParam) {
    // The base class handles the move first; PointAt then has the last word on the explanation
    // text.
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    if (message == platform::WM_MOUSEMOVE) {
        PointAt(ItemIdAt(lParam));
    }
    return result;
}

void CGalleryDlg::PlayMovieOf(int id) {
    VwShowWindow(GetSafeHwnd(), platform::SW_HIDE);
    // A movie that cannot play returns at once; the gallery shows again.
    static_cast<void>(platform::Service<IMediaManager>::Get().PlayMovie(
        MovieOf(g_page, id - kFirstMovieId), 1, kMovieDarken));
    VwShowWindow(GetSafeHwnd(), platform::SW_SHOW);
    BeginUpdate();
    InvalidateAll();
    EndUpdate();
}

void CGalleryDlg::OnClose() {
    // The result has to be set before the base class closes the dialog, as RunGalleryDlg reads it
    // once DoModal returns.
    SetResult(kBackResult);
    CStartupDlg::OnClose();
}

platform::LRESULT CGalleryDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (IsMovieButton(id)) {
        PlayMovieOf(id);
        return 1;
    }
    if (id >= kFirstPageId && id < kFirstPageId + kPageCount) {
        // Set before the calls below, which all work from the stored page.
        g_page = id - kFirstPageId;
        BeginUpdate();
        // Whichever way the page came (a click, a key, a command), its
        // button is the checked one.
        CheckPageButton();
        SetUpPage(true);
        MakeThumbnails();
        ShowSelection();
        // Waits until SetUpPage has enabled the new page's buttons and chosen one that can take
        // the focus.
        SetFocusItem(focusAfterSetUp_);
        EndUpdate();
        return 1;
    }
    if (id == kBackId) {
        OnClose();
        return 1;
    }
    return CStartupDlg::OnCommand(wParam, lParam);
}

int RunGalleryDlg() {
    CGalleryDlg dialog;
    dialog.DoModal();
    return dialog.GetResult();
}
