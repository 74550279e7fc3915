#pragma once
// CIninChoiceDlg: the base of the delegation's two small questions (what the
// order does, which policy the corps follows): a column of large buttons
// under a title, each ending the dialog with its index as the choice. A
// cancelled run keeps the choice the dialog opened with.

#include <array>
#include <span>
#include <string_view>

#include "framework/dialog_template.h"
#include "ui/dialogs/button_select_dlg.h"
#include "ui/text/layout_record.h"
#include "ui/text/sub_command_btn.h"

class CIninChoiceDlg : public CButtonSelectDlg {
public:
    // A button's choice is its id - kFirstButtonId.
    static constexpr int kFirstButtonId = 1000;
    static constexpr int kMaxButtons = 4;
    // A button's explanations: usable, then unusable.
    using Explanations = std::array<int, 2>;

    ~CIninChoiceDlg() override;

    int GetChoice() const { return choice_; }

    CDIB* GetItemImage(int id) override;

    // The layout item of the |index|th button of the column.
    static constexpr LayoutItem ButtonItem(int index) {
        return MakeLayoutItem(kItemButton, kTypeSubCommand, 0, kFirstButtonId + index, 72,
                              47 + 60 * index, 156, 52);
    }

protected:
    // One button for each entry of |explanations|, at most kMaxButtons.
    CIninChoiceDlg(std::string_view title, LayoutRecord* record, int explanationMessage, int choice,
                   std::span<const Explanations> explanations);

    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    // The buttons' explanations for their usable and unusable states.
    void OnSelectIdle() override;

private:
    int ButtonCount() const { return static_cast<int>(explanations_.size()); }

    int choice_;
    std::span<const Explanations> explanations_;
    CSubCommandBtn buttons_[kMaxButtons];
};
