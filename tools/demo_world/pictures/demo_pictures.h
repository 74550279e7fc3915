#pragma once
// The demo data's pictures, written with the fixtures' archive writers in
// the layouts the picture loaders read: the seven common archives (every
// common picture a flat bevelled picture in its cell layout), the three
// face files with a portrait for each demo person, "G_Still.qv" (its event
// stills scenes of ending_pictures.h), the three radar files, the maker's
// logo "G_VLogo.qv" (one full-screen picture, the maker's name on a plate),
// the title screen's "G_Title.qv" (a full-screen background, two strips of
// 8 frames and a band) and the ending's "G_Ending.qv" (palettes 0-10, the
// pictures of slots 3000-3050 of ending_pictures.h), and the front end's
// four archives (front_end_pictures.h).
//
// The pictures the toolkit's screens draw have the sizes of the table
// below, those of the main panel's panes and palette 249's force colours
// come from panel_pictures.h, those of the message windows from
// message_pictures.h; every other common picture is a small plain
// tile. Each toolkit
// change that draws a common picture adds its row here.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "tests/fixtures/picture_archive_writer.h"

namespace demo {

struct DemoPicture {
    int slot;
    int width;
    int height;
    // Cells side by side, each bevelled on its own; the common table gives
    // the slot the same grid.
    int columns;
    // A grid the sprites cut the picture into themselves (0: none).
    int gridColumns = 0;
    int gridRows = 0;
    // In vivid colours that stand out on the map, with no text drawn on
    // them: the flags' cloths and the name letters.
    bool vivid = false;
};

std::span<const DemoPicture> DemoPictureTable();

// Whether the toolkit draws no text on the picture of |slot|: the flags'
// cloths, the name letters, the rank marks, the gauges' fills, the order
// dialogs' corner ornaments, the number entry's keys, which carry
// their own captions, the version box's emblem and link mark, and the
// start-up view's scene and figures.
bool CarriesNoText(int slot);

// Whether the toolkit draws black text (colour 0) on the picture of
// |slot|, not the light colours of the other surfaces: the narration
// panel's pieces.
bool CarriesDarkText(int slot);

// How many outer columns (left and right) and rows (top and bottom) of the
// piece of |slot| the toolkit cuts off before it shows the piece: its rim
// stands that far in.
std::array<int, 2> RimInset(int slot);

// The size of a common picture that has no row.
inline constexpr int kPlainPictureSide = 8;
// The tiny faces' size.
inline constexpr int kTinyFaceWidth = 32;
inline constexpr int kTinyFaceHeight = 40;
// The size of the stills but the works' (tools/demo_world/pictures/work_still_pictures.h).
inline constexpr int kStillWidth = 96;
inline constexpr int kStillHeight = 72;

// The logo's size: the whole screen.
inline constexpr std::uint32_t kShellScreenSide[2] = {1024, 768};
// The ending's archive: its palettes and its pictures from slot 3000.
inline constexpr int kEndingPaletteCount = 11;
inline constexpr int kEndingPictureCount = 51;
inline constexpr int kEndingFirstSlot = 3000;
// Width and height of the ending's picture for |slot|, sized for where the
// epilogue places it.
std::array<int, 2> EndingPictureSize(int slot);

// The registered officers' faces, which the demo's face files also hold.
inline constexpr int kFirstRegisteredFace = 686;
inline constexpr int kRegisteredFaceCount = 100;

// The palette of the common pictures and the front end's: index 0 clear,
// 1-216 a 6 x 6 x 6 colour cube (index 1 + 36 r + 6 g + b, each step 51),
// 217-255 greys.
fixtures::ArchivePalette DemoPalette();
constexpr std::uint8_t CubeIndex(int r, int g, int b) {
    return static_cast<std::uint8_t>(1 + 36 * r + 6 * g + b);
}
// A calm tone of that palette for surface n: every demo frame, plate,
// button, row and panel is filled with these.
std::uint8_t CalmColour(int n);
// A radar chart's grid, laid over the chart: on clear ground, the two axes
// and four diamonds at a quarter, a half, three quarters and all of the
// radius, centred on (width / 2, height / 2), in a dark line that the
// chart's light diamond shows off.
fixtures::ArchivePicture ChartGrid(int width, int height);

// Writes the pictures into the folder (made when missing), with portraits
// for faces 0 to faces - 1, for the faces of the persons named by key
// (demo_named_persons.h) and for the registered officers' faces 686 to
// 785; any other face between them is a one-pixel stand-in. False, with the reason in `error`, when
// a file cannot be written.
[[nodiscard]] bool WriteDemoPictures(const std::filesystem::path& folder, int faces,
                                     std::string& error);

}  // namespace demo
