/*
 * Base for the help windows: it supplies the buttons, background, title and page counter they
 * share. The constructor adds the button templates to the window's layout, GetItemImage and
 * CreateItemControl tie each template to a member control, and CreateItems adds the pictures
 * behind them. Presses arrive in OnCommand, which turns them into OnBack, OnPrevPage, OnNextPage,
 * OnSelect or OnClose. A window answers by changing its state and drawing a new view between
 * BeginView and EndView.
 */
#include "ui/help_base_dlg.h"

#include <string>

#include "game/messages/message_engine.h"
#include "game/world/fixed_texts.h"
#include "ui/help_text.h"
#include "ui/ui_shared.h"

namespace {

constexpr const char* kBack = "\xaa\xf0\xa6\x5e";      // 返回
constexpr const char* kPrevious = "\xa4\x57\xad\xb6";  // 上頁
constexpr const char* kNext = "\xa4\x55\xad\xb6";      // 下頁
constexpr const char* kBlank = " ";

constexpr int kTypeTextButton = 0;
constexpr int kTypePartsButton = 26;
constexpr std::uint32_t kPaletteAlpha = 64;
constexpr int kPageButtonColour = 13;
constexpr int kListButtonColour = 7;
constexpr int kButtonFont = 1;
constexpr int kCloseColour = 7;
constexpr int kCloseFont = 0;
constexpr int kPageButtonTextColours[8] = {13, 7, 7, 7, 15, 0, 15, 0};
constexpr int kPageButtonOutlineColours[8] = {0, 9, 9, 9, 0, 7, 0, 7};
// List buttons pass this where the page buttons pass their three part numbers.
constexpr std::int32_t kNoParts[3] = {-1, -1, -1};
constexpr int kTitleColour = 14;
constexpr int kTitleOutline = 10;
constexpr int kHelpBaseTitleLayer = 3;
constexpr int kCounterWidth = 56;
constexpr int kCounterHeight = 32;
constexpr int kCounterColour = 7;
constexpr int kCounterFont = 1;
constexpr int kCounterPlateLayer = 2;
constexpr int kCounterLayer = 4;

using HelpBase = CHelpBaseDlg;

// Added to every help window's layout; the list buttons are placed by the
// window.
constexpr LayoutItem kAddedItems[5] = {
    // The width field of a system button holds its picture.
    MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, HelpBase::kCloseBoxId, 428, 9,
                   HelpBase::kCloseBoxPicture, 0),
    MakeLayoutItem(kItemButton, kTypeTextButton, 0, HelpBase::kCloseId, 316, 458, 112, 48),
    MakeLayoutItem(kItemButton, kTypePartsButton, 0, HelpBase::kBackId, 87, 412, 64, 40),
    MakeLayoutItem(kItemButton, kTypePartsButton, 0, HelpBase::kPrevId, 23, 372, 64, 40),
    MakeLayoutItem(kItemButton, kTypePartsButton, 0, HelpBase::kNextId, 151, 372, 64, 40),
};
// Only a pattern: the constructor gives each copy its id, and PlaceListButtons its position.
constexpr LayoutItem kListItem =
    MakeLayoutItem(kItemButton, kTypePartsButton, 0, HelpBase::kFirstListId, 0, 0, 104, 20);

bool IsListId(int id) {
    return id >= HelpBase::kFirstListId && id < HelpBase::kFirstListId + HelpBase::kListCount;
}

}  // namespace

// The links handed to AddItemTemplate are members, so their addresses hold for as long as the
// window object does. extraItems_ needs exactly one place for each added item and each list
// button, since the last loop registers the whole array.
CHelpBaseDlg::CHelpBaseDlg(LayoutRecord* record, std::string_view title)
    : CKeldDlg(record, 0), titleText_(title) {
    std::size_t n = 0;
    for (const LayoutItem& item : kAddedItems) {
        extraItems_[n++].item = item;
    }
    // The ids must run on without a gap, because a row number is got back by subtracting
    // kFirstListId. The button made with k = 2 comes back as OnSelect(2).
    for (int k = 0; k < kListCount; ++k) {
        LayoutItem item = kListItem;
        item.id = kFirstListId + k;
        extraItems_[n++].item = item;
    }
    for (DialogItemLink& link : extraItems_) {
        AddItemTemplate(&link);
    }
}

CHelpBaseDlg::~CHelpBaseDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CHelpBaseDlg::GetItemImage(int id) {
    if (IsListId(id)) {
        return &ListButton(id - kFirstListId);
    }
    switch (id) {
        case kCloseBoxId:
            return &closeBox_;
        case kCloseId:
            return &close_;
        case kBackId:
        case kPrevId:
        case kNextId:
            // Works only while kBackId, kPrevId and kNextId are consecutive and in this order, the
            // order of pageButtons_.
            return &pageButtons_[static_cast<std::size_t>(id - kBackId)];
        default:
            return nullptr;
    }
}

// The page and list buttons are made here with their parts; the two close controls go to the base.
// Returns 1 when the button was made and 0 when the control is of another type.
int CHelpBaseDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    const int id = item->id;
    if (id != kBackId && id != kPrevId && id != kNextId && !IsListId(id)) {
        return CKeldDlg::CreateItemControl(control, item);
    }
    // The cast gives null for a null control as well as for one of another class, so one test
    // covers both.
    auto* button = dynamic_cast<CKeldTextPartsBtn*>(control);
    if (button == nullptr) {
        return 0;
    }
    const int w = LayoutItemWidth(*item);
    const int h = LayoutItemHeight(*item);
    if (IsListId(id)) {
        button->CreateWithParts(kBlank, w, h, kListButtonColour, kButtonFont, kNoParts);
    } else {
        // Both arrays follow the id order back, previous, next, as index is the distance from
        // kBackId.
        const char* const texts[3] = {kBack, kPrevious, kNext};
        const std::int32_t(*const parts[3])[3] = {&kBackParts, &kPrevParts, &kNextParts};
        const int index = id - kBackId;
        button->CreateWithParts(texts[index], w, h, kPageButtonColour, kButtonFont, *parts[index]);
        button->CopyTextColours(kPageButtonTextColours);
        button->CopyOutlineColours(kPageButtonOutlineColours);
    }
    button->SetFrame(0);
    return 1;
}

int CHelpBaseDlg::CreateItems() {
    // Must come first: the size of close_ is read below, after the base has made the items.
    CKeldDlg::CreateItems();
    picture_.SetMemDIB(CreateDialogPicture(kWidth, kHeight, kBackgroundPicture));
    AddVisualObject(&picture_, kLeft, kTop, 0, 0);
    plate_.CreateStyled(kWidth, kHeight, 0);
    AddVisualObject(&plate_, kLeft, kTop, 0, 0);
    // The size is saved before SetImage and Create, and Create is then given the same size again.
    const int width = close_.GetWidth();
    const int height = close_.GetHeight();
    close_.SetImage(kClosePicture);
    close_.Create(FixedTextOf(FixedTextId::kClose), width, height, kCloseColour, kCloseFont,
                  kButtonFill);
    close_.SetDrawFlags(kPaletteAlpha);
    close_.CopyTextColours(kButtonTextColours);
    close_.CopyOutlineColours(kCloseOutlineColours);
    counterPlate_.CreateStyled(kCounterWidth, kCounterHeight, 0);
    AddVisualObject(&counterPlate_, kCounterX, kCounterY, kCounterPlateLayer, 0);
    // Starts empty; SetCounter fills it when a view is shown.
    counter_.LayoutText("", kCounterWidth, kCounterHeight, kCounterColour, kCounterFont,
                        CKeldText::kCentre);
    AddVisualObject(&counter_, kCounterX, kCounterY, kCounterLayer, 0);
    return 1;
}

// The plate's width follows the title's length in bytes, not characters. A title of four two-byte
// characters has 8 bytes and gets 8 * 12 + 88 = 184. CreateItems does not add this plate.
void CHelpBaseDlg::AddTitlePlate() {
    const int bytes = static_cast<int>(titleText_.size());
    title_.SetText(titleText_, bytes * 12 + 88, kTitleHeight, 0, kTitleParts[0], kTitleParts[1],
                   kTitleParts[2]);
    title_.SetDrawFlags(kPaletteAlpha);
    title_.SetTextColor(kTitleColour);
    title_.SetOutlineColor(kTitleOutline);
    AddVisualObject(&title_, kTitleX, kTitleY, kHelpBaseTitleLayer, 0);
}

// The page counts from 0 and is shown from 1, so (0, 3) gives "1/3". Views without pages pass (0,
// 1) and show "1/1".
void CHelpBaseDlg::SetCounter(int page, int count) {
    counter_.SetText(std::to_string(page + 1) + "/" + std::to_string(count), CKeldText::kCentre);
}

void CHelpBaseDlg::EnableButtons(bool back, bool prev, bool next) {
    EnableItem(kBackId, back);
    EnableItem(kPrevId, prev);
    EnableItem(kNextId, next);
}

void CHelpBaseDlg::PlaceListButtons(int x, int y) {
    for (int k = 0; k < kListCount; ++k) {
        MoveItem(kFirstListId + k, x, y + kListStep * k);
    }
}

// The index is not checked: it must be from 0 to kListCount - 1, or the id built from it is not a
// list button's.
void CHelpBaseDlg::ShowListButton(int index, bool shown) {
    if (shown) {
        ShowItem(kFirstListId + index);
    } else {
        HideItem(kFirstListId + index);
    }
}

// Opens an update that EndView must close, so a view may not return between the two.
void CHelpBaseDlg::BeginView() {
    BeginUpdate();
}

void CHelpBaseDlg::EndView() {
    // The whole dialog is marked while the update is still open, so a view need not track which of
    // its parts changed.
    AddDirtyRect(GetDialogRect());
    EndUpdate();
}

void CHelpBaseDlg::ShowPageText(CKeldText& text, std::int32_t messageId) {
    // The marker for no text has to be caught before the cast below, which would pass it on as a
    // message number. Setting an empty text also clears what the last view showed.
    if (messageId == kNoHelpText) {
        text.SetText("", CKeldText::kLeft);
        return;
    }
    std::string converted;
    ConvertHelpEscapes(FormatMessageText(static_cast<std::uint32_t>(messageId)), &converted);
    std::string padded;
    // Padding comes after the escapes are converted, so it works on the text as it will be shown.
    PadToLines(&padded, converted, kPageLines);
    text.SetText(padded, CKeldText::kLeft);
}

// List ids are tested first as a range, then the single ones. Returns 1 for a handled id; another
// id gives 0 and is not passed to the base.
platform::LRESULT CHelpBaseDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    const int id = static_cast<int>(wParam);
    if (IsListId(id)) {
        OnSelect(id - kFirstListId);
        return 1;
    }
    switch (id) {
        case kBackId:
            OnBack();
            return 1;
        case kPrevId:
            OnPrevPage();
            return 1;
        case kNextId:
            OnNextPage();
            return 1;
        case kCloseId:
        case kCloseBoxId:
            OnClose();
            return 1;
        default:
            return 0;
    }
}
