/*
 * Carries out two commands, pulling down a field structure and exiling persons from a realm. Each
 * is refused in IsAvailable when a target is invalid or unsuitable, and does its work in OnFinish.
 * There the news is told first and the records are changed afterwards, since the changes undo the
 * status and names that the news relies on. Both then tell other map units and repair what
 * depended on the target: bases, alliances and corps policies after a demolition, leaders and
 * commanders after an exile.
 */
#include "game/flow/demolish_exile.h"

#include <utility>
#include <vector>

#include "game/flow/flow_shared.h"
#include "game/world/alliance_endings.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/force_cleanup.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_searches.h"
#include "game/world/world_tables.h"

namespace {

constexpr uint32_t kDemolishSpeech = 5518;
constexpr uint32_t kDemolishedNews = 5521;
constexpr int kDemolishedNewsPosition = 26;
constexpr int kDemolishAllianceEndMessage = 7298;

// The narrator of a player's exile and what is said.
constexpr int kNarratorKey = 669;
constexpr uint32_t kExileServingNarration = 5685;
constexpr uint32_t kExileCaptivesNarration = 5686;
constexpr uint32_t kExiledServingWords = 5426;
constexpr uint32_t kExiledCaptiveWords = 5433;
constexpr uint32_t kExileNews = 5787;
constexpr uint32_t kCaptivesReturnedNews = 5788;
constexpr int kExileNewsPosition = 2;
// The loyalty toward the exiling realm a serving person leaves with; a
// captive gains a fifth of his honour.
constexpr int kExiledLoyalty = 45;
// A divisor, applied in whole numbers: an honour of 64 adds 12.
constexpr int kHonourShare = 5;

// The news of a list of exiled persons: the count (and the count less two,
// for the "and n others" of longer lists), the leading records and the
// first three persons, the first standing in for missing ones.
void TellExiled(uint32_t id, std::vector<const CGameData*> records, const CKeldDataList& persons) {
    // Needs a list that is not empty, which both callers ensure. For two persons A and B the
    // records end in A, B, A and the counts are 2 and 0.
    const int count = persons.GetCount();
    for (int i = 0; i < 3; ++i) {
        records.push_back(i < count ? persons.GetAtIndex(i) : persons.GetHead());
    }
    WorldMessages().ShowNarration({id, std::move(records), {count, count - 2}}, kExileNewsPosition,
                                  kDefaultStyle);
}

}  // namespace

// --- Demolish ----------------------------------------------------------------------------------

int CDemolishProcess::IsAvailable() {
    // The validity test comes before the structure is used, so an invalid one makes the command
    // unavailable without being read.
    return CDispatchCommandProcess::IsAvailable() != 0 && IsValidData(structure_) &&
                   structure_->IsFieldWork() &&
                   !structure_->IsGarrisonInState(kBlockedGarrisonState) &&
                   structure_->IsEngaged() == 0
               ? 1
               : 0;
}

void CDemolishProcess::OnFinish() {
    CChiikiBuildingData* structure = structure_;
    // Only a player's command has the officer speak; the news further down is sent for every
    // force.
    if (IsPlayerControlledForce(GetCommandForce())) {
        CPersonData* officer = GetFirstOfficer();
        Say(kDemolishSpeech, {officer, structure}, officer);
    }
    // The officers leave before the garrison is broken up and its captives are dealt with.
    structure->ReleaseGarrisonOfficers();
    CUnitData& garrison = structure->Garrison();
    if (CCityData* city = structure->GetCity(); IsValidData(city)) {
        // Soldiers and reserves both return to the city's pool for conscription. Without a valid
        // city they are credited nowhere.
        city->AddConscriptable(garrison.GetSoldiers());
        city->AddConscriptable(garrison.GetReserveSoldiers());
    }
    garrison.ResolveCaptivesOnDefeat(nullptr);

    // The news names the structure as it stood: it is told before the
    // structure is gone from the map, and it loses its type and name.
    WorldMessages().ShowNarration({kDemolishedNews, {structure, GetCommandTopForce()}},
                                  kDemolishedNewsPosition, kDefaultStyle);
    // Taken before the demolition, which strips the structure of its type; the calls below need
    // the identity it had.
    const TypedId id = structure->GetTypedId();
    structure->Demolish();
    // Runs once the structure is gone, so that units based there count as having lost their base.
    RehomeUnitsWithLostBase();

    EndAlliancesInvolving(id, kDemolishAllianceEndMessage);
    NotifyOtherMapUnits(id, nullptr, false);
    CKeldDataList buildings;
    buildings.AddTail(structure);
    ResetCorpsPoliciesOnBuildings(buildings, true);
}

// --- Exile ---------------------------------------------------------------------------------------

CTsuihouProcess::CTsuihouProcess(CProcess* parent, CPersonData* person,
                                 const CKeldDataList& persons)
    : CPersonnelCommandProcess(parent, kExileCode, person) {
    // The process keeps its own list, so sorting it in OnFinish leaves the caller's list as it
    // was.
    persons_.Copy(persons);
}

int CTsuihouProcess::IsAvailable() {
    if (IsPersonnelAvailable() == 0 || persons_.IsEmpty()) {
        return 0;
    }
    for (const CGameData* record : persons_) {
        const auto* person = DowncastIfValid<CPersonData>(record);
        // One ruler or one invalid record refuses the whole command; nobody is quietly dropped
        // from the list.
        if (person == nullptr || person->GetStatus() == kStatusRuler) {
            return 0;
        }
    }
    return 1;
}

// Must run before anyone is released, while captives still count as such. It takes the serving
// persons as read only, but may reorder the captives.
void CTsuihouProcess::Announce(const CPersonList& serving, CPersonList& captives) {
    CForceData* top = GetCommandTopForce();
    if (IsPlayerRealm(top)) {
        CPersonData* narrator = GetPersonByKey(kNarratorKey);
        if (!serving.IsEmpty()) {
            // Relies on OnFinish having sorted the persons by service loyalty, highest first.
            auto* first = DowncastIfValid<CPersonData>(persons_.GetHead());
            Say(kExileServingNarration, {narrator, first}, narrator);
            Say(kExiledServingWords, {first, GetCommandRuler()}, first);
        } else {
            // The captives were filtered out before that sort, so they need their own to put the
            // most loyal first.
            captives.SortByKey(&CPersonList::KeyServiceLoyalty, kSortDescending);
            auto* first = DowncastIfValid<CPersonData>(captives.GetHead());
            Say(kExileCaptivesNarration, {narrator, first}, narrator);
            Say(kExiledCaptiveWords, {first, GetCommandRuler()}, first);
        }
        TellExiled(kExileNews, {top}, persons_);
    }

    // Each other player's realm hears of its own people sent home.
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* realm = GetForceData(i);
        // The exiling realm is passed over because it has its own news above; subordinate forces
        // and realms not played by a person hear nothing.
        if (!IsValidData(realm) || !realm->IsTopForce() || realm == top ||
            realm->IsPlayerControlled() == 0) {
            continue;
        }
        CPersonList own;
        for (CGameData* record : captives) {
            const auto* captive = DowncastIfValid<CPersonData>(record);
            // Matched by the top force of the captive's home, so people of a subordinate force are
            // reported to the realm above it.
            if (captive != nullptr && captive->GetHomeTopForce() == realm) {
                own.AddTail(record);
            }
        }
        if (!own.IsEmpty()) {
            TellExiled(kCaptivesReturnedNews, {top, realm->GetRuler()}, own);
        }
    }
}

void CTsuihouProcess::OnFinish() {
    CPersonList serving;
    // Both lists are made before the loop below changes anyone's status.
    serving.FilterFrom(persons_, &CPersonList::IsServing, false);
    CPersonList captives;
    captives.FilterFrom(persons_, &CPersonList::IsCaptive, false);
    // Sorting before the announcement also decides which three persons the news names.
    persons_.SortByKey(&CPersonList::KeyServiceLoyalty, kSortDescending);
    Announce(serving, captives);

    CForceData* top = GetCommandTopForce();
    for (CGameData* record : persons_) {
        auto* person = DowncastIfValid<CPersonData>(record);
        if (person == nullptr) {
            continue;
        }
        if (person->GetStatus() == kStatusCaptive) {
            // Added to the loyalty already held toward the exiling realm, whereas a serving
            // person's is set outright.
            person->AddLoyaltyTo(person->GetHonour() / kHonourShare, top);
            CForceData* home = person->GetHomeForce();
            if (IsValidData(home)) {
                person->ReleaseCaptive(home);
            } else {
                // With no valid home force to return to, the captive becomes a free person
                // instead.
                person->BecomeFree(nullptr, true);
            }
        } else if (person->IsServing()) {
            // Remembered before the person becomes free, because the check below concerns the
            // force just left.
            CForceData* former = person->GetForce();
            person->SetLoyaltyTo(kExiledLoyalty, top);
            person->BecomeFree(nullptr, true);
            if (IsValidData(former)) {
                // Made after each departure, since losing this person may be what ends the force.
                former->CheckExtinction(false, nullptr, nullptr);
            }
        }
        NotifyOtherMapUnits(person->GetTypedId(), nullptr, false);
    }
    // Done once after the loop, so that nobody about to be exiled can be picked as a replacement.
    ReplaceLeadersOfAllForces();
    ReselectCommandersOfAllUnits(true);
}
