#include "map/anime_notify_data.h"

int CAnimeNotifyData::Execute(MapDisplayTable*, MapVOController*) {
    switch (code_) {
        case kNotifyStep:
            return kAnimeHold;
        case kNotifyPause:
            return kAnimePause;
        default:
            return kAnimeDone;
    }
}

bool IsDateShown(int value) {
    return (value & 0xFF) % 10 != 1;
}
