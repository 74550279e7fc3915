#pragma once
// A formation, one of 28; number 27 is the default, 20 the default on water.

#include "game/world/kind_record.h"

class CJinkeiData : public CKindRecord<kKindJinkei> {};
