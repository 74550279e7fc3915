#pragma once
// CShutsujinJinkeiKoma: an officer piece of the 3 x 3 formation board, a
// 120 x 80 plate with the top corners cut off that shows an officer's name
// and tactic over the officer's (or, for the unit's commander, the
// commander's) piece picture, normal or highlighted while it is lifted or
// hovered. The sortie dialog drags pieces between the board's cells; the
// unit window shows the unit's officers on them.
//
// The tactic shown is the officer's working tactic, which the order
// dialogs keep as a tactic's typed id in the officer's link word (0 for
// none); in standing-tactic mode it is the officer's own tactic, and none
// while the officer stands in no row of a unit.

#include <cstdint>
#include <memory>

#include "framework/phased_sprite.h"
#include "platform/window/messages.h"
#include "ui/text/keld_plate_ctrl.h"

class CHeihouData;
class CJinkeiData;
class CPersonData;

// An officer's working tactic: the tactic his link word names, or null.
CHeihouData* GetWorkingTactic(const CPersonData* officer);
// Names the tactic (none for null or an invalid record) in the link word.
void SetWorkingTactic(CPersonData* officer, const CHeihouData* tactic);

class CShutsujinJinkeiKoma : public CKeldPlateCtrl {
public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 80;
    static constexpr int kNoCell = 9;
    static constexpr std::int32_t kOfficerPicture = 966;
    static constexpr std::int32_t kCommanderPicture = 967;

    CShutsujinJinkeiKoma();

    // A piece made from a dialog's layout: Reset, then BuildPicture.
    void InitFromLayout();
    // No officer, no formation, nothing lifted or hovered, no target cell;
    // the picture stays.
    void Reset();
    // Keeps both and builds the picture anew.
    void SetOfficer(const CPersonData* officer, bool commander);
    // The officer's (or commander's) picture, normal and highlighted side
    // by side; none without an officer.
    void BuildPicture();

    // Nothing without officer or picture, or when the piece misses the
    // clip.
    void Draw(int x, int y, const DibRect& clip) override;
    // Inside the piece, bounds included, but not in the cut-off top
    // corners; whether or not it shows an officer.
    bool HitTest(int x, int y) const override;

    // The tactic the piece shows: valid, or null.
    const CHeihouData* ShownTactic() const;

    const CPersonData* GetOfficer() const { return officer_; }
    bool IsCommander() const { return commander_; }
    const CJinkeiData* GetFormation() const { return formation_; }
    void SetFormation(const CJinkeiData* formation) { formation_ = formation; }
    bool IsLifted() const { return lifted_; }
    void SetLifted(bool on) { lifted_ = on; }
    bool IsHovered() const { return hovered_; }
    void SetHovered(bool on) { hovered_ = on; }
    const platform::Point& GetGrabOffset() const { return grabOffset_; }
    void SetGrabOffset(const platform::Point& offset) { grabOffset_ = offset; }
    int GetSavedDepth() const { return savedDepth_; }
    void SetSavedDepth(int depth) { savedDepth_ = depth; }
    int GetTargetCell() const { return targetCell_; }
    void SetTargetCell(int cell) { targetCell_ = cell; }
    bool IsStandingTacticMode() const { return standingTacticMode_; }
    void SetStandingTacticMode(bool on) { standingTacticMode_ = on; }
    const CPhasedSprite* GetPicture() const { return picture_.get(); }

private:
    const CPersonData* officer_ = nullptr;
    const CJinkeiData* formation_ = nullptr;
    bool lifted_ = false;
    bool hovered_ = false;
    platform::Point grabOffset_{0, 0};
    int savedDepth_ = 0;
    int targetCell_ = kNoCell;
    std::unique_ptr<CPhasedSprite> picture_;
    bool commander_ = false;
    bool standingTacticMode_ = false;
};
