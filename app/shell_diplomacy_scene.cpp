/*
 * Forwards the two scene operations to the free functions of the same names and answers the six
 * player dialogs with a fixed refusal. Each refusal first reports a warning through WarnNotHere,
 * then returns kDialogNotRun or empty terms, so none of them waits for input or reads its
 * arguments.
 */
#include "app/shell_diplomacy_scene.h"

#include <string>

#include "game/world/data_dialogs.h"
#include "platform/diagnostics.h"
#include "scenes/gaikou_scene.h"

namespace {

constexpr const char* kCategory = "diplomacy";

void WarnNotHere(const char* dialog) {
    platform::ReportWarning(kCategory, std::string("the ") + dialog +
                                           " is not in this program yet: the player refuses");
}

}  // namespace

// The leading :: picks the free function. Without it the name would find this member again and the
// call would recurse without end.
void CShellDiplomacyScene::RunGaikouDlg(int form, CForceData* force, const WorldMessage& first,
                                        CPersonData* firstSpeaker, const WorldMessage& second,
                                        CPersonData* secondSpeaker) {
    ::RunGaikouDlg(form, force, first, firstSpeaker, second, secondSpeaker);
}

void CShellDiplomacyScene::RunGaikouTalk(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk) {
    ::RunGaikouTalk(scene, talk);
}

int CShellDiplomacyScene::RunHanteiZouteiDlg(CPersonData*, CForceData*, const CGoodsBundle&) {
    WarnNotHere("gift's answer dialog");
    return kDialogNotRun;
}

int CShellDiplomacyScene::RunHanteiKankokuDlg(CPersonData*, CForceData*) {
    WarnNotHere("surrender's answer dialog");
    return kDialogNotRun;
}

// This dialog answers with terms rather than a code, so its refusal is a DiplomacyTerms built from
// empty braces.
DiplomacyTerms CShellDiplomacyScene::RunJoukenYouseiDlg(CPersonData*, CForceData*,
                                                        CChiikiBuildingData*) {
    WarnNotHere("request's terms dialog");
    return {};
}

int CShellDiplomacyScene::RunHanteiYouseiDlg(CPersonData*, CForceData*, CChiikiBuildingData*, int) {
    WarnNotHere("request's consent dialog");
    return kDialogNotRun;
}

DiplomacyTerms CShellDiplomacyScene::RunJoukenHenkanDlg(CPersonData*, CForceData*, CPersonData*) {
    WarnNotHere("prisoner's terms dialog");
    return {};
}

int CShellDiplomacyScene::RunHoryoHenkanDlg(CPersonData*, CForceData*, CPersonData*, int) {
    WarnNotHere("prisoner's consent dialog");
    return kDialogNotRun;
}
