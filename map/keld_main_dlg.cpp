/*
 * Builds the main panel, a child dialog over the map view whose layout is made in code.
 * MakePanelLayout fills the items and their texts, the constructor hands the one shared layout to
 * CKeldDlg, and Create opens the window. GetItemImage links item ids to images the panel holds as
 * members, so the layout's ids and its id ranges have to agree. The setters keep state that the
 * getters and later calls use, and messages go on to the base dialog.
 */
#include "map/keld_main_dlg.h"

#include <span>

#include "framework/game_doc.h"
#include "game/flow/game_document.h"
#include "map/mainmap_view.h"
#include "ui/keld_explanation_item.h"

namespace {

constexpr std::uint32_t kControl = kItemButton;
constexpr std::uint8_t kCentredText0 = 7;
constexpr std::uint8_t kCentredText1 = 8;
constexpr std::uint8_t kPartsButton = 26;
constexpr std::uint8_t kToggle = kGroupToggle;
constexpr std::uint8_t kRadio = kGroupRadio;

// Text items pass 0 for both the control flag and the group, where buttons pass kControl.
LayoutItem Text(std::uint8_t type, std::int32_t id, int x, int y, int w, int h) {
    return MakeLayoutItem(0, type, 0, id, x, y, static_cast<std::uint16_t>(w),
                          static_cast<std::uint16_t>(h));
}

// The second argument of MakeLayoutItem carries the font here, in the place where a text item has
// its type.
LayoutItem Button(int font, std::uint8_t group, std::int32_t id, int x, int y, int w, int h) {
    return MakeLayoutItem(kControl, static_cast<std::uint8_t>(font), group, id, x, y,
                          static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h));
}

// The fixed kPartsButton value goes where Button puts its font, and the item belongs to no group.
LayoutItem PartsButton(std::int32_t id, int x, int y, int w, int h) {
    return MakeLayoutItem(kControl, kPartsButton, 0, id, x, y, static_cast<std::uint16_t>(w),
                          static_cast<std::uint16_t>(h));
}

// The record points into the two arrays beside it, so a copied or moved PanelLayout needs those
// pointers set again.
struct PanelLayout {
    std::array<LayoutItem, CKeldMainDlg::kItemCount> items;
    std::array<const char*, CKeldMainDlg::kItemCount> texts{};
    LayoutRecord record;
};

PanelLayout MakePanelLayout() {
    PanelLayout layout;
    std::size_t n = 0;
    // Stores the text and the item under the same index before stepping on, as the two arrays are
    // read in parallel. kItemCount has to cover every call below, so a new item means raising it.
    auto add = [&](const LayoutItem& item, const char* text) {
        layout.texts[n] = text;
        layout.items[n++] = item;
    };
    add(Text(kCentredText0, 1100, 103, 15, 60, 24), nullptr);
    add(Text(kCentredText0, 1101, 173, 15, 48, 24), nullptr);
    add(Text(kCentredText0, 1102, 221, 15, 48, 24), nullptr);
    add(Text(kCentredText1, 1103, 32, 38, 16, 16), nullptr);
    add(Text(kCentredText0, 1104, 275, 15, 96, 24), nullptr);
    // The fixed texts are Big5 bytes written as escapes, which keeps them independent of the
    // source file's encoding. A null text marks an item without a fixed caption.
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
    // The four compass marks stand at the corners of a 170 x 102 box. North is at the upper right
    // and east at the lower right, in keeping with the slanted map.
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
    // The rows follow the title's id 7401 and lie 20 pixels apart: row 3 has id 7405 and y 385.
    for (int i = 0; i < CKeldMainDlg::kListRowCount; ++i) {
        add(PartsButton(7402 + i, 891, 325 + 20 * i, 100, 16), nullptr);
    }
    add(Button(1, 0, 2300, 994, 305, 12, 12), nullptr);
    add(Button(1, 0, 2301, 994, 569, 12, 12), nullptr);
    for (int i = 0; i < CKeldMainDlg::kReportLineCount; ++i) {
        add(PartsButton(2000 + i, 34, 585 + 16 * i, 376, 16), nullptr);
    }
    for (int i = 0; i < CKeldMainDlg::kOperationLineCount; ++i) {
        add(PartsButton(2025 + i, 752, 645 + 16 * i, 244, 16), nullptr);
    }
    layout.record.id = CKeldMainDlg::kLayoutId;
    layout.record.name = "";
    layout.record.style = CKeldDlg::kStyleChild;
    // Uses the number of items really added, so the record doesn't reach past the filled part of
    // the arrays.
    layout.record.itemCount = static_cast<std::uint32_t>(n);
    // These pointers hold only while this local layout stays where it is; PanelLayoutRecord sets
    // them again after the return.
    layout.record.items = layout.items.data();
    // The panel takes the full screen size because its items are spread over the whole of it.
    layout.record.right = CKeldDlg::kScreenWidth;
    layout.record.bottom = CKeldDlg::kScreenHeight;
    layout.record.texts = layout.texts.data();
    return layout;
}

// Made once, before the first panel; the item states live in the items.
LayoutRecord* PanelLayoutRecord() {
    // Static, so the record outlives each dialog that uses it. The pointers are set on every call
    // because the returned layout may have been moved, which would leave them on the old arrays.
    static PanelLayout layout = MakePanelLayout();
    layout.record.items = layout.items.data();
    layout.record.texts = layout.texts.data();
    return &layout.record;
}

}  // namespace

CKeldMainDlg::CKeldMainDlg() : CKeldDlg(PanelLayoutRecord(), 0) {}

CKeldMainDlg::~CKeldMainDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        // C++ destroys the members before the base destructor runs, so leaving this to CKeldDlg
        // would come after the images are gone.
        DestroyWindow();
    }
}

// The view is stored first, so GetMapView already works for anything called during creation. A
// null view gives the window no parent.
int CKeldMainDlg::Create(CMainmapView* view, CGameDoc* document) {
    view_ = view;
    const platform::Hwnd parent = view != nullptr ? view->GetSafeHwnd() : 0;
    return CreateFrom(GetTemplate(), parent, document);
}

// Gives the panel's own image for an item id, or null for an id outside the ranges. The position
// within a range is the index, so kFirstButton + 2 gives buttons_[2]. The images are members:
// callers must not free them or keep the pointer longer than the panel.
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
    // The two scroll ids have to be consecutive, up first, for the subtraction to give 0 and 1.
    if (id == kScrollUpButton || id == kScrollDownButton) {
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

int CKeldMainDlg::CreateItems() {
    return CKeldDlg::CreateItems();
}

int CKeldMainDlg::OnMouseWheel(std::uint32_t keys, int delta, int x, int y) {
    return CKeldDlg::OnMouseWheel(keys, delta, x, y);
}

void CKeldMainDlg::OnFrame() {
    CKeldDlg::OnFrame();
}

// Keeps the pointer and not a copy, so the force must stay alive while the panel holds it.
void CKeldMainDlg::SetCurrentForce(CForceData* force) {
    currentForce_ = force;
}

// The date stays packed in its word, as the date notice hands it over.
void CKeldMainDlg::SetDate(std::uint32_t dateWord, int) {
    dateWord_ = dateWord;
}

// Returns the earlier state so that a caller can put it back afterwards.
int CKeldMainDlg::SetCommandColumnOpen(int open, int) {
    const int previous = columnOpen_;
    columnOpen_ = open;
    return previous;
}

void CKeldMainDlg::SetTurnProgress(int, int) {}

void CKeldMainDlg::SetOrderPickMode(int) {}

// Hands back the earlier flag, as SetCommandColumnOpen does.
int CKeldMainDlg::SetRegionLineVisible(int flag) {
    const int previous = regionLineShown_;
    regionLineShown_ = flag;
    return previous;
}

void CKeldMainDlg::ShowSquareRegion(CChiikiBuildingData*) {}

// A null text clears the hint.
void CKeldMainDlg::SetBaseHint(const char* text) {
    baseHint_ = text != nullptr ? text : "";
}

void CKeldMainDlg::ShowTemporaryHint(const char*, int) {}

void CKeldMainDlg::ShowHintText(const char*, int) {}

void CKeldMainDlg::SetCommandExplanation(const char*) {}

void CKeldMainDlg::MoveCommandBox(int, int) {}

void CKeldMainDlg::SetWatchMode(int flag) {
    watchMode_ = flag;
}

void CKeldMainDlg::SetGroupVisible(std::uint32_t, int) {}

CMainmapView* CKeldMainDlg::GetMapView() const {
    return view_;
}

// The cast gives null when there is no document or it isn't an IGameDocument, so callers have to
// check the result.
IGameDocument* CKeldMainDlg::GetDocument() const {
    return dynamic_cast<IGameDocument*>(GetGameDocument());
}

platform::LRESULT CKeldMainDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
    return CKeldDlg::OnMessage(message, wParam, lParam);
}

platform::LRESULT CKeldMainDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    return CKeldDlg::OnCommand(wParam, lParam);
}

void CKeldMainDlg::CreateOverviewMap() {}

void CKeldMainDlg::FreeOverviewMap() {}
