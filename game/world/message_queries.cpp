/*
 * Answers the numeric questions that messages ask about the world. Only MessageWorldQuery reads
 * live data, from the game state and the scenario; the person, force and record queries give a
 * fixed null, false or 0.
 */
#include "game/world/message_queries.h"

#include "game/records/game_state.h"
#include "game/records/scenario_info.h"

// Records by typed id and the person and force queries come with the world
// tables and the person and force records; until then they answer "none".
const CGameData* RecordByTypedId(TypedId) {
    return nullptr;
}
// The output parameter is left unwritten, so a caller must test the result before reading it.
bool MessageForceQuery(const CGameData*, int, uint32_t&) {
    return false;
}
bool MessagePersonQuery(const CGameData*, int, uint32_t&) {
    return false;
}
uint32_t MessagePersonPairQuery(int, const CGameData*, const CGameData*) {
    return 0;
}
uint32_t MessagePersonItemQuery(int, const CGameData*, uint32_t) {
    return 0;
}
uint32_t MessageForceRelation(const CGameData*, const CGameData*) {
    return 0;
}
uint32_t MessagePersonUnitQuery(int, const CGameData*) {
    return 0;
}

// Only function 20 uses value, as the flag number; the others ignore it. An unknown function gives
// 0, which a caller cannot tell from a clear flag.
uint32_t MessageWorldQuery(int function, uint32_t value) {
    const CGameState& state = GetGameState();
    switch (function) {
        case 11:
            return static_cast<uint32_t>(GetScenarioInfo().scenarioNumber);
        case 12:
            return static_cast<uint32_t>(state.GetYear());
        case 13:
            return static_cast<uint32_t>(state.GetSeason());
        case 14:
            return static_cast<uint32_t>(state.GetMonth());
        case 15:
            return static_cast<uint32_t>(state.GetDay());
        case 19:
            return static_cast<uint32_t>(state.scenarioMode);
        case 20:
            return state.TestGameFlag(static_cast<int>(value)) ? 1 : 0;
        default:
            return 0;
    }
}
