#pragma once
// An official rank, one of 9; number 8 is every force's lowest.

#include "game/world/kind_record.h"

class CKanshakuData : public CKindRecord<kKindKanshaku> {};
