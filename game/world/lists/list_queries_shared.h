#pragma once
// The small readings of a list query that several lists' filters make alike:
// the force a query refers to, and whether a value lies in its range.

#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_data.h"

// The force a query's reference is, or null.
inline CForceData* QueriedForce(const ListContext* context) {
    return DowncastIfValid<CForceData>(static_cast<const ListQueryRef*>(context)->ref);
}

// Whether v lies within the query's range, both ends included.
inline bool InQueryRange(const ListContext* context, int v) {
    const auto* q = static_cast<const ListQuery*>(context);
    return q->lo <= v && v <= q->hi;
}
