#pragma once
// CDialog: the framework's own dialog, a visual-object window built from a
// dialog template. Every item becomes a visual object whose frame shows the
// item's state (focused, down or checked, disabled, mouse over). The dialog
// handles the mouse and the keyboard itself: hover, press and release of
// buttons, toggles and radio runs, Tab, Enter and Escape, edit fields
// through the input-method manager, and drag items that report where they
// are held. A released button sends its id as a command. Dialogs run
// modally in their own loop: one pump pass through the virtual windows per
// millisecond, then the idle hook.
//
// The game's dialog base derives from it: it supplies the object list, the
// item images and controls and most hooks. A deriver that owns the images
// its items show destroys the window in its own destructor (a modal run
// destroys it already): the base's destructor can no longer reach the
// deriver's object list, and the objects still show those images. A window
// still alive there is reported, and destroyed without touching the items.

#include <cstdint>
#include <vector>

#include "framework/dialog_template.h"
#include "framework/vo_window.h"

class CEditCtrl;
class CGameDoc;

// The layers of dialog items' objects, one framework-wide pair.
void SetDialogItemLayers(int focusable, int plain);
int GetFocusableItemLayer();
int GetPlainItemLayer();

class CDialog : public CVOWindow {
public:
    static constexpr std::uint32_t kBackgroundColor = 0x80101010u;
    static constexpr int kMaxItems = 1000;
    // The drag report: wParam (offset << 16) | 4, lParam the item id.
    static constexpr std::uint32_t kDragMessage = 0x402;
    static constexpr std::uint32_t kDragCode = 4;
    // Window flags of the modal loop.
    static constexpr std::uint32_t kInModalLoop = 0x8;
    static constexpr std::uint32_t kContinueModal = 0x10;
    // What a modal run returns when the program is quitting.
    static constexpr int kQuitResult = -1;

    explicit CDialog(DialogTemplate* dialogTemplate);
    ~CDialog() override;

    // Creation from the own template, without parent or document.
    int Create();
    // Nonzero when the dialog is up. Parent 0: the last active pop-up of
    // the main window; document null: the application's.
    int CreateFrom(DialogTemplate* dialogTemplate, platform::Hwnd parent, CGameDoc* document);

    // Disables the windows under it, runs the dialog and enables them again;
    // the modal result. A dialog that cannot be made runs no loop: 0.
    virtual int DoModal();
    // The loop, then the window goes.
    int RunModal();
    // kQuitResult when WM_QUIT arrived; the quit stays queued for the
    // program's own loop.
    int RunModalLoop();
    // Stores the result and lets the loop end.
    void EndModalLoop(int result);
    bool IsInModalLoop() const { return (modalFlags_ & kInModalLoop) != 0; }
    bool ContinuesModal() const { return (modalFlags_ & kContinueModal) != 0; }

    // 1 OnOK, 2 OnClose, else WM_COMMAND to the dialog and, when it is not
    // handled there, to the main window.
    void DoCommand(int code);

    // Hooks and their defaults.
    virtual void OnOK();
    virtual void OnClose();
    virtual int CanFocusItem(int id);
    // A counted drawable (one reference for the dialog).
    virtual CDIB* CreateBackground();
    virtual int CreateItems();
    virtual void OnStart() {}
    virtual void FocusItemEnter();
    virtual void FocusItemLeave();
    virtual void OnIdle() {}
    // How long the modal loop may sleep before its next pass when no input
    // comes: 1 ms here, for a dialog whose idle step polls; a dialog that
    // knows when its idle step next has work answers that time.
    virtual std::uint32_t IdleWaitMs() { return 1; }
    virtual void OnItemPressed(DialogItem*) {}
    virtual void OnHoverEnter(DialogItem* item);
    virtual void OnHoverLeave(DialogItem* item);
    // The drawable of an item (a CEditCtrl for an edit field); the deriver
    // keeps it.
    virtual CDIB* GetItemImage(int) { return nullptr; }
    virtual int CreateItemControl(CDIB*, DialogItem*) { return 0; }
    virtual void OnBackgroundDown(std::uint32_t, int, int) {}
    virtual void OnBackgroundUp(std::uint32_t, int, int) {}
    // The deriver supplies the object list.
    CVisualObjectList* GetVisualObjectList() override { return nullptr; }

    // Items: the template array first, then the extra items, oldest first.
    DialogItem* GetItem(int index);
    DialogItem* FindItem(int id);
    int IndexOfItem(const DialogItem* item);
    int CountItems();
    // Pushes an extra item; the previous newest.
    DialogItemLink* AddItemTemplate(DialogItemLink* link);
    CVisualObject* FindItemVisual(const DialogItem* item);
    CVisualObject* GetItemVisual(int id);
    std::uint32_t GetItemFlags(int id);
    int GetFocusItemId();
    std::uint32_t GetFocusItemFlags();
    // A new object showing |image| in the object list; null without a list.
    CVisualObject* AddVisualObject(CDIB* image, int x, int y, int layer, std::uint32_t userFlags);

    int IsItemEnabled(int id);
    int IsItemChecked(int id);
    int IsItemShown(int id);
    // The previous enabled state; 0 for an unknown id.
    int EnableItem(int id, bool enable);
    int CheckItem(int id);
    int UncheckItem(int id);
    int ShowItem(int id);
    int HideItem(int id);
    int MoveItem(int id, int x, int y);
    // -1 takes the focus from every item.
    int SetFocusItem(int id);

    void TabForward();
    void TabBackward();
    void ResetState();

    // Objects of the interaction, for the deriver.
    CVisualObject* GetFocusedObject() const { return focused_; }
    CVisualObject* GetPressedObject() const { return pressed_; }
    // The object a mouse press took, and the one Enter holds down.
    CVisualObject* GetArmedObject() const { return armed_; }
    CVisualObject* GetKeyObject() const { return keyObject_; }
    int GetHoverId() const { return hoverId_; }
    bool IsMouseCaptured() const { return captured_ != 0; }

    // Nonzero: the dialog never takes or releases the capture itself.
    // Creation clears it: set it in OnStart or after creation.
    std::int32_t captureDisabled_ = 0;
    // Handed to the application while the dialog runs modally.
    std::int32_t closeAllowed_ = 1;

protected:
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    void OnDestroy() override;
    // The focused field edits again when the focus comes back.
    void OnSetFocus(platform::Hwnd previous) override;
    int OnMouseActivate(platform::Hwnd topLevel, std::uint32_t hitTest,
                        std::uint32_t message) override;
    void OnKeyUp(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags) override;
    // A press or capture held while the program loses the activation is let
    // go.
    void OnActivateFrame(std::uint32_t state, CFrameWnd* frame) override;
    // WM_COMMAND; nonzero when handled.
    virtual platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam);

    void OnKeyDown(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags);
    void OnChar(std::uint32_t ch, std::uint32_t repeat, std::uint32_t flags);
    void OnLButtonDown(std::uint32_t flags, int x, int y);
    void OnLButtonUp(std::uint32_t flags, int x, int y);
    void OnMouseMove(std::uint32_t flags, int x, int y);

    int PressItem(CVisualObject* object);
    void ReleaseItem(bool fire);
    int CanPressItem(CVisualObject* object);
    void CaptureMouse();
    void ReleaseMouse();
    CEditCtrl* GetFocusedEditCtrl();
    DialogTemplate* GetTemplate() const { return template_; }
    CGameDoc* GetGameDocument() const { return document_; }

private:
    // The checks before the items are made: images and controls, and the
    // first radio item of each run checked.
    int InitItemStates();
    void Start();
    // The passes of the modal loop until it ends: its result.
    int PumpUntilEnded();
    void ResetItems();
    void ResetFocusStates();
    void UncheckRadioRun(const DialogItem* item);
    // Gives the item's object its current state as its frame.
    void ShowState(const DialogItem* item);
    void ShowState(CVisualObject* object);
    void Tab(int step);
    void SendDragReport(CVisualObject* object, int x);
    // The object under a point of the view's client area, or null.
    CVisualObject* ObjectAtClientPoint(int x, int y);
    // The item under a point, from the top down: buttons and drag items
    // count; |*editHit| tells whether an edit field was passed over.
    int ItemIdAt(int x, int y, bool* editHit);
    // This dialog or the nearest ancestor dialog that runs a modal loop.
    CDialog* NearestModalDialog();
    // The extra items counted, oldest first: at index |index| of them.
    DialogItem* ExtraItem(int index) const;
    int CountExtraItems() const;
    static DialogItem* ItemOf(const CVisualObject* object);

    CGameDoc* document_ = nullptr;
    CDIB* background_ = nullptr;
    DialogTemplate* template_ = nullptr;
    CVisualObject* focused_ = nullptr;
    CVisualObject* pressed_ = nullptr;
    CVisualObject* armed_ = nullptr;
    CVisualObject* keyObject_ = nullptr;
    DialogItemLink* extraItems_ = nullptr;
    std::int32_t captured_ = 0;
    std::int32_t hoverId_ = -1;
    std::int32_t hoverShown_ = 0;
    std::uintptr_t dialogCursor_ = 0;
    std::vector<CVisualObject*> hiddenItems_;
    std::uint32_t modalFlags_ = 0;
    int modalResult_ = -1;
    // Starting an edit may send the dialog a focus of its own.
    bool restartingEdit_ = false;
};
