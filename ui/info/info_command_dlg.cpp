/*
 * Adds command buttons and an optional card to an information window, and ends the window when one
 * of them is pressed. The command table drives the controls, the explanations and the commands;
 * other ids go on to CInfoDlg.
 */
#include "ui/info/info_command_dlg.h"

#include <cstdio>

// The table is only viewed, not copied, so it must outlive the window. buttons_ gets its full size
// here, and GetItemImage hands out addresses into it, so it must not grow later.
CInfoCommandDlg::CInfoCommandDlg(const LayoutRecord& layout, const CKeldDataList* list,
                                 const CGameData* record, const InfoKindDesc& kind,
                                 std::span<const InfoCommandButton> commands, bool withCard)
    : CInfoDlg(layout, list, record, kind), commands_(commands), buttons_(commands.size()) {
    if (withCard) {
        card_.emplace();
    }
}

CInfoCommandDlg::~CInfoCommandDlg() {
    // The objects show the buttons and the card: the window goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CInfoCommandDlg::GetItemImage(int id) {
    if (card_ && id == InfoKindLayout::kCardId) {
        return &*card_;
    }
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].id == id) {
            return &buttons_[i];
        }
    }
    return CInfoDlg::GetItemImage(id);
}

int CInfoCommandDlg::GetExplanationId(int item, bool enabled) {
    if (IsInfoCommand(commands_, item)) {
        return InfoCommandExplanation(commands_, item, enabled);
    }
    return CInfoDlg::GetExplanationId(item, enabled);
}

platform::LRESULT CInfoCommandDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    if ((card_ && id == InfoKindLayout::kCardId) || IsInfoCommand(commands_, id)) {
        // Stored before the window ends, so the caller can read it afterwards. CKeldDlg::OnOK is
        // named outright because CInfoDlg overrides OnOK to do nothing.
        pressed_ = id;
        CKeldDlg::OnOK();
        return 1;
    }
    return CInfoDlg::OnCommand(wParam, lParam);
}

std::string CInfoCommandDlg::PairText(const char* format, int value, int limit) {
    // Two full-range ints take at most 22 characters, which leaves 9 for the rest of the format;
    // snprintf cuts off anything longer. With "%d/%d", 120 and 500 give "120/500".
    char text[32];
    std::snprintf(text, sizeof text, format, value, limit);
    return text;
}
