/*
 * Gives front-end callers a new small map panel they own; others get null.
 */
#include "app/front/front_end_map_service.h"

#include "map/objects/small_map_panel.h"

std::unique_ptr<ISmallMapPanel> CFrontEndMapService::CreateSmallMap(bool frontEnd) {
    if (!frontEnd) {
        return nullptr;
    }
    return std::make_unique<CSmallMapPanel>(true);
}
