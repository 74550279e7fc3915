#pragma once
// CSelectDlg: the list choice, a framed caption over a column of up to ten
// text buttons in the middle of the screen. The end code of the modal run
// is the chosen entry's value (its index), which a check callback may
// change or refuse; the cancel action does nothing, so the player must
// choose.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialogs/keld_dlg.h"
#include "ui/pictures/narration_dib.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CSelectDlg : public CKeldDlg {
public:
    static constexpr int kMaxChoices = 10;
    static constexpr int kFirstButtonId = 1000;
    // The callback's command: the button's id plus this.
    static constexpr int kCheckCommandOffset = 1040;
    static constexpr int kButtonHeight = 32;
    // What a run without choices answers.
    static constexpr int kNoChoice = -1;

    // Called with (command, the chosen value); 0 keeps the dialog open, any
    // other answer ends it with the value as the callback left it.
    using CheckCallback = std::function<int(int command, int* value)>;

    struct Choice {
        std::string text;
        int value = 0;
    };

    // The first |count| texts, at most ten (null texts are empty); a null or
    // empty caption shows none.
    CSelectDlg(const char* const* texts, int count, const char* caption,
               CheckCallback check = nullptr);
    // The first ten of the list.
    CSelectDlg(const std::vector<std::string>& texts, const char* caption,
               CheckCallback check = nullptr);
    ~CSelectDlg() override;

    int GetChoiceCount() const { return count_; }
    int GetChosenIndex() const { return chosen_; }
    // The area of the caption and the buttons.
    const DibRect& GetBox() const { return box_; }
    const CNarrationDIB& GetFrame() const { return frame_; }
    const CKeldText& GetCaption() const { return caption_; }

    // A list without choices is not run: kNoChoice.
    int DoModal() override;
    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    // The list choice cannot be cancelled.
    void OnClose() override {}

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    void Init(const char* caption);
    void Layout();

    int count_ = 0;
    int margin_ = 0;
    int chosen_ = 0;
    // Where the first button stands below the top.
    int buttonsTop_ = 0;
    std::string captionText_;
    CNarrationDIB frame_;
    CKeldText caption_;
    std::array<CKeldTextPartsBtn, kMaxChoices> buttons_;
    std::array<Choice, kMaxChoices> choices_;
    std::array<const char*, kMaxChoices> itemTexts_{};
    std::array<LayoutItem, kMaxChoices> items_{};
    LayoutRecord record_;
    CheckCallback check_;
    DibRect box_{0, 0, 0, 0};
};
