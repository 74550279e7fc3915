#pragma once
// The entries of the diplomatic commands given from a city or building: a
// gift (33), a request to attack a facility (34), the return of a captive
// (35) and an urge to surrender (36). Each sends one envoy from the clicked
// building's garrison: it collects the officers who may go and the forces
// (and facilities or captives) the command may aim at, runs the command's
// order dialog and makes the diplomacy mission with the envoy as a list of
// one.

#include <cstdint>

#include "commands/phase/command_entry.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CCommandPhase;
class CForceData;

// What the four share: the home, the garrison test and the forces.
class CDiplomacyEntry : public CCommandEntry {
public:
    const CPersonList& GetOfficers() const { return officers_; }
    const CForceList& GetForces() const { return forces_; }

protected:
    CDiplomacyEntry(CCommandPhase* phase, int32_t code, CForceData* actor,
                    CChiikiBuildingData* home)
        : CCommandEntry(phase, code, actor), home_(home) {}

    // The base test, a valid home (else 0 without a reason), then the
    // garrison test, which fills the officers.
    bool PassesCommonChecks();
    // forces := the top forces of another ruler than the actor force's.
    void CollectForeignTopForces();
    int Refuse(int32_t messageId) {
        SetRefusalReason(messageId);
        return 0;
    }
    int Ready(int32_t messageId) {
        SetRefusalReason(messageId);
        return 1;
    }

    CChiikiBuildingData* home_;
    CPersonList officers_;
    CForceList forces_;
};

// Code 33: possible while the force has funds or food enough for a gift, or
// its ruler holds a treasure.
class CZouteiEntry : public CDiplomacyEntry {
public:
    CZouteiEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

// Code 34: the forces that may be asked, by the actor force's coalition
// standing, and the foreign facilities they may be asked to attack; those
// must belong to at least two foreign forces.
class CYouseiEntry : public CDiplomacyEntry {
public:
    CYouseiEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CChiikiBuildingList& GetFacilities() const { return facilities_; }

private:
    CChiikiBuildingList facilities_;
};

// Code 35: the force's people held captive in other realms, and the forces
// that hold them, each once.
class CHenkanEntry : public CDiplomacyEntry {
public:
    CHenkanEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CPersonList& GetCaptives() const { return captives_; }

private:
    CPersonList captives_;
};

// Code 36: the forces that may be urged (CForceList::IsPossibleEnemy of the
// actor force: top, shown, not the actor, not a fellow coalition side, not
// allied).
class CKankokuEntry : public CDiplomacyEntry {
public:
    CKankokuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};
