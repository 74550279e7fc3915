#pragma once
// CMenuDlg: a pop-up menu of the main map built when it opens from a table
// of items (entries, separator lines and labels): a frame at the click
// point kept inside the screen above the explanation line, a column of
// entry buttons, one submenu beside its main entry, and the explanation
// line that explains the entry under the focus. The modal run ends with
// the chosen entry's command id, or with 2 when the menu is dismissed (a
// click outside, a right click, Escape).
//
// Derived menus tell which commands are available now (CheckCommand) and
// may place the frame differently (Place).

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/window/messages.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/dialogs/menu_tables.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CSprite;

class CMenuDlg : public CKeldDlg {
public:
    static constexpr int kMainCount = 20;
    static constexpr int kSubCount = 14;
    static constexpr int kFirstMainId = 2000;
    static constexpr int kFirstSubId = 2025;
    // The explanation a built entry keeps, in bytes.
    static constexpr int kExplanationLimit = 259;
    static constexpr int kDismissed = 2;
    // Where the menus may stand: the screen above the explanation line.
    static constexpr DibRect kPlacementArea{0, 0, 1024, 736};

    struct BuiltSubEntry {
        int style = 0;
        std::string text;
        int command = -1;
        int enabled = 1;
        std::string explanation;
        int width = 0;
        int height = 0;
    };
    struct BuiltEntry {
        int command = -1;
        int enabled = 1;
        std::string explanation;
        std::vector<BuiltSubEntry> sub;
    };

    // The items are the caller's and must outlive the menu.
    CMenuDlg(platform::Point click, std::span<const MenuItem> items, const MenuLayout& layout);
    ~CMenuDlg() override;

    // The frame as placed.
    const DibRect& GetFrameRect() const { return frame_; }
    int GetContentWidth() const { return contentWidth_; }
    int GetBuiltCount() const { return static_cast<int>(built_.size()); }
    // Null past the built entries.
    const BuiltEntry* GetBuiltEntry(int index) const;
    // -1 when no submenu is open.
    int GetOpenSubmenu() const { return openSubmenu_; }
    // The main buttons 2000-2019 and the submenu buttons 2025-2038.
    CKeldTextPartsBtn* GetButton(int id);
    const CKeldExplanationItem& GetExplanation() const { return explanation_; }
    int GetExplanationLayer() const;
    // The text the explanation line shows (or last showed).
    const std::string& GetShownExplanation() const { return shownExplanation_; }

    CDIB* GetItemImage(int id) override;
    int CreateItems() override;
    // Only an entry ends the menu.
    void OnOK() override {}
    void OnClose() override;
    void OnStart() override;
    void FocusItemEnter() override;
    void FocusItemLeave() override;
    // The map keeps animating behind a menu of the main window.
    void OnIdle() override;

protected:
    // Moves the frame into the placement area, as little as it can; a
    // frame larger than the area stays.
    virtual void Place(DibRect* frame);
    virtual int AfterPlace() { return 1; }
    virtual void BuildEntry(const MenuEntryRecord& record, BuiltEntry* entry);
    virtual void BuildSubEntry(const MenuEntryRecord& record, BuiltSubEntry* entry);
    // May clear *enabled and replace *explanation; every command is
    // available here.
    virtual void CheckCommand(std::string* explanation, int* enabled, int command);

    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // The built entries go with the window.
    void OnDestroy() override;

private:
    void BuildEntries();
    void LayOut();
    void OpenSubmenu(int index);
    // The explanation line shows |text| (enabled or greyed), or hides.
    void Explain(const std::string& text, int enabled);
    // The button returns to its normal state.
    void ShowNormal(int id);
    // The id of the shown menu button under the point, else 0.
    int ButtonAt(int x, int y);
    // Whether any object of the menu lies under the point.
    bool IsOverMenu(int x, int y);
    void End(int result);
    // 1 when the key was one of the arrows.
    int OnArrow(std::uint32_t key);
    int LastMainId() const { return kFirstMainId + GetBuiltCount() - 1; }
    int LastSubId() const;

    platform::Point click_;
    std::span<const MenuItem> items_;
    const MenuLayout& layout_;
    std::vector<BuiltEntry> built_;
    int openSubmenu_ = -1;
    int contentWidth_ = 0;
    int contentHeight_ = 0;
    DibRect frame_{0, 0, 0, 0};
    // The main entries' buttons as placed.
    std::vector<DibRect> mainRects_;
    CVisualObject* explanationObject_ = nullptr;
    std::string shownExplanation_;
    // The entry under the click point, or -1.
    int clickFocus_ = -1;
    std::array<CKeldTextPartsBtn, kMainCount> mainButtons_;
    std::array<CKeldTextPartsBtn, kSubCount> subButtons_;
    CKeldExplanationItem explanation_;
    std::unique_ptr<CSprite> background_;
    std::vector<std::unique_ptr<CSprite>> separators_;
    std::vector<std::unique_ptr<CKeldText>> labels_;
    std::array<LayoutItem, kMainCount + kSubCount> layoutItems_{};
    LayoutRecord record_;
};
