#pragma once
// The player's side of the decisions that game logic puts before a player's
// force outside its command phase: the captive's treatment and the officer
// asking to serve (the world's order-dialog service, installed by the
// application), the free officer found (run for the events' screen) and the
// six answers to other forces' envoys (run for the diplomacy service, whose
// talk operations stay the diplomacy scene's).

#include "game/flow/process/diplomacy_scene.h"
#include "game/world/forces/order_dialogs.h"

class CChiikiBuildingData;
class CForceData;
class CGoodsBundle;
class CPersonData;

class CPlayerOrderDialogs : public IOrderDialogs {
public:
    // 1 beheads, 0 releases.
    int RunHoryoShoguuDlg(CPersonData* captive) override;
    // 1 accepts the person.
    int RunShikanShoguuDlg(CPersonData* person, CForceData* force) override;
};

// 1 recruits the free person.
int RunPlayerZaiyaTouyouDlg(CPersonData* person);

// The answer dialogs of the diplomacy service, with its arguments: 1
// accepts (64, 65) or consents (66, 68); 67 and 69 give the answer's terms.
int RunPlayerHanteiZouteiDlg(CPersonData* envoy, CForceData* giver, CForceData* receiver,
                             const CGoodsBundle& goods);
int RunPlayerHanteiKankokuDlg(CPersonData* envoy, CForceData* urging, CForceData* urged);
DiplomacyTerms RunPlayerJoukenYouseiDlg(CPersonData* envoy, CForceData* requesting,
                                        CForceData* asked, CChiikiBuildingData* place, int roll);
int RunPlayerHanteiYouseiDlg(CPersonData* envoy, CForceData* asked, CChiikiBuildingData* place,
                             int demanded);
DiplomacyTerms RunPlayerJoukenHenkanDlg(CPersonData* envoy, CForceData* asking, CForceData* holder,
                                        CPersonData* prisoner);
int RunPlayerHoryoHenkanDlg(CPersonData* envoy, CForceData* asked, CPersonData* prisoner,
                            int demanded);
