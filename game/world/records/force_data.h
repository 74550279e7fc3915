#pragma once
// A force: a ruler's realm (a top force) or a corps under it. Everything
// that belongs to the realm (state title, official rank, standing,
// relations, coalition and alliance, player ownership, the hidden flag)
// lives on the top force; a corps keeps its own money, food, cities, units,
// leader and corps policy. Every realm accessor goes to the top force first.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/world/records/data_list.h"
#include "game/world/records/game_data.h"
#include "game/world/records/heihou_set.h"

class CByteCursor;
class CCityData;
class CChiikiBuildingData;
class CHeihouData;
class CKanshakuData;
class CPersonData;
class CSquareData;
class CUnitData;

inline constexpr int kForceCount = 50;
inline constexpr int kMaxForceStores = 1000000;

// Whether a force colour draws its emblem from the second set of emblem
// pictures.
bool UsesSecondEmblemSet(int colour);

class CForceData : public CGameData {
public:
    // Flag word bits.
    static constexpr uint32_t kFlagPlayerControlled = 1u << 0;
    static constexpr uint32_t kFlagInfoHidden = 1u << 2;
    static constexpr uint32_t kFlagCoalitionMember = 1u << 4;
    static constexpr uint32_t kFlagCoalitionLeader = 1u << 5;
    static constexpr uint32_t kFlagCoalitionTarget = 1u << 6;
    static constexpr uint32_t kFlagPlayerNumberMask = 0x00000F00u;
    static constexpr uint32_t kFlagLostKeyCity = 1u << 12;
    static constexpr uint32_t kResetFlags = 0x00000F00u;  // player number 15: no player

    static constexpr int kScenarioRecordSize = 86;
    static constexpr int kSaveRecordSize = 92;

    CForceData();
    ~CForceData() override = default;

    // --- Record base ------------------------------------------------------
    bool IsValid() const override;
    // Base clear, kind 1, then ResetFields.
    void Clear() override;
    CForceData* GetTopForce() const override;
    // The integer square root of the top force's standing, plus 40.
    int GetStandingScore() const override;
    int IsPlayerForce() const override;
    // Flag bit 0 of this very record.
    int IsPlayerControlled() const override;
    bool IsEmpty() const override { return leader_ == nullptr; }
    int IsInfoHidden() const override;

    // --- Parameter codes 0..186 ---------------------------------------------
    static constexpr int kParamCount = 187;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;
    void GetParamDesc(int code, ParamDesc& desc) const override;
    // Codes 0 and 4 sort by code 155, codes 1 and 2 by code 154.
    int GetSortCode(int code) const override;
    // The top force's sort key: (standing + 1, 0 when hidden) above bit 12,
    // 800 - the ruler's person number below, so that hidden forces come
    // last and equal standings put the lower-numbered ruler first.
    int StandingSortKey() const;

    // The fields a force loses when it ends; the policy target, the colour
    // and the parameter word keep their values.
    void ResetFields();

    // --- Links and identity -------------------------------------------------
    bool IsTopForce() const { return Top() == this; }
    int GetTopForceIndex() const { return Top()->GetIndex(); }
    void SetTopForce(CForceData* force) { topForce_ = force != nullptr ? force : this; }
    CPersonData* GetLeader() const { return leader_; }
    void SetLeader(CPersonData* person) { leader_ = person; }
    // Only a top force takes a leader this way.
    void SetLeaderIfTop(CPersonData* person);
    CForceData* GetLinkedForce() const { return linkedForce_; }
    void SetLinkedForce(CForceData* force) { linkedForce_ = force; }
    // The top force's leader.
    CPersonData* GetRuler() const { return Top()->leader_; }
    CPersonData* GetStrategist() const { return Top()->strategist_; }
    // Only a top force keeps a strategist; 0 (nothing stored) on a corps.
    int SetStrategist(CPersonData* person);
    // The other force is valid and has the same ruler.
    bool HasSameRuler(const CForceData* other) const;
    // The record is valid and the ruler of its top force is this force's
    // ruler.
    bool IsRulerOf(const CGameData* record) const;
    // The record is valid and this force is its direct force.
    bool IsDirectForceOf(const CGameData* record) const {
        return IsValidData(record) && record->GetForce() == this;
    }
    // The display name: the state title's name when there is one, else the
    // leader's full name (both of the top force).
    std::string NameText() const;
    int AppendNameText(std::string& text) const;
    // Appends the ruler's full name; returns the text's length.
    int AppendRulerName(std::string& text) const;
    std::string RulerNameText() const;

    // --- Realm values (always on the top force) -----------------------------
    int GetKokugouIndex() const { return Top()->kokugou_; }
    void SetKokugouIndex(int i) { Top()->kokugou_ = i; }
    bool HasKokugou() const { return GetKokugouIndex() != -1; }
    bool HasKokugou9() const { return GetKokugouIndex() == 9; }
    bool IsKokugou4To8() const;
    int GetKanshakuIndex() const { return Top()->kanshaku_; }
    void SetKanshakuIndex(int i) { Top()->kanshaku_ = i; }
    bool IsKanshaku(int k) const { return GetKanshakuIndex() == k; }
    // The state title's name; empty without a title.
    const char* KokugouNameText() const;
    CKanshakuData* GetKanshaku() const;
    // The official rank's name; empty for the lowest rank and without one.
    const char* KanshakuNameText() const;
    // The official rank's loyalty value; 0 without a rank.
    int GetKanshakuValue() const;
    // A realm without a title chooses one: the player from the list of open
    // titles until he confirms one, a computer ruler (only once the free
    // titles no longer outnumber the players' realms of a rank below the
    // highest) by ChooseKokugouAuto. With `out` the choice is only written
    // there; without it the top force takes it. 1 when a title was chosen.
    int ChooseKokugou(int* out);
    // The title the ruler's key, family or land calls for when it is free,
    // else a free open one at random; 1 when a title was chosen.
    int ChooseKokugouAuto(int* out);
    int GetColour() const { return Top()->colour_; }
    void SetColour(int colour) { colour_ = colour; }
    int GetBaseStanding() const { return Top()->standingBase_; }
    void SetBaseStanding(int v) { Top()->standingBase_ = v; }
    int AddBaseStanding(int n);
    int SubBaseStanding(int n);
    int GetStanding() const { return Top()->standing_; }
    void SetStanding(int v) { Top()->standing_ = v; }
    // The emblem of the state title, -1 without a title.
    int GetEmblemValue() const;
    // Relation toward a force index 0..49 (other indexes read 0 and are
    // ignored when written).
    int GetRelationByte(int forceIndex) const;
    void SetRelationByte(int forceIndex, int value);

    // --- Relations (between the top forces of both sides) ----------------------
    // Ceiling 100 / floor 0 on the raw byte; each returns the new byte.
    int AddRelationByte(int forceIndex, int n);
    int SubRelationByte(int forceIndex, int n);
    // This top force's byte for the other's top force; 0 for an invalid one.
    int GetRelationWith(const CForceData* other) const;
    // Both sides' bytes toward each other become the value.
    void SetRelationBoth(CForceData* other, int value);
    // This side's byte moves by n (ceiling 100 / floor 0); the other side's
    // byte toward this one becomes the same; returns it (0 for an invalid
    // force).
    int AddRelationWith(CForceData* other, int n);
    int SubRelationWith(CForceData* other, int n);
    // 0..4 for 0..19, 20..39, 40..59, 60..79, 80..100; 5 for anything else.
    static int RelationBand(int value);
    // 5 for an invalid force.
    int GetRelationBandWith(const CForceData* other) const;
    // The band's word; empty for band 5.
    const char* RelationNameText(const CForceData* other) const;
    // Not for an invalid force, one of the same ruler, two coalition sides
    // or allies; else a relation under 40.
    bool IsHostileTo(const CForceData* other) const;
    // False for an invalid or vacant building, true for an obstacle, else
    // IsHostileTo the building's top force.
    bool IsHostileToPlace(const CChiikiBuildingData* building) const;
    // IsHostileTo the record's top force; false for an invalid record.
    bool IsHostileToRecord(const CGameData* record) const;
    // The other is valid and either top force holds the other as its ally.
    bool IsAlliedWith(const CForceData* other) const;
    // The alliance between this realm and the other is settled (its target
    // taken): the holder of the alliance gains 10 base standing, the
    // alliance ends and the units step out of buildings now hostile.
    // Nothing when neither realm holds the other as its ally.
    void FulfilAlliance(CForceData* other);
    // The relation between the two realms moves by n with its news (when
    // report); peace cancels the orders and corps policies of either side
    // aimed at the other, a new hostility sends the units out of buildings
    // now hostile. The new relation, or -1 for an invalid force or n = 0.
    int ChangeRelation(CForceData* other, int n, bool report);
    // The alliance between the two realms is broken: the blamed realm (the
    // holder of the alliance with blameHolder, else this one) loses
    // standing and its persons' loyalty, the relation falls by 20 and the
    // alliance ends. Nothing when neither realm holds the other as its ally.
    void BreakAlliance(CForceData* other, bool blameHolder);
    // A coalition member or its leader.
    bool IsInCoalition() const { return IsCoalitionMember() || IsCoalitionLeader(); }
    // The other is valid, of another ruler, and both rulers hold regional
    // buildings in one area.
    bool SharesAreaWith(const CForceData* other) const;

    // --- Standing -------------------------------------------------------------
    // Base standing + the cities' shares + 100 for item 79 + 100 for the key
    // person's city, within 0..1000; stored on the top force with store.
    int RecalcStanding(bool store);
    // The key person's stationed city is ruled by this force's ruler.
    bool HoldsKeyPersonsCity() const;
    bool RulerHoldsItem79() const;
    bool IsTopRankOrKeyCity() const;
    // The ruler's family name is Liu.
    bool RulerFamilyIs() const;
    // Every person of the ruler but the ruler himself gains the official
    // rank's loyalty value toward his own force (ceiling 255).
    void RewardLoyaltyByRank();

    // --- Captives ---------------------------------------------------------------
    // This realm judges a captive it holds, of the home force: released, he
    // thanks it by his honour and goes home; executed, his items pass to
    // this realm's ruler, he dies and his realm's loyalty to this one is
    // shaken (a coalition's target ruler executed by its side ends it in
    // victory). 0 then (and for an invalid captive); for a further answer of
    // the player's dialog, that answer minus 1.
    int JudgeCaptive(CPersonData* captive, CForceData* homeForce);
    // Whether this realm executes the captive of captiveForce (may be null):
    // the player's answer in the captive-treatment dialog, else the
    // computer's decision (1 execution, 0 release).
    int DecideExecution(CPersonData* captive, CForceData* captiveForce);
    // The captive is brought before the player's ruler; the dialog's end
    // code (1 execution, 0 release, others further choices, kDialogNotRun
    // when no dialog can be shown).
    int RunCaptiveDialog(CPersonData* captive, CForceData* captiveForce);
    // On the victim's realm: every person of its ruler keeps at most 50
    // loyalty toward the executor and loses 5 of it, 5 more for a parent or
    // child of the victim and 5 more for one of his bond group.
    void LoyaltyAfterExecution(const CForceData* executor, const CPersonData* victim);

    // --- Founding -------------------------------------------------------------
    // On an empty record: the person rules a new realm from the building,
    // taken from its owner, with its garrison's persons as officers and a
    // start of funds, food (and soldiers for a rising without a former
    // force). 0 for an invalid person or building.
    int FoundByRebellion(CPersonData* person, CChiikiBuildingData* building,
                         CForceData* formerForce);
    // On an empty record: the person rules a new realm from an unowned
    // building with his followers as its officers. 0 unless the person and
    // the building are valid and the building is unowned.
    int FoundAtUnownedBuilding(CPersonData* person, const std::vector<CPersonData*>& followers,
                               CChiikiBuildingData* building);
    // On an empty record: a corps of the top force under the commander
    // (who leads his unit), with the policy and its target, holding the
    // buildings (the cities among them leave their owners' lists for its
    // own) and the field units based at them, and the funds and food. 0 for
    // an invalid top force or commander or no building.
    int SetupCorps(CForceData* topForce, CPersonData* commander, const CKeldDataList& buildings,
                   int policy, TypedId policyTarget, int funds, int food);

    // --- Succession, merging and destruction ----------------------------------
    // A top force whose ruler is missing, neither rules nor is a captured
    // ruler, or belongs to another force. A corps answers false.
    bool NeedsNewRuler() const;
    // More than one own serving person is a ruler or commander.
    bool HasSeveralChiefs() const;
    // A corps or a record without a valid leader needs one unless a
    // commander of its own leads it alone. A top force with a valid leader
    // answers false, having reappointed its ruler when it had several
    // chiefs.
    bool LeaderNeedsReplacing();
    // A successor for a lost ruler, else a new commander when needed; the
    // new ruler or leader, else null.
    CPersonData* ReplaceLeaderIfNeeded();
    // The person leads the record: other commanders become officers, he
    // becomes commander unless he rules, and leads his unit.
    void AppointLeader(CPersonData* person);
    // The best of the list by status, lead, noble rank and leadership is
    // appointed; null for an empty list.
    CPersonData* AutoAppointLeader(const CKeldDataList& list);
    // The ruler's serving persons offer a successor: the player picks, the
    // computer chooses. The new ruler, or null when nobody serves.
    CPersonData* ChooseSuccessor();
    CPersonData* PlayerChoosesSuccessor(const CKeldDataList& list);
    // The ruler's child first, then his sibling, then the oldest of his bond
    // group, the most famous and the ablest; equal keys keep table order.
    CPersonData* AutoChooseSuccessor(const CKeldDataList& list);
    // The person rules this realm in place of its ruler; his own force is
    // merged into the top force.
    void TakeOverAsRuler(CPersonData* person);
    // Every person of the ruler but the new one loses half his affinity
    // distance to the new ruler in loyalty.
    void LoyaltyShockOnNewRuler();
    // The ruler has no city or nobody serves him.
    bool NoCitiesOrNoPersons() const;
    // Nobody of its own serves, or it holds no city while the ruler has
    // other forces.
    bool ShouldMerge() const;
    // Into takes over from's persons, units, cities, buildings, captives
    // and stores; from ends. Nothing for an invalid from.
    static void Merge(CForceData* into, CForceData* from);
    // A realm with no city or nobody serving is destroyed; else with the
    // flag, or when it should merge, a top force absorbs its ruler's first
    // other force and a corps is absorbed by its top force.
    void CheckExtinction(bool flag, CForceData* victor, CGameData* record);
    // The realm ends. The last visible realm ends the game; otherwise its
    // persons go free (die, in a hidden realm), its buildings' garrisons
    // are dissolved and every reference to it goes.
    void DestroyForce(CForceData* victor, CGameData* record);

    // --- Flags (on the top force) -------------------------------------------
    uint32_t GetFlags() const { return flags_; }
    void SetPlayerControlled(bool on);
    int GetPlayerNumber() const;
    void SetPlayerNumber(int n);
    void SetInfoHidden(bool on);
    bool IsCoalitionMember() const { return TopFlag(kFlagCoalitionMember); }
    bool IsCoalitionLeader() const { return TopFlag(kFlagCoalitionLeader); }
    bool IsCoalitionTarget() const { return TopFlag(kFlagCoalitionTarget); }
    void SetCoalitionMember(bool on) { SetTopFlag(kFlagCoalitionMember, on); }
    void SetCoalitionLeader(bool on) { SetTopFlag(kFlagCoalitionLeader, on); }
    void SetCoalitionTarget(bool on) { SetTopFlag(kFlagCoalitionTarget, on); }
    // 1 target, 3 leader, 2 member, 0 none.
    int GetCoalitionRole() const;
    std::string CoalitionRoleText() const;
    bool IsFlag12() const { return TopFlag(kFlagLostKeyCity); }
    void SetFlag12(bool on) { SetTopFlag(kFlagLostKeyCity, on); }
    // The numbered event flags k = 0..14 (bits 16..30); other k are ignored.
    bool TestFlagBit16To30(int k) const;
    void SetFlagBit16To30(int k, bool on);

    // --- Tactics granted by the force (the top force's set) -----------------
    bool HasTactic(int k) const { return Top()->tactics_.Has(k); }
    // The same for a valid tactic record; false for any other.
    bool HasTacticOf(const CHeihouData* tactic) const;
    // The first valid tactic record, in index order, that the set holds;
    // null when none.
    CHeihouData* FirstTactic() const;
    CHeihouSet& Tactics() { return tactics_; }
    const CHeihouSet& Tactics() const { return tactics_; }

    // --- Corps policy ---------------------------------------------------------
    int GetCorpsPolicy() const { return corpsPolicy_; }
    // Only a corps takes a policy.
    void SetCorpsPolicy(int p);
    void ResetCorpsPolicy();
    TypedId GetPolicyTarget() const { return policyTarget_; }
    void SetPolicyTarget(TypedId id) { policyTarget_ = id; }
    std::string CorpsPolicyText() const;
    // The policy target when it names a force / a valid city or regional
    // building; else null.
    CForceData* GetPolicyTargetForce() const;
    CChiikiBuildingData* GetPolicyTargetBuilding() const;

    // --- Alliance (on the top force) ------------------------------------------
    CForceData* GetAlly() const { return Top()->ally_; }
    void SetAlly(CForceData* force) { Top()->ally_ = force; }
    TypedId GetAllianceTarget() const { return Top()->allianceTarget_; }
    void SetAllianceTarget(TypedId id) { Top()->allianceTarget_ = id; }
    int GetAllianceTerm() const { return Top()->allianceTerm_; }
    int GetAllianceDays() const { return GetAllianceTerm() * 10; }
    void SetAllianceTerm(int term) { Top()->allianceTerm_ = term; }
    int SubAllianceTerm(int n);
    // The alliance target when it names a valid city or regional building /
    // a unit; else null.
    CChiikiBuildingData* GetAllianceBuilding() const;
    CUnitData* GetAllianceTargetUnit() const;
    void ClearAlliance();
    // The target building's name with its type, else the target unit's
    // name, else empty.
    std::string AllianceTargetText() const;

    // --- Funds and food -------------------------------------------------------
    int GetFunds() const { return funds_; }
    int GetFood() const { return food_; }
    // Stores v clamped to 0..1,000,000.
    void SetFunds(int v);
    // Adds max(n, 0) with the ceiling limit.
    int AddFunds(int n, int limit = kMaxForceStores);
    // Subtracts max(n, 0) with floor 0.
    int SubFunds(int n);
    void SetFood(int v);
    int AddFood(int n, int limit = kMaxForceStores);
    int SubFood(int n);

    // --- Cities and units of this very force ----------------------------------
    const std::vector<CCityData*>& Cities() const { return cities_; }
    const std::vector<CUnitData*>& Units() const { return units_; }
    // Appends a valid city and makes this force its owner.
    void AddCity(CCityData* city);
    void RemoveCity(const CCityData* city);
    int CountOwnCities() const { return static_cast<int>(cities_.size()); }
    // Appends a valid unit and makes this force its owner.
    void AddUnit(CUnitData* unit);
    void RemoveUnit(const CUnitData* unit);
    // Every city / unit of the list, as AddCity / AddUnit.
    void AddCities(const CKeldDataList& list);
    void AddUnits(const CKeldDataList& list);
    // The own city / unit list into the list; its count.
    int CopyCities(CKeldDataList& list) const;
    int CopyUnits(CKeldDataList& list) const;

    // --- Membership ---------------------------------------------------------------
    // Each collector selects records of a world table, passes them through
    // the optional filter into the list (after its elements with append)
    // and returns the list's count. "Ruler" means every force of this
    // force's ruler; "own" this very force.
    int CollectRulerForces(CKeldDataList& list, ListPredicate filter = nullptr,
                           bool append = false) const;
    int CollectRulerCities(CKeldDataList& list, ListPredicate filter = nullptr,
                           bool append = false) const;
    int CollectRulerUnits(CKeldDataList& list, ListPredicate filter = nullptr,
                          bool append = false) const;
    // Any status.
    int CollectRulerPersons(CKeldDataList& list, ListPredicate filter = nullptr,
                            bool append = false) const;
    // Status 0..3, through the filter with the caller's context.
    int CollectRulerPersonsIf(CKeldDataList& list, ListPredicate filter, ListContext& query,
                              bool append = false) const;
    // Status 0..3; the filter gets no context.
    int CollectServingPersons(CKeldDataList& list, ListPredicate filter = nullptr,
                              bool append = false) const;
    // Neither vacant, under construction nor obstacles.
    int CollectRulerBuildings(CKeldDataList& list, ListPredicate filter = nullptr,
                              bool append = false) const;
    int CollectRulerBuildingsAll(CKeldDataList& list, ListPredicate filter = nullptr,
                                 bool append = false) const;
    int CollectOwnCities(CKeldDataList& list, ListPredicate filter = nullptr,
                         bool append = false) const;
    int CollectOwnUnits(CKeldDataList& list, ListPredicate filter = nullptr,
                        bool append = false) const;
    int CollectOwnPersons(CKeldDataList& list, ListPredicate filter = nullptr,
                          bool append = false) const;
    int CollectOwnServingPersons(CKeldDataList& list, ListPredicate filter = nullptr,
                                 bool append = false) const;
    // Neither vacant, under construction nor obstacles.
    int CollectOwnBuildings(CKeldDataList& list, ListPredicate filter = nullptr,
                            bool append = false) const;
    // Neither vacant nor obstacles.
    int CollectOwnHeldBuildings(CKeldDataList& list, ListPredicate filter = nullptr,
                                bool append = false) const;
    int CollectOwnBuildingsAll(CKeldDataList& list, ListPredicate filter = nullptr,
                               bool append = false) const;
    // The lists the command dialogs offer, into the list (emptied first);
    // the list's count. The noble ranks open at the realm's official rank,
    // without the rank that stands for none; the selectable tactics
    // (0..30) that a serving person of the ruler can use; the land
    // formations 0..11 (A) and the water formations 20..23 (B) that the
    // serving persons can take.
    int CollectGrantableShakui(CKeldDataList& list) const;
    int CollectServingUsableTactics(CKeldDataList& list) const;
    int CollectUsableFormationsA(CKeldDataList& list) const;
    int CollectUsableFormationsB(CKeldDataList& list) const;
    int CountRulerForces() const;
    int CountRulerCities() const;
    int CountRulerPersons() const;
    int CountOwnPersons() const;
    int CountOwnServingPersons() const;
    int CountServingPersons() const;
    // Own units deployed on the map (unit flag bit 3), and the same over
    // every force of the ruler.
    int CountOwnUnitsFlag3() const;
    int SumRulerUnitsFlag3() const;

    // --- Sums -----------------------------------------------------------------------
    // Soldiers and reserve soldiers of every unit of the ruler (every force
    // of the realm) or of this force's own: the units in the field and the
    // garrisons of its cities and buildings alike, since a realm's strength
    // is the same whether its troops march or hold its walls. They equal
    // what the totals of all its cities count only while every unit is
    // based in one of its cities: a field unit based elsewhere and the
    // garrison of a vacant or unfinished building count here and in no
    // city's total.
    int GetTotalSoldiers() const;
    int GetOwnSoldiers() const;
    int GetTotalSecondSoldiers() const;
    int GetOwnSecondSoldiers() const;
    // Captives held by the units in the field and the garrisons alike.
    int GetRulerCaptives() const;
    int GetOwnCaptives() const;
    int GetOwnPopulation() const;
    int GetOwnConscriptable() const;
    int GetRulerPopulation() const;
    int GetRulerConscriptable() const;
    // Food held by every force of the ruler.
    int SumFoodOfRuler() const;
    int GetOwnCityStanding() const;
    int GetRulerCityStanding() const;
    // Civil population, conscriptable, soldiers and reserve soldiers of the
    // own cities, buildings and units; returns their sum.
    int GetPowerTotal(int& civil, int& conscriptable, int& soldiers, int& reserve) const;

    // --- Places ---------------------------------------------------------------------
    // The home building of the leader's unit / of the ruler's unit.
    CChiikiBuildingData* GetLeaderHome() const;
    CChiikiBuildingData* GetRulerHome() const;
    // The square of the ruler's home; null without one.
    CSquareData* GetRulerHomeSquare() const;
    // The centre of where the ruler stands: his stationed city or building,
    // else his unit (a garrison has no point of its own on the map); (0, 0)
    // and false without a ruler or a unit.
    bool GetRulerCentre(CIntPoint& out) const;
    // Travel days from the building of the player's command menu to the top
    // force's leader's home; 0 when either is missing.
    int TravelDaysToLeader() const;

    // Another force of another ruler whose realm borders this force's realm.
    bool IsNeighbourForce(const CForceData* other) const;
    // Of the buildings of the list, the one nearest the record's square (a
    // square or a map object's); one at distance 0 is taken at once, the
    // earlier of equal distances stays. Null without one.
    static CChiikiBuildingData* NearestOf(const CGameData* record, const CKeldDataList& list);
    // The nearest city (citiesOnly) or standing building of this force's
    // ruler, leaving out the home of the exclude record when that is a
    // garrison unit.
    CChiikiBuildingData* NearestRulerPlace(const CGameData* record, const CGameData* exclude,
                                           bool citiesOnly) const;
    // The same over the force's own standing buildings.
    CChiikiBuildingData* NearestOwnPlace(const CGameData* record, const CGameData* exclude) const;

    // Funds the own units' officers draw over the days, and until this
    // quarter's end.
    int GetUpkeep(int days) const;
    int GetUpkeepToSeasonEnd() const;
    int GetFundsBalance(int days) const { return GetFundsIncome(days) - GetUpkeep(days); }
    // A quarter's income a, and at least a plus the funds left after paying
    // the officers until the quarter's end; at most 1,000,000.
    int GetFundsForecast() const;
    // The same figures summed over every force of the ruler.
    int SumFundsOfRuler() const;
    int GetRulerUpkeepToSeasonEnd() const;
    int GetRulerFundsIncome(int days) const;
    int GetRulerFundsBalance(int days) const;
    int GetRulerFundsForecast() const;
    int GetRulerFoodNeedToSeasonEnd() const;
    int GetRulerFoodIncome(int days) const;
    int GetRulerFoodBalance(int days) const;
    int GetRulerFoodForecast() const;

    // Funds income and harvest of the own cities over the days.
    int GetFundsIncome(int days) const;
    int GetFoodIncome(int days) const;
    // Food eaten over the days by the own units: field troops 3 per 1000 a
    // day, garrisons of standing buildings 1 per 500, each rounded up.
    int GetFoodNeed(int days) const;
    int GetFoodBalance(int days) const { return GetFoodIncome(days) - GetFoodNeed(days); }
    // Food eaten until the end of the next (or current) summer.
    int GetFoodNeedToSeasonEnd() const;
    // A year's harvest a, and at least a plus the food left after feeding
    // the troops until the summer's end; at most 1,000,000.
    int GetFoodForecast() const;

    // --- Streams -----------------------------------------------------------
    // The scenario's 86-byte force record.
    void LoadScenario(CByteCursor& cursor, int index);
    // The save's 92-byte force record.
    void LoadState(CByteCursor& cursor, int index);
    void SaveState(CByteCursor& cursor) const;

    // Raw fields, as the streams hold them (no top-force redirection).
    int RawKokugou() const { return kokugou_; }
    int RawKanshaku() const { return kanshaku_; }
    int RawColour() const { return colour_; }
    int RawBaseStanding() const { return standingBase_; }
    int RawStanding() const { return standing_; }
    uint32_t RawFlags() const { return flags_; }
    int RawRelation(int i) const { return relations_[i]; }
    CForceData* RawTopForce() const { return topForce_; }
    CForceData* RawAlly() const { return ally_; }
    TypedId RawAllianceTarget() const { return allianceTarget_; }
    int RawAllianceTerm() const { return allianceTerm_; }
    void SetRawFlags(uint32_t flags) { flags_ = flags; }

private:
    CForceData* Top() const;
    // Which map units a sum goes over: those of every force of the ruler,
    // or this force's own.
    enum class UnitsOf { kRealm, kOwn };
    // Sums |value| over the map units, field units and garrisons alike.
    int SumOverMapUnits(UnitsOf whose, const std::function<int(const CUnitData*)>& value) const;
    // The top force that holds the alliance and its partner, when one of the
    // two top forces (this one's and the other's) is allied with the other.
    bool AllianceSides(CForceData* other, CForceData*& holder, CForceData*& partner) const;
    template <class Select>
    int CollectFromTable(CKeldDataList& list, ListPredicate filter, bool append, int size,
                         CGameData* (*record)(int), Select select) const;
    template <class Select>
    int CollectFromTable(CKeldDataList& list, ListPredicate filter, ListContext& query, bool append,
                         int size, CGameData* (*record)(int), Select select) const;
    bool TopFlag(uint32_t mask) const { return (Top()->flags_ & mask) != 0; }
    void SetTopFlag(uint32_t mask, bool on);

    int kokugou_ = -1;
    int funds_ = 0;
    int food_ = 0;
    int standingBase_ = 0;
    int standing_ = 0;
    int corpsPolicy_ = 0;
    TypedId policyTarget_ = kNoTypedId;
    int colour_ = 0;
    int kanshaku_ = 8;
    uint32_t flags_ = kResetFlags;
    uint8_t relations_[kForceCount] = {};
    CHeihouSet tactics_;
    std::vector<CCityData*> cities_;
    std::vector<CUnitData*> units_;
    CForceData* topForce_ = nullptr;
    CPersonData* leader_ = nullptr;
    CPersonData* strategist_ = nullptr;
    CForceData* linkedForce_ = nullptr;
    CForceData* ally_ = nullptr;
    TypedId allianceTarget_ = kNoTypedId;
    int allianceTerm_ = 0;
};
