#pragma once
// The save-and-load screen as the game's system menu reaches it: saving
// writes the running game into the chosen slot with the typed note and
// tells the player when the write was refused (the slot's old save stays
// as it was); loading chooses the slot, and loads it once its caller has
// asked what it must ask, telling the player when the save is refused.

#include "ui/dialogs/save_load_service.h"

class CSaveLoadMenu : public ISaveLoadService {
public:
    // What the player is told when a save was not written.
    static const char* const kSaveFailedText;
    // What the player is told when a save was refused on loading.
    static const char* const kLoadFailedText;

    bool SaveGameToChosenSlot() override;
    int ChooseSaveToLoad() override;
    bool LoadChosenSave(int slot) override;
};

// Loads the slot's save; when it is refused, the world stays as it was and
// the application's message box (the game's own, with its one button
// "關閉") tells the player so; a save that loaded only once values of it
// were held to their ranges is loaded, and the box says it was mended.
// True when it was loaded. The
// system menu's load and the start-up screen's load both end here.
[[nodiscard]] bool LoadSaveOrTellPlayer(int slot);
