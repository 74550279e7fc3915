#pragma once
// A tactic, one of 41, that officers and units may use in combat.

#include "game/world/kind_record.h"

class CHeihouData : public CKindRecord<kKindHeihou> {};
