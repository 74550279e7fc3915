#pragma once
// The valid units of the table by where they stand, for the daily passes
// that ask, of every unit or building, which units stand near it while
// nothing moves. Without it each question scans the whole table; with it a
// question looks only at the units whose place can answer it, and hands
// them on in table order, so that the list a pass builds from them is the
// one the scan would have built.

#include <vector>

#include "game/world/records/geometry.h"

class CUnitData;
class CUnitList;

class CUnitProximity {
public:
    // Takes the places of the valid units as they stand now; it must not
    // outlive a move, an arrival or a removal.
    CUnitProximity();

    // The units whose reach centre (a garrison's: its building's centre)
    // lies in a cell of the window, in table order, into out.
    void SelectCentresIn(const CIntRect& window, CUnitList& out) const;
    // The units whose reach rectangle (a garrison's: its building's) shares
    // a cell with the window, in table order, into out.
    void SelectRectsMeeting(const CIntRect& window, CUnitList& out) const;

private:
    struct Place {
        CIntPoint centre;
        CIntRect rect;
        int number = 0;
        CUnitData* unit = nullptr;
    };
    void Hand(std::vector<const Place*>& found, CUnitList& out) const;

    std::vector<Place> byCentreX_;
    std::vector<Place> byLeft_;
    int widest_ = 0;
};
