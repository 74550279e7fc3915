#pragma once
// Order records: what a unit on the map is doing. An order holds the command
// code (21..52), what it is aimed at (typed ids), a number of the command and
// a counter. One class per command says how the two ids are read; code that
// needs an order's behaviour builds the matching class on the stack, copies
// the unit's stored order into it and asks it.
//
// Goods code (the second id of the gift and relief orders): bits 20 and up
// the goods kind (7 item, 100 funds, 101 food, 102 the relief default), the
// low 20 bits the item index or the quantity.

#include <cstdint>
#include <string>

#include "game/world/records/game_data.h"
#include "game/world/records/geometry.h"

class CChiikiBuildingData;
class CForceData;
class CItemData;
class CPersonData;
class CSquareData;
class CUnitData;

enum GoodsKind : int {
    kGoodsItem = 7,
    kGoodsFunds = 100,
    kGoodsFood = 101,
    kGoodsRelief = 102,
};

inline constexpr int32_t MakeGoodsCode(int kind, uint32_t n) {
    return static_cast<int32_t>((static_cast<uint32_t>(kind) << 20) | (n & 0xFFFFFu));
}
// The relief order's goods: kind 102, quantity 3000.
inline constexpr int32_t kReliefGoodsCode = MakeGoodsCode(kGoodsRelief, 3000);

class COrderBase {
public:
    // Type, target, second id and value -1, amount 0.
    COrderBase() { Reset(); }
    virtual ~COrderBase() = default;
    // Copying takes the fields only: the destination keeps its class.
    COrderBase(const COrderBase&) = default;
    COrderBase& operator=(const COrderBase&) = default;

    // --- Behaviour of the order's class ---------------------------------
    // Map position (fifths of a square) of what the order is aimed at; (0, 0)
    // when it cannot be found.
    virtual void GetTargetPoint(CIntPoint& out) const;
    // The square (x, y) of the target.
    virtual void GetTargetSquarePoint(CIntPoint& out) const;
    virtual TypedId GetPrimaryId() const { return secondId_; }
    virtual TypedId GetSecondaryId() const { return targetId_; }
    // The texts of the order's two list columns; they return the length.
    virtual int GetTargetText(std::string& text) const;
    virtual int GetSecondText(std::string& text) const;
    // Non-zero while the order still makes sense for the unit holding it.
    virtual int IsFeasibleFor(const CUnitData* unit) const;
    // Non-zero when the order is aimed at the force.
    virtual int IsAgainstForce(const CForceData* force) const;

    // --- Fields ------------------------------------------------------------
    TypedId GetTargetId() const { return targetId_; }
    TypedId GetSecondId() const { return secondId_; }
    int GetType() const { return type_; }
    int GetValue() const { return value_; }
    int GetAmount() const { return amount_; }
    void SetTargetId(TypedId id) { targetId_ = id; }
    void SetSecondId(TypedId id) { secondId_ = id; }
    void SetType(int type) { type_ = type; }
    void SetValue(int value) { value_ = value; }
    void SetAmount(int amount) { amount_ = amount; }
    // amount + n, at most 65535; returns the new amount.
    int AddAmount(int n);
    void CopyFrom(const COrderBase& order);
    void Reset();

    // --- The ids as records (null when the kind does not match) -----------
    CForceData* GetTargetForce() const;
    CPersonData* GetTargetPerson() const;
    CUnitData* GetTargetUnitRecord() const;
    CSquareData* GetTargetSquareRecord() const;
    CForceData* GetSecondForce() const;
    CPersonData* GetSecondPerson() const;
    CChiikiBuildingData* GetSecondBuilding() const;
    CItemData* GetSecondItem() const;
    // The square at GetTargetSquarePoint.
    CSquareData* GetSquareOfTarget() const;

    // --- Goods code in the second id ---------------------------------------
    int GetGoodsKind() const { return static_cast<int>(static_cast<uint32_t>(secondId_) >> 20); }
    bool IsItemGoods() const { return GetGoodsKind() == kGoodsItem; }
    // 1 for an item, else the quantity.
    int GetGoodsQuantity() const;
    void SetFundsGoods(int n) { secondId_ = MakeGoodsCode(kGoodsFunds, static_cast<uint32_t>(n)); }
    void SetFoodGoods(int n) { secondId_ = MakeGoodsCode(kGoodsFood, static_cast<uint32_t>(n)); }
    // An invalid item leaves the second id as it was.
    void SetItemGoods(const CItemData* item);

protected:
    // The given record's typed id; -1 for null.
    static TypedId IdOf(const CGameData* record);

    // Shared variants of the class behaviours.
    void PointOfBuilding(TypedId id, CIntPoint& out) const;
    void PointOfUnit(TypedId id, CIntPoint& out) const;
    void PointOfPerson(const CPersonData* person, CIntPoint& out) const;
    void PointOfForceRuler(CIntPoint& out) const;
    // The immediate target (second id) of attack and advance orders: a
    // building, else the unit of the id; false when neither is found.
    bool PointOfImmediateTarget(CIntPoint& out) const;
    static int Dashes5(std::string& text);
    static int Dashes4(std::string& text);
    int BuildingNameWithType(TypedId id, std::string& text) const;
    int UnitName(TypedId id, std::string& text) const;
    int PersonName(TypedId id, std::string& text) const;
    int RulerName(TypedId id, std::string& text) const;
    int FeasibleOwnBuilding(const CUnitData* unit) const;
    int FeasibleEnemyBuilding(const CUnitData* unit) const;
    int FeasibleFriendUnit(const CUnitData* unit) const;
    int FeasibleEnemyUnit(const CUnitData* unit) const;
    int FeasibleEnemyForce(const CUnitData* unit) const;
    int AgainstBuilding(const CForceData* force) const;
    int AgainstUnit(const CForceData* force) const;
    int AgainstForce(TypedId id, const CForceData* force) const;
    int AgainstPerson(const CForceData* force) const;

    TypedId targetId_ = kNoTypedId;
    TypedId secondId_ = kNoTypedId;
    int32_t type_ = -1;
    int32_t value_ = -1;
    int32_t amount_ = 0;
};

// Orders aimed at a building, shown by its name with its type: summon (21),
// move (22), recall (37), transport (51) and retreat (52) differ only in their
// ids; fire attack (30) and seize (31) in their feasibility.
class CBuildingTargetOrder : public COrderBase {
public:
    void GetTargetPoint(CIntPoint& out) const override { PointOfBuilding(targetId_, out); }
    int GetTargetText(std::string& text) const override {
        return BuildingNameWithType(targetId_, text);
    }
    int GetSecondText(std::string& text) const override { return Dashes4(text); }
    int IsFeasibleFor(const CUnitData* unit) const override { return FeasibleOwnBuilding(unit); }
    int IsAgainstForce(const CForceData* force) const override { return AgainstBuilding(force); }

protected:
    CBuildingTargetOrder() = default;
    explicit CBuildingTargetOrder(const CGameData* building, int value = -1);
};

// Summon (21): fields are set after construction.
class CYobiyoseOrder : public CBuildingTargetOrder {
public:
    CYobiyoseOrder() = default;
    TypedId GetPrimaryId() const override { return targetId_; }
    TypedId GetSecondaryId() const override { return kNoTypedId; }
};

// Move (22).
class CIdouOrder : public CBuildingTargetOrder {
public:
    CIdouOrder() = default;
    explicit CIdouOrder(const CGameData* destination) : CBuildingTargetOrder(destination) {}
    TypedId GetPrimaryId() const override { return targetId_; }
    TypedId GetSecondaryId() const override { return kNoTypedId; }
};

// Search (23).
class CTansakuOrder : public COrderBase {
public:
    CTansakuOrder() = default;
    CTansakuOrder(const CGameData* region, int value);
    void GetTargetPoint(CIntPoint& out) const override { PointOfBuilding(targetId_, out); }
    int GetTargetText(std::string& text) const override { return Dashes5(text); }
    int GetSecondText(std::string& text) const override;
    int IsFeasibleFor(const CUnitData* unit) const override;
    int IsAgainstForce(const CForceData*) const override { return 0; }
};

// Orders aimed at a person: recruit (24) and sow discord (29).
class CPersonTargetOrder : public COrderBase {
public:
    void GetTargetPoint(CIntPoint& out) const override;
    int GetTargetText(std::string& text) const override { return Dashes5(text); }
    int GetSecondText(std::string& text) const override { return PersonName(targetId_, text); }
    int IsAgainstForce(const CForceData* force) const override { return AgainstPerson(force); }

protected:
    CPersonTargetOrder() = default;
    CPersonTargetOrder(const CGameData* person, int value);
};

class CTouyouOrder : public CPersonTargetOrder {
public:
    CTouyouOrder() = default;
    CTouyouOrder(const CGameData* person, int value) : CPersonTargetOrder(person, value) {}
    int IsFeasibleFor(const CUnitData* unit) const override;
};

// Orders aimed at a unit: false report (25), disturb (26), encourage (27)
// and relief (28).
class CUnitTargetOrder : public COrderBase {
public:
    void GetTargetPoint(CIntPoint& out) const override { PointOfUnit(targetId_, out); }
    TypedId GetPrimaryId() const override { return targetId_; }
    TypedId GetSecondaryId() const override { return kNoTypedId; }
    int GetTargetText(std::string& text) const override { return UnitName(targetId_, text); }
    int GetSecondText(std::string& text) const override { return Dashes4(text); }
    int IsAgainstForce(const CForceData* force) const override { return AgainstUnit(force); }

protected:
    CUnitTargetOrder() = default;
    CUnitTargetOrder(const CGameData* unit, int value);
};

class CGihouOrder : public CUnitTargetOrder {
public:
    CGihouOrder() = default;
    CGihouOrder(const CGameData* unit, int value) : CUnitTargetOrder(unit, value) {}
    int IsFeasibleFor(const CUnitData* unit) const override { return FeasibleEnemyUnit(unit); }
};

class CKakuranOrder : public CUnitTargetOrder {
public:
    CKakuranOrder() = default;
    CKakuranOrder(const CGameData* unit, int value) : CUnitTargetOrder(unit, value) {}
    int IsFeasibleFor(const CUnitData* unit) const override { return FeasibleEnemyUnit(unit); }
};

class CGekireiOrder : public CUnitTargetOrder {
public:
    CGekireiOrder() = default;
    CGekireiOrder(const CGameData* unit, int value) : CUnitTargetOrder(unit, value) {}
    int IsFeasibleFor(const CUnitData* unit) const override { return FeasibleFriendUnit(unit); }
};

// Relief (28): carries the relief goods code from the start.
class CKyuuenOrder : public CUnitTargetOrder {
public:
    CKyuuenOrder() { secondId_ = kReliefGoodsCode; }
    CKyuuenOrder(const CGameData* unit, int value) : CUnitTargetOrder(unit, value) {
        secondId_ = kReliefGoodsCode;
    }
    int IsFeasibleFor(const CUnitData* unit) const override { return FeasibleFriendUnit(unit); }
};

class CRikanOrder : public CPersonTargetOrder {
public:
    CRikanOrder() = default;
    CRikanOrder(const CGameData* person, int value) : CPersonTargetOrder(person, value) {}
    int IsFeasibleFor(const CUnitData* unit) const override;
};

// Fire attack (30).
class CYakiuchiOrder : public CBuildingTargetOrder {
public:
    CYakiuchiOrder() = default;
    CYakiuchiOrder(const CGameData* building, int value) : CBuildingTargetOrder(building, value) {}
    TypedId GetPrimaryId() const override { return targetId_; }
    TypedId GetSecondaryId() const override { return kNoTypedId; }
    int IsFeasibleFor(const CUnitData* unit) const override { return FeasibleEnemyBuilding(unit); }
};

// Seize (31).
class CDasshuOrder : public CBuildingTargetOrder {
public:
    CDasshuOrder() = default;
    CDasshuOrder(const CGameData* building, int value) : CBuildingTargetOrder(building, value) {}
    TypedId GetPrimaryId() const override { return targetId_; }
    TypedId GetSecondaryId() const override { return kNoTypedId; }
    int IsFeasibleFor(const CUnitData* unit) const override;
};

// Orders aimed at a force, shown by its ruler: rumour (32), gift (33),
// request (34), return prisoner (35) and urge surrender (36).
class CForceTargetOrder : public COrderBase {
public:
    void GetTargetPoint(CIntPoint& out) const override { PointOfForceRuler(out); }
    int GetTargetText(std::string& text) const override { return Dashes5(text); }
    int GetSecondText(std::string& text) const override { return RulerName(targetId_, text); }
    int IsFeasibleFor(const CUnitData* unit) const override { return FeasibleEnemyForce(unit); }
    int IsAgainstForce(const CForceData* force) const override {
        return AgainstForce(targetId_, force);
    }

protected:
    CForceTargetOrder() = default;
    CForceTargetOrder(const CGameData* force, int value);
};

class CRyuugenOrder : public CForceTargetOrder {
public:
    CRyuugenOrder() = default;
    CRyuugenOrder(const CGameData* force, const CGameData* secondForce, int value);
    int GetTargetText(std::string& text) const override { return RulerName(secondId_, text); }
    int IsFeasibleFor(const CUnitData* unit) const override;
    int IsAgainstForce(const CForceData* force) const override;
};

// Gift (33): the goods code is set after construction.
class CZouteiOrder : public CForceTargetOrder {
public:
    CZouteiOrder() = default;
    CZouteiOrder(const CGameData* force, int value) : CForceTargetOrder(force, value) {}
    int GetTargetText(std::string& text) const override;
};

class CYouseiOrder : public CForceTargetOrder {
public:
    CYouseiOrder() = default;
    CYouseiOrder(const CGameData* force, const CGameData* city, int value);
    int GetTargetText(std::string& text) const override {
        return BuildingNameWithType(secondId_, text);
    }
    int IsFeasibleFor(const CUnitData* unit) const override;
    int IsAgainstForce(const CForceData* force) const override;
};

// Return prisoner (35): the prisoner may be null (second id -1).
class CHenkanOrder : public CForceTargetOrder {
public:
    CHenkanOrder() = default;
    CHenkanOrder(const CGameData* force, const CGameData* prisoner, int value);
    int GetTargetText(std::string& text) const override { return PersonName(secondId_, text); }
    int IsFeasibleFor(const CUnitData* unit) const override;
};

class CKankokuOrder : public CForceTargetOrder {
public:
    CKankokuOrder() = default;
    CKankokuOrder(const CGameData* force, int value) : CForceTargetOrder(force, value) {}
};

// Recall (37).
class CRecallOrder : public CBuildingTargetOrder {
public:
    CRecallOrder() = default;
    explicit CRecallOrder(const CGameData* destination) : CBuildingTargetOrder(destination) {}
    TypedId GetPrimaryId() const override { return targetId_; }
    TypedId GetSecondaryId() const override { return kNoTypedId; }
};

// Attack (38): the target is a building, a city or a unit; the second id an
// immediate target on the way (a building or a unit).
class CKougekiOrder : public COrderBase {
public:
    CKougekiOrder() = default;
    explicit CKougekiOrder(const CGameData* target) { targetId_ = IdOf(target); }
    // Type 38 aimed at the id.
    explicit CKougekiOrder(TypedId target) {
        type_ = 38;
        targetId_ = target;
    }
    void GetTargetPoint(CIntPoint& out) const override;
    int GetTargetText(std::string& text) const override;
    int GetSecondText(std::string& text) const override { return Dashes4(text); }
    int IsFeasibleFor(const CUnitData* unit) const override;
    int IsAgainstForce(const CForceData* force) const override;

    // The building or city of the target id, else null.
    CChiikiBuildingData* GetTargetRecord() const;
    // The unit of a kind-3 target id, else the garrison of the target
    // building or city, else null.
    CUnitData* GetTargetUnit() const;
};

// Advance (39).
class CShingunOrder : public CBuildingTargetOrder {
public:
    CShingunOrder() = default;
    explicit CShingunOrder(const CGameData* target) : CBuildingTargetOrder(target) {}
    void GetTargetPoint(CIntPoint& out) const override;
};

// Field works (40..50) at a square.
class CSquareOrder : public COrderBase {
public:
    CSquareOrder() = default;
    CSquareOrder(int type, const CGameData* square) {
        type_ = type;
        targetId_ = IdOf(square);
    }
    void GetTargetPoint(CIntPoint& out) const override;
    // (index mod map width, index div map width) for a square target; any
    // other target leaves out as it was.
    void GetTargetSquarePoint(CIntPoint& out) const override;
    // The regional building whose area holds the square, followed by
    // "surroundings"; empty without one.
    int GetTargetText(std::string& text) const override;
    int GetSecondText(std::string& text) const override { return Dashes4(text); }
    // Not feasible when no building stands at the square.
    int IsFeasibleFor(const CUnitData* unit) const override;
    int IsAgainstForce(const CForceData*) const override { return 0; }

    // The square of a kind-9 target id, else null.
    CSquareData* GetTargetSquare() const;
};

// Transport (51) as a unit order.
class CYusouOrder : public CBuildingTargetOrder {
public:
    CYusouOrder() = default;
    explicit CYusouOrder(const CGameData* destination) : CBuildingTargetOrder(destination) {}
};

// Retreat (52) to the home building.
class CRetreatOrder : public CBuildingTargetOrder {
public:
    CRetreatOrder() = default;
    explicit CRetreatOrder(const CGameData* home) : CBuildingTargetOrder(home) {}
};

// Builds the class of the stored order's type on the stack (the base class for
// a type outside 21..52), copies the stored fields into it and returns f of
// it. The class of an order is never stored: it follows from the type.
template <class F>
decltype(auto) WithOrderOfType(const COrderBase& stored, F&& f) {
    auto run = [&](auto order) -> decltype(auto) {
        order.CopyFrom(stored);
        return f(static_cast<const COrderBase&>(order));
    };
    switch (stored.GetType()) {
        case 21:
            return run(CYobiyoseOrder());
        case 22:
            return run(CIdouOrder());
        case 23:
            return run(CTansakuOrder());
        case 24:
            return run(CTouyouOrder());
        case 25:
            return run(CGihouOrder());
        case 26:
            return run(CKakuranOrder());
        case 27:
            return run(CGekireiOrder());
        case 28:
            return run(CKyuuenOrder());
        case 29:
            return run(CRikanOrder());
        case 30:
            return run(CYakiuchiOrder());
        case 31:
            return run(CDasshuOrder());
        case 32:
            return run(CRyuugenOrder());
        case 33:
            return run(CZouteiOrder());
        case 34:
            return run(CYouseiOrder());
        case 35:
            return run(CHenkanOrder());
        case 36:
            return run(CKankokuOrder());
        case 37:
            return run(CRecallOrder());
        case 38:
            return run(CKougekiOrder());
        case 39:
            return run(CShingunOrder());
        case 51:
            return run(CYusouOrder());
        case 52:
            return run(CRetreatOrder());
        default:
            if (stored.GetType() >= 40 && stored.GetType() <= 50) {
                return run(CSquareOrder());
            }
            return run(COrderBase());
    }
}
