#pragma once
// The commands a force gives from a city: patrol, commerce, cultivation,
// repair, conscription, training, buying and selling food, the sortie and
// construction. Each runs once in the staged mode, so its work happens in
// OnFinish; the first executing officer decides what is worked on: his
// direct force pays and receives, his stationed city is worked by patrol,
// commerce, cultivation, conscription and trade, his home building by repair
// and training and is the source of the units sent out.
//
// The support functions below are what the order dialogs and the computer
// player read to fill a command (costs, maxima, gains) and the bonus rules
// the development commands share.

#include <array>
#include <cstdint>
#include <string>

#include "game/flow/execution/command_process.h"
#include "game/world/lists/person_list.h"

class CCityData;
class CGameData;
class CHeihouData;
class CJinkeiData;
class CSquareData;
class CUnitData;

// Command codes of the city commands.
inline constexpr int kPatrolCode = 0;
inline constexpr int kCommerceCode = 1;
inline constexpr int kCultivationCode = 2;
inline constexpr int kRepairCode = 3;
inline constexpr int kConscriptionCode = 4;
inline constexpr int kTrainingCode = 5;
inline constexpr int kBuyFoodCode = 6;
inline constexpr int kSellFoodCode = 7;
inline constexpr int kSortieCode = 9;
inline constexpr int kConstructionCode = 10;

// Bits of a regional building's period flags: repair and training set them
// where they work, the turn step clears them.
inline constexpr int kPeriodRepaired = 1 << 0;
inline constexpr int kPeriodTrained = 1 << 1;

// Work types a construction may build (fixed-building types), and the one
// that needs tactic 20.
inline constexpr int kFirstWorkType = 6;
inline constexpr int kLastWorkType = 16;
inline constexpr int kStoneSentinelWork = 16;

// --- Support functions ----------------------------------------------------------

// n x 50: the funds a development command costs for n officers.
int GetCommandCost(int n);
// The funds n conscripts cost: (n + 9) / 10, never below 0.
int GetConscriptionCost(int n);
// The most soldiers the officers may raise in the city.
int GetMaxConscription(const CCityData* city, const CKeldDataList& officers);
// The most food the officers may buy / sell for their force.
int GetMaxPurchase(const CKeldDataList& officers);
int GetMaxSale(const CKeldDataList& officers);
// The market rate (food per unit of funds) trade divides by; a stored rate
// below 1 counts as 1.
int GetMarketRate();
// The funds `food` costs (rounded up) / brings (rounded down).
int GetPurchasePrice(int food);
int GetSaleProceeds(int food);
// The gains of the development commands for the officers, on the first
// officer's stationed city (patrol, commerce, cultivation) or home building
// (repair, training); 0 when that place is missing.
int GetPatrolGain(const CKeldDataList& officers);
int GetCommerceGain(const CKeldDataList& officers);
int GetCultivationGain(const CKeldDataList& officers);
int GetRepairGain(const CKeldDataList& officers);
int GetTrainingGain(const CKeldDataList& officers);
// The work type's construction cost, lowered by the officers who know
// tactic 19; 0 for a type without a record.
int GetConstructionCost(const CKeldDataList& officers, int workType);
// 1 when a valid person of the list knows the tactic.
int AnyKnowsTactic(const CKeldDataList& officers, int tactic);
// Two of the officers talk about the development command (codes 0..5);
// the talk is shown only for a player-controlled command force. 1 when a
// pair talked.
int TryPartnerDialogue(int code, const CKeldDataList& officers);
// The percentage of the development bonus: 5 for each partner of the same
// affinity of the best-placed officer, himself counted twice; he is the
// speaker of the bonus (null and 0 for fewer than two officers).
int GetAffinityBonusChance(const CKeldDataList& officers, CPersonData** speaker);
// An advisor may comment after the command has spoken (player-controlled
// command force only); an invalid person is replaced by the force's ruler.
void SpeakAdvisorComment(CPersonData* person);

// --- Staged commands ----------------------------------------------------------------

// A command that runs once in the staged mode; its check always passes.
class CStagedCommandProcess : public CCommandProcess {
public:
    CStagedCommandProcess(CProcess* parent, int32_t kind, const CKeldDataList& officers);
    CStagedCommandProcess(CProcess* parent, int32_t kind, CPersonData* person);

    int CanExecute() override { return 1; }
};

// The development and trade commands: the first officer's home garrison is
// at ease (display state 1) and no officer has acted this turn.
class CDomesticCommandProcess : public CStagedCommandProcess {
public:
    CDomesticCommandProcess(CProcess* parent, int32_t code, const CKeldDataList& officers);

    int IsAvailable() override { return IsDomesticAvailable(); }
    int IsDomesticAvailable();

protected:
    // The place worked on (the stationed city, or the home for repair and
    // training) is valid, its garrison not in state 6 and not engaged.
    bool IsPlaceWorkable(const CGameData* place) const;
};

class CJunsatsuProcess : public CDomesticCommandProcess {
public:
    CJunsatsuProcess(CProcess* parent, const CKeldDataList& officers)
        : CDomesticCommandProcess(parent, kPatrolCode, officers) {}
    int IsAvailable() override;
    void OnFinish() override;
};

class CShougyouProcess : public CDomesticCommandProcess {
public:
    CShougyouProcess(CProcess* parent, const CKeldDataList& officers)
        : CDomesticCommandProcess(parent, kCommerceCode, officers) {}
    int IsAvailable() override;
    void OnFinish() override;
};

class CKaikonProcess : public CDomesticCommandProcess {
public:
    CKaikonProcess(CProcess* parent, const CKeldDataList& officers)
        : CDomesticCommandProcess(parent, kCultivationCode, officers) {}
    int IsAvailable() override;
    void OnFinish() override;
};

class CKaishuuProcess : public CDomesticCommandProcess {
public:
    CKaishuuProcess(CProcess* parent, const CKeldDataList& officers)
        : CDomesticCommandProcess(parent, kRepairCode, officers) {}
    int IsAvailable() override;
    void OnFinish() override;
};

class CChouheiProcess : public CDomesticCommandProcess {
public:
    CChouheiProcess(CProcess* parent, const CKeldDataList& officers, int soldiers)
        : CDomesticCommandProcess(parent, kConscriptionCode, officers), soldiers_(soldiers) {}
    int IsAvailable() override;
    void OnFinish() override;
    int GetSoldiers() const { return soldiers_; }

private:
    int32_t soldiers_;
};

class CKunrenProcess : public CDomesticCommandProcess {
public:
    CKunrenProcess(CProcess* parent, const CKeldDataList& officers)
        : CDomesticCommandProcess(parent, kTrainingCode, officers) {}
    int IsAvailable() override;
    void OnFinish() override;
};

// Buying (positive amount) or selling (negative amount) food at the market
// of the stationed city.
class CTradeCommandProcess : public CDomesticCommandProcess {
public:
    CTradeCommandProcess(CProcess* parent, int32_t code, const CKeldDataList& officers, int amount)
        : CDomesticCommandProcess(parent, code, officers), amount_(amount) {}
    int IsAvailable() override;
    void OnFinish() override;
    int GetAmount() const { return amount_; }

private:
    int32_t amount_;
};

class CKounyuuProcess : public CTradeCommandProcess {
public:
    CKounyuuProcess(CProcess* parent, const CKeldDataList& officers, int food)
        : CTradeCommandProcess(parent, kBuyFoodCode, officers, food) {}
};

class CBaikyakuProcess : public CTradeCommandProcess {
public:
    CBaikyakuProcess(CProcess* parent, const CKeldDataList& officers, int food)
        : CTradeCommandProcess(parent, kSellFoodCode, officers, -food) {}
};

// --- Units sent out of a building -----------------------------------------------------

// What a unit sent out of a building is made of and aims at.
class CUnitDispatchOrder {
public:
    static constexpr int kSlots = 5;
    static constexpr int kNoPosition = 9;

    CUnitDispatchOrder() { Clear(); }
    CUnitDispatchOrder(const CUnitDispatchOrder& other) { CopyFrom(other, true); }
    CUnitDispatchOrder& operator=(const CUnitDispatchOrder& other) {
        if (this != &other) {
            CopyFrom(other, true);
        }
        return *this;
    }

    // All values 0, no work type, no positions or tactics, no officers.
    void Clear();
    // With `trailing` also the target, the square, the four settings and
    // the order days.
    void CopyFrom(const CUnitDispatchOrder& other, bool trailing);

    // The person's place in the officer list (the list's count when absent).
    int IndexOfOfficer(const CPersonData* person) const;
    // Store into the slot of his index when it is below 5; the index.
    int SetOfficerPosition(const CPersonData* person, int position);
    int SetOfficerTactic(const CPersonData* person, CHeihouData* tactic);
    // Gives the first five officers the positions (and, with `withTactics`,
    // the own tactics) the order holds for them.
    void PlaceOfficers(bool withTactics) const;
    // Fills `sorted` with the officers by precedence; the first one's home,
    // where the unit forms, or null.
    CChiikiBuildingData* SortOfficersForSource(CPersonList& sorted) const;
    // -1 without officers; 39 (march) when the first officer's ruler rules
    // the target, else 38 (attack).
    int GetOrderCode() const;
    // The command names of GetOrderCode and of the work.
    const char* OrderCodeName() const;
    const char* WorkName() const;
    // A target unit's name, a target building's full name.
    std::string TargetNameText() const;
    // The regional building of the target square.
    CChiikiBuildingData* GetTargetBuilding() const;

    // The unit on the map the order is given to; null for a unit yet to
    // be formed.
    CUnitData* unit = nullptr;
    CJinkeiData* landFormation = nullptr;
    CJinkeiData* waterFormation = nullptr;
    int32_t soldiers = 0;
    int32_t workType = -1;
    CPersonList officers;
    std::array<int32_t, kSlots> positions{};
    std::array<CHeihouData*, kSlots> tactics{};
    CGameData* target = nullptr;
    CSquareData* targetSquare = nullptr;
    int32_t engageEnemies = 0;
    int32_t allowRetreat = 0;
    int32_t allowPursuit = 0;
    int32_t attackWhenAttacked = 0;
    int32_t orderDays = 0;
};

// The commands that send a unit out of a building or work on one.
class CDispatchCommandProcess : public CStagedCommandProcess {
public:
    CDispatchCommandProcess(CProcess* parent, int32_t code, CPersonData* person)
        : CStagedCommandProcess(parent, code, person) {}
};

// Code 9: a unit marches to an own place or attacks a foreign place, an
// obstacle or a unit. Like the construction it needs a source whose
// garrison is neither confused nor engaged, and a free unit record: without
// one it is refused, taking nothing and marking nobody.
class CShutsujinProcess : public CDispatchCommandProcess {
public:
    CShutsujinProcess(CProcess* parent, CPersonData* person, const CUnitDispatchOrder& order)
        : CDispatchCommandProcess(parent, kSortieCode, person), order_(order) {}
    int IsAvailable() override;
    void OnFinish() override;
    const CUnitDispatchOrder& GetOrder() const { return order_; }

private:
    CUnitDispatchOrder order_;
};

// Code 10: a unit goes out to build a field work on the target square; its
// command kind is 34 + the work type.
class CKensetsuProcess : public CDispatchCommandProcess {
public:
    CKensetsuProcess(CProcess* parent, CPersonData* person, const CUnitDispatchOrder& order)
        : CDispatchCommandProcess(parent, kConstructionKindBase + order.workType, person),
          order_(order) {}
    int IsAvailable() override;
    void OnFinish() override;
    const CUnitDispatchOrder& GetOrder() const { return order_; }

private:
    CUnitDispatchOrder order_;
};
