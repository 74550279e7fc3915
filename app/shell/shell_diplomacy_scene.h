#pragma once
// The diplomacy service in the game program: the scene's two operations
// (an event's short scene and a mission's talk) run the diplomacy scene;
// the player's answer dialogs are the player commands'.

#include "game/flow/process/diplomacy_scene.h"

class CShellDiplomacyScene : public IDiplomacyScene {
public:
    void RunGaikouDlg(int form, CForceData* force, const WorldMessage& first,
                      CPersonData* firstSpeaker, const WorldMessage& second,
                      CPersonData* secondSpeaker) override;
    void RunGaikouTalk(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk) override;

    int RunHanteiZouteiDlg(CPersonData* envoy, CForceData* giver, CForceData* receiver,
                           const CGoodsBundle& goods) override;
    int RunHanteiKankokuDlg(CPersonData* envoy, CForceData* urging, CForceData* urged) override;
    DiplomacyTerms RunJoukenYouseiDlg(CPersonData* envoy, CForceData* requesting, CForceData* asked,
                                      CChiikiBuildingData* place, int roll) override;
    int RunHanteiYouseiDlg(CPersonData* envoy, CForceData* asked, CChiikiBuildingData* place,
                           int demanded) override;
    DiplomacyTerms RunJoukenHenkanDlg(CPersonData* envoy, CForceData* asking, CForceData* holder,
                                      CPersonData* prisoner) override;
    int RunHoryoHenkanDlg(CPersonData* envoy, CForceData* asked, CPersonData* prisoner,
                          int demanded) override;
};
