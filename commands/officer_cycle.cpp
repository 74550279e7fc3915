/*
 * Helpers for order dialogs that choose several officers by one ability. PickOrderOfficers runs
 * the picker and leaves the chosen officers sorted with a ruler in front. ShowChosenOfficers then
 * writes that list into a table prepared by SetupOfficerTable and puts its head on the card. The
 * ability parameter passed through these calls selects the sort key, the column header and the
 * shown value, so a dialog should pass the same one throughout.
 */
#include "commands/officer_cycle.h"
#include "commands/formatted_numbers.h"

#include <algorithm>

#include "commands/commands_shared.h"
#include "commands/order_person_dlg.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/fixed_texts.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "ui/keld_card_item_ctrl.h"
#include "ui/keld_param_table.h"
#include "ui/keld_plate_text.h"
#include "ui/keld_text_btn.h"
#include "ui/list_picks.h"

namespace {

constexpr const char* kPlaceCaptionHead = "\xa9R\xa5O\xb3]\xacI\xa1@";  // 命令設施　
constexpr const char* kFullWidthSpace = "\xa1@";                        // 　
// Indexed by AbilityIndex, so the order must stay leadership, war, intelligence, politics.
constexpr ListKeyFunc kRulerFirstKeys[] = {
    &CPersonList::KeyLeadershipRulerFirst,
    &CPersonList::KeyWarRulerFirst,
    &CPersonList::KeyIntelligenceRulerFirst,
    &CPersonList::KeyPoliticsRulerFirst,
};

constexpr int kPlaceCaptionCharWidth = 8;
constexpr int kPlaceCaptionPadding = 32;
constexpr int kTableRows = 5;
constexpr int kAbilityColumnEdge = 144;
// Pick option: the chosen records are preselected.
constexpr int kPreselectChosen = 0x01;

// The ability's index 0..3, or -1.
int AbilityIndex(int abilityParam) {
    // Relies on the four ability parameters being consecutive from kLeadershipParam:
    // kLeadershipParam + 2 gives 2, the intelligence key, while + 4 gives -1.
    const int k = abilityParam - kLeadershipParam;
    return k >= 0 && k < 4 ? k : -1;
}

}  // namespace

ListKeyFunc RulerFirstKey(int abilityParam) {
    const int k = AbilityIndex(abilityParam);
    return k < 0 ? nullptr : kRulerFirstKeys[k];
}

int PickOrderOfficers(CPersonList& chosen, CPersonList& candidates, int abilityParam,
                      const ListColumnPage& columns, ListSelectionFilter filter) {
    const int limit = std::min(kMaxOrderOfficers, candidates.GetCount());
    // Sorts the caller's own list, which stays reordered even if the choice is cancelled.
    candidates.SortByParam(abilityParam, kSortDescending);
    if (PickPersons(chosen, candidates, limit, kChooseOfficersPrompt, &columns, kPreselectChosen,
                    filter) != 1) {
        return 0;
    }
    // An ability outside the four has no key, and the chosen officers then keep the order the
    // picker left.
    if (const ListKeyFunc key = RulerFirstKey(abilityParam)) {
        chosen.SortByKey(key, kSortDescending);
    }
    return 1;
}

void SetupOfficerTable(CKeldParamTable& table, int abilityParam) {
    table.SetShape(kTableRows, kTableColumns);
    table.SetColumnEdge(0, kNameColumnEdge);
    table.SetColumnEdge(1, kAbilityColumnEdge);
    table.SetColumnFlag(0, 1);
    table.SetColumnFlag(1, 1);
    table.SetColumnFlag(2, 0);
    table.SetHeaderText(0, kOfficer);
    const int k = AbilityIndex(abilityParam);
    table.SetHeaderText(1, k < 0 ? "" : AbilityName(k));
    table.ClearCells();
}

void ShowChosenOfficers(CKeldParamTable& table, CKeldCardItemCtrl& card,
                        const CKeldDataList& chosen, int abilityParam) {
    table.ClearCells();
    int row = 0;
    for (CGameData* record : chosen) {
        const auto* person = DowncastIfValid<CPersonData>(record);
        // Skipped records use up no row, so the table has no gaps. With the five rows of
        // SetupOfficerTable, a sixth officer is left out.
        if (person == nullptr || row >= table.GetRows()) {
            continue;
        }
        table.SetCellText(0, row, person->FullNameText());
        table.SetCellText(1, row, PersonParamText(person, abilityParam));
        ++row;
    }
    card.SetPerson(DowncastIfValid<CPersonData>(chosen.GetHead()));
}

void ShowPlaceCaption(CKeldCaptionPlateText& caption, const CPersonList& candidates) {
    const CChiikiBuildingData* base = GetPersonListBase(candidates);
    std::string text = kPlaceCaptionHead;
    if (base != nullptr) {
        text += base->FullNameText();
    }
    text += kFullWidthSpace;
    // The width counts bytes, and a full-width character has two. Without a base the text is 10 +
    // 2 = 12 bytes, giving 12 * 8 + 32 = 128; a name of two such characters makes it 160.
    caption.Create(text,
                   static_cast<int>(text.size()) * kPlaceCaptionCharWidth + kPlaceCaptionPadding,
                   caption.GetHeight(), caption.GetDefaultColor(), caption.GetKind());
}

void SetButtonExplanations(CKeldTextBtn& button, int usableId, int unusableId) {
    // The button's second slot is the one its unusable look shows.
    button.SetExplanationId(usableId, 1);
    button.SetExplanationId(unusableId, 0);
}

std::string BeforeAfterText(int before, int after, bool amountSet, int blanks) {
    std::string text = std::to_string(before) + kArrow;
    if (amountSet) {
        text += std::to_string(after);
    } else {
        // Blanks stand in for the amount until it is set. A negative count is raised to 0, since
        // the cast would turn it into a huge size.
        text.append(static_cast<std::size_t>(std::max(blanks, 0)), ' ');
    }
    return text;
}
