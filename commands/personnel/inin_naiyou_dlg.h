#pragma once
// CIninNaiyouDlg: asks what a delegation order does: form a new corps,
// change one or dissolve one. Each of its three large buttons ends the
// dialog with its index as the choice; a cancelled run leaves the choice
// the mode it was given.

#include "commands/personnel/inin_choice_dlg.h"
#include "game/world/records/typed_list.h"

class CIninNaiyouDlg : public CIninChoiceDlg {
public:
    static constexpr int kLayoutKey = 470;
    static constexpr int kExplanationMessage = 8199;
    // Control ids; a button's choice is its id - kNewButtonId.
    static constexpr int kNewButtonId = kFirstButtonId;
    static constexpr int kChangeButtonId = 1001;
    static constexpr int kDissolveButtonId = 1002;
    static constexpr int kButtonCount = 3;
    // The choices, as the delegation order's modes.
    static constexpr int kNewCorps = 0;
    static constexpr int kChangeCorps = 1;
    static constexpr int kDissolveCorps = 2;
    // A force leads at most this many corps.
    static constexpr int kMaxCorps = 7;

    // |mode| is the choice until a button is pressed; the force's corps and
    // the cities the delegation may hand over are copied.
    CIninNaiyouDlg(int mode, const CForceList& corps, const CCityList& selectable);

    // Whether the button of |choice| is usable for the force's corps and the
    // selectable cities. A new corps: fewer than kMaxCorps corps and a
    // selectable city no corps holds. Changing or dissolving: some corps,
    // and not a lone one that is a top force.
    static bool IsChoiceUsable(int choice, const CForceList& corps, const CCityList& selectable);

    int CreateItems() override;

private:
    CForceList corps_;
    CCityList selectable_;
};
