/*
 * Builds a dialog's window and objects from its template, runs it modally and takes it down again.
 * CreateFrom ties window, view and background to the document and checks the items in
 * InitItemStates; Start then has ResetItems make the objects and pick the first focus. DoModal
 * wraps this in disabling the windows beneath, and RunModal pumps messages while kContinueModal is
 * set and the window exists, then destroys it. focused_, pressed_, armed_ and keyObject_ only
 * borrow objects, so creation, item reset and destruction clear them.
 */
#include "framework/dialog.h"

#include <utility>

#include "framework/game_app.h"
#include "framework/game_doc.h"
#include "framework/pass_wait_limit.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/window/system_window.h"

namespace {

int g_focusableLayer = 3;
int g_plainLayer = 4;

}  // namespace

// CreateItems reads the pair as it makes each object, so a change reaches only items built
// afterwards.
void SetDialogItemLayers(int focusable, int plain) {
    g_focusableLayer = focusable;
    g_plainLayer = plain;
}

int GetFocusableItemLayer() {
    return g_focusableLayer;
}

int GetPlainItemLayer() {
    return g_plainLayer;
}

// The template is kept by pointer, and its items also carry the running state (state, baseState),
// so it must stay alive while the dialog uses it.
CDialog::CDialog(DialogTemplate* dialogTemplate) : template_(dialogTemplate) {
    noticeOrder_ = 2;
    if (CGameApp* app = GetTheApp()) {
        document_ = app->GetDocument();
    }
}

CDialog::~CDialog() {
    if (GetSafeHwnd() != 0) {
        // The deriver's part is gone, with the images its items show: the
        // window goes without looking at them again.
        platform::ReportWarning("dialog",
                                "a dialog was deleted while its window was alive; it is destroyed");
        focused_ = pressed_ = armed_ = keyObject_ = nullptr;
        // The objects of the dialog's view show those images: they let go
        // of them unseen before they are deleted.
        CVisualObjectList* list =
            document_ != nullptr ? document_->FindObjectList(viewId_) : nullptr;
        // Found through the document because GetVisualObjectList answers null once the deriver is
        // gone. A list that shows in another window by now is left alone.
        if (list != nullptr && list->GetWindow() == this) {
            list->SetWindow(nullptr);
            for (CVisualObject* object : list->GetObjects()) {
                object->DetachSprite();
            }
            list->RemoveAll(true);
        }
        for (CVisualObject* object : hiddenItems_) {
            object->DetachSprite();
        }
        // Destroyed here, while this class still handles the destruction.
        DestroyWindow();
    }
    hiddenItems_.clear();
    // OnDestroy normally released this already. It is still held when CreateFrom made a background
    // but the window could not be created.
    if (background_ != nullptr) {
        background_->Release();
    }
}

// ---- Creation ----------------------------------------------------------------

int CDialog::Create() {
    return CreateFrom(template_, 0, nullptr);
}

// Nothing is created until both a template and a document are known. Failures before the window
// exists simply return 0; later ones destroy the window first.
int CDialog::CreateFrom(DialogTemplate* dialogTemplate, platform::Hwnd parent, CGameDoc* document) {
    template_ = dialogTemplate;
    focused_ = pressed_ = armed_ = keyObject_ = nullptr;
    captured_ = 0;
    hoverShown_ = 0;
    captureDisabled_ = 0;
    hoverId_ = -1;
    document_ = document;
    if (document_ == nullptr && GetTheApp() != nullptr) {
        document_ = GetTheApp()->GetDocument();
    }
    if (template_ == nullptr || document_ == nullptr) {
        return 0;
    }
    if (parent == 0) {
        parent = VwGetLastActivePopup(VwGetMainWindow());
    }
    // Left over from an earlier attempt whose window creation failed, since no OnDestroy ran to
    // release it.
    if (background_ != nullptr) {
        background_->Release();
        background_ = nullptr;
    }
    background_ = CreateBackground();
    const platform::Rect rect{template_->left, template_->top, template_->right, template_->bottom};
    if (!CVOWindow::Create(template_->style, rect, parent, 0)) {
        return 0;
    }
    const auto viewId = static_cast<std::int32_t>(template_->viewId);
    // Kept for the destructor, which can reach the object list only by this id.
    viewId_ = viewId;
    document_->SetView(this, viewId);
    int answer = 1;
    if (background_ != nullptr) {
        // The document holds a reference of its own.
        background_->AddRef();
        answer = document_->SetBackground(background_, viewId);
    }
    // A dialog that cannot be completed leaves no window bound to it: its
    // caller deletes the object next.
    if (answer == 0 || InitItemStates() == 0) {
        DestroyWindow();
        return 0;
    }
    // Bound once nothing more can fail, and before Start fills the list with objects.
    if (CVisualObjectList* list = GetVisualObjectList()) {
        list->SetWindow(this);
    }
    Start();
    return 1;
}

// The reference added here belongs to the dialog and is given back in OnDestroy or the destructor.
// An override must hand over one in the same way, or may return null for a dialog without a
// background.
CDIB* CDialog::CreateBackground() {
    auto* background = new CDIB;
    background->SetColorRect(template_->right - template_->left, template_->bottom - template_->top,
                             kBackgroundColor);
    background->SetDrawFlags(template_->backgroundFlags);
    background->AddRef();
    return background;
}

// One missing image or refused control fails the whole creation. The base hooks answer null and 0,
// so a dialog with items needs a deriver that supplies both.
int CDialog::InitItemStates() {
    int radioRun = 0;
    const int count = CountItems();
    for (int i = 0; i < count; ++i) {
        DialogItem* item = GetItem(i);
        CDIB* image = GetItemImage(item->id);
        if (image == nullptr || CreateItemControl(image, item) == 0) {
            return 0;
        }
        // radioRun counts the radio items in a row, and any other item ends the run. For radio,
        // radio, plain, radio the count before each radio item is 0, 1 and 0, so the first and the
        // last get the checked bit.
        if (ItemGroup(*item) == kGroupRadio) {
            if (radioRun++ == 0) {
                item->baseState |= kStateChecked;
                item->state = item->baseState;
            }
        } else {
            radioRun = 0;
        }
    }
    return 1;
}

// OnStart comes last, outside the update bracket, so a deriver's hook finds the items made and the
// focus already requested for the window.
void CDialog::Start() {
    BeginUpdate();
    VwShowWindow(GetSafeHwnd(), platform::SW_SHOW);
    ResetItems();
    VwSetFocus(GetSafeHwnd());
    InvalidateAll();
    EndUpdate();
    OnStart();
}

void CDialog::ResetItems() {
    BeginUpdate();
    if (CVisualObjectList* list = GetVisualObjectList()) {
        list->RemoveAll(true);
    }
    // RemoveAll has deleted the objects these pointed to; they must be null before CreateItems and
    // SetFocusItem run.
    focused_ = pressed_ = armed_ = keyObject_ = nullptr;
    if (CreateItems() != 0) {
        ResetFocusStates();
    }
    // CreateItems sets an item's state without showing it, and ResetFocusStates shows only
    // focusable items, so the buttons get their frames here.
    if (CVisualObjectList* list = GetVisualObjectList()) {
        for (CVisualObject* object : list->GetObjects()) {
            if (object->tag_ == kTagButton) {
                ShowState(object);
            }
        }
    }
    EndUpdate();
    // Input given while the dialog was being built is not meant for it.
    platform::Msg m;
    while (VwPeekMessage(&m, 0, platform::WM_KEYFIRST, platform::WM_KEYLAST, platform::PM_REMOVE) !=
           0) {
    }
    while (VwPeekMessage(&m, 0, platform::WM_MOUSEFIRST, platform::WM_MBUTTONDBLCLK,
                         platform::PM_REMOVE) != 0) {
    }
}

int CDialog::CreateItems() {
    const int count = CountItems();
    for (int i = 0; i < count; ++i) {
        DialogItem* item = GetItem(i);
        item->baseState = 0;
        const int layer =
            (item->flags & kItemFocusable) != 0 ? GetFocusableItemLayer() : GetPlainItemLayer();
        CVisualObject* object = AddVisualObject(GetItemImage(item->id), item->x, item->y, layer, 0);
        if (object != nullptr) {
            // The link from an object back to its template item. The tag after it takes the first
            // flag that matches, so an item marked as both button and drag counts as a button.
            object->userData_ = item;
            object->tag_ = (item->flags & kItemButton) != 0 ? kTagButton
                           : (item->flags & kItemEdit) != 0 ? kTagEdit
                           : (item->flags & kItemDrag) != 0 ? kTagDrag
                                                            : 0;
        }
        item->state = item->baseState;
    }
    return 1;
}

// Clears the focused bit of every focusable item, then focuses the first one in item order. With a
// plain item 5 followed by focusable 7 and 9, SetFocusItem gets 7; with no focusable item it is
// not called.
void CDialog::ResetFocusStates() {
    BeginUpdate();
    int first = -1;
    bool found = false;
    const int count = CountItems();
    for (int i = 0; i < count; ++i) {
        DialogItem* item = GetItem(i);
        if ((item->flags & kItemFocusable) == 0) {
            continue;
        }
        item->state &= static_cast<std::uint16_t>(~kStateFocused);
        ShowState(item);
        if (!found) {
            first = item->id;
            found = true;
        }
    }
    if (found) {
        SetFocusItem(first);
    }
    EndUpdate();
}

// ---- Modal run -----------------------------------------------------------------

int CDialog::DoModal() {
    const platform::Hwnd owner = VwGetLastActivePopup(VwGetMainWindow());
    // The windows and their enabled states are copied before the dialog's own window exists, so
    // the dialog is not among those disabled.
    std::vector<std::pair<platform::Hwnd, int>> under;
    const std::uint32_t count = BuildPaintOrder();
    for (std::uint32_t i = 0; i < count; ++i) {
        const platform::Hwnd window = VwGetPaintListEntry(i);
        under.emplace_back(window, VwIsWindowEnabled(window));
    }
    for (const auto& entry : under) {
        VwEnableWindow(entry.first, 0);
    }
    int result = 0;
    if (CreateFrom(template_, owner, nullptr) != 0) {
        CGameApp* app = GetTheApp();
        const int closeWas = app != nullptr ? app->SetCloseAllowed(closeAllowed_) : 1;
        dialogCursor_ = platform::sys::GetCursor();
        result = RunModal();
        platform::sys::SetCursor(dialogCursor_);
        if (app != nullptr) {
            app->SetCloseAllowed(closeWas);
        }
    }
    // Each window gets its earlier state back rather than being enabled outright: one already
    // disabled by an outer dialog stays disabled. Windows destroyed during the run are skipped.
    for (const auto& entry : under) {
        if (VwIsWindow(entry.first) != 0) {
            VwEnableWindow(entry.first, entry.second);
        }
    }
    return result;
}

// The loop has cleared its flags before the window is destroyed, so IsInModalLoop is already false
// in OnDestroy.
int CDialog::RunModal() {
    const int result = RunModalLoop();
    DestroyWindow();
    return result;
}

int CDialog::RunModalLoop() {
    // No result of an earlier run.
    modalResult_ = -1;
    modalFlags_ |= kInModalLoop | kContinueModal;
    // The dialog stands: a key or button pressed before now was meant for
    // what stood before it, and neither its repeats nor its release reach
    // the dialog.
    const VwInputGate under = VwSetInputGate({GetSafeHwnd(), platform::sys::LatestPress()});
    const int result = PumpUntilEnded();
    // A modal window under this one stands again: what was pressed while
    // this one stood was meant for this one.
    VwSetInputGate({under.window, platform::sys::LatestPress()});
    modalFlags_ &= ~(kInModalLoop | kContinueModal);
    return result;
}

// A window destroyed without EndModalLoop also ends the loop, and the result is then the initial
// -1, the same value as kQuitResult. OnIdle still runs once after the pass that ended the dialog,
// so an override must cope with a window that is gone.
int CDialog::PumpUntilEnded() {
    platform::Msg message;
    while ((modalFlags_ & kContinueModal) != 0 && GetSafeHwnd() != 0) {
        platform::sys::WaitMessageTimeout(VwPassWaitLimit(IdleWaitMs()));
        if (VirtualPumpMessages(&message) == 0) {
            // The quit is the program's: its own loop must see it too.
            VwPostQuitMessage(static_cast<int>(message.wParam));
            return kQuitResult;
        }
        OnIdle();
    }
    return modalResult_;
}

// The empty message gives a sleeping loop something to wake for. A second call before the loop
// returns replaces the result but posts nothing.
void CDialog::EndModalLoop(int result) {
    modalResult_ = result;
    if ((modalFlags_ & kContinueModal) != 0) {
        modalFlags_ &= ~kContinueModal;
        VwPostMessage(GetSafeHwnd(), platform::WM_NULL, 0, 0);
    }
}

// In a modal run the window stays until RunModal destroys it; DoModal then returns 1 here and 2
// for OnClose. Outside one, nobody waits for a result and the window goes at once.
void CDialog::OnOK() {
    if (IsInModalLoop()) {
        EndModalLoop(1);
    } else {
        DestroyWindow();
    }
}

void CDialog::OnClose() {
    if (IsInModalLoop()) {
        EndModalLoop(2);
    } else {
        DestroyWindow();
    }
}

void CDialog::DoCommand(int code) {
    if (code == 1) {
        OnOK();
        return;
    }
    if (code == 2) {
        OnClose();
        return;
    }
    // Going through 32 unsigned bits keeps a negative code from being sign-extended in a wider
    // WPARAM: -1 arrives as 0xFFFFFFFF.
    const auto wParam = static_cast<platform::WPARAM>(static_cast<std::uint32_t>(code));
    if (VwSendMessage(GetSafeHwnd(), platform::WM_COMMAND, wParam, 0) == 0) {
        // The main window gets the dialog's handle in lParam, where the dialog itself got 0.
        VwSendMessage(VwGetMainWindow(), platform::WM_COMMAND, wParam,
                      static_cast<platform::LPARAM>(GetSafeHwnd()));
    }
}

platform::LRESULT CDialog::OnCommand(platform::WPARAM, platform::LPARAM) {
    return Default();
}

// ---- Messages and destruction ----------------------------------------------------

platform::LRESULT CDialog::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                     platform::LPARAM lParam) {
    const auto flags = static_cast<std::uint32_t>(wParam);
    switch (message) {
        case platform::WM_KEYDOWN:
            OnKeyDown(flags, platform::LowWord(static_cast<platform::WPARAM>(lParam)),
                      platform::HighWord(static_cast<platform::WPARAM>(lParam)));
            return 0;
        case platform::WM_CHAR:
            OnChar(flags, platform::LowWord(static_cast<platform::WPARAM>(lParam)),
                   platform::HighWord(static_cast<platform::WPARAM>(lParam)));
            return 0;
        // A double click counts as another press, so rapid clicking on a button loses none.
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONDBLCLK:
            OnLButtonDown(flags, platform::LParamX(lParam), platform::LParamY(lParam));
            return 0;
        case platform::WM_LBUTTONUP:
            OnLButtonUp(flags, platform::LParamX(lParam), platform::LParamY(lParam));
            return 0;
        case platform::WM_MOUSEMOVE:
            OnMouseMove(flags, platform::LParamX(lParam), platform::LParamY(lParam));
            return 0;
        case platform::WM_CLOSE:
            OnClose();
            return 0;
        case platform::WM_COMMAND:
            return OnCommand(wParam, lParam);
        default:
            return CVOWindow::OnMessage(message, wParam, lParam);
    }
}

// The default handling runs first and its answer is returned unchanged; the focus is taken in
// either case.
int CDialog::OnMouseActivate(platform::Hwnd, std::uint32_t, std::uint32_t) {
    const auto result = static_cast<int>(Default());
    VwSetFocus(GetSafeHwnd());
    return result;
}

void CDialog::OnDestroy() {
    if (captured_ != 0) {
        ReleaseMouse();
        // With captureDisabled_ set, ReleaseMouse leaves the capture alone, but a window being
        // destroyed must not keep it, so it is dropped directly.
        if (captureDisabled_ != 0) {
            VwReleaseCapture();
            captured_ = 0;
        }
    }
    armed_ = nullptr;
    // Leaves the focused item while its object still exists; the pointers are cleared before
    // RemoveAll deletes the objects.
    FocusItemLeave();
    focused_ = pressed_ = keyObject_ = nullptr;
    hoverId_ = -1;
    hoverShown_ = 0;
    if (CVisualObjectList* list = GetVisualObjectList()) {
        list->RemoveAll(true);
    }
    CVOWindow::OnDestroy();
    // Hidden objects are not in the object list, so RemoveAll did not reach them and they are
    // deleted here.
    for (CVisualObject* object : hiddenItems_) {
        delete object;
    }
    hiddenItems_.clear();
    if (background_ != nullptr) {
        background_->Release();
        background_ = nullptr;
    }
}

void CDialog::OnActivateFrame(std::uint32_t state, CFrameWnd* frame) {
    if (state == platform::WA_INACTIVE) {
        ResetState();
    }
    CVOWindow::OnActivateFrame(state, frame);
}

// The focus is dropped only together with a held press; without one, the focused item keeps it.
// FocusItemLeave needs focused_, so it runs before the pointer is cleared.
void CDialog::ResetState() {
    if (pressed_ != nullptr) {
        BeginUpdate();
        FocusItemLeave();
        focused_ = nullptr;
        pressed_ = nullptr;
        EndUpdate();
    }
    if (captured_ != 0) {
        ReleaseMouse();
        armed_ = nullptr;
    }
}
