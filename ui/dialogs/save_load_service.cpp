/*
 * Answers for saving and loading while no screen is installed: each call reports failure or no
 * choice without asking the player.
 */
#include "ui/dialogs/save_load_service.h"

namespace {

class NoSaveLoad : public ISaveLoadService {
public:
    bool SaveGameToChosenSlot() override { return false; }
    int ChooseSaveToLoad() override { return -1; }
    bool LoadChosenSave(int) override { return false; }
};

}  // namespace

template <>
ISaveLoadService& platform::Service<ISaveLoadService>::Null() {
    static NoSaveLoad none;
    return none;
}
