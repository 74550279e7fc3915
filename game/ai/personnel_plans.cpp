/*
 * Chooses the personnel orders of a computer force: naming a strategist, reshuffling noble ranks,
 * paying rewards, granting an item and confiscating one. In each plan Start clears what an earlier
 * run left, tests the conditions and keeps its result in members, which MakeProcess then turns
 * into a command given by the actor's leader. MakeProcess therefore needs a Start that returned 1
 * before it. The rank and confiscation plans both write to the persons' link word, so a value
 * stored there holds only until the next writer.
 */
#include "game/ai/personnel_plans.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/ai/ai_keys.h"
#include "game/ai/ai_shared.h"
#include "game/ai/houshin_plan.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kLeadership = 0;
constexpr int kWar = 1;
constexpr int kIntelligence = 2;
constexpr int kPolitics = 3;

// Strategist.
constexpr int kFewestOfficers = 5;
constexpr int kStrategistLoyalty = 80;
constexpr int kStrategistFloor = 80;
constexpr int kStrategistCeiling = 115;

// Reward.
constexpr int kRewardReserve = 2000;
constexpr int kRewardCost = 100;
constexpr int kMostRewarded = 20;
constexpr int kRewardLoyaltyCeiling = 99;

// Grant.
constexpr int kGrantLoyaltyFloor = 70;
constexpr int kMostItemsOfRecipient = 5;
constexpr int kRulerItemsKept = 2;

// Confiscation.
constexpr int kDisloyalOfficer = 50;
constexpr int kDisloyalCaptive = 60;
constexpr int kFewestItems = 2;
constexpr int kLoyaltyScale = 255;

// Noble ranks: a mask of all four abilities suits everybody.
constexpr int kAllAbilitiesMask = 15;
constexpr int kCivilAbilitiesMask = (1 << kIntelligence) | (1 << kPolitics);

CPersonData* Person(ListContext* context) {
    return static_cast<CPersonData*>(context->item);
}

// A year in the present status weighs as much as an ability point, so service can outweigh talent:
// 80 and 70 with 12 years make 162, ahead of 85 and 75 with none at 160.
int MilitaryKey(ListContext* context) {
    const CPersonData* p = Person(context);
    return p->GetAbility(kLeadership) + p->GetAbility(kWar) + p->YearsInStatus();
}

int CivilKey(ListContext* context) {
    const CPersonData* p = Person(context);
    return p->GetAbility(kPolitics) + p->GetAbility(kIntelligence) + p->YearsInStatus();
}

int RankOrderKey(ListContext* context) {
    return static_cast<CShakuiData*>(context->item)->GetOrderValue();
}

// Loyalty leads and the gain only separates equals, as long as the gain stays below 255. Loyalty
// 90 with a gain of 8 gives 22,958, ahead of loyalty 89 with a gain of 12 at 22,707.
int RewardKey(ListContext* context) {
    const CPersonData* p = Person(context);
    return p->GetLoyalty() * kLoyaltyScale + RewardLoyaltyGain(*p);
}

int ItemWorthKey(ListContext* context) {
    return static_cast<CItemData*>(context->item)->GetWorth();
}

// The civil bits add up to 12. A mask of 5, leadership and intelligence, counts as civil because
// one civil bit is enough, while 15 and 0 both fall to the military side.
bool IsCivilRank(const CShakuiData* rank) {
    const int mask = rank->GetBonusMask();
    return mask != kAllAbilitiesMask && (mask & kCivilAbilitiesMask) != 0;
}

// The last rank record stands for none; it is never handed out.
int IsRealRank(ListContext* context) {
    return context->item->GetIndex() < kShakuiCount - 1 ? 1 : 0;
}

bool IsInGarrison(const CPersonData* person) {
    const CUnitData* unit = person->GetLocation();
    return unit != nullptr && unit->IsGarrison();
}

// The actor's commanders, strategists and officers with a loyalty in lo..hi.
void SelectServingByLoyalty(CPersonList& out, const CForceData* actor, int lo, int hi) {
    ListQuery loyalty(lo, hi);
    out.SelectServingPersonsOf(actor, &CPersonList::LoyaltyInRange, loyalty, false);
}

// Gives each person of the list the next rank, or none once they are used
// up, in his scratch value; each joins the given.
void HandOutRanks(CPersonList& given, const CKeldDataList& persons, CKeldDataList& ranks) {
    for (CGameData* person : persons) {
        const CGameData* rank = ranks.RemoveHead();
        person->SetLinkWord(rank != nullptr ? MakeTypedId(kKindShakui, rank->GetIndex())
                                            : kNoNobleRankLink);
        // A person left without a rank joins the list too, so the command also carries the loss of
        // a rank. With three persons and two ranks, the third is listed with the no-rank link.
        given.AddTail(person);
    }
}

}  // namespace

// The comparisons are strict, which settles ties downwards: with leadership 70, war 65 and both
// intelligence and politics at 82, politics fails against its equal and the result is 2.
// CAIShakuiPlan relies on the numbering, taking 2 and above as civil.
int AIMainAbility(const CPersonData* person) {
    const int leadership = person->GetAbility(kLeadership);
    const int war = person->GetAbility(kWar);
    const int intelligence = person->GetAbility(kIntelligence);
    const int politics = person->GetAbility(kPolitics);
    if (politics > leadership && politics > war && politics > intelligence) {
        return kPolitics;
    }
    if (intelligence > leadership && intelligence > war) {
        return kIntelligence;
    }
    return war > leadership ? kWar : kLeadership;
}

// --- Strategist --------------------------------------------------------------------

CAIGunshiPlan::CAIGunshiPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kStrategistCode, actor) {}

int CAIGunshiPlan::Start() {
    candidates_.RemoveAll();
    if (IsAvailable() == 0) {
        return 0;
    }
    const CForceData* actor = GetActorForce();
    CPersonList serving;
    ListContext all;
    serving.SelectServingPersonsOf(actor, nullptr, all, false);
    CPersonList officers;
    officers.FilterFrom(serving, &CPersonList::IsOrdinaryOfficer, false);
    // The minimum counts ordinary officers before loyalty and intelligence are looked at, so five
    // officers are enough even if just one of them qualifies.
    if (officers.GetCount() < kFewestOfficers) {
        return 0;
    }
    int floor = kStrategistFloor;
    if (const CPersonData* strategist = actor->GetStrategist(); IsValidData(strategist)) {
        // Only a wiser officer replaces him: one at the ceiling stays, even
        // against an equal who has served longer.
        floor = max(strategist->GetAbility(kIntelligence) + 1, kStrategistFloor);
    }
    CPersonList loyal;
    ListQuery loyalty(kStrategistLoyalty, 0x7FFFFFFF);
    loyal.FilterFromWithQuery(officers, &CPersonList::LoyaltyInRange, loyalty, false);
    // A present strategist with intelligence 92 makes the range 93 to 115. One with 115 makes it
    // 116 to 115, which nobody can meet, so the plan does not start.
    ListQuery intelligence(floor, kStrategistCeiling);
    candidates_.FilterFromWithQuery(loyal, &CPersonList::IntelligenceInRange, intelligence, false);
    return candidates_.IsEmpty() ? 0 : 1;
}

CProcess* CAIGunshiPlan::MakeProcess() {
    CPersonData* strategist = GetActorForce()->GetStrategist();
    if (IsValidData(strategist)) {
        // The present strategist is sorted along with his rivals, and no command is made if he
        // comes out on top. This changes the member list, so another call needs a fresh Start.
        candidates_.AddTail(strategist);
    } else {
        strategist = nullptr;
    }
    candidates_.SortByKey(&AIKeyIntelligenceYears, kSortDescending);
    auto* best = static_cast<CPersonData*>(candidates_.GetHead());
    if (best == nullptr || best == strategist) {
        return nullptr;
    }
    return new CGunshiProcess(this, GetActorLeader(), best);
}

// --- Noble ranks -------------------------------------------------------------------

CAIShakuiPlan::CAIShakuiPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kNobleRankCode, actor) {}

int CAIShakuiPlan::Start() {
    candidates_.RemoveAll();
    ranks_.RemoveAll();
    if (IsAvailable() == 0) {
        return 0;
    }
    CForceData* actor = GetActorForce();
    CPersonList realm;
    realm.SelectFromTableAbout(&CPersonList::BelongsToForce, actor, false);
    ListContext all;
    ranks_.SelectForForceLevel(actor, &IsRealRank, all, false);
    for (CGameData* record : realm) {
        if (ranks_.IsEmpty()) {
            break;
        }
        // Ranks held anywhere in the realm leave the pool first; the loop further down puts back
        // only those of the candidates. The rank of someone who is not a candidate thus stays
        // reserved for him.
        ranks_.Remove(static_cast<CPersonData*>(record)->GetShakui());
    }
    for (CGameData* record : realm) {
        auto* person = static_cast<CPersonData*>(record);
        const int status = person->GetStatus();
        // Only persons in a garrison take part, so an officer out with another kind of unit keeps
        // his rank and does not compete.
        if (status >= kStatusCommander && status <= kStatusOfficer && IsInGarrison(person)) {
            candidates_.AddTail(person);
        }
    }
    for (CGameData* record : candidates_) {
        CShakuiData* rank = static_cast<CPersonData*>(record)->GetShakui();
        if (IsValidData(rank)) {
            // The rank returns to the pool even if the selection by force level did not include
            // it. If A, B and C are open to the force, an outsider holds A and a candidate holds
            // B, the pool is first C and then C and B.
            ranks_.AddTail(rank);
        }
    }
    return !candidates_.IsEmpty() && !ranks_.IsEmpty() ? 1 : 0;
}

CProcess* CAIShakuiPlan::MakeProcess() {
    CPersonList military;
    CPersonList civil;
    for (CGameData* record : candidates_) {
        const int ability = AIMainAbility(static_cast<CPersonData*>(record));
        (ability >= kIntelligence ? civil : military).AddTail(record);
    }
    military.SortByKey(&MilitaryKey, kSortDescending);
    civil.SortByKey(&CivilKey, kSortDescending);
    CShakuiList militaryRanks;
    CShakuiList civilRanks;
    // The two sides do not share their ranks: once the civil ranks run out, the remaining civil
    // officers get none, even if military ranks are left over.
    for (CGameData* record : ranks_) {
        (IsCivilRank(static_cast<CShakuiData*>(record)) ? civilRanks : militaryRanks)
            .AddTail(record);
    }
    // HandOutRanks pairs the two lists from their heads, so persons and ranks must both be sorted
    // best first before it runs.
    militaryRanks.SortByKey(&RankOrderKey, kSortDescending);
    civilRanks.SortByKey(&RankOrderKey, kSortDescending);
    CPersonList given;
    HandOutRanks(given, military, militaryRanks);
    HandOutRanks(given, civil, civilRanks);
    if (given.IsEmpty()) {
        return nullptr;
    }
    return new CShakuiProcess(this, GetActorLeader(), given);
}

// --- Reward ------------------------------------------------------------------------

CAIHoubiPlan::CAIHoubiPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kRewardCode, actor) {}

int CAIHoubiPlan::Start() {
    rewardCount_ = 0;
    if (IsAvailable() == 0) {
        return 0;
    }
    // Funds of 2,750 allow 7 rewards, and 4,500 allow 25, cut to 20 below. Up to 2,099 the count
    // is zero or negative and the plan does not start.
    const int count = (GetActorForce()->GetFunds() - kRewardReserve) / kRewardCost;
    if (count <= 0) {
        return 0;
    }
    rewardCount_ = min(count, kMostRewarded);
    return 1;
}

CProcess* CAIHoubiPlan::MakeProcess() {
    CPersonList loyal;
    // The persons are selected anew on each call; only the cap comes from Start. Loyalty 100 is
    // outside the range, and the descending sort serves those closest to it first.
    SelectServingByLoyalty(loyal, GetActorForce(), 0, kRewardLoyaltyCeiling);
    CPersonList rewarded;
    rewarded.FilterFrom(loyal, &CPersonList::IsFlag14Clear, false);
    rewarded.SortByKey(&RewardKey, kSortDescending);
    rewarded.TruncateTo(rewardCount_);
    if (rewarded.IsEmpty()) {
        return nullptr;
    }
    return new CHoubiProcess(this, GetActorLeader(), rewarded);
}

// --- Grant -------------------------------------------------------------------------

CAIJuyoPlan::CAIJuyoPlan(CProcess* parent, CGameData* actor) : CAIPlan(parent, kGrantCode, actor) {}

int CAIJuyoPlan::Start() {
    recipient_ = nullptr;
    item_ = nullptr;
    if (IsAvailable() == 0) {
        return 0;
    }
    const CForceData* actor = GetActorForce();
    CPersonData* ruler = GetActorRuler();
    if (!actor->IsTopForce() || !IsValidData(ruler) || AIPersonParamTest(ruler)) {
        return 0;
    }
    CPersonList loyal;
    SelectServingByLoyalty(loyal, actor, kGrantLoyaltyFloor, 100);
    loyal.SortByKey(&CPersonList::KeyLoyalty, kSortAscending);
    auto* recipient = static_cast<CPersonData*>(loyal.GetHead());
    // Only the least loyal person in the range is considered. If he already holds five items the
    // plan stops instead of moving on to the next.
    if (recipient == nullptr ||
        static_cast<int>(recipient->Items().size()) >= kMostItemsOfRecipient) {
        return 0;
    }
    // A ruler needs at least three items here, so that two remain after the gift.
    if (static_cast<int>(ruler->Items().size()) <= kRulerItemsKept) {
        return 0;
    }
    CItemList held;
    ruler->CopyItemList(held);
    CItemList spare;
    CItemData::SelectItemsToRelease(spare, held, ruler, recipient);
    auto* item = static_cast<CItemData*>(spare.GetRandom());
    if (item == nullptr) {
        return 0;
    }
    recipient_ = recipient;
    item_ = item;
    return 1;
}

CProcess* CAIJuyoPlan::MakeProcess() {
    // Both members are used without a check, since Start sets them together and only just before
    // it returns 1.
    return new CJuyoProcess(this, GetActorLeader(), recipient_, item_);
}

// --- Confiscation ------------------------------------------------------------------

CAIBosshuuPlan::CAIBosshuuPlan(CProcess* parent, CGameData* actor)
    : CAIPlan(parent, kConfiscationCode, actor) {}

int CAIBosshuuPlan::Start() {
    candidates_.RemoveAll();
    if (IsAvailable() == 0) {
        return 0;
    }
    const CForceData* actor = GetActorForce();
    const CPersonData* ruler = actor->GetRuler();
    for (int i = 0; i < candidates_.GetTableSize(); ++i) {
        // The list is used here for access to the whole person table, not for its own contents, so
        // adding to it inside the loop does not disturb the scan.
        auto* person = DowncastIfValid<CPersonData>(candidates_.GetTableRecord(i));
        if (person == nullptr || static_cast<int>(person->Items().size()) < kFewestItems ||
            (IsValidData(ruler) && person->IsInSameBondGroup(ruler))) {
            continue;
        }
        // A key of -1 marks a person who is passed over; both branches below give larger values to
        // those who qualify.
        int key = -1;
        if (person->GetStatus() == kStatusCaptive) {
            const CForceData* home = person->GetHomeTopForce();
            // A captive qualifies only when held at a place of the actor's, with loyalty to the
            // actor of 60 or less, and when his home realm is gone or its relation band with the
            // actor is zero or lower.
            if (actor->IsRulerOf(person->GetLocationHome()) &&
                person->GetLoyaltyTo(actor) <= kDisloyalCaptive &&
                (home == nullptr || home->GetRelationBandWith(actor) <= 0)) {
                // The most loyal to their own realm first.
                key = (home != nullptr ? person->GetLoyaltyTo(home) : 0) + kLoyaltyScale;
            }
        } else if (person->IsServing() && person->GetStatus() != kStatusRuler &&
                   person->BelongsToForce(actor) && person->GetLoyalty() <= kDisloyalOfficer) {
            // Officers score from 205 at loyalty 50 up to 255 at loyalty 0, while captives start
            // at 255. A captive with loyalty 70 to his home scores 325 and comes before an officer
            // with loyalty 30 at 225.
            key = kLoyaltyScale - person->GetLoyalty();
        }
        if (key >= 0) {
            person->SetLinkWord(key);
            candidates_.AddTail(person);
        }
    }
    // The sort reads the keys just stored in the link words, so nothing that writes those words
    // may come between the loop and this call.
    candidates_.SortByKey(&AIScratchKey, kSortDescending);
    return candidates_.IsEmpty() ? 0 : 1;
}

CProcess* CAIBosshuuPlan::MakeProcess() {
    // The head is used without a null check, so HasMore must have found the list filled. Removing
    // it means each person is tried once in a run.
    auto* person = static_cast<CPersonData*>(candidates_.RemoveHead());
    CItemList held;
    person->CopyItemList(held);
    CItemList items;
    for (CGameData* record : held) {
        if (!static_cast<CItemData*>(record)->IsSignatureOf(person)) {
            items.AddTail(record);
        }
    }
    CItemData* item = nullptr;
    // A single eligible item is taken whatever its worth. With several, the most valuable is set
    // aside first: of worths 50, 30 and 20, the draw is between 30 and 20.
    if (items.GetCount() == 1) {
        item = static_cast<CItemData*>(items.GetHead());
    } else if (items.GetCount() > 1) {
        items.SortByKey(&ItemWorthKey, kSortDescending);
        items.RemoveHead();
        item = static_cast<CItemData*>(items.GetRandom());
    }
    // Reached without an item when the person's holdings are all signature items; no command is
    // made and he is not tried again in this run.
    if (item == nullptr) {
        return nullptr;
    }
    return new CBosshuuProcess(this, GetActorLeader(), item);
}
