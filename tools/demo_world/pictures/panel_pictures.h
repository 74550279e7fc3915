#pragma once
// The main screen panel's demo pictures. In "G_Main.qv" (slots 6026-6072,
// palette 61) the panel's own pictures drawn as the panel lays them out:
// the frame bands around the map with the small map's window, the command
// column with the list pane's well, the report and operation panels, the
// turn gauge's back and bar, the force block, the season pictures, the
// buttons (one look a state, each cell the size of its button), the small
// map's blink and cursor marks and the operation lines' day bar. Among the
// common pictures, those the panel's panes draw: the hover panes' three
// nine-part plates (398, 407, 416) and their row separator (425), the
// overview maps' marks, backgrounds and region pictures (999-1167, 1170-1219,
// the region pictures' pixels a city number + 1), the marker icons up to
// 1253; and palette 249, whose entry c + 1 is force colour c.

#include <cstdint>

#include "tests/fixtures/picture_archive_writer.h"
#include "tools/demo_world/pictures/map_view_pictures.h"

namespace demo {

// The panel pictures' palette (slot 61).
fixtures::ArchivePalette PanelPalette();

// True for the slots of "G_Main.qv" drawn here.
bool IsPanelPicture(int slot);
// The panel picture of |slot| in its |shape|.
fixtures::ArchivePicture PanelPicture(int slot, const MapPictureShape& shape);

// A common picture the panel's panes draw: true, with the picture, for such
// a slot; false for any other.
bool PanelCommonPicture(int slot, fixtures::ArchivePicture* picture);

// The common palette's index for force colour |colour| (0-49; 50 no force,
// 51 not available), which the marks are drawn in.
std::uint8_t ForceColourIndex(int colour);
// The force-colour palette: |common| (the common palette) with entry c + 1
// set to the colour of force colour c.
fixtures::ArchivePalette ForceColourPalette(const fixtures::ArchivePalette& common);
// The common palettes' slot that holds the force colours.
inline constexpr int kForceColourPaletteSlot = 249;

}  // namespace demo
