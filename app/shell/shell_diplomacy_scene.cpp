/*
 * Connects the game flow's diplomacy interface to free functions, so that its callers need to know
 * only the interface. The two scene operations go to global functions of the same names, and the
 * six answer dialogs go to the player commands' functions, whose results come back unchanged. The
 * object keeps no state, so its calls need no particular order.
 */
#include "app/shell/shell_diplomacy_scene.h"

#include "commands/decisions/answer_dialogs.h"
#include "scenes/diplomacy/gaikou_scene.h"

// The leading :: picks the global function; without it the name would find this method and the
// call would repeat itself without end.
void CShellDiplomacyScene::RunGaikouDlg(int form, CForceData* force, const WorldMessage& first,
                                        CPersonData* firstSpeaker, const WorldMessage& second,
                                        CPersonData* secondSpeaker) {
    ::RunGaikouDlg(form, force, first, firstSpeaker, second, secondSpeaker);
}

void CShellDiplomacyScene::RunGaikouTalk(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk) {
    ::RunGaikouTalk(scene, talk);
}

// Nothing is checked or changed on the way: a null envoy or force reaches the dialog as it came.
int CShellDiplomacyScene::RunHanteiZouteiDlg(CPersonData* envoy, CForceData* giver,
                                             CForceData* receiver, const CGoodsBundle& goods) {
    return RunPlayerHanteiZouteiDlg(envoy, giver, receiver, goods);
}

int CShellDiplomacyScene::RunHanteiKankokuDlg(CPersonData* envoy, CForceData* urging,
                                              CForceData* urged) {
    return RunPlayerHanteiKankokuDlg(envoy, urging, urged);
}

// The roll is the caller's; no chance is drawn here.
DiplomacyTerms CShellDiplomacyScene::RunJoukenYouseiDlg(CPersonData* envoy, CForceData* requesting,
                                                        CForceData* asked,
                                                        CChiikiBuildingData* place, int roll) {
    return RunPlayerJoukenYouseiDlg(envoy, requesting, asked, place, roll);
}

int CShellDiplomacyScene::RunHanteiYouseiDlg(CPersonData* envoy, CForceData* asked,
                                             CChiikiBuildingData* place, int demanded) {
    return RunPlayerHanteiYouseiDlg(envoy, asked, place, demanded);
}

DiplomacyTerms CShellDiplomacyScene::RunJoukenHenkanDlg(CPersonData* envoy, CForceData* asking,
                                                        CForceData* holder, CPersonData* prisoner) {
    return RunPlayerJoukenHenkanDlg(envoy, asking, holder, prisoner);
}

int CShellDiplomacyScene::RunHoryoHenkanDlg(CPersonData* envoy, CForceData* asked,
                                            CPersonData* prisoner, int demanded) {
    return RunPlayerHoryoHenkanDlg(envoy, asked, prisoner, demanded);
}
