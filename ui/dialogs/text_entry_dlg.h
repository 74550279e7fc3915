#pragma once
// CTextEntryDlg: what the two text-entry dialogs share. Both keep copies of
// the caller's title and text, show them over the text-entry frame with an
// accepting and a refusing button, a close button and one edit field, and
// end with 1 on every button. Only the accepting button takes the field's
// text and sets the confirmed flag; the refusing one, the close button and
// the cancel (Escape, ending with 2) leave both as they were.

#include <cstdint>
#include <string>

#include "ui/dialogs/keld_dlg.h"
#include "ui/dialogs/text_entry_frame.h"
#include "ui/text/keld_edit_ctrl.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text_btn.h"
#include "ui/text/layout_record.h"

class CTextEntryDlg : public CKeldDlg {
public:
    ~CTextEntryDlg() override;

    bool IsConfirmed() const { return confirmed_ != 0; }
    // The text given, or the one confirmed.
    const std::string& GetText() const { return text_; }
    const std::string& GetTitle() const { return title_; }

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void OnIdle() override;

protected:
    // The edit field's limits: its capacity in bytes, the bytes of a line
    // (-1: one line of any length) and the lines.
    struct FieldLimits {
        int capacity;
        int lineBytes;
        int lines;
    };

    // Either text may be null: the empty text.
    CTextEntryDlg(LayoutRecord* record, FieldLimits limits, const char* title, const char* text);

    // The text the dialog keeps of what the player accepted.
    virtual std::string AcceptedText(std::string text) const { return text; }

    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    CKeldTextBtn accept_;
    CKeldTextBtn refuse_;
    CKeldSysBtn close_;
    CKeldEditCtrl edit_;
    TextEntryFrame frame_;
    FieldLimits limits_;
    std::string title_;
    std::string text_;
    std::int32_t confirmed_ = 0;
};

// The layout record of a text-entry dialog: a pop-up over the frame's
// rectangle with the given items and their texts.
template <std::size_t N>
constexpr LayoutRecord MakeTextEntryRecord(std::uint32_t id, LayoutItem (&items)[N],
                                           const char* const* texts) {
    return {id,
            "",
            CKeldDlg::kStylePopup,
            0,
            0,
            N,
            items,
            TextEntryFrame::kLeft,
            TextEntryFrame::kTop,
            TextEntryFrame::kLeft + TextEntryFrame::kWidth,
            TextEntryFrame::kTop + TextEntryFrame::kHeight,
            texts};
}
