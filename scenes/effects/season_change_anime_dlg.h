#pragma once
// CSeasonChangeAnimeDlg: the change of season over the main map. The wipe
// of the season-change slides runs; on its fifth slide the new season's
// emblem and name appear and, one frame later, the map behind switches to
// the season's palette; on the last slide the emblem shimmers through two
// tinted copies of itself. The map keeps animating under the dialog, and
// nothing the player does cuts it short.

#include <cstdint>

#include "scenes/effects/slide_show_dlg.h"

class CKeldText;
class CMemDIB;
class CSprite;
class IMainMapView;

struct SeasonStyle {
    std::int32_t emblemPicture;
    int outlineColor;
    // The tinted copy i is lit to base + i x step percent.
    int tintBase;
    int tintStep;
};

// The style of season 0 (spring) to 3 (winter); another season takes
// spring's.
const SeasonStyle& GetSeasonStyle(int season);

// A copy of the loaded 8-bit |pictureId| (one reference for the caller)
// whose palette entries 0 to 254, cut to five bits a channel, are scaled to
// |percent| and held at 255; entry 255 stays cut. Null when the picture is
// missing or not 8-bit, or when the copy cannot be made.
CMemDIB* MakeTintedPicture(std::int32_t pictureId, int percent);

class CSeasonChangeAnimeDlg : public CSlideShowDlg {
public:
    static constexpr int kSwitchSlide = 4;
    static constexpr int kShimmerSlide = 9;
    static constexpr int kShimmerSteps = 13;
    static constexpr int kTintedCopies = 3;

    // A season outside 0-3 plays as spring: its emblem, its name and its map
    // palette alike.
    CSeasonChangeAnimeDlg(IMainMapView& mapView, int season);

    // The slide show's opening, then the season's name, its emblem and the
    // tinted copies, all hidden.
    int CreateItems() override;
    void OnFrame() override;

    int GetSeason() const { return season_; }
    CVisualObject* GetEmblemObject() const { return emblemObject_; }
    CVisualObject* GetNameObject() const { return nameObject_; }
    CVisualObject* GetTintedObject(int i) const {
        return i >= 0 && i < kTintedCopies ? tintedObjects_[i] : nullptr;
    }

private:
    // Adds a hidden object showing |sprite| (the object takes the caller's
    // reference).
    CVisualObject* AddHidden(CSprite* sprite, int x, int y, int layer);
    // Shimmer step n: the emblem, or tinted copy 0 or 1 in its place.
    void ShowShimmerStep(int step);

    IMainMapView* mapView_;
    CVisualObject* emblemObject_ = nullptr;
    CVisualObject* nameObject_ = nullptr;
    CVisualObject* tintedObjects_[kTintedCopies] = {nullptr, nullptr, nullptr};
    int season_;
    SeasonStyle style_;
    int switchSteps_ = 0;
    int shimmerSteps_ = 0;
    int switched_ = 0;
};
