/*
 * Draws a text button on a face assembled from plate parts, with one column for each button phase
 * and the caption centred across it.
 */
#include "ui/sub_command_btn.h"

#include "framework/dib_rect.h"
#include "ui/parts_sheet.h"
#include "ui/ui_shared.h"

namespace {

constexpr int kSubCommandOutlineColours[8] = {0, 9, 9, 9, 0, 7, 0, 7};

}  // namespace

void CSubCommandBtn::Create(std::string_view text, int width, int height, int color) {
    // Comes first, as the face below is built from the phase count and size read back from the
    // button.
    CKeldTextBtn::Create(text, width, height, color, 0, kButtonFill);
    CopyTextColours(kButtonTextColours);
    CopyOutlineColours(kSubCommandOutlineColours);
    // The face takes the middle part's palette.
    face_ =
        BuildPartsSheet(kFaceParts, GetPhaseCount(), GetWidth(), GetHeight(), kFaceParts[1]).sprite;
}

void CSubCommandBtn::Draw(int x, int y, const DibRect& clip) {
    const DibRect box{x, y, x + GetWidth(), y + GetHeight()};
    if (!RectsMeet(box, clip)) {
        return;
    }
    if (face_ != nullptr) {
        face_->SetColumnPhase(GetCurrentPhase());
        face_->Draw(x, y, clip);
    }
    const CTextBase* caption = GetCaption();
    // Without a caption the width counts as 0; a caption of 48 on a button of 120 starts 36 in.
    const int captionWidth = caption != nullptr ? caption->GetWidth() : 0;
    DrawCaption(x + (GetWidth() - captionWidth) / 2, y + kCaptionTop, clip);
}
