/*
 * Gives a dialog with buttons a title, a background and a line at the bottom of the screen that
 * explains the button under the mouse. The constructor adds the line's item to the layout,
 * GetItemImage supplies its control, and CreateItemControl fills it with the default explanation.
 * From then on OnMessage hands each mouse move to ExplainItemAt, which changes the text only when
 * the explanation id changes. currentExplanationId_ holds the id now shown and starts as the
 * default, in step with the first text.
 */
#include "ui/button_select_dlg.h"

#include <string>

#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "ui/sub_command_btn.h"
#include "ui/ui_shared.h"

namespace {

constexpr int kButtonSelectTitleLayer = 4;
constexpr std::uint32_t kExplanationFlags = 0x0400;
// The id a button without an explanation of its own gives.
constexpr int kNoExplanation = -1;

// Id 0 means an empty line and never reaches the message engine. The cast would turn -1 into
// 4294967295, so kNoExplanation has to be replaced before the call.
std::string ExplanationText(int id) {
    return id != 0 ? FormatMessageText(static_cast<std::uint32_t>(id)) : std::string();
}

}  // namespace

CButtonSelectDlg::CButtonSelectDlg(std::string_view title, LayoutRecord* record,
                                   int defaultExplanationId)
    : CKeldDlg(record, 1),
      currentExplanationId_(defaultExplanationId),
      defaultExplanationId_(defaultExplanationId) {
    title_.Create(title);
    const int left = record != nullptr ? record->left : 0;
    const int top = record != nullptr ? record->top : 0;
    // The line spans the bottom of the screen, wherever the dialog stands.
    explanationItem_.item = MakeLayoutItem(kExplanationFlags, kExplanationType, 0, kExplanationId,
                                           -left, kExplanationY - top, CKeldExplanationItem::kWidth,
                                           CKeldExplanationItem::kHeight);
    AddItemTemplate(&explanationItem_);
}

CButtonSelectDlg::~CButtonSelectDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CButtonSelectDlg::GetItemImage(int id) {
    return id == kExplanationId ? &explanation_ : nullptr;
}

// The item must not be null, as its type is read at once. A control of the wrong class for the
// explanation line gives 0; other types go to the base class.
int CButtonSelectDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    if (LayoutItemType(*item) == kExplanationType) {
        auto* line = dynamic_cast<CKeldExplanationItem*>(control);
        if (line == nullptr) {
            return 0;
        }
        line->SetText(ExplanationText(defaultExplanationId_));
        return 1;
    }
    return CKeldDlg::CreateItemControl(control, item);
}

int CButtonSelectDlg::CreateItems() {
    CKeldDlg::CreateItems();
    const DibRect& rect = GetDialogRect();
    AddVisualObject(&title_, rect.left - 5, rect.top - 1, kButtonSelectTitleLayer, 0);
    background_.Create(rect.right - rect.left, rect.bottom - rect.top);
    AddVisualObject(&background_, rect.left, rect.top, 0, 0);
    return 1;
}

void CButtonSelectDlg::OnIdle() {
    // The hook for derived classes runs before the base class does its own idle work.
    OnSelectIdle();
    CKeldDlg::OnIdle();
}

platform::LRESULT CButtonSelectDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                              platform::LPARAM lParam) {
    // The move is only watched here: it still goes on to the base class like any other message.
    if (message == platform::WM_MOUSEMOVE) {
        ExplainItemAt(platform::LParamX(lParam), platform::LParamY(lParam));
    }
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

void CButtonSelectDlg::ExplainItemAt(int x, int y) {
    int id = defaultExplanationId_;
    bool enabled = true;
    CVisualObjectList* list = GetVisualObjectList();
    // The mouse position counts from the view's corner, so that corner is added before the hit
    // test. At view left 200, x 30 is tested as 230.
    CVisualObject* object =
        list != nullptr ? list->HitTest(x + GetViewRect().left, y + GetViewRect().top) : nullptr;
    const DialogItem* item = ItemOfObject(object);
    if (item != nullptr && LayoutItemType(*item) == kTypeSubCommand) {
        // The object is used without a check of its own: this relies on ItemOfObject giving no
        // item for a null object.
        if (const auto* button = dynamic_cast<const CKeldTextBtn*>(object->GetSprite())) {
            id = button->GetExplanationId();
            enabled = IsItemEnabled(item->id) != 0;
        }
    }
    if (id == kNoExplanation) {
        id = defaultExplanationId_;
    }
    // Further moves over the same button end here, so the line is not laid out and redrawn for
    // every mouse message.
    if (id == currentExplanationId_) {
        return;
    }
    currentExplanationId_ = id;
    // The flag is false only for a disabled button's own explanation. The default explanation gets
    // true whatever the mouse is over.
    explanation_.SetTextColoured(ExplanationText(id), id == defaultExplanationId_ || enabled);
    if (CVisualObject* line = GetItemVisual(kExplanationId)) {
        BeginUpdate();
        line->Invalidate();
        EndUpdate();
    }
}
