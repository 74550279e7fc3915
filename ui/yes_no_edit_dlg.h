#pragma once
// CYesNoEditDlg: a modal dialog that edits one line of at most 36 bytes
// under a prompt (the comment of a save slot). It keeps copies of the
// caller's title, text and prompt; "是" takes the field's text and sets the
// confirmed flag, "否", the close button and the cancel (Escape) leave both
// as they were. The caller reads them after the run, whatever it ended with
// (1, or 2 after the cancel).

#include <cstdint>
#include <string>

#include "ui/keld_dlg.h"
#include "ui/keld_edit_ctrl.h"
#include "ui/keld_sys_btn.h"
#include "ui/keld_text.h"
#include "ui/keld_text_btn.h"
#include "ui/text_entry_frame.h"

class CYesNoEditDlg : public CKeldDlg {
public:
    static constexpr int kPromptId = 1100;
    static constexpr int kCapacity = 36;

    // Any of the texts may be null: the empty text.
    CYesNoEditDlg(const char* title, const char* text, const char* prompt);
    ~CYesNoEditDlg() override;

    bool IsConfirmed() const { return confirmed_ != 0; }
    // The text given, or the one confirmed.
    const std::string& GetText() const { return text_; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetPrompt() const { return prompt_; }

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void OnIdle() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    CKeldText promptText_;
    CKeldTextBtn yes_;
    CKeldTextBtn no_;
    CKeldSysBtn close_;
    CKeldEditCtrl edit_;
    TextEntryFrame frame_;
    std::string title_;
    std::string text_;
    std::string prompt_;
    std::int32_t confirmed_ = 0;
};
