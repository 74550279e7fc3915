/*
 * Shows a picture belonging to one record inside a frame. The base class remembers the record,
 * holds the frame and the loaded picture and draws them; the derived classes supply the frame's
 * size and number and turn a record into a picture. Nothing is drawn until Resize has made the
 * frame and SetRecord has brought a picture, in either order.
 */
#include "ui/list_dlg_still.h"

#include "game/world/fixed_building_data.h"
#include "game/world/item_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/person_data.h"
#include "ui/bank_pictures.h"
#include "ui/face_cache.h"
#include "ui/list_phase_picture.h"
#include "ui/still_pictures.h"
#include "ui/ui_shared.h"

namespace {

constexpr int kFaceFrameWidth = 88;
constexpr int kFaceFrameHeight = 104;
constexpr std::int32_t kFaceFrames[2] = {297, 3864};
constexpr int kLargeFrame = 144;
constexpr std::int32_t kLargeFramePicture = 301;

}  // namespace

CListDlgStill::CListDlgStill(int frameWidth, int frameHeight, std::int32_t framePicture)
    : frameWidth_(frameWidth), frameHeight_(frameHeight), framePicture_(framePicture) {}

CListDlgStill::~CListDlgStill() = default;

// The base class has no picture for any record, so it draws nothing unless a derived class
// overrides this.
std::unique_ptr<CDIB> CListDlgStill::LoadPicture(const CGameData& /*record*/) {
    return nullptr;
}

void CListDlgStill::SetRecord(const CGameData* record) {
    // The same record is not loaded again, so a change inside it shows only after another record
    // or null has been set in between.
    if (record == record_) {
        return;
    }
    picture_.reset();
    record_ = record;
    if (record != nullptr) {
        picture_ = LoadPicture(*record);
    }
}

void CListDlgStill::Resize() {
    width_ = static_cast<std::int16_t>(frameWidth_);
    height_ = static_cast<std::int16_t>(frameHeight_);
    frame_ = MakePictureSprite(framePicture_, 0);
}

void CListDlgStill::Draw(int x, int y, const DibRect& clip) {
    // The frame goes away together with the picture, so a record without one leaves no empty frame
    // on screen.
    if (frame_ == nullptr || record_ == nullptr || picture_ == nullptr) {
        return;
    }
    frame_->Draw(x, y, clip);
    picture_->Draw(x + pictureX_, y + pictureY_, clip);
}

// The alternate look changes only the frame's picture; the size stays the same.
CListDlgFaceStill::CListDlgFaceStill(bool alternate)
    : CListDlgStill(kFaceFrameWidth, kFaceFrameHeight, kFaceFrames[alternate ? 1 : 0]) {}

std::unique_ptr<CDIB> CListDlgFaceStill::LoadPicture(const CGameData& record) {
    // A registered officer is a person too.
    const auto* person = dynamic_cast<const CPersonData*>(&record);
    if (!IsValidData(person)) {
        return nullptr;
    }
    return CreatePersonSmallFaceDIB(person, kFaceSet);
}

CListDlgItemStill::CListDlgItemStill()
    : CListDlgStill(kLargeFrame, kLargeFrame, kLargeFramePicture) {}

std::unique_ptr<CDIB> CListDlgItemStill::LoadPicture(const CGameData& record) {
    // The cast gives null for any other kind of record, which then simply has no picture.
    const auto* item = dynamic_cast<const CItemData*>(&record);
    // Value C is the item's picture number.
    return item == nullptr ? nullptr : CreateItemStillSprite(item->GetValueC());
}

CListDlgFixedBuildingStill::CListDlgFixedBuildingStill()
    : CListDlgStill(kLargeFrame, kLargeFrame, kLargeFramePicture) {}

std::unique_ptr<CDIB> CListDlgFixedBuildingStill::LoadPicture(const CGameData& record) {
    if (dynamic_cast<const CFixedBuildingData*>(&record) == nullptr) {
        return nullptr;
    }
    // Here the record's own index selects the picture, unlike items, which use a stored value.
    return CreateFixedBuildingStillSprite(record.GetIndex());
}

CListDlgJinkeiStill::CListDlgJinkeiStill()
    : CListDlgStill(kLargeFrame, kLargeFrame, kLargeFramePicture) {}

// Two separate ranges map onto one unbroken run of pictures: 0 to 11 give 983 to 994, and 20 to 23
// give 995 to 998, so formation 21 gets 996. Any other index gives -1.
std::int32_t CListDlgJinkeiStill::FormationPicture(int formation) {
    if (formation >= 0 && formation <= 11) {
        return 983 + formation;
    }
    if (formation >= 20 && formation <= 23) {
        return 995 + (formation - 20);
    }
    return -1;
}

std::unique_ptr<CDIB> CListDlgJinkeiStill::LoadPicture(const CGameData& record) {
    // Ships are formation records too.
    if (dynamic_cast<const CJinkeiData*>(&record) == nullptr) {
        return nullptr;
    }
    // An index between the two ranges, such as 15, yields no picture, and Draw then shows nothing
    // for that record.
    const std::int32_t picture = FormationPicture(record.GetIndex());
    return picture == -1 ? nullptr : CreateBankSprite(picture);
}
