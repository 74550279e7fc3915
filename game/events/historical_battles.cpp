// The two great battles: around buildings 69 and 98, set off by a recruit
// attempt on the enemy's officer (event 4), and on the water around building
// 134 (event 5). Both strike the enemy's units at once; the units then head
// home through their orders.
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/events/event.h"
#include "game/events/event_makers.h"
#include "game/events/event_screen.h"
#include "game/events/event_support.h"
#include "game/flow/turns/world_update_support.h"
#include "game/world/forces/order_release.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"

namespace {

// The least the collected enemy units must hold together for either battle: 18000 and 12000 just
// suffice, 29999 in all does not.
constexpr int kBattleSoldiers = 30000;

bool IsOnMission(const CUnitData* unit) {
    return (unit->GetFlags() & CUnitData::kFlagMission) != 0;
}

// A unit at no building gives -1, which is in none of the battles' place lists, so it takes no
// side.
int BuildingNumberOf(const CUnitData* unit) {
    const CChiikiBuildingData* building = unit->GetCurrentBuilding();
    return building != nullptr ? building->GetNumber() : -1;
}

bool IsOneOf(int n, const std::vector<int>& numbers) {
    for (int number : numbers) {
        if (number == n) {
            return true;
        }
    }
    return false;
}

// The sides of a battle: the winner's units, the enemy's units with their
// soldiers and, of those, the field units.
struct BattleSides {
    std::vector<CUnitData*> own;
    std::vector<CUnitData*> enemy;
    std::vector<CUnitData*> enemyField;
    int enemySoldiers = 0;

    // Adds the soldiers as they stand when the event is made; IsAvailable compares this stored sum
    // and does not count again.
    void AddEnemy(CUnitData* unit) {
        enemy.push_back(unit);
        enemySoldiers += unit->GetSoldiers();
        if (!unit->IsGarrison()) {
            enemyField.push_back(unit);
        }
    }
    // The enemy loses nine tenths of its soldiers; its field units give up
    // their orders and head home.
    void StrikeEnemy() const {
        // Soldiers are read afresh for the loss: a unit of 10000 loses 9000 and keeps 1000.
        // Garrisons take the same loss but stay where they are.
        for (CUnitData* unit : enemy) {
            unit->SubSoldiers(rmul(unit->GetSoldiers(), 90));
            if (!unit->IsGarrison()) {
                // The old order is cancelled before the way home is set, so that the cancelling
                // cannot undo ReturnHome.
                CancelUnitOrder(unit);
                unit->ReturnHome();
            }
        }
    }
};

// Every valid map unit not on a mission that passes the test.
template <class Test>
void ForEachMapUnit(Test test) {
    // Runs the test at once for units in map number order. Units on a mission are left out, so
    // they neither count towards a battle's conditions nor suffer its losses.
    for (int n = 0; n < kMapObjectNumberCount; ++n) {
        CUnitData* unit = GetUnitByMapIndex(n);
        if (IsValidData(unit) && !IsOnMission(unit)) {
            test(unit);
        }
    }
}

// Event 4: the battle around buildings 69 and 98.
class CKantoNoTatakaiEvent : public CPersonPairEvent {
public:
    // Settles both forces and both sides while the event is being made; IsAvailable and OnEnd then
    // work on these same lists. The forces come from the persons with keys 60 and 5, not from the
    // recruiter and the officer, whose ties to them are tested later.
    CKantoNoTatakaiEvent(CProcess* parent, CPersonData* recruiter, CPersonData* officer)
        : CPersonPairEvent(parent, 4, recruiter, officer) {
        winner_ = GetPersonByKey(60);
        CPersonData* loser = GetPersonByKey(5);
        winnerForce_ = winner_ != nullptr ? winner_->GetTopForce() : nullptr;
        loserForce_ = loser != nullptr ? loser->GetTopForce() : nullptr;
        // The enemy is gathered from a wider circle than the winner: its units at 9, 65 and 80
        // count and are struck too, while the winner's must be at 69 or 98.
        ForEachMapUnit([this](CUnitData* unit) {
            const int place = BuildingNumberOf(unit);
            if (IsValidData(winnerForce_) && winnerForce_->IsRulerOf(unit) &&
                IsOneOf(place, {69, 98})) {
                sides_.own.push_back(unit);
            }
            if (IsValidData(loserForce_) && loserForce_->IsRulerOf(unit) &&
                IsOneOf(place, {69, 98, 9, 65, 80})) {
                sides_.AddEnemy(unit);
            }
        });
    }
    const char* GetDebugName() override { return "Event Kanto-No-Tatakai"; }
    int IsAvailable() override {
        CPersonData* officer = GetSecond();
        // IsSecondKey also proves the officer valid, which the later reads of his status, flags
        // and loyalty rely on.
        if (IsTutorialScenario() || !IsHistoricalSetting() || !IsSecondKey(177) ||
            !IsValidData(GetFirst()) || !GetFirst()->BelongsToForce(winnerForce_) ||
            IsGameFlagSet(14)) {
            return 0;
        }
        // Both forces must be valid before anything below uses them. Coalition membership blocks
        // the battle when both are in one; a single member does not.
        if (!IsValidData(winnerForce_) || !winnerForce_->IsPlayerForce() ||
            !IsValidData(loserForce_) || winnerForce_->GetRelationBandWith(loserForce_) != 0 ||
            (winnerForce_->IsInCoalition() && loserForce_->IsInCoalition())) {
            return 0;
        }
        // The officer must still serve the enemy without ruling or leading a unit, and his loyalty
        // must be below 90: 89 passes, 90 does not.
        if (!officer->BelongsToForce(loserForce_) ||
            officer->GetStatus() == CPersonData::kStatusRuler ||
            (officer->GetFlags() & CPersonData::kFlagUnitLeader) != 0 ||
            officer->GetLoyalty() >= 90) {
            return 0;
        }
        const CChiikiBuildingData* pass = GetChiikiBuildingByIndex(98);
        // winner_ cannot be null here, because winnerForce_ is taken from him alone and has just
        // been found valid.
        const CUnitData* winnerUnit = winner_->GetLocation();
        bool winnerThere = false;
        for (const CUnitData* unit : sides_.own) {
            // Compares unit pointers, so the winner has to be with one of the units collected at
            // 69 or 98; being elsewhere, or on a mission, fails the trigger.
            winnerThere = winnerThere || unit == winnerUnit;
        }
        return pass != nullptr && pass->IsOfForceRuler(winnerForce_) && winnerThere &&
               sides_.enemySoldiers >= kBattleSoldiers && loserForce_->GetFood() > 0;
    }
    int OnStep() override {
        Narrate({7430}, kMessagePosition);
        Speak(GetSecond(), {9106}, kMessagePosition);
        EventScreen().PlayMovieOrQueue(8, false);
        Narrate({9107}, 2);
        Narrate({9108}, 8);
        Narrate({9109}, 8);
        Narrate({9110}, 5);
        Narrate({9111}, 5);
        // Matches the reward in OnEnd, which passes over the ruler: with nobody else serving there
        // is no one whose loyalty could rise.
        if (HasServingBeyondRuler(GetFirstForce())) {
            Narrate({9112}, 5);
        }
        return 0;
    }
    void OnEnd() override {
        // The flag makes IsAvailable refuse from now on, so the battle's effects are not applied a
        // second time.
        SetGameFlag(14, true);
        GetFirstForce()->AddBaseStanding(50);
        loserForce_->SubBaseStanding(15);
        sides_.StrikeEnemy();
        // Food falls by seven tenths of what is left at this moment: 10000 becomes 3000.
        loserForce_->SubFood(rmul(loserForce_->GetFood(), 70));
        AddLoyaltyOfServing(GetFirstForce(), 15);
    }

private:
    CPersonData* winner_ = nullptr;
    CForceData* winnerForce_ = nullptr;
    CForceData* loserForce_ = nullptr;
    BattleSides sides_;
};

// The places whose units can take part. The commander himself must be at 134, which IsAvailable
// tests on its own.
const std::vector<int> kWaterBattleArea = {143, 32, 134, 139, 142, 31, 149, 130};

// Event 5: the battle on the water around building 134.
class CSekihekiNoTatakaiEvent : public CEvent {
public:
    // The enemy is whichever top force holds city 29 when the event is made, not a fixed person's.
    // It can therefore be null or the commander's own force, and IsAvailable turns down both.
    CSekihekiNoTatakaiEvent(CProcess* parent, int32_t id) : CEvent(parent, id) {
        commander_ = GetPersonByKey(91);
        ownForce_ = commander_ != nullptr ? commander_->GetTopForce() : nullptr;
        const CCityData* city = GetCityData(29);
        enemyForce_ = IsValidData(city) ? city->GetTopForce() : nullptr;
        ForEachMapUnit([this](CUnitData* unit) {
            const CChiikiBuildingData* building = unit->GetCurrentBuilding();
            // A garrison counts only in a finished, occupied building that is no obstacle. Field
            // units skip this test and are judged by place and water below.
            if (unit->IsGarrison() && (building == nullptr || building->IsVacant() ||
                                       building->IsUnderConstruction() || building->IsObstacle())) {
                return;
            }
            if (!IsOneOf(BuildingNumberOf(unit), kWaterBattleArea)) {
                return;
            }
            if (IsValidData(ownForce_) && ownForce_->IsRulerOf(unit) && !unit->IsGarrison() &&
                unit->IsOnWater()) {
                sides_.own.push_back(unit);
            }
            // Enemy garrisons count on land as well, field units just on water. A garrison of
            // 20000 at 139 and a fleet of 12000 at 149 make 32000, while a field unit on land
            // there adds nothing and is not struck.
            if (IsValidData(enemyForce_) && enemyForce_->IsRulerOf(unit) &&
                (unit->IsGarrison() || unit->IsOnWater())) {
                sides_.AddEnemy(unit);
            }
        });
    }
    const char* GetDebugName() override { return "Event Sekiheki-No-Tatakai"; }
    int IsAvailable() override {
        if (IsTutorialScenario() || !IsHistoricalSetting() || IsGameFlagSet(15) ||
            !IsValidData(commander_) || !commander_->BelongsToForce(ownForce_) ||
            !ownForce_->IsPlayerForce()) {
            return 0;
        }
        // Rejects the case where the commander's force itself holds city 29; otherwise it would be
        // both winner and loser.
        if (!IsValidData(enemyForce_) || enemyForce_ == ownForce_ ||
            ownForce_->GetRelationBandWith(enemyForce_) != 0) {
            return 0;
        }
        const CPersonData* enemyRuler = enemyForce_->GetRuler();
        const CUnitData* unit = commander_->GetLocation();
        // The unit is found valid before BuildingNumberOf reads it. The commander's presence at
        // 134 is not enough: some field unit of his force must also be on the water in the battle
        // area.
        return IsValidData(enemyRuler) && enemyRuler->GetKey() != 36 && IsValidData(unit) &&
               BuildingNumberOf(unit) == 134 && !sides_.own.empty() &&
               sides_.enemySoldiers >= kBattleSoldiers;
    }
    int OnStep() override {
        Narrate({7431}, kMessagePosition);
        PlayMovieOnce(9);
        Narrate({9113, {ownForce_, enemyForce_}}, 2);
        Narrate({9114, {enemyForce_}}, 8);
        Narrate({9116, {ownForce_}}, 5);
        Narrate({9117, {enemyForce_}}, 5);
        // As in event 4, the closing text depends on there being someone besides the ruler to gain
        // the loyalty.
        if (HasServingBeyondRuler(ownForce_)) {
            Narrate({9118, {ownForce_}}, 5);
        }
        return 0;
    }
    // Uses the forces and units fixed at construction. Unlike event 4 this battle takes no food
    // from the loser.
    void OnEnd() override {
        SetGameFlag(15, true);
        ownForce_->AddBaseStanding(50);
        enemyForce_->SubBaseStanding(15);
        sides_.StrikeEnemy();
        AddLoyaltyOfServing(ownForce_, 15);
    }

private:
    CPersonData* commander_ = nullptr;
    CForceData* ownForce_ = nullptr;
    CForceData* enemyForce_ = nullptr;
    BattleSides sides_;
};

}  // namespace

// Takes no id and makes the event for any pair of persons; whether they fit is left to its
// IsAvailable.
CStepProcess* CreateRecruitEvent(CProcess* parent, CPersonData* recruiter, CPersonData* person) {
    return new CKantoNoTatakaiEvent(parent, recruiter, person);
}

CStepProcess* CreateBattleOrTitleEvent(CProcess* parent, int32_t id, CPersonData* actor,
                                       CChiikiBuildingData* target) {
    // Event 5 and the coalition ids find their own forces, so actor and target are dropped for
    // them and passed on just to the title events, which also decide about unknown ids.
    switch (id) {
        case 5:
            return new CSekihekiNoTatakaiEvent(parent, id);
        case 26:
        case 27:
            return CreateCoalitionEvent(parent, id);
        default:
            return CreateTitleEvent(parent, id, actor, target);
    }
}
