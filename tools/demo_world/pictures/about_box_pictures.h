#pragma once
// The version box's own pictures: the emblem beside its fields (the game's
// name in gold on a navy plate with a gold rim) and the link's mark above
// the link's plate (a small gold arrow on clear ground that ends above the
// plate, so it crosses neither the plate's rim nor the link's caption).

#include <string>

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

// Whether |slot| is the emblem or the link's mark.
bool IsAboutBoxPicture(int slot);

// Draws the picture of |slot| over |picture| (at its row's size) when it
// is the emblem or the link's mark; nothing for any other slot. False,
// with the reason in |error|, when the font cannot be read.
[[nodiscard]] bool DrawAboutBoxPicture(int slot, fixtures::ArchivePicture& picture,
                                       std::string& error);

}  // namespace demo
