/*
 * Turns each thing the game wants to show or change into either an immediate call (a window, the
 * map screen, the media manager) or a record on the map screen's animation queue. The choice rests
 * on IsMainMapInListMode, which joins the presence of the map screen with the one piece of state
 * held here, the mode number. Functions taking both a window text and a list text choose between
 * the simpler functions, so the record layouts stay in one place. Log lines are the exception to
 * the choice: they are queued in both modes and also enter the progress log.
 */
#include "ui/dialogs/message_api.h"

#include <cstdint>

#include "game/flow/process/map_screen.h"
#include "game/messages/message_engine.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "platform/codepage950.h"
#include "ui/dialogs/message_windows.h"
#include "ui/dialogs/progress_log.h"

namespace {

int g_messageListMode = 0;

constexpr size_t kSlots = CMessageEngine::kSlotsPerGroup;

// A log line keeps what the log entry keeps.
constexpr size_t kLogTextLimit = CProgressLogEntry::kTextLimit;
// The marker of a blinked square, and the value the panel marks it with.
constexpr int kPointKind = 1;
constexpr int kPointValue = 2;
constexpr int kPanelMark = 1;
// Values of a named message's record: the music slot is not used.
constexpr int kNoMusic = -1;

// Fetched on each call rather than kept, so a replaced service is picked up by the next message.
IMessageWindows& Windows() {
    return platform::Service<IMessageWindows>::Get();
}

bool IsBuildingKind(const CGameData* record) {
    return record->GetKind() == kKindBuilding || record->GetKind() == kKindCity;
}

// Folds null, invalid and wrong-kind records into nullptr, so a caller needs one test. Validity
// comes first because GetKind is called through the pointer.
CSquareData* AsSquare(CGameData* record) {
    return IsValidData(record) && record->GetKind() == kKindSquare
               ? static_cast<CSquareData*>(record)
               : nullptr;
}

// Callers must have found list mode on, since the map screen is used here without a test. Slots 0
// and 1 hold sound and music as in the narration records; slot 2, the position, is filled only for
// named messages.
void QueueNamedMessage(const std::string& name, int face, const std::string& text, int sound,
                       int position, const std::string& secondName) {
    AnimeMessage record;
    record.text = text;
    record.name = name;
    record.face = face;
    record.values[0] = sound;
    record.values[1] = kNoMusic;
    record.values[2] = position;
    record.secondName = secondName;
    MapScreen().QueueAnimeMessage(record);
}

}  // namespace

// Copies the numbers and text pointers into fixed arrays of kSlots; surplus values are dropped and
// unfilled slots stay 0 or null. The text pointers refer into the message's own strings, so they
// hold for this call only. A message with two numbers and no texts passes its numbers followed by
// zeros, and null in place of the text array.
std::string FormatWorldMessage(const WorldMessage& message) {
    int numbers[kSlots] = {};
    const char* texts[kSlots] = {};
    for (size_t i = 0; i < message.numbers.size() && i < kSlots; ++i) {
        numbers[i] = message.numbers[i];
    }
    for (size_t i = 0; i < message.texts.size() && i < kSlots; ++i) {
        texts[i] = message.texts[i].c_str();
    }
    return FormatMessageTextExV(message.texts.empty() ? nullptr : texts,
                                message.numbers.empty() ? nullptr : numbers, message.id,
                                static_cast<int>(message.records.size()), message.records.data());
}

// The previous mode is returned even when the new value is refused, so a caller can put it back
// afterwards: setting 1 from 0 returns 0, which is then passed in to restore. A call with 5
// changes nothing and just reports the current mode.
int SetMessageListMode(int mode) {
    const int previous = g_messageListMode;
    if (mode == 0 || mode == 1) {
        g_messageListMode = mode;
    }
    return previous;
}

int GetMessageListMode() {
    return g_messageListMode;
}

bool IsMainMapShown() {
    return platform::Service<IMapScreen>::IsInstalled();
}

// A stored mode of 1 counts only while the map is shown. Callers rely on this to reach MapScreen()
// without a test of their own, and without a map they take the immediate branch.
bool IsMainMapInListMode() {
    return IsMainMapShown() && g_messageListMode != 0;
}

int ShowNarration(const std::string& text, int sound, int music) {
    if (IsMainMapInListMode()) {
        AnimeMessage record;
        record.text = text;
        record.values[0] = sound;
        record.values[1] = music;
        MapScreen().QueueAnimeMessage(record);
    } else {
        Windows().RunNarration(text, sound, music);
    }
    return 0;
}

// The window receives the person itself, while the record receives name, face and force name read
// now, at queueing time. An invalid person is still queued, with an empty name and face -1.
int ShowPersonMessage(const std::string& text, CPersonData* person, int sound, int position,
                      int forceFlag) {
    if (!IsMainMapInListMode()) {
        Windows().RunPersonMessage(text, person, sound, position, forceFlag);
        return 0;
    }
    std::string name;
    std::string secondName;
    int face = -1;
    if (IsValidData(person)) {
        name = person->FullNameText();
        face = person->GetFace();
        CForceData* force = person->GetForce();
        // The second name stays empty unless the flag is set and the force is valid, so a person
        // without a valid force is shown by name alone.
        if (forceFlag != 0 && IsValidData(force)) {
            secondName = force->NameText();
        }
    }
    QueueNamedMessage(name, face, text, sound, position, secondName);
    return 0;
}

void ShowNamedMessage(const std::string& name, int face, const std::string& text, int sound,
                      int position, const std::string& secondName) {
    if (IsMainMapInListMode()) {
        QueueNamedMessage(name, face, text, sound, position, secondName);
    } else {
        Windows().RunNamedMessage(name, face, text, sound, position, secondName);
    }
}

// The record has no picture field of its own in use here: the picture number travels in the face
// field, and pictureKind tells how to read it.
void ShowStillNarration(int picture, int kind, const std::string& text, int sound, int music) {
    if (IsMainMapInListMode()) {
        AnimeMessage record;
        record.text = text;
        record.face = picture;
        record.values[0] = sound;
        record.values[1] = music;
        record.pictureKind = kind;
        MapScreen().QueueAnimeMessage(record);
    } else {
        Windows().RunStillNarration(picture, kind, text, sound, music);
    }
}

void ShowStillNarrationFaceA(int picture, const std::string& text, int sound, int music) {
    ShowStillNarration(picture, 0, text, sound, music);
}

void ShowStillNarrationFaceB(int picture, const std::string& text, int sound, int music) {
    ShowStillNarration(picture, 1, text, sound, music);
}

void ShowStillNarrationEventStill(int picture, const std::string& text, int sound, int music) {
    ShowStillNarration(picture, 2, text, sound, music);
}

void ShowStillNarrationStill(int picture, const std::string& text, int sound, int music) {
    ShowStillNarration(picture, 3, text, sound, music);
}

// The queued notice carries the movie number alone; the flag reaches only the immediate call.
void PlayMovieOrQueue(int movie, bool unskippable) {
    if (IsMainMapInListMode()) {
        MapScreen().QueueAnimeNotify(kNoticeMovie, movie);
    } else {
        PlayMovieSkippableWhenSeen(movie, unskippable);
    }
}

// Tests for the map rather than for list mode, because log lines are queued in mode 0 as well. A
// false return means that neither the queue nor the progress log was touched.
bool QueueMapMessage(const std::string& text, int level, CGameData* subject, CGameData* force) {
    if (!IsMainMapShown() || !IsValidData(subject)) {
        return false;
    }
    // Cut once and used for both destinations, so the line on the map and the one in the log
    // agree. With the limit of 119, a text of 65 two-byte characters keeps 59 of them, 118 bytes.
    const std::string line(platform::CutAtByteLimit(text, kLogTextLimit));
    // The argument is a general record, so its kind is checked before the cast; otherwise the flag
    // number is -1.
    const int flagNumber = IsValidData(force) && force->GetKind() == kKindForce
                               ? static_cast<CForceData*>(force)->GetColour()
                               : -1;
    MapScreen().QueueAnimeLog(line, level, subject, flagNumber);
    ProgressLog().AddProgressLogEntry(line, level, flagNumber);
    return true;
}

void QueueMapMission(const CKeldDataList& list) {
    if (IsMainMapShown()) {
        MapScreen().QueueAnimeMission(list);
    }
}

void QueueMapPairMessage(const std::string& text, CPersonData* speaker, CGameData* second, int a,
                         int b, int c) {
    if (IsMainMapInListMode()) {
        MapScreen().QueueAnimeMapMessage(text, speaker, second, a, b, c);
    }
}

// The map test comes first because ShowPersonMessage would open a window even without a map.
void ShowPersonMessageOrPair(const std::string& windowText, CPersonData* person,
                             const std::string& listText, CGameData* second, int a, int b, int c,
                             int position, int forceFlag) {
    if (!IsMainMapShown()) {
        return;
    }
    if (IsMainMapInListMode()) {
        QueueMapPairMessage(listText, person, second, a, b, c);
    } else {
        // In the window, c serves as the sound number, while in list mode it is passed on with a
        // and b.
        ShowPersonMessage(windowText, person, c, position, forceFlag);
    }
}

void ShowPersonMessageOrLog(const std::string& windowText, CPersonData* person,
                            const std::string& listText, int level, CGameData* subject,
                            CGameData* force, int sound, int position, int forceFlag) {
    if (!IsMainMapShown()) {
        return;
    }
    if (IsMainMapInListMode()) {
        QueueMapMessage(listText, level, subject, force);
    } else {
        ShowPersonMessage(windowText, person, sound, position, forceFlag);
    }
}

// The result tells about the queue, not about success: showing the window also returns false, as
// does list mode with an invalid subject, where nothing appears.
bool ShowNarrationOrQueue(const std::string& windowText, const std::string& listText, int level,
                          CGameData* subject, CGameData* force, int sound, int music) {
    if (!IsMainMapShown()) {
        return false;
    }
    if (IsMainMapInListMode()) {
        return QueueMapMessage(listText, level, subject, force);
    }
    ShowNarration(windowText, sound, music);
    return false;
}

// In mode 0 this stays silent, unlike QueueMapMessage, which would log the line there too.
void QueueMapMessageInListMode(const std::string& text, int level, CGameData* subject,
                               CGameData* force) {
    if (IsMainMapShown() && g_messageListMode == 1) {
        QueueMapMessage(text, level, subject, force);
    }
}

// The kind test decides which static cast is valid, so each cast must stay inside its own branch.
// Records that are neither units nor buildings fall through without effect.
void HideMapObject(CGameData* record) {
    if (!IsValidData(record) || !IsMainMapShown()) {
        return;
    }
    const bool queued = IsMainMapInListMode();
    if (record->IsUnitKind()) {
        auto* unit = static_cast<CUnitData*>(record);
        if (queued) {
            MapScreen().QueueHideUnit(unit, nullptr);
        } else {
            MapScreen().HideUnitNow(unit);
        }
    } else if (IsBuildingKind(record)) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        if (queued) {
            MapScreen().QueueAnimeHideBuilding(building);
        } else {
            MapScreen().HideBuildingNow(building);
        }
    }
}

// Follows the same dispatch as HideMapObject, so a newly supported kind has to be added to both.
void UpdateMapObject(CGameData* record) {
    if (!IsValidData(record) || !IsMainMapShown()) {
        return;
    }
    const bool queued = IsMainMapInListMode();
    if (record->IsUnitKind()) {
        auto* unit = static_cast<CUnitData*>(record);
        if (queued) {
            MapScreen().QueueAnimeUnit(unit);
        } else {
            MapScreen().RefreshUnitFigure(unit);
        }
    } else if (IsBuildingKind(record)) {
        auto* building = static_cast<CChiikiBuildingData*>(record);
        if (queued) {
            MapScreen().QueueAnimeBuildingUpdate(building);
        } else {
            MapScreen().UpdateBuildingNow(building);
        }
    }
}

// Three members give three records sharing the same actor and value; an empty list queues nothing.
void QueueTacticEffects(CGameData* actor, const std::vector<CMapObjectData*>& members, int value) {
    if (!IsMainMapInListMode()) {
        return;
    }
    for (CMapObjectData* member : members) {
        MapScreen().QueueAnimeTacticEffect(actor, member, value);
    }
}

// Both records are checked for validity before their kind is asked, and both kinds before the
// casts below.
void QueueUnitEncounter(CGameData* first, CGameData* second) {
    if (!IsMainMapInListMode() || !IsValidData(first) || !IsValidData(second) ||
        !first->IsUnitKind() || !second->IsUnitKind()) {
        return;
    }
    MapScreen().QueueAnimeUnitEncounter(static_cast<CUnitData*>(first),
                                        static_cast<CUnitData*>(second));
}

void BlinkMapPoint(CGameData* square) {
    CSquareData* target = AsSquare(square);
    if (target == nullptr || !IsMainMapShown()) {
        return;
    }
    if (IsMainMapInListMode()) {
        MapScreen().QueueAnimePoint(kPointKind, target, kPointValue);
    } else {
        MapScreen().MarkSquareOnPanel(target, kPanelMark);
    }
}

// Value 1 in the notice means pause and 0 in ResumeGameSounds means resume. Each function picks
// its route by the mode at its own call, so a pair should run under the same mode to keep its
// order.
void PauseGameSounds() {
    if (!IsMainMapShown()) {
        return;
    }
    if (IsMainMapInListMode()) {
        MapScreen().QueueAnimeNotify(kNoticeGameSounds, 1);
    } else {
        platform::Service<IMediaManager>::Get().SaveMediaState(true);
    }
}

void ResumeGameSounds() {
    if (!IsMainMapShown()) {
        return;
    }
    if (IsMainMapInListMode()) {
        MapScreen().QueueAnimeNotify(kNoticeGameSounds, 0);
    } else {
        platform::Service<IMediaManager>::Get().RestoreMediaState();
    }
}

// Asks at once even in list mode, since the caller needs the answer before it can go on.
bool AskYesNo(const std::string& text) {
    return Windows().AskYesNo(text);
}

// Null and counts of 0 or less are turned away before the pointer range is built. The array must
// hold at least count strings, which are copied into a vector for the dialog.
int RunSelectDlg(const std::string* items, int count, const std::string& caption,
                 const SelectCheck& check) {
    if (items == nullptr || count <= 0) {
        return -1;
    }
    return Windows().RunSelectDlg(std::vector<std::string>(items, items + count), caption, check);
}

int RunSelectDlgFromList(const std::vector<std::string>& items, const std::string& caption,
                         const SelectCheck& check) {
    if (items.empty()) {
        return -1;
    }
    return Windows().RunSelectDlg(items, caption, check);
}
