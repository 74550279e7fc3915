// The bonds between officers that make them join one another's tactics and
// duels.

#include <array>

#include "game/flow/combat/heihou_trigger.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"

namespace {

// Rates how strongly one officer is tied to another, as a number that the duel adds to his chance
// of joining. A table of key pairs gives the base value, family ties replace it, and one officer
// gets a bonus on top. Pairs match in both directions, but the bonus depends on who is the joining
// officer.
struct BondRow {
    int a;
    int b;
    int value;
};

constexpr std::array<BondRow, 58> kBondTable{{
    {36, 2, 45},    {36, 1, 45},    {2, 1, 45},     {91, 63, 45},  {2, 9, 45},     {2, 4, 45},
    {2, 23, 45},    {1, 9, 45},     {1, 4, 45},     {1, 23, 45},   {9, 4, 45},     {9, 23, 45},
    {4, 23, 45},    {3, 104, 40},   {36, 538, 40},  {29, 137, 40}, {9, 664, 40},   {45, 665, 40},
    {10, 11, 40},   {81, 103, 40},  {192, 149, 40}, {2, 14, 30},   {36, 45, 30},   {60, 7, 30},
    {45, 108, 30},  {153, 19, 30},  {153, 161, 30}, {19, 161, 30}, {199, 126, 30}, {2, 20, 30},
    {22, 63, 20},   {4, 26, 20},    {14, 78, 20},   {14, 167, 20}, {78, 167, 20},  {42, 160, 20},
    {23, 16, 20},   {23, 113, 20},  {7, 6, 20},     {7, 24, 20},   {7, 47, 20},    {6, 24, 20},
    {6, 47, 20},    {24, 47, 20},   {90, 212, 20},  {36, 200, 20}, {18, 194, 20},  {12, 13, 20},
    {239, 25, 20},  {17, 122, 20},  {9, 502, 20},   {94, 582, 20}, {94, 273, 20},  {94, 486, 20},
    {582, 273, 20}, {582, 486, 20}, {273, 486, 20}, {84, 80, 20},
}};

// Siblings that are no sworn companions.
constexpr std::array<BondRow, 3> kExcludedSiblings{{{34, 35, 0}, {61, 48, 0}, {287, 573, 0}}};

constexpr int kFamilyBond = 20;
constexpr int kLoyalHeartKey = 9;
constexpr int kLoyalHeartBonus = 10;

bool IsPair(const BondRow& row, int x, int y) {
    return (row.a == x && row.b == y) || (row.a == y && row.b == x);
}

}  // namespace

int TacticBond(const CPersonData* user, const CPersonData* officer) {
    if (user == nullptr || officer == nullptr) {
        return 0;
    }
    int bond = 0;
    // In other scenario modes neither table nor family counts, and only the bonus below can
    // remain.
    if (GetGameState().scenarioMode == 0) {
        const int x = user->GetKey();
        const int y = officer->GetKey();
        for (const BondRow& row : kBondTable) {
            if (IsPair(row, x, y)) {
                bond = row.value;
                break;
            }
        }
        if (user->IsSiblingOf(officer)) {
            bool excluded = false;
            for (const BondRow& row : kExcludedSiblings) {
                excluded = excluded || IsPair(row, x, y);
            }
            if (!excluded) {
                // Replaces the table value instead of adding to it, so family ties end at 20 even
                // where the table holds more. Excluded siblings keep what the table gave them.
                bond = kFamilyBond;
            }
        }
        if (user->IsParentOrChildOf(officer)) {
            bond = kFamilyBond;
        }
    }
    // Looks at the joining officer only. Without a family tie, user 2 and officer 9 give 45 + 10 =
    // 55, the other way round just 45.
    if (officer->GetKey() == kLoyalHeartKey) {
        bond += kLoyalHeartBonus;
    }
    return bond;
}
