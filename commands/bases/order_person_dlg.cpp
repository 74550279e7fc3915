/*
 * Keeps officers' link words and noble ranks for the time a dialog works on them, and places map
 * previews in it. Assign takes the snapshot and the destructor writes it back, so how long a
 * change lasts is decided by the lifetime of the saving object. Whoever needs the changed officers
 * has to call CollectChanged before then. The preview path works out a map region around the
 * target, has the main map view render it to a bitmap and hands that to the dialog as a sprite.
 */
#include "commands/bases/order_person_dlg.h"

#include <algorithm>

#include "framework/game_doc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "map/objects/map_display_table.h"
#include "map/view/mainmap_view.h"

namespace {

CPersonData* PersonAt(const CPersonList& list, int i) {
    return dynamic_cast<CPersonData*>(list.GetAtIndex(i));
}

// The w x h map-pixel rectangle around a map object: a unit as the map
// places its previews; another object centred on where its display record
// stands on the map, else on its centre point.
DibRect PreviewRect(CMainmapView& view, CGameData* object, int width, int height) {
    // The object must not be null: its number is read without a check, and AddMapPreview has
    // already tested it. An object with neither a shown display record nor a map position stays at
    // (0, 0).
    const platform::Point size{width, height};
    if (auto* unit = dynamic_cast<CUnitData*>(object)) {
        return view.GetObjectRect(unit, size);
    }
    platform::Point at{0, 0};
    const CKeldMapData* record = MapDisplayTable::GetData(object->GetNumber());
    if (record != nullptr && (record->GetDisplayFlags() & kDisplayShown) != 0) {
        at = record->GetScreenPoint();
    } else if (auto* placed = dynamic_cast<CMapObjectData*>(object)) {
        at = view.SubGridPointToScreen(placed->CenterPoint());
    }
    // For 240 x 208 around (500, 300) the halves are 120 and 104, giving (380, 196) to (620, 404).
    // An odd size loses a pixel: 241 wide comes out as 240.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    return {at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
}

}  // namespace

// ---- Saved link words ----------------------------------------------------------------

SavedPersonList::~SavedPersonList() {
    // Words go back by position, so the list must keep the order it had at Assign. The smaller of
    // the two counts bounds the loop, and after FreeSaved it is 0 and nothing is written. The
    // officers are still in the list here, because the base list is destroyed after this body.
    const int count = std::min(static_cast<int>(saved_.size()), GetCount());
    for (int i = 0; i < count; ++i) {
        CGameData* record = GetAtIndex(i);
        if (IsValidData(record)) {
            record->SetLinkWord(saved_[static_cast<std::size_t>(i)]);
        }
    }
}

void SavedPersonList::Assign(const CPersonList& list) {
    saved_.clear();
    Copy(list);
    for (int i = 0; i < GetCount(); ++i) {
        const CGameData* record = GetAtIndex(i);
        // An empty slot saves a 0 so that both sequences keep the same indexes. A second Assign
        // takes the words as they are now, including earlier changes, as the new state to return
        // to.
        saved_.push_back(record != nullptr ? record->GetLinkWord() : 0);
    }
}

void SavedPersonList::CollectChanged(CPersonList* changed) const {
    // The target has to be a different list, since it is emptied before this one is read. If 5, 7,
    // 9 were saved and the words are now 5, 8, 9, only the second officer is appended.
    changed->RemoveAll();
    const int count = std::min(static_cast<int>(saved_.size()), GetCount());
    for (int i = 0; i < count; ++i) {
        CGameData* record = GetAtIndex(i);
        if (record != nullptr && record->GetLinkWord() != saved_[static_cast<std::size_t>(i)]) {
            changed->AddTail(record);
        }
    }
}

void SavedPersonList::FreeSaved() {
    saved_.clear();
    // Clearing alone keeps the capacity; this asks the vector to give its memory back as well.
    // From here on the destructor leaves the officers' words as they stand.
    saved_.shrink_to_fit();
}

// ---- Saved noble ranks -----------------------------------------------------------------

SavedRankList::~SavedRankList() {
    for (const Entry& entry : entries_) {
        // Entries hold plain pointers to records this list does not own, so each is checked again
        // before its rank is written.
        if (IsValidData(entry.person)) {
            entry.person->SetShakui(entry.rank, true);
        }
    }
}

void SavedRankList::Assign(const CPersonList& list) {
    entries_.clear();
    for (int i = 0; i < list.GetCount(); ++i) {
        // Entries that are not officers are skipped, so the count can be smaller than the list's;
        // each entry carries its own pointer and needs no matching index.
        if (CPersonData* person = PersonAt(list, i)) {
            entries_.push_back({person, person->GetShakuiIndex()});
        }
    }
}

// ---- Shared operations -----------------------------------------------------------------

CChiikiBuildingData* GetPersonListBase(const CPersonList& list) {
    const CPersonData* first = PersonAt(list, 0);
    return first != nullptr ? first->GetLocationHome() : nullptr;
}

COrderPersonDlg::COrderPersonDlg(LayoutRecord* record, int value, int commandCode,
                                 int explanationId)
    : COrderDlg(record, value, commandCode, explanationId, 1) {
    // Called from a constructor, this runs the Layout known to this class; an override in a
    // further derived dialog is not reached from here.
    Layout();
}

COrderPersonDlg::~COrderPersonDlg() {
    // The window goes before the chosen officers' words are put back.
    if (GetSafeHwnd() != 0) {
        // The member chosen_ is destroyed only after this body, so the window is gone by the time
        // its destructor writes the link words.
        DestroyWindow();
    }
}

int COrderPersonDlg::AddMapPreview(CGameData* object, const DibRect& rect, int layer) {
    CGameDoc* document = GetGameDocument();
    // The cast gives null when the first pane holds another kind of view, and the preview is then
    // refused with 0 like a missing document.
    auto* view = document != nullptr
                     ? dynamic_cast<CMainmapView*>(document->GetViewById(CGameDoc::kFirstPaneId))
                     : nullptr;
    if (view == nullptr || !IsValidData(object)) {
        return 0;
    }
    // Only the size of the dialog rectangle matters here; its position is used further down to
    // place the sprite.
    const DibRect region =
        PreviewRect(*view, object, rect.right - rect.left, rect.bottom - rect.top);
    CMemDIB* picture = view->RenderRegionToDIB(region, object->GetNumber());
    if (picture == nullptr) {
        return 0;
    }
    // The object holds the sprite; the list destroys both with the dialog.
    auto* sprite = new CSprite;
    sprite->AddRef();
    sprite->SetMemDIB(picture);
    CVisualObject* shown = AddVisualObject(sprite, rect.left, rect.top, layer, 0);
    // Gives up the reference taken above, so this function holds none when it returns, whether or
    // not the dialog accepted the sprite.
    sprite->Release();
    return shown != nullptr ? 1 : 0;
}
