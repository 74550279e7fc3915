#pragma once
// CMakeNewMainDlg: the registration hub, the menu of the registered
// officers over the start-up view. It only chooses; its caller carries the
// choice out: make, change, delete, export or import officers, save and
// return, return, or shift every officer's birth year.

#include <array>
#include <cstdint>
#include <string>

#include "app/front/startup_dlg.h"
#include "framework/phased_sprite.h"
#include "framework/sprite.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CMakeNewMainDlg : public CStartupDlg {
public:
    static constexpr int kFirstButton = 1000;
    static constexpr int kCreate = 1000;
    static constexpr int kChange = 1001;
    static constexpr int kDelete = 1002;
    static constexpr int kExport = 1003;
    static constexpr int kPreviousProduct = 1005;
    static constexpr int kSaveAndReturn = 1006;
    static constexpr int kReturn = 1007;
    static constexpr int kButtonCount = 8;
    // Change with Shift and Control held: shift the birth years.
    static constexpr int kShiftBirthYears = 8;
    static constexpr std::int32_t kTitleMessage = 8434;
    static constexpr std::int32_t kDefaultMessage = 8017;
    static constexpr std::int32_t kEmblemPicture = 3718;

    CMakeNewMainDlg();
    ~CMakeNewMainDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void FocusItemEnter() override;
    void OnClose() override;

    // The count line as shown.
    const std::string& GetCountText() const { return countText_; }
    // The hover help of the item |id| (-1 none).
    void ShowHoverExplanation(int id);

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    std::array<CKeldTextBtn, kButtonCount> buttons_;
    CSprite band_;
    CPhasedSprite emblem_;
    CKeldText countLine_;
    std::string countText_;
};

// The hub run modally: 0 create, 1 change, 2 delete, 3 export, 4 import,
// 5 import from the previous product, 6 save and return, 7 return (also
// for cancel), 8 shift the birth years, -1 the close button.
int RunRegistrationHub();
// The registered officers in use (persons 700..799 that are not empty).
int CountRegisteredOfficersInUse();
