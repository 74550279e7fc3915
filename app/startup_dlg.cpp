/*
 * Provides the common frame of the start-up dialogs: help and close buttons, an explanation line,
 * an optional title and access to the figures of the view behind. The constructor finds that view
 * and places the buttons; CreateItems then builds the texts from what the derived dialog has set.
 * While the dialog runs, OnFrame passes its ticks on to the view, and commands not handled here go
 * to CKeldDlg.
 */
#include "app/startup_dlg.h"

#include "framework/visual_object.h"
#include "game/flow/game_document.h"
#include "game/flow/process.h"
#include "game/messages/message_engine.h"
#include "ui/keld_view.h"

namespace {

struct SysButtonPlace {
    int x;
    int y;
    std::uint16_t picture;
};

// Help, then close; over the start-up view, else over a screen of its own.
constexpr SysButtonPlace kOverView[2] = {{920, 8, 3623}, {968, 8, 3624}};
constexpr SysButtonPlace kOwnScreen[2] = {{945, 5, 252}, {981, 22, 251}};

constexpr int kExplanationX = 0;
constexpr int kExplanationYOverView = 731;
constexpr int kExplanationY = 735;
constexpr int kStartupTitleX = 48;
constexpr int kStartupTitleY = 16;
constexpr int kStartupTitleColour = 7;
constexpr int kStartupTitleOutline = 8;

// Gives null without an active document, and also when the first pane holds some other kind of
// view.
CKeldView* FindStartupView() {
    IGameDocument* document = GetActiveGameDocument();
    return document != nullptr ? dynamic_cast<CKeldView*>(document->GetViewById(kFirstPaneViewId))
                               : nullptr;
}

std::string ExplanationText(std::int32_t id) {
    return FormatMessageText(static_cast<std::uint32_t>(id));
}

}  // namespace

CStartupDlg::CStartupDlg(LayoutRecord* record, int behindView)
    : CKeldDlg(record, 0), startupView_(FindStartupView()), behindView_(behindView) {
    // Only a behindView of exactly 1 selects the places over the view, while OnFrame accepts any
    // value but 0. For 1, help stands at (920, 8) with picture 3623.
    const SysButtonPlace* places = behindView == 1 ? kOverView : kOwnScreen;
    const int ids[2] = {kHelpId, kCloseId};
    for (int i = 0; i < 2; ++i) {
        // A system button's width field holds its picture.
        sysButtonItems_[i].item = MakeLayoutItem(0, kTypeSysBtn, 0, ids[i], places[i].x,
                                                 places[i].y, places[i].picture, 0);
        AddItemTemplate(&sysButtonItems_[i]);
    }
}

CStartupDlg::~CStartupDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CStartupDlg::GetItemImage(int id) {
    switch (id) {
        case kHelpId:
            return &help_;
        case kCloseId:
            return &close_;
        default:
            // Null tells a derived class nothing matched; its own buttons are looked up before it
            // calls this.
            return nullptr;
    }
}

int CStartupDlg::CreateItems() {
    CKeldDlg::CreateItems();
    // The default replaces any explanation set earlier. Recording it as shown, with flag 1, lets
    // SetExplanation skip a first request for the same text.
    explanation_.SetText(ExplanationText(defaultExplanation_));
    shownExplanation_ = defaultExplanation_;
    shownFlag_ = 1;
    explanationObject_ = AddVisualObject(&explanation_, kExplanationX,
                                         behindView_ == 1 ? kExplanationYOverView : kExplanationY,
                                         kExplanationLayer, 0);
    // The plate and the title text go together; without the flag neither is added.
    if (titleFlag_ != 0) {
        titlePlate_.SetImage(kTitlePlatePicture);
        AddVisualObject(&titlePlate_, 0, 0, kTitlePlateLayer, 0);
        title_.InitText(titleText_, kStartupTitleColour, 0, 0, 0);
        title_.SetOutlineColor(kStartupTitleOutline);
        AddVisualObject(&title_, kStartupTitleX, kStartupTitleY, kTitleTextLayer, 0);
    }
    SetFramePeriod(kFramePeriodMs);
    return 1;
}

void CStartupDlg::SetExplanation(std::int32_t messageId, int flag) {
    // Repeated calls with the same message and flag cost no formatting or redraw. A change of flag
    // alone still recolours the text.
    if (messageId == shownExplanation_ && flag == shownFlag_) {
        return;
    }
    shownExplanation_ = messageId;
    shownFlag_ = flag;
    explanation_.SetTextColoured(ExplanationText(messageId), flag);
    // Before CreateItems there is no object to redraw, so only the text changes.
    if (explanationObject_ != nullptr) {
        BeginUpdate();
        explanationObject_->Invalidate();
        EndUpdate();
    }
}

void CStartupDlg::SetFigureMode(int mode) {
    // The cast gives null both when there is no view and when the view has no figures, and the
    // request is then dropped.
    if (auto* figures = dynamic_cast<IStartupFigures*>(startupView_)) {
        figures->SetFigureMode(mode);
    }
}

void CStartupDlg::SetExtraFigure(int flag) {
    if (auto* figures = dynamic_cast<IStartupFigures*>(startupView_)) {
        figures->SetExtraFigure(flag);
    }
}

void CStartupDlg::HideFigures() {
    // Any mode outside 0-8 hides all nine figures.
    constexpr int kFiguresHidden = 9;
    SetFigureMode(kFiguresHidden);
    SetExtraFigure(0);
}

void CStartupDlg::OnFrame() {
    // The view gets its tick before the dialog does its own frame work.
    if (behindView_ != 0 && startupView_ != nullptr) {
        startupView_->FrameTick();
    }
    CKeldDlg::OnFrame();
}

platform::LRESULT CStartupDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(platform::LowWord(wParam))) {
        case kCloseId:
            OnCloseButton();
            // Set after OnCloseButton, so closing gives -1 even if that call stored another
            // result.
            result_ = -1;
            CKeldDlg::OnOK();
            return 1;
        case kHelpId:
            ShowHelp();
            return 1;
        default:
            return CKeldDlg::OnCommand(wParam, lParam);
    }
}

// Mouse positions are shifted by the view's corner before the hit test: with left = 100, an x of
// 20 is tested at 120. The answer is -1 where no item is hit.
int CStartupDlg::ItemIdAt(platform::LPARAM lParam) {
    const DialogItem* item =
        ItemOfObject(GetVisualObjectList()->HitTest(platform::LParamX(lParam) + GetViewRect().left,
                                                    platform::LParamY(lParam) + GetViewRect().top));
    return item != nullptr ? item->id : -1;
}
