#pragma once
// What an envoy's talks are worth: the chance that a gift, a request for an
// alliance or an urge to surrender is accepted, the terms a force sets for an
// alliance or a prisoner's return, and whether the envoy's side takes them.
// The diplomacy missions and the computer player's plans both ask them.
// Every chance is a percentage that the mission's pre-drawn roll must stay
// below; 0 or less means no chance.

#include "game/flow/process/diplomacy_scene.h"

class CChiikiBuildingData;
class CForceData;
class CGoodsBundle;
class CItemData;
class CPersonData;

// The least a prisoner's ransom ever is.
inline constexpr int kMinRansom = 500;

// A price in gold or in one item; neither means the side names no price.
struct DiplomacyPrice {
    int gold = 0;
    CItemData* item = nullptr;

    bool IsNone() const { return gold == 0 && item == nullptr; }
};

// The gift's worth to the force: twice the item's grade when the bundle holds
// an item, else food / 2000, else gold / 200; plus the relation above 60 of
// the leader's realm with the force and a tenth of the leader's politics on
// the 80 curve.
int GiftSuccessValue(const CPersonData* leader, const CForceData* force,
                     const CGoodsBundle& bundle);

// Whether the force can take up an alliance against the place at all: no
// coalition stands between the two realms, the force has no alliance running
// and is not allied with the place's realm, its ruler holds a city by the
// place (in the place's city or a neighbour) whose area no field unit of a
// realm hostile to it stands in and whose garrison counts 10,000 soldiers,
// and its ruler's forces hold 1,000 food.
bool RequestFeasible(const CPersonData* leader, const CForceData* force,
                     const CChiikiBuildingData* place);
// The chance the force agrees to the alliance without terms: only between
// close friends who hold none of each other's people, against a place of a
// realm the force dislikes; the relation plus the leader's politics - 80.
int RequestAcceptValue(const CPersonData* leader, const CForceData* force,
                       const CChiikiBuildingData* place);
// The chance the force asks for one of its people held by the leader's realm
// in exchange: 100 when its ruler has little honour, else the leader's
// politics plus the relation, when the request is feasible.
int RequestCaptiveValue(const CPersonData* leader, const CForceData* force,
                        const CChiikiBuildingData* place);
// The price the force asks for the alliance: (300 - relation - politics) * 10
// in gold while the leader's realm can pay it, else the lowest-grade item its
// ruler can give up to the force's ruler; none when the force would not deal.
DiplomacyPrice RequestPrice(const CPersonData* leader, const CForceData* force,
                            const CChiikiBuildingData* place);
// Whether the leader's realm takes the terms of the answer kind (1 captive,
// 2 gold, 3 item): a captive always; gold within what the talks are worth and
// what the realm can spare; an item of low grade, when the roll `r` of the
// mission says the force would not have agreed freely.
bool AcceptsTerms(const CPersonData* leader, const CForceData* force,
                  const CChiikiBuildingData* place, int kind, int gold, const CItemData* item,
                  int r);

// The ransom of the prisoner: a quarter of the square of his two best
// abilities' mean, less eight times the leader's politics and the relation;
// never below kMinRansom.
int Ransom(const CPersonData* leader, const CForceData* force, const CPersonData* prisoner);
// The ransom while the leader's realm can pay it, else the lowest-grade item
// its ruler can give up to the force's ruler, else none.
DiplomacyPrice ReturnPrice(const CPersonData* leader, const CForceData* force,
                           const CPersonData* prisoner);
// Whether the leader's realm takes the terms set for the prisoner's return.
bool AcceptsReturnTerms(const CPersonData* leader, const CForceData* force,
                        const CPersonData* prisoner, int kind, int gold, const CItemData* item);

// The chance the force submits to the leader's realm: only a neighbour at
// least five times weaker; less for each of its cities and for an ambitious
// ruler. Rulers of keys 36 and 59..64 never submit.
int SurrenderValue(const CPersonData* leader, const CForceData* force);

// Of F's people held by the realm, the one of the highest ability sum; null
// for none.
CPersonData* ExchangeCaptive(const CForceData* holder, const CForceData* force);
// Of the items the keeper may give up to the other person, the one of the
// lowest grade; null for none.
CItemData* LowestGradeItemToRelease(const CPersonData* keeper, const CPersonData* other);

// The strategist's reading of a request: `seen` whether he reads the roll
// right, `accepts` whether the force would agree freely, `terms` whether it
// would set terms, `even` a further even chance on the same roll. The message
// he speaks and the result: 1 the force will accept, 2 it will set terms, 3 it
// will refuse.
struct RequestAdvice {
    int message = 0;
    int result = 0;
};
RequestAdvice ReadRequestAdvice(bool seen, bool accepts, bool terms, bool even);

// The answering force's strategist on the terms its player names (answer kind
// 1-3 with the gold or item; the demanded person is not needed) for the
// prisoner's return or for the request: with no strategist nothing is said;
// toward a player's envoy he only notes the terms (7227); else he says
// whether the envoy's realm will take them (7239) or not (7243), as
// AcceptsReturnTerms and AcceptsTerms (with the mission's roll `r`) decide.
void SpeakReturnConditionAdvice(const CPersonData* envoy, const CForceData* force,
                                const CPersonData* prisoner, int kind, int gold,
                                const CItemData* item);
void SpeakRequestConditionAdvice(const CPersonData* envoy, const CForceData* force,
                                 const CChiikiBuildingData* place, int kind, int gold,
                                 const CItemData* item, int r);
