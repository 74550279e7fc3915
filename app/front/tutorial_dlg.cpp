/*
 * Runs the tutorial chooser: CreateItems prepares a title, description and still picture for each
 * tutorial, and three visual objects show one set at a time. Pointer moves and focus changes both
 * end in ShowTutorialOf, which swaps the sprites behind those objects and records the index in
 * current_. Commands store a result and end the modal loop, and RunTutorialDlg reads that result
 * afterwards. The pictures are members of the dialog, so they last as long as the objects that
 * point at them are in use.
 */
#include "app/front/tutorial_dlg.h"

#include <string>

#include "app/front/front_end_layouts.h"
#include "app/front/front_end_looks.h"
#include "framework/mem_dib.h"
#include "framework/text_measure.h"
#include "game/messages/message_engine.h"
#include "ui/text/keld_text.h"

namespace {

constexpr int kTutorialButtonWidths[CTutorialDlg::kTutorialCount] = {488, 472, 472, 472, 472, 480};

// Both statics are built on the first call and live until the program ends, so the pointer given
// to the base constructor stays valid for every dialog. The six tutorial rows are 42 pixels apart,
// from 180 down to 390.
LayoutRecord& TutorialLayout() {
    static LayoutItem items[] = {
        MakeLayoutItem(kButtonFlags, 0, 0, 1000, 0, 180, kTutorialButtonWidths[0], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1001, 0, 222, kTutorialButtonWidths[1], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1002, 0, 264, kTutorialButtonWidths[2], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1003, 0, 306, kTutorialButtonWidths[3], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1004, 0, 348, kTutorialButtonWidths[4], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, 1005, 0, 390, kTutorialButtonWidths[5], kButtonHeight),
        MakeLayoutItem(kButtonFlags, 0, 0, CTutorialDlg::kBackId, 856, 672, 104, 56),
    };
    static LayoutRecord record = FullScreenLayout(CTutorialDlg::kLayoutId, CKeldDlg::kStylePopup,
                                                  items, FrontEndCaptions(CTutorialDlg::kLayoutId));
    return record;
}

// Where the current tutorial's pictures stand, and on which layers.
constexpr int kTutorialDescriptionX = 458;
constexpr int kTutorialDescriptionY = 131;
constexpr int kTutorialDescriptionLayer = 9;
constexpr int kStillX = 602;
constexpr int kStillY = 478;
constexpr int kStillLayer = 11;

constexpr int kButtonTextColour = 22;
// The buttons' caption stands 100 pixels into the picture, and does not
// move when pressed.
constexpr int kButtonCaptionX = 100;

}  // namespace

CTutorialDlg::CTutorialDlg() : CStartupDlg(&TutorialLayout(), 1) {}

CTutorialDlg::~CTutorialDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Any id other than the back button's must be 1000 to 1005; at() throws for the rest, since an id
// below 1000 turns into a huge index.
CKeldTextBtn& CTutorialDlg::GetButton(int id) {
    return id == kBackId ? back_ : buttons_.at(static_cast<std::size_t>(id - kFirstTutorialId));
}

CDIB* CTutorialDlg::GetItemImage(int id) {
    if (id >= kFirstTutorialId && id < kFirstTutorialId + kTutorialCount) {
        return &buttons_[Index(id - kFirstTutorialId)];
    }
    if (id == kBackId) {
        return &back_;
    }
    return CStartupDlg::GetItemImage(id);
}

int CTutorialDlg::CreateItems() {
    // The title and default explanation are set before the base creates its items, because they
    // are to be in place before initialisation.
    SetTitleText(FormatMessageText(static_cast<std::uint32_t>(kTitleMessage)));
    SetDefaultExplanation(kExplanationMessage);
    CStartupDlg::CreateItems();

    for (int i = 0; i < kTutorialCount; ++i) {
        const std::size_t n = Index(i);
        // Messages come in pairs: tutorial 2 has its title in 64 and its description in 65.
        const auto titleId = static_cast<std::uint32_t>(kFirstTutorialMessage + 2 * i);
        const std::string title = FormatMessageText(titleId);
        const std::string description = FormatMessageText(titleId + 1);

        CKeldText titleText;
        // The width follows the byte count, so a title of 10 bytes gets a picture 120 pixels wide.
        const int titleWidth = kTitleByteWidth * static_cast<int>(title.size());
        titleText.LayoutText(title, titleWidth, kTitleHeight, kTitleColour, 0, CKeldText::kCentre);
        titleText.SetOutlineColor(kTitleOutline);
        MakeTextPicture(titles_[n], titleText, titleWidth, kTitleHeight);

        CKeldText descriptionText;
        const int lines = CountTextLines(description);
        // The picture is sized to the text: a longest line of 30 and 5 lines give 240 by 100
        // pixels.
        const int descriptionWidth = kDescriptionByteWidth * GetTextWidthChars(description, true);
        const int descriptionHeight = kDescriptionLineHeight * lines;
        descriptionText.SetLineSpacing(kDescriptionLineSpacing);
        descriptionText.LayoutTextPlain(description, descriptionWidth, descriptionHeight,
                                        kDescriptionColour, 1, CKeldText::kCentre);
        // The text objects last only for this pass of the loop, so what the dialog shows later is
        // the picture kept in the member array.
        MakeTextPicture(descriptions_[n], descriptionText, descriptionWidth, descriptionHeight);

        stills_[n].SetImage(kFirstStill + i);

        CKeldTextBtn& button = buttons_[n];
        button.SetImage(kFirstButtonPicture + i);
        button.SetText(title, kButtonTextColour, 0, kButtonFill);
        SetStartupColours(button);
        button.SetDownShift(0, 0);
        button.SetCaptionPosition(kButtonCaptionX, CKeldTextBtn::kCentredCaption);
    }
    back_.SetImage(kBackPicture);
    SetStartupColours(back_);

    panel_.SetImage(kPanelPicture);
    AddVisualObject(&panel_, 512, 96, 1, 0);
    stillFrame_.SetImage(kStillFramePicture);
    // The frame lies on layer 10, just below the still on layer 11.
    AddVisualObject(&stillFrame_, 552, 432, 10, 0);

    // Must match the index 0 pictures added below, since ShowTutorialOf skips the tutorial that
    // current_ names.
    current_ = 0;
    titleObject_ = AddVisualObject(&titles_[0], kTitleX, kTitleY, kTitleLayer, 0);
    descriptionObject_ = AddVisualObject(&descriptions_[0], kTutorialDescriptionX,
                                         kTutorialDescriptionY, kTutorialDescriptionLayer, 0);
    stillObject_ = AddVisualObject(&stills_[0], kStillX, kStillY, kStillLayer, 0);

    // Stays on for the whole run; RunTutorialDlg clears it once the modal loop has ended.
    SetExtraFigure(1);
    return 1;
}

// Other ids leave the pictures alone: the back button, 1006, gives index 6 and returns. The check
// stands before BeginUpdate, so an early return leaves no update open.
void CTutorialDlg::ShowTutorialOf(int id) {
    const int index = id - kFirstTutorialId;
    if (index < 0 || index >= kTutorialCount || index == current_) {
        return;
    }
    BeginUpdate();
    const std::size_t n = Index(index);
    // The three objects change inside one update bracket, so title, description and still switch
    // together.
    for (auto [object, sprite] : {std::pair<CVisualObject*, CDIB*>{titleObject_, &titles_[n]},
                                  {descriptionObject_, &descriptions_[n]},
                                  {stillObject_, &stills_[n]}}) {
        // The object pointers are null until CreateItems has added them.
        if (object != nullptr) {
            // The old picture's place and the new one's.
            object->Invalidate();
            object->SetSprite(sprite);
        }
    }
    current_ = index;
    EndUpdate();
}

// The keyboard's way to the same switch; the base handles the focus change first.
void CTutorialDlg::FocusItemEnter() {
    CStartupDlg::FocusItemEnter();
    ShowTutorialOf(GetFocusItemId());
}

// The base sees every message first and its result is returned unchanged; the picture switch is
// only an addition to a mouse move.
platform::LRESULT CTutorialDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    if (message == platform::WM_MOUSEMOVE) {
        // The list is searched in its own coordinates, so the view's origin is added: a message x
        // of 30 with the view's left at 100 looks at 130.
        const int x = platform::LParamX(lParam) + GetViewRect().left;
        const int y = platform::LParamY(lParam) + GetViewRect().top;
        // With no item under the pointer nothing is called, and the last tutorial stays on show.
        if (const DialogItem* item = ItemOfObject(GetVisualObjectList()->HitTest(x, y))) {
            ShowTutorialOf(item->id);
        }
    }
    return result;
}

// Button 1003 stores result 3 and ends the dialog. Ids that are neither a tutorial's nor the back
// button's go on to the base, which has the help and close buttons.
platform::LRESULT CTutorialDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id >= kFirstTutorialId && id < kFirstTutorialId + kTutorialCount) {
        SetResult(id - kFirstTutorialId);
        CKeldDlg::OnOK();
        return 1;
    }
    if (id == kBackId) {
        OnClose();
        return 1;
    }
    return CStartupDlg::OnCommand(wParam, lParam);
}

// Shared by the back button and a cancel, so both end with 6. The result is stored before OnOK
// ends the run.
void CTutorialDlg::OnClose() {
    SetResult(kBackResult);
    CKeldDlg::OnOK();
}

int RunTutorialDlg() {
    CTutorialDlg dialog;
    // The return value of DoModal is not used: the outcome is the stored result, which starts at
    // -1 and keeps that value if no handler sets another.
    dialog.DoModal();
    // However the chooser ended, the view behind loses its extra figure.
    dialog.SetExtraFigure(0);
    return dialog.GetResult();
}
