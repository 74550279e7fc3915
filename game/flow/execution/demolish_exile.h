#pragma once
// Commands that remove something: the city command demolish pulls down a
// field structure and sends its soldiers back to the city's people; the
// personnel command exile drives officers or captives away.

#include <cstdint>

#include "game/flow/execution/city_commands.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/lists/person_list.h"

class CChiikiBuildingData;

// Command codes of the two commands.
inline constexpr int kDemolishCode = 8;
inline constexpr int kExileCode = 19;

// Code 8: a field work (building class 3 to 10) that is neither confused
// nor engaged is pulled down. Its officers go free, its soldiers return to
// the conscriptable people of its city and its captives are resolved
// without a victor.
class CDemolishProcess : public CDispatchCommandProcess {
public:
    CDemolishProcess(CProcess* parent, CPersonData* person, CChiikiBuildingData* structure)
        : CDispatchCommandProcess(parent, kDemolishCode, person), structure_(structure) {}

    int IsAvailable() override;
    void OnFinish() override;

    CChiikiBuildingData* GetStructure() const { return structure_; }

private:
    CChiikiBuildingData* structure_;
};

// Code 19: the persons of the list, none of them a ruler, leave: a captive
// goes home to his force (or free when it has ended), a serving person
// becomes free and his former force checks whether it has died out.
class CTsuihouProcess : public CPersonnelCommandProcess {
public:
    CTsuihouProcess(CProcess* parent, CPersonData* person, const CKeldDataList& persons);

    int IsAvailable() override;
    void OnFinish() override;

    const CPersonList& GetPersons() const { return persons_; }

private:
    // The announcements of a player's exile, and those to the players whose
    // captives are sent home.
    void Announce(const CPersonList& serving, CPersonList& captives);

    CPersonList persons_;
};
