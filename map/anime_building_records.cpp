/*
 * Both building records show nothing when played and answer kAnimeDone at once.
 */
#include "map/anime_building_records.h"

int CAnimeBuildingData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}

int CAnimeHideBuildingData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}
