/*
 * Builds a popup dialog layout in memory: a place caption, an officers button beside a table and a
 * card, an amount button beside its plate, and three captioned rows below. The constructor's
 * initialiser list fixes the kind, id and rectangle of the items. Its body then fills in the texts
 * and ties items and texts together in one layout record. Callers vary the key, the height of the
 * place caption, the row captions and the amount caption.
 */
#include "commands/officer_amount_layout.h"

#include "commands/order_dlg.h"

#include "commands/commands_shared.h"

namespace {

constexpr int kAmountLayoutLeft = 280;
constexpr int kAmountLayoutTop = 208;
constexpr int kAmountLayoutWidth = 464;
constexpr int kAmountLayoutHeight = 352;
constexpr int kCaptionWidth = 96;
constexpr int kRowHeight = 32;
// Positions count from the layout's own corner. The rows start at 240, 280 and 320, and the last
// one ends at 320 + 32 = 352, exactly the layout's height, so another row needs a taller layout.
constexpr int kFirstRowY = 240;
constexpr int kRowStep = 40;
constexpr int kPlateX = 104;
constexpr int kAmountY = 200;
constexpr int kRowPlateWidth = 136;
constexpr int kAmountPlateWidth = 64;
constexpr int kAmountLayoutButtonWidth = 104;
constexpr int kAmountLayoutButtonHeight = 40;
constexpr int kOfficersButtonY = 48;
constexpr int kSeparatorY = 40;
constexpr int kTableY = 48;
constexpr int kTableWidth = 360;
constexpr int kTableHeight = 144;
// The card lies inside the table's rectangle, which spans x 104 to 464 and y 48 to 192.
constexpr int kCardX = 256;
constexpr int kCardY = 56;
// Item flags: buttons take the focus and the clicks; the rest only show.
constexpr std::uint16_t kShown = 0;
constexpr std::uint16_t kAmountLayoutButton = kItemButton;

}  // namespace

OfficerAmountLayout::OfficerAmountLayout(std::uint32_t key, int placeCaptionY,
                                         const std::array<const char*, kRowCount>& rowCaptions,
                                         const char* amountCaption)
    : layoutItems_{{
          MakeLayoutItem(kShown, COrderDlg::kTypeCentredTextAlt, 0, kPlaceCaption, 0, placeCaptionY,
                         kCaptionWidth, kRowHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypeCentredText, 0, kFirstRowCaption, 0, kFirstRowY,
                         kCaptionWidth, kRowHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypeCentredText, 0, kFirstRowCaption + 1, 0,
                         kFirstRowY + kRowStep, kCaptionWidth, kRowHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypeCentredText, 0, kFirstRowCaption + 2, 0,
                         kFirstRowY + 2 * kRowStep, kCaptionWidth, kRowHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypePlateText, 0, kAmountPlate, kPlateX, kAmountY,
                         kAmountPlateWidth, kRowHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypePlateText, 0, kFirstRowPlate, kPlateX, kFirstRowY,
                         kRowPlateWidth, kRowHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypePlateText, 0, kFirstRowPlate + 1, kPlateX,
                         kFirstRowY + kRowStep, kRowPlateWidth, kRowHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypePlateText, 0, kFirstRowPlate + 2, kPlateX,
                         kFirstRowY + 2 * kRowStep, kRowPlateWidth, kRowHeight),
          MakeLayoutItem(kAmountLayoutButton, COrderDlg::kTypePartsButton, 0, kOfficersButton, 0,
                         kOfficersButtonY, kAmountLayoutButtonWidth, kAmountLayoutButtonHeight),
          MakeLayoutItem(kAmountLayoutButton, COrderDlg::kTypePartsButton, 0, kAmountButton, 0,
                         kAmountY, kAmountLayoutButtonWidth, kAmountLayoutButtonHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypeSeparator, 0, kSeparator, 0, kSeparatorY,
                         kAmountLayoutWidth, COrderDlgSeparator::kHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypeParamTable, 0, kTable, kPlateX, kTableY,
                         kTableWidth, kTableHeight),
          MakeLayoutItem(kShown, COrderDlg::kTypeCard, 0, kCard, kCardX, kCardY, 0, 0),
      }} {
    // Texts are matched to items by position in the list above: 1 to 3 are the row captions, 8 the
    // officers button, 9 the amount button. Inserting or moving an item means renumbering these.
    layoutTexts_[1] = rowCaptions[0];
    layoutTexts_[2] = rowCaptions[1];
    layoutTexts_[3] = rowCaptions[2];
    layoutTexts_[8] = kOfficerText;
    layoutTexts_[9] = amountCaption;
    layoutRecord_.id = key;
    layoutRecord_.name = "";
    layoutRecord_.style = CKeldDlg::kStylePopup;
    layoutRecord_.itemCount = kItemCount;
    // The record points into this object's own arrays, so the object has to outlive the use of the
    // record.
    layoutRecord_.items = layoutItems_.data();
    layoutRecord_.left = kAmountLayoutLeft;
    layoutRecord_.top = kAmountLayoutTop;
    // Unlike the items, the record takes edges instead of sizes: 280 + 464 = 744 and 208 + 352 =
    // 560.
    layoutRecord_.right = kAmountLayoutLeft + kAmountLayoutWidth;
    layoutRecord_.bottom = kAmountLayoutTop + kAmountLayoutHeight;
    layoutRecord_.texts = layoutTexts_.data();
}
