#pragma once
// The save-and-load screen as the game's system menu reaches it: saving
// writes the running game into the chosen slot with the typed note and
// tells the player when the write was refused (the slot's old save stays
// as it was); loading only chooses the slot.

#include "ui/save_load_service.h"

class CSaveLoadMenu : public ISaveLoadService {
public:
    // What the player is told when a save was not written.
    static const char* const kSaveFailedText;

    bool SaveGameToChosenSlot() override;
    int ChooseSaveToLoad() override;
};
