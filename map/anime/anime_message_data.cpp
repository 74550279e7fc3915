/*
 * Stores and plays the two text records. Both copy their strings in Set, so the caller's text need
 * not outlive the call. A message record opens its window from Execute, while a map message builds
 * a live plate, hands it to the controller and returns. Both answer kAnimeDone.
 */
#include "map/anime/anime_message_data.h"

#include <algorithm>

#include "map/objects/map_display_table.h"
#include "map/objects/map_vo_controller.h"
#include "scenes/effects/live_message_vo.h"
#include "ui/dialogs/message_api.h"

namespace {

// The first place of a plate over a shown record: a unit's facing gives it,
// and a unit that faces no direction yet takes the first place.
int PlateRowOf(const CKeldMapData& record) {
    // Only units are held to facings 0..7; any other record goes on to the placement call whatever
    // its facing.
    const int facing = record.GetFacing();
    if (record.IsUnit() && (facing < 0 || facing > 7)) {
        return 0;
    }
    return InitialLiveMessagePlacement(&record);
}

}  // namespace

void CAnimeMessageData::Set(std::string_view text, std::string_view speakerName, int face,
                            int optionA, int optionB, int optionC, std::string_view forceName,
                            int picture) {
    text_.assign(text.substr(0, std::min(text.find('\0'), text.size())));
    CopyAnimeText(speakerName_, speakerName);
    CopyAnimeText(forceName_, forceName);
    face_ = face;
    optionA_ = optionA;
    optionB_ = optionB;
    optionC_ = optionC;
    picture_ = picture;
}

void CAnimeMessageData::Show() const {
    // With the mode off the windows open now instead of queueing the text
    // again.
    const int previous = SetMessageListMode(0);
    // The picture is tested first because face_ then holds the picture kind and says nothing about
    // a speaker.
    if (picture_ != -1) {
        ShowStillNarration(picture_, face_, text_, optionA_, optionB_);
    } else if (face_ < 0) {
        ShowNarration(text_, optionA_, optionB_);
    } else {
        ShowNamedMessage(std::string(GetSpeakerName()), face_, text_, optionA_, optionC_,
                         std::string(GetForceName()));
    }
    // The mode found on entry is put back, not a fixed one, so Show can run while the list mode is
    // on or off.
    SetMessageListMode(previous);
}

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
    // The span covers 9 of the field's 11 bytes, so at most 8 bytes of the name are kept; the last
    // two stay NUL from the initialiser.
    CopyAnimeText(std::span<char>(speakerName_.data(), kAnimeMapSpeakerNameLimit + 1), speakerName);
    plateOption_ = plateOption;
    mapPoint_ = mapPoint;
    anchor_ = anchor;
    delay_ = delay;
}

int CAnimeMapMessageData::Execute(MapDisplayTable*, MapVOController* controller) {
    if (controller == nullptr) {
        return kAnimeDone;
    }
    auto* message = new CMapLiveMessageVO(*controller);
    if (message == nullptr) {
        return kAnimeDone;
    }
    // The map point and the lower left place are the fallback; a shown anchor replaces both below.
    platform::Point point{mapPoint_.x, mapPoint_.y};
    // A plate over no object (or one not shown) takes the lower left place.
    int placement = InitialLiveMessagePlacement(nullptr);
    if (anchor_ >= 0 && anchor_ < kAnimeMapNumberCount) {
        CKeldMapData* record = MapDisplayTable::GetData(anchor_);
        if (record != nullptr && record->IsShown()) {
            message->Attach(record);
            point = record->GetScreenPoint();
            placement = PlateRowOf(*record);
        }
    }
    // SetUp answers 0 on failure. The plate is then still owned here and must be deleted; once
    // added to the controller it is not touched again.
    if (message->SetUp(face_, GetSpeakerName(), GetText(), point, placement, plateOption_,
                       delay_) == 0) {
        delete message;
        return kAnimeDone;
    }
    controller->AddVO(message, kTagLiveMessage);
    return kAnimeDone;
}
