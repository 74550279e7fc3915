/*
 * Shows the progress log as a full-screen popup over a snapshot of the screen, with a page of text
 * lines, a coloured flag square beside each and a choice of summary or detail. LoadLines collects
 * the entries for the level held in the game options and sets the scroll range; ShowLines then
 * fills the fixed row controls from topLine_ onward. Changing the level reloads from the top,
 * while scrolling only moves topLine_ and refills the rows. The rows' texts, squares and buttons
 * are members of the dialog, so its window has to go before they do.
 */
#include "ui/log_dlg.h"

#include <algorithm>
#include <memory>
#include <span>
#include <tuple>

#include "framework/picture_bank.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/fixed_texts.h"
#include "game/world/game_options.h"
#include "platform/service.h"
#include "ui/filled_rect_sprite.h"
#include "ui/info_pictures.h"
#include "ui/plate_parts.h"
#include "ui/ui_shared.h"

namespace {

constexpr const char* kLogTitle = "\xb6\x69\xa6\xe6\xb0\x4f\xbf\xfd";  // 進行記錄

constexpr int kSummaryLevel = 1;
constexpr int kDetailLevel = 2;
constexpr int kLineWidth = 480;
constexpr int kLogLineHeight = 16;
constexpr int kLineFont = 1;
constexpr int kScrollBarX = 669;
constexpr int kScrollBarY = 116;
constexpr int kScrollBarHeight = 552;
constexpr std::uint32_t kExplanationMessage = 8303;

constexpr int kRadioTextColours[8] = {13, 7, 13, 7, 15, 0, 15, 0};
constexpr int kRadioOutlineColours[8] = {0, 9, 9, 9, 0, 2, 0, 2};
constexpr std::int32_t kRadioPicture = 303;
constexpr std::int32_t kLogClosePicture = 308;

// The list's frame: corners and edges of 8-bit pictures around rows of 24.
constexpr int kListWidth = 597;
constexpr int kListHeight = 557;
constexpr int kListRight = 585;
constexpr int kListBottom = 529;
constexpr int kListRowTop = 25;
constexpr int kListCellLeft = 9;
constexpr int kListCellStep = 8;

constexpr std::uint32_t kLineItems = CLogDlg::kLines;

// The order matters: g_logTexts is matched to these items by index, so the close, summary and
// detail buttons must stay the first three. The rows follow from index 5 and the scroll bar comes
// last.
constexpr std::array<LayoutItem, 6 + kLineItems> MakeItems() {
    std::array<LayoutItem, 6 + kLineItems> items{};
    items[0] = MakeLayoutItem(kItemButton, 0, 0, CLogDlg::kCloseId, 875, 687, 108, 44);
    items[1] = MakeLayoutItem(kItemButton, 0, kGroupRadio, CLogDlg::kSummaryId, 892, 589, 112, 32);
    items[2] = MakeLayoutItem(kItemButton, 0, kGroupRadio, CLogDlg::kDetailId, 892, 633, 112, 32);
    // The width field of a system button holds its picture.
    items[3] = MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, CLogDlg::kHelpId, 934, 33, 306, 0);
    items[4] = MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, CLogDlg::kCrossId, 964, 56, 305, 0);
    // Row k gets the id kFirstLineId + k, which GetItemImage turns back into lineTexts_[k].
    for (int k = 0; k < CLogDlg::kLines; ++k) {
        items[5 + k] =
            MakeLayoutItem(0, kTypeText, 0, CLogDlg::kFirstLineId + k, CLogDlg::kLineX,
                           CLogDlg::kLineY + CLogDlg::kLineStep * k, kLineWidth, kLogLineHeight);
    }
    items[5 + kLineItems] =
        MakeLayoutItem(0, CKeldDlg::kTypeScrollBar, 0, CLogDlg::kScrollBarId, kScrollBarX,
                       kScrollBarY, CKeldScrollBarCtrl::kWidth, kScrollBarHeight);
    return items;
}

std::array<LayoutItem, 6 + kLineItems> g_logItems = MakeItems();

// Three captions for the first three items; the remaining pointers are null.
const char* const g_logTexts[6 + kLineItems] = {FixedTextOf(FixedTextId::kClose), kSummary,
                                                kDetail};

LayoutRecord g_logRecord{570,
                         "",
                         CKeldDlg::kStylePopup,
                         0,
                         0,
                         static_cast<std::uint32_t>(g_logItems.size()),
                         g_logItems.data(),
                         0,
                         0,
                         CKeldDlg::kScreenWidth,
                         CKeldDlg::kScreenHeight,
                         g_logTexts};

// Any stored value other than the summary level counts as detail, so an unset or odd option still
// gives a usable level.
int ReportLevel() {
    return platform::Service<IGameOptions>::Get().Get(GameOption::kGameReportDlg) == kSummaryLevel
               ? kSummaryLevel
               : kDetailLevel;
}

// The caption is looked up in the dialog's layout by the item's id, and a missing item gives an
// empty one. The size is read before the picture is set, so Create receives the size the button
// had on entry.
void DressLogButton(CKeldDlg& dialog, int id, CKeldTextBtn& button, std::int32_t picture,
                    const int (&text)[8], const int (&outline)[8]) {
    const int width = button.GetWidth();
    const int height = button.GetHeight();
    const DialogItem* item = dialog.FindItem(id);
    const std::string_view caption =
        item != nullptr ? LayoutItemText(*dialog.GetLayoutRecord(), item) : std::string_view();
    button.SetImage(picture);
    button.Create(caption, width, height, -1, 0, kButtonFill);
    button.CopyTextColours(text);
    button.CopyOutlineColours(outline);
}

// Rows of 24 pixels between the top and bottom edges, the left and right
// edges on each row and the cells tiled between them.
CSprite* BuildListFrame() {
    PlatePart parts[9];
    for (int i = 0; i < 9; ++i) {
        parts[i] = FindPlatePart(CLogDlg::kListFramePictures[i]);
    }
    CMemDIB* dib = NewPlateBitmap(kListWidth, kListHeight);
    if (dib == nullptr) {
        return nullptr;
    }
    // A part that was not found is skipped, leaving its area of the bitmap as it was made.
    const auto copy = [&](const PlatePart& part, int x, int y) {
        if (part) {
            CopyPlatePart(*dib, part, 0, 0, part.Width(), part.Height(), x, y);
        }
    };
    // Tiles an edge between the corners, starting at the left corner's width and ending at
    // kListRight. The width test keeps an empty part from being tiled.
    const auto across = [&](const PlatePart& part, int y) {
        if (part && part.Width() > 0) {
            TilePlatePartAcross(*dib, part, 0, 0, part.Width(), part.Height(), parts[0].Width(), y,
                                kListRight - parts[0].Width());
        }
    };
    copy(parts[0], 0, 0);
    across(parts[1], 0);
    copy(parts[2], kListRight, 0);
    // With rows of 24 pixels, y runs from 25 to 505: 21 rows that end exactly at the bottom edge,
    // 529.
    for (int y = kListRowTop; y < kListBottom; y += CLogDlg::kLineStep) {
        copy(parts[3], 0, y);
        // From 9 in steps of 8 there are 72 cells, the last at 577, so they meet the right edge at
        // 585 without overlapping it.
        for (int x = kListCellLeft; x < kListRight; x += kListCellStep) {
            copy(parts[4], x, y);
        }
        copy(parts[5], kListRight, y);
    }
    copy(parts[6], 0, kListBottom);
    across(parts[7], kListBottom);
    copy(parts[8], kListRight, kListBottom);
    // The finished bitmap takes its colours from the last corner's palette.
    if (parts[8]) {
        TakePlatePalette(*dib, parts[8]);
    }
    // The sprite leaves its smart pointer here, so the caller must take it over; CreateItems
    // passes it to AddOwned.
    return MakePlateSprite(dib).release();
}

}  // namespace

// The screen is copied before HideAll runs, so the snapshot is taken while the other windows are
// still up; CreateItems lays it down as the background. One square per flag colour is made here
// once and shared later by the rows. Without the palette the squares are built from an all-zero
// table, which is static so that the span over it stays valid.
CLogDlg::CLogDlg() : CKeldDlg(&g_logRecord, 0) {
    auto* shot = new CMemDIB;
    CopyBackBufferToDIB(shot);
    snapshot_.SetMemDIB(shot);
    shot->AddRef();
    hiddenWindows_.HideAll();
    const PaletteRecord* palette = GetPaletteRecord(kFlagPalette);
    static const PaletteEntry kNoColours[256] = {};
    const std::span<const PaletteEntry, 256> colours(palette != nullptr ? palette->colors
                                                                        : kNoColours);
    for (int flag = 0; flag < kSquareCount; ++flag) {
        CreateFilledRectSprite(squares_[flag], kSquareSize, kSquareSize, flag, colours);
    }
}

CLogDlg::~CLogDlg() {
    // The objects show this dialog's own members: the window goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
    // Undoes the constructor's HideAll, after this dialog's own window has gone.
    hiddenWindows_.RestoreAll();
}

CDIB* CLogDlg::GetItemImage(int id) {
    // Relies on the summary, detail and close ids being consecutive in that order, matching
    // buttons_[0], [1] and [2] as CreateItems dresses them.
    if (id >= kSummaryId && id <= kCloseId) {
        return &buttons_[static_cast<std::size_t>(id - kSummaryId)];
    }
    if (id >= kFirstLineId && id < kFirstLineId + kLines) {
        return &lineTexts_[static_cast<std::size_t>(id - kFirstLineId)];
    }
    switch (id) {
        case kHelpId:
            return &helpButton_;
        case kCrossId:
            return &crossButton_;
        case kScrollBarId:
            return &scrollBar_;
        default:
            return nullptr;
    }
}

// The scroll bar is set up here with an empty range, because the number of lines is not known
// until LoadLines; other items go to the base class.
int CLogDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    if (LayoutItemType(*item) == kTypeScrollBar && item->id == kScrollBarId) {
        scrollBar_.Setup(LayoutItemHeight(*item), 0, 0, kLines, 0, 0);
        return 1;
    }
    return CKeldDlg::CreateItemControl(control, item);
}

void CLogDlg::AddOwned(CDIB* sprite, int x, int y, int layer) {
    if (sprite == nullptr) {
        return;
    }
    // The object takes a reference of its own; ours goes, and with it the
    // drawable when no object took it.
    sprite->AddRef();
    AddVisualObject(sprite, x, y, layer, 0);
    sprite->Release();
}

// The base class creates the item controls first, since the steps after it set up the scroll bar
// and dress the buttons. The lines are loaded early but shown last, once the squares' objects
// exist for ShowLines to use.
int CLogDlg::CreateItems() {
    CKeldDlg::CreateItems();
    scrollBar_.SetOwner(this);
    LoadLines();
    AddVisualObject(&snapshot_, 0, 0, 0, 0);
    // Each tuple is a picture and its position. Picture 309 is used twice, each time 4 pixels left
    // of and above a radio button: 888, 585 for the one at 892, 589.
    for (const auto& [picture, x, y] : {std::tuple{51, 0, 0}, std::tuple{52, 960, 154},
                                        std::tuple{309, 888, 585}, std::tuple{309, 888, 629}}) {
        auto sprite = std::make_unique<CSprite>();
        // A sprite whose picture cannot be loaded is freed by its smart pointer and simply left
        // out.
        if (sprite->SetImage(picture)) {
            AddOwned(sprite.release(), x, y, 0);
        }
    }
    AddOwned(BuildFramePicture(626, 586).release(), 76, 100, 0);
    AddOwned(BuildListFrame(), 92, 116, 0);
    const int titleBytes = static_cast<int>(std::char_traits<char>::length(kLogTitle));
    // The bar grows with the title at 12 pixels a byte: 8 bytes make 96 pixels of text and a bar
    // of 212.
    AddOwned(BuildHorizontalBar(false, titleBytes * 12 + 116, 84, 85, 86).release(), 56, 35, 0);
    title_.LayoutTextPlain(kLogTitle, titleBytes * 12, 24, kTextColour, 0, CKeldText::kLeft);
    title_.SetShadowColor(0);
    AddVisualObject(&title_, 112, 52, kItemLayer, 0);
    explanation_.SetText(FormatMessageText(kExplanationMessage));
    AddVisualObject(&explanation_, 0, kExplanationY, kItemLayer, 0);
    DressLogButton(*this, kSummaryId, buttons_[0], kRadioPicture, kRadioTextColours,
                   kRadioOutlineColours);
    DressLogButton(*this, kDetailId, buttons_[1], kRadioPicture, kRadioTextColours,
                   kRadioOutlineColours);
    DressLogButton(*this, kCloseId, buttons_[2], kLogClosePicture, kButtonTextColours,
                   kCloseOutlineColours);
    for (int k = 0; k < kLines; ++k) {
        // The squares start on layer -1, where ShowLines also puts those of rows without a flag
        // colour; it moves the others to the item layer.
        squareObjects_[k] =
            AddVisualObject(&lineSquares_[k], kSquareX, kSquareY + kLineStep * k, -1, 0);
    }
    ShowLines();
    CheckItem(ReportLevel() == kSummaryLevel ? kSummaryId : kDetailId);
    return 1;
}

// Returns to the top and collects the entries for the current level, keeping flagNumbers_ parallel
// to lines_. The scroll range ends at the last full page: three lines more than fit give positions
// 0 to 3. When everything fits the bar is hidden.
void CLogDlg::LoadLines() {
    topLine_ = 0;
    ProgressLog().CollectProgressLog(lines_, ReportLevel());
    flagNumbers_.clear();
    for (const CProgressLogEntry* entry : lines_) {
        flagNumbers_.push_back(entry->flagNumber);
    }
    const int count = GetLineCount();
    scrollBar_.SetHeight(kScrollBarHeight);
    scrollBar_.SetMin(0);
    scrollBar_.SetMax(std::max(0, count - kLines));
    scrollBar_.SetPage(kLines);
    scrollBar_.SetPos(topLine_);
    if (count <= kLines) {
        HideItem(kScrollBarId);
    } else {
        ShowItem(kScrollBarId);
    }
}

// Fills every row from topLine_ on. Rows past the last entry get an empty text and no square,
// which clears whatever an earlier page or level left there.
void CLogDlg::ShowLines() {
    for (int k = 0; k < kLines; ++k) {
        const int index = topLine_ + k;
        const bool present = index < GetLineCount();
        const int flag = present ? flagNumbers_[static_cast<std::size_t>(index)] : -1;
        CVisualObject* object = squareObjects_[k];
        // Only flag colours 0-49 have a square.
        if (object != nullptr && flag >= 0 && flag < kSquareCount) {
            CMemDIB* square = squares_[flag].GetMemDIB();
            if (square != nullptr) {
                // The bitmap stays with squares_ and may serve several rows at once, so a
                // reference is added before each hand-over.
                square->AddRef();
                lineSquares_[k].SetMemDIB(square);
            }
            object->SetLayer(kItemLayer);
            object->Invalidate();
        } else if (object != nullptr) {
            // Invalidated before the layer changes, so the area is marked while the square is
            // still showing; the branch above raises the layer first for the same reason.
            object->Invalidate();
            object->SetLayer(-1);
        }
        CKeldText& text = lineTexts_[k];
        if (present) {
            text.LayoutTextPlain(lines_[static_cast<std::size_t>(index)]->text, kLineWidth,
                                 kLogLineHeight, kTextColour, kLineFont, CKeldText::kLeft);
        } else {
            text.LayoutTextPlain("", kLineWidth, kLogLineHeight, kTextColour, kLineFont,
                                 CKeldText::kLeft);
        }
    }
    // The row texts are not invalidated one by one, so the whole list area is marked here.
    AddDirtyRect({kSquareX, kLineY, 613, 661});
}

// Carries topLine_ to the bar, the opposite direction to OnScrollChanged.
void CLogDlg::SyncScrollBar() {
    scrollBar_.SetPos(topLine_);
    if (CVisualObject* object = GetItemVisual(kScrollBarId)) {
        object->Invalidate();
    }
}

// The bar's area is redrawn on every call, but the rows are refilled only when the position really
// differs from topLine_.
void CLogDlg::OnScrollChanged() {
    BeginUpdate();
    AddDirtyRect({kScrollBarX, kScrollBarY, kScrollBarX + CKeldScrollBarCtrl::kWidth,
                  kScrollBarY + kScrollBarHeight});
    if (scrollBar_.GetPos() != topLine_) {
        topLine_ = scrollBar_.GetPos();
        ShowLines();
    }
    EndUpdate();
}

platform::LRESULT CLogDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    const int id = static_cast<int>(wParam);
    switch (id) {
        case kSummaryId:
        case kDetailId:
            BeginUpdate();
            // The option must be stored before LoadLines, which reads the level back from it. The
            // choice therefore also holds for the next time the dialog opens.
            platform::Service<IGameOptions>::Get().Put(
                GameOption::kGameReportDlg, id == kSummaryId ? kSummaryLevel : kDetailLevel);
            LoadLines();
            ShowLines();
            SyncScrollBar();
            EndUpdate();
            return 1;
        case kCloseId:
        case kCrossId:
            OnClose();
            return 1;
        case kHelpId:
            ShowHelp();
            return 1;
        // Reported as handled with nothing done; the scrolling itself is taken up in
        // OnScrollChanged.
        case kScrollBarId:
            return 1;
        default:
            return 0;
    }
}
