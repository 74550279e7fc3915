#pragma once
// CInfoCommandDlg: an information window with a column of command buttons
// (and, for corps and forces, the person card of the record's leader) that
// end the window with their id; the caller reads which ended it.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/info/info_command_buttons.h"
#include "ui/info/info_dlg.h"
#include "ui/lists/list_dlg_buttons.h"
#include "ui/pictures/keld_card_item_ctrl.h"

class CInfoCommandDlg : public CInfoDlg {
public:
    ~CInfoCommandDlg() override;

    int GetExplanationId(int item, bool enabled) override;
    CDIB* GetItemImage(int id) override;

    // The button or card that ended the window (0 before one did).
    int GetPressedId() const { return pressed_; }

protected:
    // |commands| is the kind's constant table; |withCard| makes the card.
    CInfoCommandDlg(const LayoutRecord& layout, const CKeldDataList* list, const CGameData* record,
                    const InfoKindDesc& kind, std::span<const InfoCommandButton> commands,
                    bool withCard);

    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

    // A value against its limit, both printed with |format| (two %d).
    static std::string PairText(const char* format, int value, int limit);

    // Only for a window made with the card.
    CKeldCardItemCtrl& Card() { return *card_; }
    const CKeldCardItemCtrl& Card() const { return *card_; }

private:
    std::span<const InfoCommandButton> commands_;
    // One a command, in the table's order.
    std::vector<CListDlgButton> buttons_;
    std::optional<CKeldCardItemCtrl> card_;
    int pressed_ = 0;
};
