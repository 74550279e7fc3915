#pragma once
// CSlideShowDlg: a full-screen dialog that shows a slide list, one slide a
// frame of its frame clock, each slide's duration being the period while it
// is shown, and closes after the last slide. A key, a left press or a right
// release cuts it short unless its owner switched skipping off before the
// run. RunSlideShow plays a list with skipping allowed.

#include <cstdint>

#include "scenes/effects/slide_list.h"
#include "ui/dialogs/keld_dlg.h"

class CPhasedSprite;
class CVisualObject;

class CSlideShowDlg : public CKeldDlg {
public:
    static constexpr std::uint32_t kLayoutId = 726;

    // The list stays the caller's; its slides must have durations above 0,
    // for the frame clock runs on them (RunSlideShow refuses a null list).
    explicit CSlideShowDlg(const SlideList* list);

    void SetSkipAllowed(bool allowed) { skipAllowed_ = allowed ? 1 : 0; }
    // 1 when the player cut the show short.
    int GetCancelled() const { return cancelled_; }
    int GetSlideIndex() const { return index_; }
    CVisualObject* GetSlideObject() const { return slideObject_; }

    // The first slide, centred on the screen.
    int CreateItems() override;
    // The next slide, or the end after the last.
    void OnFrame() override;
    // Key, left press and right release: the end, when skipping is allowed.
    void OnClose() override;

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // The sprite takes slide |index|'s picture, cell and draw flags, the
    // frame period its duration, and its voice is played.
    void ShowSlide(int index);
    // The end of the show, not counted as cut short.
    void EndShow() { CKeldDlg::OnClose(); }
    const SlideList* GetList() const { return list_; }

private:
    const SlideList* list_;
    int index_ = 0;
    CPhasedSprite* sprite_ = nullptr;  // held by slideObject_
    CVisualObject* slideObject_ = nullptr;
    int cancelled_ = 0;
    int skipAllowed_ = 1;
};

// Runs a slide show of |list| modally: 1 when the player cut it short, else
// 0; 0 without a list, showing nothing.
int RunSlideShow(const SlideList* list);
