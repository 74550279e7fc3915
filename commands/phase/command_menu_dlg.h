#pragma once
// CCommandMenuDlg: the pop-up menu of commands over a city, a regional
// building or a unit of the map. The menu kind picks its entries (groups of
// command items, or command items themselves); an item whose command is not
// available now is disabled and shows why. Beside the menu stand the
// clicked object's information panel, the icon of the entry under the
// pointer and, once the pointer has rested on it for a second, the entry's
// explanation.
//
// The modal run ends with 2 (cancelled), 1 (the left button was released
// where no object of the menu lies; GetOutsidePoint tells where) or the menu
// id of the chosen item (10000 + command code).

#include <memory>
#include <string>
#include <vector>

#include "commands/phase/command_menu_tables.h"
#include "ui/dialogs/menu_dlg.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_tool_tips.h"

class CForceData;
class CMapObjectData;
class CSprite;

// The explanation and icon a shown group (or top-level item) keeps beside
// the menu base's entry, and its command items' own.
struct CCommandMenuItem {
    virtual ~CCommandMenuItem() = default;
    int explanation = -1;
    int icon = -1;
};
struct CCommandMenuGroup {
    virtual ~CCommandMenuGroup() = default;
    int explanation = -1;
    int icon = -1;
    std::vector<CCommandMenuItem> items;
};

class CCommandMenuDlg : public CMenuDlg {
public:
    static constexpr int kOutside = 1;
    // The information panel keeps the left of the screen.
    static constexpr int kPanelRight = 268;
    static constexpr int kMinimumHeight = 278;
    static constexpr int kExplanationDelay = 1000;
    static constexpr int kFirstRowY = 186;
    static constexpr int kRowStep = 28;
    static constexpr int kGap = 10;
    static constexpr int kLabelX = 48;
    static constexpr int kValueX = 148;

    // One line of the information panel as laid out.
    struct PanelRow {
        std::string label;
        std::string value;
        int y = 0;
        int alignment = CKeldText::kLeft;
    };

    // The force and the object are the caller's and outlive the menu.
    CCommandMenuDlg(platform::Point point, int kind, CForceData* force, CMapObjectData* object);
    ~CCommandMenuDlg() override;

    // Where the left button was released outside the menu (result 1).
    platform::Point GetOutsidePoint() const { return outside_; }
    // Of the entry under the pointer: the icon shown (-1 none), the
    // explanation shown (-1 none).
    int GetShownIcon() const { return shownIcon_; }
    int GetShownExplanationId() const { return shownExplanationId_; }
    const std::string& GetShownExplanationText() const { return explanationText_; }
    const CVisualObject* GetIconFrameObject() const { return iconFrameObject_; }
    const CVisualObject* GetExplanationFrameObject() const { return explanationFrameObject_; }
    // The information panel: its background picture (-1 none), rows,
    // portrait picture (-1 none) and the tooltip's text and shown state.
    int GetPanelPicture() const { return panelPicture_; }
    const std::vector<PanelRow>& GetPanelRows() const { return rows_; }
    int GetPortraitPicture() const { return portraitPicture_; }
    const std::string& GetToolTipText() const { return toolTip_.GetText(); }
    bool IsToolTipShown() const { return toolTipShown_; }

    int CreateItems() override;
    void FocusItemEnter() override;
    void FocusItemLeave() override;

protected:
    // Under the click goes the first entry; the panel keeps the left and
    // the menu is at least 278 high.
    void Place(DibRect* frame) override;
    // The icon and explanation frames beside the placed menu.
    int AfterPlace() override;
    void BuildEntry(const MenuEntryRecord& record, BuiltEntry* entry) override;
    void BuildSubEntry(const MenuEntryRecord& record, BuiltSubEntry* entry) override;
    // The item's availability now, with its refusal (or ready) text.
    void CheckCommand(std::string* explanation, int* enabled, int command) override;
    void OnFrame() override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;

private:
    // The extras of the focused entry; none when no entry is focused.
    CommandMenuExtras FocusedExtras();
    void ShowEntryIcon(int icon);
    void ShowExplanation(int message);
    void BuildPanel();
    void AddPanelText(std::string_view text, int x, int y, int width, int alignment);
    void AddRow(std::string label, std::string value, int* y, int alignment = CKeldText::kLeft);
    void AddCodeRow(int code, int* y, int alignment = CKeldText::kLeft);
    void BuildCityRows(int* y);
    void BuildBuildingRows(int* y);
    void BuildUnitRows(int* y);
    // The officers' lines of a city or building.
    void BuildOfficerRows(int* y);
    void BuildPortrait();
    void ShowPortraitToolTip(bool on);

    CForceData* force_ = nullptr;
    CMapObjectData* object_ = nullptr;
    platform::Point outside_{0, 0};
    std::vector<CCommandMenuGroup> groups_;
    // The group whose items BuildSubEntry is building.
    CCommandMenuGroup* building_ = nullptr;
    int shownIcon_ = -1;
    int shownExplanationId_ = -1;
    std::string explanationText_;

    std::unique_ptr<CSprite> iconFrame_;
    std::unique_ptr<CDIB> icon_;
    std::unique_ptr<CSprite> explanationFrame_;
    CKeldText explanation_;
    CVisualObject* iconFrameObject_ = nullptr;
    CVisualObject* iconObject_ = nullptr;
    CVisualObject* explanationFrameObject_ = nullptr;
    CVisualObject* explanationObject_ = nullptr;

    int panelPicture_ = -1;
    std::string panelName_;
    std::string panelState_;
    std::vector<PanelRow> rows_;
    std::vector<std::unique_ptr<CDIB>> panelParts_;
    int portraitPicture_ = -1;
    CVisualObject* portraitObject_ = nullptr;
    CKeldToolTips toolTip_;
    CVisualObject* toolTipObject_ = nullptr;
    bool toolTipShown_ = false;
};
