#pragma once
// TreasurePlates: the controls the grant and confiscation dialogs lay out
// alike: the plates that show the treasure (its texts, its picture and the
// names of the ability it raises), the value plates of what moving it does,
// and the cards of the two sides.

#include <string>

#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_ctrl.h"
#include "ui/text/keld_plate_text.h"

class CDIB;
class CItemData;
class COrderDlg;
class CPersonData;

class TreasurePlates {
public:
    static constexpr int kParamCount = 5;
    static constexpr int kValueCount = 9;
    static constexpr int kPictureId = 2050;
    static constexpr int kFirstCardId = 2200;
    static constexpr int kCardCount = 2;

    // The parameter plates are the items from |firstParamId| on, the value
    // plates those from |firstValueId| on.
    TreasurePlates(int firstParamId, int firstValueId)
        : firstParamId_(firstParamId), firstValueId_(firstValueId) {}

    // The control of item |id|, or null when it is none of these.
    CDIB* GetItemObject(int id);
    // The treasure's six texts on the first value plates (name, kind,
    // effect, ability, tactic, description), its picture (hidden without a
    // treasure) and the name of the ability it raises on the two sides'
    // parameter plates (hidden when it raises none).
    void ShowTreasure(COrderDlg& dialog, const CItemData* item);
    // Value plate |id| shows the text.
    void SetValue(int id, const std::string& text);
    // Value plate |id| shows the text, and is hidden while it is empty.
    void ShowValue(COrderDlg& dialog, int id, const std::string& text);
    // Card |card| (0 the officer the treasure goes to or is taken from, 1
    // the ruler) shows the person.
    void SetCardPerson(int card, const CPersonData* person);

private:
    // The parameter plates of the ability's name on the two sides.
    static constexpr int kAbilityNameParams[] = {2, 4};

    int firstParamId_;
    int firstValueId_;
    CKeldParamPlateText params_[kParamCount];
    CKeldBasePlateText values_[kValueCount];
    CKeldCardItemCtrl cards_[kCardCount];
    CKeldPlateCtrl picture_;
};
