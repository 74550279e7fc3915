#include "ui/pictures/flag_phased_sprite.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {

constexpr int kFlagWidth = 68;
constexpr int kFlagHeight = 52;

constexpr std::int32_t kPolePicture = 491;
constexpr std::int32_t kFirstClothPicture = 492;
constexpr int kPoleX = 31;
constexpr int kPoleY = 8;

// Two sets of name letters, each of 6 directions by the 4 wave frames; the
// colours below take the second set.
constexpr std::int32_t kLetterSet = 543;
constexpr std::int32_t kLetterSetForColors = 729;
constexpr int kLetterRows = 6;
constexpr std::uint32_t kLetterDrawFlags = 64;
constexpr int kColorsOfSecondSet[] = {3,  6,  7,  8,  11, 16, 18, 21, 22, 23, 24,
                                      26, 27, 29, 31, 33, 38, 39, 40, 46, 49, 50};

// How the flag looks from one direction: where cloth and letter sit, the
// letter's row (-1: the cloth is seen edge-on and shows none) and whether
// the pole stands behind the cloth, drawn first.
struct FlagView {
    int x;
    int y;
    int letterRow;
    bool poleBehind;
};
constexpr FlagView kViews[CFlagPhasedSprite::kDirections] = {
    {1, 3, 0, true},   {1, 3, 1, true},   {1, 3, 2, false}, {16, 0, -1, false},
    {34, 3, 3, false}, {34, 3, 4, false}, {34, 3, 5, true}, {17, 9, -1, true},
};

std::int32_t LetterSetOf(int color) {
    return std::find(std::begin(kColorsOfSecondSet), std::end(kColorsOfSecondSet), color) !=
                   std::end(kColorsOfSecondSet)
               ? kLetterSetForColors
               : kLetterSet;
}

// The view of a row phase; null for a row outside the eight directions.
const FlagView* ViewOf(int row) {
    return row >= 0 && row < CFlagPhasedSprite::kDirections ? &kViews[row] : nullptr;
}

}  // namespace

bool GetFlagSize(int kind, int* width, int* height) {
    if (kind != kFlagKindPlain || width == nullptr || height == nullptr) {
        return false;
    }
    *width = kFlagWidth;
    *height = kFlagHeight;
    return true;
}

CFlagPhasedSprite::~CFlagPhasedSprite() = default;

bool CFlagPhasedSprite::Create(int kind, int color, int letter) {
    // A colour past the cloths would show the pole or a letter as the cloth.
    if (color < 0 || color >= kFlagColorCount || !SetImage(kFirstClothPicture + color)) {
        return false;
    }
    SetRowCount(kDirections);
    SetColumnCount(kWaveFrames);
    letter_.reset();
    pole_.reset();
    if (kind == kFlagKindPlain && letter >= 0 && letter < kFlagLetterCount) {
        auto sprite = std::make_unique<CPhasedSprite>();
        if (!sprite->SetImage(LetterSetOf(color) + letter)) {
            return false;
        }
        sprite->SetRowCount(kLetterRows);
        sprite->SetColumnCount(kWaveFrames);
        sprite->SetDrawFlags(kLetterDrawFlags);
        letter_ = std::move(sprite);
    }
    pole_ = std::make_unique<CSprite>();
    return pole_->SetImage(kPolePicture);
}

void CFlagPhasedSprite::Draw(int x, int y, const DibRect& clip) {
    const FlagView* view = ViewOf(GetRowPhase());
    if (IsHidden() || view == nullptr) {
        return;
    }
    const auto drawPole = [&] {
        if (pole_ != nullptr) {
            pole_->Draw(x + kPoleX, y + kPoleY, clip);
        }
    };
    if (view->poleBehind) {
        drawPole();
    }
    CPhasedSprite::Draw(x + view->x, y + view->y, clip);
    if (letter_ != nullptr && view->letterRow >= 0) {
        letter_->SetRowPhase(view->letterRow);
        letter_->SetColumnPhase(GetColumnPhase());
        letter_->Draw(x + view->x, y + view->y, clip);
    }
    if (!view->poleBehind) {
        drawPole();
    }
}

bool CFlagPhasedSprite::HitTest(int x, int y) const {
    const FlagView* view = ViewOf(GetRowPhase());
    if (IsHidden() || view == nullptr || x < 0 || x >= kFlagWidth || y < 0 || y >= kFlagHeight) {
        return false;
    }
    if (pole_ != nullptr && pole_->HitTest(x - kPoleX, y - kPoleY)) {
        return true;
    }
    return CPhasedSprite::HitTest(x - view->x, y - view->y);
}

int CFlagPhasedSprite::GetWidth() const {
    return kFlagWidth;
}

int CFlagPhasedSprite::GetHeight() const {
    return kFlagHeight;
}

void CFlagPhasedSprite::GetRect(DibRect* rect) const {
    *rect = {0, 0, kFlagWidth, kFlagHeight};
}
