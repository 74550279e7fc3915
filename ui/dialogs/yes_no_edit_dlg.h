#pragma once
// CYesNoEditDlg: a modal dialog that edits one line of at most 36 bytes
// under a prompt (the comment of a save slot). It keeps copies of the
// caller's title, text and prompt; "是" takes the field's text and sets the
// confirmed flag, "否", the close button and the cancel (Escape) leave both
// as they were. The caller reads them after the run, whatever it ended with
// (1, or 2 after the cancel).

#include <string>

#include "ui/dialogs/text_entry_dlg.h"
#include "ui/text/keld_text.h"

class CYesNoEditDlg : public CTextEntryDlg {
public:
    static constexpr int kPromptId = 1100;
    static constexpr int kCapacity = 36;

    // Any of the texts may be null: the empty text.
    CYesNoEditDlg(const char* title, const char* text, const char* prompt);
    ~CYesNoEditDlg() override;

    const std::string& GetPrompt() const { return prompt_; }

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;

private:
    CKeldText promptText_;
    std::string prompt_;
};
