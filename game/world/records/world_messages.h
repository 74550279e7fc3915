#pragma once
// The texts and questions that the world's rules put to the player through
// the application's message API. A rule names a numbered message of the
// archive and what it is formatted with; the message engine lives above the
// world, so the application formats the text when it shows or queues it.
//
// The application decides between its two ways of telling: in the main
// map's message-list mode a text is queued on the map's message list (and
// played there later), otherwise it opens a modal window.
//
// The game flow's own message service (game/flow/process/flow_messages.h) hands
// over finished texts and record lists; the announcements of the flow's
// command processes name their messages here, as the world's rules do.
//
// With no API installed the world goes on headless: no main map view
// exists, nothing is shown or queued, every yes/no question is answered no
// and every list choice takes its first row.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/service.h"

class CGameData;
class CPersonData;

// A numbered message and its arguments: the records in order, and the values
// of the number and text slots where the message reads them. The id
// kNoMessageText stands for no text at all (a dialog without a caption):
// the biography archive's number 65535, which no archive holds (a table
// counts its messages in 16 bits), so the engines format it as the empty
// text.
inline constexpr uint32_t kNoMessageText = 0xFFFFFFFFu;

struct WorldMessage {
    WorldMessage() = default;
    // Written as {id, {records...}} or {id, {records...}, {numbers...}}.
    WorldMessage(uint32_t messageId, std::vector<const CGameData*> messageRecords = {},
                 std::vector<int> messageNumbers = {}, std::vector<std::string> messageTexts = {})
        : id(messageId),
          records(std::move(messageRecords)),
          numbers(std::move(messageNumbers)),
          texts(std::move(messageTexts)) {}

    uint32_t id = 0;
    std::vector<const CGameData*> records;
    std::vector<int> numbers;
    std::vector<std::string> texts;
};

// The position most texts are shown at, and the style that leaves the
// window's default.
inline constexpr int kMessagePosition = 165;
inline constexpr int kDefaultStyle = 27;

// Kinds of an entry of the map's message list.
inline constexpr int kNewsEntry = 1;
inline constexpr int kNoticeEntry = 2;

class IWorldMessages {
public:
    virtual ~IWorldMessages() = default;
    // A narration window at the position (queued in list mode).
    virtual void ShowNarration(const WorldMessage& text, int position, int style) = 0;
    // A text spoken by the person, his portrait beside it.
    virtual void ShowPersonMessage(const WorldMessage& text, CPersonData* person, int position,
                                   int a, int b) = 0;
    // A narration with an event still picture.
    virtual void ShowStillNarrationEventStill(int still, const WorldMessage& text, int position,
                                              int style) = 0;
    // A narration with a large portrait of the face picture.
    virtual void ShowStillNarrationFaceB(int face, const WorldMessage& text, int position,
                                         int style) = 0;
    // In list mode the list text is queued with its kind, square and object;
    // otherwise the window text is shown as a narration.
    virtual void ShowNarrationOrQueue(const WorldMessage& window, const WorldMessage& list,
                                      int kind, CGameData* square, CGameData* object, int position,
                                      int style) = 0;
    // Only in list mode: the text is queued with its kind, square and object
    // (a record or a force).
    virtual void QueueMapMessageInListMode(const WorldMessage& text, int kind, CGameData* square,
                                           CGameData* object) = 0;
    // Only in list mode: the text is queued over the object with the
    // speaker's portrait, in the colour of the speaker's top force; side 0
    // is the acting side, 1 the answering one.
    virtual void QueueMapPairMessage(const WorldMessage& text, CPersonData* speaker,
                                     CGameData* object, int colour, int side) = 0;
    // The yes/no message box; true for yes.
    virtual bool AskYesNo(const WorldMessage& text, int position) = 0;
    // The list-choice dialog over the item texts; the chosen row from 0.
    virtual int RunSelectDlg(const std::vector<std::string>& items, const WorldMessage& caption,
                             int options) = 0;
    // Music and sounds stop (their state kept) around a scene, and resume.
    virtual void PauseMapSounds() = 0;
    virtual void ResumeMapSounds() = 0;
};

template <>
IWorldMessages& platform::Service<IWorldMessages>::Null();

// The installed message API, else the silent one.
IWorldMessages& WorldMessages();
