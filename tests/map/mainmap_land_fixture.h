#pragma once
// A strategic map view over a small world with the land pictures made in
// the picture bank: a patterned texture for every ground picture the map's
// records use, diamond masks for a square's own ground and graded masks for
// ground spilling in, the outside texture, water, bridges and clouds. The
// land cache goes to a scratch documents folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "framework/mem_dib.h"
#include "framework/picture_bank.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/square_data.h"
#include "map/land/ground_pictures.h"
#include "map/land/land_overlay.h"
#include "map/land/map_picture_tables.h"
#include "map/view/mainmap_view.h"
#include "tests/fixtures/fixed_save_clock.h"
#include "tests/fixtures/record_writers.h"
#include "tests/fixtures/small_world.h"

namespace maptest {

// Bytes of a square's scenario record.
inline constexpr std::size_t kFlagsByte = 2;
inline constexpr std::size_t kCornerByte = 6;
inline constexpr std::size_t kBleedByte = 7;
inline constexpr std::size_t kStyleByte = 10;
inline constexpr std::size_t kBridgeByte = 12;

// Palette slots of the test pictures.
inline constexpr int kGroundPalette = kSeasonPaletteSlot;
inline constexpr int kMaskPalette = 104;
inline constexpr int kOutsidePalette = 98;
inline constexpr int kWaterPalette = 84;

// Texture period and the outside texture's size.
inline constexpr int kPeriod = 48;
inline constexpr int kTextureHeight = 40;
inline constexpr int kOutsideW = 384;
inline constexpr int kOutsideH = 192;

inline std::uint16_t To555(const PaletteEntry& c) {
    return static_cast<std::uint16_t>((c.red >> 3) << 10 | (c.green >> 3) << 5 | (c.blue >> 3));
}

inline std::uint16_t PixelAt(const CMemDIB& dib, int x, int y) {
    const std::uint8_t* p = dib.GetPixelAddress(x, y);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

class MainmapLandTest : public ::testing::Test {
protected:
    MainmapLandTest() { SetUpPalettes(); }

    static void SetUpPalettes() {
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<std::uint8_t>(i);
            // Ground colours differ per index and per picture (see Texture).
            GetPaletteRecord(kGroundPalette)->colors[i] = {v, static_cast<std::uint8_t>(255 - v),
                                                           static_cast<std::uint8_t>(v * 7), 128};
            // Mask weights: index i weighs i.
            GetPaletteRecord(kMaskPalette)->colors[i] = {v, 0, 0, 128};
            GetPaletteRecord(kOutsidePalette)->colors[i] = {
                static_cast<std::uint8_t>(v * 3), static_cast<std::uint8_t>(v * 5), 200, 128};
            GetPaletteRecord(kWaterPalette)->colors[i] = {0, 0, v, 128};
        }
    }

    // A width x height map of grass at ground level.
    void MakeMap(int width, int height, int terrain = fixtures::kGrassTerrain) {
        world_ = std::make_unique<fixtures::SmallWorld>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                world_->SetSquare(x, y, terrain, 1);
            }
        }
    }

    // The square's land bytes as the scenario gives them.
    CSquareData* SetLand(int x, int y, int terrain, int height, int corners = 0, int bleeds = 0,
                         int style = 0, std::uint16_t flags = 0, int bridge = 0) {
        CSquareData* square = world_->SetSquare(x, y, terrain, height);
        std::vector<std::uint8_t> bytes = fixtures::SquareScenarioRecord(*square);
        bytes[kCornerByte] = static_cast<std::uint8_t>(corners);
        bytes[kBleedByte] = static_cast<std::uint8_t>(bleeds);
        bytes[kStyleByte] = static_cast<std::uint8_t>(style);
        bytes[kFlagsByte] = static_cast<std::uint8_t>(flags & 0xFF);
        bytes[kFlagsByte + 1] = static_cast<std::uint8_t>(flags >> 8);
        bytes[kBridgeByte] = static_cast<std::uint8_t>(bridge);
        CByteCursor reader(static_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        square->LoadScenario(reader, square->GetIndex());
        return square;
    }

    PixelBuffer& AddPicture(int id, int palette, int width, int height) {
        CFrmBufElement* e = RegisterImage({id, palette}, false);
        EXPECT_NE(e, nullptr) << id;
        auto* header = reinterpret_cast<std::uint8_t*>(GetPaletteRecord(palette));
        e->Buffer().Create(header, width, height, nullptr, true);
        return e->Buffer();
    }

    // Texture `id`: index 1 + (x + 3y + id) mod 250, never 0 (the key).
    void AddTexture(int id) {
        PixelBuffer& b = AddPicture(id, kGroundPalette, kPeriod + kTextureOverhang, kTextureHeight);
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                *b.WritablePixelAddress(x, y) =
                    static_cast<std::uint8_t>(1 + (x % kPeriod + 3 * y + id) % 250);
            }
        }
    }

    static std::uint8_t TextureIndex(int id, int tx, int ty) {
        return static_cast<std::uint8_t>(1 + (tx % kPeriod + 3 * ty + id) % 250);
    }

    // The colour texture `id` shows at map pixel (x, y).
    static std::uint16_t GroundColour(int id, int x, int y) {
        return To555(GetPaletteRecord(kGroundPalette)
                         ->colors[TextureIndex(id, WrapPositive(x, kPeriod),
                                               WrapPositive(y, kTextureHeight))]);
    }

    static std::uint16_t OutsideColour(int x, int y) {
        const int tx = WrapPositive(x, kOutsideW);
        const int ty = WrapPositive(y, kOutsideH);
        return To555(GetPaletteRecord(kOutsidePalette)->colors[1 + (tx + ty) % 200]);
    }

    // Own-ground masks: the 64 x 32 diamond. Spilled-ground masks: a check
    // pattern inside the diamond, weights 40 to 219.
    void AddMask(int id) {
        PixelBuffer& b = AddPicture(id, kMaskPalette, kLandMaskWidth, 32);
        const bool own = id < kLandMaskOntoWaterBase && (id - kMaskPictureFirst) % 9 == 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int dx = x < 32 ? 31 - x : x - 32;
                const int dy = y < 16 ? 15 - y : y - 16;
                const bool inside = dx + 2 * dy < 32;
                std::uint8_t value = 0;
                if (inside && own) {
                    value = 1;
                } else if (inside && (x / 8 + y / 4 + id) % 3 == 0) {
                    value = static_cast<std::uint8_t>(40 + (x * 3 + y) % 180);
                }
                *b.WritablePixelAddress(x, y) = value;
            }
        }
    }

    void AddOutsideAndObjects() {
        PixelBuffer& outside = AddPicture(kOutsidePicture, kOutsidePalette, kOutsideW, kOutsideH);
        for (int y = 0; y < kOutsideH; ++y) {
            for (int x = 0; x < kOutsideW; ++x) {
                *outside.WritablePixelAddress(x, y) = static_cast<std::uint8_t>(1 + (x + y) % 200);
            }
        }
        for (int i = 0; i < 4; ++i) {
            PixelBuffer& water = AddPicture(kWaterPictureFirst + i, kWaterPalette, 48, 24 * 6);
            std::fill(water.bits, water.bits + water.stride * water.height, std::uint8_t{9});
        }
        for (int i = 0; i < 2; ++i) {
            AddPicture(kBridgePictureFirst + i, kWaterPalette, 128, 64);
        }
        for (int i = 0; i < 6; ++i) {
            AddPicture(kCloudPictureFirst + i, kOutsidePalette, 160, 80);
            AddPicture(kThinCloudPictureFirst + i, kOutsidePalette, 160, 80);
        }
    }

    // Every texture and mask the map's records use.
    void AddLandPictures() {
        const std::vector<LandOverlay> records = CollectLandOverlays();
        std::set<int> textures;
        std::set<int> masks;
        for (const LandOverlay& r : records) {
            const int t = GroundPicture(r.terrain, r.height, r.cornerFlags, r.landStyle);
            if (t > 0) {
                textures.insert(t);
            }
            masks.insert(LandMaskPicture(r));
        }
        for (int t : textures) {
            AddTexture(t);
        }
        for (int m : masks) {
            AddMask(m);
        }
        AddOutsideAndObjects();
    }

    // The view over the current map, showing `view`.
    CMainmapView& MakeView(const DibRect& view) {
        view_ = std::make_unique<CMainmapView>();
        view_->SetViewRect(view);
        return *view_;
    }

    void ScrollTo(const DibRect& view) {
        view_->SetViewRect(view);
        view_->Redraw();
    }

    // The frame's pixels of the view's area, rows top to bottom.
    std::vector<std::uint16_t> FramePixels(const DibRect& view) const {
        const CMemDIB* frame = CMainmapView::GetLandFrame();
        std::vector<std::uint16_t> pixels;
        for (int y = 0; y < view.bottom - view.top; ++y) {
            for (int x = 0; x < view.right - view.left; ++x) {
                pixels.push_back(PixelAt(*frame, x, y));
            }
        }
        return pixels;
    }

    fixtures::ScratchSaves saves_;
    CFrameBuffer bank_;
    std::unique_ptr<fixtures::SmallWorld> world_;
    std::unique_ptr<CMainmapView> view_;
};

}  // namespace maptest
