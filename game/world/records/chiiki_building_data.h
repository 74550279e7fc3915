#pragma once
// A regional building: any fixed place on the map that a force can own.
// Numbers 0..49 are the cities (CCityData), 50..249 the 200 other sites
// (CBuildingData, number = 50 + index). Each embeds its own garrison unit,
// which holds its soldiers, morale, officers, captives and free persons, so
// most military questions asked of a building go to that unit.

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_set.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/unit_data.h"

class CAreaData;
class CByteCursor;
class CCityData;
class CFixedBuildingData;
class CHeihouData;
class CSquareData;
class CUnitProximity;

inline constexpr int kBuildingCount = 200;
inline constexpr int kFirstBuildingNumber = 50;
inline constexpr int kChiikiBuildingCount = 250;
// Building records above this index start out empty after a scenario load.
inline constexpr int kLastScenarioBuilding = 136;
inline constexpr int kNoBuildingClass = 11;
inline constexpr int kFortressBuildingClass = 6;

// The building class of a fixed-building type index 0..16; -1 outside.
int FixedBuildingClassOf(int typeIndex);

class CChiikiBuildingData : public CMapObjectData {
public:
    static constexpr int kNameSize = 7;
    static constexpr int kSubNameSize = 10;
    static constexpr int kParamCount = 136;
    static constexpr int kScenarioRecordSize = 28;
    static constexpr int kSaveRecordSize = 48;
    // Saves from this data version on hold the parameter word.
    static constexpr uint32_t kParamWordVersion = 0x39030125;
    static constexpr uint16_t kUnderConstruction = 0x8000;

    CChiikiBuildingData();
    ~CChiikiBuildingData() override = default;

    // --- Record base ------------------------------------------------------
    // 50 + index (a city answers its index).
    int GetNumber() const override;
    bool IsValid() const override;
    void Clear() override;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;
    void GetParamDesc(int code, ParamDesc& desc) const override;
    // A vacant site or an obstacle takes its city's force; anything else
    // the garrison's.
    CForceData* GetForce() const override;
    CForceData* GetTopForce() const override;
    int GetStandingScore() const override;
    // The garrison is unused.
    bool IsEmpty() const override { return garrison_.GetState() == kUnitUnused; }

    // --- Map object -------------------------------------------------------------
    void GetTypeNameText(std::string& text) const override;
    int GetDurability() const override { return durability_ & 0x7FFF; }
    void AddCaptive(CPersonData* person) override { garrison_.AddCaptive(person); }
    CUnitData* GetUnit() const override { return const_cast<CUnitData*>(&garrison_); }
    void LoadState(CByteCursor& cursor, int index) override;
    void SaveState(CByteCursor& cursor) const override;
    int CopyOfficerList(CKeldDataList& list) const override {
        return garrison_.CopyOfficerList(list);
    }
    int GetSoldiers() const override { return garrison_.GetSoldiers(); }
    int GetMorale() const override { return garrison_.GetMorale(); }
    int IsEngaged() const override { return garrison_.IsEngaged(); }
    void SetEngagedBoth(int on) override { garrison_.SetEngagedBoth(on); }
    int IsEngagedActive() const override { return garrison_.IsEngagedActive(); }
    void SetEngaged(int on) override { garrison_.SetEngaged(on); }
    int IsUnderAttack() const override { return garrison_.IsUnderAttack(); }
    void SetUnderAttack(int on) override { garrison_.SetUnderAttack(on); }
    int IsWithinSquaresOf(const CMapObjectData* other, int n) const override;
    CJinkeiData* GetCurrentFormation() const override { return garrison_.GetCurrentFormation(); }
    // The damage formula over the garrison's leader's leadership, soldiers,
    // state factor (8 when confused, else 10) and morale.
    int GetStrength(int mode) const override;
    int GetTotalStrength(int mode) const override;
    // GetStrength (1).
    int GetFormationValueA() const override;
    // Formation value F of the current formation, GetStrength (1) and the
    // durability.
    int GetFormationValueD() const override;
    CSquareData* GetSquare() const override { return garrison_.GetSquare(); }
    CPersonData* GetLeader() const override { return garrison_.GetLeader(); }
    // Valid and not vacant: the rectangle of one square centred on the
    // current centre.
    void UpdateRect() override;
    // The garrison's square becomes the square under the building's centre.
    void UpdateSquare() override;

    // --- What cities answer (a plain building gives the defaults) ---------------
    virtual int IsKeyPersonCity() const { return 0; }
    virtual int IsTradePermanent() const { return 0; }
    virtual int IsTradePresent() const { return 0; }
    virtual int GetAreaIndex() const;
    // The area of the building's city; null without one.
    CAreaData* GetArea() const;
    virtual void GetScenarioPair(int& first, int& second) const;
    virtual int GetPopulation() const { return -1; }
    virtual int GetCivilPopulation() const { return -1; }
    virtual int GetConscriptable() const { return -1; }
    virtual int GetPublicOrder() const { return -1; }
    virtual int GetMaxPublicOrder() const { return -1; }
    virtual int GetCommerce() const { return -1; }
    virtual int GetMaxCommerce() const { return -1; }
    virtual int GetFarming() const { return -1; }
    virtual int GetMaxFarming() const { return -1; }
    virtual int GetIncome(int days) const;
    virtual int GetHarvest(int days) const;
    // Neighbour cities (a city answers; other buildings have none).
    virtual int CountNeighbourCities() const { return 0; }
    virtual void NeighbourCitiesText(std::string& text) const { text.clear(); }
    virtual int GetNeighbourCityIndex(int) const { return -1; }
    virtual CCityData* GetNeighbourCity(int) const { return nullptr; }
    virtual int HasFrontierBuilding() const { return 0; }
    virtual int GetTrainingCategory() const { return -1; }
    virtual int GetConscriptGrowth(int) const { return -1; }
    virtual int CountAttachedBuildings() const { return 0; }
    virtual void AttachedBuildingsText(std::string& text) const { text.clear(); }
    virtual void LoadNameText();
    virtual void LoadSubNameText();
    // 0 while the maximum of the building's type is not known.
    virtual int GetMaxDurability() const { return 0; }
    // The scenario's 28-byte building record.
    virtual void LoadScenario(CByteCursor& cursor, int index);

    // --- Names ---------------------------------------------------------------------
    const char* Name() const { return name_; }
    const char* SubName() const { return subName_; }
    int GetNameNumber() const { return nameNumber_; }
    int GetSubNameNumber() const { return subNameNumber_; }
    void SetNameNumber(int n) { nameNumber_ = n; }
    void SetSubNameNumber(int n) { subNameNumber_ = n; }
    // Bounded copies into the name fields.
    void SetNameText(const char* text);
    void SetSubNameText(const char* text);
    // The name, with the class name after it for classes other than city,
    // pass and no type; returns the text's length.
    int AppendNameWithType(std::string& text) const;
    std::string NameWithTypeText() const;
    // With "〈" city name "〉" for a building that is not a city.
    std::string FullNameText() const;
    std::string GetCityName() const;

    // --- Durability and construction -------------------------------------------------
    uint16_t GetDurabilityWord() const { return durability_; }
    void SetDurabilityWord(uint16_t word) { durability_ = word; }
    bool IsVacant() const { return durability_ == 0; }
    bool IsUnderConstruction() const { return (durability_ & kUnderConstruction) != 0; }
    void SetUnderConstruction(bool on);
    void SetDurability(int v);
    int AddDurability(int n);
    int SubDurability(int n);
    int GetPeriodFlags() const { return periodFlags_; }
    void SetPeriodFlags(int flags) { periodFlags_ = static_cast<uint16_t>(flags); }
    int GetOpenSquares() const { return openSquares_; }
    int AddOpenSquares(int n);

    // --- Type and class ------------------------------------------------------------------
    // The fixed-building type index, -1 none.
    int GetTypeIndex() const { return type_; }
    // The fixed-building type record of the type index; null without type.
    CFixedBuildingData* GetFixedBuildingType() const;
    // Stores the type (-1 or an index outside 0..16: none) and re-sizes.
    void SetBuildingType(int typeIndex);
    // 0..10, 11 without a valid type.
    int GetBuildingClass() const;
    bool IsGarrisonedClass() const;
    bool IsFieldWork() const;
    bool IsObstacle() const;
    std::string BuildingClassName() const { return GetBuildingTypeName(GetBuildingClass()); }

    // --- City, tactics and garrison ------------------------------------------------------
    CCityData* GetCity() const { return city_; }
    void SetCity(CCityData* city) { city_ = city; }
    bool KnowsTactic(int t) const { return tactics_.Has(t); }
    CHeihouSet& Tactics() { return tactics_; }
    const CHeihouSet& Tactics() const { return tactics_; }
    CUnitData& Garrison() { return garrison_; }
    const CUnitData& Garrison() const { return garrison_; }
    // 500,000 for a city, 250,000 for any other class.
    int GetSoldierCap() const;
    int GetTotalSoldiers() const;
    int GetGarrisonReserveSoldiers() const { return garrison_.GetReserveSoldiers(); }
    // A cap of 0 or less means GetSoldierCap.
    int SetGarrisonSoldiers(int n, int cap);
    int SetGarrisonReserveSoldiers(int n, int cap);
    int AddGarrisonSoldiers(int n);
    int AddGarrisonReserveSoldiers(int n);
    int SubGarrisonSoldiers(int n) { return garrison_.SubSoldiers(n); }
    int SubGarrisonReserveSoldiers(int n) { return garrison_.SubReserveSoldiers(n); }
    int GetGarrisonState() const { return garrison_.GetState(); }
    int GetGarrisonStateDays() const { return garrison_.GetStateDays(); }
    bool IsGarrisonInState(int s) const { return garrison_.GetState() == s; }
    bool IsGarrisonInDisplayState(int s) const { return garrison_.GetDisplayState() == s; }
    void SetGarrisonState(int s) { garrison_.SetState(s); }
    void SetGarrisonStateDays(int n) { garrison_.SetStateDays(n); }
    void SetGarrisonOrderType(int code, bool reset) { garrison_.SetOrderType(code, reset); }
    void SetGarrisonForce(CForceData* force) { garrison_.SetForce(force); }
    // The garrison changes side and takes the building along
    // (CUnitData::ChangeForce).
    void ChangeGarrisonForce(CForceData* force, bool leaveOldForce) {
        garrison_.ChangeForce(force, leaveOldForce, nullptr);
    }
    // Not vacant, yet without a valid force.
    bool IsUnowned() const;
    // The building's top force has the force's ruler.
    bool IsOfForceRuler(const CForceData* force) const;
    // The force itself holds the building (not one of its ruler's corps).
    bool IsOwnedByForce(const CForceData* force) const;
    // The record's top force is valid and has the ruler of this building.
    bool HasSameRulerAs(const CGameData* record) const;
    // The leader of the building's force, null without force.
    CPersonData* GetForceLeader() const;
    // The full name of the force's leader / of the garrison's leader; empty
    // without one.
    std::string ForceLeaderNameText() const;
    std::string LeaderNameText() const;

    // --- Persons of the building ----------------------------------------------------
    // Persons whose unit's home is this building, serving (status 0..3) or
    // held captive (status 4); their counts.
    int CountServingPersons() const;
    int CountCaptives() const;
    // The same persons into a list; the list's count.
    int CollectServingPersons(CKeldDataList& list) const;
    int CollectCaptives(CKeldDataList& list) const;
    // The garrison's officers / free persons into the list; their count.
    int CopyGarrisonPersons(CKeldDataList& list) const;
    int CopyGarrisonFreePersons(CKeldDataList& list) const;
    // Garrison officers / garrison officers, captives and free persons,
    // through the filter into the list (after its elements with append);
    // the list's count.
    int CollectGarrisonPersonsIf(CKeldDataList& list, ListPredicate filter = nullptr,
                                 bool append = false) const;
    int CollectAllPresentPersons(CKeldDataList& list, ListPredicate filter = nullptr,
                                 bool append = false) const;
    // Garrison officers, captives and free persons together.
    int CountPresentPersons() const;
    bool HasOfficer(const CPersonData* person) const;
    // The top force's ruler is among the garrison's officers.
    bool HasRulerInGarrison() const;
    // The top force is valid and its ruler's home is this building.
    bool IsRulerHome() const;
    // Field units whose home is this building; with away, only those on an
    // order of types 38..52. The list's count.
    int CollectHomeUnits(CKeldDataList& list, bool append = false) const;
    int CollectAwayUnits(CKeldDataList& list, bool append = false) const;
    // The garrison's best officer by ability (CUnitData::GetBestOfficerA).
    CPersonData* GetBestOfficer(int* value, int which, int mode) const {
        return garrison_.GetBestOfficerA(value, which, mode);
    }

    // Travel days from the building of the player's command menu to this
    // one; 0 without such a building.
    // The regional buildings whose areas touch this one's, through the
    // filter with this building's top force as the query's reference; the
    // list's count.
    int CollectNearbyBuildings(CKeldDataList& list, ListPredicate filter = nullptr,
                               bool append = false) const;
    int CountNearbyBuildings() const;
    // Their names joined by "‧".
    void NearbyBuildingNamesText(std::string& text) const;
    // The top force is valid and this building lies on its frontier.
    bool IsOnTopForceFrontier() const;
    // The unit's work order (40..50) starts its work here: an unfinished
    // site of the work's type, held by the unit's force, at the order's
    // square. 0 when the unit, its force, the order or the type is not
    // valid.
    int StartConstruction(const CUnitData* unit);
    // The site becomes vacant: hidden on the map, an empty garrison, no
    // type.
    void Demolish();
    int TravelDaysFromMenuBuilding() const;
    // (squares on the garrison's route from this building to the square) <<
    // 12 | the fine distance from the square to this building's square.
    int RouteCodeTo(CSquareData* target);
    // The fixed tactic of the building's type (by type index), -1 none.
    int GetTypeTacticIndex() const;
    // The same as a tactic record, null without type or tactic; its name,
    // empty without one.
    CHeihouData* GetTypeTactic() const;
    std::string TypeTacticName() const;
    // Arrow towers use tactic 40, fortresses 39, any other building the
    // first tactic of its set; -1 none.
    int GetBuildingTacticIndex() const;
    // The same as a tactic record; null when none.
    CHeihouData* GetBuildingTactic() const;
    // The valid tactic records 0..40 of the set that pass the filter (all
    // of them for a null filter) into the list; the list's count.
    int CollectTactics(CKeldDataList& list, ListPredicate filter = nullptr) const;

    // --- Defence -----------------------------------------------------------------------
    // Standing (neither vacant nor under construction) with tactic 40 or as
    // an arrow tower / with tactic 39 or as a fortress.
    bool CanShootArrows() const;
    bool CanDropRocks() const;
    // Squares a deployed unit is reached at: 0 for an undeployed unit; 5 on
    // a rock square; else 2 (3 with arrows) and up to 2 more from above.
    int GetDefenceRange(const CUnitData* unit) const;
    bool IsUnitInRange(const CUnitData* unit) const;
    // Where a unit must stand, at least in part, to be in range: the
    // building's rectangle grown by the longest range it ever has.
    CIntRect GetDefenceReach() const;
    // IsUnitInRange of the unit named by the garrison's order second id.
    bool IsGarrisonTargetInRange() const;
    bool IsGarrisonSecondTarget(TypedId id) const;
    // The garrison aims at the weakest hostile unit in range that is not of
    // the excluded top force (any force for null); none without soldiers or
    // such a unit.
    void ChooseTargetUnit(const CForceData* excluded);
    // The same, with the units' places taken once for a whole pass.
    void ChooseTargetUnit(const CForceData* excluded, const CUnitProximity& nearby);
    // Refills the rock squares: up to five rings around the building,
    // downhill or level, open squares only, never beyond a swamp.
    void BuildRockSquares();
    bool IsRockSquare(const CSquareData* square) const;
    // The way rocks roll from this building to one of its rock squares,
    // without the building's own squares, into the list (emptied first);
    // the count, 0 for any other square or when a unit or building stands
    // on the way.
    int RockRouteTo(CKeldDataList& list, CSquareData* target);
    // The garrison dissolves without a captor (only when forced or its
    // morale is gone, and while it has troops): its soldiers and reserve go
    // back to the city's people. 1 when it dissolved.
    int DisbandGarrison(bool forced);
    // The garrison loses n soldiers, half of whom return as its reserve.
    // With checkFall the attacker may then take the building (Fall, not
    // forced); the result is Fall's, else 0.
    int TakeDamage(int n, CUnitData* attacker, bool checkFall);
    // The building falls to the attacker when forced, or when its
    // durability, soldiers or morale are gone (without a valid attacker its
    // garrison only dissolves): the player hears of it, the captor takes
    // stores, a share of the troops, the officers and captives, a destroyed
    // field work goes, any other building keeps at least a quarter of its
    // maximum durability and passes to the realm whose units storm it; then
    // every table that depends on ownership looks again. 1 when it fell.
    int Fall(CUnitData* attacker, bool forced);
    // The garrison's officers after a fall: in a city of an information-
    // hidden realm they die; anywhere else the victor (null: nobody)
    // captures them or they escape.
    void DisposeGarrisonOfficers(CUnitData* victor);
    // DisposeGarrisonOfficers without a victor.
    void ReleaseGarrisonOfficers() { DisposeGarrisonOfficers(nullptr); }
    // The unit enters this building of a garrisoned class: a player's unit
    // retreating into it marks the game state, then the garrison takes it in
    // (CUnitData::TakeInArrivingUnit). 0 when refused.
    int TakeInUnit(CUnitData* unit, bool announce);
    // A city's territory: every square within 8 steps over squares without
    // a blocking building, each marked with the territory flag. Another
    // building has none.
    void BuildTerritory();

    const std::vector<CSquareData*>& RockSquares() const { return rockSquares_; }
    const std::vector<CSquareData*>& MarkedSquares() const { return markedSquares_; }
    // Appends a valid square to the marked squares.
    void AddMarkedSquare(CSquareData* square);
    const std::vector<CSquareData*>& TerritorySquares() const { return territorySquares_; }
    // The square is among the city's territory squares.
    bool IsTerritorySquare(const CSquareData* square) const;

protected:
    // The fields a save record of a building and of a city share, in the
    // order the two records hold them.
    void SaveGarrisonHead(CByteCursor& cursor) const;
    void LoadGarrisonHead(CByteCursor& cursor, int cap);
    void SaveGarrisonTail(CByteCursor& cursor) const;
    void LoadGarrisonTail(CByteCursor& cursor);

private:
    // Sets the garrison back to its empty form for this building.
    void ResetGarrison();
    // The area's name for the parameter texts, in colour when asked.
    void AppendAreaParamText(std::string& text, bool coloured) const;

    char name_[kNameSize] = {};
    char subName_[kSubNameSize] = {};
    int nameNumber_ = 0;
    int subNameNumber_ = 0;
    uint16_t durability_ = 0;
    uint16_t periodFlags_ = 0;
    int openSquares_ = 0;
    CCityData* city_ = nullptr;
    int type_ = -1;
    CHeihouSet tactics_;
    CUnitData garrison_;
    std::vector<CSquareData*> rockSquares_;
    std::vector<CSquareData*> markedSquares_;
    std::vector<CSquareData*> territorySquares_;
};

// The 200 regional buildings that are not cities.
class CBuildingData : public CChiikiBuildingData {
public:
    CBuildingData() = default;
    // The type's maximum durability; 0 without type.
    int GetMaxDurability() const override;
};
