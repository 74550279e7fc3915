/*
 * Turns a press on one of a column of buttons into the dialog's choice, using the button's id
 * offset as the index and leaving other ids to the base class.
 */
#include "commands/personnel/inin_choice_dlg.h"

#include <algorithm>

// Only a view of the explanations is kept, so the caller's array must outlive the dialog. Entries
// beyond kMaxButtons are cut off, which keeps every index within buttons_.
CIninChoiceDlg::CIninChoiceDlg(std::string_view title, LayoutRecord* record, int explanationMessage,
                               int choice, std::span<const Explanations> explanations)
    : CButtonSelectDlg(title, record, explanationMessage),
      choice_(choice),
      explanations_(explanations.first(std::min<std::size_t>(explanations.size(), kMaxButtons))) {}

CIninChoiceDlg::~CIninChoiceDlg() {
    // The window goes while the buttons its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CIninChoiceDlg::GetItemImage(int id) {
    const int index = id - kFirstButtonId;
    if (index >= 0 && index < ButtonCount()) {
        return &buttons_[index];
    }
    return CButtonSelectDlg::GetItemImage(id);
}

platform::LRESULT CIninChoiceDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int index = static_cast<int>(wParam) - kFirstButtonId;
    if (index < 0 || index >= ButtonCount()) {
        return CButtonSelectDlg::OnCommand(wParam, lParam);
    }
    // Stored before OnOK ends the dialog; id 1002, for example, gives choice 2.
    choice_ = index;
    CKeldDlg::OnOK();
    return 1;
}

void CIninChoiceDlg::OnSelectIdle() {
    for (int i = 0; i < ButtonCount(); ++i) {
        buttons_[i].SetExplanationId(explanations_[i][0], 1);
        buttons_[i].SetExplanationId(explanations_[i][1], 0);
    }
}
