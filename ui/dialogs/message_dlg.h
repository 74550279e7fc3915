#pragma once
// CMessageDlg: the game's own message box, a framed text over a row of one
// to three buttons in the middle of the screen. Its kind (0 to 5) chooses
// the buttons, their faces and the answers (those of the system's message
// boxes: 1 OK, 2 cancel, 3 abort, 4 retry, 5 ignore, 6 yes, 7 no); the
// answer is the end code of the modal run. The player may drag the box by
// its frame; one-button boxes (kind 0) and the others each reopen where the
// last one of their group was left, kept in the options.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/dialogs/keld_dlg.h"
#include "ui/pictures/narration_dib.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_btn.h"

class CMessageDlg : public CKeldDlg {
public:
    static constexpr int kKindCount = 6;
    static constexpr int kButtonCount = 3;
    static constexpr int kFirstButtonId = 1000;
    static constexpr int kButtonWidth = 92;
    static constexpr int kButtonHeight = 40;
    // A kind's answer that does not exist.
    static constexpr int kNoResult = -1;

    struct Kind {
        int buttons;
        int results[kButtonCount];
        int cancelResult;
        std::int32_t pictures[kButtonCount];
    };
    static const Kind kKinds[kKindCount];

    // A kind outside 0 to 5 is taken as 0.
    CMessageDlg(std::string_view text, int kind, std::string_view button1 = {},
                std::string_view button2 = {}, std::string_view button3 = {});
    ~CMessageDlg() override;

    // The text-and-button area.
    const DibRect& GetBox() const { return box_; }
    const CNarrationDIB& GetFrame() const { return frame_; }
    const CKeldText& GetMessage() const { return message_; }
    // The frame's object; null until the dialog is up.
    CVisualObject* GetFrameObject() const { return frameObject_; }
    bool IsDragging() const { return dragX_ != -1 || dragY_ != -1; }

    // Moves the box so that its frame stands at (x, y), kept on the screen.
    void MoveTo(int x, int y);

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    // The kind's cancel answer; nothing for a kind without one.
    void OnClose() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnDestroy() override;

private:
    void Layout();
    void End(int result);
    // 1 when the press starts a drag.
    int OnLeftDown(int x, int y);

    std::string text_;
    int kind_ = 0;
    int textOffset_ = 0;
    std::array<std::string, kButtonCount> buttonTexts_;
    std::array<const char*, kButtonCount> itemTexts_{};
    std::array<LayoutItem, kButtonCount> items_{};
    LayoutRecord record_;
    std::array<CKeldTextBtn, kButtonCount> buttons_;
    CKeldText message_;
    DibRect box_{0, 0, 0, 0};
    CNarrationDIB frame_;
    CVisualObject* frameObject_ = nullptr;
    int dragX_ = -1;
    int dragY_ = -1;
};
