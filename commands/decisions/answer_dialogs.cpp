/*
 * Runs each decision dialog as a local object, modally, and passes its result to the caller.
 * Yes/no decisions return what DoModal gives, while the two functions that name terms read them
 * from the dialog once it has closed. Force parameters whose names are commented out go unused,
 * because the dialogs work from the person or envoy instead.
 */
#include "commands/decisions/answer_dialogs.h"

#include "commands/decisions/order_shoguu_dlg.h"
#include "commands/decisions/order_turn_dlg.h"

int CPlayerOrderDialogs::RunHoryoShoguuDlg(CPersonData* captive) {
    COrderHoryoShoguuDlg dialog(captive);
    return dialog.DoModal();
}

// The dialog shows the person alone, so the force is not passed on.
int CPlayerOrderDialogs::RunShikanShoguuDlg(CPersonData* person, CForceData* /*force*/) {
    COrderShikanShoguuDlg dialog(person);
    return dialog.DoModal();
}

int RunPlayerZaiyaTouyouDlg(CPersonData* person) {
    COrderZaiyaTouyouDlg dialog(person);
    return dialog.DoModal();
}

int RunPlayerHanteiZouteiDlg(CPersonData* envoy, CForceData* /*giver*/, CForceData* receiver,
                             const CGoodsBundle& goods) {
    // The giver is the envoy's force, which the dialog finds itself.
    COrderHanteiZouteiDlg dialog(envoy, receiver, goods);
    return dialog.DoModal();
}

int RunPlayerHanteiKankokuDlg(CPersonData* envoy, CForceData* /*urging*/, CForceData* urged) {
    COrderHanteiKankokuDlg dialog(envoy, urged);
    return dialog.DoModal();
}

DiplomacyTerms RunPlayerJoukenYouseiDlg(CPersonData* envoy, CForceData* /*requesting*/,
                                        CForceData* asked, CChiikiBuildingData* place, int roll) {
    COrderJoukenYouseiDlg dialog(envoy, asked, place, roll);
    // The modal result is dropped: refusal is part of the terms, which are read while the dialog
    // object still exists.
    dialog.DoModal();
    return dialog.GetAnswer();
}

int RunPlayerHanteiYouseiDlg(CPersonData* envoy, CForceData* asked, CChiikiBuildingData* place,
                             int demanded) {
    COrderHanteiYouseiDlg dialog(envoy, asked, place, demanded);
    return dialog.DoModal();
}

DiplomacyTerms RunPlayerJoukenHenkanDlg(CPersonData* envoy, CForceData* /*asking*/,
                                        CForceData* holder, CPersonData* prisoner) {
    COrderJoukenHenkanDlg dialog(envoy, holder, prisoner);
    dialog.DoModal();
    return dialog.GetAnswer();
}

int RunPlayerHoryoHenkanDlg(CPersonData* envoy, CForceData* asked, CPersonData* prisoner,
                            int demanded) {
    COrderHoryoHenkanDlg dialog(envoy, asked, prisoner, demanded);
    return dialog.DoModal();
}
