#pragma once
// The entries of the city and building commands: patrol (0), commerce (1),
// cultivation (2), repair (3), conscription (4), training (5), buying food
// (6), selling food (7) and demolishing a building (8). Each decides whether
// the command can be given from the clicked city or building now, collects
// the officers who may carry it out, runs the command's order dialog and
// turns its result into the execution process.

#include <cstdint>

#include "commands/phase/command_entry.h"
#include "game/world/lists/person_list.h"

class CChiikiBuildingData;
class CCityData;
class CCommandPhase;
class CForceData;

// What the domestic entries share: the officers their availability test
// collects and their dialog offers, and the city or building they act on.
class CDomesticEntry : public CCommandEntry {
public:
    const CPersonList& GetOfficers() const { return officers_; }

protected:
    CDomesticEntry(CCommandPhase* phase, int32_t code, CForceData* actor,
                   CChiikiBuildingData* target)
        : CCommandEntry(phase, code, actor), target_(target) {}

    // The base test, then the target is a valid record (else 0 without a
    // reason), then the garrison test, which fills the officers.
    bool PassesCommonChecks();
    // Stores the refusal id and answers 0.
    int Refuse(int32_t messageId) {
        SetRefusalReason(messageId);
        return 0;
    }
    // Stores the ready id and answers 1.
    int Ready(int32_t messageId) {
        SetRefusalReason(messageId);
        return 1;
    }
    // The actor force's funds and food (it is valid once the base test passed).
    int ActorFunds() const;
    int ActorFood() const;

    CPersonList officers_;
    CChiikiBuildingData* target_;
};

// Codes 0, 1, 2, 4, 6 and 7 act on a city; the target is kept only when it
// is a valid record.
class CCityCommandEntry : public CDomesticEntry {
protected:
    CCityCommandEntry(CCommandPhase* phase, int32_t code, CForceData* actor, CCityData* city);
    CCityData* City() const;
};

class CJunsatsuEntry : public CCityCommandEntry {
public:
    CJunsatsuEntry(CCommandPhase* phase, CForceData* actor, CCityData* city);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

class CShougyouEntry : public CCityCommandEntry {
public:
    CShougyouEntry(CCommandPhase* phase, CForceData* actor, CCityData* city);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

class CKaikonEntry : public CCityCommandEntry {
public:
    CKaikonEntry(CCommandPhase* phase, CForceData* actor, CCityData* city);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

// Code 3 acts on a building (cities included).
class CKaishuuEntry : public CDomesticEntry {
public:
    CKaishuuEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* building);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

class CChouheiEntry : public CCityCommandEntry {
public:
    CChouheiEntry(CCommandPhase* phase, CForceData* actor, CCityData* city);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

// Code 5 acts on a building (cities included).
class CKunrenEntry : public CDomesticEntry {
public:
    CKunrenEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* building);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

class CKounyuuEntry : public CCityCommandEntry {
public:
    CKounyuuEntry(CCommandPhase* phase, CForceData* actor, CCityData* city);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

class CBaikyakuEntry : public CCityCommandEntry {
public:
    CBaikyakuEntry(CCommandPhase* phase, CForceData* actor, CCityData* city);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};

// Code 8 pulls a building down after a yes/no question; no dialog, and its
// officers list is never filled. The target is kept as given.
class CDemolishEntry : public CDomesticEntry {
public:
    CDemolishEntry(CCommandPhase* phase, CForceData* actor, CChiikiBuildingData* building);
    int IsAvailable() override;
    CProcess* MakeProcess() override;
};
