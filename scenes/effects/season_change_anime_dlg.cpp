/*
 * Plays the season-change slides and fits extra frames for the emblem, the name and the map's
 * palette between them. CreateItems makes the objects hidden, and OnFrame later only changes their
 * draw flags, so CreateItems has to run first. OnFrame either handles a frame itself, which holds
 * the current slide, or passes it to CSlideShowDlg. The counters switchSteps_ and shimmerSteps_
 * and the flag switched_ keep the extra work from being repeated.
 */
#include "scenes/effects/season_change_anime_dlg.h"

#include <algorithm>
#include <iterator>

#include "framework/draw_flags.h"
#include "framework/picture_bank.h"
#include "framework/visual_object.h"
#include "game/world/records/game_state.h"
#include "ui/pictures/main_map_view.h"
#include "ui/text/keld_text.h"

namespace {

constexpr SeasonStyle kSeasonStyles[] = {
    {6039, 24, 116, 16},
    {6040, 20, 112, 12},
    {6041, 10, 116, 16},
    {6042, 0, 110, 10},
};

constexpr int kEmblemX = 26;
constexpr int kEmblemY = 31;
constexpr int kEmblemLayer = 0;
constexpr int kNameX = 32;
constexpr int kNameY = 38;
constexpr int kNameLayer = 4;
constexpr int kNameBox = 16;
constexpr int kSeasonNameFont = 1;

// The shimmer's four-step cycle: which picture stands in the emblem's place
// (-1 the emblem, else the tinted copy) and for how long.
struct ShimmerStep {
    int copy;
    std::uint32_t durationMs;
};
constexpr ShimmerStep kShimmerCycle[] = {{-1, 180}, {0, 120}, {1, 100}, {0, 120}};

// The mask drops the low three bits before scaling: 200 at 116 percent gives 232, while 248 would
// give 287 and is held at 255.
std::uint8_t Tint(std::uint8_t channel, int percent) {
    return static_cast<std::uint8_t>(std::min(255, (channel & 0xF8) * percent / 100));
}

// Season 0 (spring) to 3 (winter) as it stands; any other value is spring.
int SeasonOrSpring(int season) {
    // Every use of a season goes through this check, so the table index is always in range.
    return season >= 0 && season < static_cast<int>(std::size(kSeasonStyles)) ? season : 0;
}

}  // namespace

const SeasonStyle& GetSeasonStyle(int season) {
    return kSeasonStyles[SeasonOrSpring(season)];
}

CMemDIB* MakeTintedPicture(std::int32_t pictureId, int percent) {
    PixelBuffer* picture = GetImageBuffer(pictureId);
    if (picture == nullptr || picture->Depth() != 8) {
        return nullptr;
    }
    auto* dib = new CMemDIB;
    dib->AddRef();
    // The copy's palette comes cut to five bits a channel.
    if (GetImageDIB(pictureId, *dib, 0, 0, 0, 0) == nullptr) {
        // Gives back the only reference, which frees the copy.
        dib->Release();
        return nullptr;
    }
    RgbQuad* colors = dib->GetHeader()->colors;
    for (int i = 0; i < 255; ++i) {
        colors[i].red = Tint(colors[i].red, percent);
        colors[i].green = Tint(colors[i].green, percent);
        colors[i].blue = Tint(colors[i].blue, percent);
    }
    return dib;
}

// style_ is initialised from season_, so season_ must stay declared before it in the class.
CSeasonChangeAnimeDlg::CSeasonChangeAnimeDlg(IMainMapView& mapView, int season)
    : CSlideShowDlg(GetSeasonChangeSlides()),
      mapView_(&mapView),
      season_(SeasonOrSpring(season)),
      style_(GetSeasonStyle(season_)) {
    SetSkipAllowed(false);
}

CVisualObject* CSeasonChangeAnimeDlg::AddHidden(CSprite* sprite, int x, int y, int layer) {
    auto* object = new CVisualObject;
    object->SetSprite(sprite);
    object->x_ = x;
    object->y_ = y;
    object->layer_ = layer;
    object->SetDrawFlags(kDrawHidden);
    GetVisualObjectList()->Add(object);
    return object;
}

int CSeasonChangeAnimeDlg::CreateItems() {
    CSlideShowDlg::CreateItems();
    auto* name = new CKeldText;
    name->AddRef();
    name->LayoutText(GetGameState().SeasonName(season_), kNameBox, kNameBox, -1, kSeasonNameFont,
                     CKeldText::kCentre);
    name->SetOutlineColor(style_.outlineColor);
    nameObject_ = AddHidden(name, kNameX, kNameY, kNameLayer);

    auto* emblem = new CSprite;
    emblem->AddRef();
    emblem->SetImage(style_.emblemPicture);
    emblemObject_ = AddHidden(emblem, kEmblemX, kEmblemY, kEmblemLayer);

    for (int i = 0; i < kTintedCopies; ++i) {
        auto* copy = new CSprite;
        copy->AddRef();
        // Without a tinted picture the sprite stays empty but its object is still added, so
        // ShowShimmerStep can use each pointer without a test. For season 0 the copies are lit to
        // 116, 132 and 148 percent.
        if (CMemDIB* tinted =
                MakeTintedPicture(style_.emblemPicture, style_.tintBase + i * style_.tintStep)) {
            copy->SetMemDIB(tinted);
        }
        tintedObjects_[i] = AddHidden(copy, kEmblemX, kEmblemY, kEmblemLayer);
    }
    return 1;
}

// The 13 steps make three whole cycles of 520 ms and one more first step, so the shimmer ends on
// the emblem after 1740 ms in all. The emblem and the copies share one place, so exactly one of
// them is shown at a time.
void CSeasonChangeAnimeDlg::ShowShimmerStep(int step) {
    const ShimmerStep& s = kShimmerCycle[step % std::size(kShimmerCycle)];
    emblemObject_->SetDrawFlags(s.copy == -1 ? 0u : std::uint32_t{kDrawHidden});
    for (int i = 0; i < kTintedCopies; ++i) {
        tintedObjects_[i]->SetDrawFlags(i == s.copy ? 0u : std::uint32_t{kDrawHidden});
    }
    nameObject_->SetDrawFlags(0);
    SetFramePeriod(s.durationMs);
}

// On slide 4 the first frame only shows the emblem and the name; the next one switches the map and
// lets the slides go on. On slide 9 the shimmer takes 13 frames, each with its own period, before
// the base class gets control again.
void CSeasonChangeAnimeDlg::OnFrame() {
    const int index = GetSlideIndex();
    if (index == kSwitchSlide && switchSteps_ == 0) {
        ++switchSteps_;
        mapView_->RefreshDateDisplay();
        BeginUpdate();
        emblemObject_->SetDrawFlags(0);
        nameObject_->SetDrawFlags(0);
        EndUpdate();
        // The shortest period brings the palette switch almost at once after the emblem appears.
        SetFramePeriod(1);
    } else if (index == kShimmerSlide && shimmerSteps_ < kShimmerSteps) {
        BeginUpdate();
        ShowShimmerStep(shimmerSteps_++);
        EndUpdate();
    } else {
        // Testing for this slide or a later one, together with switched_, makes the switch happen
        // once even if the slide has already moved on.
        if (index >= kSwitchSlide && switched_ == 0) {
            mapView_->LoadSeasonPalette(season_);
            mapView_->RedrawMap();
            switched_ = 1;
        }
        CSlideShowDlg::OnFrame();
    }
    // Runs after each branch, so the map keeps animating while a slide is held.
    mapView_->FrameTick();
}
