#pragma once
// CGalleryDlg: the event-movie gallery. Three pages of five buttons replay
// the event movies and, last, the ending movie, each once the player has
// seen it; a locked movie's button is blank and disabled. The selected
// button's thumbnail shows beside the buttons; pointing at another open
// movie selects it. The page and the selection outlast the dialog for the
// whole run of the program. Back and the cancel end the run with 8, the
// close button with -1.

#include <array>
#include <cstdint>

#include "app/front/startup_dlg.h"
#include "framework/sprite.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CGalleryDlg : public CStartupDlg {
public:
    static constexpr int kPageCount = 3;
    static constexpr int kMoviesPerPage = 5;
    static constexpr int kFirstMovieId = 1000;
    static constexpr int kFirstPageId = 1005;
    static constexpr int kBackId = 1008;
    static constexpr int kBackResult = 8;
    static constexpr std::uint32_t kLayoutId = 720;
    static constexpr std::int32_t kTitleMessage = 8441;
    static constexpr std::int32_t kExplanation = 8011;
    static constexpr std::int32_t kMovieExplanation = 8012;
    static constexpr std::int32_t kFirstMovieMessage = 7426;
    static constexpr std::int32_t kFirstButtonPicture = 3896;
    static constexpr std::int32_t kFirstThumbnail = 3912;
    static constexpr std::int32_t kPagePicture = 3895;
    static constexpr std::int32_t kBackPicture = 3626;
    static constexpr int kThumbnailX = 375;
    static constexpr int kThumbnailY = 88;
    static constexpr int kThumbnailLayer = 1;
    // The movie is played abortable, the screen darkened by this.
    static constexpr int kMovieDarken = 5;

    // The movie of button |index| (0-4) of page |page| (0-2): the event
    // movies 4-17, and the ending movie 3 last.
    static int MovieOf(int page, int index);
    // The page and the selected button kept for the next opening.
    static int GetStoredPage();
    static int GetStoredSelection();

    CGalleryDlg();
    ~CGalleryDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    // The focus goes where the page set-up chose.
    void OnStart() override;
    void FocusItemEnter() override;
    // Back: result 8.
    void OnClose() override;

    CKeldTextBtn& GetButton(int id);
    // The object that shows the selected thumbnail; null when none shows.
    CVisualObject* GetShownThumbnail() const { return shownThumbnail_; }

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    // The buttons of the stored page; with |reset| (or a stored selection
    // past the page) the selection becomes the first open movie.
    void SetUpPage(bool reset);
    // The stored page's button checked, the others not.
    void CheckPageButton();
    void MakeThumbnails();
    void ShowSelection();
    // Pointing at (or focusing) item |id|: an open movie button that is not
    // the selection becomes it; the explanation follows.
    void PointAt(int id);
    void PlayMovieOf(int id);

    std::array<CKeldTextBtn, kMoviesPerPage> movies_;
    std::array<CKeldTextBtn, kPageCount> pages_;
    CKeldTextBtn back_;
    std::array<CSprite, kMoviesPerPage> thumbnails_;
    std::array<bool, kMoviesPerPage> hasThumbnail_{};
    CVisualObject* shownThumbnail_ = nullptr;
    std::array<CSprite, 4> pictures_;
    CKeldText heading_;
    int focusAfterSetUp_ = kFirstPageId;
};

// Runs the gallery modally: 8 back, -1 closed.
int RunGalleryDlg();
