#include "tools/demo_world/pictures/demo_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"
#include "tools/demo_world/demo_named_persons.h"
#include "tools/demo_world/pictures/about_box_pictures.h"
#include "tools/demo_world/pictures/building_pictures.h"
#include "tools/demo_world/pictures/calc_key_pictures.h"
#include "tools/demo_world/pictures/canvas_text.h"
#include "tools/demo_world/pictures/dyn_eff_pictures.h"
#include "tools/demo_world/pictures/ending_pictures.h"
#include "tools/demo_world/pictures/front_end_pictures.h"
#include "tools/demo_world/pictures/gaikou_pictures.h"
#include "tools/demo_world/pictures/ikki_pictures.h"
#include "tools/demo_world/pictures/land_pictures.h"
#include "tools/demo_world/pictures/list_frame_pictures.h"
#include "tools/demo_world/pictures/map_view_pictures.h"
#include "tools/demo_world/pictures/message_pictures.h"
#include "tools/demo_world/pictures/panel_pictures.h"
#include "tools/demo_world/pictures/picture_canvas.h"
#include "tools/demo_world/pictures/pictures_shared.h"
#include "tools/demo_world/pictures/startup_scene_pictures.h"
#include "tools/demo_world/pictures/work_still_pictures.h"
#include "tools/demo_world/pictures/zoom_in_pictures.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/pictures/radar_picture.h"
#include "ui/pictures/still_pictures.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_text_parts_btn.h"

namespace demo {

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;

constexpr DemoPicture kDemoPictures[] = {
    // The number entry's first look: display and caption plate parts,
    // panel, then buttons with their four states in one picture (the
    // buttons cut them), slider and system buttons.
    {0, 16, 72, 1},
    {1, 16, 72, 1},
    {2, 16, 72, 1},
    {3, 408, 552, 1},
    {5, 16, 40, 1},
    {6, 16, 40, 1},
    {7, 16, 40, 1},
    {8, 384, 48, 1},
    {9, 384, 48, 1},
    {10, 256, 48, 1},
    {11, 256, 48, 1},
    {12, 256, 48, 1},
    {13, 256, 48, 1},
    {14, 256, 48, 1},
    {15, 256, 48, 1},
    {16, 256, 48, 1},
    {17, 256, 48, 1},
    {18, 256, 48, 1},
    {19, 384, 40, 1},
    {20, 384, 40, 1},
    {21, 96, 24, 1},
    {22, 96, 24, 1},
    {23, 120, 16, 1},
    {24, 288, 40, 1},
    {25, 72, 18, 1},
    {26, 72, 18, 1},
    {27, 288, 40, 1},
    {28, 256, 40, 1},
    {29, 256, 40, 1},
    // The person card: the card and the empty card side by side (the card
    // cuts them), and the grid laid over the small radar chart.
    {30, 400, 120, 1},
    {31, 51, 51, 1},
    // The rank marks that the texts draw for the private characters FA CD
    // (up) and FA CE (down): a glyph cell of font 0, then of font 1.
    {32, 24, 24, 1},
    {33, 24, 24, 1},
    {41, 16, 16, 1},
    {42, 16, 16, 1},
    // The information windows: the background, the record column's frame
    // and its bottom cap by column size, the nine-part frame (fill first),
    // the line bars of styles 0-2, the rules, the header bar, the name
    // plate, the map's frame of the region and city windows, the bars of
    // styles 4 and 3, the command buttons (four states side by side that the
    // button cuts), the tactic chips by category (two states side by side
    // that the chip cuts itself) and the tag plates.
    {51, 1024, 768, 1},
    {53, 128, 500, 1},
    {54, 128, 64, 1},
    {55, 136, 500, 1},
    {56, 136, 64, 1},
    {57, 152, 500, 1},
    {58, 152, 64, 1},
    {59, 32, 32, 1},
    {60, 16, 16, 1},
    {61, 16, 16, 1},
    {62, 16, 16, 1},
    {63, 16, 16, 1},
    {64, 16, 16, 1},
    {65, 16, 16, 1},
    {66, 16, 16, 1},
    {67, 16, 16, 1},
    {69, 17, 24, 1},
    {70, 8, 24, 1},
    {71, 17, 24, 1},
    {72, 8, 24, 1},
    {73, 8, 24, 1},
    {74, 8, 24, 1},
    {75, 8, 24, 1},
    {76, 8, 24, 1},
    {77, 8, 24, 1},
    {78, 4, 4, 1},
    {79, 8, 4, 1},
    {80, 4, 4, 1},
    {81, 4, 4, 1},
    {82, 4, 8, 1},
    {83, 4, 4, 1},
    {84, 16, 48, 1},
    {85, 8, 48, 1},
    {86, 16, 48, 1},
    {87, 548, 292, 1},
    {90, 8, 28, 1},
    {91, 8, 28, 1},
    {92, 8, 28, 1},
    {95, 12, 24, 1},
    {96, 8, 24, 1},
    {97, 12, 24, 1},
    {100, 480, 40, 1},
    {101, 11, 24, 1},
    {102, 8, 24, 1},
    {103, 11, 24, 1},
    {104, 144, 32, 1},
    {105, 144, 32, 1},
    {106, 144, 32, 1},
    {107, 144, 32, 1},
    {108, 144, 32, 1},
    {109, 144, 32, 1},
    {110, 144, 32, 1},
    {111, 144, 32, 1},
    {112, 144, 32, 1},
    {114, 72, 32, 1},
    {115, 120, 32, 1},
    // The person, item and unit windows: the unit window's board panel,
    // the face's frame, the radar chart's ground, the tactics page's and
    // the item description's grounds, the chart's grid and the
    // biography's ground.
    {68, 520, 612, 1},
    {88, 276, 276, 1},
    {89, 224, 240, 1},
    {93, 432, 296, 1},
    {94, 160, 160, 1},
    {98, 192, 80, 1},
    {99, 320, 84, 1},
    // The small dialogs' background (each cuts its top centre: the widest
    // is the version box, the tallest the help), the accept button's face
    // (four states of 112 x 48 that the button cuts itself) and the title
    // plate's left end, middle and right end.
    {116, 568, 518, 1},
    {117, 448, 48, 1},
    {144, 24, 48, 1},
    {145, 16, 48, 1},
    {146, 24, 48, 1},
    // The options dialog's choice buttons (left end, middle and right end,
    // four states side by side) and its rows' label plates.
    {118, 64, 40, 1, 4},
    {119, 32, 40, 1, 4},
    {120, 64, 40, 1, 4},
    {131, 16, 40, 1},
    {132, 8, 40, 1},
    {133, 16, 40, 1},
    // The help windows: "返回", "上頁" and "下頁" (left end, middle and
    // right end, four states side by side), the panels of the list and of
    // the page (left end, middle and right end at their height), and the
    // plate of the topic's title.
    {147, 64, 40, 1, 4},
    {148, 32, 40, 1, 4},
    {149, 64, 40, 1, 4},
    {150, 64, 40, 1, 4},
    {151, 32, 40, 1, 4},
    {152, 64, 40, 1, 4},
    {153, 64, 40, 1, 4},
    {154, 32, 40, 1, 4},
    {155, 64, 40, 1, 4},
    {156, 16, 288, 1},
    {157, 8, 288, 1},
    {158, 16, 288, 1},
    {159, 16, 248, 1},
    {160, 8, 248, 1},
    {161, 16, 248, 1},
    {162, 16, 24, 1},
    {163, 8, 24, 1},
    {164, 16, 24, 1},
    // The explanation line's strip: left end, middle, right end. The line
    // centres its text on the screen and the strip's middle on x 456 + the
    // left end's width, so the ends are 56 wide.
    {165, 56, 32, 1},
    {166, 8, 32, 1},
    {167, 56, 32, 1},
    // The narration panel: corners 96 x 56 round 24-pixel tiles.
    {172, 96, 56, 1},
    {173, 24, 56, 1},
    {174, 96, 56, 1},
    {175, 96, 24, 1},
    {176, 24, 24, 1},
    {177, 96, 24, 1},
    {178, 96, 56, 1},
    {179, 24, 56, 1},
    {180, 96, 56, 1},
    // The order dialogs' frame: side strips, ornaments (large, small),
    // corner masks (large, small; the top-right ones reach from 80 pixels
    // left of the frame's right edge to its background's, the bottom-left
    // ones from 32 pixels above its bottom edge to its background's),
    // button bars and title bars.
    {183, 12, 48, 1},
    {184, 12, 48, 1},
    {201, 48, 48, 1},
    {202, 48, 48, 1},
    {203, 48, 48, 1},
    {204, 48, 48, 1},
    {205, 32, 32, 1},
    {206, 32, 32, 1},
    {207, 32, 32, 1},
    {208, 32, 32, 1},
    {209, 48, 48, 1},
    {210, 144, 48, 1},
    {211, 48, 160, 1},
    {213, 32, 32, 1},
    {214, 144, 32, 1},
    {215, 32, 160, 1},
    {223, 24, 40, 1},
    {224, 16, 40, 1},
    {225, 24, 40, 1},
    {226, 32, 16, 1},
    {227, 16, 32, 1},
    {228, 12, 32, 1},
    {229, 16, 32, 1},
    {230, 24, 12, 1},
    {231, 32, 40, 1},
    {232, 16, 40, 1},
    {233, 32, 40, 1},
    {234, 32, 24, 1},
    {235, 24, 32, 1},
    {236, 12, 32, 1},
    {237, 24, 32, 1},
    {238, 24, 16, 1},
    // The dialogs' close box: its four states of 32 x 32 side by side, so
    // that it stands inside the frames that place it 44 pixels from their
    // right edge.
    {251, 128, 32, 4},
    // The start-up dialogs' help box on a screen of their own, beside the
    // close box: four states of 32 x 32 that the button cuts itself.
    {252, 128, 32, 1},
    // The plates behind texts: the caption plates of both kinds (left end,
    // middle, right end), the nine parts of the base plate (each loses its
    // outer 8 rows and columns), the header and parameter plates (their
    // ends lose their outer 8 columns) and the bar under a plate's text
    // (left end, middle, right end, then the one-piece bar).
    {256, 16, 32, 1},
    {257, 16, 32, 1},
    {258, 16, 32, 1},
    {239, 16, 32, 1},
    {240, 16, 32, 1},
    {241, 16, 32, 1},
    {242, 16, 16, 1},
    {243, 16, 16, 1},
    {244, 16, 16, 1},
    {245, 16, 16, 1},
    {246, 16, 16, 1},
    {247, 16, 16, 1},
    {248, 16, 16, 1},
    {249, 16, 16, 1},
    {250, 16, 16, 1},
    {273, 24, 32, 1},
    {274, 16, 32, 1},
    {275, 24, 32, 1},
    {276, 24, 32, 1},
    {277, 16, 32, 1},
    {278, 24, 32, 1},
    {186, 8, 4, 1},
    {187, 8, 4, 1},
    {188, 8, 4, 1},
    {189, 8, 4, 1},
    // The parts of the text buttons of style 0 (the order dialogs' buttons,
    // whose caption stands 9 pixels down, and the main panel's rows, which
    // take their top 16 rows; no rim below, so either cut is a whole
    // plate): left end, middle and right end, a column for each of the four
    // states (the button cuts them by its phases), as high as the style's
    // buttons.
    {253, 32, 40, 1, 4},
    {254, 32, 40, 1, 4},
    {255, 32, 40, 1, 4},
    // The parts of the text buttons of styles 1 and 2 (the order dialogs'
    // execute and cancel buttons): left end, middle and right end, four
    // states side by side.
    {220, 64, 48, 1, 4},
    {221, 64, 48, 1, 4},
    {222, 64, 48, 1, 4},
    {217, 64, 48, 1, 4},
    {218, 64, 48, 1, 4},
    {219, 64, 48, 1, 4},
    // The parts of the text buttons of style 13 (the information windows'
    // record rows): left end, middle and right end, four states side by
    // side.
    {290, 64, 16, 1, 4},
    {291, 64, 16, 1, 4},
    {292, 64, 16, 1, 4},
    // The frames' background tiles.
    {270, 64, 64, 1},
    {271, 64, 64, 1},
    // The list controls: pictures cut into as many slices as the control
    // has phases (check box, row line, buttons and headers 4, page tab 6),
    // caps and middles alike; the stills' frames and the title plate whole.
    {289, 64, 16, 1, 4},
    {293, 32, 16, 1, 4},
    {294, 32, 16, 1, 4},
    {295, 32, 16, 1, 4},
    {297, 88, 104, 1},
    {301, 144, 144, 1},
    {303, 480, 40, 1},
    {304, 480, 40, 1},
    {307, 488, 56, 1},
    {308, 432, 44, 1},
    {309, 124, 44, 1},
    // The list dialogs' frame: the list's background in three bands (header,
    // second, body), each a left cap, a middle and a right cap.
    {314, 16, 25, 1},
    {315, 8, 25, 1},
    {316, 16, 25, 1},
    {317, 16, 8, 1},
    {318, 8, 8, 1},
    {319, 16, 8, 1},
    {320, 16, 368, 1},
    {321, 8, 368, 1},
    {322, 16, 368, 1},
    {332, 32, 24, 1, 4},
    {333, 32, 24, 1, 4},
    {334, 32, 24, 1, 4},
    {335, 8, 8, 1},
    {336, 8, 8, 1},
    // The fill (as large as the map view's frame), the edges' tiles, the
    // corners and the decoration (list_frame_pictures.h), and the close and
    // help buttons' four looks (calc_key_pictures.h).
    {337, 912, 720, 1},
    {338, 32, 32, 1},
    {339, 24, 32, 1},
    {340, 24, 32, 1},
    {341, 32, 24, 1},
    {342, 264, 232, 1},
    {343, 120, 232, 1},
    {344, 296, 232, 1},
    {345, 296, 232, 1},
    {346, 160, 48, 1},
    {347, 96, 32, 1, 4},
    {348, 32, 32, 1, 4},
    {349, 96, 32, 1, 4},
    {350, 64, 48, 1, 4},
    {351, 32, 48, 1, 4},
    {352, 64, 48, 1, 4},
    {353, 96, 24, 1},
    {354, 96, 24, 1},
    {355, 64, 48, 1, 4},
    {356, 32, 48, 1, 4},
    {357, 64, 48, 1, 4},
    {358, 96, 32, 1, 4},
    {359, 32, 32, 1, 4},
    {360, 96, 32, 1, 4},
    {361, 80, 72, 1},
    {362, 12, 72, 1},
    {363, 88, 72, 1},
    // The page tabs' background: corners, edges and middle pieces.
    {364, 10, 24, 1},
    {365, 8, 8, 1},
    {366, 10, 24, 1},
    {367, 10, 32, 1},
    {368, 10, 32, 1},
    {369, 10, 24, 1},
    {370, 8, 8, 1},
    {371, 10, 24, 1},
    // The scroll bar: down and up arrows (four looks), the track's top and
    // bottom, and the thumb's top, middle and bottom (two looks).
    {372, 64, 16, 1, 4},
    {373, 64, 16, 1, 4},
    {374, 32, 368, 1},
    {375, 32, 16, 1},
    {377, 32, 8, 1, 2},
    {378, 32, 16, 1, 2},
    {379, 32, 8, 1, 2},
    {380, 348, 26, 1, 6},
    // The map view's panel, and the button bar's caps and middle.
    {381, 384, 200, 1},
    {382, 48, 80, 1},
    {383, 16, 80, 1},
    {384, 48, 80, 1},
    // The message box's two button faces (385 and 389), four states of
    // 92 x 40.
    {385, 368, 40, 1},
    // The list choice's buttons: left end, middle and right end, four
    // phases each.
    {386, 192, 32, 1, 4},
    {387, 32, 32, 1, 4},
    {388, 192, 32, 1, 4},
    {389, 368, 40, 1},
    // The refusing button's face, four states of 112 x 48.
    {444, 448, 48, 1},
    // The button-select dialogs' background: the body, then the corners and
    // edges round it.
    {460, 312, 316, 1},
    {461, 100, 104, 1},
    {462, 16, 24, 1},
    {463, 106, 104, 1},
    {464, 24, 16, 1},
    {465, 14, 16, 1},
    {466, 100, 106, 1},
    {467, 16, 14, 1},
    {468, 106, 106, 1},
    // The sub-command button's face: left end, middle and right end, four
    // states each.
    {469, 64, 64, 1},
    {470, 32, 64, 1},
    {471, 64, 64, 1},
    // The button-select title's plate: left end, middle and right end.
    {472, 32, 44, 1},
    {473, 24, 44, 1},
    {474, 28, 44, 1},
    // The object-pick menu: its entries' left end, middle and right end,
    // four phases side by side (its frame pieces 475-483 are plain tiles),
    // and the line above its last entry.
    {484, 32, 20, 1, 4},
    {485, 32, 20, 1, 4},
    {486, 32, 20, 1, 4},
    {487, 16, 4, 1},
    // The command menu's information panels of a unit, a building and a
    // city, from (8, 120) left of the menu: behind every row they hold.
    {488, 260, 400, 1},
    {489, 260, 290, 1},
    {490, 260, 600, 1},
    // The flags' pole.
    {491, 6, 44, 1},
    // The formation board's officer and commander pieces, each normal and
    // highlighted side by side.
    {966, 240, 80, 1},
    {967, 240, 80, 1},
    // The progress log: the strip at the right edge, the list's frame
    // (corners and edges round rows of 24, cells 8 wide) and the help and
    // close system buttons, their states side by side.
    {52, 64, 614, 1},
    {305, 80, 18, 1},
    {306, 80, 18, 1},
    {323, 9, 25, 1},
    {324, 8, 25, 1},
    {325, 12, 25, 1},
    {326, 9, 24, 1},
    {327, 8, 24, 1},
    {328, 12, 24, 1},
    {329, 9, 28, 1},
    {330, 8, 28, 1},
    {331, 12, 28, 1},
    // The version box: the small plates' nine parts, the box's own plate
    // parts (no centre), the link's mark and the emblem.
    {134, 8, 8, 1},
    {135, 8, 8, 1},
    {136, 8, 8, 1},
    {137, 8, 8, 1},
    {138, 8, 8, 1},
    {139, 8, 8, 1},
    {140, 8, 8, 1},
    {141, 8, 8, 1},
    {142, 8, 8, 1},
    {434, 16, 16, 1},
    {435, 16, 16, 1},
    {436, 16, 16, 1},
    {437, 16, 16, 1},
    {438, 16, 16, 1},
    {439, 16, 16, 1},
    {440, 16, 16, 1},
    {441, 16, 16, 1},
    {442, 24, 24, 1},
    {446, 208, 96, 1},
    // The unit window's board behind the formation cells.
    {982, 504, 290, 1},
    // The sortie dialog's board behind the formation cells.
    {980, 520, 330, 1},
    // The force and city lists' map backdrops in the front end's look.
    {1168, 608, 600, 1},
    {1169, 608, 600, 1},
    // The save-and-load screen: the strip under its plate, the bar behind
    // the page buttons, the event modes' marks and the note's mark.
    {130, 1024, 32, 1},
    {143, 512, 40, 1},
    {286, 48, 24, 1},
    {287, 48, 24, 1},
    {288, 48, 24, 1},
    // The map's info plates: the gauges' backgrounds (morale, durability),
    // their fills (the fill in the right half, see GaugeFill), the units'
    // status marks and the cities' marks.
    {390, 74, 10, 1},
    {391, 74, 10, 1},
    {392, 136, 4, 1},
    {393, 136, 4, 1},
    {394, 136, 4, 1},
    {395, 136, 4, 1},
    {396, 136, 4, 1},
    {397, 136, 4, 1},
    {1241, 14, 14, 1},
    {1242, 14, 14, 1},
    {1243, 20, 20, 1},
    {1244, 20, 20, 1},
    {1245, 20, 20, 1},
};

// The gauge fills of the map's info plates, whose window of half the
// picture's width slides right by the filled length.
constexpr int kFirstGaugeFill = 392;
constexpr int kLastGaugeFill = 397;

// The up marks; the slot after each is its down mark.
constexpr int kUpMarks[] = {32, 41};

// The grids laid over the radar charts: the person card's small chart and
// the person window's large one (they lie over the chart's picture, so
// an opaque plate would hide it).
constexpr int kCardChartGrid = CKeldCardItemCtrl::kGridPicture;
constexpr int kLargeChartGrid = 94;

// Consecutive slots of one size whose sprites cut them into a grid of
// cells themselves (the common table gives them none); each cell is
// bevelled on its own, so that the frames differ.
struct DemoPictureRun {
    int firstSlot;
    int count;
    int width;
    int height;
    int columns;
    int rows;
    bool vivid = false;
};
constexpr DemoPictureRun kDemoPictureRuns[] = {
    // The flags' cloths, one a colour: 8 directions by 4 wave frames of
    // 32 x 24.
    {492, 51, 128, 192, 4, 8, true},
    // The two sets of name letters: 6 directions by 4 wave frames of
    // 16 x 16.
    {543, 372, 64, 96, 4, 6, true},
    // The formations' boards: nine cells of 144 x 88 each, empty and
    // occupied pictures by turns (the unit window cuts them).
    {915, 51, 432, 264, 3, 3},
    // The formations' sight pictures, one per icon index 0-11 (980 is the
    // sortie board's background).
    {968, 12, 96, 96, 1, 1},
    // The formation range's sixteen sectors, drawn over one another round
    // a unit's point.
    {1222, 16, 192, 96, 1, 1},
    // The save slots' frames (saving, loading, loading at start-up) and the
    // save-and-load screen's page button, four looks side by side.
    {282, 3, 4032, 112, 4, 1},
    {285, 1, 256, 32, 4, 1},
};

constexpr std::size_t RunSlotCount() {
    std::size_t count = 0;
    for (const DemoPictureRun& run : kDemoPictureRuns) {
        count += static_cast<std::size_t>(run.count);
    }
    return count;
}

// The rows, then a row for every slot of the runs.
constexpr auto kAllDemoPictures = [] {
    std::array<DemoPicture, std::size(kDemoPictures) + RunSlotCount()> all{};
    std::size_t n = 0;
    for (const DemoPicture& row : kDemoPictures) {
        all[n++] = row;
    }
    for (const DemoPictureRun& run : kDemoPictureRuns) {
        for (int i = 0; i < run.count; ++i) {
            all[n++] = {run.firstSlot + i, run.width, run.height, 1,
                        run.columns,       run.rows,  run.vivid};
        }
    }
    return all;
}();

// Index 0 is clear; 1-216 a 6 x 6 x 6 colour cube; 217-255 greys.
constexpr std::uint8_t kLight = 250;
constexpr std::uint8_t kDark = 222;
constexpr std::uint8_t kSkinColour = 1 + 5 * 36 + 4 * 6 + 3;
constexpr std::uint8_t kEye = 1;

}  // namespace

ArchivePalette DemoPalette() {
    ArchivePalette palette;
    for (int i = 1; i <= 216; ++i) {
        const int c = i - 1;
        palette.colors[i][0] = static_cast<std::uint8_t>(c / 36 * 51);
        palette.colors[i][1] = static_cast<std::uint8_t>(c / 6 % 6 * 51);
        palette.colors[i][2] = static_cast<std::uint8_t>(c % 6 * 51);
    }
    for (int i = 217; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>((i - 216) * 255 / 39);
        palette.colors[i][0] = v;
        palette.colors[i][1] = v;
        palette.colors[i][2] = v;
    }
    for (auto& entry : palette.colors) {
        entry[3] = 0x80;
    }
    return palette;
}

namespace {

// The calm tones of the cube that the demo's surfaces are filled with:
// deep navy, teal, slate, moss, maroon, plum and olive, each dark enough
// that every light text colour drawn on them reads at a contrast of 4.5:1
// or more.
constexpr std::uint8_t kCalmTones[] = {
    CubeIndex(0, 0, 1), CubeIndex(0, 1, 1), CubeIndex(1, 1, 1), CubeIndex(0, 1, 0),
    CubeIndex(1, 0, 0), CubeIndex(1, 0, 1), CubeIndex(1, 1, 0), CubeIndex(0, 0, 2),
    CubeIndex(1, 0, 2), CubeIndex(0, 1, 2), CubeIndex(2, 0, 0), CubeIndex(2, 0, 1),
};

}  // namespace

std::uint8_t CalmColour(int n) {
    const int count = static_cast<int>(std::size(kCalmTones));
    return kCalmTones[static_cast<std::size_t>(((n * 7 + 3) % count + count) % count)];
}

fixtures::ArchivePicture ChartGrid(int width, int height) {
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                                   static_cast<std::uint32_t>(height), 0);
    const int cx = width / 2;
    const int cy = height / 2;
    const int radius = std::min(cx, cy);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int d = std::abs(x - cx) + std::abs(y - cy);
            const bool axis = (x == cx || y == cy) && d <= radius;
            bool ring = false;
            for (int k = 1; k <= 4; ++k) {
                ring = ring || d == (radius * k + 2) / 4;
            }
            if (axis || ring) {
                picture.pixels[static_cast<std::size_t>(y * width + x)] = CubeIndex(0, 0, 1);
            }
        }
    }
    return picture;
}

namespace {

// A colour of the cube, never the clear index, chosen by a number.
std::uint8_t ColourOf(int n) {
    return CalmColour(n);
}

// Any colour of the cube but the clear index, chosen by a number: the
// pictures that must stand out on the map.
std::uint8_t VividColour(int n) {
    return static_cast<std::uint8_t>(1 + (n * 37 + 11) % 216);
}

// A picture of |columns| x |rows| cells, each flat in a colour of its own
// (chosen by |colour| and the cell's number) with a light top and left edge
// and a dark bottom and right edge.
ArchivePicture Bevelled(int width, int height, int columns, int colour, int rows = 1,
                        bool vivid = false) {
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                                   static_cast<std::uint32_t>(height), 0);
    const int cell = std::max(width / std::max(columns, 1), 1);
    const int cellHeight = std::max(height / std::max(rows, 1), 1);
    for (int y = 0; y < height; ++y) {
        const int cy = y % cellHeight;
        for (int x = 0; x < width; ++x) {
            const int cx = x % cell;
            std::uint8_t& p = picture.pixels[static_cast<std::size_t>(y * width + x)];
            if (cy == 0 || cx == 0) {
                p = kLight;
            } else if (cy == cellHeight - 1 || cx == cell - 1) {
                p = kDark;
            } else {
                const int n = colour + x / cell + y / cellHeight * columns;
                p = vivid ? VividColour(n) : ColourOf(n);
            }
        }
    }
    return picture;
}

// Trait |n| of face |face|, one of |choices|: the face's number is mixed
// so that each trait varies on its own and neighbouring faces share few.
int Trait(int face, int n, int choices) {
    std::uint32_t h =
        static_cast<std::uint32_t>(face) * 2654435761u + static_cast<std::uint32_t>(n) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<int>(h % static_cast<std::uint32_t>(choices));
}

// A portrait: a ground whose tone follows the face's number, so that
// neighbouring faces never share it, and a head whose traits are drawn from
// the face's mixed number, so that persons tell apart at a glance: the
// head's width and height, the hair's colour and cut, the eyes' spacing, a
// beard or none, a cap or none, and the robe's colour.
ArchivePicture Portrait(int width, int height, int face) {
    constexpr std::uint8_t kHair[] = {CubeIndex(0, 0, 0), CubeIndex(1, 0, 0), CubeIndex(2, 1, 0),
                                      CubeIndex(3, 3, 3)};
    constexpr std::uint8_t kRobe[] = {CubeIndex(3, 0, 0), CubeIndex(0, 2, 3), CubeIndex(0, 3, 1),
                                      CubeIndex(3, 2, 0), CubeIndex(2, 0, 3), CubeIndex(4, 4, 4)};
    constexpr std::uint8_t kCap = CubeIndex(0, 0, 1);
    constexpr std::uint8_t kMouth = CubeIndex(3, 1, 1);
    ArchivePicture picture =
        fixtures::FlatPicture(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                              ColourOf(face + 500));
    const double cx = width / 2.0;
    const double cy = height * (0.42 + 0.02 * Trait(face, 1, 3));
    const double rx = width * (0.24 + 0.03 * Trait(face, 2, 4));
    const double ry = height * (0.30 + 0.02 * Trait(face, 3, 3));
    const std::uint8_t hair = kHair[static_cast<std::size_t>(Trait(face, 4, 4))];
    const std::uint8_t robe = kRobe[static_cast<std::size_t>(Trait(face, 5, 6))];
    const bool beard = Trait(face, 6, 5) < 2;
    const bool cap = Trait(face, 7, 7) == 3;
    const double eyeGap = rx * (0.32 + 0.06 * Trait(face, 8, 3));
    const double hairLine = cy - ry * (0.30 + 0.12 * Trait(face, 9, 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double dx = (px - cx) / rx;
            const double dy = (py - cy) / ry;
            std::uint8_t& p = picture.pixels[static_cast<std::size_t>(y * width + x)];
            // The shoulders and robe below the head.
            if (py > cy + ry * 0.8 && std::abs(px - cx) < width * 0.45) {
                p = robe;
            }
            if (dx * dx + dy * dy <= 1.0) {
                p = py < hairLine ? (cap ? kCap : hair) : kSkinColour;
                if (beard && py > cy + ry * 0.35) {
                    p = hair;
                }
            }
            const double ex = std::min(std::abs(px - (cx - eyeGap)), std::abs(px - (cx + eyeGap)));
            const double ey = std::abs(py - (cy - ry * 0.1));
            if (ex < width * 0.04 + 0.5 && ey < height * 0.03 + 0.5) {
                p = kEye;
            }
            if (!beard && std::abs(px - cx) < rx * 0.3 && std::abs(py - (cy + ry * 0.5)) < 1.0) {
                p = kMouth;
            }
        }
    }
    return picture;
}

// A gauge fill: clear in the left half, a bevelled fill in the right half.
ArchivePicture GaugeFill(int width, int height, int slot) {
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                                   static_cast<std::uint32_t>(height), 0);
    const int half = width / 2;
    const ArchivePicture fill = Bevelled(width - half, height, 1, slot);
    for (int y = 0; y < height; ++y) {
        std::copy_n(fill.pixels.begin() + y * (width - half), width - half,
                    picture.pixels.begin() + y * width + half);
    }
    return picture;
}

// An arrow on clear ground, filling its cell: the head's half, then the
// stem's; a red arrow points up, a blue one down.
ArchivePicture RankMark(int side, bool up) {
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(side),
                                                   static_cast<std::uint32_t>(side), 0);
    constexpr std::uint8_t kArrowRed = 1 + 5 * 36;
    constexpr std::uint8_t kArrowBlue = 1 + 5;
    const int half = side / 2;
    for (int row = 0; row < side; ++row) {
        // Distance from the point, so that the head widens away from it.
        const int reach = row < half ? row + 1 : side / 6;
        const int y = up ? row : side - 1 - row;
        for (int x = half - reach; x < half + reach; ++x) {
            picture.pixels[static_cast<std::size_t>(y * side + x)] = up ? kArrowRed : kArrowBlue;
        }
    }
    return picture;
}

// The pictures the toolkit puts together from pieces: it repeats the
// middles, edges and fills between the ends and corners, so each piece is
// a flat plate in its whole's one tone and carries a rim (light above and
// left, dark below and right) only on the sides where the whole ends; a
// whole of any size then reads as one plate.
enum Rim : unsigned {
    kRimNone = 0,
    kRimTop = 1,
    kRimLeft = 2,
    kRimBottom = 4,
    kRimRight = 8,
};
constexpr unsigned kRimAcross = kRimTop | kRimBottom;
constexpr unsigned kRimDown = kRimLeft | kRimRight;

// Strips of a left end, a middle repeated between the ends and a right
// end: the text buttons of every style (their own table), the explanation
// line, the list frame's header band, second band and body, the list
// controls' column headers, buttons and title plate, the help
// windows' panels and title plate, the small dialogs' title plate, the
// button-select title, the information windows' line bars of styles 0-4,
// header bar, name plate and rule, the order dialogs' title bars (left
// end, middle, joint) and button bars, the number entry's caption and
// display plates, and the plates behind texts: the
// caption plates of both kinds, the header and parameter plates (whose
// ends lose their outer 8 columns, so their rims stand 8 columns in) and
// the bar under a plate's text. The plates behind texts are as high as
// the tallest plate and are cut to a plate's height from their top, so
// they have no rim below; so are the text buttons of style 0, whose parts
// serve the order dialogs' 40-pixel buttons and the main panel's 16-pixel
// rows alike.
struct Strip {
    std::array<std::int32_t, 3> parts;
    int inset = 0;
    unsigned across = kRimAcross;
};
constexpr Strip kStrips[] = {
    {{CKeldExplanationItem::kLeftEnd, CKeldExplanationItem::kMiddle,
      CKeldExplanationItem::kRightEnd}},
    {{314, 315, 316}},
    {{317, 318, 319}},
    {{320, 321, 322}},
    {{332, 333, 334}},
    {{361, 362, 363}},
    {{347, 348, 349}},
    {{350, 351, 352}},
    {{355, 356, 357}},
    {{358, 359, 360}},
    {{118, 119, 120}},
    {{147, 148, 149}},
    {{150, 151, 152}},
    {{153, 154, 155}},
    {{156, 157, 158}},
    {{159, 160, 161}},
    {{162, 163, 164}},
    {{144, 145, 146}},
    {{472, 473, 474}},
    {{69, 70, 71}},
    {{72, 73, 74}},
    {{75, 76, 77}},
    {{101, 102, 103}},
    {{95, 96, 97}},
    {{84, 85, 86}},
    {{90, 91, 92}},
    {{78, 79, 80}},
    {{231, 232, 233}},
    {{235, 236, 237}},
    {{223, 224, 225}},
    {{227, 228, 229}},
    {{0, 1, 2}},
    {{5, 6, 7}},
    {{256, 257, 258}, 0, kRimTop},
    {{239, 240, 241}, 0, kRimTop},
    {{273, 274, 275}, 8, kRimTop},
    {{276, 277, 278}, 8, kRimTop},
    {{186, 187, 188}, 0, kRimTop},
    {{253, 254, 255}, 0, kRimTop},
};

// Columns of a top, a middle repeated down (-1: none) and a bottom: the
// information windows' record columns by size and the vertical rule.
constexpr std::array<std::int32_t, 3> kColumns[] = {
    {53, -1, 54},
    {55, -1, 56},
    {57, -1, 58},
    {81, 82, 83},
};

// Nine-part frames: the fill (-1: none) tiled over the whole, then the
// top-left corner, top edge, top-right corner, left edge, centre (-1:
// none), right edge, bottom-left corner, bottom edge and bottom-right
// corner, and how many outer rows and columns the toolkit cuts off them:
// the information windows' frame, the progress log's list frame (its rows
// of 24 the middle row), the narration panel, the page tabs' background,
// the version box's small plates and its own plate round the box, and the
// plates behind texts (their centre tiled under the rest, the outer 8 rows
// and columns cut).
// The narration panel, behind the narrations, the message box's text and
// the list choice's caption, carries black text: it is pale parchment.
constexpr std::uint8_t kParchmentColour = CubeIndex(5, 5, 4);
struct NineParts {
    std::array<std::int32_t, 10> parts;
    int inset = 0;
    // 0: a calm tone of the frame's own.
    std::uint8_t tone = 0;
};
constexpr NineParts kNineParts[] = {
    {{59, 60, 61, 62, 63, -1, 64, 65, 66, 67}},
    {{-1, 323, 324, 325, 326, 327, 328, 329, 330, 331}},
    {{-1, 172, 173, 174, 175, 176, 177, 178, 179, 180}, 0, kParchmentColour},
    {{-1, 364, 365, 366, 367, -1, 368, 369, 370, 371}},
    {{-1, 134, 135, 136, 137, 138, 139, 140, 141, 142}},
    {{-1, 434, 435, 436, 437, -1, 438, 439, 440, 441}},
    {{246, 242, 243, 244, 245, -1, 247, 248, 249, 250}, 8},
};

// Pieces repeated along one direction, rimmed on their long sides, and
// fills repeated both ways: the order dialogs' side strips, lower fillers
// and title fillers, their background tiles, and the one-piece bar under
// a plate's text.
struct Repeated {
    std::int32_t slot;
    unsigned rim;
};
constexpr Repeated kRepeated[] = {
    {183, kRimDown},   {184, kRimDown}, {226, kRimAcross}, {230, kRimAcross}, {234, kRimAcross},
    {238, kRimAcross}, {270, kRimNone}, {271, kRimNone},   {189, kRimTop},
};

// The whole a piece belongs to (its first slot, which sets the tone), the
// sides of the piece where that whole ends, and how far in from its left
// and right and from its top and bottom the rim stands.
struct PieceOf {
    std::int32_t whole;
    unsigned rim;
    std::array<int, 2> inset{0, 0};
    // 0: a calm tone of the whole's own.
    std::uint8_t tone = 0;
};

std::optional<PieceOf> FindPiece(std::int32_t slot) {
    std::vector<Strip> strips(std::begin(kStrips), std::end(kStrips));
    for (const CKeldTextPartsBtn::Style& style : CKeldTextPartsBtn::kStyles) {
        strips.push_back({{style.parts[0], style.parts[1], style.parts[2]}});
    }
    for (const Strip& strip : strips) {
        const unsigned along[3] = {strip.across | kRimLeft, strip.across, strip.across | kRimRight};
        for (std::size_t part = 0; part < 3; ++part) {
            if (strip.parts[part] == slot) {
                return PieceOf{strip.parts[0], along[part], {strip.inset, 0}};
            }
        }
    }
    constexpr unsigned kDownwards[3] = {kRimDown | kRimTop, kRimDown, kRimDown | kRimBottom};
    for (const std::array<std::int32_t, 3>& column : kColumns) {
        for (std::size_t part = 0; part < 3; ++part) {
            if (column[part] == slot) {
                return PieceOf{column[0], kDownwards[part]};
            }
        }
    }
    constexpr unsigned kRound[10] = {
        kRimNone,  kRimTop | kRimLeft,    kRimTop,    kRimTop | kRimRight,   kRimLeft, kRimNone,
        kRimRight, kRimBottom | kRimLeft, kRimBottom, kRimBottom | kRimRight};
    for (const NineParts& frame : kNineParts) {
        for (std::size_t part = 0; part < 10; ++part) {
            if (frame.parts[part] == slot) {
                return PieceOf{
                    frame.parts[1], kRound[part], {frame.inset, frame.inset}, frame.tone};
            }
        }
    }
    for (const Repeated& piece : kRepeated) {
        if (piece.slot == slot) {
            return PieceOf{piece.slot, piece.rim};
        }
    }
    return std::nullopt;
}

// A piece: each of its cells (the looks of a button side by side) flat in
// a tone of its whole's own, rimmed where the whole ends.
std::optional<ArchivePicture> PiecePicture(const DemoPicture& row) {
    const std::optional<PieceOf> piece = FindPiece(row.slot);
    if (!piece) {
        return std::nullopt;
    }
    const int columns = std::max(row.gridColumns > 0 ? row.gridColumns : row.columns, 1);
    const int rows = std::max(row.gridRows, 1);
    const int cellWidth = std::max(row.width / columns, 1);
    const int cellHeight = std::max(row.height / rows, 1);
    const auto [inX, inY] = piece->inset;
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(row.width),
                                                   static_cast<std::uint32_t>(row.height), 0);
    for (int y = 0; y < row.height; ++y) {
        const int cy = y % cellHeight;
        for (int x = 0; x < row.width; ++x) {
            const int cx = x % cellWidth;
            std::uint8_t index =
                piece->tone != 0
                    ? piece->tone
                    : ColourOf(piece->whole + x / cellWidth + y / cellHeight * columns);
            if ((cy == inY && (piece->rim & kRimTop) != 0) ||
                (cx == inX && (piece->rim & kRimLeft) != 0)) {
                index = kLight;
            } else if ((cy == cellHeight - 1 - inY && (piece->rim & kRimBottom) != 0) ||
                       (cx == cellWidth - 1 - inX && (piece->rim & kRimRight) != 0)) {
                index = kDark;
            }
            picture.pixels[static_cast<std::size_t>(y * row.width + x)] = index;
        }
    }
    return picture;
}

// The order dialogs' corner masks: every pixel of the frame's background
// under a drawn pixel of a mask is cut away, so each mask holds a corner
// triangle at the end that lies on the background's corner (the top-left
// one at its top-left, the top-right one at its top-right, the
// bottom-left one at its bottom-left); the masks reach from where they are
// placed to the background's edges.
struct CornerMask {
    std::int32_t slot;
    bool right;
    bool bottom;
    int leg;
};
constexpr CornerMask kCornerMasks[] = {
    {209, false, false, 40}, {210, true, false, 40}, {211, false, true, 40},
    {213, false, false, 24}, {214, true, false, 24}, {215, false, true, 24},
};

std::optional<ArchivePicture> CornerMaskPicture(const DemoPicture& row) {
    for (const CornerMask& mask : kCornerMasks) {
        if (mask.slot != row.slot) {
            continue;
        }
        ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(row.width),
                                                       static_cast<std::uint32_t>(row.height), 0);
        for (int y = 0; y < row.height; ++y) {
            for (int x = 0; x < row.width; ++x) {
                const int dx = mask.right ? row.width - 1 - x : x;
                const int dy = mask.bottom ? row.height - 1 - y : y;
                if (dx + dy < mask.leg) {
                    picture.pixels[static_cast<std::size_t>(y * row.width + x)] = kDark;
                }
            }
        }
        return picture;
    }
    return std::nullopt;
}

// The order dialogs' corner ornaments, large then small: a gold boss with
// a dark ring round a calm centre on clear ground.
constexpr int kFirstOrnament = 201;
constexpr int kLastOrnament = 208;

ArchivePicture Ornament(int side, int slot) {
    Canvas c(side, side);
    const int r = side / 2 - 2;
    c.FillEllipse(side / 2, side / 2, r, r, CubeIndex(1, 1, 0));
    c.FillEllipse(side / 2, side / 2, r - 2, r - 2, CubeIndex(4, 3, 1));
    c.FillEllipse(side / 2, side / 2, r / 2, r / 2, ColourOf(slot));
    c.FillEllipse(side / 2, side / 2, r / 5, r / 5, CubeIndex(5, 4, 2));
    return c.Take();
}

// The force and city lists' map backdrops are drawn with the palette that
// holds the force colours in its first entries: their ground is a dark
// grey from the greys above those entries, calm in either palette.
constexpr int kFirstMapBackdrop = 1168;
constexpr int kLastMapBackdrop = 1169;
constexpr std::uint8_t kBackdropGrey = 223;

// The flags' cloths, one a force colour (the colour of the force's marks
// on the panel), and the name letters drawn on them: 8 directions by 4
// wave frames of 32 x 24, and 6 directions by 4 wave frames of 16 x 16
// whose top-left corners lie on the cloth's.
constexpr int kFirstCloth = 492;
constexpr int kFirstLetter = 543;
constexpr int kLastLetter = 914;
constexpr int kClothCell[2] = {32, 24};
constexpr int kLetterCell[2] = {16, 16};
constexpr int kWaves = 4;

// How far column |x| of a cloth |width| wide rises (-) or sinks (+) in
// wave frame |frame|: nothing at the pole's side, most at the free end.
int ClothWave(int x, int width, int frame) {
    constexpr double kPi = 3.14159265358979;
    const double along = static_cast<double>(x) / width;
    return static_cast<int>(std::lround(
        2.5 * along * std::sin(2 * kPi * (along - static_cast<double>(frame) / kWaves))));
}

// A cloth: the force colour with a black edge round it, so that it stands
// out on any ground, and a light band along its top; its columns rise and
// fall with the wave frame.
ArchivePicture FlagCloth(int colour, int directions) {
    const auto [w, h] = kClothCell;
    Canvas c(w * kWaves, h * directions);
    const std::uint8_t cloth = ForceColourIndex(colour);
    for (int d = 0; d < directions; ++d) {
        for (int f = 0; f < kWaves; ++f) {
            c.SetCell(f * w, d * h, w, h);
            for (int x = 0; x < w; ++x) {
                const int top = 3 + ClothWave(x, w, f);
                const int bottom = h - 4 + ClothWave(x, w, f);
                const bool edge = x == 0 || x == w - 1;
                for (int y = top; y <= bottom; ++y) {
                    const bool rim = edge || y == top || y == bottom;
                    c.Put(x, y, rim ? CubeIndex(0, 0, 0) : (y == top + 1 ? kLight : cloth));
                }
            }
        }
    }
    return c.Take();
}

// A name letter: a light disc with a dark ring, riding the cloth's wave.
ArchivePicture NameLetter(int directions) {
    const auto [w, h] = kLetterCell;
    Canvas c(w * kWaves, h * directions);
    for (int d = 0; d < directions; ++d) {
        for (int f = 0; f < kWaves; ++f) {
            c.SetCell(f * w, d * h, w, h);
            constexpr int kX = 9;
            const int cy = 10 + ClothWave(kX, kClothCell[0], f);
            c.FillEllipse(kX, cy, 5, 5, CubeIndex(0, 0, 0));
            c.FillEllipse(kX, cy, 4, 4, CubeIndex(5, 5, 4));
            c.FillEllipse(kX, cy, 1, 1, CubeIndex(3, 0, 0));
        }
    }
    return c.Take();
}

ArchivePicture CommonPicture(int slot) {
    ArchivePicture panel;
    if (PanelCommonPicture(slot, &panel) || MessageCommonPicture(slot, &panel)) {
        return panel;
    }
    if (slot >= kFirstMapBackdrop && slot <= kLastMapBackdrop) {
        ArchivePicture backdrop = Bevelled(608, 600, 1, slot);
        for (std::uint8_t& pixel : backdrop.pixels) {
            if (pixel != kLight && pixel != kDark) {
                pixel = kBackdropGrey;
            }
        }
        return backdrop;
    }
    for (const DemoPictureRun& run : kDemoPictureRuns) {
        if (slot >= run.firstSlot && slot < run.firstSlot + run.count) {
            if (slot >= kFirstCloth && slot < kFirstLetter) {
                return FlagCloth(slot - kFirstCloth, run.rows);
            }
            if (slot >= kFirstLetter && slot <= kLastLetter) {
                return NameLetter(run.rows);
            }
            return Bevelled(run.width, run.height, run.columns, slot, run.rows, run.vivid);
        }
    }
    for (const DemoPicture& row : kDemoPictures) {
        for (int mark : kUpMarks) {
            if (row.slot == slot && (slot == mark || slot == mark + 1)) {
                return RankMark(row.width, slot == mark);
            }
        }
        if (row.slot == slot && slot >= kFirstGaugeFill && slot <= kLastGaugeFill) {
            return GaugeFill(row.width, row.height, slot);
        }
        if (row.slot == slot) {
            if (IsListFramePicture(slot)) {
                return ListFramePicture(slot, row.width, row.height);
            }
            if (std::optional<ArchivePicture> part = PiecePicture(row); part) {
                return std::move(*part);
            }
            if (std::optional<ArchivePicture> mask = CornerMaskPicture(row); mask) {
                return std::move(*mask);
            }
            if (slot >= kFirstOrnament && slot <= kLastOrnament) {
                return Ornament(row.width, slot);
            }
            if (slot == kCardChartGrid || slot == kLargeChartGrid) {
                return ChartGrid(row.width, row.height);
            }
            return Bevelled(row.width, row.height,
                            row.gridColumns > 0 ? row.gridColumns : row.columns, slot,
                            std::max(row.gridRows, 1));
        }
    }
    return Bevelled(kPlainPictureSide, kPlainPictureSide, 1, slot);
}

bool WriteCommonArchives(const std::filesystem::path& folder, std::string& error) {
    const ArchivePalette palette = DemoPalette();
    for (const CommonArchive& archive : kCommonArchives) {
        std::vector<ArchivePalette> palettes(static_cast<std::size_t>(archive.paletteCount),
                                             palette);
        const int forceColours = kForceColourPaletteSlot - archive.firstPalette;
        if (forceColours >= 0 && forceColours < archive.paletteCount) {
            palettes[static_cast<std::size_t>(forceColours)] = ForceColourPalette(palette);
        }
        if (archive.firstPicture == -1) {
            if (!WriteNamingPath(folder, archive.name, fixtures::MakePaletteSection(palettes),
                                 error)) {
                return false;
            }
            continue;
        }
        std::vector<ArchivePicture> pictures;
        for (int i = 0; i < archive.pictureCount; ++i) {
            pictures.push_back(CommonPicture(archive.firstPicture + i));
            if (!DrawCalcKey(archive.firstPicture + i, pictures.back(), error) ||
                !DrawAboutBoxPicture(archive.firstPicture + i, pictures.back(), error)) {
                return false;
            }
        }
        if (!WriteNamingPath(folder, archive.name, fixtures::MakePackArchive(palettes, pictures),
                             error)) {
            return false;
        }
    }
    return true;
}

bool WriteFaces(const std::filesystem::path& folder, int faces, std::string& error) {
    struct FaceFile {
        const char* name;
        int width;
        int height;
    };
    const FaceFile files[] = {{"G_FaceL.qv", kLargeFaceSide, kLargeFaceSide},
                              {"G_FaceS.qv", kSmallFaceWidth, kSmallFaceHeight},
                              {"G_FaceT.qv", kTinyFaceWidth, kTinyFaceHeight}};
    // Entry n is face n; the small faces' entries are all of one size.
    const int persons = std::max(faces, 1);
    const int count = std::max(persons, kFirstRegisteredFace + kRegisteredFaceCount);
    for (const FaceFile& file : files) {
        const bool sameSize = file.width == kSmallFaceWidth && file.height == kSmallFaceHeight;
        std::vector<ArchivePicture> portraits;
        for (int face = 0; face < count; ++face) {
            const bool shown =
                face < persons || face >= kFirstRegisteredFace || IsNamedPersonFace(face);
            portraits.push_back(shown || sameSize ? Portrait(file.width, file.height, face)
                                                  : fixtures::FlatPicture(1, 1, kDark));
        }
        if (!WriteNamingPath(folder, file.name, fixtures::MakePictureSection(portraits), error)) {
            return false;
        }
    }
    return true;
}

bool WriteStills(const std::filesystem::path& folder, std::string& error) {
    // Still numbers run to the last fixed-building still.
    constexpr int kStills = 283;
    const std::vector<ArchivePalette> palettes(kStills, DemoPalette());
    std::vector<ArchivePicture> pictures;
    for (int n = 0; n < kStills; ++n) {
        pictures.push_back(WorkStill(n).value_or(Bevelled(kStillWidth, kStillHeight, 1, n + 1000)));
    }
    for (int code = 0; code < kEventStillCount; ++code) {
        pictures[static_cast<std::size_t>(EventStillNumber(code))] = EventStillPicture(code);
    }
    return WriteNamingPath(folder, "G_Still.qv", fixtures::MakePackArchive(palettes, pictures),
                           error);
}

bool WriteRadars(const std::filesystem::path& folder, std::string& error) {
    const char* names[kRadarKindCount] = {"G_Radar.qv", "G_RadarL.qv", "G_RadarM.qv"};
    for (int kind = 0; kind < kRadarKindCount; ++kind) {
        const int r = RadarRadius(kind);
        // The diamond in a blue that lightens towards its edge; black round it.
        const auto colour = [r](int x, int y) -> std::uint32_t {
            const int d = std::abs(x - r) + std::abs(y - r);
            if (d > r) {
                return 0;
            }
            const auto v = static_cast<std::uint32_t>(64 + 160 * d / r);
            return v / 2 << 16 | v << 8 | 0xFF;
        };
        if (!WriteNamingPath(folder, names[kind], fixtures::MakeRadarBitmap(2 * r + 1, colour),
                             error)) {
            return false;
        }
    }
    return true;
}

// The maker's logo: a bevelled panel amid a dark screen.
bool WriteLogo(const std::filesystem::path& folder, std::string& error) {
    // The maker's name on a gold-rimmed red plate in the middle of the
    // screen.
    const int w = static_cast<int>(kShellScreenSide[0]);
    const int h = static_cast<int>(kShellScreenSide[1]);
    constexpr int kPlateWidth = 384;
    constexpr int kPlateHeight = 128;
    Canvas c(w, h);
    c.FillRect(0, 0, w, h, kDark - 4);
    c.SetCell((w - kPlateWidth) / 2, (h - kPlateHeight) / 2, kPlateWidth, kPlateHeight);
    DrawRimmedPlate(c, kPlateWidth, kPlateHeight, 12, CubeIndex(5, 4, 1), CubeIndex(2, 0, 0));
    c.SetCell(0, 0, w, h);
    if (!DrawCanvasText(c, "VESK", 64, w / 2, (h - 64) / 2, CubeIndex(5, 5, 3), 2, error)) {
        return false;
    }
    return WriteNamingPath(folder, "G_VLogo.qv",
                           fixtures::MakePackArchive({DemoPalette()}, {c.Take()}), error);
}

// The title screen's background: a night sky over far mountains and near
// hills, a rising moon, and a red banner with a gold rim across the upper
// middle where a title stands; the strips' frames and the band in the
// same tones.
Canvas TitleBackground() {
    const int w = static_cast<int>(kShellScreenSide[0]);
    const int h = static_cast<int>(kShellScreenSide[1]);
    Canvas c(w, h);
    const std::uint8_t sky[] = {CubeIndex(0, 0, 1), CubeIndex(0, 0, 2), CubeIndex(0, 1, 2),
                                CubeIndex(1, 1, 2)};
    const int bands = static_cast<int>(std::size(sky));
    for (int k = 0; k < bands; ++k) {
        c.FillRect(0, k * h / 2 / bands, w, h / 2 / bands + 1, sky[static_cast<std::size_t>(k)]);
    }
    c.FillRect(0, h / 2, w, h / 2, CubeIndex(1, 1, 2));
    // Stars of three brightnesses over the upper sky, and the moon in its
    // pale halo.
    constexpr std::uint8_t kStars[] = {235, 245, 255};
    for (int k = 0; k < 60; ++k) {
        const int x = (k * 379 + 53) % w;
        const int y = (k * 211 + 17) % (h / 3);
        c.FillRect(x, y, 2, 2, kStars[static_cast<std::size_t>(k) % std::size(kStars)]);
    }
    c.FillEllipse(780, 150, 64, 64, CubeIndex(2, 2, 3));
    c.FillEllipse(780, 150, 56, 56, CubeIndex(5, 5, 3));
    // Far mountains, then near hills, as overlapping ridges.
    for (int x = 0; x < w; ++x) {
        const double far = 470 - 90 * std::abs(std::sin(x / 150.0)) - 40 * std::sin(x / 37.0);
        const double near = 600 - 50 * std::abs(std::sin(x / 230.0 + 1.0));
        c.FillRect(x, static_cast<int>(far), 1, h, CubeIndex(1, 2, 2));
        c.FillRect(x, static_cast<int>(near), 1, h, CubeIndex(0, 2, 1));
    }
    c.FillRect(0, 660, w, h - 660, CubeIndex(0, 1, 0));
    // The banner.
    c.FillRect(152, 220, 720, 128, CubeIndex(4, 4, 1));
    c.FillRect(160, 228, 704, 112, CubeIndex(2, 0, 0));
    return c;
}

// The strips and the band stand over the background at their places on
// the title screen; each of their pictures starts as the background it
// covers.
constexpr int kUpperStripX = 428;
constexpr int kUpperStripY = 12;
constexpr int kUpperFrame[2] = {168, 96};
constexpr int kLowerStripX = 296;
constexpr int kLowerStripY = 530;
constexpr int kLowerFrame[2] = {432, 72};
constexpr int kBandX = 224;
constexpr int kBandY = 680;
constexpr int kBandSize[2] = {576, 48};
constexpr int kStripFrames = 8;

// A picture of |width| x |height| that repeats the background from (x, y)
// in each of its |frames| frames side by side.
Canvas OverBackground(const ArchivePicture& background, int x, int y, int width, int height,
                      int frames) {
    Canvas c(width * frames, height);
    for (int f = 0; f < frames; ++f) {
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                c.Put(f * width + column, row,
                      background.pixels[static_cast<std::size_t>(row + y) * background.width +
                                        static_cast<std::size_t>(column + x)]);
            }
        }
    }
    return c;
}

// A four-pointed star of arms |arm| long round (cx, cy), its core brighter.
void Star(Canvas& c, int cx, int cy, int arm) {
    for (int d = -arm; d <= arm; ++d) {
        const std::uint8_t ink = std::abs(d) <= arm / 3 ? CubeIndex(5, 5, 4) : CubeIndex(4, 4, 2);
        c.Put(cx + d, cy, ink);
        c.Put(cx, cy + d, ink);
    }
    c.FillEllipse(cx, cy, std::max(arm / 4, 1), std::max(arm / 4, 1), CubeIndex(5, 5, 5));
}

// The upper strip: three stars over the banner that twinkle in turn.
ArchivePicture UpperStrip(const ArchivePicture& background) {
    const auto [w, h] = kUpperFrame;
    Canvas c = OverBackground(background, kUpperStripX, kUpperStripY, w, h, kStripFrames);
    constexpr int kStars[3][2] = {{30, 60}, {84, 36}, {138, 64}};
    for (int f = 0; f < kStripFrames; ++f) {
        c.SetCell(f * w, 0, w, h);
        for (int k = 0; k < 3; ++k) {
            // Each star swells and fades over the frames, a third apart.
            const int phase = (f + 3 * k) % kStripFrames;
            const int arm = 4 + 8 * std::min(phase, kStripFrames - phase) / (kStripFrames / 2);
            Star(c, kStars[k][0], kStars[k][1], arm);
        }
    }
    return c.Take();
}

// The lower strip: five banners on their poles over the hills, their
// cloths waving from frame to frame.
ArchivePicture LowerStrip(const ArchivePicture& background) {
    const auto [w, h] = kLowerFrame;
    Canvas c = OverBackground(background, kLowerStripX, kLowerStripY, w, h, kStripFrames);
    constexpr std::uint8_t kCloths[] = {CubeIndex(4, 0, 0), CubeIndex(4, 3, 0), CubeIndex(0, 2, 4),
                                        CubeIndex(4, 3, 0), CubeIndex(4, 0, 0)};
    constexpr double kPi = 3.14159265358979;
    for (int f = 0; f < kStripFrames; ++f) {
        c.SetCell(f * w, 0, w, h);
        for (int k = 0; k < 5; ++k) {
            const int pole = 24 + 92 * k;
            const int top = 8 + 6 * std::abs(2 - k);
            c.FillRect(pole, top, 3, h - top, CubeIndex(2, 1, 0));
            c.FillEllipse(pole + 1, top, 3, 3, CubeIndex(5, 4, 1));
            // The cloth's columns rise and fall as a wave runs along it.
            for (int x = 0; x < 40; ++x) {
                const double wave =
                    3.0 * std::sin(2 * kPi * (x / 40.0 - static_cast<double>(f) / kStripFrames)) *
                    x / 40.0;
                const int y0 = top + 4 + static_cast<int>(std::lround(wave));
                c.FillRect(pole + 3 + x, y0, 1, 22,
                           x % 12 < 2 ? CubeIndex(5, 4, 1) : kCloths[static_cast<std::size_t>(k)]);
            }
        }
    }
    return c.Take();
}

// The band over the ground: a dark plate with a gold rim that asks for
// the click that starts the game ("按一下滑鼠開始遊戲").
bool TitleBand(const ArchivePicture& background, ArchivePicture& band, std::string& error) {
    const auto [w, h] = kBandSize;
    Canvas c = OverBackground(background, kBandX, kBandY, w, h, 1);
    c.Bevel(0, 0, w, h, CubeIndex(0, 0, 1), CubeIndex(4, 3, 1), CubeIndex(4, 3, 1));
    c.FillRect(2, 2, w - 4, 1, CubeIndex(2, 2, 0));
    c.FillRect(2, h - 3, w - 4, 1, CubeIndex(2, 2, 0));
    if (!DrawCanvasText(c,
                        "\xab\xf6\xa4\x40\xa4\x55\xb7\xc6\xb9\xab\xb6\x7d\xa9\x6c\xb9\x43\xc0\xb8",
                        24, w / 2, (h - 24) / 2, CubeIndex(5, 4, 1), 2, error)) {
        return false;
    }
    band = c.Take();
    return true;
}

// The title screen: a full-screen background, two strips of 8 frames and
// the band, in the slots 3000-3003.
bool WriteTitle(const std::filesystem::path& folder, std::string& error) {
    // The title on the banner: the program's name, and under it the words
    // "the demo world" (示範世界), so the screen says what is played.
    Canvas canvas = TitleBackground();
    if (!DrawCanvasText(canvas, "KELD", 80, 512, 232, CubeIndex(5, 5, 2), 2, error) ||
        !DrawCanvasText(canvas, "\xa5\xdc\xbd\x64\xa5\x40\xac\xc9", 28, 512, 310,
                        CubeIndex(5, 5, 4), 2, error)) {
        return false;
    }
    ArchivePicture background = canvas.Take();
    ArchivePicture band;
    if (!TitleBand(background, band, error)) {
        return false;
    }
    ArchivePicture upper = UpperStrip(background);
    ArchivePicture lower = LowerStrip(background);
    const std::vector<ArchivePicture> pictures = {std::move(background), std::move(upper),
                                                  std::move(lower), std::move(band)};
    return WriteNamingPath(folder, "G_Title.qv",
                           fixtures::MakePackArchive({DemoPalette()}, pictures), error);
}

bool WriteEnding(const std::filesystem::path& folder, std::string& error) {
    const std::vector<ArchivePalette> palettes(kEndingPaletteCount, DemoPalette());
    std::vector<ArchivePicture> pictures;
    for (int i = 0; i < kEndingPictureCount; ++i) {
        pictures.push_back(EndingPicture(kEndingFirstSlot + i));
    }
    return WriteNamingPath(folder, "G_Ending.qv", fixtures::MakePackArchive(palettes, pictures),
                           error);
}

}  // namespace

std::array<int, 2> EndingPictureSize(int slot) {
    struct Size {
        int first;
        int last;
        int width;
        int height;
    };
    // The screens and curtains whole; the side pillars; the three scrolling
    // strips of each epilogue; the outcome pictures inside their frames; the
    // captions; the ground strip.
    constexpr Size kSizes[] = {
        {3000, 3000, 1024, 768}, {3001, 3002, 104, 592},  {3003, 3003, 1024, 768},
        {3004, 3006, 1024, 160}, {3007, 3009, 1024, 240}, {3010, 3016, 256, 192},
        {3017, 3034, 512, 384},  {3035, 3035, 1024, 768}, {3036, 3036, 512, 384},
        {3037, 3040, 256, 48},   {3041, 3044, 544, 416},  {3045, 3045, 1024, 648},
        {3046, 3046, 1024, 120}, {3047, 3049, 1024, 768}, {3050, 3050, 544, 416},
    };
    for (const Size& size : kSizes) {
        if (slot >= size.first && slot <= size.last) {
            return {size.width, size.height};
        }
    }
    return {kPlainPictureSide, kPlainPictureSide};
}

std::span<const DemoPicture> DemoPictureTable() {
    return kAllDemoPictures;
}

std::array<int, 2> RimInset(int slot) {
    const std::optional<PieceOf> piece = FindPiece(slot);
    return piece ? piece->inset : std::array<int, 2>{0, 0};
}

bool CarriesDarkText(int slot) {
    const std::optional<PieceOf> piece = FindPiece(slot);
    return piece && piece->tone == kParchmentColour;
}

bool CarriesNoText(int slot) {
    const bool mark = std::any_of(std::begin(kUpMarks), std::end(kUpMarks),
                                  [slot](int up) { return slot == up || slot == up + 1; });
    const bool vivid =
        std::any_of(std::begin(kAllDemoPictures), std::end(kAllDemoPictures),
                    [slot](const DemoPicture& row) { return row.slot == slot && row.vivid; });
    return mark || vivid || IsCalcKeyPicture(slot) || IsAboutBoxPicture(slot) ||
           StartupSceneCarriesNoText(slot) || (slot >= kFirstGaugeFill && slot <= kLastGaugeFill) ||
           (slot >= kFirstOrnament && slot <= kLastOrnament);
}

bool WriteDemoPictures(const std::filesystem::path& folder, int faces, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = "cannot make " + folder.string() + ": " + made.message();
        return false;
    }
    return WriteCommonArchives(folder, error) && WriteFaces(folder, faces, error) &&
           WriteStills(folder, error) && WriteRadars(folder, error) && WriteLogo(folder, error) &&
           WriteTitle(folder, error) && WriteEnding(folder, error) &&
           WriteBuildingPictures(folder, error) && WriteZoomInPictures(folder, error) &&
           WriteDynEffPictures(folder, error) && WriteGaikouPictures(folder, error) &&
           WriteFrontEndPictures(folder, error) && WriteIkkiPictures(folder, error) &&
           WriteMapViewPictures(folder, error) && WriteLandPictures(folder, error);
}

}  // namespace demo
