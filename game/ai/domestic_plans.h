#pragma once
// The six plans that develop a computer force's cities and garrisons:
// patrol, commerce, cultivation, repair, conscription and training. Each
// ranks its own cities or buildings that still need its command, most needy
// first, and works through them one at a time with a few of the officers
// stationed there, drawn by their ability; the run ends at the first target
// for which nobody is drawn. What each plan varies is one row of a table;
// conscription adds a soldier count and a stricter look at the economy.

#include "game/ai/ai_plan.h"
#include "game/ai/work_officers.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CForceData;
struct AIDomesticRow;

// A garrison the training can work on: not trained this turn, morale below
// 100 and soldiers to train.
bool AIIsTrainable(const CChiikiBuildingData* building);

// The economy tests of conscription: the funds must last more than two
// months, the food until the next seventh month plus one.
inline constexpr int kConscriptionFundsMonths = 2;
// The months of food conscription wants in the month (1..12).
int AIFoodMonthsWanted(int month);

class CAIDomesticPlan : public CAIPlan {
public:
    // The plan of the command code 0..5.
    CAIDomesticPlan(CProcess* parent, int32_t code, CGameData* actor);

    // May run (and, but for training and conscription, funds of at least
    // 501); then the targets that need the command, most needy first.
    int Start() override;
    // Budget left and targets left; plans that pay also funds above 500.
    bool HasMore() override;
    // The next target and its officers.
    bool CanContinue() override;
    CProcess* MakeProcess() override;

    const CKeldDataList& GetTargets() const { return targets_; }
    const CPersonList& GetOfficers() const { return officers_; }

protected:
    // Fills the targets; whether any.
    bool CollectTargets();
    // Takes the head target and draws its officers; whether any.
    bool DrawOfficers();

    const AIDomesticRow& row_;
    // Cities or buildings; a building list holds cities too.
    CChiikiBuildingList targets_;
    CPersonList officers_;
    CChiikiBuildingData* target_ = nullptr;
};

class CAIJunsatsuPlan : public CAIDomesticPlan {
public:
    CAIJunsatsuPlan(CProcess* parent, CGameData* actor);
};

class CAIShougyouPlan : public CAIDomesticPlan {
public:
    CAIShougyouPlan(CProcess* parent, CGameData* actor);
};

class CAIKaikonPlan : public CAIDomesticPlan {
public:
    CAIKaikonPlan(CProcess* parent, CGameData* actor);
};

class CAIKaishuuPlan : public CAIDomesticPlan {
public:
    CAIKaishuuPlan(CProcess* parent, CGameData* actor);
};

class CAIKunrenPlan : public CAIDomesticPlan {
public:
    CAIKunrenPlan(CProcess* parent, CGameData* actor);
};

// Conscription runs only while the preparation's hold bit is clear, funds
// are above 1,000 and funds and food would last; each target raises as
// many soldiers as its officers may, while the funds after the cost stay at
// 1,000 or more.
class CAIChouheiPlan : public CAIDomesticPlan {
public:
    CAIChouheiPlan(CProcess* parent, CGameData* actor);

    int Start() override;
    bool CanContinue() override;
    CProcess* MakeProcess() override;

    int GetSoldiers() const { return soldiers_; }

private:
    int32_t soldiers_ = 0;
};
