#pragma once
// The answer dialogs: while another force's diplomatic mission runs, the
// player's force it reaches answers it in one of these, each ended only by
// "允諾" (accept) or "拒絕" (refuse):
//   64 COrderHanteiKankokuDlg  an urge to surrender;
//   65 COrderHanteiZouteiDlg   a gift (questions before accepting when own
//                              units or corps aim at the giver);
//   66 COrderHoryoHenkanDlg    the holder's terms for a captive's return;
//   67 COrderJoukenHenkanDlg   a request to return a captive: accept, refuse
//                              or name terms (a captive, funds or an item);
//   68 COrderHanteiYouseiDlg   the requested force's terms for a request;
//   69 COrderJoukenYouseiDlg   a request for an alliance: as 67.
// 64, 65, 66 and 68 end with 1 (accept) or 2 (refuse); 67 and 69 give their
// answer through GetAnswer.
//
// A terms value (66 and 68) is 0 or -1 for none, the typed id of a valid
// person or item, or else an amount of funds.

#include <map>
#include <memory>
#include <string>

#include "commands/decisions/order_shoguu_dlg.h"
#include "game/flow/process/diplomacy_scene.h"
#include "game/flow/process/goods_bundle.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CForceData;
class CItemData;
class CPersonData;

class COrderTurnDlg : public COrderShoguuDlg {
public:
    static constexpr int kHeadingId = 1100;

    ~COrderTurnDlg() override;
    COrderTurnDlg(const COrderTurnDlg&) = delete;
    COrderTurnDlg& operator=(const COrderTurnDlg&) = delete;

    CDIB* GetItemObject(int id) override;
    int CreateControl(CDIB* control, DialogItem* item) override;
    void UpdateExplanations() override;
    CPersonData* GetEnvoy() const { return envoy_; }

protected:
    // |heading| is the format of control 1100 with the ruler's name of
    // |headingForce|; |execute| and |cancel| the explanations of the two
    // answers when usable.
    COrderTurnDlg(LayoutRecord* record, int commandCode, int explanationId, CPersonData* envoy,
                  const char* heading, CForceData* headingForce, int execute, int cancel);

    // The proposing force: the envoy's top force.
    CForceData* Proposer() const;
    void SetValue(int id, const std::string& text);
    void SetCard(int id, CPersonData* person);

private:
    std::map<int, std::unique_ptr<CDIB>> controls_;
    CPersonData* envoy_ = nullptr;
    std::string heading_;
    int executeExplanation_ = 0;
    int cancelExplanation_ = 0;
};

// A terms value read as a person, funds or an item; ReadCondition alone
// decides that a value names none (everything null, funds -1).
struct AnswerCondition {
    CPersonData* person = nullptr;
    int funds = -1;
    CItemData* item = nullptr;
};
AnswerCondition ReadCondition(int value);
// The condition's text: the person's full name, the item's name, "資金%d",
// or empty.
std::string ConditionText(const AnswerCondition& condition);

class COrderHanteiKankokuDlg : public COrderTurnDlg {
public:
    static constexpr int kCommandCode = 64;
    COrderHanteiKankokuDlg(CPersonData* envoy, CForceData* answering);
    int OnInitDialog() override;

private:
    CForceData* answering_ = nullptr;
};

class COrderHanteiZouteiDlg : public COrderTurnDlg {
public:
    static constexpr int kCommandCode = 65;
    COrderHanteiZouteiDlg(CPersonData* envoy, CForceData* receiver, const CGoodsBundle& gift);
    int OnInitDialog() override;
    // Asks about own units and corps aimed at the giver first; a no keeps
    // the dialog open.
    void OnOK() override;

private:
    CForceData* receiver_ = nullptr;
    CGoodsBundle gift_;
};

class COrderHoryoHenkanDlg : public COrderTurnDlg {
public:
    static constexpr int kCommandCode = 66;
    COrderHoryoHenkanDlg(CPersonData* envoy, CForceData* target, CPersonData* captive,
                         int condition);
    int OnInitDialog() override;

private:
    CForceData* target_ = nullptr;
    CPersonData* captive_ = nullptr;
    AnswerCondition condition_;
};

class COrderHanteiYouseiDlg : public COrderTurnDlg {
public:
    static constexpr int kCommandCode = 68;
    COrderHanteiYouseiDlg(CPersonData* envoy, CForceData* target, CChiikiBuildingData* facility,
                          int condition);
    int OnInitDialog() override;

private:
    CForceData* target_ = nullptr;
    CChiikiBuildingData* facility_ = nullptr;
    AnswerCondition condition_;
};

// 67 and 69: the answering force names its terms with buttons 1000-1003.
class COrderJoukenDlg : public COrderTurnDlg {
public:
    static constexpr int kCaptiveButtonId = 1000;
    static constexpr int kFundsButtonId = 1001;
    static constexpr int kItemButtonId = 1002;
    static constexpr int kNoneButtonId = 1003;

    int OnInitDialog() override;
    using COrderTurnDlg::Refresh;
    void Refresh(int flag) override;
    void UpdateExplanations() override;
    // "拒絕": the answer becomes a refusal without terms.
    void OnCancel() override;
    // The answer: kind 0 accept, 1 a person, 2 funds, 3 an item, 4 refuse.
    DiplomacyTerms GetAnswer() const;

protected:
    COrderJoukenDlg(LayoutRecord* record, int commandCode, int explanationId, CPersonData* envoy,
                    CForceData* answering, int execute, int cancel);
    platform::LRESULT OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    // The shown values besides the condition and the buttons.
    virtual void RefreshValues() = 0;
    // The answering force's strategist on the terms just named.
    virtual void SpeakAdvice() = 0;
    CForceData* Answering() const { return answering_; }
    int Kind() const { return kind_; }
    const AnswerCondition& Condition() const { return condition_; }
    int conditionId_ = 0;

private:
    void ClearCondition();
    CForceData* answering_ = nullptr;
    CPersonList candidates_;
    int requesterFunds_ = 0;
    CItemList items_;
    int kind_ = kAnswerRefuse;
    AnswerCondition condition_;
};

class COrderJoukenHenkanDlg : public COrderJoukenDlg {
public:
    static constexpr int kCommandCode = 67;
    COrderJoukenHenkanDlg(CPersonData* envoy, CForceData* answering, CPersonData* captive);

protected:
    void RefreshValues() override;
    void SpeakAdvice() override;

private:
    CPersonData* captive_ = nullptr;
};

class COrderJoukenYouseiDlg : public COrderJoukenDlg {
public:
    static constexpr int kCommandCode = 69;
    // |roll| is the mission's, which the advice reads.
    COrderJoukenYouseiDlg(CPersonData* envoy, CForceData* answering, CChiikiBuildingData* facility,
                          int roll);
    int OnInitDialog() override;
    // Asks about the ally and about own units and corps aimed at the
    // requester first; a no keeps the dialog open.
    void OnOK() override;

protected:
    void RefreshValues() override;
    void SpeakAdvice() override;

private:
    CChiikiBuildingData* facility_ = nullptr;
    int roll_ = 0;
};
