#pragma once
// CGameView: the framework's view, a visual-object window shown as a pane
// of the main frame. Its scene is as large as its background picture; the
// scroll state is kept here (virtual windows have no scroll bars). It can
// show one movie window (control id 100) over its whole client area, which
// it starts, watches and stops.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/vo_window.h"

class CMovieCtrl;

class CGameView : public CVOWindow {
public:
    // Movie flags.
    static constexpr std::uint32_t kMoviePlaying = 0x1;
    static constexpr std::uint32_t kMovieReplay = 0x2;
    static constexpr std::uint32_t kMovieStopOnLeft = 0x4;
    static constexpr std::uint32_t kMovieStopOnRight = 0x8;
    // Scroll bars of the window style.
    static constexpr std::uint32_t kHorizontalBar = 0x00100000u;
    static constexpr std::uint32_t kVerticalBar = 0x00200000u;

    CGameView();
    ~CGameView() override;

    // Creates the pane: the view id is |id|; full screen makes it a plain
    // visible child.
    bool Create(std::uint32_t style, const platform::Rect& rect, platform::Hwnd parent,
                std::uintptr_t id);

    // A new background: the scene takes its size and the view goes back to
    // its initial scroll position. 1.
    int Refresh(CDIB* background) override;
    virtual void GetInitialScrollPos(platform::Point* point) { *point = {0, 0}; }
    // Moves the view when the point lies within the scroll range; the whole
    // view is invalidated in any case.
    virtual void ScrollTo(platform::Point point);
    // Plays a movie over the client area; false, with no movie window left,
    // when the file cannot be opened.
    virtual bool PlayMovie(const std::string& fileName, std::uint32_t stopFlags,
                           std::uint32_t options, const platform::Rect* destination, int speed);
    virtual void StopMovie();
    virtual void GetMaxScrollPos(platform::Point* point);
    // Movie notifications (control id 100); the rest to the visual-object
    // window's handling.
    virtual platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam);

    // Zero page and line sizes take a tenth of the size above them.
    void SetScrollSizes(int totalCx, int totalCy, int pageCx, int pageCy, int lineCx, int lineCy);
    void UpdateScrollRanges();
    void SetScrollPosition(int x, int y);
    bool NeedsScrollBars() const;
    // The view rectangle for a client of |size| kept inside the scene. 1.
    int ClampViewRect(platform::Point size, DibRect* out) const;
    // Bar 0 horizontal, 1 vertical. The previous position.
    int SetScrollPos(int bar, int position);
    void SetScrollRange(int bar, int minimum, int maximum);
    int GetScrollLimit(int bar) const { return scrollMax_[bar & 1]; }
    int GetScrollPos(int bar) const { return scrollPos_[bar & 1]; }

    platform::Point GetTotalSize() const { return total_; }
    platform::Point GetPageSize() const { return page_; }
    platform::Point GetLineSize() const { return line_; }
    CMovieCtrl* GetMovie() const { return movie_.get(); }
    std::uint32_t GetMovieFlags() const { return movieFlags_; }

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnSize(std::uint32_t type, int width, int height) override;
    void OnDestroy() override;

private:
    platform::Rect ClientRect() const;

    platform::Point total_{0, 0};
    platform::Point page_{0, 0};
    platform::Point line_{0, 0};
    int scrollPos_[2] = {0, 0};
    int scrollMin_[2] = {0, 0};
    int scrollMax_[2] = {0, 0};
    std::unique_ptr<CMovieCtrl> movie_;
    std::uint32_t movieFlags_ = 0;
};
