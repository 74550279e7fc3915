/*
 * Keeps the city list's buttons and explanation in step with the checked cities. UpdateButtons
 * leaves ordinary lists to CMapListDlg and sends the entrust page to UpdateEntrustButtons, which
 * tests for officers first and for a remaining city second.
 */
#include "ui/lists/city_list_dlg.h"

#include <algorithm>

#include "game/messages/message_engine.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/typed_list.h"

CCityListDlg::CCityListDlg(const CKeldDataList& records, int maximum, int promptId, int mode,
                           const ListColumnPage* extra)
    : CMapListDlg(kCityListKind, records, maximum, promptId, mode, extra) {}

void CCityListDlg::UpdateButtons() {
    // The global scope is required: the member GetExtraPage hides the free function of the same
    // name.
    if (GetExtraPage() != ::GetExtraPage(kCityListKind, kCityEntrustPage)) {
        CMapListDlg::UpdateButtons();
        return;
    }
    UpdateEntrustButtons();
}

void CCityListDlg::ShowRefusal(int message) {
    GetExplanation().SetTextColoured(FormatMessageText(static_cast<std::uint32_t>(message)), 0);
}

// The prompt is put back first, so a refusal from an earlier selection disappears once it no
// longer applies.
void CCityListDlg::UpdateEntrustButtons() {
    GetExplanation().SetTextColoured(FormatMessageText(static_cast<std::uint32_t>(GetPromptId())),
                                     1);
    CCityList checked;
    GetSelection(checked, 1);
    if (checked.IsEmpty()) {
        CMapListDlg::UpdateButtons();
        RedrawItem(kExplanationId);
        return;
    }
    int officers = 0;
    int troops = 0;
    int funds = 0;
    int food = 0;
    checked.SumCityTotals(officers, troops, funds, food);
    const int count = checked.GetCount();
    EnableItem(kOkId, officers > 0);
    // With 10 rows, a maximum of 4 and 4 cities checked, 4 < 4 fails and Select all is disabled.
    EnableItem(kSelectAllId, count < std::min(GetRowCount(), GetMaximum()));
    EnableItem(kClearAllId, true);
    const bool okFocused = GetFocusItemId() == kOkId;
    // The early return keeps OK disabled; the later EnableItem would otherwise switch it on again
    // whenever a city remained.
    if (officers <= 0) {
        if (okFocused) {
            ShowRefusal(kNoOfficersMessage);
        }
        RedrawItem(kExplanationId);
        return;
    }
    // The force must keep a city it rules directly; its corps' cities do
    // not count.
    const CGameData* firstCity = checked.GetHead();
    const CForceData* force =
        IsValidData(firstCity) ? DowncastIfValid<CForceData>(firstCity->GetTopForce()) : nullptr;
    // Without a valid force this stays empty, which counts as no city left and disables OK.
    CCityList own;
    if (force != nullptr) {
        force->CollectOwnCities(own);
    }
    // If the force has three own cities, checking two leaves one and OK stays enabled; checking
    // all three leaves none.
    own.RemoveEach(checked);
    const bool kept = !own.IsEmpty();
    EnableItem(kOkId, kept);
    if (!kept && okFocused) {
        ShowRefusal(kNoCityLeftMessage);
    }
    RedrawItem(kExplanationId);
}
