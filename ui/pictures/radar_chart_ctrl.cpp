/*
 * Turns four ability values into a radar picture and hands it to the sprite; SetPerson only picks
 * the abilities and leaves the rest to SetValues.
 */
#include "ui/pictures/radar_chart_ctrl.h"

#include <memory>

#include "game/world/records/person_data.h"
#include "ui/pictures/radar_picture.h"

namespace {

constexpr int kLeadership = 0;
constexpr int kWar = 1;
constexpr int kIntelligence = 2;
constexpr int kPolitics = 3;

}  // namespace

int CRadarChartCtrl::SetValues(int left, int top, int bottom, int right, int kind) {
    // The setter takes bottom before right, the picture right before bottom.
    std::unique_ptr<CMemDIB> picture =
        BuildRadarPicture(StatToRadarLength(left, kind), StatToRadarLength(top, kind),
                          StatToRadarLength(right, kind), StatToRadarLength(bottom, kind), kind);
    // BuildRadarPicture answers an empty DIB on failure, not null, so the AddRef is valid;
    // release() keeps the unique_ptr from deleting the DIB the sprite is given.
    CMemDIB* dib = picture.release();
    dib->AddRef();
    return SetMemDIB(dib);
}

int CRadarChartCtrl::SetPerson(const CPersonData& person, int kind) {
    return SetValues(person.GetAbility(kWar), person.GetAbility(kLeadership),
                     person.GetAbility(kIntelligence), person.GetAbility(kPolitics), kind);
}
