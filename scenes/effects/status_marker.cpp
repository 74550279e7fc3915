/*
 * Builds the looping pictures that accompany map objects. For a state marker the work is split:
 * one function gives the offset, another an unplaced object, and placing, attaching and adding it
 * are left to the caller. An aura is done in one call: the figure kind selects a class, each
 * offset of that class becomes one glint, and each finished glint is handed to the map.
 */
#include "scenes/effects/status_marker.h"

#include <array>
#include <span>

#include "Library/KelCalc/KelCalc.h"
#include "framework/dib_rect.h"
#include "framework/draw_flags.h"
#include "scenes/figures/map_for_effects.h"

namespace {

constexpr platform::Point kDefaultOffset{-16, -62};
constexpr std::array<platform::Point, 10> kBuildingOffsets = {{{-48, -93},
                                                               {-63, -56},
                                                               {-69, -77},
                                                               {-62, -46},
                                                               {-32, -94},
                                                               {-34, -84},
                                                               {-48, -52},
                                                               {-45, -69},
                                                               {-47, -53},
                                                               {-61, -70}}};

constexpr std::array<std::int32_t, 5> kMarkerPictures = {1246, 1250, 1248, 1249, 1247};
constexpr int kMarkerCells = 8;
// The picture is cut into eight cells, but the pattern grid set afterwards counts four, which is
// why the sequence below uses only 0 to 3.
constexpr int kMarkerPatterns = 4;
constexpr int kMarkerInterval = 125;
// The level sits in the bits from 8 up: 0x80 is 128, just as 0x53 in kGlowFlags is 83.
constexpr std::uint32_t kMarkerDrawFlags = 0x8004;  // additive 128
// The markers that rest on their last cell a while.
constexpr std::array<int, 6> kMarkerSequence = {0, 1, 2, 3, 3, 3};

// One kind of aura, with one glint for each offset, measured from the centre of the figure's
// rectangle. The span only refers to its points, so the arrays behind it need static storage.
struct AuraClass {
    std::int32_t picture;
    int patterns;
    std::uint32_t drawFlags;
    std::span<const platform::Point> offsets;
    int split;  // objects below this index lie behind the figure
};

constexpr std::array<platform::Point, 1> kAura0 = {{{-16, -13}}};
constexpr std::array<platform::Point, 3> kAura1 = {{{-16, 1}, {-30, 7}, {-1, 8}}};
constexpr std::array<platform::Point, 2> kAura2 = {{{-36, -24}, {-13, -28}}};
constexpr std::array<platform::Point, 5> kAura3 = {
    {{-45, -7}, {-22, -13}, {-2, -27}, {-60, -15}, {4, -42}}};
constexpr std::array<platform::Point, 8> kAura4 = {
    {{20, -32}, {3, -32}, {0, -19}, {-61, 0}, {-42, -8}, {-22, 0}, {-15, -14}, {-73, -21}}};

constexpr std::uint32_t kGlowFlags = 0x5304;  // additive 83
// Indexed by the result of AuraClassOf, so the order of the rows matters. A split of 0 puts the
// whole aura in front of the figure; the fourth row's split of 3 puts glints 0 to 2 behind it and
// 3 and 4 in front.
const std::array<AuraClass, 5> kAuraClasses = {{
    {5638, 8, kDrawPaletteAlpha, kAura0, 0},
    {5638, 8, kDrawPaletteAlpha, kAura1, 0},
    {5634, 4, kGlowFlags, kAura2, 2},
    {5634, 4, kGlowFlags, kAura3, 3},
    {5634, 4, kGlowFlags, kAura4, 7},
}};

// Kind 14 has to be tested before the range at the end, which would otherwise give it class 0.
// Kinds outside 0 to 19, such as -1 for a part without figures, give -1 and so no aura.
int AuraClassOf(int figureKind) {
    if (figureKind == 14) {
        return 1;
    }
    if (figureKind == 16 || figureKind == 17) {
        return 2;
    }
    if (figureKind == 18) {
        return 3;
    }
    if (figureKind == 19) {
        return 4;
    }
    return figureKind >= 0 && figureKind <= 15 ? 0 : -1;
}

constexpr std::uint32_t kAuraFlags = 0x82000203;
constexpr int kAuraInterval = 100;
constexpr int kAuraIntervalSpread = 50;

}  // namespace

platform::Point GetStatusMarkerOffset(const IMapObjectDisplay& record) {
    if (record.IsUnit()) {
        const int kind = record.GetFigureKind(0);
        if (kind >= 0 && kind <= 15) {
            return kDefaultOffset;
        }
        // Only the height differs here: kind 19 lifts the marker by 88 instead of the usual 62,
        // kinds 16 and 17 by just 40.
        switch (kind) {
            case 16:
            case 17:
                return {-16, -40};
            case 18:
                return {-16, -52};
            case 19:
                return {-16, -88};
            default:
                return kDefaultOffset;
        }
    }
    const int kind = record.GetBuildingKind();
    // The table covers building kinds 0 to 9; any other kind takes the default offset.
    if (kind >= 0 && kind < static_cast<int>(kBuildingOffsets.size())) {
        return kBuildingOffsets[static_cast<std::size_t>(kind)];
    }
    return kDefaultOffset;
}

CMapMotionVO* CreateStatusMarker(int index) {
    if (index < 0 || index >= static_cast<int>(kMarkerPictures.size())) {
        return nullptr;
    }
    // The result is tested because creation can give null when the object pool is full. The -1
    // cycles make the marker endless.
    auto* marker = new CMapMotionVO(0, -1);
    if (marker == nullptr) {
        return nullptr;
    }
    // Nothing else holds the marker yet, so a failure has to delete it here.
    if (marker->SetPicture(kMarkerPictures[static_cast<std::size_t>(index)], kMarkerCells) == 0) {
        delete marker;
        return nullptr;
    }
    marker->SetPatternGrid(kMarkerPatterns, 1);
    marker->SetDrawFlags(kMarkerDrawFlags);
    marker->SetInterval(kMarkerInterval);
    // These three play 0, 1, 2, 3, 3, 3, so half of each round rests on the last cell. The
    // sequence has static storage, so the pointer stays valid however long the marker lives.
    if (index == 0 || index == 1 || index == 4) {
        marker->SetPatternSequence(kMarkerSequence.data(),
                                   static_cast<int>(kMarkerSequence.size()));
    }
    return marker;
}

int SpawnFigureAura(IMapVOController& map, const CMapMotionVO& figure, int figureKind) {
    const int cls = AuraClassOf(figureKind);
    if (cls < 0) {
        return 0;
    }
    const AuraClass& aura = kAuraClasses[static_cast<std::size_t>(cls)];
    DibRect rect;
    figure.GetRect(&rect);
    const platform::Point centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    const IMapObjectDisplay* record = figure.GetRecord();
    // Without a record the centre stands in as the base, so the anchor below is simply the glint's
    // offset.
    const platform::Point base = record != nullptr ? record->GetScreenPoint() : centre;
    int added = 0;
    for (std::size_t i = 0; i < aura.offsets.size(); ++i) {
        auto* glint = new CMapMotionVO(0, -1);
        if (glint == nullptr) {
            // Stops instead of trying the next offset; glints already added stay on the map and
            // are counted in the result.
            break;
        }
        if (glint->SetPicture(aura.picture, aura.patterns) == 0) {
            delete glint;
            break;
        }
        const platform::Point at{centre.x + aura.offsets[i].x, centre.y + aura.offsets[i].y};
        const int layer = figure.layer_ + (static_cast<int>(i) < aura.split ? -1 : 1);
        glint->SetDrawFlags(aura.drawFlags);
        glint->SetPosition(at.x, at.y);
        glint->layer_ = layer;
        // A random first cell and a random addition to the interval keep the glints from
        // flickering in step.
        glint->SetFrame(rnd(aura.patterns));
        glint->SetInterval(kAuraInterval + rnd(kAuraIntervalSpread));
        glint->Attach(record);
        // Must follow Attach, which sets the tag to the record's display kind; the glint is to
        // carry the figure's own tag.
        glint->tag_ = figure.tag_;
        // Stored relative to the base so that FollowAnchor can add the record's point back. With
        // the centre at (200, 150), the base at (190, 160) and the offset (-16, -13), the glint
        // stands at (184, 137) and its anchor is (-6, -23); a layer of 161 is kept as 1.
        glint->SetAnchor({at.x - base.x, at.y - base.y}, layer - base.y);
        map.AddVO(glint, kAuraFlags);
        ++added;
    }
    return added;
}
