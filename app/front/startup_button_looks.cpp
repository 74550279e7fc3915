#include "app/front/startup_button_looks.h"

#include "ui/text/bank_copy.h"
#include "ui/text/keld_text_btn.h"

namespace {

void Dress(CKeldTextBtn& button, std::int32_t picture, const int (&outline)[8]) {
    // A picture its archive did not give (damaged or missing) would size the
    // button to nothing, where no click can reach it: the button stays
    // plain, its caption on its own place, which takes the pointer.
    if (BankPictureWidth(picture) > 0) {
        button.SetImage(picture);
    }
    button.SetDrawFlags(kStartupButtonDrawFlags);
    button.CopyTextColours(kStartupButtonText);
    button.CopyOutlineColours(outline);
}

}  // namespace

void DressStartupMenuButton(CKeldTextBtn& button, std::int32_t picture, int captionX) {
    Dress(button, picture, kStartupMenuOutline);
    button.SetDownShift(0, 0);
    button.SetCaptionPosition(captionX, CKeldTextBtn::kCentredCaption);
}

void DressStartupOkButton(CKeldTextBtn& button) {
    Dress(button, kStartupOkPicture, kStartupOkOutline);
}

void DressStartupBackButton(CKeldTextBtn& button) {
    Dress(button, kStartupBackPicture, kStartupBackOutline);
}
