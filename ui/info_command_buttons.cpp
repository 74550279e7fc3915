/*
 * Turns a table of command buttons, and a card if asked for, into a layout record for a dialog,
 * and looks the same table up by button id. The record points into items_ and texts_, so it is
 * filled after the last push_back: growing either vector later could leave it with stale
 * addresses.
 */
#include "ui/info_command_buttons.h"

#include "ui/info_dlg.h"
#include "ui/keld_card_item_ctrl.h"

int InfoCommandExplanation(std::span<const InfoCommandButton> buttons, int item, bool enabled) {
    for (const InfoCommandButton& button : buttons) {
        if (button.id == item) {
            return enabled ? button.enabledExplanation : button.disabledExplanation;
        }
    }
    // -1 means no explanation; CInfoDlg::FocusItemEnter then leaves the shown text alone.
    return -1;
}

bool IsInfoCommand(std::span<const InfoCommandButton> buttons, int item) {
    for (const InfoCommandButton& button : buttons) {
        if (button.id == item) {
            return true;
        }
    }
    return false;
}

InfoKindLayout::InfoKindLayout(std::uint32_t id, const char* name,
                               std::span<const InfoCommandButton> buttons, bool card) {
    for (const InfoCommandButton& button : buttons) {
        items_.push_back(MakeLayoutItem(kItemButton, CInfoDlg::kTypeCommandButton, 0, button.id,
                                        kButtonX, button.y, kButtonWidth, kButtonHeight));
        texts_.push_back(button.text);
    }
    if (card) {
        items_.push_back(MakeLayoutItem(kItemButton, kCardType, 0, kCardId, kCardX, kCardY,
                                        CKeldCardItemCtrl::kWidth, CKeldCardItemCtrl::kHeight));
        // The null keeps texts_ in step with items_, index for index.
        texts_.push_back(nullptr);
    }
    record_.id = id;
    record_.name = name;
    record_.itemCount = static_cast<std::uint32_t>(items_.size());
    record_.items = items_.data();
    record_.right = CKeldDlg::kScreenWidth;
    record_.bottom = CKeldDlg::kScreenHeight;
    record_.texts = texts_.data();
}
