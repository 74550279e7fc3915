#pragma once
// The demo's saved game: a game of the first scenario that the sixth realm's
// player started half a year before the scenario's date, written by the
// game's own save writer under the name the load screen lists. Envoys set
// out only that long after a game's start, so the first turn after the
// load brings the fifth realm's envoy, who urges the sixth to submit.

#include <filesystem>
#include <string>

class CForceData;
class CPersonData;

namespace demo {

inline constexpr int kUrgeScenario = 0;
inline constexpr int kUrgedRealm = 5;
inline constexpr int kUrgingRealm = 4;
inline constexpr int kUrgeDaysBefore = 200;
// The save's slot ("D_Sav001.QV"), written into the demo data's folder
// named as the user's save folder is.
inline constexpr int kDemoSaveSlot = 1;

// Arranges the world so that |urging| urges |player|'s realm to submit as
// soon as its envoys may set out: |urging| stands highest of all (a realm
// of the lowest third sends no such envoy) and its armies outnumber the
// realm's tenfold, on bad terms with the realm, whose ruler is without
// ambition (an ambitious one would be deaf to the urge); an officer of
// strong politics serves in its city nearest to the realm's ruler. Returns
// that officer, the envoy; null when |urging| has no officer in a city.
CPersonData* ArrangeAnUrgeToSubmit(CForceData& player, CForceData& urging);

// Starts the urge's scenario of the installed data as the front end starts
// a new game once the urged realm is chosen, arranges the urge, moves the
// game's start back by its days and writes the game to |path| under
// |note| with the game's save writer, leaving that game in the world.
// Returns the envoy; null when the scenario cannot be started, no envoy
// serves or the save is refused.
CPersonData* SaveAnUrgeToSubmit(const std::string& path, const std::string& note);

// "D_Sav001.QV", the save's file name.
std::string DemoSaveFileName();

// Writes the demo save into the demo data in |folder|, whose scenarios are
// written already: |folder|/Savedata/D_Sav001.QV. The game starts without
// registered officers and is saved with a fixed date, so the same data
// always gives the same bytes. False, with the reason in |error|, when it
// cannot be written.
[[nodiscard]] bool WriteDemoSave(const std::filesystem::path& folder, std::string& error);

}  // namespace demo
