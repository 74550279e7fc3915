#pragma once
// Soldiers sent or walked into a building: the city command transport,
// which forms a transport unit out of a garrison, and the two unit orders
// transport and retreat, which walk a unit on the map into its destination
// and let it enter there.

#include <cstdint>
#include <memory>

#include "game/flow/execution/city_commands.h"
#include "game/flow/execution/unit_order_process.h"

class CChiikiBuildingData;
class COrderBase;

// Command code of the city command transport.
inline constexpr int kTransportCode = 11;

// Code 11: the order's officers lead the order's soldiers out of the home
// of the first of them by precedence, as a transport unit on its way to the
// order's target building. A unit record must be free: without one nothing
// leaves the garrison and no officer is touched.
class CYusouProcess : public CDispatchCommandProcess {
public:
    CYusouProcess(CProcess* parent, CPersonData* person, const CUnitDispatchOrder& order)
        : CDispatchCommandProcess(parent, kTransportCode, person), order_(order) {}

    int IsAvailable() override;
    void OnFinish() override;

    const CUnitDispatchOrder& GetOrder() const { return order_; }

private:
    CUnitDispatchOrder order_;
};

// The unit orders that walk a unit to a destination building, day by day,
// until it stands on it and enters it.
class CDestinationOrderProcess : public CUnitOrderProcess {
public:
    // Issue mode on the destination.
    CDestinationOrderProcess(CProcess* parent, int32_t kind, CUnitData* unit,
                             CChiikiBuildingData* destination);
    // The unit's stored order (as it applies: a routed or deceived unit
    // retreats home) in the given mode.
    CDestinationOrderProcess(CProcess* parent, int32_t kind, CUnitData* unit, int32_t mode);

    // The unit-order test and an existing destination.
    int IsAvailable() override;
    // The unit leaves any site, takes the order and its settings; a player's
    // unit leader says so. The unit has acted.
    void Execute() override;
    // The building standing over the unit's square is the destination.
    int CanExecute() override;
    // The unit leaves the map and enters that building.
    void OnFinish() override;

    CChiikiBuildingData* GetDestination() const { return destination_; }

protected:
    // The order of the process's class, aimed at the destination.
    virtual std::unique_ptr<COrderBase> MakeOrder(const CChiikiBuildingData* destination) const = 0;
    // The unit's settings the order writes when it is issued.
    virtual void ApplySettings(CUnitData& unit) const = 0;
    // The speech of a player's unit for a new destination.
    virtual uint32_t NewDestinationSpeech() const = 0;

private:
    CChiikiBuildingData* destination_ = nullptr;
};

// Code 51: a unit carries soldiers to a building.
class CUnitTransportProcess : public CDestinationOrderProcess {
public:
    CUnitTransportProcess(CProcess* parent, CUnitData* unit, CChiikiBuildingData* destination,
                          int allowRetreat);
    CUnitTransportProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    // One approach step on the transport order.
    void ExecuteDaily() override;

protected:
    std::unique_ptr<COrderBase> MakeOrder(const CChiikiBuildingData* destination) const override;
    void ApplySettings(CUnitData& unit) const override;
    uint32_t NewDestinationSpeech() const override;

private:
    int allowRetreat_ = 0;
};

// Code 52: a unit falls back into a building; a routed or deceived unit
// walks home on it whatever it was ordered.
class CRetreatProcess : public CDestinationOrderProcess {
public:
    CRetreatProcess(CProcess* parent, CUnitData* unit, CChiikiBuildingData* destination,
                    int engageEnemies, int allowRetreat, int allowPursuit, int attackWhenAttacked);
    CRetreatProcess(CProcess* parent, CUnitData* unit, int32_t mode);

    // One approach step on the retreat order.
    void ExecuteDaily() override;

protected:
    std::unique_ptr<COrderBase> MakeOrder(const CChiikiBuildingData* destination) const override;
    void ApplySettings(CUnitData& unit) const override;
    uint32_t NewDestinationSpeech() const override;

private:
    int engageEnemies_ = 0;
    int allowRetreat_ = 0;
    int allowPursuit_ = 0;
    int attackWhenAttacked_ = 0;
};
