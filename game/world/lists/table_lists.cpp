// The queries of the lists over the reference tables: fixed-building types,
// tactics, items, formations, noble ranks and state titles.

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/world_tables.h"

namespace {

// Null for an element that is not a valid T, which the queries below turn into 0 or, through
// IndexOf, into -1.
template <class T>
T* ItemAs(const ListContext* context) {
    return DowncastIfValid<T>(context->item);
}

// Both ends are inclusive. The context must really be a ListQuery, since the cast is not checked.
bool InRange(const ListContext* context, int v) {
    const auto* q = static_cast<const ListQuery*>(context);
    return q->lo <= v && v <= q->hi;
}

// The record's index, -1 for an element that is not a valid T.
template <class T>
int IndexOf(const ListContext* context) {
    const T* d = ItemAs<T>(context);
    return d != nullptr ? d->GetIndex() : -1;
}

// An invalid element reads as 0, just like a record whose parameter is 0. IndexOf answers -1
// instead because 0 is a usable index.
template <class T>
int ParamOf(const ListContext* context, int code) {
    const T* d = ItemAs<T>(context);
    return d != nullptr ? d->GetParam(code) : 0;
}

// The field works of command codes 40 to 50; the last is the stone
// sentinels, which need tactic 20.
constexpr int kFirstWorkType = 6;
constexpr int kLastGarrisonWorkType = 9;
constexpr int kStoneSentinelsType = 16;
constexpr int kStoneSentinelsTactic = 20;

}  // namespace

// --- Fixed-building types ---------------------------------------------------------

int CFixedBuildingList::IsBuildableWithFunds(ListContext* context) {
    const auto* type = ItemAs<CFixedBuildingData>(context);
    if (type == nullptr) {
        return 0;
    }
    const int i = type->GetIndex();
    // The query is not a range here: hi holds the funds and lo tells whether someone knows the
    // stone sentinels tactic, as SelectBuildable fills them in. A cost equal to the funds still
    // passes.
    const auto* q = static_cast<const ListQuery*>(context);
    if (i < kFirstWorkType || i > kStoneSentinelsType || type->GetConstructionCost() > q->hi) {
        return 0;
    }
    // The tactic matters for type 16 alone: with lo at 0, type 15 passes and type 16 fails.
    return i != kStoneSentinelsType || q->lo != 0 ? 1 : 0;
}

int CFixedBuildingList::IsGarrisonWork(ListContext* context) {
    const int i = IndexOf<CFixedBuildingData>(context);
    // The -1 of an invalid element lies below the first work type, so it needs no test of its own.
    return i >= kFirstWorkType && i <= kLastGarrisonWorkType ? 1 : 0;
}

// Types 10, 12 and 14 have the numbers of the shapes that CSquareList::AddShapeAround lays out as
// a vertical line. Type 16 belongs to this set and to set B.
int CFixedBuildingList::IsWorkOfSetA(ListContext* context) {
    const int i = IndexOf<CFixedBuildingData>(context);
    return i == 10 || i == 12 || i == 14 || i == kStoneSentinelsType ? 1 : 0;
}

// The counterpart of set A: 11, 13 and 15 are the numbers of the horizontal line shapes.
int CFixedBuildingList::IsWorkOfSetB(ListContext* context) {
    const int i = IndexOf<CFixedBuildingData>(context);
    return i == 11 || i == 13 || i == 15 || i == kStoneSentinelsType ? 1 : 0;
}

int CFixedBuildingList::KeyCost(ListContext* context) {
    const auto* type = ItemAs<CFixedBuildingData>(context);
    return type != nullptr ? type->GetConstructionCost() : 0;
}

// One person who knows the tactic is enough for the whole group, so the search stops at the first.
// With no such person, or an empty list, only the stone sentinels drop out and the other works
// still depend on the funds.
int CFixedBuildingList::SelectBuildable(const CKeldDataList& persons, int funds) {
    int sentinels = 0;
    for (CGameData* entry : persons) {
        const auto* person = DowncastIfValid<CPersonData>(entry);
        if (person != nullptr && person->KnowsTactic(kStoneSentinelsTactic)) {
            sentinels = 1;
            break;
        }
    }
    ListQuery query(sentinels, funds);
    return SelectFromTableWithQuery(&IsBuildableWithFunds, query, false);
}

// --- Tactics --------------------------------------------------------------------

int CHeihouList::IsUsableTactic(ListContext* context) {
    const auto* tactic = ItemAs<CHeihouData>(context);
    if (tactic == nullptr) {
        return 0;
    }
    const int i = tactic->GetIndex();
    // Tactics 19 and 20 are left out whatever their category; 20 is the one that opens the stone
    // sentinels in SelectBuildable.
    if (i > 30 || i == 19 || i == 20) {
        return 0;
    }
    const int category = tactic->GetParam(3);
    // Parameter 3 is the category, the same value that CategoryEquals compares. Categories 4 and 5
    // fall in the gap and are refused.
    return (category >= 0 && category <= 3) || (category >= 6 && category <= 8) ? 1 : 0;
}

// Needs a ListValueQuery, whose value is the category sought.
int CHeihouList::CategoryEquals(ListContext* context) {
    const auto* tactic = ItemAs<CHeihouData>(context);
    return tactic != nullptr && tactic->GetParam(3) == static_cast<ListValueQuery*>(context)->value
               ? 1
               : 0;
}

int CHeihouList::KeyParam8(ListContext* context) {
    return ParamOf<CHeihouData>(context, 8);
}

// --- Items --------------------------------------------------------------------------

int CItemList::IsAtBuilding(ListContext* context) {
    const auto* item = ItemAs<CItemData>(context);
    return item != nullptr && item->GetState() == CItemData::kStateAtPlace ? 1 : 0;
}

// Being in the held state is not enough: the holder must also be a valid person of status 0 to 5.
int CItemList::IsHeldByLivingPerson(ListContext* context) {
    const auto* item = ItemAs<CItemData>(context);
    if (item == nullptr || item->GetState() != CItemData::kStateHeld) {
        return 0;
    }
    const CPersonData* holder = item->GetHolder();
    return IsValidData(holder) && holder->GetStatus() >= 0 && holder->GetStatus() <= 5 ? 1 : 0;
}

// Compares the location by identity with the query's reference and ignores the item's state.
// IsAtBuildingLocation adds the state test for callers that want only items lying at a place.
int CItemList::IsAtLocation(ListContext* context) {
    const auto* item = ItemAs<CItemData>(context);
    return item != nullptr && item->GetLocation() == static_cast<ListQueryRef*>(context)->ref ? 1
                                                                                              : 0;
}

int CItemList::IsAtBuildingLocation(ListContext* context) {
    return IsAtBuilding(context) > 0 && IsAtLocation(context) > 0 ? 1 : 0;
}

int CItemList::KeyPrice(ListContext* context) {
    // An item's price is its grade in units of 200.
    constexpr int kPricePerGrade = 200;
    // Grade 5 gives 1000. An invalid item gives 0.
    return ParamOf<CItemData>(context, 8) * kPricePerGrade;
}

int CItemList::KeyGrade(ListContext* context) {
    return ParamOf<CItemData>(context, 8);
}

// Works in two passes because the location test needs a query of its own, with the building as
// reference, while the predicate must see the caller's query. The temporary list holds the items
// lying at the building, and the filter then moves the accepted ones into this list's selection.
int CItemList::SelectItemsAt(CGameData* building, ListPredicate predicate, ListContext& query,
                             bool append) {
    CItemList lying;
    lying.SelectFromTableAbout(&IsAtBuildingLocation, building, false);
    return FilterFromWithQuery(lying, predicate, query, append);
}

int CItemList::SelectItemsAt(CGameData* building, ListPredicate predicate, bool append) {
    // This plain context carries no range, value or reference, so it suits only predicates that
    // read nothing but the element. Others need the overload that takes a query.
    ListContext query;
    return SelectItemsAt(building, predicate, query, append);
}

int CItemList::SelectItemsAtBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                                      ListContext& query, bool append) {
    if (!append) {
        RemoveAll();
    }
    for (CGameData* building : buildings) {
        // Each building appends, since the list was emptied at most once before the loop.
        SelectItemsAt(building, predicate, query, true);
    }
    return GetCount();
}

int CItemList::SelectItemsAtBuildings(const CKeldDataList& buildings, ListPredicate predicate,
                                      bool append) {
    ListContext query;
    return SelectItemsAtBuildings(buildings, predicate, query, append);
}

// --- Formations ---------------------------------------------------------------------

int CJinkeiList::Param15InRange(ListContext* context) {
    const auto* formation = ItemAs<CJinkeiData>(context);
    return formation != nullptr && InRange(context, formation->GetParam(15)) ? 1 : 0;
}

int CJinkeiList::KeyParam7(ListContext* context) {
    return ParamOf<CJinkeiData>(context, 7);
}

int CJinkeiList::KeyParam3(ListContext* context) {
    return ParamOf<CJinkeiData>(context, 3);
}

int CJinkeiList::KeyParam4(ListContext* context) {
    return ParamOf<CJinkeiData>(context, 4);
}

int CJinkeiList::SelectUsableFormations0To11(const CKeldDataList& persons) {
    return SelectUsableFormations(persons, 0, 11);
}

int CJinkeiList::SelectUsableFormations20To23(const CKeldDataList& persons) {
    return SelectUsableFormations(persons, 20, 23);
}

// Pools the usable tactics of all the persons, then keeps each valid formation from first to last,
// both included, that needs no tactic or whose tactic is in the pool. The persons need not know
// the same tactics: one may open formation 8 and another formation 9.
int CJinkeiList::SelectUsableFormations(const CKeldDataList& persons, int first, int last) {
    RemoveAll();
    // Without persons there is no formation at all, not even one that needs no tactic.
    if (persons.IsEmpty()) {
        return 0;
    }
    CHeihouList known;
    for (CGameData* entry : persons) {
        const auto* person = DowncastIfValid<CPersonData>(entry);
        if (person != nullptr) {
            // Each person's tactics go into a fresh list and are then merged, so the pool keeps
            // what earlier persons contributed.
            CHeihouList usable;
            person->CollectUsableTactics(usable, nullptr, false);
            known.UnionWith(usable);
        }
    }
    for (int i = first; i <= last; ++i) {
        CJinkeiData* formation = GetJinkeiData(i);
        if (!IsValidData(formation)) {
            continue;
        }
        // The formations that a tactic opens.
        int tactic = -1;
        // Formations 8 to 11 need tactics 15 to 18, and formations 21 to 23 need tactics 12 to 14.
        // For example, formation 21 gives 21 - 9 = 12. Other numbers, such as 0 to 7 and 20, keep
        // -1 and are open to any group.
        if (i >= 8 && i <= 11) {
            tactic = i + 7;
        } else if (i >= 21 && i <= 23) {
            tactic = i - 9;
        }
        CHeihouData* needed = tactic >= 0 ? GetHeihouData(tactic) : nullptr;
        // A null record stands for no requirement, so the formation is added without a look at the
        // pool.
        if (!IsValidData(needed) || known.Contains(needed)) {
            AddTail(formation);
        }
    }
    return GetCount();
}

// --- Noble ranks and state titles --------------------------------------------------

int CShakuiList::LevelInRange(ListContext* context) {
    const auto* rank = ItemAs<CShakuiData>(context);
    // Level -1 is refused before the range test, so a range that reaches below 0 cannot let it in.
    if (rank == nullptr || rank->GetLevel() == -1) {
        return 0;
    }
    return InRange(context, rank->GetLevel()) ? 1 : 0;
}

int CShakuiList::KeyGrade(ListContext* context) {
    return ParamOf<CShakuiData>(context, 5);
}

int CShakuiList::SelectForForceLevel(const CGameData* force, ListPredicate predicate,
                                     ListContext& query, bool append) {
    // Official rank 8 is every force's lowest.
    constexpr int kLowestKanshaku = 8;
    const auto* f = DowncastIfValid<CForceData>(force);
    if (f == nullptr) {
        return 0;
    }
    CShakuiList ranks;
    // The force's own official rank is the lower bound, so a force at index 5 is offered noble
    // ranks of levels 5 to 8, and one at index 8 only those of level 8.
    ListQuery levels(f->GetKanshakuIndex(), kLowestKanshaku);
    ranks.SelectFromTableWithQuery(&LevelInRange, levels, false);
    return FilterFromWithQuery(ranks, predicate, query, append);
}

// Accepts titles 0 to 3 and 10 to 18. The -1 of an invalid element fails both ranges.
int CKokugouList::IsUsableTitle(ListContext* context) {
    const int i = IndexOf<CKokugouData>(context);
    return (i >= 0 && i <= 3) || (i >= 10 && i <= 18) ? 1 : 0;
}

// A title is free when no valid force bears it. Titles 4 to 8 are refused outright, but unlike
// IsUsableTitle this does not exclude 9 or numbers above 18, so the two tests are not
// interchangeable.
int CKokugouList::IsFreeTitle(ListContext* context) {
    const int i = IndexOf<CKokugouData>(context);
    if (i < 0 || (i >= 4 && i <= 8)) {
        return 0;
    }
    // Every force slot is checked for each title, and slots without a valid force are passed over,
    // so a title recorded there does not count as taken.
    for (int f = 0; f < kForceCount; ++f) {
        const auto* force = DowncastIfValid<CForceData>(GetForceData(f));
        if (force != nullptr && force->GetKokugouIndex() == i) {
            return 0;
        }
    }
    return 1;
}
