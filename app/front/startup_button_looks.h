#pragma once
// The looks the front end's registration dialogs give their text buttons:
// the menu buttons with the caption at a fixed place, and the OK and back
// buttons at the bottom right, each from its picture and its colour tables.

#include <cstdint>

class CKeldDlg;
class CKeldTextBtn;

inline constexpr std::int32_t kStartupOkPicture = 3625;
inline constexpr std::int32_t kStartupBackPicture = 3626;
inline constexpr std::uint32_t kStartupButtonDrawFlags = 64;

// Text colours of the state indices 0..7, and the outline colours of the
// menu, OK and back buttons.
inline constexpr int kStartupButtonText[8] = {13, 7, 7, 7, 15, 0, 15, 0};
inline constexpr int kStartupMenuOutline[8] = {0, 16, 20, 16, 0, 7, 0, 7};
inline constexpr int kStartupOkOutline[8] = {0, 20, 20, 20, 0, 7, 0, 7};
inline constexpr int kStartupBackOutline[8] = {0, 21, 21, 21, 0, 7, 0, 7};

// A menu button of |picture|: no shift when pressed, the caption |captionX|
// from the button's left, centred in height.
void DressStartupMenuButton(CKeldTextBtn& button, std::int32_t picture, int captionX);
// The OK (3625) or back (3626) button.
void DressStartupOkButton(CKeldTextBtn& button);
void DressStartupBackButton(CKeldTextBtn& button);
