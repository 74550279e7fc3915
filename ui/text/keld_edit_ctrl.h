#pragma once
// CKeldEditCtrl: the text field of the game's dialogs. Typing, the caret
// and the edit buffer are the framework's edit control's; this one adds the
// game's look: a filled box (black, or light grey-blue while the field has
// the focus) with the buffer shown by a text control, wrapped at the
// field's bytes per line and with a return mark before each line break the
// buffer holds. The buffer itself is never changed by the drawing.
//
// The input method's status window, open state and conversion modes have
// no counterpart here: an edit starts and ends the framework's edit only,
// and the use-IME flag is kept for its callers.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/edit_ctrl.h"
#include "ui/text/keld_text.h"

class CKeldEditCtrl : public CEditCtrl {
public:
    static constexpr std::uint32_t kFillColor = 0x80000000u;
    static constexpr std::uint32_t kFocusFillColor = 0x80B3C7D1u;
    static constexpr int kTextColor = 7;
    static constexpr int kFocusTextColor = 0;
    // The text control's margin on each side.
    static constexpr int kMargin = 4;
    // A field of several lines fills a box this much wider than its size.
    static constexpr int kMultiLineExtraWidth = 8;

    CKeldEditCtrl();
    ~CKeldEditCtrl() override;

    // x and y are the field's place on the screen. The text box is width x
    // height in |color| and |font|; the field is a margin larger on every
    // side and the caret starts a margin in from its top-left corner.
    void Create(int x, int y, int width, int height, int color, int font);
    // Shows the text (once created) and makes it the edit buffer.
    void SetText(std::string_view text);
    void SetUseIme(bool on) { useIme_ = on ? 1 : 0; }
    bool GetUseIme() const { return useIme_ != 0; }

    // The edit goes to the real main window, at the caret origin.
    int StartEdit() override;
    void Draw(int x, int y, const DibRect& clip) override;

    const CKeldText* GetTextControl() const { return text_.get(); }

private:
    std::unique_ptr<CKeldText> text_;
    std::int32_t useIme_ = 0;
};
