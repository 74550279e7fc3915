#pragma once
// The epilogue's screen over the ending view: the pictures, layers and text
// lines are the view's scene, sounds and music go to the media manager, the
// officers are picked in the toolkit's person list, and the clicks are the
// view's. The epilogue's loop only sleeps between its frames, so the screen
// keeps the window alive: every change is presented and the messages are
// pumped as it is made, or, inside an update bracket, at the bracket's end;
// each ask for a click pumps them too.
//
// While the first pane is not the ending view (or no application runs) the
// screen acts as none were installed: nothing is drawn, every page counts
// as clicked. Once the program is quitting it goes on the same way, and it
// tells the epilogue so, which then ends: the run loop sees the quit.

#include "game/events/ending_screen_service.h"

class CEndingView;

class CEndingScreen : public IEndingScreen {
public:
    // The sound channel of the pages' sounds.
    static constexpr int kSoundChannel = 0;

    void PlacePicture(int picture, int x, int y, bool outcome) override;
    void PlaceEventStill(int still, int x, int y) override;
    void MovePicture(int picture, int x, int y) override;
    void SetBlend(int picture, int blendWord) override;
    void ClearOutcomePictures() override;
    void ClearPictures() override;
    void PlaceLayer(int layer, int picture, int x, int y, int secondX) override;
    void MoveLayer(int layer, int x, int secondX) override;
    void ClearLayers() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void SetTextLines(const std::array<std::string, 3>& lines) override;
    void PlaySound(int sound) override;
    void StopMusic(int fade) override;
    void PlayMusic(int track) override;
    std::string FormatText(const WorldMessage& text) override;
    // The toolkit's person list, one row to pick, opened on the post's
    // columns. Where no list dialog can run at all, or the program is
    // quitting, the first row is taken, so that the epilogue goes on: it
    // asks again after every cancel.
    bool PickOfficer(CPersonData*& result, const CKeldDataList& list, int caption,
                     const std::vector<int>& columns) override;
    bool TakeClick() override;
    // The messages are pumped first, so that a quit a dialog left in the
    // queue is seen.
    bool IsProgramQuitting() override;

    bool IsQuitting() const { return quitting_; }

private:
    // The first pane's ending view, or null.
    CEndingView* View() const;
    // One change to the view, presented and followed by a pump unless a
    // bracket is open.
    template <typename ChangeFn>
    void Change(ChangeFn change);
    // One pass over the message queue; a quit goes back for the run loop.
    void Pump();

    int depth_ = 0;
    bool quitting_ = false;
};
