/*
 * Runs the panel laid over the main map: its buttons, text lines, picture frames, hint line and
 * sliding command column. A layout built once supplies the items; CreateItems then adds the
 * pictures, restores the saved choices and starts without a current force. SetCurrentForce redraws
 * the force's values and opens or closes the column. Mouse input passes the dialog base first,
 * then the panel's own targets, and what they leave is posted to the map view. Visual objects show
 * pictures the panel owns, so a picture must outlive its use, and a negative layer keeps an object
 * hidden.
 */
#include "map/view/keld_main_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "framework/game_doc.h"
#include "framework/mem_dib.h"
#include "framework/screen.h"
#include "framework/sprite.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "game/flow/process/game_document.h"
#include "game/world/files/game_options.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/square_data.h"
#include "map/objects/map_shared.h"
#include "map/objects/overview_map.h"
#include "map/view/mainmap_view.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "platform/window/messages.h"
#include "ui/dialogs/function_menu_dlg.h"
#include "ui/text/keld_explanation_item.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/plate_parts.h"

namespace {

// The items' flag and the control factory's type codes: centred texts in
// fonts 0 and 1, parts text buttons (a text button's code is its font).
constexpr std::uint32_t kControl = kItemButton;
constexpr std::uint8_t kCentredText0 = 7;
constexpr std::uint8_t kCentredText1 = 8;
constexpr std::uint8_t kPartsButton = 26;
constexpr std::uint8_t kToggle = kGroupToggle;
constexpr std::uint8_t kRadio = kGroupRadio;

// Sizes are narrowed to 16 bits, so width and height must lie between 0 and 65535. The same holds
// for the two button helpers below.
LayoutItem Text(std::uint8_t type, std::int32_t id, int x, int y, int w, int h) {
    return MakeLayoutItem(0, type, 0, id, x, y, static_cast<std::uint16_t>(w),
                          static_cast<std::uint16_t>(h));
}

LayoutItem Button(int font, std::uint8_t group, std::int32_t id, int x, int y, int w, int h) {
    return MakeLayoutItem(kControl, static_cast<std::uint8_t>(font), group, id, x, y,
                          static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
}

LayoutItem PartsButton(std::int32_t id, int x, int y, int w, int h) {
    return MakeLayoutItem(kControl, kPartsButton, 0, id, x, y, static_cast<std::uint16_t>(w),
                          static_cast<std::uint16_t>(h));
}

// The record points into the two arrays beside it, so a copied layout would still point into its
// source until both pointers are set again.
struct PanelLayout {
    std::array<LayoutItem, CKeldMainDlg::kItemCount> items;
    std::array<const char*, CKeldMainDlg::kItemCount> texts{};
    LayoutRecord record;
};

// Appends the items in a fixed order, with each caption at the same index as its item. Nothing
// checks the index, so kItemCount must cover the 21 texts, 14 buttons, list title and two scroll
// buttons, 38 in all, plus the list rows, report lines and operation lines.
PanelLayout MakePanelLayout() {
    PanelLayout layout;
    std::size_t n = 0;
    auto add = [&](const LayoutItem& item, const char* text) {
        // The caption is stored before n advances, so both arrays use the same slot.
        layout.texts[n] = text;
        layout.items[n++] = item;
    };
    add(Text(kCentredText0, 1100, 103, 15, 60, 24), nullptr);
    add(Text(kCentredText0, 1101, 173, 15, 48, 24), nullptr);
    add(Text(kCentredText0, 1102, 221, 15, 48, 24), nullptr);
    add(Text(kCentredText1, 1103, 32, 38, 16, 16), nullptr);
    add(Text(kCentredText0, 1104, 275, 15, 96, 24), nullptr);
    add(Text(kCentredText1, 1105, 385, 19, 32, 16), "\xab\x48\xb1\xe6");  // 信望
    add(Text(kCentredText1, 1106, 425, 19, 32, 16), nullptr);
    add(Text(kCentredText1, 1107, 465, 19, 32, 16), "\xb8\xea\xaa\xf7");  // 資金
    add(Text(kCentredText1, 1108, 505, 19, 56, 16), nullptr);
    add(Text(kCentredText1, 1109, 569, 19, 32, 16), "\xa7\x4c\xc2\xb3");  // 兵糧
    add(Text(kCentredText1, 1110, 609, 19, 56, 16), nullptr);
    add(Text(kCentredText1, 1111, 912, 746, 48, 16), nullptr);
    add(Text(kCentredText1, 1112, 976, 746, 32, 16), nullptr);
    add(Text(kCentredText1, 1113, 864, 746, 32, 16), "\xa6\x61\xb0\xec");  // 地域
    add(Text(kCentredText1, 1114, 896, 746, 16, 16), "\xa1\x47");          // ：
    add(Text(kCentredText1, 1115, 960, 746, 16, 16), "\xa1\x71");          // 〈
    add(Text(kCentredText1, 1116, 1008, 746, 16, 16), "\xa1\x72");         // 〉
    add(Text(kCentredText1, 1117, 880, 154, 16, 16), "\xaa\x46");          // 東
    add(Text(kCentredText1, 1118, 710, 52, 16, 16), "\xa6\xe8");           // 西
    add(Text(kCentredText1, 1119, 710, 154, 16, 16), "\xab\x6e");          // 南
    add(Text(kCentredText1, 1120, 880, 52, 16, 16), "\xa5\x5f");           // 北
    add(Button(0, 0, 1000, 842, 7, 80, 40), "\xb1\xa1\xb3\xf8");           // 情報
    add(Button(0, 0, 1001, 929, 7, 80, 40), "\xa5\x5c\xaf\xe0");           // 功能
    add(Button(0, 0, 1002, 957, 50, 56, 40), "\xa1\x48");                  // ？
    add(Button(1, kToggle, 1003, 600, 10, 64, 36), "\xc0\x52\xa4\xee");    // 靜止
    add(Button(1, kToggle, 1004, 694, 10, 64, 36), "\xc3\xa6\xac\xc9");    // 疆界
    add(Button(2, kRadio, 1005, 900, 627, 44, 44), "\xa4\x6a");            // 大
    add(Button(2, kRadio, 1006, 957, 606, 44, 44), "\xa4\x70");            // 小
    add(Button(0, 0, 1007, 943, 664, 60, 60), "\xb6\x69\xa6\xe6");         // 進行
    add(Button(2, kRadio, 1008, 899, 268, 56, 32), "\xb3\x5d\xac\x49");    // 設施
    add(Button(2, kRadio, 1009, 927, 238, 56, 32), "\xaa\x5a\xb1\x4e");    // 武將
    add(Button(2, kRadio, 1010, 956, 208, 56, 32), "\xb3\xa1\xb6\xa4");    // 部隊
    add(Button(1, kToggle, 1011, 564, 385, 108, 60), "\xb6\xd5\xa4\x4f");  // 勢力
    add(Button(1, kToggle, 1012, 504, 415, 108, 60), "\xb3\x5d\xac\x49");  // 設施
    add(Button(1, kToggle, 1013, 445, 445, 108, 60), "\xb3\xa1\xb6\xa4");  // 部隊
    add(PartsButton(7401, 891, 303, 100, 16), nullptr);
    // Rows are 20 pixels apart and 16 high, which leaves a gap of 4: item 7402 is at y 325 and
    // 7403 at 345.
    for (int i = 0; i < CKeldMainDlg::kListRowCount; ++i) {
        add(PartsButton(7402 + i, 891, 325 + 20 * i, 100, 16), nullptr);
    }
    add(Button(1, 0, 2300, 994, 305, 12, 12), nullptr);
    add(Button(1, 0, 2301, 994, 569, 12, 12), nullptr);
    // Report lines are as high as their spacing, so they touch: item 2000 is at y 585 and 2001 at
    // 601. The operation lines below follow the same rule from y 645.
    for (int i = 0; i < CKeldMainDlg::kReportLineCount; ++i) {
        add(PartsButton(2000 + i, 34, 585 + 16 * i, 376, 16), nullptr);
    }
    for (int i = 0; i < CKeldMainDlg::kOperationLineCount; ++i) {
        add(PartsButton(2025 + i, 752, 645 + 16 * i, 244, 16), nullptr);
    }
    layout.record.id = CKeldMainDlg::kLayoutId;
    layout.record.name = "";
    layout.record.style = CKeldDlg::kStyleChild;
    layout.record.itemCount = static_cast<std::uint32_t>(n);
    layout.record.items = layout.items.data();
    layout.record.right = CKeldDlg::kScreenWidth;
    layout.record.bottom = CKeldDlg::kScreenHeight;
    layout.record.texts = layout.texts.data();
    return layout;
}

// Made once, before the first panel; the item states live in the items.
LayoutRecord* PanelLayoutRecord() {
    // The layout may be moved out of MakePanelLayout, which would leave the record pointing at
    // that function's dead local. Both pointers are therefore set again to the static's own arrays
    // on each call.
    static PanelLayout layout = MakePanelLayout();
    layout.record.items = layout.items.data();
    layout.record.texts = layout.texts.data();
    return &layout.record;
}

// Picture rows: picture, x, y, layer (negative: hidden), groups.
struct PictureRow {
    std::int32_t picture;
    int x;
    int y;
    int layer;
    std::uint32_t groups;
};

// The last row has the same picture and place as the second but starts hidden. SetOrderPickMode
// hides the frame group and shows this one, so that part of the frame stays on screen while orders
// are picked.
constexpr PictureRow kPictureRows[] = {
    {6063, 0, 0, 1, CKeldMainDlg::kGroupFrame},
    {6057, 624, 0, 1, CKeldMainDlg::kGroupFrame},
    {6059, CKeldMainDlg::kColumnX, 167, 1, CKeldMainDlg::kGroupColumn},
    {6039, 26, 31, 3, CKeldMainDlg::kGroupSeason},
    {6064, CKeldMainDlg::kGaugeX, CKeldMainDlg::kGaugeY, 2, CKeldMainDlg::kGroupGauge},
    {6034, 13, 564, 2, CKeldMainDlg::kGroupReport | CKeldMainDlg::kGroupReportOnly},
    {6036, 738, 610, 2, CKeldMainDlg::kGroupReport},
    {6069, 275, 11, 2, CKeldMainDlg::kGroupForceBlock},
    {6057, 624, 0, -1, CKeldMainDlg::kGroupOrderPick},
};

// The list's scroll bar: its plate, the thumb and the picture shown
// instead of the bar when every entry fits.
constexpr std::int32_t kBarParts[3] = {6028, 6029, 6030};
constexpr std::int32_t kThumbParts[3] = {6031, 6032, 6033};
constexpr int kBarX = 992;
constexpr int kBarY = 303;
constexpr int kBarWidth = 16;
constexpr int kBarHeight = 280;
constexpr int kThumbY = 317;
constexpr int kThumbWidth = 12;
// 317 + 252 = 569, the top of the lower scroll button. The full thumb thus leaves 14 pixels of the
// bar free at either end, 303 to 317 and 569 to 583.
constexpr int kThumbHeight = 252;
constexpr std::int32_t kNoBarPicture = 6060;

// The plates behind the force's values: w, h, x, y.
constexpr std::int32_t kForcePlateParts[3] = {6066, 6067, 6068};
constexpr int kForcePlates[3][4] = {{88, 24, 377, 15}, {112, 24, 457, 15}, {112, 24, 561, 15}};

constexpr std::int32_t kRegionLinePicture = 6072;
constexpr int kRegionLineX = 824;
constexpr int kRegionLineY = 738;

// Headers over the operation lines: text, x.
struct ColumnHeader {
    const char* text;
    int x;
};
constexpr ColumnHeader kColumnHeaders[] = {
    {"\xaa\x5a\xb1\x4e", 766},                  // 武將
    {"\xa9\x52\xa5\x4f", 826},                  // 命令
    {"\xa5\xd8\xbc\xd0", 862},                  // 目標
    {"\xb3\xd1\xbe\x6c\xb4\xc1\xb6\xa1", 922},  // 剩餘期間
};
constexpr int kColumnHeaderY = 628;

constexpr const char kRegionDash[] = "\xa1\xd0\xa1\xd0\xa1\xd0";  // －－－
constexpr const char kCityDash[] = "\xa1\xd0\xa1\xd0";            // －－

// Button skins.
constexpr int kTextSetA[8] = {13, 7, 7, 7, 15, 0, 15, 0};
constexpr int kTextSetB[8] = {13, 7, 13, 7, 15, 0, 15, 0};
struct ButtonSkin {
    std::int32_t picture;
    const int* textColours;  // null: the button's own
    int outline;             // -1: the button's own
};
// Indexed by button id minus kFirstButton, so the order must follow the ids. The last three
// entries, for the overview toggles, keep the colours and outline the buttons already have.
constexpr ButtonSkin kSkins[CKeldMainDlg::kButtonCount] = {
    {6049, kTextSetA, 12}, {6048, kTextSetA, 9},  {6050, kTextSetA, 5}, {6047, kTextSetB, 5},
    {6043, kTextSetB, 5},  {6061, kTextSetB, 5},  {6061, kTextSetB, 5}, {6062, kTextSetA, 12},
    {6044, kTextSetB, 12}, {6045, kTextSetB, 11}, {6046, kTextSetB, 9}, {1158, nullptr, -1},
    {1159, nullptr, -1},   {1157, nullptr, -1},
};
constexpr std::int32_t kScrollButtonPictures[2] = {6026, 6027};

// The hints of buttons 1000-1013.
constexpr std::int32_t kButtonHints[CKeldMainDlg::kButtonCount] = {
    8160, 8159, 8161, 8338, 8329, 8190, 8192, 8152, 8189, 8188, 8187, 8339, 8341, 8340};

// Watch mode's hints and voices.
constexpr std::int32_t kWatchHint = 8319;
constexpr std::int32_t kWatchEndHint = 8320;
constexpr std::int32_t kWatchTakeOverHint = 8321;
constexpr int kWatchEndVoice = 2;
constexpr int kWatchTakeOverVoice = 158;
// The take-over sequence of quadrants: lower right, upper right, upper left,
// lower left.
constexpr std::array<int, 4> kTakeOverSequence = {3, 1, 0, 2};

// "FlagData" bits of the overview map's three layers (buttons 1011-1013).
constexpr std::int32_t kOverviewFlagBits[3] = {0x200, 0x400, 0x800};

constexpr int kHintX = 0;
constexpr int kHintY = 736;
constexpr int kHintLayer = 9;

constexpr std::int32_t kCommandBoxPicture = 5997;

constexpr int kGaugeLayer = 2;
constexpr std::int32_t kGaugeBarPicture = 6065;

// The hover pane's "nothing" type.
constexpr int kHoverNone = 22;

// The overview map in the ranking pane.
constexpr int kOverviewX = 40;
constexpr int kOverviewY = 71;
constexpr int kOverviewLayer = 2;
constexpr int kOverviewWidth = 800;
constexpr int kOverviewHeight = 400;

// Slides step at least this far apart; the column's slide takes 200 ms.
constexpr std::uint32_t kSlideStepMs = 100;
// Comes to five times the slide's width per second, so one step of 100 ms covers half of the way.
constexpr int kColumnSlidePerSecond = CKeldMainDlg::kColumnSlide * 1000 / 200;

IGameOptions& Options() {
    return platform::Service<IGameOptions>::Get();
}

// Left and top belong to the box, right and bottom do not: for the scroll bar, x 992 to 1007 is
// inside and 1008 is outside. Neighbouring boxes therefore never both claim a pixel.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// A vertical plate: the top part, the middle tiled down, the bottom part.
std::unique_ptr<CDIB> MakeColumnPlate(int width, int height, const std::int32_t (&parts)[3]) {
    const PlatePart top = FindPlatePart(parts[0]);
    const PlatePart middle = FindPlatePart(parts[1]);
    const PlatePart bottom = FindPlatePart(parts[2]);
    CMemDIB* dib = top && middle && bottom ? NewPlateBitmap(width, height) : nullptr;
    // A missing part or a failed bitmap gives an empty picture instead of null, so callers can
    // pass the result straight to a visual object.
    if (dib == nullptr) {
        return std::make_unique<CDIB>();
    }
    CopyPlatePart(*dib, top, 0, 0, width, top.Height(), 0, 0);
    // The middle fills what the two end parts leave, so the height asked for must be at least the
    // sum of both ends.
    TilePlatePartDown(*dib, middle, 0, 0, middle.Width(), middle.Height(), 0, top.Height(),
                      height - top.Height() - bottom.Height());
    CopyPlatePart(*dib, bottom, 0, 0, width, bottom.Height(), 0, height - bottom.Height());
    TakePlatePalette(*dib, middle);
    return MakePlateSprite(dib);
}

}  // namespace

// Puts the year in the high word, then one byte each for month and day. Year 200, month 3, day 11
// gives 0x00C8030B, and a later date gives a larger word.
std::uint32_t CKeldMainDlg::CurrentDateWord() {
    const CGameState& state = GetGameState();
    return static_cast<std::uint32_t>(state.GetYear()) << 16 |
           static_cast<std::uint32_t>(state.GetMonth() & 0xFF) << 8 |
           static_cast<std::uint32_t>(state.GetDay() & 0xFF);
}

CKeldMainDlg::CKeldMainDlg() : CKeldDlg(PanelLayoutRecord(), 0), dateWord_(CurrentDateWord()) {}

CKeldMainDlg::~CKeldMainDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
    // The map may already be gone through WM_DESTROY. FreeOverviewMap nulls its pointer, so a
    // second call does nothing, and this one covers a panel whose window was never made.
    FreeOverviewMap();
    if (smallMapImage_ != nullptr) {
        smallMapImage_->Release();
        smallMapImage_ = nullptr;
    }
}

int CKeldMainDlg::Create(CMainmapView* view, CGameDoc* document) {
    const platform::Hwnd parent = view != nullptr ? view->GetSafeHwnd() : 0;
    return CreateFrom(GetTemplate(), parent, document);
}

// Answers the panel's own control for a layout item, null for an id outside its ranges. Each range
// starts at its first id and excludes first plus count, and the offset is the array index: button
// 1003 is buttons_[3]. The panel keeps ownership.
CDIB* CKeldMainDlg::GetItemImage(int id) {
    if (id >= kFirstButton && id < kFirstButton + kButtonCount) {
        return &buttons_[static_cast<std::size_t>(id - kFirstButton)];
    }
    if (id >= kFirstText && id < kFirstText + kTextCount) {
        return &texts_[static_cast<std::size_t>(id - kFirstText)];
    }
    if (id >= kFirstReportLine && id < kFirstReportLine + kReportLineCount) {
        return &reportLines_[static_cast<std::size_t>(id - kFirstReportLine)];
    }
    if (id >= kFirstOperationLine && id < kFirstOperationLine + kOperationLineCount) {
        return &operationLines_[static_cast<std::size_t>(id - kFirstOperationLine)];
    }
    if (id == kScrollUpButton || id == kScrollDownButton) {
        // The down button's id must be the up button's plus one, since the difference picks the
        // array entry.
        return &scrollButtons_[static_cast<std::size_t>(id - kScrollUpButton)];
    }
    if (id == kListTitle) {
        return &listTitle_;
    }
    if (id >= kFirstListRow && id < kFirstListRow + kListRowCount) {
        return &listRows_[static_cast<std::size_t>(id - kFirstListRow)];
    }
    return nullptr;
}

// ---- Set-up ----------------------------------------------------------------------------

int CKeldMainDlg::CreateItems() {
    // The base makes the items that the calls below check, hide, enable and colour, so it runs
    // first. Its result is returned at the end, and the rest of the set-up runs whatever it was.
    const int result = CKeldDlg::CreateItems();

    AddPictureRows();
    auto bar = MakeColumnPlate(kBarWidth, kBarHeight, kBarParts);
    AddVisualObject(bar.get(), kBarX, kBarY, 2, kGroupScrollBar);
    // The object was given the raw pointer before this move, after which the local pointer is
    // null. The list keeps the picture alive for as long as the object may draw it.
    ownedPictures_.push_back(std::move(bar));
    RemakeScrollThumb(kThumbHeight);
    auto noBar = std::make_unique<CSprite>();
    noBar->SetImage(kNoBarPicture);
    AddVisualObject(noBar.get(), kBarX, kBarY, 2, kGroupNoScrollBar);
    ownedPictures_.push_back(std::move(noBar));

    // The compass letters are the last of the text items, so the loop runs to the end of the text
    // range.
    for (int id = kFirstCompassText; id < kFirstText + kTextCount; ++id) {
        CKeldText& text = texts_[static_cast<std::size_t>(id - kFirstText)];
        text.SetTextColor(26);
        text.SetOutlineColor(0);
    }
    DressButtons();
    UncheckItem(kPauseButton);
    HideItem(kPauseButton);
    // Stays disabled until SetTurnProgress reports a turn that is partly done.
    EnableItem(kPauseButton, false);
    CMainmapView* view = GetMapView();
    // The button is checked only when the view reports 0, borders not hidden. No view, or another
    // hidden state, leaves it unchecked.
    if (view != nullptr && view->IsBordersHidden() == 0) {
        CheckItem(kBorderButton);
    } else {
        UncheckItem(kBorderButton);
    }
    CheckItem(rankingShown_ != 0 ? kOverviewButton : kLargeMapButton);
    const std::int32_t jump = Options().Get(GameOption::kJumpList);
    // The option holds 0 to 2, and listKind_ holds the button's offset from kFirstButton. A saved
    // value outside that range, such as -1 or 3, falls back to the facility list.
    listKind_ = jump >= 0 && jump <= 2 ? kListFacilities + jump : kListFacilities;
    CheckItem(kFirstButton + listKind_);
    const std::int32_t flags = Options().Get(GameOption::kFlagData);
    for (int i = 0; i < 3; ++i) {
        // Each toggle follows its own bit: a saved 0xC00 checks the second and third buttons and
        // unchecks the first.
        if ((flags & kOverviewFlagBits[i]) != 0) {
            CheckItem(kForceColourButton + i);
        } else {
            UncheckItem(kForceColourButton + i);
        }
    }

    AddForcePlates();
    // SetCommandColumnOpen returns at once when the column already has the wanted state. Marking
    // it open here makes the call inside SetCurrentForce carry out the close and slide the column
    // away from where its pictures were just placed.
    columnOpen_ = 1;
    SetCurrentForce(nullptr);
    SetTurnProgress(0, 1);
    BuildSmallMap();

    auto regionLine = std::make_unique<CSprite>();
    regionLine->SetImage(kRegionLinePicture);
    regionLinePicture_ = AddVisualObject(regionLine.get(), kRegionLineX, kRegionLineY, 2, 0);
    ownedPictures_.push_back(std::move(regionLine));
    for (int id = kRegionNameText; id <= kLastRegionText; ++id) {
        CKeldText& text = texts_[static_cast<std::size_t>(id - kFirstText)];
        text.SetTextColor(14);
        text.SetOutlineColor(12);
    }
    SetRegionLineVisible(0);

    // Must follow the restoring of the three toggles, because the new map takes its initial
    // choices from their checked state.
    CreateOverviewMap();
    for (int id = kForceColourButton; id <= kUnitMarkButton; ++id) {
        HideItem(id);
        EnableItem(id, false);
    }
    ClearReportLines();

    AddColumnHeaders();
    ClearOperationLines();
    SetReportPanelOpen(0, 0);
    CreateCommandBox();
    return result;
}

// The frames are clear inside (index 0): the map shows and is hovered
// through them, so every picture of the panel is a sprite.
void CKeldMainDlg::AddPictureRows() {
    for (const PictureRow& row : kPictureRows) {
        auto picture = std::make_unique<CSprite>();
        picture->SetImage(row.picture);
        AddVisualObject(picture.get(), row.x, row.y, row.layer, row.groups);
        ownedPictures_.push_back(std::move(picture));
    }
}

// Applies the skin table to the buttons; a null colour set or an outline of -1 leaves the button's
// own setting untouched.
void CKeldMainDlg::DressButtons() {
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonSkin& skin = kSkins[i];
        CKeldTextBtn& button = buttons_[static_cast<std::size_t>(i)];
        button.SetImage(skin.picture);
        if (skin.textColours != nullptr) {
            button.CopyTextColours(skin.textColours);
        }
        if (skin.outline >= 0) {
            // The skin's outline fills entries 1 to 3 and the rest are fixed: outline 12 gives 0,
            // 12, 12, 12, 0, 7, 0, 7.
            const int outline[8] = {0, skin.outline, skin.outline, skin.outline, 0, 7, 0, 7};
            button.CopyOutlineColours(outline);
        }
    }
    buttons_[kBorderButton - kFirstButton].SetPhaseTable(6, 0x55443210u);
    for (int id = kForceColourButton; id <= kUnitMarkButton; ++id) {
        buttons_[static_cast<std::size_t>(id - kFirstButton)].SetPhaseTable(4, 0x33333210u);
    }
    for (std::size_t i = 0; i < scrollButtons_.size(); ++i) {
        scrollButtons_[i].SetImage(kScrollButtonPictures[i]);
    }
}

void CKeldMainDlg::AddForcePlates() {
    for (const auto& plate : kForcePlates) {
        auto text = std::make_unique<CKeldPartsPlateText>();
        text->SetText("", plate[0], plate[1], 1, kForcePlateParts[0], kForcePlateParts[1],
                      kForcePlateParts[2]);
        AddVisualObject(text.get(), plate[2], plate[3], 2, kGroupForceBlock);
        ownedPictures_.push_back(std::move(text));
    }
}

void CKeldMainDlg::AddColumnHeaders() {
    for (const ColumnHeader& header : kColumnHeaders) {
        auto text = std::make_unique<CKeldText>();
        // Six pixels per byte at two bytes per character makes 12 per character: the two-character
        // headers are 24 wide and the four-character one 48.
        const int width = 6 * static_cast<int>(std::string_view(header.text).size());
        text->LayoutText(header.text, width, 12, 7, 2, CKeldText::kCentre);
        AddVisualObject(text.get(), header.x, kColumnHeaderY, 4, kGroupReport);
        ownedPictures_.push_back(std::move(text));
    }
}

// Both objects start hidden at the negatives of the layers SetCommandExplanation shows them on,
// with the text one layer above its picture. The text image has its own member because it is laid
// out again for each new explanation.
void CKeldMainDlg::CreateCommandBox() {
    auto picture = std::make_unique<CSprite>();
    picture->SetImage(kCommandBoxPicture);
    commandBoxPicture_ = AddVisualObject(picture.get(), 0, 80, -2, 0);
    ownedPictures_.push_back(std::move(picture));
    commandBoxTextImage_ = std::make_unique<CKeldText>();
    commandBoxTextImage_->LayoutText("", kCommandBoxWidth, kCommandBoxHeight, 7, kCommandBoxFont,
                                     CKeldText::kLeft);
    commandBoxText_ = AddVisualObject(commandBoxTextImage_.get(), 2, 82, -3, 0);
}

// Replaces the thumb's picture with one of the given height and keeps the object itself. The first
// call has no object yet and creates it.
void CKeldMainDlg::RemakeScrollThumb(int height) {
    auto thumb = MakeColumnPlate(kThumbWidth, height, kThumbParts);
    if (scrollThumb_ == nullptr) {
        scrollThumb_ = AddVisualObject(thumb.get(), kThumbX, kThumbY, 3, kGroupScrollBar);
    } else {
        scrollThumb_->SetSprite(thumb.get());
    }
    // The old picture goes only after the object shows the new one.
    std::erase_if(ownedPictures_, [this](const std::unique_ptr<CDIB>& p) {
        // The null test keeps a first call, when there is no earlier thumb, from matching an empty
        // entry.
        return p.get() != nullptr && p.get() == thumbPicture_;
    });
    // Noted before the move below empties the local pointer; the next call finds the picture to
    // drop by this address.
    thumbPicture_ = thumb.get();
    ownedPictures_.push_back(std::move(thumb));
}

// Frees the former map first, so at most one exists. When the set-up fails the member stays null,
// which is why its users test it before each use.
void CKeldMainDlg::CreateOverviewMap() {
    FreeOverviewMap();
    auto* overview = new CPanelOverviewMap;
    if (!overview->InitForPanel(this, kOverviewX, kOverviewY, kOverviewLayer, SquareAtViewCentre(),
                                false, false, IsItemChecked(kUnitMarkButton) != 0,
                                IsItemChecked(kForceColourButton) != 0,
                                IsItemChecked(kFacilityMarkButton) != 0)) {
        delete overview;
        return;
    }
    overviewMap_ = overview;
}

void CKeldMainDlg::FreeOverviewMap() {
    delete overviewMap_;
    overviewMap_ = nullptr;
}

// ---- Operations ------------------------------------------------------------------------

void CKeldMainDlg::SetGroupVisible(std::uint32_t mask, int show) {
    CVisualObjectList* list = GetVisualObjectList();
    std::vector<CVisualObject*> objects;
    list->FindByFlags(&objects, mask, 1);
    for (CVisualObject* object : objects) {
        const int layer = std::abs(object->layer_);
        object->SetLayer(show != 0 ? layer : -layer);
    }
}

// Makes the force current and brings the panel in line with it. A valid force refreshes the
// overview map and opens the column; null shows the force ranking and closes it. A force that is
// not null but no longer valid also closes the column, yet leaves the overview map alone.
void CKeldMainDlg::SetCurrentForce(CForceData* force) {
    currentForce_ = force;
    const bool valid = IsValidData(force);
    if (overviewMap_ != nullptr) {
        if (valid) {
            overviewMap_->Refresh(COverviewMap::kKeepMostChoices);
        } else if (force == nullptr) {
            ShowForceRanking(0);
        }
    }
    RedrawDateBlock();
    RedrawForceBlock();
    for (auto& position : scrollPositions_) {
        position[0] = 0;
    }
    // Comes after currentForce_ is set, because opening is refused without a valid current force.
    SetCommandColumnOpen(valid ? 1 : 0, 1);
    if (valid) {
        SetReportPanelOpen(0, 0);
    }
}

// Without redraw only the stored date changes. With it the panel also drops its current force,
// which redraws the date block and closes the command column.
void CKeldMainDlg::SetDate(std::uint32_t dateWord, int redraw) {
    dateWord_ = dateWord;
    if (redraw != 0) {
        BeginUpdate();
        SetCurrentForce(nullptr);
        EndUpdate();
    }
}

// What slides with the column: its pictures, found by group, and the buttons from the large map
// button to the unit list button, found by id. A button without a visual object is skipped.
std::vector<CVisualObject*> CKeldMainDlg::ColumnObjects() {
    std::vector<CVisualObject*> objects;
    GetVisualObjectList()->FindByFlags(&objects, kGroupColumn, 1);
    for (int id = kLargeMapButton; id <= kUnitListButton; ++id) {
        if (CVisualObject* object = GetItemVisual(id)) {
            objects.push_back(object);
        }
    }
    return objects;
}

// Moves the objects by distance pixels along dx and dy, which are -1, 0 or 1. Animated, it blocks
// until the whole way is done, at the given speed; otherwise it makes one jump. Each move sits in
// one update bracket, so the objects move together.
void CKeldMainDlg::SlideObjects(const std::vector<CVisualObject*>& objects, int dx, int dy,
                                int distance, int pixelsPerSecond, int animated) {
    const auto moveBy = [&](int step) {
        BeginUpdate();
        for (CVisualObject* object : objects) {
            object->SetPosition(object->x_ + dx * step, object->y_ + dy * step);
        }
        EndUpdate();
    };
    if (animated == 0) {
        if (distance > 0) {
            moveBy(distance);
        }
        return;
    }
    int remaining = distance;
    std::uint32_t last = platform::timeGetTime();
    while (remaining > 0) {
        const std::uint32_t now = platform::timeGetTime();
        const std::uint32_t elapsed = platform::ElapsedMs(last, now);
        // Too early for a step. The start time is left as it is, so the waiting adds up until 100
        // ms have passed.
        if (elapsed < kSlideStepMs) {
            platform::Sleep(1);
            continue;
        }
        last = now;
        // The step follows the time really passed: at 1000 pixels per second, 120 ms give 120
        // pixels. The product is taken in 64 bits so it cannot overflow, and the cap at what
        // remains stops the slide exactly at its target. Speeds below 10 would round a 100 ms step
        // down to 0.
        const auto step = static_cast<int>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(pixelsPerSecond) * elapsed / 1000,
                                    static_cast<std::uint64_t>(remaining)));
        moveBy(step);
        // The bracket of a map frame holds the step's own present; the
        // slide blocks the frame, so it shows the step itself.
        if (mapFrameHolds_ > 0 && GetUpdateLock() == mapFrameHolds_) {
            PresentScreen();
        }
        remaining -= step;
    }
}

// Raises the hold count together with the update lock, so that SlideObjects can tell these holds
// from other brackets. Each call needs one ReleaseMapFrameHold.
void CKeldMainDlg::HoldForMapFrame() {
    ++mapFrameHolds_;
    BeginUpdate();
}

void CKeldMainDlg::ReleaseMapFrameHold() {
    // The count stops at 0, but the update bracket is closed in any case, so a release without a
    // hold would end a bracket that belongs to someone else.
    mapFrameHolds_ = std::max(0, mapFrameHolds_ - 1);
    EndUpdate();
}

// Slides the command column in or out and answers the state it had before, also when nothing
// changes. It refuses while the ranking is shown and when opening without a valid current force.
int CKeldMainDlg::SetCommandColumnOpen(int open, int animated) {
    const int previous = columnOpen_;
    const int wanted = open != 0 ? 1 : 0;
    if (rankingShown_ != 0 || wanted == columnOpen_ ||
        (wanted != 0 && !IsValidData(currentForce_))) {
        return previous;
    }
    // The list buttons are enabled before the column slides in and disabled only after it has slid
    // out. The information, function and help buttons go the other way: off before closing, on
    // after opening.
    if (wanted != 0) {
        for (int id = kLargeMapButton; id <= kUnitListButton; ++id) {
            EnableItem(id, true);
        }
    } else {
        // With the column closed the rebuild empties the lists and hides
        // the pane.
        currentList_ = nullptr;
        columnOpen_ = 0;
        RebuildList();
        for (int id = kInfoButton; id <= kHelpButton; ++id) {
            EnableItem(id, false);
        }
    }
    columnOpen_ = wanted;

    std::vector<CVisualObject*> column;
    GetVisualObjectList()->FindByFlags(&column, kGroupColumn, 1);
    // Starts from where the column really is, so only the missing distance is covered. Without a
    // column picture it assumes the opposite end, which gives the full slide.
    const int currentX =
        column.empty() ? kColumnX + (wanted != 0 ? kColumnSlide : 0) : column.front()->x_;
    const int target = wanted != 0 ? kColumnX : kColumnX + kColumnSlide;
    SlideObjects(ColumnObjects(), target < currentX ? -1 : 1, 0, std::abs(target - currentX),
                 kColumnSlidePerSecond, animated);

    if (wanted != 0) {
        // Waits until columnOpen_ is set and the slide is over, so the list is filled in for an
        // open column at its final place.
        RebuildList();
        for (int id = kInfoButton; id <= kHelpButton; ++id) {
            EnableItem(id, true);
        }
    } else {
        for (int id = kLargeMapButton; id <= kUnitListButton; ++id) {
            EnableItem(id, false);
        }
    }
    return previous;
}

// Draws the turn gauge as the left part of the full bar. A total below 1 counts as 1, which keeps
// the division valid, and done is held between 0 and total. A bar 90 pixels wide at 1 of 4 shows
// 22 pixels.
void CKeldMainDlg::SetTurnProgress(int done, int total) {
    total = std::max(total, 1);
    done = std::clamp(done, 0, total);
    auto bar = std::make_unique<CDIB>();
    const PlatePart full = FindPlatePart(kGaugeBarPicture);
    if (full) {
        const int width =
            done == total ? full.Width()
                          : static_cast<int>(static_cast<long long>(full.Width()) * done / total);
        if (CMemDIB* dib = NewPlateBitmap(width, full.Height())) {
            CopyPlatePart(*dib, full, 0, 0, width, full.Height(), 0, 0);
            TakePlatePalette(*dib, full);
            bar = MakePlateSprite(dib);
        }
    }
    if (gaugeObject_ == nullptr) {
        gaugeObject_ = AddVisualObject(bar.get(), kGaugeX, kGaugeY, kGaugeLayer, kGroupGauge);
    } else {
        gaugeObject_->SetSprite(bar.get());
    }
    // The former picture is freed by this assignment, so it must come after the object has been
    // given the new one.
    gaugePicture_ = std::move(bar);
    // Pausing is possible only strictly inside a turn: 0 of 5 and 5 of 5 disable the button, 1 to
    // 4 enable it.
    EnableItem(kPauseButton, done > 0 && done < total);
}

// Swaps the normal frame, season and force block for the order picking frame, or back when the
// flag is 0. The top texts are hidden and shown by id.
void CKeldMainDlg::SetOrderPickMode(int flag) {
    const int show = flag != 0 ? 0 : 1;
    SetGroupVisible(kGroupFrame | kGroupSeason | kGroupForceBlock, show);
    SetGroupVisible(kGroupOrderPick, flag != 0 ? 1 : 0);
    for (int id = kFirstText; id <= kFoodText; ++id) {
        if (show != 0) {
            ShowItem(id);
        } else {
            HideItem(id);
        }
    }
    for (int id = kInfoButton; id <= kHelpButton; ++id) {
        // Leaving the mode gives these buttons back only when the column is open, as
        // SetCommandColumnOpen keeps them disabled while it is closed.
        EnableItem(id, show != 0 && columnOpen_ != 0);
    }
    EnableItem(kBorderButton, show != 0);
}

// Shows or hides the region texts and their background together, and answers the former state.
int CKeldMainDlg::SetRegionLineVisible(int flag) {
    const int previous = regionLineShown_;
    regionLineShown_ = flag != 0 ? 1 : 0;
    for (int id = kRegionNameText; id <= kLastRegionText; ++id) {
        if (regionLineShown_ != 0) {
            ShowItem(id);
        } else {
            HideItem(id);
        }
    }
    if (regionLinePicture_ != nullptr) {
        const int layer = std::abs(regionLinePicture_->layer_);
        regionLinePicture_->SetLayer(regionLineShown_ != 0 ? layer : -layer);
    }
    return previous;
}

// Puts the building's name and city into the region line, or dashes when it is not a valid record.
// Visibility is left to SetRegionLineVisible.
void CKeldMainDlg::ShowSquareRegion(CChiikiBuildingData* building) {
    CKeldText& name = texts_[kRegionNameText - kFirstText];
    CKeldText& city = texts_[kRegionCityText - kFirstText];
    if (IsValidData(building)) {
        name.SetText(building->Name(), CKeldText::kCentre);
        city.SetText(building->GetCityName(), CKeldText::kCentre);
    } else {
        name.SetText(kRegionDash, CKeldText::kCentre);
        city.SetText(kCityDash, CKeldText::kCentre);
    }
    for (int id : {kRegionNameText, kRegionCityText}) {
        if (CVisualObject* object = GetItemVisual(id)) {
            // The texts change in place without a new sprite being set, so the objects are marked
            // for drawing here.
            object->Invalidate();
        }
    }
}

// ---- Hint line and command box ---------------------------------------------------------

void CKeldMainDlg::ShowHintText(const char* text, int enabled) {
    // Forgets the hinted button, so the next mouse move over it shows its hint again even if
    // another text came in between.
    hintedButton_ = 0;
    if (hintItem_ == nullptr) {
        hint_ = std::make_unique<CKeldExplanationItem>();
        hintItem_ = AddVisualObject(hint_.get(), kHintX, kHintY, -kHintLayer, 0);
        if (hintItem_ == nullptr) {
            return;
        }
    }
    if (text == nullptr || text[0] == '\0') {
        hintItem_->SetLayer(-kHintLayer);
        return;
    }
    hint_->SetTextColoured(text, enabled != 0 ? 1 : 0);
    hintItem_->SetLayer(kHintLayer);
    hintItem_->Invalidate();
}

// Replaces the lasting hint and shows it at once, even over a temporary one. Null is stored as an
// empty text, which hides the line.
void CKeldMainDlg::SetBaseHint(const char* text) {
    temporaryHintShown_ = 0;
    baseHint_ = text != nullptr ? text : "";
    ShowHintText(baseHint_.c_str(), 1);
}

// Covers the base hint without changing it; a null or empty text ends the cover and brings the
// base hint back.
void CKeldMainDlg::ShowTemporaryHint(const char* text, int enabled) {
    if (text != nullptr && text[0] != '\0') {
        temporaryHintShown_ = 1;
        ShowHintText(text, enabled);
    } else {
        temporaryHintShown_ = 0;
        ShowHintText(baseHint_.c_str(), 1);
    }
}

// Null or empty text hides the box by negating both layers. Otherwise the text is laid out again
// before its object takes it and the two are shown.
void CKeldMainDlg::SetCommandExplanation(const char* text) {
    if (commandBoxPicture_ == nullptr || commandBoxText_ == nullptr) {
        return;
    }
    if (text == nullptr || text[0] == '\0') {
        commandBoxPicture_->SetLayer(-2);
        commandBoxText_->SetLayer(-3);
        return;
    }
    commandBoxTextImage_->LayoutText(text, kCommandBoxWidth, kCommandBoxHeight, 7, kCommandBoxFont,
                                     CKeldText::kLeft);
    commandBoxText_->SetSprite(commandBoxTextImage_.get());
    commandBoxPicture_->SetLayer(2);
    commandBoxText_->SetLayer(3);
}

void CKeldMainDlg::MoveCommandBox(int x, int y) {
    if (commandBoxPicture_ == nullptr || commandBoxText_ == nullptr) {
        return;
    }
    // The box hangs 80 pixels below the given point and its text 2 further in each way, so (0, 0)
    // is the place where CreateCommandBox put it.
    commandBoxPicture_->SetPosition(x, y + 80);
    commandBoxText_->SetPosition(x + 2, y + 82);
}

// ---- Watch mode ------------------------------------------------------------------------

void CKeldMainDlg::SetWatchMode(int flag) {
    watchMode_ = flag != 0 ? 1 : 0;
    if (watchMode_ == 0) {
        watchEndRequested_ = 0;
        watchTakeOver_ = 0;
    }
    quadrantHistory_.fill(-1);
    UpdateWatchHint();
}

void CKeldMainDlg::UpdateWatchHint() {
    if (watchMode_ == 0) {
        SetBaseHint(nullptr);
        return;
    }
    // A take-over outranks a requested end, since it can only follow one and both flags are then
    // set.
    const std::int32_t id = watchTakeOver_ != 0       ? kWatchTakeOverHint
                            : watchEndRequested_ != 0 ? kWatchEndHint
                                                      : kWatchHint;
    SetBaseHint(MessageText(id).c_str());
}

// ---- Document and map view -------------------------------------------------------------

CMainmapView* CKeldMainDlg::GetMapView() const {
    CGameDoc* document = GetGameDocument();
    return document != nullptr
               ? dynamic_cast<CMainmapView*>(document->GetViewById(CGameDoc::kFirstPaneId))
               : nullptr;
}

IGameDocument* CKeldMainDlg::GetDocument() const {
    return dynamic_cast<IGameDocument*>(GetGameDocument());
}

// Posts the event to the view's window with the panel's coordinates unchanged, and drops it when
// there is no view or no window.
void CKeldMainDlg::PassToMapView(std::uint32_t message, platform::WPARAM wParam, int x, int y) {
    CMainmapView* view = GetMapView();
    if (view == nullptr || view->GetSafeHwnd() == 0) {
        return;
    }
    VwPostMessage(view->GetSafeHwnd(), message, wParam, platform::MakeLParam(x, y));
}

// ---- Commands --------------------------------------------------------------------------

platform::LRESULT CKeldMainDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    IGameDocument* document = GetDocument();
    auto dispatch = [document](int code) {
        if (document != nullptr) {
            document->DispatchMenuCommand(code);
        }
    };
    switch (id) {
        case kInfoButton:
            dispatch(kMenuInformation);
            return 1;
        case kFunctionButton:
            // Without a valid force the document's command menu is replaced by the panel's own
            // reduced one.
            if (IsValidData(currentForce_)) {
                dispatch(kMenuCommands);
            } else {
                RunReducedFunctionMenu();
            }
            return 1;
        case kHelpButton:
            dispatch(kMenuHelp);
            return 1;
        case kPauseButton:
            CKeldMapView::SetAnimePaused(IsItemChecked(kPauseButton) != 0 ? 1 : 0);
            return 1;
        case kBorderButton:
            if (CMainmapView* view = GetMapView()) {
                const int mode = view->IsBordersHidden();
                // Only states 0 and 1 are swapped; another value is written back as it was.
                view->SetBordersHidden(mode == 0 ? 1 : mode == 1 ? 0 : mode);
            }
            return 1;
        case kLargeMapButton:
            dispatch(kMenuLargeMap);
            return 1;
        case kOverviewButton:
            dispatch(kMenuRanking);
            return 1;
        case kProceedButton:
            dispatch(kMenuProceed);
            return 1;
        case kFacilityListButton:
        case kOfficerListButton:
        case kUnitListButton:
            // Two offsets for one choice: listKind_ counts from kFirstButton, while the option
            // counts from the facility list button and so holds the 0 to 2 that CreateItems reads.
            listKind_ = id - kFirstButton;
            Options().Put(GameOption::kJumpList, id - kFacilityListButton);
            RebuildList();
            return 1;
        case kForceColourButton:
        case kFacilityMarkButton:
        case kUnitMarkButton:
            ApplyOverviewToggle(id);
            return 1;
        case kScrollUpButton:
            ScrollListBy(-1);
            return 1;
        case kScrollDownButton:
            ScrollListBy(1);
            return 1;
        case kListTitle:
            JumpToOwnEntry();
            return 1;
        default:
            break;
    }
    if (id >= kFirstReportLine && id < kFirstReportLine + kReportLineCount) {
        ScrollToReportLine(id - kFirstReportLine);
        return 1;
    }
    if (id >= kFirstOperationLine && id < kFirstOperationLine + kOperationLineCount) {
        ScrollToOperationLine(id - kFirstOperationLine);
        return 1;
    }
    if (id >= kFirstListRow && id < kFirstListRow + kListRowCount) {
        JumpToRow(id - kFirstListRow);
        return 1;
    }
    // Ids the panel does not know go on to the map view with both parameters intact, but not while
    // the ranking covers the map.
    if (rankingShown_ == 0) {
        if (CMainmapView* view = GetMapView(); view != nullptr && view->GetSafeHwnd() != 0) {
            VwPostMessage(view->GetSafeHwnd(), platform::WM_COMMAND, wParam, lParam);
        }
    }
    return 1;
}

// The button's checked state is applied to the overview map and then saved as its flag bit; the
// middle button stores 0x400. Without a map neither happens.
void CKeldMainDlg::ApplyOverviewToggle(int id) {
    if (overviewMap_ == nullptr) {
        return;
    }
    const bool on = IsItemChecked(id) != 0;
    switch (id) {
        case kForceColourButton:
            overviewMap_->SetRegionColours(on);
            break;
        case kFacilityMarkButton:
            overviewMap_->SetFacilities(on);
            break;
        default:
            overviewMap_->SetUnits(on);
            break;
    }
    Options().SetFlagBits(kOverviewFlagBits[id - kForceColourButton], on);
}

// Holds the animation while the reduced menu is open. Choosing to quit posts the exit command to
// the main window, so it is handled after this call has returned and the menu object is gone.
void CKeldMainDlg::RunReducedFunctionMenu() {
    CKeldMapView::SetAnimePaused(1);
    CFunctionMenuDlg menu(platform::Point{929, 47}, 3);
    if (menu.DoModal() == kMenuQuit) {
        ShowTemporaryHint(nullptr, 1);
        VwPostMessage(VwGetMainWindow(), platform::WM_COMMAND,
                      static_cast<platform::WPARAM>(kExitCommand), 0);
    }
    // Goes back to what the pause button says instead of simply resuming, so a pause set earlier
    // by the player survives the menu.
    CKeldMapView::SetAnimePaused(IsItemChecked(kPauseButton) != 0 ? 1 : 0);
}

// ---- Mouse and keys --------------------------------------------------------------------

int CKeldMainDlg::IsButtonHeld() const {
    return GetPressedObject() != nullptr || GetArmedObject() != nullptr ? 1 : 0;
}

// Null when the object hit shows something other than a text button, such as a frame picture, as
// well as when nothing is hit.
CKeldTextBtn* CKeldMainDlg::TextButtonAt(int x, int y) {
    CVisualObject* object = GetVisualObjectList()->HitTest(x, y);
    return object != nullptr ? dynamic_cast<CKeldTextBtn*>(object->GetSprite()) : nullptr;
}

// Shows the hint of the button that owns the object, enabled or not. Over anything else a
// temporary hint is taken away once, after which its flag is clear and further moves do nothing.
void CKeldMainDlg::UpdateButtonHint(const CVisualObject* object) {
    for (int i = 0; object != nullptr && i < kButtonCount; ++i) {
        const int id = kFirstButton + i;
        if (GetItemVisual(id) == object) {
            const int enabled = IsItemEnabled(id);
            // The same button in the same state keeps its hint, so it is not laid out again on
            // every mouse move.
            if (id == hintedButton_ && enabled == hintedButtonEnabled_) {
                return;
            }
            ShowTemporaryHint(MessageText(kButtonHints[i]).c_str(), enabled);
            // Set after the call above, because ShowHintText resets the remembered button to 0.
            hintedButton_ = id;
            hintedButtonEnabled_ = enabled;
            return;
        }
    }
    if (temporaryHintShown_ != 0) {
        ShowTemporaryHint(nullptr, 1);
    }
}

platform::LRESULT CKeldMainDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
    const int x = platform::LParamX(lParam);
    const int y = platform::LParamY(lParam);
    const auto flags = static_cast<std::uint32_t>(wParam);
    switch (message) {
        case platform::WM_DESTROY:
            // Frees the overview map while the window and its objects still exist, before the base
            // handles the message.
            FreeOverviewMap();
            return CKeldDlg::OnMessage(message, wParam, lParam);
        case platform::WM_MOUSEMOVE:
            // The base sees the event first, so that the panel's own handler works with the
            // pressed and armed objects as they are after it. The button messages below keep the
            // same order.
            CKeldDlg::OnMessage(message, wParam, lParam);
            OnPanelMouseMove(flags, x, y);
            return 0;
        case platform::WM_LBUTTONDOWN:
            CKeldDlg::OnMessage(message, wParam, lParam);
            OnPanelLButtonDown(flags, x, y);
            return 0;
        case platform::WM_LBUTTONUP:
            // A left click breaks off the quadrant sequence unless the take-over has already been
            // requested.
            if (watchMode_ != 0 && watchTakeOver_ == 0) {
                quadrantHistory_.fill(-1);
            }
            CKeldDlg::OnMessage(message, wParam, lParam);
            OnPanelLButtonUp(flags, x, y);
            return 0;
        case platform::WM_RBUTTONDOWN:
            CKeldDlg::OnMessage(message, wParam, lParam);
            if (rankingShown_ == 0 && IsButtonHeld() == 0) {
                PassToMapView(message, wParam, x, y);
            }
            return 0;
        case platform::WM_RBUTTONUP:
            // The dialog base's own release would hand the click to the
            // parent window unconditionally; the panel decides itself.
            CDialog::OnMessage(message, wParam, lParam);
            OnPanelRButtonUp(flags, x, y);
            return 0;
        case platform::WM_KEYUP:
            CKeldDlg::OnMessage(message, wParam, lParam);
            if (CMainmapView* view = GetMapView(); view != nullptr && view->GetSafeHwnd() != 0) {
                VwPostMessage(view->GetSafeHwnd(), message, wParam, lParam);
            }
            return 0;
        default:
            return CKeldDlg::OnMessage(message, wParam, lParam);
    }
}

// Order matters: a running thumb drag takes the move first, then the scroll bar, then objects.
// Only a text button ends the search; over another object the hover pane is emptied and the move
// still goes on to the overview map or the map view.
void CKeldMainDlg::OnPanelMouseMove(std::uint32_t flags, int x, int y) {
    CVisualObject* object = GetVisualObjectList()->HitTest(x, y);
    UpdateButtonHint(object);
    if (IsValidData(currentForce_)) {
        if (DragListThumb(y) != 0) {
            return;
        }
        if (Inside(x, y, kBarX, kBarY, kBarX + kBarWidth, kBarY + kBarHeight)) {
            ShowHoverInfo(x, y, nullptr, kHoverNone);
            return;
        }
    }
    if (object != nullptr) {
        ShowHoverInfo(x, y, nullptr, kHoverNone);
        if (dynamic_cast<CKeldTextBtn*>(object->GetSprite()) != nullptr) {
            return;
        }
    }
    if (rankingShown_ != 0) {
        if (overviewMap_ != nullptr) {
            overviewMap_->OnMouseMove(x, y, (flags & platform::MK_LBUTTON) != 0);
        }
        return;
    }
    PassToMapView(platform::WM_MOUSEMOVE, flags, x, y);
}

// The track is tested first, from 317 to 569 and only with the column open. A press that hits
// neither it nor a text button goes to the map view, unless the ranking is shown or a button is
// held.
void CKeldMainDlg::OnPanelLButtonDown(std::uint32_t flags, int x, int y) {
    if (columnOpen_ != 0 && Inside(x, y, kThumbX, kThumbY, kThumbX + kThumbWidth, 569) &&
        PressListTrack(x, y) != 0) {
        return;
    }
    if (TextButtonAt(x, y) != nullptr) {
        return;
    }
    if (rankingShown_ == 0 && IsButtonHeld() == 0) {
        PassToMapView(platform::WM_LBUTTONDOWN, flags, x, y);
    }
}

void CKeldMainDlg::OnPanelLButtonUp(std::uint32_t flags, int x, int y) {
    // Ends a thumb drag before anything else, so letting go over the map does not count as a click
    // there.
    if (EndListDrag() != 0) {
        return;
    }
    if (OnSmallMapClick(CIntPoint{x, y}) != 0) {
        return;
    }
    if (rankingShown_ != 0) {
        if (Inside(x, y, kOverviewX, kOverviewY, kOverviewX + kOverviewWidth,
                   kOverviewY + kOverviewHeight)) {
            // The overview expects a point relative to its own corner: (440, 271) on the screen
            // becomes (400, 200).
            ScrollToOverviewPoint(x - kOverviewX, y - kOverviewY);
        }
        return;
    }
    if (TextButtonAt(x, y) != nullptr || IsButtonHeld() != 0) {
        return;
    }
    PassToMapView(platform::WM_LBUTTONUP, flags, x, y);
}

// In watch mode the first right click asks for the end. Later ones with Shift held record screen
// quadrants, and the right four in a row request the take-over. The release then still goes to the
// map view like one outside watch mode.
void CKeldMainDlg::OnPanelRButtonUp(std::uint32_t flags, int x, int y) {
    if (watchMode_ != 0) {
        if (watchEndRequested_ == 0) {
            platform::Service<IMediaManager>::Get().PlayVoice(kWatchEndVoice);
            watchEndRequested_ = 1;
            UpdateWatchHint();
        } else if (watchTakeOver_ == 0) {
            if ((flags & platform::MK_SHIFT) != 0) {
                // Drops the oldest quadrant and puts the new one last, so the last four clicks are
                // compared and a wrong start needs no reset.
                std::rotate(quadrantHistory_.begin(), quadrantHistory_.begin() + 1,
                            quadrantHistory_.end());
                // Numbers the quadrants 0 to 3 with the right half adding 1 and the lower half 2:
                // (600, 500) is 3 and (600, 100) is 1.
                quadrantHistory_.back() = (x >= 512 ? 1 : 0) + (y >= 384 ? 2 : 0);
                if (quadrantHistory_ == kTakeOverSequence) {
                    watchTakeOver_ = 1;
                    UpdateWatchHint();
                    platform::Service<IMediaManager>::Get().PlayVoice(kWatchTakeOverVoice);
                    quadrantHistory_.fill(-1);
                }
            } else {
                // A right click without Shift starts the sequence over.
                quadrantHistory_.fill(-1);
            }
        }
    }
    if (rankingShown_ == 0 && IsButtonHeld() == 0) {
        PassToMapView(platform::WM_RBUTTONUP, flags, x, y);
    }
}

// Turns a point of the overview into a map square and scrolls the view there, ignoring points
// outside the map. The overview's focus follows from where the view ended up, not from the point
// clicked.
void CKeldMainDlg::ScrollToOverviewPoint(int x, int y) {
    CMainmapView* view = GetMapView();
    if (view == nullptr) {
        return;
    }
    CIntPoint square;
    COverviewMap::SquareAtMarkPosition(x, y, &square.x, &square.y);
    if (!square.IsOnMap()) {
        return;
    }
    view->ScrollToSquare(square, 1, 1);
    FocusOverviewOnViewCentre();
}

CGameData* CKeldMainDlg::SquareAtViewCentre() const {
    CMainmapView* view = GetMapView();
    return view != nullptr ? view->GetSquareAtPoint(CIntPoint(kScreenWidth / 2, kScreenHeight / 2))
                           : nullptr;
}

void CKeldMainDlg::FocusOverviewOnViewCentre() {
    // Without a view the centre square would be null for lack of a map, so the overview keeps its
    // present focus.
    if (overviewMap_ != nullptr && GetMapView() != nullptr) {
        overviewMap_->SetFocus(SquareAtViewCentre());
    }
}

int CKeldMainDlg::OnMouseWheel(std::uint32_t keys, int delta, int x, int y) {
    // The list's area runs from the rows' left edge at 891 to the bar's right edge at 1008. The
    // base receives the wheel as well, whether or not the list used it.
    if (columnOpen_ != 0 && Inside(x, y, 891, kBarY, kBarX + kBarWidth, kBarY + kBarHeight)) {
        WheelList(delta);
    }
    return CKeldDlg::OnMouseWheel(keys, delta, x, y);
}
