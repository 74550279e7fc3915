/*
 * Puts a base picture, an optional extra picture and one marker per city into a dialog's object
 * list. Setup has to come first: it stores the dialog, origin and layer that SetValues works from,
 * and without a dialog SetValues and Update do nothing. A city's marker sprite and object are made
 * when it first gets a value that shows, then reused, so later values only swap the picture or
 * move the object to the hidden layer. The map owns one reference on each sprite it makes; the
 * object pointers are not released here.
 */
#include "app/front/startup_city_map.h"

#include <utility>

#include "framework/sprite.h"
#include "framework/visual_object.h"
#include "ui/dialogs/keld_dlg.h"

namespace {

struct Offset {
    int x;
    int y;
};

constexpr Offset kCityOffsets[CStartupCityMap::kCityCount] = {
    {386, 14},  {325, 34},  {263, 35},  {307, 59},  {305, 78},  {263, 88},  {225, 56},  {230, 94},
    {364, 72},  {279, 106}, {271, 128}, {344, 123}, {320, 121}, {263, 148}, {293, 165}, {224, 128},
    {189, 139}, {139, 118}, {101, 129}, {79, 102},  {89, 74},   {329, 167}, {317, 200}, {356, 185},
    {387, 185}, {402, 215}, {305, 243}, {236, 152}, {244, 171}, {230, 190}, {241, 216}, {269, 200},
    {259, 257}, {218, 243}, {269, 287}, {221, 280}, {196, 168}, {181, 209}, {161, 163}, {123, 184},
    {97, 222},  {138, 234}, {111, 277}, {72, 268},  {186, 299}, {437, 284}, {322, 5},   {65, 129},
    {345, 291}, {87, 310},
};

constexpr int kHiddenLayer = -1;

// The caller owns the one reference taken here and gives it back through ReleaseSprite.
CSprite* NewSprite(std::int32_t pictureId) {
    auto* sprite = new CSprite;
    sprite->AddRef();
    sprite->SetImage(pictureId);
    return sprite;
}

void ReleaseSprite(CSprite* sprite) {
    if (sprite != nullptr) {
        sprite->Release();
    }
}

}  // namespace

CStartupCityMap::~CStartupCityMap() {
    ReleaseSprite(base_);
    ReleaseSprite(extraPart_);
    for (CSprite* marker : markers_) {
        ReleaseSprite(marker);
    }
}

// The index goes into the table as given, so the caller must pass 0 to 49.
void CStartupCityMap::GetCityOffset(int city, int* x, int* y) {
    const Offset& offset = kCityOffsets[static_cast<std::size_t>(city)];
    *x = offset.x;
    *y = offset.y;
}

CVisualObject* CStartupCityMap::GetMarker(int city) const {
    return city >= 0 && city < kCityCount ? objects_[static_cast<std::size_t>(city)] : nullptr;
}

bool CStartupCityMap::Setup(CKeldDlg* dialog, const std::int32_t* values, int x, int y, int layer,
                            int extra) {
    if (dialog == nullptr || values == nullptr) {
        return false;
    }
    dialog_ = dialog;
    x_ = x;
    y_ = y;
    layer_ = layer;
    extra_ = extra;
    // The exchange stores the new sprite first and hands back the old one for release; on the
    // first call that is null, which ReleaseSprite accepts.
    ReleaseSprite(std::exchange(base_, NewSprite(kBasePicture)));
    dialog->AddVisualObject(base_, x, y, layer, 0);
    if (extra != 0) {
        ReleaseSprite(std::exchange(extraPart_, NewSprite(kExtraPicture)));
        dialog->AddVisualObject(extraPart_, x + kExtraX, y + kExtraY, layer, 0);
    }
    SetValues(values);
    return true;
}

void CStartupCityMap::SetValues(const std::int32_t* values) {
    if (dialog_ == nullptr || values == nullptr) {
        return;
    }
    for (int city = 0; city < kCityCount; ++city) {
        const auto i = static_cast<std::size_t>(city);
        const std::int32_t value = values[i];
        CVisualObject*& object = objects_[i];
        // A hidden city that never had a marker stays null, so nothing is created just to be
        // hidden.
        if ((city == kExtraCity && extra_ == 0) || value < 0 || value >= kCityCount) {
            if (object != nullptr) {
                // Invalidated before the layer changes, while the marker still stands where it was
                // drawn.
                object->Invalidate();
                object->SetLayer(kHiddenLayer);
            }
            continue;
        }
        const int x = x_ + kCityOffsets[i].x;
        const int y = y_ + kCityOffsets[i].y;
        if (object == nullptr) {
            // Value 3 gives picture 3739 + 3 = 3742. City 0 on a map at (100, 50) stands at (486,
            // 64), one layer above the base.
            ReleaseSprite(std::exchange(markers_[i], NewSprite(kFirstMarker + value)));
            object = dialog_->AddVisualObject(markers_[i], x, y, layer_ + 1, 0);
        } else {
            // Marks the old picture's area, and the second call the new one's; setting the layer
            // again also brings back a marker hidden earlier.
            object->Invalidate();
            markers_[i]->SetImage(kFirstMarker + value);
            object->SetLayer(layer_ + 1);
            object->Invalidate();
        }
    }
}

void CStartupCityMap::Update(const std::int32_t* values) {
    if (dialog_ == nullptr) {
        return;
    }
    dialog_->BeginUpdate();
    SetValues(values);
    dialog_->EndUpdate();
}
