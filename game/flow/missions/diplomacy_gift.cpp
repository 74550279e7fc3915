// The gift: an envoy carries gold, food or an item to another ruler.
#include <algorithm>

#include "game/flow/execution/diplomacy.h"
#include "game/flow/execution/execution_support.h"
#include "game/flow/missions/diplomacy_values.h"
#include "game/flow/missions/ruler_items.h"
#include "game/flow/process/flow_shared.h"
#include "game/world/forces/force_transfers.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/order_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"

namespace {

constexpr uint32_t kGiftSpeech = 5671;
constexpr uint32_t kGiftProposal = 6468;
constexpr uint32_t kStrategistWelcomes = 7267;
constexpr uint32_t kStrategistDoubts = 7271;
// The receiving ruler's words as he takes or refuses the gift.
constexpr uint32_t kRulerTakesGift = 6477;
constexpr uint32_t kRulerRefusesGift = 6490;
constexpr uint32_t kGiftAccepted = 6503;
constexpr uint32_t kGiftRefused = 6504;
constexpr uint32_t kGiftAdviceSuccess = 7259;
constexpr uint32_t kGiftAdviceFailure = 7263;

}  // namespace

CZouteiProcess::CZouteiProcess(CProcess* parent, const CKeldDataList& officers, CForceData* target,
                               const CGoodsBundle& goods)
    : CGaikouProcess(parent, kGiftCode, officers, target) {
    // The bundle is cut down to one kind before anything else uses it, because the order that
    // carries the gift holds a single kind.
    DiplomacyGoods() = OneKindOf(goods);
}

CZouteiProcess::CZouteiProcess(CProcess* parent, CUnitData* unit, int32_t mode)
    : CGaikouProcess(parent, kGiftCode, unit, mode) {
    if (!IsValidData(unit)) {
        return;
    }
    const COrderBase& order = unit->GetOrder();
    // Rebuilds the bundle from what the order carries, so it shows what was really taken from the
    // giver and not what was first asked for. Any kind other than funds or food is read as an
    // item.
    switch (order.GetGoodsKind()) {
        case kGoodsFunds:
            DiplomacyGoods().Set(order.GetGoodsQuantity(), 0, 0, nullptr);
            break;
        case kGoodsFood:
            DiplomacyGoods().Set(0, order.GetGoodsQuantity(), 0, nullptr);
            break;
        default:
            DiplomacyGoods().Set(0, 0, 0, order.GetSecondItem());
            break;
    }
}

// An item goes before food and food before gold; the rest is dropped. A bundle of 500 gold and 300
// food without an item becomes 300 food. Negative gold becomes 0, which leaves nothing to give.
CGoodsBundle CZouteiProcess::OneKindOf(const CGoodsBundle& goods) {
    CGoodsBundle one;
    if (IsValidData(goods.GetItem())) {
        one.Set(0, 0, 0, goods.GetItem());
    } else if (goods.GetFood() > 0) {
        one.Set(0, goods.GetFood(), 0, nullptr);
    } else {
        one.Set(std::max(0, goods.GetGold()), 0, 0, nullptr);
    }
    return one;
}

int CZouteiProcess::IsAvailable() {
    if (CGaikouProcess::IsAvailable() == 0 || DiplomacyGoods().IsEmpty()) {
        return 0;
    }
    // The giver's stock is tested only when the command is issued. Once the party is on its way,
    // Execute has already taken the goods, and the same test could fail for a gift that is
    // properly under way.
    return GetMode() != kCommandModeIssue || GiverHoldsGoods() ? 1 : 0;
}

bool CZouteiProcess::GiverHoldsGoods() const {
    const CGoodsBundle& goods = DiplomacyGoods();
    const CForceData* giver = GetCommandForce();
    if (const CItemData* item = goods.GetItem()) {
        // An item must be held by the ruler of the acting top force, while food and gold are
        // looked for in the command's force.
        return ActingTop()->IsRulerOf(item->GetHolder());
    }
    // Any stock above 0 is enough, even if it is less than the gift. Execute then sends what there
    // is.
    return goods.GetFood() > 0 ? giver->GetFood() > 0 : giver->GetFunds() > 0;
}

void CZouteiProcess::Execute() {
    CPersonData* envoy = GetLeader();
    CForceData* target = Terms().target;
    CUnitData* unit = FormParty({kGiftSpeech, {envoy, GetCommandRuler(), TargetRuler(), target}});
    if (unit == nullptr) {
        return;
    }
    // The goods leave the giver only now that the party that carries them
    // exists, and only as much as the giver holds.
    CGoodsBundle& goods = DiplomacyGoods();
    CForceData* giver = GetCommandForce();
    CZouteiOrder order(target, 0);
    if (CItemData* item = goods.GetItem()) {
        // The item passes to the envoy himself, so it is out of the giver's hands while he
        // travels.
        item->MoveTo(envoy, true);
        order.SetItemGoods(item);
    } else if (goods.GetFood() > 0) {
        // With no receiver the food only leaves the giver. The amount really taken goes into both
        // the bundle and the order, so later steps hand over that much: of 1000 asked from a stock
        // of 400, 400 travel. Gold works the same way below.
        const int food = TransferFood(giver, nullptr, goods.GetFood());
        goods.Set(0, food, 0, nullptr);
        order.SetFoodGoods(food);
    } else {
        const int gold = TransferFunds(giver, nullptr, goods.GetGold());
        goods.Set(gold, 0, 0, nullptr);
        order.SetFundsGoods(gold);
    }
    Dispatch(unit, order);
}

int CZouteiProcess::GetSuccessValue() {
    return GiftSuccessValue(GetLeader(), Terms().target, DiplomacyGoods());
}

int CZouteiProcess::AdviseComputer(int speak) {
    return AdviseWith(GetSuccessValue(), GetThresholdIfAvailable(), kGiftAdviceSuccess,
                      kGiftAdviceFailure, speak);
}

WorldMessage CZouteiProcess::ProposalText() {
    return {kGiftProposal, {GetLeader(), TargetRuler(), GetCommandRuler()}};
}

WorldMessage CZouteiProcess::StrategistLine(CPersonData* strategist) {
    // This is the same comparison that Answer makes for a computer ruler, so there the
    // strategist's line fits the answer to come. The roll must be strictly below the value: at a
    // value of 30 a roll of 29 succeeds and 30 does not.
    const uint32_t id = Terms().roll < GetSuccessValue() ? kStrategistWelcomes : kStrategistDoubts;
    return {id, {strategist, TargetRuler()}};
}

// A player who receives the gift decides in the dialog, where only a result of 1 accepts; the roll
// plays no part. The outcome is kept in the terms because Conclude reads it there, so this has to
// run first.
int CZouteiProcess::Answer() {
    GaikouTerms& terms = Terms();
    if (terms.target->IsPlayerForce() != 0) {
        terms.accepted = DiplomacyScene().RunHanteiZouteiDlg(GetLeader(), ActingTop(), terms.target,
                                                             DiplomacyGoods()) == 1;
    } else {
        terms.accepted = terms.roll < GetSuccessValue();
    }
    return terms.accepted ? 1 : 0;
}

WorldMessage CZouteiProcess::AnswerText(int answer) {
    return {answer == 1 ? kRulerTakesGift : kRulerRefusesGift,
            {TargetRuler(), GetLeader(), GetCommandRuler()}};
}

// Only the answer picks the reply; the consent has no influence on a gift.
WorldMessage CZouteiProcess::ReplyText(int answer, int /*consent*/) {
    if (answer == 1) {
        return {kThanks, {GetLeader(), TargetRuler(), GetCommandRuler()}};
    }
    return {kRegrets, {GetLeader(), TargetRuler()}};
}

void CZouteiProcess::Conclude() {
    CForceData* acting = ActingTop();
    CForceData* target = Terms().target;
    const CGoodsBundle& goods = DiplomacyGoods();
    if (Terms().accepted) {
        // Read before the relation changes, since the gain below depends on the old value.
        const int relation = acting->GetRelationWith(target);
        NarrateIfPlayer({kGiftAccepted, {acting, target}}, kGoodNewsPosition);
        if (goods.GetGold() > 0) {
            AnnounceFundsGained(acting, target, goods.GetGold(), kGainPosition);
            // The giver is null because the gold left his treasury when the party set out; naming
            // him here would charge him twice. The food below follows the same rule.
            TransferFunds(nullptr, target, goods.GetGold());
        } else if (goods.GetFood() <= 0) {
            GiveItemToRuler(acting, target, goods.GetItem(), true);
        } else {
            AnnounceFoodGained(acting, target, goods.GetFood(), kGainPosition);
            TransferFood(nullptr, target, goods.GetFood());
        }
        // Lifts a poor relation to 60 and adds at least 20 to a better one. A relation of 10 gains
        // 50, one of 40 gains 20, and one of 55 gains 20 as well, since 5 would be too little.
        acting->ChangeRelation(target, std::max(60 - relation, 20), true);
        // Only an accepted gift clears the order's second id; after a refusal the order stays as
        // it was.
        GetActor()->SetOrderSecondId(0);
        RaisePolitics();
    } else {
        NarrateIfPlayer({kGiftRefused, {acting, target}}, kBadNewsPosition);
        acting->ChangeRelation(target, -kRefusalCost, true);
    }
    // The envoy goes home after either answer, once the goods and relations are settled.
    SendHome();
}

std::unique_ptr<COrderBase> CZouteiProcess::NewOrder() const {
    return std::make_unique<CZouteiOrder>();
}
