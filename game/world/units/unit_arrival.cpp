// A unit arrives at a building and its garrison takes it in: a party hands
// over the goods it carries, an army brings its troops and captives, and a
// ruler arriving from another realm takes the building for it.

#include <algorithm>
#include <vector>

#include "game/world/forces/order_release.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kTransportArrivesNarration = 7349;
constexpr uint32_t kTransportArrivesList = 9759;
constexpr uint32_t kArmyArrivesNarration = 7141;
constexpr uint32_t kArmyArrivesList = 9734;
constexpr uint32_t kPartyArrivesNarration = 7310;
constexpr uint32_t kPartyArrivesList = 9802;
constexpr uint32_t kItemDeliveredNarration = 7309;
constexpr uint32_t kItemDeliveredList = 9749;
constexpr uint32_t kFundsDeliveredNarration = 7307;
constexpr uint32_t kFundsDeliveredList = 9747;
constexpr uint32_t kFoodDeliveredNarration = 7308;
constexpr uint32_t kFoodDeliveredList = 9748;
constexpr uint32_t kReliefDeliveredNarration = 7412;
constexpr uint32_t kReliefDeliveredList = 9850;
constexpr uint32_t kTransportGoesOnNarration = 7348;
constexpr uint32_t kTransportGoesOnList = 9758;
// Keeps the low 20 bits of the order's second id, so an amount can be at most 1048575.
constexpr uint32_t kGoodsValueMask = 0xFFFFFu;
// Officers a party's arrival names.
constexpr size_t kNamedOfficers = 3;

// The officers the arrival of a party names: the ruler first when he is
// among them, then from the head of the list; the first again where fewer.
std::vector<const CPersonData*> NamedOfficers(const CUnitData& party, const CPersonData* ruler) {
    std::vector<const CPersonData*> named;
    const std::vector<CPersonData*>& officers = party.Officers();
    if (ruler != nullptr && party.IsOfficer(ruler)) {
        named.push_back(ruler);
    }
    for (CPersonData* officer : officers) {
        if (named.size() == kNamedOfficers) {
            break;
        }
        // The ruler may already stand at the front, so he is passed over here and not named twice.
        if (officer != ruler) {
            named.push_back(officer);
        }
    }
    // The caller reads three entries without checking, so a short list is filled up: officers A
    // and B become A, B, A. An empty list stays empty, which is why the caller tests for officers
    // first.
    while (!named.empty() && named.size() < kNamedOfficers) {
        named.push_back(named.front());
    }
    return named;
}

// The arriving unit's officers join the receiver, out of the arriving unit.
void TakeOverOfficers(CUnitData& receiver, CUnitData& arriving) {
    // The copy is needed because the list is emptied before the receiver adds its officers, so
    // nobody stands in both units at once.
    const std::vector<CPersonData*> officers = arriving.Officers();
    arriving.Officers().clear();
    receiver.AddOfficers(officers);
}

}  // namespace

// The receiver may be a garrison, which works through its building, or a unit in the field, for
// which building stays null. Returns 0 with nothing changed when the arrival is refused, and 1
// once the arriving record has been emptied. Messages come first, then goods or troops, then
// officers, and the checks on both realms last.
int CUnitData::TakeInArrivingUnit(CUnitData* unit, bool announce) {
    const bool garrison = IsGarrison();
    // A garrison needs a valid home of a garrisoned class. The arriving unit must be valid, no
    // garrison itself and not the receiver.
    if ((garrison && (!IsValidData(home_) || !home_->IsGarrisonedClass())) || !IsValidData(unit) ||
        unit->IsGarrison() || unit == this) {
        return 0;
    }
    CChiikiBuildingData* building = garrison ? home_ : nullptr;
    const bool tell = announce && (IsPlayerControlled() != 0 || unit->IsPlayerControlled() != 0);
    IWorldMessages& messages = WorldMessages();
    auto pair = [&](const WorldMessage& window, const WorldMessage& list) {
        messages.ShowNarrationOrQueue(window, list, kNewsEntry, GetSquare(), GetTopForce(),
                                      kMessagePosition, kDefaultStyle);
    };
    CPersonData* ruler = GetForceRuler();
    // Read before the officers move over, since later messages still name him.
    CPersonData* arrivingLeader = unit->GetLeader();
    const bool party = (unit->GetFlags() & kFlagMission) != 0;
    // Kept because the order is cancelled below, before the type is asked for again.
    const int type = unit->GetOrderType();
    if (tell) {
        if (type == kCommandTransport && building != nullptr) {
            // Works out the strength after arrival before any soldiers move: with a cap of 5000,
            // 4500 present and 1000 arriving, room is 500 and the total shown is 5000. A garrison
            // already above its cap has room 0, not a negative number.
            const int room = std::max(0, building->GetSoldierCap() - soldiers_);
            const int total = soldiers_ + std::min(unit->GetSoldiers(), room);
            pair(WorldMessage(kTransportArrivesNarration, {arrivingLeader, building}, {total}),
                 WorldMessage(kTransportArrivesList, {building}, {total}));
        } else if (!party && unit->HasMilitaryOrder()) {
            pair(WorldMessage(kArmyArrivesNarration, {ruler, arrivingLeader, building, unit}),
                 WorldMessage(kArmyArrivesList, {arrivingLeader, building, unit}));
        } else if (party && building != nullptr && !unit->Officers().empty()) {
            const std::vector<const CPersonData*> named = NamedOfficers(*unit, ruler);
            const int count = static_cast<int>(unit->Officers().size());
            pair(WorldMessage(kPartyArrivesNarration,
                              {ruler, named[0], named[1], named[2], building, unit},
                              {count, count - 2}),
                 WorldMessage(kPartyArrivesList, {named[0], building, unit}));
        }
    }

    CForceData* arrivingForce = unit->GetForce();
    // The receiver's force before a ruler's arrival may take the building.
    CForceData* receivingForce = force_;
    unit->LeaveForce();
    CPersonData* first = unit->GetFirstOfficer();
    // Only the first officer is looked at, so a ruler further down the list does not take the
    // building.
    const bool rulerArrives = IsValidData(first) && first->GetStatus() == kStatusRuler;
    // A ruler arriving from another realm takes the building for it, and
    // the units based there go with it.
    auto takeBuilding = [&]() {
        if (building == nullptr || !IsValidData(arrivingForce) || arrivingForce == force_ ||
            !rulerArrives) {
            return;
        }
        building->ChangeGarrisonForce(arrivingForce, true);
        // The based units are gathered into a list first. Each leaves its old force before it
        // joins the new one, so it is not counted in both.
        CKeldDataList based;
        building->CollectHomeUnits(based);
        for (CGameData* record : based) {
            auto* basedUnit = static_cast<CUnitData*>(record);
            basedUnit->LeaveForce();
            arrivingForce->AddUnit(basedUnit);
        }
    };

    if (party) {
        const COrderBase& order = unit->GetOrder();
        // The second id has two uses: for an item it names the record, for the other goods it
        // carries the amount.
        const int amount =
            static_cast<int>(static_cast<uint32_t>(order.GetSecondId()) & kGoodsValueMask);
        switch (order.GetGoodsKind()) {
            case kGoodsItem:
                // Without a valid ruler to receive it, the item is not handed over and no message
                // is shown.
                if (CItemData* item = order.GetSecondItem();
                    item != nullptr && IsValidData(ruler)) {
                    // With recalc on, TakeItem updates the abilities of both the ruler and whoever
                    // held the item before.
                    ruler->TakeItem(item, true);
                    if (tell) {
                        pair(WorldMessage(kItemDeliveredNarration, {first, item}),
                             WorldMessage(kItemDeliveredList, {first, item}));
                    }
                }
                break;
            case kGoodsFunds:
                if (IsValidData(force_)) {
                    // Goods are credited before takeBuilding runs, so they go to the force that
                    // held the place when the party arrived, even if its ruler then takes it over.
                    force_->AddFunds(amount);
                    if (tell) {
                        pair(WorldMessage(kFundsDeliveredNarration, {first}, {amount}),
                             WorldMessage(kFundsDeliveredList, {first}, {amount}));
                    }
                }
                break;
            case kGoodsFood:
                if (IsValidData(force_)) {
                    force_->AddFood(amount);
                    if (tell) {
                        pair(WorldMessage(kFoodDeliveredNarration, {first}, {amount}),
                             WorldMessage(kFoodDeliveredList, {first}, {amount}));
                    }
                }
                break;
            case kGoodsRelief:
                // Relief soldiers need a building; a unit in the field gets none.
                if (building != nullptr) {
                    building->AddGarrisonSoldiers(amount);
                    if (tell) {
                        pair(WorldMessage(kReliefDeliveredNarration, {first}, {amount}),
                             WorldMessage(kReliefDeliveredList, {first}, {amount}));
                    }
                }
                break;
            default:
                break;
        }
        // The building changes hands first, so the officers then join a garrison that already
        // belongs to their own realm.
        takeBuilding();
        TakeOverOfficers(*this, *unit);
    } else {
        unit->HideOnMap();
        // Has to come before the soldiers are added, while soldiers_ still holds only the
        // receiver's own men.
        MergeMorale(unit->GetMorale(), unit->GetSoldiers());
        // A garrison's men are added through the building, a field unit's directly, up to
        // kMaxUnitSoldiers.
        if (building != nullptr) {
            building->AddGarrisonSoldiers(unit->GetSoldiers());
            building->AddGarrisonReserveSoldiers(unit->GetReserveSoldiers());
        } else {
            AddSoldiers(unit->GetSoldiers(), kMaxUnitSoldiers);
            AddReserveSoldiers(unit->GetReserveSoldiers(), kMaxUnitSoldiers);
        }
        // Copied and cleared before they are added, as with the officers, so no captive is listed
        // in two units.
        const std::vector<CPersonData*> captives = unit->Captives();
        unit->Captives().clear();
        AddCaptives(captives);
        CancelUnitOrder(unit);
        CChiikiBuildingData* unitHome = unit->GetHome();
        // A transport that delivers to a place other than its home leaves its troops and captives
        // here, but its officers go on to their home. They do not join the garrison, and the
        // building does not change hands on this path.
        if (type == kCommandTransport && IsValidData(unitHome) && unitHome != building) {
            if (tell) {
                pair(WorldMessage(kTransportGoesOnNarration, {arrivingLeader, unitHome}),
                     WorldMessage(kTransportGoesOnList, {arrivingLeader, building}));
            }
            unit->ResolveMissionUnit(false, arrivingForce, unitHome);
        } else {
            takeBuilding();
            TakeOverOfficers(*this, *unit);
        }
    }
    // Taken before Clear, since the notice to the other map units needs the id of the unit that is
    // gone.
    const TypedId id = unit->GetTypedId();
    unit->LeaveForce();
    unit->Clear();

    NotifyOtherMapUnits(id, this, false);
    // The officers have joined by now, so the newcomers can be considered for leader.
    ChooseLeader(true);
    std::vector<CForceData*> forces{arrivingForce};
    // When both sides belong to the same force it is listed once, so it is not checked twice.
    if (receivingForce != arrivingForce) {
        forces.push_back(receivingForce);
    }
    for (CForceData* force : forces) {
        if (!IsValidData(force)) {
            continue;
        }
        force->CheckExtinction(false, nullptr, nullptr);
        // Asked again because the extinction check may have ended the force; a dead one needs no
        // new leader.
        if (IsValidData(force)) {
            force->ReplaceLeaderIfNeeded();
        }
    }
    return 1;
}
