// The person's loyalty toward forces, affinity and learning rules, and the
// values other parts of the game ask of a person.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/world/forces/announcements.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kCategoryCount = 9;
constexpr int kTalentFactor = 3;
// Also the distance given for an invalid person, so an unknown counts as the worst match.
constexpr int kMaxAffinityDistance = 50;
// The formation in which a holder unit takes captives more easily.
constexpr int kCaptureFormation = 1;
constexpr int kTrainingOrderType = 37;
// The chance of learning a tactic: 30 % plus a fifth of the experience beyond
// the requirement, at most 70 %.
constexpr int kBaseLearnChance = 30;
constexpr int kLearnChanceStep = 5;
constexpr int kMaxLearnChance = 70;

// The force whose loyalty byte is meant: the given valid force's top
// force, else the person's own top force.
const CForceData* LoyaltyForce(const CPersonData& person, const CForceData* force) {
    const CForceData* f = IsValidData(force) ? force : person.GetTopForce();
    return f != nullptr ? f->GetTopForce() : nullptr;
}

}  // namespace

// --- Loyalty toward forces ----------------------------------------------------------

int CPersonData::GetLoyaltyTo(const CForceData* force) const {
    const CForceData* top = LoyaltyForce(*this, force);
    return top != nullptr ? GetLoyaltyByte(top->GetIndex()) : 0;
}

// The value is held to 0 to 255, so 300 is stored as 255 and -5 as 0. The result is read back from
// the store. It is 0 when no force could be found, in which case nothing was written.
int CPersonData::SetLoyaltyTo(int value, const CForceData* force) {
    const CForceData* top = LoyaltyForce(*this, force);
    if (top == nullptr) {
        return 0;
    }
    SetLoyaltyByte(top->GetIndex(), std::clamp(value, 0, 255));
    return GetLoyaltyByte(top->GetIndex());
}

int CPersonData::AddLoyaltyTo(int n, const CForceData* force) {
    const CForceData* top = LoyaltyForce(*this, force);
    return top != nullptr ? AddLoyaltyByte(top->GetIndex(), n) : 0;
}

int CPersonData::SubLoyaltyTo(int n, const CForceData* force) {
    const CForceData* top = LoyaltyForce(*this, force);
    return top != nullptr ? SubLoyaltyByte(top->GetIndex(), n) : 0;
}

// --- Rules ------------------------------------------------------------------------------

int CPersonData::AffinityDistance(const CPersonData* other) const {
    if (!IsValidData(other)) {
        return kMaxAffinityDistance;
    }
    int d = std::abs(affinity_ - other->affinity_);
    if (d > kAffinityCircle / 2) {
        d = kAffinityCircle - d;
    }
    return std::min(d, kMaxAffinityDistance);
}

// Follows the chain of relatives until someone with a set affinity is found, then gives that value
// to everyone passed on the way. If the chain ends or turns back on itself, they all share one
// random value. A person whose affinity is already set is left alone.
void CPersonData::InheritAffinity() {
    if (affinity_ != kAffinityUnset) {
        return;
    }
    std::vector<CPersonData*> visited;
    CPersonData* p = this;
    int affinity = 0;
    for (;;) {
        const CTourokuPersonData* record = p->GetRegisteredRecord();
        CPersonData* q = record != nullptr ? record->GetRelatedPersonRecord() : nullptr;
        // The related person in the registered record comes before the parent, who is asked only
        // when there is none.
        if (q == nullptr) {
            q = p->GetParent();
        }
        // The visited list also guards against endless loops. If A leads to B and B back to A,
        // then A is already listed when B is looked at, and both get the same random value.
        if (!IsValidData(q) || std::find(visited.begin(), visited.end(), q) != visited.end()) {
            affinity = rnd(kAffinityCircle);
            break;
        }
        if (q->affinity_ != kAffinityUnset) {
            affinity = q->affinity_;
            break;
        }
        visited.push_back(p);
        p = q;
    }
    // The last person reached was never put into visited, so he is set separately.
    p->affinity_ = affinity;
    for (CPersonData* person : visited) {
        person->affinity_ = affinity;
    }
}

int CPersonData::AddCategoryExpScaled(int k, int n) {
    if (k < 0 || k >= kCategoryCount) {
        return 0;
    }
    // A talent triples the gain: 4 points become 12.
    return AddCategoryExp(k, HasCategoryTalent(k) ? n * kTalentFactor : n);
}

bool CPersonData::CanLearnTactic(const CHeihouData* tactic) const {
    return IsValidData(tactic) && !KnowsTacticOf(tactic) &&
           GetCategoryExp(tactic->GetCategory()) >= tactic->GetRequiredExperience();
}

// CanLearnTactic comes first, so the margin below is never negative and the chance starts at the
// base of 30. True means that the tactic is now known and has been announced.
bool CPersonData::TryLearnTactic(const CHeihouData* tactic) {
    if (!CanLearnTactic(tactic)) {
        return false;
    }
    const int margin = GetCategoryExp(tactic->GetCategory()) - tactic->GetRequiredExperience();
    // Integer division: 100 points beyond the requirement give 20 + 30 = 50, 4 points add nothing,
    // and from 200 points on the cap of 70 holds.
    const int percent = std::min(kMaxLearnChance, margin / kLearnChanceStep + kBaseLearnChance);
    if (kakuritsu(percent, RANDOM_GLOBAL, 1) == 0) {
        return false;
    }
    SetTacticKnown(tactic->GetIndex(), true);
    AnnounceTacticLearned(this, tactic);
    return true;
}

bool CPersonData::TryLearnTacticIndex(int i) {
    return TryLearnTactic(GetHeihouData(i));
}

// --- Values for other parts ---------------------------------------------------------

int CPersonData::DefectionPull(const CForceData* force) const {
    const CForceData* own = GetTopForce();
    if (!IsValidData(force) || force->GetTopForce() == own) {
        return 0;
    }
    const int loyalty = GetLoyalty();
    if (loyalty >= 100) {
        return 0;
    }
    const int ownStanding = own != nullptr ? own->GetStanding() : 0;
    // Standings of 1000 against 500, loyalty 60 and honour 6 give (10 - 60 + 100) * 10 / 2 = 250,
    // so the result is not a percentage.
    return ((force->GetStanding() - ownStanding) / 50 - loyalty + 100) * (16 - honour_) / 2;
}

// Holding an item of kind 0 rules out capture altogether, whatever the base.
int CPersonData::CaptureChance(int base, const CUnitData* holderUnit) const {
    if (HasItemOfKind(0) || base <= 0) {
        return 0;
    }
    // The division by 3 comes before the multiplication by base, so its remainder is lost. A curve
    // value of 60 with base 2 gives 20 * 2 = 40. The formation doubles that to 80 and row 0 makes
    // it 120, as nothing here caps the result at 100.
    int chance = base * (std::max(0, 120 - AbilityCurve90(GetAbility(1))) / 3);
    if (holderUnit != nullptr) {
        const CJinkeiData* formation = holderUnit->GetCurrentFormation();
        if (formation != nullptr && formation->GetIndex() == kCaptureFormation) {
            chance *= 2;
        }
    }
    switch (GetUnitRow()) {
        case 0:
            return chance * 3 / 2;
        case 2:
            return chance / 2;
        default:
            return chance;
    }
}

// Packs the criteria into one integer so that a plain comparison ranks persons. From the top:
// ruler in bit 25, commander in bit 24, rank order in thousands in bits 16 to 23, place among the
// ranks in bits 8 to 15, ability 0 in the lowest byte. A lower field matters only when all higher
// ones are equal.
int CPersonData::UnitLeaderKey() const {
    const CShakuiData* rank = GetShakui();
    const int order = IsValidData(rank) ? rank->GetOrderValue() : kOrderWithoutRank;
    int key = 0;
    if (status_ == kStatusRuler) {
        key |= 1 << 25;
    }
    if (status_ == kStatusCommander) {
        key |= 1 << 24;
    }
    key |= ((order / 1000) & 0xFF) << 16;
    // The index is subtracted, so a smaller rank index gives a larger key. Without a rank above
    // the no-rank order this byte stays 0.
    if (order > kOrderWithoutRank && IsValidData(rank)) {
        key |= ((kTopNobleOrder - rank->GetIndex()) & 0xFF) << 8;
    }
    return key | (GetAbility(0) & 0xFF);
}

bool CPersonData::IsRulerOfRank(int k) const {
    // -1 never matches, so a force without a kanshaku is not taken for one of that rank. A
    // captured ruler still counts as ruler.
    if (k == -1 || (status_ != kStatusRuler && !IsCapturedRuler())) {
        return false;
    }
    const CForceData* top = GetTopForce();
    return IsValidData(top) && top->GetKanshakuIndex() == k;
}

// The force's leader mark counts only while the scenario's coalition counter is at least 1.
bool CPersonData::IsCoalitionLeaderRuler() const {
    const CForceData* top = GetTopForce();
    return (status_ == kStatusRuler || IsCapturedRuler()) &&
           GetScenarioInfo().coalitionCounter >= 1 && IsValidData(top) && top->IsCoalitionLeader();
}

bool CPersonData::IsCoalitionTargetRuler() const {
    const CForceData* top = GetTopForce();
    return (status_ == kStatusRuler || IsCapturedRuler()) &&
           GetScenarioInfo().coalitionCounter >= 1 && IsValidData(top) && top->IsCoalitionTarget();
}

bool CPersonData::IsInGarrison() const {
    return location_ != nullptr && location_->IsGarrison();
}

std::string CPersonData::OrderText() const {
    const int type = GetOrderType();
    if (type == kTrainingOrderType && (flags_ & kFlagInTraining) != 0) {
        return FixedTextOf(FixedTextId::kTraining);
    }
    return GetCommandName(type);
}

// Fills the text and returns its length in bytes. Outside a garrison it is the order. In a
// garrison it is the done text once the person has acted and empty before that. Without a location
// it is empty too.
int CPersonData::ActionText(std::string& text) const {
    text.clear();
    if (location_ == nullptr) {
        return 0;
    }
    if (!location_->IsGarrison()) {
        text = OrderText();
    } else if ((flags_ & kFlagActed) != 0) {
        text = FixedTextOf(FixedTextId::kDone);
    }
    return static_cast<int>(text.size());
}

// Takes the emblem of the first person, in index order, who has one and whose family name agrees
// in its first two bytes. Without a match the emblem becomes -1, so an earlier value does not
// survive.
void CPersonData::SetEmblemFromFamily() {
    int emblem = -1;
    for (int n = 0; n < kFirstRegisteredPerson; ++n) {
        const CPersonData* other = GetPersonData(n);
        if (other != nullptr && other->emblem_ != -1 &&
            std::strncmp(other->familyName_, familyName_, 2) == 0) {
            emblem = other->emblem_;
            break;
        }
    }
    emblem_ = emblem;
}
