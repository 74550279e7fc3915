/*
 * Runs a pop-up menu at a click point and ends with the command of the chosen entry or with
 * kDismissed. The constructor reserves a fixed set of buttons; CreateItems hides them, builds
 * built_ from the menu records, and LayOut then measures, places and shows the main ones. built_,
 * mainRects_ and mainButtons_ share one index, and a button's id is kFirstMainId plus that index.
 * OnMessage turns the mouse and arrow keys into focus changes or a dismissal, while OnCommand
 * opens a submenu or calls End. Focus changes drive the explanation text, and openSubmenu_ tells
 * the handlers which submenu the sub ids belong to.
 */
#include "ui/dialogs/menu_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "framework/sprite.h"
#include "framework/virtual_window.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "platform/codepage950.h"
#include "platform/service.h"
#include "ui/pictures/main_map_view.h"
#include "ui/text/plate_parts.h"
#include "ui/text/ui_shared.h"

namespace {

constexpr std::uint8_t kMenuPartsButtonType = 26;
// Both colour tables are copied into each main and sub button after its Create, so the two levels
// of the menu look alike.
constexpr int kMenuTextColours[8] = {7, 7, 6, 6, 15, 0, 15, 0};
constexpr int kMenuOutlineColours[8] = {0, 0, 12, 12, 0, 7, 0, 7};
constexpr int kLabelHeight = 24;
constexpr int kLabelFont = 1;
constexpr int kPieceLayer = 3;
constexpr int kExplanationShown = 2;
// Layer -1 hides an object. It is also what GetExplanationLayer answers while there is no
// explanation object.
constexpr int kExplanationHidden = -1;
constexpr int kMenuLayoutId = 101;

// Estimates the width from the byte count, 8 pixels a byte plus 8 of slack: a label of 10 bytes
// gives 88, a null one 8.
int LabelWidth(const char* text) {
    return static_cast<int>(std::string_view(text != nullptr ? text : "").size()) * 8 + 8;
}

CKeldTextPartsBtn::Size StyleSize(std::string_view text, int style) {
    CKeldTextPartsBtn::Size size{0, 0};
    CKeldTextPartsBtn::DefaultSizeForStyle(&size, text, style);
    return size;
}

// Message number -1 stands for no explanation and gives an empty string, which Explain later
// treats as a reason to hide the text.
std::string ExplanationOf(int message) {
    if (message == -1) {
        return {};
    }
    return FormatMessageText(static_cast<std::uint32_t>(message));
}

// Edges may touch: a rectangle that ends exactly at outer.right or outer.bottom still counts as
// inside.
bool Inside(const DibRect& outer, int left, int top, int width, int height) {
    return left >= outer.left && top >= outer.top && left + width <= outer.right &&
           top + height <= outer.bottom;
}

}  // namespace

// The base gets no record, because record_ is a member and does not exist yet while the base is
// constructed. ReadLayout hands it over at the end of the body, once the record and its items are
// filled in.
CMenuDlg::CMenuDlg(platform::Point click, std::span<const MenuItem> items, const MenuLayout& layout)
    : CKeldDlg(nullptr, 0), click_(click), items_(items), layout_(layout) {
    for (int i = 0; i < kMainCount + kSubCount; ++i) {
        const int id = i < kMainCount ? kFirstMainId + i : kFirstSubId + (i - kMainCount);
        // Position 0, 0 and size 8 x 24 are only placeholders. LayOut and OpenSubmenu give a
        // button its real size through Create and its place through MoveItem.
        layoutItems_[i] =
            MakeLayoutItem(kButtonItemFlags, kMenuPartsButtonType, 0, id, 0, 0, 8, 24);
    }
    record_.id = kMenuLayoutId;
    record_.name = "";
    record_.style = kStylePopup;
    record_.itemCount = static_cast<std::uint32_t>(layoutItems_.size());
    record_.items = layoutItems_.data();
    record_.left = 0;
    record_.top = 0;
    record_.right = kScreenWidth;
    record_.bottom = kScreenHeight;
    ReadLayout(&record_);
}

CMenuDlg::~CMenuDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The pointer leads into built_, so it is good only until BuildEntries or OnDestroy clears that
// vector. An index out of range gives null.
const CMenuDlg::BuiltEntry* CMenuDlg::GetBuiltEntry(int index) const {
    return index >= 0 && index < GetBuiltCount() ? &built_[index] : nullptr;
}

// Maps an id to its button through the two id ranges, and gives null for other ids. ButtonAt
// relies on that null to tell menu buttons from other items.
CKeldTextPartsBtn* CMenuDlg::GetButton(int id) {
    if (id >= kFirstMainId && id < kFirstMainId + kMainCount) {
        return &mainButtons_[id - kFirstMainId];
    }
    if (id >= kFirstSubId && id < kFirstSubId + kSubCount) {
        return &subButtons_[id - kFirstSubId];
    }
    return nullptr;
}

CDIB* CMenuDlg::GetItemImage(int id) {
    return GetButton(id);
}

int CMenuDlg::GetExplanationLayer() const {
    return explanationObject_ != nullptr ? explanationObject_->layer_ : kExplanationHidden;
}

// The base call comes first because it creates the items' objects that are hidden here. Buttons
// that no entry claims simply stay hidden.
int CMenuDlg::CreateItems() {
    CKeldDlg::CreateItems();
    for (int i = 0; i < kMainCount; ++i) {
        HideItem(kFirstMainId + i);
    }
    for (int i = 0; i < kSubCount; ++i) {
        HideItem(kFirstSubId + i);
    }
    explanationObject_ = AddVisualObject(&explanation_, 0, kExplanationY, kExplanationHidden, 0);
    BuildEntries();
    LayOut();
    return 1;
}

// Applies the same filter as LayOut, entries with a non-null record in item order, so that the
// n-th entry placed there is built_[n] here.
void CMenuDlg::BuildEntries() {
    built_.clear();
    for (const MenuItem& item : items_) {
        if (item.kind != MenuItem::kEntry || item.entry == nullptr) {
            continue;
        }
        // There are buttons for twenty entries only.
        if (GetBuiltCount() == kMainCount) {
            break;
        }
        // The pointer to the new element is used up before the next emplace_back, which may move
        // the vector's elements.
        BuildEntry(*item.entry, &built_.emplace_back());
    }
}

void CMenuDlg::BuildEntry(const MenuEntryRecord& record, BuiltEntry* entry) {
    entry->command = record.command;
    entry->enabled = 1;
    entry->explanation = ExplanationOf(record.explanation);
    // The check gets the message text and the enabled flag by pointer and may change both. The cut
    // to kExplanationLimit therefore comes after it, so that it also covers a text the check has
    // put in.
    CheckCommand(&entry->explanation, &entry->enabled, record.command);
    entry->explanation =
        std::string(platform::CutAtByteLimit(entry->explanation, kExplanationLimit));
    // A negative count becomes 0 and one above kSubCount is cut to it, as there are no more sub
    // buttons. Null records are skipped without leaving a gap: with the second of three null, the
    // third becomes sub[1] and gets id kFirstSubId + 1.
    const int count = record.submenu != nullptr ? std::clamp(record.submenuCount, 0, kSubCount) : 0;
    entry->sub.clear();
    for (int i = 0; i < count; ++i) {
        if (record.submenu[i] != nullptr) {
            BuildSubEntry(*record.submenu[i], &entry->sub.emplace_back());
        }
    }
}

void CMenuDlg::BuildSubEntry(const MenuEntryRecord& record, BuiltSubEntry* entry) {
    entry->style = record.style;
    entry->text = record.text != nullptr ? record.text : "";
    entry->command = record.command;
    entry->enabled = 1;
    entry->explanation = ExplanationOf(record.explanation);
    CheckCommand(&entry->explanation, &entry->enabled, record.command);
    entry->explanation =
        std::string(platform::CutAtByteLimit(entry->explanation, kExplanationLimit));
    // The size is kept because OpenSubmenu needs the widest entry and the total height before it
    // can place the first button.
    const CKeldTextPartsBtn::Size size = StyleSize(entry->text, entry->style);
    entry->width = size.width;
    entry->height = size.height;
}

// Leaves both values alone, so an entry stays enabled with its message text as the explanation.
void CMenuDlg::CheckCommand(std::string*, int*, int) {}

void CMenuDlg::LayOut() {
    // The content's size.
    contentWidth_ = 0;
    contentHeight_ = 0;
    int entries = 0;
    // First pass: widths are maximised and heights summed. Separators add height but no width,
    // since their lines are cut to fit the width found here. Each height must equal the step of y
    // in the second pass, or the items would not fill the frame.
    for (const MenuItem& item : items_) {
        if (item.kind == MenuItem::kEntry && item.entry != nullptr) {
            // Entries past the button limit are skipped but the loop goes on, so separators and
            // labels after them still count, as they do in the second pass.
            if (entries == kMainCount) {
                continue;
            }
            ++entries;
            const CKeldTextPartsBtn::Size size =
                StyleSize(item.entry->text != nullptr ? item.entry->text : "", item.entry->style);
            contentWidth_ = std::max(contentWidth_, size.width);
            contentHeight_ += size.height;
        } else if (item.kind == MenuItem::kSeparator && item.separator != nullptr) {
            contentHeight_ +=
                FindPlatePart(item.separator->picture).Height() + 2 * item.separator->margin;
        } else if (item.kind == MenuItem::kLabel) {
            contentWidth_ = std::max(contentWidth_, LabelWidth(item.label));
            contentHeight_ += kLabelHeight;
        }
    }

    // The frame, placed.
    frame_ = {click_.x, click_.y, click_.x + contentWidth_ + 2 * layout_.marginX,
              click_.y + contentHeight_ + 2 * layout_.marginY};
    // The frame starts with its top left corner on the click point. Content of 120 x 72 with
    // margins of 8 makes it 136 x 88. Place may shift it, so the item positions below are taken
    // from frame_ and not from click_.
    Place(&frame_);
    if (layout_.buildFrame != nullptr) {
        background_ = MakePlateSprite(layout_.buildFrame(
            frame_.right - frame_.left, frame_.bottom - frame_.top, layout_.frameBase));
        if (background_ != nullptr) {
            AddVisualObject(background_.get(), frame_.left, frame_.top, 0, 0);
        }
    }

    // The items, downward.
    const int x = frame_.left + layout_.marginX;
    int y = frame_.top + layout_.marginY;
    int focus = -1;
    int index = 0;
    mainRects_.clear();
    for (const MenuItem& item : items_) {
        if (item.kind == MenuItem::kEntry && item.entry != nullptr) {
            if (index == GetBuiltCount()) {
                continue;
            }
            const MenuEntryRecord& record = *item.entry;
            const int id = kFirstMainId + index;
            const std::string_view text = record.text != nullptr ? record.text : "";
            const int height = StyleSize(text, record.style).height;
            CKeldTextPartsBtn& button = mainButtons_[index];
            button.Create(text, contentWidth_, height, kTextColour, record.style);
            button.CopyTextColours(kMenuTextColours);
            button.CopyOutlineColours(kMenuOutlineColours);
            // Only an icon that is a CSprite is shown. The button receives a sprite of its own
            // that shares the bitmap, with a reference added for it, or that is set from the
            // picture id when no bitmap is there.
            if (const auto* icon = dynamic_cast<const CSprite*>(record.icon)) {
                auto copy = std::make_unique<CSprite>();
                if (CMemDIB* dib = icon->GetMemDIB()) {
                    dib->AddRef();
                    copy->SetMemDIB(dib);
                } else {
                    copy->SetImage(icon->GetPictureId());
                }
                button.SetIcon(0, std::move(copy), record.iconX, record.iconY);
            }
            MoveItem(id, x, y);
            EnableItem(id, built_[index].enabled != 0);
            ShowItem(id);
            // Pushed once per placed entry, in step with index. OpenSubmenu looks up the main
            // entry's rectangle here to put the submenu beside it.
            mainRects_.push_back({x, y, x + contentWidth_, y + height});
            // With positive margins an unshifted frame has no entry under the click. For a click
            // at x 100 and a margin of 8, entries start at 108; if Place moves the frame left by
            // 50 they start at 58, and one wider than 42 reaches the click if its rows do too.
            if (click_.x >= x && click_.x < x + contentWidth_ && click_.y >= y &&
                click_.y < y + height) {
                focus = id;
            }
            y += height;
            ++index;
        } else if (item.kind == MenuItem::kSeparator && item.separator != nullptr) {
            const MenuSeparatorRecord& line = *item.separator;
            const PlatePart picture = FindPlatePart(line.picture);
            const int tile = picture.Width();
            if (picture && tile > 0) {
                // Rounds down to whole tiles, so no tile is cut. Content width 120, inset -5 and
                // tile width 16 give 130 / 16 = 8 tiles, a line of 128.
                const int width = (contentWidth_ + 2 * std::abs(line.inset)) / tile * tile;
                CMemDIB* dib = NewPlateBitmap(width, picture.Height());
                if (dib != nullptr) {
                    TilePlatePartAcross(*dib, picture, 0, 0, tile, picture.Height(), 0, 0, width);
                    TakePlatePalette(*dib, picture);
                    auto& sprite = separators_.emplace_back(MakePlateSprite(dib));
                    AddVisualObject(sprite.get(), x + line.inset, y + line.margin, kPieceLayer, 0);
                }
            }
            // Moves on by the measured height even when no line could be drawn, which keeps the
            // items below in step with the first pass.
            y += picture.Height() + 2 * line.margin;
        } else if (item.kind == MenuItem::kLabel) {
            // The list is given the raw pointer while labels_ owns the text. Each label sits in
            // its own allocation, so the pointer holds when the vector grows.
            auto& label = labels_.emplace_back(std::make_unique<CKeldText>());
            label->LayoutText(item.label != nullptr ? item.label : "", contentWidth_, kLabelHeight,
                              kTextColour, kLabelFont, CKeldText::kCentre);
            AddVisualObject(label.get(), x, y, kPieceLayer, 0);
            y += kLabelHeight;
        }
    }
    AfterPlace();
    clickFocus_ = focus;
}

void CMenuDlg::OnStart() {
    // Only the entry under the click point starts focused, none elsewhere.
    SetFocusItem(clickFocus_);
    CKeldDlg::OnStart();
}

// Shifts the frame by the smallest amount that brings it into kPlacementArea: one that ends 30
// past the right edge moves 30 to the left. The size never changes.
void CMenuDlg::Place(DibRect* frame) {
    const int width = frame->right - frame->left;
    const int height = frame->bottom - frame->top;
    const DibRect& area = kPlacementArea;
    // A frame larger than the area in either direction stays where it is. Past this test it can
    // overrun at most one side per axis, which is why the branches below need no second check.
    if (width > area.right - area.left || height > area.bottom - area.top) {
        return;
    }
    int dx = 0;
    if (frame->left < area.left) {
        dx = area.left - frame->left;
    } else if (frame->right > area.right) {
        dx = area.right - frame->right;
    }
    int dy = 0;
    if (frame->top < area.top) {
        dy = area.top - frame->top;
    } else if (frame->bottom > area.bottom) {
        dy = area.bottom - frame->bottom;
    }
    *frame = {frame->left + dx, frame->top + dy, frame->right + dx, frame->bottom + dy};
}

void CMenuDlg::OpenSubmenu(int index) {
    if (index == openSubmenu_) {
        return;
    }
    // Recorded before the range check, so that an index such as -1 closes the open submenu. All
    // sub buttons are hidden first, because a shorter submenu would otherwise leave the last
    // buttons of the longer one on screen.
    openSubmenu_ = index;
    for (int i = 0; i < kSubCount; ++i) {
        HideItem(kFirstSubId + i);
    }
    if (index < 0 || index >= GetBuiltCount() || index >= static_cast<int>(mainRects_.size())) {
        return;
    }
    const std::vector<BuiltSubEntry>& sub = built_[index].sub;
    int width = 0;
    int height = 0;
    for (const BuiltSubEntry& entry : sub) {
        width = std::max(width, entry.width);
        height += entry.height;
    }
    const DibRect& main = mainRects_[index];
    // In order of preference: to the right with tops level, to the right with bottoms level, then
    // the same two on the left. For a main entry from y 600 to 624 and a submenu 96 high, the
    // first try spans 600 to 696 and the second 528 to 624.
    const platform::Point tries[] = {{main.right, main.top},
                                     {main.right, main.bottom - height},
                                     {main.left - width, main.top},
                                     {main.left - width, main.bottom - height}};
    const auto place = std::find_if(std::begin(tries), std::end(tries), [&](platform::Point p) {
        return Inside(kPlacementArea, p.x, p.y, width, height);
    });
    if (place == std::end(tries)) {
        return;
    }
    int y = place->y;
    for (int i = 0; i < static_cast<int>(sub.size()); ++i) {
        const BuiltSubEntry& entry = sub[i];
        const int id = kFirstSubId + i;
        CKeldTextPartsBtn& button = subButtons_[i];
        button.Create(entry.text, width, entry.height, kTextColour, entry.style);
        button.CopyTextColours(kMenuTextColours);
        button.CopyOutlineColours(kMenuOutlineColours);
        MoveItem(id, place->x, y);
        EnableItem(id, entry.enabled != 0);
        ShowItem(id);
        y += entry.height;
    }
}

// With no submenu open, or an empty one, the result is one below kFirstSubId, so the range test in
// OnArrow matches no id. Three entries give kFirstSubId + 2.
int CMenuDlg::LastSubId() const {
    if (openSubmenu_ < 0 || openSubmenu_ >= GetBuiltCount()) {
        return kFirstSubId - 1;
    }
    return kFirstSubId + static_cast<int>(built_[openSubmenu_].sub.size()) - 1;
}

// Outside a modal run there is nobody to receive the result, so it is dropped and the window
// destroyed. Callers return straight afterwards, as OnDestroy clears built_.
void CMenuDlg::End(int result) {
    if (IsInModalLoop()) {
        EndModalLoop(result);
    } else {
        DestroyWindow();
    }
}

void CMenuDlg::OnClose() {
    End(kDismissed);
}

// An entry without a submenu ends the menu with its command. Ids in the button ranges are answered
// with 1 even when no built entry stands behind them, and so do not reach the base.
platform::LRESULT CMenuDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    if (id >= kFirstMainId && id < kFirstMainId + kMainCount) {
        const int index = id - kFirstMainId;
        if (index < GetBuiltCount()) {
            if (built_[index].sub.empty()) {
                End(built_[index].command);
            } else {
                OpenSubmenu(index);
            }
        }
        return 1;
    }
    if (id >= kFirstSubId && id < kFirstSubId + kSubCount) {
        const int index = id - kFirstSubId;
        if (openSubmenu_ >= 0 && openSubmenu_ < GetBuiltCount() &&
            index < static_cast<int>(built_[openSubmenu_].sub.size())) {
            End(built_[openSubmenu_].sub[index].command);
        }
        return 1;
    }
    return CKeldDlg::OnCommand(wParam, lParam);
}

// The object is invalidated before and after the change, so both its old and its new look are
// repainted, and the bracket joins the two into one update. An empty text hides the object and
// leaves the old text in explanation_.
void CMenuDlg::Explain(const std::string& text, int enabled) {
    if (explanationObject_ == nullptr) {
        return;
    }
    BeginUpdate();
    explanationObject_->Invalidate();
    shownExplanation_ = text;
    if (text.empty()) {
        explanationObject_->SetLayer(kExplanationHidden);
    } else {
        explanation_.SetTextColoured(text, enabled);
        explanationObject_->SetLayer(kExplanationShown);
    }
    explanationObject_->Invalidate();
    EndUpdate();
}

// Puts a button back to its unfocused look without moving the focus. FocusItemEnter needs this for
// an entry whose normal leave step was skipped.
void CMenuDlg::ShowNormal(int id) {
    DialogItem* item = FindItem(id);
    CVisualObject* object = GetItemVisual(id);
    if (item == nullptr || object == nullptr) {
        return;
    }
    item->state = item->baseState;
    object->SetFrame(item->state);
}

void CMenuDlg::FocusItemEnter() {
    CKeldDlg::FocusItemEnter();
    const int id = GetFocusItemId();
    const int main = id - kFirstMainId;
    const int sub = id - kFirstSubId;
    if (main >= 0 && main < GetBuiltCount()) {
        // FocusItemLeave keeps the open submenu's main entry lit. With submenu 2 open, moving to
        // one of its sub entries leaves main entry 2 lit, and moving on to main entry 4 resets it
        // here.
        if (openSubmenu_ >= 0 && openSubmenu_ != main) {
            ShowNormal(kFirstMainId + openSubmenu_);
        }
        Explain(built_[main].explanation, built_[main].enabled);
    } else if (sub >= 0 && sub < kSubCount && openSubmenu_ >= 0 && openSubmenu_ < GetBuiltCount() &&
               sub < static_cast<int>(built_[openSubmenu_].sub.size())) {
        const BuiltSubEntry& entry = built_[openSubmenu_].sub[sub];
        Explain(entry.explanation, entry.enabled);
    }
}

void CMenuDlg::FocusItemLeave() {
    // The main entry of the open submenu stays lit beside it.
    if (openSubmenu_ < 0 || GetFocusItemId() != kFirstMainId + openSubmenu_) {
        CKeldDlg::FocusItemLeave();
    }
    // Runs on each leave, including the one that keeps the entry lit. The next FocusItemEnter
    // writes the new text, so nothing is explained while no entry has the focus.
    Explain(std::string(), 1);
}

void CMenuDlg::OnIdle() {
    CKeldDlg::OnIdle();
    // A menu opened directly on the main window ticks the map view itself, so the map's frames go
    // on behind it. With another parent the map is not ticked from here.
    if (VwGetParent(GetSafeHwnd()) == VwGetMainWindow()) {
        platform::Service<IMainMapView>::Get().FrameTick();
    }
}

// Gives the id of the shown button at a point of the view, or 0 for labels, separators, hidden
// buttons and empty space. The view's corner is added because the object list is tested in its own
// coordinates: x 30 in a view starting at 200 is tested at 230.
int CMenuDlg::ButtonAt(int x, int y) {
    CVisualObjectList* list = GetVisualObjectList();
    CVisualObject* object =
        list != nullptr ? list->HitTest(x + GetViewRect().left, y + GetViewRect().top) : nullptr;
    const DialogItem* item = ItemOfObject(object);
    if (item == nullptr || GetButton(item->id) == nullptr || IsItemShown(item->id) == 0) {
        return 0;
    }
    return item->id;
}

bool CMenuDlg::IsOverMenu(int x, int y) {
    // The frame is a picture built for the menu, which takes no pointer of
    // its own: a click anywhere on it is on the menu, the click point at
    // its corner too, where a second click on the object that opened the
    // menu lands.
    const int px = x + GetViewRect().left;
    const int py = y + GetViewRect().top;
    if (background_ != nullptr && px >= frame_.left && px < frame_.right && py >= frame_.top &&
        py < frame_.bottom) {
        return true;
    }
    // Reached for points outside the frame, where an open submenu's buttons lie, and for all
    // points when the menu has no background.
    CVisualObjectList* list = GetVisualObjectList();
    return list != nullptr && list->HitTest(px, py) != nullptr;
}

void CMenuDlg::OnDestroy() {
    // With no built entries and no open submenu, the index checks in the handlers fail for any id
    // that still arrives.
    built_.clear();
    openSubmenu_ = -1;
    CKeldDlg::OnDestroy();
}

// Returns 1 for every arrow key, even when the focus stays put, so that OnMessage does not also
// hand the key to the base's own arrow handling.
int CMenuDlg::OnArrow(std::uint32_t key) {
    if (key != platform::VK_LEFT && key != platform::VK_UP && key != platform::VK_RIGHT &&
        key != platform::VK_DOWN) {
        return 0;
    }
    // While a button is held down by mouse or key the arrow is swallowed, so the focus cannot
    // leave it in the middle of a press.
    if (GetPressedObject() != nullptr || GetKeyObject() != nullptr) {
        return 1;
    }
    const int focus = GetFocusItemId();
    const bool onMain = focus >= kFirstMainId && focus <= LastMainId();
    const bool onSub = focus >= kFirstSubId && focus <= LastSubId();
    const bool none = !onMain && !onSub;
    switch (key) {
        case platform::VK_LEFT:
            if (onSub) {
                // Only the focus goes back; the submenu stays open beside its main entry.
                SetFocusItem(kFirstMainId + openSubmenu_);
            }
            break;
        case platform::VK_UP:
            if (none) {
                if (GetBuiltCount() > 0) {
                    SetFocusItem(LastMainId());
                }
            } else {
                // The focus stops at the ends and does not wrap: on the first main entry, focus -
                // 1 is raised back to kFirstMainId. Each level is limited to its own range, so Up
                // and Down never cross between menu and submenu.
                SetFocusItem(std::max(focus - 1, onMain ? kFirstMainId : kFirstSubId));
            }
            break;
        case platform::VK_RIGHT:
            if (onMain && !built_[focus - kFirstMainId].sub.empty()) {
                // The submenu is opened first, so that its first button is already created and
                // shown when it takes the focus.
                OpenSubmenu(focus - kFirstMainId);
                SetFocusItem(kFirstSubId);
            }
            break;
        default:
            if (none) {
                if (GetBuiltCount() > 0) {
                    SetFocusItem(kFirstMainId);
                }
            } else {
                SetFocusItem(std::min(focus + 1, onMain ? LastMainId() : LastSubId()));
            }
            break;
    }
    return 1;
}

platform::LRESULT CMenuDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                      platform::LPARAM lParam) {
    const int x = platform::LParamX(lParam);
    const int y = platform::LParamY(lParam);
    switch (message) {
        case platform::WM_MOUSEMOVE:
            // wParam is 0 only when no mouse button, Shift or Ctrl is held. Off the buttons the id
            // is 0 and the focus stays where it was; the comparison with the current focus avoids
            // a leave and enter on every small move.
            if (wParam == 0) {
                const int id = ButtonAt(x, y);
                if (id != 0 && id != GetFocusItemId()) {
                    SetFocusItem(id);
                }
            }
            break;
        case platform::WM_LBUTTONUP:
            // A press that began on a button and is released elsewhere does not dismiss the menu;
            // it goes on to the base, which ends the press.
            if (GetPressedObject() == nullptr && !IsOverMenu(x, y)) {
                End(kDismissed);
                return 0;
            }
            break;
        case platform::WM_RBUTTONUP:
            if (!IsOverMenu(x, y)) {
                End(kDismissed);
                return 0;
            }
            break;
        case platform::WM_KEYDOWN:
            if (OnArrow(static_cast<std::uint32_t>(wParam)) != 0) {
                return 0;
            }
            break;
        default:
            break;
    }
    return CKeldDlg::OnMessage(message, wParam, lParam);
}
