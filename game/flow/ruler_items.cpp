#include "game/flow/ruler_items.h"

#include "game/world/force_data.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"
#include "game/world/world_messages.h"

namespace {

constexpr uint32_t kItemGiven = 6283;
constexpr int kItemGivenPosition = 5;

bool IsPlayers(const CForceData* force) {
    return IsValidData(force) && force->IsPlayerForce() != 0;
}

}  // namespace

void GiveItemToRuler(CForceData* giver, CForceData* receiver, CItemData* item, bool report) {
    if (!IsValidData(item) || !IsValidData(receiver)) {
        return;
    }
    item->MoveTo(receiver->GetRuler(), true);
    if (report && (IsPlayers(giver) || IsPlayers(receiver))) {
        const CPersonData* giverRuler = IsValidData(giver) ? giver->GetRuler() : nullptr;
        WorldMessages().ShowNarration({kItemGiven, {giverRuler, receiver->GetRuler(), item}},
                                      kItemGivenPosition, kDefaultStyle);
    }
}
