/*
 * Carries the events' screen requests to the message API, the media manager, the map screen and
 * the player commands. Game records are turned here into what those take, a picture number and
 * finished text. It keeps no state of its own.
 */
#include "app/shell/shell_event_screen.h"

#include "commands/decisions/answer_dialogs.h"
#include "game/flow/process/map_screen.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "ui/dialogs/message_api.h"

void CShellEventScreen::ShowStillNarrationFaceA(CPersonData* face, const WorldMessage& text,
                                                int sound, int music) {
    // Without a person, -1 goes on in place of a face number.
    const int picture = face != nullptr ? face->GetFace() : -1;
    ::ShowStillNarrationFaceA(picture, FormatWorldMessage(text), sound, music);
}

void CShellEventScreen::ShowStillNarrationItem(CItemData* item, const WorldMessage& text, int sound,
                                               int music) {
    // Value C is the item's picture number; without an item the window shows
    // its first still.
    const int picture = item != nullptr ? item->GetValueC() : -1;
    ShowStillNarrationStill(picture, FormatWorldMessage(text), sound, music);
}

// The :: is needed: the plain name would find this method again.
void CShellEventScreen::PlayMovieOrQueue(int movie, bool firstTime) {
    ::PlayMovieOrQueue(movie, firstTime);
}

int CShellEventScreen::ChangeBgm(int track, bool loop) {
    // The media manager takes the loop flag as a number, 1 or 0.
    return platform::Service<IMediaManager>::Get().ChangeBgm(track, loop ? 1 : 0);
}

void CShellEventScreen::RefreshMainMap() {
    MapScreen().RefreshAll();
}

int CShellEventScreen::RunZaiyaTouyouDlg(CPersonData* person) {
    return RunPlayerZaiyaTouyouDlg(person);
}
