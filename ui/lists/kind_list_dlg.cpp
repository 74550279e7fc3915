/*
 * Implements a list dialog whose behaviour comes from a table entry looked up by kind: row
 * capacity, setup, title, still and Map button. The constructor passes that data to CKeldListDlg,
 * whose hooks are answered here from the same entry. List positions are stored per kind outside
 * the dialog, so they outlast it.
 */
#include "ui/lists/kind_list_dlg.h"

#include "platform/window/messages.h"

namespace {

const ListKindInfo& KindOrFirst(int kind) {
    const ListKindInfo* info = FindListKind(kind);
    // The fallback is dereferenced unchecked, so kind 0 must always be in the table.
    return info != nullptr ? *info : *FindListKind(0);
}

const ListDlgSetup& SetupOf(int kind, const ListColumnPage* extra) {
    if (kind == kPersonListKind && IsFrontEndPersonPage(extra)) {
        return GetFrontEndPersonSetup();
    }
    return KindOrFirst(kind).setup;
}

}  // namespace

// RowStore has to be constructed before CKeldListDlg, which receives its rows. The kind parameter
// is used throughout because kind_ is not yet set.
CKindListDlg::CKindListDlg(int kind, const CKeldDataList& records, int maximum, int promptId,
                           int mode, const ListColumnPage* extra)
    : RowStore(KindOrFirst(kind).capacity),
      CKeldListDlg(RowStore::rows, SetupOf(kind, extra), records, maximum, promptId, mode, extra),
      kind_(kind),
      promptId_(promptId),
      extra_(extra) {
    SetAlternateSkin(IsFrontEndPage(kind, extra));
}

CKindListDlg::~CKindListDlg() {
    // The base's destructor no longer reaches this kind's hook.
    SavePosition();
    // The window goes while the object is still a CKindListDlg; in a base destructor, virtual
    // calls would no longer reach the overrides here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

const ListKindInfo& CKindListDlg::Info() const {
    return KindOrFirst(kind_);
}

void CKindListDlg::SavePositionTo(const ListPosition& position) {
    SetListPosition(kind_, position);
}

void CKindListDlg::LoadPositionFrom(ListPosition* position) {
    *position = GetListPosition(kind_);
}

const char* CKindListDlg::GetListTitle() const {
    return Info().listTitle;
}

std::unique_ptr<CListDlgStill> CKindListDlg::CreateStill() {
    switch (Info().still) {
        case ListStillKind::kFace:
            return std::make_unique<CListDlgFaceStill>(IsAlternateSkin());
        case ListStillKind::kItem:
            return std::make_unique<CListDlgItemStill>();
        case ListStillKind::kFixedBuilding:
            return std::make_unique<CListDlgFixedBuildingStill>();
        case ListStillKind::kFormation:
            return std::make_unique<CListDlgJinkeiStill>();
        case ListStillKind::kNone:
            break;
    }
    return nullptr;
}

const CGameData* CKindListDlg::GetStillRecord() const {
    // Null until a still exists, whereas HasStill answers from the table whether the kind uses
    // one.
    return GetStill() != nullptr ? GetStill()->GetRecord() : nullptr;
}

int CKindListDlg::HasStill() const {
    return Info().still != ListStillKind::kNone ? 1 : 0;
}

int CKindListDlg::CreateItems() {
    if (Info().still != ListStillKind::kNone) {
        // The still takes a column left of the rows.
        SetLayoutFlags(GetLayoutFlags() | kStillShift);
    }
    // The base call comes last so that the shift flag is already set when the items are created.
    return CKeldListDlg::CreateItems();
}

void CKindListDlg::OnStart() {
    CKeldListDlg::OnStart();
    if (kind_ == kTacticListKind) {
        // A tactic is picked with OK, never several at once: after the list
        // view's buttons, which hide OK for a single choice.
        HideItem(kSelectAllId);
        ShowItem(kOkId);
    }
}

platform::LRESULT CKindListDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    // Ends the dialog with kMapId, 7503, as its result instead of a decision; PickOneFromList
    // would return 0 for it. Kinds without this table flag, or with the Map button off, use the
    // base handling.
    if (id == kMapId && Info().mapButtonEndsPick && GetMapButton() != 0) {
        EndModalLoop(kMapId);
        return 1;
    }
    return CKeldListDlg::OnCommand(wParam, lParam);
}
