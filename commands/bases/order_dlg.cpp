/*
 * Gives the command dialogs their common frame: title, execute, cancel, close and help buttons, a
 * tool tip and an explanation line at the bottom of the screen. Layout registers the frame's
 * items, GetItemObject names the member control behind each id, and CreateControl sizes and fills
 * that control by its layout type. While the dialog runs, mouse moves go through ExplainAt to
 * ShowExplanation, which redraws the line only for a new id. Execute and cancel end in OnOK and
 * OnCancel, whose closing_ flag stops the explanation updates of OnIdle.
 */
#include "commands/bases/order_dlg.h"

#include <cstdio>
#include <string>

#include "commands/bases/commands_shared.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "framework/vo_window.h"
#include "game/messages/message_engine.h"
#include "game/world/records/fixed_texts.h"
#include "platform/window/messages.h"
#include "ui/text/keld_plate_ctrl.h"
#include "ui/text/keld_plate_text.h"

namespace {

constexpr std::uint32_t kPlateColour = 0x80808000u;
constexpr int kExecuteOutlineColours[8] = {0, 12, 12, 12, 0, 7, 0, 7};
constexpr int kPartsButtonOutlineColours[8] = {0, 11, 11, 11, 0, 7, 0, 7};
constexpr int kTitleColour = 6;
constexpr int kTitleOutline = 9;
constexpr int kTitleStyle = 2;
constexpr int kOrderButtonHeight = 48;
constexpr int kSysButtonHeight = 32;
constexpr int kOrderToolTipLayer = 64;
constexpr int kEnabledColour = 7;
constexpr int kDisabledColour = 2;

// A button's size from its caption: 12 pixels a byte and 32 more.
int ButtonWidth(const char* caption) {
    return TextLength(caption) * 12 + 32;
}

bool IsTextButtonType(int type) {
    // The second range needs the parts, execute and cancel button types to be numbered in that
    // order with no foreign type between them; ExplainAt looks for a button's explanation only on
    // the types accepted here.
    return (type >= 0 && type <= 2) ||
           (type >= COrderDlg::kTypePartsButton && type <= COrderDlg::kTypeCancelButton);
}

}  // namespace

// The shown and the base explanation start out equal, so nothing is redrawn until some other id is
// asked for.
COrderDlg::COrderDlg(LayoutRecord* record, int, int commandCode, int explanationId, int flag)
    : CKeldDlg(record, -1, flag),
      commandCode_(commandCode),
      shownExplanationId_(explanationId),
      baseExplanationId_(explanationId) {}

COrderDlg::~COrderDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// ---- The framework's hooks -------------------------------------------------------------

int COrderDlg::CreateItems() {
    return OnInitDialog();
}

CDIB* COrderDlg::GetItemImage(int id) {
    return GetItemObject(id);
}

int COrderDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    return CreateControl(control, item);
}

void COrderDlg::OnClose() {
    OnCancel();
}

void COrderDlg::OnIdle() {
    // Once OnOK or OnCancel has run, the explanations are left alone, while the base's idle work
    // still goes on.
    if (closing_ == 0) {
        UpdateExplanations();
    }
    CKeldDlg::OnIdle();
}

int COrderDlg::QueryText(std::string* text, int) {
    text->clear();
    return 1;
}

void COrderDlg::ShowToolTip(std::string_view text, int show) {
    // A text appears only while SetToolTipAnchor has named a control; with the anchor at -1, or
    // with show 0, the call empties the tip instead.
    if (show != 0 && toolTipControl_ != -1) {
        toolTip_.SetText(text);
        if (toolTipObject_ != nullptr) {
            UpdateGuard guard(this);
            toolTipObject_->SetPosition(toolTipPoint_.x, toolTipPoint_.y);
        }
        return;
    }
    toolTip_.SetText({});
    if (toolTipObject_ != nullptr) {
        UpdateGuard guard(this);
        toolTipObject_->Invalidate();
    }
}

// ---- The order dialog's slots ----------------------------------------------------------

int COrderDlg::OnInitDialog() {
    // The qualified name reaches the base's version. A plain CreateItems would call this class's
    // own hook, which calls OnInitDialog again without end.
    CKeldDlg::CreateItems();
    const DibRect& rect = GetDialogRect();
    // Layout works out the title item's width by the same formula, 8 pixels a byte and 32 more, so
    // the two must change together. A name of 4 bytes gives 64.
    const int titleLength = static_cast<int>(GetCommandName().size()) * 8 + 32;
    // This equals the two button widths of Layout and the gap of 8 between them. With captions of
    // 4 bytes each it is (4 + 4 + 6) * 12 = 168, the same as 80 + 80 + 8.
    const int buttonLength = (TextLength(FixedTextOf(FixedTextId::kAbort)) +
                              TextLength(FixedTextOf(FixedTextId::kExecute)) + 6) *
                             12;
    frame_.Create(rect.right - rect.left, rect.bottom - rect.top, titleLength, buttonLength, 0);
    AddVisualObject(&frame_, rect.left, rect.top, 0, 0);
    toolTip_.SetText({});
    toolTipObject_ = AddVisualObject(&toolTip_, 0, 0, kOrderToolTipLayer, 0);
    title_.SetTextColor(kTitleColour);
    title_.SetShadowColor(-1);
    title_.SetOutlineColor(kTitleOutline);
    title_.SetUnderline(false);
    // Execute and cancel share all but the outline colours. They are dressed here because the
    // execute and cancel types in CreateControl set only caption, size and frame.
    const auto dress = [](CKeldTextPartsBtn& button, const int(&outline)[8]) {
        button.CopyTextColours(kButtonTextColours);
        button.SetAllShadowColours(-1);
        button.CopyOutlineColours(outline);
        button.SetDrawFlags(kButtonDrawFlags);
    };
    dress(execute_, kExecuteOutlineColours);
    dress(cancel_, kCancelOutlineColours);
    return 1;
}

// The pointers lead to members, so the dialog keeps ownership. A derived dialog adds its own ids
// in an override and has to pass the frame's ids on to this one.
CDIB* COrderDlg::GetItemObject(int id) {
    switch (id) {
        case kTitleId:
            return &title_;
        case kExecuteId:
            return &execute_;
        case kCancelId:
            return &cancel_;
        case kHelpId:
            return &help_;
        case kCloseId:
            return &close_;
        case kExplanationId:
            return &explanation_;
        default:
            return nullptr;
    }
}

// Each case checks that the control really is of the class its layout type calls for and returns 0
// when it is not. Types without a case, and text buttons or titles with an id that is not the
// frame's, leave the switch and go to the base.
int COrderDlg::CreateControl(CDIB* control, DialogItem* item) {
    const int type = LayoutItemType(*item);
    const int w = LayoutItemWidth(*item);
    const int h = LayoutItemHeight(*item);
    const std::string_view text = OrderItemText(item);
    switch (type) {
        case kTypeTextButton: {
            if (item->id != kExecuteId && item->id != kCancelId) {
                break;
            }
            auto* button = dynamic_cast<CKeldTextBtn*>(control);
            if (button == nullptr) {
                return 0;
            }
            button->Create(text, w, h, item->id == kExecuteId ? 4 : 2, 0, kButtonFill);
            return 1;
        }
        case kTypeTitle: {
            if (item->id != kTitleId) {
                break;
            }
            auto* title = dynamic_cast<CKeldText*>(control);
            if (title == nullptr) {
                return 0;
            }
            // The text is laid out at a width taken from its own length, not from the item: 4
            // bytes give 56 pixels, whatever w says.
            const int width = static_cast<int>(text.size()) * 12 + 8;
            title->LayoutText(text, width, kTitleHeight, kTitleColour, 0, CKeldText::kCentre);
            title->SetStyle(kTitleStyle);
            return 1;
        }
        case kTypePlate: {
            auto* plate = dynamic_cast<CKeldPlateCtrl*>(control);
            if (plate == nullptr) {
                return 0;
            }
            plate->Create(w, h, CKeldPlateCtrl::kRaised, kPlateColour, -1);
            return 1;
        }
        case kTypeExplanation: {
            auto* line = dynamic_cast<CKeldExplanationItem*>(control);
            if (line == nullptr) {
                return 0;
            }
            line->SetText(ExplanationText(baseExplanationId_));
            // Text, id and colour are set together, since ShowExplanation trusts the recorded id
            // to tell whether the line already shows what is asked for.
            shownExplanationId_ = baseExplanationId_;
            explanationColour_ = kEnabledColour;
            return 1;
        }
        case kTypePartsButton: {
            auto* button = dynamic_cast<CKeldTextPartsBtn*>(control);
            if (button == nullptr) {
                return 0;
            }
            button->Create(text, w, h, -1, 0);
            button->SetFrame(0);
            button->CopyTextColours(kButtonTextColours);
            button->SetAllShadowColours(-1);
            button->CopyOutlineColours(kPartsButtonOutlineColours);
            button->BuildPicture();
            return 1;
        }
        case kTypeExecuteButton:
        case kTypeCancelButton: {
            // The base's parts buttons, with the frame's own captions.
            auto* button = dynamic_cast<CKeldTextPartsBtn*>(control);
            if (button == nullptr) {
                return 0;
            }
            // The last argument is the type's distance from kTypePartsButton, where the plain
            // parts button passes 0, so the order of these type constants matters here too.
            button->Create(text, w, h, -1, type - kTypePartsButton);
            button->SetFrame(0);
            return 1;
        }
        case kTypeCentredText:
        case kTypeCentredTextAlt: {
            auto* caption = dynamic_cast<CKeldCaptionPlateText*>(control);
            if (caption == nullptr) {
                return 0;
            }
            caption->Create(text, w, h, -1, type - kTypeCentredText);
            // The caption stands in the middle of its plate.
            caption->SetText(text, CKeldText::kCentre);
            return 1;
        }
        case kTypePlateText:
        case kTypePlateTextAlt: {
            auto* plate = dynamic_cast<CKeldBasePlateText*>(control);
            if (plate == nullptr) {
                return 0;
            }
            // The last argument is 1 for kTypePlateText and grows with the type's distance from
            // it.
            plate->Create(text, w, h, 7, CKeldText::kCentre, type - kTypePlateText + 1);
            return 1;
        }
        case kTypeSeparator: {
            auto* separator = dynamic_cast<COrderDlgSeparator*>(control);
            if (separator == nullptr) {
                return 0;
            }
            separator->SetWidth(w);
            return 1;
        }
        case kTypeCGButton:
        case kTypeCGButtonWide: {
            auto* button = dynamic_cast<COrderDlgCGButton*>(control);
            if (button == nullptr) {
                return 0;
            }
            button->SetPicture(type == kTypeCGButton ? COrderDlgCGButton::kPictureNarrow
                                                     : COrderDlgCGButton::kPictureWide);
            return 1;
        }
        case kTypeToggleButton: {
            auto* button = dynamic_cast<COrderDlgToggleButton*>(control);
            if (button == nullptr) {
                return 0;
            }
            button->Build();
            return 1;
        }
        default:
            break;
    }
    // The base handles whatever was not returned above. The call is qualified because this class's
    // CreateItemControl would lead straight back here.
    return CKeldDlg::CreateItemControl(control, item);
}

void COrderDlg::OnOK() {
    CKeldDlg::OnOK();
    // The flag goes up only after the base has done its part, and from then on OnIdle asks for no
    // more explanations.
    closing_ = 1;
}

void COrderDlg::OnCancel() {
    // OnClose of this class calls OnCancel, so the base must be named here or the two would call
    // each other for ever.
    CKeldDlg::OnClose();
    closing_ = 1;
}

void COrderDlg::Layout() {
    const DibRect& rect = GetDialogRect();
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const DialogButtonOffset inset = GetDialogButtonOffset(IsSmallDialogFrame(w, h));
    const char* execute = FixedTextOf(FixedTextId::kExecute);
    const char* abort = FixedTextOf(FixedTextId::kAbort);
    const int titleWidth = static_cast<int>(GetCommandName().size()) * 8 + 32;
    const int cancelWidth = ButtonWidth(abort);
    // The buttons are placed from the right edge: at a width of 464 and captions of 4 bytes,
    // cancel starts at 464 - 80 = 384 and execute at 384 - 80 - 8 = 296, both moved by inset.x.
    const int cancelX = w - cancelWidth + inset.x;
    const int cancelY = h + inset.y;
    const int executeWidth = ButtonWidth(execute);
    // Positions count from the dialog's corner, so the title at -60 stands above the frame. The
    // places in the array are fixed: OrderItemText finds the captions by the addresses of entries
    // 0, 1 and 2.
    frameItems_[0].item = MakeLayoutItem(0, kTypeTitle, 0, kTitleId, 16, -60,
                                         static_cast<std::uint16_t>(titleWidth), kTitleHeight);
    frameItems_[1].item =
        MakeLayoutItem(kItemButton, kTypeExecuteButton, 0, kExecuteId, cancelX - executeWidth - 8,
                       cancelY, static_cast<std::uint16_t>(executeWidth), kOrderButtonHeight);
    frameItems_[2].item =
        MakeLayoutItem(kItemButton, kTypeCancelButton, 0, kCancelId, cancelX, cancelY,
                       static_cast<std::uint16_t>(cancelWidth), kOrderButtonHeight);
    // A system button's width field holds its picture.
    frameItems_[3].item =
        MakeLayoutItem(0, kTypeSysBtn, 0, kCloseId, w - 8, -36, kClosePicture, kSysButtonHeight);
    frameItems_[4].item =
        MakeLayoutItem(0, kTypeSysBtn, 0, kHelpId, w - 40, -56, kHelpPicture, kSysButtonHeight);
    for (DialogItemLink& link : frameItems_) {
        AddItemTemplate(&link);
    }
    AddExplanationItem();
}

int COrderDlg::RunNumberEntry(const NumberEntryRequest& request, int* out) {
    CCalcDlg entry(request.minimum, request.maximum, request.initial, request.look,
                   request.noCancel, request.caption, request.row1, request.row2, request.row3);
    // Any result but 1 leaves *out as it was, so the caller may keep its old amount there.
    if (entry.DoModal() != 1) {
        return 0;
    }
    *out = entry.GetValue();
    return 1;
}

void COrderDlg::ShowExplanation(int id, bool enabled) {
    // -1 asks for the base explanation, whichever id that is at the moment.
    if (id == -1) {
        id = baseExplanationId_;
    }
    // Only the id is compared, which keeps mouse moves over one control from redrawing the line. A
    // button that wants a bright and a dim text therefore needs two different ids.
    if (id == shownExplanationId_) {
        return;
    }
    // The base explanation is bright even when the caller passes false; other ids are dimmed for
    // an unusable control.
    const bool bright = enabled || id == baseExplanationId_;
    explanation_.SetTextColoured(ExplanationText(id), bright ? 1 : 0);
    explanationColour_ = bright ? kEnabledColour : kDisabledColour;
    shownExplanationId_ = id;
    if (CVisualObject* line = GetItemVisual(kExplanationId)) {
        UpdateGuard guard(this);
        line->Invalidate();
    }
}

void COrderDlg::SetBaseExplanation(int id) {
    // The new base is stored first and then shown at once, even with the mouse over a button; the
    // next mouse move lets ExplainAt choose again.
    baseExplanationId_ = id;
    ShowExplanation(id, true);
}

void COrderDlg::SetToolTipAnchor(int id, const CIntPoint& point) {
    // This only records the anchor. The tip moves to the point when ShowToolTip next runs with a
    // text to show.
    toolTipControl_ = id;
    toolTipPoint_ = point;
}

std::string_view COrderDlg::GetCommandName() const {
    // The leading colons pick the free function, which the member of the same name hides. A null
    // name becomes an empty view, so the title width falls to 32 and no caller has to test for
    // null.
    const char* name = ::GetCommandName(commandCode_);
    return name != nullptr ? std::string_view(name) : std::string_view();
}

// ---- Messages --------------------------------------------------------------------------

platform::LRESULT COrderDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    // The low word carries the control's id. Ids that are not the frame's go to the base, so a
    // derived dialog must pass on what it does not handle itself.
    switch (static_cast<int>(platform::LowWord(wParam))) {
        case kExecuteId:
            OnOK();
            return 1;
        case kCancelId:
        case kCloseId:
            OnCancel();
            return 1;
        case kHelpId:
            ShowHelp();
            return 1;
        default:
            return CKeldDlg::OnCommand(wParam, lParam);
    }
}

platform::LRESULT COrderDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
    switch (message) {
        case platform::WM_MOUSEMOVE:
            // The explanation is brought up to date before the base sees the move. None of these
            // cases swallows its message; all of them reach CKeldDlg below.
            ExplainAt(platform::LParamX(lParam), platform::LParamY(lParam));
            break;
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONUP:
            HideToolTip();
            break;
        default:
            break;
    }
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

void COrderDlg::AddExplanationItem() {
    // Item positions count from the dialog's corner, so a place on the screen is reached by taking
    // that corner off: a dialog at (280, 208) gives x = -280 and y = kExplanationTop - 208.
    const DibRect& rect = GetDialogRect();
    // The line spans the bottom of the screen, wherever the dialog stands.
    explanationItem_.item = MakeLayoutItem(0, kTypeExplanation, 0, kExplanationId, -rect.left,
                                           kExplanationTop - rect.top, CKeldExplanationItem::kWidth,
                                           CKeldExplanationItem::kHeight);
    AddItemTemplate(&explanationItem_);
}

std::string_view COrderDlg::OrderItemText(const DialogItem* item) const {
    // Items are told apart by address, not by id, so this works only for pointers into frameItems_
    // itself; a copy of an item would get the text of ItemText.
    if (item == &frameItems_[0].item) {
        return GetCommandName();
    }
    if (item == &frameItems_[1].item) {
        return FixedTextOf(FixedTextId::kExecute);
    }
    if (item == &frameItems_[2].item) {
        return FixedTextOf(FixedTextId::kAbort);
    }
    return ItemText(item);
}

void COrderDlg::ExplainAt(int x, int y) {
    // The base explanation is the answer unless a control below replaces it, so moving off a
    // button brings the line back to it.
    int id = baseExplanationId_;
    bool enabled = true;
    CVisualObjectList* list = GetVisualObjectList();
    CVisualObject* object =
        list != nullptr ? list->HitTest(x + GetViewRect().left, y + GetViewRect().top) : nullptr;
    if (const DialogItem* item = ItemOfObject(object)) {
        const int type = LayoutItemType(*item);
        if (IsTextButtonType(type)) {
            if (auto* button = dynamic_cast<CKeldTextBtn*>(object->GetSprite())) {
                // The button takes its object's state at the next draw;
                // the explanation follows that state now.
                button->SetState(item->state);
                id = button->GetExplanationId();
                // The usable state is read for text buttons only. A toggle button leaves it true,
                // so its explanation is bright.
                enabled = IsItemEnabled(item->id) != 0;
            }
        } else if (type == kTypeToggleButton) {
            if (const auto* toggle =
                    dynamic_cast<const COrderDlgToggleButton*>(object->GetSprite())) {
                id = toggle->GetExplanationId();
            }
        }
    }
    ShowExplanation(id, enabled);
}

void COrderDlg::HideToolTip() {
    // With neither an anchor nor a text there is nothing to hide, and a click costs no redraw.
    if (toolTipControl_ == -1 && toolTip_.GetText().empty()) {
        return;
    }
    // Dropping the anchor keeps ShowToolTip from bringing the tip back until SetToolTipAnchor
    // names a control again.
    toolTipControl_ = -1;
    toolTip_.SetText({});
    if (toolTipObject_ != nullptr) {
        UpdateGuard guard(this);
        toolTipObject_->Invalidate();
    }
}

std::string COrderDlg::ExplanationText(int id) const {
    // Id 0 is no message: it stands for a text made from the command's name.
    if (id != 0) {
        return FormatMessageText(static_cast<std::uint32_t>(id));
    }
    // The %s of the format needs a terminated string, which a string_view does not promise, hence
    // the copy.
    const std::string name(GetCommandName());
    const char* format = FixedTextOf(FixedTextId::kListNoPrompt);
    // The first call writes nothing and returns the length without the terminator. A result of 20
    // gives a buffer of 21 for the second call, and the resize then takes the final zero off
    // again.
    const int size = std::snprintf(nullptr, 0, format, name.c_str());
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, name.c_str());
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// ---- Guards ------------------------------------------------------------------------------

UpdateGuard::UpdateGuard(CVOWindow* window) : window_(window) {
    // A null window makes the guard do nothing. Otherwise the whole window is marked for redrawing
    // inside the update, and the destructor ends that update on every way out of the scope.
    if (window_ != nullptr) {
        window_->BeginUpdate();
        window_->InvalidateAll();
    }
}

UpdateGuard::~UpdateGuard() {
    if (window_ != nullptr) {
        window_->EndUpdate();
    }
}

DlgRefreshGuard::~DlgRefreshGuard() {
    // The refresh comes at the end of the guard's scope, after the changes made in it and on early
    // returns too, so the dialog must outlive the guard.
    if (dialog_ != nullptr) {
        dialog_->Refresh(1);
    }
}
