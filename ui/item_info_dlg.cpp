/*
 * Shows one item record in a window: name plate, value lines, a boxed worth text, a description, a
 * still picture and a tactic chip. BuildPanel creates the texts empty, and ShowRecord fills them
 * from the base class's current record, so BuildPanel has to run first. The picture and the chip
 * depend on the record, so ShowPicture and ShowChip swap them in the visual object list and keep
 * pointers to them for the next record.
 */
#include "ui/item_info_dlg.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "framework/visual_object.h"
#include "game/world/heihou_data.h"
#include "game/world/item_data.h"
#include "game/world/world_tables.h"
#include "ui/info_param_text.h"
#include "ui/still_pictures.h"
#include "ui/ui_shared.h"

namespace {

const char* const kItemInfoTitle = "\xc4\x5f\xaa\xab\xb1\xa1\xb3\xf8";  // 寶物情報
constexpr int kItemInfoNameChars = 12;
constexpr int kItemInfoExtraChars = 15;

const LayoutRecord g_itemInfoLayout = {316, "CItemInfoDlg", 0,   0,      0, 0, nullptr, 0,
                                       0,   1024,           768, nullptr};
const InfoKindDesc kItemInfoKind = {8262, 1, 6, 25};

constexpr int kItemInfoLineLayer = 2;
// Kind, worth and the raised ability. Their values come from the record,
// not from these codes.
constexpr InfoLineDesc kItemInfoLines[] = {
    {0, 380, 120, 4, 8, 13, 2},
    {0, 380, 272, 4, 7, 5, 2},
    {0, 380, 304, 4, 7, 6, 2},
};
constexpr int kKindCode = 13;
constexpr int kWorthCode = 4;
constexpr int kBoxCode = 7;
constexpr int kItemInfoChipX = 538;
constexpr int kChipY = 304;

}  // namespace

CItemInfoDlg::CItemInfoDlg(const CGameData* record, const CKeldDataList* list)
    : CInfoDlg(g_itemInfoLayout, list, record, kItemInfoKind) {}

CItemInfoDlg::~CItemInfoDlg() {
    // The objects show this window's own members: the window goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

void CItemInfoDlg::BuildPanel() {
    CInfoDlg::BuildPanel();
    AddPicture(88, 76, 100, 1, 0);
    AddBlendedPicture(98, 380, 152, 1, 0);
    AddFramePanel({360, 100, 584, 244}, 0, 0);
    AddFramePanel({360, 252, 646, 348}, 0, 0);
    SetHeader(kItemInfoTitle, kItemInfoNameChars, kItemInfoExtraChars, false, false);
    AllocateLines(kLineCount);
    CreateLines(kItemInfoLines, 0, kLineCount, kItemInfoLineLayer);
    description_.LayoutText("", 176, 80, 7, 1, CKeldText::kLeft);
    AddVisualObject(&description_, 392, 156, kTextLayer, 0);
    worth_ = CreateLineText("", 4, 538, 272, 8, 1, CKeldText::kCentre, kItemInfoLineLayer);
}

CVisualObject* CItemInfoDlg::GetChip() const {
    // ShowChip hides a chip by making its layer negative, so the sign of layer_ decides whether
    // there is a chip to report.
    return chip_ != nullptr && chip_->layer_ >= 0 ? chip_ : nullptr;
}

void CItemInfoDlg::ShowPicture(int number) {
    if (picture_ != nullptr) {
        // The old sprite leaves the list before its successor is added at the same place,
        // otherwise the two would overlap.
        GetVisualObjectList()->RemoveObjects({picture_}, true);
        picture_ = nullptr;
    }
    picture_ = AddOwned(CreateItemInfoStillSprite(number).release(), 94, 118, kTextLayer, 0);
}

void CItemInfoDlg::ShowChip(int tactic) {
    if (tactic >= 0 && tactic < kHeihouCount) {
        if (chip_ != nullptr) {
            GetVisualObjectList()->RemoveObjects({chip_}, true);
        }
        // A new chip is made for each valid tactic, so the pointer kept here is the one that the
        // next call removes or hides.
        chip_ = AddHeihouChip(tactic, kItemInfoChipX, kChipY, kTextLayer, 0);
    } else if (chip_ != nullptr && chip_->layer_ > 0) {
        chip_->Invalidate();
        // Hiding negates the layer, so 3 becomes -3. The test for a layer above 0 matters: a
        // second record without a tactic would otherwise turn -3 back into 3 and show the old chip
        // again.
        chip_->SetLayer(-chip_->layer_);
    }
}

int CItemInfoDlg::ShowRecord() {
    const CGameData* record = GetCurrentRecord();
    // A record of another type returns 0 before anything is touched, so the window and shown_ keep
    // the former item.
    if (!IsRecordOf<CItemData>(record)) {
        return 0;
    }
    const auto& item = static_cast<const CItemData&>(*record);
    shown_ = record;
    BeginUpdate();
    SetNamePlate(-1);
    SetValueFromCode(0, kKindCode, CKeldText::kCentre);
    SetValueFromCode(1, kWorthCode, CKeldText::kCentre);
    std::string raised;
    // An ability kind of -1 means that nothing is raised. The line is still set, to an empty text,
    // which wipes the value of the item shown before. A bonus of 5 gives the ability's name
    // followed by "+5".
    if (item.GetAbilityKind() != -1) {
        char text[64];
        std::snprintf(text, sizeof text, "%s+%d", item.AbilityKindName(), item.GetBonus());
        raised = text;
    }
    SetValueText(2, raised, CKeldText::kCentre);
    if (auto* box = dynamic_cast<CInfoParamText*>(worth_.get())) {
        std::string text;
        item.GetParamText(text, kBoxCode);
        box->SetBoxedText(text, CKeldText::kCentre);
        if (CVisualObject* object = FindObjectOf(box)) {
            object->Invalidate();
        }
    }
    description_.SetText(item.DescriptionText(), CKeldText::kLeft);
    if (CVisualObject* object = FindObjectOf(&description_)) {
        object->Invalidate();
    }
    ShowPicture(item.GetValueC());
    ShowChip(item.GetTacticIndex());
    EndUpdate();
    return 1;
}
