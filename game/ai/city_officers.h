#pragma once
// The officers a plan sends out on missions: the free officers of the
// actor's own cities whose garrison is at ease.

#include "game/world/records/data_list.h"

class CAIPlan;
class CPersonList;

// Empties out, then the free officers of the plan's own cities that the
// predicate passes with lo..hi (a CPersonList ability or loyalty range; none
// keeps all); the count.
int AICollectCityOfficers(CPersonList& out, const CAIPlan& plan, ListPredicate window, int lo,
                          int hi);
