// Tutorials 3 and 4 (events 70 and 71): an army against an invader, and
// works, fire and the taking of a city.
#include <vector>

#include "game/events/tutorial_event.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_searches.h"

namespace {

constexpr int kTutorialCity = 28;
constexpr int kEnemyCity = 27;
constexpr int kAttackOrder = 38;
// Looked for only in the building step of the fourth tutorial; kAttackOrder serves both tutorials.
constexpr int kWorksOrder = 40;

bool IsRuler(const CPersonData* person) {
    return IsValidData(person) && person->GetStatus() == CPersonData::kStatusRuler;
}

// An invalid unit counts as not attacking, so a destroyed attacker and one that changed its order
// look the same to the steps below.
bool IsAttacking(const CUnitData* unit) {
    return IsValidData(unit) && unit->GetOrderType() == kAttackOrder;
}

// Ownership is judged through the force's ruler. An invalid place or force counts as not held.
bool IsHeldBy(const CChiikiBuildingData* place, const CForceData* force) {
    return IsValidData(place) && IsValidData(force) && place->IsOfForceRuler(force);
}

bool IsEngaged(const CChiikiBuildingData* place) {
    return IsValidData(place) && place->IsEngaged() != 0;
}

// The units of every force of the force's ruler.
std::vector<CUnitData*> UnitsOf(const CForceData* force) {
    std::vector<CUnitData*> units;
    // An invalid force yields no units, so callers need no check of their own and simply find no
    // army and no order.
    if (!IsValidData(force)) {
        return units;
    }
    CKeldDataList list;
    force->CollectRulerUnits(list);
    for (CGameData* record : list) {
        units.push_back(static_cast<CUnitData*>(record));
    }
    return units;
}

// The units of the force that carry a military order.
std::vector<CUnitData*> ArmyOf(const CForceData* force) {
    std::vector<CUnitData*> army;
    for (CUnitData* unit : UnitsOf(force)) {
        // Armies are told from other units by their order alone. An empty result means to the
        // third tutorial that none was sent, that it is gone, or that all are back, depending on
        // the step.
        if (unit->HasMilitaryOrder()) {
            army.push_back(unit);
        }
    }
    return army;
}

// A chain of steps driven by step_: send an army, repel the invader, bring the armies home, hold
// the city, deal with captives; 5 ends in failure and 6 in success. A step sets its instruction,
// then tests its goal and its first-visit flag, and either advances or returns 0 to be called
// again. Records are looked up once in the constructor, so the steps test units again before
// reading them.
class CTutorial3 : public CTutorialEvent {
public:
    // Members are initialised in the order of their declaration below: force_ needs p36_ and
    // second_ needs p24_, so those fields must stay declared first.
    CTutorial3(CProcess* parent, int32_t id)
        : CTutorialEvent(parent, id),
          p36_(GetPersonByKey(36)),
          p39_(GetPersonByKey(39)),
          city_(GetCityData(kTutorialCity)),
          force_(TopForceOf(p36_)),
          invader_(ServingUnitOf(GetPersonByKey(234))),
          p24_(GetPersonByKey(24)),
          second_(ServingUnitOf(p24_)),
          third_(ServingUnitOf(GetPersonByKey(167))) {
        // The deadline that OnStep tests on every call, whichever step is running.
        SetDate(207, 7, 1);
    }

    const char* GetDebugName() override { return "Event Tutorial3"; }
    int IsAvailable() override { return IsTutorialGame(3) ? 1 : 0; }

    // Invalid records or the loss of p36_'s rulership abort without a message; only p39_ leaving
    // the force shows one. The checks run in this order so that the later ones read valid records.
    int IsAborted() override {
        if (!IsValidData(p39_) || !IsValidData(city_) || !IsRuler(p36_)) {
            return 1;
        }
        if (!ServesInForceOf(p39_, p36_)) {
            ShowFailureLost(p36_);
            return 1;
        }
        // Step 3 is exempt so that HoldCity can judge a lost city itself. Losing the city in step
        // 1 returns 1 here, in step 3 it returns 0.
        return step_ != 3 && !p36_->BelongsToForceOf(city_) ? 1 : 0;
    }

    int OnStep() override {
        // The jumps come before the switch, so the chosen ending runs in this same call and no
        // ordinary step works on records that failed the check.
        if (IsAborted() != 0) {
            JumpTo(5);
        }
        if (IsDateReached()) {
            JumpTo(6);
        }
        switch (step_) {
            case 0:
                return SendArmy();
            case 1:
                return RepelAttack();
            case 2:
                return BringArmiesHome();
            case 3:
                return HoldCity();
            case 4:
                return TakeCaptives();
            case 5:
                return FinishTutorial(0);
            case 6:
                return FinishTutorial(1);
            default:
                return 0;
        }
    }

private:
    // The second visit without an army moves on all the same.
    int SendArmy() {
        SetInstruction(9229);
        // The first visit only gives the briefing; whether an army exists is not looked at until
        // the next one.
        if (!TestFlag(kTutorialInstructed)) {
            ScrollToBuilding(city_);
            Narrate(9620);
            Narrate(9615);
            Narrate(9226);
            Say(p36_, 9231);
            Say(p39_, 9232);
            return Instructed();
        }
        // One unit with a military order is enough, whatever its target. The exchange about the
        // invader is added only while he is still attacking.
        if (!ArmyOf(force_).empty()) {
            Narrate(9628);
            if (IsAttacking(invader_)) {
                Say(p36_, 9235);
                Say(p39_, 9236);
            }
            return Advance();
        }
        // Without an army the player is prompted once and the step waits. After that it advances
        // anyway and leaves it to RepelAttack to judge the missing army.
        if (!TestFlag(kTutorialPrompted)) {
            SetFlag(kTutorialPrompted);
            Say(p39_, 9237);
            Ask(kTutorialContinueText);
            return 0;
        }
        Say(p39_, 9238);
        return Advance();
    }

    int RepelAttack() {
        SetInstruction(9229);
        // Success is tested first, and an invader that no longer exists counts as repelled. Past
        // this point invader_ is valid, which the target and soldier checks below rely on.
        if (!IsAttacking(invader_)) {
            Narrate(9629);
            Say(p36_, 9239);
            Say(p39_, 9240);
            return Advance();
        }
        // The first visit only sets the flag, so a missing army can't fail the tutorial before the
        // player has had another turn at it.
        if (!TestFlag(kTutorialInstructed)) {
            SetFlag(kTutorialInstructed);
            return 0;
        }
        const std::vector<CUnitData*> army = ArmyOf(force_);
        if (army.empty()) {
            // The jump makes step_ agree with the failure, so a further call would land in the
            // same ending.
            JumpTo(5);
            return FinishTutorial(0);
        }
        // One unit aimed at the invader is enough; the hint is given only when the whole army is
        // headed elsewhere.
        bool aimed = false;
        for (const CUnitData* unit : army) {
            if (unit->GetOrderTargetId() == invader_->GetTypedId()) {
                aimed = true;
                break;
            }
        }
        if (!aimed) {
            Narrate(9612);
        }
        const int soldiers = invader_->GetSoldiers();
        // The bounds are strict: 5001 soldiers give text 9241, exactly 5000 give 9242, and 1000 or
        // fewer give 9244.
        Say(p39_, soldiers > 5000 ? 9241 : soldiers > 3000 ? 9242 : soldiers > 1000 ? 9243 : 9244);
        return 0;
    }

    int BringArmiesHome() {
        SetInstruction(9247);
        if (!TestFlag(kTutorialInstructed)) {
            Narrate(9245);
            // Compares locations by address: if either of the two sits in the city's garrison, the
            // first pair of lines is spoken, otherwise the second.
            if (p36_->GetLocation() == &city_->Garrison() ||
                (IsValidData(p39_) && p39_->GetLocation() == &city_->Garrison())) {
                Say(p36_, 9250);
                Say(p39_, 9251);
            } else {
                Say(p36_, 9248);
                Say(p39_, 9249);
            }
            return Instructed();
        }
        // Coming home is judged by orders, not by position: the step ends once no unit carries a
        // military order.
        if (ArmyOf(force_).empty()) {
            Narrate(9630);
            return Advance();
        }
        Say(p36_, 9252);
        Say(p39_, 9253);
        return 0;
    }

    // Losing the city here fails the tutorial; at any other step it aborts.
    int HoldCity() {
        SetInstruction(9259);
        // Tested before the briefing, so if neither unit is attacking the step passes without its
        // introduction ever being shown.
        if (!IsAttacking(second_) && !IsAttacking(third_)) {
            Narrate(9631);
            Say(p36_, 9260);
            Say(p39_, 9261);
            return Advance();
        }
        if (!TestFlag(kTutorialInstructed)) {
            Narrate(9254);
            Say(GetPersonByKey(670), 9256);
            Say(p36_, 9257);
            Say(p39_, 9258);
            return Instructed();
        }
        // Reached only after the briefing and while an attack is still on. IsAborted passes over a
        // lost city in this step, so the failure is declared here.
        if (!IsHeldBy(city_, force_)) {
            JumpTo(5);
            return FinishTutorial(0);
        }
        // At most one branch speaks per visit, the most pressing first. 6000 attackers against
        // 2500 defenders trigger the warning; against exactly 3000 they don't, and the later cases
        // are tried.
        if (IsValidData(second_) && second_->GetSoldiers() > 5000 && city_->GetSoldiers() < 3000) {
            Say(p36_, 9264);
            Say(p39_, 9265);
        } else if (IsValidData(third_) && third_->IsEngaged() != 0 &&
                   !TestFlag(kTutorialPrompted)) {
            SetFlag(kTutorialPrompted);
            Narrate(9631);
        } else if (IsEngaged(city_)) {
            Say(p36_, 9262);
            Say(p39_, 9263);
        }
        return 0;
    }

    int TakeCaptives() {
        SetInstruction(9268);
        CKeldDataList captives;
        // While captives remain, the first visit explains and later ones prompt, and the step
        // doesn't end. The list is collected anew each time, so it follows what the player has
        // done since.
        if (city_->Garrison().CopyCaptiveList(captives) > 0) {
            if (!TestFlag(kTutorialInstructed)) {
                Narrate(9266);
                Say(p36_, 9269);
                Say(p39_, 9270);
                Say(p36_, 9271);
                Say(p39_, 9272);
                return Instructed();
            }
            Say(p39_, 9279);
            Ask(kTutorialContinueText);
            return 0;
        }
        // Skipped when there were no captives to begin with; the tutorial then goes straight to
        // its closing words.
        if (TestFlag(kTutorialInstructed)) {
            Narrate(9632);
            // Tested before recruiting, so when both flags are set only this pair of lines is
            // spoken.
            if (TestFlag(kTutorialCaptiveAction)) {
                Say(p36_, 9273);
                Say(p39_, 9274);
            } else if (TestFlag(kTutorialCaptiveRecruited)) {
                Say(p36_, 9275);
                Say(p39_, 9276);
            } else {
                Say(p36_, 9277);
                Say(p39_, 9278);
            }
        }
        Narrate(9280);
        Say(p24_, 9624);
        return Over();
    }

    CPersonData* p36_;
    CPersonData* p39_;
    CCityData* city_;
    // Taken once from p36_ at construction and used as the player's side in every later ownership
    // and army test.
    CForceData* force_;
    // The unit person 234 served in at construction. It may vanish during play, which is why
    // IsAttacking checks it before each use.
    CUnitData* invader_;
    CPersonData* p24_;
    // The two attackers of step 3. That step ends only when neither of them is attacking.
    CUnitData* second_;
    CUnitData* third_;
};

// Follows the same pattern with the steps build, attack by fire, attack the city and take it; 4
// ends in failure and 5 in success. The deadline is tested only in TakeCity, so it can't end the
// earlier steps.
class CTutorial4 : public CTutorialEvent {
public:
    // The declaration order matters here too, because force_ is derived from p36_. The three sites
    // are stored unchecked and tested for validity when used.
    CTutorial4(CProcess* parent, int32_t id)
        : CTutorialEvent(parent, id),
          p36_(GetPersonByKey(36)),
          p39_(GetPersonByKey(39)),
          p1_(GetPersonByKey(1)),
          p2_(GetPersonByKey(2)),
          city_(GetCityData(kTutorialCity)),
          target_(GetCityData(kEnemyCity)),
          force_(TopForceOf(p36_)),
          enemy_(TopForceOf(GetPersonByKey(74))),
          sites_{GetChiikiBuildingByIndex(136), GetChiikiBuildingByIndex(135),
                 GetChiikiBuildingByIndex(90)} {
        SetDate(207, 7, 1);
    }

    const char* GetDebugName() override { return "Event Tutorial4"; }
    int IsAvailable() override { return IsTutorialGame(4) ? 1 : 0; }

    int IsAborted() override {
        // target_ is not part of this test; the steps that use it check it themselves. p39_
        // leaving shows one message, p1_ or p2_ leaving another, and the remaining causes end
        // without any.
        if (!IsValidData(p39_) || !IsValidData(p2_) || !IsValidData(p1_) || !IsValidData(city_) ||
            !IsValidData(enemy_) || !IsRuler(p36_)) {
            return 1;
        }
        if (!ServesInForceOf(p39_, p36_)) {
            ShowFailureLost(p36_);
            return 1;
        }
        if (!ServesInForceOf(p2_, p36_) || !ServesInForceOf(p1_, p36_)) {
            ShowFailureGone(p36_);
            return 1;
        }
        return 0;
    }

    int OnStep() override {
        if (IsAborted() != 0) {
            JumpTo(4);
        }
        switch (step_) {
            case 0:
                return Build();
            case 1:
                return FireAttack();
            case 2:
                return AttackCity();
            case 3:
                return TakeCity();
            case 4:
                return FinishTutorial(0);
            case 5:
                return FinishTutorial(1);
            default:
                return 0;
        }
    }

private:
    // A finished site counts once it is the player's, whoever built it.
    bool IsBuilt(const CChiikiBuildingData* site) const {
        // The validity test must lead, since the others read the record. A site still being built,
        // vacant or counted as an obstacle doesn't qualify.
        return IsValidData(site) && !site->IsVacant() && !site->IsUnderConstruction() &&
               !site->IsObstacle() && site->IsOfForceRuler(force_);
    }

    // A null target means the order alone decides, as for works; otherwise the unit must also be
    // heading for that city.
    bool HasUnitWithOrder(int order, const CCityData* target) const {
        for (const CUnitData* unit : UnitsOf(force_)) {
            if (unit->GetOrderType() == order &&
                (target == nullptr || unit->GetOrderTargetCity() == target)) {
                return true;
            }
        }
        return false;
    }

    int Build() {
        SetInstruction(9398);
        if (!TestFlag(kTutorialInstructed)) {
            ScrollToBuilding(city_);
            Narrate(9621);
            Narrate(9616);
            Narrate(9396);
            Say(p2_, 9399);
            Say(p39_, 9400);
            return Instructed();
        }
        // Sites are tried in the order of sites_, and the first finished one ends the step, with
        // its leader speaking if it has one.
        for (CChiikiBuildingData* site : sites_) {
            if (IsBuilt(site)) {
                Narrate(9539);
                CPersonData* commander = site->GetLeader();
                if (IsValidData(commander)) {
                    Say(commander, 9401);
                }
                Say(p39_, 9402);
                return Advance();
            }
        }
        // A separate second pass, so that a finished site later in the list is found before an
        // unfinished one makes the step wait.
        for (const CChiikiBuildingData* site : sites_) {
            if (IsValidData(site) && site->IsUnderConstruction() && !site->IsObstacle()) {
                Say(p39_, 9403);
                Narrate(9540);
                return 0;
            }
        }
        // No site is under construction at this point, so a works order means a unit has been sent
        // but building hasn't begun. Without one the player is prompted.
        if (HasUnitWithOrder(kWorksOrder, nullptr)) {
            Say(p39_, 9404);
            Narrate(9541);
        } else {
            Say(p39_, 9405);
            Ask(kTutorialContinueText);
        }
        return 0;
    }

    int FireAttack() {
        SetInstruction(9408);
        const bool instructed = TestFlag(kTutorialInstructed);
        // Fighting at the city or holding it also passes the step, so a player who ran ahead isn't
        // held back. The fire flag counts only after the briefing.
        if (IsEngaged(target_) || IsHeldBy(target_, force_) ||
            (instructed && TestFlag(kTutorialFireAttack))) {
            // A player who got ahead of the briefing advances in silence, since these remarks
            // would refer to instructions never given.
            if (instructed) {
                Narrate(9542);
                if (TestFlag(kTutorialFireDamage)) {
                    Say(p36_, 9411);
                    Say(p39_, 9412);
                } else {
                    Say(p39_, 9413);
                }
            }
            return Advance();
        }
        if (!instructed) {
            Narrate(9406);
            Say(p36_, 9409);
            Say(p39_, 9410);
            return Instructed();
        }
        if (TestFlag(kTutorialFireOrdered)) {
            Say(p39_, 9414);
            Ask(kTutorialContinueText);
        }
        return 0;
    }

    int AttackCity() {
        SetInstruction(9418);
        // Fighting at the city is enough here; its capture belongs to the next step. Comments are
        // spoken only to a player who was briefed.
        if (IsEngaged(target_) || IsHeldBy(target_, force_)) {
            if (TestFlag(kTutorialInstructed)) {
                Narrate(9543);
                Say(p36_, 9422);
                Say(p2_, 9423);
            }
            return Advance();
        }
        if (!TestFlag(kTutorialInstructed)) {
            Narrate(9415);
            Say(p36_, 9420);
            Say(p1_, 9421);
            return Instructed();
        }
        // The validity test is needed: a null target passed to HasUnitWithOrder would accept an
        // attack on any city.
        if (IsValidData(target_) && HasUnitWithOrder(kAttackOrder, target_)) {
            Say(p39_, 9424);
        } else {
            Say(p39_, 9425);
            Ask(kTutorialContinueText);
        }
        return 0;
    }

    // Another force's attack alone fails the tutorial; the deadline is
    // reached as a success.
    int TakeCity() {
        // Checked before the failure and the deadline, so a city taken by the last day still gets
        // the full closing scene.
        if (IsHeldBy(target_, force_)) {
            if (TestFlag(kTutorialInstructed)) {
                Narrate(9544);
                Say(p36_, 9426);
                Say(p39_, 9427);
            }
            Narrate(9432);
            Say(p2_, 9625);
            return Over();
        }
        // Marks the first visit without judging anything, so the attack and deadline tests begin
        // on the next one.
        if (!TestFlag(kTutorialInstructed)) {
            SetFlag(kTutorialInstructed);
            return 0;
        }
        if (OnlyOthersAttack()) {
            JumpTo(4);
            return FinishTutorial(0);
        }
        if (IsDateReached()) {
            JumpTo(5);
            return FinishTutorial(1);
        }
        // An invalid city counts as 0 and gets the last message. The bounds are strict: 151 gives
        // 9428, 150 gives 9429, 100 gives 9430 and 50 gives 9431.
        const int durability = IsValidData(target_) ? target_->GetDurability() : 0;
        if (durability > 150) {
            Say(p39_, 9428);
            Narrate(9419);
        } else {
            Say(p39_, durability > 100 ? 9429 : durability > 50 ? 9430 : 9431);
        }
        return 0;
    }

    // Scans the units for attack orders. One belonging to force_ settles the answer as false at
    // once; with no attack at all the result is false too, so a quiet map doesn't fail the
    // tutorial.
    bool OnlyOthersAttack() const {
        CUnitList units;
        units.SelectAll();
        bool attacks = false;
        for (CGameData* record : units) {
            const auto* unit = static_cast<const CUnitData*>(record);
            if (unit->GetOrderType() == kAttackOrder) {
                if (unit->GetTopForce() == force_) {
                    return false;
                }
                attacks = true;
            }
        }
        return attacks;
    }

    CPersonData* p36_;
    CPersonData* p39_;
    CPersonData* p1_;
    CPersonData* p2_;
    CCityData* city_;
    CCityData* target_;
    CForceData* force_;
    CForceData* enemy_;
    // The order sets which site is examined first in Build.
    CChiikiBuildingData* sites_[3];
};

}  // namespace

// Only ids 70 and 71 are built here; any other gives null, which the caller has to expect.
CStepProcess* CreateTutorialCampaign(CProcess* parent, int32_t id) {
    switch (id) {
        case 70:
            return new CTutorial3(parent, id);
        case 71:
            return new CTutorial4(parent, id);
        default:
            return nullptr;
    }
}
