/*
 * Keeps one info plate in step with a map record. MakePlate picks the plate class from the record,
 * Build swaps the new plate in as the object's sprite, and GetPlate hands that sprite to the other
 * methods. The highlight is held in highlight_ as well as on the plate, so it outlives a rebuild,
 * and it also raises the object's layer.
 */
#include "map/objects/map_info_vo.h"

#include <memory>

#include "map/objects/keld_map_data.h"
#include "map/objects/map_info_dib.h"

namespace {

// Buildings of a kind above this one are barriers.
constexpr int kLastWalledKind = 9;

std::unique_ptr<CMapInfoDIB> MakePlate(const CKeldMapData& record) {
    if (record.IsUnit()) {
        return std::make_unique<CMapUnitInfoDIB>();
    }
    if (record.GetDisplayKind() == IMapObjectDisplay::kBuildingDisplay) {
        if (record.GetBuildingKind() > kLastWalledKind) {
            return std::make_unique<CMapBarrierInfoDIB>();
        }
        return std::make_unique<CMapBuildingInfoDIB>();
    }
    return nullptr;
}

}  // namespace

CMapInfoVO::CMapInfoVO(const CKeldMapData* record) : CMapMotionVO(0, -1), data_(record) {
    Attach(record);
    SetRunning(1);
    SetInterval(kInterval);
}

CMapInfoDIB* CMapInfoVO::GetPlate() const {
    return dynamic_cast<CMapInfoDIB*>(GetSprite());
}

int CMapInfoVO::Build() {
    // The old plate goes before a new one is tried, so a null record or a failed build leaves the
    // object with no plate instead of a stale one.
    if (CDIB* old = DetachSprite()) {
        old->Release();
    }
    if (data_ == nullptr) {
        return 0;
    }
    std::unique_ptr<CMapInfoDIB> plate = MakePlate(*data_);
    if (plate == nullptr) {
        return 0;
    }
    plate->SetHighlight(highlight_ != 0);
    if (plate->Build(data_) == 0) {
        return 0;
    }
    // This reference is the one the next Build gives back with Release.
    plate->AddRef();
    SetSprite(plate.release());
    return 1;
}

void CMapInfoVO::SetHighlight(bool on) {
    if ((highlight_ != 0) == on) {
        return;
    }
    highlight_ = on ? 1 : 0;
    if (CMapInfoDIB* plate = GetPlate()) {
        plate->SetHighlight(on);
    }
    // The direction comes from the layer itself: 80300 rises to 90300, and 90300 goes back down to
    // 80300.
    SetLayer(layer_ < kHighlightTop ? layer_ + kHighlightStep : layer_ - kHighlightStep);
    Invalidate();
}

int CMapInfoVO::Advance(int*, int*, int*, int*, int /*steps*/) {
    // One pulse step a call, however late the tick came.
    if (CMapInfoDIB* plate = GetPlate()) {
        plate->UpdateGauges(1);
    }
    Invalidate();
    return 1;
}

int CMapInfoVO::FollowAnchor(int rebuild) {
    if (data_ == nullptr || GetRecord() == nullptr) {
        return 0;
    }
    if (data_->IsUnit()) {
        const CIntPoint plate = data_->GetPlatePoint();
        SetPosition(plate.x, plate.y + kUnitRise);
        SetLayer(data_->GetScreenPoint().y + kLayerOffset);
    } else {
        CMapMotionVO::FollowAnchor(rebuild);
    }
    // The plate stays raised over a highlighted object: without this a
    // refresh would drop it, and the highlight's end would sink it below
    // the others.
    if (highlight_ != 0) {
        SetLayer(layer_ + kHighlightStep);
    }
    if (rebuild != 0) {
        Build();
    }
    return 1;
}
