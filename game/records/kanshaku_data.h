#pragma once
// An official rank, one of 9; number 8 is every force's lowest.

#include "game/records/kind_record.h"

class CKanshakuData : public CKindRecord<kKindKanshaku> {};
