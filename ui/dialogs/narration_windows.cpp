/*
 * Builds a modal window on the stack for each text, runs it and drops its end code, so a Run call
 * returns only once the window has closed. The two still helpers turn a record into the picture
 * and kind that RunStillNarration takes.
 */
#include "ui/dialogs/narration_windows.h"

#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "ui/dialogs/bushou_message_dlg.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/dialogs/still_narration_dlg.h"

void RunNarration(std::string_view text, int sound, int music) {
    CNarrationDlg dialog(text, sound);
    // SetBgm has to come before DoModal, which returns only when the window is done; 27 skips it,
    // so the running music is left alone.
    if (music != CNarrationDlg::kNoMusic) {
        dialog.SetBgm(music);
    }
    dialog.DoModal();
}

void RunPersonMessage(std::string_view text, const CPersonData* person, int sound, int position,
                      int forceFlag) {
    CBushouMessageDlg dialog(person, text, sound, position, forceFlag);
    dialog.DoModal();
}

void RunNamedMessage(const char* name, int face, std::string_view text, int sound, int position,
                     const char* forceName) {
    CBushouMessageDlg dialog(name, face, text, sound, position, forceName);
    dialog.DoModal();
}

void RunStillNarration(int picture, int kind, std::string_view text, int sound, int music) {
    CStillNarrationDlg dialog(picture, kind, text, sound, music);
    dialog.DoModal();
}

NarrationStill PersonFaceStill(const CPersonData* person) {
    if (person == nullptr) {
        // The default pair is -1 and -1, no picture, so a null person is a valid argument.
        return {};
    }
    return {person->GetFace(), CStillNarrationDlg::kFaceA};
}

NarrationStill ItemStill(const CItemData* item) {
    if (item == nullptr) {
        return {};
    }
    // Value C is the item's picture number.
    return {item->GetValueC(), CStillNarrationDlg::kItemStill};
}
