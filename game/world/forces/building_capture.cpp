// A regional building falls: the realm whose units storm it takes it (or a
// destroyed field work goes), the captor takes stores, troops, officers and
// captives, and every table that depends on ownership looks again. Also the
// way a unit enters a building.

#include <algorithm>

#include "game/world/forces/alliance_endings.h"
#include "game/world/forces/force_cleanup.h"
#include "game/world/forces/force_handover.h"
#include "game/world/forces/order_release.h"
#include "game/world/lists/game_data_around.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/unit_square_mapping.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kPlayerDestroysWorkText = 9643;
constexpr uint32_t kPlayersWorkDestroyedText = 9644;
constexpr uint32_t kWorkDestroyedText = 9645;
constexpr uint32_t kPlayerLosesText = 9822;
constexpr uint32_t kPlayerLosesNarration = 7295;
constexpr uint32_t kPlayerLosesToOtherText = 9823;
constexpr uint32_t kPlayerLosesToOtherNarration = 7296;
constexpr uint32_t kPlayerTakesText = 9824;
constexpr uint32_t kPlayerTakesNarration = 7293;
constexpr uint32_t kPlayerTakesForOtherText = 9825;
constexpr uint32_t kPlayerTakesForOtherNarration = 7294;
constexpr uint32_t kBuildingFallsText = 9849;
constexpr uint32_t kPlayerLosesTroopsText = 9817;
constexpr uint32_t kPlayerTakesTroopsText = 9752;
constexpr uint32_t kVictorElatedText = 9760;
constexpr uint32_t kHiddenCaptorText = 9750;
// The closing message of alliances over the building: destroyed, taken.
constexpr int kDestroyedClosing = 7298;
constexpr int kTakenClosing = 7299;
constexpr int kFallStillCity = 24;
constexpr int kFallStillOther = 25;
constexpr int kTakenStillCity = 23;
constexpr int kPassClass = 2;
constexpr int kSiegeCategory = 5;
constexpr int kSiegeExperience = 3;
constexpr int kLeadership = 0;
constexpr int kVictoryMorale = 10;
// Game flag word B: a player's unit retreated into a building.
constexpr uint16_t kPlayerRetreatedIn = 0x800;

bool IsPlayers(const CForceData* force) {
    return IsValidData(force) && force->IsPlayerForce() != 0;
}

bool HidesInfo(const CForceData* force) {
    return IsValidData(force) && force->IsInfoHidden() != 0;
}

// Adds a line to the map's message list only, without a window. The square and the object go with
// the entry, and Fall passes the force concerned as the object.
void Log(const WorldMessage& text, CGameData* square, CGameData* object) {
    WorldMessages().QueueMapMessageInListMode(text, kNewsEntry, square, object);
}

// A negative still number means narration without a picture. Fall uses -1 for the follow-up texts
// that name a second force.
void Narrate(int still, const WorldMessage& text) {
    if (still < 0) {
        WorldMessages().ShowNarration(text, kMessagePosition, kDefaultStyle);
    } else {
        WorldMessages().ShowStillNarrationEventStill(still, text, kMessagePosition, kDefaultStyle);
    }
}

}  // namespace

// Garrison officers normally go through the garrison's own defeat handling with the victor. In a
// city-kind building whose top force hides its info they die quietly instead, and the victor plays
// no part. The choice depends on the present top force, so Fall calls this before
// ChangeGarrisonForce.
void CChiikiBuildingData::DisposeGarrisonOfficers(CUnitData* victor) {
    if (!HidesInfo(GetTopForce()) || !IsCityKind()) {
        garrison_.ResolveOfficersOnDefeat(victor);
        return;
    }
    std::vector<CPersonData*>& officers = garrison_.Officers();
    while (!officers.empty()) {
        CPersonData* officer = officers.back();
        // Each officer leaves the list before he dies, so the loop shrinks the list itself and
        // ends whatever DieQuietly does to the garrison.
        officers.pop_back();
        if (officer == nullptr) {
            continue;
        }
        officer->DieQuietly();
    }
}

// Returns 0 without touching anything when the unit is invalid or this class of building holds no
// garrison. Otherwise the result is whatever the garrison reports.
int CChiikiBuildingData::TakeInUnit(CUnitData* unit, bool announce) {
    if (!IsValidData(unit) || !IsGarrisonedClass()) {
        return 0;
    }
    // The order is read before the garrison takes the unit in. The flag is set only for a player's
    // unit under a retreat order without the mission flag, and it stays set even if the garrison
    // then returns 0.
    if ((unit->GetFlags() & CUnitData::kFlagMission) == 0 &&
        unit->GetOrderType() == CUnitData::kCommandRetreat && unit->IsPlayerControlled() != 0) {
        CGameState& state = GetGameState();
        state.flagWordB = static_cast<uint16_t>(state.flagWordB | kPlayerRetreatedIn);
    }
    return garrison_.TakeInArrivingUnit(unit, announce);
}

// Returns 0 while the building holds out and 1 once it has fallen; without a valid attacker the
// result is that of DisbandGarrison. The work runs in a fixed order: note the old owner, choose
// the captor, tell the player, move stores and troops, settle officers and captives, hand over or
// demolish, then refresh whatever depends on ownership.
int CChiikiBuildingData::Fall(CUnitData* attacker, bool forced) {
    if (GetTypeIndex() < 0) {
        return 0;
    }
    if (!IsValidData(attacker)) {
        return DisbandGarrison(forced);
    }
    const int d = GetDurability();
    // An unforced fall needs just one of durability, soldiers or morale to be used up. With
    // durability 300, 500 soldiers and morale 0 the building falls; with morale 1 it holds.
    if (!forced && d > 0 && garrison_.GetSoldiers() > 0 && garrison_.GetMorale() > 0) {
        return 0;
    }
    // Only a field work at zero durability is destroyed. A field work that falls because its
    // soldiers or morale ran out is captured like any other building.
    const bool destroyed = IsFieldWork() && d <= 0;
    if (destroyed) {
        HideOnMap();
    }
    // These values are taken now because the later steps change the owner and may demolish the
    // building. The messages, the extinction check and the refresh calls at the end all need the
    // state from before the fall.
    const bool rocks = CanDropRocks();
    CCityData* city = dynamic_cast<CCityData*>(this);
    CForceData* top = GetTopForce();
    CForceData* owner = GetForce();
    CGameData* square = GetSquare();
    const bool playerLoses = IsPlayers(top);
    CForceData* attackerForce = attacker->GetForce();
    CPersonData* attackerLeader = attacker->GetLeader();
    const TypedId id = GetTypedId();

    CKeldDataList attackers;
    // The list is passed in empty and comes back with the captor's units, which later receive the
    // troops or move in. If no force is chosen, the attacker's own force takes the building and
    // the attacker is the only unit listed. The captor stays null when that force is invalid as
    // well, so later uses test for it.
    CForceData* captor = ChooseCapturingForce(attackers, this, attackerForce);
    if (captor == nullptr) {
        captor = IsValidData(attackerForce) ? attackerForce : nullptr;
        attackers.RemoveAll();
        attackers.AddTail(attacker);
    }
    ClearOrderAmountsOn(this);

    bool paused = false;
    if (destroyed) {
        // The attacker's side is tested first: a player who destroys a player's work gets the text
        // for destroying it, not the one for losing it.
        const uint32_t text = IsPlayers(attackerForce) ? kPlayerDestroysWorkText
                              : playerLoses            ? kPlayersWorkDestroyedText
                                                       : kWorkDestroyedText;
        const WorldMessage message(text, {this, attackerLeader});
        WorldMessages().ShowNarrationOrQueue(message, message, kNewsEntry, square, top,
                                             kMessagePosition, kDefaultStyle);
    } else if (playerLoses || IsPlayers(attackerForce) || IsPlayers(captor)) {
        // True when the attacking force and the captor serve different rulers, so that a second
        // text can name the attacker beside the captor.
        const bool byOther = captor != nullptr && !captor->HasSameRuler(attackerForce);
        // When both the old owner and the captor are the player's, the event is told as a capture,
        // not as a loss.
        const bool loses = playerLoses && !IsPlayers(captor);
        if (city != nullptr) {
            WorldMessages().PauseMapSounds();
            paused = true;
        }
        if (loses) {
            const int cls = GetBuildingClass();
            // Class 0, passes and fortresses share still 24; the remaining classes use 25.
            const int still = cls == 0 || cls == kPassClass || cls == kFortressBuildingClass
                                  ? kFallStillCity
                                  : kFallStillOther;
            Log(WorldMessage(kPlayerLosesText, {this, captor}), square, top);
            Narrate(still, WorldMessage(kPlayerLosesNarration, {this, captor}));
            if (byOther) {
                Log(WorldMessage(kPlayerLosesToOtherText, {this, captor, attackerForce}), square,
                    top);
                Narrate(-1,
                        WorldMessage(kPlayerLosesToOtherNarration, {this, captor, attackerForce}));
            }
        } else {
            // The picture is shown only for a city taken from a valid force. An ownerless city or
            // another kind of building gets plain narration.
            const int still = city != nullptr && IsValidData(top) ? kTakenStillCity : -1;
            Log(WorldMessage(kPlayerTakesText, {this, captor}), square, captor);
            Narrate(still, WorldMessage(kPlayerTakesNarration, {this, captor}));
            if (byOther) {
                Log(WorldMessage(kPlayerTakesForOtherText, {this, captor, attackerForce}), square,
                    captor);
                Narrate(-1,
                        WorldMessage(kPlayerTakesForOtherNarration, {this, captor, attackerForce}));
            }
        }
    } else if (IsValidData(top)) {
        Log(WorldMessage(kBuildingFallsText, {this, captor}), square, top);
    }

    // Taking a building that belonged to no force earns no leadership try and no siege experience,
    // and no stores are seized. The stores are taken here, while the garrison has not yet been
    // reset or changed hands.
    if (IsValidData(owner)) {
        if (IsValidData(attackerLeader)) {
            attackerLeader->TryRaiseAbility(kLeadership, false);
        }
        attacker->AddOfficersCategoryExp(kSiegeCategory, kSiegeExperience);
        SeizeForceStores(&garrison_, attackerForce, true, square);
    }

    // When the building is destroyed or the captor hides its info, no unit moves in, so the
    // garrison's soldiers and reserves go to one attacker picked at random.
    if ((destroyed || HidesInfo(captor)) && attackers.GetCount() > 0) {
        auto* taker = static_cast<CUnitData*>(attackers.GetRandom());
        const int before = taker->GetReserveSoldiers();
        const int troops = garrison_.GetSoldiers() + garrison_.GetReserveSoldiers();
        // The limit can leave no room for more troops, so the transfer is reported only if the
        // reserve really grew. A taker that was already full produces no line.
        if (taker->AddReserveSoldiers(troops, kMaxUnitSoldiers) > before) {
            if (playerLoses) {
                Log(WorldMessage(kPlayerLosesTroopsText, {this, taker}), top->GetRulerHomeSquare(),
                    top);
            } else if (IsPlayers(captor)) {
                Log(WorldMessage(kPlayerTakesTroopsText, {this, taker}),
                    captor->GetRulerHomeSquare(), captor);
            }
        }
    }

    if (city != nullptr) {
        city->RemoveFromOwner();
    }
    DisposeGarrisonOfficers(attacker);
    garrison_.ResolveCaptivesOnDefeat(attacker);
    attacker->AddMorale(kVictoryMorale);
    if (attacker->IsPlayerControlled() != 0) {
        const WorldMessage text(kVictorElatedText, {attacker});
        WorldMessages().ShowNarrationOrQueue(text, text, kNewsEntry, attacker->GetSquare(),
                                             attacker->GetTopForce(), kMessagePosition,
                                             kDefaultStyle);
    }

    // The garrison belongs to the building and outlasts the change of owner, so its state, order
    // and second order target are cleared before anyone else gets it.
    garrison_.SetState(kUnitNormal);
    CancelUnitOrder(&garrison_);
    garrison_.SetOrderSecondId(kNoTypedId);

    int closing = kTakenClosing;
    if (destroyed) {
        closing = kDestroyedClosing;
        ChangeGarrisonForce(nullptr, true);
        Demolish();
        // The answer was saved before Demolish. Only a work that could drop rocks makes the square
        // lists be rebuilt and the cached nodes be released.
        if (rocks) {
            RebuildAllBuildingSquareLists();
            FreeUnitSquareNodeCache();
        }
    } else {
        // A captured building keeps at least a quarter of its maximum durability. With a maximum
        // of 2000, durability 0 becomes 500, while 800 stays 800.
        SetDurability(std::max(d, GetMaxDurability() / 4));
        if (captor != nullptr && !HidesInfo(captor)) {
            // Ownership changes before the units enter, so they move into a building that is
            // already their captor's.
            ChangeGarrisonForce(captor, true);
            if (IsGarrisonedClass()) {
                for (CGameData* record : attackers) {
                    TakeInUnit(static_cast<CUnitData*>(record), true);
                }
            }
        } else {
            // With no captor, or one that hides its info, the building ends up without a force and
            // its garrison is reset. Such a captor also drops its attack orders on the building,
            // which would otherwise still name a place that has already fallen.
            if (captor != nullptr) {
                CancelAttackOrdersOn(captor, id);
                CChiikiBuildingData* captorHome = captor->GetRulerHome();
                if (playerLoses && IsValidData(captorHome)) {
                    Log(WorldMessage(kHiddenCaptorText, {captor, captorHome}),
                        captorHome->GetSquare(), top);
                }
            }
            ChangeGarrisonForce(nullptr, true);
            ResetGarrison();
        }
    }

    if (!HidesInfo(attackerForce)) {
        InvalidateForceAdjacency(attackerForce);
    }
    InvalidateForceAdjacency(owner);
    // From here on the dependent tables are brought up to date, after the new ownership is in
    // place. The saved id is used, so these calls need nothing from a building that may have been
    // demolished.
    ResetCorpsPoliciesOnTarget(id, true);
    // The old top force is checked only now that the building is no longer counted as its own,
    // since this loss may have been its last.
    if (IsValidData(top)) {
        top->CheckExtinction(false, captor, this);
    }
    ReplaceLeadersOfAllForces();
    ReselectCommandersOfAllUnits(true);
    RehomeUnitsWithLostBase();
    NotifyOtherMapUnits(id, nullptr, false);
    if (IsValidData(owner) && owner->GetAllianceTarget() == id) {
        owner->FulfilAlliance(owner->GetAlly());
    }
    // The closing message chosen above tells alliances aimed at this building whether it was
    // destroyed (7298) or taken (7299).
    EndAlliancesInvolving(id, closing);
    // GetForce() now gives the new owner, unlike the saved owner. A city left without a force
    // skips this step.
    if (city != nullptr && !destroyed && IsValidData(GetForce())) {
        KeyPersonsCityTaken(GetForce(), city);
    }
    // Balances the pause made for a city's capture messages. There is no return between the two,
    // so the sounds come back on every path.
    if (paused) {
        WorldMessages().ResumeMapSounds();
    }
    return 1;
}
