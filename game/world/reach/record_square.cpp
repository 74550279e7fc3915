/*
 * Tries the record as a square first, then as a map object, whose own square is handed on;
 * anything else gives null.
 */
#include "game/world/reach/record_square.h"

#include "game/world/records/game_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/square_data.h"

const CSquareData* RecordSquare(const CGameData* record) {
    if (const auto* square = DowncastIfValid<CSquareData>(record); square != nullptr) {
        return square;
    }
    const auto* object = DowncastIfValid<CMapObjectData>(record);
    return object != nullptr ? object->GetSquare() : nullptr;
}
