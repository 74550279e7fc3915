#pragma once
// Every display record back to its empty state and the step counter to 0, so
// that one test's map objects never show in the next.

#include "map/objects/map_display_table.h"

namespace maptest {

inline void ResetDisplayTable() {
    for (int n = 0; n < MapDisplayTable::kRecordCount; ++n) {
        MapDisplayTable::GetData(n)->Reset();
    }
    MapDisplayTable::SetStepCounter(0);
}

}  // namespace maptest
