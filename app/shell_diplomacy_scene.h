#pragma once
// The diplomacy service in the game program: the scene's two operations
// (an event's short scene and a mission's talk) run the diplomacy scene.
// The player's answer dialogs belong to the player's commands, which this
// program does not have yet: each says so on the diagnostics channel and
// refuses, as a cancelled dialog does.

#include "game/flow/diplomacy_scene.h"

class CShellDiplomacyScene : public IDiplomacyScene {
public:
    void RunGaikouDlg(int form, CForceData* force, const WorldMessage& first,
                      CPersonData* firstSpeaker, const WorldMessage& second,
                      CPersonData* secondSpeaker) override;
    void RunGaikouTalk(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk) override;

    int RunHanteiZouteiDlg(CPersonData* envoy, CForceData* giver,
                           const CGoodsBundle& goods) override;
    int RunHanteiKankokuDlg(CPersonData* envoy, CForceData* urging) override;
    DiplomacyTerms RunJoukenYouseiDlg(CPersonData* envoy, CForceData* requesting,
                                      CChiikiBuildingData* place) override;
    int RunHanteiYouseiDlg(CPersonData* envoy, CForceData* asked, CChiikiBuildingData* place,
                           int demanded) override;
    DiplomacyTerms RunJoukenHenkanDlg(CPersonData* envoy, CForceData* asking,
                                      CPersonData* prisoner) override;
    int RunHoryoHenkanDlg(CPersonData* envoy, CForceData* asked, CPersonData* prisoner,
                          int demanded) override;
};
