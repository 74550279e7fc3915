// What becomes of a beaten unit's persons: its officers are captured by the
// victor or escape home as a party, and its captives go back to their own
// side, rejoin a garrison their ruler retook, or go free.

#include <algorithm>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kCapturedSpoken = 7103;
constexpr uint32_t kCapturedPair = 10839;
constexpr uint32_t kCapturedByPlayerText = 9751;
constexpr uint32_t kCapturedText = 9815;
constexpr uint32_t kEscapedText = 9797;
// Persons a summary line names; the others are counted.
constexpr size_t kNamedInSummary = 3;

bool IsPlayersForce(const CForceData* force) {
    return IsValidData(force) && force->IsPlayerForce() != 0;
}

bool HidesInfo(const CForceData* force) {
    return IsValidData(force) && force->IsInfoHidden() != 0;
}

// The force, the first person and the object, then the second and third
// person (the first again where missing); the numbers are how many there
// are and how many of them go unnamed.
WorldMessage Summary(uint32_t id, const CGameData* force, const std::vector<CPersonData*>& persons,
                     const CGameData* object) {
    std::vector<const CGameData*> records{force, persons[0], object};
    for (size_t i = 1; i < kNamedInSummary; ++i) {
        records.push_back(i < persons.size() ? persons[i] : persons[0]);
    }
    const int count = static_cast<int>(persons.size());
    return WorldMessage(id, records,
                        {count, std::max(0, count - static_cast<int>(kNamedInSummary))});
}

CKeldDataList ListOf(const std::vector<CPersonData*>& persons) {
    CKeldDataList list;
    for (CPersonData* person : persons) {
        list.AddTail(person);
    }
    return list;
}

}  // namespace

void CUnitData::ResolveOfficersOnDefeat(CUnitData* victor) {
    if (officers_.empty()) {
        return;
    }
    if ((flags_ & kFlagMission) != 0) {
        ResolveMissionUnit(false, nullptr, nullptr);
        return;
    }
    if (!IsValidData(victor)) {
        victor = nullptr;
    }
    CForceData* top = GetTopForce();
    CForceData* victorTop = victor != nullptr ? victor->GetTopForce() : nullptr;
    const bool playerInvolved = IsPlayersForce(top) || IsPlayersForce(victorTop);
    const int attackers = victor != nullptr ? CountAttackersAround(victorTop) : 1;
    const bool escapeAll = HidesInfo(top) || HidesInfo(victorTop) || victor == nullptr ||
                           (victor->IsGarrison() && victor->Officers().empty());
    const bool canFlee = IsValidData(top) && top->NearestRulerPlace(this, nullptr, true) != nullptr;
    CPersonData* victorRuler = victorTop != nullptr ? victorTop->GetRuler() : nullptr;

    std::vector<CPersonData*> captured;
    std::vector<CPersonData*> escaped;
    while (!officers_.empty()) {
        CPersonData* officer = officers_.back();
        officers_.pop_back();
        const bool escapes =
            escapeAll || (canFlee && kakuritsu(officer->CaptureChance(attackers, victor),
                                               RANDOM_GLOBAL, 1) == 0);
        if (escapes) {
            escaped.push_back(officer);
            continue;
        }
        if (playerInvolved) {
            const WorldMessage text(kCapturedSpoken, {officer, victorRuler});
            WorldMessages().ShowPersonMessage(text, officer, kMessagePosition, 0, 1);
            WorldMessages().QueueMapPairMessage(WorldMessage(kCapturedPair, {officer, victorRuler}),
                                                officer, this, GetForceByte(), 0);
        }
        officer->Capture(victor, false);
        captured.push_back(officer);
    }

    if (victor != nullptr && playerInvolved && !captured.empty()) {
        const bool playerWon = IsPlayersForce(victorTop);
        const WorldMessage text = playerWon ? Summary(kCapturedByPlayerText, top, captured, victor)
                                            : Summary(kCapturedText, victorTop, captured, victor);
        WorldMessages().QueueMapMessageInListMode(text, kNewsEntry, victor->GetSquare(), victorTop);
    }
    if (victor != nullptr && IsPlayersForce(top) && !escaped.empty()) {
        WorldMessages().QueueMapMessageInListMode(Summary(kEscapedText, top, escaped, this),
                                                  kNewsEntry, GetSquare(), top);
    }
    if (!captured.empty()) {
        NotifyMapUnitsAboutList(ListOf(captured), nullptr);
    }
    officers_.assign(escaped.rbegin(), escaped.rend());
    ResolveMissionUnit(false, nullptr, nullptr);
}

void CUnitData::ResolveCaptivesOnDefeat(CUnitData* victor) {
    if (!IsValidData(victor)) {
        victor = nullptr;
    }
    const std::vector<CPersonData*> former = captives_;
    CChiikiBuildingData* standing = GetCurrentBuilding();
    std::vector<CPersonData*> stranded;
    while (!captives_.empty()) {
        CPersonData* captive = captives_.front();
        captives_.erase(captives_.begin());
        CForceData* home = captive->GetHomeForce();
        if (!IsValidData(home)) {
            captive->SetReleasePlace(standing);
            if (captive->BecomeFree(nullptr, false) == 0) {
                // No place to go free at: he stays a captive here rather
                // than being lost from every list.
                stranded.push_back(captive);
            }
            continue;
        }
        if (IsGarrison() && victor != nullptr && IsValidData(victor->GetTopForce()) &&
            victor->GetTopForce()->IsRulerOf(home) && IsValidData(home_) &&
            home_->GetDurability() > 0 &&
            (!captive->IsCapturedRuler() || victor->GetForce() == home)) {
            captive->RestoreAfterCaptivity();
            AddOfficer(captive, false);
            captive->SetHomeForce(nullptr);
            continue;
        }
        CChiikiBuildingData* destination =
            home->NearestOwnPlace(this, IsGarrison() ? this : nullptr);
        std::vector<CPersonData*> group;
        auto settle = [&](CPersonData* person) {
            if (destination != nullptr) {
                person->RestoreAfterCaptivity();
                group.push_back(person);
            } else {
                person->GoFreeNear(standing);
                // Held in the open, or nowhere near to go free at: he stays
                // a captive here rather than being lost from every list.
                if (person->GetStatus() == kStatusCaptive) {
                    stranded.push_back(person);
                }
            }
        };
        settle(captive);
        std::vector<CPersonData*> sameSide;
        for (CPersonData* other : captives_) {
            if (other->GetHomeForce() == home) {
                sameSide.push_back(other);
            }
        }
        for (CPersonData* other : sameSide) {
            captives_.erase(std::find(captives_.begin(), captives_.end(), other));
            settle(other);
        }
        if (group.empty()) {
            continue;
        }
        // Without a free unit record the group stays at its destination
        // instead of travelling, and the walk goes on for the others.
        if (CUnitData* party = FindFreeUnitData()) {
            party->SetUpPartyUnit(home, destination, group, GetSquare(), 0);
            party->StartReturnTrip(destination, false);
        } else {
            destination->Garrison().AddOfficers(group);
        }
    }
    captives_ = stranded;
    if (!former.empty()) {
        NotifyMapUnitsAboutList(ListOf(former), nullptr);
    }
}
