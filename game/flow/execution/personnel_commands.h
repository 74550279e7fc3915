#pragma once
// The commands a realm gives to its own people and organisation: delegating
// cities to a corps, appointing a strategist, granting noble ranks,
// rewards, granting and confiscating treasures and executing a captive.
// Only a top force gives them; each runs once in the staged mode and works
// in OnFinish. Their texts are shown only when the command's realm is a
// player's.

#include <cstdint>

#include "game/flow/execution/city_commands.h"
#include "game/world/records/game_data.h"
#include "game/world/records/typed_list.h"

class CItemData;

inline constexpr int kDelegationCode = 12;
inline constexpr int kStrategistCode = 13;
inline constexpr int kNobleRankCode = 14;
inline constexpr int kRewardCode = 15;
inline constexpr int kGrantCode = 16;
inline constexpr int kConfiscationCode = 17;
inline constexpr int kExecutionCode = 18;

// A realm has at most this many forces: the top force and seven corps.
inline constexpr int kMaxRulerForces = 8;

// The link word of a person in a noble-rank command names his new rank by
// its typed id (kind 16; index 0xFFFF: no rank); 0 is no link.
inline constexpr TypedId kNoNobleRankLink = MakeTypedId(kKindShakui, kNoIndex);

// The corps commander a delegation of the cities receives: the serving
// person of the highest precedence based at one of their standing places of
// the city's ruler, never the place where that ruler is based. Null when
// nobody qualifies.
CPersonData* ChooseCorpsCommander(const CKeldDataList& cities);

// The loyalty a reward gives the person: (20 - honour) / 2, at most 10, and
// never past a loyalty of 100.
int RewardLoyaltyGain(const CPersonData& person);

// The parameters of a delegation.
struct CIninOrder {
    enum Mode : int32_t { kCreate = 0, kChange = 1, kDissolve = 2 };
    static constexpr int kPolicyCount = 4;

    int32_t mode = kCreate;
    CForceData* corps = nullptr;
    CCityList cities;
    int32_t policy = 0;
    TypedId policyTarget = kNoTypedId;
    int32_t funds = 0;
    int32_t food = 0;
};

// Only a top force gives personnel commands; its acting person is the one
// executing officer.
class CPersonnelCommandProcess : public CStagedCommandProcess {
public:
    CPersonnelCommandProcess(CProcess* parent, int32_t code, CPersonData* person)
        : CStagedCommandProcess(parent, code, person) {}

    int IsAvailable() override { return IsPersonnelAvailable(); }
    int IsPersonnelAvailable();
};

// Code 12: a corps is created, changed or dissolved.
class CIninProcess : public CPersonnelCommandProcess {
public:
    CIninProcess(CProcess* parent, CPersonData* person, const CIninOrder& order)
        : CPersonnelCommandProcess(parent, kDelegationCode, person), order_(order) {}
    int IsAvailable() override;
    void OnFinish() override;

private:
    void CreateCorps();
    void ChangeCorps();
    void DissolveCorps();

    CIninOrder order_;
};

// Code 13: a new strategist.
class CGunshiProcess : public CPersonnelCommandProcess {
public:
    CGunshiProcess(CProcess* parent, CPersonData* person, CPersonData* strategist)
        : CPersonnelCommandProcess(parent, kStrategistCode, person), strategist_(strategist) {}
    int IsAvailable() override;
    void OnFinish() override;

private:
    CPersonData* strategist_;
};

// Code 14: each listed person's link word names his new noble rank.
class CShakuiProcess : public CPersonnelCommandProcess {
public:
    CShakuiProcess(CProcess* parent, CPersonData* person, const CKeldDataList& persons)
        : CPersonnelCommandProcess(parent, kNobleRankCode, person) {
        persons_.Copy(persons);
    }
    int IsAvailable() override;
    void OnFinish() override;

private:
    CPersonList persons_;
};

// Code 15: the listed persons are rewarded with loyalty for 100 funds each.
class CHoubiProcess : public CPersonnelCommandProcess {
public:
    CHoubiProcess(CProcess* parent, CPersonData* person, const CKeldDataList& persons)
        : CPersonnelCommandProcess(parent, kRewardCode, person) {
        persons_.Copy(persons);
    }
    int IsAvailable() override;
    void OnFinish() override;

private:
    CPersonList persons_;
};

// Code 16: the ruler grants one of his items.
class CJuyoProcess : public CPersonnelCommandProcess {
public:
    CJuyoProcess(CProcess* parent, CPersonData* person, CPersonData* receiver, CItemData* item)
        : CPersonnelCommandProcess(parent, kGrantCode, person), receiver_(receiver), item_(item) {}
    int IsAvailable() override;
    void OnFinish() override;

private:
    CPersonData* receiver_;
    CItemData* item_;
};

// Code 17: the ruler takes an item from an officer or a captive.
class CBosshuuProcess : public CPersonnelCommandProcess {
public:
    CBosshuuProcess(CProcess* parent, CPersonData* person, CItemData* item)
        : CPersonnelCommandProcess(parent, kConfiscationCode, person), item_(item) {}
    int IsAvailable() override;
    void OnFinish() override;

private:
    CItemData* item_;
};

// Code 18: a captive is executed.
class CShodanProcess : public CPersonnelCommandProcess {
public:
    CShodanProcess(CProcess* parent, CPersonData* person, CPersonData* condemned)
        : CPersonnelCommandProcess(parent, kExecutionCode, person), condemned_(condemned) {}
    int IsAvailable() override;
    void OnFinish() override;

private:
    CPersonData* condemned_;
};
