#pragma once
// CRetsudenDlg: a modal dialog that edits a short biography of at most 147
// bytes in four lines of 36. It keeps copies of the caller's title and
// text; "執行" takes the field's text broken into CR LF lines of at most 36
// bytes and sets the confirmed flag, "中止", the close button and the
// cancel (Escape) leave both as they were. The caller reads them after the
// run, whatever it ended with (1, or 2 after the cancel).

#include <string>

#include "ui/dialogs/text_entry_dlg.h"

class CRetsudenDlg : public CTextEntryDlg {
public:
    static constexpr int kCapacity = 147;
    static constexpr int kLineBytes = 36;
    static constexpr int kLines = 4;

    // Either text may be null: the empty text.
    CRetsudenDlg(const char* title, const char* text);

protected:
    std::string AcceptedText(std::string text) const override;
};
