#pragma once
// The number entry's keys and buttons carry their captions in their own
// pictures (the dialog draws no text on them): the digits, "00", the step
// arrows, the set-minimum and set-maximum keys, OK and cancel, and the
// close and help buttons, in the common pictures (the first look) and in
// the front end's (the second look); the list dialogs' close and help
// buttons, the progress log's close and help buttons, the dialogs' close
// box and the start-up dialogs' help and close boxes are drawn the same
// way. Each picture is a sheet
// of four looks side by side, normal, hover, pressed and disabled, each a
// bevelled plate with the caption centred on it, or for the arrows and
// the close and help buttons a mark drawn in lines (a triangle, a cross,
// a question mark): pressed one pixel down and right, disabled in grey.

#include <string>

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

// Whether |slot| is the picture of a key.
bool IsCalcKeyPicture(int slot);

// Draws the key of |slot| over |picture| (a sheet of four looks at the
// key's size); nothing for any other slot. False, with the reason in
// |error|, when the font cannot be read.
[[nodiscard]] bool DrawCalcKey(int slot, fixtures::ArchivePicture& picture, std::string& error);

}  // namespace demo
