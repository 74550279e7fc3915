// The eight sections of the epilogue: each judges the realm by its figures
// and by the chosen officers, shows its picture and its text, and says
// whether it succeeded (and whether it found the realm weak).
#include <initializer_list>

#include "game/events/ending_screen_service.h"
#include "game/events/pre_ending_dlg.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kLeadership = 0;
constexpr int kWar = 1;
constexpr int kPolitics = 3;
constexpr int kNavyExp = 4;
constexpr int kStrategyExp = 6;
constexpr int kFailedPicture = 3033;
constexpr int kSectionStill = 25;
// The step each section's page leads to, for sections 1..8.
constexpr int kSectionNext[] = {10, 13, 16, 19, 24, 27, 30, 33};

// An invalid person counts as 0 here and in the sums below, so a post without a valid officer
// lowers a total instead of stopping the section.
int AbilityOf(const CPersonData* person, int k) {
    return IsValidData(person) ? person->GetAbility(k) : 0;
}

int SumAbility(std::initializer_list<const CPersonData*> persons, int k) {
    int sum = 0;
    for (const CPersonData* person : persons) {
        sum += AbilityOf(person, k);
    }
    return sum;
}

int SumExp(std::initializer_list<const CPersonData*> persons, int category) {
    int sum = 0;
    for (const CPersonData* person : persons) {
        sum += IsValidData(person) ? person->GetCategoryExp(category) : 0;
    }
    return sum;
}

int SumTactics(std::initializer_list<const CPersonData*> persons) {
    int sum = 0;
    for (const CPersonData* person : persons) {
        sum += IsValidData(person) ? person->CountUsableTactics() : 0;
    }
    return sum;
}

// Adds one city figure over the numbered cities. Section2 and Section8 read code 50 this way and
// Section3 reads code 51; a number without a valid city adds 0, so it can only make a threshold
// harder to reach.
int SumCityParam(std::initializer_list<int> cities, int code) {
    int sum = 0;
    for (int number : cities) {
        const CCityData* city = GetCityData(number);
        sum += IsValidData(city) ? city->GetParam(code) : 0;
    }
    return sum;
}

int SumDurability(std::initializer_list<int> cities) {
    int sum = 0;
    for (int number : cities) {
        const CCityData* city = GetCityData(number);
        sum += IsValidData(city) ? city->GetDurability() : 0;
    }
    return sum;
}

// True only when each listed city is valid and passes IsOfForceRuler for the force. The first city
// that fails ends the search, and an empty list would count as ruled.
bool Rules(const CForceData* force, std::initializer_list<int> cities) {
    for (int number : cities) {
        const CCityData* city = GetCityData(number);
        if (!IsValidData(city) || !city->IsOfForceRuler(force)) {
            return false;
        }
    }
    return true;
}

// The distance of two persons' affinities; far for a missing person.
int Distance(const CPersonData* a, const CPersonData* b) {
    // Must stay above the largest limit that Distance is compared with, now 16 in Section6 and
    // IsHeirWorthy, or a missing person would pass as a close one.
    constexpr int kFar = 1000;
    return IsValidData(a) && IsValidData(b) ? a->AffinityDistance(b) : kFar;
}

}  // namespace

// Clears the last section's verdict and sets nextState_ before the section runs, because Outcome
// hands nextState_ to Page. The section must be 1 to 8, since section - 1 indexes the table
// unchecked: section 4 reads entry 3 and so leads to step 19.
void CPreEndingDlg::RunSection(int section) {
    success_ = false;
    weak_ = false;
    nextState_ = kSectionNext[section - 1];
    switch (section) {
        case 1:
            Section1();
            break;
        case 2:
            Section2();
            break;
        case 3:
            Section3();
            break;
        case 4:
            Section4();
            break;
        case 5:
            Section5();
            break;
        case 6:
            Section6();
            break;
        case 7:
            Section7();
            break;
        default:
            Section8();
            break;
    }
}

// Each section ends in exactly one call of this. The flags outlive the section: RunStep reads
// success_ in the step that follows, and HeirClosing reads weak_ later still. Picture 0 means the
// caller has placed its own pictures, as one branch of Section5 does.
void CPreEndingDlg::Outcome(int picture, const WorldMessage& text, bool success, bool weak) {
    success_ = success;
    weak_ = weak;
    if (picture != 0) {
        ShowOutcomePicture(picture);
    }
    Page(text, nextState_);
}

// The tests run from the realm's size to its officers, and the first that fails chooses the text.
// Success needs five serving persons, 300000 soldiers of both kinds together and a leadership sum
// of 150: a marshal of 80 and a protector of 70 just pass, 80 and 69 do not. Every failure here
// also marks the realm weak.
void CPreEndingDlg::Section1() {
    CForceData* w = winningForce_;
    CPersonData* marshal = posts_[kMarshal];
    CPersonData* protector = posts_[kProtector];
    if (servingCount_ <= 4) {
        Outcome(kFailedPicture, {7495, {w}}, false, true);
    } else if (w->GetTotalSoldiers() + w->GetTotalSecondSoldiers() <= 299999) {
        Outcome(kFailedPicture, {7496, {w, ruler_}}, false, true);
    } else if (SumAbility({marshal, protector}, kLeadership) > 149) {
        Outcome(3022, {7494, {w, marshal, protector}, {year_ + 3}}, true, false);
    } else {
        Outcome(kFailedPicture, {7497, {w, marshal, protector, ruler_}}, false, true);
    }
}

// The four cities must reach 2000 together before the protector's war ability is looked at, and
// that must be 90 or more. Neither failure sets weak_.
void CPreEndingDlg::Section2() {
    CForceData* w = winningForce_;
    CPersonData* protector = posts_[kProtector];
    if (SumCityParam({17, 18, 20, 19}, 50) <= 1999) {
        Outcome(3034, {7500, {w, protector}}, false, false);
    } else if (AbilityOf(protector, kWar) > 89) {
        Outcome(3023, {7499, {w, protector}}, true, false);
    } else {
        Outcome(kFailedPicture, {7501, {w, protector, protector, protector}, {year_}}, false,
                false);
    }
}

// There are two separate ways to succeed: ruling cities 48 and 49, whatever the other figures, or
// a trade sum of at least 2500 with naval experience of at least 1200 among the three officers.
// When both ways fail, trade alone picks the text, so 7505 means that the trade sufficed but the
// experience did not.
void CPreEndingDlg::Section3() {
    CForceData* w = winningForce_;
    const bool trade = SumCityParam({24, 25, 44, 43, 42, 23}, 51) > 2499;
    const int navy = SumExp({posts_[kChancellor], posts_[kMarshal], posts_[kProtector]}, kNavyExp);
    if (Rules(w, {48, 49}) || (trade && navy > 1199)) {
        Outcome(3024, {7503, {w}}, true, false);
    } else if (trade) {
        Outcome(3025, {7505, {w}}, false, false);
    } else {
        Outcome(3025, {7504, {w}}, false, false);
    }
}

// The section also chooses the final text of a conquest that goes on to the
// heir's closing.
void CPreEndingDlg::Section4() {
    CForceData* w = winningForce_;
    // Any hidden force rules out success before the officers' tactics are counted. The characters
    // stored in finalStep_ are step numbers, '*' being 42 and '+' 43; step 19 passes the value on
    // to CloseWithHeir.
    if (CountHiddenForces() > 0) {
        finalStep_ = '+';
        Outcome(3034, {7508, {w, ruler_}}, false, false);
    } else if (SumTactics({posts_[kChancellor], posts_[kMarshal], posts_[kProtector]}) > 59) {
        finalStep_ = '*';
        Outcome(3026, {7507, {w, ruler_}}, true, false);
    } else {
        finalStep_ = '+';
        Outcome(3034, {7509, {w, ruler_}}, false, false);
    }
}

// Success needs five serving persons, a durability sum of 1500 over the five cities and a strategy
// experience of 600 among the three officers. The walls are judged before the experience, so text
// 7514 means that the walls held and only the experience was short. Every failure marks the realm
// weak.
void CPreEndingDlg::Section5() {
    CForceData* w = winningForce_;
    const bool walls = SumDurability({1, 0, 18, 25, 43}) > 1499;
    const int strategy =
        SumExp({posts_[kChancellor], posts_[kMarshal], posts_[kProtector]}, kStrategyExp);
    if (servingCount_ < 5) {
        Outcome(3029, {7512, {w}}, false, true);
    } else if (walls && strategy > 599) {
        Outcome(3027, {7511, {w, posts_[kChancellor]}}, true, false);
    } else if (walls) {
        Outcome(3029, {7514, {w}}, false, true);
    } else {
        // This failure shows a picture and a still together, which Outcome cannot do, so both are
        // placed here within one update and Outcome gets picture 0.
        screen_.BeginUpdate();
        screen_.PlacePicture(3050, 240, 176, true);
        screen_.PlaceEventStill(kSectionStill, 256, 192);
        screen_.EndUpdate();
        Outcome(0, {7513, {w, ruler_}}, false, true);
    }
}

// Standing must be 950 or more before the bond between ruler and chancellor counts. If either of
// them is invalid, Distance gives 1000 and the last branch is taken.
void CPreEndingDlg::Section6() {
    CForceData* w = winningForce_;
    CPersonData* chancellor = posts_[kChancellor];
    if (w->GetStanding() <= 949) {
        Outcome(3029, {7517}, false, false);
    } else if (Distance(ruler_, chancellor) < 16) {
        Outcome(3028, {7516}, true, false);
    } else {
        Outcome(3036, {7518, {w, ruler_, chancellor}}, false, false);
    }
}

void CPreEndingDlg::Section7() {
    CForceData* w = winningForce_;
    CPersonData* chancellor = posts_[kChancellor];
    CPersonData* marshal = posts_[kMarshal];
    CPersonData* protector = posts_[kProtector];
    CKeldDataList forces;
    w->CollectRulerForces(forces);
    // Summed in 64 bits because the stores of several forces are added together.
    long long funds = 0;
    long long food = 0;
    for (CGameData* record : forces) {
        // The cast is unchecked, so the list may hold nothing but force records.
        const auto* force = static_cast<const CForceData*>(record);
        funds += force->GetFunds();
        food += force->GetFood();
    }
    // Built once because two branches succeed with the same text.
    const WorldMessage united{7520, {w, chancellor, marshal, protector}};
    // Ruling cities 46 and 47 succeeds at once, without the tests of stores and leadership.
    // Otherwise funds of 300000 and food of 750000 are both needed, then a leadership sum of 240,
    // which is an average of 80 for the three officers.
    if (Rules(w, {46, 47})) {
        Outcome(3030, united, true, false);
    } else if (funds < 300000 || food < 750000) {
        Outcome(kFailedPicture, {7521, {w, ruler_}}, false, true);
    } else if (SumAbility({chancellor, marshal, protector}, kLeadership) > 239) {
        Outcome(3030, united, true, false);
    } else {
        Outcome(kFailedPicture, {7522, {w, ruler_, marshal, protector}}, false, true);
    }
}

void CPreEndingDlg::Section8() {
    CForceData* w = winningForce_;
    int treasures = 0;
    for (int i = 0; i < kItemCount; ++i) {
        const CItemData* item = GetItemData(i);
        // A treasure counts only while its holder is a valid person whose top force is the winner.
        // The order of the tests matters: item and holder are each checked before they are read.
        if (IsValidData(item) && (item->GetItemKind() == 11 || item->GetItemKind() == 12) &&
            IsValidData(item->GetHolder()) && item->GetHolder()->GetTopForce() == w) {
            ++treasures;
        }
    }
    // The cities are judged first, so fifteen treasures do not help a realm whose five cities sum
    // to less than 4000.
    if (SumCityParam({15, 29, 16, 40, 23}, 50) <= 3999) {
        Outcome(3032, {7525, {w}}, false, false);
    } else if (treasures > 14) {
        Outcome(3031, {7524, {w}}, true, false);
    } else {
        Outcome(3032, {7526, {w, ruler_}}, false, false);
    }
}

// A chancellor with politics below 80 rules out any heir. After that the heir passes in one of two
// ways: politics of 71 or more with a distance under 16 from the chancellor, or the ruler's bond
// group with a distance of at most 5. An heir with politics 65 and distance 4 passes only if he is
// in that group.
bool CPreEndingDlg::IsHeirWorthy() const {
    const CPersonData* chancellor = posts_[kChancellor];
    const CPersonData* heir = posts_[kHeir];
    if (AbilityOf(chancellor, kPolitics) < 80 || !IsValidData(heir)) {
        return false;
    }
    const int distance = Distance(heir, chancellor);
    return (AbilityOf(heir, kPolitics) > 70 && distance < 16) ||
           (heir->IsInSameBondGroup(ruler_) && distance <= 5);
}
