#pragma once
// The diplomacy missions (command codes 33..36): an envoy walks to the ruler
// of another realm with a gift, a request for an alliance against a place, a
// request to return a prisoner or an urge to surrender, and on arrival the
// other side answers. When a player takes part on either side the talk is
// played as the diplomacy scene (game/flow/process/diplomacy_scene.h), and the
// player answers through its dialogs; otherwise the computer decides on the
// mission's pre-drawn roll.
//
// The terms of the talk being worked on live in one static store: the
// constructor of each mission fills it (a resumed mission from its party's
// stored order), so only one diplomacy mission is worked on at a time.

#include <cstdint>
#include <memory>

#include "game/flow/execution/missions.h"
#include "game/flow/process/diplomacy_scene.h"
#include "game/flow/process/goods_bundle.h"

class CChiikiBuildingData;
class CForceData;
class CItemData;
class COrderBase;
class CPersonData;
struct DiplomacyPrice;

inline constexpr int kGiftCode = 33;
inline constexpr int kRequestCode = 34;
inline constexpr int kReturnCode = 35;
inline constexpr int kSurrenderCode = 36;

// The strategist's estimate of a request when the other side will set terms.
inline constexpr int kAdviceTerms = 2;

// The terms of the diplomacy mission being worked on. The gift's goods are
// the diplomacy goods (DiplomacyGoods()).
struct GaikouTerms {
    CForceData* target = nullptr;
    // A request's place, a prisoner's return's prisoner.
    CChiikiBuildingData* place = nullptr;
    CPersonData* prisoner = nullptr;
    // The answer kind of a request or a return (0..4) and what it demands.
    int answer = kAnswerRefuse;
    CPersonData* captive = nullptr;
    int gold = 0;
    CItemData* item = nullptr;
    // The envoy's side took the terms; the gift or the urge was accepted.
    bool consent = false;
    bool accepted = false;
    // The mission's pre-drawn roll.
    int roll = 0;
};

class CGaikouProcess : public CMissionProcess, protected IDiplomacyTalk {
public:
    // The terms of the diplomacy mission being worked on.
    static GaikouTerms& Terms();

    // The mission's test and an acting force that is a realm (a corps sends
    // no envoys), aiming at a valid realm of another ruler.
    int IsAvailable() override;
    // One day's walk toward the other ruler's home.
    void ExecuteDaily() override;
    // The talk on arrival, then its outcome.
    void OnFinish() override;
    // Toward a player's realm the strategist makes no estimate (0, with
    // 7227); otherwise as every mission, with the mission's own messages.
    int Advise(int speak) override;
    // The key of the roll: the target, the envoy and the day.
    int GetThreshold() override;

    CForceData* GetTarget() const { return Terms().target; }

protected:
    // A new mission (mode 0) toward the force: the terms are cleared.
    CGaikouProcess(CProcess* parent, int32_t code, const CKeldDataList& officers,
                   CForceData* target);
    // A mission resumed from the unit's stored order: the target and the
    // roll come from it.
    CGaikouProcess(CProcess* parent, int32_t code, CUnitData* unit, int32_t mode);

    // The talk's kind, its proposal and the target strategist's line; the
    // outcome once the talk is done.
    virtual int TalkKind() const = 0;
    virtual WorldMessage ProposalText() = 0;
    virtual WorldMessage StrategistLine(CPersonData* strategist) = 0;
    virtual void Conclude() = 0;
    // The estimate once the target is known to be a computer's.
    virtual int AdviseComputer(int speak) = 0;
    // An empty order of the mission's class.
    virtual std::unique_ptr<COrderBase> NewOrder() const = 0;
    // Before the talk: false ends the mission at once (the party goes
    // home).
    virtual bool BeforeTalk() { return true; }

    // The first half: the sound, the officers' acted marks, the
    // player's envoy's speech and the mission's party. Null (and nothing
    // marked) without a free unit record.
    CUnitData* FormParty(const WorldMessage& speech);
    // The second half: the order (its type, and the pre-drawn roll on the
    // mission's key as its value) and the walk to the other ruler's home.
    void Dispatch(CUnitData* unit, COrderBase& order);

    // The acting realm, its ruler and the target's ruler.
    CForceData* ActingTop() const { return GetCommandTopForce(); }
    CPersonData* TargetRuler() const;
    // A player's realm is on either side.
    bool PlayerTakesPart() const;
    // A text shown when a player takes part.
    void NarrateIfPlayer(const WorldMessage& text, int position) const;
    // The acting realm's strategist says the message (records: he, the
    // acting force's leader, then the target when asked).
    void SpeakStrategist(uint32_t message, bool namingTarget);
    // The envoy's politics may rise.
    void RaisePolitics() const;

    // For the missions whose other side may set terms (the request and the
    // return of a prisoner). The answers that set terms: a captive, gold or
    // an item.
    static bool IsTermsAnswer(int answer);
    // A player target's answer from its dialog, kept as the terms.
    int TakeTerms(const DiplomacyTerms& answer);
    // A computer target's price: an item, else gold, else a refusal.
    int TakePrice(const DiplomacyPrice& price);
    // The answer's text with what its terms demand.
    WorldMessage WithDemand(WorldMessage text, int answer) const;
    // What the terms ask of a player's envoy side: the captive's or the
    // item's id (kNoTypedId when gone), else the gold.
    int DemandedOfPlayer(int answer) const;
    // The envoy's reply: thanks, regrets, or the terms taken or declined.
    WorldMessage TermsReply(int answer, int consent);
    // The agreed terms are paid: a captive still held goes home (narrated at
    // the position), the gold or the item passes to the target. Returns the
    // captive sent home, else null.
    CPersonData* PayTerms(int captivePosition);

    // IDiplomacyTalk: no goods and no terms unless the mission says so.
    bool SetsTerms(int /*answer*/) override { return false; }
    int Consent(int /*answer*/) override { return 0; }
    WorldMessage ConsentComment(int /*answer*/) override { return {}; }
    const CGoodsBundle* Goods() override { return nullptr; }
};

// Code 33: a gift of gold, food or an item. A gift carries one kind of
// goods: the bundle's item, else its food, else its gold. The goods leave
// the giver (as much as it holds) when the party sets out; a refused gift's
// goods travel home with it.
class CZouteiProcess : public CGaikouProcess {
public:
    CZouteiProcess(CProcess* parent, const CKeldDataList& officers, CForceData* target,
                   const CGoodsBundle& goods);
    CZouteiProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    int GetSuccessValue() override;

    // The one kind of goods of the bundle a gift carries.
    static CGoodsBundle OneKindOf(const CGoodsBundle& goods);

protected:
    int TalkKind() const override { return kGiftTalk; }
    WorldMessage ProposalText() override;
    WorldMessage StrategistLine(CPersonData* strategist) override;
    void Conclude() override;
    int AdviseComputer(int speak) override;
    std::unique_ptr<COrderBase> NewOrder() const override;

    int Answer() override;
    WorldMessage AnswerText(int answer) override;
    WorldMessage ReplyText(int answer, int consent) override;
    const CGoodsBundle* Goods() override { return &DiplomacyGoods(); }

private:
    // The giver holds what the gift would take.
    bool GiverHoldsGoods() const;
};

// Code 34: a request to the target for an alliance against a place.
class CYouseiProcess : public CGaikouProcess {
public:
    CYouseiProcess(CProcess* parent, const CKeldDataList& officers, CForceData* target,
                   CChiikiBuildingData* place);
    CYouseiProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    // The chance of a free acceptance.
    int GetSuccessValue() override;
    // The key of the roll: the target, the place's realm, the envoy and
    // the day.
    int GetThreshold() override;

protected:
    int TalkKind() const override { return kRequestTalk; }
    WorldMessage ProposalText() override;
    WorldMessage StrategistLine(CPersonData* strategist) override;
    bool BeforeTalk() override;
    void Conclude() override;
    int AdviseComputer(int speak) override;
    std::unique_ptr<COrderBase> NewOrder() const override;

    int Answer() override;
    WorldMessage AnswerText(int answer) override;
    bool SetsTerms(int answer) override;
    int Consent(int answer) override;
    WorldMessage ReplyText(int answer, int consent) override;
};

// Code 35: a request to the target to hand back one of the acting realm's
// people it holds captive.
class CHenkanProcess : public CGaikouProcess {
public:
    CHenkanProcess(CProcess* parent, const CKeldDataList& officers, CForceData* target,
                   CPersonData* prisoner);
    CHenkanProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    // The key: the prisoner, the envoy and the day.
    int GetThreshold() override;

protected:
    int TalkKind() const override { return kReturnTalk; }
    WorldMessage ConsentComment(int answer) override;
    WorldMessage ProposalText() override;
    WorldMessage StrategistLine(CPersonData* strategist) override;
    void Conclude() override;
    int AdviseComputer(int speak) override;
    std::unique_ptr<COrderBase> NewOrder() const override;

    int Answer() override;
    WorldMessage AnswerText(int answer) override;
    bool SetsTerms(int answer) override;
    int Consent(int answer) override;
    WorldMessage ReplyText(int answer, int consent) override;
};

// Code 36: an urge to the target to submit.
class CKankokuProcess : public CGaikouProcess {
public:
    CKankokuProcess(CProcess* parent, const CKeldDataList& officers, CForceData* target);
    CKankokuProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    int IsAvailable() override;
    void Execute() override;
    int GetSuccessValue() override;

protected:
    int TalkKind() const override { return kSurrenderTalk; }
    WorldMessage ProposalText() override;
    WorldMessage StrategistLine(CPersonData* strategist) override;
    void Conclude() override;
    int AdviseComputer(int speak) override;
    std::unique_ptr<COrderBase> NewOrder() const override;

    int Answer() override;
    WorldMessage AnswerText(int answer) override;
    WorldMessage ReplyText(int answer, int consent) override;
};

// The target realm submits to the acting realm: its stores, people, units
// and places pass over (see the urge to surrender).
void SubmitRealm(CForceData* acting, CForceData* target, CPersonData* envoy);
