/*
 * Runs an order dialog that lies over the live map and shares the mouse with it. Layout declares
 * the list and cancel buttons off screen; OnInitDialog dresses them, puts them in place and
 * switches the main panel, and OnDestroy switches it back. In between, OnFrame keeps the map
 * ticking, and OnMessage gives mouse messages to the base class first and then to the map's
 * window. A release also sets clickConsumed_, from which a derived dialog can tell a click on the
 * map from one used elsewhere.
 */
#include "commands/bases/order_unit_dlg.h"

#include <vector>

#include "commands/bases/commands_shared.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "framework/visual_object_list.h"
#include "game/world/records/fixed_texts.h"
#include "map/view/keld_main_dlg.h"
#include "map/view/mainmap_view.h"
#include "platform/window/system_window.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/plate_parts.h"

namespace {

constexpr int kMapOrderButtonWidth = 88;
constexpr int kMapOrderButtonHeight = 44;
// At 88 by 44 pixels a button placed at (-100, -100) ends at (-12, -56), wholly off screen, until
// MoveItem puts it in place.
constexpr int kHiddenPlace = -100;
constexpr int kListOutlineColours[8] = {0, 9, 9, 9, 0, 2, 0, 2};
constexpr int kCaptionColour = 13;
constexpr std::int32_t kListPicture = 6052;
constexpr std::int32_t kCancelPicture = 6051;
constexpr int kBedX = 808;
constexpr int kBedY = 657;
constexpr int kBedLayer = 2;
constexpr std::uint32_t kBedFlags = 2;
constexpr int kListX = 834;
constexpr int kCancelX = 921;
constexpr int kButtonY = 680;
// The bed goes from 808 to 896 and cancel to 922, so cancel stands 26 pixels in from the bed's
// left edge, as the list button did at 834.
constexpr int kHiddenListShift = 88;
constexpr int kCancelXWithoutList = 922;
// The caption plate's parts.
constexpr std::int32_t kCaptionLeft = 6054;
constexpr std::int32_t kCaptionMiddle = 6055;
constexpr std::int32_t kCaptionRight = 6056;
constexpr int kCaptionPlateLayer = 3;
constexpr int kCaptionTextLayer = 4;
constexpr int kCaptionTextX = 61;
constexpr int kCaptionTextY = 12;
constexpr int kCaptionTextColour = 14;
constexpr int kCaptionOutline = 10;
constexpr int kCaptionGlyph = 24;

// Gives a counted drawable to a new object of the dialog: the object holds
// the one reference left, and destroys the drawable with itself.
CVisualObject* AddOwned(CDialog& dialog, CDIB* drawable, int x, int y, int layer, int tag) {
    drawable->AddRef();
    CVisualObject* object = dialog.AddVisualObject(drawable, x, y, layer, 0);
    drawable->Release();
    if (object != nullptr) {
        object->tag_ = tag;
    }
    return object;
}

void DressButton(CKeldTextBtn& button, std::string_view caption, std::int32_t picture,
                 const int (&outline)[8]) {
    const int width = button.GetWidth();
    const int height = button.GetHeight();
    button.SetImage(picture);
    button.Create(caption, width, height, kCaptionColour, 0, kButtonFill);
    button.CopyTextColours(kButtonTextColours);
    button.CopyOutlineColours(outline);
    button.SetDrawFlags(kButtonDrawFlags);
}

bool PointIn(const CVisualObject* object, int x, int y) {
    if (object == nullptr) {
        return false;
    }
    DibRect rect;
    object->GetRect(&rect);
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

COrderUnitDlg::COrderUnitDlg(LayoutRecord* record, int value, int commandCode, int explanationId,
                             CMainmapView* view)
    : COrderDlg(record, value, commandCode, explanationId, 0), mapView_(view) {
    // A virtual call from a constructor reaches this class's version, so a Layout overridden in a
    // derived dialog does not run here.
    Layout();
}

COrderUnitDlg::~COrderUnitDlg() {
    // The window goes while the buttons its objects show are still here.
    if (GetSafeHwnd() != 0) {
        // Virtual calls made while the window goes still reach this class's overrides, such as
        // OnDestroy, but no longer those of a derived dialog.
        DestroyWindow();
    }
}

void COrderUnitDlg::Layout() {
    unitItems_[0].item =
        MakeLayoutItem(kItemButton, kTypeTextButton, 0, kListButtonId, kHiddenPlace, kHiddenPlace,
                       kMapOrderButtonWidth, kMapOrderButtonHeight);
    unitItems_[1].item = MakeLayoutItem(kItemButton, kTypeTextButton, 0, kCancelId, kHiddenPlace,
                                        kHiddenPlace, kMapOrderButtonWidth, kMapOrderButtonHeight);
    for (DialogItemLink& link : unitItems_) {
        AddItemTemplate(&link);
    }
    AddExplanationItem();
}

int COrderUnitDlg::OnInitDialog() {
    CKeldDlg::CreateItems();
    if (CKeldMainDlg* panel = mapView_ != nullptr ? mapView_->GetMainDlg() : nullptr) {
        // The column's former state is kept for OnDestroy to put back.
        columnState_ = panel->SetCommandColumnOpen(0, 0);
        panel->SetOrderPickMode(1);
    }
    auto* bed = new CSprite;
    if (bed->SetImage(kButtonBedPicture)) {
        if (CVisualObject* object = AddOwned(*this, bed, kBedX, kBedY, kBedLayer, kButtonBedTag)) {
            object->userFlags_ = kBedFlags;
        }
    } else {
        // No visual object took the sprite over, so it is still ours to delete.
        delete bed;
    }
    DressButton(listButton_, FixedTextOf(FixedTextId::kListList), kListPicture,
                kListOutlineColours);
    MoveItem(kListButtonId, kListX, kButtonY);
    DressButton(unitCancel_, FixedTextOf(FixedTextId::kAbort), kCancelPicture,
                kCancelOutlineColours);
    MoveItem(kCancelId, kCancelX, kButtonY);
    SetFramePeriod(kFramePeriodMs);
    return 1;
}

CDIB* COrderUnitDlg::GetItemObject(int id) {
    switch (id) {
        case kListButtonId:
            return &listButton_;
        case kCancelId:
            return &unitCancel_;
        default:
            return COrderDlg::GetItemObject(id);
    }
}

void COrderUnitDlg::OnFrame() {
    if (mapView_ != nullptr && VwGetParent(GetSafeHwnd()) == VwGetMainWindow()) {
        mapView_->FrameTick();
    }
}

void COrderUnitDlg::ShowDefaultExplanation() {
    ShowExplanation(kDefaultExplanation, true);
}

void COrderUnitDlg::ShowCaption(std::string_view text) {
    UpdateGuard guard(this);
    if (CVisualObjectList* list = GetVisualObjectList()) {
        std::vector<CVisualObject*> old;
        // Plate and text of the last caption carry the same tag, so one search finds both. They
        // must go before the new pair is added under that tag, or the new pair would be removed
        // too.
        list->FindByTag(&old, kCaptionTag);
        list->RemoveObjects(old, true);
    }
    const PlatePart left = FindPlatePart(kCaptionLeft);
    const PlatePart middle = FindPlatePart(kCaptionMiddle);
    const PlatePart right = FindPlatePart(kCaptionRight);
    // The length is in bytes, and two bytes count as one character of 24 pixels: 8 bytes give four
    // middle parts and a text 96 pixels wide. An odd last byte adds no width, and an empty text
    // leaves just the two end parts.
    const int length = static_cast<int>(text.size());
    const int width = left.Width() + middle.Width() * (length / 2) + right.Width();
    auto* plate = new CKeldPartsPlateText;
    plate->SetText({}, width, middle.Height(), 0, kCaptionLeft, kCaptionMiddle, kCaptionRight);
    AddOwned(*this, plate, 0, 0, kCaptionPlateLayer, kCaptionTag);
    auto* caption = new CKeldText;
    caption->LayoutText(text, length / 2 * kCaptionGlyph, kCaptionGlyph, kCaptionTextColour, 0,
                        CKeldText::kCentre);
    caption->SetOutlineColor(kCaptionOutline);
    AddOwned(*this, caption, kCaptionTextX, kCaptionTextY, kCaptionTextLayer, kCaptionTag);
}

void COrderUnitDlg::HideListButton() {
    UpdateGuard guard(this);
    if (CVisualObjectList* list = GetVisualObjectList()) {
        std::vector<CVisualObject*> beds;
        list->FindByTag(&beds, kButtonBedTag);
        // The shift is relative to where the bed stands, while cancel goes to a fixed place, so
        // this is meant to be called once per dialog.
        for (CVisualObject* bed : beds) {
            bed->SetPosition(bed->x_ + kHiddenListShift, bed->y_);
        }
    }
    HideItem(kListButtonId);
    EnableItem(kListButtonId, false);
    MoveItem(kCancelId, kCancelXWithoutList, kButtonY);
}

platform::LRESULT COrderUnitDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(platform::LowWord(wParam))) {
        case kListButtonId:
            OnListButton();
            return 1;
        case kCancelId:
            OnCancel();
            return 1;
        default:
            return COrderDlg::OnCommand(wParam, lParam);
    }
}

platform::LRESULT COrderUnitDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                           platform::LPARAM lParam) {
    switch (message) {
        case platform::WM_LBUTTONDOWN: {
            // The base class handles the message first and its result is the one returned; the
            // map's copy is posted, so it waits in the queue until later.
            const platform::LRESULT result = COrderDlg::OnMessage(message, wParam, lParam);
            VwPostMessage(MapWindow(), message, wParam, lParam);
            return result;
        }
        case platform::WM_LBUTTONUP: {
            const platform::LRESULT result = COrderDlg::OnMessage(message, wParam, lParam);
            const int x = platform::LParamX(lParam);
            const int y = platform::LParamY(lParam);
            // The map gets the mark in place of the button flags, so it can tell a release passed
            // on by a dialog from one of its own.
            VwPostMessage(MapWindow(), message, kPassedReleaseMark, platform::MakeLParam(x, y));
            CKeldMainDlg* panel = mapView_ != nullptr ? mapView_->GetMainDlg() : nullptr;
            const CIntPoint point(x, y);
            bool onSmallMap = false;
            if (panel != nullptr) {
                onSmallMap = panel->HitSmallMap(point);
                panel->OnSmallMapClick(point);
            }
            // The buttons' rects are in view coordinates, so the view's offset is added: with a
            // view starting at 100, a release at x = 750 is tested as 850. The small map above
            // takes the point without the offset.
            const int sx = x + GetViewRect().left;
            const int sy = y + GetViewRect().top;
            // Any cursor but the arrow counts as scrolling.
            const bool scrolling = platform::sys::GetCursor() != platform::sys::ArrowCursor();
            const bool onButton = PointIn(GetItemVisual(kListButtonId), sx, sy) ||
                                  PointIn(GetItemVisual(kCancelId), sx, sy);
            // Set after the base class has run, so code called from inside COrderDlg::OnMessage
            // still sees the value of the previous release.
            clickConsumed_ = scrolling || onSmallMap || onButton ? 1 : 0;
            return result;
        }
        case platform::WM_MOUSEMOVE: {
            const platform::LRESULT result = COrderDlg::OnMessage(message, wParam, lParam);
            // Moves are sent, not posted, so the map has dealt with this one before the handler
            // returns.
            VwSendMessage(MapWindow(), message, wParam, lParam);
            return result;
        }
        default:
            return COrderDlg::OnMessage(message, wParam, lParam);
    }
}

void COrderUnitDlg::OnDestroy() {
    COrderDlg::OnDestroy();
    if (CKeldMainDlg* panel = mapView_ != nullptr ? mapView_->GetMainDlg() : nullptr) {
        panel->SetCommandColumnOpen(columnState_, 0);
        panel->SetOrderPickMode(0);
    }
}

platform::Hwnd COrderUnitDlg::MapWindow() const {
    return mapView_ != nullptr ? mapView_->GetSafeHwnd() : 0;
}
