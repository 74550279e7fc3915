/*
 * Holds the records of person and person pair events, answers questions about them and ends the
 * actor's mission. The constructors read the top forces at once, so a later change of allegiance
 * does not reach the force getters. The key and number questions test validity before reading a
 * record, while PickUnknownTactic takes the actor for granted. Bandit names run from the target's
 * area through a class to a fixed text, with the robbers standing in when either lookup is out of
 * range.
 */
#include "game/events/event.h"

#include <array>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"

namespace {

// Serves two ways in PickUnknownTactic: as t5 it says there is no fifth candidate, as the result
// it says nothing is left to pick.
constexpr int kNoTactic = 41;
constexpr int kRobbers = 3;

// Area 0..14 to bandit class; area 14's class 5 has no name and is read as
// the robbers.
constexpr std::array<int, 15> kBanditClassOfArea = {0, 1, 0, 2, 1, 2, 1,       3,
                                                    3, 0, 4, 4, 1, 2, kRobbers};
// Indexed by bandit class, so the order must match the numbers in the area table, and kRobbers has
// to stay the index of kBanditsRobber.
constexpr std::array<FixedTextId, 5> kBanditNames = {
    FixedTextId::kBanditsHorse, FixedTextId::kBanditsMountain, FixedTextId::kBanditsSea,
    FixedTextId::kBanditsRobber, FixedTextId::kBanditsRiver};

}  // namespace

int BanditClassOfArea(int area) {
    if (area < 0 || area >= static_cast<int>(kBanditClassOfArea.size())) {
        return kRobbers;
    }
    return kBanditClassOfArea[static_cast<size_t>(area)];
}

const char* BanditNameOfClass(int banditClass) {
    if (banditClass < 0 || banditClass >= static_cast<int>(kBanditNames.size())) {
        banditClass = kRobbers;
    }
    return FixedTextOf(kBanditNames[static_cast<size_t>(banditClass)]);
}

CPersonEvent::CPersonEvent(CProcess* parent, int32_t id, CPersonData* actor,
                           CChiikiBuildingData* target)
    : CEvent(parent, id),
      actor_(actor),
      target_(target),
      actorForce_(actor != nullptr ? actor->GetTopForce() : nullptr) {}

void CPersonEvent::OnEnd() {
    if (actor_ == nullptr) {
        return;
    }
    // Only a party on its mission goes home: the officers of a unit that is
    // not on one would be scattered as if it had been beaten.
    CUnitData* unit = actor_->GetLocation();
    if (unit != nullptr && (unit->GetFlags() & CUnitData::kFlagMission) != 0) {
        unit->ResolveOfficersOnDefeat(nullptr);
    }
}

bool CPersonEvent::IsTargetNumber(int n) const {
    return IsValidData(target_) && target_->GetNumber() == n;
}

bool CPersonEvent::IsActorKey(int key) const {
    return IsValidData(actor_) && actor_->GetKey() == key;
}

int CPersonEvent::AskChoice2(const std::vector<std::string>& items, uint32_t caption,
                             std::initializer_list<const CGameData*> records) {
    return AskChoice(items, WorldMessage(caption, records));
}

int CPersonEvent::AskChoice(const std::vector<std::string>& items, const WorldMessage& caption) {
    return WorldMessages().RunSelectDlg(items, caption, 0);
}

// Needs a non-null actor. With candidates 3, 7, 9, 12 and 41, an actor who knows 3 and 7 gets 9;
// one who knows all four gets 41.
int CPersonEvent::PickUnknownTactic(int t1, int t2, int t3, int t4, int t5) const {
    for (int tactic : {t1, t2, t3, t4}) {
        if (!actor_->KnowsTactic(tactic)) {
            return tactic;
        }
    }
    // t5 is compared with 41 first, so KnowsTactic is not asked about the no-tactic value.
    return t5 == kNoTactic || actor_->KnowsTactic(t5) ? kNoTactic : t5;
}

// A null target becomes area -1 and so the robbers; a target in area 10 gives class 4, the river
// bandits.
int CPersonEvent::GetBanditClass() const {
    const CChiikiBuildingData* building = GetTarget();
    return BanditClassOfArea(building != nullptr ? building->GetAreaIndex() : -1);
}

const char* CPersonEvent::GetBanditName() const {
    return BanditNameOfClass(GetBanditClass());
}

CPersonPairEvent::CPersonPairEvent(CProcess* parent, int32_t id, CPersonData* first,
                                   CPersonData* second)
    : CEvent(parent, id),
      first_(first),
      second_(second),
      firstForce_(first != nullptr ? first->GetTopForce() : nullptr),
      secondForce_(second != nullptr ? second->GetTopForce() : nullptr) {}

bool CPersonPairEvent::IsSecondKey(int key) const {
    return IsValidData(second_) && second_->GetKey() == key;
}
