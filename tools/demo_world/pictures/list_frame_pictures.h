#pragma once
// The list dialogs' frame in the game's look (pictures 337-346 and
// 382-384) and the front end's (3814-3822 and 3861-3863): the fill, the
// bottom, left, right and top edges, the bottom-left, top-left,
// bottom-right and top-right corners, the decoration and the button bar's
// left end, middle and right end. The dialog stands them round its frame
// rectangle, the edges, corners and bar reaching past it, and draws them
// over one another, the bar last; each is cut from one plain panel, so
// that they join into it at every frame size a list takes (from 233
// pixels across; a narrower one would have its right corners cover the
// left rim) and the bar's buttons stand on the panel itself. The panel's
// outline lies as far out as the edges reach (16 pixels left, right and
// below the rectangle, 8 above it): a rim light above and left and dark
// below and right, a band, a sunken line and the inside. Outside the
// outline the pieces are clear (the bar's right end reaches 8 pixels past
// it), and the decoration is clear all over: the panel has no ornament.

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

// Whether |slot| is a piece of the list dialogs' frame, in either look.
bool IsListFramePicture(int slot);

// The piece of |slot| at the size |width| x |height| its row gives it.
fixtures::ArchivePicture ListFramePicture(int slot, int width, int height);

}  // namespace demo
