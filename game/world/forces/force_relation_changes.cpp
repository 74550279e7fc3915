// A relation's change between two realms and the breach of an alliance,
// with what follows from them.
#include "game/world/forces/order_release.h"
#include "game/world/forces/relation_news.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

// Applies a relation change between the top forces of two realms and settles what follows: a rise
// that leaves them at peace cancels orders and corps policies between them, a fall into hostility
// repositions the units. Breaking an alliance builds on this, taking relation from both realms and
// standing and loyalty from the blamed one before the alliance itself is cleared. The narrations
// shown here depend on a player's force being involved; the changes do not.
constexpr uint32_t kAttacksCancelledNarration = 7353;
constexpr uint32_t kPoliciesDroppedNarration = 7354;
constexpr uint32_t kHolderBlamedNarration = 6105;
constexpr uint32_t kAllianceBrokenNarration = 6396;
constexpr uint32_t kAllianceBrokenList = 9756;
constexpr uint32_t kStandingFellNarration = 9140;
constexpr uint32_t kStandingFellList = 9803;
constexpr uint32_t kLoyaltyFellNarration = 9141;
constexpr uint32_t kLoyaltyFellList = 9804;
constexpr int kStandingFellStyle = 6;
constexpr int kBreachRelationLoss = 20;
constexpr int kBreachStandingLoss = 20;

bool PlayerLeads(const CForceData* force) {
    return force->IsPlayerForce() != 0;
}

}  // namespace

// Returns -1 when other is invalid or n is zero, otherwise what RelationChangeNews gave, not the
// stored relation. Either side may be a corps, since both are resolved to their top forces first.
int CForceData::ChangeRelation(CForceData* other, int n, bool report) {
    if (!IsValidData(other) || n == 0) {
        return -1;
    }
    CForceData* top = Top();
    CForceData* otherTop = other->GetTopForce();
    // Must be read before the change, because only the comparison with nowHostile detects a fall
    // into hostility.
    const bool wasHostile = top->IsHostileTo(otherTop);
    const int value = RelationChangeNews(top, otherTop, n, report);
    if (n < 1) {
        top->SubRelationWith(otherTop, -n);
    } else {
        top->AddRelationWith(otherTop, n);
    }
    const bool nowHostile = top->IsHostileTo(otherTop);
    // Applies to a raise that ends without hostility, even if there was none before. From 30, a
    // raise of 15 gives 45, which is past the hostile limit of 40.
    if (n > 0 && !nowHostile) {
        const bool tell = report && (PlayerLeads(top) || PlayerLeads(otherTop));
        // The cancelling call stands left of && so that it runs even when nothing is to be told.
        if (CancelOrdersBetweenForces(top, otherTop) && tell) {
            WorldMessages().ShowNarration({kAttacksCancelledNarration, {top, otherTop}},
                                          kMessagePosition, kDefaultStyle);
        }
        if (ResetCorpsPoliciesBetween(top, otherTop) && tell) {
            WorldMessages().ShowNarration({kPoliciesDroppedNarration, {top, otherTop}},
                                          kMessagePosition, kDefaultStyle);
        }
    }
    if (!wasHostile && nowHostile) {
        RepositionAllUnits();
    }
    return value;
}

// Does nothing unless the two realms are allied. Without blameHolder the realm this is called on
// pays, and that may be the partner instead of the holder.
void CForceData::BreakAlliance(CForceData* other, bool blameHolder) {
    if (!IsValidData(other)) {
        return;
    }
    CForceData* holder = nullptr;
    CForceData* partner = nullptr;
    if (!AllianceSides(other, holder, partner)) {
        return;
    }
    CForceData* top = Top();
    CForceData* otherTop = other->GetTopForce();
    CForceData* blamed = blameHolder ? holder : top;
    IWorldMessages& messages = WorldMessages();
    if (PlayerLeads(top) || PlayerLeads(otherTop)) {
        if (blameHolder) {
            messages.ShowNarration({kHolderBlamedNarration, {holder, partner}}, kMessagePosition,
                                   kDefaultStyle);
        } else {
            CForceData* playerSide = PlayerLeads(top) ? top : otherTop;
            messages.ShowNarrationOrQueue({kAllianceBrokenNarration, {top, otherTop}},
                                          {kAllianceBrokenList, {holder, partner}}, kNewsEntry,
                                          playerSide->GetRulerHomeSquare(), playerSide,
                                          kMessagePosition, kDefaultStyle);
        }
    }
    // The alliance still stands here, so IsHostileTo stays false inside ChangeRelation and its
    // repositioning is not triggered. A relation of 50 drops to 30, which counts as hostile only
    // once the alliance is gone.
    top->ChangeRelation(otherTop, -kBreachRelationLoss, true);
    const bool playerInvolved = PlayerLeads(holder) || PlayerLeads(partner);
    CSquareData* square = holder->GetRulerHomeSquare();
    const int standingBefore = blamed->GetBaseStanding();
    if (blamed->SubBaseStanding(kBreachStandingLoss) < standingBefore && playerInvolved) {
        messages.ShowNarrationOrQueue({kStandingFellNarration, {blamed}},
                                      {kStandingFellList, {blamed}}, kNoticeEntry, square, blamed,
                                      kMessagePosition, kStandingFellStyle);
    }
    CKeldDataList serving;
    blamed->CollectServingPersons(serving);
    bool loyaltyFell = false;
    for (CGameData* record : serving) {
        CPersonData* person = static_cast<CPersonData*>(record);
        if (person->GetStatus() == kStatusRuler) {
            continue;
        }
        const int before = person->GetLoyalty();
        // SubLoyalty comes first in the expression so that each person still loses loyalty after
        // the flag is set.
        loyaltyFell = person->SubLoyalty(person->GetHonour()) < before || loyaltyFell;
    }
    if (loyaltyFell && PlayerLeads(holder)) {
        messages.ShowNarrationOrQueue({kLoyaltyFellNarration, {blamed}},
                                      {kLoyaltyFellList, {blamed}}, kNewsEntry, square, blamed,
                                      kMessagePosition, kDefaultStyle);
    }
    // The units are repositioned after this, when the alliance no longer rules out hostility.
    holder->ClearAlliance();
    RepositionAllUnits();
}
