/*
 * Decides whether four officer commands can be given and starts them: delegation, noble ranks,
 * summon and move. IsAvailable of an entry gathers the candidates into its member lists and
 * returns 0 as soon as something needed is lacking. MakeProcess hands those lists to the order
 * dialog and turns the dialog's results into a process. IsAvailable therefore has to have returned
 * 1 before MakeProcess is called.
 */
#include "commands/officer_mission_entries.h"

#include "commands/order_idou_dlg.h"
#include "commands/order_inin_dlg.h"
#include "commands/order_shakui_dlg.h"
#include "commands/order_yobiyose_dlg.h"
#include "game/flow/missions.h"
#include "game/flow/personnel_commands.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/shakui_data.h"
#include "game/world/unit_data.h"

namespace {

// Message numbers for SetRefusalReason. The ones ending in Ready go through the same call just
// before IsAvailable returns 1, so a reason being set does not mean the command was refused.
constexpr int32_t kNoOtherCity = 5833;
constexpr int32_t kDelegationReady = 5834;
constexpr int32_t kNoDelegableOfficer = 5898;

constexpr int32_t kNoServingPerson = 5899;
constexpr int32_t kEveryoneAway = 5924;
constexpr int32_t kNobleRanksReady = 5832;
constexpr int32_t kTooFewRanks = 6034;

constexpr int32_t kNoSourcePlace = 5989;
constexpr int32_t kNoPlaceAtRest = 5990;
constexpr int32_t kNobodyToSummon = 5992;
constexpr int32_t kSummonReady = 5994;

constexpr int32_t kOfficerMissionNoDestination = 5993;
constexpr int32_t kMoveReady = 5995;

// Changing noble ranks means moving a rank from one holder to another.
constexpr int kLeastRanks = 2;

// Status bits 2 and 3: strategists and officers answer a summons.
constexpr uint32_t kSummonableStatuses = 12;

int IsSummonable(ListContext* context) {
    const auto* person = DowncastIfValid<CPersonData>(context->item);
    // The mask 12 is 4 + 8, bits 2 and 3, so a person with another status is dropped, as is an
    // invalid record.
    return person != nullptr && person->TestStatusMask(kSummonableStatuses, 1) ? 1 : 0;
}

// The force's places the home's officers may reach: under the whole realm
// when the home is led by the ruler, else the force's own; standing
// garrison places only, the home left out.
void SelectSourcePlaces(CChiikiBuildingList& places, CForceData* force, CChiikiBuildingData* home) {
    // The home is used without a check here, so callers test it with IsValidData first. An invalid
    // leader counts as not being the ruler, which gives the narrower choice of the force's own
    // places.
    const CPersonData* leader = home->GetForceLeader();
    const bool underRuler = IsValidData(leader) && leader->GetStatus() == kStatusRuler;
    CChiikiBuildingList all;
    all.SelectFromTableAbout(
        underRuler ? &CChiikiBuildingList::IsOfForceRuler : &CChiikiBuildingList::IsOwnedByForce,
        force, false);
    places.FilterFrom(all, &CChiikiBuildingList::IsStandingGarrisonClass, false);
    // With the home taken out, a count of 0 means there is no other place, which both callers
    // treat as a refusal. Summon uses the result as sources, move as destinations.
    places.Remove(home);
}

}  // namespace

// --- Delegation ---------------------------------------------------------------------------

CIninEntry::CIninEntry(CCommandPhase* phase, CForceData* actor)
    : CCommandEntry(phase, kDelegationCode, actor) {}

int CIninEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0) {
        return 0;
    }
    CForceData* force = GetActorForce();
    const CPersonData* ruler = force->GetRuler();
    // The ruler's home may be missing or may be something other than a city. The cast gives null
    // in both cases, and the code below tells them apart by testing rulerHome as well.
    CChiikiBuildingData* rulerHome = IsValidData(ruler) ? ruler->GetLocationHome() : nullptr;
    CCityData* rulerCity = dynamic_cast<CCityData*>(rulerHome);

    cities_.SelectFromTableAbout(&CCityList::IsOfForceRuler, force, false);
    if (rulerCity != nullptr) {
        // The ruler's own city cannot be delegated. With three cities in the realm, one of them
        // his home, two remain; if his home is the single one, the command is refused.
        cities_.Remove(rulerCity);
    }
    if (cities_.GetCount() <= 0) {
        SetRefusalReason(kNoOtherCity);
        return 0;
    }

    // The other forces under the same ruler. This list may be empty without refusing the command,
    // as may the target lists gathered further down.
    corps_.SelectFromTableAbout(&CForceList::HasSameRulerAs, force, false);
    corps_.Remove(force);

    // The officers beside the ruler stay with him.
    CPersonList serving;
    ListContext all;
    serving.SelectServingPersonsOf(force, nullptr, all, false);
    // Works on a copy, because the filters below still read the full serving list while officers
    // are taken out of officers_.
    officers_.Copy(serving);
    if (rulerCity != nullptr) {
        CPersonList besideRuler;
        besideRuler.FilterFromAbout(serving, &CPersonList::IsServingInCity, rulerCity, false);
        officers_.RemoveEach(besideRuler);
    } else if (rulerHome != nullptr) {
        // A ruler based outside a city needs the other test, by building instead of by city. If he
        // has no home at all, nobody is taken out.
        CPersonList besideRuler;
        besideRuler.FilterFromAbout(serving, &CPersonList::IsBasedAt, rulerHome, false);
        officers_.RemoveEach(besideRuler);
    }
    if (officers_.GetCount() <= 0) {
        SetRefusalReason(kNoDelegableOfficer);
        return 0;
    }

    targetForces_.SelectFromTableAbout(&CForceList::IsDelegationTargetForce, force, false);
    targetBuildings_.SelectFromTableAbout(&CChiikiBuildingList::IsDelegationTargetBuilding, force,
                                          false);
    SetRefusalReason(kDelegationReady);
    return 1;
}

CProcess* CIninEntry::MakeProcess() {
    // The dialog lives on the stack and is gone when this method returns, so the process must not
    // keep references into it. The same holds for the other MakeProcess methods here.
    COrderIninDlg dialog(corps_, cities_, officers_, targetForces_, targetBuildings_);
    return RunOrderDialog(dialog, [this](COrderIninDlg& chosen) -> CProcess* {
        return new CIninProcess(this, GetActorLeader(), chosen.GetOrder());
    });
}

// --- Noble ranks --------------------------------------------------------------------------

CShakuiEntry::CShakuiEntry(CCommandPhase* phase, CForceData* actor)
    : CCommandEntry(phase, kNobleRankCode, actor) {}

int CShakuiEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0) {
        return 0;
    }
    CForceData* force = GetActorForce();
    CPersonList serving;
    ListContext all;
    // The two tests are separate so that the player is told whether the force has nobody serving
    // or has people who are all away.
    if (serving.SelectServingPersonsOf(force, nullptr, all, false) <= 0) {
        SetRefusalReason(kNoServingPerson);
        return 0;
    }
    if (officers_.FilterFrom(serving, &CPersonList::IsNotAway, false) <= 0) {
        SetRefusalReason(kEveryoneAway);
        return 0;
    }
    // A rank held by someone the dialog does not show cannot be moved.
    CShakuiList offered;
    ListContext any;
    offered.SelectForForceLevel(force, nullptr, any, false);
    // AddTail appends, so without this a second call would list the ranks twice.
    ranks_.RemoveAll();
    for (CGameData* record : offered) {
        const CPersonData* holder = static_cast<CShakuiData*>(record)->FindHolderInForce(force);
        // A rank without a holder in the force is kept too, as it can be given out. If three ranks
        // are offered and the holder of one is away, two remain and the command is still possible;
        // with two such holders away it is refused.
        if (holder == nullptr || officers_.Contains(holder) != 0) {
            ranks_.AddTail(record);
        }
    }
    if (ranks_.GetCount() < kLeastRanks) {
        SetRefusalReason(kTooFewRanks);
        return 0;
    }
    SetRefusalReason(kNobleRanksReady);
    return 1;
}

CProcess* CShakuiEntry::MakeProcess() {
    COrderShakuiDlg dialog(officers_, ranks_);
    return RunOrderDialog(dialog, [this](COrderShakuiDlg& chosen) -> CProcess* {
        return new CShakuiProcess(this, GetActorLeader(), chosen.GetResultList());
    });
}

// --- Summon -------------------------------------------------------------------------------

CYobiyoseEntry::CYobiyoseEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CCommandEntry(phase, kSummonCode, actor), home_(home) {}

int CYobiyoseEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0 || !IsValidData(home_)) {
        return 0;
    }
    CForceData* force = GetActorForce();
    CChiikiBuildingList sources;
    SelectSourcePlaces(sources, force, home_);
    if (sources.GetCount() <= 0) {
        SetRefusalReason(kNoSourcePlace);
        return 0;
    }
    // Narrowed in a second step so that having no other place and having none with an idle
    // garrison give different messages.
    CChiikiBuildingList atRest;
    if (atRest.FilterFrom(sources, &CChiikiBuildingList::IsGarrisonIdle, false) <= 0) {
        SetRefusalReason(kNoPlaceAtRest);
        return 0;
    }
    CPersonList idle;
    // Gathers the people of all resting places into one list, which is then filtered by status
    // once.
    for (CGameData* record : atRest) {
        static_cast<const CChiikiBuildingData*>(record)->CollectGarrisonPersonsIf(
            idle, &CPersonList::IsFlag12Clear, true);
    }
    officers_.FilterFrom(idle, &IsSummonable, false);

    // The force's leader comes too when he rests in a garrison elsewhere.
    CPersonData* leader = GetActorLeader();
    // The leader is added directly, without passing IsSummonable or the idle filter, so his unit's
    // state and his own acted flag are tested here one by one. A leader already based at the home
    // is left out, having nowhere to be summoned to. He goes to the head of the list, before the
    // other officers.
    if (IsValidData(leader)) {
        const CUnitData* unit = leader->GetLocation();
        if (IsValidData(unit) && unit->IsGarrison() && leader->GetLocationHome() != home_ &&
            unit->GetState() == kUnitNormal && unit->IsEngaged() == 0 &&
            (leader->GetFlags() & CPersonData::kFlagActed) == 0) {
            officers_.AddHead(leader);
        }
    }
    if (officers_.GetCount() <= 0) {
        SetRefusalReason(kNobodyToSummon);
        return 0;
    }
    SetRefusalReason(kSummonReady);
    return 1;
}

CProcess* CYobiyoseEntry::MakeProcess() {
    COrderYobiyoseDlg dialog(officers_, home_);
    return RunOrderDialog(dialog, [this](COrderYobiyoseDlg& chosen) -> CProcess* {
        // The destination is fixed as the home, so the dialog supplies just the list of people.
        return new CYobiyoseProcess(this, chosen.GetResultList(), home_);
    });
}

// --- Move ---------------------------------------------------------------------------------

CIdouEntry::CIdouEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home)
    : CCommandEntry(phase, kMoveCode, actor), home_(home) {}

int CIdouEntry::IsAvailable() {
    if (CCommandEntry::IsAvailable() == 0 || !IsValidData(home_)) {
        return 0;
    }
    // The garrison's condition is tested before any list is built; a confused garrison already
    // ends the check, and the engagement test is then not run.
    if (!CheckGarrisonNotConfused(home_) || !CheckGarrisonNotEngaged(home_)) {
        return 0;
    }
    SelectSourcePlaces(destinations_, GetActorForce(), home_);
    if (destinations_.GetCount() <= 0) {
        SetRefusalReason(kOfficerMissionNoDestination);
        return 0;
    }
    // Officers come from the home's own garrison, the reverse of summon, which collects them from
    // the other places.
    if (!CollectIdleGarrisonOfficers(home_, officers_)) {
        return 0;
    }
    SetRefusalReason(kMoveReady);
    return 1;
}

CProcess* CIdouEntry::MakeProcess() {
    COrderIdouDlg dialog(destinations_, officers_);
    return RunOrderDialog(dialog, [this](COrderIdouDlg& chosen) -> CProcess* {
        // Here the destination is a result of the dialog, chosen from destinations_, so it is read
        // together with the officers.
        return new CIdouProcess(this, chosen.GetResultList(), chosen.GetResultDestination());
    });
}
