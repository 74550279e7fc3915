#pragma once
// CRetsudenDlg: a modal dialog that edits a short biography of at most 147
// bytes in four lines of 36. It keeps copies of the caller's title and
// text; "執行" takes the field's text broken into CR LF lines of at most 36
// bytes and sets the confirmed flag, "中止", the close button and the
// cancel (Escape) leave both as they were. The caller reads them after the
// run, whatever it ended with (1, or 2 after the cancel).

#include <cstdint>
#include <string>

#include "ui/keld_dlg.h"
#include "ui/keld_edit_ctrl.h"
#include "ui/keld_sys_btn.h"
#include "ui/keld_text_btn.h"
#include "ui/text_entry_frame.h"

class CRetsudenDlg : public CKeldDlg {
public:
    static constexpr int kCapacity = 147;
    static constexpr int kLineBytes = 36;
    static constexpr int kLines = 4;

    // Either text may be null: the empty text.
    CRetsudenDlg(const char* title, const char* text);
    ~CRetsudenDlg() override;

    bool IsConfirmed() const { return confirmed_ != 0; }
    // The text given, or the one confirmed.
    const std::string& GetText() const { return text_; }
    const std::string& GetTitle() const { return title_; }

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void OnIdle() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    CKeldTextBtn execute_;
    CKeldTextBtn abort_;
    CKeldSysBtn close_;
    CKeldEditCtrl edit_;
    TextEntryFrame frame_;
    std::string title_;
    std::string text_;
    std::int32_t confirmed_ = 0;
};
