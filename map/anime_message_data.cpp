/*
 * Fills the message records from the caller's values and ends their playing at once. Facings are
 * also turned into colour rows here.
 */
#include "map/anime_message_data.h"

void CAnimeMessageData::Set(std::string_view text, std::string_view speakerName, int face,
                            int optionA, int optionB, int optionC, std::string_view forceName,
                            int picture) {
    // Cuts the text at its first NUL. Without one, find gives npos and the minimum falls back to
    // the full length.
    text_.assign(text.substr(0, std::min(text.find('\0'), text.size())));
    CopyAnimeText(speakerName_, speakerName);
    CopyAnimeText(forceName_, forceName);
    face_ = face;
    optionA_ = optionA;
    optionB_ = optionB;
    optionC_ = optionC;
    picture_ = picture;
}

void CAnimeMessageData::Show() const {}

int CAnimeMessageData::Execute(MapDisplayTable*, MapVOController*) {
    Show();
    return kAnimeDone;
}

void CAnimeMapMessageData::Set(int speakerValue, int face, int extraValue, std::string_view text,
                               std::string_view speakerName, int plateOption, CIntPoint mapPoint,
                               int anchor, int delay) {
    speakerValue_ = speakerValue;
    face_ = face;
    extraValue_ = extraValue;
    CopyAnimeText(text_, text);
    // Only the first kAnimeMapSpeakerNameLimit + 1 characters of the buffer are offered to the
    // copy.
    CopyAnimeText(std::span<char>(speakerName_.data(), kAnimeMapSpeakerNameLimit + 1), speakerName);
    plateOption_ = plateOption;
    mapPoint_ = mapPoint;
    anchor_ = anchor;
    delay_ = delay;
}

int CAnimeMapMessageData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}

// Neighbouring facings share a row, so 4 and 5 both give 2; a facing outside 0..7 gets row 0.
int FacingColourRow(int facing) {
    return facing >= 0 && facing <= 7 ? facing / 2 : 0;
}
