#pragma once
// The command factory: the command entry of a command code. Each code that
// has an entry class registers its maker in the factory's table; the target
// an entry gets is taken from the object whose command menu was opened.

#include <cstdint>

class CCommandEntry;
class CCommandPhase;
class CForceData;
class CGameData;
class CMapObjectData;

// What an entry of the code acts on.
enum class CommandTarget {
    kNone,      // no entry for the code
    kCity,      // the selected object as a city
    kBuilding,  // as a regional building, cities included
    kForce,     // no target: the entry acts for the whole force
    kUnit,      // the selected unit, or the garrison of the selected building
};

CommandTarget GetCommandTargetKind(int32_t code);
// The target the entry of the code gets from `selected`: null when the
// code takes none or the object is not of the kind the code takes.
CGameData* GetCommandTarget(int32_t code, CMapObjectData* selected);

// A new entry of the code made with (phase, force, target), or null: for a
// code without an entry class, or when the allocation fails. The target is
// also the entry's command object, which its availability checks is the
// force's own.
CCommandEntry* MakeCommandEntry(CCommandPhase* phase, CForceData* force, int32_t code,
                                CMapObjectData* selected);
