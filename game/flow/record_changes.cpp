/*
 * Changes the morale of units and the loyalty and injuries of persons, and answers two small rule
 * questions, on distance and on diplomacy. Morale and loyalty changes are first cut to what the
 * value's range allows, then stored, and only a real change that concerns the player's force is
 * reported. The message shows the new value and the size of the change.
 */
#include "game/flow/record_changes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"

namespace {

constexpr int kMaxLoyalty = 255;
// Above this a person's loyalty is beyond what a gain can show.
constexpr int kShownLoyalty = 100;

constexpr uint32_t kMoraleRose = 9684;
constexpr uint32_t kMoraleFell = 9686;
constexpr uint32_t kLoyaltyRoseList = 7082;
constexpr uint32_t kLoyaltyRoseWindow = 9717;
constexpr uint32_t kLoyaltyFellList = 7083;
constexpr uint32_t kLoyaltyFellWindow = 9718;
constexpr uint32_t kLoyaltyComplaintList = 7313;
constexpr uint32_t kLoyaltyComplaintWindow = 9679;

// The map object a record stands for: a garrison stands for its building.
const CMapObjectData* PlacedObject(const CGameData* record) {
    // A record that is not a valid map object gives null here, which IsWithinOneSquare answers
    // with false.
    const auto* object = DowncastIfValid<CMapObjectData>(record);
    if (const auto* unit = dynamic_cast<const CUnitData*>(object); unit && unit->IsGarrison()) {
        return DowncastIfValid<CMapObjectData>(unit->GetHome());
    }
    return object;
}

bool IsPlayerForceRecord(const CGameData* force) {
    return force != nullptr && force->IsPlayerForce() != 0;
}

}  // namespace

bool IsWithinOneSquare(const CGameData* a, const CGameData* b) {
    const CMapObjectData* first = PlacedObject(a);
    const CMapObjectData* second = PlacedObject(b);
    return first != nullptr && second != nullptr && first->IsWithinSquaresOf(second, 1) != 0;
}

int CalcDiplomacyThreshold(const CPersonData& person) {
    const int intelligence = person.GetAbility(kIntelligence);
    // Intelligence counts once above 70 and a second time above 90: 70 or less gives 60, 80 gives
    // 70, and 95 gives 60 + 5 + 25 = 90.
    return 60 + std::max(0, intelligence - 90) + std::max(0, intelligence - 70);
}

void ChangeUnitMorale(const CForceData* reportForce, CUnitData* unit, int amount, bool report) {
    if (amount == 0 || unit == nullptr || unit->GetForce() == nullptr) {
        return;
    }
    const int morale = unit->GetMorale();
    // `change` is a size without sign. A loss stops at morale 1, not 0: with morale 20 and amount
    // -30 it is 19. At either limit it is 0, and no message follows.
    const int change = amount > 0 ? std::min(amount, std::max(0, kMaxMorale - morale))
                                  : std::min(-amount, std::max(0, morale - 1));
    unit->SetMorale(amount > 0 ? morale + change : morale - change);
    if (!report || change <= 0 ||
        !(IsPlayerForceRecord(reportForce) || IsPlayerForceRecord(unit->GetForce()))) {
        return;
    }
    WorldMessages().QueueMapMessageInListMode(
        {amount > 0 ? kMoraleRose : kMoraleFell, {unit}, {unit->GetMorale(), change}}, kNewsEntry,
        unit->GetSquare(), unit);
}

void AdjustLoyaltyAnnounced(const CForceData* force, CPersonData* person, int delta,
                            bool announce) {
    if (delta == 0 || person == nullptr) {
        return;
    }
    const int before = person->GetLoyalty();
    // Unlike `change` in ChangeUnitMorale, this keeps its sign. Loyalty 250 with +10 gives +5 and
    // ends at 255; loyalty 8 with -20 gives -8 and ends at 0.
    const int limited =
        delta > 0 ? std::min(delta, std::max(0, kMaxLoyalty - before)) : std::max(delta, -before);
    person->SetLoyalty(before + limited);
    // What is told is what the record holds now, whatever the store made of
    // the asked change.
    const int after = person->GetLoyalty();
    const int change = after - before;
    if (!announce || change == 0 || !IsPlayerForceRecord(force)) {
        return;
    }
    CSquareData* square = person->GetMapSquare();
    // Values above 100 are not told as numbers. A rise from 98 to 103 stays silent, while a fall
    // from 103 to 98 brings a complaint that names the person and the ruler; the ruler entry is
    // null when the person has no force.
    if (before > kShownLoyalty || after > kShownLoyalty) {
        if (change > 0) {
            return;
        }
        const CForceData* own = person->GetForce();
        const CPersonData* ruler = own != nullptr ? own->GetRuler() : nullptr;
        const std::vector<const CGameData*> records = {person, ruler};
        WorldMessages().ShowNarrationOrQueue({kLoyaltyComplaintWindow, records},
                                             {kLoyaltyComplaintList, records}, kNewsEntry, square,
                                             person, kLossPosition, kDefaultStyle);
        return;
    }
    const bool gain = change > 0;
    const std::vector<int> numbers = {after, gain ? change : -change};
    WorldMessages().ShowNarrationOrQueue(
        {gain ? kLoyaltyRoseWindow : kLoyaltyFellWindow, {person}, numbers},
        {gain ? kLoyaltyRoseList : kLoyaltyFellList, {person}, numbers}, kNewsEntry, square, person,
        gain ? kGainPosition : kLossPosition, kDefaultStyle);
}

void WoundPerson(CPersonData* person, int level, bool report) {
    if (!IsValidData(person)) {
        return;
    }
    // The new injury level must be stored before the abilities are recalculated, so that the
    // recalculation runs on the updated record.
    person->SetInjury(RaiseInjuryLevel(person, level, report));
    person->RecalcAbilities();
}
