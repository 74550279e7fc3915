#pragma once
// The entries of the commands that send one officer out of a city or
// regional building on a mission: search (23), recruitment (24), the
// stratagems false report (25), disturbance (26), encouragement (27),
// relief (28), sowing discord (29), fire attack (30), seizure (31) and
// rumour (32). The clicked building is the home: its idle garrison officers
// may go, and each entry gathers the targets its command may reach, runs
// the command's order dialog and makes the mission process with the one
// officer chosen.

#include <cstdint>

#include "commands/phase/command_entry.h"
#include "game/world/lists/person_list.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/typed_list.h"

class CChiikiBuildingData;
class CCommandPhase;
class CForceData;
class CKeldDataList;

// What the mission entries share: the home, its officers who may go and
// the order of the common checks.
class CMissionEntry : public CCommandEntry {
public:
    const CPersonList& GetOfficers() const { return officers_; }

protected:
    // The home is kept only when it is a valid record.
    CMissionEntry(CCommandPhase* phase, int32_t code, CForceData* actor, CChiikiBuildingData* home);

    // The base test, then a valid home (else 0 without a reason).
    bool PassesActorAndHome();
    // The above and the whole garrison test, which fills the officers.
    bool PassesCommonChecks();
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
};

// Code 23: the regions of the home's realm.
class CTansakuEntry : public CMissionEntry {
public:
    CTansakuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CChiikiBuildingList& GetTargets() const { return targets_; }

private:
    CChiikiBuildingList targets_;
};

// Code 24: the persons the force may try to win over; they are looked for
// before the officers, so a command without anyone to win is refused as
// such even when no officer is free.
class CTouyouEntry : public CMissionEntry {
public:
    CTouyouEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CPersonList& GetTargets() const { return targets_; }

private:
    CPersonList targets_;
};

// Codes 25-28: units on the map in reach of the home. While the dialog
// runs, the targets carry the map's marks (own units in marker list 1,
// enemy units in list 2); they are cleared whatever the dialog answers.
class CUnitMissionEntry : public CMissionEntry {
public:
    const CUnitList& GetTargets() const { return targets_; }

protected:
    CUnitMissionEntry(CCommandPhase* phase, int32_t code, CForceData* actor,
                      CChiikiBuildingData* home);
    // The common checks, then the targets by the predicate (ref home).
    int CollectTargets(ListPredicate predicate, int32_t noneId);
    void MarkTargets(bool ownUnits);
    void ClearMarks();
    // Runs the dialog with the targets marked, the marks cleared after it
    // whatever it answers; the process of the chosen pair on execute.
    template <class Dialog, class Process>
    CProcess* RunUnitDialog(bool ownUnits);

    CUnitList targets_;
};

class CGihouEntry : public CUnitMissionEntry {
public:
    CGihouEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

class CKakuranEntry : public CUnitMissionEntry {
public:
    CKakuranEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

class CGekireiEntry : public CUnitMissionEntry {
public:
    CGekireiEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

// Code 28: a relief carries kReliefSoldiers of the garrison's soldiers, so
// a garrison with fewer is refused with a text naming that number.
class CKyuuenEntry : public CUnitMissionEntry {
public:
    static constexpr int kReliefSoldiers = 3000;

    CKyuuenEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

// Code 29: officers of other rulers whose loyalty may still fall.
class CRikanEntry : public CMissionEntry {
public:
    CRikanEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CPersonList& GetTargets() const { return targets_; }

private:
    CPersonList targets_;
};

// Codes 30 and 31: enemy facilities in reach of the home.
class CBuildingMissionEntry : public CMissionEntry {
public:
    const CChiikiBuildingList& GetTargets() const { return targets_; }

protected:
    using CMissionEntry::CMissionEntry;
    int CollectTargets(ListPredicate predicate, int32_t noneId, int32_t readyId);

    CChiikiBuildingList targets_;
};

class CYakiuchiEntry : public CBuildingMissionEntry {
public:
    CYakiuchiEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

class CDasshuEntry : public CBuildingMissionEntry {
public:
    CDasshuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

// Code 32: a rumour sets two top forces of other rulers against each
// other, so it needs two of them; its targets are those with more than one
// serving person.
class CRyuugenEntry : public CMissionEntry {
public:
    CRyuugenEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* home);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
    const CForceList& GetTargets() const { return targets_; }

private:
    CForceList targets_;
};
