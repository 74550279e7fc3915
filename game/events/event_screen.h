#pragma once
// What the events show beyond the world's message API (game/world/
// world_messages.h: narrations, spoken texts, still narrations over an event
// still or a large face, the narration-or-queue pair, yes/no and the choice
// dialog): texts over the other pictures, the movie that may be queued on the
// main map, the music around a scene, the main map's refresh and the
// free-officer recruiting dialog (the diplomacy scene is the game flow's:
// game/flow/process/diplomacy_scene.h). The application installs it; with none
// installed the events run silent: nothing is shown, no movie plays or is
// queued, the music never changes and every dialog is cancelled.
//
// Texts are numbered messages with their records; the application formats
// them when it shows them. The sound is the world messages' position
// (kMessagePosition, 165, is no sound), the music their style
// (kDefaultStyle, 27, leaves the music as it is).

#include <cstdint>

#include "game/world/records/world_messages.h"
#include "platform/service.h"

class CForceData;
class CItemData;
class CPersonData;

class IEventScreen {
public:
    virtual ~IEventScreen() = default;
    // A narration over the person's face picture (the smaller of the two
    // face forms); queued in message-list mode.
    virtual void ShowStillNarrationFaceA(CPersonData* face, const WorldMessage& text, int sound,
                                         int music) = 0;
    // A narration over the item's still picture; queued in message-list mode.
    virtual void ShowStillNarrationItem(CItemData* item, const WorldMessage& text, int sound,
                                        int music) = 0;
    // In message-list mode the movie is queued on the main map's message
    // list, otherwise it plays at once (marked seen).
    virtual void PlayMovieOrQueue(int movie, bool firstTime) = 0;
    // Switches the music to `track` and returns the music that played.
    virtual int ChangeBgm(int track, bool loop) = 0;
    // Redraws the whole main map (owners, borders and plates may have changed).
    virtual void RefreshMainMap() = 0;
    // The free-officer recruiting dialog for the person, run modally: 1 when
    // the player executes it; anything else declines.
    virtual int RunZaiyaTouyouDlg(CPersonData* person) = 0;
};

template <>
IEventScreen& platform::Service<IEventScreen>::Null();
// The installed screen, else the silent one.
IEventScreen& EventScreen();
