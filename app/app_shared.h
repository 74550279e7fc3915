#pragma once
// What several files of the application shell use alike: the services'
// accessors, the log category, the silence and fades of the sound, the
// narrations of the front end and the preset officers.

#include <string>

#include "app/new_officer_rules.h"
#include "game/world/game_options.h"
#include "platform/service.h"
#include "ui/message_api.h"
#include "ui/message_windows.h"

// The category of the shell's log lines.
inline constexpr const char* kCategory = "app";

// A volume that cannot be heard.
inline constexpr int kSilence = -10000;
// The steps of a music's fade.
inline constexpr int kMusicFadeSteps = 30;
// The front end's narrations play no sound of their own.
inline constexpr int kNarrationSound = 165;
// The start-up text of a registration without room for another officer.
inline constexpr int kNoRoomText = 24;
// The first year of the game's calendar.
inline constexpr int kFirstYear = 130;

inline IGameOptions& Options() {
    return platform::Service<IGameOptions>::Get();
}

// The text as a narration over the music that plays.
inline void Narrate(const std::string& text, int sound = kNarrationSound) {
    ShowNarration(text, sound, kKeepMusic);
}

// One of the two preset registered officers.
inline bool IsPresetKey(int key) {
    return key == kFirstPresetKey || key == kSecondPresetKey;
}
