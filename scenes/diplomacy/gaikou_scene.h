#pragma once
// The diplomacy scene's two operations as the game flow's diplomacy service
// names them. The one object the application installs for that service
// forwards these here; the player's answer dialogs of the same service
// belong to the player's commands.

#include "game/flow/process/diplomacy_scene.h"

class CForceData;
class CPersonData;

// An event's short scene for the force: form 4 (the ruler alone in his own
// hall) or 5, the first text said by the first speaker, the second by the
// second. Runs modally.
void RunGaikouDlg(int form, CForceData* force, const WorldMessage& first, CPersonData* firstSpeaker,
                  const WorldMessage& second, CPersonData* secondSpeaker);
// A mission's talk (kinds 0-3), run modally; the scene asks the talk its
// answers and texts as the script reaches them.
void RunGaikouTalk(const DiplomacyTalkScene& scene, IDiplomacyTalk& talk);
