/*
 * Supplies the small common pieces for order dialogs about people: a holder that takes a copy of a
 * person list, and a base dialog that hands its layout record to COrderDlg and lays itself out
 * while being constructed.
 */
#include "commands/order_person_dlg.h"

SavedPersonList::~SavedPersonList() = default;

void SavedPersonList::Assign(const CPersonList& list) {
    Copy(list);
}

void SavedPersonList::CollectChanged(CPersonList* changed) const {
    changed->RemoveAll();
}

void SavedPersonList::FreeSaved() {
    saved_.clear();
}

SavedRankList::~SavedRankList() = default;

void SavedRankList::Assign(const CPersonList&) {}

CChiikiBuildingData* GetPersonListBase(const CPersonList&) {
    return nullptr;
}

COrderPersonDlg::COrderPersonDlg(LayoutRecord* record, int value, int commandCode,
                                 int explanationId)
    : COrderDlg(record, value, commandCode, explanationId, 1) {
    Layout();
}

COrderPersonDlg::~COrderPersonDlg() = default;

int COrderPersonDlg::AddMapPreview(CGameData*, const DibRect&, int) {
    return 0;
}
