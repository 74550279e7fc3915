#include "tools/demo_world/pictures/front_end_pictures.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"
#include "tools/demo_world/pictures/calc_key_pictures.h"
#include "tools/demo_world/pictures/demo_pictures.h"
#include "tools/demo_world/pictures/list_frame_pictures.h"
#include "tools/demo_world/pictures/startup_scene_pictures.h"
#include "ui/pictures/face_cache.h"

namespace demo {

namespace {

using fixtures::ArchivePicture;

struct Row {
    int first;
    int last;
    FrontEndPicture picture;
};

constexpr Row kRows[] = {
    // The bands, the start-up dialogs' title plate, help and close (four
    // looks), back.
    {3620, 3620, {1024, 128, 1}},
    {3622, 3622, {400, 64, 1}},
    {3623, 3624, {160, 40, 4}},
    {3626, 3626, {416, 56, 4}},
    // The menu and tutorial buttons (four looks of 488 x 36).
    {3627, 3632, {1952, 36, 4}},
    // The tutorials' stills, the box under the still (and under the
    // scenario's description) and the title's tab over the chooser's map.
    {3661, 3666, {160, 120, 1}},
    {3722, 3722, {432, 208, 1}},
    {3725, 3725, {400, 300, 1}},
    // The music hall: the track buttons (four looks of 512 x 64), the
    // emblem (four frames), the side strip.
    {3867, 3889, {2048, 64, 4}},
    {3890, 3890, {384, 96, 4}},
    {3891, 3891, {96, 600, 1}},
    // The gallery's lower rule, the title ornament, the music hall's rule,
    // the page buttons (four looks).
    {3892, 3892, {1024, 12, 1}},
    {3893, 3893, {600, 72, 1}},
    {3894, 3894, {480, 24, 1}},
    {3895, 3895, {288, 40, 4}},
    // The movie buttons, by their place on a page (four looks each), the
    // gallery's top rule, the thumbnails and the track marker (four frames).
    {3896, 3910, {0, 120, 4}},
    {3911, 3911, {1024, 40, 1}},
    {3912, 3926, {320, 240, 1}},
    {3927, 3927, {96, 24, 4}},
    // The start menu's quit button, the OK button (four looks), the menu's
    // seven emblems and the environment dialog's (eight frames), its
    // choice frame and the backgrounds of its six rows (84 pixels apart,
    // each ending above the next row's title, which stands 24 pixels above
    // its row).
    {3633, 3633, {1984, 36, 4}},
    {3625, 3625, {416, 56, 4}},
    {3645, 3651, {384, 48, 8}},
    {3719, 3719, {384, 48, 8}},
    {3728, 3728, {104, 40, 1}},
    {3729, 3734, {480, 56, 1}},
    // The start-up view: its two strips' images, the background parts,
    // the extra figure, the figures' sheets (one cell a column) and the
    // top band.
    {3600, 3609, {448, 120, 1}},
    {3610, 3617, {320, 84, 1}},
    {3618, 3618, {520, 168, 1}},
    {3619, 3619, {504, 264, 1}},
    {3638, 3638, {192, 128, 1}},
    {3640, 3641, {384, 112, 6}},
    {3642, 3642, {256, 112, 4}},
    {3643, 3644, {512, 112, 8}},
    {3652, 3652, {1024, 56, 1}},
    // The scenario chooser: the panel behind its map, the strip behind
    // its page row and the page tabs' frame.
    {3639, 3639, {576, 432, 1}},
    {3723, 3723, {448, 48, 1}},
    {3724, 3724, {128, 40, 1}},
    // The registration hub's emblem (eight frames).
    {3718, 3718, {256, 32, 8}},
    // The face chooser: a cell's frame, the face button (four looks, each
    // the face's place and its caption under it, clear at the sides where
    // the neighbours' buttons reach) and the page buttons.
    {3653, 3653, {104, 128, 1}},
    {3654, 3654, {512, 144, 4, 16}},
    {3655, 3656, {192, 48, 4}},
    // The new-officer editor: the birth year's buttons, the tactics' rows
    // (first, middle and last of a row, six looks of a 48 x 48 toggle),
    // the change, sex, belief, personality and cancel buttons (four looks
    // of 48 x 48), then its panels, each at the size of what it holds:
    // the officer, the tactics, their grid, the biography, the parent's
    // and the partner's cards, the abilities' column, the names' row, the
    // face and name, the radar's ground, the birth year's rail and slider
    // bar, and the small value plates.
    {3667, 3668, {96, 24, 4}},
    {3669, 3671, {288, 48, 6}},
    {3672, 3672, {192, 48, 4}},
    {3673, 3675, {288, 48, 6}},
    {3676, 3676, {192, 48, 4}},
    {3677, 3679, {288, 48, 6}},
    {3680, 3680, {192, 48, 4}},
    {3681, 3683, {288, 48, 6}},
    {3684, 3688, {192, 48, 4}},
    {3689, 3691, {288, 48, 6}},
    {3692, 3694, {192, 48, 4}},
    {3695, 3703, {288, 48, 6}},
    {3704, 3704, {192, 48, 4}},
    {3706, 3706, {632, 440, 1}},
    {3707, 3707, {362, 470, 1}},
    {3708, 3708, {256, 40, 1}},
    {3709, 3709, {300, 100, 1}},
    {3710, 3710, {104, 184, 1}},
    {3711, 3711, {184, 452, 1}},
    {3712, 3712, {352, 64, 1}},
    {3713, 3713, {112, 176, 1}},
    {3714, 3714, {83, 83, 1}},
    {3715, 3715, {156, 24, 1}},
    {3716, 3716, {100, 8, 1}},
    {3717, 3717, {48, 28, 1}},
    // The new-force dialog: the ruler, city and clear buttons (four looks
    // of 272 x 56) and the panel behind a slot's face.
    {3657, 3659, {1088, 56, 4, 0, 8}},
    {3660, 3660, {160, 128, 1}},
    // The confirmation and the force menu: the forces' panel and its
    // rule, the date band and the settings rows' bands.
    {3726, 3726, {528, 480, 1}},
    {3705, 3705, {512, 8, 1}},
    {3727, 3727, {496, 40, 1}},
    {3735, 3738, {496, 40, 1}},
    // The start-up dialogs' city map: its base, its extra part and the
    // fifty city markers.
    {3720, 3720, {448, 336, 1}},
    {3721, 3721, {112, 96, 1}},
    {3739, 3788, {16, 16, 1}},
    // The number entry's second look, at the sizes of the first: the
    // display plate's parts, the panel, the caption plate's parts, the
    // keys (four looks side by side, digits 1-9, then 0 and "00"), the
    // clear and back keys, cancel and OK, the set-maximum and set-minimum
    // keys, and the slider.
    {3789, 3791, {16, 72, 1}},
    {3792, 3792, {408, 552, 1}},
    {3793, 3795, {16, 40, 1}},
    {3796, 3804, {256, 48, 4}},
    {3805, 3806, {384, 48, 4}},
    {3807, 3808, {384, 40, 4}},
    {3809, 3810, {288, 40, 4}},
    {3811, 3812, {256, 40, 4}},
    {3813, 3813, {120, 16, 1}},
    // The front end's list dialogs' frame: the fill, the bottom, left, right
    // and top edges, the four corners (bottom-left, top-left, bottom-right,
    // top-right) and the bar's three parts, at the sizes of the game's own
    // list frame in the common pictures.
    {3814, 3814, {912, 720, 1}},
    {3815, 3815, {32, 32, 1}},
    {3816, 3817, {24, 32, 1}},
    {3818, 3818, {32, 24, 1}},
    {3819, 3819, {264, 232, 1}},
    {3820, 3820, {120, 232, 1}},
    {3821, 3822, {296, 232, 1}},
    // The list dialogs' controls in the front end's look, at the sizes of
    // the game's own: the buttons of styles 3, 2 and 0 (left end, middle,
    // right end, four looks side by side), close and help, the buttons of
    // style 1, the title plate's parts, the column headers' parts (four
    // looks), the sort arrows, the page tab (six looks) and the face
    // still's frame.
    {3823, 3823, {96, 32, 4}},
    {3824, 3824, {32, 32, 4}},
    {3825, 3826, {96, 32, 4}},
    {3827, 3827, {32, 32, 4}},
    {3828, 3828, {96, 32, 4}},
    {3829, 3829, {64, 48, 4}},
    {3830, 3830, {32, 48, 4}},
    {3831, 3831, {64, 48, 4}},
    {3832, 3833, {96, 24, 4}},
    {3834, 3834, {64, 48, 4}},
    {3835, 3835, {32, 48, 4}},
    {3836, 3836, {64, 48, 4}},
    {3837, 3837, {80, 72, 1}},
    {3838, 3838, {12, 72, 1}},
    {3839, 3839, {88, 72, 1}},
    {3855, 3857, {32, 24, 4}},
    {3858, 3859, {8, 8, 1}},
    {3860, 3860, {348, 26, 6}},
    {3864, 3864, {88, 104, 1}},
    {3861, 3861, {48, 80, 1}},
    {3862, 3862, {16, 80, 1}},
    {3863, 3863, {48, 80, 1}},
};

// The list's frame and button bar come from list_frame_pictures.h.

// The list controls and the number entry's display and caption plates,
// put together from a left end, a middle repeated between the ends and a
// right end: a look of each piece is flat in the look's tone of its
// whole, with no line where the pieces meet.
constexpr int kListPieces[][3] = {{3823, 3824, 3825}, {3826, 3827, 3828}, {3829, 3830, 3831},
                                  {3834, 3835, 3836}, {3837, 3838, 3839}, {3855, 3856, 3857},
                                  {3789, 3790, 3791}, {3793, 3794, 3795}};

// The environment dialog's row backgrounds: one plate each, in one tone,
// with no line round them that would cross the titles standing on them.
constexpr int kFirstSettingsRow = 3729;
constexpr int kLastSettingsRow = 3734;

// The first piece of the whole that |slot| is a piece of; -1 for none.
int WholeOf(int slot) {
    if (slot >= kFirstSettingsRow && slot <= kLastSettingsRow) {
        return kFirstSettingsRow;
    }
    for (const auto& pieces : kListPieces) {
        if (std::find(std::begin(pieces), std::end(pieces), slot) != std::end(pieces)) {
            return pieces[0];
        }
    }
    return -1;
}

constexpr int kMovieButtonWidths[] = {552, 428, 396, 436, 624};
constexpr int kTileSide = 8;
// The light grey of the cells' frames.
constexpr std::uint8_t kFrameLine = 250;

// The grid laid over the new officer's radar chart (its row gives the
// chart's size).
constexpr int kChartGrid = 3714;

// The face chooser's button shows the face drawn under it through a
// window at the face's place.
constexpr int kFaceButton = 3654;
constexpr int kFaceWindowX = 32;
constexpr int kFaceWindowY = 24;

bool InFaceWindow(int slot, int x, int y) {
    return slot == kFaceButton && x >= kFaceWindowX && x < kFaceWindowX + kSmallFaceWidth &&
           y >= kFaceWindowY && y < kFaceWindowY + kSmallFaceHeight;
}

// Cells framed in a light line, each filled with a calm tone of its own.
ArchivePicture Framed(int slot, const FrontEndPicture& size) {
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(size.width),
                                                   static_cast<std::uint32_t>(size.height), 0);
    const int cell = size.width / size.columns;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const int cx = x % cell;
            if (cx < size.inset || cx >= cell - size.inset || y < size.insetY ||
                y >= size.height - size.insetY || InFaceWindow(slot, cx, y)) {
                continue;
            }
            // An inset cell's edges have no line: its plate simply ends.
            const bool side = size.inset == 0 && (cx == 0 || cx == cell - 1);
            const bool top = size.insetY == 0 && (y == 0 || y == size.height - 1);
            const int whole = WholeOf(slot);
            const bool edge = whole < 0 && (top || side);
            const int tone = whole >= 0 ? whole + x / cell : slot + x / cell;
            picture.pixels[static_cast<std::size_t>(y * size.width + x)] =
                edge ? kFrameLine : CalmColour(tone);
        }
    }
    return picture;
}

// The start-up dialogs' panels in one look: a navy plate with a blue rim
// (the scenario chooser's panel behind its map and strip behind its page
// row, the new-officer editor's panels, the new force's face panel, the
// force menu's panel, date band and settings bands, the face chooser's
// cell frame). The choosers' title tab and box are cut the same way: the
// tab (at 512, 96) is the plate behind the title at its top, closed by its
// rim on the last of the title's 24 rows (from y 108), which its words
// leave clear; it ends above the lines of the tutorial's description
// (which start 2 pixels or more into its picture at y 131) and above the
// scenario's map at y 136, and is clear below, where the map shows. The
// box (at 552, 432) is clear down to the map's bottom at y 472 and the
// plate below it, under the tutorial's still and the scenario's
// description, which both start at (602, 478).
constexpr int kPanels[][2] = {{3639, 3639}, {3723, 3723}, {3653, 3653}, {3660, 3660},
                              {3705, 3713}, {3715, 3717}, {3726, 3727}, {3735, 3738}};
constexpr int kTitleTab = 3725;
constexpr int kTabRows = 36;
constexpr int kStillBox = 3722;
constexpr int kBoxClearRows = 40;
constexpr std::uint8_t kPanelNavy = CubeIndex(0, 0, 1);
constexpr std::uint8_t kPanelRim = CubeIndex(0, 1, 2);

bool IsPanelPlate(int slot) {
    return slot == kTitleTab || slot == kStillBox ||
           std::any_of(std::begin(kPanels), std::end(kPanels),
                       [slot](const int(&run)[2]) { return slot >= run[0] && slot <= run[1]; });
}

ArchivePicture PanelPlate(int slot, const FrontEndPicture& size) {
    const int top = slot == kStillBox ? kBoxClearRows : 0;
    const int bottom = slot == kTitleTab ? kTabRows : size.height;
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(size.width),
                                                   static_cast<std::uint32_t>(size.height), 0);
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const bool rim = y == top || y == bottom - 1 || x == 0 || x == size.width - 1;
            picture.pixels[static_cast<std::size_t>(y * size.width + x)] =
                rim ? kPanelRim : kPanelNavy;
        }
    }
    return picture;
}

}  // namespace

FrontEndPicture FrontEndPictureOf(int slot) {
    for (const Row& row : kRows) {
        if (slot >= row.first && slot <= row.last) {
            FrontEndPicture picture = row.picture;
            if (picture.width == 0) {
                picture.width = 4 * kMovieButtonWidths[(slot - row.first) % 5];
            }
            return picture;
        }
    }
    return {kTileSide, kTileSide, 1};
}

bool WriteFrontEndPictures(const std::filesystem::path& folder, std::string& error) {
    for (const FrontEndArchive& archive : kFrontEndArchives) {
        std::vector<ArchivePicture> pictures;
        for (int i = 0; i < archive.count; ++i) {
            const int slot = archive.firstSlot + i;
            const FrontEndPicture size = FrontEndPictureOf(slot);
            ScenePlace place{};
            pictures.push_back(
                slot == kChartGrid         ? ChartGrid(size.width, size.height)
                : IsListFramePicture(slot) ? ListFramePicture(slot, size.width, size.height)
                : IsPanelPlate(slot)       ? PanelPlate(slot, size)
                : StartupScenePlace(slot, &place) || IsStartupFigureSheet(slot)
                    ? StartupScenePicture(slot, size.width, size.height, size.columns)
                    : Framed(slot, size));
            if (!DrawCalcKey(slot, pictures.back(), error)) {
                return false;
            }
        }
        if (!fixtures::WriteArchiveFile(folder / archive.name,
                                        fixtures::MakePackArchive({DemoPalette()}, pictures))) {
            error = std::string("cannot write ") + archive.name;
            return false;
        }
    }
    return true;
}

}  // namespace demo
