/*
 * Cuts one cell's share out of a formation's board picture and draws it in the look its state asks
 * for. BuildPicture lays the same ninth of three consecutive bank pictures side by side in one
 * bitmap, which a phased sprite shows one column at a time. The state value doubles as the column
 * number, so the State enum and the order of the bank pictures have to agree. InitFromLayout and
 * Reset hide the cell and drop its picture, so it draws again after both BuildPicture and SetState
 * have been called.
 */
#include "commands/sorties/shutsujin_jinkei_base.h"

#include "framework/dib_rect.h"
#include "ui/text/plate_parts.h"

namespace {

// Formations whose board is drawn without cells.
constexpr int kCelllessFormationA = 12;
constexpr int kCelllessFormationB = 24;
constexpr int kLooks = 3;

}  // namespace

std::int32_t FormationBoardPicture(int formationIndex) {
    switch (formationIndex) {
        case 0:
            return 924;
        case 1:
            return 927;
        case 2:
            return 918;
        case 3:
            return 921;
        case 4:
            return 930;
        case 5:
            return 933;
        case 6:
            return 915;
        case 7:
            return 936;
        case 8:
            return 957;
        case 9:
            return 951;
        case 10:
            return 954;
        case 11:
            return 960;
        case 12:
        case 13:
        case 14:
        case 27:
            return 963;
        case 20:
            return 939;
        case 21:
            return 942;
        case 22:
            return 945;
        case 23:
            return 948;
        default:
            return -1;
    }
}

CShutsujinJinkeiBase::CShutsujinJinkeiBase() {
    width_ = kWidth;
    height_ = kHeight;
}

void CShutsujinJinkeiBase::InitFromLayout() {
    picture_.reset();
    state_ = kHidden;
    width_ = kWidth;
    height_ = kHeight;
}

void CShutsujinJinkeiBase::Reset() {
    picture_.reset();
    state_ = kHidden;
}

void CShutsujinJinkeiBase::BuildPicture(int formationIndex, int cell) {
    picture_.reset();
    const std::int32_t board = FormationBoardPicture(formationIndex);
    // Formation 12 has an entry in the table (963) and so needs its own test. The old picture is
    // already gone here, so a refused formation or cell leaves none behind.
    if (formationIndex == kCelllessFormationA || formationIndex == kCelllessFormationB ||
        board == -1 || cell < 0 || cell >= kCellCount) {
        return;
    }
    CMemDIB* dib = NewPlateBitmap(kLooks * kWidth, kHeight);
    if (dib == nullptr) {
        return;
    }
    PlatePart first;
    for (int k = 0; k < kLooks; ++k) {
        const PlatePart part = FindPlatePart(board + k);
        if (!part) {
            continue;
        }
        if (!first) {
            first = part;
        }
        // With a part of 432 x 264, cell 5 is column 2, row 1: its source starts at 288, 88, and
        // look 2 lands at x 288 of the bitmap.
        const int partWidth = part.Width() / kColumns;
        const int partHeight = part.Height() / kColumns;
        CopyPlatePart(*dib, part, partWidth * (cell % kColumns), partHeight * (cell / kColumns),
                      partWidth, partHeight, kWidth * k, 0);
    }
    TakePlatePalette(*dib, first);
    picture_ = std::make_unique<CPhasedSprite>();
    picture_->SetMemDIB(dib);
    picture_->SetRowCount(1);
    picture_->SetColumnCount(kLooks);
    picture_->SetDrawFlags(kDrawFlags);
}

void CShutsujinJinkeiBase::Draw(int x, int y, const DibRect& clip) {
    // kHidden is 3, one past the last column, so it must be turned away before the state is used
    // as a phase.
    if (state_ == kHidden || picture_ == nullptr ||
        !RectsMeet({x, y, x + kWidth, y + kHeight}, clip)) {
        return;
    }
    picture_->SetColumnPhase(state_);
    picture_->Draw(x, y, clip);
}
