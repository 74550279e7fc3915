/*
 * Each function builds the dialog on the stack and runs it modally, so the talk passed by
 * reference is used only during the call.
 */
#include "scenes/diplomacy/gaikou_scene.h"

#include "scenes/diplomacy/gaikou_dlg.h"

void RunGaikouDlg(int form, CForceData* force, const WorldMessage& first, CPersonData* firstSpeaker,
                  const WorldMessage& second, CPersonData* secondSpeaker) {
    CGaikouDlg dialog(form, force, {first, firstSpeaker}, {second, secondSpeaker});
    dialog.DoModal();
}

void RunGaikouTalk(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk) {
    CGaikouDlg dialog(scene, talk);
    dialog.DoModal();
}
