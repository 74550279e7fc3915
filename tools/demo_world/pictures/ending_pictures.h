#pragma once
// The ending's pictures and the event stills, in the demo palette: each
// scene a landscape under the sky of its hour (dawn, day, dusk or night)
// with far and near ridges, a sun or moon, and on the near ridge a walled
// town, a camp or a palace; the realm's failures under a night sky with
// broken walls and no banner. The scrolling strips hold clouds, ridges or
// fields on clear ground, the frames a gold rim around a clear middle (the
// section frame a dark mat), the pillars red lacquer with gold bands, the
// captions plaques, the page band a navy plate and the curtain red folds.

#include <cstdint>

#include "tests/fixtures/picture_archive_writer.h"
#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {

// The picture of the ending's slot (kEndingFirstSlot on), of its size.
fixtures::ArchivePicture EndingPicture(int slot);

// Event still |code| (0..26), of the stills' size.
fixtures::ArchivePicture EventStillPicture(int code);

// A plate of |w| x |h| at the canvas's cell: a rim of |thickness| in |rim|
// with a light outer edge, studs and a dark inner line, around a middle of
// |middle| (0 leaves it clear).
void DrawRimmedPlate(Canvas& c, int w, int h, int thickness, std::uint8_t rim, std::uint8_t middle);

// Whether the ending's slot is a frame whose middle is clear: the picture
// placed under it shows through.
bool IsClearFramedEndingSlot(int slot);

}  // namespace demo
