#pragma once
// The entries of the commands that hand cities to a corps or move officers
// about: delegation (12), noble ranks (14), summoning officers to the
// clicked building (21) and moving officers away from it (22). Each decides
// whether the command can be given now and collects what its dialog offers.

#include <cstdint>

#include "commands/phase/command_entry.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CCommandPhase;
class CForceData;

// Code 12: the cities under the ruler but his own city, the corps of his
// realm, the officers not serving beside him, and the forces and buildings
// a corps may be sent against.
class CIninEntry : public CCommandEntry {
public:
    CIninEntry(CCommandPhase* phase, CForceData* actor);
    int IsAvailable() override;
    CProcess* MakeProcess() override;

    const CForceList& GetCorps() const { return corps_; }
    const CCityList& GetCities() const { return cities_; }
    const CPersonList& GetOfficers() const { return officers_; }
    const CForceList& GetTargetForces() const { return targetForces_; }
    const CChiikiBuildingList& GetTargetBuildings() const { return targetBuildings_; }

private:
    CForceList corps_;
    CCityList cities_;
    CPersonList officers_;
    CForceList targetForces_;
    CChiikiBuildingList targetBuildings_;
};

// Code 14: the officers at hand and the noble ranks of the force's level
// that are free or held by one of them; at least two ranks are needed to
// change anything.
class CShakuiEntry : public CCommandEntry {
public:
    CShakuiEntry(CCommandPhase* phase, CForceData* actor);
    int IsAvailable() override;
    CProcess* MakeProcess() override;

    const CPersonList& GetOfficers() const { return officers_; }
    const CShakuiList& GetRanks() const { return ranks_; }

private:
    CPersonList officers_;
    CShakuiList ranks_;
};

// Code 21: the officers at rest in the force's other places who may be
// called to the home; the force's leader first when he may come too.
class CYobiyoseEntry : public CCommandEntry {
public:
    CYobiyoseEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;

    const CPersonList& GetOfficers() const { return officers_; }

private:
    CPersonList officers_;
    CChiikiBuildingData* home_;
};

// Code 22: the places the home's officers may move to, and those of them
// who have not acted.
class CIdouEntry : public CCommandEntry {
public:
    CIdouEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;

    const CChiikiBuildingList& GetDestinations() const { return destinations_; }
    const CPersonList& GetOfficers() const { return officers_; }

private:
    CChiikiBuildingList destinations_;
    CPersonList officers_;
    CChiikiBuildingData* home_;
};
