#pragma once
// CListDlgCheckBox: the check box in front of a list row, driven by its
// dialog with press and release: pressed while the mouse is held inside,
// toggled by a release inside, unchanged by one outside.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/phased_sprite.h"
#include "ui/text/keld_text.h"

class CListDlgCheckBox : public CSprite {
public:
    enum State { kClear = 0, kPressed = 1, kChecked = 2 };
    static constexpr int kSide = 16;

    // The mark in colour 7, font 2; the box checked for state 2.
    void Create(std::string_view text, int state);
    // The mark laid out again; checked for the check mark, else clear.
    void SetText(std::string_view text);

    void Draw(int x, int y, const DibRect& clip) override;
    // The whole box, so that its dialog finds it under the pointer.
    bool HitTest(int x, int y) const override { return !IsHidden() && Inside(x, y); }
    // (x, y) from the box's top-left. Inside: pressed; outside: the check
    // state. Also what the dialog calls while tracking; whether the state
    // changed (a redraw is due).
    bool Press(int x, int y);
    // Outside: the check state as it was, answer 0; inside: toggled,
    // answer 1.
    int Release(int x, int y);

    int GetCheckState() const { return state_; }
    bool IsChecked() const { return checked_ != 0; }
    const CKeldText& GetMark() const { return mark_; }
    const CPhasedSprite* GetBox() const { return box_.get(); }

private:
    bool Inside(int x, int y) const;

    std::int32_t state_ = kClear;
    CKeldText mark_;
    std::int32_t checked_ = 0;
    std::unique_ptr<CPhasedSprite> box_;
};

// The check mark, "×", in code page 950.
inline constexpr std::string_view kCheckMark = "\xA1\xD1";
