/*
 * Gives the start-up buttons their shared look: Dress sets the picture, draw flags and colours,
 * and the public functions choose the picture and outline for each kind.
 */
#include "app/startup_button_looks.h"

#include "ui/keld_text_btn.h"

namespace {

void Dress(CKeldTextBtn& button, std::int32_t picture, const int (&outline)[8]) {
    button.SetImage(picture);
    button.SetDrawFlags(kStartupButtonDrawFlags);
    button.CopyTextColours(kStartupButtonText);
    button.CopyOutlineColours(outline);
}

}  // namespace

void DressStartupMenuButton(CKeldTextBtn& button, std::int32_t picture, int captionX) {
    Dress(button, picture, kStartupMenuOutline);
    // Menu buttons have a zero down shift and take their caption's x from the caller, with the
    // centred setting for y.
    button.SetDownShift(0, 0);
    button.SetCaptionPosition(captionX, CKeldTextBtn::kCentredCaption);
}

void DressStartupOkButton(CKeldTextBtn& button) {
    Dress(button, kStartupOkPicture, kStartupOkOutline);
}

void DressStartupBackButton(CKeldTextBtn& button) {
    Dress(button, kStartupBackPicture, kStartupBackOutline);
}
