// A person's death and what it sets going: the succession to a dead ruler,
// the corps of a dead commander, the unit he led and the items he held.
#include <vector>

#include "game/world/forces/coalition.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kRulerDiedNarration = 7098;
constexpr uint32_t kOfficerDiedNarration = 7099;
constexpr uint32_t kCaptiveDiedNarration = 7321;
constexpr uint32_t kFreePersonDiedNarration = 7322;
constexpr int kFaceStyle = 4;
// The news style takes the position's value.
constexpr int kNewsStyle = 165;

const CForceData* HolderTopForce(const CUnitData* holder) {
    return holder != nullptr ? holder->GetTopForce() : nullptr;
}

// The death notice for his status; nothing for a status without one.
void AnnounceDeath(const CPersonData& person, bool style4) {
    const CUnitData* unit = person.GetLocation();
    WorldMessage text;
    switch (person.GetStatus()) {
        case kStatusRuler:
            text = {kRulerDiedNarration, {&person}};
            break;
        case kStatusCaptive:
            text = {kCaptiveDiedNarration, {&person, HolderTopForce(unit)}};
            break;
        case kStatusCommander:
        case kStatusStrategist:
        case kStatusOfficer: {
            const CForceData* force = person.GetForce();
            text = {kOfficerDiedNarration,
                    {&person, force != nullptr ? force->GetLeader() : nullptr, person.GetTopForce(),
                     force}};
            break;
        }
        case kStatusFree:
            text = {kFreePersonDiedNarration,
                    {&person, unit != nullptr ? unit->GetHomeBuilding() : nullptr}};
            break;
        default:
            return;
    }
    WorldMessages().ShowStillNarrationFaceB(person.GetFace(), text, kMessagePosition,
                                            style4 ? kFaceStyle : kNewsStyle);
}

// The realm a ruler leads, found from the realms' side: his own record
// reaches it only through his unit.
const CForceData* RealmLedBy(const CPersonData& ruler) {
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->GetTopForce() == force && force->GetRuler() == &ruler) {
            return force;
        }
    }
    return nullptr;
}

// Where a dying person's dropped items come to lie: his unit's home; for a
// ruler without a unit, the first city of the realm he leads. Taken before
// the realm or the unit is dissolved.
CChiikiBuildingData* DropPlaceOf(const CPersonData& person) {
    if (CChiikiBuildingData* home = person.GetLocationHome(); home != nullptr) {
        // A home no longer in use is no place: the items keep their last one.
        return IsValidData(home) ? home : nullptr;
    }
    if (person.GetStatus() != kStatusRuler || person.GetLocation() != nullptr) {
        return nullptr;
    }
    const CForceData* realm = RealmLedBy(person);
    if (realm == nullptr) {
        return nullptr;
    }
    CKeldDataList cities;
    realm->CollectRulerCities(cities);
    return cities.IsEmpty() ? nullptr : static_cast<CChiikiBuildingData*>(cities.GetHead());
}

}  // namespace

void CPersonData::Die(bool removeFirst, bool announce, bool style4) {
    if (removeFirst) {
        RemoveFromLocation();
    }
    const int formerStatus = status_;
    const bool wasRuler = status_ == kStatusRuler || IsCapturedRuler();
    const bool ledUnit = (flags_ & kFlagUnitLeader) != 0;
    if (announce) {
        AnnounceDeath(*this, style4);
    }
    CForceData* top = GetTopForce();
    if (top == nullptr && status_ == kStatusRuler) {
        // A ruler without a unit reaches his realm only from its side.
        top = const_cast<CForceData*>(RealmLedBy(*this));
    }
    CForceData* force = GetForce();
    CPersonData* ruler = top != nullptr ? top->GetRuler() : nullptr;
    const bool ruledCoalitionSide = IsCoalitionLeaderRuler() || IsCoalitionTargetRuler();
    CUnitData* unit = location_;
    CChiikiBuildingData* dropPlace = DropPlaceOf(*this);
    SetStatus(kStatusDead, force);

    if (wasRuler && top != nullptr) {
        if (ruledCoalitionSide) {
            AnnounceCoalitionChange(top);
        }
        if (top->NoCitiesOrNoPersons()) {
            top->DestroyForce(nullptr, nullptr);
            ruler = nullptr;
        } else {
            ruler = top->ChooseSuccessor();
        }
    } else if (formerStatus == kStatusCommander && force != nullptr) {
        if (force->ShouldMerge()) {
            force->CheckExtinction(false, nullptr, nullptr);
        } else {
            force->ReplaceLeaderIfNeeded();
        }
    }

    // His items go first, while his unit's home still stands: a field unit
    // he leaves empty is cleared below, home and all. A ruler without a
    // unit has no home; his items lie at his realm's first city instead of
    // keeping whatever place they last had.
    CPersonData* heir = ruler;
    if (formerStatus == kStatusCaptive) {
        const CForceData* holderTop = HolderTopForce(unit);
        heir = holderTop != nullptr ? holderTop->GetRuler() : nullptr;
    }
    if (IsValidData(heir) && heir != this) {
        heir->TakeAllItemsOf(this, true);
    } else {
        std::vector<CItemData*> held;
        for (CItemData* item : items_) {
            if (item->GetHolder() == this) {
                held.push_back(item);
            }
        }
        DropAllItems(true);
        if (dropPlace != nullptr) {
            for (CItemData* item : held) {
                item->SetLocation(dropPlace->GetNumber());
            }
        }
    }

    if (unit != nullptr &&
        (ledUnit || formerStatus == kStatusRuler || formerStatus == kStatusCommander)) {
        if (!unit->Officers().empty()) {
            unit->ChooseLeader(true);
        } else if (unit->HasMilitaryOrder()) {
            unit->Annihilate(true, nullptr, this);
        } else if (!unit->IsGarrison()) {
            // The captives it held are settled before its record is cleared.
            unit->ResolveCaptivesOnDefeat(nullptr);
            unit->LeaveForce();
            unit->ResetUnit();
        }
    }

    location_ = nullptr;
    NotifyOtherMapUnits(GetTypedId(), nullptr, false);
}

void CPersonData::DieQuietly() {
    SetStatus(kStatusDead, nullptr);
    DropAllItems(true);
    location_ = nullptr;
}
