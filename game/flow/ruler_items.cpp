/*
 * Moves an item to the receiving realm's ruler and, on request, narrates the gift when a player's
 * realm is on either side.
 */
#include "game/flow/ruler_items.h"

#include "game/flow/flow_shared.h"
#include "game/world/force_data.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"
#include "game/world/world_messages.h"

namespace {

constexpr uint32_t kItemGiven = 6283;
constexpr int kItemGivenPosition = 5;

}  // namespace

void GiveItemToRuler(CForceData* giver, CForceData* receiver, CItemData* item, bool report) {
    if (!IsValidData(item) || !IsValidData(receiver)) {
        return;
    }
    item->MoveTo(receiver->GetRuler(), true);
    if (report && (IsPlayerRealm(giver) || IsPlayerRealm(receiver))) {
        // The giver may be invalid: the item still moves, and the narration gets a null ruler in
        // the giver's place.
        const CPersonData* giverRuler = IsValidData(giver) ? giver->GetRuler() : nullptr;
        WorldMessages().ShowNarration({kItemGiven, {giverRuler, receiver->GetRuler(), item}},
                                      kItemGivenPosition, kDefaultStyle);
    }
}
