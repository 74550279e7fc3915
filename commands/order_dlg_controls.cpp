/*
 * Implements small controls for the order dialogs, which store a size or picture while their
 * drawing and building bodies are empty.
 */
#include "commands/order_dlg_controls.h"

void COrderDlgSeparator::SetWidth(int width) {
    // The width is narrowed to 16 bits, so it has to stay within 32767; a separator of 496 fits
    // easily.
    width_ = static_cast<std::int16_t>(width);
    height_ = kHeight;
}

void COrderDlgSeparator::Draw(int, int, const DibRect&) {}

COrderDlgCGButton::~COrderDlgCGButton() = default;

void COrderDlgCGButton::SetPicture(std::int32_t picture) {
    picture_ = picture;
}

int COrderDlgCGButton::PhaseOfState(int) {
    return 0;
}

void COrderDlgCGButton::Draw(int, int, const DibRect&) {}

void COrderDlgCGButton::Build() {}

COrderDlgToggleButton::COrderDlgToggleButton() = default;

COrderDlgToggleButton::~COrderDlgToggleButton() = default;

void COrderDlgToggleButton::SetText(std::string_view) {}

void COrderDlgToggleButton::Build() {}

void COrderDlgToggleButton::Draw(int, int, const DibRect&) {}

int COrderDlgToggleButton::CurrentPhase() const {
    // Phase, text colour and outline colour are fixed values that do not depend on the button's
    // state.
    return 1;
}

int COrderDlgToggleButton::CurrentTextColour() const {
    return 15;
}

int COrderDlgToggleButton::CurrentOutlineColour() const {
    return 0;
}
