#include "tools/demo_world/pictures/zoom_in_pictures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"

#include "tools/demo_world/pictures/picture_canvas.h"
#include "tools/demo_world/pictures/pictures_shared.h"

namespace demo {

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;

// Figure pictures by the size of the figure's cell: twice its centre
// offset, as the scene aims at the middle of a figure.
struct FigureRun {
    int first;
    int last;
    int width;
    int height;
};
constexpr FigureRun kFigureRuns[] = {
    {58, 58, 56, 88}, {59, 59, 72, 100},  {60, 77, 56, 88},     {78, 87, 72, 100},
    {88, 96, 56, 88}, {97, 107, 94, 138}, {108, 112, 144, 200}, {113, 119, 192, 272},
};

// The seven segments of a digit: top, upper left, upper right, middle,
// lower left, lower right, bottom.
constexpr std::uint8_t kSegments[10] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};

ArchivePicture Blank(int width, int height) {
    return fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                 static_cast<std::uint32_t>(height), 0);
}

// A strip of patterns: in each cell a body whose place and colour step
// with the pattern, on colour 0.
ArchivePicture ZoomInStrip(const ZoomInPictureShape& shape, int index) {
    ArchivePicture picture = Blank(shape.cellWidth, shape.cellHeight * shape.patterns);
    for (int p = 0; p < shape.patterns; ++p) {
        const int top = p * shape.cellHeight;
        const int inset = shape.cellWidth / 6;
        const int shift = (p % 4) * shape.cellWidth / 24;
        const auto colour = static_cast<std::uint8_t>(16 + (index * 7 + p * 13) % 224);
        Fill(picture, inset + shift, top + shape.cellHeight / 6,
             shape.cellWidth - 2 * inset - shape.cellWidth / 8, shape.cellHeight * 2 / 3, colour);
    }
    return picture;
}

// The backdrop's ground pieces (pictures 0-55, each with the palette of its
// own index) in muted land tones: a flat fill (index 1) inside a darker
// edge (index 2). The defender's pieces are a shade darker and warmer than
// the attacker's, so the two squares stay apart where they meet.
constexpr int kLastBackdropPiece = 55;

// A one-pattern picture (a ground piece, a wall, a name plate): a flat
// fill (index 1) inside a two-pixel edge (index 2).
ArchivePicture FramedPanel(int index) {
    const ZoomInPictureShape shape = ZoomInPictureShapeOf(index);
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(shape.cellWidth),
                                                   static_cast<std::uint32_t>(shape.cellHeight), 1);
    Fill(picture, 0, 0, shape.cellWidth, 2, 2);
    Fill(picture, 0, shape.cellHeight - 2, shape.cellWidth, 2, 2);
    Fill(picture, 0, 0, 2, shape.cellHeight, 2);
    Fill(picture, shape.cellWidth - 2, 0, 2, shape.cellHeight, 2);
    return picture;
}

// The land each piece shows, in the order the scene numbers them.
Rgb BackdropTone(int index) {
    if (index <= 5) {
        return {88, 120, 72};  // grass, by season
    }
    if (index <= 9) {
        return {120, 104, 80};  // bare earth
    }
    if (index <= 21) {
        return {64, 96, 64};  // forest, by season
    }
    if (index <= 25) {
        return {80, 96, 80};  // swamp
    }
    if (index <= 29) {
        return {64, 88, 112};  // water
    }
    if (index <= 33) {
        return {112, 96, 72};  // bridge
    }
    if (index <= 43) {
        return {72, 96, 104};  // land meeting water
    }
    if (index <= 49) {
        return {96, 96, 80};  // the edges between the squares
    }
    return {112, 104, 96};  // castle and camp grounds, buildings
}

bool IsDefenderPiece(int index) {
    if (index < 48) {
        return index % 2 == 1;
    }
    return index == 48 || index == 49 || index == 50 || index == 52 || index == 54;
}

ArchivePalette BackdropPalette(int index) {
    const Rgb tone = BackdropTone(index);
    const Rgb fill = IsDefenderPiece(index)
                         ? Rgb{tone.r * 90 / 100 + 8, tone.g * 82 / 100, tone.b * 78 / 100}
                         : tone;
    return EntryPalette(
        {{1, fill}, {2, {fill.r * 55 / 100, fill.g * 55 / 100, fill.b * 55 / 100}}});
}

// The figures' palettes (58-76, as the figure kinds name them): shades of
// one muted colour for every index the strips use, slate
// blue for the attacker's kinds, sand for the defender's, and a grey brown
// for the siege and ship kinds both sides share. Lighter than the land, so
// the figures read over it.
constexpr int kFirstFigurePalette = 58;
constexpr int kLastFigurePalette = 76;
constexpr int kFirstSharedFigurePalette = 71;
constexpr int kFirstDefenderFigurePalette = 75;

ArchivePalette ZoomInFigurePalette(int index) {
    return ShadePalette(index >= kFirstDefenderFigurePalette ? Rgb{208, 176, 128}
                        : index >= kFirstSharedFigurePalette ? Rgb{168, 160, 144}
                                                             : Rgb{144, 168, 200});
}

// The effects' palettes (77-97, for pictures 120-140): shades of a pale,
// muted colour by what the effect shows, light enough to read over the
// land and the figures.
constexpr int kFirstEffectPalette = 77;
constexpr int kLastEffectPalette = 97;
constexpr int kEffectPaletteOffset = 43;

ArchivePalette ZoomInEffectPalette(int index) {
    const int picture = index + kEffectPaletteOffset;
    if (picture <= 121) {
        return ShadePalette({176, 160, 136});  // arrows: weathered wood
    }
    if (picture <= 128) {
        return ShadePalette({192, 176, 144});  // dust
    }
    if (picture <= 134) {
        return ShadePalette({184, 200, 216});  // wakes and splashes
    }
    if (picture == 138) {
        return ShadePalette({232, 208, 152});  // spark
    }
    return ShadePalette({200, 192, 176});  // flashes, smoke and bursts
}

// The name plates (141 and 142, with palettes 98 and 99), the attacker's
// at the bottom left and the defender's at the top right: a dark fill in
// the side's colour, so the white names written over it read, inside a
// lighter edge of the same colour.
constexpr int kAttackerPlatePalette = 98;
constexpr int kDefenderPlatePalette = 99;

// The digit strips' one colour (255): a pale cream for the counter (143,
// palette 100), a pale clay for the hit numbers (144, palette 101).
constexpr int kCounterDigitsPalette = 100;
constexpr int kHitDigitsPalette = 101;

ArchivePalette OtherPalette(int index) {
    switch (index) {
        case kAttackerPlatePalette:
            return EntryPalette({{1, {40, 56, 88}}, {2, {120, 144, 176}}});
        case kDefenderPlatePalette:
            return EntryPalette({{1, {80, 64, 48}}, {2, {176, 152, 112}}});
        case kCounterDigitsPalette:
            return EntryPalette({{255, {232, 224, 200}}});
        case kHitDigitsPalette:
            return EntryPalette({{255, {232, 184, 152}}});
        default:
            break;
    }
    // The castle walls (56 and 57, each with the palette of its own index):
    // grey stone inside a darker edge.
    return EntryPalette({{1, {128, 120, 104}}, {2, {72, 64, 56}}});
}

// Digits 0-9 then 0 again, each a cell of width x height, drawn in seven
// segments (the counter rolls past 9 into the second 0).
ArchivePicture Digits(int width, int height, int cells) {
    ArchivePicture picture = Blank(width, height * cells);
    const int t = std::max(2, width / 8);
    const int half = height / 2;
    for (int cell = 0; cell < cells; ++cell) {
        const std::uint8_t on = kSegments[cell % 10];
        const int top = cell * height;
        const std::uint8_t colour = 255;
        if ((on & 0x01) != 0)
            Fill(picture, t, top + t, width - 2 * t, t, colour);
        if ((on & 0x02) != 0)
            Fill(picture, t, top + t, t, half - t, colour);
        if ((on & 0x04) != 0)
            Fill(picture, width - 2 * t, top + t, t, half - t, colour);
        if ((on & 0x08) != 0)
            Fill(picture, t, top + half - t / 2, width - 2 * t, t, colour);
        if ((on & 0x10) != 0)
            Fill(picture, t, top + half, t, half - 2 * t, colour);
        if ((on & 0x20) != 0)
            Fill(picture, width - 2 * t, top + half, t, half - 2 * t, colour);
        if ((on & 0x40) != 0)
            Fill(picture, t, top + height - 2 * t, width - 2 * t, t, colour);
    }
    return picture;
}

}  // namespace

ZoomInPictureShape ZoomInPictureShapeOf(int index) {
    if (index >= 0 && index <= 55) {
        return {256, 160, 1};
    }
    if (index == 56 || index == 57) {
        return {96, 128, 1};
    }
    for (const FigureRun& run : kFigureRuns) {
        if (index >= run.first && index <= run.last) {
            return {run.width, run.height, 8};
        }
    }
    switch (index) {
        case 120:
        case 121:
            return {24, 24, 16};  // arrows
        case 129:
            return {64, 32, 8};  // wakes by ship size
        case 130:
            return {96, 40, 8};
        case 131:
            return {128, 48, 8};
        case 132:
        case 133:
        case 134:
            return {96, 96, 8};  // sinking splashes
        case 138:
            return {48, 48, 8};  // spark
        case 141:
        case 142:
            return {344, 136, 1};  // name plates
        case 143:
            return {48, 96, 11};  // counter digits
        case 144:
            return {20, 28, 10};  // hit-number digits
        default:
            break;
    }
    if (index >= 122 && index <= 128) {
        return {48, 32, 4};  // dust
    }
    return {64, 64, 8};  // flashes, smoke, bursts
}

bool WriteZoomInPictures(const std::filesystem::path& folder, std::string& error) {
    std::vector<ArchivePicture> pictures;
    for (int index = 0; index < kZoomInPictureCount; ++index) {
        const ZoomInPictureShape shape = ZoomInPictureShapeOf(index);
        if (index == 143 || index == 144) {
            pictures.push_back(Digits(shape.cellWidth, shape.cellHeight, shape.patterns));
        } else if (shape.patterns == 1) {
            pictures.push_back(FramedPanel(index));
        } else {
            pictures.push_back(ZoomInStrip(shape, index));
        }
    }
    std::vector<ArchivePalette> palettes;
    for (int i = 0; i < kZoomInPaletteCount; ++i) {
        if (i <= kLastBackdropPiece) {
            palettes.push_back(BackdropPalette(i));
        } else if (i >= kFirstFigurePalette && i <= kLastFigurePalette) {
            palettes.push_back(ZoomInFigurePalette(i));
        } else if (i >= kFirstEffectPalette && i <= kLastEffectPalette) {
            palettes.push_back(ZoomInEffectPalette(i));
        } else {
            palettes.push_back(OtherPalette(i));
        }
    }
    return Write(folder, "G_ZoomIn.qv", fixtures::MakeIndexedArchive(pictures), error) &&
           Write(folder, "P_ZoomIn.qv", fixtures::MakePaletteSection(palettes), error);
}

}  // namespace demo
