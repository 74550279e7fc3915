#pragma once
// CKeldSysBtn: a small picture button in a dialog's frame (close, help and
// the like), driven by its dialog with press, track and release rather than
// through the dialog items. Its picture has one column per look: normal,
// hover, pressed, disabled.

#include <cstdint>
#include <memory>

#include "framework/phased_sprite.h"

class CKeldSysBtn : public CSprite {
public:
    enum Look { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

    // Both clear the pressed system button.
    CKeldSysBtn();
    ~CKeldSysBtn() override;

    // The bank picture cut into four columns; the button becomes one cell.
    // False when the bank has no such picture.
    bool Create(std::int32_t pictureId);

    // Drawn only where its rectangle meets the clip; a disabled button
    // shows look 3.
    void Draw(int x, int y, const DibRect& clip) override;
    // Enabled and inside (bounds included).
    bool HitTest(int x, int y) const override;
    // Look 2 inside, 0 outside; 0 when disabled, else 1.
    int Press(int x, int y);
    // Back to look 0; 1 (a click) when enabled and released inside.
    int Release(int x, int y);
    // Inside: look 2 while pressed, else 1; outside look 0.
    void Track(int x, int y, bool pressed);
    bool IsEnabled() const { return enabled_ != 0; }
    void SetEnabled(bool on) { enabled_ = on ? 1 : 0; }
    int GetLook() const { return look_; }

private:
    bool Inside(int x, int y) const;

    std::int32_t enabled_ = 1;
    std::int32_t look_ = kNormal;
    std::unique_ptr<CPhasedSprite> picture_;
};

// The system button that a mouse press started on, in whatever dialog;
// null otherwise. Cleared at every release.
CKeldSysBtn* GetPressedSysBtn();
void SetPressedSysBtn(CKeldSysBtn* button);
