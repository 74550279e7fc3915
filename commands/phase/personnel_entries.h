#pragma once
// The entries of the personnel commands a whole force gives: appointing a
// strategist (13), rewards (15), granting a treasure (16), confiscating one
// (17), beheading a captive (18) and exile (19). They take no clicked
// object: each collects the persons or treasures its dialog offers, runs
// the dialog and makes the command's process with the force's leader as
// the executing officer.

#include <cstdint>

#include "commands/phase/command_entry.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CCommandPhase;
class CForceData;

// Code 13: the candidates are the force's officers (status 3) of
// intelligence 70 to 115.
class CGunshiEntry : public CCommandEntry {
public:
    CGunshiEntry(CCommandPhase* phase, CForceData* actor);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CPersonList& GetCandidates() const { return candidates_; }

private:
    CPersonList candidates_;
};

// Code 15: the officers at hand whose loyalty may still rise and who were
// not rewarded yet; each reward costs kRewardFunds.
class CHoubiEntry : public CCommandEntry {
public:
    static constexpr int kRewardFunds = 100;

    CHoubiEntry(CCommandPhase* phase, CForceData* actor);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CPersonList& GetOfficers() const { return officers_; }

private:
    CPersonList officers_;
};

// Code 16: the ruler holds a treasure; the officers at hand may receive it.
class CJuyoEntry : public CCommandEntry {
public:
    CJuyoEntry(CCommandPhase* phase, CForceData* actor);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CPersonList& GetOfficers() const { return officers_; }

private:
    CPersonList officers_;
};

// Code 17: the treasures of the officers and captives at hand the ruler may
// take.
class CBosshuuEntry : public CCommandEntry {
public:
    CBosshuuEntry(CCommandPhase* phase, CForceData* actor);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CItemList& GetItems() const { return items_; }

private:
    CItemList items_;
};

// Code 18: the captives held in the realm's places.
class CShodanEntry : public CCommandEntry {
public:
    CShodanEntry(CCommandPhase* phase, CForceData* actor);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CPersonList& GetCaptives() const { return captives_; }

private:
    CPersonList captives_;
};

// Code 19: the garrison persons of the realm but its ruler, then the
// captives held in its places.
class CTsuihouEntry : public CCommandEntry {
public:
    CTsuihouEntry(CCommandPhase* phase, CForceData* actor);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CPersonList& GetPersons() const { return persons_; }

private:
    CPersonList persons_;
};
