/*
 * Keeps and draws one officer's piece for a formation screen: a two-phase plate, the officer's
 * name and, where there is one, a tactic. SetOfficer stores the officer and rebuilds the plate;
 * Draw then reads the lifted and hovered flags, the formation and the tactic mode afresh each
 * time. The piece holds plain pointers to the officer and the formation, so both must stay alive
 * while it shows them. Two free functions read and write the working tactic through the officer's
 * link word.
 */
#include "ui/shutsujin_jinkei_koma.h"

#include <string>
#include <string_view>

#include "framework/dib_rect.h"
#include "game/world/heihou_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/world_tables.h"
#include "ui/keld_text.h"
#include "ui/plate_parts.h"

namespace {

constexpr int kPieceFont = 0;
// The name's line and the tactic's box, relative to the piece.
constexpr int kNameTop = 40;
constexpr int kPieceNameHeight = 32;
constexpr int kTacticLeft = 34;
constexpr int kTacticTop = 12;
constexpr int kTacticWidth = 52;
constexpr int kTacticHeight = 28;
// The cut-off top corners.
constexpr int kCornerHeight = 30;
constexpr int kLeftCornerEnd = 28;
constexpr int kRightCornerStart = 92;
constexpr int kNoRow = 3;

struct TextColors {
    int text;
    int outline;
};

TextColors PlainColors(bool highlighted) {
    return highlighted ? TextColors{7, 4} : TextColors{13, 0};
}

// The text centred in the box, without shadow.
void DrawCentred(std::string_view text, int x, int y, int width, int height,
                 const TextColors& colors, const DibRect& clip) {
    CKeldText label;
    label.LayoutText(text, width, height, colors.text, kPieceFont, CKeldText::kCentre);
    label.SetShadowColor(-1);
    label.SetOutlineColor(colors.outline);
    label.Draw(x, y, clip);
}

// A name of four, three or two characters, one box for the four, one box
// each for the others; false for another length.
bool DrawName(const std::string& name, int x, int y, const TextColors& colors,
              const DibRect& clip) {
    const int top = y + kNameTop;
    // The size is in bytes, two to a character, hence 8, 6 and 4.
    switch (name.size()) {
        case 8:
            DrawCentred(name, x + 12, top, 96, kPieceNameHeight, colors, clip);
            return true;
        case 6:
            // The boxes start at x + 12, 44 and 76 and end at x + 108, the same span as the single
            // box for four characters.
            for (int i = 0; i < 3; ++i) {
                DrawCentred(std::string_view(name).substr(2 * i, 2), x + 12 + 32 * i, top, 32,
                            kPieceNameHeight, colors, clip);
            }
            return true;
        case 4:
            // Two boxes from x + 24 to x + 96, so the pair has its middle at x + 60 like the
            // longer names.
            for (int i = 0; i < 2; ++i) {
                DrawCentred(std::string_view(name).substr(2 * i, 2), x + 24 + 36 * i, top, 36,
                            kPieceNameHeight, colors, clip);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

CHeihouData* GetWorkingTactic(const CPersonData* officer) {
    if (officer == nullptr) {
        return nullptr;
    }
    return DowncastIfValid<CHeihouData>(GetDataById(officer->GetLinkWord()));
}

void SetWorkingTactic(CPersonData* officer, const CHeihouData* tactic) {
    if (officer == nullptr) {
        return;
    }
    // The link word holds a typed id, not a pointer; 0 is stored when the tactic is not valid,
    // which clears the choice.
    officer->SetLinkWord(IsValidData(tactic) ? MakeTypedId(kKindHeihou, tactic->GetIndex()) : 0);
}

CShutsujinJinkeiKoma::CShutsujinJinkeiKoma() {
    width_ = kWidth;
    height_ = kHeight;
}

void CShutsujinJinkeiKoma::InitFromLayout() {
    Reset();
    BuildPicture();
}

// Leaves picture_ and standingTacticMode_ alone. InitFromLayout calls BuildPicture next, which
// drops the old plate because the officer is now null.
void CShutsujinJinkeiKoma::Reset() {
    officer_ = nullptr;
    formation_ = nullptr;
    lifted_ = false;
    hovered_ = false;
    commander_ = false;
    grabOffset_ = {0, 0};
    savedDepth_ = 0;
    targetCell_ = kNoCell;
}

void CShutsujinJinkeiKoma::SetOfficer(const CPersonData* officer, bool commander) {
    officer_ = officer;
    commander_ = commander;
    BuildPicture();
}

void CShutsujinJinkeiKoma::BuildPicture() {
    // Dropped first, so that no officer or a failed bitmap leaves no plate, and Draw then shows
    // nothing instead of the previous officer's piece.
    picture_.reset();
    if (officer_ == nullptr) {
        return;
    }
    const PlatePart part = FindPlatePart(commander_ ? kCommanderPicture : kOfficerPicture);
    CMemDIB* dib = NewPlateBitmap(2 * kWidth, kHeight);
    if (dib == nullptr) {
        return;
    }
    CopyPlatePart(*dib, part, 0, 0, 2 * kWidth, kHeight, 0, 0);
    TakePlatePalette(*dib, part);
    picture_ = std::make_unique<CPhasedSprite>();
    picture_->SetMemDIB(dib);
    picture_->SetRowCount(1);
    // One row of two cells, each kWidth wide: Draw takes column 0 for the plain look and column 1
    // while the piece is lifted or hovered.
    picture_->SetColumnCount(2);
}

const CHeihouData* CShutsujinJinkeiKoma::ShownTactic() const {
    if (officer_ == nullptr) {
        return nullptr;
    }
    // Normally the tactic assigned through the link word is shown; in standing mode it is the
    // officer's own one, and none for an officer in row kNoRow.
    if (!standingTacticMode_) {
        return GetWorkingTactic(officer_);
    }
    if (officer_->GetUnitRow() == kNoRow) {
        return nullptr;
    }
    return DowncastIfValid<CHeihouData>(GetHeihouData(officer_->GetOwnTacticIndex()));
}

void CShutsujinJinkeiKoma::Draw(int x, int y, const DibRect& clip) {
    if (officer_ == nullptr || picture_ == nullptr ||
        !RectsMeet({x, y, x + kWidth, y + kHeight}, clip)) {
        return;
    }
    const bool highlighted = lifted_ || hovered_;
    picture_->SetColumnPhase(highlighted ? 1 : 0);
    picture_->Draw(x, y, clip);
    // A name of unsupported length ends the drawing here, so the tactic is left out too.
    if (!DrawName(officer_->FullNameText(), x, y, PlainColors(highlighted), clip)) {
        return;
    }
    const CHeihouData* tactic = ShownTactic();
    if (tactic == nullptr) {
        return;
    }
    // A tactic the formation does not allow gets its own text colour, highlighted or not: 15 in
    // standing mode, otherwise 10.
    const TextColors colors = tactic->AllowsFormationRecord(formation_)
                                  ? PlainColors(highlighted)
                                  : TextColors{standingTacticMode_ ? 15 : 10, 0};
    DrawCentred(tactic->Name(), x + kTacticLeft, y + kTacticTop, kTacticWidth, kTacticHeight,
                colors, clip);
}

// Takes coordinates relative to the piece, with all edges included. At y = 10, x = 28 falls in the
// cut corner and misses while x = 29 hits; from y = 31 down the full width counts.
bool CShutsujinJinkeiKoma::HitTest(int x, int y) const {
    if (y >= 0 && y <= kCornerHeight &&
        ((x >= 0 && x <= kLeftCornerEnd) || (x >= kRightCornerStart && x <= kWidth))) {
        return false;
    }
    return x >= 0 && x <= GetWidth() && y >= 0 && y <= GetHeight();
}
