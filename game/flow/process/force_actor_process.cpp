/*
 * Adds to the base availability test, which runs first, a check that the force record is still
 * valid.
 */
#include "game/flow/process/force_actor_process.h"

#include "game/world/records/force_data.h"

int CForceActorProcess::IsAvailable() {
    return CThinkProcess::IsAvailable() != 0 && IsValidData(force_) ? 1 : 0;
}
