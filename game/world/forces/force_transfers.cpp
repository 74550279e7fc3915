/*
 * Moves funds or food between two forces through one shared template, which is handed the getter,
 * subtractor and adder as member function pointers.
 */
#include "game/world/forces/force_transfers.h"

#include <algorithm>

#include "game/world/records/force_data.h"

namespace {

template <class Get, class Sub, class Add>
int Transfer(CForceData* from, CForceData* to, int amount, Get get, Sub sub, Add add) {
    if (IsValidData(from)) {
        amount = std::min(amount, (from->*get)());
        (from->*sub)(amount);
    }
    if (IsValidData(to)) {
        // With 800 asked, a giver holding 500 pays 500; a receiver already at 999,800 has room for
        // 200, so 200 is added and returned.
        amount = std::min(amount, kMaxForceStores - (to->*get)());
        (to->*add)(amount, kMaxForceStores);
    }
    return amount;
}

}  // namespace

int TransferFunds(CForceData* from, CForceData* to, int amount) {
    return Transfer(from, to, amount, &CForceData::GetFunds, &CForceData::SubFunds,
                    &CForceData::AddFunds);
}

int TransferFood(CForceData* from, CForceData* to, int amount) {
    return Transfer(from, to, amount, &CForceData::GetFood, &CForceData::SubFood,
                    &CForceData::AddFood);
}
