// States a unit is thrown into by tactics and combat (deceived, formation
// broken, confused, routed, elated), and its recovery.

#include <algorithm>

#include "game/world/forces/order_release.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"

namespace {

// Map effects of the states.
constexpr int kDeceivedEffect = 7;
constexpr int kBrokenEffect = 8;
constexpr int kConfusedEffect = 9;
constexpr int kRoutedEffect = 10;
constexpr int kElatedEffect = 15;
// The tactic every officer of a unit in a new state may learn.
constexpr int kStateLessonTactic = 22;

constexpr uint32_t kDeceivedByPlayerText = 9652;
constexpr uint32_t kPlayerDeceivedText = 9653;
constexpr uint32_t kDeceivedText = 9654;
constexpr uint32_t kBrokenText = 9737;
constexpr uint32_t kGarrisonConfusedText = 9728;
constexpr uint32_t kConfusedText = 9707;
constexpr uint32_t kRoutedText = 9729;
constexpr uint32_t kRoutedUnseenText = 9774;
constexpr uint32_t kElatedText = 9738;
constexpr uint32_t kSiteDemolishedText = 9761;
constexpr uint32_t kGarrisonRecoveredText = 9732;
constexpr uint32_t kRecoveredNarration = 7140;
constexpr uint32_t kRecoveredList = 9731;

bool IsPlayers(const CUnitData* unit) {
    // A null unit counts as not the player's, so an effect without an attacker can be tested the
    // same way.
    return unit != nullptr && unit->IsPlayerControlled() != 0;
}

void Log(CUnitData* unit, const WorldMessage& text) {
    WorldMessages().QueueMapMessageInListMode(text, kNewsEntry, unit->GetSquare(), unit);
}

}  // namespace

// A deceived or routed unit gives up its aim and any unfinished site.
void CUnitData::DropAimForState() {
    // The order's amount is handed over while the order still stands; only then is the order
    // cancelled and its second id and target square wiped.
    HandOverOrderAmount(this);
    CancelUnitOrder(this);
    order_.SetSecondId(kNoTypedId);
    targetSquare_ = -1;
}

void CUnitData::LeaveSiteForState() {
    SetFlags(kFlagReturning, true);
    if (CChiikiBuildingData* site = GetOccupiedSite()) {
        site->Demolish();
        if (IsPlayers(this)) {
            Log(this, WorldMessage(kSiteDemolishedText, {site}));
        }
    }
    SetFlags(kFlagOccupiesSite, false);
}

// Throws the unit into a state for a number of days. The same state again does nothing, not even
// prolong it, and a garrison can only be confused. Each early return leaves the unit as it was,
// with no effect shown and no lesson learned.
void CUnitData::InflictState(CUnitData* attacker, int state, int days) {
    if (state_ == state || (IsGarrison() && state != kUnitConfused)) {
        return;
    }
    const bool playerSide = IsPlayers(this) || IsPlayers(attacker);
    CPersonData* leader = GetLeader();
    switch (state) {
        case kUnitDeceived: {
            // A deceived unit's current order becomes a retreat to home_, so without a valid home
            // the state is not applied.
            if (!IsValidData(home_)) {
                return;
            }
            ShowTacticEffectOn(attacker, kDeceivedEffect);
            DropAimForState();
            CPersonData* deceiver = attacker != nullptr ? attacker->GetLeader() : nullptr;
            // The attacker is asked first, so its text wins if both sides are the player's. The
            // message is logged even when neither is.
            const uint32_t text = IsPlayers(attacker) ? kDeceivedByPlayerText
                                  : IsPlayers(this)   ? kPlayerDeceivedText
                                                      : kDeceivedText;
            Log(this, WorldMessage(text, {deceiver, leader}));
            LeaveSiteForState();
            break;
        }
        case kUnitBroken:
            if (!IsValidData(home_)) {
                return;
            }
            ShowTacticEffectOn(attacker, kBrokenEffect);
            if (playerSide) {
                Log(this, WorldMessage(kBrokenText, {leader}));
            }
            break;
        case kUnitConfused:
            ShowTacticEffectOn(attacker, kConfusedEffect);
            if (playerSide) {
                Log(this, IsGarrison() ? WorldMessage(kGarrisonConfusedText, {home_})
                                       : WorldMessage(kConfusedText, {leader}));
            }
            break;
        case kUnitRouted:
            if (!IsValidData(home_)) {
                return;
            }
            ShowTacticEffectOn(attacker, kRoutedEffect);
            DropAimForState();
            // A rout is logged whoever takes part; the player's involvement only picks the text.
            Log(this, WorldMessage(playerSide ? kRoutedText : kRoutedUnseenText, {leader}));
            LeaveSiteForState();
            break;
        case kUnitElated:
            ShowTacticEffectOn(attacker, kElatedEffect);
            // Only the player's own unit gets this message; an attacker of the player's does not
            // count.
            if (IsPlayers(this)) {
                Log(this, WorldMessage(kElatedText, {leader}));
            }
            break;
        default:
            return;
    }
    // Set only after the switch: once the state is deceived or routed, the order readers answer
    // with the retreat and would hide the stored order from the steps above.
    state_ = state;
    RefreshOnMap();
    // A new state never shortens the time that is left: 5 days remaining and 3 new ones stay 5,
    // while 8 new ones make 8.
    stateDays_ = std::max(stateDays_, days);
    for (CPersonData* officer : officers_) {
        if (IsValidData(officer)) {
            officer->TryLearnTacticIndex(kStateLessonTactic);
        }
    }
}

// Ends a harmful state early or on time; a normal or elated unit is left alone, its days included.
// The former order is not brought back: the readers return to order_ as it stands.
void CUnitData::RecoverState() {
    if (state_ == kUnitNormal || state_ == kUnitElated) {
        return;
    }
    if (IsPlayers(this)) {
        if (IsGarrison()) {
            Log(this, WorldMessage(kGarrisonRecoveredText, {home_}));
        } else {
            CPersonData* leader = GetLeader();
            WorldMessages().ShowNarrationOrQueue(
                WorldMessage(kRecoveredNarration, {leader}), WorldMessage(kRecoveredList, {leader}),
                kNewsEntry, GetSquare(), GetTopForce(), kMessagePosition, kDefaultStyle);
        }
    }
    // Tested before state_ is reset below, since afterwards the unit could no longer be told
    // apart. The target square belonged to the way home and is forgotten.
    if (state_ == kUnitDeceived || state_ == kUnitRouted) {
        targetSquare_ = -1;
    }
    stateDays_ = 0;
    state_ = kUnitNormal;
    RefreshOnMap();
}
