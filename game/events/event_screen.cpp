/*
 * Supplies the silent screen that answers while no other is installed, so that callers can use
 * EventScreen() without testing for null.
 */
#include "game/events/event_screen.h"

#include "game/world/forces/data_dialogs.h"

namespace {

class NullEventScreen : public IEventScreen {
public:
    void ShowStillNarrationFaceA(CPersonData*, const WorldMessage&, int, int) override {}
    void ShowStillNarrationItem(CItemData*, const WorldMessage&, int, int) override {}
    void PlayMovieOrQueue(int, bool) override {}
    // Reports the style that leaves the music alone, so a caller that later restores the returned
    // track changes nothing.
    int ChangeBgm(int, bool) override { return kDefaultStyle; }
    void RefreshMainMap() override {}
    int RunZaiyaTouyouDlg(CPersonData*) override { return kDialogNotRun; }
};

}  // namespace

template <>
IEventScreen& platform::Service<IEventScreen>::Null() {
    static NullEventScreen screen;
    return screen;
}

IEventScreen& EventScreen() {
    return platform::Service<IEventScreen>::Get();
}
