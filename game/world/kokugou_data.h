#pragma once
// A state title, one of 20.

#include "game/world/kind_record.h"

class CKokugouData : public CKindRecord<kKindKokugou> {};
