#pragma once
// CIninNaiyouDlg: asks what a delegation order does: form a new corps,
// change one or dissolve one. Each of its three large buttons ends the
// dialog with its index as the choice; a cancelled run leaves the choice
// the mode it was given.

#include "game/world/typed_list.h"
#include "ui/button_select_dlg.h"
#include "ui/sub_command_btn.h"

class CIninNaiyouDlg : public CButtonSelectDlg {
public:
    static constexpr int kLayoutKey = 470;
    static constexpr int kExplanationMessage = 8199;
    // Control ids; a button's choice is its id - kNewButtonId.
    static constexpr int kNewButtonId = 1000;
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
    ~CIninNaiyouDlg() override;

    int GetChoice() const { return choice_; }

    // Whether the button of |choice| is usable for the force's corps and the
    // selectable cities. A new corps: fewer than kMaxCorps corps and a
    // selectable city no corps holds. Changing or dissolving: some corps,
    // and not a lone one that is a top force.
    static bool IsChoiceUsable(int choice, const CForceList& corps, const CCityList& selectable);

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    // The buttons' explanations for their usable and unusable states.
    void OnSelectIdle() override;

private:
    int choice_ = kNewCorps;
    CForceList corps_;
    CCityList selectable_;
    CSubCommandBtn buttons_[kButtonCount];
};
