#pragma once
// CInfoDlg: the base of the information windows, full-screen modal dialogs
// that show one record of a list in detail. It owns the column of the
// list's record names on the right (one row button a record, a scroll bar
// when they do not all fit, Up and Down that step and scroll), the header
// with the record's name and its tags, the parameter lines (a label and a
// value box each), the explanation strip and the close, help and "×"
// buttons; the kind windows add their pictures, lines and values through
// its operations and show a record in ShowRecord.
//
// The window ends with 2 when closed and with 1 when a kind window ends it
// through CKeldDlg::OnOK (the accept key does nothing here). A row's press
// shows that row's record; the list itself never changes. While the window
// lives the other top-level windows are hidden.
//
// Visual objects that the operations add own what they show and go with
// the window; a kind window that owns texts of its own destroys the window
// in its destructor.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dib_rect.h"
#include "ui/dialogs/keld_dlg.h"
#include "ui/dialogs/keld_scroll_bar_ctrl.h"
#include "ui/lists/list_dlg_buttons.h"
#include "ui/pictures/hidden_window_list.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_sys_btn.h"
#include "ui/text/keld_text.h"
#include "ui/text/keld_text_parts_btn.h"

class CGameData;
class CKeldDataList;
class CHeihouChip;

// What a kind window gives the base.
struct InfoKindDesc {
    // Shown in the explanation strip while no item says otherwise.
    std::int32_t explanation = -1;
    // The parameter code of a record's name, for the rows and the name plate.
    std::int32_t nameCode = 0;
    // 4, 5 or 6: the record column's width class.
    std::int32_t columnSize = 4;
    // The rows the column shows at most (at most 25).
    std::int32_t rowCount = 0;
};

// One parameter line: a label box and, when valueChars is above 0, a value
// box to its right.
struct InfoLineDesc {
    // 0-4 a bar of their own pictures, 5 a plain text.
    std::int32_t style = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t labelChars = 0;
    std::int32_t valueChars = 0;
    // -1: the window sets the label itself and RefreshValues skips it.
    std::int32_t code = -1;
    // 0 left, 1 right, 2 centred.
    std::int32_t alignment = 0;
};

// The window's own copy of its layout: the kind's items and the base's
// (close, help and "×" buttons, the record rows, the scroll bar). A base so
// that it exists before the dialog base reads it.
class InfoDlgLayout {
protected:
    InfoDlgLayout(const LayoutRecord& kindLayout, const InfoKindDesc& kind, int records);

    std::vector<LayoutItem> layoutItems_;
    std::vector<const char*> layoutTexts_;
    LayoutRecord layoutRecord_;
};

class CInfoDlg : private InfoDlgLayout, public CKeldDlg {
public:
    enum ItemId {
        kFirstRowId = 2000,
        kScrollBarId = 7509,
        kCloseId = 11030,
        kCrossId = 11031,
        kHelpId = 11032,
    };
    static constexpr int kMaxRows = 25;
    static constexpr int kFirstRowY = 124;
    static constexpr int kRowStep = 20;
    static constexpr int kRowHeight = 16;
    static constexpr int kCloseExplanation = 8253;
    // Part types the window sets up itself.
    static constexpr int kTypeRowButton = 44;
    static constexpr int kTypeCloseButton = 51;
    static constexpr int kTypeTabButton = 54;
    static constexpr int kTypeCommandButton = 64;
    // The layer and group of the header bar and its tag pictures.
    static constexpr int kHeaderBarLayer = 1;
    static constexpr std::uint32_t kHeaderBarGroup = 1;
    // The draw mode of blended pictures.
    static constexpr std::uint32_t kBlendFlags = 0x40;

    // |record| null or not in the list: the list's first record. Hides the
    // other top-level windows.
    CInfoDlg(const LayoutRecord& layout, const CKeldDataList* list, const CGameData* record,
             const InfoKindDesc& kind);
    // Shows the hidden windows again.
    ~CInfoDlg() override;
    CInfoDlg(const CInfoDlg&) = delete;
    CInfoDlg& operator=(const CInfoDlg&) = delete;

    // --- What kind windows add -------------------------------------------
    // The static pictures and lines; the base adds picture 51, the
    // explanation strip and the column's frame.
    virtual void BuildPanel();
    // Shows the current record: 1, or 0 (and nothing changed) when it is
    // not of the window's class. The base shows nothing.
    virtual int ShowRecord() { return 1; }
    // The explanation while the item has the focus; -1 for none.
    virtual int GetExplanationId(int item, bool enabled);

    // --- Operations for kind windows (dialog coordinates) ---------------
    void SetHeader(std::string_view title, int nameChars, int extraChars, bool tag1, bool tag2);
    void DrawHeaderBar(bool tag1, bool tag2);
    // Label and value arrays of n empty lines (none for n <= 0); lines made
    // before are removed.
    void AllocateLines(int n);
    // Lines first..first + count - 1 from table[0..count - 1] (indexes
    // outside the allocated lines are skipped); a line made again replaces
    // the old one.
    void CreateLines(const InfoLineDesc* table, int first, int count, int layer);
    // The value of every line made by CreateLines from its code, but for
    // lines of code -1.
    void RefreshValues();
    void SetLabelText(int line, std::string_view text);
    void SetValueText(int line, std::string_view text, int alignment);
    void SetValueFromCode(int line, int code, int alignment);
    // -1: the kind's name code.
    void SetNamePlate(int code);
    // A text the window makes itself.
    void SetNamePlateText(std::string_view text);
    void SetTag1(int code);
    void SetTag2(int code);
    // A boxed text (styles 0-4) or a plain one (5) added at the position;
    // null for another style.
    std::unique_ptr<CKeldText> CreateLineText(std::string_view text, int style, int x, int y,
                                              int chars, int lines, int alignment, int layer);
    // CreateLineText whose text the added object owns, in the group; the
    // object, or null.
    CVisualObject* AddLineText(std::string_view text, int style, int x, int y, int chars,
                               int alignment, int layer, std::uint32_t group);
    // The added objects, or null when there was nothing to show.
    CVisualObject* AddText(std::string_view text, int x, int y, int widthChars, int colour,
                           int lines, int alignment, std::uint32_t group);
    CVisualObject* AddPicture(std::int32_t picture, int x, int y, int layer, std::uint32_t group);
    CVisualObject* AddBlendedPicture(std::int32_t picture, int x, int y, int layer,
                                     std::uint32_t group);
    CVisualObject* AddFramePanel(const DibRect& rect, int layer, std::uint32_t group);
    CVisualObject* AddHorizontalRule(int x, int y, int length, std::uint32_t group);
    CVisualObject* AddVerticalRule(int x, int y, int length, std::uint32_t group);
    // Its sprite is the CHeihouChip.
    CVisualObject* AddHeihouChip(int tactic, int x, int y, int layer, std::uint32_t group);
    // While the main map is shown: its picture of the rectangle's size
    // around the map point, at the rectangle's top-left.
    CVisualObject* AddMapSnapshot(platform::Point mapPoint, const DibRect& rect, int layer);
    const CGameData* GetCurrentRecord() const;

    // --- State -------------------------------------------------------------
    int GetCurrentIndex() const { return index_; }
    const InfoKindDesc& GetKind() const { return kind_; }
    int GetShownRowCount() const { return shownRows_; }
    int GetRecordCount() const;
    int GetHeaderLength() const { return headerLength_; }
    // The first and the second tag's place.
    platform::Point GetTagPosition(int tag) const;
    const DibRect& GetColumnRect() const { return columnRect_; }
    int GetLineCount() const { return static_cast<int>(labels_.size()); }
    // Null outside the lines or where the line has none.
    const CKeldText* GetLabel(int line) const;
    const CKeldText* GetValue(int line) const;
    const CKeldPartsPlateText& GetNamePlate() const { return namePlate_; }
    const CKeldText& GetTag(int tag) const { return tag == 2 ? tag2_ : tag1_; }
    const CKeldExplanationItem& GetExplanation() const { return explanation_; }
    const CKeldTextPartsBtn& GetRow(int i) const { return rows_.at(static_cast<std::size_t>(i)); }
    const CKeldScrollBarCtrl& GetScrollBar() const { return scrollBar_; }
    // The visual object that shows a drawable, or null.
    CVisualObject* FindObjectOf(const CDIB* sprite);

    // --- The dialog base's slots -----------------------------------------
    CDIB* GetItemImage(int id) override;
    int CreateItemControl(CDIB* control, DialogItem* item) override;
    int CreateItems() override;
    void OnStart() override;
    // The accept key does nothing.
    void OnOK() override {}
    void FocusItemEnter() override;
    void FocusItemLeave() override;
    void OnScrollChanged() override;

protected:
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    platform::LRESULT OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                platform::LPARAM lParam) override;
    // Shows a new, uncounted drawable that the object then owns; null, and
    // the drawable gone, when it cannot be added.
    CVisualObject* AddOwned(CDIB* sprite, int x, int y, int layer, std::uint32_t group);

private:
    int ColumnX() const;
    int ColumnSizeIndex() const;
    // The rows from the scroll position on, and their redraw.
    void FillRows();
    // 1 when the key was taken.
    int OnRowKey(std::uint32_t key);
    void OnHover(int x, int y);
    void RedrawObjectOf(const CDIB* sprite);
    void RemoveLineObjects();
    // Takes the object that shows |text| away, if any.
    void RemoveObjectOf(const CDIB* text);
    std::string ParamText(int code) const;

    const CKeldDataList* list_ = nullptr;
    std::int32_t index_ = 0;
    InfoKindDesc kind_;
    CKeldSysBtn crossButton_;
    CKeldSysBtn helpButton_;
    CListDlgButton closeButton_;
    std::array<CKeldTextPartsBtn, kMaxRows> rows_;
    CKeldScrollBarCtrl scrollBar_;
    std::int32_t headerLength_ = 0;
    CKeldText title_;
    CKeldPartsPlateText namePlate_;
    CKeldText tag1_;
    CKeldText tag2_;
    bool tag1Shown_ = false;
    CKeldExplanationItem explanation_;
    CVisualObject* explanationObject_ = nullptr;
    // The descriptor each line was made from; code -1 for lines not made.
    std::vector<InfoLineDesc> lineDescs_;
    std::vector<std::unique_ptr<CKeldText>> labels_;
    std::vector<std::unique_ptr<CKeldText>> values_;
    CHiddenWindowList hiddenWindows_;
    DibRect columnRect_{0, 0, 0, 0};
    int shownRows_ = 0;
};
