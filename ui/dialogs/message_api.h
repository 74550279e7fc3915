#pragma once
// The message API: the only way game logic tells the player something. Each
// function decides by one rule whether the thing happens now (a modal
// window, a scroll, a change of sounds) or is queued as a record on the main
// map's animation queue, to be played in order with the units' movements.
//
// The main map is shown while the map screen is installed (IMapScreen,
// game/flow/process/map_screen.h); it is in list mode when, besides, the
// message-list mode is not 0. Nothing is cached between calls. Without a
// main map every function does nothing, except the windows (the narrations,
// the person's and named messages, the still narrations) and the movie,
// which then act at once.
//
// Windows open through IMessageWindows (ui/dialogs/message_windows.h); log lines
// enter the progress log (ui/dialogs/progress_log.h) as they are queued. Texts are
// code page 950 bytes.

#include <string>
#include <vector>

#include "game/world/records/world_messages.h"
#include "ui/dialogs/message_windows.h"

class CGameData;
class CKeldDataList;
class CMapObjectData;
class CPersonData;

// The text of a numbered message of the world through the message engines,
// its number and text slots set where the message gives them (at most five
// of each). The world's texts are formatted when they are shown or queued;
// the application formats the texts of the events' own screen with it too.
// kNoMessageText, which no archive holds, is the empty text.
std::string FormatWorldMessage(const WorldMessage& message);

// --- Message-list mode ---------------------------------------------------
// One process-wide mode, 0 (show at once) from start-up. Stores 0 or 1 and
// returns the mode it had; any other value changes nothing. The game flow's
// CMessageListModeGuard (game/flow/process/front_end.h) sets it for a scope through
// the front end, which the shell forwards here.
int SetMessageListMode(int mode);
int GetMessageListMode();

// The main map is shown / shown in message-list mode.
bool IsMainMapShown();
bool IsMainMapInListMode();

// --- Windows or their records -----------------------------------------------
// A narration; the music index kKeepMusic (27) leaves the music. 0.
int ShowNarration(const std::string& text, int sound, int music);
// The person's message: in list mode a record with the person's full name
// and face and, with the force flag, his force's name as second name. 0.
int ShowPersonMessage(const std::string& text, CPersonData* person, int sound, int position,
                      int forceFlag);
void ShowNamedMessage(const std::string& name, int face, const std::string& text, int sound,
                      int position, const std::string& secondName);
// A narration under a picture of the kind: 0, 1 face forms, 2 event still,
// 3 still.
void ShowStillNarration(int picture, int kind, const std::string& text, int sound, int music);
void ShowStillNarrationFaceA(int picture, const std::string& text, int sound, int music);
void ShowStillNarrationFaceB(int picture, const std::string& text, int sound, int music);
void ShowStillNarrationEventStill(int picture, const std::string& text, int sound, int music);
void ShowStillNarrationStill(int picture, const std::string& text, int sound, int music);
// In list mode notice 9 with the movie, else the movie at once (skippable
// once seen, unless the flag asks otherwise).
void PlayMovieOrQueue(int movie, bool unskippable);

// --- Records on the main map ---------------------------------------------------
// A log line about a valid subject, in either mode: queued with its text
// (cut to 119 bytes on a character boundary), level and the force's flag
// number (-1 unless the force is a valid force), and added to the progress
// log at once. True when queued; an invalid subject is neither queued nor
// logged.
bool QueueMapMessage(const std::string& text, int level, CGameData* subject, CGameData* force);
// The records of the list, in either mode.
void QueueMapMission(const CKeldDataList& list);
// In list mode a text over the second record with the speaker's face; a, b
// and c pass unchanged.
void QueueMapPairMessage(const std::string& text, CPersonData* speaker, CGameData* second, int a,
                         int b, int c);
// With a main map: in list mode the list text goes on the map, otherwise
// the window text is shown.
void ShowPersonMessageOrPair(const std::string& windowText, CPersonData* person,
                             const std::string& listText, CGameData* second, int a, int b, int c,
                             int position, int forceFlag);
void ShowPersonMessageOrLog(const std::string& windowText, CPersonData* person,
                            const std::string& listText, int level, CGameData* subject,
                            CGameData* force, int sound, int position, int forceFlag);
// True when the list text was queued.
bool ShowNarrationOrQueue(const std::string& windowText, const std::string& listText, int level,
                          CGameData* subject, CGameData* force, int sound, int music);
void QueueMapMessageInListMode(const std::string& text, int level, CGameData* subject,
                               CGameData* force);

// --- The map's own operations ------------------------------------------------
// Each acts in list mode through a record and otherwise at once. Game logic
// reaches them, and the scroll to a square and the main panel's refresh
// (ScrollMapTo, RefreshMainPanel), through the map requests
// (game/world/records/map_requests.h), which CToolkitServices answers.
// Hides a valid unit or regional building (kinds 3, 4, 5); other records
// do nothing.
void HideMapObject(CGameData* record);
void UpdateMapObject(CGameData* record);
// Only in list mode: one record per member, in list order.
void QueueTacticEffects(CGameData* actor, const std::vector<CMapObjectData*>& members, int value);
// Only in list mode, for two valid units.
void QueueUnitEncounter(CGameData* first, CGameData* second);
void BlinkMapPoint(CGameData* square);
// Music and sounds stop with their state kept / come back.
void PauseGameSounds();
void ResumeGameSounds();

// --- Questions -------------------------------------------------------------------
bool AskYesNo(const std::string& text);
// The list choice over the first count items (the dialog shows at most
// ten); its end code. With no item there is nothing to choose: the dialog is
// not run and the answer is -1.
// The check (none when empty) may keep the dialog open or change the answer.
int RunSelectDlg(const std::string* items, int count, const std::string& caption,
                 const SelectCheck& check = nullptr);
int RunSelectDlgFromList(const std::vector<std::string>& items, const std::string& caption,
                         const SelectCheck& check = nullptr);
