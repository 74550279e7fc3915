// The demo pictures this build wrote: with them the first view switch
// loads the common pictures, the button sheet splits into its cells, every
// force's flag can be made, and the faces, stills and radar pictures load.

#include "tools/demo_world/pictures/demo_pictures.h"
#include "tools/demo_world/pictures/building_pictures.h"

#include "tools/demo_world/demo_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bitmap_info.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "game/world/files/scenario_file.h"
#include "map/land/map_picture_tables.h"
#include "map/objects/building_shapes.h"
#include "map/objects/map_info_bar_dib.h"
#include "map/panel/panel_pane_texts.h"
#include "tests/tools/demo_world/demo_picture_loading.h"
#include "tools/demo_world/fonts/demo_fonts.h"
#include "tools/demo_world/pictures/calc_key_pictures.h"
#include "tools/demo_world/pictures/front_end_pictures.h"
#include "tools/demo_world/pictures/map_view_pictures.h"
#include "tools/demo_world/pictures/work_still_pictures.h"
#include "ui/dialogs/about_dlg.h"
#include "ui/help/help_base_dlg.h"
#include "ui/lists/list_button_ctrls.h"
#include "ui/lists/list_dlg_buttons.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/dialog_dib.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/flag_phased_sprite.h"
#include "ui/pictures/info_pictures.h"
#include "ui/pictures/picture_archives.h"
#include "ui/pictures/radar_picture.h"
#include "ui/pictures/still_pictures.h"
#include "ui/text/font_files.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

namespace {

class DemoPictures : public ::testing::Test {
protected:
    DemoPictures() : previous_(GetInstalledDataFolder()) {
        SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
        ResetCommonPicturesReady();
    }
    ~DemoPictures() override {
        ClearFaceCaches();
        ClearStillCache();
        ResetCommonPicturesReady();
        SetInstalledDataFolder(previous_);
    }

    CFrameBuffer bank_;
    std::filesystem::path previous_;
};

std::int32_t Cell(int slot, int column, int row) {
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(row) << 24 |
                                     static_cast<std::uint32_t>(column) << 16 |
                                     static_cast<std::uint32_t>(slot));
}

TEST_F(DemoPictures, TheFirstViewSwitchLoadsTheCommonPictures) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    EXPECT_EQ(GetCommonPicturesReady(), 1);
    for (const demo::DemoPicture& row : demo::DemoPictureTable()) {
        SCOPED_TRACE(row.slot);
        const PixelBuffer* picture = GetImageBuffer(row.slot);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, row.width);
        EXPECT_EQ(picture->height, row.height);
        // The demo table and the common table agree on the cells.
        const std::int32_t id = CommonPictureTable()[static_cast<std::size_t>(row.slot)].pictureId;
        const int columns = id < 0 ? (static_cast<std::uint32_t>(id) >> 16 & 0xFF) : 1;
        EXPECT_EQ(columns, row.columns);
    }
    EXPECT_EQ(GetImageBuffer(1220)->width, demo::kPlainPictureSide);
    for (int column = 1; column <= 4; ++column) {
        DibRect cell;
        ASSERT_TRUE(GetImageCellRect(Cell(251, column, 1), &cell));
        EXPECT_EQ(cell.left, (column - 1) * 32);
        EXPECT_EQ(cell.right - cell.left, 32);
        EXPECT_EQ(cell.bottom - cell.top, 32);
    }
    DibRect cell;
    EXPECT_FALSE(GetImageCellRect(Cell(251, 5, 1), &cell));
}

// The force colours: palette 249's entry c + 1 is force colour c, the
// panel's marks (1050 + c) show that colour, and the overviews' region
// pictures hold city number + 1 at each city's mark.
TEST_F(DemoPictures, TheOverviewsMarksAndRegionsFollowTheForcesAndCities) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    const PaletteRecord* forces = GetPaletteRecord(249);
    ASSERT_NE(forces, nullptr);
    const auto rgb = [](const PaletteEntry& e) { return e.red << 16 | e.green << 8 | e.blue; };
    std::set<int> colours;
    for (int c = 0; c <= 50; ++c) {
        colours.insert(rgb(forces->colors[c + 1]));
        const PixelBuffer* mark = GetImageBuffer(1050 + c);
        ASSERT_NE(mark, nullptr) << c;
        const std::uint8_t index = *mark->PixelAddress(mark->width / 2, mark->height / 2);
        EXPECT_EQ(rgb(mark->Palette()[index]), rgb(forces->colors[c + 1]))
            << "mark of colour " << c;
    }
    EXPECT_EQ(colours.size(), 51u) << "fifty forces and none, each a colour of its own";

    struct Case {
        std::int32_t region;
        int city;
        int x;
        int y;
    };
    const Case cases[] = {{1161, 0, 696, 185}, {1161, 49, 60, 227}, {1161, 19, 354, 38},
                          {1165, 0, 490, 33},  {1165, 49, 56, 470}, {1165, 34, 319, 426}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.region) + " city " + std::to_string(c.city));
        const PixelBuffer* region = GetImageBuffer(c.region);
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(*region->PixelAddress(c.x, c.y), c.city + 1);
        EXPECT_EQ(*region->PixelAddress(0, 0), 0) << "the sea around the land";
    }
}

TEST_F(DemoPictures, EveryFlagCanBeMade) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    for (int color = 0; color < kFlagColorCount; ++color) {
        for (const int letter : {0, kFlagLetterCount - 1}) {
            CFlagPhasedSprite flag;
            EXPECT_TRUE(flag.Create(0, color, letter)) << color << ", " << letter;
            // Every cloth cell of a direction lies inside the flag.
            EXPECT_LE(34 + flag.CPhasedSprite::GetWidth(), flag.GetWidth()) << color;
            EXPECT_LE(9 + flag.CPhasedSprite::GetHeight(), flag.GetHeight()) << color;
        }
    }
}

// A gauge shows value / maximum by sliding a window of its fill length
// over the fill picture: the fill pictures are clear in their left half
// and filled in their right half, and the background holds the fill.
TEST_F(DemoPictures, TheMapGaugesFillsShowTheirLengthOverTheirBackground) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    for (int kind = 0; kind < 2; ++kind) {
        const PixelBuffer* background = GetImageBuffer(CMapInfoBarDIB::kBackgroundPictures[kind]);
        ASSERT_NE(background, nullptr);
        EXPECT_GE(background->width, CMapInfoBarDIB::kFillLength + 2 * CMapInfoBarDIB::kFillInset);
        for (std::int32_t slot : CMapInfoBarDIB::kFillPictures[kind]) {
            SCOPED_TRACE(slot);
            const PixelBuffer* fill = GetImageBuffer(slot);
            ASSERT_NE(fill, nullptr);
            ASSERT_EQ(fill->width, 2 * CMapInfoBarDIB::kFillLength);
            EXPECT_LE(fill->height + 2 * CMapInfoBarDIB::kFillInset, background->height);
            for (int y = 0; y < fill->height; ++y) {
                for (int x = 0; x < fill->width; ++x) {
                    EXPECT_EQ(*fill->PixelAddress(x, y) == 0, x < CMapInfoBarDIB::kFillLength)
                        << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(DemoPictures, FacesStillsAndRadarsLoad) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    const int large = GetLargeFaceSlot(demo::DemoShape().persons - 1, 0);
    EXPECT_EQ(GetImageBuffer(large)->width, kLargeFaceSide);
    EXPECT_EQ(GetImageBuffer(GetSmallFaceSlot(3, 1))->height, kSmallFaceHeight);
    EXPECT_EQ(GetImageBuffer(GetTinyFaceSlot(3, 0))->width, demo::kTinyFaceWidth);
    EXPECT_EQ(GetImageBuffer(GetFixedBuildingStillSlot(16))->width, demo::kWorkStillSide);
    EXPECT_EQ(GetImageBuffer(GetEventStillSlot(26))->height, demo::kStillHeight);
    for (int kind = 0; kind < kRadarKindCount; ++kind) {
        const std::unique_ptr<CMemDIB> radar = BuildRadarPicture(1, 2, 3, 4, kind);
        EXPECT_EQ(radar->GetWidth(), 2 * RadarRadius(kind) + 1) << kind;
    }
}

TEST_F(DemoPictures, TheLogoAndTheEndingLoadIntoTheirViewsSlots) {
    const PictureRegistration logo[] = {{3000, 0}};
    ASSERT_TRUE(RegisterPictureSlots(logo, false));
    ASSERT_TRUE(LoadPackArchive("G_VLogo.qv", 0, 3000));
    EXPECT_EQ(GetImageBuffer(3000)->width, 1024);
    EXPECT_EQ(GetImageBuffer(3000)->height, 768);
    PurgeImages(false);

    // The ending view's slots 3000-3050 over palettes 0-10.
    std::vector<PictureRegistration> ending;
    for (int slot = 3000; slot <= 3050; ++slot) {
        ending.push_back({slot, slot % 11});
    }
    ASSERT_TRUE(RegisterPictureSlots(ending, false));
    *GetPaletteRecord(10) = PaletteRecord{};
    ASSERT_TRUE(LoadPackArchive("G_Ending.qv", 0, 3000));
    for (const PictureRegistration& slot : ending) {
        SCOPED_TRACE(slot.pictureId);
        const PixelBuffer* picture = GetImageBuffer(slot.pictureId);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, demo::EndingPictureSize(slot.pictureId)[0]);
        EXPECT_EQ(picture->height, demo::EndingPictureSize(slot.pictureId)[1]);
    }
    EXPECT_EQ(GetPaletteRecord(10)->info.size, 40u) << "the last palette is loaded";
}

// The title screen: the two strips of 8 frames stand over the background
// at the title view's places, each frame starting as the background it
// covers, so they sit on it without a seam, and they move from frame to
// frame; the band carries its words.
TEST_F(DemoPictures, TheTitlesStripsAndBandStandOnItsBackground) {
    const PictureRegistration slots[] = {{3000, 0}, {3001, 0}, {3002, 0}, {3003, 0}};
    ASSERT_TRUE(RegisterPictureSlots(slots, false));
    ASSERT_TRUE(LoadPackArchive("G_Title.qv", 0, 3000));
    const PixelBuffer* background = GetImageBuffer(3000);
    ASSERT_NE(background, nullptr);
    struct Place {
        std::int32_t slot;
        int x;
        int y;
        int frames;
        bool onBackground;
    };
    for (const Place& place : {Place{3001, 428, 12, 8, true}, Place{3002, 296, 530, 8, true},
                               Place{3003, 224, 680, 1, false}}) {
        SCOPED_TRACE(place.slot);
        const PixelBuffer* picture = GetImageBuffer(place.slot);
        ASSERT_NE(picture, nullptr);
        const int width = picture->width / place.frames;
        std::set<std::string> frames;
        std::set<std::uint8_t> colours;
        for (int f = 0; f < place.frames; ++f) {
            if (place.onBackground) {
                EXPECT_EQ(*picture->PixelAddress(f * width, 0),
                          *background->PixelAddress(place.x, place.y))
                    << "frame " << f << " starts as the background";
            }
            std::string frame;
            for (int y = 0; y < picture->height; ++y) {
                const std::uint8_t* row = picture->PixelAddress(f * width, y);
                frame.append(row, row + width);
                colours.insert(row, row + width);
            }
            frames.insert(frame);
        }
        EXPECT_EQ(frames.size(), static_cast<std::size_t>(place.frames)) << "every frame differs";
        EXPECT_GT(colours.size(), 4u) << "more than a plain plate";
    }
}

// The map loads the building pieces and the ground tiles after them into
// its slots, from its registration table, each archive over its own
// palette file: the archives hold as many pictures as the map's slots, and
// every piece of every building shape names a picture that loads. The
// generator cannot include the map screen, so this is where the two tables
// meet.
TEST_F(DemoPictures, TheBuildingPiecesAndTilesLoadIntoTheMapsSlots) {
    ASSERT_EQ(demo::kBuildingPieceCount, kBuildingPictureCount);
    ASSERT_EQ(demo::kBuildingTileCount, kBuildingAddCount);
    ASSERT_TRUE(RegisterPictureSlots(MapViewPictureTable(), false));
    for (const MapPictureArchive& archive : kMapViewArchives) {
        ASSERT_TRUE(LoadPackArchive(archive.name, archive.firstPalette, archive.firstPicture))
            << archive.name;
    }
    for (int i = 0; i < kBuildingPictureCount; ++i) {
        const PixelBuffer* picture = GetImageBuffer(kBuildingPictureFirst + i);
        ASSERT_NE(picture, nullptr) << i;
        EXPECT_EQ(picture->width, demo::BuildingPieceSize(i)[0]) << i;
        EXPECT_EQ(picture->height, demo::BuildingPieceSize(i)[1]) << i;
    }
    for (int i = 0; i < kBuildingAddCount; ++i) {
        const PixelBuffer* tile = GetImageBuffer(kBuildingAddFirst + i);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->width, demo::kBuildingTileSize[0]);
        EXPECT_EQ(tile->height, demo::kBuildingTileSize[1]);
    }
    for (int kind = 0; kind < kBuildingKindCount; ++kind) {
        const CBuildingShape* shape = GetBuildingShape(kind);
        ASSERT_NE(shape, nullptr);
        for (int i = 0; i < shape->count; ++i) {
            const BuildingPiece& piece = shape->pieces[i];
            const bool body = piece.overlay == 0 && piece.ground == 0 && piece.dx == -88;
            const PixelBuffer* picture = GetImageBuffer(piece.picture);
            ASSERT_NE(picture, nullptr) << kind << " " << i;
            if (body) {
                // A body is centred on the building's point.
                EXPECT_EQ(picture->width, -2 * piece.dx) << kind;
                EXPECT_EQ(picture->height, -2 * piece.dy) << kind;
            }
        }
    }
}

// The rank marks FA CD (up) and FA CE (down) as each font draws them: a
// glyph cell whose arrow is widest at its point's end of the head, and
// the down mark the up mark turned over.
TEST_F(DemoPictures, TheRankMarksPointUpAndDown) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    constexpr int kUpMarkIndex = 0xCD - 0xB0;
    const struct {
        int font;
        int side;
    } fonts[] = {{0, 24}, {1, 16}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.font);
        const PixelBuffer* up = GetImageBuffer(PrivateCharacterPicture(f.font, kUpMarkIndex));
        const PixelBuffer* down = GetImageBuffer(PrivateCharacterPicture(f.font, kUpMarkIndex + 1));
        ASSERT_NE(up, nullptr);
        ASSERT_NE(down, nullptr);
        ASSERT_EQ(up->width, f.side);
        ASSERT_EQ(up->height, f.side);
        ASSERT_EQ(down->width, f.side);
        ASSERT_EQ(down->height, f.side);
        const auto width = [](const PixelBuffer* mark, int y) {
            int filled = 0;
            for (int x = 0; x < mark->width; ++x) {
                filled += *mark->PixelAddress(x, y) != 0 ? 1 : 0;
            }
            return filled;
        };
        const int side = f.side;
        EXPECT_GT(width(up, 0), 0);
        EXPECT_LT(width(up, 0), width(up, side / 2 - 1)) << "the point is at the top";
        EXPECT_GT(width(up, side - 1), 0) << "the stem reaches the bottom";
        EXPECT_NE(*up->PixelAddress(0, side / 2 - 1), *down->PixelAddress(0, side / 2))
            << "the marks differ in colour";
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                EXPECT_EQ(*up->PixelAddress(x, y) != 0, *down->PixelAddress(x, side - 1 - y) != 0)
                    << x << ", " << y;
            }
        }
    }
}

}  // namespace

namespace {

struct Rgb {
    double r;
    double g;
    double b;
};

// The relative luminance of an sRGB colour (the readability rule's).
double Luminance(const Rgb& c) {
    const auto linear = [](double v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text colours the screens draw on the demo's surfaces in their usual
// states: 7 the default (captions, list rows, the information windows'
// values, buttons), 13 the message and sub-command buttons, 14, 16, 18 and
// 22 the information windows' tags and labels, 15 and 26 disabled and busy
// rows, 2 and 6 the menus' and plates' highlights, 2, 4, 6 and 25 the
// ability names round the radar charts (the person window's, the person
// card's, the new officer's), 1 and 29 the help's links to the glossary
// and the glossary's entries under the pointer.
constexpr int kSurfaceTextColours[] = {1, 2, 4, 6, 7, 13, 14, 15, 16, 18, 22, 25, 26, 29};
// The black text of the narrations, the message box and the list choice's
// caption, on the narration panel.
constexpr int kDarkTextColours[] = {0};
constexpr double kReadableContrast = 4.5;

// A text colour at full strength, from the demo's text palettes.
Rgb TextColour(int colour) {
    const fixtures::FontPalettes palettes = demo::DemoFontPalettes();
    const std::uint8_t* entry = palettes.data() + (colour * 16 + 15) * 4;
    return {static_cast<double>(entry[0]), static_cast<double>(entry[1]),
            static_cast<double>(entry[2])};
}

// The lowest contrast of a text colour against a pixel, and where.
struct ContrastReading {
    double contrast = 21.0;
    int x = -1;
    int y = -1;
    int textColour = -1;
};

std::ostream& operator<<(std::ostream& out, const ContrastReading& reading) {
    return out << reading.contrast << " at (" << reading.x << ", " << reading.y
               << ") under text colour " << reading.textColour;
}

// The lowest contrast of the text colours against the pixels of an 8-bit
// picture (|index| gives a pixel's palette index, |colour| an index's
// colour) inside its cells' one-pixel frames, where text stands; a piece
// whose outer columns and rows (|inset|) are cut off has its frame that far
// in. Index 0 is clear.
template <class Index, class Colour>
ContrastReading LowestContrastOf(int width, int height, Index index, Colour colour, int columns,
                                 int rows, std::array<int, 2> inset, bool darkText) {
    const int cellWidth = std::max(width / std::max(columns, 1), 1);
    const int cellHeight = std::max(height / std::max(rows, 1), 1);
    ContrastReading lowest;
    std::set<std::uint8_t> seen;
    for (int y = 0; y < height; ++y) {
        const int cy = y % cellHeight;
        if (cy == 0 || cy == cellHeight - 1 || cy == inset[1] || cy == cellHeight - 1 - inset[1]) {
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int cx = x % cellWidth;
            const std::uint8_t at = index(x, y);
            if (cx == 0 || cx == cellWidth - 1 || cx == inset[0] ||
                cx == cellWidth - 1 - inset[0] || at == 0 || !seen.insert(at).second) {
                continue;
            }
            const Rgb behind = colour(at);
            for (const int text : darkText ? std::span<const int>(kDarkTextColours)
                                           : std::span<const int>(kSurfaceTextColours)) {
                const double contrast = Contrast(TextColour(text), behind);
                if (contrast < lowest.contrast) {
                    lowest = {contrast, x, y, text};
                }
            }
        }
    }
    return lowest;
}

double LowestContrastInside(const PixelBuffer& picture, int columns, int rows,
                            std::array<int, 2> inset = {0, 0}, bool darkText = false) {
    const std::uint8_t* palette = picture.header + 40;
    return LowestContrastOf(
               picture.width, picture.height,
               [&picture](int x, int y) { return picture.bits[y * picture.stride + x]; },
               // Palette entries in the archives' order: red, green, blue.
               [palette](std::uint8_t index) {
                   return Rgb{static_cast<double>(palette[index * 4]),
                              static_cast<double>(palette[index * 4 + 1]),
                              static_cast<double>(palette[index * 4 + 2])};
               },
               columns, rows, inset, darkText)
        .contrast;
}

// The same over the face a parts button built, every look of it, within
// the rim of its ends.
ContrastReading LowestContrastOnButton(const CKeldTextPartsBtn& button, std::array<int, 2> inset) {
    const CMemDIB& sheet = *button.GetBuiltPicture()->GetMemDIB();
    const RgbQuad* palette = sheet.GetHeader()->colors;
    return LowestContrastOf(
        sheet.GetWidth(), sheet.GetHeight(),
        [&sheet](int x, int y) { return *sheet.GetPixelAddress(x, y); },
        [palette](std::uint8_t index) {
            return Rgb{static_cast<double>(palette[index].red),
                       static_cast<double>(palette[index].green),
                       static_cast<double>(palette[index].blue)};
        },
        button.GetPhaseCount(), 1, inset, false);
}

// Every frame, plate, button, list row and panel of the toolkit's screens
// and every front-end picture: the text colours drawn on it (black on the
// narration panel, the light ones elsewhere) read at 4.5:1 or more against
// each of its pixels within its cells' frames.
TEST_F(DemoPictures, TextReadsOnEverySurface) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    // The palette order the check reads: the cube's blue step is blue.
    const PixelBuffer* first = GetImageBuffer(demo::DemoPictureTable()[0].slot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->header[40 + demo::CubeIndex(0, 0, 2) * 4 + 2], 102);
    for (const demo::DemoPicture& row : demo::DemoPictureTable()) {
        if (demo::CarriesNoText(row.slot)) {
            continue;
        }
        const PixelBuffer* picture = GetImageBuffer(row.slot);
        ASSERT_NE(picture, nullptr) << row.slot;
        EXPECT_GE(
            LowestContrastInside(*picture, row.gridColumns > 0 ? row.gridColumns : row.columns,
                                 std::max(row.gridRows, 1), demo::RimInset(row.slot),
                                 demo::CarriesDarkText(row.slot)),
            kReadableContrast)
            << "common picture " << row.slot;
    }
    PurgeImages(false);
    for (const demo::FrontEndArchive& archive : demo::kFrontEndArchives) {
        std::vector<PictureRegistration> slots;
        for (int slot = archive.firstSlot; slot < archive.firstSlot + archive.count; ++slot) {
            slots.push_back({slot, 0});
        }
        ASSERT_TRUE(RegisterPictureSlots(slots, false));
        ASSERT_TRUE(LoadPackArchive(archive.name, 0, archive.firstSlot)) << archive.name;
        for (const PictureRegistration& slot : slots) {
            const PixelBuffer* picture = GetImageBuffer(slot.pictureId);
            ASSERT_NE(picture, nullptr) << slot.pictureId;
            if (demo::CarriesNoText(slot.pictureId)) {
                continue;
            }
            EXPECT_GE(
                LowestContrastInside(*picture, demo::FrontEndPictureOf(slot.pictureId).columns, 1),
                kReadableContrast)
                << "front-end picture " << slot.pictureId;
        }
        PurgeImages(false);
    }
}

// A person's words stand on the speaker panel, not on the map: the large
// face shows through its window, the name reads on the plate behind it and
// the page's black lines on the parchment box, as the speaker's window
// places them. The still narration's frame is 32 pixels thick all round.
TEST_F(DemoPictures, APersonsWordsStandOnTheSpeakerPanel) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    const PixelBuffer* panel = GetImageBuffer(168);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->width, 688);
    ASSERT_EQ(panel->height, 248);
    const auto at = [panel](int x, int y) { return panel->bits[y * panel->stride + x]; };
    const std::uint8_t* palette = panel->header + 40;
    const auto colour = [palette](std::uint8_t index) {
        return Rgb{static_cast<double>(palette[index * 4]),
                   static_cast<double>(palette[index * 4 + 1]),
                   static_cast<double>(palette[index * 4 + 2])};
    };
    struct Area {
        const char* what;
        std::array<int, 4> rect;  // x, y, width, height
        bool darkText;
    };
    constexpr Area kAreas[] = {{"name", {236, 56, 104, 32}, false},
                               {"page", {264, 124, 408, 72}, true}};
    for (const Area& area : kAreas) {
        const int x0 = area.rect[0];
        const int y0 = area.rect[1];
        const int w = area.rect[2];
        const int h = area.rect[3];
        int clear = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                clear += at(x, y) == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(clear, 0) << area.what;
        const ContrastReading lowest = LowestContrastOf(
            w, h, [&](int x, int y) { return at(x0 + x, y0 + y); }, colour, 1, 1, {0, 0},
            area.darkText);
        EXPECT_GE(lowest.contrast, kReadableContrast) << area.what << ": " << lowest;
    }
    for (int y = 40; y < 220; ++y) {
        for (int x = 48; x < 208; ++x) {
            ASSERT_EQ(at(x, y), 0) << "the face's window at (" << x << ", " << y << ")";
        }
    }
    constexpr int kTopEdge = 427;
    constexpr int kLeftEdge = 429;
    const PixelBuffer* top = GetImageBuffer(kTopEdge);
    const PixelBuffer* left = GetImageBuffer(kLeftEdge);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(top->height, 32);
    EXPECT_EQ(left->width, 32);
}

// The duel's panels write their names and numbers in white (7) and their
// labels in black (0) straight over the field: every colour of each of the
// nine fields reads under both.
TEST_F(DemoPictures, TheDuelPanelsTextsReadOverEveryField) {
    constexpr int kFields = 9;
    ASSERT_TRUE(LoadPaletteRange(0, "P_Ikki.qv", 0, kFields - 1));
    for (int field = 0; field < kFields; ++field) {
        SCOPED_TRACE(field);
        PaletteRecord palette = *GetPaletteRecord(field);
        PixelBuffer picture;
        ASSERT_TRUE(LoadArchiveEntry("G_Ikki.qv", picture,
                                     reinterpret_cast<std::uint8_t*>(&palette), field));
        const std::uint8_t* entries = picture.header + 40;
        std::set<std::uint8_t> seen;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t at = picture.bits[y * picture.stride + x];
                if (!seen.insert(at).second) {
                    continue;
                }
                const Rgb behind{static_cast<double>(entries[at * 4]),
                                 static_cast<double>(entries[at * 4 + 1]),
                                 static_cast<double>(entries[at * 4 + 2])};
                for (const int text : {0, 7}) {
                    EXPECT_GE(Contrast(TextColour(text), behind), kReadableContrast)
                        << "index " << int{at} << " at (" << x << ", " << y
                        << ") under text colour " << text;
                }
            }
        }
        EXPECT_GE(seen.size(), 2u) << "the field shows its ground in bands";
    }
}

// The pixels of picture |index| of |archive| drawn with record |palette| of
// |paletteArchive|, inside an edge |edge| pixels wide, against each text
// colour written over them: the lowest contrast.
ContrastReading LowestContrastWithin(const char* archive, const char* paletteArchive, int index,
                                     int palette, int edge, std::span<const int> texts) {
    ContrastReading lowest;
    if (!LoadPaletteRange(0, paletteArchive, palette, palette)) {
        ADD_FAILURE() << "no palette " << palette << " in " << paletteArchive;
        return lowest;
    }
    PaletteRecord record = *GetPaletteRecord(0);
    PixelBuffer picture;
    if (!LoadArchiveEntry(archive, picture, reinterpret_cast<std::uint8_t*>(&record), index)) {
        ADD_FAILURE() << "no picture " << index << " in " << archive;
        return lowest;
    }
    const std::uint8_t* entries = picture.header + 40;
    std::set<std::uint8_t> seen;
    for (int y = edge; y < picture.height - edge; ++y) {
        for (int x = edge; x < picture.width - edge; ++x) {
            const std::uint8_t at = picture.bits[y * picture.stride + x];
            if (!seen.insert(at).second) {
                continue;
            }
            const Rgb behind{static_cast<double>(entries[at * 4]),
                             static_cast<double>(entries[at * 4 + 1]),
                             static_cast<double>(entries[at * 4 + 2])};
            for (const int text : texts) {
                const double contrast = Contrast(TextColour(text), behind);
                if (contrast < lowest.contrast) {
                    lowest = {contrast, x, y, text};
                }
            }
        }
    }
    return lowest;
}

// The duel's speech window writes its lines in white (7) on its pieces,
// and the zoom-in writes the commanders' and units' names and the tactic
// in white on its two name plates: inside their edges every colour reads.
TEST_F(DemoPictures, TheScenesSpeechAndNamePlatesTextsRead) {
    struct Surface {
        const char* archive;
        const char* paletteArchive;
        int picture;
        int palette;
        int edge;
    };
    constexpr Surface kSurfaces[] = {
        {"G_Ikki.qv", "P_Ikki.qv", 11, 10, 3},      {"G_Ikki.qv", "P_Ikki.qv", 12, 10, 3},
        {"G_Ikki.qv", "P_Ikki.qv", 13, 10, 3},      {"G_Ikki.qv", "P_Ikki.qv", 14, 10, 3},
        {"G_Ikki.qv", "P_Ikki.qv", 15, 10, 3},      {"G_Ikki.qv", "P_Ikki.qv", 16, 10, 3},
        {"G_ZoomIn.qv", "P_ZoomIn.qv", 141, 98, 2}, {"G_ZoomIn.qv", "P_ZoomIn.qv", 142, 99, 2},
    };
    constexpr int kWhite[] = {7};
    for (const Surface& surface : kSurfaces) {
        const ContrastReading lowest =
            LowestContrastWithin(surface.archive, surface.paletteArchive, surface.picture,
                                 surface.palette, surface.edge, kWhite);
        EXPECT_GE(lowest.contrast, kReadableContrast)
            << surface.archive << " picture " << surface.picture << ": " << lowest;
    }
}

// The duel's two sides keep apart: the gauges (9 and 10, palette 9), the
// troops of side 0 (19, palette 12) and side 1 (28, palette 13), and the
// duelists (40, palette 17, and 50, palette 18) each show their side's
// colour at their middle.
TEST_F(DemoPictures, TheDuelsTwoSidesDiffer) {
    ASSERT_TRUE(LoadPaletteRange(0, "P_Ikki.qv", 0, 18));
    const auto middle = [](int index, int palette) {
        PaletteRecord record = *GetPaletteRecord(palette);
        PixelBuffer picture;
        if (!LoadArchiveEntry("G_Ikki.qv", picture, reinterpret_cast<std::uint8_t*>(&record),
                              index)) {
            ADD_FAILURE() << "no picture " << index;
            return std::array<std::uint8_t, 3>{};
        }
        // The first cell's body: a quarter in, two thirds down.
        const int cellWidth = index < 17 ? picture.width : picture.width / 8;
        const int x = index < 17 ? picture.width / 2 : cellWidth * 3 / 8;
        const std::uint8_t at = picture.bits[picture.height * 2 / 3 * picture.stride + x];
        EXPECT_NE(at, 0) << "picture " << index << " is clear where it is read";
        const std::uint8_t* entry = picture.header + 40 + at * 4;
        return std::array<std::uint8_t, 3>{entry[0], entry[1], entry[2]};
    };
    EXPECT_NE(middle(9, 9), middle(10, 9)) << "gauges";
    EXPECT_NE(middle(19, 12), middle(28, 13)) << "troops";
    EXPECT_NE(middle(40, 17), middle(50, 18)) << "duelists";
}

// The explanation line centres its text on the screen; the strip behind it
// stands under every column of the text and reaches as far on either side.
TEST_F(DemoPictures, TheExplanationStripStandsUnderItsText) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    for (const std::size_t bytes : {2U, 30U, 60U}) {
        CKeldExplanationItem line;
        line.SetText(std::string(bytes, 'A'));
        ASSERT_NE(line.GetBackground(), nullptr);
        const CMemDIB& strip = *line.GetBackground()->GetMemDIB();
        int first = -1;
        int last = -1;
        for (int x = 0; x < strip.GetWidth(); ++x) {
            if (*strip.GetPixelAddress(x, 16) != 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        const int half = 4 * static_cast<int>(bytes);
        EXPECT_LE(first, 512 - half) << bytes;
        EXPECT_GE(last, 512 + half - 1) << bytes;
        EXPECT_NEAR(first + last, 1023, 2) << bytes;
    }
}

// The text buttons built from a left end, a middle tiled between the ends
// and a right end: every style of the parts buttons (the dialogs' buttons,
// the command menus' groups and entries, the information windows' rows),
// and the parts the screens hand them directly (the help pages' buttons,
// the settings' choices, the main panel's report and operation lines). The
// caption colours read on every look of the face the toolkit builds, within
// the rim of its ends.
TEST_F(DemoPictures, ButtonCaptionsReadOnTheirParts) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    const MapPictureArchive& main = *std::find_if(
        std::begin(kMapViewArchives), std::end(kMapViewArchives),
        [](const MapPictureArchive& a) { return std::string_view(a.name) == "G_Main.qv"; });
    // The slots with the palettes the map gives them.
    ASSERT_TRUE(
        RegisterPictureSlots(MapViewPictureTable().subspan(
                                 static_cast<std::size_t>(main.firstPicture - kMapViewPictureFirst),
                                 static_cast<std::size_t>(demo::kMainPictureCount)),
                             false));
    ASSERT_TRUE(LoadPackArchive(main.name, main.firstPalette, main.firstPicture));
    const char* const caption = "\xb0\xf5\xa6\xe6";
    struct Built {
        std::string name;
        std::unique_ptr<CKeldTextPartsBtn> button;
        // The rim of its ends.
        std::array<int, 2> inset;
    };
    std::vector<Built> buttons;
    const auto endOf = [](const std::int32_t(&parts)[3]) {
        return demo::RimInset(parts[0] != -1 ? parts[0] : parts[1]);
    };
    for (int style = 0; style < CKeldTextPartsBtn::kStyleCount; ++style) {
        CKeldTextPartsBtn::Size size{96, 16};
        CKeldTextPartsBtn::DefaultSizeForStyle(&size, caption, style);
        auto button = std::make_unique<CKeldTextPartsBtn>();
        ASSERT_TRUE(button->Create(caption, size.width, size.height, 7, style));
        buttons.push_back({"style " + std::to_string(style), std::move(button),
                           endOf(CKeldTextPartsBtn::kStyles[style].parts)});
    }
    struct Given {
        const char* name;
        std::int32_t parts[3];
        int width;
        int height;
    };
    const Given given[] = {
        {"help back",
         {CHelpBaseDlg::kBackParts[0], CHelpBaseDlg::kBackParts[1], CHelpBaseDlg::kBackParts[2]},
         96,
         32},
        {"help previous",
         {CHelpBaseDlg::kPrevParts[0], CHelpBaseDlg::kPrevParts[1], CHelpBaseDlg::kPrevParts[2]},
         96,
         32},
        {"help next",
         {CHelpBaseDlg::kNextParts[0], CHelpBaseDlg::kNextParts[1], CHelpBaseDlg::kNextParts[2]},
         96,
         32},
        {"settings choice", {118, 119, 120}, 96, 32},
        {"report line", {-1, 6035, -1}, kReportLineWidth, 16},
        {"operation line", {-1, 6037, -1}, kOperationLineWidth, 16},
    };
    for (const Given& g : given) {
        auto button = std::make_unique<CKeldTextPartsBtn>();
        button->CreateWithParts(caption, g.width, g.height, 7, 1, g.parts);
        buttons.push_back({g.name, std::move(button), endOf(g.parts)});
    }
    for (const auto& [name, button, inset] : buttons) {
        ASSERT_NE(button->GetBuiltPicture(), nullptr) << name;
        const ContrastReading reading = LowestContrastOnButton(*button, inset);
        EXPECT_GE(reading.contrast, kReadableContrast) << name << ": " << reading;
    }
}

// The frames and plates the toolkit puts together from pieces, repeating
// middles, edges and fills: whatever their size they read as one plate,
// one tone inside the rim round them, with no seam where a piece repeats
// (the information windows' frame, line bars, header bar and record
// column, the plates behind texts, the number entry's caption and display
// plates in both its looks, the version box's plates, the order dialogs'
// background).
TEST_F(DemoPictures, PiecedPlatesReadAsOnePlate) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    LoadFrontEndArchive();
    // The distinct pixels of |dib| inside its outer one-pixel rim (the
    // pixels are |bytes| wide).
    const auto insideLooks = [](const CMemDIB& dib, int margin, int bytes) {
        std::set<std::uint32_t> looks;
        for (int y = margin; y < dib.GetHeight() - margin; ++y) {
            for (int x = margin; x < dib.GetWidth() - margin; ++x) {
                const std::uint8_t* p = dib.GetPixelAddress(x, y);
                looks.insert(bytes == 1 ? p[0] : static_cast<std::uint32_t>(p[0] | p[1] << 8));
            }
        }
        return looks;
    };
    struct Case {
        const char* name;
        std::unique_ptr<CSprite> plate;
    };
    Case cases[] = {
        {"information frame", BuildFramePicture(300, 200)},
        {"value bar", BuildHorizontalBar(false, 150, 95)},
        {"label bar", BuildHorizontalBar(false, 150, 69)},
        {"header bar", BuildHorizontalBar(true, 200, 84, 85, 86)},
        {"record column", BuildStackedPicture(53, 54, 380)},
        {"parameter plate", RenderThreePartPlate(80, 24, 8, 276, 277, 278)},
        {"caption plate", RenderThreePartPlate(96, 32, 0, 256, 257, 258)},
        {"number entry's caption plate", RenderThreePartPlate(152, 40, 0, 5, 6, 7)},
        {"number entry's display plate", RenderThreePartPlate(304, 72, 0, 0, 1, 2)},
        {"front end's caption plate", RenderThreePartPlate(152, 40, 0, 3793, 3794, 3795)},
        {"front end's display plate", RenderThreePartPlate(304, 72, 0, 3789, 3790, 3791)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.plate, nullptr);
        ASSERT_NE(c.plate->GetMemDIB(), nullptr);
        EXPECT_EQ(insideLooks(*c.plate->GetMemDIB(), 1, 1).size(), 1u);
    }
    CKeldBasePlate base;
    base.CreateStyled(96, 32, 0);
    ASSERT_NE(base.GetRendered(), nullptr);
    EXPECT_EQ(insideLooks(*base.GetRendered(), 1, 1).size(), 1u) << "base plate";
    // The version box's plates under its version and its link, from the
    // nine pieces from 134.
    for (const int width : {208, 296}) {
        CKeldBasePlate field;
        field.CreateFromBase(width, 24, 134);
        ASSERT_NE(field.GetRendered(), nullptr);
        EXPECT_EQ(insideLooks(*field.GetRendered(), 1, 1).size(), 1u) << "version box's plate";
    }
    // The version box's own plate, 8 pixels round the box, has no centre:
    // its band is one tone inside its rim, the inside clear.
    CKeldBasePlate box;
    box.Create(584, 360, CAboutDlg::kPlateParts);
    ASSERT_NE(box.GetRendered(), nullptr);
    std::set<std::uint32_t> band = insideLooks(*box.GetRendered(), 1, 1);
    EXPECT_EQ(band.erase(0), 1u) << "the box's plate is clear inside";
    EXPECT_EQ(band.size(), 1u) << "the box's plate's band";
    // The order dialog's background, 32 pixels round the frame and 64
    // above and below it, its corners cut: one tone between the cuts.
    CDialogDIB frame;
    frame.Create(500, 400, 100, 100, 0);
    ASSERT_NE(frame.GetMemDIB(), nullptr);
    EXPECT_EQ(insideLooks(*frame.GetMemDIB(), 64, 2).size(), 1u) << "order dialog";
    // The parts buttons: the order dialogs' execute and cancel buttons and
    // the information windows' record rows, each state one plate.
    for (const int style : {1, 2, 13}) {
        SCOPED_TRACE(style);
        CKeldTextPartsBtn button;
        ASSERT_TRUE(button.Create("\xb0\xf5\xa6\xe6", 120, style == 13 ? 16 : 48, 7, style));
        ASSERT_NE(button.GetBuiltPicture(), nullptr);
        const CMemDIB* sheet = button.GetBuiltPicture()->GetMemDIB();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->GetWidth() % 120, 0);
        for (int x = 0; x < sheet->GetWidth(); x += 120) {
            std::set<std::uint8_t> looks;
            for (int y = 1; y < sheet->GetHeight() - 1; ++y) {
                looks.insert(sheet->GetPixelAddress(x + 1, y), sheet->GetPixelAddress(x + 119, y));
            }
            EXPECT_EQ(looks.size(), 1u) << "the state at " << x;
        }
    }
}

// The text buttons of style 0 serve the order dialogs' buttons, 40 pixels
// high, and the main panel's rows, which take the parts' top 16 rows: in
// every state the plate closes the same way at both heights, its last row
// the same pixels, so neither height shows a plate cut off short of its rim.
TEST_F(DemoPictures, StyleZeroButtonsAreWholePlatesAtTheDialogsAndThePanelsHeights) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    constexpr int kWidth = 100;
    const auto lastRows = [](int height) {
        CKeldTextPartsBtn button;
        EXPECT_TRUE(button.Create("", kWidth, height, 7, 0));
        std::vector<std::uint8_t> rows;
        if (button.GetBuiltPicture() == nullptr ||
            button.GetBuiltPicture()->GetMemDIB() == nullptr) {
            return rows;
        }
        const CMemDIB& sheet = *button.GetBuiltPicture()->GetMemDIB();
        const std::uint8_t* last = sheet.GetPixelAddress(0, height - 1);
        rows.assign(last, last + sheet.GetWidth());
        return rows;
    };
    const std::vector<std::uint8_t> dialogs = lastRows(40);
    const std::vector<std::uint8_t> panel = lastRows(16);
    ASSERT_EQ(dialogs.size(), static_cast<std::size_t>(4 * kWidth)) << "four states";
    for (int state = 0; state < 4; ++state) {
        SCOPED_TRACE(state);
        EXPECT_NE(panel[static_cast<std::size_t>(state * kWidth + kWidth / 2)], 0) << "drawn";
        EXPECT_TRUE(std::equal(panel.begin() + state * kWidth, panel.begin() + (state + 1) * kWidth,
                               dialogs.begin() + state * kWidth));
    }
}

// The number entry's keys carry their captions, in both of its looks: on
// each key's first look, pixels inside the rim stand out from the plate,
// and no two keys show the same caption (the digits 0-9, "00", set
// minimum and maximum, OK and cancel, and in the first look the step
// arrows).
TEST_F(DemoPictures, TheNumberEntrysKeysCarryTheirCaptions) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    LoadFrontEndArchive();
    struct Look {
        const char* name;
        std::vector<int> keys;
    };
    const Look looks[] = {
        {"first look", {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 8, 29, 28, 27, 24, 21, 22}},
        {"second look",
         {3805, 3796, 3797, 3798, 3799, 3800, 3801, 3802, 3803, 3804, 3806, 3812, 3811, 3810,
          3809}},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        std::set<std::vector<bool>> captions;
        for (const int slot : look.keys) {
            const PixelBuffer* picture = GetImageBuffer(slot);
            ASSERT_NE(picture, nullptr) << slot;
            // Four looks side by side: normal, hover, pressed, disabled.
            const int cell = picture->width / 4;
            ASSERT_GE(cell, 24) << slot;
            const std::uint8_t plate = *picture->PixelAddress(2, 2);
            std::vector<bool> ink;
            int inked = 0;
            for (int y = 1; y < picture->height - 1; ++y) {
                for (int x = 1; x < cell - 1; ++x) {
                    ink.push_back(*picture->PixelAddress(x, y) != plate);
                    inked += ink.back() ? 1 : 0;
                }
            }
            EXPECT_GE(inked, 20) << "key picture " << slot << " carries no caption";
            EXPECT_TRUE(captions.insert(ink).second) << "key picture " << slot;
        }
    }
}

// The list dialogs' column headers, buttons, title plate and page tabs,
// in the game's look and the front end's: each look of the face a control
// builds from its pieces is one plate inside its rim, with no stripe where
// a piece repeats or where the control cuts a piece into its looks.
TEST_F(DemoPictures, ListControlsReadAsOnePlatePerLook) {
    BareView view;
    ASSERT_TRUE(ReloadPicturesForView(view));
    LoadFrontEndArchive();
    const char* const caption = "\xa9\x6d\xa6\x57";
    // The tones inside each look's one-pixel rim.
    const auto tonesPerLook = [](const CPhasedSprite& face, int looks) {
        const CMemDIB& sheet = *face.GetMemDIB();
        const int cell = sheet.GetWidth() / looks;
        std::vector<std::size_t> tones;
        for (int look = 0; look < looks; ++look) {
            std::set<std::uint8_t> seen;
            for (int y = 1; y < sheet.GetHeight() - 1; ++y) {
                for (int x = look * cell + 1; x < (look + 1) * cell - 1; ++x) {
                    seen.insert(*sheet.GetPixelAddress(x, y));
                }
            }
            tones.push_back(seen.size());
        }
        return tones;
    };
    for (const bool alternate : {false, true}) {
        SCOPED_TRACE(alternate ? "front end's look" : "game's look");
        CListColumnCtrl header;
        header.Set(caption, 96, 0, alternate, 0);
        ASSERT_NE(header.GetBackground(), nullptr);
        EXPECT_EQ(tonesPerLook(*header.GetBackground(), 4), std::vector<std::size_t>(4, 1))
            << "column header";
        for (int style = 0; style < 4; ++style) {
            CListDlgButton2 button;
            button.Set(caption, 7, style, alternate, false, 0);
            ASSERT_NE(button.GetButtonPicture(), nullptr) << style;
            EXPECT_EQ(tonesPerLook(*button.GetButtonPicture(), 4), std::vector<std::size_t>(4, 1))
                << "button of style " << style;
        }
        CListDlgTitlePlate title;
        title.SetTitle(caption, alternate);
        ASSERT_NE(title.GetPlate(), nullptr);
        EXPECT_EQ(tonesPerLook(*title.GetPlate(), 1), std::vector<std::size_t>(1, 1))
            << "title plate";
        CListPageCtrl tab;
        tab.Set(caption, 0, alternate);
        ASSERT_NE(tab.GetBackground(), nullptr);
        EXPECT_EQ(tonesPerLook(*tab.GetBackground(), 6), std::vector<std::size_t>(6, 1))
            << "page tab";
    }
}

// A button takes the pointer over its picture's look: the registration
// dialogs' button pictures are looks at least as large as the places their
// layouts give the buttons (the face chooser's face buttons and page
// buttons, the editor's birth-year buttons, its change, sex, belief,
// personality and cancel buttons and its tactics), or a click on the
// button's middle misses it.
TEST(DemoFrontEndPictures, RegistrationButtonsCoverTheirPlaces) {
    struct Place {
        int first;
        int last;
        int width;
        int height;
    };
    constexpr Place kPlaces[] = {
        {3654, 3654, 128, 144},
        {3655, 3656, 48, 48},
        {3667, 3668, 24, 24},
        {3669, 3704, 48, 48},
    };
    for (const Place& place : kPlaces) {
        for (int slot = place.first; slot <= place.last; ++slot) {
            const demo::FrontEndPicture picture = demo::FrontEndPictureOf(slot);
            EXPECT_GE(picture.width / picture.columns, place.width) << slot;
            EXPECT_GE(picture.height, place.height) << slot;
        }
    }
}

}  // namespace
