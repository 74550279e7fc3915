#pragma once
// The diplomacy scene and the answer dialogs of the envoys' talks. The scene
// shows two sides meeting: the events use its short forms (a text of each
// side), the diplomacy missions the full talk, in which the envoy greets,
// makes his proposal, the other side's strategist comments and the answer
// is given, through the player's answer dialogs when a player takes part.
// The scene asks the talk for the answer and the texts; the mission reads
// the outcome from its own terms afterwards.
//
// The screen installs the implementation. With none installed nothing is
// shown: the events' scenes pass silently, a mission's talk is held without
// being shown (its answers are asked in order, as the scene would), and
// every answer dialog is cancelled, which refuses.

#include "game/world/records/world_messages.h"
#include "platform/service.h"

class CChiikiBuildingData;
class CForceData;
class CGoodsBundle;
class CItemData;
class CPersonData;

// Kinds of a mission's talk.
inline constexpr int kGiftTalk = 0;
inline constexpr int kRequestTalk = 1;
inline constexpr int kReturnTalk = 2;
inline constexpr int kSurrenderTalk = 3;

// What the mission hands the scene: who meets whom and the fixed texts.
struct DiplomacyTalkScene {
    int kind = kGiftTalk;
    CForceData* target = nullptr;
    CPersonData* envoy = nullptr;
    // The envoy's greeting, and the answer of the target's ruler.
    WorldMessage greeting;
    WorldMessage welcome;
    CPersonData* targetRuler = nullptr;
    // The envoy's proposal.
    WorldMessage proposal;
    // The line of the target's strategist; no speaker when it has none.
    WorldMessage strategistLine;
    CPersonData* strategist = nullptr;
};

// The answers and texts of a talk, asked by the scene in this order:
// Answer, AnswerText, then (for an answer that sets terms) Consent and the
// target strategist's comment on it, then ReplyText.
class IDiplomacyTalk {
public:
    virtual ~IDiplomacyTalk() = default;
    // The target side's answer: 1 accepts a gift or an urge to surrender; a
    // request or a prisoner's return gets its answer kind (0..4).
    virtual int Answer() = 0;
    // What the target's ruler says with the answer (id 0: nothing).
    virtual WorldMessage AnswerText(int answer) = 0;
    // Whether the answer sets terms that the envoy's side must take.
    virtual bool SetsTerms(int answer) = 0;
    // The envoy's side on the terms: 1 consents.
    virtual int Consent(int answer) = 0;
    // What the target's strategist says of the envoy's side's decision (id
    // 0: nothing).
    virtual WorldMessage ConsentComment(int answer) = 0;
    // The envoy's reply to the answer (and to his side's consent).
    virtual WorldMessage ReplyText(int answer, int consent) = 0;
    // The goods of a gift; null for the other talks.
    virtual const CGoodsBundle* Goods() = 0;
};

// The talk held without a scene: the answers asked in the scene's order.
void HoldTalk(IDiplomacyTalk& talk);

// Answer kinds of a request and of a prisoner's return.
inline constexpr int kAnswerAccept = 0;
inline constexpr int kAnswerCaptive = 1;
inline constexpr int kAnswerGold = 2;
inline constexpr int kAnswerItem = 3;
inline constexpr int kAnswerRefuse = 4;

// An answer kind with the captive, gold or item it demands.
struct DiplomacyTerms {
    int kind = kAnswerRefuse;
    CPersonData* captive = nullptr;
    int gold = 0;
    CItemData* item = nullptr;
};

class IDiplomacyScene {
public:
    virtual ~IDiplomacyScene() = default;
    // An event's short scene, run modally in its form for the force: the
    // first text said by the first speaker, the second by the second.
    virtual void RunGaikouDlg(int form, CForceData* force, const WorldMessage& first,
                              CPersonData* firstSpeaker, const WorldMessage& second,
                              CPersonData* secondSpeaker) = 0;
    // A mission's talk, run modally; the scene asks the talk its answers.
    virtual void RunGaikouTalk(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk) = 0;

    // --- The player's answer dialogs ----------------------------------------------
    // The player's receiving force answers a gift of the giving force: 1
    // accepts.
    virtual int RunHanteiZouteiDlg(CPersonData* envoy, CForceData* giver, CForceData* receiver,
                                   const CGoodsBundle& goods) = 0;
    // The player's urged force answers an urge to surrender: 1 submits.
    virtual int RunHanteiKankokuDlg(CPersonData* envoy, CForceData* urging, CForceData* urged) = 0;
    // The player's asked force answers a request for an alliance against the
    // place; |roll| is the mission's, on which the requesting side's taking
    // of the terms depends (the strategist's advice reads it).
    virtual DiplomacyTerms RunJoukenYouseiDlg(CPersonData* envoy, CForceData* requesting,
                                              CForceData* asked, CChiikiBuildingData* place,
                                              int roll) = 0;
    // The player decides on the terms the asked force set for his request
    // (the demanded captive's or item's typed id, or the gold): 1 consents.
    virtual int RunHanteiYouseiDlg(CPersonData* envoy, CForceData* asked,
                                   CChiikiBuildingData* place, int demanded) = 0;
    // The player's holding force answers a request to return the prisoner.
    virtual DiplomacyTerms RunJoukenHenkanDlg(CPersonData* envoy, CForceData* asking,
                                              CForceData* holder, CPersonData* prisoner) = 0;
    // The player decides on the terms set for his prisoner's return: 1
    // consents.
    virtual int RunHoryoHenkanDlg(CPersonData* envoy, CForceData* asked, CPersonData* prisoner,
                                  int demanded) = 0;
};

// With none installed: nothing shown, see above.
template <>
IDiplomacyScene& platform::Service<IDiplomacyScene>::Null();
// The installed scene, else the silent one.
IDiplomacyScene& DiplomacyScene();
