/*
 * Gathers the free officers of a plan's own cities, then copies them all or keeps those the
 * predicate passes.
 */
#include "game/ai/city_officers.h"

#include "game/ai/ai_plan.h"
#include "game/ai/ai_shared.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

int AICollectCityOfficers(CPersonList& out, const CAIPlan& plan, ListPredicate window, int lo,
                          int hi) {
    out.RemoveAll();
    CCityList cities;
    if (plan.CollectOwnCities(cities, nullptr) == 0) {
        return 0;
    }
    CPersonList free;
    AICollectFreeOfficersOfBuildings(free, cities);
    if (window == nullptr) {
        return out.Copy(free);
    }
    // The bounds count only when there is a predicate; without one they are ignored.
    ListQuery range(lo, hi);
    return out.FilterFromWithQuery(free, window, range, false);
}
