#include "game/ai/plan_type_info.h"

#include "game/ai/command_issuer.h"

namespace {

constexpr AIPlanTypeRow kNever = {255, 255, 0, 255, 0, {}};

// Indexed by command code; the types that never run as plans hold kNever.
constexpr AIPlanTypeRow kRows[kCommandCodeCount] = {
    {0, 0, 255, 255, 2, {}},    // 0 patrol
    {0, 0, 255, 255, 2, {}},    // 1 commerce
    {0, 0, 255, 255, 2, {}},    // 2 farmland
    {0, 0, 255, 255, 3, {}},    // 3 repair
    {60, 0, 255, 255, 3, {}},   // 4 conscription
    {0, 0, 255, 255, 3, {}},    // 5 training
    kNever,                     // 6 buy
    kNever,                     // 7 sell
    kNever,                     // 8 demolish
    {120, 0, 255, 255, 3, {}},  // 9 sortie
    {120, 0, 1, 30, 2, {}},     // 10 construction
    kNever,                     // 11 transport
    {120, 90, 1, 255, 0, {}},   // 12 delegation
    {40, 30, 1, 255, 0, {}},    // 13 strategist
    {120, 90, 1, 255, 0, {}},   // 14 noble rank
    {90, 30, 1, 255, 0, {}},    // 15 reward
    {120, 30, 1, 255, 0, {}},   // 16 grant item
    {120, 30, 1, 255, 0, {}},   // 17 confiscate item
    kNever,                     // 18 execute
    kNever,                     // 19 exile
    kNever,                     // 20 decide policy
    kNever,                     // 21 recall
    {60, 0, 10, 255, 2, {}},    // 22 move
    {40, 0, 3, 255, 2, {}},     // 23 search
    {90, 20, 3, 255, 2, {}},    // 24 recruit
    {90, 0, 3, 20, 2, {}},      // 25 false report
    {90, 0, 3, 30, 2, {}},      // 26 disturb
    {100, 0, 3, 20, 2, {}},     // 27 encourage
    {100, 0, 3, 20, 2, {}},     // 28 relief
    {90, 20, 3, 255, 2, {}},    // 29 sow discord
    {90, 20, 3, 30, 2, {}},     // 30 fire attack
    {90, 20, 3, 30, 2, {}},     // 31 seize
    {120, 20, 3, 30, 2, {}},    // 32 rumour
    {180, 30, 1, 255, 1, {}},   // 33 gift
    {120, 30, 1, 30, 0, {}},    // 34 request
    {150, 30, 1, 255, 0, {}},   // 35 prisoner return
    {180, 30, 1, 255, 0, {}},   // 36 surrender demand
    kNever,                     // 37 withdraw
    kNever,                     // 38 attack
    kNever,                     // 39 advance
    kNever,                     // 40 camp
    kNever,                     // 41 fort
    kNever,                     // 42 arrow tower
    kNever,                     // 43 fortress
    kNever,                     // 44 palisade
    kNever,                     // 45 palisade
    kNever,                     // 46 earth-sand
    kNever,                     // 47 earth-sand
    kNever,                     // 48 earthwork
    kNever,                     // 49 earthwork
    kNever,                     // 50 stone sentinels
    {90, 20, 3, 30, 2, {}},     // 51 unit transport
    kNever,                     // 52 retreat
    kNever,                     // 53 captive handling
    kNever,                     // 54 service terms
    {150, 45, 2, 255, 0, {}},   // 55 captives
    {90, 20, 3, 255, 2, {}},    // 56 headhunt
    {60, 0, 5, 255, 3, {}},     // 57 units
    {30, 0, 255, 5, 3, {}},     // 58 interception
    {60, 0, 255, 255, 2, {}},   // 59 reinforcement
    {120, 0, 255, 255, 2, {}},  // 60 occupation
    {60, 0, 1, 255, 2, {}},     // 61 trade
    {0, 0, 1, 255, 3, {}},      // 62 policy
    {0, 0, 255, 255, 3, {}},    // 63 idle officers
    kNever,                     // 64 answer surrender demand
    kNever,                     // 65 answer gift
    kNever,                     // 66 decide prisoner return
    kNever,                     // 67 answer prisoner return
    kNever,                     // 68 decide request
    kNever,                     // 69 answer request
    kNever,                     // 70 recruit free person
};

}  // namespace

const AIPlanTypeRow& AIPlanTypeInfo(int code) {
    return IsCommandCode(code) ? kRows[code] : kNever;
}
