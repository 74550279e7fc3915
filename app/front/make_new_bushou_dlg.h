#pragma once
// CMakeNewBushouDlg: the new-officer editor, one full screen on which the
// player makes or changes a registered officer: names, abilities, face,
// sex, belief and personality, birth year, parent and affinity partner,
// biography and the tactics bought from a budget of points. Every edit goes
// to the edited officer; only the register button writes it into the
// officer's place.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/front/startup_dlg.h"
#include "framework/sprite.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_edit_ctrl.h"
#include "ui/text/keld_slider_ctrl.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CFaceDIB;
class CPersonData;

class CMakeNewBushouDlg : public CStartupDlg {
public:
    // Modes of a run.
    static constexpr int kNewOfficer = 0;
    static constexpr int kChangeOfficer = 1;
    static constexpr int kBackFromFaces = 2;
    // Results of a run.
    static constexpr int kRegistered = 0;
    static constexpr int kLeft = 1;
    static constexpr int kChooseFace = 2;

    static constexpr int kFirstAbilityButton = 1000;
    static constexpr int kFaceButton = 1004;
    static constexpr int kMale = 1005;
    static constexpr int kFemale = 1006;
    static constexpr int kFirstTypeButton = 1007;
    static constexpr int kFirstPersonalityButton = 1012;
    static constexpr int kBirthEarlier = 1016;
    static constexpr int kBirthLater = 1017;
    static constexpr int kPickParent = 1018;
    static constexpr int kClearParent = 1019;
    static constexpr int kPickPartner = 1020;
    static constexpr int kClearPartner = 1021;
    static constexpr int kWriteBiography = 1022;
    static constexpr int kRegister = 1023;
    static constexpr int kBack = 1024;
    static constexpr int kFirstTactic = 1025;
    static constexpr int kLastTactic = 1055;
    static constexpr int kFirstText = 1100;
    static constexpr int kPointsText = 1114;
    static constexpr int kBiographyText = 1115;
    static constexpr int kFirstEdit = 1200;
    static constexpr int kBirthSlider = 1300;
    // Presses of the last tactic in a row that switch the unlimited mode on.
    static constexpr int kUnlimitedPresses = 10;
    static constexpr int kScenarioCount = 5;

    CMakeNewBushouDlg(int personNumber, int mode);
    ~CMakeNewBushouDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void FocusItemEnter() override;
    void FocusItemLeave() override;
    void OnClose() override;

    // The text of 1100..1115 as last set.
    const std::string& GetShownText(int id) const {
        return shownTexts_[static_cast<std::size_t>(id - kFirstText)];
    }
    int GetChildBound() const { return childBound_; }
    const CKeldCGSliderCtrl& GetSlider() const { return slider_; }
    CKeldEditCtrl& GetEdit(int id) { return edits_[static_cast<std::size_t>(id - kFirstEdit)]; }
    // The hover help of the item |id| (-1 none).
    void ShowHoverExplanation(int id);
    // The names of the three fields into the officer, when they changed.
    void CommitNames();

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    void ReadScenarioStarts();
    void ShowPictures();
    void ShowLabels();
    void SetText(int id, const std::string& text);
    void ShowNames();
    void ShowAbility(int k);
    void ShowBirthYear();
    void ShowPoints();
    void ShowBiography();
    void ShowFace();
    void ShowRadar();
    void ApplyParent(CPersonData* parent);
    void ApplyPartner(CPersonData* partner);
    void SetupButtons();
    void SetupTacticButton(int tactic);
    void UpdateTacticButton(int tactic);
    void RecomputeTactics();
    void UpdateRegisterButton();
    void EnterAbility(int k);
    // The birth year |year| when the parent and the eldest child allow it
    // (a step earlier asks only the parent), else the refusal's narration.
    void StepBirthYear(int year, bool fromSlider);
    void PickParent();
    void PickPartner();
    void WriteBiography();
    void Invalidate(int id);

    std::array<CKeldText2Btn, 31> tactics_;
    std::array<CKeldTextBtn, 25> buttons_;
    std::array<CKeldEditCtrl, 3> edits_;
    std::array<CKeldText, 16> texts_;
    CKeldCGSliderCtrl slider_;
    std::array<int, kScenarioCount> startYears_{};
    std::array<std::string, kScenarioCount> titles_;
    int mode_;
    int points_ = 0;
    CPersonData* parent_ = nullptr;
    int childBound_ = 280;
    std::unique_ptr<CFaceDIB> face_;
    CVisualObject* faceObject_ = nullptr;
    CSprite radar_;
    CVisualObject* radarObject_ = nullptr;
    CKeldCardItemCtrl parentCard_;
    CVisualObject* parentCardObject_ = nullptr;
    CKeldCardItemCtrl partnerCard_;
    CVisualObject* partnerCardObject_ = nullptr;
    int presses_ = 0;
    std::array<CSprite, 15> pictures_;
    std::array<CKeldText, 40> labels_;
    std::array<std::string, 16> shownTexts_;
};

// The editor run modally over the edited officer: 0 registered, 1 left, 2
// the face chooser wanted, -1 the close button.
int RunNewOfficerEditor(int personNumber, int mode);
// The face chooser's result for the edited officer.
void SetEditedOfficerFace(int face);
// 1 when the edited officer is male.
int IsEditedOfficerMale();
