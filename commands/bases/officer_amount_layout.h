#pragma once
// The layout the food trade and conscription dialogs share: 464 x 352 at
// (280, 208), a caption of the acting city over a separator, the button
// that chooses the executing officers beside the officer table and card,
// the amount button with its plate, and three rows of captions with their
// before-and-after plates. Each dialog keeps its own copy of the items, so
// that the item states stay its own; a base so that the copy exists before
// the dialog base reads it.

#include <array>
#include <cstdint>

#include "ui/text/layout_record.h"

class OfficerAmountLayout {
public:
    // Control ids.
    static constexpr int kOfficersButton = 1000;
    static constexpr int kAmountButton = 1001;
    static constexpr int kPlaceCaption = 1100;
    static constexpr int kFirstRowCaption = 1101;
    static constexpr int kAmountPlate = 1104;
    static constexpr int kFirstRowPlate = 1105;
    static constexpr int kRowCount = 3;
    static constexpr int kCard = 2200;
    static constexpr int kTable = 2560;
    static constexpr int kSeparator = 2600;

protected:
    static constexpr int kItemCount = 13;

    // |placeCaptionY| is where the acting city's caption stands; the texts
    // are the three row captions and the amount button's, which must live
    // as long as the dialog.
    OfficerAmountLayout(std::uint32_t key, int placeCaptionY,
                        const std::array<const char*, kRowCount>& rowCaptions,
                        const char* amountCaption);

    std::array<LayoutItem, kItemCount> layoutItems_;
    std::array<const char*, kItemCount> layoutTexts_{};
    LayoutRecord layoutRecord_;
};
