// The personnel commands on persons: strategist, noble ranks, rewards,
// granting and confiscating treasures, execution.

#include "game/flow/personnel_commands.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/record_changes.h"
#include "game/world/force_data.h"
#include "game/world/item_data.h"
#include "game/world/person_data.h"
#include "game/world/shakui_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_searches.h"
#include "game/world/world_tables.h"

namespace {

// The lowest intelligence that qualifies; exactly 70 is enough, since CGunshiProcess::IsAvailable
// compares with >=.
constexpr int kStrategistIntelligence = 70;

constexpr uint32_t kStrategistSpeech = 5445;
constexpr uint32_t kFormerStrategistYields = 5453;
constexpr uint32_t kFormerStrategistResents = 5460;
constexpr uint32_t kStrategistNews = 5464;

constexpr uint32_t kNobleRankNews = 5502;
constexpr uint32_t kDemotionNews = 5503;
// The noble-rank parameter that gives its grade.
constexpr int kRankGradeParam = 5;

// Charged for each person rewarded, so a list of three needs 300.
constexpr int kRewardCost = 100;
// Both the limit of who may be rewarded and the level a reward fills up to: at 100 or above a
// person is refused.
constexpr int kRewardLoyaltyCeiling = 100;
constexpr int kRewardLoyaltyMax = 10;
constexpr uint32_t kRewardSpeech = 5576;
constexpr uint32_t kRewardNews = 5789;
constexpr int kRewardNewsPosition = 5;

// The item that adds to a realm's standing.
constexpr int kStandingItem = 79;
constexpr uint32_t kGrantSpeech = 5465;
constexpr uint32_t kGrantNews = 5504;
constexpr uint32_t kConfiscationSpeech = 5472;
constexpr uint32_t kConfiscationCaptiveSpeech = 5718;
constexpr uint32_t kConfiscationNews = 5505;

constexpr int kExecutionerKey = 669;
constexpr uint32_t kExecutionOrder = 5683;
constexpr uint32_t kLastWords = 5398;
constexpr uint32_t kExecutionNews = 5684;
constexpr int kExecutionNewsPosition = 3;
constexpr int kKinLoyaltyLoss = 5;

void Tell(uint32_t id, std::vector<const CGameData*> records, int position = kMessagePosition,
          std::vector<int> numbers = {}) {
    WorldMessages().ShowNarration({id, std::move(records), std::move(numbers)}, position,
                                  kDefaultStyle);
}

// The noble rank a link word names: true with the rank index (-1 for no
// rank) when the word is a typed id of kind 16; 0 and any other kind name
// none.
bool LinkedRank(int32_t link, int& index) {
    if (link == 0 || TypedIdKind(link) != kKindShakui) {
        return false;
    }
    // The low 16 bits hold the rank's index. A value at or past kShakuiCount becomes -1, which
    // still counts as a valid choice and means that the rank is taken away.
    const int low = static_cast<int>(static_cast<uint32_t>(link) & 0xFFFFu);
    index = low < kShakuiCount ? low : -1;
    return true;
}

// Half the grade of a noble rank; 0 without one.
int HalfGrade(const CShakuiData* rank) {
    // Integer division drops the odd point, so grades 4 and 5 both give 2. Changes between such
    // neighbours therefore leave loyalty alone.
    return IsValidData(rank) ? rank->GetParam(kRankGradeParam) / 2 : 0;
}

int ItemGrade(const CItemData* item) {
    return item->GetParam(kItemGradeParam);
}

}  // namespace

// --- Strategist ---------------------------------------------------------------------

int CGunshiProcess::IsAvailable() {
    // The validity test must come before the two reads of strategist_. Requiring plain officer
    // status also keeps the sitting strategist from being appointed again, so OnFinish can treat
    // the former and the chosen as different persons.
    return IsPersonnelAvailable() != 0 && IsValidData(strategist_) &&
                   strategist_->GetAbility(kIntelligence) >= kStrategistIntelligence &&
                   strategist_->GetStatus() == kStatusOfficer
               ? 1
               : 0;
}

void CGunshiProcess::OnFinish() {
    CForceData* top = GetCommandTopForce();
    CPersonData* ruler = GetCommandRuler();
    // The former strategist must be fetched before SetStrategist puts the newcomer in his place.
    CPersonData* former = GetCommandStrategist();
    CPersonData* chosen = strategist_;
    if (!IsValidData(top)) {
        return;
    }
    const bool hadFormer = IsValidData(former);
    bool yields = false;
    if (hadFormer) {
        // An equal or duller newcomer costs the former strategist 0..2
        // loyalty.
        yields = chosen->GetAbility(kIntelligence) > former->GetAbility(kIntelligence);
        if (!yields) {
            former->SubLoyaltyTo(rnd(3, RANDOM_GLOBAL, 1), top);
        }
        former->SetStatus(kStatusOfficer, top);
    }
    // The office is recorded twice, as the person's status and as the realm's strategist, so the
    // two must change together. The former one has already gone back to plain officer, which
    // leaves one holder of the status.
    chosen->SetStatus(kStatusStrategist);
    top->SetStrategist(chosen);
    // Only the messages depend on a player's realm; the changes above apply to computer realms
    // too.
    if (IsPlayerRealm(top)) {
        Say(kStrategistSpeech, {chosen, ruler}, chosen);
        if (hadFormer) {
            Say(yields ? kFormerStrategistYields : kFormerStrategistResents,
                {former, ruler, chosen}, former);
        }
        Tell(kStrategistNews, {chosen, top});
    }
}

// --- Noble ranks -----------------------------------------------------------------------

int CShakuiProcess::IsAvailable() {
    if (IsPersonnelAvailable() == 0) {
        return 0;
    }
    // One record without a rank link refuses the whole command. The index itself is not looked at,
    // so a link that removes a rank passes, and so does an empty list.
    for (CGameData* record : persons_) {
        int index = -1;
        if (record == nullptr || !LinkedRank(record->GetLinkWord(), index)) {
            return 0;
        }
    }
    return 1;
}

void CShakuiProcess::OnFinish() {
    CForceData* top = GetCommandTopForce();
    const bool player = IsPlayerRealm(top);
    if (player) {
        Tell(kNobleRankNews, {top});
    }
    bool demoted = false;
    // The rank to give each person is read from his own link word, set before the command
    // finishes. Records that fail the checks are passed over and the rest still get their ranks.
    for (CGameData* record : persons_) {
        auto* person = DowncastIfValid<CPersonData>(record);
        int index = -1;
        if (person == nullptr || !LinkedRank(person->GetLinkWord(), index)) {
            continue;
        }
        // The old half grade has to be read before SetShakui replaces the rank.
        const int before = HalfGrade(person->GetShakui());
        const int after = HalfGrade(index >= 0 ? GetShakuiData(index) : nullptr);
        person->SetShakui(index, true);
        // Loyalty moves by the difference of the half grades. Going from grade 4 to grade 10 at
        // loyalty 90 gives 5 + 90 - 2 = 93. The clamp keeps the result within 0..255, so this
        // path, unlike a reward, can pass 100.
        person->SetLoyalty(minmax(after + person->GetLoyalty() - before, 0, 255));
        // Demotion is judged on half grades, so a fall from 5 to 4 does not count. One demoted
        // person is enough for the news after the loop, which is told once however many there are.
        demoted = demoted || after < before;
    }
    if (player && demoted) {
        Tell(kDemotionNews, {});
    }
    // The links can be cleared only now, because the loop takes the new ranks from them. The
    // reselection follows once for the whole list, when every rank is final.
    ClearPersonLinks(persons_);
    ReplaceLeadersOfAllForces();
    ReselectCommandersOfAllUnits(true);
}

// --- Rewards -------------------------------------------------------------------------------

int RewardLoyaltyGain(const CPersonData& person) {
    // Half of what honour lacks to 20, at most 10, and never more than the room left below 100.
    // With honour 5 and loyalty 96 the first part is 15 * 50 / 100 = 7, the room is 4, and the
    // gain is 4. From loyalty 100 up the room is 0.
    return std::min(std::min((20 - person.GetHonour()) * 50 / 100, kRewardLoyaltyMax),
                    std::max(0, kRewardLoyaltyCeiling - person.GetLoyalty()));
}

int CHoubiProcess::IsAvailable() {
    const CForceData* force = GetCommandForce();
    if (IsPersonnelAvailable() == 0 || persons_.IsEmpty() || !IsValidData(force) ||
        force->GetFunds() < kRewardCost * persons_.GetCount()) {
        return 0;
    }
    // A single unfit person refuses the whole list. OnFinish sets the rewarded flag, so nobody can
    // be rewarded again while it stands.
    return std::all_of(persons_.begin(), persons_.end(),
                       [](const CGameData* record) {
                           const auto* person = DowncastIfValid<CPersonData>(record);
                           return person != nullptr &&
                                  (person->GetFlags() & CPersonData::kFlagRewarded) == 0 &&
                                  person->GetLoyalty() < kRewardLoyaltyCeiling;
                       })
               ? 1
               : 0;
}

void CHoubiProcess::OnFinish() {
    CForceData* top = GetCommandTopForce();
    CPersonData* ruler = GetCommandRuler();
    if (!IsValidData(top)) {
        return;
    }
    // Sorting works on a copy, so persons_ keeps its order. The head of the copy, the person with
    // the highest service and loyalty key, speaks for the whole group.
    CPersonList sorted;
    sorted.Copy(persons_);
    sorted.SortByKey(&CPersonList::KeyServiceLoyalty, kSortDescending);
    CPersonData* first = DowncastIfValid<CPersonData>(sorted.GetHead());
    const int count = persons_.GetCount();
    if (IsPlayerRealm(top) && first != nullptr) {
        // Gain and resulting loyalty are told only for a single person, and must be worked out
        // before the loop below raises his loyalty. One person at 80 gaining 7 gives the numbers
        // 1, 0, 87, 7; three persons give 3, 2, 0, 0.
        const int gain = count == 1 ? RewardLoyaltyGain(*first) : 0;
        const int loyalty = count == 1 ? first->GetLoyalty() + gain : 0;
        Say(kRewardSpeech, {first, ruler}, first);
        Tell(kRewardNews, {first}, kRewardNewsPosition, {count, count - 1, loyalty, gain});
    }
    for (CGameData* record : persons_) {
        auto* person = DowncastIfValid<CPersonData>(record);
        if (person == nullptr) {
            continue;
        }
        // The gain is computed anew for each person from his loyalty before the change. A record
        // that is no valid person is skipped above, and so costs nothing.
        AdjustLoyaltyAnnounced(top, person, RewardLoyaltyGain(*person), false);
        top->SubFunds(kRewardCost);
        person->SetFlagMask(CPersonData::kFlagRewarded, true);
    }
}

// --- Treasures ------------------------------------------------------------------------------

int CJuyoProcess::IsAvailable() {
    const CPersonData* ruler = GetCommandRuler();
    // A ruler can grant only what he holds himself, so an item in another person's hands is
    // refused.
    return IsPersonnelAvailable() != 0 && IsValidData(receiver_) && IsValidData(item_) &&
                   IsValidData(ruler) && ruler->HasItem(item_)
               ? 1
               : 0;
}

void CJuyoProcess::OnFinish() {
    CForceData* top = GetCommandTopForce();
    CPersonData* ruler = GetCommandRuler();
    item_->MoveTo(receiver_, true);
    if (IsPlayerRealm(top)) {
        Say(kGrantSpeech, {receiver_, ruler}, receiver_);
        Tell(kGrantNews, {receiver_, item_});
    }
    // A grant raises loyalty by the item's full grade, where confiscating the same item costs one
    // and a half times as much: grade 10 gives 10 and takes 15.
    AdjustLoyaltyAnnounced(top, receiver_, ItemGrade(item_), true);
    // The standing is recalculated after MoveTo, so that it is worked out with the item in its new
    // hands.
    if (item_->GetIndex() == kStandingItem && IsValidData(top)) {
        top->RecalcStanding(true);
    }
}

int CBosshuuProcess::IsAvailable() {
    if (IsPersonnelAvailable() == 0 || !IsValidData(item_)) {
        return 0;
    }
    // The list stays empty and serves only to run its confiscation filter on one record, the
    // item's present holder, with the commanding realm in the query.
    CPersonList check;
    ListQueryRef query;
    query.InitUnbounded(GetCommandTopForce());
    return check.TestRecordWithQuery(&CPersonList::IsConfiscationTarget, query,
                                     item_->GetHolder()) > 0
               ? 1
               : 0;
}

void CBosshuuProcess::OnFinish() {
    CForceData* top = GetCommandTopForce();
    CPersonData* ruler = GetCommandRuler();
    // The holder must be kept before MoveTo hands the item to the ruler; afterwards the item no
    // longer leads to the person who lost it.
    CPersonData* holder = item_->GetHolder();
    if (!IsValidData(holder)) {
        return;
    }
    const bool serving = holder->IsServing();
    item_->MoveTo(ruler, true);
    if (IsPlayerRealm(top)) {
        if (serving) {
            Say(kConfiscationSpeech, {holder, ruler}, holder);
        } else {
            Say(kConfiscationCaptiveSpeech, {holder, ruler, item_}, holder);
        }
        Tell(kConfiscationNews, {holder, item_});
    }
    // Multiplying first keeps the half: grade 5 costs 15 / 2 = 7, while 3 / 2 taken first would
    // make it 5.
    const int loss = ItemGrade(item_) * 3 / 2;
    if (serving) {
        AdjustLoyaltyAnnounced(top, holder, -loss, true);
    } else {
        holder->SubLoyaltyTo(loss, top);
    }
    if (item_->GetIndex() == kStandingItem && IsValidData(top)) {
        top->RecalcStanding(true);
    }
}

// --- Execution --------------------------------------------------------------------------------

int CShodanProcess::IsAvailable() {
    return IsPersonnelAvailable() != 0 && IsValidData(condemned_) &&
                   condemned_->GetStatus() == kStatusCaptive
               ? 1
               : 0;
}

void CShodanProcess::OnFinish() {
    CForceData* top = GetCommandTopForce();
    CPersonData* ruler = GetCommandRuler();
    CPersonData* condemned = condemned_;
    // Taken while the captive lives; it is null when he has no valid home realm, and then the
    // resentment below is skipped.
    CForceData* home = DowncastIfValid<CForceData>(condemned->GetHomeTopForce());
    if (IsPlayerRealm(top)) {
        Say(kExecutionOrder, {ruler, condemned}, GetPersonByKey(kExecutionerKey));
        Say(kLastWords, {condemned, ruler}, condemned);
    }
    // A player on either side learns of the execution, while the two speeches above play only for
    // the realm that orders it.
    if (IsPlayerRealm(top) || IsPlayerRealm(home)) {
        Tell(kExecutionNews, {condemned, top}, kExecutionNewsPosition);
    }
    // A captive of a realm that is gone leaves nobody to resent it; a realm
    // has no relation with itself to spoil.
    if (home != nullptr && IsValidData(top)) {
        if (home != top) {
            // The random part is 0..2, so the relation changes by -5 to -7.
            top->ChangeRelation(home, -(rnd(3, RANDOM_GLOBAL, 1) + 5), true);
        }
        CPersonList serving;
        home->CollectServingPersons(serving);
        // The two ties add up: a child of the condemned who also shares his bond group loses 10,
        // one with a single tie loses 5, and the others lose nothing.
        for (CGameData* record : serving) {
            auto* person = DowncastIfValid<CPersonData>(record);
            if (person == nullptr) {
                continue;
            }
            int loss = 0;
            if (person->GetParent() == condemned) {
                loss += kKinLoyaltyLoss;
            }
            if (person->IsInSameBondGroup(condemned)) {
                loss += kKinLoyaltyLoss;
            }
            if (loss > 0) {
                person->SubLoyaltyTo(loss, top);
            }
        }
    }
    // Both facts are saved before Die, so the steps after it need nothing more from the dead
    // person's record.
    const bool heldStandingItem = condemned->HasItemIndex(kStandingItem);
    const TypedId id = condemned->GetTypedId();
    condemned->Die(true, true, true);
    if (heldStandingItem && IsValidData(top)) {
        top->RecalcStanding(true);
    }
    NotifyOtherMapUnits(id, nullptr, false);
}
