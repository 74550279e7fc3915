/*
 * Runs a paged, scrolling list window in which rows are picked, ticked or just browsed, with an
 * optional small map as a second view. The base class's row array holds the selection as flags,
 * and its row range holds the first visible row, which the scroll bar mirrors. Commands, keys and
 * drags change these and then call Refresh, which for a page change also rebuilds tabs, summary,
 * still and places. LayoutFrame must run before LayoutControls, which places the controls from the
 * stored frame_. In map view Refresh returns at once and the small map does the drawing.
 */
#include "ui/keld_list_dlg.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/data_list.h"
#include "game/world/fixed_texts.h"
#include "platform/window/keys.h"
#include "ui/list_dlg_frame.h"
#include "ui/main_map_view.h"
#include "ui/ui_shared.h"

namespace {

constexpr std::uint32_t kButtonItem = 0x8000;
constexpr std::uint32_t kTabItemFlags = 0x8400;
constexpr int kButtonColour = 7;
constexpr int kListHelpPicture[2] = {354, 3833};
constexpr int kListClosePicture[2] = {353, 3832};
// Provisional places of the tabs; the layout places them again.
constexpr int kTabX = 176;
constexpr int kTabStep = 62;
constexpr int kTabY = 115;
constexpr int kSecondTabY = 147;
constexpr int kLastLineIndex = CGameListDlg::kLineCount - 1;
constexpr int kStillLowestBottom = 704;

// Counts bytes and not characters, so a two-byte character adds 2 to the widths worked out from
// it. A null text counts as 0.
int ByteLength(const char* text) {
    return text != nullptr ? static_cast<int>(std::char_traits<char>::length(text)) : 0;
}

const char* CancelCaption(bool browse) {
    return FixedTextOf(browse ? FixedTextId::kClose : FixedTextId::kAbort);
}

// Narrows its arguments to the field sizes of a layout item. The flags must fit in 16 bits, which
// the largest value used here, 0x8400, does.
DialogItem OwnItem(std::uint32_t flags, int type, int id, int x, int y, int width, int height) {
    return MakeLayoutItem(static_cast<std::uint16_t>(flags), static_cast<std::uint8_t>(type), 0, id,
                          x, y, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height));
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------

CKeldListDlg::CKeldListDlg(std::span<ListRow> rows, const ListDlgSetup& setup,
                           const CKeldDataList& records, int maximum, int promptId, int mode,
                           const ListColumnPage* extra)
    : CGameListDlg(rows, setup, records, maximum, mode), promptId_(promptId) {
    // The pages are set up first because the number of tab rows below depends on their count.
    pages_.Init(setup.pages, extra);
    BuildLayout();
    for (int i = 0; i < kTabCount; ++i) {
        // The tabs fill a first row and then a second one. If a row held 8 tabs, tab 10 would get
        // column 2 of the second row, that is x = 176 + 62 * 2 = 300 and y = 147.
        const bool second = i >= kTabsPerRow;
        const int column = second ? i - kTabsPerRow : i;
        DialogItemLink& link = tabLinks_[static_cast<std::size_t>(i)];
        link.item =
            OwnItem(kTabItemFlags, kTypeTab, kFirstTabId + i, kTabX + kTabStep * column,
                    second ? kSecondTabY : kTabY, CListPageCtrl::kWidth, CListPageCtrl::kHeight);
        // AddItemTemplate gets the address of the link. It stays valid after the constructor
        // because the links are members and not locals.
        AddItemTemplate(&link);
    }
    // This flag is read again wherever the frame, the controls or the still are placed, so they
    // agree on the room the tabs take.
    if (pages_.Count() > kTabsPerRow) {
        SetLayoutFlags(GetLayoutFlags() | kTwoTabRows);
    }
    drag_.Reset();
}

CKeldListDlg::~CKeldListDlg() {
    // The position is read from the rows and the row range, so it is saved while the window is
    // still there. Without the remember option the call does nothing.
    SavePosition();
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

void CKeldListDlg::BuildLayout() {
    struct Own {
        std::uint32_t flags;
        int type;
        int id;
        int y;
        int width;
        int height;
    };
    // The loop below runs over layoutLinks_ and reads the entry with the same index here, so this
    // table needs at least as many rows as there are links. Many sizes are 0 because
    // CreateItemControl sets them once captions and pictures are known, and x is 0 because
    // LayoutControls moves the items later.
    const Own own[] = {
        {0, kTypeTitle, kTitleId, 0, 0, 0},
        {kButtonItem, kTypeOk, kOkId, 0, 0, 0},
        {kButtonItem, kTypeCancel, kCancelId, 0, 0, 0},
        {kButtonItem, kTypeMapList, kMapId, 0, 0, 0},
        {kButtonItem, kTypeMapList, kListId, 0, 0, 0},
        {kButtonItem, kTypeSelect, kSelectAllId, 0, 0, 0},
        {kButtonItem, kTypeSelect, kClearAllId, 0, 0, 0},
        {0, kTypeSysBtn, kHelpId, 0, 0, 0},
        {0, kTypeSysBtn, kCloseId, 0, 0, 0},
        {0, kTypeScrollBar, kScrollBarId, 0, 16, kScrollBarHeight},
        {0, kTypeExplanation, kExplanationId, kExplanationY, CKeldExplanationItem::kWidth,
         CKeldExplanationItem::kHeight},
    };
    for (std::size_t i = 0; i < layoutLinks_.size(); ++i) {
        const Own& o = own[i];
        layoutLinks_[i].item = OwnItem(o.flags, o.type, o.id, 0, o.y, o.width, o.height);
        AddItemTemplate(&layoutLinks_[i]);
    }
}

void CKeldListDlg::SetOption(int option, int flag) {
    if (flag != 0) {
        options_ |= option;
    } else {
        options_ &= ~option;
    }
}

// Records the option in either case, but changes controls only when browsing is switched on. This
// works before and after the controls exist, as CreateItemControl also looks at the browse mode
// when it chooses captions and title.
void CKeldListDlg::SetBrowseMode(int flag) {
    SetOption(kOptionBrowse, flag);
    if (flag == 0) {
        return;
    }
    CListDlgButton2& cancel = GetButton(kCancelId);
    // A width above 0 shows that the button has been set up. Its width is passed back in, so the
    // new caption does not change the size on which the frame was based.
    if (cancel.GetWidth() > 0) {
        cancel.Set(CancelCaption(true), kButtonColour, 0, IsAlternateSkin(), true,
                   cancel.GetWidth());
    }
    if (const char* title = GetListTitle()) {
        titlePlate_.SetTitle(title, IsAlternateSkin());
    }
}

// Only switches things on: a bit that is missing from options leaves the matching setting as it
// was. The marking option also needs a list that is neither null nor empty.
void CKeldListDlg::ApplyOptions(int options, const CKeldDataList* list) {
    if ((options & kOptionMark) != 0 && list != nullptr && !list->IsEmpty()) {
        MarkRows(*list, 1, 0);
    }
    if ((options & kOptionMustChoose) != 0) {
        SetMustChoose(1);
    }
    if ((options & kOptionSingleChoice) != 0) {
        SetSingleChoice(1);
    }
    if ((options & kOptionKeepButtons) != 0) {
        SetKeepButtons(1);
    }
    if ((options & kOptionDirectPick) != 0) {
        SetDirectPick(1);
    }
    if ((options & kOptionRememberPosition) != 0) {
        SetRememberPosition(1);
    }
    if ((options & kOptionBrowse) != 0) {
        SetBrowseMode(1);
    }
}

// ---- Items and controls ---------------------------------------------------------------

CDIB* CKeldListDlg::GetItemImage(int id) {
    // The tabs are found by their distance from the first tab id, so their ids must stay
    // consecutive. An id that is not handled here goes to the base class.
    if (id >= kFirstTabId && id < kFirstTabId + kTabCount) {
        return &tabs_[static_cast<std::size_t>(id - kFirstTabId)];
    }
    switch (id) {
        case kTitleId:
            return &titlePlate_;
        case kOkId:
        case kCancelId:
        case kMapId:
        case kListId:
        case kSelectAllId:
        case kClearAllId:
            return &GetButton(id);
        case kHelpId:
            return &helpButton_;
        case kCloseId:
            return &closeButton_;
        case kScrollBarId:
            return &scrollBar_;
        case kExplanationId:
            return &explanation_;
        default:
            return CGameListDlg::GetItemImage(id);
    }
}

// Fills a freshly made control according to its layout type and returns 0 if the control is not of
// the class that the type calls for. Types that are not handled here go to the base class.
int CKeldListDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    const int type = LayoutItemType(*item);
    const int skin = IsAlternateSkin() ? 1 : 0;
    switch (type) {
        case kTypeScrollBar:
            scrollBar_.Setup(LayoutItemHeight(*item), 0, 0, 0, 0, skin);
            return 1;
        case kTypeExplanation: {
            std::string text;
            // A prompt id of 0 means that there is no prompt. An id whose message comes out empty
            // ends in the same fallback text below.
            if (promptId_ != 0) {
                text = FormatMessageText(static_cast<std::uint32_t>(promptId_));
            }
            if (text.empty()) {
                // A list without its own explanation says so, by its title.
                const char* title = GetTitle() != nullptr ? GetTitle() : "";
                const char* format = FixedTextOf(FixedTextId::kListNoPrompt);
                // The buffer has room for the whole format, the whole title and the closing null.
                // With a format of 20 bytes holding one %s and a title of 8 bytes, that is 29
                // bytes for a result of 26. The second resize cuts the string to the printed
                // length, and a negative result of snprintf becomes an empty text.
                text.resize(std::char_traits<char>::length(format) + ByteLength(title) + 1);
                const int n = std::snprintf(text.data(), text.size(), format, title);
                text.resize(static_cast<std::size_t>(std::max(n, 0)));
            }
            explanation_.SetText(text);
            return 1;
        }
        case kTypeSysBtn: {
            auto* button = dynamic_cast<CKeldSysBtn*>(control);
            if (button == nullptr) {
                return 0;
            }
            // The skin number indexes the picture pair: entry 0 is the normal skin and entry 1 the
            // alternate one.
            const int* pictures = item->id == kHelpId ? kListHelpPicture : kListClosePicture;
            // A missing picture leaves the button empty.
            static_cast<void>(button->Create(pictures[skin]));
            return 1;
        }
        case kTypeTab: {
            auto* tab = dynamic_cast<CListPageCtrl*>(control);
            if (tab == nullptr) {
                return 0;
            }
            tab->Set("", item->id - kFirstTabId, IsAlternateSkin());
            // The tabs share one range object, so a change of the current page made there reaches
            // them all without being copied to each.
            tab->SetRange(&pageRange_);
            return 1;
        }
        case kTypeCancel:
        case kTypeOk:
        case kTypeSelect:
        case kTypeMapList: {
            auto* button = dynamic_cast<CListDlgButton2*>(control);
            if (button == nullptr) {
                return 0;
            }
            const bool browse = GetBrowseMode() != 0;
            const char* caption = nullptr;
            int width = 0;
            if (type == kTypeOk || type == kTypeCancel) {
                // OK and Cancel are sized by the same calculation, whichever of them is being
                // created, so they come out equally wide. The OK caption counts only if direct
                // picking or a check column calls for it. A longest caption of 4 bytes gives 12 *
                // 4 + 32 = 80.
                int bytes = ByteLength(CancelCaption(browse));
                if (GetDirectPick() != 0 || HasCheckColumn()) {
                    bytes = std::max(bytes, ByteLength(FixedTextOf(FixedTextId::kListDecide)));
                }
                width = 12 * bytes + 32;
                caption =
                    type == kTypeOk ? FixedTextOf(FixedTextId::kListDecide) : CancelCaption(browse);
            } else {
                // The order here must follow the ids from kMapId on, because the caption is looked
                // up with item->id - kMapId. The width uses the longest of the four captions, so
                // these buttons match each other: 8 bytes give 8 * 8 + 48 = 112.
                const FixedTextId small[] = {FixedTextId::kItemMap, FixedTextId::kListList,
                                             FixedTextId::kListSelectAll,
                                             FixedTextId::kListClearAll};
                int bytes = 0;
                for (FixedTextId id : small) {
                    bytes = std::max(bytes, ByteLength(FixedTextOf(id)));
                }
                width = 8 * bytes + 48;
                caption = FixedTextOf(small[item->id - kMapId]);
            }
            button->Set(caption, kButtonColour, type - kTypeCancel, IsAlternateSkin(), true, width);
            return 1;
        }
        case kTypeTitle: {
            // In browse mode the list's own title takes the place of the dialog's title, if there
            // is one. A null title is shown as an empty text.
            const char* title =
                GetBrowseMode() != 0 && GetListTitle() != nullptr ? GetListTitle() : GetTitle();
            titlePlate_.SetTitle(title != nullptr ? title : "", IsAlternateSkin());
            return 1;
        }
        default:
            return CGameListDlg::CreateItemControl(control, item);
    }
}

int CKeldListDlg::CanFocusItem(int id) {
    const bool line = id >= kFirstLineId && id < kFirstLineId + kLineCount;
    const bool header = id >= kFirstHeaderId && id < kFirstHeaderId + kHeaderCount;
    const bool tab = id >= kFirstTabId && id < kFirstTabId + kTabCount;
    if (line || header || tab) {
        // Lines, headers and tabs may be hidden or disabled at any moment, so focus is allowed
        // only while both states permit it. Other items follow the base class's rule.
        return IsItemShown(id) != 0 && IsItemEnabled(id) != 0 ? 1 : 0;
    }
    return CGameListDlg::CanFocusItem(id);
}

// ---- Initialisation and views ---------------------------------------------------------

int CKeldListDlg::CreateItems() {
    // The base class creates the items first, as everything below hides, fills or focuses them.
    CGameListDlg::CreateItems();
    HideItem(kScrollBarId);
    scrollBar_.SetOwner(this);
    pageRange_.Init(pages_.Count(), kTabCount, 1);
    for (int i = 0; i < kTabCount; ++i) {
        tabs_[static_cast<std::size_t>(i)].Set("", i, IsAlternateSkin());
    }
    // The page range has been initialised just above, and the columns are selected here so that
    // the first measuring and drawing use the current page.
    SelectPage(pageRange_.GetCurrent());
    if (!IsSelectionOn()) {
        // With selection off, a cleared flag makes ShowStill return before it creates a still.
        stillFlag_ = 0;
    }
    SetupButtons();
    UpdateButtons();
    const int cursor = GetRows().GetCursor();
    if (cursor >= 0) {
        FocusControl(kFirstLineId + cursor - GetRowRange().GetFirst());
    }
    return 1;
}

void CKeldListDlg::SetupButtons() {
    // The order of these steps matters. OK is hidden for a single choice and then shown again if
    // direct picking or a check column needs it.
    if (IsSingleChoice() || GetMaximum() <= 1) {
        HideItem(kOkId);
        HideItem(kSelectAllId);
        HideItem(kClearAllId);
    }
    if (GetDirectPick() != 0 || HasCheckColumn()) {
        ShowItem(kOkId);
    }
    HideItem(kMapId);
    HideItem(kListId);
    if (GetDirectPick() != 0 && GetKeepButtons() == 0) {
        // UpdateButtons leaves the buttons alone under direct picking, so OK has to be enabled
        // here.
        EnableItem(kOkId, true);
    }
    if (IsMustChoose()) {
        // Takes away the ways to leave without an answer. OnMessage holds back the Escape key and
        // the right button for the same reason.
        EnableItem(kCancelId, false);
        EnableItem(kCloseId, false);
        closeButton_.SetEnabled(false);
    }
}

void CKeldListDlg::OnStart() {
    // The position is restored before the view is built, so the first layout already measures and
    // draws the remembered rows.
    if (GetRememberPosition() != 0) {
        RestorePosition();
    }
    if (IsMapViewShown() != 0) {
        ShowMapView();
    } else {
        ShowListView();
    }
    RequestRefresh(kRefreshAll, true);
    CGameListDlg::OnStart();
}

void CKeldListDlg::ShowListView() {
    // The view flag changes first, because Refresh and LayoutFrame below both look at it and would
    // otherwise still act as for the map.
    SetMapViewShown(0);
    const int shown = GetShownLineCount();
    const bool check = HasCheckColumn();
    for (int i = 0; i < kLineCount; ++i) {
        const int line = kFirstLineId + i;
        // Lines beyond the number of shown rows are disabled as well as hidden, so CanFocusItem
        // turns them down.
        EnableItem(line, i < shown);
        if (i < shown) {
            ShowItem(line);
        } else {
            HideItem(line);
        }
        if (check && i < shown) {
            ShowItem(kFirstCheckBoxId + i);
        } else {
            HideItem(kFirstCheckBoxId + i);
        }
        GetRowLine(i).SetBackgroundShown(IsSelectionOn());
    }
    if (IsSingleChoice() || GetMaximum() < 2) {
        HideItem(kOkId);
        HideItem(kSelectAllId);
        HideItem(kClearAllId);
    } else {
        ShowItem(kOkId);
        ShowItem(kSelectAllId);
        ShowItem(kClearAllId);
    }
    // Comes after the single choice case, which has just hidden OK, since direct picking needs the
    // button even then.
    if (GetDirectPick() != 0) {
        ShowItem(kOkId);
    }
    if (smallMap_ != nullptr) {
        smallMap_->Show(false);
    }
    if (mapButton_ != 0) {
        ShowItem(kMapId);
    }
    // The frame depends on which buttons are shown, so it is computed after the ShowItem and
    // HideItem calls above.
    LayoutFrame();
    // The full refresh places the controls round the frame.
    Refresh(kRefreshAll);
}

void CKeldListDlg::ShowMapView() {
    // Without a small map there is no map view.
    if (smallMap_ == nullptr) {
        return;
    }
    // Set before the layout calls, which read it to leave out the list parts.
    SetMapViewShown(1);
    for (int i = 0; i < kLineCount; ++i) {
        HideItem(kFirstLineId + i);
        HideItem(kFirstCheckBoxId + i);
    }
    for (int i = 0; i < kHeaderCount; ++i) {
        HideItem(kFirstHeaderId + i);
    }
    for (int i = 0; i < kTabCount; ++i) {
        HideItem(kFirstTabId + i);
    }
    HideItem(kSelectAllId);
    // Rows ticked in the list stay selected in the map view, so the button that clears them is
    // offered if the list has a check column.
    if (HasCheckColumn()) {
        ShowItem(kClearAllId);
    } else {
        HideItem(kClearAllId);
    }
    HideItem(kScrollBarId);
    HideItem(kMapId);
    ShowItem(kListId);
    RemoveStill();
    LayoutFrame();
    LayoutControls();
    RebuildSummaryPanel();
    smallMap_->Show(true);
    smallMap_->Redraw(ISmallMapPanel::kKeepMaximum);
    // The focus may still be on a line that has just been hidden, so it is taken away altogether.
    SetFocusItem(-1);
}

bool CKeldListDlg::AttachSmallMap(int kind, int x, int y) {
    smallMap_ = platform::Service<IMainMapView>::Get().CreateSmallMap(IsAlternateSkin());
    // A map that cannot be attached is dropped at once. A non-null smallMap_ therefore stands for
    // an attached map, and ShowMapView needs no other test.
    if (smallMap_ != nullptr && !smallMap_->Attach(kind, this, &GetRows(), GetMaximum(), x, y)) {
        smallMap_.reset();
    }
    return smallMap_ != nullptr;
}

// ---- Refresh --------------------------------------------------------------------------

void CKeldListDlg::RequestRefresh(std::uint32_t parts, bool now) {
    // Parts add up until a call with now set carries them out together. A request for headers
    // without now, followed by one for pages with now, refreshes both, and the pending set is
    // empty afterwards.
    pendingRefresh_ |= parts;
    if (now) {
        BeginUpdate();
        Refresh(pendingRefresh_);
        EndUpdate();
        pendingRefresh_ = 0;
    }
}

void CKeldListDlg::Refresh(std::uint32_t parts) {
    // In map view the list controls are hidden, so nothing is rebuilt. ShowListView makes up for
    // it with a full refresh on return.
    if (IsMapViewShown() != 0) {
        return;
    }
    CGameListDlg::Refresh(parts);
    if ((parts & kRefreshPages) != 0) {
        BuildPageTabs();
        // Keeps bit 0 of the sort directions and clears the others when the page is rebuilt.
        SetSortDirections(GetSortDirections() & 1u);
        UpdateScrollBar();
        RebuildSummaryPanel();
        ShowStill();
        // Comes last because the places depend on the steps before it, such as which headers are
        // shown and whether there is a still to move.
        LayoutControls();
    }
}

// ---- Frame and places -----------------------------------------------------------------

int CKeldListDlg::GetWidestLine() {
    // Each page's columns in turn, measured on the first shown row.
    std::vector<std::string> lines;
    const int row = GetRowRange().GetFirst();
    // Selects each page for a moment to build its row text, since BuildRowText works on the
    // columns selected at the time. An empty list adds an empty text per page.
    for (int page = 0; page < pages_.Count(); ++page) {
        SelectPage(page);
        lines.push_back(GetRowCount() > 0 ? BuildRowText(row) : std::string());
    }
    // Puts the current page's columns back. Without this the list would go on with the columns of
    // the last page measured.
    SelectPage(pageRange_.GetCurrent());
    // With no pages the loop adds nothing, so the row is measured with the columns that are
    // selected now.
    if (lines.empty() && GetRowCount() > 0) {
        lines.push_back(BuildRowText(row));
    }
    return GetWidestRowLine(lines);
}

// Collects widths and visibility, computes frame_ and draws the frame around it. The buttons must
// have their captions and shown states by now, because both feed the result. The frame is kept for
// LayoutControls and the still.
void CKeldListDlg::LayoutFrame() {
    const bool mapView = IsMapViewShown() != 0;
    ListFrameInputs in;
    in.mapView = mapView;
    in.alternate = IsAlternateSkin();
    in.widestLine = mapView ? 0 : GetWidestLine();
    in.rowCount = GetRowCount();
    in.lineRoom = GetLineRoom();
    in.checkColumn = HasCheckColumn();
    in.pageCount = pages_.Count();
    in.twoTabRows = (GetLayoutFlags() & kTwoTabRows) != 0;
    in.buttons.cancelWidth = GetButton(kCancelId).GetWidth();
    in.buttons.okShown = IsItemShown(kOkId) != 0;
    in.buttons.okWidth = GetButton(kOkId).GetWidth();
    in.buttons.mapButton = mapButton_ != 0;
    in.buttons.mapWidth = GetButton(mapView ? kListId : kMapId).GetWidth();
    in.buttons.leftGroupShown = IsItemShown(kSelectAllId) != 0 || IsItemShown(kClearAllId) != 0;
    in.buttons.selectAllWidth = GetButton(kSelectAllId).GetWidth();
    in.buttons.clearAllWidth = GetButton(kClearAllId).GetWidth();
    frame_ = ComputeFrame(in);
    const bool wide =
        IsWideButtonBar(GetDirectPick() != 0, HasCheckColumn(), GetMaximum(), IsSingleChoice());
    BeginUpdate();
    BuildFrame(*this, frame_, IsAlternateSkin(),
               GetButtonBarWidth(FixedTextOf(FixedTextId::kListDecide),
                                 CancelCaption(GetBrowseMode() != 0), wide));
    EndUpdate();
}

// Draws the backgrounds and moves the controls to places worked out from frame_, so a stale frame
// would put them in the wrong spots. It can run again without a new frame, as Refresh does after a
// page change.
void CKeldListDlg::LayoutControls() {
    const bool mapView = IsMapViewShown() != 0;
    const bool twoRows = (GetLayoutFlags() & kTwoTabRows) != 0;
    const bool check = HasCheckColumn();
    const int rowLineWidth = GetRowLine(0).GetWidth();
    const int listWidth = GetListWidth(rowLineWidth, GetRowCount(), check);
    BeginUpdate();
    BuildListBackground(*this, frame_, mapView, listWidth, GetLineRoom(), twoRows);
    BuildPageTabBackground(*this, frame_, mapView, pages_.Count(), listWidth, twoRows);
    BuildMapPictures(*this, mapView, smallMap_ != nullptr, IsAlternateSkin(), GetMapBackdrop());

    ListPlacementInputs in;
    in.frame = frame_;
    in.twoTabRows = twoRows;
    in.checkColumn = check;
    in.okShown = IsItemShown(kOkId) != 0;
    in.cancelWidth = GetButton(kCancelId).GetWidth();
    in.okWidth = GetButton(kOkId).GetWidth();
    in.mapWidth = GetButton(kMapId).GetWidth();
    in.selectAllWidth = GetButton(kSelectAllId).GetWidth();
    in.rowLineWidth = rowLineWidth;
    in.headerHeight = GetHeader(0).GetHeight();
    const ListPlacement place = PositionControls(in);
    const auto move = [this](int id, ListPoint point) { MoveItem(id, point.x, point.y); };
    move(kTitleId, place.titlePlate);
    move(kCloseId, place.closeButton);
    move(kHelpId, place.helpButton);
    move(kCancelId, place.cancel);
    move(kOkId, place.ok);
    move(kMapId, place.mapAndList);
    move(kListId, place.mapAndList);
    move(kSelectAllId, place.selectAll);
    move(kClearAllId, place.clearAll);
    move(kScrollBarId, place.scrollBar);
    // The shown headers keep their offsets from the leftmost one.
    std::vector<int> headerIds;
    std::vector<ListPoint> headers;
    for (int i = 0; i < kHeaderCount; ++i) {
        CVisualObject* object = GetItemVisual(kFirstHeaderId + i);
        // Hidden headers are left out, so they take no part in finding the leftmost one. The ids
        // and points are added in pairs, which lets the loop after PlaceHeaders match them by
        // index.
        if (object != nullptr && IsItemShown(kFirstHeaderId + i) != 0) {
            DibRect rect;
            object->GetRect(&rect);
            headerIds.push_back(kFirstHeaderId + i);
            headers.push_back({rect.left, rect.top});
        }
    }
    PlaceHeaders(headers, place.firstHeader);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        move(headerIds[i], headers[i]);
    }
    for (int i = 0; i < kLineCount; ++i) {
        move(kFirstLineId + i, place.rowLines[static_cast<std::size_t>(i)]);
        move(kFirstCheckBoxId + i, place.checkBoxes[static_cast<std::size_t>(i)]);
    }
    for (int k = 0; k < kTabCount; ++k) {
        move(kFirstTabId + k, place.pageTabs[static_cast<std::size_t>(k)]);
    }
    if (stillObject_ != nullptr) {
        // An existing still is moved along with the controls, as its place comes from the same
        // frame.
        const ListPoint at = GetStillPosition(frame_, twoRows, still_->GetWidth());
        stillObject_->SetPosition(at.x, at.y);
    }
    RedrawDialog();
    EndUpdate();
}

// Changes the selected columns and nothing else: the current page stays as it is and nothing is
// redrawn. GetWidestLine relies on this when it runs through the pages.
void CKeldListDlg::SelectPage(int page) {
    SelectColumns(pages_.GetPage(page));
}

void CKeldListDlg::BuildPageTabs() {
    const int first = pageRange_.GetFirst();
    for (int i = 0; i < kTabCount; ++i) {
        // The tab ids stand for places, while first + i is the page shown there. With first page
        // 2, the tab in place 0 takes the name of page 2. A place without a page name is hidden.
        const char* name = pages_.GetName(first + i);
        CListPageCtrl& tab = tabs_[static_cast<std::size_t>(i)];
        tab.Set(name != nullptr ? name : "", first + i, IsAlternateSkin());
        if (name != nullptr) {
            ShowItem(kFirstTabId + i);
        } else {
            HideItem(kFirstTabId + i);
        }
    }
}

void CKeldListDlg::UpdateScrollBar() {
    const int rows = GetRowCount();
    if (rows <= kMostLines) {
        HideItem(kScrollBarId);
        return;
    }
    scrollBar_.SetMin(0);
    // The bar's position is the number of the first visible row, so its maximum is the row at
    // which the last full screen begins. With 30 rows and 20 visible lines that is 10. A list that
    // fits on the screen has no bar.
    scrollBar_.SetMax(rows - kMostLines);
    scrollBar_.SetPage(kMostLines);
    scrollBar_.SetHeight(kScrollBarHeight);
    scrollBar_.SetPos(GetRowRange().GetFirst());
    if (IsMapViewShown() == 0) {
        ShowItem(kScrollBarId);
    }
}

void CKeldListDlg::OnScrollChanged() {
    ApplyScroll();
}

void CKeldListDlg::ApplyScroll() {
    const int position = scrollBar_.GetPos();
    // A position outside the bar's limits does not move the list. The lines are enabled afresh in
    // either case, because each may now stand for another row.
    if (position >= scrollBar_.GetMin() && position <= scrollBar_.GetMax()) {
        RowRange().SetFirst(position);
        BeginUpdate();
        Refresh(kRefreshDisabled);
        UpdateStill();
        EndUpdate();
    }
    EnableShownLines();
}

// ---- Buttons --------------------------------------------------------------------------

void CKeldListDlg::UpdateButtons() {
    // In these modes SetupButtons has settled the button states, and the count of selected rows
    // must not override them.
    if (GetKeepButtons() != 0 || GetDirectPick() != 0) {
        return;
    }
    const int selected = GetRows().GetCounter(1);
    EnableItem(kOkId, selected > 0);
    if (GetMaximum() > 0) {
        bool selectAll = selected < GetMaximum();
        // A filter may refuse a selection that the maximum would allow, so the button is tested by
        // trial: the selected records plus the first unselected one are offered to it. The check
        // against the row count makes sure that an unselected row is left to try.
        if (GetFilter() != nullptr) {
            selectAll = false;
            if (selected < std::min(GetMaximum(), GetRowCount())) {
                CKeldDataList candidate;
                CollectRows(candidate, kListRowSelected);
                const int count = GetRowCount();
                for (int row = 0; row < count; ++row) {
                    if ((GetRows().GetFlags(row) & kListRowSelected) == 0) {
                        candidate.AddTail(GetRows().GetRecord(row));
                        break;
                    }
                }
                selectAll = GetFilter()(&candidate) != 0;
            }
        }
        EnableItem(kSelectAllId, selectAll);
    }
    EnableItem(kClearAllId, selected > 0);
}

bool CKeldListDlg::IsAvailable(int id) {
    return IsItemEnabled(id) != 0 && IsItemShown(id) != 0;
}

void CKeldListDlg::SelectAll() {
    // Room is what the maximum still allows: with a maximum of 5 and 2 selected rows, 3 more are
    // taken from the top of the list. Rows that are already selected are passed over without using
    // any.
    int room = GetMaximum() - GetRows().GetCounter(1);
    CKeldDataList candidate;
    CollectRows(candidate, kListRowSelected);
    const int count = GetRowCount();
    for (int row = 0; row < count && room > 0; ++row) {
        if ((GetRows().GetFlags(row) & kListRowSelected) != 0) {
            continue;
        }
        if (GetFilter() != nullptr) {
            // The candidate list keeps growing with the accepted rows, so the filter judges the
            // whole selection and not a single record. The first refusal ends the run, and later
            // rows are not tried.
            candidate.AddTail(GetRows().GetRecord(row));
            if (GetFilter()(&candidate) == 0) {
                break;
            }
        }
        GetRows().SetFlags(row, kListRowSelected, CListRowArray::kFlagsSet);
        --room;
    }
    BeginUpdate();
    const int shown = GetShownLineCount();
    for (int line = 0; line < shown; ++line) {
        const int row = GetRowRange().GetFirst() + line;
        // Leaves just the lines of selected rows enabled. The line number is turned into a row by
        // adding the first visible row.
        EnableItem(kFirstLineId + line, (GetRows().GetFlags(row) & kListRowSelected) != 0);
    }
    Refresh(kRefreshDisabled);
    UpdateButtons();
    RedrawDialog();
    EndUpdate();
}

// Resets the flags of every row in the list and not just of the visible ones, and then enables the
// shown lines again. In map view the small map is redrawn in place of the list, as Refresh would
// do nothing there.
void CKeldListDlg::ClearAll() {
    const int count = GetRowCount();
    for (int row = 0; row < count; ++row) {
        GetRows().SetFlags(row, 0, CListRowArray::kFlagsSet);
    }
    BeginUpdate();
    const int shown = GetShownLineCount();
    for (int line = 0; line < shown; ++line) {
        EnableItem(kFirstLineId + line, true);
    }
    if (IsMapViewShown() != 0 && smallMap_ != nullptr) {
        smallMap_->Show(true);
        smallMap_->Redraw(ISmallMapPanel::kKeepMaximum);
    } else {
        Refresh(kRefreshDisabled);
    }
    UpdateButtons();
    RedrawDialog();
    EndUpdate();
}

void CKeldListDlg::RedrawDialog() {
    BeginUpdate();
    for (CVisualObject* object : GetVisualObjectList()->GetObjects()) {
        object->Invalidate();
    }
    EndUpdate();
}

// ---- Commands -------------------------------------------------------------------------

platform::LRESULT CKeldListDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    const bool line = id >= kFirstLineId && id < kFirstLineId + kLineCount;
    // With a direct single pick, pressing a line is the answer itself. The base class handles the
    // pick first, and the dialog then ends with the line's id as its result.
    if (line && IsSinglePick() && GetDirectPick() != 0) {
        OnListCommand(id);
        EndModalLoop(id);
        return 1;
    }
    if (id >= kFirstTabId && id < kFirstTabId + kTabCount) {
        // The id's distance from the first tab id selects the page. Keyboard paging sends the same
        // command, so both take this path.
        pageRange_.SetCurrent(id - kFirstTabId);
        SelectPage(pageRange_.GetCurrent());
        RequestRefresh(kRefreshPages | kRefreshHeaders | kRefreshDisabled, true);
        UpdateButtons();
        return 1;
    }
    platform::LRESULT handled = 1;
    switch (id) {
        case kOkId:
            OnOK();
            break;
        case kCancelId:
        case kCloseId:
            OnClose();
            break;
        case kMapId:
            ShowMapView();
            break;
        case kListId:
            ShowListView();
            break;
        case kSelectAllId:
            SelectAll();
            break;
        case kClearAllId:
            ClearAll();
            break;
        case kHelpId:
            ShowHelp();
            break;
        case kScrollBarId:
            // Returns 0 for the bar's own command and skips the button update below.
            return 0;
        default:
            handled = CGameListDlg::OnCommand(wParam, lParam);
            break;
    }
    UpdateButtons();
    return handled;
}

void CKeldListDlg::OnOK() {
    SavePosition();
    if (IsSelectionOn()) {
        // Stops the lines from following further state changes and prevents a new still while the
        // dialog is closing. Both must happen before the base class ends it.
        for (int i = 0; i < kLineCount; ++i) {
            GetRowLine(i).SetFollowState(false);
        }
        stillFlag_ = 0;
    }
    CGameListDlg::OnOK();
}

void CKeldListDlg::OnClose() {
    SavePosition();
    CGameListDlg::OnClose();
}

// ---- Remembered position --------------------------------------------------------------

void CKeldListDlg::SavePosition() {
    if (GetRememberPosition() == 0) {
        return;
    }
    ListPosition position;
    position.first = GetRowRange().GetFirst();
    const int count = GetRowCount();
    for (int row = 0; row < count; ++row) {
        // Takes the first row from the top that has the cursor or is selected, so a selected row 3
        // wins over a cursor on row 8. If there is none, the row keeps the default of
        // ListPosition.
        if ((GetRows().GetFlags(row) & (kListRowCursor | kListRowSelected)) != 0) {
            position.row = row;
            break;
        }
    }
    SavePositionTo(position);
}

void CKeldListDlg::RestorePosition() {
    ListPosition position;
    LoadPositionFrom(&position);
    scrollBar_.SetPos(position.first);
    // The first row is read back from the scroll bar, so the bar and the row range start from the
    // same value.
    RowRange().SetFirst(scrollBar_.GetPos());
    GetRows().SetFlags(position.row, kListRowCursor, CListRowArray::kFlagsAdd);
    if (IsMapViewShown() == 0) {
        FocusControl(kFirstLineId + position.row - GetRowRange().GetFirst());
    }
}

// ---- Focus and stills -----------------------------------------------------------------

void CKeldListDlg::FocusControl(int id) {
    CGameListDlg::FocusControl(id);
    // The still shows the focused line's record, so each focus change in the list has to bring it
    // up to date.
    if (IsMapViewShown() == 0) {
        UpdateStill();
    }
}

void CKeldListDlg::ShowStill() {
    // No still appears when the flag is off, when the list has none, or during a drag. EndDrag
    // depends on the last point and resets the drag before it calls this.
    if (stillFlag_ == 0 || drag_.active != 0 || HasStill() == 0) {
        return;
    }
    // The still is created once and reused until RemoveStill drops it, so repeated refreshes only
    // move and repaint it.
    if (still_ == nullptr) {
        still_ = CreateStill();
        if (still_ == nullptr) {
            return;
        }
        still_->Resize();
    }
    const bool twoRows = (GetLayoutFlags() & kTwoTabRows) != 0;
    const ListPoint at = GetStillPosition(frame_, twoRows, still_->GetWidth());
    BeginUpdate();
    if (stillObject_ == nullptr) {
        stillObject_ = AddVisualObject(still_.get(), at.x, at.y, GetPlainItemLayer(), 0);
    } else {
        stillObject_->SetPosition(at.x, at.y);
    }
    if (stillObject_ != nullptr) {
        stillObject_->Invalidate();
    }
    EndUpdate();
}

void CKeldListDlg::RemoveStill() {
    if (stillObject_ != nullptr) {
        BeginUpdate();
        // The object shows still_, so it has to leave the list before still_ is destroyed below.
        // It is invalidated first, while its place is still known, so that the area beneath gets
        // repainted.
        stillObject_->Invalidate();
        GetVisualObjectList()->Remove(stillObject_, true);
        EndUpdate();
        stillObject_ = nullptr;
    }
    still_.reset();
}

void CKeldListDlg::UpdateStill() {
    if (still_ == nullptr || stillObject_ == nullptr || IsMapViewShown() != 0) {
        return;
    }
    const int line = GetFocusedLine();
    const CGameData* record =
        line >= 0 ? GetRows().GetRecord(GetRowRange().GetFirst() + line) : nullptr;
    // OnIdle calls this again and again, and without this early return the still would be
    // repainted on each pass.
    if (record == still_->GetRecord()) {
        return;
    }
    BeginUpdate();
    stillObject_->Invalidate();
    still_->SetRecord(record);
    SetStillRecord(record);
    if (record != nullptr) {
        // The pane follows the line, its bottom kept at or above 704.
        DibRect lineRect;
        GetItemVisual(kFirstLineId + line)->GetRect(&lineRect);
        DibRect rect;
        stillObject_->GetRect(&rect);
        // A pane 200 high may start no lower than 704 - 200 = 504. A line at 300 puts it at 300,
        // while a line at 600 gives 504.
        const int y = std::min(lineRect.top, kStillLowestBottom - still_->GetHeight());
        stillObject_->SetPosition(rect.left, y);
    }
    stillObject_->Invalidate();
    EndUpdate();
}

int CKeldListDlg::GetFocusedLine() {
    const int id = GetFocusItemId();
    const int line = id - kFirstLineId;
    // Focus on a button, a header or a line past the last shown row gives -1, so a caller can use
    // any other result as a visible line.
    return line >= 0 && line < GetShownLineCount() ? line : -1;
}

// ---- Idle -----------------------------------------------------------------------------

void CKeldListDlg::OnIdle() {
    UpdateButtons();
    if (IsMapViewShown() == 0 && HasStill() != 0) {
        UpdateStill();
    }
    // A mouse held still outside the list sends no move messages, so scrolling during a drag has
    // to be driven from here.
    if (drag_.active != 0) {
        AutoScrollDrag();
    }
    CGameListDlg::OnIdle();
}

std::uint32_t CKeldListDlg::IdleWaitMs() {
    // A drag asks for a wait of 1 ms, so OnIdle keeps coming round and the list goes on scrolling
    // while the mouse rests.
    return drag_.active != 0 ? 1 : CGameListDlg::IdleWaitMs();
}

// ---- Keyboard -------------------------------------------------------------------------

void CKeldListDlg::MoveFocusLine(int step) {
    const int line = GetFocusedLine();
    if (line < 0) {
        return;
    }
    const int rows = GetRowCount();
    const int target = line + step;
    // While the target is on the screen, moving the focus is enough. The code below is reached
    // only at the upper or lower edge.
    if (target >= 0 && target < GetShownLineCount()) {
        FocusControl(kFirstLineId + target);
        return;
    }
    if (rows <= kMostLines) {
        return;
    }
    // At the edge the list scrolls and the focus stays on the same line. With first row 4 and the
    // focus on the last line, a step of 1 makes the first row 5, so that line now shows the next
    // row. ApplyScroll updates the still to match.
    const int position = scrollBar_.GetPos() + step;
    if (step < 0 && GetRowRange().GetFirst() <= 0) {
        return;
    }
    if (position < scrollBar_.GetMin() || position > scrollBar_.GetMax()) {
        return;
    }
    BeginUpdate();
    scrollBar_.SetPos(position);
    RedrawItem(kScrollBarId);
    ApplyScroll();
    EndUpdate();
}

void CKeldListDlg::OnKeyDown(std::uint32_t key, std::uint32_t, std::uint32_t) {
    const bool control = platform::IsControlDown();
    const bool shift = platform::IsShiftDown();
    if (key == platform::VK_UP) {
        MoveFocusLine(-1);
    } else if (key == platform::VK_DOWN) {
        MoveFocusLine(1);
    } else if (key == platform::VK_TAB && control) {
        const int count = pages_.Count();
        if (count > 0) {
            const int current = pageRange_.GetCurrent();
            // Wraps round in both directions. With 3 pages, going back from page 0 gives (0 + 3 -
            // 1) % 3 = 2. Adding count first keeps the left side of the remainder from going below
            // 0.
            const int next = shift ? (current + count - 1) % count : (current + 1) % count;
            NotifyCommand(kFirstTabId + next);
        }
    }
}

// Handles what the list needs before the base class sees the message. A return of 0 keeps the
// message from the base class, while a break passes it on, so mouse presses and moves are handled
// here and there as well.
platform::LRESULT CKeldListDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
    const int x = platform::LParamX(lParam);
    const int y = platform::LParamY(lParam);
    const auto flags = static_cast<std::uint32_t>(wParam);
    switch (message) {
        case platform::WM_KEYDOWN: {
            const auto key = static_cast<std::uint32_t>(wParam);
            // In map view the row, page and selection keys below have no list to act on, so the
            // key goes straight to the base class.
            if (IsMapViewShown() != 0) {
                break;
            }
            const bool control = platform::IsControlDown();
            if (key == platform::VK_UP || key == platform::VK_DOWN ||
                (key == platform::VK_TAB && control)) {
                OnKeyDown(key, 0, 0);
                return 0;
            }
            if (key == 'A' && control) {
                const bool shift = platform::IsShiftDown();
                // The shortcut is sent as a command only while the button is both shown and
                // enabled, so the key cannot do more than the button would.
                if (IsAvailable(kSelectAllId)) {
                    if (!shift) {
                        NotifyCommand(kSelectAllId);
                        return 0;
                    }
                } else if (shift && IsAvailable(kClearAllId)) {
                    NotifyCommand(kClearAllId);
                    return 0;
                }
            }
            if (key == platform::VK_ESCAPE && IsMustChoose()) {
                // An answer is required, so Escape is swallowed both here and on its release.
                return 0;
            }
            break;
        }
        case platform::WM_KEYUP:
            if (static_cast<std::uint32_t>(wParam) == platform::VK_ESCAPE && IsMustChoose()) {
                return 0;
            }
            break;
        case platform::WM_LBUTTONDOWN:
            OnLButtonDown(flags, x, y);
            break;
        case platform::WM_LBUTTONUP:
            OnLButtonUp(flags, x, y);
            break;
        case platform::WM_MOUSEMOVE:
            OnMouseMove(flags, x, y);
            break;
        case platform::WM_RBUTTONUP:
            if (IsMustChoose()) {
                return 0;
            }
            break;
        default:
            break;
    }
    return CGameListDlg::OnMessage(message, wParam, lParam);
}

// ---- Mouse ----------------------------------------------------------------------------

void CKeldListDlg::OnLButtonDown(std::uint32_t, int x, int y) {
    if (IsMapViewShown() != 0) {
        if (smallMap_ != nullptr) {
            // The mouse position is relative to the view, while the map expects the view's own
            // offset added to it. The release passes the same sum with false as the last argument.
            smallMap_->Click(x + GetViewRect().left, y + GetViewRect().top, true);
        }
        return;
    }
    // A tab is a button of the dialog: its release over it sends the page
    // command. A press on a row line, or on its check box, starts a drag.
    const int id = LineItemAt(x, y);
    // Dragging ticks a range of rows, so it starts only in a list with a check column and on an
    // item that is shown.
    if (id >= 0 && HasCheckColumn() && IsItemShown(id) != 0) {
        const int row = RowOfItem(id);
        if (row >= 0) {
            BeginDrag(row);
        }
    }
}

void CKeldListDlg::OnLButtonUp(std::uint32_t, int x, int y) {
    if (IsMapViewShown() != 0) {
        if (smallMap_ == nullptr) {
            return;
        }
        if (smallMap_->Click(x + GetViewRect().left, y + GetViewRect().top, false) &&
            IsSinglePick()) {
            const int count = GetRowCount();
            for (int row = 0; row < count; ++row) {
                if ((GetRows().GetFlags(row) & kListRowSelected) == 0) {
                    continue;
                }
                int line = row;
                if (row < kLineCount) {
                    RowRange().SetFirst(0);
                } else {
                    RowRange().SetFirst(row - kLastLineIndex);
                    line = kLastLineIndex;
                }
                scrollBar_.SetPos(GetRowRange().GetFirst());
                // Sends the line's command just as a click in the list would, so a pick on the map
                // ends in the same code.
                NotifyCommand(kFirstLineId + line);
                break;
            }
        }
        UpdateDisabledRows();
        smallMap_->Redraw(ISmallMapPanel::kKeepMaximum);
        return;
    }
    if (drag_.active != 0) {
        EndDrag();
    }
}

void CKeldListDlg::OnMouseMove(std::uint32_t flags, int x, int y) {
    // With the left button held, the move either extends a drag or is ignored, so the focus does
    // not jump about under the pointer.
    if ((flags & platform::MK_LBUTTON) != 0) {
        if (drag_.active != 0) {
            TrackDrag(x, y);
        }
        return;
    }
    const DialogItem* item =
        ItemOfObject(GetVisualObjectList()->HitTest(x + GetViewRect().left, y + GetViewRect().top));
    if (item == nullptr) {
        return;
    }
    const int id = item->id;
    const bool line = id >= kFirstLineId && id < kFirstLineId + kLineCount;
    const bool header = id >= kFirstHeaderId && id < kFirstHeaderId + kHeaderCount;
    const bool tab = id >= kFirstTabId && id < kFirstTabId + kTabCount;
    // Treats the ids from kOkId to kClearAllId as one unbroken run of buttons, so an id placed
    // between them would become focusable by the mouse too.
    const bool button = id >= kOkId && id <= kClearAllId;
    // The focus follows the pointer. An item that already has it is skipped, so small moves within
    // a line do not repeat the focus work.
    if ((line || header || tab || button) && IsItemEnabled(id) != 0 && GetFocusItemId() != id) {
        FocusControl(id);
    }
}

// ---- Drag selection -------------------------------------------------------------------

void CKeldListDlg::BeginDrag(int row) {
    drag_.Reset();
    drag_.anchor = row;
    drag_.active = 1;
    // The state of the first row decides for the whole drag: starting on a selected row unselects,
    // starting on another one selects. No row changes until ExtendDrag sees a real move.
    drag_.unselect = (GetRows().GetFlags(row) & kListRowSelected) != 0 ? 1 : 0;
}

void CKeldListDlg::TrackDrag(int x, int y) {
    drag_.point = CIntPoint{x, y};
    // Kept for AutoScrollDrag, which runs from idle time and has no mouse message of its own to
    // read.
    drag_.outside =
        GetVisualObjectList()->HitTest(x + GetViewRect().left, y + GetViewRect().top) == nullptr
            ? 1
            : 0;
    const int id = LineItemAt(x, y);
    if (id < 0 || IsItemShown(id) == 0) {
        return;
    }
    const int row = RowOfItem(id);
    if (row < 0 || ExtendDrag(row) == 0) {
        return;
    }
    // The release ends the drag, not a click on the row.
    ReleaseItem(false);
    CancelCheckBox();
    // The pointer may be over a check box, but the focus belongs on its line. The subtraction
    // depends on check box ids lying above the line ids at a fixed distance.
    const int lineId = id >= kFirstCheckBoxId ? id - kCheckBoxToLine : id;
    FocusControl(lineId);
}

// Applies the drag from its anchor to the given row, in either direction: anchor 5 and row 3 give
// rows 3 to 5. It returns 0 while the pointer has not left the anchor, which keeps a plain click a
// click. Once the drag has moved, coming back to the anchor alone still counts.
int CKeldListDlg::ExtendDrag(int row) {
    const int lo = std::min(row, drag_.anchor);
    const int hi = std::max(row, drag_.anchor);
    if (lo == hi && drag_.moved == 0) {
        return 0;
    }
    drag_.moved = 1;
    RemoveStill();
    CListRowArray& rows = GetRows();
    const int count = GetRowCount();
    if (drag_.unselect != 0) {
        // The disabled marks date from a fuller selection. Taking rows away makes room, so they
        // are lifted from the whole list.
        for (int r = 0; r < count; ++r) {
            rows.SetFlags(r, kListRowDisabled, CListRowArray::kFlagsClear);
        }
        for (int r = lo; r <= hi; ++r) {
            rows.SetFlags(r, kListRowSelected, CListRowArray::kFlagsClear);
        }
    } else {
        // Selecting only marks the range for now, and EndDrag turns the marks into a selection.
        // The marks are cleared and set afresh at each step, so pulling the pointer back gives
        // rows up again.
        CKeldDataList selection;
        CollectRows(selection, kListRowSelected);
        for (int r = 0; r < count; ++r) {
            rows.SetFlags(r, kListRowDisabled | kListRowMarked, CListRowArray::kFlagsClear);
        }
        CKeldDataList range;
        for (int r = lo; r <= hi; ++r) {
            range.AddTail(rows.GetRecord(r));
        }
        CKeldDataList all;
        all.AppendFirst(range, kAllElements);
        for (CGameData* record : selection) {
            // A row that was selected before and lies inside the range must appear once, or it
            // would count twice in the test below.
            if (range.Contains(record) == 0) {
                all.AddTail(record);
            }
        }
        const bool rejected = IsSelectionRejected(all);
        CKeldDataList held;
        held.AppendFirst(selection, kAllElements);
        if (rejected) {
            // The range as a whole is too much, so it is filled row by row, starting at the
            // anchor. If the limit were 5 rows, with 3 selected before and 4 new ones in the
            // range, the 2 nearest the anchor would be held. The record that causes the refusal is
            // taken out again.
            const bool fromLo = drag_.anchor == lo;
            for (int i = 0; i <= hi - lo; ++i) {
                CGameData* record = rows.GetRecord(fromLo ? lo + i : hi - i);
                if (!IsValidData(record) || held.Contains(record) != 0) {
                    continue;
                }
                held.AddTail(record);
                if (IsSelectionRejected(held)) {
                    held.Remove(record);
                    break;
                }
            }
        }
        for (int r = 0; r < count; ++r) {
            if (r >= lo && r <= hi) {
                rows.SetFlags(r, kListRowMarked, CListRowArray::kFlagsAdd);
            }
            // After a refusal, each row that is not held is disabled, inside the range as well as
            // outside. EndDrag skips the disabled ones, so they end up unselected although they
            // are marked.
            const bool disabled = rejected && held.Contains(rows.GetRecord(r)) == 0;
            rows.SetFlags(r, kListRowDisabled,
                          disabled ? CListRowArray::kFlagsAdd : CListRowArray::kFlagsClear);
        }
    }
    RefreshRowLines();
    return 1;
}

void CKeldListDlg::EndDrag() {
    // The button was released without a move. Only the drag state is reset, and the click goes its
    // normal way.
    if (drag_.moved == 0) {
        drag_.Reset();
        return;
    }
    // An unselecting drag has already changed its rows in ExtendDrag, so there are no marks to
    // turn into a selection.
    if (drag_.unselect == 0) {
        const int count = GetRowCount();
        for (int r = 0; r < count; ++r) {
            const std::uint32_t flags = GetRows().GetFlags(r);
            if ((flags & kListRowMarked) == 0) {
                continue;
            }
            GetRows().SetFlags(r, kListRowMarked, CListRowArray::kFlagsClear);
            if ((flags & kListRowDisabled) == 0) {
                GetRows().SetFlags(r, kListRowSelected, CListRowArray::kFlagsAdd);
            }
        }
    }
    BeginUpdate();
    Refresh(kRefreshDisabled);
    // Must come before ShowStill, which refuses to show anything while a drag is active.
    drag_.Reset();
    ShowStill();
    UpdateStill();
    UpdateButtons();
    RedrawDialog();
    EndUpdate();
}

void CKeldListDlg::AutoScrollDrag() {
    if (drag_.outside == 0 || IsItemShown(kScrollBarId) == 0) {
        return;
    }
    CVisualObject* bar = GetItemVisual(kScrollBarId);
    if (bar == nullptr) {
        return;
    }
    DibRect rect;
    bar->GetRect(&rect);
    // The stored point is relative to the view, while the bar's rectangle includes the view's
    // offset, so the view's top is added before they are compared.
    const int y = drag_.point.y + GetViewRect().top;
    const int position = scrollBar_.GetPos();
    if (y > rect.bottom && position < scrollBar_.GetMax()) {
        // Moves a single row per call, and the short idle wait sets the pace. At the end of the
        // bar the condition fails and the list stands still.
        scrollBar_.SetPos(position + 1);
        ApplyScroll();
        RedrawItem(kScrollBarId);
        // The drag reaches one row past the visible edge: with first row 6 and 20 lines that is
        // row 26. At the end of the list there is no such row, and the range stays as it is.
        const int row = GetRowRange().GetFirst() + GetShownLineCount();
        if (row < GetRowCount() && ExtendDrag(row) != 0) {
            FocusControl(kFirstLineId + kLastLineIndex);
        }
    } else if (y < rect.top && position > scrollBar_.GetMin()) {
        scrollBar_.SetPos(position - 1);
        ApplyScroll();
        RedrawItem(kScrollBarId);
        // Going up, the row just above the first visible one joins the range. At the top this
        // would be -1, which the check turns away.
        const int row = GetRowRange().GetFirst() - 1;
        if (row >= 0 && ExtendDrag(row) != 0) {
            FocusControl(kFirstLineId);
        }
    }
}
