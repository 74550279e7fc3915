/*
 * Looks up the fixed data of a unit by its kind: figure layouts and sizes, flag anchors and
 * sounds. Each lookup tests the kind before it indexes a table. The layout lookups share
 * LayoutList, which picks a list by size class and figure class, so a count and the offsets asked
 * for with the same arguments agree. Sounds with two recordings are varied at random.
 */
#include "map/objects/unit_tables.h"

#include <algorithm>
#include <array>
#include <span>

#include "Library/KelCalc/KelCalc.h"
#include "ui/pictures/flag_phased_sprite.h"

namespace {

// Indexed by kind. Class 0 may still be raised to 2 by GetFigureClass, so layouts must go through
// that function and not read this table.
constexpr std::array<int, kUnitKindCount> kFigureClasses = {0, 0, 0, 0, 0, 1, 1, 1, 0, 0,
                                                            2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

constexpr std::array<CIntPoint, kUnitKindCount> kFigureSizes = {{
    {17, 28}, {17, 28}, {17, 28}, {17, 28}, {17, 28}, {23, 35}, {23, 35},
    {23, 35}, {17, 28}, {17, 28}, {31, 46}, {17, 28}, {35, 49}, {35, 49},
    {35, 57}, {35, 57}, {31, 46}, {31, 46}, {47, 70}, {63, 92},
}};

// --- Figure layouts ------------------------------------------------------
using P = CIntPoint;

// A list's length is the number of figures drawn from it: kOne puts a single figure on the unit's
// own point, kCross12 puts one there and four around it.
constexpr P kOne[] = {{0, 0}};
constexpr P kBehind18[] = {{-18, 0}};
constexpr P kBehind20[] = {{-20, 0}};
constexpr P kBehind24[] = {{-24, 0}};
constexpr P kBehind26[] = {{-26, 0}};
constexpr P kCross12[] = {{0, 0}, {-12, 0}, {0, 6}, {12, 0}, {0, -6}};
constexpr P kRear1Class0[] = {{-18, -3}, {-24, 0}, {-18, 3}};
constexpr P kRear2Class0[] = {{-18, -6}, {-24, -3}, {-24, 3}, {-18, 6}};
constexpr P kRear2Class1[] = {{-20, -4}, {-20, 4}};
constexpr P kRear2Class2[] = {{-24, -3}, {-24, 3}};
constexpr P kRing16[] = {{0, 0},  {-16, 0}, {-8, -4}, {0, -8}, {8, -4},
                         {16, 0}, {8, 4},   {0, 8},   {-8, 4}};
constexpr P kRear3Wedge[] = {{-24, -6}, {-30, -3}, {-36, 0}, {-30, 3}, {-24, 6}};
constexpr P kRear3Class1[] = {{-24, -6}, {-24, 6}};
constexpr P kRear4Class0[] = {{-24, -9}, {-30, -6}, {-36, -3}, {-36, 3},
                              {-30, 6},  {-24, 9},  {-24, 0}};
constexpr P kRear4Class1[] = {{-26, -5}, {-26, 5}};
constexpr P kRear5Class0[] = {{-30, -9}, {-36, -6}, {-42, -3}, {-48, 0}, {-42, 3},
                              {-36, 6},  {-30, 9},  {-30, -3}, {-30, 3}};
constexpr P kCross18[] = {{0, 0}, {-18, 0}, {0, -9}, {18, 0}, {0, 9}};
constexpr P kRear5Class1[] = {{-30, -6}, {-42, 0}, {-30, 6}};
constexpr P kRing20[] = {{0, 0},  {-20, 0}, {-10, -5}, {0, -10}, {10, -5},
                         {20, 0}, {10, 5},  {0, 10},   {-10, 5}};
constexpr P kRear6Class0[] = {{-30, -15}, {-36, -12}, {-42, -9},  {-48, -6}, {-48, 6}, {-42, 9},
                              {-36, 12},  {-30, 15},  {-24, -12}, {-36, 0},  {-24, 12}};
constexpr P kCross24[] = {{0, 0}, {-24, 0}, {0, -12}, {24, 0}, {0, 12}};
constexpr P kRear6Class1[] = {{-34, -7}, {-48, 0}, {-34, 7}};

// lists[0] is for the unit's first part, lists[1] for its other parts. The spans own nothing; they
// point at the constant arrays above, which live as long as the program.
struct FigureLayout {
    std::span<const P> lists[2];
};

// By size class, then figure class.
constexpr FigureLayout kLayouts[kFigureSizeClassCount][3] = {
    {{{kOne, kBehind18}}, {{kOne, kBehind20}}, {{kOne, kBehind26}}},
    {{{kCross12, kRear1Class0}}, {{kOne, kBehind24}}, {{kOne, kBehind26}}},
    {{{kCross12, kRear2Class0}}, {{kOne, kRear2Class1}}, {{kOne, kRear2Class2}}},
    {{{kRing16, kRear3Wedge}}, {{kOne, kRear3Class1}}, {{kOne, kRear3Wedge}}},
    {{{kRing16, kRear4Class0}}, {{kOne, kRear4Class1}}, {{kOne, kRear4Class0}}},
    {{{kRing16, kRear5Class0}}, {{kCross18, kRear5Class1}}, {{kOne, kRear5Class0}}},
    {{{kRing20, kRear6Class0}}, {{kCross24, kRear6Class1}}, {{kOne, kRear6Class0}}},
};

// Guards the table lookups, which do no bounds check of their own.
bool IsUnitKind(int kind) {
    return kind >= 0 && kind < kUnitKindCount;
}

// The list of the layout, the size class taken to the nearest one the
// tables have; empty for a list other than 0 or 1.
std::span<const P> LayoutList(int sizeClass, int list, int kind, int firstKind) {
    // The empty span makes GetFigureCount answer 0 and GetFigureOffset fail for any index.
    if (list != 0 && list != 1) {
        return {};
    }
    // Size class -4 becomes 0 and 9 becomes 6, so a record with an odd class still gets a layout.
    const int size = std::clamp(sizeClass, 0, kFigureSizeClassCount - 1);
    return kLayouts[size][GetFigureClass(kind, firstKind)].lists[list];
}

// --- Flag anchors of the big kinds -----------------------------------------
struct FlagAnchor {
    // Both members are added to the caller's values. A layerStep of -1 lowers the layer, 1 or 2
    // raises it. The entries of a row follow the facing direction 0..7.
    CIntPoint offset;
    int layerStep;
};

using AnchorRow = std::array<FlagAnchor, kFacingCount>;

// Kinds 16, 17, 18, then 19 in variants 0 and 1.
constexpr std::array<AnchorRow, 5> kFlagAnchors = {{
    {{{{-45, -42}, 1},
      {{-50, -48}, 1},
      {{-45, -55}, 1},
      {{-30, -57}, 1},
      {{-16, -54}, 1},
      {{-11, -48}, 1},
      {{-16, -42}, 1},
      {{-30, -39}, 1}}},
    {{{{-47, -40}, 1},
      {{-53, -47}, 1},
      {{-47, -55}, 1},
      {{-31, -57}, 1},
      {{-16, -54}, 1},
      {{-10, -47}, 1},
      {{-16, -40}, 1},
      {{-31, -36}, 1}}},
    {{{{-57, -37}, 1},
      {{-69, -49}, 1},
      {{-55, -63}, -1},
      {{-30, -67}, -1},
      {{-6, -63}, -1},
      {{7, -49}, 1},
      {{-4, -37}, 1},
      {{-30, -32}, 1}}},
    {{{{2, -84}, 2},
      {{3, -75}, 2},
      {{-17, -65}, 2},
      {{-45, -65}, 1},
      {{-63, -73}, 1},
      {{-62, -83}, 1},
      {{-46, -91}, -1},
      {{-16, -92}, -1}}},
    {{{{-16, -93}, -1},
      {{2, -85}, 1},
      {{3, -76}, 1},
      {{-17, -66}, 1},
      {{-45, -66}, 2},
      {{-63, -74}, 2},
      {{-62, -84}, 2},
      {{-46, -92}, -1}}},
}};

constexpr int kFirstAnchoredKind = 16;
// The gap between the top of a figure and the bottom of a plain flag.
constexpr int kFlagGap = 16;

// --- Unit sounds -------------------------------------------------------------
struct UnitSound {
    int id;
    int extra;
};

// The negative id stands for silence; GetUnitSound tests for it before it adds a variant.
constexpr UnitSound kNone = {-1, 0};

// The first index is the situation, so the four blocks must stay in the order of
// UnitSoundSituation.
constexpr UnitSound kUnitSounds[4][kUnitKindCount] = {
    // Marching.
    {{30, 0}, {30, 0}, {30, 0}, {30, 0}, {30, 0}, {33, 0}, {33, 0}, {33, 0}, {30, 0}, {30, 0},
     {39, 0}, {30, 0}, {36, 0}, {36, 0}, {36, 0}, {36, 0}, {42, 0}, {42, 0}, {45, 0}, {45, 0}},
    // Striking.
    {{56, 0}, {56, 0}, {56, 0}, {56, 0}, {56, 0}, {56, 0}, {56, 0}, {56, 0}, {56, 0}, {56, 0},
     {59, 1}, {56, 0}, {67, 0}, kNone,   kNone,   kNone,   kNone,   {73, 3}, kNone,   {74, 3}},
    // Being hit.
    {{64, 0}, {64, 0}, {64, 0}, {64, 0}, {64, 0}, {64, 0}, {64, 0}, {64, 0}, {64, 0}, {64, 0},
     kNone,   {64, 0}, kNone,   {70, 0}, kNone,   kNone,   kNone,   kNone,   kNone,   kNone},
    // Falling.
    {{85, 5}, {85, 5}, {85, 5}, {85, 5}, {85, 5}, {88, 5}, {88, 5}, {88, 5}, {85, 5}, {85, 5},
     {93, 5}, {85, 5}, {91, 2}, {91, 2}, {91, 4}, {91, 5}, {89, 0}, {89, 0}, {90, 0}, {90, 0}},
};

// How many recordings follow each other from the sound id on; 1 for a
// sound of one recording.
int SoundVariantCount(int id) {
    // An id listed here also claims the next number: 56 may play as 56 or 57. A new sound with two
    // recordings must be added here, or its second one is not played.
    switch (id) {
        case 30:
        case 33:
        case 36:
        case 39:
        case 42:
        case 45:
        case 56:
        case 59:
        case 64:
        case 67:
        case 85:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

int GetFigureClass(int kind, int firstKind) {
    // Kind 0 led by kind 10 has own class 0 and gets 2. Kind 5 led by kind 10 keeps its own class
    // 1, as only class 0 gives way.
    const int own = IsUnitKind(kind) ? kFigureClasses[kind] : 0;
    if (own == 0 && IsUnitKind(firstKind) && kFigureClasses[firstKind] == 2) {
        return 2;
    }
    return own;
}

int GetFigureCount(int sizeClass, int list, int kind, int firstKind) {
    return static_cast<int>(LayoutList(sizeClass, list, kind, firstKind).size());
}

bool GetFigureOffset(CIntPoint& out, int sizeClass, int kind, int list, int index, int firstKind) {
    // LayoutList would take a bad kind as class 0, so the kind is refused here. On either failure
    // |out| keeps its value.
    if (!IsUnitKind(kind)) {
        return false;
    }
    const std::span<const P> offsets = LayoutList(sizeClass, list, kind, firstKind);
    if (index < 0 || index >= static_cast<int>(offsets.size())) {
        return false;
    }
    out = offsets[static_cast<size_t>(index)];
    return true;
}

CIntPoint GetFigureSize(int kind) {
    return IsUnitKind(kind) ? kFigureSizes[kind] : CIntPoint();
}

bool GetFlagAnchor(int& x, int& y, int& layer, int kind, int direction, int variant) {
    if (!IsUnitKind(kind) || direction < 0 || direction >= kFacingCount) {
        return false;
    }
    if (kind >= kFirstAnchoredKind) {
        // Kinds 16, 17 and 18 use rows 0, 1 and 2. Kind 19 uses row 3 in variant 0 and row 4 in
        // any other: 19 - 16 + 1 = 4. The other kinds ignore the variant.
        const int row = kind - kFirstAnchoredKind + (kind == 19 && variant != 0 ? 1 : 0);
        const FlagAnchor& anchor = kFlagAnchors[static_cast<size_t>(row)][direction];
        x += anchor.offset.x;
        y += anchor.offset.y;
        layer += anchor.layerStep;
        return true;
    }
    int width = 0;
    int height = 0;
    // The other kinds need just the plain flag's size: a flag 20 wide and 30 high would move x by
    // -10 and y by -(30 + 16) = -46. The direction plays no part here beyond the range check.
    GetFlagSize(kFlagKindPlain, &width, &height);
    x -= width / 2;
    y -= height + kFlagGap;
    return true;
}

int GetUnitSound(int kind, int situation, int* extra) {
    // The range check relies on march being the first situation and fall the last. |extra| is not
    // written on this return.
    if (!IsUnitKind(kind) || situation < kUnitSoundMarch || situation > kUnitSoundFall) {
        return -1;
    }
    const UnitSound& sound = kUnitSounds[situation][kind];
    if (extra != nullptr) {
        *extra = sound.extra;
    }
    // Comes after |extra| is stored, so a silent entry still hands out its 0, and before rnd, so
    // silence takes nothing from the random stream.
    if (sound.id < 0) {
        return -1;
    }
    return sound.id + rnd(SoundVariantCount(sound.id));
}
