#pragma once
// The events' screen in the game program: the still narrations and the
// movies go through the message API (shown at once, or queued on the main
// map in message-list mode), the music through the media manager and the
// main map's refresh to the map screen (nothing while there is none).
// The free-officer recruiting dialog is the player commands'. The item
// records carry no picture number, so an item's narration shows the default
// still.

#include "game/events/event_screen.h"

class CShellEventScreen : public IEventScreen {
public:
    void ShowStillNarrationFaceA(CPersonData* face, const WorldMessage& text, int sound,
                                 int music) override;
    void ShowStillNarrationItem(CItemData* item, const WorldMessage& text, int sound,
                                int music) override;
    void PlayMovieOrQueue(int movie, bool firstTime) override;
    int ChangeBgm(int track, bool loop) override;
    void RefreshMainMap() override;
    int RunZaiyaTouyouDlg(CPersonData* person) override;
};
