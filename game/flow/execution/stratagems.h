#pragma once
// The stratagems (command codes 25..32): officer missions that work against,
// or for, a unit, a building, a person or a force somewhere on the map.
// Each walks its party to the target as every mission does; on arrival it
// compares the roll drawn when it was issued with its success value of the
// moment, applies the effects, gives its officers experience and sends the
// party home.
//
// The success values are the free functions of stratagem_values.h.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/flow/execution/missions.h"

class CChiikiBuildingData;
class CForceData;
class CGameData;
class CItemData;
class CKeldDataList;
class CMapObjectData;
class COrderBase;
class CPersonData;
class CUnitData;

inline constexpr int kFalseReportCode = 25;
inline constexpr int kDisturbCode = 26;
inline constexpr int kEncourageCode = 27;
inline constexpr int kReliefCode = 28;
inline constexpr int kDiscordCode = 29;
inline constexpr int kFireCode = 30;
inline constexpr int kSeizeCode = 31;
inline constexpr int kRumourCode = 32;

// A relief takes this many soldiers from its home's garrison.
inline constexpr int kReliefSoldiers = 3000;

// A stratagem walks as the travel missions do, by the order class of its
// code (NewOrder), and is refused on the way once its stored order no longer
// makes sense; each kind adds its own tests of the target.
class CSakuryakuProcess : public CTravelMissionProcess {
public:
    using CTravelMissionProcess::CTravelMissionProcess;

protected:
    // The issue of every stratagem. Without a free unit record nothing
    // happens at all (null). Otherwise the common issue step, the issue
    // speech of a player's leader (message and records), the party, the
    // roll drawn on the stratagem's key into the order's value, and the
    // party's journey toward the destination.
    CUnitData* Issue(COrderBase& order, const CMapObjectData* destination, uint32_t speech,
                     std::vector<const CGameData*> records);
    // After the effects: the party's officers gain experience and it goes
    // home.
    void Conclude();

    // The roll drawn when the stratagem was issued.
    int GetRoll() const;
    bool IsActingPlayer() const;
    // The force is valid and controlled by the player.
    static bool IsPlayerSide(const CGameData* force);
    // A two-face line over the object on the map's message list; side 0
    // the acting party, 1 the other.
    static void Pair(uint32_t message, std::vector<const CGameData*> records, CPersonData* speaker,
                     CGameData* object, int side);
    // A report of the outcome, queued on the map's message list (or
    // narrated) at the square.
    static void Report(uint32_t message, std::vector<const CGameData*> records,
                       std::vector<int> numbers, CGameData* square, CGameData* force);
    // The unit's commander, else the person standing in for him.
    static CPersonData* CommanderOr670(const CUnitData* unit);
    // The acting force's relation with the other falls by 1..3, reported.
    static void RelationPenalty(CForceData* acting, CForceData* other);
    // The leader's ability may rise (a small chance).
    void MayRaise(int ability);
};

// Stratagems against or for a unit on the map.
class CUnitStratagemProcess : public CSakuryakuProcess {
public:
    CUnitStratagemProcess(CProcess* parent, int32_t code, const CKeldDataList& officers,
                          CUnitData* target);
    CUnitStratagemProcess(CProcess* parent, int32_t code, CUnitData* unit, int32_t mode);

    // Key of the target and the leader.
    int GetThreshold() override;

    CUnitData* GetTarget() const { return target_; }

protected:
    // The target exists, is out on the map and is (enemy false) on the
    // acting realm's side, or (enemy true) not: then unless both realms are
    // in coalitions they are not allied, and both in coalitions refuses.
    bool IsTargetOnSide(bool enemy) const;
    // The issue toward the target with the speech of the code.
    CUnitData* IssueOnTarget(COrderBase& order, uint32_t speech);

    CUnitData* target_ = nullptr;
};

// Code 25: the enemy unit believes a false report and turns home.
class CGihouProcess : public CUnitStratagemProcess {
public:
    CGihouProcess(CProcess* parent, const CKeldDataList& officers, CUnitData* target)
        : CUnitStratagemProcess(parent, kFalseReportCode, officers, target) {}
    CGihouProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CUnitStratagemProcess(parent, kFalseReportCode, unit, mode) {}

    int IsAvailable() override;
    void Execute() override;
    void OnFinish() override;
    int GetSuccessValue() override;

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;
};

// Code 26: the enemy unit is thrown out of formation.
class CKakuranProcess : public CUnitStratagemProcess {
public:
    CKakuranProcess(CProcess* parent, const CKeldDataList& officers, CUnitData* target)
        : CUnitStratagemProcess(parent, kDisturbCode, officers, target) {}
    CKakuranProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CUnitStratagemProcess(parent, kDisturbCode, unit, mode) {}

    int IsAvailable() override;
    void Execute() override;
    void OnFinish() override;
    int GetSuccessValue() override;

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;
};

// Code 27: an own unit's spirits are lifted.
class CGekireiProcess : public CUnitStratagemProcess {
public:
    CGekireiProcess(CProcess* parent, const CKeldDataList& officers, CUnitData* target)
        : CUnitStratagemProcess(parent, kEncourageCode, officers, target) {}
    CGekireiProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CUnitStratagemProcess(parent, kEncourageCode, unit, mode) {}

    int IsAvailable() override;
    void Execute() override;
    void OnFinish() override;
    int GetSuccessValue() override;

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;
};

// Code 28: 3,000 soldiers of the home garrison march to an own unit. They
// travel as the party's goods: a relief given up brings them home again.
class CKyuuenProcess : public CUnitStratagemProcess {
public:
    CKyuuenProcess(CProcess* parent, const CKeldDataList& officers, CUnitData* target)
        : CUnitStratagemProcess(parent, kReliefCode, officers, target) {}
    CKyuuenProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CUnitStratagemProcess(parent, kReliefCode, unit, mode) {}

    int IsAvailable() override;
    // Nothing is taken from the garrison unless the party can be formed.
    void Execute() override;
    void OnFinish() override;
    int GetSuccessValue() override;

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    // Up to `amount` soldiers join the target, no more than its limit
    // allows; what joined.
    int AddSoldiers(int amount);
};

// Code 29: an enemy officer is turned against his ruler.
class CRikanProcess : public CSakuryakuProcess {
public:
    CRikanProcess(CProcess* parent, const CKeldDataList& officers, CPersonData* target);
    CRikanProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    void OnFinish() override;
    int GetSuccessValue() override;
    int GetThreshold() override;

    CPersonData* GetTarget() const { return target_; }

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    // The realm the target is set against: of the shown realms other than
    // his and the acting one, the one his realm likes least; else the
    // acting realm.
    CForceData* ChooseThirdForce(CForceData* targetTop) const;

    CPersonData* target_ = nullptr;
};

// Stratagems against an enemy building near the leader's home.
class CBuildingStratagemProcess : public CSakuryakuProcess {
public:
    CBuildingStratagemProcess(CProcess* parent, int32_t code, const CKeldDataList& officers,
                              CChiikiBuildingData* target);
    CBuildingStratagemProcess(CProcess* parent, int32_t code, CUnitData* unit, int32_t mode);

    // Key of the target and the leader.
    int GetThreshold() override;

    CChiikiBuildingData* GetTarget() const { return target_; }

protected:
    // The issue toward the target with the speech of the code.
    CUnitData* IssueOnTarget(COrderBase& order, uint32_t speech);
    // The acting force or the building's is the player's: the two-face
    // lines are shown.
    bool IsPlayerInvolved() const;

    CChiikiBuildingData* target_ = nullptr;
};

// Code 30: the enemy building is set on fire.
class CYakiuchiProcess : public CBuildingStratagemProcess {
public:
    CYakiuchiProcess(CProcess* parent, const CKeldDataList& officers, CChiikiBuildingData* target)
        : CBuildingStratagemProcess(parent, kFireCode, officers, target) {}
    CYakiuchiProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CBuildingStratagemProcess(parent, kFireCode, unit, mode) {}

    int IsAvailable() override;
    void Execute() override;
    void OnFinish() override;
    int GetSuccessValue() override;

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    void Burn();
};

// Code 31: an item, the realm's own captives or funds are taken from the
// enemy building.
class CDasshuProcess : public CBuildingStratagemProcess {
public:
    CDasshuProcess(CProcess* parent, const CKeldDataList& officers, CChiikiBuildingData* target)
        : CBuildingStratagemProcess(parent, kSeizeCode, officers, target) {}
    CDasshuProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CBuildingStratagemProcess(parent, kSeizeCode, unit, mode) {}

    int IsAvailable() override;
    void Execute() override;
    void OnFinish() override;
    // The largest of the item, captive and funds values.
    int GetSuccessValue() override;

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    // Each outcome; the item one answers the item taken.
    CItemData* TakeItem(CItemData* item);
    void FreeCaptive();
    void TakeFunds();
    void Fail(int fundsValue);
};

// Code 32: a rumour sets realm A against realm B.
class CRyuugenProcess : public CSakuryakuProcess {
public:
    CRyuugenProcess(CProcess* parent, const CKeldDataList& officers, CForceData* a, CForceData* b);
    CRyuugenProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    void OnFinish() override;
    int GetSuccessValue() override;
    // Key of A, B and the leader.
    int GetThreshold() override;

    CForceData* GetForceA() const { return a_; }
    CForceData* GetForceB() const { return b_; }

protected:
    std::unique_ptr<COrderBase> NewOrder() const override;

private:
    CForceData* a_ = nullptr;
    CForceData* b_ = nullptr;
};
