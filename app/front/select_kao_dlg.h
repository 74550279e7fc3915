#pragma once
// CSelectKaoDlg: the face chooser of the registered officers, a page of 32
// of the 100 registration faces (686..785) from which the player picks the
// edited officer's face. A face another registered officer uses shows that
// officer's name and cannot be picked. The page start lasts from one run
// to the next only while a run was left some other way than by a pick or
// the stop button.

#include <array>
#include <cstdint>

#include "app/front/startup_dlg.h"
#include "framework/sprite.h"
#include "ui/text/keld_text_btn.h"

class CPersonData;

inline constexpr int kRegistrationFaceCount = 100;
inline constexpr int kFirstRegistrationFace = 686;
// The registration faces are loaded as small faces into these slots.
inline constexpr std::int32_t kRegistrationFaceSlot = 3500;

class CSelectKaoDlg : public CStartupDlg {
public:
    static constexpr int kCells = 32;
    static constexpr int kColumns = 8;
    static constexpr int kFirstFaceButton = 1000;
    static constexpr int kPreviousPage = 1032;
    static constexpr int kNextPage = 1033;
    static constexpr int kStop = 1034;
    // The result of stopping.
    static constexpr int kStopped = 100;
    static constexpr std::int32_t kTitleMessage = 8950;
    static constexpr std::int32_t kDefaultMessage = 8032;
    static constexpr std::int32_t kUsedFaceMessage = 8286;

    // |startAtFirst| nonzero: a visit starts at face index 0, else at 70.
    explicit CSelectKaoDlg(int startAtFirst);
    ~CSelectKaoDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void FocusItemEnter() override;
    void OnClose() override;

    // The registered officer using face index |k| (0..99), or null.
    const CPersonData* GetUser(int k) const;
    const CKeldTextBtn& GetFaceButton(int cell) const {
        return buttons_[static_cast<std::size_t>(cell)];
    }
    // The hover help of the item |id| (-1 none).
    void ShowHoverExplanation(int id);

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    void ShowFacePage();
    void RefreshFaceButtons();
    void Finish(int result);

    std::array<CKeldTextBtn, 35> buttons_;
    std::array<const CPersonData*, kRegistrationFaceCount> users_{};
    CSprite cellFrame_;
    std::array<CSprite, kCells> faces_;
    std::array<CVisualObject*, kCells> faceObjects_{};
};

// The chooser run modally: the chosen face index 0..99 (face 686 + index),
// 100 when the player stopped, -1 for the close button.
int RunFaceChooser(int startAtFirst);
// The first face index the chooser shows, and whether a run is open (set
// by a chooser's construction, cleared by a pick or a stop).
int GetFaceChooserPageStart();
bool IsFaceChooserOpen();
