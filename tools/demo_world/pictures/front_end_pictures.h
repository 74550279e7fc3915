#pragma once
// The demo pictures of the front end's screens, in the four archives the
// start-up scene loads: "G_Start.qv" (slots 3600-3651), "G_LocalS.qv"
// (3652), "G_Start2.qv" (3653-3864) and "G_BGGAL.qv" (3865-3927), one
// palette each. Pictures the front end's dialogs and the start-up view
// draw have the sizes of the table (button sheets as many looks wide as
// the button has, strips as many cells as they have frames); the others
// are small tiles. The start-up view's own pictures come from
// startup_scene_pictures.h.

#include <filesystem>
#include <string>

namespace demo {

struct FrontEndArchive {
    const char* name;
    int firstSlot;
    int count;
};
inline constexpr FrontEndArchive kFrontEndArchives[] = {{"G_Start.qv", 3600, 52},
                                                        {"G_LocalS.qv", 3652, 1},
                                                        {"G_Start2.qv", 3653, 212},
                                                        {"G_BGGAL.qv", 3865, 63}};

struct FrontEndPicture {
    int width;
    int height;
    // Cells side by side, each framed on its own.
    int columns;
    // Columns left clear at both sides of each cell, rows at its top and
    // bottom.
    int inset = 0;
    int insetY = 0;
};
// The size of the picture of |slot|.
FrontEndPicture FrontEndPictureOf(int slot);

[[nodiscard]] bool WriteFrontEndPictures(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
