#pragma once
// The field works: a unit walks to a square and raises a structure there day
// by day, a camp, fort, arrow tower or fortress that takes a garrison, or
// one of the obstacles. The order codes are 40..50; the work type (the
// fixed-building type of the structure) is the code minus 34. The eleven
// classes differ only in their code; the structure's size and values come
// from its fixed-building record.

#include <cstdint>

#include "game/flow/execution/unit_order_process.h"

class CSquareData;

class CKousakuProcess : public CUnitOrderProcess {
public:
    // The unit's stored order gives the work square (null without a valid
    // field-work order).
    CKousakuProcess(CProcess* parent, int32_t kind, CUnitData* unit, int32_t mode);

    // The command is available, the unit and the work square are valid.
    int IsAvailable() override;
    // The unit leaves any site it occupies and takes the field-work order on
    // the work square.
    void Execute() override;
    // The build step: starts the work on a vacant site, or raises the
    // durability of the site under construction until it is complete.
    void OnFinish() override;
    // The unit is in the normal state, not engaged, and stands within one
    // square of the site's shape.
    int CanExecute() override;
    // Nothing while the site is under construction; else one approach step.
    void ExecuteDaily() override;

    CSquareData* GetWorkSquare() const { return workSquare_; }
    // The work type of the command kind.
    int GetWorkType() const;

private:
    void StartWork(CChiikiBuildingData* site, int progress);
    void ContinueWork(CChiikiBuildingData* site, int progress);
    void CompleteWork(CChiikiBuildingData* site);

    CSquareData* workSquare_ = nullptr;
};

// Durability a unit adds in one day: (max(1, leadership / 20) + 5) *
// (isqrt(soldiers) / 30).
int FieldWorkProgress(int leadership, int soldiers);

class CJinProcess : public CKousakuProcess {
public:
    CJinProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CKousakuProcess(parent, 40, unit, mode) {}
};

class CTorideProcess : public CKousakuProcess {
public:
    CTorideProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CKousakuProcess(parent, 41, unit, mode) {}
};

class CYaguraProcess : public CKousakuProcess {
public:
    CYaguraProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CKousakuProcess(parent, 42, unit, mode) {}
};

class CJousaiProcess : public CKousakuProcess {
public:
    CJousaiProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CKousakuProcess(parent, 43, unit, mode) {}
};

// The palisade, earth-sand and earthwork lines come in two forms each.
class CSakuProcess : public CKousakuProcess {
protected:
    using CKousakuProcess::CKousakuProcess;
};

class CSakuAProcess : public CSakuProcess {
public:
    CSakuAProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CSakuProcess(parent, 44, unit, mode) {}
};

class CSakuBProcess : public CSakuProcess {
public:
    CSakuBProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CSakuProcess(parent, 45, unit, mode) {}
};

class CDoshaProcess : public CKousakuProcess {
protected:
    using CKousakuProcess::CKousakuProcess;
};

class CDoshaAProcess : public CDoshaProcess {
public:
    CDoshaAProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CDoshaProcess(parent, 46, unit, mode) {}
};

class CDoshaBProcess : public CDoshaProcess {
public:
    CDoshaBProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CDoshaProcess(parent, 47, unit, mode) {}
};

class CDoruiProcess : public CKousakuProcess {
protected:
    using CKousakuProcess::CKousakuProcess;
};

class CDoruiAProcess : public CDoruiProcess {
public:
    CDoruiAProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CDoruiProcess(parent, 48, unit, mode) {}
};

class CDoruiBProcess : public CDoruiProcess {
public:
    CDoruiBProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CDoruiProcess(parent, 49, unit, mode) {}
};

class CSekiheiProcess : public CKousakuProcess {
public:
    CSekiheiProcess(CProcess* parent, CUnitData* unit, int32_t mode)
        : CKousakuProcess(parent, 50, unit, mode) {}
};
