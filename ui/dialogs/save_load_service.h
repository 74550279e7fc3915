#pragma once
// Saving and loading from the game's system menu: the player picks a slot
// on the application's save-and-load screen. The player's commands ask for
// it through this service; the application installs the screen over it.
// With none installed nothing is saved, no save is chosen and none loaded.

#include "platform/service.h"

class ISaveLoadService {
public:
    virtual ~ISaveLoadService() = default;
    // Lets the player pick a slot and type its note, and writes the running
    // game there. True when the save was written; a refused write keeps the
    // slot's old save, and the player is told so.
    virtual bool SaveGameToChosenSlot() = 0;
    // Lets the player pick a save to load: its slot 0 to 39, or -1 when the
    // player chose none.
    virtual int ChooseSaveToLoad() = 0;
    // Loads the save of the slot the player chose. True when it was loaded;
    // a save that is refused leaves the world as it was, and the player is
    // told so.
    virtual bool LoadChosenSave(int slot) = 0;
};
template <>
ISaveLoadService& platform::Service<ISaveLoadService>::Null();
