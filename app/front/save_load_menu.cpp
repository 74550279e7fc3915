/*
 * Links the slot screen to the actual saving and loading of games. Saving runs in one call, from
 * the choice to the write, while loading is split into choosing and reading so that the caller can
 * act in between. Cancel, close and quit all reach the callers as a negative slot.
 */
#include "app/front/save_load_menu.h"

#include <string>

#include "app/front/save_load_dlg.h"
#include "framework/game_app.h"
#include "game/world/files/save_file.h"
#include "game/world/records/fixed_texts.h"
#include "platform/window/messages.h"

// 無法儲存遊戲，原有的記錄仍然保留。
const char* const CSaveLoadMenu::kSaveFailedText =
    "\xb5\x4c\xaa\x6b\xc0\x78\xa6\x73\xb9\x43\xc0\xb8\xa1\x41\xad\xec\xa6\xb3\xaa\xba\xb0\x4f\xbf"
    "\xfd\xa4\xb4\xb5\x4d\xab\x4f\xaf\x64\xa1\x43";

// 無法讀取這個記錄。
const char* const CSaveLoadMenu::kLoadFailedText =
    "\xb5\x4c\xaa\x6b\xc5\xaa\xa8\xfa\xb3\x6f\xad\xd3\xb0\x4f\xbf\xfd\xa1\x43";

namespace {

// The slot the screen ended on, or -1 for cancel, close and quit.
int ChooseSlot(CSaveLoadDlg& dialog) {
    if (dialog.DoModal() == CDialog::kQuitResult) {
        return -1;
    }
    const int result = dialog.GetResult();
    // Cancel's 40 lies just past the last slot, so the range test turns it into -1.
    return result >= 0 && result < kSaveSlotCount ? result : -1;
}

}  // namespace

bool CSaveLoadMenu::SaveGameToChosenSlot() {
    int slot = -1;
    std::string note;
    {
        // The inner block destroys the dialog before the save is written. The note is copied out
        // because GetNote returns a reference into the dialog.
        CSaveLoadDlg dialog(CSaveLoadDlg::kModeSave);
        slot = ChooseSlot(dialog);
        note = dialog.GetNote();
    }
    // Giving up returns false without a message; only a failed write shows one.
    if (slot < 0) {
        return false;
    }
    if (!SaveGame(slot, note)) {
        AppMessageBox(kSaveFailedText, platform::MB_OK);
        return false;
    }
    return true;
}

int CSaveLoadMenu::ChooseSaveToLoad() {
    CSaveLoadDlg dialog(CSaveLoadDlg::kModeLoad);
    return ChooseSlot(dialog);
}

bool CSaveLoadMenu::LoadChosenSave(int slot) {
    return LoadSaveOrTellPlayer(slot);
}

bool LoadSaveOrTellPlayer(int slot) {
    // The refusal's reason, and each value held to its range, are on the
    // diagnostics channel already.
    bool mended = false;
    if (LoadSavedGame(slot, &mended)) {
        if (mended) {
            AppMessageBox(FixedTextOf(FixedTextId::kLoadMended), platform::MB_OK);
        }
        return true;
    }
    AppMessageBox(CSaveLoadMenu::kLoadFailedText, platform::MB_OK);
    return false;
}
