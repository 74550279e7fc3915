/*
 * Turns a window's table of command buttons into captions, explanations and a layout record. The
 * two lookups search the table by id, while InfoKindLayout builds the items and texts that its
 * record points to.
 */
#include "ui/info/info_command_buttons.h"

#include "game/world/records/fixed_texts.h"
#include "ui/info/info_dlg.h"
#include "ui/pictures/keld_card_item_ctrl.h"

namespace {

constexpr const char* kCorpsText = "\xad\x78\xb9\xce";    // 軍團
constexpr const char* kRegionsText = "\xa6\x61\xb0\xec";  // 地域

}  // namespace

const char* InfoCommandCaption(InfoCommandList list) {
    switch (list) {
        case InfoCommandList::kCorps:
            return kCorpsText;
        case InfoCommandList::kCities:
            return FixedTextOf(FixedTextId::kBuildingCity);
        case InfoCommandList::kRegions:
            return kRegionsText;
        case InfoCommandList::kUnits:
            return FixedTextOf(FixedTextId::kTargetUnit);
        case InfoCommandList::kPersons:
            return FixedTextOf(FixedTextId::kTargetPerson);
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// A button whose own explanation is -1 gives the same result as an unknown item; IsInfoCommand
// tells the two apart.
int InfoCommandExplanation(std::span<const InfoCommandButton> buttons, int item, bool enabled) {
    for (const InfoCommandButton& button : buttons) {
        if (button.id == item) {
            return enabled ? button.enabledExplanation : button.disabledExplanation;
        }
    }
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

// Item i and text i belong together, so each item pushed needs its text pushed too. The buttons
// keep the table's order, and the card, when wanted, comes last.
InfoKindLayout::InfoKindLayout(std::uint32_t id, const char* name,
                               std::span<const InfoCommandButton> buttons, bool card) {
    for (const InfoCommandButton& button : buttons) {
        items_.push_back(MakeLayoutItem(kItemButton, CInfoDlg::kTypeCommandButton, 0, button.id,
                                        kButtonX, button.y, kButtonWidth, kButtonHeight));
        texts_.push_back(InfoCommandCaption(button.list));
    }
    if (card) {
        items_.push_back(MakeLayoutItem(kItemButton, kCardType, 0, kCardId, kCardX, kCardY,
                                        CKeldCardItemCtrl::kWidth, CKeldCardItemCtrl::kHeight));
        // The card has no caption, but its null entry keeps the texts in step with the items.
        texts_.push_back(nullptr);
    }
    record_.id = id;
    record_.name = name;
    record_.itemCount = static_cast<std::uint32_t>(items_.size());
    // The record points into the vectors' storage, so it is filled after the last push_back; a
    // later one could move the storage and leave the pointers dangling.
    record_.items = items_.data();
    record_.right = CKeldDlg::kScreenWidth;
    record_.bottom = CKeldDlg::kScreenHeight;
    record_.texts = texts_.data();
}
