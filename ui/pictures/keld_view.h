#pragma once
// CKeldView: the base of every game view. Over the framework's view it adds a
// fixed-period frame clock, driven by the application's idle step (and by
// the fade waits of a view switch and by dialogs that keep the view moving
// behind them, each of which sleeps until the next frame is due), and a
// motion-object list that the frames animate. While the screen fades, a
// frame steps the fade instead. A view tells which pictures it needs at a
// view switch (IViewPictures) and hears when it is hidden or shown. Messages
// go to the installed media manager first, which takes them while a movie
// plays.

#include <cstdint>

#include "framework/game_view.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/motion_vo.h"

class CPhasedSprite;
class CPhasedSprite2;
class CVisualObject;

class CKeldView : public CGameView, public IViewPictures {
public:
    // The frame period every view starts with.
    static constexpr std::uint32_t kDefaultFramePeriod = 100;

    CKeldView();
    ~CKeldView() override;

    // After the view's window is made and its pictures are loaded: the frame
    // clock starts at the default period.
    virtual void OnInitialUpdate();
    CMotionVOList* GetMotionList() { return &motion_; }
    CVisualObjectList* GetVisualObjectList() override { return &motion_; }
    // Rebuilds the view's screen whenever its view rectangle changes; 0
    // here, views with a screen of their own answer 1.
    virtual int Redraw() { return 0; }
    int OnViewRectChanged() override { return Redraw(); }
    // The plain view registers nothing (false: the common pictures wait for
    // a view that does) and loads nothing.
    bool RegisterPictures() override { return false; }
    bool LoadPictures() override { return true; }
    // 0 when a view switch hides the view, 1 when it shows it.
    virtual void OnActivate(int) {}
    // One frame; |missed| periods passed without one. Here: one fade step
    // while the screen fades, else one step of the motion objects.
    virtual void OnFrame(std::uint32_t missed);

    // Runs a frame when one is due, inside an update bracket; false at once
    // when the clock is stopped. Missed frames are not repeated: they are
    // counted, and the next frame time moves on by whole periods past the
    // present. The tick does not wait: it asks the loop's next wait for
    // messages to end by the next frame time (platform::sys::WakeBy).
    bool FrameTick();
    // Milliseconds until the next frame is due; 0 when it is due now or the
    // clock is stopped.
    std::uint32_t MsToNextFrame() const;
    // Period 0 stops the clock. The new next frame time (now + period).
    std::uint32_t SetFramePeriod(std::uint32_t ms);
    std::uint32_t GetFramePeriod() const { return framePeriod_; }
    std::uint32_t GetNextFrameTime() const { return nextFrame_; }
    // Whether the view has had a picture to show, a background or a visual
    // object, at one of its frames or now. The first view, which shows
    // nothing, has not: a switch away from it has nothing to fade out.
    bool HasShownPicture();

    // A plain visual object showing bank picture |pictureId| at (x, y) on
    // |layer| with the draw flags |flags|, added to the motion-object list.
    CVisualObject* AddPicture(std::int32_t pictureId, int x, int y, int layer, std::uint32_t flags);

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // The clock stops and the motion objects go before the window does.
    void OnDestroy() override;

private:
    CMotionVOList motion_;
    std::uint32_t framePeriod_ = 0;
    std::uint32_t nextFrame_ = 0;
    bool shownPicture_ = false;
};

// Cuts |sprite|'s picture into |rows| x |columns| cells and shows cell
// (rowPhase, columnPhase); false for a null sprite or a picture the bank
// does not have.
bool InitPhasedSprite(CPhasedSprite* sprite, std::int32_t pictureId, int rows, int columns,
                      int rowPhase, int columnPhase);
// The sprite shows the first of |count| pictures and steps through them as
// its frames; false for a null sprite or list, or when the list is refused.
bool SetPhasedSpriteImages(CPhasedSprite2* sprite, const std::int32_t* images, int count);

// Fade the screen out (to dark) or in (to normal) while |view| ticks; false
// for a null view or when the screen is not in the state the fade starts
// from. A view whose clock is stopped cannot step the fade, so the wait
// steps it to its end itself.
bool WaitFadeOut(CKeldView* view);
bool WaitFadeIn(CKeldView* view);
