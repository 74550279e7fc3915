#pragma once
// An army unit: soldiers under one leader, with officers, captives, its
// current order and its place on the map. The 800 field units live in their
// world table; every city and regional building embeds one more unit, its
// garrison, which holds the persons stationed there.

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/records/force_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/order_data.h"

class CByteCursor;
class CChiikiBuildingData;
class CCityData;
class CHeihouData;
class CJinkeiData;
class CPersonData;
class CSquareData;
class CUnitProximity;

inline constexpr int kUnitCount = 800;
// Map-object numbers: 0..49 city garrisons, 50..249 building garrisons,
// 250..1049 field units.
inline constexpr int kMapUnitCount = 1050;
inline constexpr int kFirstFieldUnitNumber = 250;
inline constexpr int kMaxUnitSoldiers = 60000;
// Reserve soldiers of a unit as a scenario may give them.
inline constexpr int kScenarioReserveCap = 50000;

// Unit state codes.
enum UnitState : int {
    kUnitUnused = 0,
    kUnitNormal = 1,
    kUnitEngaged = 2,
    kUnitTrapped = 3,
    kUnitDeceived = 4,
    kUnitBroken = 5,
    kUnitConfused = 6,
    kUnitRouted = 7,
    kUnitElated = 8,
};

class CUnitData : public CMapObjectData {
public:
    // Flag bits.
    static constexpr uint32_t kFlagGarrison = 1u << 0;
    static constexpr uint32_t kFlagMission = 1u << 1;
    static constexpr uint32_t kFlagEngaged = 1u << 2;
    static constexpr uint32_t kFlagDeployed = 1u << 3;
    static constexpr uint32_t kFlagEngageEnemies = 1u << 12;
    static constexpr uint32_t kFlagRetreatAllowed = 1u << 13;
    static constexpr uint32_t kFlagPursuitAllowed = 1u << 14;
    static constexpr uint32_t kFlagAttackWhenAttacked = 1u << 15;
    static constexpr uint32_t kFlagActed = 1u << 16;
    static constexpr uint32_t kFlagAttackAnnounced = 1u << 17;
    static constexpr uint32_t kFlagReturning = 1u << 18;
    static constexpr uint32_t kFlagOccupiesSite = 1u << 19;
    static constexpr uint32_t kFlagConstruction = 1u << 20;
    static constexpr uint32_t kFlagTransport = 1u << 21;
    static constexpr uint32_t kFlagUnderAttack = 1u << 22;
    static constexpr uint32_t kFlagNoEnemyInSight = 1u << 23;
    static constexpr uint32_t kFlagOrderChanged = 1u << 24;

    static constexpr int kScenarioRecordSize = 40;
    static constexpr int kSaveRecordSize = 42;
    static constexpr int kParamCount = 81;
    // Order types (command codes) the unit rules refer to by name.
    static constexpr int kCommandSearch = 23;
    static constexpr int kCommandRecall = 37;
    static constexpr int kCommandAttack = 38;
    static constexpr int kCommandMarch = 39;
    static constexpr int kCommandTransport = 51;
    static constexpr int kCommandRetreat = 52;

    CUnitData();
    ~CUnitData() override = default;

    // --- Record base ------------------------------------------------------
    // City garrison: the city index; building garrison: 50 + index; field
    // unit: 250 + index.
    int GetNumber() const override;
    bool IsValid() const override;
    void Clear() override;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;
    void GetParamDesc(int code, ParamDesc& desc) const override;
    int GetSortCode(int code) const override;
    CForceData* GetTopForce() const override;
    CForceData* GetForce() const override { return force_; }
    bool IsEmpty() const override { return state_ == kUnitUnused; }

    // --- Map object ---------------------------------------------------------
    void AddCaptive(CPersonData* person) override;
    CUnitData* GetUnit() const override { return const_cast<CUnitData*>(this); }
    void LoadState(CByteCursor& cursor, int index) override;
    void SaveState(CByteCursor& cursor) const override;
    void RefreshOnMap() override;
    // The square under the centre; none while the centre is off the map.
    void UpdateSquare() override;
    // The officers into the list; their count.
    int CopyOfficerList(CKeldDataList& list) const override;
    int GetSoldiers() const override { return soldiers_; }
    int GetMorale() const override { return morale_; }
    int IsEngaged() const override;
    void SetEngagedBoth(int on) override;
    int IsEngagedActive() const override { return (flags_ & kFlagEngaged) != 0; }
    void SetEngaged(int on) override { SetFlags(kFlagEngaged, on != 0); }
    int IsUnderAttack() const override { return (flags_ & kFlagUnderAttack) != 0; }
    void SetUnderAttack(int on) override { SetFlags(kFlagUnderAttack, on != 0); }
    CSquareData* GetSquare() const override { return square_; }
    // The first officer when he carries the leader flag.
    CPersonData* GetLeader() const override;

    // The scenario's 40-byte unit record.
    virtual void LoadScenario(CByteCursor& cursor, int index);

    // --- Position (a garrison answers through its home) ----------------------
    void UpdateRect() override;
    // UpdateRect for a unit on a military order.
    void UpdateRectIfMilitary();
    // The side of the unit on water: 6 for water formation 21 or 26, 8 for
    // 22, 10 for 23, 4 for any other or none.
    int WaterFormationSize() const;
    // The square under the unit is water.
    bool IsOnWater() const;
    int IsFieldOnWater() const override;
    // A garrison gives its home's rectangle; a party on a mission leaves
    // out as it was.
    void GetPositionRect(CIntRect& out) const;
    // Where the unit is reached and reaches from: a garrison's building's
    // rectangle, else its own.
    CIntRect GetReachRect() const;
    CCityData* GetCurrentCity() const;
    CChiikiBuildingData* GetCurrentBuilding() const;
    // On a military order, on a territory square of one of the cities of
    // the top force's ruler.
    bool IsInOwnTerritory() const;

    // --- Formations ----------------------------------------------------------
    // Formation records; null for none.
    CJinkeiData* GetLandFormation() const;
    CJinkeiData* GetWaterFormation() const;
    CJinkeiData* GetCurrentFormation() const override;
    CJinkeiData* DisplayLandFormation() const;
    CJinkeiData* DisplayWaterFormation() const;
    // Null asks about the current formation.
    bool IsFormationGroupA(const CJinkeiData* formation = nullptr) const;
    bool IsFormationGroupB(const CJinkeiData* formation = nullptr) const;
    bool IsCurrentFormation(int index) const;
    // The formation's name; dashes for the formations 12..19 and 24..26.
    static std::string FormationNameText(const CJinkeiData* formation);
    int GetFormationValueE(const CJinkeiData* formation = nullptr) const;
    // The current formation's value E, its march speed; 0 without one.
    int CurrentFormationValueE() const;
    int FormationUpkeep() const;
    // The unit's force pays the upkeep from its funds.
    void PayFormationUpkeep() const;
    // n soldiers of morale m join: the morale becomes the weighted mean.
    void MergeMorale(int m, int n);

    // --- Reach ---------------------------------------------------------------
    // In squares.
    int GetAttackRange(const CUnitData* target) const;
    bool IsInRangeOf(const CUnitData* target) const;
    int IsWithinSquaresOf(const CMapObjectData* object, int n) const override;
    // Days of march from the unit's centre to the object's at the march speed
    // of the current formation (the slowest pace without one); 0 without an
    // object.
    int MarchDaysTo(const CMapObjectData* object) const;
    // Where the unit looks from and how far its formation's cone reaches;
    // shut without a formation and in the broken one.
    struct SightCone {
        bool open = false;
        CIntPoint from;
        int reach = 0;
        int facing = 0;
        int width = 0;
    };
    SightCone GetSightCone() const;
    // The target, a garrison or a unit on a military order, stands in the
    // open cone.
    static bool IsInSightCone(const SightCone& cone, const CUnitData* target);
    bool CanHitInCone(const CUnitData* target) const;
    bool IsInContact() const;
    bool TouchesHostilePlace(const CChiikiBuildingData* building) const;
    bool IsInRangeOfObject(const CMapObjectData* object) const;
    bool CanReach(const CMapObjectData* object) const;
    bool CanReachId(TypedId id) const;
    // Reachable, and the object cannot answer.
    bool HasFreeShot(const CMapObjectData* object) const;
    bool CanShootFreely() const;
    bool IsTargeting(const CMapObjectData* object) const;
    // Map objects of the force's side that aim at this unit from within 5
    // sub-grid cells.
    int CountAttackersAround(const CForceData* force) const;
    // Deployed units hostile to this one within n squares, none of the
    // excluded top force (null: none excluded), into the list (emptied
    // first); its count.
    int HostileUnitsAround(CKeldDataList& list, int n, const CForceData* excluded) const;
    // Standing, owned places hostile to this unit within n squares, none of
    // the excluded top force; the list's count.
    int HostileBuildingsAround(CKeldDataList& list, int n, const CForceData* excluded) const;

    // --- Stepping out of a hostile building --------------------------------------
    // When the unit overlaps the building as a hostile place it moves onto
    // the square of its route home (or, when the building is its home, to
    // its ruler's nearest other place) nearest its former square whose
    // centre clears the building; without such a square it stays.
    void RepositionNear(CChiikiBuildingData* building);
    // RepositionNear the building of the unit's current square.
    void Reposition();

    // --- Routes ----------------------------------------------------------------
    // The unit's square route to the square into the list (the unit's square
    // first); the count.
    int SquareRouteTo(CKeldDataList& list, CSquareData* target);
    // (squares on that route) << 12 | the fine distance from the square to
    // the unit's square (0 when either is missing).
    int RouteCodeTo(CSquareData* target);
    // RouteCodeTo into the link word, where sorting by nearness reads it.
    void StoreRouteCodeTo(CSquareData* target);

    // --- Force tests -----------------------------------------------------------
    bool IsHostileForce(const CForceData* force) const;
    bool IsHostilePlace(const CChiikiBuildingData* building) const;
    bool IsHostileTo(const CGameData* record) const;
    bool IsSameForce(const CGameData* record) const;
    bool IsSameTopForce(const CGameData* record) const;
    CPersonData* GetForceRuler() const;

    // --- Combat values -----------------------------------------------------------
    int GetStrength(int mode) const override;
    int GetTotalStrength(int mode) const override;
    int GetFormationValueA() const override { return GetFormationValueA(nullptr); }
    int GetFormationValueC() const override { return GetFormationValueC(nullptr); }
    int GetFormationValueD() const override { return GetFormationValueD(nullptr); }
    // Null stands for the current formation.
    int GetFormationValueA(const CJinkeiData* formation) const;
    int GetFormationValueB(const CJinkeiData* formation) const;
    int GetFormationValueC(const CJinkeiData* formation) const;
    int GetFormationValueD(const CJinkeiData* formation) const;

    // --- What the officers give the unit -------------------------------------------
    int GetTroopCapacity() const;
    int GetEmblem() const;
    int GetForceByte() const;
    bool HasOfficerKnowingTactic(const CHeihouData* tactic) const;
    bool HasOfficerKnowingTacticIndex(int index) const;
    bool HasOfficerWithTactic(const CHeihouData* tactic) const;
    bool HasOfficerWithTacticIndex(int index) const;
    int FoodConsumption(int days) const;
    // which 0..3: the officer with the highest (mode 1) or lowest (mode 0)
    // current leadership, war, intelligence or politics; the value into
    // *value. Null when which is out of range or nobody qualifies.
    CPersonData* GetBestOfficerA(int* value, int which, int mode) const;
    // The same for the experience of category which 0..8.
    CPersonData* GetBestOfficerB(int* value, int which, int mode) const;
    // What the officers draw over the days: each his noble grade (nothing
    // for a ruler, 1 without a rank) per ten days.
    int OfficerUpkeep(int days) const;

    // --- Links --------------------------------------------------------------
    CChiikiBuildingData* GetHome() const { return home_; }
    CChiikiBuildingData* GetHomeBuilding() const { return home_; }
    // The home when it is a city; else null.
    CCityData* GetHomeCity() const;
    void SetHome(CChiikiBuildingData* home) { home_ = home; }
    void SetForce(CForceData* force) { force_ = force; }
    CUnitData* GetSiteObject() const { return siteObject_; }
    void SetSiteObject(CUnitData* unit) { siteObject_ = unit; }
    // Formations by their index in the formation table, -1 none.
    int GetFormationIndex() const { return formation_; }
    void SetFormationIndex(int f) { formation_ = f; }
    int GetWaterFormationIndex() const { return waterFormation_; }
    void SetWaterFormationIndex(int f) { waterFormation_ = f; }
    void SetSquare(CSquareData* square) { square_ = square; }
    // The square the unit moves to, by its square number, -1 none.
    int GetTargetSquareIndex() const { return targetSquare_; }
    void SetTargetSquareIndex(int square) { targetSquare_ = square; }
    bool IsGarrison() const { return (flags_ & kFlagGarrison) != 0; }
    bool IsDeployed() const { return (flags_ & kFlagDeployed) != 0; }

    // --- State ---------------------------------------------------------------
    int GetState() const { return state_; }
    // State 1 also clears the state days.
    void SetState(int s);
    // 2 (engaged) for a unit in state 1 that is engaged, else the state.
    int GetDisplayState() const;
    // The terrain class of the square of a deployed unit; -1 otherwise.
    int DeployedTerrainClass() const;
    std::string StateText() const;
    // Travel days from the building of the player's command menu to this
    // unit; 0 without such a building.
    int TravelDaysFromMenuBuilding() const;
    int GetStateDays() const { return stateDays_; }
    void SetStateDays(int n) { stateDays_ = n; }
    int CountDownStateDays(int n);
    int GetFacing() const { return facing_; }
    void SetFacing(int f) { facing_ = f; }
    int GetDaysToArrival() const { return daysToArrival_; }
    void SetDaysToArrival(int n) { daysToArrival_ = n; }
    int CountDownDaysToArrival(int n);
    int GetOrderDays() const { return orderDays_; }
    void SetOrderDays(int n) { orderDays_ = n; }
    int CountDownOrderDays(int n);

    // --- Soldiers and morale ----------------------------------------------------
    int SetSoldiers(int n, int cap);
    int AddSoldiers(int n, int cap);
    int SubSoldiers(int n);
    int GetReserveSoldiers() const { return reserveSoldiers_; }
    int SetReserveSoldiers(int n, int cap);
    int AddReserveSoldiers(int n, int cap);
    int SubReserveSoldiers(int n);
    void SetMorale(int n) { morale_ = n; }
    int AddMorale(int n);
    int SubMorale(int n);

    // --- Flags and settings -------------------------------------------------------
    uint32_t GetFlags() const { return flags_; }
    // Returns the new flags when setting, the mask when clearing.
    uint32_t SetFlags(uint32_t mask, bool on);
    void SetRawFlags(uint32_t flags) { flags_ = flags; }
    int GetFlagField(uint32_t mask) const;
    void SetFlagField(uint32_t mask, int value);
    void SetEngageEnemies(bool on) { SetFlags(kFlagEngageEnemies, on); }
    void SetRetreatAllowed(bool on) { SetFlags(kFlagRetreatAllowed, on); }
    void SetPursuitAllowed(bool on) { SetFlags(kFlagPursuitAllowed, on); }
    void SetAttackWhenAttackedBit(bool on) { SetFlags(kFlagAttackWhenAttacked, on); }
    bool IsEngageEnemies(bool v) const { return ((flags_ & kFlagEngageEnemies) != 0) == v; }
    bool IsRetreatAllowed(bool v) const { return ((flags_ & kFlagRetreatAllowed) != 0) == v; }
    bool IsPursuitAllowed(bool v) const { return ((flags_ & kFlagPursuitAllowed) != 0) == v; }
    bool IsAttackWhenAttacked(bool v) const {
        return ((flags_ & kFlagAttackWhenAttacked) != 0) == v;
    }
    // 52 clears bit 15, 38 sets it; any other code changes nothing.
    void SetAttackWhenAttacked(int code);
    int GetActionWhenAttacked() const;

    // --- The current order --------------------------------------------------------
    // The current order as stored (the command code is its type).
    const COrderBase& GetOrder() const { return order_; }
    COrderBase& Order() { return order_; }
    // Copies the current order; with applyState a deceived or routed unit
    // reports a retreat (52) to its home instead, whatever is stored.
    void GetCurrentOrder(COrderBase& out, bool applyState) const;
    // The fields of the current order with the state applied.
    int GetOrderType() const;
    TypedId GetOrderTargetId() const;
    TypedId GetOrderSecondId() const;
    int GetOrderValue() const;
    int GetOrderAmount() const;
    int GetOrderTargetKind() const { return TypedIdKind(GetOrderTargetId()); }
    int GetOrderTargetIndex() const { return TypedIdIndex(GetOrderTargetId()); }
    int GetOrderSecondKind() const { return TypedIdKind(GetOrderSecondId()); }
    int GetOrderSecondIndex() const { return TypedIdIndex(GetOrderSecondId()); }
    bool IsOrderTargetKind(int kind) const { return GetOrderTargetKind() == kind; }
    bool IsOrderSecondKind(int kind) const { return GetOrderSecondKind() == kind; }
    // A type outside -1..70 becomes -1 and forces the reset; the reset makes
    // the target, second id and value -1, the amount 0 and drops the target
    // square.
    void SetOrderType(int type, bool reset);
    void SetOrderTargetId(TypedId id) { order_.SetTargetId(id); }
    void SetOrderSecondId(TypedId id) { order_.SetSecondId(id); }
    void SetOrderValue(int v) { order_.SetValue(v); }
    void SetOrderAmount(int v) { order_.SetAmount(v); }
    // Takes over a copy of the order: the target square is dropped, the map
    // is told the order changed, and orders 21..37 make the unit a mission
    // party.
    void SetCurrentOrder(const COrderBase& order);
    // An unfinished construction site the unit occupies is demolished; the
    // order is reset.
    void LeaveOccupiedSite();
    // Only with a military order and a valid home: the unit gives up its
    // site and retreats home (order 52). 1 when it turned home.
    int ReturnHome();
    // A party turns back toward the target building on a recall order (from
    // its order's destination, else from its square), keeping the goods it
    // carries; the days to arrival count what is already under way.
    void StartReturnTrip(CChiikiBuildingData* target, bool fromDestination);
    // Military orders are command codes 38..52, construction 40..50.
    bool HasMilitaryOrder() const { return GetOrderType() >= 38 && GetOrderType() <= 52; }
    bool HasConstructionOrder() const { return GetOrderType() >= 40 && GetOrderType() <= 50; }
    bool IsAimingAt(TypedId id) const { return id != kNoTypedId && id == GetOrderSecondId(); }
    // The valid city or regional building that the id names.
    CChiikiBuildingData* GetOrderTargetBuilding() const;
    CChiikiBuildingData* GetOrderSecondBuilding() const;
    // The unit of a unit id, else the garrison of the building the id names.
    CUnitData* GetOrderTargetUnit() const;
    CUnitData* GetOrderSecondUnit() const;
    CCityData* GetOrderTargetCity() const;
    CSquareData* GetOrderTargetSquare() const;
    std::string OrderNameText() const;
    // Questions answered by the class of the order's type.
    TypedId GetOrderTargetSortId() const;
    int AppendOrderTargetText(std::string& text) const;
    int AppendOrderPlaceText(std::string& text) const;
    // The square (x, y) the order leads to; out stays as it was for types
    // outside 21..52.
    void GetOrderDestination(CIntPoint& out) const;
    int IsOrderStillValid() const;
    // Orders of the types 24..26, 29..36 and 38 aimed at the force.
    int OrderConcerns(const CForceData* force) const;
    // The regional building on the target square of a construction order.
    CChiikiBuildingData* GetConstructionSite() const;
    // With flag bit 19, the construction site while it is under construction.
    CChiikiBuildingData* GetOccupiedSite() const;
    // Another top force's unit with a military order aims at this one from
    // within one square.
    bool IsPursuedAdjacent(TypedId skip) const;

    // --- States thrown on the unit -----------------------------------------------------
    // The state (deceived, broken, confused, routed, elated) is shown on the
    // map and lasts at least the days; a deceived or routed unit drops its
    // aim and any unfinished site. A garrison only gets confused.
    void InflictState(CUnitData* attacker, int state, int days);
    // Back to state 1 (nothing for a normal or elated unit).
    void RecoverState();

    // --- Damage and defeat ------------------------------------------------------------
    // The unit loses n soldiers; eight in ten of them return as reserve
    // soldiers in formation 7, five in ten in any other. A garrison passes
    // the loss to its building. With check, the attacker may then beat it
    // (Annihilate, not forced); the result is Annihilate's, else 0.
    int TakeDamage(int n, CUnitData* attacker, bool check);
    // The unit is beaten by the victor (null: by nobody): a garrison lets
    // its building fall. A field unit goes when forced, without officers,
    // or on a military order without morale or soldiers: the player hears
    // of it (naming the leader, the unit's own when null), half its troops
    // go to the victor's reserve and its home's (without a victor to its
    // home and its city's people), its persons are captured or escape, the
    // victor's morale rises, an unfinished site it holds is demolished, and
    // the record is cleared; its force may die out with it. 1 when it went.
    int Annihilate(bool forced, CUnitData* victor, CPersonData* leader);

    // --- Changes to what the unit aims at ------------------------------------------
    // A record the unit may aim at has changed (id; -1 for none): the state
    // recovers, an aim at the id is dropped (with reset also released), a
    // stale second target is dropped, a march, field work, transport or
    // retreat ends and turns home, an attack holds, marches into a place of
    // its own force or seeks the nearest hostile target, else the unit turns
    // home. The object is a force whose side changed: it is not sought.
    void ResolveOrderTarget(TypedId id, bool reset, const CForceData* object);
    // The unit's side or home changed: the home aims anew, and a unit on a
    // military order attacks the nearest hostile target (none of the force)
    // when its morale and strength suffice, else turns home; its four
    // settings are cleared.
    void ReactToChange(const CForceData* force);
    // A record the unit may aim at changed: a party on a mission ends its
    // journey (announced); a unit of an information-hidden force on a
    // military order turns home; any other with a home resolves its target.
    void CheckOrderAgainst(TypedId id, bool reset, const CForceData* object);
    // The force's side changed: an aim at one of its records is dropped and
    // an order against it resolved, the force not sought as a new target.
    void NotifyFromObject(const CForceData* object);
    // The record of the id changed (-1: whatever the order aims at): an
    // order aimed at it, or no longer valid, is checked again.
    void NotifyAboutId(TypedId id, bool reset);
    // An order whose target (else second) id names a person of the list is
    // checked again.
    void CheckOrderAgainstPersons(const CKeldDataList& persons);

    // --- Daily field decisions ------------------------------------------------------
    // An attacking or marching unit facing an involved foe in its sight
    // engages the strongest one or not, by its setting, its leader's
    // personality and the strength ratio.
    // The units' places are taken once for a whole pass.
    void CheckEnemiesInSight(const CUnitProximity& nearby);
    // A unit on a military order turns home when its morale or its
    // soldiers fall short for its leader's personality; 1 when it turned.
    int CheckRetreat();
    // A unit pursuing a target that is returning home keeps on, drops the
    // aim or turns home itself.
    void CheckRetreatingTarget();

    // --- Persons -------------------------------------------------------------------
    std::vector<CPersonData*>& Officers() { return officers_; }
    const std::vector<CPersonData*>& Officers() const { return officers_; }
    std::vector<CPersonData*>& Captives() { return captives_; }
    const std::vector<CPersonData*>& Captives() const { return captives_; }
    std::vector<CPersonData*>& FreePersons() { return freePersons_; }
    const std::vector<CPersonData*>& FreePersons() const { return freePersons_; }
    std::vector<CPersonData*>& UnknownPersons() { return unknownPersons_; }
    const std::vector<CPersonData*>& UnknownPersons() const { return unknownPersons_; }
    // A ruler or commander, or a person added as leader, is offered the
    // lead; anyone else (and a commander the lead is refused to, who becomes
    // an ordinary officer) goes to the end of the officers without the
    // leader flag. The unit becomes his location. 0 for an invalid person.
    int AddOfficer(CPersonData* person, bool asLeader = false);
    // Each person without the leader flag, as AddOfficer.
    void AddOfficers(const std::vector<CPersonData*>& persons);
    // Each person of the list as a captive here.
    void AddCaptives(const std::vector<CPersonData*>& persons);
    // The person is appended to the free / undiscovered persons, here.
    void AddFreePerson(CPersonData* person);
    void AddUnknownPerson(CPersonData* person);
    void ClearOfficers() { officers_.clear(); }
    void RemoveOfficer(CPersonData* person);
    void RemoveCaptive(CPersonData* person);
    void RemoveFreePerson(CPersonData* person);
    void RemoveUnknownPerson(CPersonData* person);
    bool IsOfficer(const CPersonData* person) const;
    bool HasCaptives() const { return !captives_.empty(); }
    // The head of the officer list / an officer drawn at random; null
    // without officers.
    CPersonData* GetFirstOfficer() const;
    CPersonData* GetRandomOfficer() const;
    // The captives / undiscovered persons into the list; their count.
    int CopyCaptiveList(CKeldDataList& list) const;
    int CopyUnknownPersonList(CKeldDataList& list) const;
    // Every officer tries to learn the tactic (by its index in the tactic
    // table).
    void OfficersTryLearnTactic(const CHeihouData* tactic);
    void OfficersTryLearnTacticIndex(int index);
    // The formations 8..11 teach the tactics 15..18; any other teaches
    // nothing.
    void OfficersTryLearnFormationTactic();
    // Every officer gains the experience in the category (up to 1000); the
    // last officer's new experience, 0 without officers.
    int AddOfficersCategoryExp(int category, int amount);
    // A ruler keeps the lead against anyone, a commander against anyone but
    // a ruler (and then serves as an ordinary officer). The new leader heads
    // the officers with the leader flag. 1 when he took the lead.
    int SetLeader(CPersonData* person);
    // The first officer carries the leader flag, nobody else.
    void SetLeaderFlags();
    // The last ruler or commander among the officers, else the ordinary
    // officer with the best leader key (the
    // first among equals), takes the lead; a player's unit off a mission
    // announces a new leader.
    void ChooseLeader(bool announce);
    // A field unit of the force takes the persons (out of wherever they
    // were) in the land formation, as many soldiers as its leader may
    // command, at its home's morale (its standing without a home), on the
    // square.
    void SetUpUnit(CForceData* force, CChiikiBuildingData* home,
                   const std::vector<CPersonData*>& officers, int formation, CSquareData* square,
                   int soldiers);
    // The same without a formation, as a party on a mission.
    void SetUpPartyUnit(CForceData* force, CChiikiBuildingData* home,
                        const std::vector<CPersonData*>& officers, CSquareData* square,
                        int soldiers);
    // A one-person party of the force on a mission from the home, on the
    // square with the soldiers (out of his former place).
    void SetUpMissionUnit(CForceData* force, CChiikiBuildingData* home, CPersonData* person,
                          CSquareData* square, int soldiers);
    // Leaves the unit list of its force; true when it had a valid force.
    bool LeaveForce();
    // The unit passes to the force (null: to none), first leaving its old
    // force's unit list when asked. A garrison takes its building along
    // (not a vacant site or an obstacle): a city changes owner and, under
    // a new realm, its public order moves toward the new realm's standing
    // against the old one's (by at most 300). A field unit joins the
    // force's units. The unit finds its home again; when its realm changed,
    // a party ends its journey and any other unit drops its engagement and
    // reacts (leaving the excluded force out of its search), and the map and
    // the units around look again; a unit that stays in its realm on a
    // military order hands its unfinished site to the force.
    void ChangeForce(CForceData* force, bool leaveOldForce, const CForceData* excluded);
    // The arriving unit (not a garrison) joins this one, the garrison of a
    // building of a garrisoned class or a field unit: a party delivers the
    // goods it carries and its officers join; another unit brings its
    // soldiers, reserve, morale and captives, and a transport bound for
    // another home goes on as a party. A ruler arriving from another realm
    // takes the building for it. The arriving record is cleared. 1 when the
    // unit was taken in, 0 when refused.
    int TakeInArrivingUnit(CUnitData* unit, bool announce);
    // Back to the empty form: no soldiers, order, force or flags. A garrison
    // stays a garrison in state 1; a field unit loses its formations, home
    // and site and goes unused. The person lists stay as they are.
    void ResetUnit();
    // The journey ends: a party on a mission turns back (the player hears
    // of it when announce is set), another unit's officers leave as a new
    // party (into the garrison of the place when no unit record is free),
    // toward the place, else the home, else the force's nearest own place.
    // Without a place the officers go free near the building where the
    // unit stands, else near its home or a random city; one who finds no
    // place at all stays listed and is reported. 1 when a party is under way.
    int ResolveMissionUnit(bool announce, CForceData* force, CChiikiBuildingData* place);
    // A field unit whose home is lost or no longer its force's takes the
    // target of its transport, else its force's nearest own place; without
    // one a party's officers go free near where it stands and another unit
    // only drops its site.
    void RehomeUnit();
    // A beaten unit's officers, from the last, are captured by the victor,
    // or escape when either side hides its information, there is no victor
    // or it is a garrison without officers, or (while the ruler keeps a
    // city to flee to) the capture draw fails; the escapees travel home.
    void ResolveOfficersOnDefeat(CUnitData* victor);
    // A beaten unit's captives: one without a home force goes free; one
    // whose ruler retook this garrison (standing) rejoins it; the others
    // travel as parties by home force to its nearest place (into its
    // garrison when no unit record is free) or go free without one; one who
    // finds nowhere to go free stays a captive here.
    void ResolveCaptivesOnDefeat(CUnitData* victor);

    // --- Names -----------------------------------------------------------------------
    // The leader's full name and "隊"; empty without a leader.
    std::string NameText() const;
    int AppendNameText(std::string& text) const;
    // The leader's name in the person colour, then "隊".
    int AppendColouredNameText(std::string& text) const;
    int AppendStateText(std::string& text) const;

private:
    // Not deceived or routed: the stored order is the current one.
    bool FollowsStoredOrder() const;
    // Cleared and in use again, a unit of the force (which lists it) with
    // its home.
    void StartAfresh(CForceData* force, CChiikiBuildingData* home);
    void DropAimForState();
    void DropStaleSecondTarget();
    void EndOrderOnChange(int type, CPersonData* leader);
    void SeekNewTarget(const CForceData* object, CPersonData* leader);
    void LeaveSiteForState();
    // Parameters 60..69: formation values A..E of the shown land and water
    // formations.
    int FormationValueParam(int code) const;
    // The force's name for the parameter texts (code 52 coloured); dashes
    // without a force, the coloured form empty.
    void AppendForceNameParamText(std::string& text, int code, const CForceData* force) const;

    uint32_t flags_ = 0;
    int state_ = kUnitUnused;
    int stateDays_ = 0;
    int facing_ = 4;
    int soldiers_ = 0;
    int reserveSoldiers_ = 0;
    int morale_ = 0;
    int daysToArrival_ = 0;
    int orderDays_ = 0;
    COrderBase order_;
    CChiikiBuildingData* home_ = nullptr;
    CUnitData* siteObject_ = nullptr;
    int formation_ = -1;
    int waterFormation_ = -1;
    CForceData* force_ = nullptr;
    CSquareData* square_ = nullptr;
    int targetSquare_ = -1;
    std::vector<CPersonData*> officers_;
    std::vector<CPersonData*> captives_;
    std::vector<CPersonData*> freePersons_;
    std::vector<CPersonData*> unknownPersons_;
};

// The side of a unit's square rectangle (sub-grid cells) for n soldiers: 0
// for none, else 4 and one more for each of 6000, 12000, 20000, 30000, 40000
// and 50000 reached.
int UnitSizeForSoldiers(int n);

// Compatibility of stored order types and formation indexes with older save
// data: the value as the current program uses it.
int UpgradeStoredOrderType(int stored, uint32_t dataVersion);
int UpgradeStoredFormationIndex(int stored, uint32_t dataVersion);
