#pragma once
// A noble rank, one of 77; number 76 stands for none.

#include "game/world/kind_record.h"

class CShakuiData : public CKindRecord<kKindShakui> {};
