#pragma once
// CShutsujinJinkeiBase: a cell of the sortie dialog's 3 x 3 formation
// board, 144 x 88. It shows its ninth of the board picture of the chosen
// formation in one of three looks: a cell the formation leaves empty, one
// of the formation's five cells, and the cell a lifted piece would be
// dropped on. Hidden until the board is laid out.

#include <cstdint>
#include <memory>

#include "framework/phased_sprite.h"
#include "ui/text/keld_plate_ctrl.h"

// The bank picture of the board of a formation (its three looks are that
// picture and the two that follow it); -1 for a formation without one.
std::int32_t FormationBoardPicture(int formationIndex);

class CShutsujinJinkeiBase : public CKeldPlateCtrl {
public:
    enum State { kNormal = 0, kFormationCell = 1, kDropTarget = 2, kHidden = 3 };
    static constexpr int kWidth = 144;
    static constexpr int kHeight = 88;
    static constexpr int kColumns = 3;
    static constexpr int kCellCount = 9;
    // Drawn with the palette's alpha.
    static constexpr std::uint32_t kDrawFlags = 0x40;

    CShutsujinJinkeiBase();

    // Hidden, without picture, 144 x 88.
    void InitFromLayout();
    // Drops the picture and hides the cell.
    void Reset();
    // The cell's ninth (column cell % 3, row cell / 3) of the three looks of
    // the formation's board picture; none for formations 12 and 24, and for
    // a formation or a cell without one.
    void BuildPicture(int formationIndex, int cell);

    // The look of the state; nothing while hidden or without picture.
    void Draw(int x, int y, const DibRect& clip) override;

    int GetState() const { return state_; }
    void SetState(int state) { state_ = state; }
    const CPhasedSprite* GetPicture() const { return picture_.get(); }

private:
    int state_ = kHidden;
    std::unique_ptr<CPhasedSprite> picture_;
};
