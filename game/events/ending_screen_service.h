#pragma once
// What the epilogue dialog of the ending draws on: bank pictures placed,
// moved, faded and cleared, three scrolling layers, the three text lines of
// its page, its sounds and music, the texts formatted for paging, the
// officers' list dialog and the player's clicks. The dialog of the UI
// toolkit puts this surface on its own window; tests record it.
//
// With none installed nothing is drawn or heard, every text is empty, every
// list dialog takes its first row, every page is clicked on at once and the
// program never quits, so that the epilogue runs through headless.

#include <array>
#include <string>
#include <vector>

#include "game/world/records/world_messages.h"
#include "platform/service.h"

class CKeldDataList;
class CPersonData;

class IEndingScreen {
public:
    virtual ~IEndingScreen() = default;

    // --- Pictures ------------------------------------------------------------
    // Places bank picture `picture` at (x, y); a picture already on show
    // moves there (each picture is on show at most once). An outcome picture
    // carries the mark that ClearOutcomePictures removes.
    virtual void PlacePicture(int picture, int x, int y, bool outcome) = 0;
    // An event still placed like an outcome picture.
    virtual void PlaceEventStill(int still, int x, int y) = 0;
    virtual void MovePicture(int picture, int x, int y) = 0;
    // The picture's blend word (the fade value times 256, plus 2).
    virtual void SetBlend(int picture, int blendWord) = 0;
    // Removes the outcome pictures / every picture and layer.
    virtual void ClearOutcomePictures() = 0;
    virtual void ClearPictures() = 0;
    // Scrolling layer 0..2: its picture, and the picture's second copy at
    // `secondX` on the same row; MoveLayer moves both.
    virtual void PlaceLayer(int layer, int picture, int x, int y, int secondX) = 0;
    virtual void MoveLayer(int layer, int x, int secondX) = 0;
    virtual void ClearLayers() = 0;
    // Changes between these appear at once on screen.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    // --- Text, sound, music ---------------------------------------------------
    virtual void SetTextLines(const std::array<std::string, 3>& lines) = 0;
    virtual void PlaySound(int sound) = 0;
    virtual void StopMusic(int fade) = 0;
    virtual void PlayMusic(int track) = 0;
    // The message formatted (code page 950) for the dialog's own pages.
    virtual std::string FormatText(const WorldMessage& text) = 0;

    // --- The player ---------------------------------------------------------------
    // The person list dialog, single choice, over the list with the caption
    // message and the person parameters as columns; false when cancelled.
    virtual bool PickOfficer(CPersonData*& result, const CKeldDataList& list, int caption,
                             const std::vector<int>& columns) = 0;
    // Whether the left button was released on the dialog since the last ask.
    virtual bool TakeClick() = 0;
    // Whether the program is quitting, a quit that came while a dialog ran
    // included: the epilogue then ends, whatever it waits for.
    virtual bool IsProgramQuitting() = 0;
};

template <>
IEndingScreen& platform::Service<IEndingScreen>::Null();
