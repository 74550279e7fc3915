// The queries of the force list.

#include "game/world/files/game_options.h"
#include "game/world/lists/list_queries_shared.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"

namespace {

// Gives null for an item that is not a valid CForceData. The filters below then answer 0 and the
// sort keys return 0, so such an item passes no filter, negated ones included.
CForceData* ItemForce(const ListContext* context) {
    return DowncastIfValid<CForceData>(context->item);
}

}  // namespace

int CForceList::IsPlayerForce(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && f->IsPlayerForce() != 0 ? 1 : 0;
}

int CForceList::IsTopForce(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && f->IsTopForce() ? 1 : 0;
}

int CForceList::IsInfoShown(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && f->IsInfoHidden() == 0 ? 1 : 0;
}

int CForceList::HasSeveralPersons(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && f->CountServingPersons() > 1 ? 1 : 0;
}

// A top force whose information is shown passes at once. The ending mark matters only for a hidden
// one, so the title is read last.
int CForceList::IsListedTopForce(ListContext* context) {
    // State titles 4..8 are the ones an ending unlocks; a force bearing one
    // is listed once its ending mark (the option flag title - 4) is set.
    constexpr int kFirstEndingTitle = 4;
    const CForceData* f = ItemForce(context);
    if (f == nullptr || !f->IsTopForce()) {
        return 0;
    }
    if (f->IsInfoHidden() == 0) {
        return 1;
    }
    // Title 4 asks for mark 0, title 6 for mark 2 and title 8 for mark 4.
    const int flag = f->GetKokugouIndex() - kFirstEndingTitle;
    return platform::Service<IGameOptions>::Get().TestEndingMark(flag) ? 1 : 0;
}

int CForceList::IsCoalitionTarget(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && f->IsCoalitionTarget() ? 1 : 0;
}

int CForceList::HasSameRulerAs(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && f->HasSameRuler(QueriedForce(context)) ? 1 : 0;
}

// This is not the plain opposite of HasSameRulerAs: an item that is no valid force gives 0 in
// both.
int CForceList::HasOtherRulerThan(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && !f->HasSameRuler(QueriedForce(context)) ? 1 : 0;
}

// The context is read twice, as a ListQueryRef for the other force and as a ListQuery for lo and
// hi, so the caller must pass a query that carries all three.
int CForceList::RelationInRange(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && InQueryRange(context, f->GetRelationWith(QueriedForce(context))) ? 1 : 0;
}

int CForceList::RelationBandInRange(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && InQueryRange(context, f->GetRelationBandWith(QueriedForce(context))) ? 1
                                                                                                : 0;
}

// The reference is compared as a bare pointer without a validity test, so a null reference selects
// the top forces whose GetKanshaku is null.
int CForceList::HasKanshaku(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr && f->IsTopForce() &&
                   static_cast<const CGameData*>(f->GetKanshaku()) ==
                       static_cast<const ListQueryRef*>(context)->ref
               ? 1
               : 0;
}

// The distance runs from the query's point to the centre of the unit the ruler is in. A force
// without a valid ruler, or whose ruler is in no valid unit, is left out whatever the range.
int CForceList::TravelDaysInRange(ListContext* context) {
    const CForceData* f = ItemForce(context);
    if (f == nullptr) {
        return 0;
    }
    const CPersonData* ruler = f->GetRuler();
    const CUnitData* unit = IsValidData(ruler) ? ruler->GetLocation() : nullptr;
    if (!IsValidData(unit)) {
        return 0;
    }
    const auto* q = static_cast<const ListQueryPoint*>(context);
    return InQueryRange(context, TravelDays(q->point, unit->CenterPoint())) ? 1 : 0;
}

// A null reference is allowed: the coalition and alliance tests then drop out, and every top force
// with shown information passes.
int CForceList::IsPossibleEnemy(ListContext* context) {
    const CForceData* f = ItemForce(context);
    const CForceData* ref = QueriedForce(context);
    if (f == nullptr || !f->IsTopForce() || f->IsInfoHidden() != 0 || f == ref) {
        return 0;
    }
    // Membership alone decides here: two forces that are both in the coalition never count as
    // enemies, even without an alliance between them.
    if (ref != nullptr && ref->IsInCoalition() && f->IsInCoalition()) {
        return 0;
    }
    return ref != nullptr && ref->IsAlliedWith(f) ? 0 : 1;
}

// Stricter than IsPossibleEnemy: the acting force must be valid, forces under the same ruler are
// excluded rather than just the same record, and the relation band is limited. Hidden information
// does not matter here.
int CForceList::IsDelegationTargetForce(ListContext* context) {
    // Relation bands 0-2 are the unfriendly ones a corps may be sent against.
    constexpr int kHighestTargetBand = 2;
    const CForceData* f = ItemForce(context);
    const CForceData* actor = QueriedForce(context);
    if (f == nullptr || actor == nullptr || !f->IsTopForce() || f->HasSameRuler(actor)) {
        return 0;
    }
    // Band 2 still passes and band 3 does not; an ally is refused even in a low band.
    if (f->GetRelationBandWith(actor) > kHighestTargetBand || f->IsAlliedWith(actor)) {
        return 0;
    }
    return actor->IsInCoalition() && f->IsInCoalition() ? 0 : 1;
}

int CForceList::KeyStanding(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr ? f->GetStanding() : 0;
}

int CForceList::KeyRelation(ListContext* context) {
    const CForceData* f = ItemForce(context);
    return f != nullptr ? f->GetRelationWith(QueriedForce(context)) : 0;
}

// Collects the other corps under the force's ruler whose policy is aimed at object. The object is
// a force under both policies: for a building policy it is matched against the top force of the
// building, not the building itself.
int CForceList::SelectCorpsTargeting(CGameData* force, CGameData* object) {
    // Corps policies that aim at a force, and at a building of a force.
    constexpr int kPolicyTargetForce = 2;
    constexpr int kPolicyTargetBuilding = 3;
    // Emptied before the check, so a call with an invalid force leaves an empty list and not the
    // previous result.
    RemoveAll();
    const auto* self = DowncastIfValid<CForceData>(force);
    if (self == nullptr) {
        return 0;
    }
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* corps = DowncastIfValid<CForceData>(GetForceData(i));
        if (corps == nullptr || corps == self || !corps->HasSameRuler(self)) {
            continue;
        }
        const int policy = corps->GetCorpsPolicy();
        bool aims = false;
        if (policy == kPolicyTargetForce) {
            aims = corps->GetPolicyTargetForce() == object;
        } else if (policy == kPolicyTargetBuilding) {
            const CChiikiBuildingData* b = corps->GetPolicyTargetBuilding();
            // The target building is checked first because its owner is read; a corps whose target
            // is no longer valid is not listed.
            aims = IsValidData(b) && b->GetTopForce() == object;
        }
        if (aims) {
            AddTail(corps);
        }
    }
    return GetCount();
}
