#pragma once
// CStartupDlg: the base of the front end's full-screen dialogs. Over the
// game dialog base it adds the help and close system buttons, the
// explanation line at the bottom, an optional title plate with a title,
// a 50 ms frame clock, and the link to the start-up view behind it, which
// keeps moving while the dialog runs modally. The dialogs move the view's
// figures through IStartupFigures; a view without figures ignores them.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/sprite.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text.h"

class CKeldView;

// What the start-up dialogs ask of the start-up view.
class IStartupFigures {
public:
    virtual ~IStartupFigures() = default;
    // Modes 0-8 place the figures; any other mode hides them all.
    virtual void SetFigureMode(int mode) = 0;
    // Shows the extra figure when set, hides it when clear.
    virtual void SetExtraFigure(int flag) = 0;
};

class CStartupDlg : public CKeldDlg {
public:
    static constexpr int kHelpId = 1070;
    static constexpr int kCloseId = 1071;
    static constexpr std::int32_t kDefaultExplanation = 7956;
    static constexpr std::int32_t kTitlePlatePicture = 3622;
    static constexpr std::uint32_t kFramePeriodMs = 50;
    static constexpr int kExplanationLayer = 12;
    static constexpr int kTitlePlateLayer = 2;
    static constexpr int kTitleTextLayer = 4;

    // |behindView| 1: the dialog lies over the start-up view, which it
    // keeps ticking. The view is looked up here, once.
    CStartupDlg(LayoutRecord* record, int behindView);
    ~CStartupDlg() override;

    // The message's text on the explanation line, enabled or not; nothing
    // when the id and the flag are those shown last.
    void SetExplanation(std::int32_t messageId, int flag);

    // Whether the id and flag are those shown last; a deriver that writes
    // the line itself records what it showed under an id of its own.
    bool IsExplanationShown(std::int32_t messageId, int flag) const {
        return messageId == shownExplanation_ && flag == shownFlag_;
    }
    void SetExplanationState(std::int32_t messageId, int flag) {
        shownExplanation_ = messageId;
        shownFlag_ = flag;
    }

    int GetResult() const { return result_; }
    void SetResult(int result) { result_ = result; }
    // Before initialisation.
    void SetDefaultExplanation(std::int32_t messageId) { defaultExplanation_ = messageId; }
    void SetTitleFlag(int flag) { titleFlag_ = flag; }
    void SetTitleText(std::string_view text) { titleText_ = text; }
    int GetBehindView() const { return behindView_; }
    CKeldView* GetStartupView() const { return startupView_; }
    // The start-up view's figures; nothing over any other view.
    void SetFigureMode(int mode);
    void SetExtraFigure(int flag);
    // However a screen ended, the view behind keeps none of its figures.
    void HideFigures();

    CKeldExplanationItem& GetExplanation() { return explanation_; }
    CVisualObject* GetExplanationObject() const { return explanationObject_; }
    const CKeldText& GetTitle() const { return title_; }
    CKeldSysBtn& GetSysButton(int id) { return id == kHelpId ? help_ : close_; }

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    // The view behind first, then the dialog's own frame.
    void OnFrame() override;

protected:
    // The id of the item under the pointer of a mouse message, -1 for none.
    int ItemIdAt(platform::LPARAM lParam);
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    // Before the close button ends the dialog.
    virtual void OnCloseButton() {}

private:
    CKeldView* startupView_ = nullptr;
    CKeldSysBtn help_;
    CKeldSysBtn close_;
    int result_ = -1;
    CKeldExplanationItem explanation_;
    CVisualObject* explanationObject_ = nullptr;
    std::int32_t defaultExplanation_ = kDefaultExplanation;
    std::int32_t shownExplanation_ = -1;
    int shownFlag_ = -1;
    int titleFlag_ = 1;
    int behindView_ = 0;
    std::string titleText_;
    CSprite titlePlate_;
    CKeldText title_;
    DialogItemLink sysButtonItems_[2];
};
