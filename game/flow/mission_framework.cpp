/*
 * Carries a mission from the command to the party's return: it checks whether the mission may go
 * on, marks the officers as acted, forms a unit for them, moves it and sends it home. The mode
 * selects the checks: a new mission is tested against its leader's base, a staged one against the
 * order its unit carries. That stored order links the stages, as SendParty writes it and the daily
 * walk and travel checks read it back. FormMissionParty has to come before SendParty, because the
 * order needs a unit to hold it.
 */
#include <memory>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution_support.h"
#include "game/flow/missions.h"
#include "game/flow/sound_effects.h"
#include "game/flow/stratagems.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/geometry.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

// A mission leaves from a city, port, pass, camp, fort, arrow tower or
// fortress whose garrison is at ease.
constexpr int kLastMissionBaseClass = 6;
constexpr int kGarrisonAtEase = 1;

constexpr uint32_t kMissionAdviceSuccessMessage = 7219;
constexpr uint32_t kMissionAdviceFailureMessage = 7223;

constexpr int kMissionSound = 17;
constexpr int kStratagemSound = 16;
constexpr int kReliefSound = 19;
constexpr int kFirstStratagemCode = 25;
constexpr int kLastStratagemCode = 32;

// The sound a player hears when he gives the mission.
int SoundOfCode(int code) {
    if (code == kReliefCode) {
        return kReliefSound;
    }
    // Codes 25 to 32 inclusive share the stratagem sound, except the encourage code, which falls
    // through to the mission sound.
    if (code >= kFirstStratagemCode && code <= kLastStratagemCode && code != kEncourageCode) {
        return kStratagemSound;
    }
    return kMissionSound;
}

bool HasActed(const CPersonData* person) {
    return (person->GetFlags() & CPersonData::kFlagActed) != 0;
}

}  // namespace

// The base class is built first, so GetFirstOfficer can already be asked when leader_ is
// initialised.
CMissionProcess::CMissionProcess(CProcess* parent, int32_t code, const CKeldDataList& officers)
    : CSimpleCommandProcess(parent, code, officers, kCommandModeIssue),
      leader_(GetFirstOfficer()) {}

CMissionProcess::CMissionProcess(CProcess* parent, int32_t code, CUnitData* unit, int32_t mode)
    : CSimpleCommandProcess(parent, code, unit, mode), leader_(GetFirstOfficer()) {}

// The base checks and a valid, serving leader are needed in every mode; the switch then adds what
// the mode demands.
int CMissionProcess::IsAvailable() {
    if (CSimpleCommandProcess::IsAvailable() == 0) {
        return 0;
    }
    const CPersonData* leader = GetLeader();
    if (!IsValidData(leader) || !leader->IsServing()) {
        return 0;
    }
    switch (GetMode()) {
        case kCommandModeIssue: {
            const CChiikiBuildingData* home = leader->GetLocationHome();
            // The leader's place must belong to the force giving the command, not merely exist.
            if (!IsValidData(home) || !home->IsOwnedByForce(GetCommandForce())) {
                return 0;
            }
            const int buildingClass = home->GetBuildingClass();
            if (buildingClass < 0 || buildingClass > kLastMissionBaseClass ||
                !home->IsGarrisonInDisplayState(kGarrisonAtEase)) {
                return 0;
            }
            // The party needs a unit record: without a free one the mission
            // does not start, and nothing is taken or marked.
            return !HasActed(leader) && FindFreeUnitData() != nullptr ? 1 : 0;
        }
        case kCommandModeStaged: {
            const CUnitData* unit = GetActor();
            // A unit whose order has since changed to another kind no longer belongs to this
            // mission.
            return IsValidData(unit) && unit->GetOrderType() == GetCommandKind() ? 1 : 0;
        }
        default:
            return 1;
    }
}

// Touches only a party that has arrived; one still travelling keeps its order.
void CMissionProcess::OnRefused() {
    CUnitData* unit = GetActor();
    if (IsValidData(unit) && unit->GetDaysToArrival() <= 0) {
        // A party whose home was lost on the way (a move's or summon's
        // destination is its home) first takes another place of its force:
        // turned back to the lost one it would be refused there for ever.
        unit->RehomeUnit();
        unit->CheckOrderAgainst(kNoTypedId, false, nullptr);
    }
}

int CMissionProcess::CanExecute() {
    const CUnitData* unit = GetActor();
    return IsValidData(unit) && unit->GetDaysToArrival() <= 0 ? 1 : 0;
}

int CMissionProcess::Advise(int speak) {
    return AdviseWith(GetSuccessValue(), GetThresholdIfAvailable(), kMissionAdviceSuccessMessage,
                      kMissionAdviceFailureMessage, speak);
}

// The sound is for a player's force alone, but the officers are marked as acted whoever commands
// them.
void CMissionProcess::IssueCommon() {
    const CForceData* force = GetCommandForce();
    if (IsValidData(force) && force->IsPlayerControlled() != 0) {
        PlaySoundEffect(SoundOfCode(GetCommandKind()));
    }
    MarkPersonsActed(ExecutingOfficers());
}

// The free record is checked before anything else, so a null result means that no officer was
// marked and no speech shown. The unit itself is created last.
CUnitData* CMissionProcess::FormMissionParty(const WorldMessage& speech, bool spoken) {
    if (FindFreeUnitData() == nullptr) {
        return nullptr;
    }
    IssueCommon();
    if (spoken) {
        WorldMessages().ShowPersonMessage(speech, GetLeader(), kMessagePosition, 0, 1);
    }
    return CreateMissionUnit();
}

// Gives 0 to 99.
int CMissionProcess::DrawRoll(int key) {
    return rnd(100, RANDOM_KEYED, key);
}

void CMissionProcess::SendParty(CUnitData* unit, COrderBase& order,
                                const CMapObjectData* destination) {
    CChiikiBuildingData* home = unit->GetHome();
    unit->SetCurrentOrder(order);
    SetTravelDays(*this, unit, destination);
    // The party may have taken the garrison's leader along, so the place left behind chooses
    // again.
    if (IsValidData(home)) {
        home->Garrison().ChooseLeader(true);
    }
}

// The caller's order object is only a buffer, filled here from the unit. A successful read also
// proves the unit valid, so it is used below without another check.
void CMissionProcess::WalkOneDay(COrderBase& order) {
    if (!ReadStoredOrder(order)) {
        return;
    }
    CUnitData* unit = GetActor();
    CIntPoint target;
    order.GetTargetPoint(target);
    const CIntPoint centre = unit->CenterPoint();
    const int d = Distance(target, centre);
    // A party already at its target stays put, which also keeps the division by d below from
    // dividing by zero.
    if (d <= 0) {
        return;
    }
    const int s = unit->GetFormationValueE();
    if (s < d) {
        // Multiplying before dividing keeps the integer fraction: from x 10 to x 110 with s = 30
        // and d = 100, the step is 100 * 30 / 100 = 30, giving x 40. Dividing s by d first would
        // give 0.
        unit->SetCenter(CIntPoint(centre.x + (target.x - centre.x) * s / d,
                                  centre.y + (target.y - centre.y) * s / d));
    } else {
        // A day's reach that covers the rest of the way ends exactly on the target, never beyond
        // it.
        unit->SetCenter(target);
    }
}

void CMissionProcess::SendHome() {
    // An event run on arrival may have sent the party home already: it then
    // carries its recall, and a second return trip would start over.
    CUnitData* unit = GetActor();
    if (IsValidData(unit) && unit->GetOrderType() == GetCommandKind()) {
        unit->ResolveOfficersOnDefeat(nullptr);
    }
}

// One roll stands for the mission's outcome, the other for whether the strategist judges it
// rightly. Equal results advise success, so a failing mission misjudged is also recommended, while
// a promising one misjudged is advised against.
int CMissionProcess::AdviseWith(int value, int key, uint32_t successMessage,
                                uint32_t failureMessage, int speak) {
    const bool x = RollPercent(value, RANDOM_KEYED, key);
    const bool y = RollPercent(GetStrategistThreshold(), RANDOM_KEYED, key);
    const bool agree = x == y;
    if (speak != 0) {
        SpeakAsStrategist(agree ? successMessage : failureMessage);
    }
    return agree ? kAdviceSuccess : kAdviceFailure;
}

void CMissionProcess::SpeakAsStrategist(uint32_t message) {
    CPersonData* strategist = GetCommandStrategist();
    // Without a strategist nothing is said, but AdviseWith still returns its verdict.
    if (!IsValidData(strategist)) {
        return;
    }
    WorldMessages().ShowPersonMessage({message, {strategist, GetCommandForceLeader()}}, strategist,
                                      kMessagePosition, 0, 1);
}

// Records that are not valid persons are passed over, so an empty list gives true.
bool CMissionProcess::NoOfficerHasActed() const {
    for (CGameData* record : ExecutingOfficers()) {
        const auto* person = DowncastIfValid<CPersonData>(record);
        if (person != nullptr && HasActed(person)) {
            return false;
        }
    }
    return true;
}

// On false the order is left as it was, so callers must not use it.
bool CMissionProcess::ReadStoredOrder(COrderBase& order) const {
    const CUnitData* unit = GetActor();
    if (!IsValidData(unit)) {
        return false;
    }
    unit->GetCurrentOrder(order, true);
    return true;
}

int CTravelMissionProcess::IsAvailable() {
    if (CMissionProcess::IsAvailable() == 0) {
        return 0;
    }
    // A mission not yet under way has no stored order to test, so the checks above suffice.
    if (GetMode() != kCommandModeDaily && GetMode() != kCommandModeStaged) {
        return 1;
    }
    // A target that vanished or changed sides on the way ends the mission.
    const std::unique_ptr<COrderBase> order = NewOrder();
    // The order must be read before it is judged: NewOrder supplies only the object to fill, and a
    // failed read ends the test before IsFeasibleFor.
    return ReadStoredOrder(*order) && order->IsFeasibleFor(GetActor()) != 0 ? 1 : 0;
}

// The order object lives only for this call; the lasting copy stays with the unit.
void CTravelMissionProcess::ExecuteDaily() {
    const std::unique_ptr<COrderBase> order = NewOrder();
    WalkOneDay(*order);
}
