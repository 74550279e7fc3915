#include "tools/demo_world/pictures/ikki_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "tests/fixtures/picture_archive_writer.h"

#include "tools/demo_world/pictures/picture_canvas.h"

namespace demo {

namespace {

using fixtures::ArchivePalette;
using fixtures::ArchivePicture;

enum class Kind { kField, kGauge, kSpeechPiece, kPanelFrame, kTroop, kMark, kDuelist };

Kind KindOf(int n) {
    if (n < 9) {
        return Kind::kField;
    }
    if (n < 11) {
        return Kind::kGauge;
    }
    if (n < 17) {
        return Kind::kSpeechPiece;
    }
    if (n < 19) {
        return Kind::kPanelFrame;
    }
    if (n < 37) {
        return Kind::kTroop;
    }
    if (n < 40) {
        return Kind::kMark;
    }
    return Kind::kDuelist;
}

void Put(ArchivePicture& picture, int x, int y, int index) {
    if (x >= 0 && y >= 0 && x < static_cast<int>(picture.width) &&
        y < static_cast<int>(picture.height)) {
        picture.pixels[static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(index);
    }
}

void FillRect(ArchivePicture& picture, int left, int top, int right, int bottom, int index) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            Put(picture, x, y, index);
        }
    }
}

// The field's ground tones: muted grass, sage, olive and earth, all of one
// middle lightness, so that both the panels' white names and numbers and
// their black labels, drawn straight over the field, read at 4.5:1 or more.
// Each channel is a multiple of 8, so the 15-bit screen shows it unchanged.
constexpr std::uint8_t kFieldTones[][3] = {{88, 128, 80},  {112, 120, 96}, {120, 120, 80},
                                           {136, 112, 96}, {120, 120, 72}, {80, 128, 80}};
constexpr int kFieldToneCount = static_cast<int>(std::size(kFieldTones));

// Ground in wide diagonal bands of the tones, from index 1 up.
ArchivePicture Field(int n) {
    ArchivePicture picture = fixtures::FlatPicture(kIkkiFieldWidth, kIkkiFieldHeight, 1);
    for (int y = 0; y < kIkkiFieldHeight; ++y) {
        for (int x = 0; x < kIkkiFieldWidth; ++x) {
            Put(picture, x, y, (x / 61 + y / 35 + n) % kFieldToneCount + 1);
        }
    }
    return picture;
}

ArchivePalette FieldPalette() {
    ArchivePalette palette = EntryPalette({});
    for (int tone = 0; tone < kFieldToneCount; ++tone) {
        for (int channel = 0; channel < 3; ++channel) {
            palette.colors[tone + 1][channel] = kFieldTones[tone][channel];
        }
    }
    return palette;
}

// The others' palettes, in the order the scene loads them, in the same calm
// tones as the field: side 0 (the left troops and duelist, the bottom
// panel) slate blue, side 1 sand. The gauges (9 and 10) are one flat
// colour, index 1 and 2, lighter than the field so the bar shows over it;
// the speech window's pieces (11-16) a dark slate fill (index 1), so its
// white lines read, between tan edges (index 2); the panel frames (17 and
// 18) a border of index 1 and 2. The troops, marks and duelists step
// through the indices, so theirs are shades of one colour.
enum : int {
    kGaugePalette = 9,
    kSpeechPalette,
    kFramePalette,
    kSide0TroopPalette,
    kSide1TroopPalette,
    kFirstMarkPalette,
    kSecondMarkPalette,
    kThirdMarkPalette,
    kSide0DuelistPalette,
    kSide1DuelistPalette,
};

ArchivePalette OtherPalette(int n) {
    switch (n) {
        case kGaugePalette:
            return EntryPalette({{1, {136, 168, 208}}, {2, {216, 184, 128}}});
        case kSpeechPalette:
            return EntryPalette({{1, {40, 56, 72}}, {2, {160, 136, 96}}});
        case kFramePalette:
            return EntryPalette({{1, {120, 136, 160}}, {2, {176, 152, 112}}});
        case kSide0TroopPalette:
            return ShadePalette({144, 168, 200});
        case kSide1TroopPalette:
            return ShadePalette({208, 176, 128});
        case kFirstMarkPalette:
            return ShadePalette({224, 200, 144});
        case kSecondMarkPalette:
            return ShadePalette({184, 200, 216});
        case kThirdMarkPalette:
            return ShadePalette({216, 184, 176});
        case kSide0DuelistPalette:
            return ShadePalette({160, 184, 216});
        default:
            break;
    }
    return ShadePalette({224, 192, 144});  // side 1's duelist
}

// A figure in each cell: a body that leans further with each cell.
ArchivePicture IkkiStrip(int n, int cellWidth, int cellHeight) {
    ArchivePicture picture =
        fixtures::FlatPicture(static_cast<std::uint32_t>(cellWidth * kIkkiCells),
                              static_cast<std::uint32_t>(cellHeight), 0);
    for (int cell = 0; cell < kIkkiCells; ++cell) {
        const int left = cell * cellWidth + cellWidth / 4 + cell * cellWidth / 32;
        const int colour = (n * 11 + cell * 5) % 240 + 10;
        FillRect(picture, left, cellHeight / 5, left + cellWidth / 2, cellHeight, colour);
        FillRect(picture, left + cellWidth / 8, 0, left + cellWidth * 3 / 8, cellHeight / 5,
                 colour + 4);
    }
    return picture;
}

// A frame: a border round a clear middle.
ArchivePicture Frame(int width, int height, int index) {
    ArchivePicture picture = fixtures::FlatPicture(static_cast<std::uint32_t>(width),
                                                   static_cast<std::uint32_t>(height), 0);
    FillRect(picture, 0, 0, width, 4, index);
    FillRect(picture, 0, height - 4, width, height, index);
    FillRect(picture, 0, 0, 4, height, index);
    FillRect(picture, width - 4, 0, width, height, index);
    return picture;
}

ArchivePicture Picture(int n) {
    const IkkiPictureSize size = IkkiPictureSizeOf(n);
    switch (KindOf(n)) {
        case Kind::kField:
            return Field(n);
        case Kind::kGauge:
            return fixtures::FlatPicture(static_cast<std::uint32_t>(size.width),
                                         static_cast<std::uint32_t>(size.height),
                                         static_cast<std::uint8_t>(n - 8));
        case Kind::kSpeechPiece: {
            ArchivePicture piece = fixtures::FlatPicture(
                static_cast<std::uint32_t>(size.width), static_cast<std::uint32_t>(size.height), 1);
            FillRect(piece, 0, 0, size.width, 3, 2);
            FillRect(piece, 0, size.height - 3, size.width, size.height, 2);
            return piece;
        }
        case Kind::kPanelFrame:
            return Frame(size.width, size.height, n - 16);
        case Kind::kTroop:
        case Kind::kMark:
        case Kind::kDuelist:
            return IkkiStrip(n, size.width / kIkkiCells, size.height);
    }
    return fixtures::FlatPicture(1, 1, 0);
}

}  // namespace

IkkiPictureSize IkkiPictureSizeOf(int n) {
    if (n < 0 || n >= kIkkiPictureCount) {
        return {0, 0};
    }
    switch (KindOf(n)) {
        case Kind::kField:
            return {kIkkiFieldWidth, kIkkiFieldHeight};
        case Kind::kGauge:
            return {144, 12};
        case Kind::kSpeechPiece:
            return {24, 112};
        case Kind::kPanelFrame:
            return {540, 240};
        case Kind::kTroop:
            return {32 * kIkkiCells, 48};
        case Kind::kMark:
            return {32 * kIkkiCells, 32};
        case Kind::kDuelist:
            return {64 * kIkkiCells, 96};
    }
    return {0, 0};
}

bool WriteIkkiPictures(const std::filesystem::path& folder, std::string& error) {
    std::vector<ArchivePicture> pictures;
    for (int n = 0; n < kIkkiPictureCount; ++n) {
        pictures.push_back(Picture(n));
    }
    std::vector<ArchivePalette> palettes;
    for (int n = 0; n < kIkkiPaletteCount; ++n) {
        palettes.push_back(n < kIkkiFieldCount ? FieldPalette() : OtherPalette(n));
    }
    if (!fixtures::WriteArchiveFile(folder / "G_Ikki.qv", fixtures::MakeIndexedArchive(pictures))) {
        error = "cannot write G_Ikki.qv";
        return false;
    }
    if (!fixtures::WriteArchiveFile(folder / "P_Ikki.qv", fixtures::MakePaletteSection(palettes))) {
        error = "cannot write P_Ikki.qv";
        return false;
    }
    return true;
}

}  // namespace demo
