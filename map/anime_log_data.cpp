/*
 * Holds one log line's text, level, square and colour; playing the record does nothing more and
 * finishes at once.
 */
#include "map/anime_log_data.h"

void CAnimeLogData::Set(std::string_view text, int level, CIntPoint square, int forceColour) {
    CopyAnimeText(text_, text);
    level_ = level;
    square_ = square;
    forceColour_ = forceColour;
}

int CAnimeLogData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}

std::string ConvertLogText(std::string_view) {
    return {};
}
