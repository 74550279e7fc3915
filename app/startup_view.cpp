/*
 * Draws the animated background behind the start dialogs and moves its figures about as the
 * dialogs ask. Picture slots are registered with their palettes and the archives loaded; Redraw
 * then fills the motion list with stills, two animated strips, one extra figure and nine small
 * figures that start hidden. SetFigureMode and SetExtraFigure afterwards only move these objects
 * or change their layers. The view keeps plain pointers to objects in the list, so whatever
 * empties the list must also call ForgetObjects.
 */
#include "app/startup_view.h"

#include <vector>

#include "app/front_end_looks.h"
#include "app/keld_doc.h"
#include "app/shell_background.h"
#include "framework/phased_sprite.h"
#include "ui/motion_vo.h"
#include "ui/picture_archives.h"

namespace {

constexpr std::int32_t kFacePalette = 298;

// The archives' first slots and the first palette of each.
struct ArchiveSlots {
    std::int32_t firstSlot;
    std::int32_t palette;
};
// Must stay sorted by first slot, because StartupViewPalette takes the last entry that does not
// lie beyond the slot.
constexpr ArchiveSlots kArchiveSlots[] = {{3500, kFacePalette},  // registration faces
                                          {3600, 0},             // "G_Start.qv"
                                          {3652, 50},            // "G_LocalS.qv"
                                          {3653, 51},            // "G_Start2.qv"
                                          {3865, 136}};          // "G_BGGAL.qv"

struct Still {
    std::int32_t picture;
    int x;
    int y;
    int layer;
};
constexpr Still kBackgroundParts[] = {{3618, 504, 472, 0}, {3619, 0, 376, 0}};
constexpr Still kBands[] = {{3652, 0, 0, 3}, {3620, 0, 640, 3}};

struct StartupViewStrip {
    std::int32_t firstPicture;
    int count;
    int x;
    int y;
};
// The first strip uses pictures 3600 to 3609 and the second 3610 to 3617. No count may exceed 10,
// the size of the image array in Redraw.
constexpr StartupViewStrip kStartupViewStrips[] = {{3600, 10, 0, 56}, {3610, 8, 352, 556}};
constexpr std::uint32_t kStripFlags = 0x10000;
constexpr std::uint32_t kFigureFlags = 0x20000;
constexpr int kAnimationMs = 200;

// Figures may share a picture, as 0 and 1 do; each still gets its own sprite and motion object.
// The column counts below are matched to this list by index.
constexpr std::int32_t kFigurePictures[CStartupView::kFigureCount] = {3641, 3641, 3640, 3640, 3642,
                                                                      3642, 3643, 3644, 3644};
constexpr int kFigureColumns[CStartupView::kFigureCount] = {6, 6, 6, 6, 4, 4, 8, 8, 8};

// A figure the mode hides.
constexpr Place kOffScreen = {-1, -1};
// Indexed by mode, then by figure. A new mode needs a place or kOffScreen for each of the nine
// figures: entries left out would become 0, 0 and show the figure in the corner.
constexpr Place kFigurePlaces[CStartupView::kFigureModeCount][CStartupView::kFigureCount] = {
    {{864, 372},
     kOffScreen,
     {712, 300},
     kOffScreen,
     {608, 368},
     {604, 200},
     {524, 308},
     {724, 132},
     {720, 312}},
    {{668, 304},
     kOffScreen,
     {740, 280},
     kOffScreen,
     {808, 232},
     {608, 184},
     {732, 268},
     {548, 296},
     kOffScreen},
    {{652, 280},
     kOffScreen,
     {584, 228},
     kOffScreen,
     {564, 340},
     {712, 272},
     {672, 108},
     {536, 104},
     kOffScreen},
    {{756, 296},
     kOffScreen,
     {696, 440},
     kOffScreen,
     {696, 344},
     kOffScreen,
     {648, 99},
     {608, 224},
     kOffScreen},
    {{836, 308},
     {756, 484},
     {620, 232},
     {824, 212},
     {732, 184},
     kOffScreen,
     {628, 348},
     {668, 96},
     kOffScreen},
    {{756, 228},
     kOffScreen,
     {692, 152},
     kOffScreen,
     {596, 208},
     {752, 264},
     {552, 140},
     {632, 320},
     kOffScreen},
    {{896, 448},
     {828, 496},
     {740, 460},
     kOffScreen,
     {656, 256},
     {616, 396},
     {552, 308},
     {696, 100},
     kOffScreen},
    {{612, 304},
     kOffScreen,
     {888, 340},
     {736, 428},
     {828, 156},
     {656, 280},
     {520, 232},
     {656, 196},
     kOffScreen},
    {{680, 340},
     {820, 392},
     {508, 396},
     kOffScreen,
     {684, 128},
     kOffScreen,
     {824, 292},
     {560, 256},
     {792, 192}},
};

}  // namespace

// Each archive whose first slot has been reached overrides the one before. Slot 3652 passes 3500,
// 3600 and 3652 and ends with palette 50, while 3700 also passes 3653 and gets 51. A slot below
// 3500 keeps the face palette.
std::int32_t StartupViewPalette(std::int32_t slot) {
    std::int32_t palette = kFacePalette;
    for (const ArchiveSlots& archive : kArchiveSlots) {
        if (slot >= archive.firstSlot) {
            palette = archive.palette;
        }
    }
    return palette;
}

bool CStartupView::RegisterPictures() {
    std::vector<PictureRegistration> records;
    // Both end slots are included, hence the extra one.
    records.reserve(kLastSlot - kFirstSlot + 1);
    for (std::int32_t slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        records.push_back({slot, StartupViewPalette(slot)});
    }
    return RegisterPictureSlots(records, false);
}

bool CStartupView::LoadPictures() {
    // Both are tried: a missing one shows empty pictures of its own only.
    const bool start = LoadPackArchive("G_Start.qv", 0, 3600);
    const bool local = LoadPackArchive("G_LocalS.qv", 50, 3652);
    return start && local;
}

// Clears the pointers without deleting anything. It belongs with every emptying of the list, as
// the pointers would otherwise refer to objects that have been removed.
void CStartupView::ForgetObjects() {
    figures_.fill(nullptr);
    extraFigure_ = nullptr;
}

int CStartupView::Redraw() {
    // Starting from an empty list makes the method repeatable: a second call rebuilds the scene
    // and does not add a second copy of it.
    CMotionVOList* list = GetMotionList();
    list->RemoveAll(true);
    ForgetObjects();
    for (const Still& part : kBackgroundParts) {
        AddPicture(part.picture, part.x, part.y, part.layer, 0);
    }
    for (const StartupViewStrip& strip : kStartupViewStrips) {
        std::int32_t images[10];
        for (int i = 0; i < strip.count; ++i) {
            images[i] = strip.firstPicture + i;
        }
        auto* sprite = new CPhasedSprite2;
        // This reference is held until InitSprite passes it to the motion object. If there is no
        // object to take it, it has to be released here.
        sprite->AddRef();
        // A strip whose pictures are missing shows nothing.
        static_cast<void>(SetPhasedSpriteImages(sprite, images, strip.count));
        auto* object = new CMotionVO(0, -1);
        if (object == nullptr) {
            // The motion objects' pool is spent: the strip is left out.
            sprite->Release();
            continue;
        }
        // The object takes over the reference.
        object->InitSprite(sprite, strip.count, 1, strip.x, strip.y);
        object->layer_ = kStripLayer;
        object->userFlags_ = kStripFlags;
        object->SetInterval(kAnimationMs);
        list->Add(object);
    }
    // Created on the hidden layer; SetExtraFigure brings it into view.
    extraFigure_ = AddPicture(kExtraFigurePicture, 448, 48, kHiddenLayer, 0);
    for (const Still& band : kBands) {
        AddPicture(band.picture, band.x, band.y, band.layer, 0);
    }
    for (int i = 0; i < kFigureCount; ++i) {
        auto* sprite = new CPhasedSprite;
        sprite->AddRef();
        static_cast<void>(InitPhasedSprite(sprite, kFigurePictures[i], 1, kFigureColumns[i], 0, 0));
        auto* figure = new CMotionVO(0, -1);
        if (figure == nullptr) {
            sprite->Release();
            continue;
        }
        figure->InitSprite(sprite, kFigureColumns[i], 1, 0, 0);
        // Figures start hidden at 0, 0 and wait for SetFigureMode to place them.
        figure->layer_ = kHiddenLayer;
        figure->userFlags_ = kFigureFlags;
        figure->SetInterval(kAnimationMs);
        list->Add(figure);
        // Stored only after the object was made and added. A figure left out keeps its null entry,
        // which SetFigureMode skips.
        figures_[static_cast<std::size_t>(i)] = figure;
    }
    return 1;
}

// The list is emptied for any flag, but only activation with 1 brings a background back.
void CStartupView::OnActivate(int flag) {
    GetMotionList()->RemoveAll(true);
    ForgetObjects();
    if (flag == 1) {
        ShowShellBackground(*this);
    }
}

void CStartupView::SetFigureMode(int mode) {
    const bool known = mode >= 0 && mode < kFigureModeCount;
    BeginUpdate();
    for (int i = 0; i < kFigureCount; ++i) {
        CMotionVO* figure = figures_[static_cast<std::size_t>(i)];
        if (figure == nullptr) {
            continue;
        }
        // The table is read only for a known mode. Any other number, -1 for example, hides every
        // figure.
        const Place place = known ? kFigurePlaces[mode][i] : kOffScreen;
        if (place.x < 0) {
            if (figure->layer_ != kHiddenLayer) {
                figure->SetLayer(kHiddenLayer);
            }
            continue;
        }
        // Moved before it is raised, so a hidden figure does not appear at its former place. In
        // mode 1, figure 0 goes to 668, 304.
        figure->SetPosition(place.x, place.y);
        if (figure->layer_ != kFigureLayer) {
            figure->SetLayer(kFigureLayer);
        }
    }
    EndUpdate();
}

void CStartupView::SetExtraFigure(int flag) {
    if (extraFigure_ == nullptr) {
        return;
    }
    BeginUpdate();
    if (flag == 0) {
        extraFigure_->SetLayer(kHiddenLayer);
    } else if (extraFigure_->layer_ == kHiddenLayer) {
        extraFigure_->SetLayer(kExtraFigureLayer);
    }
    EndUpdate();
}

void CStartupView::OnDestroy() {
    // The pointers are dropped before the base class takes the view down, so none is left
    // referring to an object that goes with it.
    ForgetObjects();
    CKeldView::OnDestroy();
}

platform::LRESULT CStartupView::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                          platform::LPARAM lParam) {
    if (message != platform::WM_LBUTTONUP) {
        return CKeldView::OnMessage(message, wParam, lParam);
    }
    // A released left button is handed to the document and goes no further: the base view does not
    // see it, and 0 is returned even when the document is of another type and the click is
    // dropped.
    if (auto* document = dynamic_cast<CKeldDoc*>(GetDocument())) {
        document->DispatchClick(wParam, lParam);
    }
    return 0;
}
