#pragma once
// What every officer order dialog does with its officers, kept in one
// place so that the dialogs agree: the picker that chooses up to five of
// the candidates, the officer table and card that show the chosen ones with
// the ability the command uses, and the "before → after" texts of the
// value plates.

#include <string>

#include "game/world/records/data_list.h"
#include "ui/lists/list_base_dlg.h"
#include "ui/lists/list_types.h"

class CKeldCaptionPlateText;
class CKeldCardItemCtrl;
class CKeldDataList;
class CKeldParamTable;
class CKeldTextBtn;
class CPersonList;

// The most officers one order takes.
inline constexpr int kMaxOrderOfficers = 5;
// The picker's prompt while the player chooses the executing officers.
inline constexpr int kChooseOfficersPrompt = 7936;
// Person parameters of the four abilities.
inline constexpr int kLeadershipParam = 27;
inline constexpr int kWarParam = 28;
inline constexpr int kIntelligenceParam = 29;
inline constexpr int kPoliticsParam = 30;

// The ruler-first key of an ability parameter (27..30): the ruler first,
// then the ability x 1000 + person index; null for another parameter.
ListKeyFunc RulerFirstKey(int abilityParam);

// The executing officers' picker: up to min(5, candidates) officers. The
// candidates are sorted by the ability, highest first (equal ones keep
// their order); the person list opens with the prompt 7936, the columns,
// the chosen officers preselected and the filter (may be null). When the
// player decides, `chosen` holds his choice, ruler first and then by the
// ability; 1. Otherwise 0 and `chosen` is as it was.
int PickOrderOfficers(CPersonList& chosen, CPersonList& candidates, int abilityParam,
                      const ListColumnPage& columns, ListSelectionFilter filter);

// The officer table of an officer dialog: 5 rows, 3 columns split at 80 and
// 144, headers "武將" and the ability's name over the first two columns;
// the third stays empty for the officer card.
void SetupOfficerTable(CKeldParamTable& table, int abilityParam);
// Rows from the chosen officers in order (full name, ability "%3d"; invalid
// records skipped), the card the first chosen officer or nobody.
void ShowChosenOfficers(CKeldParamTable& table, CKeldCardItemCtrl& card,
                        const CKeldDataList& chosen, int abilityParam);

// The caption of the acting place: "命令設施　%s　" with the full name of
// the candidates' base building (no name without one), as wide as the
// text's length x 8 + 32; its height, colour and plate stay.
void ShowPlaceCaption(CKeldCaptionPlateText& caption, const CPersonList& candidates);

// The explanation a button shows while usable and while unusable.
void SetButtonExplanations(CKeldTextBtn& button, int usableId, int unusableId);

// "before→after"; while no amount is set, "before→" and `blanks` spaces.
std::string BeforeAfterText(int before, int after, bool amountSet, int blanks);
