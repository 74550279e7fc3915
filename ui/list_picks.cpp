/*
 * Runs a modal list dialog so the player can choose records, and hands the choice back through the
 * caller's own variables. The typed functions mostly just add a list kind: single choices go
 * through PickOne to PickOneFromList, multiple choices straight to PickManyFromList. Both check
 * the list against the kind, build a dialog with CreateListDlg, pass it the incoming choice, run
 * it and read the selection while the dialog still exists. They return 1 after a decision and 0
 * otherwise, and on 0 the caller's record and lists have not been assigned here.
 */
#include "ui/list_picks.h"

#include <algorithm>

#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/fixed_building_data.h"
#include "game/world/force_data.h"
#include "game/world/heihou_data.h"
#include "game/world/item_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/shakui_data.h"
#include "game/world/typed_list.h"
#include "game/world/unit_data.h"
#include "game/world/unit_list.h"
#include "ui/city_list_dlg.h"
#include "ui/map_list_dlg.h"
#include "ui/ui_shared.h"

namespace {

// The DoModal result that counts as a choice; with any other value the pick functions return 0
// without reading the selection.
constexpr int kDecided = 1;

// Every record of the candidates is one the chosen list accepts.
bool FitsChosen(const CKeldDataList& chosen, const CKeldDataList& candidates) {
    const RecordClass accepted = chosen.GetAcceptedClass();
    // Needed because the dialog's selection is later written into the chosen list, which may
    // accept a different class than the candidates do. Null records pass, and so would an empty
    // list, which the caller has already turned away.
    return std::ranges::all_of(candidates, [accepted](const CGameData* record) {
        return record == nullptr || accepted(record);
    });
}

template <class Record>
int PickOne(int kind, Record*& record, CKeldDataList& list, int promptId,
            const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    // A Record*& cannot bind to the CGameData*& that PickOneFromList takes, so the choice travels
    // through a local base pointer and reaches the caller's record only after a decision.
    CGameData* picked = record;
    if (PickOneFromList(kind, picked, list, promptId, extra, options, filter) == 0) {
        return 0;
    }
    record = const_cast<Record*>(RecordCast<Record>(picked));
    return 1;
}

}  // namespace

// Cities get the class with the entrusting checks, forces a plain CMapListDlg, and other known
// kinds the table-driven CKindListDlg. The caller owns the dialog; null means the kind has no
// table entry.
std::unique_ptr<CKeldListDlg> CreateListDlg(int kind, const CKeldDataList& list, int maximum,
                                            int promptId, const ListColumnPage* extra) {
    constexpr int kMode = 0;
    switch (kind) {
        case kCityListKind:
            return std::make_unique<CCityListDlg>(list, maximum, promptId, kMode, extra);
        case kForceListKind:
            return std::make_unique<CMapListDlg>(kind, list, maximum, promptId, kMode, extra);
        default:
            // CKindListDlg falls back to kind 0 for an unknown kind, so without this test a wrong
            // number would open a list with another kind's setup.
            if (FindListKind(kind) == nullptr) {
                return nullptr;
            }
            return std::make_unique<CKindListDlg>(kind, list, maximum, promptId, kMode, extra);
    }
}

// Both record and list are input and output: record goes in as the current choice and comes back
// as the new one, while list supplies the rows and is passed to GetSelection after a decision.
int PickOneFromList(int kind, CGameData*& record, CKeldDataList& list, int promptId,
                    const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    if (list.IsEmpty() || !IsListOfKind(kind, list)) {
        return 0;
    }
    std::unique_ptr<CKeldListDlg> dialog = CreateListDlg(kind, list, 1, promptId, extra);
    if (dialog == nullptr) {
        return 0;
    }
    // The options call takes a list, so the single current record is wrapped in one of the same
    // accepted class. A null or invalid record leaves it empty, and the dialog then opens with
    // nothing to mark.
    CKeldDataList in(list.GetAcceptedClass());
    if (IsValidData(record)) {
        in.AddTail(record);
    }
    dialog->ApplyOptions(options, &in);
    dialog->SetFilter(filter);
    if (dialog->DoModal() != kDecided) {
        return 0;
    }
    // The selected rows go to a separate list first, because the caller's list is about to receive
    // the selection made with kSelectAllRows. The dialog was built with a maximum of 1, so the
    // head is the choice.
    CKeldDataList out(list.GetAcceptedClass());
    dialog->GetSelection(out, kSelectedRows);
    record = out.GetHead();
    dialog->GetSelection(list, CListBaseDlg::kSelectAllRows);
    return 1;
}

int PickManyFromList(int kind, CKeldDataList& chosen, CKeldDataList& candidates, int maximum,
                     int promptId, const ListColumnPage* extra, int options,
                     ListSelectionFilter filter) {
    // The cheap emptiness test comes first, then the class test that protects the later write into
    // chosen. A failure returns 0 before a dialog is built.
    if (candidates.IsEmpty() || !FitsChosen(chosen, candidates) ||
        !IsListOfKind(kind, candidates)) {
        return 0;
    }
    std::unique_ptr<CKeldListDlg> dialog =
        CreateListDlg(kind, candidates, maximum, promptId, extra);
    if (dialog == nullptr) {
        return 0;
    }
    // The chosen list serves directly as the incoming choice and, after a decision, as the output,
    // so no temporary list is needed here. A cancelled dialog skips both GetSelection calls below.
    dialog->ApplyOptions(options, &chosen);
    dialog->SetFilter(filter);
    if (dialog->DoModal() != kDecided) {
        return 0;
    }
    dialog->GetSelection(chosen, kSelectedRows);
    dialog->GetSelection(candidates, CListBaseDlg::kSelectAllRows);
    return 1;
}

int PickRegion(CChiikiBuildingData*& record, CChiikiBuildingList& list, int promptId,
               const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    return PickOne(kRegionListKind, record, list, promptId, extra, options, filter);
}

int PickCity(CCityData*& record, CCityList& list, int promptId, const ListColumnPage* extra,
             int options, ListSelectionFilter filter) {
    return PickOne(kCityListKind, record, list, promptId, extra, options, filter);
}

// Corps and forces share CForceData and CForceList; only the kind differs, and it decides the
// dialog class: corps open a CKindListDlg, forces a CMapListDlg.
int PickCorps(CForceData*& record, CForceList& list, int promptId, const ListColumnPage* extra,
              int options, ListSelectionFilter filter) {
    return PickOne(kCorpsListKind, record, list, promptId, extra, options, filter);
}

int PickFixedBuilding(CFixedBuildingData*& record, CFixedBuildingList& list, int promptId,
                      const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    return PickOne(kFixedBuildingListKind, record, list, promptId, extra, options, filter);
}

int PickForce(CForceData*& record, CForceList& list, int promptId, const ListColumnPage* extra,
              int options, ListSelectionFilter filter) {
    return PickOne(kForceListKind, record, list, promptId, extra, options, filter);
}

int PickTactic(CHeihouData*& record, CHeihouList& list, int promptId, const ListColumnPage* extra,
               int options, ListSelectionFilter filter) {
    return PickOne(kTacticListKind, record, list, promptId, extra, options, filter);
}

int PickItem(CItemData*& record, CItemList& list, int promptId, const ListColumnPage* extra,
             int options, ListSelectionFilter filter) {
    return PickOne(kItemListKind, record, list, promptId, extra, options, filter);
}

// The extra page can change more than columns here: CKindListDlg uses a different setup for
// persons when it is a front-end page.
int PickPerson(CPersonData*& record, CPersonList& list, int promptId, const ListColumnPage* extra,
               int options, ListSelectionFilter filter) {
    return PickOne(kPersonListKind, record, list, promptId, extra, options, filter);
}

int PickNobleRank(CShakuiData*& record, CShakuiList& list, int promptId,
                  const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    return PickOne(kNobleRankListKind, record, list, promptId, extra, options, filter);
}

int PickUnit(CUnitData*& record, CUnitList& list, int promptId, const ListColumnPage* extra,
             int options, ListSelectionFilter filter) {
    return PickOne(kUnitListKind, record, list, promptId, extra, options, filter);
}

int PickFormation(CJinkeiData*& record, CJinkeiList& list, int promptId,
                  const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    return PickOne(kFormationListKind, record, list, promptId, extra, options, filter);
}

int PickMapObject(CMapObjectData*& record, CMapObjectList& list, int promptId,
                  const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    return PickOne(kMapObjectListKind, record, list, promptId, extra, options, filter);
}

// Uses the same record and list types as PickFormation, so the compiler will not notice if the two
// are swapped; the kind alone tells them apart.
int PickShip(CJinkeiData*& record, CJinkeiList& list, int promptId, const ListColumnPage* extra,
             int options, ListSelectionFilter filter) {
    return PickOne(kShipListKind, record, list, promptId, extra, options, filter);
}

// With the entrust page as extra, CCityListDlg also disables OK for choices without officers or
// that leave the force no city of its own.
int PickCities(CCityList& chosen, CCityList& candidates, int maximum, int promptId,
               const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    return PickManyFromList(kCityListKind, chosen, candidates, maximum, promptId, extra, options,
                            filter);
}

int PickForces(CForceList& chosen, CForceList& candidates, int maximum, int promptId,
               const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    return PickManyFromList(kForceListKind, chosen, candidates, maximum, promptId, extra, options,
                            filter);
}

int PickPersons(CPersonList& chosen, CPersonList& candidates, int maximum, int promptId,
                const ListColumnPage* extra, int options, ListSelectionFilter filter) {
    return PickManyFromList(kPersonListKind, chosen, candidates, maximum, promptId, extra, options,
                            filter);
}
