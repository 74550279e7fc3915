// The tactics a force grants, and the lists its command dialogs offer.

#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/world_tables.h"

// The validity test comes first so that the index is read only from a valid tactic; an invalid one
// counts as not granted.
bool CForceData::HasTacticOf(const CHeihouData* tactic) const {
    return IsValidData(tactic) && HasTactic(tactic->GetIndex());
}

// Searches in ascending number, so the lowest granted tactic wins. A granted number whose record
// is invalid is passed over, and null means that none was found.
CHeihouData* CForceData::FirstTactic() const {
    for (int t = 0; t < kHeihouCount; ++t) {
        CHeihouData* tactic = GetHeihouData(t);
        if (HasTactic(t) && IsValidData(tactic)) {
            return tactic;
        }
    }
    return nullptr;
}

int CForceData::CollectGrantableShakui(CKeldDataList& list) const {
    // The last rank stands for "no rank": it is never granted.
    constexpr int kNoRank = kShakuiCount - 1;
    // The ranks are gathered in a local list so that the "no rank" entry can be removed before
    // anything reaches the caller's list.
    CShakuiList ranks;
    ListContext all;
    ranks.SelectForForceLevel(this, nullptr, all, false);
    ranks.Remove(GetShakuiData(kNoRank));
    return list.FilterFrom(ranks, nullptr, false);
}

// Asks for each selectable tactic whether at least one serving person can use it. This goes by the
// persons' abilities and does not consult the tactics the force itself grants.
int CForceData::CollectServingUsableTactics(CKeldDataList& list) const {
    CKeldDataList serving;
    CollectServingPersons(serving);
    CKeldDataList usable;
    for (int t = 0; t < kHeihouCount; ++t) {
        CHeihouData* tactic = GetHeihouData(t);
        if (!IsValidData(tactic) || !tactic->IsSelectableTactic()) {
            continue;
        }
        for (CGameData* record : serving) {
            // The cast is unchecked and relies on the serving list holding nothing but persons.
            if (static_cast<const CPersonData*>(record)->CanUseTactic(tactic)) {
                usable.AddTail(tactic);
                // One capable person is enough; without the break a tactic would be added once for
                // each person who can use it.
                break;
            }
        }
    }
    return list.FilterFrom(usable, nullptr, false);
}

namespace {

// The formations of one kind that the force's serving persons can use.
int CollectUsableFormations(const CForceData& force, CKeldDataList& list,
                            int (CJinkeiList::*select)(const CKeldDataList&)) {
    // The serving persons are collected anew on each call and handed to the selection, which the
    // two callers below choose by member function pointer.
    CKeldDataList serving;
    force.CollectServingPersons(serving);
    CJinkeiList formations;
    (formations.*select)(serving);
    return list.FilterFrom(formations, nullptr, false);
}

}  // namespace

int CForceData::CollectUsableFormationsA(CKeldDataList& list) const {
    return CollectUsableFormations(*this, list, &CJinkeiList::SelectUsableFormations0To11);
}

int CForceData::CollectUsableFormationsB(CKeldDataList& list) const {
    return CollectUsableFormations(*this, list, &CJinkeiList::SelectUsableFormations20To23);
}
