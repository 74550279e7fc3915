/*
 * Runs the number entry modally and reads its value afterwards, whichever way the run ended.
 */
#include "ui/dialogs/calc_amount_entry.h"

#include "ui/dialogs/calc_dlg.h"

int CCalcAmountEntry::RunCalcDlg(const char* caption, int minimum, int maximum, int initial,
                                 int& value) {
    CCalcDlg dialog(minimum, maximum, initial, 0, false, caption);
    const int result = dialog.DoModal();
    value = dialog.GetValue();
    return result;
}
