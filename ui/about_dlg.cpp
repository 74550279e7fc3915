/*
 * Puts up a pop-up box from one static layout record with three button items, and adds pictures,
 * plates and text lines as visual objects. GetItemImage pairs the record's item ids with member
 * controls, and CreateItemControl gives the link its shadow colour. CreateItems then builds the
 * decoration and restyles the close button, and OnStart moves the focus. Of the commands, only the
 * close button and the system button end the box. The visual objects show sprites that are members
 * of the dialog, so the destructor destroys the window before those members go.
 */
#include "ui/about_dlg.h"

#include "game/world/fixed_texts.h"

#include "ui/ui_shared.h"

namespace {

constexpr const char* kAboutTitle = "\xaa\xa9\xa5\xbb\xb1\xa1\xb3\xf8";  // 版本情報
constexpr const char* kVersion = "Version1.0";
// The game's own name on the link and the notice lines: no browser is
// started, so the link names no address.
constexpr const char* kLinkCaption = "Keld";
constexpr const char* kNotices[CAboutDlg::kNoticeCount] = {"Keld", "Version1.0", "for Linux"};

constexpr int kAboutTitleX = 241;
constexpr int kAboutTitleY = 224;
constexpr int kTitleWidth = 256;
constexpr int kAboutTitleLayer = 3;
constexpr int kAboutLineHeight = 24;
constexpr int kNoticeY[CAboutDlg::kNoticeCount] = {424, 450, 468};

struct Place {
    int x;
    int y;
    int width;
};
constexpr Place kVersionPlace{257, 384, 208};
// The first plate has the same place and width as kVersionPlace, so the version line stands on it.
// Move the two together.
constexpr Place kFieldPlates[3] = {{257, 384, 208}, {481, 304, 296}, {481, 384, 296}};

constexpr int kButtonOutlineColours[8] = {0, 21, 21, 21, 0, 7, 0, 7};

LayoutItem g_aboutItems[] = {
    MakeLayoutItem(kItemButton, CAboutDlg::kLinkType, 0, CAboutDlg::kLinkId, 261, 96, 280, 16),
    MakeLayoutItem(kItemButton, 0, 0, CAboutDlg::kCloseId, 412, 284, 112, 48),
    // The width field of a system button holds its picture.
    MakeLayoutItem(0, CKeldDlg::kTypeSysBtn, 0, CAboutDlg::kCancelId, 521, 8, 251, 0),
};

// The texts follow the order of g_aboutItems: the link, the close button, then null in the place
// of the system button, which has a picture instead.
const char* const g_aboutTexts[] = {kLinkCaption, FixedTextOf(FixedTextId::kClose), nullptr};

// The edges come from kLeft, kTop and the size. CreateItems places the picture, the plate and the
// notices from the same constants, but the title, the version line, the field plates and the two
// pictures have fixed screen positions and do not follow a change of kLeft or kTop.
LayoutRecord g_aboutRecord{100,
                           "",
                           CKeldDlg::kStylePopup,
                           0,
                           0,
                           3,
                           g_aboutItems,
                           CAboutDlg::kLeft,
                           CAboutDlg::kTop,
                           CAboutDlg::kLeft + CAboutDlg::kWidth,
                           CAboutDlg::kTop + CAboutDlg::kHeight,
                           g_aboutTexts};

}  // namespace

// Every instance uses the same static record, so a change to it at run time would show in all of
// them.
CAboutDlg::CAboutDlg() : CKeldDlg(&g_aboutRecord, 0) {}

CAboutDlg::~CAboutDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The addresses are those of members: the dialog keeps ownership, and an id without a control
// gives null.
CDIB* CAboutDlg::GetItemImage(int id) {
    switch (id) {
        case kLinkId:
            return &link_;
        case kCloseId:
            return &close_;
        case kCancelId:
            return &closeBox_;
        default:
            return nullptr;
    }
}

int CAboutDlg::CreateItemControl(CDIB* control, DialogItem* item) {
    if (item == nullptr || LayoutItemType(*item) != kLinkType) {
        return CKeldDlg::CreateItemControl(control, item);
    }
    // The caption is laid out anew once the shadows have their colour.
    CKeldDlg::CreateItemControl(control, item);
    // The cast gives null for a control of another class, and for a null control, and the
    // colouring is then skipped.
    if (auto* link = dynamic_cast<CKeldTextPartsBtn*>(control)) {
        link->SetAllShadowColours(kLinkShadowColour);
    }
    return CKeldDlg::CreateItemControl(control, item);
}

int CAboutDlg::CreateItems() {
    CKeldDlg::CreateItems();
    picture_.SetMemDIB(CreateDialogPicture(kWidth, kHeight, kBackgroundPicture));
    AddVisualObject(&picture_, kLeft, kTop, 0, 0);
    // The plate is 16 larger than the box in both directions and starts 8 further left and up, so
    // an edge of 8 shows on each side.
    plate_.Create(kWidth + 16, kHeight + 16, kPlateParts);
    AddVisualObject(&plate_, kLeft - 8, kTop - 8, 0, 0);
    title_.SetText(kAboutTitle, kTitleWidth, kTitleHeight, 0, kTitleParts[0], kTitleParts[1],
                   kTitleParts[2]);
    title_.SetTextColor(14);
    title_.SetOutlineColor(10);
    AddVisualObject(&title_, kAboutTitleX, kAboutTitleY, kAboutTitleLayer, 0);
    version_.LayoutText(kVersion, kVersionPlace.width, kAboutLineHeight, kTextColour, kTextFont,
                        CKeldText::kCentre);
    AddVisualObject(&version_, kVersionPlace.x, kVersionPlace.y, kTextLayer, 0);
    // The loop runs over fieldPlates_ but also indexes kFieldPlates, so the member array must not
    // have more than its 3 entries.
    for (std::size_t i = 0; i < fieldPlates_.size(); ++i) {
        fieldPlates_[i].CreateFromBase(kFieldPlates[i].width, kAboutLineHeight, kFieldPlatePicture);
        AddVisualObject(&fieldPlates_[i], kFieldPlates[i].x, kFieldPlates[i].y, 0, 0);
    }
    // A missing picture shows nothing.
    if (pictures_[0].SetImage(kEmblemPicture)) {
        AddVisualObject(&pictures_[0], 244, 276, 0, 0);
    }
    if (pictures_[1].SetImage(kLinkPicture)) {
        AddVisualObject(&pictures_[1], 484, 284, 0, 0);
    }
    for (int i = 0; i < kNoticeCount; ++i) {
        // Each notice is laid out over the full width of the box and placed at its left edge,
        // which centres the text in the box.
        notices_[i].LayoutText(kNotices[i], kWidth, kAboutLineHeight, kTextColour, kTextFont,
                               CKeldText::kCentre);
        AddVisualObject(&notices_[i], kLeft, kNoticeY[i], kTextLayer, 0);
    }
    // The size is read before SetImage and handed back to Create, so the button is built with the
    // size it had on entry and not with one taken from the picture.
    const int width = close_.GetWidth();
    const int height = close_.GetHeight();
    close_.SetImage(kClosePicture);
    close_.Create(FixedTextOf(FixedTextId::kClose), width, height, -1, 0, kButtonFill);
    close_.CopyTextColours(kButtonTextColours);
    close_.CopyOutlineColours(kButtonOutlineColours);
    return 1;
}

void CAboutDlg::OnStart() {
    CKeldDlg::OnStart();
    // The items' set-up gives the focus to the first of them, the link.
    SetFocusItem(kCloseId);
}

// The whole wParam is compared with the ids. A result of 1 marks the command as handled; other ids
// give 0 and are not passed to the base class.
platform::LRESULT CAboutDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM) {
    switch (static_cast<int>(wParam)) {
        case kCloseId:
            OnOK();
            return 1;
        case kCancelId:
            OnClose();
            return 1;
        case kOtherLinkId:
        case kLinkId:
            // Nothing is opened: the box stays.
            return 1;
        default:
            return 0;
    }
}
