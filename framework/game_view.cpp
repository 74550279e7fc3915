/*
 * Shows a scrollable background picture in a child window and can play one movie over it. Refresh
 * takes the total size from the picture; the scroll ranges follow from that size and the client
 * area, and are worked out again in OnSize. PlayMovie creates the movie control as a child, whose
 * clicks and end of play come back as WM_COMMAND to OnCommand. There movieFlags_ decides whether
 * StopMovie runs, and destroying the view stops the movie too.
 */
#include "framework/game_view.h"

#include <algorithm>
#include <cstdlib>

#include "framework/dib.h"
#include "framework/game_frame.h"
#include "framework/movie_ctrl.h"
#include "framework/virtual_window.h"

namespace {

constexpr std::uint32_t kClipSiblings = 0x02000000u;
// Child, visible, and the movie style: centred, played once open.
constexpr std::uint32_t kMovieStyle =
    0x50000000u | CMovieCtrl::kStyleCenter | CMovieCtrl::kStylePlayOnOpen;

}  // namespace

CGameView::CGameView() = default;

CGameView::~CGameView() {
    // A window still there is destroyed while the object is whole.
    DestroyWindow();
}

bool CGameView::Create(std::uint32_t style, const platform::Rect& rect, platform::Hwnd parent,
                       std::uintptr_t id) {
    // In full screen the caller's style is replaced, so the view has no scroll bar styles there.
    if (!CGameFrame::IsWindowedMode()) {
        style = platform::WS_CHILD | platform::WS_VISIBLE;
    }
    // Set before the window exists, so messages sent during creation already find the view under
    // its id.
    viewId_ = static_cast<std::int32_t>(id);
    // The class of every visual-object window (registering it again is
    // harmless).
    if (RegisterVOWindowClass() == 0) {
        return false;
    }
    return CVOWindow::Create(style | kClipSiblings, rect, parent, id);
}

platform::Rect CGameView::ClientRect() const {
    platform::Rect client{0, 0, 0, 0};
    VwGetClientRect(GetSafeHwnd(), &client);
    return client;
}

void CGameView::SetScrollSizes(int totalCx, int totalCy, int pageCx, int pageCy, int lineCx,
                               int lineCy) {
    // total_ must be written first, then page_, because the defaults build on them: a zero page is
    // a tenth of the total and a zero line a tenth of the page. A total of 1600 by -1200 gives
    // 1600 by 1200, pages of 160 and 120, and lines of 16 and 12. The vertical values may be
    // negative and are stored without their sign.
    total_ = {totalCx, std::abs(totalCy)};
    page_ = {pageCx != 0 ? pageCx : totalCx / 10, pageCy != 0 ? std::abs(pageCy) : total_.y / 10};
    line_ = {lineCx != 0 ? lineCx : page_.x / 10, lineCy != 0 ? std::abs(lineCy) : page_.y / 10};
    // Without a window there is no client area to measure; OnSize works out the ranges later.
    if (GetSafeHwnd() != 0) {
        UpdateScrollRanges();
    }
    // Becomes 1 when the scrolled area differs from the picture in either direction. After Refresh
    // it is 0, since the sizes come from the picture itself.
    fixedBackground_ = 0;
    if (CDIB* background = GetBackground()) {
        if (background->GetWidth() != total_.x || background->GetHeight() != total_.y) {
            fixedBackground_ = 1;
        }
    }
}

void CGameView::UpdateScrollRanges() {
    const platform::Rect client = ClientRect();
    // The largest position puts the far edge of the total at the edge of the client area: 1600
    // over a client width of 640 gives 0 to 960. A total smaller than the client area gives 0, not
    // a negative range.
    SetScrollRange(0, 0, std::max(0, total_.x - (client.right - client.left)));
    SetScrollRange(1, 0, std::max(0, total_.y - (client.bottom - client.top)));
}

void CGameView::SetScrollRange(int bar, int minimum, int maximum) {
    // Bar 0 is horizontal and 1 vertical; the mask keeps the index to these two.
    scrollMin_[bar & 1] = minimum;
    scrollMax_[bar & 1] = maximum;
}

int CGameView::SetScrollPos(int bar, int position) {
    const int previous = scrollPos_[bar & 1];
    // The position is stored as given, without a check against the range and without a repaint.
    scrollPos_[bar & 1] = position;
    return previous;
}

bool CGameView::NeedsScrollBars() const {
    const platform::Rect client = ClientRect();
    return client.right - client.left < total_.x || client.bottom - client.top < total_.y;
}

void CGameView::SetScrollPosition(int x, int y) {
    SetScrollPos(0, x);
    SetScrollPos(1, y);
    VwInvalidateRect(GetSafeHwnd(), nullptr, 1);
    VwUpdateWindow(GetSafeHwnd());
}

void CGameView::ScrollTo(platform::Point point) {
    // A point outside the range on either axis moves neither: with a horizontal maximum of 960, x
    // = 1000 is ignored even if y fits. The view is repainted all the same.
    if (point.x >= 0 && point.x <= scrollMax_[0] && point.y >= 0 && point.y <= scrollMax_[1]) {
        SetViewOrigin(point.x, point.y);
        SetScrollPosition(std::min(point.x, scrollMax_[0]), std::min(point.y, scrollMax_[1]));
    }
    InvalidateAll();
}

int CGameView::Refresh(CDIB* background) {
    // A null background gives a total of 0 by 0. The sizes come first, so the ranges are up to
    // date when GetInitialScrollPos is asked for the starting point.
    SetScrollSizes(background != nullptr ? background->GetWidth() : 0,
                   background != nullptr ? background->GetHeight() : 0, 0, 0, 0, 0);
    const platform::Rect client = ClientRect();
    SetViewRect({client.left, client.top, client.right, client.bottom});
    platform::Point p{0, 0};
    GetInitialScrollPos(&p);
    SetViewOrigin(p.x, p.y);
    // SetScrollPosition would repaint at once; storing the positions one by one leaves a single
    // InvalidateAll for the whole change.
    SetScrollPos(0, p.x);
    SetScrollPos(1, p.y);
    InvalidateAll();
    return 1;
}

void CGameView::GetMaxScrollPos(platform::Point* point) {
    const platform::Rect client = ClientRect();
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (w <= 0 || h <= 0) {
        *point = {0, 0};
        return;
    }
    const auto style =
        static_cast<std::uint32_t>(VwGetWindowLong(GetSafeHwnd(), platform::GWL_STYLE));
    *point = {(style & kHorizontalBar) != 0 ? scrollMax_[0] : 0,
              (style & kVerticalBar) != 0 ? scrollMax_[1] : 0};
    if (CDIB* background = GetBackground()) {
        // The picture can raise the limit even without a scroll bar: 800 wide in a client of 640
        // allows 160. A picture smaller than the client leaves the value as it was.
        point->x = std::max(point->x, background->GetWidth() - w);
        point->y = std::max(point->y, background->GetHeight() - h);
    }
}

int CGameView::ClampViewRect(platform::Point size, DibRect* out) const {
    const DibRect& view = GetViewRect();
    DibRect r{view.left, view.top, view.left + size.x, view.top + size.y};
    // An unchanged size is returned as it is, without a check against the total.
    if (r == view) {
        *out = r;
        return 1;
    }
    // A rectangle past the end is shifted back when its size fits the total and cut off when it
    // does not. With a total of 800, 300 to 940 becomes 160 to 800, while 0 to 1000 becomes 0 to
    // 800. A total of 0 leaves its axis unlimited.
    if (total_.y > 0 && r.bottom > total_.y) {
        if (total_.y + r.top - r.bottom < 0) {
            r.bottom = total_.y;
        } else {
            r = OffsetRect(r, 0, total_.y - r.bottom);
        }
    }
    if (total_.x > 0 && r.right > total_.x) {
        if (total_.x + r.left - r.right < 0) {
            r.right = total_.x;
        } else {
            r = OffsetRect(r, total_.x - r.right, 0);
        }
    }
    *out = r;
    return 1;
}

void CGameView::OnSize(std::uint32_t type, int width, int height) {
    CVOWindow::OnSize(type, width, height);
    UpdateScrollRanges();
    DibRect r{0, 0, 0, 0};
    ClampViewRect({width, height}, &r);
    if (!(r == GetViewRect())) {
        SetViewRect(r);
    }
    // A playing movie covers the whole client area, so its window follows each change of size.
    if ((movieFlags_ & kMoviePlaying) != 0 && movie_ != nullptr) {
        const platform::Rect client = ClientRect();
        VwMoveWindow(movie_->GetSafeHwnd(), client.left, client.top, client.right - client.left,
                     client.bottom - client.top, 1);
    }
}

bool CGameView::PlayMovie(const std::string& fileName, std::uint32_t stopFlags,
                          std::uint32_t options, const platform::Rect* destination, int speed) {
    movie_.reset();
    if (NeedsScrollBars()) {
        const platform::Rect client = ClientRect();
        // Makes the total equal to the client area, so both ranges become 0 and no scroll bars are
        // needed under the movie.
        SetScrollSizes(client.right - client.left, client.bottom - client.top, 0, 0, 0, 0);
    }
    auto movie = std::make_unique<CMovieCtrl>();
    if (movie->Create(kMovieStyle, ClientRect(), GetSafeHwnd(), CMovieCtrl::kControlId)) {
        movie_ = std::move(movie);
        movieFlags_ = kMoviePlaying;
        // The control's style starts play as soon as the file is open, so the options have to be
        // in place before Open.
        movie_->SetOptions(options, destination, speed);
        if (movie_->Open(fileName)) {
            // The caller's stop and replay flags count only once the file is open; until then a
            // click does not stop the movie.
            movieFlags_ |= stopFlags;
            return true;
        }
        movie_->DestroyWindow();
    }
    movieFlags_ = 0;
    movie_.reset();
    return false;
}

void CGameView::StopMovie() {
    if ((movieFlags_ & kMoviePlaying) == 0) {
        return;
    }
    // The flags are cleared and the control is moved out of movie_ before it is closed, so a
    // second StopMovie arriving during the close returns at once.
    movieFlags_ = 0;
    std::unique_ptr<CMovieCtrl> movie = std::move(movie_);
    if (movie != nullptr) {
        movie->Close();
        movie->DestroyWindow();
    }
    movie.reset();
    // The area the movie covered has to be drawn again, and the update does it without waiting for
    // the next paint.
    VwInvalidateRect(GetSafeHwnd(), nullptr, 1);
    VwUpdateWindow(GetSafeHwnd());
}

platform::LRESULT CGameView::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    // The low word of wParam is the control's id and the high word its notification code. Commands
    // from other controls go to the base class.
    if (platform::LowWord(wParam) != CMovieCtrl::kControlId) {
        return CVOWindow::OnMessage(platform::WM_COMMAND, wParam, lParam);
    }
    switch (platform::HighWord(wParam)) {
        case CMovieCtrl::kLeftDown:
            if ((movieFlags_ & kMovieStopOnLeft) != 0) {
                StopMovie();
            }
            break;
        case CMovieCtrl::kRightDown:
            if ((movieFlags_ & kMovieStopOnRight) != 0) {
                StopMovie();
            }
            break;
        case CMovieCtrl::kPlayEnded:
            // Without kMovieReplay the end of play closes the movie and answers 0; with it the
            // control is kept and the answer is 1.
            if ((movieFlags_ & kMovieReplay) == 0) {
                StopMovie();
                return 0;
            }
            break;
        default:
            break;
    }
    return 1;
}

platform::LRESULT CGameView::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
    if (message == platform::WM_COMMAND) {
        return OnCommand(wParam, lParam);
    }
    return CVOWindow::OnMessage(message, wParam, lParam);
}

void CGameView::OnDestroy() {
    // The movie's window is a child of this one, so it is closed before the base class handles the
    // destruction.
    StopMovie();
    CVOWindow::OnDestroy();
}
