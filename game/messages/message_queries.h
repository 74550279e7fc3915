#pragma once
// What the message engine asks of the world: records by typed id, the
// person and force tests of argument parameters 241 and up, and the values of
// the built-in functions.

#include <cstdint>

#include "game/world/records/game_data.h"

// The record a typed id names (through the world tables); null for none.
const CGameData* RecordByTypedId(TypedId id);

// Parameter bytes 241 and up of a force or person argument. False when p is
// not such a byte (the record's GetParam then answers).
bool MessageForceQuery(const CGameData* force, int p, uint32_t& value);
bool MessagePersonQuery(const CGameData* person, int p, uint32_t& value);

// Built-in functions over two persons (3..8 kinship and affinity, 16
// belonging); 0 when either is missing.
uint32_t MessagePersonPairQuery(int function, const CGameData* a, const CGameData* b);
// 9 holds item number value, 10 holds an item of kind value.
uint32_t MessagePersonItemQuery(int function, const CGameData* person, uint32_t value);
// 17: relation of force a toward force b; 0 when either is missing.
uint32_t MessageForceRelation(const CGameData* a, const CGameData* b);
// 21 the person's unit has a military order, 22 flag bit 0 of that unit.
uint32_t MessagePersonUnitQuery(int function, const CGameData* person);
// 11 scenario number, 12..15 year, season, month, day of month, 19 scenario
// mode, 20 game flag number value.
uint32_t MessageWorldQuery(int function, uint32_t value);
