/*
 * Runs the shared part of an information window: a scrolling column of record buttons, a header,
 * an explanation line and labelled value lines. InfoDlgLayout joins a kind's own layout items with
 * the common ones; CreateItems then builds the panel, controls and rows and calls ShowRecord.
 * Pressing a row moves index_ and calls ShowRecord again, and header and lines read that record
 * through ParamText. SetHeader comes before the name plate setters and AllocateLines before
 * CreateLines. The line texts belong to the dialog and their visual objects only point at them, so
 * objects are removed before texts are freed.
 */
#include "ui/info_dlg.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/data_list.h"
#include "game/world/fixed_texts.h"
#include "platform/service.h"
#include "ui/heihou_chip.h"
#include "ui/info_param_text.h"
#include "ui/info_pictures.h"
#include "ui/main_map_view.h"
#include "ui/ui_shared.h"

namespace {

// By column size 4, 5 and 6.
constexpr int kColumnX[] = {907, 898, 890};
// Each format pads a name to twice the column size, so short names still fill the button. A longer
// name is not cut by the format.
constexpr const char* kRowFormats[] = {"%-8s", "%-10s", "%-12s"};
// Each entry is the first of two consecutive pictures; BuildPanel passes it and the next one to
// BuildStackedPicture.
constexpr std::int32_t kColumnFrames[] = {53, 55, 57};
constexpr int kColumnFrameX[] = {872, 864, 856};
constexpr int kColumnFrameY = 72;

constexpr std::int32_t kInfoBackgroundPicture = 51;
constexpr int kExplanationLayer = 5;
constexpr int kRuleLayer = 1;

// Line styles 0-4: the label bar's first picture and the text's place on
// it; style 5 is a plain text.
struct LineStyle {
    std::int32_t bar;
    int dx;
    int dy;
};
constexpr LineStyle kLineStyles[] = {
    {69, 17, 4}, {72, 8, 4}, {75, 8, 4}, {101, 11, 4}, {95, 12, 4}};
constexpr int kPlainStyle = 5;
// Also an index into kLineStyles. This look is the only one CreateLineText blends, and among the
// boxed ones the only one whose shadow colour it leaves alone.
constexpr int kValueStyle = 4;

constexpr int kInfoCharWidth = 8;
constexpr int kInfoLineHeight = 16;

// The header.
constexpr int kInfoTitleX = 110;
constexpr int kInfoTitleY = 50;
constexpr int kInfoHeaderCharWidth = 12;
constexpr int kHeaderBoxHeight = 28;
constexpr int kNamePlateGap = 24;
constexpr std::int32_t kNamePlateParts[] = {90, 91, 92};
constexpr std::int32_t kHeaderBarParts[] = {84, 85, 86};
constexpr int kHeaderBarX = 56;
constexpr int kHeaderBarY = 35;
constexpr int kHeaderBarExtra = 128;
// The tags' room on the header bar, in header characters. Tag 1 takes 6 x 12 = 72 pixels, the same
// distance as kTag2Shift, so the bar grows by as much as tag 2 moves aside.
constexpr int kTag1Chars = 6;
constexpr int kTag2Chars = 10;
constexpr std::int32_t kTag1Picture = 114;
constexpr std::int32_t kTag2Picture = 115;
constexpr int kTagX = 143;
constexpr int kTagY = 48;
constexpr int kTag2Shift = 72;
constexpr int kTagTextDx = 11;
constexpr int kTagTextDy = 4;
constexpr int kTag1Width = 48;
constexpr int kTag2Width = 96;
constexpr int kTagHeight = 24;
constexpr int kTagColour = 13;

constexpr std::int32_t kHorizontalRule = 78;
constexpr std::int32_t kVerticalRule = 81;
// A rule is drawn 6 pixels longer than asked and starts 4 pixels early, so it reaches 4 pixels
// before the given start and 2 past the end.
constexpr int kRuleOverhang = 6;
constexpr int kRuleShift = 4;

// The row buttons' fill, the parts buttons' own.
constexpr std::uint32_t kRowFill = 0x80101010u;

constexpr std::int32_t kCrossPicture = 305;
constexpr std::int32_t kInfoHelpPicture = 306;

LayoutItem Item(std::uint16_t flags, int type, std::int32_t id, int x, int y, int width,
                int height) {
    return MakeLayoutItem(flags, static_cast<std::uint8_t>(type), 0, id, x, y,
                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
}

// Sizes outside 4 to 6 are clamped, so the result is a valid index into the column tables: size 3
// gives 0 and size 9 gives 2.
int ColumnIndex(const InfoKindDesc& kind) {
    return std::clamp(kind.columnSize, 4, 6) - 4;
}

int KindRows(const InfoKindDesc& kind) {
    return std::clamp(kind.rowCount, 0, CInfoDlg::kMaxRows);
}

// The row buttons that really exist. A kind of 8 rows with 3 records gets 3; a negative count
// gives 0. The layout and the dialog's shownRows_ both use this function and so agree on the
// number.
int ShownRows(const InfoKindDesc& kind, int records) {
    return std::min(KindRows(kind), std::max(0, records));
}

}  // namespace

// ---- Layout ----------------------------------------------------------------------------

InfoDlgLayout::InfoDlgLayout(const LayoutRecord& kindLayout, const InfoKindDesc& kind,
                             int records) {
    // The kind's items go first and the shared ones after them. A layout without a text table
    // still gets a null per item, which keeps the two vectors parallel.
    for (std::uint32_t i = 0; i < kindLayout.itemCount && kindLayout.items != nullptr; ++i) {
        layoutItems_.push_back(kindLayout.items[i]);
        layoutTexts_.push_back(kindLayout.texts != nullptr ? kindLayout.texts[i] : nullptr);
    }
    const int column = ColumnIndex(kind);
    const int x = kColumnX[column];
    // The index plus 4 is the clamped column size again, at 16 pixels each: index 1 gives 80
    // pixels.
    const int rowWidth = 16 * (column + 4);
    const char* question = FixedTextOf(FixedTextId::kQuestion);
    // Adds an item and its text together; adding to one vector alone would shift the texts of all
    // later items.
    auto add = [&](const LayoutItem& item, const char* text) {
        layoutItems_.push_back(item);
        layoutTexts_.push_back(text);
    };
    add(Item(kItemButton, CInfoDlg::kTypeCloseButton, CInfoDlg::kCloseId, 875, 687, 108, 44),
        FixedTextOf(FixedTextId::kClose));
    add(Item(0, CKeldDlg::kTypeSysBtn, CInfoDlg::kCrossId, 964, 56, 40, 36),
        FixedTextOf(FixedTextId::kMarkNo));
    add(Item(0, CKeldDlg::kTypeSysBtn, CInfoDlg::kHelpId, 934, 33, 40, 36), question);
    const int shown = ShownRows(kind, records);
    // Ids rise by one per row from kFirstRowId. GetItemImage, FillRows, OnRowKey and OnCommand all
    // turn an id into a row by subtracting that base.
    for (int i = 0; i < shown; ++i) {
        add(Item(kItemButton, CInfoDlg::kTypeRowButton, CInfoDlg::kFirstRowId + i, x,
                 CInfoDlg::kFirstRowY + CInfoDlg::kRowStep * i, rowWidth, CInfoDlg::kRowHeight),
            question);
    }
    // The bar is laid out even when the records fit, as tall as all rows of the kind; CreateItems
    // hides it if there is nothing to scroll.
    add(Item(0, CKeldDlg::kTypeScrollBar, CInfoDlg::kScrollBarId, x + rowWidth + 4, 123,
             CKeldScrollBarCtrl::kWidth, CInfoDlg::kRowStep * KindRows(kind) - 2),
        nullptr);
    // The copy keeps the kind's other fields and replaces the item list. It is made after the last
    // add, because the record points straight into the vectors.
    layoutRecord_ = kindLayout;
    layoutRecord_.itemCount = static_cast<std::uint32_t>(layoutItems_.size());
    layoutRecord_.items = layoutItems_.data();
    layoutRecord_.texts = layoutTexts_.data();
}

// ---- Construction ---------------------------------------------------------------------

CInfoDlg::CInfoDlg(const LayoutRecord& layout, const CKeldDataList* list, const CGameData* record,
                   const InfoKindDesc& kind)
    : InfoDlgLayout(layout, kind, list != nullptr ? list->GetCount() : 0),
      CKeldDlg(&layoutRecord_, 0),
      list_(list),
      kind_(kind) {
    // Uses the same list count as the layout, so there is a button for each row counted here.
    shownRows_ = ShownRows(kind_, GetRecordCount());
    if (record != nullptr && list_ != nullptr) {
        int position = 0;
        // Finds the starting record by address, not by value, and takes the first match. A record
        // that is not in the list leaves index_ as it was.
        for (const CGameData* entry : *list_) {
            if (entry == record) {
                index_ = position;
                break;
            }
            ++position;
        }
    }
    explanation_.SetText(FormatMessageText(static_cast<std::uint32_t>(kind_.explanation)));
    // Paired with RestoreAll in the destructor, so the hidden windows stay away for this object's
    // whole life.
    hiddenWindows_.HideAll();
}

CInfoDlg::~CInfoDlg() {
    // The objects show this window's own members: the window goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
    // Comes after DestroyWindow, so the other windows return once this one is gone.
    hiddenWindows_.RestoreAll();
}

int CInfoDlg::GetRecordCount() const {
    return list_ != nullptr ? list_->GetCount() : 0;
}

int CInfoDlg::ColumnSizeIndex() const {
    return ColumnIndex(kind_);
}

int CInfoDlg::ColumnX() const {
    return kColumnX[ColumnSizeIndex()];
}

const CGameData* CInfoDlg::GetCurrentRecord() const {
    return list_ != nullptr ? list_->GetAtIndex(index_) : nullptr;
}

// Gives an empty text when there is no current record, so the header and value setters then show
// blanks and need no check of their own.
std::string CInfoDlg::ParamText(int code) const {
    std::string text;
    if (const CGameData* record = GetCurrentRecord()) {
        record->GetParamText(text, code);
    }
    return text;
}

// ---- Items ----------------------------------------------------------------------------

CDIB* CInfoDlg::GetItemImage(int id) {
    // Covers all kMaxRows ids, not just the shown rows. The pointers returned are to members of
    // this dialog, which keeps ownership of them.
    if (id >= kFirstRowId && id < kFirstRowId + kMaxRows) {
        return &rows_[static_cast<std::size_t>(id - kFirstRowId)];
    }
    switch (id) {
        case kScrollBarId:
            return &scrollBar_;
        case kCloseId:
            return &closeButton_;
        case kCrossId:
            return &crossButton_;
        case kHelpId:
            return &helpButton_;
        default:
            return nullptr;
    }
}

// Sets up the shared controls and leaves other items to the base class. It returns 1 when the
// control is ready and 0 when its class does not fit the item's type.
int CInfoDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    const int type = LayoutItemType(*item);
    if (type == kTypeScrollBar && item->id == kScrollBarId) {
        auto* bar = dynamic_cast<CKeldScrollBarCtrl*>(control);
        if (bar == nullptr) {
            return 0;
        }
        // The last scroll position still fills every row. With 30 records and 10 rows the maximum
        // is 20: record 25 opens the list at 20 and so appears in row 5, while record 5 opens it
        // at 5, in row 0. A short list gives a maximum of 0.
        const int maximum = std::max(0, GetRecordCount() - shownRows_);
        bar->Setup(LayoutItemHeight(*item), 0, maximum, shownRows_, std::min(index_, maximum), 0);
        return 1;
    }
    if (type == kTypeSysBtn && (item->id == kCrossId || item->id == kHelpId)) {
        auto* button = dynamic_cast<CKeldSysBtn*>(control);
        if (button == nullptr) {
            return 0;
        }
        // A missing picture leaves the button empty.
        static_cast<void>(button->Create(item->id == kCrossId ? kCrossPicture : kInfoHelpPicture));
        return 1;
    }
    if (type == kTypeCloseButton || type == kTypeTabButton || type == kTypeCommandButton) {
        auto* button = dynamic_cast<CListDlgButton*>(control);
        if (button == nullptr) {
            return 0;
        }
        // The close button takes style 0, tabs 3 and command buttons 4; only the look differs, the
        // text comes from the layout in each case.
        const int style = type == kTypeCloseButton ? 0 : type == kTypeTabButton ? 3 : 4;
        button->Set(ItemText(item), 7, style);
        return 1;
    }
    return CKeldDlg::CreateItemControl(control, item);
}

// The order matters: the panel comes first, then the base creates the controls, and FillRows reads
// the scroll bar's position and needs the row objects. ShowRecord is last, when the whole window
// is there to be written on.
int CInfoDlg::CreateItems() {
    BuildPanel();
    CKeldDlg::CreateItems();
    const int x = ColumnX();
    const int rowWidth = 16 * (ColumnSizeIndex() + 4);
    const bool scrolls = GetRecordCount() > shownRows_;
    // The area of the shown rows. For column size 4 it runs from x 907 to 971, or to 975 with a
    // scroll bar, which closes the 4 pixel gap before the bar. The spacing below the last row is
    // left out.
    columnRect_ = {x, kFirstRowY, x + rowWidth + (scrolls ? 4 : 0),
                   kFirstRowY + kRowStep * (shownRows_ - 1) + kRowHeight};
    if (!scrolls) {
        HideItem(kScrollBarId);
    }
    scrollBar_.SetOwner(this);
    FillRows();
    ShowRecord();
    return 1;
}

void CInfoDlg::OnStart() {
    SetFocusItem(kCloseId);
    CKeldDlg::OnStart();
}

void CInfoDlg::BuildPanel() {
    AddPicture(kInfoBackgroundPicture, 0, 0, 0, 0);
    // The object is kept so that the focus handlers can redraw the line when its text changes.
    explanationObject_ = AddVisualObject(&explanation_, 0, kExplanationY, kExplanationLayer, 0);
    const int column = ColumnSizeIndex();
    const std::int32_t frame = kColumnFrames[column];
    // The height follows the kind's row count, not the rows shown, so the frame stays the same
    // size for a short list. If the picture cannot be built the column simply has no frame.
    if (auto picture = BuildStackedPicture(frame, frame + 1, kRowStep * KindRows(kind_) - 8)) {
        picture->SetDrawFlags(kBlendFlags);
        AddOwned(picture.release(), kColumnFrameX[column], kColumnFrameY, 1, 0);
    }
}

// ---- Rows, scrolling and keys --------------------------------------------------------------

void CInfoDlg::FillRows() {
    BeginUpdate();
    // Rows hold no records of their own; they are a view onto the list from the scroll position
    // on. At position 20, row 3 shows record 23.
    const int position = scrollBar_.GetPos();
    const char* format = kRowFormats[ColumnSizeIndex()];
    for (int i = 0; i < shownRows_; ++i) {
        std::string name;
        if (list_ != nullptr) {
            // Where the list gives no record the name stays empty and the row shows only padding.
            if (const CGameData* record = list_->GetAtIndex(position + i)) {
                record->GetParamText(name, kind_.nameCode);
            }
        }
        char text[256];
        // The size limit cuts a name that would overrun the buffer and still ends the text with a
        // null.
        std::snprintf(text, sizeof text, format, name.c_str());
        CKeldTextPartsBtn& row = rows_[static_cast<std::size_t>(i)];
        row.SetText(text, 7, kTextFont, kRowFill);
        if (CVisualObject* object = GetItemVisual(kFirstRowId + i)) {
            object->Invalidate();
        }
    }
    EndUpdate();
}

void CInfoDlg::OnScrollChanged() {
    FillRows();
}

// Moves the focus with the up and down keys while it is on a row. It returns 0 to let the key go
// on to the base class, and 1 when the key is used up, which includes pressing against either end
// of the list where nothing moves.
int CInfoDlg::OnRowKey(std::uint32_t key) {
    if (key != platform::VK_UP && key != platform::VK_DOWN) {
        return 0;
    }
    const int focus = GetFocusItemId();
    if (focus < kFirstRowId || focus >= kFirstRowId + shownRows_) {
        return 0;
    }
    const int row = focus - kFirstRowId;
    const int position = scrollBar_.GetPos();
    int scrollTo = position;
    if (key == platform::VK_UP) {
        if (row > 0) {
            SetFocusItem(focus - 1);
        } else if (position > 0) {
            scrollTo = position - 1;
        }
    } else {
        if (row < shownRows_ - 1) {
            // On the last row the list scrolls and the focus stays put. With 10 rows and 30
            // records, Down on row 9 moves position 0 to 1; at position 20 the test 20 + 10 < 30
            // fails and nothing happens.
            SetFocusItem(focus + 1);
        } else if (position + shownRows_ < GetRecordCount()) {
            scrollTo = position + 1;
        }
    }
    if (scrollTo != position) {
        BeginUpdate();
        scrollBar_.SetPos(scrollTo);
        if (CVisualObject* object = GetItemVisual(kScrollBarId)) {
            object->Invalidate();
        }
        FillRows();
        EndUpdate();
    }
    return 1;
}

// Moves the focus to the button under the mouse. The point is relative to the view, so the view's
// corner is added before the hit test.
void CInfoDlg::OnHover(int x, int y) {
    const int sx = x + GetViewRect().left;
    const int sy = y + GetViewRect().top;
    const DialogItem* item = ItemOfObject(GetVisualObjectList()->HitTest(sx, sy));
    if (item == nullptr) {
        return;
    }
    const int type = LayoutItemType(*item);
    // The cross and help buttons are not among these types, so hovering over them leaves the focus
    // where it is, as does a disabled button.
    if ((type == kTypeRowButton || type == kTypeCloseButton || type == kTypeTabButton ||
         type == kTypeCommandButton) &&
        IsItemEnabled(item->id) != 0) {
        SetFocusItem(item->id);
    }
}

platform::LRESULT CInfoDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                      platform::LPARAM lParam) {
    // The row keys are tried before the base class sees the message, so an arrow key used here
    // does not also move the focus there.
    if (message == platform::WM_KEYDOWN && OnRowKey(static_cast<std::uint32_t>(wParam)) != 0) {
        return 0;
    }
    if (message == platform::WM_MOUSEMOVE) {
        constexpr std::uint32_t kButtons =
            platform::MK_LBUTTON | platform::MK_RBUTTON | platform::MK_MBUTTON;
        BeginUpdate();
        // No focus change while a mouse button is held, so a drag that passes over other buttons
        // does not pull the focus along.
        if ((static_cast<std::uint32_t>(wParam) & kButtons) == 0) {
            OnHover(platform::LParamX(lParam), platform::LParamY(lParam));
        }
        // The result is kept so that EndUpdate runs before the return and the pair stays balanced.
        const platform::LRESULT result = CKeldDlg::OnMessage(message, wParam, lParam);
        EndUpdate();
        return result;
    }
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

platform::LRESULT CInfoDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    if (id >= kFirstRowId && id < kFirstRowId + kMaxRows) {
        // The row is turned into a list index through the scroll position: row 3 at position 20
        // selects record 23. Scrolling alone never changes index_, so the shown record stays until
        // a row is pressed, even when it has scrolled out of the column.
        index_ = scrollBar_.GetPos() + (id - kFirstRowId);
        BeginUpdate();
        ShowRecord();
        EndUpdate();
        return 1;
    }
    switch (id) {
        case kCloseId:
        case kCrossId:
            OnClose();
            return 1;
        case kHelpId:
            ShowHelp();
            return 1;
        default:
            return CKeldDlg::OnCommand(wParam, lParam);
    }
}

// ---- Explanation ----------------------------------------------------------------------------

int CInfoDlg::GetExplanationId(int item, bool) {
    // Only the close button has an explanation at this level; -1 makes FocusItemEnter keep the
    // current text. A derived window overrides this for its own items.
    return item == kCloseId ? kCloseExplanation : -1;
}

void CInfoDlg::FocusItemEnter() {
    CKeldDlg::FocusItemEnter();
    const int id = GetFocusItemId();
    const bool enabled = IsItemEnabled(id) != 0;
    // The enabled state goes in with the id, so a disabled button can explain itself differently.
    // It also picks the colour below, 1 for enabled and 0 for disabled.
    const int explanation = GetExplanationId(id, enabled);
    if (explanation != -1) {
        BeginUpdate();
        explanation_.SetTextColoured(FormatMessageText(static_cast<std::uint32_t>(explanation)),
                                     enabled ? 1 : 0);
        if (explanationObject_ != nullptr) {
            explanationObject_->Invalidate();
        }
        EndUpdate();
    }
}

void CInfoDlg::FocusItemLeave() {
    CKeldDlg::FocusItemLeave();
    BeginUpdate();
    // Goes back to the stored text in place of the item's explanation.
    explanation_.ShowStoredText();
    if (explanationObject_ != nullptr) {
        explanationObject_->Invalidate();
    }
    EndUpdate();
}

// ---- Header ---------------------------------------------------------------------------------

platform::Point CInfoDlg::GetTagPosition(int tag) const {
    // Both tags start from the same place behind the header text. With headerLength_ 20 that is x
    // = 18 x 12 + 143 = 359. Tag 2 moves on to 431 only when tag 1 is shown, so tag1Shown_ must be
    // up to date before this is called for tag 2.
    platform::Point point{std::max(0, headerLength_ - 2) * kInfoHeaderCharWidth + kTagX, kTagY};
    if (tag == 2 && tag1Shown_) {
        point.x += kTag2Shift;
    }
    return point;
}

void CInfoDlg::SetHeader(std::string_view title, int nameChars, int extraChars, bool tag1,
                         bool tag2) {
    const int titleLength = static_cast<int>(title.size());
    // Counted in header characters of 12 pixels, with the title measured in bytes. A title of 4
    // with a name of 10 and no extra gives 17. The bar's width and the tags' places both derive
    // from it, so it is set before either is used.
    headerLength_ = titleLength + nameChars + extraChars + 3;
    // Also stores tag1Shown_, which GetTagPosition(2) reads further down. Tag 2 is passed as
    // false: its text object is made here, but its picture and the longer bar come with a
    // DrawHeaderBar call that asks for them.
    DrawHeaderBar(tag1, false);
    title_.LayoutText(title, kInfoHeaderCharWidth * titleLength + 4, kHeaderBoxHeight, 7, 0,
                      CKeldText::kCentre);
    title_.SetShadowColor(0);
    AddVisualObject(&title_, kInfoTitleX, kInfoTitleY, kTextLayer, 0);
    // The plate starts empty but gets its final size here, and SetNamePlateText reuses that size.
    // After a title of 4 characters it stands at x = 110 + 48 + 24 = 182.
    namePlate_.SetText("", kInfoHeaderCharWidth * nameChars + 4, kHeaderBoxHeight, 0,
                       kNamePlateParts[0], kNamePlateParts[1], kNamePlateParts[2]);
    namePlate_.SetPlateDrawFlags(kBlendFlags);
    AddVisualObject(&namePlate_, kInfoTitleX + kInfoHeaderCharWidth * titleLength + kNamePlateGap,
                    kInfoTitleY, kTextLayer, 0);
    if (tag1) {
        const platform::Point at = GetTagPosition(1);
        tag1_.LayoutText("", kTag1Width, kTagHeight, kTagColour, 0, CKeldText::kCentre);
        AddVisualObject(&tag1_, at.x + kTagTextDx, at.y + kTagTextDy, kTextLayer, 0);
    }
    if (tag2) {
        const platform::Point at = GetTagPosition(2);
        tag2_.LayoutText("", kTag2Width, kTagHeight, kTagColour, 0, CKeldText::kCentre);
        AddVisualObject(&tag2_, at.x + kTagTextDx, at.y + kTagTextDy, kTextLayer, 0);
    }
}

void CInfoDlg::DrawHeaderBar(bool tag1, bool tag2) {
    BeginUpdate();
    // The old bar and tag pictures are collected first and removed afterwards, since removing them
    // inside the loop would change the list being walked. Layer and group together mark them, so a
    // second call replaces the bar and does not stack another on it.
    std::vector<CVisualObject*> old;
    for (CVisualObject* object : GetVisualObjectList()->GetObjects()) {
        if (object->layer_ == kHeaderBarLayer && object->userFlags_ == kHeaderBarGroup) {
            old.push_back(object);
        }
    }
    GetVisualObjectList()->RemoveObjects(old, true);
    tag1Shown_ = tag1;
    // With headerLength_ 17 and tag 1 the length is 23, and the bar is 23 x 12 + 128 = 404 pixels
    // wide; tag 2 adds another 120.
    const int length = headerLength_ + (tag1 ? kTag1Chars : 0) + (tag2 ? kTag2Chars : 0);
    if (auto bar = BuildHorizontalBar(true, kInfoHeaderCharWidth * length + kHeaderBarExtra,
                                      kHeaderBarParts[0], kHeaderBarParts[1], kHeaderBarParts[2])) {
        bar->SetDrawFlags(kBlendFlags);
        AddOwned(bar.release(), kHeaderBarX, kHeaderBarY, kHeaderBarLayer, kHeaderBarGroup);
    }
    if (tag1) {
        const platform::Point at = GetTagPosition(1);
        AddBlendedPicture(kTag1Picture, at.x, at.y, kHeaderBarLayer, kHeaderBarGroup);
    }
    if (tag2) {
        const platform::Point at = GetTagPosition(2);
        AddBlendedPicture(kTag2Picture, at.x, at.y, kHeaderBarLayer, kHeaderBarGroup);
    }
    EndUpdate();
}

void CInfoDlg::SetNamePlate(int code) {
    // -1 stands for the kind's own name code, the same one that names the rows.
    SetNamePlateText(ParamText(code == -1 ? kind_.nameCode : code));
}

void CInfoDlg::SetNamePlateText(std::string_view text) {
    BeginUpdate();
    // Width and height are read back from the plate, so SetHeader must have sized it first; a new
    // name never resizes it.
    namePlate_.SetText(text, namePlate_.GetWidth(), namePlate_.GetHeight(), 0, kNamePlateParts[0],
                       kNamePlateParts[1], kNamePlateParts[2]);
    RedrawObjectOf(&namePlate_);
    EndUpdate();
}

void CInfoDlg::SetTag1(int code) {
    BeginUpdate();
    // The text keeps the box that SetHeader laid out. If the header was made without this tag no
    // object shows the text, and the redraw finds nothing to do.
    tag1_.SetText(ParamText(code), CKeldText::kCentre);
    RedrawObjectOf(&tag1_);
    EndUpdate();
}

void CInfoDlg::SetTag2(int code) {
    BeginUpdate();
    tag2_.SetText(ParamText(code), CKeldText::kCentre);
    RedrawObjectOf(&tag2_);
    EndUpdate();
}

// ---- Lines ----------------------------------------------------------------------------------

std::unique_ptr<CKeldText> CInfoDlg::CreateLineText(std::string_view text, int style, int x, int y,
                                                    int chars, int lines, int alignment,
                                                    int layer) {
    // The size of the text alone. For 10 characters it is 80 pixels; a style 1 bar adds 8 on both
    // sides and becomes 96 wide, with the text set in by the same 8.
    const int width = kInfoCharWidth * chars;
    const int height = kInfoLineHeight * lines;
    std::unique_ptr<CKeldText> out;
    if (style == kPlainStyle) {
        out = std::make_unique<CKeldText>();
        out->LayoutText(text, width, height, 7, kTextFont, alignment);
    } else if (style >= 0 && style < kPlainStyle) {
        const LineStyle& look = kLineStyles[style];
        auto boxed = std::make_unique<CInfoParamText>();
        // Boxed texts start centred whatever alignment was passed; the argument counts here only
        // for the plain style. SetValueText can align a boxed value later.
        boxed->LayoutText(text, width, height, 7, kTextFont, CKeldText::kCentre);
        auto background = BuildHorizontalBar(false, width + 2 * look.dx, look.bar);
        if (background != nullptr && style == kValueStyle) {
            background->SetDrawFlags(kBlendFlags);
        }
        if (style != kValueStyle) {
            boxed->SetShadowColor(0);
        }
        boxed->SetBackground(std::move(background), look.dx, look.dy);
        out = std::move(boxed);
    } else {
        // An unknown style makes neither text nor object, so callers have to allow for null.
        return nullptr;
    }
    // The object gets a bare pointer while the caller receives the ownership. Whoever holds the
    // text must remove the object before freeing it.
    AddVisualObject(out.get(), x, y, layer, 0);
    return out;
}

CVisualObject* CInfoDlg::AddLineText(std::string_view text, int style, int x, int y, int chars,
                                     int alignment, int layer, std::uint32_t group) {
    std::unique_ptr<CKeldText> line = CreateLineText(text, style, x, y, chars, 1, alignment, layer);
    // The object is looked up because CreateLineText hands back only the text. If there is none,
    // the unique_ptr frees the text on return.
    CVisualObject* object = line != nullptr ? FindObjectOf(line.get()) : nullptr;
    if (object == nullptr) {
        return nullptr;
    }
    // The object shows the text uncounted: counted, it goes with the object.
    line->AddRef();
    object->SetSprite(line.release());
    object->userFlags_ = group;
    return object;
}

// Takes off the objects that show a line's label or value, found by comparing sprite addresses.
// The texts must still exist at this point, as their addresses are the only link to the objects.
void CInfoDlg::RemoveLineObjects() {
    std::vector<CVisualObject*> old;
    for (CVisualObject* object : GetVisualObjectList()->GetObjects()) {
        const CDIB* sprite = object->GetSprite();
        auto owns = [sprite](const std::unique_ptr<CKeldText>& text) {
            return text != nullptr && text.get() == sprite;
        };
        if (std::any_of(labels_.begin(), labels_.end(), owns) ||
            std::any_of(values_.begin(), values_.end(), owns)) {
            old.push_back(object);
        }
    }
    GetVisualObjectList()->RemoveObjects(old, true);
}

void CInfoDlg::RemoveObjectOf(const CDIB* text) {
    // Without this check a null would match any object that has no sprite, and that object would
    // be removed.
    if (text == nullptr) {
        return;
    }
    if (CVisualObject* object = FindObjectOf(text)) {
        GetVisualObjectList()->RemoveObjects({object}, true);
    }
}

void CInfoDlg::AllocateLines(int n) {
    // Must come before the clears: they free the texts that these objects still point at.
    RemoveLineObjects();
    labels_.clear();
    values_.clear();
    lineDescs_.clear();
    // Zero or a negative count leaves the window without lines. Otherwise the slots start empty
    // and CreateLines fills them; the three vectors keep the same length.
    if (n > 0) {
        labels_.resize(static_cast<std::size_t>(n));
        values_.resize(static_cast<std::size_t>(n));
        lineDescs_.resize(static_cast<std::size_t>(n));
    }
}

void CInfoDlg::CreateLines(const InfoLineDesc* table, int first, int count, int layer) {
    if (table == nullptr || count <= 0) {
        return;
    }
    const CGameData* record = GetCurrentRecord();
    for (int i = 0; i < count; ++i) {
        const int line = first + i;
        if (line < 0 || line >= GetLineCount()) {
            continue;
        }
        const InfoLineDesc& desc = table[i];
        std::string label;
        // Code -1 marks a line without a parameter: its label starts empty and RefreshValues
        // passes it by, so its texts have to be set by hand.
        if (desc.code != -1 && record != nullptr) {
            record->ParamLabelText(desc.code, label);
        }
        const auto at = static_cast<std::size_t>(line);
        // The objects of a line made before go with its texts.
        RemoveObjectOf(labels_[at].get());
        RemoveObjectOf(values_[at].get());
        // Cleared explicitly because the new entry may have no value box, and the old value would
        // then stay in the slot. The label needs no reset, as it is assigned in any case.
        values_[at].reset();
        // A copy, which RefreshValues reads later, so the table itself need not outlive this call.
        lineDescs_[at] = desc;
        labels_[at] = CreateLineText(label, desc.style, desc.x, desc.y, desc.labelChars, 1,
                                     desc.alignment, layer);
        if (desc.valueChars > 0) {
            const int labelWidth = labels_[at] != nullptr ? labels_[at]->GetWidth() : 0;
            // The value box follows the label. For x 100 and a label 64 pixels wide it starts at
            // 170, or at 168 for style 3. It is made empty; RefreshValues or SetValueText fills
            // it.
            const int gap = desc.style == 3 ? 4 : 6;
            values_[at] = CreateLineText("", kValueStyle, desc.x + labelWidth + gap, desc.y,
                                         desc.valueChars, 1, desc.alignment, layer);
        }
    }
}

// Reads the values again for the current record, for use after index_ has changed. Without a
// record the old values stay, and the labels are never touched.
void CInfoDlg::RefreshValues() {
    if (GetCurrentRecord() == nullptr) {
        return;
    }
    for (int line = 0; line < GetLineCount(); ++line) {
        const InfoLineDesc& desc = lineDescs_[static_cast<std::size_t>(line)];
        if (desc.code != -1) {
            SetValueFromCode(line, desc.code, desc.alignment);
        }
    }
}

const CKeldText* CInfoDlg::GetLabel(int line) const {
    // Null both for a line out of range and for a slot that has not been filled.
    return line >= 0 && line < GetLineCount() ? labels_[static_cast<std::size_t>(line)].get()
                                              : nullptr;
}

const CKeldText* CInfoDlg::GetValue(int line) const {
    return line >= 0 && line < GetLineCount() ? values_[static_cast<std::size_t>(line)].get()
                                              : nullptr;
}

void CInfoDlg::SetLabelText(int line, std::string_view text) {
    if (line < 0 || line >= GetLineCount()) {
        return;
    }
    CKeldText* label = labels_[static_cast<std::size_t>(line)].get();
    if (label == nullptr) {
        return;
    }
    BeginUpdate();
    // A boxed text goes through its own setter and a plain one through SetText; the style chosen
    // in CreateLineText decides which class is found here. Labels are centred in both cases.
    if (auto* boxed = dynamic_cast<CInfoParamText*>(label)) {
        boxed->SetBoxedText(text, CKeldText::kCentre);
    } else {
        label->SetText(text, CKeldText::kCentre);
    }
    RedrawObjectOf(label);
    EndUpdate();
}

void CInfoDlg::SetValueText(int line, std::string_view text, int alignment) {
    if (line < 0 || line >= GetLineCount()) {
        return;
    }
    CKeldText* value = values_[static_cast<std::size_t>(line)].get();
    // A line whose entry has valueChars 0 has no value text, so setting one is quietly ignored, as
    // is a line out of range.
    if (value == nullptr) {
        return;
    }
    BeginUpdate();
    if (auto* boxed = dynamic_cast<CInfoParamText*>(value)) {
        boxed->SetBoxedText(text, alignment);
    } else {
        value->SetText(text, alignment);
    }
    RedrawObjectOf(value);
    EndUpdate();
}

void CInfoDlg::SetValueFromCode(int line, int code, int alignment) {
    SetValueText(line, ParamText(code), alignment);
}

// ---- Pictures and texts ---------------------------------------------------------------------

CVisualObject* CInfoDlg::AddOwned(CDIB* sprite, int x, int y, int layer, std::uint32_t group) {
    // Lets callers pass on the result of a failed build unchecked, as the two rule functions do.
    // Otherwise the drawable is handed over for good, and the caller must not use or free it even
    // when null comes back.
    if (sprite == nullptr) {
        return nullptr;
    }
    // The object takes a reference of its own; ours goes, and with it the
    // drawable when no object took it.
    sprite->AddRef();
    CVisualObject* object = AddVisualObject(sprite, x, y, layer, group);
    sprite->Release();
    return object;
}

CVisualObject* CInfoDlg::AddText(std::string_view text, int x, int y, int widthChars, int colour,
                                 int lines, int alignment, std::uint32_t group) {
    // No member keeps this text, so it goes with its object; use the line functions for a text
    // that must change later.
    auto* label = new CKeldText;
    label->LayoutText(text, kInfoCharWidth * widthChars, kInfoLineHeight * lines, colour, kTextFont,
                      alignment);
    return AddOwned(label, x, y, kTextLayer, group);
}

CVisualObject* CInfoDlg::AddPicture(std::int32_t picture, int x, int y, int layer,
                                    std::uint32_t group) {
    auto sprite = std::make_unique<CSprite>();
    // If the picture cannot be set, the unique_ptr frees the sprite and no object is added.
    if (!sprite->SetImage(picture)) {
        return nullptr;
    }
    return AddOwned(sprite.release(), x, y, layer, group);
}

CVisualObject* CInfoDlg::AddBlendedPicture(std::int32_t picture, int x, int y, int layer,
                                           std::uint32_t group) {
    auto sprite = std::make_unique<CSprite>();
    if (!sprite->SetImage(picture)) {
        return nullptr;
    }
    // The flags are set before the hand-over, since the sprite may be gone once AddOwned returns.
    sprite->SetDrawFlags(kBlendFlags);
    return AddOwned(sprite.release(), x, y, layer, group);
}

CVisualObject* CInfoDlg::AddFramePanel(const DibRect& rect, int layer, std::uint32_t group) {
    // The right and bottom edges are exclusive: a rect from 100 to 300 gives a frame 200 wide.
    auto frame = BuildFramePicture(rect.right - rect.left, rect.bottom - rect.top);
    if (frame == nullptr) {
        return nullptr;
    }
    frame->SetDrawFlags(kBlendFlags);
    return AddOwned(frame.release(), rect.left, rect.top, layer, group);
}

CVisualObject* CInfoDlg::AddHorizontalRule(int x, int y, int length, std::uint32_t group) {
    // At x 100 and length 200 the bar is 206 wide and runs from 96 to 302. A failed build reaches
    // AddOwned as null and gives null back.
    auto rule = BuildHorizontalBar(false, length + kRuleOverhang, kHorizontalRule);
    return AddOwned(rule.release(), x - kRuleShift, y, kRuleLayer, group);
}

CVisualObject* CInfoDlg::AddVerticalRule(int x, int y, int length, std::uint32_t group) {
    auto rule = BuildVerticalBar(false, length + kRuleOverhang, kVerticalRule);
    // The same overhang as for the horizontal rule, but the shift is applied to y.
    return AddOwned(rule.release(), x, y - kRuleShift, kRuleLayer, group);
}

CVisualObject* CInfoDlg::AddHeihouChip(int tactic, int x, int y, int layer, std::uint32_t group) {
    auto chip = std::make_unique<CHeihouChip>();
    // Setup decides whether the tactic has a chip; if it refuses, nothing is added and the result
    // is null.
    if (!chip->Setup(tactic)) {
        return nullptr;
    }
    return AddOwned(chip.release(), x, y, layer, group);
}

CVisualObject* CInfoDlg::AddMapSnapshot(platform::Point mapPoint, const DibRect& rect, int layer) {
    IMainMapView& map = platform::Service<IMainMapView>::Get();
    // The picture is taken from the map view, so there is none to show while that view is not up;
    // callers get null and go on without it.
    if (!map.IsShownView()) {
        return nullptr;
    }
    CMemDIB* picture = map.TakeMapPicture(mapPoint, rect.right - rect.left, rect.bottom - rect.top);
    if (picture == nullptr) {
        return nullptr;
    }
    // A plain drawable: the map is drawn opaque.
    auto* snapshot = new CDIB;
    snapshot->SetMemDIB(picture);
    return AddOwned(snapshot, rect.left, rect.top, layer, 0);
}

// ---- Objects -------------------------------------------------------------------------------

CVisualObject* CInfoDlg::FindObjectOf(const CDIB* sprite) {
    // Matches by address and returns the first object that shows the sprite. Texts keep no link
    // back to their object, so each redraw of a text goes through this search.
    for (CVisualObject* object : GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() == sprite) {
            return object;
        }
    }
    return nullptr;
}

void CInfoDlg::RedrawObjectOf(const CDIB* sprite) {
    // A text with no object on the window is simply skipped, which lets the setters run whether or
    // not the text is shown.
    if (CVisualObject* object = FindObjectOf(sprite)) {
        object->Invalidate();
    }
}
