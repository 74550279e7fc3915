#pragma once
// The delegation plan: how a computer realm splits its cities into corps.
// A realm of fewer than seven cities rules them all itself and dissolves
// any corps it has; a larger one wants a corps for every seven cities (at
// most seven), hands each suitable area on its frontier to the best
// governor there and keeps the quiet rear under the ruler. Existing corps
// are dissolved first, then one corps is created for each group of cities
// under one leader, with a share of the realm's funds and food.

#include <array>
#include <cstdint>

#include "game/ai/ai_plan.h"
#include "game/world/records/city_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/world_tables.h"

class CPersonData;
struct CIninOrder;

// What the survey finds of one area.
struct AIAreaSurvey {
    static constexpr uint8_t kNoCity = 0xFF;
    static constexpr uint16_t kNoPerson = 0xFFFF;

    // Distinct own cities holding one of the realm's serving persons.
    int32_t ownCities = 0;
    // Serving persons in own cities on the realm's frontier.
    int32_t frontierOfficers = 0;
    int32_t governors = 0;
    // Rulers and commanders in the area.
    int32_t rulersAndCommanders = 0;
    // Room for every city: an area may hold all of them.
    std::array<uint8_t, kCityCount> cityNumbers{};
    std::array<uint16_t, kCityCount> governorNumbers{};

    AIAreaSurvey() {
        cityNumbers.fill(kNoCity);
        governorNumbers.fill(kNoPerson);
    }
};

// One city's place in the plan: assigned to a leader, then grouped into an
// order.
struct AICityAssignment {
    static constexpr uint32_t kAssigned = 1u << 0;
    static constexpr uint32_t kGrouped = 1u << 1;

    uint32_t flags = 0;
    CPersonData* leader = nullptr;
};
using AICityTable = std::array<AICityAssignment, kCityCount>;

class CAIIninPlan : public CAIPlan {
public:
    CAIIninPlan(CProcess* parent, CGameData* actor);

    // The corps to dissolve and the city groups to delegate; the budget
    // covers one order for each.
    int Start() override;
    // A dissolution for each corps first, then a new corps for each group.
    CProcess* MakeProcess() override;

    void SurveyAreas(std::array<AIAreaSurvey, kAreaCount>& areas) const;
    // Fills the table from the owners, the rear under the ruler and the
    // best front areas under their governors; the corps reached.
    int PlanCorps(AICityTable& table, int corps, int wanted) const;
    // The next group of cities under one leader (never the ruler); whether
    // another leader remains.
    bool TakeCityGroup(CCityList& cities, CPersonData*& leader);
    // The group's shares of the realm's funds and food.
    void ShareStores(CIninOrder& order) const;

    const CForceList& GetCorps() const { return corps_; }
    const AICityTable& GetCityTable() const { return table_; }

private:
    CForceList corps_;
    AICityTable table_{};
};
