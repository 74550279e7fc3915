#pragma once
// How the processes of the game flow tell the player something: through the
// application's message API, which shows a text at once (a modal window) or
// queues it on the main map's message list, and which alone knows whether a
// main map view is up. The shell installs its message API at start-up; with
// none installed the flow runs silent: nothing is shown or queued, and every
// yes/no question is answered no.
//
// Texts are code page 950 bytes.

#include <string>

#include "platform/service.h"

class CGameData;
class CKeldDataList;
class CPersonData;

class IFlowMessages {
public:
    virtual ~IFlowMessages() = default;
    // The application's active document is the game's document and its first
    // pane shows the main map.
    virtual bool HasMainMapView() = 0;
    // The game's yes/no message box; true for yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A narration: queued in message-list mode, else a modal narration
    // window at `position`; `style` 27 leaves the window's default.
    virtual void ShowNarration(const std::string& text, int position, int style) = 0;
    // A text spoken by `person`, with his portrait: queued in message-list
    // mode, else a modal window.
    virtual void ShowPersonMessage(const std::string& text, CPersonData* person, int position,
                                   int a, int b) = 0;
    // A log line on the main map's message list: the text, its level (colour
    // 1 or 2), the record it is about (a square) and the force named with
    // it (may be null).
    virtual void QueueMapMessage(const std::string& text, int level, CGameData* subject,
                                 CGameData* force) = 0;
    // Hands a record list to the main map's message list. The list belongs
    // to the caller and may be gone after the call: keep a copy.
    virtual void QueueMapRecordList(const CKeldDataList& list) = 0;
};

// With none installed there is no main map view, nothing is shown or queued
// and every question is answered no.
template <>
IFlowMessages& platform::Service<IFlowMessages>::Null();

// The message functions of the game flow. Each passes its arguments
// unchanged to the installed message API.

// True for yes; no (false) when no message API is installed.
bool AskYesNoMessage(const std::string& text);
void ShowMessage(const std::string& text, int position, int style);
void ShowSpokenMessage(CPersonData* person, const std::string& text, int position, int a, int b);
// These two do nothing unless a main map view exists.
void QueueMessageWithRecords(const std::string& text, int level, CGameData* subject,
                             CGameData* force);
void QueueRecordList(const CKeldDataList& list);
