#pragma once
// CTutorialDlg: the tutorial chooser over the start-up view. Six buttons
// name the tutorial games; the one under the pointer (or with the focus)
// shows its title, its description and its still on the right, and they
// stay when the pointer moves on to anything else. A tutorial button ends
// the run with its number, the back button (and a cancel) with 6.

#include <array>
#include <cstdint>

#include "app/front/startup_dlg.h"
#include "framework/sprite.h"
#include "ui/text/keld_text_btn.h"

class CTutorialDlg : public CStartupDlg {
public:
    static constexpr int kTutorialCount = 6;
    static constexpr int kFirstTutorialId = 1000;
    static constexpr int kBackId = 1006;
    static constexpr int kBackResult = 6;
    static constexpr std::uint32_t kLayoutId = 721;
    static constexpr std::int32_t kTitleMessage = 8948;
    static constexpr std::int32_t kExplanationMessage = 7960;
    // Tutorial i: title message 60 + 2i, description 61 + 2i.
    static constexpr std::int32_t kFirstTutorialMessage = 60;
    static constexpr std::int32_t kFirstButtonPicture = 3627;
    static constexpr std::int32_t kBackPicture = 3626;
    static constexpr std::int32_t kFirstStill = 3661;
    static constexpr std::int32_t kPanelPicture = 3725;
    static constexpr std::int32_t kStillFramePicture = 3722;
    // Pixels a byte of the title and of the description's longest line;
    // pixels a line.
    static constexpr int kTitleByteWidth = 12;
    static constexpr int kTitleHeight = 24;
    static constexpr int kDescriptionByteWidth = 8;
    static constexpr int kDescriptionLineHeight = 20;

    CTutorialDlg();
    ~CTutorialDlg() override;

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    void FocusItemEnter() override;
    // The cancel key and a right click go back, as the back button does;
    // only the close button quits.
    void OnClose() override;

    // The tutorial whose pictures show.
    int GetCurrent() const { return current_; }
    CVisualObject* GetTitleObject() const { return titleObject_; }
    CVisualObject* GetDescriptionObject() const { return descriptionObject_; }
    CVisualObject* GetStillObject() const { return stillObject_; }
    const CSprite& GetTitlePicture(int index) const { return titles_.at(Index(index)); }
    const CSprite& GetDescriptionPicture(int index) const { return descriptions_.at(Index(index)); }
    CKeldTextBtn& GetButton(int id);

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

private:
    static std::size_t Index(int index) { return static_cast<std::size_t>(index); }
    // The pictures of tutorial |index| in place of the current ones;
    // nothing for the current one or an id that is no tutorial's.
    void ShowTutorialOf(int id);

    std::array<CKeldTextBtn, kTutorialCount> buttons_;
    CKeldTextBtn back_;
    std::array<CSprite, kTutorialCount> titles_;
    std::array<CSprite, kTutorialCount> descriptions_;
    std::array<CSprite, kTutorialCount> stills_;
    CSprite panel_;
    CSprite stillFrame_;
    CVisualObject* titleObject_ = nullptr;
    CVisualObject* descriptionObject_ = nullptr;
    CVisualObject* stillObject_ = nullptr;
    int current_ = 0;
};

// Runs the chooser modally: 0-5 the tutorial chosen, 6 back, -1 closed.
int RunTutorialDlg();
