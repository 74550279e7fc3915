#pragma once
// A person: an officer, a ruler, a captive, a free person or one not yet in
// play. A person always sits in a unit (a field unit or the garrison of a
// city or regional building); a serving person's force follows from that
// unit, a captive's force is his home force.

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_data.h"
#include "game/world/records/geometry.h"
#include "game/world/records/heihou_set.h"

class CByteCursor;
class CChiikiBuildingData;
class CCityData;
class CHeihouData;
class CItemData;
class CKeldDataList;
class CMapObjectData;
class CShakuiData;
class CSquareData;
class CTourokuPersonData;
class CUnitData;

inline constexpr int kPersonCount = 800;
inline constexpr int kFirstRegisteredPerson = 700;
inline constexpr int kRegisteredBiographySize = 152;
// Affinities lie on a circle of 0..149; one off the circle is not yet set.
inline constexpr int kAffinityCircle = 150;
inline constexpr int kAffinityUnset = 150;

// PlaceRegisteredPerson's answers.
enum RegisteredPlacement : int {
    kRegisteredPlaced = 0,
    // His parent has no unit yet: try again once he has.
    kRegisteredTryLater = 1,
    // Nothing to place, or he could not be placed and died.
    kRegisteredNotPlaced = 3,
};

// Person status codes.
enum PersonStatus : int {
    kStatusEmpty = -1,
    kStatusRuler = 0,
    kStatusCommander = 1,
    kStatusStrategist = 2,
    kStatusOfficer = 3,
    kStatusCaptive = 4,
    kStatusFree = 5,
    kStatusUndiscovered = 6,
    kStatusWaiting = 7,
    kStatusDead = 8,
    kStatusOutside = 9,
};

class CPersonData : public CGameData {
public:
    // The status codes, also under the class's name.
    static constexpr int kStatusEmpty = ::kStatusEmpty;
    static constexpr int kStatusRuler = ::kStatusRuler;
    static constexpr int kStatusCommander = ::kStatusCommander;
    static constexpr int kStatusStrategist = ::kStatusStrategist;
    static constexpr int kStatusOfficer = ::kStatusOfficer;
    static constexpr int kStatusCaptive = ::kStatusCaptive;
    static constexpr int kStatusFree = ::kStatusFree;
    static constexpr int kStatusUndiscovered = ::kStatusUndiscovered;
    static constexpr int kStatusWaiting = ::kStatusWaiting;
    static constexpr int kStatusDead = ::kStatusDead;
    static constexpr int kStatusOutside = ::kStatusOutside;

    // Flag word bits.
    static constexpr uint32_t kFlagFemale = 1u << 0;
    static constexpr uint32_t kFlagUnitLeader = 1u << 2;
    static constexpr uint32_t kFlagActed = 1u << 12;
    static constexpr uint32_t kFlagCapturedRuler = 1u << 13;
    static constexpr uint32_t kFlagRewarded = 1u << 14;
    static constexpr uint32_t kFlagInTraining = 1u << 15;
    static constexpr uint32_t kFlagUnitPositionMask = 0x001F0000u;  // 0..8, 9 = none

    static constexpr int kScenarioRecordSize = 134;
    static constexpr int kSaveRecordSize = 112;
    static constexpr int kRegisteredTextsSize = 178;

    // Field sizes of the name texts, terminator included.
    static constexpr int kShortNameSize = 5;
    static constexpr int kExtraNameSize = 11;

    CPersonData();
    ~CPersonData() override = default;

    // --- Record base ------------------------------------------------------
    bool IsValid() const override;
    void Clear() override;
    CForceData* GetTopForce() const override;
    CForceData* GetForce() const override;
    bool IsEmpty() const override { return status_ == kStatusEmpty; }
    // His top force's hidden flag.
    int IsInfoHidden() const override;
    // Name columns sort by the name order: codes 3 and 5 the person's own,
    // 16 his ruler's, 18 his force leader's, 90 his parent's (0x7FFFFFFF
    // when there is no such person); they start ascending.
    int GetSortValue(int code) const override;
    int GetSortDirection(int code) const override;
    // Codes 0 and 3 sort by code 5.
    int GetSortCode(int code) const override;

    // Copies everything but the link word and the parameter word. Records
    // of other kinds keep what makes them theirs.
    virtual void CopyFrom(const CPersonData& other);
    // His biography: below person 700 the biography archive's text of his
    // key, from 700 on the registered biography of his place.
    virtual std::string BiographyText() const;
    void AppendBiography(std::string& text) const { text += BiographyText(); }
    // He leaves his unit and the record is emptied.
    virtual void Vacate();
    CPersonData* Assign(const CPersonData& other) {
        CopyFrom(other);
        return this;
    }
    virtual int GetPersonNumber() const { return GetIndex(); }

    // --- Names ------------------------------------------------------------
    // The texts of the four name ids: ids below 700 are looked up in their
    // name table, 700..799 keep the stored text, 800 and up empty it.
    void RefreshFamilyName();
    void RefreshGivenName();
    void RefreshCourtesyName();
    void RefreshExtraName();
    // Copy a NUL-terminated text into the field, cut to what the field holds
    // (never in the middle of a double-byte character); return the position
    // in the source just after its NUL.
    const char* SetFamilyNameText(const char* text);
    const char* SetGivenNameText(const char* text);
    const char* SetCourtesyNameText(const char* text);
    const char* SetExtraNameText(const char* text);
    const char* FamilyName() const { return familyName_; }
    const char* GivenName() const { return givenName_; }
    const char* CourtesyName() const { return courtesyName_; }
    const char* ExtraName() const { return extraName_; }
    int GetFamilyNameId() const { return familyNameId_; }
    int GetGivenNameId() const { return givenNameId_; }
    int GetCourtesyNameId() const { return courtesyNameId_; }
    int GetExtraNameId() const { return extraNameId_; }
    void SetNameIds(int family, int given, int courtesy, int extra);
    // Family name then given name; returns the text's length.
    int AppendFullName(std::string& text) const;
    std::string FullNameText() const;
    // With the courtesy name in brackets when there is one.
    std::string FullNameWithCourtesy() const;
    bool HasCourtesyName() const { return courtesyName_[0] != '\0'; }
    bool IsFamily(const char* text) const;
    bool IsFamilyLiu() const { return IsFamily(FixedTextOf(FixedTextId::kFamilyLiu)); }

    // --- Links ---------------------------------------------------------------
    CUnitData* GetLocation() const { return location_; }
    void SetLocation(CUnitData* unit) { location_ = unit; }
    CForceData* GetHomeForce() const { return homeForce_; }
    // The top force and the ruler of the home force; null without one.
    CForceData* GetHomeTopForce() const;
    CPersonData* GetHomeRuler() const;
    void SetHomeForce(CForceData* force) { homeForce_ = force; }
    CChiikiBuildingData* GetReleasePlace() const { return releasePlace_; }
    void SetReleasePlace(CChiikiBuildingData* place) { releasePlace_ = place; }
    // The own tactic as its index in the tactic table, -1 none.
    int GetOwnTacticIndex() const { return ownTactic_; }
    void SetOwnTacticIndex(int index) { ownTactic_ = index; }
    // 1 for tactics 4..7, 3 for 9, 10, 31 and 32, else 0.
    int GetOwnTacticClass() const;
    // The home building of the person's unit, null without a unit.
    CChiikiBuildingData* GetLocationHome() const;
    // The home city of the person's unit when the unit is a garrison or is
    // neither on a mission nor on a military order; else null.
    CCityData* GetStationedCity() const;
    // The home building of a garrison unit that is not a city; else null.
    CChiikiBuildingData* GetStationedBuilding() const;
    // The square of a garrison's building, of the unit when it is not on a
    // mission, else the square under the unit's current point.
    CSquareData* GetMapSquare() const;
    // The centre of the stationed city, else of the stationed building, else
    // of the unit; (0, 0) without a unit.
    void GetCentre(CIntPoint& out) const;
    // The order type of the person's unit, -1 without a unit.
    int GetOrderType() const;
    // The force is valid and has the same ruler as the person's force.
    bool BelongsToForce(const CForceData* force) const;
    // BelongsToForce of the record's direct force.
    bool BelongsToForceOf(const CGameData* record) const;
    bool IsDirectForce(const CForceData* force) const;

    // --- Simple values -------------------------------------------------------
    int GetKey() const { return key_; }
    void SetKey(int key) { key_ = key; }
    int GetFace() const { return face_; }
    void SetFace(int face) { face_ = face; }
    // Years come and go as calendar years; they are kept as year - 130.
    int GetDebutYear() const { return debutYear_ + 130; }
    void SetDebutYear(int year) { debutYear_ = year - 130 > 0 ? year - 130 : 0; }
    int GetBirthYear() const { return birthYear_ + 130; }
    void SetBirthYear(int year) { birthYear_ = year - 130 > 0 ? year - 130 : 0; }
    int GetStatusYear() const { return statusYear_ + 130; }
    void SetStatusYear(int year) { statusYear_ = year - 130; }
    int GetAffinity() const { return affinity_; }
    void SetAffinity(int v) { affinity_ = v; }
    int GetHonour() const { return honour_; }
    void SetHonour(int v) { honour_ = v; }
    int GetAmbition() const { return ambition_; }
    void SetAmbition(int v) { ambition_ = v; }
    int GetPersonality() const { return personality_; }
    void SetPersonality(int v) { personality_ = v; }
    // The personality from the two answers of the registration questions.
    void DerivePersonality(int a, int b);
    int GetGrade() const { return grade_; }
    void SetGrade(int v) { grade_ = v; }
    int AddGrade(int n);
    int SubGrade(int n);
    int GetInjury() const { return injury_; }
    // Stores the level (0..8); with recalc and a change the abilities follow.
    // Returns the old level.
    int SetInjury(int level, bool recalc = false);
    // One level less injury, abilities recalculated: true when it reached 0.
    bool HealOneLevel();
    // InjuryHealthClass of the person's injury.
    int GetHealthClass() const;
    int GetShakuiIndex() const { return shakui_; }
    void SetShakuiIndex(int i) { shakui_ = i; }
    // Rank 76 (none) stores -1; with recalc and a change the abilities follow.
    void SetShakui(int index, bool recalc);
    CShakuiData* GetShakui() const;
    // Status 0: 0; else the rank's salary, 1 without a rank.
    int GetSalaryValue() const;
    // A ruler: his top force's official rank's order value (20,000 without);
    // anyone else his noble rank's (10,000 without).
    int GetRankOrderValue() const;
    // The person's standing for command, as one key that sorts higher
    // first: bits 24 and up 2 for a ruler, 1 for a corps leader; bits 16-23
    // the noble rank's order value in thousands (10 without a rank); bits
    // 8-15, for the ranks above 10,000, 77 less the rank's index; bits 0-7
    // leadership.
    int GetCommandRankKey() const;
    int GetShakuiBonusMask() const;
    int GetShakuiBonus() const;
    int GetShakuiBonusFor(int k) const;
    int GetBondGroup() const { return bondGroup_; }
    void SetBondGroup(int g) { bondGroup_ = g; }
    int GetParentNumber() const { return parent_; }
    void SetParentNumber(int n) { parent_ = n; }
    int GetCountdown() const { return countdown_; }
    void SetCountdown(int n) { countdown_ = n; }
    int SubCountdown(int n);
    int GetEmblem() const { return emblem_; }
    void SetEmblem(int e) { emblem_ = e; }
    int GetNameOrder() const { return nameOrder_; }
    void SetNameOrder(int n) { nameOrder_ = n; }
    bool HasSpecialBiography() const { return key_ >= 675 && key_ <= 685; }

    // --- Age ----------------------------------------------------------------------
    // Current year - birth year + 1.
    int GetAge() const;
    bool IsOlderThan(const CPersonData& other) const { return GetAge() > other.GetAge(); }
    bool IsYoungerThan(const CPersonData& other) const { return GetAge() < other.GetAge(); }
    // Aged 15..90; anyone in a game of kind 1.
    bool IsOfServiceAge() const;
    // Aged 90 or less; anyone in a game of kind 1.
    bool IsNotTooOld() const;
    bool HasDebuted() const;
    void SetDebutFromBirth() { debutYear_ = birthYear_ + 14; }
    // Current year - status year + 1.
    int YearsInStatus() const;

    // --- Relatives ----------------------------------------------------------------
    CPersonData* GetParent() const;
    // The parent's full name; empty without a parent.
    std::string ParentNameText() const;
    int CountChildren() const;
    bool IsParentOrChildOf(const CPersonData* other) const;
    // Parent or child of the other and older than him.
    bool IsParentOf(const CPersonData* other) const;
    // Parent or child of the other and younger than him.
    bool IsChildOf(const CPersonData* other) const;
    bool IsSiblingOf(const CPersonData* other) const;
    bool IsInSameBondGroup(const CPersonData* other) const;
    // Key 1, or the other's parent, or an older sibling.
    bool IsSeniorRelativeOf(const CPersonData* other) const;
    // The other's child, or a younger sibling.
    bool IsJuniorRelativeOf(const CPersonData* other) const;
    // Person numbers 700..799 are the places of the registered officers.
    bool IsRegisteredSlot() const;
    // The registered record of this place (number - 700), else null.
    CTourokuPersonData* GetRegisteredRecord() const;

    // --- Status ---------------------------------------------------------------
    int GetStatus() const { return status_; }
    void SetStatus(int status) { status_ = status; }
    // b = mask & (1 << status); mode 1 b != 0, 2 mask == b, 3 b == 0,
    // 4 mask != b; 0 for a status outside -1..9 or another mode.
    bool TestStatusMask(uint32_t mask, int mode) const;
    bool IsServing() const { return TestStatusMask(15, 1); }
    bool IsInForceStatus() const { return TestStatusMask(31, 1); }
    // The status's word, empty outside 0..9.
    std::string StatusText() const;
    bool IsCapturedRuler() const {
        return (flags_ & kFlagCapturedRuler) != 0 && status_ == kStatusCaptive;
    }

    // --- Flags ------------------------------------------------------------------
    uint32_t GetFlags() const { return flags_; }
    void SetFlags(uint32_t flags) { flags_ = flags; }
    void SetFlagMask(uint32_t mask, bool on);
    int GetFlagField(uint32_t mask) const;
    void SetFlagField(uint32_t mask, int value);
    bool IsFemale() const { return (flags_ & kFlagFemale) != 0; }
    void SetFemale(bool on) { SetFlagMask(kFlagFemale, on); }
    bool HasCategoryTalent(int k) const;
    void SetCategoryTalent(int k, bool on);
    int GetUnitPosition() const { return GetFlagField(kFlagUnitPositionMask); }
    void SetUnitPosition(int position) { SetFlagField(kFlagUnitPositionMask, position); }
    // The row 0..2 of a serving person in a unit on a military order whose
    // formation is neither 12 nor 27; 3 (none) otherwise.
    int GetUnitRow() const;
    std::string UnitRowText() const;
    // 0 good, 1 light, 2 heavy.
    std::string HealthText() const;

    // --- Abilities: 0 leadership, 1 war, 2 intelligence, 3 politics ------------
    int GetBaseAbility(int k) const;
    int GetAbility(int k) const;
    void SetBaseAbility(int k, int v);
    void SetAbility(int k, int v);
    int AddBaseAbility(int k, int n);
    // Unless forced, only by a 3 % chance: base ability k rises by 1 (at
    // most 100), the abilities are recalculated and a player's person's rise
    // is announced. True when it rose.
    bool TryRaiseAbility(int k, bool forced);
    // Variant 0 base, 1 base with the best item bonus, 2 base scaled by the
    // injury (at least 1), 3 base with the noble rank's bonus, 4 current.
    int AbilityValue(int k, int variant) const;
    // Current = injury-scaled base + best item bonus + noble-rank bonus.
    void RecalcAbilities();
    int GetBestAbility() const;
    int GetAbilitySum() const;

    // --- Experience and loyalty -------------------------------------------------
    int GetCategoryExp(int k) const;
    void SetCategoryExp(int k, int v);
    int AddCategoryExp(int k, int n);
    int GetLoyaltyByte(int i) const;
    void SetLoyaltyByte(int i, int v);
    int AddLoyaltyByte(int i, int n);
    int SubLoyaltyByte(int i, int n);

    // --- Tactics and items --------------------------------------------------------
    bool KnowsTactic(int i) const { return tactics_.Has(i); }
    void SetTacticKnown(int i, bool on) { tactics_.Set(i, on); }
    // The same by a tactic record; a missing record is not known and is
    // not set.
    bool KnowsTacticOf(const CHeihouData* tactic) const;
    void SetTacticKnownByRecord(const CHeihouData* tactic, bool on);
    CHeihouSet& Tactics() { return tactics_; }
    const CHeihouSet& Tactics() const { return tactics_; }
    const std::vector<CItemData*>& Items() const { return items_; }
    void AddItemToList(CItemData* item);
    void RemoveItemFromList(const CItemData* item);
    bool HasItem(const CItemData* item) const;
    // An item of that table index is held.
    bool HasItemIndex(int index) const;
    // The held items into the list; their count.
    int CopyItemList(CKeldDataList& list) const;
    bool HasItemOfKind(int kind) const;
    // The item leaves its holder and joins this person's items.
    void TakeItem(CItemData* item, bool recalc);
    int TakeItems(const CKeldDataList& items, bool recalc);
    int TakeAllItemsOf(CPersonData* other, bool recalc);
    void DropItem(CItemData* item, bool recalc);
    // Every held item comes to lie at his home building.
    void DropAllItems(bool recalc);
    // Known, or granted by a held item.
    bool KnowsOrGrantedByItem(const CHeihouData* tactic) const;
    // Also granted by the top force's tactics.
    bool CanUseTactic(const CHeihouData* tactic) const;
    bool CanUseTacticIndex(int i) const;
    // The usable tactics 0..40 that pass the filter (all without one); the
    // list's count.
    int CollectUsableTactics(CKeldDataList& list, ListPredicate filter, bool append) const;
    int CountUsableTactics() const;

    // --- Loyalty toward forces (null or invalid: his own top force) -----------
    // The byte at the index of the force's top force; 0 without a force.
    int GetLoyaltyTo(const CForceData* force) const;
    // Each returns the new byte (0 without a force); ceiling 255, floor 0.
    int SetLoyaltyTo(int value, const CForceData* force);
    int AddLoyaltyTo(int n, const CForceData* force);
    int SubLoyaltyTo(int n, const CForceData* force);
    int GetLoyalty() const { return GetLoyaltyTo(nullptr); }
    int SetLoyalty(int value) { return SetLoyaltyTo(value, nullptr); }
    int AddLoyalty(int n) { return AddLoyaltyTo(n, nullptr); }
    int SubLoyalty(int n) { return SubLoyaltyTo(n, nullptr); }

    // --- Rules --------------------------------------------------------------------
    // The distance of two affinities on their circle of 150, at most 50; 50
    // for an invalid other.
    int AffinityDistance(const CPersonData* other) const;
    // An unset affinity is taken from the first person up his line
    // (registered related person, else parent) who has one, else drawn;
    // everyone on the way without one gets it too.
    void InheritAffinity();
    // Triple experience in a category of talent; 0 for k outside 0..8.
    int AddCategoryExpScaled(int k, int n);
    // Valid, not yet known, and enough experience in its category.
    bool CanLearnTactic(const CHeihouData* tactic) const;
    // When he can learn it: learned (and announced) with a chance of 30 %
    // plus a fifth of his experience beyond the requirement, at most 70 %.
    // True when learned.
    bool TryLearnTactic(const CHeihouData* tactic);
    bool TryLearnTacticIndex(int i);

    // --- Captivity and freedom -------------------------------------------------
    // Leaving the strategist's post clears it in the force (null or invalid:
    // his top force) when it names him; then the status is stored.
    void SetStatus(int status, CForceData* force);
    // Takes him out of his unit's list for his status (officers 0..3,
    // captives 4, free persons 5, undiscovered 6); his location stays. 1
    // when he had a unit and such a status.
    int RemoveFromLocation();
    void StampStatusYear();
    // The holder (a unit or a building's garrison) takes him captive: a
    // ruler is marked a captured ruler, his direct force becomes his home
    // force, he loses his noble rank, leader flag and post in the unit. 0
    // for an invalid holder.
    int Capture(CMapObjectData* holder, bool removeFirst);
    // A captured ruler rules again; anyone else becomes an officer.
    void RestoreAfterCaptivity();
    // He becomes a free person at the place; without one at a random
    // regional building of the cities next to his release place's city (or
    // his mission's home city, or the city his unit stands in; failing a
    // neighbour, the centre city itself, else a random city). A serving
    // person's loyalty to his realm drops to 45 at most; a captive counts as
    // serving the home he was taken from. A person of a hidden realm (a
    // captive's own) dies instead. 0 when the world has no building: he
    // stays where he is listed.
    int BecomeFree(CChiikiBuildingData* place, bool removeFirst);
    // A captive is let go toward the force (null or invalid: his home
    // force): he travels as a one-person party to his unit's home when that
    // belongs to the force, else to its nearest own building; without a
    // force or a building he goes free near the place he was held. 0 when
    // he could not go free (no building in the world): he stays a captive.
    int ReleaseCaptive(CForceData* force);
    // He goes free near the valid place (it becomes his release place).
    void GoFreeNear(CChiikiBuildingData* place);
    // He dies (announced with his face in style 4 or the news style); a
    // ruler's realm passes to a successor or ends, a commander's corps is
    // merged or gets a new leader, his unit a new leader or it is
    // dissolved, and his items pass to the ruler that remains. The dead
    // stand nowhere: he keeps no link to his unit.
    void Die(bool removeFirst, bool announce, bool style4);
    // He dies unannounced, leaving no successor: his items come to lie at
    // his unit's home and he keeps no link to the unit. The caller has
    // taken him out of its lists.
    void DieQuietly();

    // --- Placement -----------------------------------------------------------------
    // He joins the unit as an officer (not as its leader) with a fresh
    // status year, no noble rank, countdown, home force or training.
    void JoinUnit(CUnitData* unit, bool removeFirst, CForceData* force);
    // The status, with the building's garrison as location.
    void SetStatusAt(CChiikiBuildingData* building, int status);
    void SetFreeAt(CChiikiBuildingData* building) { SetStatusAt(building, kStatusFree); }
    void SetUndiscoveredAt(CChiikiBuildingData* building) {
        SetStatusAt(building, kStatusUndiscovered);
    }
    // A registered person is placed at the building with the status (one
    // who has not debuted waits there undiscovered). 0 for anyone else, an
    // invalid building or a status that cannot be placed.
    int PlaceRegisteredAt(CChiikiBuildingData* building, int status);
    // A registered ruler leaves the game: his realm is cleared, his city
    // loses its owner and he waits with no location. Anyone else keeps his
    // status. Returns the status.
    int RetireRegistered();
    // Traits drawn anew for a new game; a free, undiscovered or waiting
    // person moves to a random default building.
    void RandomizeTraits();
    // Places a registered person at the start of a game.
    RegisteredPlacement PlaceRegisteredPerson(bool special);

    // --- Values for other parts -----------------------------------------------
    // How strongly the force draws him away: 0 for an invalid force, his own
    // top force or a loyalty of 100 or more.
    int DefectionPull(const CForceData* force) const;
    // The weight of his capture by the holder unit; 0 with an item of kind 0
    // or base <= 0.
    int CaptureChance(int base, const CUnitData* holderUnit) const;
    // Orders the officers of a unit for the leader's post.
    int UnitLeaderKey() const;
    // A ruler (or captured ruler) whose top force has official rank k.
    bool IsRulerOfRank(int k) const;
    bool IsRulerOfTopRank() const { return IsRulerOfRank(0); }
    // A ruler (or captured ruler) of the leader / target of a running
    // coalition.
    bool IsCoalitionLeaderRuler() const;
    bool IsCoalitionTargetRuler() const;
    // His unit is a garrison.
    bool IsInGarrison() const;
    // "Training" for a training mission, else the command name of his
    // unit's order.
    std::string OrderText() const;
    // A field unit's order text; in a garrison "done" once he has acted.
    int ActionText(std::string& text) const;
    // The emblem of the first person 0..699 of the same family that has one;
    // -1 without.
    void SetEmblemFromFamily();

    // --- Parameter codes 0..184 ---------------------------------------------------
    static constexpr int kParamCount = 185;
    int GetParam(int code) const override;
    int GetParamText(std::string& text, int code) const override;
    void GetParamDesc(int code, ParamDesc& desc) const override;

    // --- Streams ----------------------------------------------------------------
    void LoadScenario(CByteCursor& cursor, int index);
    void LoadState(CByteCursor& cursor, int index);
    void SaveState(CByteCursor& cursor) const;
    // The four name texts and the registered biography (persons 700..799).
    void LoadRegisteredTexts(CByteCursor& cursor);
    void SaveRegisteredTexts(CByteCursor& cursor) const;

    // Stored forms of the years (year - 130), as the streams hold them.
    int RawDebutYear() const { return debutYear_; }
    int RawBirthYear() const { return birthYear_; }
    int RawStatusYear() const { return statusYear_; }

private:
    int familyNameId_ = 0;
    int givenNameId_ = 0;
    int courtesyNameId_ = 0;
    int extraNameId_ = 0;
    int key_ = -1;
    int face_ = 0;
    int debutYear_ = 0;
    int birthYear_ = 0;
    int baseAbility_[4] = {};  // leadership, war, intelligence, politics
    int ability_[4] = {};
    int affinity_ = kAffinityUnset;
    int honour_ = 0;
    int ambition_ = 0;
    int personality_ = 0;
    int grade_ = 0;
    int injury_ = 0;
    int status_ = kStatusEmpty;
    int statusYear_ = 0;
    int shakui_ = -1;
    int bondGroup_ = -1;
    int parent_ = -1;
    int countdown_ = 0;
    int emblem_ = -1;
    int nameOrder_ = -1;
    uint16_t categoryExp_[9] = {};
    uint8_t loyalty_[kForceCount] = {};
    uint32_t flags_ = 0;
    CForceData* homeForce_ = nullptr;
    CChiikiBuildingData* releasePlace_ = nullptr;
    CUnitData* location_ = nullptr;
    int ownTactic_ = -1;
    CHeihouSet tactics_;
    std::vector<CItemData*> items_;
    char familyName_[kShortNameSize] = {};
    char givenName_[kShortNameSize] = {};
    char courtesyName_[kShortNameSize] = {};
    char extraName_[kExtraNameSize] = {};
};

// The health class shown for an injury level: 0 good (0 and below), 1 light
// (1..4), 2 heavy (5 and above).
int InjuryHealthClass(int level);

// The registered biography of person 700 + slot (slot 0..99); empty for any
// other slot. Kept with the person records so that the save's registered
// texts can be read and written.
const char* RegisteredBiography(int slot);
// The message id of the biography archive's text for a person key: bit 31
// selects the archive; keys from 570 on stand seven messages earlier.
int32_t BiographyMessageId(int key);
void SetRegisteredBiography(int slot, const char* text);
void ClearRegisteredBiographies();
