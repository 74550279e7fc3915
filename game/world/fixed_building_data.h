#pragma once
// A fixed-building type, one of 17: what stands on a regional building.

#include "game/world/kind_record.h"

class CFixedBuildingData : public CKindRecord<kKindFixedBuilding> {};
