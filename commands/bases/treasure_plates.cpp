/*
 * Finds and fills the plates, cards and picture that show a treasure in a dialog. GetItemObject
 * turns an item id into the control behind it; the other methods write to those controls and,
 * where needed, show or hide their items through the dialog passed in. Both ways use the same ids,
 * so the first ids given to the constructor must match the dialog's layout.
 */
#include "commands/bases/treasure_plates.h"

#include "commands/bases/order_dlg.h"
#include "commands/bases/treasure_texts.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/game_data.h"
#include "game/world/records/item_data.h"
#include "ui/pictures/still_pictures.h"

namespace {

constexpr int kPictureSize = 144;
// The still picture: drawn alone on the plate, blended over the dialog.
constexpr std::uint32_t kPictureColour = 0x80ffffffu;

}  // namespace

// The ranges are tested in turn and the first match wins, so they must not overlap. Id 2201 gives
// cards_[1]; 2202 goes on to the plate ranges.
CDIB* TreasurePlates::GetItemObject(int id) {
    if (id == kPictureId) {
        return &picture_;
    }
    if (id >= kFirstCardId && id < kFirstCardId + kCardCount) {
        return &cards_[id - kFirstCardId];
    }
    if (id >= firstParamId_ && id < firstParamId_ + kParamCount) {
        return &params_[id - firstParamId_];
    }
    if (id >= firstValueId_ && id < firstValueId_ + kValueCount) {
        return &values_[id - firstValueId_];
    }
    return nullptr;
}

void TreasurePlates::ShowTreasure(COrderDlg& dialog, const CItemData* item) {
    // Without a valid treasure the texts come back empty, which clears the six plates of the last
    // treasure.
    const TreasureTexts texts = MakeTreasureTexts(item);
    values_[0].SetText(texts.name, CKeldText::kCentre);
    values_[1].SetText(texts.kind, CKeldText::kCentre);
    values_[2].SetText(texts.effect, CKeldText::kCentre);
    values_[3].SetText(texts.ability, CKeldText::kCentre);
    values_[4].SetText(texts.tactic, CKeldText::kCentre);
    values_[5].SetTextInset(texts.description);

    const bool hasItem = IsValidData(item);
    if (hasItem) {
        picture_.Create(kPictureSize, kPictureSize, CKeldPlateCtrl::kPictureOnly, kPictureColour,
                        GetStillSlot(TreasureStillNumber(item)));
        dialog.ShowItem(kPictureId);
    } else {
        dialog.HideItem(kPictureId);
    }

    const int ability = hasItem ? item->GetAbilityKind() : -1;
    const std::string abilityName = ability >= 0 ? AbilityName(ability) : "";
    for (const int param : kAbilityNameParams) {
        params_[param].SetText(abilityName);
        if (abilityName.empty()) {
            dialog.HideItem(firstParamId_ + param);
        } else {
            dialog.ShowItem(firstParamId_ + param);
        }
    }
}

void TreasurePlates::SetValue(int id, const std::string& text) {
    // The id is not checked: it must lie from firstValueId_ to firstValueId_ + 8.
    values_[id - firstValueId_].SetText(text, CKeldText::kCentre);
}

void TreasurePlates::ShowValue(COrderDlg& dialog, int id, const std::string& text) {
    SetValue(id, text);
    if (text.empty()) {
        dialog.HideItem(id);
    } else {
        dialog.ShowItem(id);
    }
}

void TreasurePlates::SetCardPerson(int card, const CPersonData* person) {
    cards_[card].SetPerson(person);
}
