#pragma once
// CForceMenuDlg: after a scenario is loaded for a new game, the players
// choose here who plays (up to eight player forces), open the new-force
// dialog, and decide what becomes of the registered officers: deploy them
// to cities, withdraw them, and choose which of them appear. Every choice
// is written into the world at once; the dialog keeps no copy to undo.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/front/startup_dlg.h"
#include "framework/sprite.h"
#include "ui/pictures/face_cache.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CForceMenuDlg : public CStartupDlg {
public:
    static constexpr std::uint32_t kLayoutId = 713;
    static constexpr int kChooseForces = 1000;
    static constexpr int kNewForce = 1001;
    static constexpr int kDeploy = 1002;
    static constexpr int kWithdraw = 1003;
    static constexpr int kAppearing = 1004;
    static constexpr int kDecide = 1005;
    static constexpr int kBack = 1006;
    static constexpr int kButtonCount = 7;
    static constexpr int kFirstForceName = 1100;
    static constexpr int kNewForceLine = 1108;
    static constexpr int kRegisteredLine = 1109;
    static constexpr int kShownForces = 8;
    static constexpr std::int32_t kTitleMessage = 8425;
    static constexpr std::int32_t kDefaultMessage = 7971;

    // The results of RunForceMenu.
    static constexpr int kResultNewForce = 1;
    static constexpr int kResultStart = 5;
    static constexpr int kResultBack = 6;

    CForceMenuDlg();
    ~CForceMenuDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void FocusItemEnter() override;
    // Cancel: back to the scenario choice.
    void OnClose() override;

    // The forces without a ruler or ruled by a registered officer, counted
    // once when the menu is made.
    int GetNewForceRoom() const { return newForceRoom_; }
    // The two count lines and the player forces' names as shown.
    const std::string& GetNewForceText() const { return newForceText_; }
    const std::string& GetRegisteredText() const { return registeredText_; }
    const std::string& GetForceName(int slot) const;
    // The scenario's start date and name above the menu.
    const std::string& GetDateText() const { return dateText_; }
    // The rulers' faces shown, one for each shown player force.
    int GetShownFaceCount() const;
    // The face of slot |slot|'s object, null when none shows.
    const CVisualObject* GetFaceObject(int slot) const;

    // The enabling and the two count lines.
    void RefreshCounts();
    // The names and faces of the player forces, at most eight.
    void RefreshPlayerForces();
    // The hover help of the item |id| (-1 none).
    void ShowHoverExplanation(int id);

    // The operations of buttons 1000 and 1002-1004, each through its own
    // modal list dialogs.
    void ChoosePlayerForces();
    void DeployRegisteredOfficers();
    void WithdrawRegisteredOfficers();
    void ChooseAppearingOfficers();

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    // Refreshes inside an update bracket.
    void RefreshAfter(bool forces);

    std::array<CKeldTextBtn, kButtonCount> buttons_;
    std::array<CKeldText, kShownForces> forceNames_;
    std::array<std::string, kShownForces> forceNameTexts_;
    std::array<std::unique_ptr<CFaceDIB>, kShownForces> faces_;
    std::array<CVisualObject*, kShownForces> faceObjects_{};
    CKeldText newForceLine_;
    CKeldText registeredLine_;
    std::string newForceText_;
    std::string registeredText_;
    std::array<CSprite, 3> pictures_;
    CKeldText dateLine_;
    std::string dateText_;
    int newForceRoom_ = 0;
};

// The force menu run modally: 1 open the new-force dialog, 5 start the
// game, 6 back to the scenario choice (also for cancel), -1 for the close
// button.
int RunForceMenu();
