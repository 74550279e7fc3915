/*
 * Draws a small card for one person: name, face, four ability labels and a radar chart on a plate.
 * Create sets up the labels and SetPerson prepares everything that depends on the person, so Draw
 * only paints and both have to run before it. Without a valid person the card is drawn as an empty
 * plate.
 */
#include "ui/keld_card_item_ctrl.h"

#include <string>

#include "framework/dib_rect.h"
#include "framework/phased_sprite.h"
#include "game/world/fixed_texts.h"
#include "game/world/person_data.h"
#include "ui/bank_copy.h"
#include "ui/face_cache.h"
#include "ui/plate_parts.h"

namespace {

constexpr int kCardNameWidth = 64;
constexpr int kCardNameHeight = 16;
constexpr int kCardFont = 1;
constexpr int kRadarKind = 0;
constexpr std::uint32_t kGridDrawFlags = 0x5102;

struct CardLabel {
    int ability;
    int color;
    int x;
    int y;
};
// Top, right, bottom and left of the chart: leadership, politics,
// intelligence and war.
constexpr CardLabel kLabels[CKeldCardItemCtrl::kLabelCount] = {
    {0, 6, 116, 27}, {3, 25, 162, 60}, {2, 4, 116, 94}, {1, 2, 76, 60}};

// An opaque copy of the person's small face; null when the face's slot
// holds no picture, so that the card never shows a stale or empty copy.
std::unique_ptr<CSprite> SmallFaceCopy(const CPersonData& person) {
    // Works on a copy in a bitmap of its own, so the card does not have to look into the face slot
    // each time it is drawn. The palette is copied along with the pixels.
    const PlatePart face = FindPlatePart(GetSmallFaceSlot(person.GetFace(), 0));
    if (!face) {
        return nullptr;
    }
    CMemDIB* dib = NewPlateBitmap(face.Width(), face.Height());
    if (dib == nullptr) {
        return nullptr;
    }
    CopyPlatePart(*dib, face, 0, 0, face.Width(), face.Height(), 0, 0);
    TakePlatePalette(*dib, face);
    auto sprite = std::make_unique<CSprite>();
    sprite->SetMemDIB(dib);
    return sprite;
}

}  // namespace

void CKeldCardItemCtrl::Create() {
    width_ = kWidth;
    height_ = kHeight;
    for (int i = 0; i < kLabelCount; ++i) {
        labels_[i].InitText(AbilityName(kLabels[i].ability), kLabels[i].color, 0, 0, kCardFont);
        // These places are offsets from the card's corner. Draw adds the card's position, so the
        // card can move without another call to Create.
        labelPositions_[i] = {kLabels[i].x, kLabels[i].y};
    }
}

void CKeldCardItemCtrl::SetPerson(const CPersonData* person) {
    // The old face goes before the new person is checked, so no early return can leave it on the
    // card of somebody else.
    face_.reset();
    person_ = person;
    if (!IsValidData(person)) {
        // The chart keeps its picture; it is not drawn without a person.
        name_.LayoutText("", kCardNameWidth, kCardNameHeight, -1, kCardFont, CKeldText::kCentre);
        return;
    }
    name_.LayoutText(person->FullNameText(), kCardNameWidth, kCardNameHeight, -1, kCardFont,
                     CKeldText::kCentre);
    radar_.SetPerson(*person, kRadarKind);
    face_ = SmallFaceCopy(*person);
}

void CKeldCardItemCtrl::Draw(int x, int y, const DibRect& clip) {
    if (IsHidden() || !RectsMeet({x, y, x + kWidth, y + kHeight}, clip)) {
        return;
    }
    const bool valid = IsValidData(person_);
    CPhasedSprite plate;
    // The plate picture holds two columns side by side: the first for a card with a person, the
    // second for an empty one. It is drawn only if the picture and every phase setting were
    // accepted.
    if (plate.SetImage(kPlatePicture) && plate.SetRowCount(1) && plate.SetColumnCount(2) &&
        plate.SetColumnPhase(valid ? 0 : 1)) {
        plate.Draw(x, y, clip);
    }
    if (!valid) {
        return;
    }
    name_.Draw(x + 8, y + 7, clip);
    if (face_ != nullptr) {
        face_->Draw(x + 7, y + 28, clip);
    }
    for (int i = 0; i < kLabelCount; ++i) {
        labels_[i].Draw(x + labelPositions_[i].x, y + labelPositions_[i].y, clip);
    }
    radar_.Draw(x + 107, y + 43, clip);
    // The grid has the same place as the chart and is drawn after it, so its lines lie over the
    // filled shape.
    DrawBankPicture(kGridPicture, x + 107, y + 43, clip, kGridDrawFlags);
}

bool CKeldCardItemCtrl::HitTest(int x, int y) const {
    // The point is relative to the card's corner, and the right and lower limits count as inside.
    return x >= 0 && x <= GetWidth() && y >= 0 && y <= GetHeight();
}
