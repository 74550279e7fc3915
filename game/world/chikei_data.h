#pragma once
// A terrain type, one of 17; squares name theirs by number.

#include "game/world/kind_record.h"

class CChikeiData : public CKindRecord<kKindChikei> {};
