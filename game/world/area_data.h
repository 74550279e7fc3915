#pragma once
// An area (region) of the map, one of 15; cities belong to areas.

#include "game/world/kind_record.h"

class CAreaData : public CKindRecord<kKindArea> {};
