#pragma once
// CFrontEndMapService: the map as the toolkit asks it while no strategic map
// is shown. The front end's city and force lists still get their small map,
// in the front end's look; everything else answers as with no map. The
// strategic map installs its own service over this one while it is shown.

#include <memory>

#include "ui/pictures/main_map_view.h"

class CFrontEndMapService : public CNullMainMapView {
public:
    // The front end's look only: the main panel's look belongs to the map
    // screen, so without one there is none.
    std::unique_ptr<ISmallMapPanel> CreateSmallMap(bool frontEnd) override;
};
