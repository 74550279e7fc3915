/*
 * Shows the command menu for a selected city, building or unit, with an information panel about it
 * and an icon and explanation that follow the focused entry. CreateItems builds the entries,
 * keeping their extras in groups_, and then the panel; Place and AfterPlace settle the position
 * and lay out the frames beside the menu. A focus change swaps the icon at once and sets the frame
 * clock, whose first tick brings the explanation. Visual objects hold plain pointers to their
 * pictures and texts, so the dialog owns these until the window is gone.
 */
#include "commands/command_menu_dlg.h"

#include <algorithm>
#include <cstdio>

#include "commands/command_menu_tables.h"
#include "commands/command_phase.h"
#include "commands/formatted_numbers.h"
#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/game_state.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/unit_data.h"
#include "ui/still_pictures.h"

namespace {

// Used as a layer, this hides an object: the frames, the icon, the explanation and the portrait's
// tool tip are created with it and move to layers 4, 5 and 6 when they are to be seen.
constexpr int kHiddenTip = -1;
constexpr int kFrameLayer = 4;
constexpr int kPartLayer = 5;
constexpr int kMenuToolTipLayer = 6;
constexpr int kPanelLayer = 1;
constexpr int kPanelTextLayer = 2;
constexpr int kFont = 1;
constexpr int kTextHeight = 24;
constexpr int kMenuLabelWidth = 100;
constexpr int kValueWidth = 96;
// Valid icons run from 0 to 44, and ShowEntryIcon takes any other number as no icon. The menu
// tables already use 44, so a further icon needs this count raised with it.
constexpr int kCommandIconCount = 45;

// Frames beside the menu and where their contents sit in them.
constexpr std::int32_t kIconFramePicture = 5996;
constexpr std::int32_t kExplanationFramePicture = 5997;
constexpr platform::Point kIconFrameOffset{144, 162};
constexpr platform::Point kExplanationFrameOffset{152, 162};
constexpr platform::Point kIconOffset{14, 18};
constexpr platform::Point kExplanationTextOffset{2, 6};
constexpr int kExplanationWidth = 168;
constexpr int kExplanationHeight = 104;
constexpr int kExplanationLines = 5;

// The information panel.
constexpr std::int32_t kCityPanelPicture = 490;
constexpr std::int32_t kBuildingPanelPicture = 489;
constexpr std::int32_t kUnitPanelPicture = 488;
constexpr platform::Point kPanelOrigin{8, 120};
constexpr platform::Point kNamePlace{38, 142};
constexpr platform::Point kStatePlace{177, 145};
constexpr platform::Point kPortraitPlace{225, 142};
constexpr platform::Point kToolTipPlace{237, 166};
constexpr std::int32_t kMerchantPortrait = 1239;
constexpr std::int32_t kTrainerPortrait = 1240;
constexpr int kPortraitToolTip = 7413;
// Height at which the lower rows of a building's panel start, however far down the upper rows
// reached.
constexpr int kBuildingSecondBlockY = 252;

constexpr const char* kMarketRate = "\xa5\xab\xbb\xf9";  // 市價

std::string Label(const CGameData& record, int code) {
    std::string text;
    record.ParamLabelText(code, text);
    return text;
}

std::string ParamValue(const CGameData& record, int code) {
    std::string text;
    record.GetParamText(text, code);
    return text;
}

}  // namespace

// The kind picks the entries, while the panel goes by the object's own GetKind, so the caller has
// to pass a kind that fits the object. The object is kept as a plain pointer and read again
// whenever a command is checked, so it must outlive the dialog.
CCommandMenuDlg::CCommandMenuDlg(platform::Point point, int kind, CForceData* force,
                                 CMapObjectData* object)
    : CMenuDlg(point, CommandMenuItems(kind), CommandMenuLayout()),
      force_(force),
      object_(object) {}

// The base class destructor would be too late for this, because the members, the pictures among
// them, are destroyed before it runs.
CCommandMenuDlg::~CCommandMenuDlg() {
    // The window and its objects go before the pictures they show.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The base call fills groups_ through BuildEntry, so the list is emptied first; otherwise a second
// run would append every group again.
int CCommandMenuDlg::CreateItems() {
    groups_.clear();
    CMenuDlg::CreateItems();
    BuildPanel();
    return 1;
}

// ---- Entries ---------------------------------------------------------------------

void CCommandMenuDlg::BuildEntry(const MenuEntryRecord& record, BuiltEntry* entry) {
    // Extras are stored in the order in which entries are built, because FocusedExtras finds them
    // by position alone.
    CCommandMenuGroup& group = groups_.emplace_back();
    const CommandMenuExtras extras = CommandMenuExtrasOf(record);
    group.explanation = extras.explanation;
    group.icon = extras.icon;
    // Tells BuildSubEntry which group its items belong to while the base class builds this entry.
    // It points into groups_ and must not outlast the call, since adding another group may move
    // the elements.
    building_ = &group;
    CMenuDlg::BuildEntry(record, entry);
    building_ = nullptr;
}

void CCommandMenuDlg::BuildSubEntry(const MenuEntryRecord& record, BuiltSubEntry* entry) {
    // Outside BuildEntry there is no group to take the extras, so only the base class's part is
    // done.
    if (building_ != nullptr) {
        CCommandMenuItem& item = building_->items.emplace_back();
        const CommandMenuExtras extras = CommandMenuExtrasOf(record);
        item.explanation = extras.explanation;
        item.icon = extras.icon;
    }
    CMenuDlg::BuildSubEntry(record, entry);
}

void CCommandMenuDlg::CheckCommand(std::string* explanation, int* enabled, int command) {
    // A group keeps its own text.
    if (command < 0) {
        // Groups carry command -1 from the menu tables; both outputs stay as the caller set them.
        return;
    }
    // A new phase is made for each question and dropped at the end, so no answer is carried over
    // from one command to the next.
    CCommandPhase phase(nullptr, force_, object_);
    std::string text;
    bool available = false;
    phase.GetMenuItemAvailability(command, text, available);
    *explanation = std::move(text);
    *enabled = available ? 1 : 0;
}

// ---- Placement and the frames beside the menu ---------------------------------------

void CCommandMenuDlg::Place(DibRect* frame) {
    // The frame comes in at the wanted spot, moves left and up by the layout's margins plus 2, and
    // is then pushed back inside the allowed area. Its width stays as it is; its height is raised
    // to kMinimumHeight if it is lower.
    const MenuLayout& layout = CommandMenuLayout();
    const int dx = layout.marginX + 2;
    const int dy = layout.marginY + 2;
    const int width = frame->right - frame->left;
    const int height = std::max(frame->bottom - frame->top, kMinimumHeight);
    DibRect bounds = kPlacementArea;
    // The panel's column is kept free even when the object gets no panel.
    bounds.left = std::max(bounds.left, kPanelRight);
    DibRect placed{frame->left - dx, frame->top - dy, frame->left - dx + width,
                   frame->top - dy + height};
    // A menu too wide or too high for the area is not shifted on either axis. One that fits can
    // stick out on only one side of each axis, so a single shift is enough: with a left bound of
    // 240 and a placed left of 200, sx is 40 and both vertical edges move by it.
    if (width <= bounds.right - bounds.left && height <= bounds.bottom - bounds.top) {
        int sx = 0;
        if (placed.left < bounds.left) {
            sx = bounds.left - placed.left;
        } else if (placed.right > bounds.right) {
            sx = bounds.right - placed.right;
        }
        int sy = 0;
        if (placed.top < bounds.top) {
            sy = bounds.top - placed.top;
        } else if (placed.bottom > bounds.bottom) {
            sy = bounds.bottom - placed.bottom;
        }
        placed = {placed.left + sx, placed.top + sy, placed.right + sx, placed.bottom + sy};
    }
    *frame = placed;
}

// Creates the frames, the icon and the explanation as hidden objects at their final places.
// ShowEntryIcon and ShowExplanation afterwards change only contents and layers, and before this
// has run they just note the number they were given.
int CCommandMenuDlg::AfterPlace() {
    const DibRect& frame = GetFrameRect();
    const int x = frame.left;
    const int y = frame.top;
    const int width = frame.right - frame.left;
    const int boundsRight = kPlacementArea.right;
    int iconX = x + kIconFrameOffset.x;
    int explanationX = x + kExplanationFrameOffset.x;
    // Too near the right edge: the frames go over the menu from its right
    // edge, or further left when the screen leaves room beside it.
    if (boundsRight < x + 332 || boundsRight < x + 324) {
        // With x 100, a width of 200 and a right bound of 400, the bound is below 432 but not
        // below 358, so the icon frame goes to 100 + 200 - 274 = 26 and the explanation frame to
        // 34. Both branches keep the frames 8 apart, as the offsets 144 and 152 do.
        if (boundsRight >= x + width + 58) {
            iconX = x + width - 274;
            explanationX = x + width - 266;
        } else {
            iconX = x + width - 332;
            explanationX = x + width - 324;
        }
    }
    const int iconY = y + kIconFrameOffset.y;
    const int explanationY = y + kExplanationFrameOffset.y;

    iconFrame_ = std::make_unique<CSprite>();
    iconFrame_->SetImage(kIconFramePicture);
    iconFrameObject_ = AddVisualObject(iconFrame_.get(), iconX, iconY, kHiddenTip, 0);
    // The icon object starts without a sprite and gets one from ShowEntryIcon at the first valid
    // icon.
    iconObject_ =
        AddVisualObject(nullptr, iconX + kIconOffset.x, iconY + kIconOffset.y, kHiddenTip, 0);
    explanationFrame_ = std::make_unique<CSprite>();
    explanationFrame_->SetImage(kExplanationFramePicture);
    explanationFrameObject_ =
        AddVisualObject(explanationFrame_.get(), explanationX, explanationY, kHiddenTip, 0);
    explanation_.LayoutText("", kExplanationWidth, kExplanationHeight, -1, kFont, CKeldText::kTop);
    explanationObject_ = AddVisualObject(&explanation_, explanationX + kExplanationTextOffset.x,
                                         explanationY + kExplanationTextOffset.y, kHiddenTip, 0);
    return 1;
}

void CCommandMenuDlg::ShowEntryIcon(int icon) {
    shownIcon_ = icon >= 0 && icon < kCommandIconCount ? icon : -1;
    if (iconFrameObject_ == nullptr || iconObject_ == nullptr) {
        return;
    }
    // The objects are invalidated before and after the change, so that both what they showed and
    // what they show now are repainted. ShowExplanation and ShowPortraitToolTip follow the same
    // pattern.
    BeginUpdate();
    iconFrameObject_->Invalidate();
    iconObject_->Invalidate();
    if (shownIcon_ >= 0) {
        std::unique_ptr<CDIB> picture = CreateCommandStillSprite(shownIcon_);
        // The object gets the new picture before icon_ lets go of the old one; in the other order
        // it would point to a deleted picture for a moment.
        iconObject_->SetSprite(picture.get());
        icon_ = std::move(picture);
        iconFrameObject_->SetLayer(kFrameLayer);
        // If no picture could be made, the frame still appears but stays empty.
        iconObject_->SetLayer(icon_ != nullptr ? kPartLayer : kHiddenTip);
    } else {
        iconFrameObject_->SetLayer(kHiddenTip);
        iconObject_->SetLayer(kHiddenTip);
    }
    iconFrameObject_->Invalidate();
    iconObject_->Invalidate();
    EndUpdate();
}

void CCommandMenuDlg::ShowExplanation(int message) {
    // Message -1 hides the frame and the text; any other number is looked up and shown.
    shownExplanationId_ = message;
    if (explanationFrameObject_ == nullptr || explanationObject_ == nullptr) {
        return;
    }
    BeginUpdate();
    explanationFrameObject_->Invalidate();
    explanationObject_->Invalidate();
    if (message == -1) {
        explanationText_.clear();
        explanationFrameObject_->SetLayer(kHiddenTip);
        explanationObject_->SetLayer(kHiddenTip);
    } else {
        // Five lines at least, so that a short text starts at the top of
        // the frame as a long one does.
        explanationText_ = FormatMessageText(static_cast<std::uint32_t>(message));
        // The line count is the number of newlines plus one: a text with one newline counts as 2
        // and gets three more to make five.
        int lines = 1 + static_cast<int>(
                            std::count(explanationText_.begin(), explanationText_.end(), '\n'));
        for (; lines < kExplanationLines; ++lines) {
            explanationText_ += '\n';
        }
        explanation_.LayoutText(explanationText_, kExplanationWidth, kExplanationHeight, -1, kFont,
                                CKeldText::kTop);
        explanationFrameObject_->SetLayer(kFrameLayer);
        explanationObject_->SetLayer(kPartLayer);
    }
    explanationFrameObject_->Invalidate();
    explanationObject_->Invalidate();
    EndUpdate();
}

// ---- Focus -------------------------------------------------------------------------

CommandMenuExtras CCommandMenuDlg::FocusedExtras() {
    // Main entries and the items of the open submenu have separate id ranges, so the distance from
    // a range's first id is the index: kFirstMainId + 2 reads groups_[2]. The size checks keep an
    // id without stored extras from reading past the end, and such an id gives default extras.
    const int id = GetFocusItemId();
    const int main = id - kFirstMainId;
    const int sub = id - kFirstSubId;
    if (main >= 0 && main < kMainCount && main < static_cast<int>(groups_.size())) {
        return {groups_[main].explanation, groups_[main].icon};
    }
    const int open = GetOpenSubmenu();
    if (sub >= 0 && sub < kSubCount && open >= 0 && open < static_cast<int>(groups_.size()) &&
        sub < static_cast<int>(groups_[open].items.size())) {
        const CCommandMenuItem& item = groups_[open].items[sub];
        return {item.explanation, item.icon};
    }
    return {};
}

// The icon follows the focus at once, while the old explanation is hidden and the new one waits
// for OnFrame, so passing quickly over entries does not flash their texts.
void CCommandMenuDlg::FocusItemEnter() {
    CMenuDlg::FocusItemEnter();
    ShowExplanation(-1);
    ShowEntryIcon(FocusedExtras().icon);
    SetFramePeriod(kExplanationDelay);
}

// Only the explanation goes; the icon stays until another item takes the focus.
void CCommandMenuDlg::FocusItemLeave() {
    CMenuDlg::FocusItemLeave();
    ShowExplanation(-1);
}

// The clock serves as a single delay and is stopped at its first tick. The text belongs to the
// item focused at that moment, which need not be the one that set the clock.
void CCommandMenuDlg::OnFrame() {
    CMenuDlg::OnFrame();
    StopFrameClock();
    ShowExplanation(FocusedExtras().explanation);
}

// ---- Mouse -------------------------------------------------------------------------

platform::LRESULT CCommandMenuDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                             platform::LPARAM lParam) {
    const int x = platform::LParamX(lParam);
    const int y = platform::LParamY(lParam);
    // A release counts as outside only if no object was pressed, so a press that began on an entry
    // and ended elsewhere still goes to the base class.
    if (message == platform::WM_LBUTTONUP && GetPressedObject() == nullptr) {
        CVisualObjectList* list = GetVisualObjectList();
        if (list == nullptr ||
            list->HitTest(x + GetViewRect().left, y + GetViewRect().top) == nullptr) {
            // Stored as the message gave it, without the view's offset, and before the loop or the
            // window ends, so that it is already in place when the modal loop returns kOutside.
            outside_ = {x, y};
            if (IsInModalLoop()) {
                EndModalLoop(kOutside);
            } else {
                DestroyWindow();
            }
            return 0;
        }
    }
    const platform::LRESULT result = CMenuDlg::OnMessage(message, wParam, lParam);
    // The mouse position needs the view's offset added before it can be compared with the
    // portrait's rectangle. The right and bottom edges do not count as inside.
    if (message == platform::WM_MOUSEMOVE && portraitObject_ != nullptr) {
        DibRect rect{};
        portraitObject_->GetRect(&rect);
        const int sx = x + GetViewRect().left;
        const int sy = y + GetViewRect().top;
        ShowPortraitToolTip(sx >= rect.left && sx < rect.right && sy >= rect.top &&
                            sy < rect.bottom);
    }
    return result;
}

// Called on every mouse move while there is a portrait, so it returns early when nothing changes
// and spares the repaint.
void CCommandMenuDlg::ShowPortraitToolTip(bool on) {
    if (on == toolTipShown_ || toolTipObject_ == nullptr) {
        return;
    }
    toolTipShown_ = on;
    BeginUpdate();
    toolTipObject_->Invalidate();
    toolTipObject_->SetLayer(on ? kMenuToolTipLayer : kHiddenTip);
    toolTipObject_->Invalidate();
    EndUpdate();
}

// ---- Information panel ---------------------------------------------------------------

void CCommandMenuDlg::AddPanelText(std::string_view text, int x, int y, int width, int alignment) {
    // The visual object keeps a plain pointer to the label, so panelParts_ has to own it as long
    // as the window exists. Moving the unique_ptr leaves the label itself at the same address.
    auto label = std::make_unique<CKeldText>();
    label->LayoutText(text, width, kTextHeight, -1, kFont, alignment);
    AddVisualObject(label.get(), x, y, kPanelTextLayer, 0);
    panelParts_.push_back(std::move(label));
}

// Both texts are laid out before they are moved into rows_, and the row is recorded with its own
// height before y steps down to the next one.
void CCommandMenuDlg::AddRow(std::string label, std::string value, int* y, int alignment) {
    AddPanelText(label, kLabelX, *y, kMenuLabelWidth, CKeldText::kLeft);
    AddPanelText(value, kValueX, *y, kValueWidth, alignment);
    rows_.push_back({std::move(label), std::move(value), *y, alignment});
    *y += kRowStep;
}

void CCommandMenuDlg::AddCodeRow(int code, int* y, int alignment) {
    AddRow(Label(*object_, code), ParamValue(*object_, code), y, alignment);
}

// Rows run down from y, with kGap between blocks. A value with a ceiling prints as a pair, the
// ceiling being a fixed 1000 or 100 or the next parameter, such as 52 for 51.
void CCommandMenuDlg::BuildCityRows(int* y) {
    const CMapObjectData& city = *object_;
    const auto v = [&](int code) { return city.GetParam(code); };
    AddRow(Label(city, 50), FormatNumbers("%4d/%4d", v(50), 1000), y);
    AddRow(Label(city, 51), FormatNumbers("%4d/%4d", v(51), v(52)), y);
    AddRow(Label(city, 53), FormatNumbers("%4d/%4d", v(53), v(54)), y);
    *y += kGap;
    AddRow(Label(city, 55), FormatNumbers("%4d/%4d", v(55), v(56)), y);
    // Without soldiers the record's own text for the code takes the place of a number out of 100.
    AddRow(Label(city, 45),
           city.GetSoldiers() == 0 ? ParamValue(city, 45) : FormatNumbers("%3d/%3d", v(45), 100),
           y);
    *y += kGap;
    for (int code : {31, 33, 29, 30}) {
        AddCodeRow(code, y);
    }
    *y += kGap;
    for (int code : {120, 104, 105}) {
        AddCodeRow(code, y);
    }
    *y += kGap;
    AddCodeRow(17, y, CKeldText::kRight);
    // The rate belongs to the whole game, not to this city. A rate of 5 gives the food text, a
    // padded 5, a slash, the funds text and 1. A longer text is cut to fit the 64 bytes.
    char market[64];
    std::snprintf(market, sizeof market, "%s%2d/%s1", FixedTextOf(FixedTextId::kFood),
                  GetGameState().marketRate, FixedTextOf(FixedTextId::kFunds));
    AddRow(kMarketRate, market, y);
    *y += kGap;
    BuildOfficerRows(y);
}

void CCommandMenuDlg::BuildOfficerRows(int* y) {
    // Officers who may still act this turn, of all in the garrison.
    const auto* building = dynamic_cast<const CChiikiBuildingData*>(object_);
    // Stays 0 when the cast fails, so the row appears all the same. With parameter 34 at 12 and
    // three officers passing the flag test, it shows 3 of 12.
    int ready = 0;
    if (building != nullptr) {
        CPersonList persons;
        ready = building->CollectGarrisonPersonsIf(persons, CPersonList::IsFlag12Clear);
    }
    AddRow(Label(*object_, 34), FormatNumbers("%3d/%3d", ready, object_->GetParam(34)), y);
    AddCodeRow(35, y);
    AddCodeRow(36, y);
}

// The upper rows step down from y, but the lower block is then set to a fixed height, so a row
// added above it does not push it down and has to end before 252.
void CCommandMenuDlg::BuildBuildingRows(int* y) {
    const CMapObjectData& building = *object_;
    AddRow(Label(building, 55),
           FormatNumbers("%4d/%4d", building.GetParam(55), building.GetParam(56)), y);
    AddRow(Label(building, 45),
           building.GetSoldiers() == 0 ? ParamValue(building, 5)
                                       : FormatNumbers("%3d/%3d", building.GetParam(5), 100),
           y);
    *y = kBuildingSecondBlockY;
    AddCodeRow(29, y);
    AddCodeRow(30, y);
    *y += kGap;
    BuildOfficerRows(y);
}

// Parameter codes do not carry over from buildings to units: a city's row out of 100 reads code
// 45, while a unit's reads 18 and shows 45 as a plain row further down.
void CCommandMenuDlg::BuildUnitRows(int* y) {
    const CMapObjectData& unit = *object_;
    AddCodeRow(12, y, CKeldText::kRight);
    AddCodeRow(13, y, CKeldText::kRight);
    AddRow(Label(unit, 18),
           unit.GetSoldiers() == 0 ? ParamValue(unit, 18)
                                   : FormatNumbers("%3d/%3d", unit.GetParam(18), 100),
           y);
    *y += kGap;
    AddCodeRow(42, y);
    AddCodeRow(41, y);
    *y += kGap;
    AddCodeRow(20, y);
    AddCodeRow(24, y);
    for (int code : {43, 44, 45, 46}) {
        AddCodeRow(code, y, CKeldText::kRight);
    }
}

// An invalid object or one of another kind gets no panel, and the menu is shown without it. The
// casts below rest on the kind alone, so GetKind has to agree with the object's real class.
void CCommandMenuDlg::BuildPanel() {
    if (!IsValidData(object_)) {
        return;
    }
    const int kind = object_->GetKind();
    // Code of the state text beside the name: 44 for cities and buildings, 15 for units.
    int stateCode = 44;
    if (kind == kKindCity) {
        panelPicture_ = kCityPanelPicture;
        panelName_ = static_cast<const CChiikiBuildingData*>(object_)->Name();
    } else if (kind == kKindBuilding) {
        panelPicture_ = kBuildingPanelPicture;
        panelName_ = static_cast<const CChiikiBuildingData*>(object_)->NameWithTypeText();
    } else if (kind == kKindUnit) {
        panelPicture_ = kUnitPanelPicture;
        panelName_ = static_cast<const CUnitData*>(object_)->NameText();
        stateCode = 15;
    } else {
        return;
    }
    auto background = std::make_unique<CSprite>();
    background->SetImage(panelPicture_);
    AddVisualObject(background.get(), kPanelOrigin.x, kPanelOrigin.y, kPanelLayer, 0);
    panelParts_.push_back(std::move(background));
    // Each text may run as far as the next item's place: the name gets 177 - 38 = 139 and the
    // state 225 - 177 = 48.
    AddPanelText(panelName_, kNamePlace.x, kNamePlace.y, kStatePlace.x - kNamePlace.x,
                 CKeldText::kLeft);
    panelState_ = ParamValue(*object_, stateCode);
    AddPanelText(panelState_, kStatePlace.x, kStatePlace.y, kPortraitPlace.x - kStatePlace.x,
                 CKeldText::kLeft);

    int y = kFirstRowY;
    if (kind == kKindCity) {
        BuildCityRows(&y);
        BuildPortrait();
    } else if (kind == kKindBuilding) {
        BuildBuildingRows(&y);
    } else {
        BuildUnitRows(&y);
    }
}

// A positive parameter 17 is tested first, so a city that also has 124 at 0 or above shows only
// the merchant. If neither holds, no portrait is made and OnMessage skips its hover test.
void CCommandMenuDlg::BuildPortrait() {
    std::string text;
    if (object_->GetParam(17) > 0) {
        portraitPicture_ = kMerchantPortrait;
        text = ParamValue(*object_, 17) + FixedTextOf(FixedTextId::kMerchant);
    } else if (object_->GetParam(124) >= 0) {
        portraitPicture_ = kTrainerPortrait;
        text = ParamValue(*object_, 124);
    } else {
        return;
    }
    auto portrait = std::make_unique<CSprite>();
    portrait->SetImage(portraitPicture_);
    portraitObject_ =
        AddVisualObject(portrait.get(), kPortraitPlace.x, kPortraitPlace.y, kPanelTextLayer, 0);
    panelParts_.push_back(std::move(portrait));
    // One record and one text go into the message. The tool tip's text sits in a member because
    // its visual object goes on pointing to it; it stays hidden until the mouse is over the
    // portrait.
    const CGameData* records[] = {object_};
    const char* texts[] = {text.c_str(), nullptr, nullptr, nullptr, nullptr};
    toolTip_.SetText(FormatMessageTextExV(texts, nullptr, kPortraitToolTip, 1, records));
    toolTipObject_ = AddVisualObject(&toolTip_, kToolTipPlace.x, kToolTipPlace.y, kHiddenTip, 0);
}
