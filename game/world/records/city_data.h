#pragma once
// A city: one of the regional buildings numbered 0..49. Besides everything
// a regional building has, it keeps the civil side of the game: population,
// conscriptable population, public order, commerce and farming with their
// maxima, the monthly command flags, the trade presence and its area, and
// the incomes that feed its owner's funds and food.

#include <cstdint>
#include <string>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"

inline constexpr int kCityCount = 50;

class CCityData : public CChiikiBuildingData {
public:
    // City flag bits.
    static constexpr uint32_t kFlagTradePermanent = 1u << 0;
    static constexpr uint32_t kFlagTradePresent = 1u << 1;
    static constexpr uint32_t kFlagConscripted = 1u << 2;
    static constexpr uint32_t kFlagPatrolled = 1u << 3;
    static constexpr uint32_t kFlagCommerceDone = 1u << 4;
    static constexpr uint32_t kFlagCultivated = 1u << 5;
    static constexpr uint32_t kFlagFoodTraded = 1u << 6;

    static constexpr int kScenarioRecordSize = 56;
    static constexpr int kSaveRecordSize = 62;
    static constexpr int kMaxPopulation = 1000000;
    static constexpr int kMaxConscriptable = 500000;
    static constexpr int kMaxCityValue = 1000;  // public order, commerce, farming

    CCityData() = default;

    // --- Record base and regional building -------------------------------
    // The index itself.
    int GetNumber() const override { return GetIndex(); }
    bool IsValid() const override;
    void Clear() override;
    void GetParamDesc(int code, ParamDesc& desc) const override;
    void LoadState(CByteCursor& cursor, int index) override;
    void SaveState(CByteCursor& cursor) const override;

    int IsTradePermanent() const override { return (flags_ & kFlagTradePermanent) != 0; }
    int IsTradePresent() const override {
        return (flags_ & (kFlagTradePermanent | kFlagTradePresent)) != 0;
    }
    int GetAreaIndex() const override { return area_; }
    void GetScenarioPair(int& first, int& second) const override;
    int GetPopulation() const override;
    int GetCivilPopulation() const override { return population_; }
    int GetConscriptable() const override { return conscriptable_; }
    int GetPublicOrder() const override { return publicOrder_; }
    int GetMaxPublicOrder() const override { return kMaxCityValue; }
    int GetCommerce() const override { return commerce_; }
    int GetMaxCommerce() const override { return maxCommerce_; }
    int GetFarming() const override { return farming_; }
    int GetMaxFarming() const override { return maxFarming_; }
    // Funds income over the days.
    int GetIncome(int days) const override;
    // Food income over the days.
    int GetHarvest(int days) const override;
    // The category of officer training the city offers, -1 none.
    int GetTrainingCategory() const override;
    // Message 655 + 2n; city 23 in a scenario that starts on or after
    // 212-01-01 is named "建業".
    void LoadNameText() override;
    void LoadSubNameText() override;
    int GetMaxDurability() const override { return maxDurability_; }
    // The stationed city of the first living person with key 563, 564 or
    // 565; none once game flag 0 is set.
    int IsKeyPersonCity() const override;
    // This city's share of the month's conscriptable growth for a public
    // order (the city's own for a negative one).
    int GetConscriptGrowth(int order) const override;
    // The regional buildings attached to the city, the city itself included.
    int CountAttachedBuildings() const override;
    void AttachedBuildingsText(std::string& text) const override;
    // The scenario's 56-byte city record.
    void LoadScenario(CByteCursor& cursor, int index) override;

    // --- City values ------------------------------------------------------------
    uint32_t GetCityFlags() const { return flags_; }
    void SetCityFlags(uint32_t mask, bool on);
    void SetRawCityFlags(uint32_t flags) { flags_ = flags; }
    void SetConscriptable(int v) { conscriptable_ = v; }
    int AddConscriptable(int n);
    int SubConscriptable(int n);
    void SetCivilPopulation(int v) { population_ = v; }
    int AddCivilPopulation(int n);
    int SubCivilPopulation(int n);
    void SetPublicOrder(int v) { publicOrder_ = v; }
    int AddPublicOrder(int n);
    void SetMaxDurability(int v) { maxDurability_ = v; }
    void SetCommerce(int v) { commerce_ = v; }
    int AddCommerce(int n);
    void SetFarming(int v) { farming_ = v; }
    int AddFarming(int n);
    void SetMaxCommerce(int v) { maxCommerce_ = v; }
    void SetMaxFarming(int v) { maxFarming_ = v; }
    void SetAreaIndex(int area) { area_ = area; }
    void SetScenarioPair(int first, int second);
    int GetScenarioValue() const { return scenarioValue_; }
    void SetScenarioValue(int v) { scenarioValue_ = v; }
    // What the city adds to its force's standing.
    int GetStandingContribution() const;
    // The regional buildings whose city is this one (the city itself
    // included) / of those the standing ones that are no obstacles, through
    // the filter into the list (after its elements with append); the list's
    // count.
    int CollectBuildings(CKeldDataList& list, ListPredicate filter = nullptr,
                         bool append = false) const;
    int CollectStandingBuildings(CKeldDataList& list, ListPredicate filter = nullptr,
                                 bool append = false) const;
    // The cities whose buildings border this city's, through the filter
    // with the city's top force as the query's reference; the list's count.
    int CollectNeighbourCities(CKeldDataList& list, ListPredicate filter = nullptr,
                               bool append = false) const;
    bool IsNeighbourCity(const CCityData* city) const;
    int CountNeighbourCities() const override;
    // Their names joined by "‧".
    void NeighbourCitiesText(std::string& text) const override;
    int GetNeighbourCityIndex(int i) const override;
    CCityData* GetNeighbourCity(int i) const override;
    // Some building of the city's ruler in this city lies on his frontier.
    int HasFrontierBuilding() const override;
    // Over the city and its standing buildings of the city's ruler, and the
    // units based in them: officers, soldiers with reserves, funds income
    // over 90 days less upkeep, food income over 360 days less what they
    // eat. The four totals start at 0.
    void SumCityTotals(int& officers, int& troops, int& funds, int& food) const;
    // The owner force drops the city from its list: 1, or 0 without owner.
    int RemoveFromOwner();

private:
    int population_ = 0;
    int conscriptable_ = 0;
    int publicOrder_ = 0;
    int maxDurability_ = 0;
    int commerce_ = 0;
    int farming_ = 0;
    int maxCommerce_ = 0;
    int maxFarming_ = 0;
    int scenarioValue_ = 0;
    uint32_t flags_ = 0;
    int scenarioPair_[2] = {};
    int area_ = -1;
};
