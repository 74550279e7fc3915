/*
 * Tells the player that a person has learned a tactic, choosing the channel by who controls that
 * person. A player's person goes through the call that shows a narration window or queues a list
 * line, so both texts are handed over together. Anyone else gives only a list line with its own
 * text. Both paths attach the person's map square and top force to the entry.
 */
#include "game/world/forces/announcements.h"

#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_messages.h"

namespace {

constexpr uint32_t kTacticLearnedNarration = 7138;
constexpr uint32_t kTacticLearnedList = 9726;
constexpr uint32_t kOthersTacticLearnedList = 9727;
constexpr int kTacticLearnedPosition = 5;

}  // namespace

void AnnounceTacticLearned(CPersonData* person, const CHeihouData* tactic) {
    // An invalid person ends the call before the square and top force are read from him.
    if (!IsValidData(person)) {
        return;
    }
    CSquareData* square = person->GetMapSquare();
    CForceData* top = person->GetTopForce();
    if (person->IsPlayerControlled() != 0) {
        WorldMessages().ShowNarrationOrQueue({kTacticLearnedNarration, {person, tactic}},
                                             {kTacticLearnedList, {person, tactic}}, kNewsEntry,
                                             square, top, kTacticLearnedPosition, kDefaultStyle);
        return;
    }
    WorldMessages().QueueMapMessageInListMode({kOthersTacticLearnedList, {person, tactic}},
                                              kNewsEntry, square, top);
}
