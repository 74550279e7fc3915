#pragma once
// The narration windows as the message API opens them when a text is shown
// at once (outside the main map's message-list mode), each run modally
// until the player has read the text; and the pictures the event screen's
// still narrations show. Sound ids 0..164 play, music 0..26 plays while the
// window is open (27: the music goes on as it is).

#include <string_view>

class CItemData;
class CPersonData;

// A narration window with the text and the voice.
void RunNarration(std::string_view text, int sound, int music);
// The person speaking; with |forceFlag| the label of the person's force.
void RunPersonMessage(std::string_view text, const CPersonData* person, int sound, int position,
                      int forceFlag);
// A speaker given by name and face; a null or empty force name: no label.
void RunNamedMessage(const char* name, int face, std::string_view text, int sound, int position,
                     const char* forceName);
// A picture of the kind (CStillNarrationDlg::PictureKind) with its
// narration below it.
void RunStillNarration(int picture, int kind, std::string_view text, int sound, int music);

// What a still narration shows: a picture number of a picture kind; kind -1
// shows no picture.
struct NarrationStill {
    int picture = -1;
    int kind = -1;
};
// The person's large face of the first face set; none for no person.
NarrationStill PersonFaceStill(const CPersonData* person);
// The item's still (its picture number); none for no item.
NarrationStill ItemStill(const CItemData* item);
