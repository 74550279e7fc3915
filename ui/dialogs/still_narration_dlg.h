#pragma once
// CStillNarrationDlg: a picture in a frame (a large face of either face
// set, an event still or an item's still), with a narration window below
// it; the two together are centred on the screen. The narration opens on
// the first frame tick and the picture goes with it: the window ends (2)
// as soon as its narration has.

#include <memory>
#include <string>
#include <string_view>

#include "framework/sprite.h"
#include "ui/dialogs/keld_dlg.h"

class CStillNarrationDlg : public CKeldDlg {
public:
    // Picture kinds: large faces of set 0 and 1, event stills 0..26, item
    // stills 0..99 (another number shows item still 0).
    enum PictureKind { kFaceA = 0, kFaceB = 1, kEventStill = 2, kItemStill = 3 };
    static constexpr int kFramePeriodMs = 16;
    // The frame's border round the picture.
    static constexpr int kBorder = 32;

    CStillNarrationDlg(int picture, int kind, std::string_view text, int sound, int music);
    ~CStillNarrationDlg() override;

    int CreateItems() override;
    void OnFrame() override;

    // The picture's height + 64 once it is shown, else 0.
    int GetPictureHeight() const { return pictureHeight_; }
    const CDIB* GetPicture() const { return picture_.get(); }
    const CSprite* GetFrameSprite() const { return frame_.get(); }

private:
    void ShowPicture();

    int pictureNumber_ = 0;
    int kind_ = 0;
    std::string text_;
    int sound_ = -1;
    int music_ = 0;
    int pictureHeight_ = 0;
    std::unique_ptr<CSprite> frame_;
    std::unique_ptr<CDIB> picture_;
};

// The frame round a picture: a W x H 8-bit bitmap of the frame pieces
// (edges tiled from their middle, an odd number of tiles across), with the
// palette of the last corner; null for a size below 1.
std::unique_ptr<CSprite> CreateStillFrame(int width, int height);
