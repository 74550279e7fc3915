#pragma once
// The start-up view's pictures in one look: its top and bottom bands, its
// two background parts and the images of its two strips are each cut,
// where the view places it, from one night scene (black sky over dark
// hills, between two navy bands with a gold rule), so that they join
// without a seam and the view's bare black shows as the same sky; the
// upper strip's images twinkle its stars, the lower strip's flicker its
// camp fires. The figures' sheets hold a soldier in each cell, on clear
// ground, his spear rising and falling from cell to cell; the extra
// figure is a standard bearer, and the start menu's, the registration
// hub's and the settings' emblems a gold coin turning over their cells.

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

// Where the start-up view places the picture of |slot|; false for a
// picture that is not cut from the scene.
struct ScenePlace {
    int x;
    int y;
};
bool StartupScenePlace(int slot, ScenePlace* place);

// Whether |slot| is a sheet of the start-up view's figures, its extra
// figure or one of the start-up dialogs' turning emblems.
bool IsStartupFigureSheet(int slot);

// Whether no text stands on the picture of |slot|: every piece cut from
// the scene but the title plate, the figures and the emblems.
bool StartupSceneCarriesNoText(int slot);

// The picture of |slot| at |width| x |height|, |cells| cells side by side
// for a figures' sheet; a clear picture for any other slot.
fixtures::ArchivePicture StartupScenePicture(int slot, int width, int height, int cells);

}  // namespace demo
