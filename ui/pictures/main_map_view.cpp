/*
 * Gives every caller the same fallback view, built on first use.
 */
#include "ui/pictures/main_map_view.h"

template <>
IMainMapView& platform::Service<IMainMapView>::Null() {
    static CNullMainMapView none;
    return none;
}
