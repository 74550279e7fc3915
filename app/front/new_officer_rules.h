#pragma once
// The rules of the new-officer editor that do not need its screen: the
// tactics' point costs and the budget, the hidden values a type code rolls,
// a new officer's defaults, the names that may register, and registering
// the edited officer into its place and its person entry, with the two
// passes that keep the registered officers' families whole (an officer
// who loses a parent starts a bond group of its own; a bond group goes
// down to the children). Each pass reaches an officer once, even where a
// damaged file's parent links form a ring.

#include <string_view>
#include <vector>

class CPersonData;
class CTourokuPersonData;

// The editor offers tactics 0..30.
inline constexpr int kEditorTacticCount = 31;
inline constexpr int kTacticCategoryCount = 9;
inline constexpr int kTacticBudget = 35;
inline constexpr int kUnlimitedTacticBudget = 10000;
inline constexpr int kFirstOfficerBirthYear = 135;
inline constexpr int kLastOfficerBirthYear = 265;
// The keys of the two scenario persons the access sets register.
inline constexpr int kFirstPresetKey = 665;
inline constexpr int kSecondPresetKey = 664;
// The narration of a predefined officer's registration.
inline constexpr int kPresetRegisteredMessage = 9483;
inline constexpr int kPresetRegisteredSound = 146;

// The points tactic |tactic| costs; 0 outside 0..30.
int TacticPointCost(int tactic);

// The unlimited mode of the edited officer: 0 or 1.
int GetEditorUnlimitedFlag();
void SetEditorUnlimitedFlag(int flag);

// The budget (35, or 10000 in unlimited mode) minus the costs of the
// officer's known tactics 0..30, never below 0.
int RemainingTacticPoints(const CPersonData& officer);

// The first and second hidden values (parameters 93 and 94) drawn for the
// officer's type code; another type code changes nothing.
void RollHiddenValues(CTourokuPersonData& officer);

// The face 686..785 no registered officer in use has, the first of them;
// 686 when all are taken.
int FirstFreeRegistrationFace();

// A new officer: born 150, abilities 50, no names or biography, the first
// free face, male, and hidden values rolled for its type code.
void SetNewOfficerDefaults(CTourokuPersonData& officer);

// Whether the text is whole Big5 double-byte characters: an even length,
// each lead byte 0xA2..0xF9 and each trail byte 0x40..0x7E or 0xA1..0xFE.
// The empty text passes.
bool IsDoubleByteText(std::string_view text);
// The register button's state: family and given name not empty, and all
// three names double-byte text.
bool CanRegisterNames(const CPersonData& officer);

// The edited officer, or the predefined officer its texts call for, into
// its registered place and its person entry (see the .cpp for the steps).
void RegisterOfficer();
// The record into the person entry of its number; the entry stays a
// person.
void StoreRegisteredOfficer(const CTourokuPersonData& record);
// Every registered officer whose parent is |number| loses the parent and
// starts its own bond group, passed down to its children; every registered
// record related to |number| loses the link and takes its affinity from its
// relatives.
void DetachRegisteredOfficersFrom(int number);
// Bond group |value| goes to every registered officer descended from
// |number|, in the person entries and the registered records. Answers the
// officers' numbers, in the order they took it.
std::vector<int> PassBondGroupToRegisteredOfficers(int value, int number);
